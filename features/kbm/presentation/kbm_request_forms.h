#pragma once
// The three steps of a new bonus-malus request. Each keeps its own copy of the request and hands
// it to the next step as the route argument; nothing flows back. The driver step: the driver's
// names, birth date and licence (typed or scanned) and, behind a switch, the earlier names and
// licence. The coefficient step: the current and the right coefficient picked from a list, and
// the recalculation date (an unreadable date is the field's error, then the range is checked).
// The contact step: the e-mail; the request is sent, and only an accepted send opens the success
// page (a refused one is shown and the form stays).

#include "foundation/domain/value_list_model.h"
#include "features/kbm/domain/kbm_request_entity.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class Clock;
class KBMRequestCubit;
class ModalHandle;
class StackRouter;
struct ScanDocumentEntity;

class KBMRequestFormDriver : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the route wrapper")
    Q_PROPERTY(QString lastname READ lastname NOTIFY changed)
    Q_PROPERTY(QString firstname READ firstname NOTIFY changed)
    Q_PROPERTY(QString patronymic READ patronymic NOTIFY changed)
    Q_PROPERTY(QString birthdate READ birthdate NOTIFY changed)
    Q_PROPERTY(QString series READ series NOTIFY changed)
    Q_PROPERTY(QString number READ number NOTIFY changed)
    Q_PROPERTY(QString previousLastname READ previousLastname NOTIFY changed)
    Q_PROPERTY(QString previousFirstname READ previousFirstname NOTIFY changed)
    Q_PROPERTY(QString previousPatronymic READ previousPatronymic NOTIFY changed)
    Q_PROPERTY(QString previousSeries READ previousSeries NOTIFY changed)
    Q_PROPERTY(QString previousNumber READ previousNumber NOTIFY changed)
    Q_PROPERTY(bool previousDriver READ previousDriver NOTIFY previousDriverChanged)
    // "complete" was pressed: every field shows its message from now on.
    Q_PROPERTY(bool validated READ validated NOTIFY validatedChanged)
public:
    enum Field {
        Lastname,
        Firstname,
        Patronymic,
        Birthdate,
        Series,
        Number,
        PreviousLastname,
        PreviousFirstname,
        PreviousPatronymic,
        PreviousSeries,
        PreviousNumber
    };
    Q_ENUM(Field)

    explicit KBMRequestFormDriver(QPointer<StackRouter> router, QObject* parent = nullptr);

    const KBMRequestEntity& kbm() const { return m_kbm; }
    QString textOf(Field field) const;
    QString lastname() const { return textOf(Lastname); }
    QString firstname() const { return textOf(Firstname); }
    QString patronymic() const { return textOf(Patronymic); }
    QString birthdate() const { return textOf(Birthdate); }
    QString series() const { return textOf(Series); }
    QString number() const { return textOf(Number); }
    QString previousLastname() const { return textOf(PreviousLastname); }
    QString previousFirstname() const { return textOf(PreviousFirstname); }
    QString previousPatronymic() const { return textOf(PreviousPatronymic); }
    QString previousSeries() const { return textOf(PreviousSeries); }
    QString previousNumber() const { return textOf(PreviousNumber); }
    bool previousDriver() const { return m_previousDriver; }
    bool validated() const { return m_validated; }

    Q_INVOKABLE void setField(KBMRequestFormDriver::Field field, const QString& text);
    Q_INVOKABLE void setPreviousDriver(bool on);
    // The field's message, "" when it passes (every field is required).
    Q_INVOKABLE QString errorOf(KBMRequestFormDriver::Field field) const;
    // Recognised texts replace the driver's (never the earlier driver's); empty ones change nothing.
    void applyScan(const ScanDocumentEntity& document);
    // Checks the driver's fields (and the earlier driver's while the switch is on); when they
    // pass, opens the coefficient step with the request. Whether it went on.
    Q_INVOKABLE bool complete();
    // The request as handed on: the earlier driver's fields go as null with the switch off.
    KBMRequestEntity handedOn() const;

signals:
    void changed();
    void previousDriverChanged();
    void validatedChanged();

