/*
 * Renders the push model's enums and data payloads as text.
 */
#include "libs/messaging_service_interface/universal_remote_message.h"

QString authorizationStatusText(AuthorizationStatus status) {
    return QStringLiteral("AuthorizationStatus.") + toText(status);
}

QString androidNotificationPriorityText(AndroidNotificationPriority priority) {
    return QStringLiteral("AndroidNotificationPriority.") + toText(priority);
}

// Entries appear in the object's own order, separated by ", ". Strings are written without quotes
// and every other value goes through serializeJson, so {"a":"x"} prints as {a: x}. An empty object
// gives {}.
QString messageDataText(const json::object& data) {
    QString out = QStringLiteral("{");
    bool first = true;
    for (const auto& entry : data) {
        if (!first) out += QStringLiteral(", ");
        first = false;
        out += fromStd(entry.key()) + QStringLiteral(": ");
        const json::value& v = entry.value();
        out += v.is_string() ? fromStd(v.as_string()) : serializeJson(v);
    }
    return out + QStringLiteral("}");
}
