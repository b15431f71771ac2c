#include "libs/uikit/hidden_text_accessible.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

namespace hidden_text_accessible {
namespace {

// TextInput.echoMode: Normal (0) shows the text; NoEcho, Password and PasswordEchoOnEdit hide it.
bool isHidden(const QObject* input) { return !input || input->property("echoMode").toInt() != 0; }
// One mask character per character of `count` (none with no echo at all).
QString maskOf(const QObject* input, qsizetype count) {
    if (!input || input->property("echoMode").toInt() == 1) return {};
    const QString character = input->property("passwordCharacter").toString();
    return QString(count, character.isEmpty() ? QChar(0x25CF) : character.front());
}

// The inputs this factory wrapped, by how many of its interfaces stand in front of each. The
// update handler inspects only these: other objects (web engine ones among them) are never read.
QHash<const QObject*, int>& wrappedInputs() {
    static QHash<const QObject*, int> inputs;
    return inputs;
}

// Qt Quick's interface of a text input, with every read of its text masked while the text is
// hidden. Qt Quick's interface stays registered with Qt's cache under its own id (it is made
// there); this one is registered after it for the same item, so the item's lookups find this one.
// It is removed with this one.
class HiddenTextInput : public QAccessibleInterface, public QAccessibleTextInterface, public QAccessibleEditableTextInterface {
public:
    explicit HiddenTextInput(QAccessibleInterface* inner)
        : m_inner(inner), m_innerId(QAccessible::uniqueId(inner)), m_input(inner->object()) {
        ++wrappedInputs()[m_input];
    }
    ~HiddenTextInput() override {
        if (--wrappedInputs()[m_input] <= 0) wrappedInputs().remove(m_input);
        // Only if the id still names it (Qt's cache may have removed it first, when the item went).
        if (QAccessible::accessibleInterface(m_innerId) == m_inner) QAccessible::deleteAccessibleInterface(m_innerId);
    }

