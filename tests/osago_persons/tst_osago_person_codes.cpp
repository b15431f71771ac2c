// The person codes of the OSAGO forms: which codes a stored kind text gives, in either interface
// language and after a language switch, and the sex codes.

#include "foundation/localization/localization.h"
#include "features/osago/domain/osago_labels.h"
#include "features/osago/domain/osago_person_codes.h"

#include <QtTest>

Q_DECLARE_METATYPE(OSAGOPersonForm)
Q_DECLARE_METATYPE(OSAGOPersonCodes)

namespace {
// The expected codes for each kind, in the struct's field order: document type name, numeric
// document code and resident flag. The flag is "Y" for the Russian passport, the birth certificate
// and the Russian licence, and "N" for the foreign passport and the other licence.
const OSAGOPersonCodes kPassportRF{QStringLiteral("kdPassportRF"), 1186, QStringLiteral("Y")};
const OSAGOPersonCodes kPassportForeign{QStringLiteral("kdPassportINO"), 1198, QStringLiteral("N")};
const OSAGOPersonCodes kBirth{QStringLiteral("kdSvidBirth"), 1189, QStringLiteral("Y")};
const OSAGOPersonCodes kLicenceRU{QStringLiteral("kdDriveLicen"), 640254630, QStringLiteral("Y")};
const OSAGOPersonCodes kLicenceOther{QStringLiteral("kdDriveLicenIno"), 4936, QStringLiteral("N")};
// kNone is the default-constructed value that the insured and driver forms return when nothing
// matches. The owner's fallback differs from it only by the resident flag "Y".
const OSAGOPersonCodes kNone{};
const OSAGOPersonCodes kOwnerNone{QString(), 0, QStringLiteral("Y")};

// Reads a key's text in the named language, whatever the active locale is, so a row can pair a
// text stored in one language with an interface in the other.
QString in(const char* lang, const char* key) { return osagoTranslationIn(QString::fromLatin1(lang), QString::fromLatin1(key)); }
} // namespace

class TestOSAGOPersonCodes : public QObject {
    Q_OBJECT
private slots:
    // Runs once for the whole run: the tables are loaded before any locale is chosen.
    void initTestCase() {
        Localization::instance().loadTables();
        Localization::instance().setLocale(QStringLiteral("ru"));
    }
    // Runs after every row. It puts back "ru" so that a row that switched to "en" does not leak
    // into the next test function.
    void cleanup() { Localization::instance().setLocale(QStringLiteral("ru")); }

    // The stored text of a kind, written in one language and read in another.
    void codesOfShownText_data() {
        // The loops give 2 interface languages × 2 stored languages × 9 rows, plus 2 × 3 unknown
        // texts × 3 forms, plus one last row: 55 rows in all. Each tag carries its languages so
        // that every tag stays unique.
        QTest::addColumn<OSAGOPersonForm>("form");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<OSAGOPersonCodes>("expected");
        using F = OSAGOPersonForm;
        for (const char* lang : {"ru", "en"}) {
            const QString ui = QString::fromLatin1(lang);
            for (const char* stored : {"ru", "en"}) {
                // The lambda captures lang and stored by reference, so each row's tag shows the
                // pass of the loop that is running.
                auto row = [&](const char* what) -> QTestData& {
                    return QTest::addRow("%s ui=%s stored=%s", what, lang, stored);
                };
                const QString rf = in(stored, "passport_of_a_citizen_of_the_russian_federation");
                const QString foreign = in(stored, "foreign_passport");
                const QString birth = in(stored, "birth_certificate");
                const QString russia = in(stored, "russia");
                const QString other = in(stored, "type_other");
                row("insured rf") << F::insured << ui << rf << kPassportRF;
                row("insured foreign") << F::insured << ui << foreign << kPassportForeign;
                // The insured form lists only two kinds, so a birth certificate falls back to
                // kNone, while the owner form maps the same text to kBirth.
                row("insured birth certificate is no insured kind") << F::insured << ui << birth << kNone;
                row("owner rf") << F::owner << ui << rf << kPassportRF;
                row("owner foreign") << F::owner << ui << foreign << kPassportForeign;
                row("owner birth") << F::owner << ui << birth << kBirth;
                row("driver russia") << F::driver << ui << russia << kLicenceRU;
                row("driver other") << F::driver << ui << other << kLicenceOther;
                // Driver kinds are licence origins, so a passport text matches none of them, even
                // though it is a known text.
                row("driver: a foreign passport is no licence kind") << F::driver << ui << foreign << kNone;
            }
            // Unknown texts give each form's fallback.
            for (const QString& unknown : {QString(), QStringLiteral("Вид на жительство"), QStringLiteral("passport")}) {
                // The UTF-8 bytes are kept in a local so that constData stays valid while addRow
                // formats the tag. A null text gives an empty quoted tag.
                const QByteArray tag = unknown.toUtf8();
                QTest::addRow("insured unknown '%s' ui=%s", tag.constData(), lang) << F::insured << ui << unknown << kNone;
                QTest::addRow("owner unknown '%s' ui=%s", tag.constData(), lang) << F::owner << ui << unknown << kOwnerNone;
                QTest::addRow("driver unknown '%s' ui=%s", tag.constData(), lang) << F::driver << ui << unknown << kNone;
            }
        }
        // A stored text that carries a kind's name inside a longer text still matches (the rule is
        // "contains"), in list order.
        QTest::newRow("rf inside a longer text") << F::insured << QStringLiteral("ru")
                                                 << QStringLiteral("Паспорт гражданина РФ (основной)") << kPassportRF;
    }
    void codesOfShownText() {
        QFETCH(OSAGOPersonForm, form);
        QFETCH(QString, locale);
        QFETCH(QString, shown);
        QFETCH(OSAGOPersonCodes, expected);
        // The locale is switched before the lookup so the active language differs from the stored
        // one in the mixed rows. cleanup restores it afterwards.
        Localization::instance().setLocale(locale);
        const OSAGOPersonCodes got = osagoPersonCodes(form, shown);
        // Comparing field by field makes a failure name the code that differs.
        QCOMPARE(got.documentType, expected.documentType);
        QCOMPARE(got.documentCod, expected.documentCod);
        QCOMPARE(got.residentCod, expected.residentCod);
    }

