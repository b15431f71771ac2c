/*
 * Keeps one translation table per supported language, loaded from JSON files, and an active locale
 * picked at start from the saved choice or the device language. Every lookup goes through find,
 * which tries the whole key first and then walks dot-separated parts through nested objects. text
 * fills placeholders, and plural picks a form by the active language's category. Until init or
 * setTable fills the tables, every lookup returns the key itself. init also installs a translator
 * that serves qsTr from the same tables, and both init and setLocale bump the revision and emit
 * localeChanged.
 */
#include "foundation/localization/localization.h"

#include "libs/base/json_codec.h"

#include <QCoreApplication>
#include <QFile>
#include <QQmlEngine>
#include <QRegularExpression>

namespace {
const char* const kSavedLocaleKey = "locale";

// Old ISO-639 codes that devices may still report.
QString modernLanguageCode(const QString& code) {
    // Codes not in the map pass through unchanged, because value falls back to the code itself.
    static const QHash<QString, QString> legacy = {
        {"iw", "he"}, {"in", "id"}, {"ji", "yi"}, {"jw", "jv"}, {"mo", "ro"}, {"tl", "fil"}, {"sh", "sr"}};
    return legacy.value(code, code);
}

class KeyTranslator : public QTranslator {
public:
    explicit KeyTranslator(const Localization& loc) : m_loc(loc) {}
    // The texts come from the Localization tables, not from a loaded file, so the translator
    // always reports itself as non-empty.
    bool isEmpty() const override { return false; }
    // The context and disambiguation are ignored, so every context shares one key space. An empty
    // result tells Qt the key has no translation. A non-negative n comes from a qsTr call with a
    // count, for example qsTr("cars", "", 3), which is served by plural("cars", 3).
    QString translate(const char*, const char* sourceText, const char*, int n) const override {
        const QString key = QString::fromUtf8(sourceText);
        if (!m_loc.contains(key)) return {};
        return n >= 0 ? m_loc.plural(key, n) : m_loc.text(key);
    }
private:
    // The translator is owned by the Localization it refers to, so this reference never outlives
    // its target.
    const Localization& m_loc;
};
} // namespace

const QStringList& Localization::supportedLocales() {
    // The order matters: startLocale falls back to the first entry.
    static const QStringList list{QStringLiteral("ru"), QStringLiteral("en")};
    return list;
}

Localization::Localization(QObject* parent) : QObject(parent) {
    for (const auto& code : supportedLocales()) m_tables[code] = {};
}

Localization& Localization::instance() {
    // The object is never deleted, so it outlives any QML engine that holds it.
    static Localization* loc = new Localization(); // lives for the process, shared with QML
    return *loc;
}