    bool isValid() const override { return m_inner->isValid(); }
    QObject* object() const override { return m_inner->object(); }
    QWindow* window() const override { return m_inner->window(); }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override {
        return m_inner->relations(match);
    }
    QAccessibleInterface* focusChild() const override { return m_inner->focusChild(); }
    QAccessibleInterface* childAt(int x, int y) const override { return m_inner->childAt(x, y); }
    QAccessibleInterface* parent() const override { return m_inner->parent(); }
    QAccessibleInterface* child(int index) const override { return m_inner->child(index); }
    int childCount() const override { return m_inner->childCount(); }
    int indexOfChild(const QAccessibleInterface* child) const override { return m_inner->indexOfChild(child); }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value && hidden()) return mask();
        return m_inner->text(t);
    }
    void setText(QAccessible::Text t, const QString& text) override { m_inner->setText(t, text); }
    QRect rect() const override { return m_inner->rect(); }
    QAccessible::Role role() const override { return m_inner->role(); }
    QAccessible::State state() const override { return m_inner->state(); }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return innerText() ? static_cast<QAccessibleTextInterface*>(this) : nullptr;
        // While hidden, edits at offsets apply to the real text: without this interface the
        // bridge rebuilds the whole value from what it reads, the mask.
        if (type == QAccessible::EditableTextInterface && hidden() && innerText())
            return static_cast<QAccessibleEditableTextInterface*>(this);
        // Actions carry no text out: Qt Quick's own.
        return m_inner->interface_cast(type);
    }
    void virtual_hook(int id, void* data) override { m_inner->virtual_hook(id, data); }

    // The text interface: reads masked while hidden, the rest Qt Quick's.
    void selection(int index, int* start, int* end) const override { innerText()->selection(index, start, end); }
    int selectionCount() const override { return innerText()->selectionCount(); }
    void addSelection(int start, int end) override { innerText()->addSelection(start, end); }
    void removeSelection(int index) override { innerText()->removeSelection(index); }
    void setSelection(int index, int start, int end) override { innerText()->setSelection(index, start, end); }
    int cursorPosition() const override { return innerText()->cursorPosition(); }
    void setCursorPosition(int position) override { innerText()->setCursorPosition(position); }
    QString text(int start, int end) const override {
        if (!hidden()) return innerText()->text(start, end);
        const QString shown = mask();
        start = qBound(0, start, int(shown.size()));
        end = qBound(start, end < 0 ? int(shown.size()) : end, int(shown.size()));
        return shown.mid(start, end - start);
    }
    // While hidden, the mask is one run of alike characters: a character is itself, every larger
    // unit is the whole run, and nothing lies before or after it. (Qt's generic boundary rules
    // never end on a run of mask characters.)
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override {
        if (!hidden()) return innerText()->textBeforeOffset(offset, type, start, end);
        return maskUnit(type == QAccessible::CharBoundary ? endOffset(offset) - 1 : -1, type, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override {
        if (!hidden()) return innerText()->textAfterOffset(offset, type, start, end);
        return maskUnit(type == QAccessible::CharBoundary ? endOffset(offset) + 1 : -1, type, start, end);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override {
        if (!hidden()) return innerText()->textAtOffset(offset, type, start, end);
        return maskUnit(endOffset(offset), type, start, end);
    }
    int characterCount() const override { return hidden() ? int(mask().size()) : innerText()->characterCount(); }
    QRect characterRect(int offset) const override { return innerText()->characterRect(offset); }
    int offsetAtPoint(const QPoint& point) const override { return innerText()->offsetAtPoint(point); }
    void scrollToSubstring(int start, int end) override { innerText()->scrollToSubstring(start, end); }
    QString attributes(int offset, int* start, int* end) const override { return innerText()->attributes(offset, start, end); }

    // The editable text (offered while hidden): offsets count characters of the mask, which are
    // those of the real text; the new text is written whole.
    void deleteText(int start, int end) override { replaceText(start, end, {}); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int start, int end, const QString& text) override {
        const QObject* input = m_inner->object();
        if (!input) return;
        QString value = input->property("text").toString();
        const int size = int(value.size());
        start = qBound(0, start, size);
        end = qBound(start, end < 0 ? size : end, size);
        m_inner->setText(QAccessible::Value, value.replace(start, end - start, text));
    }

private:
    QAccessibleTextInterface* innerText() const { return m_inner->textInterface(); }

    // An offset of -1 stands for the end of the text.
    int endOffset(int offset) const { return offset == -1 ? int(mask().size()) : offset; }
    // The unit of the mask at the offset (see above); none (-1, -1) outside it.
    QString maskUnit(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const {
        const QString shown = mask();
        const int size = int(shown.size());
        *start = *end = -1;
        if (type == QAccessible::CharBoundary) {
            if (offset < 0 || offset >= size) return {};
            *start = offset;
            *end = offset + 1;
            return shown.mid(offset, 1);
        }
        if (size == 0 || offset < 0 || offset > size) return {};
        *start = 0;
        *end = size;
        return shown;
    }

    bool hidden() const { return isHidden(m_inner->object()); }
    // One mask character per character of the text.
    QString mask() const {
        const QObject* input = m_inner->object();
        return input ? maskOf(input, input->property("text").toString().size()) : QString();
    }

    QAccessibleInterface* m_inner;
    QAccessible::Id m_innerId;
    const QObject* m_input; // a key only, never read
};

QObject* g_building = nullptr;

QAccessibleInterface* factory(const QString& className, QObject* object) {
    // Asked once per class of the item, most derived first: only the first is answered.
    if (!object || object == g_building || className != QLatin1String(object->metaObject()->className())
        || !object->inherits("QQuickTextInput"))
        return nullptr;
    // Qt Quick's own interface, made by the factories installed before this one.
    g_building = object;
    QAccessibleInterface* inner = QAccessible::queryAccessibleInterface(object);
    g_building = nullptr;
    return inner ? new HiddenTextInput(inner) : nullptr;
}

QAccessible::UpdateHandler g_previous = nullptr;

// Hands the event on: to the handler installed before this one, or else to Qt's own path (the
// platform bridge), which Qt takes only while no handler is installed.
void forward(QAccessibleEvent* event) {
    if (g_previous) {
        g_previous(event);
        return;
    }
    const QAccessible::UpdateHandler current = QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(current);
}

// Qt Quick's text events carry the real text: for a hidden input, the same change goes out with
// mask characters in its place (same offsets and lengths), so no listener on the bus gets it.
void onUpdate(QAccessibleEvent* event) {
    QObject* input = event->object();
    if (!input || !wrappedInputs().contains(input) || !isHidden(input)) return forward(event);
    switch (event->type()) {
    case QAccessible::TextInserted: {
        const auto* e = static_cast<QAccessibleTextInsertEvent*>(event);
        QAccessibleTextInsertEvent masked(input, e->changePosition(), maskOf(input, e->textInserted().size()));
        return forward(&masked);
    }
    case QAccessible::TextRemoved: {
        const auto* e = static_cast<QAccessibleTextRemoveEvent*>(event);
        QAccessibleTextRemoveEvent masked(input, e->changePosition(), maskOf(input, e->textRemoved().size()));
        return forward(&masked);
    }
    case QAccessible::TextUpdated: {
        const auto* e = static_cast<QAccessibleTextUpdateEvent*>(event);
        QAccessibleTextUpdateEvent masked(input, e->changePosition(), maskOf(input, e->textRemoved().size()),
                                          maskOf(input, e->textInserted().size()));
        return forward(&masked);
    }
    case QAccessible::ValueChanged: {
        const auto* e = static_cast<QAccessibleValueChangeEvent*>(event);
        if (e->value().typeId() != QMetaType::QString) return forward(event);
        QAccessibleValueChangeEvent masked(input, maskOf(input, e->value().toString().size()));
        return forward(&masked);
    }
    default:
        return forward(event);
    }
}

} // namespace

void install() {
    QAccessible::installFactory(&factory);
    static const bool handling = [] {
        g_previous = QAccessible::installUpdateHandler(&onUpdate);
        return true;
    }();
    Q_UNUSED(handling);
}

} // namespace hidden_text_accessible