    void absentTextIsNoKind() {
        // An absent text gives the same per-form fallbacks as an unknown one. For the driver, the
        // index lookup gives no index at all.
        QCOMPARE(osagoPersonCodes(OSAGOPersonForm::insured, std::nullopt), kNone);
        QCOMPARE(osagoPersonCodes(OSAGOPersonForm::owner, std::nullopt), kOwnerNone);
        QCOMPARE(osagoPersonKindIndex(OSAGOPersonForm::driver, std::nullopt), std::optional<int>());
    }

    // A picker lists the names of the active language, in the form's order.
    void kindNamesFollowTheLanguage_data() {
        QTest::addColumn<QString>("locale");
        QTest::newRow("ru") << QStringLiteral("ru");
        QTest::newRow("en") << QStringLiteral("en");
    }
    void kindNamesFollowTheLanguage() {
        QFETCH(QString, locale);
        Localization::instance().setLocale(locale);
        // The locale is turned into Latin-1 bytes for in(). The expected names come from that same
        // language, so the picker has to follow the active locale set just above.
        const QByteArray l = locale.toLatin1();
        QCOMPARE(osagoPersonKindNames(OSAGOPersonForm::owner),
                 QStringList({in(l, "passport_of_a_citizen_of_the_russian_federation"), in(l, "foreign_passport"),
                              in(l, "birth_certificate")}));
        // Only the size of the insured list is checked here.
        QCOMPARE(osagoPersonKindNames(OSAGOPersonForm::insured).size(), 2);
        QCOMPARE(osagoPersonKindNames(OSAGOPersonForm::driver), QStringList({in(l, "russia"), in(l, "type_other")}));
    }

    // Every kind has a text in every shipped language, and no kind's name (in any language)
    // contains another kind's name of the same form: "contains" could otherwise pick the wrong one.
    void kindNamesAreDistinct_data() {
        QTest::addColumn<OSAGOPersonForm>("form");
        QTest::newRow("insured") << OSAGOPersonForm::insured;
        QTest::newRow("owner") << OSAGOPersonForm::owner;
        QTest::newRow("driver") << OSAGOPersonForm::driver;
    }
    void kindNamesAreDistinct() {
        QFETCH(OSAGOPersonForm, form);
        // The first pair of loops requires a non-empty text for every kind in every supported
        // locale. The failure message names the language and the key.
        const QList<OSAGOPersonKind>& kinds = osagoPersonKinds(form);
        for (const OSAGOPersonKind& kind : kinds)
            for (const QString& lang : Localization::supportedLocales())
                QVERIFY2(!osagoTranslationIn(lang, kind.nameKey).isEmpty(), qPrintable(lang + " " + kind.nameKey));
        // Every ordered pair with a ≠ b is checked, because containment has a direction. Every
        // translation of one name is tested against every translation of the other, so a clash
        // across languages is caught too.
        for (int a = 0; a < kinds.size(); ++a)
            for (int b = 0; b < kinds.size(); ++b) {
                if (a == b) continue;
                for (const QString& outer : osagoTranslationsOf(kinds[a].nameKey))
                    for (const QString& inner : osagoTranslationsOf(kinds[b].nameKey))
                        QVERIFY2(!outer.contains(inner), qPrintable(outer + " contains " + inner));
            }
    }

    void genderCodes_data() {
        QTest::addColumn<std::optional<int>>("index");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("nameKey");
        // Index 0 gives "М" with key "man", and 1 gives "Ж" with "women". An absent index and the
        // out-of-range 2 both give an empty code and an empty name.
        QTest::newRow("male") << std::optional<int>(0) << QStringLiteral("М") << QStringLiteral("man");
        QTest::newRow("female") << std::optional<int>(1) << QStringLiteral("Ж") << QStringLiteral("women");
        QTest::newRow("none") << std::optional<int>() << QString() << QString();
        QTest::newRow("out of range") << std::optional<int>(2) << QString() << QString();
    }
    void genderCodes() {
        QFETCH(std::optional<int>, index);
        QFETCH(QString, code);
        QFETCH(QString, nameKey);
        QCOMPARE(osagoGenderCode(index), code);
        // The expected name is the key's text in the active locale, which cleanup keeps at "ru".
        QCOMPARE(osagoGenderName(index), nameKey.isEmpty() ? QString() : translate(nameKey));
        // The codes are the Cyrillic letters.
        if (!code.isEmpty()) QVERIFY(code.at(0).unicode() >= 0x0400);
    }
};

// Builds a main with a non-GUI application. The moc include is needed because the Q_OBJECT class
// is defined in this .cpp.
QTEST_GUILESS_MAIN(TestOSAGOPersonCodes)
#include "tst_osago_person_codes.moc"
