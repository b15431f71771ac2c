#pragma once
// The address picker page: the search field feeds the holder, a tapped hint fills the field, and
// "save" hands the chosen address to the form that opened the picker. The form's callback decides
// whether it takes the pick; only then is its field written and the picker closed. Failed loads
// and refused saves show the error banner.

#include "features/osago/domain/osago_address_cubit.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

#include <functional>

class TextController;

class OSAGOAddressViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the address picker's route")
    Q_PROPERTY(OSAGOAddressCubit* cubit READ cubit CONSTANT)
    // What the search field shows when the page opens.
    Q_PROPERTY(QString initialText READ initialText CONSTANT)
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)
    // The countries' first load runs: the page shows its spinner alone. A reload after a failure
    // leaves the search field the customer is typing in where it is.
    Q_PROPERTY(bool firstLoad READ firstLoad NOTIFY firstLoadChanged)
public:
    using Close = std::function<void()>;

    OSAGOAddressViewModel(OSAGOAddressCubit& cubit, QPointer<TextController> caller, OSAGOAddressCubit::OnTap onTap,
                          Close close, QObject* parent = nullptr);

    // Loads the countries and searches the opening text; once, when the page is made.
    void open();

    OSAGOAddressCubit* cubit() const { return m_cubit; }
    QString initialText() const { return m_initialText; }
    bool saving() const { return m_saving; }
    bool firstLoad() const;

    Q_INVOKABLE void edit(const QString& text);
    Q_INVOKABLE void tapHint(int position);
    Q_INVOKABLE void save();
    // The save itself; true when the caller took the address.
    QCoro::Task<bool> saveAddress();

    // The pickers' error banner: "error" over the given text.
    static void showError(const QString& subtitle);

signals:
    void savingChanged();
    void firstLoadChanged();

private:
    void showLoadErrors();

    QPointer<OSAGOAddressCubit> m_cubit;
    QPointer<TextController> m_caller;
    OSAGOAddressCubit::OnTap m_onTap;
    Close m_close;
    QString m_initialText;
    bool m_saving = false;
    bool m_countriesAnswered = false;
};
