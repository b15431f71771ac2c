#pragma once
// The feedback form's values and rules: the fields filled from the logged-in user, the theme,
// type and policy choices, validation, the appeal built from the form, and what a send ends in
// (a sent appeal closes the page with the completion snack bar; a failed one keeps the page and
// its text and shows the error).

#include "features/support/domain/appeal_entity.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

class WriteAppealCubit;
class RouterBase;
struct UserEntity;

class FeedbackFormModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the route wrapper")
    Q_PROPERTY(bool authorized READ authorized CONSTANT)
    Q_PROPERTY(bool sending READ sending NOTIFY sendingChanged)
    Q_PROPERTY(QString theme READ theme NOTIFY changed)
    Q_PROPERTY(QString type READ type NOTIFY changed)
    Q_PROPERTY(QString surname READ surname NOTIFY changed)
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(QString patronymic READ patronymic NOTIFY changed)
    Q_PROPERTY(QString phone READ phone NOTIFY changed)
    Q_PROPERTY(QString email READ email NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(QString policyText READ policyText NOTIFY changed)
    Q_PROPERTY(bool isValidPolicy READ isValidPolicy NOTIFY changed)
    Q_PROPERTY(bool isClientCompany READ isClientCompany NOTIFY changed)
    Q_PROPERTY(QStringList policyChoices READ policyChoices CONSTANT)
    // The checks made here rather than by the fields' own validators.
    Q_PROPERTY(QString themeError READ themeError NOTIFY changed)
    Q_PROPERTY(QString policyError READ policyError NOTIFY changed)
    Q_PROPERTY(QStringList themes READ themes CONSTANT)
    Q_PROPERTY(QStringList types READ types CONSTANT)
public:
    enum Field { Theme, Surname, Name, Patronymic, Phone, Email, Text, PolicyText };
    Q_ENUM(Field)

    struct Values {
        QString theme;
        std::optional<QString> type;
        QString surname;
        QString name;
        QString patronymic;
        QString phone;
        QString email;
        QString text;
        QString policyText;
        bool isValidPolicy = false;
        bool isClientCompany = false;
    };
    using EventSink = std::function<void(const QString&)>;

    // `user`: the logged-in user, if any; `policies`: the titles of the user's policies.
    FeedbackFormModel(WriteAppealCubit& cubit, const std::optional<UserEntity>& user, QStringList policies,
                      EventSink events, RouterBase* router, QObject* parent = nullptr);

    // The policy choices: each title, then "not_selected"; none at all without policies.
    static QStringList policyChoicesOf(const QStringList& titles);
    // The policy number of the field's text: none for "" and "not_selected", else its last word.
    static std::optional<QString> policyNumberOf(const QString& text);
    static AppealEntity appealOf(const Values& values);

    bool authorized() const { return m_authorized; }
    bool sending() const;
    QString theme() const { return m_values.theme; }
    QString type() const { return m_values.type.value_or(QString()); }
    QString surname() const { return m_values.surname; }
    QString name() const { return m_values.name; }
    QString patronymic() const { return m_values.patronymic; }
    QString phone() const { return m_values.phone; }
    QString email() const { return m_values.email; }
    QString text() const { return m_values.text; }
    QString policyText() const { return m_values.policyText; }
    bool isValidPolicy() const { return m_values.isValidPolicy; }
    bool isClientCompany() const { return m_values.isClientCompany; }
    QStringList policyChoices() const { return m_policyChoices; }
    QStringList themes() const;
    QString themeError() const { return errorOf(Theme); }
    QString policyError() const { return errorOf(PolicyText); }
    QStringList types() const;
    const Values& values() const { return m_values; }

    Q_INVOKABLE void setField(FeedbackFormModel::Field field, const QString& value);
    // A chosen theme; the contract-support theme turns the policy switch on.
    Q_INVOKABLE void chooseTheme(const QString& theme);
    // An empty choice clears the type.
    Q_INVOKABLE void chooseType(const QString& type);
    Q_INVOKABLE void setValidPolicy(bool on);
    Q_INVOKABLE void setClientCompany(bool on);
    // Checks every field; sends when all pass. False when a field failed.
    Q_INVOKABLE bool send();
    // The first failing message of each field ("" when it passes).
    Q_INVOKABLE QString errorOf(FeedbackFormModel::Field field) const;

signals:
    void changed();
    void sendingChanged();

private:
    void onState();

    QPointer<WriteAppealCubit> m_cubit;
    EventSink m_events;
    QPointer<RouterBase> m_router;
    bool m_authorized = false;
    QStringList m_policyChoices;
    Values m_values;
    bool m_wasSending = false;
};
