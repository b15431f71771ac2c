#pragma once
// The citizenship picker page: the countries sorted by name, filtered by the search field's text
// (letter case ignored, anywhere in the name); a tapped country goes to the form that opened the
// picker, whose callback decides whether it takes it; only then is its field written and the
// picker closed. A country without a code is refused.
// A keystroke filters and groups the names in one pass and changes the rows in runs.

#include "features/osago/domain/osago_address_cubit.h"
#include "foundation/presentation/kit/alphabet_list_model.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <functional>

class TextController;

class OSAGOCitizenshipViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the citizenship picker's route")
    Q_PROPERTY(OSAGOAddressCubit* cubit READ cubit CONSTANT)
    Q_PROPERTY(QString initialText READ initialText CONSTANT)
    // The filter's text; the holder is not told.
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    // The countries the search leaves, in the sorted order, under their first letters.
    Q_PROPERTY(AlphabetListModel* found READ found CONSTANT)
public:
    using Close = std::function<void()>;

    OSAGOCitizenshipViewModel(OSAGOAddressCubit& cubit, QPointer<TextController> caller,
                              OSAGOAddressCubit::OnTap onTap, Close close, QObject* parent = nullptr);

    // Loads the countries; once, when the page is made.
    void open();

    OSAGOAddressCubit* cubit() const { return m_cubit; }
    QString initialText() const { return m_initialText; }
    QString searchText() const { return m_searchText; }
    void setSearchText(const QString& text);
    AlphabetListModel* found() { return &m_found; }

    // A tap on row `row` of `found`; true when the caller took the country.
    Q_INVOKABLE bool pick(int row);

signals:
    void searchTextChanged();

private:
    // Takes the holder's sorted countries when they changed.
    void readCountries();
    void refilter();

    QPointer<OSAGOAddressCubit> m_cubit;
    QPointer<TextController> m_caller;
    OSAGOAddressCubit::OnTap m_onTap;
    Close m_close;
    QString m_initialText;
    QString m_searchText;
    QList<std::optional<QString>> m_names;
    QList<int> m_positions; // per row of `found`: its country's place in the holder's sorted list
    AlphabetListModel m_found;
};
