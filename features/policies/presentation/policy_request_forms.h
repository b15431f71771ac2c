#pragma once
// The two forms about a policy. The change request: one comment (up to 300 characters), sent with
// the logged-in user's details; a sent request opens the accepted page. The insured-event report:
// nine fields filled from the user once, checked as typed (the event date must be a real day,
// not after today); a sent report closes the page with the completion banner. A failure keeps the
// form and what was typed, and shows its message.

#include "features/policies/domain/policy_entity.h"
#include "features/policies/domain/policies_request_models.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <optional>

class AuthGlobalCubit;
class Clock;
class PolicyMakeChangesCubit;
class PolicyReportCubit;
class StackRouter;
struct UserEntity;

class PolicyMakeChangesForm : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the route wrapper")
    Q_PROPERTY(bool waiting READ waiting NOTIFY waitingChanged)
    Q_PROPERTY(QString comment READ comment NOTIFY commentChanged)
    Q_PROPERTY(bool canSend READ canSend NOTIFY commentChanged)
    Q_PROPERTY(int maxLength READ maxLength CONSTANT)
public:
    static constexpr int commentLimit = 300;

    PolicyMakeChangesForm(PolicyMakeChangesCubit& cubit, PolicyEntity policy, QPointer<AuthGlobalCubit> session,
                          QPointer<StackRouter> router, QObject* parent = nullptr);

    bool waiting() const;
    QString comment() const { return m_comment; }
    // Any text at all, blanks included.
    bool canSend() const { return !m_comment.isEmpty(); }
    int maxLength() const { return commentLimit; }

    // Keeps at most the first 300 characters.
    Q_INVOKABLE void setComment(const QString& text);
    Q_INVOKABLE void send();

signals:
    void waitingChanged();
    void commentChanged();

private:
    void onState();

    QPointer<PolicyMakeChangesCubit> m_cubit;
    PolicyEntity m_policy;
    QPointer<AuthGlobalCubit> m_session;
    QPointer<StackRouter> m_router;
    QString m_comment;
    bool m_waiting = false;
};

class PolicyReportForm : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the route wrapper")
    Q_PROPERTY(bool waiting READ waiting NOTIFY waitingChanged)
    Q_PROPERTY(QString number READ number NOTIFY changed)
    Q_PROPERTY(QString lastname READ lastname NOTIFY changed)
    Q_PROPERTY(QString firstname READ firstname NOTIFY changed)
    Q_PROPERTY(QString patronymic READ patronymic NOTIFY changed)
    Q_PROPERTY(QString phone READ phone NOTIFY changed)
    Q_PROPERTY(QString email READ email NOTIFY changed)
    Q_PROPERTY(QString eventDate READ eventDate NOTIFY changed)
    Q_PROPERTY(QString circumstances READ circumstances NOTIFY changed)
    // The date check is the form's (the kit's validators know no "not after today").
    Q_PROPERTY(QString eventDateError READ eventDateError NOTIFY changed)
    Q_PROPERTY(int circumstancesLimit READ circumstancesLimit CONSTANT)
public:
    enum Field { Number, Lastname, Firstname, Patronymic, Phone, Email, EventDate, Circumstances };
    Q_ENUM(Field)
    static constexpr int circumstancesMax = 1000;

    struct Values {
        QString number;
        QString lastname;
        QString firstname;
        QString patronymic;
        QString phone;
        QString email;
        QString eventDate;
        QString circumstances;
    };

    PolicyReportForm(PolicyReportCubit& cubit, const UserEntity& user, Clock& clock, QPointer<StackRouter> router,
                     QObject* parent = nullptr);

    static Values valuesOf(const UserEntity& user);
    static PolicyReportRequestModel requestOf(const Values& values);

    bool waiting() const;
    const Values& values() const { return m_values; }
    QString number() const { return m_values.number; }
    QString lastname() const { return m_values.lastname; }
    QString firstname() const { return m_values.firstname; }
    QString patronymic() const { return m_values.patronymic; }
    QString phone() const { return m_values.phone; }
    QString email() const { return m_values.email; }
    QString eventDate() const { return m_values.eventDate; }
    QString circumstances() const { return m_values.circumstances; }
    QString eventDateError() const { return errorOf(EventDate); }
    int circumstancesLimit() const { return circumstancesMax; }

    Q_INVOKABLE void setField(PolicyReportForm::Field field, const QString& value);
    // The field's first failing message, "" when it passes.
    Q_INVOKABLE QString errorOf(PolicyReportForm::Field field) const;
    // Checks every field and sends when all pass; false when one failed.
    Q_INVOKABLE bool send();

signals:
    void waitingChanged();
    void changed();

private:
    void onState();

    QPointer<PolicyReportCubit> m_cubit;
    Clock& m_clock;
    QPointer<StackRouter> m_router;
    Values m_values;
    bool m_waiting = false;
};
