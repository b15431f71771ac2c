#include "features/osago/domain/osago_labels.h"

#include "app/localization/localization.h"
#include "app/utils/json_codec.h"

#include <QFile>
#include <QMutex>

#include <map>

namespace {
const json::object& shippedTable(const QString& languageCode) {
    static QMutex mutex;
    static std::map<QString, json::object> tables;
    QMutexLocker lock(&mutex);
    auto it = tables.find(languageCode);
    if (it != tables.end()) return it->second;
    json::object table;
    QFile file(QStringLiteral(":/res/translations/") + languageCode + QStringLiteral(".json"));
    if (file.open(QIODevice::ReadOnly)) {
        try {
            json::value v = parseJson(file.readAll());
            if (v.is_object()) table = std::move(v.as_object());
        } catch (const JsonDecodeError&) {
            // an unreadable table just matches nothing
        }
    }
    return tables.emplace(languageCode, std::move(table)).first->second;
}

const json::value* lookup(const json::object& table, const QString& key) {
    const std::string flat = key.toStdString();
    if (auto* v = table.if_contains(flat)) return v;
    // Nested form of dotted keys.
    const json::object* level = &table;
    const QStringList parts = key.split(QLatin1Char('.'));
    for (int i = 0; i < parts.size(); ++i) {
        auto* v = level->if_contains(parts[i].toStdString());
        if (!v) return nullptr;
        if (i == parts.size() - 1) return v;
        if (!v->is_object()) return nullptr;
        level = &v->get_object();
    }
    return nullptr;
}
} // namespace

QString osagoTranslationIn(const QString& languageCode, const QString& key) {
    const json::value* v = lookup(shippedTable(languageCode), key);
    return (v && v->is_string()) ? fromStd(v->get_string()) : QString();
}

QStringList osagoTranslationsOf(const QString& key) {
    QStringList out;
    auto add = [&](const QString& text) {
        if (!text.isEmpty() && !out.contains(text)) out << text;
    };
    // A key missing from the active table comes back as itself, which is then what a step stored.
    add(translate(key));
    for (const auto& lang : Localization::supportedLocales()) add(osagoTranslationIn(lang, key));
    return out;
}

bool osagoLabelMatches(const QString& label, const QString& key) {
    return !label.isEmpty() && osagoTranslationsOf(key).contains(label);
}
