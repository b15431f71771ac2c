/*
 * Backs the citizenship picker page. It keeps the holder's alphabetical country names and filters
 * them by the search text into grouped rows. A tapped row's country goes to the holder, whose
 * result, with the opener's callback, decides whether the field takes it. The names are reread on
 * every holder state change, but rows are rebuilt only when the names or the search text differ.
 * Rows are renumbered for the page, and m_positions maps each row back to the country's place in
 * the holder's list.
 */
#include "features/osago/presentation/osago_citizenship_view_model.h"

#include "foundation/localization/localization.h"
#include "foundation/presentation/widgets/text_controller.h"
#include "features/osago/presentation/osago_address_view_model.h"

OSAGOCitizenshipViewModel::OSAGOCitizenshipViewModel(OSAGOAddressCubit& cubit, QPointer<TextController> caller,
                                                     OSAGOAddressCubit::OnTap onTap, Close close, QObject* parent)
    : QObject(parent), m_cubit(&cubit), m_caller(std::move(caller)), m_onTap(std::move(onTap)),
      m_close(std::move(close)) {
    // The search starts from the caller field's text, so the list opens already filtered by it.
    m_initialText = m_caller ? m_caller->text() : QString();
    m_searchText = m_initialText;
    readCountries();
    connect(&cubit, &CubitBase::stateChanged, this, &OSAGOCitizenshipViewModel::readCountries);
    connect(&cubit, &OSAGOAddressCubit::countriesChanged, this, [this] {
        if (m_cubit && m_cubit->countriesStatus().hasError())
            OSAGOAddressViewModel::showError(m_cubit->countriesStatus().error().message);
    });
}

void OSAGOCitizenshipViewModel::open() {
    if (m_cubit) m_cubit->openCitizenshipPicker(m_initialText);
}

void OSAGOCitizenshipViewModel::setSearchText(const QString& text) {
    if (text == m_searchText) return;
    m_searchText = text;
    refilter();
    emit searchTextChanged();
}

void OSAGOCitizenshipViewModel::readCountries() {
    QList<std::optional<QString>> names;
    // Without a country list the names stay empty.
    if (m_cubit && m_cubit->state().countriesAlphabetList) {
        const auto& list = *m_cubit->state().countriesAlphabetList;
        names.reserve(list.size());
        for (const auto& country : list) names << country.name;
    }
    // Identical names skip the refilter, so state changes that leave the countries alone do not
    // rebuild the rows.
    if (names == m_names) return;
    m_names = std::move(names);
    refilter();
}

void OSAGOCitizenshipViewModel::refilter() {
    // Letter case and surrounding blanks ignored, anywhere in the name.
    const QString needle = m_searchText.trimmed();
    QList<AlphabetEntry> rows = AlphabetListModel::groupMatching(m_names, [&needle](const QString& name) {
        return needle.isEmpty() || name.contains(needle, Qt::CaseInsensitive);
    });
    // A row's position is the row, as the page taps and names it; the country's place is kept here.
    m_positions.resize(rows.size());
    // For example, if the filter leaves entries whose positions are 3 and 7, the rows get
    // positions 0 and 1, and m_positions holds 3 and 7.
    for (int row = 0; row < rows.size(); ++row) {
        m_positions[row] = rows[row].position;
        rows[row].position = row;
    }
    m_found.setEntries(std::move(rows));
}

bool OSAGOCitizenshipViewModel::pick(int row) {
    // The row is checked against the filtered model, then turned back into the holder's position
    // through m_positions.
    if (!m_cubit || row < 0 || row >= m_found.rowCount()) return false;
    const int position = m_positions.at(row);
    const OSAGOAddressPick result = m_cubit->pickCountry(position, m_onTap);
    // A refused pick keeps the page open and shows the banner only when an error key came back.
    if (!result.taken) {
        if (!result.errorKey.isEmpty()) OSAGOAddressViewModel::showError(translate(result.errorKey));
        return false;
    }
    if (m_caller) m_caller->setText(result.text);
    if (m_close) m_close();
    return true;
}

#include "moc_osago_citizenship_view_model.cpp"
