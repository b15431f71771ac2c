#pragma once
// The bank and city picker pages of the calculator: each makes its own list holder, loads at once
// and, on a pick, hands the record to the opener's callback and closes.

#include "foundation/domain/async_status.h"
#include "foundation/routing/screen_registry.h"

#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>

class MortgagePicker : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the picker pages")
    Q_PROPERTY(AsyncStatus status READ status NOTIFY changed)
    Q_PROPERTY(QStringList names READ names NOTIFY changed)
    // "lender_bank" or "city"; the list header shows it.
    Q_PROPERTY(QString titleKey READ titleKey CONSTANT)
    Q_PROPERTY(bool showLetters READ showLetters CONSTANT)
public:
    struct Hooks {
        std::function<AsyncStatus()> status;
        std::function<QStringList()> names;
        std::function<void()> load;
        std::function<QVariant(int)> itemAt; // invalid when out of range
    };
    MortgagePicker(Hooks hooks, QString titleKey, bool showLetters, std::function<void(const QVariant&)> onTap,
                   std::function<void()> close, QObject* parent = nullptr);

    AsyncStatus status() const { return m_hooks.status(); }
    QStringList names() const { return m_hooks.names(); }
    QString titleKey() const { return m_titleKey; }
    bool showLetters() const { return m_showLetters; }

    Q_INVOKABLE void retry() { m_hooks.load(); }
    // The item at that position of the full list goes to the opener; the page closes.
    Q_INVOKABLE void pick(int index);

signals:
    void changed();

private:
    Hooks m_hooks;
    QString m_titleKey;
    bool m_showLetters;
    std::function<void(const QVariant&)> m_onTap;
    std::function<void()> m_close;
};

namespace MortgagePickerPages {
ScreenBinding bankSelection();
ScreenBinding citySelection();
} // namespace MortgagePickerPages
