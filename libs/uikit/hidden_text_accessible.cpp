#include "libs/uikit/hidden_text_accessible.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QObject>
#include <QPointer>
#include <QString>

namespace hidden_text_accessible {
namespace {

// Qt Quick's interface of a text input, with every read of its text masked while the text is
// hidden. Qt Quick's interface stays registered with Qt's cache under its own id (it is made
// there); this one is registered after it for the same item, so the item's lookups find this one.
// It is removed with this one.
class HiddenTextInput : public QAccessibleInterface, public QAccessibleTextInterface {
public:
    explicit HiddenTextInput(QAccessibleInterface* inner) : m_inner(inner), m_innerId(QAccessible::uniqueId(inner)) {}
    ~HiddenTextInput() override {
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
        // Writes (editable text) and actions carry no text out: Qt Quick's own.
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

    // TextInput.echoMode: Normal (0) shows the text; NoEcho, Password and PasswordEchoOnEdit hide it.
    bool hidden() const {
        const QObject* input = m_inner->object();
        return !input || input->property("echoMode").toInt() != 0;
    }
    // One mask character per character of the text (none with no echo at all).
    QString mask() const {
        const QObject* input = m_inner->object();
        if (!input || input->property("echoMode").toInt() == 1) return {};
        const QString character = input->property("passwordCharacter").toString();
        return QString(input->property("text").toString().size(), character.isEmpty() ? QChar(0x25CF) : character.front());
    }

    QAccessibleInterface* m_inner;
    QAccessible::Id m_innerId;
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

} // namespace

void install() { QAccessible::installFactory(&factory); }

} // namespace hidden_text_accessible
