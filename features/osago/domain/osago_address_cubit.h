#pragma once
// The holder of the address picker and of the citizenship picker; each picker makes its own.
//
// Address: every edit of the search text searches hints (from 3 characters); only the newest
// search's answer lands, so a slow older answer never replaces the hints of the text now shown.
// Save takes the hint the customer tapped while the field still shows it, else the first hint of
// a fresh search for the field's text; the hint must be precise to the house (FIAS level 6 or
// more) and its country must be one of the loaded countries by name (letter case ignored).
// Then the hint's own codes are stored and its `value` is the text for the caller's field, so the
// text and the codes always describe the same address. A country id or code is never stored as
// 0: without loaded countries the save is refused, and the next edit loads them again.
//
// Citizenship: the countries sorted by lower-case name in code-unit order ("ё" after "я"); a
// pick needs the country's code.
//
// The caller's callback (onTap) copies what it needs and tells whether it took the pick; only
// then is its field written.

#include "foundation/domain/async_status.h"
#include "foundation/domain/cubit.h"
#include "foundation/domain/value_list_model.h"
#include "features/osago/domain/osago_address_state.h"
#include "features/osago/domain/osago_repository.h"

#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

// One hint as the address list shows it ("name" like the kit's other lists).
struct OSAGOHintRow {
    Q_GADGET
    QML_VALUE_TYPE(osagoHintRow)
    Q_PROPERTY(int position MEMBER position)
    Q_PROPERTY(QString name MEMBER name)
public:
    int position = 0; // in the hints of the last search
    QString name;     // the hint's value; empty when absent
    bool operator==(const OSAGOHintRow&) const = default;
};

// One country of the citizenship list.
struct OSAGOCountryRow {
    Q_GADGET
    QML_VALUE_TYPE(osagoCountryRow)
    Q_PROPERTY(int position MEMBER position)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(bool hasCode MEMBER hasCode)
public:
    int position = 0; // in the sorted list
    QString name;     // empty when absent
    bool hasCode = false;
    bool operator==(const OSAGOCountryRow&) const = default;
};

// The outcome of a save or a pick.
struct OSAGOAddressPick {
    bool taken = false; // the caller took it: write `text` into its field
    QString text;       // the caller's field text
    QString errorKey;   // a refusal to show ("kladr_error", "error_get_countries"); empty otherwise
    bool operator==(const OSAGOAddressPick&) const = default;
};

class OSAGOAddressCubit : public CUBIT_BASE(Cubit<OSAGOAddressState>) {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by its picker's route")
    Q_PROPERTY(QString searchText READ searchText NOTIFY searchTextChanged)
    Q_PROPERTY(AsyncStatus countriesStatus READ countriesStatus NOTIFY countriesChanged)
    Q_PROPERTY(AsyncStatus hintsStatus READ hintsStatus NOTIFY hintsChanged)
    // The last search found hints (the save button shows).
    Q_PROPERTY(bool canSave READ canSave NOTIFY hintsChanged)
    // OSAGOHintRow rows of the last search.
    Q_PROPERTY(ValueListModelBase* hints READ hints CONSTANT)
    // OSAGOCountryRow rows of the sorted countries.
    Q_PROPERTY(ValueListModelBase* countries READ countries CONSTANT)
public:
    // The caller's callback: copies what it needs of the holder; false declines the pick.
    using OnTap = std::function<bool(OSAGOAddressCubit&)>;
    static constexpr int minSearchLength = 3;
    static constexpr int minFiasLevel = 6; // precise to the house

    explicit OSAGOAddressCubit(std::shared_ptr<OSAGORepository> repository, QObject* parent = nullptr);

    // The text an address picker starts from: the caller's, or "Россия, " for an empty field.
    static QString initialSearchText(const QString& callerText);
    // What each picker does when it is made (the requests run on their own).
    void openAddressPicker(const QString& callerText);
    void openCitizenshipPicker(const QString& callerText);

    // Loads the countries; with `isAlphabet` also fills the sorted list.
    QCoro::Task<> fetchCountries(bool isAlphabet = false);
    // Searches hints for the search text; completes when its answer landed or was superseded.
    QCoro::Task<> fetchHints();
    void setSearchText(const QString& text);
    // The customer edited the search field: a changed text searches again (also after a failed
    // search) and reloads the countries when they did not load.
    Q_INVOKABLE void editSearchText(const QString& text);
    // The customer tapped a hint of the list: the field shows its value, which is searched.
    Q_INVOKABLE void tapHint(int position);
    // Stores the address of a hint; false, with nothing stored, when its country is not one of
    // the loaded countries (or that country has no id or code).
    bool setValue(const OSAGOHintsEntity& hint);
    // Sets the chosen country; an absent value keeps its field.
    void setAlphabetValue(std::optional<QString> country, std::optional<qint64> countryOKCM);

    // The address picker's save: stores the hint the typed text stands for (the tapped one, or the
    // first one found). `taken` says it was stored; handOver() then gives it to the caller.
    QCoro::Task<OSAGOAddressPick> saveAddress();
    // Gives a stored pick to the caller's callback, which may decline it.
    OSAGOAddressPick handOver(OSAGOAddressPick stored, const OnTap& onTap);
    // The citizenship picker's tap on the country at `position` of the sorted list.
    OSAGOAddressPick pickCountry(int position, const OnTap& onTap);

    // The fields a caller copies in its onTap.
    std::optional<qint64> regCountry() const { return state().regCountry; }
    std::optional<qint64> kladrId() const { return state().kladrId; }
    std::optional<qint64> countryOKCM() const { return state().countryOKCM; }
    std::optional<QString> country() const { return state().country; }
    std::optional<QString> fiasId() const { return state().fiasId; }
    std::optional<QString> addressStreet() const { return state().addressStreet; }

    QString searchText() const { return state().searchText.value_or(QString()); }
    AsyncStatus countriesStatus() const { return AsyncStatus::of(state().countriesList); }
    AsyncStatus hintsStatus() const { return AsyncStatus::of(state().hintsList); }
    bool canSave() const;
    ValueListModelBase* hints() { return &m_hints; }
    ValueListModelBase* countries() { return &m_countries; }

    // A hint's FIAS level as a decimal number; 0 when absent or not a number.
    static int fiasLevelOf(const OSAGOHintsEntity& hint);

signals:
    void searchTextChanged();
    void countriesChanged();
    void hintsChanged();

protected:
    void publish(const OSAGOAddressState& previous) override;

private:
    // The newest search's snapshot, or nothing when a newer search (or edit) superseded it.
    QCoro::Task<std::optional<OSAGOHintsSnapshot>> searchHints();
    bool countriesLoaded() const;
    const OSAGOCountriesEntity* countryNamed(const QString& name) const;

    std::shared_ptr<OSAGORepository> m_repository;
    quint64 m_hintsGeneration = 0;
    quint64 m_countriesGeneration = 0;
    bool m_alphabet = false;
    std::optional<OSAGOHintsEntity> m_tapped;
    ValueListModel<OSAGOHintRow> m_hints;
    ValueListModel<OSAGOCountryRow> m_countries;
};
