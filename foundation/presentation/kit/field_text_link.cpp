#include "foundation/presentation/kit/field_text_link.h"

#include "foundation/presentation/kit/date_mask_field.h"
#include "foundation/utils/app_formatters.h"

#include <QVariant>

#include <algorithm>

void FieldTextLink::setText(const QString& text) {
    if (text == m_text && shown() == text) return;
    const QString kept = show(text);
    if (kept == m_text) return;
    m_text = kept;
    emit textChanged();
}

void FieldTextLink::setInput(QObject* input) {
    if (input == m_input) return;
    disconnect(m_watch);
    m_input = input;
    // By its name: the input's class is private to Qt Quick.
    if (input) m_watch = connect(input, SIGNAL(textChanged()), this, SLOT(inputTextChanged()));
    emit inputChanged();
    const QString kept = show(m_text);
    if (kept != m_text) {
        m_text = kept;
        emit textChanged();
    }
}

void FieldTextLink::setFormatters(const QList<int>& kinds) {
    if (kinds == m_formatters) return;
    m_formatters = kinds;
    emit rulesChanged();
}

void FieldTextLink::setCapitalizeWords(bool on) {
    if (on == m_words) return;
    m_words = on;
    emit rulesChanged();
}

void FieldTextLink::setDateMask(bool on) {
    if (on == m_dateMask) return;
    m_dateMask = on;
    emit rulesChanged();
}

QString FieldTextLink::shown() const { return m_input ? m_input->property("text").toString() : m_text; }

QString FieldTextLink::show(const QString& text) {
    if (!m_input) return text;
    if (shown() != text) {
        const bool was = m_showing;
        m_showing = true;
        m_input->setProperty("text", text);
        m_showing = was;
    }
    return shown();
}

void FieldTextLink::inputTextChanged() {
    // A typed edit says so before this signal, a text set from outside never does: both are the
    // user's, and both end up here once.
    if (m_showing || !m_input) return;
    QString now = shown();
    if (now == m_text) return;
    int cursor = m_input->property("cursorPosition").toInt();
    const bool formats = !m_formatters.isEmpty() || m_words;
    if (formats) {
        const FormattedText r = AppFormatters().format(m_formatters, m_text, now, cursor, m_words);
        now = r.text;
        cursor = r.cursor;
    }
    if (m_dateMask) {
        now = DateMaskField::format(now);
        cursor = DateMaskField::cursorAfterLastNumber(now);
    }
    now = show(now);
    if (formats || m_dateMask) m_input->setProperty("cursorPosition", std::min(cursor, int(now.size())));
    m_text = now;
    emit edited(now);
    // The owner may have answered with a text of its own, which it has announced already.
    if (m_text == now) emit textChanged();
}

#include "moc_field_text_link.cpp"
