#pragma once
// The text of a field that another page fills in: a picker page writes the chosen value here and the
// form that opened it shows it. QML binds to `text`; C++ callers hold it through a QPointer, so a
// page that outlived its form writes nothing.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class TextController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
public:
    explicit TextController(QObject* parent = nullptr) : QObject(parent) {}
    TextController(const QString& text, QObject* parent) : QObject(parent), m_text(text) {}

    const QString& text() const { return m_text; }
    void setText(const QString& text) {
        if (text == m_text) return;
        m_text = text;
        emit textChanged();
    }
    Q_INVOKABLE void clear() { setText(QString()); }

signals:
    void textChanged();

private:
    QString m_text;
};