Localization* Localization::create(QQmlEngine*, QJSEngine*) {
    // C++ ownership keeps the JS engine from deleting the shared singleton.
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

QSettings& Localization::settings() {
    // A default QSettings is made on first use, unless setSettings supplied one before.
    if (!m_settings) m_settings = std::make_unique<QSettings>();
    return *m_settings;
}

void Localization::setSettings(std::unique_ptr<QSettings> settings) { m_settings = std::move(settings); }

std::optional<QString> Localization::savedLocale() const {
    // The const_cast is needed because settings() may create the store on first use.
    auto& s = const_cast<Localization*>(this)->settings();
    const QString v = s.value(kSavedLocaleKey).toString();
    if (v.isEmpty()) return std::nullopt;
    return v;
}

QString Localization::startLocale(const std::optional<QString>& saved, const QLocale& device) {
    // A saved code is used only while it is still supported. Otherwise the device language
    // decides: "en_US" gives "en", while "iw_IL" becomes "he", which is unsupported, so the result
    // is "ru".
    if (saved && supportedLocales().contains(*saved)) return *saved;
    const QString lang = modernLanguageCode(device.name().section('_', 0, 0).toLower());
    for (const auto& code : supportedLocales())
        if (code == lang) return code;
    return supportedLocales().first();
}

void Localization::loadTables(const QString& dir) {
    for (const auto& code : supportedLocales()) {
        QFile f(dir + '/' + code + QStringLiteral(".json"));
        boost::json::object table;
        if (f.open(QIODevice::ReadOnly)) {
            try {
                auto v = parseJson(f.readAll());
                if (v.is_object()) table = std::move(v.get_object());
            } catch (const JsonDecodeError&) {
                // an unreadable file yields an empty table
            }
        }
        // The table is assigned even when the file is missing or unreadable, so an earlier table
        // is replaced by an empty one.
        m_tables[code] = std::move(table);
    }
}

void Localization::init(const QLocale& device) {
    // This replaces any tables given earlier through setTable.
    loadTables();
    m_locale = startLocale(savedLocale(), device);
    // The translator is made only once, so a repeated init only reloads the tables and picks the
    // locale again. It is installed only when an application object already exists.
    if (!m_translator) {
        m_translator = std::make_unique<KeyTranslator>(*this);
        if (QCoreApplication::instance()) QCoreApplication::installTranslator(m_translator.get());
    }
    // The revision bump makes QML bindings on Loc.revision re-evaluate.
    ++m_revision;
    emit localeChanged();
}

void Localization::setTable(const QString& code, boost::json::object table) { m_tables[code] = std::move(table); }

void Localization::setLocale(const QString& code) {
    // An unsupported code is ignored: nothing is saved and no signal is sent.
    if (!supportedLocales().contains(code)) return;
    settings().setValue(kSavedLocaleKey, code);
    settings().sync();
    m_locale = code;
    ++m_revision;
    emit localeChanged();
}

const boost::json::value* Localization::find(const QString& key) const { return find(m_locale, key); }

QString Localization::textIn(const QString& code, const QString& key) const {
    auto* v = find(code, key);
    return v && v->is_string() ? fromStd(v->get_string()) : QString();
}

// The whole key wins over a nested path. For "enter_date.day" a flat key of that name is used if
// present; otherwise the lookup reads table["enter_date"]["day"].
const boost::json::value* Localization::find(const QString& code, const QString& key) const {
    auto it = m_tables.find(code);
    if (it == m_tables.end()) return nullptr;
    const std::string k = key.toStdString();
    if (auto* v = it->second.if_contains(k)) return v;
    // Nested tables: "a.b" looks up "b" inside "a".
    const boost::json::object* obj = &it->second;
    const boost::json::value* cur = nullptr;
    for (const auto& part : key.split('.')) {
        if (!obj) return nullptr;
        cur = obj->if_contains(part.toStdString());
        if (!cur) return nullptr;
        // A non-object found before the last part makes the next step return null. The last part
        // may be any JSON value.
        obj = cur->is_object() ? &cur->get_object() : nullptr;
    }
    return cur;
}

bool Localization::contains(const QString& key) const {
    auto* v = find(key);
    // Objects count as present because they hold plural forms, and the translator sends counted
    // lookups for them to plural.
    return v && (v->is_string() || v->is_object());
}

// Each arg replaces the leftmost remaining "{}". Extra args are ignored and extra "{}" stay in the
// text. Every "{name}" occurrence is then replaced by its value.
static QString substitute(QString text, const QStringList& args, const QVariantMap& named) {
    for (const auto& a : args) {
        const int at = int(text.indexOf(QStringLiteral("{}")));
        if (at < 0) break;
        text.replace(at, 2, a);
    }
    for (auto it = named.begin(); it != named.end(); ++it)
        text.replace('{' + it.key() + '}', it.value().toString());
    return text;
}

QString Localization::text(const QString& key, const QStringList& args, const QVariantMap& named) const {
    auto* v = find(key);
    // A missing or non-string value returns the bare key, without substitution.
    if (!v || !v->is_string()) return key;
    return substitute(fromStd(v->get_string()), args, named);
}

QString Localization::pluralCategory(const QString& lang, qint64 n) {
    if (n < 0) n = -n;
    if (lang == QStringLiteral("ru")) {
        // Examples: 1 and 21 give "one"; 2, 3, 4 and 22 give "few"; 5, 11, 12, 14 and 111 give
        // "many".
        const qint64 m10 = n % 10, m100 = n % 100;
        if (m10 == 1 && m100 != 11) return QStringLiteral("one");
        if (m10 >= 2 && m10 <= 4 && (m100 < 12 || m100 > 14)) return QStringLiteral("few");
        return QStringLiteral("many");
    }
    return n == 1 ? QStringLiteral("one") : QStringLiteral("other");
}

QString Localization::plural(const QString& key, qint64 n, const QStringList& args) const {
    auto* v = find(key);
    if (!v) return key;
    // Without args, the count itself fills the first "{}".
    const QStringList effective = args.isEmpty() ? QStringList{QString::number(n)} : args;
    // A plain string is used for every count.
    if (v->is_string()) return substitute(fromStd(v->get_string()), effective, {});
    if (!v->is_object()) return key;
    const auto& forms = v->get_object();
    auto pick = [&](const char* name) -> const boost::json::value* {
        auto* f = forms.if_contains(name);
        return (f && f->is_string()) ? f : nullptr;
    };
    const boost::json::value* form = nullptr;
    // Forms are tried in this order: "zero" for 0, then the active language's category, then "one"
    // for 1, then "many", then "other". For example, English with n = 0 and no "zero" form tries
    // "other" as its category.
    if (n == 0) form = pick("zero");
    if (!form) form = pick(pluralCategory(m_locale, n).toLatin1().constData());
    if (!form && n == 1) form = pick("one");
    if (!form) form = pick("many");
    if (!form) form = pick("other");
    if (!form) return key;
    return substitute(fromStd(form->get_string()), effective, {});
}

// A shortcut for C++ callers, with no named values.
QString translate(const QString& key, const QStringList& args) { return Localization::instance().text(key, args); }

#include "moc_localization.cpp"
