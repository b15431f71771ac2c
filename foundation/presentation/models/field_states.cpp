/*
 * Fills each field state from the page's read function and re-reads all of them on refresh, with
 * signals only for the values that changed.
 */
#include "foundation/presentation/models/field_states.h"

#include <QJSEngine>

void FieldState::set(const Values& values) {
    // The old values are kept for comparison, so an unchanged value emits nothing.
    const Values old = std::exchange(m_values, values);
    if (old.text != values.text) emit textChanged();
    if (old.error != values.error) emit errorChanged();
    if (old.shown != values.shown) emit shownChanged();
    if (old.on != values.on) emit onChanged();
}

FieldState* FieldStates::at(int key) {
    if (FieldState* known = m_states.value(key)) return known;
    auto* state = new FieldState(m_owner);
    // Handed to QML through an invokable: the page owns it, not the JavaScript collector.
    QJSEngine::setObjectOwnership(state, QJSEngine::CppOwnership);
    state->set(m_read(key));
    // The lambda holds copies of the write function and the key, not this FieldStates.
    if (m_write) state->setEdit([write = m_write, key](const QString& text) { write(key, text); });
    m_states.insert(key, state);
    return state;
}

void FieldStates::refresh() {
    for (auto it = m_states.cbegin(); it != m_states.cend(); ++it) it.value()->set(m_read(it.key()));
}

#include "moc_field_states.cpp"
