#pragma once
// Key-based translations from res/translations/<lang>.json, with arguments and plural forms.
// No fallback between languages: a key missing in the active table is returned as the key itself.
// QML uses qsTr("key") (served by an installed translator, so bindings retranslate on a language
// change) or Loc.text(key, args) for texts with arguments (bind to Loc.revision to follow changes).

#include <QLocale>
#include <QObject>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QTranslator>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <boost/json.hpp>

#include <memory>
#include <optional>

class QQmlEngine;
class QJSEngine;

class Localization : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Loc)
    QML_SINGLETON
    Q_PROPERTY(QString locale READ locale NOTIFY localeChanged)
    Q_PROPERTY(int revision READ revision NOTIFY localeChanged)
public:
    static const QStringList& supportedLocales(); // {"ru", "en"} in this order
    static Localization& instance();
    static Localization* create(QQmlEngine*, QJSEngine*);

    // Loads both tables and picks the start locale: saved, else the device language, else "ru".
    void init(const QLocale& device = QLocale::system());
    // The locale rule alone: saved code, else the first supported language matching the device.
    static QString startLocale(const std::optional<QString>& saved, const QLocale& device);

    QString locale() const { return m_locale; }
    int revision() const { return m_revision; }
    // Switches and saves the language (a language code, no country).
    Q_INVOKABLE void setLocale(const QString& code);

    // "{}" placeholders take args in order; "{name}" takes named values.
    Q_INVOKABLE QString text(const QString& key, const QStringList& args = {}, const QVariantMap& named = {}) const;
    Q_INVOKABLE QString plural(const QString& key, qint64 n, const QStringList& args = {}) const;
    bool contains(const QString& key) const;
    // The text of a key in one shipped language, whatever the active one (a label stored in the
    // other language is still recognised); empty when that table has no text for it.
    QString textIn(const QString& code, const QString& key) const;

    // Replace the tables (tests) or the store of the saved locale.
    void setTable(const QString& code, boost::json::object table);
    void loadTables(const QString& dir = QStringLiteral(":/res/translations"));
    void setSettings(std::unique_ptr<QSettings> settings);
    std::optional<QString> savedLocale() const;

    // Plural category of n in a language: "zero", "one", "few", "many" or "other".
    static QString pluralCategory(const QString& lang, qint64 n);

signals:
    void localeChanged();

private:
    explicit Localization(QObject* parent = nullptr);
    const boost::json::value* find(const QString& key) const;
    const boost::json::value* find(const QString& code, const QString& key) const;
    QSettings& settings();

    std::map<QString, boost::json::object> m_tables;
    QString m_locale = QStringLiteral("ru");
    int m_revision = 0;
    std::unique_ptr<QSettings> m_settings;
    std::unique_ptr<QTranslator> m_translator;
};

// Looks a key up in the active language.
QString translate(const QString& key, const QStringList& args = {});
