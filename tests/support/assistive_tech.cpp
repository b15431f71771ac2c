/*
 * Test helpers that find and drive QML controls through the Qt accessibility tree, the way a
 * screen reader sees them. `shownNodes` turns accessibility on and gathers every valid, visible
 * node of a window, and the lookups scan that list by accessible name and role. `press`, `type`
 * and `setText` poll until a matching node appears or the timeout passes. They then act through
 * the node's action, editable-text or value interface and give the screen a turn of the event
 * loop. When a lookup fails, the named nodes on screen are logged, and static text that overlaps a
 * control of the same name is warned about once per test function.
 */
#include "tests/support/assistive_tech.h"

#include "tests/support/screen_test.h"

#include <QCoreApplication>
#include <QSet>
#include <QtTest>

#include <functional>

namespace assistive {
namespace {
// Walks the tree depth-first in pre-order. An invisible or invalid node cuts off its whole
// subtree, so children of a hidden parent are never collected.
void collect(QAccessibleInterface* node, QList<QAccessibleInterface*>& out) {
    if (!node || !node->isValid() || node->state().invisible) return;
    out.append(node);
    for (int i = 0; i < node->childCount(); ++i) collect(node->child(i), out);
}

// Controls by their role alone: buttons, tabs, check boxes, radio buttons and links.
bool isButtonRole(QAccessible::Role role) {
    switch (role) {
    case QAccessible::Button:
    case QAccessible::PageTab:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::Link:
        return true;
    default:
        return false;
    }
}

// Button-like roles only need to be enabled. Editable text and list items must also offer the
// press action, and any other role never counts as pressable.
bool pressable(QAccessibleInterface* node) {
    if (isButtonRole(node->role())) return !node->state().disabled;
    switch (node->role()) {
    case QAccessible::EditableText: // a picker field: tapped, it opens its list
    case QAccessible::ListItem:     // a row or card that opens what it shows
        return !node->state().disabled && node->actionInterface()
            && node->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction());
    default:
        return false;
    }
}

// Each poll rebuilds the node list, so controls created while waiting are found. The qWaitFor
// result is dropped because `found` stays null on timeout, and the caller sees that.
QAccessibleInterface* waitFor(QQuickWindow* window, int timeoutMs, const std::function<bool(QAccessibleInterface*)>& match) {
    QAccessibleInterface* found = nullptr;
    (void)QTest::qWaitFor([&] {
        for (QAccessibleInterface* node : shownNodes(window))
            if (match(node)) {
                found = node;
                return true;
            }
        return false;
    }, timeoutMs);
    return found;
}

// Lists every named node on screen, so a failed lookup shows what was there instead.
void report(QQuickWindow* window, const char* what, const QString& name) {
    qInfo().noquote() << "assistive: no" << what << name << "among" << describe(window).join(QStringLiteral(" | "));
}
} // namespace

QList<QAccessibleInterface*> shownNodes(QQuickWindow* window) {
    // Assistive technology turns accessibility on before it reads anything, and may do so after
    // the window is up: Qt then re-marks every existing input (roles, password state), which is
    // what a screen reader meets. Told again before each read, every input has been through it,
    // those made after the first read too.
    QAccessible::setActive(true);
    QList<QAccessibleInterface*> out;
    // A null window gives an empty list rather than a query on null.
    if (window) collect(QAccessible::queryAccessibleInterface(window), out);
    return out;
}

// Returns the first match in pre-order. With no role given, any role with that name matches.
QAccessibleInterface* find(QQuickWindow* window, const QString& name, std::optional<QAccessible::Role> role) {
    for (QAccessibleInterface* node : shownNodes(window))
        if (node->text(QAccessible::Name) == name && (!role || node->role() == *role)) return node;
    return nullptr;
}

QStringList describe(QQuickWindow* window) {
    QStringList out;
    for (QAccessibleInterface* node : shownNodes(window)) {
        const QString name = node->text(QAccessible::Name);
        // Unnamed nodes are left out. Each entry reads "Role: name", with the role spelled by its
        // enum key.
        if (name.isEmpty()) continue;
        out << QStringLiteral("%1: %2").arg(QString::fromLatin1(QMetaEnum::fromType<QAccessible::Role>().valueToKey(node->role())), name);
    }
    return out;
}

bool press(QQuickWindow* window, const QString& name, int timeoutMs) {
    QAccessibleInterface* node = waitFor(window, timeoutMs, [&](QAccessibleInterface* n) {
        return pressable(n) && n->text(QAccessible::Name) == name;
    });
    // When nothing pressable matched, any node that carries the name is logged with its object,
    // disabled state and actions, to show why it was skipped.
    if (!node || !node->actionInterface()) {
        report(window, "button", name);
        // A node of that name that cannot be pressed says why.
        for (QAccessibleInterface* n : shownNodes(window))
            if (n->text(QAccessible::Name) == name)
                qInfo().noquote() << "assistive:" << name << "is there as" << n->object() << "disabled:" << bool(n->state().disabled)
                                  << "actions:" << (n->actionInterface() ? n->actionInterface()->actionNames() : QStringList());
        return false;
    }
    // Overlap warnings are issued before the press, while the screen still shows what the tester
    // chose from.
    warnOfRepeatedNames(window);
    const QStringList actions = node->actionInterface()->actionNames();
    // Press is preferred. A control that offers no press action, such as a check box with only
    // toggle, is toggled instead.
    const QString action = actions.contains(QAccessibleActionInterface::pressAction())
        ? QAccessibleActionInterface::pressAction()
        : QAccessibleActionInterface::toggleAction();
    node->actionInterface()->doAction(action);
    // Lets the press take effect before the caller checks the screen.
    screen_test::turn();
    return true;
}

