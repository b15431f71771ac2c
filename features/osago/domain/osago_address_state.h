#pragma once
// The state of the address and citizenship pickers: the search text, the loaded countries (and,
// for the citizenship list, the same countries sorted), the last hint search, and the chosen
// address or country.

#include "foundation/data/exceptions/error_model.h"
#include "foundation/domain/async_snapshot.h"
#include "features/osago/domain/osago_item_entity.h"
#include "features/osago/domain/osago_reference_entities.h"
#include "features/osago/domain/osago_text_form.h"

#include <QList>

#include <optional>

using OSAGOCountriesSnapshot = AsyncSnapshot<QList<OSAGOCountriesEntity>, ErrorModel>;
using OSAGOHintsSnapshot = AsyncSnapshot<QList<OSAGOHintsEntity>, ErrorModel>;

struct OSAGOAddressState {
    std::optional<QString> searchText;
    std::optional<OSAGOCountriesSnapshot> countriesList;           // in the back office's order
    std::optional<QList<OSAGOItemEntity>> countriesAlphabetList;  // {shortName, codeOkcm}, sorted
    std::optional<OSAGOHintsSnapshot> hintsList;
    std::optional<qint64> regCountry;  // the back office's id of the address's country
    std::optional<qint64> kladrId;
    std::optional<qint64> countryOKCM;
    std::optional<QString> country;
    std::optional<QString> fiasId;
    std::optional<QString> addressStreet;

    bool operator==(const OSAGOAddressState&) const = default;
};
BOOST_DESCRIBE_STRUCT(OSAGOAddressState, (),
                      (searchText, countriesList, countriesAlphabetList, hintsList, regCountry, kladrId, countryOKCM,
                       country, fiasId, addressStreet))
OSAGO_NAMED_TEXT_FORM(OSAGOAddressState)
