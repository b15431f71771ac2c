#pragma once
// The vehicle document step: the document kind (chips), the "not registered" switch, the document's
// series, number and date, the VIN, the registration plate and the country of registration, with
// the masks, keyboards and checks of each; the save writes the working copy and the draft's part
// by the step-save protocol.
//
// The form starts from the holder, which the page's builder first sets to the draft's copy.

#include "foundation/presentation/models/field_states.h"
#include "libs/base/clock.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <array>

class OSAGODraftCubit;
class OSAGOVehicleInformationCubit;
class QQuickItem;
class StackRouter;

class OSAGOVehicleInformationForm : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the vehicle document route")
    Q_PROPERTY(bool isDraft READ isDraft CONSTANT)
    Q_PROPERTY(int activeChipIndex READ activeChipIndex NOTIFY changed)
    Q_PROPERTY(bool isRegistered READ isRegistered WRITE setRegistered NOTIFY changed)
    Q_PROPERTY(QStringList chipLabelKeys READ chipLabelKeys CONSTANT)
    // Per chip: shown selected, tappable.
    Q_PROPERTY(QList<bool> chipsSelected READ chipsSelected NOTIFY changed)
    Q_PROPERTY(QList<bool> chipsEnabled READ chipsEnabled NOTIFY changed)
    Q_PROPERTY(bool seriesVisible READ seriesVisible NOTIFY changed)
    Q_PROPERTY(bool stateRoomVisible READ stateRoomVisible NOTIFY changed)
    Q_PROPERTY(QString series READ series WRITE setSeries NOTIFY changed)
    Q_PROPERTY(QString number READ number WRITE setNumber NOTIFY changed)
    Q_PROPERTY(QString date READ date WRITE setDate NOTIFY changed)
    Q_PROPERTY(QString vin READ vin WRITE setVin NOTIFY changed)
    Q_PROPERTY(QString stateRoom READ stateRoom WRITE setStateRoom NOTIFY changed)
    Q_PROPERTY(QString country READ country WRITE setCountry NOTIFY changed)
    // Input masks of each field (AppFormatters.Kind values, applied in order).
    Q_PROPERTY(QList<int> seriesFormatters READ seriesFormatters NOTIFY changed)
    Q_PROPERTY(QList<int> numberFormatters READ numberFormatters NOTIFY changed)
    Q_PROPERTY(QList<int> dateFormatters READ dateFormatters CONSTANT)
    Q_PROPERTY(QList<int> vinFormatters READ vinFormatters CONSTANT)
    Q_PROPERTY(QList<int> stateRoomFormatters READ stateRoomFormatters CONSTANT)
    // Keyboards as input-method hints.
    Q_PROPERTY(int seriesKeyboard READ seriesKeyboard NOTIFY changed)
    Q_PROPERTY(int numberKeyboard READ numberKeyboard CONSTANT)
    Q_PROPERTY(int dateKeyboard READ dateKeyboard CONSTANT)
    Q_PROPERTY(int vinKeyboard READ vinKeyboard CONSTANT)
    Q_PROPERTY(int stateRoomKeyboard READ stateRoomKeyboard CONSTANT)
    // The fields' messages for their current texts ("" when accepted; hidden fields have none).
    Q_PROPERTY(QString seriesError READ seriesError NOTIFY changed)
    Q_PROPERTY(QString numberError READ numberError NOTIFY changed)
    Q_PROPERTY(QString dateError READ dateError NOTIFY changed)
    Q_PROPERTY(QString vinError READ vinError NOTIFY changed)
    Q_PROPERTY(QString stateRoomError READ stateRoomError NOTIFY changed)
    Q_PROPERTY(QString countryError READ countryError NOTIFY changed)
    // The country picker's values: the texts of "russia" and "type_other" as the form started.
    Q_PROPERTY(QStringList countryChoices READ countryChoices CONSTANT)
