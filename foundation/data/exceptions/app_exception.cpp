/*
 * Builds the exception from its fields. The what() string is fixed once in the constructor from
 * text(), so it always reflects the fields given at construction.
 */
#include "foundation/data/exceptions/app_exception.h"

AppException::AppException(Fields fields) : m_fields(std::move(fields)) { m_what = text().toStdString(); }

AppException AppException::withMessage(const QString& message, std::optional<int> code) {
    Fields f;
    f.code = code;
    f.message = message;
    return AppException(std::move(f));
}

QString AppException::text() const {
    const QString null = QStringLiteral("null");
    return QStringLiteral("AppException(%1, %2, %3, %4)")
        .arg(m_fields.code ? QString::number(*m_fields.code) : null, m_fields.message.value_or(null), null,
             m_fields.stackTrace.value_or(null));
}