private:
    QPointer<StackRouter> m_router;
    KBMRequestEntity m_kbm = KBMRequestEntity::initial();
    bool m_previousDriver = false;
    bool m_validated = false;
};

// One row of the coefficient list.
struct KBMOptionRow {
    Q_GADGET
    QML_VALUE_TYPE(kbmOption)
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(bool divider MEMBER divider)
public:
    QString text;
    bool divider = true; // a thin line under it (all but the last)
    bool operator==(const KBMOptionRow&) const = default;
};

class KBMRequestFormKBMInfo : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the route wrapper")
    Q_PROPERTY(QString kbmOld READ kbmOld NOTIFY changed)
    Q_PROPERTY(QString kbmNew READ kbmNew NOTIFY changed)
    Q_PROPERTY(QString kbmDate READ kbmDate NOTIFY changed)
    // What the date field says of its text (an unreadable date; the range is a banner's).
    Q_PROPERTY(QString kbmDateError READ kbmDateError NOTIFY changed)
    Q_PROPERTY(bool validated READ validated NOTIFY validatedChanged)
    Q_PROPERTY(ValueListModelBase* options READ options CONSTANT)
public:
    enum Field { CurrentKbm, RealKbm, RecalculationDate };
    Q_ENUM(Field)

    KBMRequestFormKBMInfo(KBMRequestEntity kbm, Clock& clock, QPointer<StackRouter> router, QObject* parent = nullptr);

    const KBMRequestEntity& kbm() const { return m_kbm; }
    QString kbmOld() const { return m_kbm.kbmOld.value_or(QString()); }
    QString kbmNew() const { return m_kbm.kbmNew.value_or(QString()); }
    QString kbmDate() const { return m_kbm.kbmDate.value_or(QString()); }
    QString kbmDateError() const { return errorOf(RecalculationDate); }
    bool validated() const { return m_validated; }
    ValueListModelBase* options() { return &m_options; }

    // The coefficient list in a bottom sheet, for the current or the right coefficient.
    Q_INVOKABLE ModalHandle* openOptions(KBMRequestFormKBMInfo::Field field);
    // The list's row `index` becomes the field's coefficient.
    Q_INVOKABLE void choose(KBMRequestFormKBMInfo::Field field, int index);
    Q_INVOKABLE void setDate(const QString& text);
    Q_INVOKABLE QString errorOf(KBMRequestFormKBMInfo::Field field) const;
    // The date first (unreadable: the field's message; out of range: a banner), then the fields;
    // when all pass, opens the contact step with the request. Whether it went on.
    Q_INVOKABLE bool complete();

signals:
    void changed();
    void validatedChanged();

private:
    void setValidated();

    KBMRequestEntity m_kbm;
    Clock& m_clock;
    QPointer<StackRouter> m_router;
    ValueListModel<KBMOptionRow> m_options;
    bool m_validated = false;
};

class KBMRequestFormContactInfo : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the route wrapper")
    Q_PROPERTY(QString email READ email NOTIFY changed)
    Q_PROPERTY(QString emailError READ emailError NOTIFY changed)
    Q_PROPERTY(bool validated READ validated NOTIFY validatedChanged)
    Q_PROPERTY(bool sending READ sending NOTIFY sendingChanged)
public:
    KBMRequestFormContactInfo(KBMRequestEntity kbm, KBMRequestCubit& cubit, QPointer<StackRouter> router,
                              QObject* parent = nullptr);

    const KBMRequestEntity& kbm() const { return m_kbm; }
    QString email() const { return m_kbm.email.value_or(QString()); }
    QString emailError() const;
    bool validated() const { return m_validated; }
    bool sending() const { return m_sending; }

    Q_INVOKABLE void setEmail(const QString& text);
    // Sends the request when the e-mail passes and no send is running; whether it was sent.
    Q_INVOKABLE bool submit();

signals:
    void changed();
    void validatedChanged();
    void sendingChanged();

private:
    void onState();

    KBMRequestEntity m_kbm;
    QPointer<KBMRequestCubit> m_cubit;
    QPointer<StackRouter> m_router;
    bool m_validated = false;
    bool m_sending = false;
};
