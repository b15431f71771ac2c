#pragma once
// A screen reader's side of the platform's accessibility bridge: it reads this process's windows
// over the accessibility bus (AT-SPI over D-Bus), as Orca does, and acts through the bridge's
// methods only. What it reads is what the bridge sends out of the process: names, roles, states,
// actions and text as the bus carries them, not Qt's in-process interfaces.
//
// It needs the bus a desktop session gives: run the test through tests/support/with_screen_reader
// (its own X display, session bus and accessibility bus, with a screen reader announced).
//
//   ScreenReaderBridge reader;
//   QVERIFY2(reader.connect(), qPrintable(reader.failure()));
//   auto field = reader.waitFor([](const auto& n) { return n.name == "Пароль"; });
//   QCOMPARE(reader.text(*field), "●●●●●●");

#include <QDBusConnection>
#include <QDBusMessage>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class ScreenReaderBridge {
public:
    // One object of the app's tree, as the bridge shows it.
    struct Node {
        QString path;
        QString name;
        QString role;        // the bus's role name: "push button", "password text", "list item"...
        quint64 states = 0;  // the bus's state bits (see has())
        QStringList actions; // the names of its actions, in the bridge's order
        bool hasText = false;
        bool has(int atspiState) const { return states & (quint64(1) << atspiState); }
    };
    // The state bits a screen reader decides by.
    enum State { Checked = 4, Editable = 7, Enabled = 8, Focusable = 11, Focused = 12, Selected = 23, Showing = 25, Visible = 30 };

    ScreenReaderBridge();
    ~ScreenReaderBridge();

    // Reaches the accessibility bus and waits until this process is registered on it with
    // accessibility active (the bridge switches on when it learns of the screen reader). False
    // with failure() otherwise.
    bool connect(int timeoutMs = 20000);
    QString failure() const { return m_failure; }

    // Every shown node of the process's tree (visible and showing), depth first.
    QList<Node> shownNodes();
    // Waits for a shown node that matches.
    std::optional<Node> waitFor(const std::function<bool(const Node&)>& match, int timeoutMs = 20000);
    // "role: name" of every shown named node, for failure messages.
    QStringList describe();

    // The node's whole text through its text interface, its character count, and the character
    // at an offset, as a screen reader reads a field back.
    QString text(const Node& node);
    int characterCount(const Node& node);
    QString characterAt(const Node& node, int offset);
    // Performs the node's action of that name; false when it has none or the bridge refused it.
    bool doAction(const Node& node, const QString& action);
    // The name of the press action as the bridge lists it.
    static QString pressAction() { return QStringLiteral("Press"); }
    // Waits for a shown, enabled node of that name that offers the press action and performs it;
    // false when none came or the bridge refused.
    bool press(const QString& name, int timeoutMs = 20000);
    // Moves the focus to the node (the component interface's grab).
    bool grabFocus(const Node& node);
    // Writes the node's text whole (its editable-text interface).
    bool setTextContents(const Node& node, const QString& text);

private:
    // A call to this process's bridge, answered while the event loop turns (the bridge lives on
    // this thread); an error reply when none came in time.
    QDBusMessage call(const QString& path, const QString& interface, const QString& method, const QVariantList& args = {});
    QVariant property(const QString& path, const QString& interface, const QString& name);
    void collect(const QString& path, QList<Node>& out, int depth);

    std::optional<QDBusConnection> m_bus;
    QString m_app; // this process's name on the bus
    QString m_failure;

public:
    // The node's description as the bridge sends it (what a screen reader reads after the name).
    QString description(const Node& node);
    // One object:text-changed event the bridge sent: "insert" or "delete", at a character
    // offset, of a length, with the text it carried.
    struct TextChange {
        QString path;
        QString kind;
        int offset = 0;
        int length = 0;
        QString text;
    };
    // Asks the registry for the bridge's object:text-changed events, as a screen reader that
    // speaks edits does, and hears them from then on; false when the registry refused.
    bool listenToTextChanges();
    // The events heard so far, in order.
    QList<TextChange> textChanges() const { return m_textChanges; }
    // Inserts a text at a character offset, and deletes the characters from start to end,
    // through the node's editable-text interface (as a screen reader types and erases).
    bool insertText(const Node& node, int offset, const QString& text);
    bool deleteText(const Node& node, int start, int end);
    // The node's role as the bus's number (GetRole): 40 password text, 61 text...
    int roleNumber(const Node& node);

private:
    std::unique_ptr<QObject> m_listener;
    QList<TextChange> m_textChanges;
};
