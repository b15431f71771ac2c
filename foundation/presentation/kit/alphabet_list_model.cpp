/*
 * Turns names in display order into entries marked as header or divider by comparing each letter
 * with the last header's letter. The model either follows a source model's "name" role, regrouping
 * on every change, or takes entries set directly, which detaches the source.
 */
#include "foundation/presentation/kit/alphabet_list_model.h"

namespace {
QString groupLetter(const std::optional<QString>& name) {
    // An empty name groups like an absent one instead of failing.
    if (!name || name->isEmpty()) return {};
    // Only the first UTF-16 unit is taken and uppercased, so "audi" gives "A".
    return QString(name->at(0)).toUpper();
}
} // namespace

QList<AlphabetListModel::Entry> AlphabetListModel::group(const QList<std::optional<QString>>& names) {
    QList<Entry> out;
    // This starts empty, so the first non-empty letter opens a header, while a leading absent name
    // compares equal and becomes a divider. For "Audi", "BMW", "Buick": A is a header, B is a
    // header and Buick is a divider. For "Buick", "Audi": Audi sorts before B and gets neither
    // mark.
    QString previous;
    for (int i = 0; i < names.size(); ++i) {
        Entry e;
        e.position = i;
        e.name = names[i].value_or(QString());
        e.letter = groupLetter(names[i]);
        // Plain code-unit order, as the list's letters are compared.
        const int order = QString::compare(previous, e.letter, Qt::CaseSensitive);
        e.header = order < 0;
        e.divider = order == 0;
        if (e.header) previous = e.letter;
        out << e;
    }
    return out;
}

QList<AlphabetListModel::Entry> AlphabetListModel::groupMatching(
    const QList<std::optional<QString>>& names, const std::function<bool(const QString&)>& keep) {
    // Items that do not match leave no entry and do not move the running letter.
    QList<int> positions;
    QList<std::optional<QString>> matching;
    for (int i = 0; i < names.size(); ++i) {
        // An absent name is tested as "".
        if (!keep(names.at(i).value_or(QString()))) continue;
        positions << i;
        matching << names.at(i);
    }
    QList<Entry> out = group(matching);
    // group numbers the kept entries from zero; this maps them back. For names [A, x, B] with x
    // dropped, the positions become [0, 2].
    for (int i = 0; i < out.size(); ++i) out[i].position = positions.at(i);
    return out;
}

// Rows are matched by name, so a search that narrows the source removes rows and keeps the rest.
AlphabetListModel::AlphabetListModel(QObject* parent)
    : ValueListModel<AlphabetEntry>([](const Entry& e) { return e.name; }, parent) {}

void AlphabetListModel::setSource(QAbstractItemModel* source) {
    // Setting the same source again would connect every signal twice.
    if (m_source == source) return;
    if (m_source) disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    if (source) {
        connect(source, &QAbstractItemModel::rowsInserted, this, &AlphabetListModel::regroup);
        connect(source, &QAbstractItemModel::rowsRemoved, this, &AlphabetListModel::regroup);
        connect(source, &QAbstractItemModel::rowsMoved, this, &AlphabetListModel::regroup);
        connect(source, &QAbstractItemModel::dataChanged, this, &AlphabetListModel::regroup);
        connect(source, &QAbstractItemModel::modelReset, this, &AlphabetListModel::regroup);
        connect(source, &QAbstractItemModel::layoutChanged, this, &AlphabetListModel::regroup);
        // On destruction the rows are cleared at once rather than left stale.
        connect(source, &QObject::destroyed, this, [this] {
            m_source = nullptr;
            setItems({});
        });
    }
    // The model regroups at once, and a null source gives an empty list.
    regroup();
    emit sourceChanged();
}

void AlphabetListModel::regroup() {
    QList<std::optional<QString>> names;
    if (m_source) {
        // The role is looked up on each regroup; without a "name" role every name is absent and
        // every letter empty.
        const int role = m_source->roleNames().key(QByteArrayLiteral("name"), -1);
        for (int row = 0; row < m_source->rowCount(); ++row) {
            const QVariant name = role < 0 ? QVariant() : m_source->data(m_source->index(row, 0), role);
            // Invalid or null values become absent names, whose letter is empty.
            names << (name.isValid() && !name.isNull() ? std::optional<QString>(name.toString()) : std::nullopt);
        }
    }
    setItems(group(names));
}

void AlphabetListModel::setEntries(QList<Entry> entries) {
    // Detaching first keeps later source changes from overwriting the given entries.
    setSource(nullptr);
    setItems(std::move(entries));
}

#include "moc_alphabet_list_model.cpp"