public:
    enum Field { Series, Number, Date, Vin, StateRoom, Country };
    Q_ENUM(Field)

    OSAGOVehicleInformationForm(OSAGOVehicleInformationCubit& holder, OSAGODraftCubit& drafts, StackRouter& router,
                                bool isDraft, Clock& clock = Clock::system(), QObject* parent = nullptr);

    bool isDraft() const { return m_isDraft; }
    int activeChipIndex() const { return m_activeChipIndex; }
    bool isRegistered() const { return m_isRegistered; }
    QStringList chipLabelKeys() const;
    QList<bool> chipsSelected() const { return {chipSelected(0), chipSelected(1), chipSelected(2)}; }
    QList<bool> chipsEnabled() const { return {chipEnabled(0), chipEnabled(1), chipEnabled(2)}; }
    bool seriesVisible() const { return m_activeChipIndex != 2; }
    bool stateRoomVisible() const { return m_activeChipIndex == 0; }

    QString series() const { return m_texts[Series]; }
    QString number() const { return m_texts[Number]; }
    QString date() const { return m_texts[Date]; }
    QString vin() const { return m_texts[Vin]; }
    QString stateRoom() const { return m_texts[StateRoom]; }
    QString country() const { return m_texts[Country]; }
    void setSeries(const QString& t) { setText(Series, t); }
    void setNumber(const QString& t) { setText(Number, t); }
    void setDate(const QString& t) { setText(Date, t); }
    void setVin(const QString& t) { setText(Vin, t); }
    void setStateRoom(const QString& t) { setText(StateRoom, t); }
    void setCountry(const QString& t) { setText(Country, t); }

    QList<int> seriesFormatters() const;
    QList<int> numberFormatters() const;
    QList<int> dateFormatters() const;
    QList<int> vinFormatters() const;
    QList<int> stateRoomFormatters() const;
    int seriesKeyboard() const;
    int numberKeyboard() const;
    int dateKeyboard() const;
    int vinKeyboard() const;
    int stateRoomKeyboard() const;
    QStringList countryChoices() const { return m_countryChoices; }

    // Chip i is shown selected when it is the active one, except chip 0 while not registered.
    Q_INVOKABLE bool chipSelected(int index) const;
    // Chip 0 cannot be tapped while the vehicle is not registered.
    Q_INVOKABLE bool chipEnabled(int index) const;
    // A chip tap (also on the active chip): the kind changes, series and number empty, the keyboard closes.
    Q_INVOKABLE void tapChip(int index, QQuickItem* context = nullptr);
    // The switch: stored in the holder at once; turned on over chip 0 it moves to chip 1.
    void setRegistered(bool notRegistered);

    QString seriesError() const { return shownError(Series); }
    QString numberError() const { return shownError(Number); }
    QString dateError() const { return shownError(Date); }
    QString vinError() const { return shownError(Vin); }
    QString stateRoomError() const { return shownError(StateRoom); }
    QString countryError() const { return shownError(Country); }

    Q_INVOKABLE bool fieldVisible(int field) const;
    // The field as the screen binds it: text, shown message, shown; typing comes back here.
    Q_INVOKABLE FieldState* field(int field);
    // The field's message for a text ("" when accepted).
    Q_INVOKABLE QString errorOf(int field, const QString& text) const;
    // Whether every shown field is accepted.
    bool valid() const;
    // The button: false when refused (a field fails, or there is no current draft).
    Q_INVOKABLE bool save();

signals:
    void changed();

private:
    void setText(Field field, const QString& text);
    void clearSeriesAndNumber();
    QString dateCheck(const QString& text) const;
    QString shownError(Field field) const { return fieldVisible(field) ? errorOf(field, m_texts[field]) : QString(); }

    QPointer<OSAGOVehicleInformationCubit> m_holder;
    QPointer<OSAGODraftCubit> m_drafts;
    QPointer<StackRouter> m_router;
    bool m_isDraft;
    Clock& m_clock;
    int m_activeChipIndex = 0;
    bool m_isRegistered = false;
    std::array<QString, 6> m_texts;
    FieldStates m_fieldStates;
    QStringList m_countryChoices;
};
