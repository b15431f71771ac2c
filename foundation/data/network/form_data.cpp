/*
 * Each builder appends one part in call order and returns the form, so calls can be chained.
 */
#include "foundation/data/network/form_data.h"

FormData& FormData::addField(const QString& name, const QString& value) {
    m_parts.emplace_back(FormField{name, value});
    return *this;
}

FormData& FormData::addFile(const QString& name, const QString& filePath, const QString& fileName,
                            const QString& contentType) {
    // A disk file keeps its bytes empty; the path is opened only when the request is sent.
    m_parts.emplace_back(FormFile{name, fileName, contentType, {}, filePath});
    return *this;
}

FormData& FormData::addFileBytes(const QString& name, const QByteArray& bytes, const QString& fileName,
                                 const QString& contentType) {
    // The path stays empty, so the bytes are sent as given. A part with an empty filePath sends
    // its bytes, even when they are empty.
    m_parts.emplace_back(FormFile{name, fileName, contentType, bytes, {}});
    return *this;
}
