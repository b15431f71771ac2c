/*
 * Builds the picker rows from the names, the search text and the letters switch. Each setter
 * ignores an equal value. Otherwise it stores the value, rebuilds the rows and announces its own
 * change. Each rebuild also recomputes emptyKind and signals only when it moved.
 */
#include "features/mortgage/mortgage_calculator/presentation/alphabetically_sorted_list.h"

QList<AlphabeticallySortedList::Entry> AlphabeticallySortedList::generateList(const QStringList& names,
                                                                             const QString& searchText, bool showLetters) {
    // Both sides are lower-cased, so matching ignores case. An empty search matches every name.
    const QString needle = searchText.toLower();
    // groupMatching takes optional names, so the plain names are copied into that form.
    QList<std::optional<QString>> all(names.cbegin(), names.cend());
    QList<Entry> out = AlphabetListModel::groupMatching(
        all, [&needle](const QString& name) { return name.toLower().contains(needle); });
    for (int i = 0; i < out.size(); ++i) {
        if (!showLetters && out[i].header) {
            // Without letters a new group is only set apart from the entry before it.
            out[i].header = false;
            // The first entry gets no divider. For example, with groups starting at 0 and 3, only
            // the entry at 3 gets one.
            out[i].divider = i > 0;
        }
    }
    return out;
}

// Rows are matched by position, so a search that narrows the list removes rows and keeps the rest.
AlphabeticallySortedList::AlphabeticallySortedList(QObject* parent)
    : ValueListModel<AlphabeticalRow>([](const AlphabeticalRow& e) { return QString::number(e.position); }, parent) {}

// The picker is copied into every row, so a new picker needs a rebuild.
void AlphabeticallySortedList::setPicker(MortgagePicker* picker) {
    if (m_picker == picker) return;
    m_picker = picker;
    rebuild();
    emit pickerChanged();
}

void AlphabeticallySortedList::setNames(const QStringList& names) {
    if (m_names == names) return;
    m_names = names;
    rebuild();
    emit namesChanged();
}

void AlphabeticallySortedList::setSearchText(const QString& text) {
    if (m_searchText == text) return;
    m_searchText = text;
    rebuild();
    emit searchTextChanged();
}

void AlphabeticallySortedList::setShowLetters(bool on) {
    if (m_showLetters == on) return;
    m_showLetters = on;
    rebuild();
    emit showLettersChanged();
}

QString AlphabeticallySortedList::emptyKind() const {
    // Any row at all means the list shows rows.
    if (!items().isEmpty()) return {};
    // With no names, the empty state depends on the search: no search means "list_is_empty", and
    // any search means "not_everything_found".
    if (m_names.isEmpty()) return m_searchText.isEmpty() ? QStringLiteral("list_is_empty") : QStringLiteral("not_everything_found");
    return QStringLiteral("nothing_matches");
}

void AlphabeticallySortedList::rebuild() {
    QList<AlphabeticalRow> rows;
    for (const Entry& e : generateList(m_names, m_searchText, m_showLetters))
        rows << AlphabeticalRow{e.position, e.name, e.letter, e.header, e.divider, m_picker.data()};
    setItems(rows);
    const QString kind = emptyKind();
    // The signal fires only when the kind really changes, not on every rebuild.
    if (kind != m_emptyKind) {
        m_emptyKind = kind;
        emit emptyKindChanged();
    }
}

#include "moc_alphabetically_sorted_list.cpp"
