#pragma once
// A multipart form body: text fields and files, sent in the order they were added.

#include <QByteArray>
#include <QString>

#include <variant>
#include <vector>

struct FormField {
    QString name;
    QString value;
    bool operator==(const FormField&) const = default;
};

// A file part; its content comes from memory (bytes) or from a file on disk (filePath).
struct FormFile {
    QString name;
    QString fileName;
    QString contentType = QStringLiteral("application/octet-stream");
    QByteArray bytes;
    QString filePath;
    bool operator==(const FormFile&) const = default;
};

class FormData {
public:
    using Part = std::variant<FormField, FormFile>;

    FormData& addField(const QString& name, const QString& value);
    FormData& addFile(const QString& name, const QString& filePath, const QString& fileName,
                      const QString& contentType = QStringLiteral("application/octet-stream"));
    FormData& addFileBytes(const QString& name, const QByteArray& bytes, const QString& fileName,
                           const QString& contentType = QStringLiteral("application/octet-stream"));

    const std::vector<Part>& parts() const { return m_parts; }
    bool operator==(const FormData&) const = default;

private:
    std::vector<Part> m_parts;
};
