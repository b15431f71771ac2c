#pragma once
// The e-mail code screen's action: the code typed by the customer is stored in the current
// draft, the screen closes, the old "code wanted" answer is replaced, and the timeline's
// confirmation runs again (once, however often the button is pressed).

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <functional>

class OSAGODraftCubit;

class OSAGOConfirmationOfPurchaseController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the confirmation route")
    Q_PROPERTY(QString email READ email CONSTANT)
public:
    OSAGOConfirmationOfPurchaseController(OSAGODraftCubit* drafts, std::function<void()> onTap,
                                          std::function<void()> closeScreen, QObject* parent = nullptr);

    // The insured person's e-mail, where the code was sent ("" without one).
    QString email() const { return m_email; }
    // False (nothing stored) for an empty code; the code is kept as typed, blanks included.
    Q_INVOKABLE bool confirm(const QString& code);

private:
    QPointer<OSAGODraftCubit> m_drafts;
    std::function<void()> m_onTap;
    std::function<void()> m_close;
    QString m_email;
    bool m_done = false;
};
