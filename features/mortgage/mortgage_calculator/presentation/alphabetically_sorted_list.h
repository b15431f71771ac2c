#pragma once
// The searchable list of the mortgage pickers: the items matching the search (a case-insensitive
// part of the name), each with a letter header (letters shown) or a divider before it, as the
// kit's alphabet lists group them. Tapped rows report their position in the full item list.
//
// QML: AlphabeticallySortedList { picker: page.picker; names: page.picker.names; searchText: field.text }
// Each row carries its picker, so a row file taps it without reaching for the page's ids.

#include "features/mortgage/mortgage_calculator/presentation/mortgage_picker_pages.h"
#include "foundation/presentation/kit/alphabet_list_model.h"

#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// One entry of the list: the item's position in the full list, its name and what goes before it.
struct AlphabeticalRow {
    Q_GADGET
    QML_VALUE_TYPE(alphabeticalRow)
    Q_PROPERTY(int position MEMBER position)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString letter MEMBER letter)
    Q_PROPERTY(bool header MEMBER header)
    Q_PROPERTY(bool divider MEMBER divider)
    Q_PROPERTY(MortgagePicker* picker MEMBER picker)
public:
    int position = 0;
    QString name;
    QString letter;
    bool header = false;
    bool divider = false;
    MortgagePicker* picker = nullptr;
    bool operator==(const AlphabeticalRow&) const = default;
};

class AlphabeticallySortedList : public VALUE_LIST_MODEL(AlphabeticalRow) {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList names READ names WRITE setNames NOTIFY namesChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    Q_PROPERTY(bool showLetters READ showLetters WRITE setShowLetters NOTIFY showLettersChanged)
    Q_PROPERTY(MortgagePicker* picker READ picker WRITE setPicker NOTIFY pickerChanged)
    // What the list area shows instead of rows: "" (rows), "not_everything_found" (a search on no
    // items), "list_is_empty" (no items, no search) or "nothing_matches" (the EmptyList picture).
    Q_PROPERTY(QString emptyKind READ emptyKind NOTIFY emptyKindChanged)
public:
    using Entry = AlphabetEntry;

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
    MortgagePicker* picker() const { return m_picker; }
    void setPicker(MortgagePicker* picker);
    const QList<AlphabeticalRow>& entries() const { return items(); }

signals:
    void namesChanged();
    void searchTextChanged();
    void showLettersChanged();
    void emptyKindChanged();
    void pickerChanged();

private:
    void rebuild();

    QStringList m_names;
    QString m_searchText;
    bool m_showLetters = true;
    QString m_emptyKind;
    QPointer<MortgagePicker> m_picker;
};
