#pragma once
// Assistive technology in a test: it knows the window only through its accessibility tree (names,
// roles, states and actions, as a screen reader gets them) and acts only through accessible
// actions and the keyboard. No item is looked up by object name, no point is tapped. Accessibility
// is switched on (QAccessible::setActive) before every read, as a screen reader starting up does.
//
//   QVERIFY(assistive::press(window, translate("come_in")));
//   QVERIFY(assistive::type(window, translate("password"), "secret"));
//   QVERIFY(assistive::reads(window, "Петров И. С."));

#include <QAccessible>
#include <QList>
#include <QQuickWindow>
#include <QString>
#include <QStringList>

#include <optional>

namespace assistive {

// The shown nodes of the window's tree, depth first (what a hidden page or a closed group holds
// is not shown), read with accessibility switched on. Every helper below reads through it.
QList<QAccessibleInterface*> shownNodes(QQuickWindow* window);
// The first shown node with that name, of that role when one is given.
QAccessibleInterface* find(QQuickWindow* window, const QString& name,
                           std::optional<QAccessible::Role> role = std::nullopt);
// "Role: name" of every shown named node, for failure messages.
QStringList describe(QQuickWindow* window);

// Waits (up to timeoutMs) for a shown, enabled button, tab, check box, link, picker field (a
// text field that offers the press action) or list row that offers it, of that name, and performs
// its press action; false when none came.
bool press(QQuickWindow* window, const QString& name, int timeoutMs = 20000);
// Waits for a shown text field of that name, moves the focus to it by its focus action and types
// the text on the keyboard; false when none came.
bool type(QQuickWindow* window, const QString& fieldName, const QString& text, int timeoutMs = 20000);
// Waits for a shown text field of that name and writes the text into it whole through its
// accessible interface (its editable-text, value or text interface, whichever the field offers),
// as a screen reader, autofill or voice input does: no key is pressed, the focus stays where it
// is. False when none came.
bool setText(QQuickWindow* window, const QString& fieldName, const QString& text, int timeoutMs = 20000);
// Waits for a shown node whose name is the text.
bool reads(QQuickWindow* window, const QString& text, int timeoutMs = 20000);
// Every shown static text that repeats the name of a control (button, tab, check box, radio
// button, link or list row) it lies on, in capitals or not: a screen reader would read that name
// twice.
// "text 'Мои полисы' on button 'Мои полисы'" for each.
QStringList repeatedNames(QQuickWindow* window);
// Each of them as a warning (once per test function), which fails a screen test
// (screen_test::failOnWarnings). press() and every screen_test::tap() call it first.
void warnOfRepeatedNames(QQuickWindow* window);
// The checked state of the shown check box of that name; nothing without one.
std::optional<bool> checked(QQuickWindow* window, const QString& name);

} // namespace assistive