bool type(QQuickWindow* window, const QString& fieldName, const QString& text, int timeoutMs) {
    QAccessibleInterface* node = waitFor(window, timeoutMs, [&](QAccessibleInterface* n) {
        return n->role() == QAccessible::EditableText && n->text(QAccessible::Name) == fieldName && !n->state().disabled;
    });
    if (!node || !node->actionInterface()) {
        report(window, "field", fieldName);
        return false;
    }
    // Focus is requested and then awaited, because typed keys go to the focused item. `isValid`
    // guards against the node going away while waiting.
    node->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
    if (!QTest::qWaitFor([&] { return node->isValid() && node->state().focused; }, timeoutMs)) {
        report(window, "focusable field", fieldName);
        return false;
    }
    screen_test::typeKeys(window, text);
    return true;
}

bool setText(QQuickWindow* window, const QString& fieldName, const QString& text, int timeoutMs) {
    QAccessibleInterface* node = waitFor(window, timeoutMs, [&](QAccessibleInterface* n) {
        return n->role() == QAccessible::EditableText && n->text(QAccessible::Name) == fieldName && !n->state().disabled;
    });
    if (!node) {
        report(window, "field", fieldName);
        return false;
    }
    // Replaces the whole text without keystrokes or focus. For a field holding 5 characters, this
    // is `replaceText(0, 5, text)`. Nodes without an editable interface fall back to a value
    // interface, then to setting the Value text.
    if (QAccessibleEditableTextInterface* editable = node->editableTextInterface()) {
        const int length = node->textInterface() ? node->textInterface()->characterCount() : 0;
        editable->replaceText(0, length, text);
    } else if (QAccessibleValueInterface* value = node->valueInterface()) {
        value->setCurrentValue(text);
    } else {
        node->setText(QAccessible::Value, text);
    }
    screen_test::turn();
    return true;
}

bool reads(QQuickWindow* window, const QString& text, int timeoutMs) {
    // Matches the accessible Name only, not the Value, and waits for it to appear.
    if (waitFor(window, timeoutMs, [&](QAccessibleInterface* n) { return n->text(QAccessible::Name) == text; })) return true;
    report(window, "text", text);
    return false;
}

QStringList repeatedNames(QQuickWindow* window) {
    // Read as the tree stands: a test that keeps accessibility off keeps it off.
    QList<QAccessibleInterface*> nodes;
    // Collects directly instead of through `shownNodes`, so this read never turns accessibility
    // on.
    if (window) collect(QAccessible::queryAccessibleInterface(window), nodes);
    QStringList out;
    for (QAccessibleInterface* text : nodes) {
        if (text->role() != QAccessible::StaticText) continue;
        const QString name = text->text(QAccessible::Name).trimmed();
        if (name.isEmpty()) continue;
        for (QAccessibleInterface* control : nodes) {
            if (!isButtonRole(control->role()) && control->role() != QAccessible::ListItem) continue;
            // A caption drawn in capitals is still the same words to a screen reader.
            const QString controlName = control->text(QAccessible::Name).trimmed();
            // Names are trimmed and compared ignoring case, and count only when the two rectangles
            // overlap. For example, static "Next" drawn over a button named "NEXT" is reported.
            // Each text is reported once, at its first matching control.
            if (controlName.compare(name, Qt::CaseInsensitive) == 0 && control->rect().intersects(text->rect())) {
                out << QStringLiteral("text '%1' on %2 '%3'")
                           .arg(name, QString::fromLatin1(QMetaEnum::fromType<QAccessible::Role>().valueToKey(control->role())),
                                controlName);
                break;
            }
        }
    }
    return out;
}

void warnOfRepeatedNames(QQuickWindow* window) {
    // Lives across test functions. The key joins the current test function with the repeat, so
    // each repeat is warned once per test.
    static QSet<QString> warned;
    for (const QString& repeat : repeatedNames(window)) {
        const QString key = QString::fromLatin1(QTest::currentTestFunction()) + QLatin1Char('/') + repeat;
        if (warned.contains(key)) continue;
        warned.insert(key);
        qWarning().noquote() << "assistive: read twice:" << repeat;
    }
}

// Looks only at check-box nodes. With no check box of that name the answer is nullopt, not false.
std::optional<bool> checked(QQuickWindow* window, const QString& name) {
    QAccessibleInterface* node = find(window, name, QAccessible::CheckBox);
    if (!node) return std::nullopt;
    return bool(node->state().checked);
}

} // namespace assistive
