#pragma once
// The searchable list of the mortgage pickers: the items matching the search (a case-insensitive
// part of the name), each with a letter header (letters shown) or a divider before it, as the
// OSAGO lists group them. Tapped rows report their position in the full item list.
//
// QML: AlphabeticallySortedList { names: cubit.names; showLetters: true; searchText: field.text }

#include "features/osago/presentation/widgets/osago_alphabet_list_model.h"

#include <QStringList>
#include <QtQml/qqmlregistration.h>

class AlphabeticallySortedList : public VALUE_LIST_MODEL(OSAGOAlphabetEntry) {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList names READ names WRITE setNames NOTIFY namesChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    Q_PROPERTY(bool showLetters READ showLetters WRITE setShowLetters NOTIFY showLettersChanged)
    // What the list area shows instead of rows: "" (rows), "not_everything_found" (a search on no
    // items), "list_is_empty" (no items, no search) or "nothing_matches" (the EmptyList picture).
    Q_PROPERTY(QString emptyKind READ emptyKind NOTIFY emptyKindChanged)
public:
    using Entry = OSAGOAlphabetEntry;

    // One entry per matching item, in item order.
    static QList<Entry> generateList(const QStringList& names, const QString& searchText, bool showLetters);

    explicit AlphabeticallySortedList(QObject* parent = nullptr);

    const QStringList& names() const { return m_names; }
    void setNames(const QStringList& names);
    const QString& searchText() const { return m_searchText; }
    void setSearchText(const QString& text);
    bool showLetters() const { return m_showLetters; }
    void setShowLetters(bool on);
    QString emptyKind() const;
    const QList<Entry>& entries() const { return items(); }

signals:
    void namesChanged();
    void searchTextChanged();
    void showLettersChanged();
    void emptyKindChanged();

private:
    void rebuild();

    QStringList m_names;
    QString m_searchText;
    bool m_showLetters = true;
    QString m_emptyKind;
};
