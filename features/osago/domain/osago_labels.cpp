#include "features/osago/domain/osago_labels.h"

#include "foundation/localization/localization.h"

QString osagoTranslationIn(const QString& languageCode, const QString& key) {
    return Localization::instance().textIn(languageCode, key);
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
