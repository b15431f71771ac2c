#pragma once
// Ordered HTTP header list. Names keep the spelling they were set with (the server reads
// "appVersion" exactly so); lookups ignore case, as HTTP does.

#include <QList>
#include <QString>

#include <optional>
#include <utility>

class HttpHeaders {
public:
    using Entry = std::pair<QString, QString>;

    HttpHeaders() = default;
    HttpHeaders(std::initializer_list<Entry> entries);

    // Replaces the value of a same-named entry in place, or appends a new one.
    void set(const QString& name, const QString& value);
    // Appends without replacing (answers may repeat a header).
    void add(const QString& name, const QString& value);
    void remove(const QString& name);
    bool contains(const QString& name) const;
    std::optional<QString> value(const QString& name) const;
    QString valueOr(const QString& name, const QString& fallback = {}) const;

    const QList<Entry>& entries() const { return m_entries; }
    qsizetype size() const { return m_entries.size(); }
    bool isEmpty() const { return m_entries.isEmpty(); }
    bool operator==(const HttpHeaders&) const = default;

private:
    QList<Entry> m_entries;
};
