#pragma once
// The fields of a C++ form as QML binds to them. A page hands out one FieldState per field (made
// on first use) and refreshes them all when its form changes; each value is a notifying property,
// so a binding such as `externalError: page.field(Page.Email).error` follows it. (A binding that
// calls a getter and reads a counter only for its signal, `(page.revision, page.errorOf(f))`,
// loses the counter when QML is compiled ahead of time.) A field's edits go back to its form
// through `edit(text)`, which hands them to the form's write function when it gave one.

#include <QHash>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

class FieldState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Handed out by its page")
    Q_PROPERTY(QString text READ text NOTIFY textChanged)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
    // The field (or block) shows.
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
    // A tick or switch is on.
    Q_PROPERTY(bool on READ on NOTIFY onChanged)
public:
    struct Values {
        QString text;
        QString error;
        bool shown = true;
        bool on = false;
    };

    explicit FieldState(QObject* parent = nullptr) : QObject(parent) {}

    QString text() const { return m_values.text; }
    QString error() const { return m_values.error; }
    bool shown() const { return m_values.shown; }
    bool on() const { return m_values.on; }
    // Emits the signal of each value that changed.
    void set(const Values& values);
    // The text the user typed (after the field's masks), for the form to take.
    Q_INVOKABLE void edit(const QString& text) {
        if (m_edit) m_edit(text);
    }
    void setEdit(std::function<void(const QString&)> edit) { m_edit = std::move(edit); }

signals:
    void textChanged();
    void errorChanged();
    void shownChanged();
    void onChanged();

private:
    Values m_values;
    std::function<void(const QString&)> m_edit;
};

// One page's field states by key (a field, tick or block enumerator of the page).
class FieldStates {
public:
    using Read = std::function<FieldState::Values(int key)>;
    using Write = std::function<void(int key, const QString& text)>;
    FieldStates(QObject* owner, Read read, Write write = {})
        : m_owner(owner), m_read(std::move(read)), m_write(std::move(write)) {}

    // The state of `key`, filled at once; the same object every time.
    FieldState* at(int key);
    // Reads every state handed out again (after any change of the form).
    void refresh();

private:
    QObject* m_owner;
    Read m_read;
    Write m_write;
    QHash<int, FieldState*> m_states;
};
