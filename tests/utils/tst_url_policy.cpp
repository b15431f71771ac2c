// The one rule every opener of addresses asks: https pages with a host, and for tapped links the
// dialler and the mail client too; and no code beside it that decides by a scheme on its own.
#include "libs/base/url_policy.h"
#include "build_settings.h"
#include "tests/support/source_scan.h"

#include <QRegularExpression>
#include <QtTest>

#include <map>

namespace {
// "line: text" of every place in a source that decides by an address's scheme itself: a call of
// scheme() (other than asking whether there is one), a scheme prefix ("https:", "tel:", or the bare
// name "https") a text starts or ends with, is searched for or compared to, a text's start cut off
// and compared to a scheme, a bare scheme name compared on a line that speaks of a scheme or an
// address, or a regular expression that reads a scheme. Texts in either quote (QML and JavaScript
// write 'https').
QStringList schemeChecks(const QString& source) {
    // Plain literals here: moc misreads raw ones that hold quotes, and then skips the test class.
    const QString code = source_scan::codeOnly(source);
    static const QRegularExpression schemeCall(QStringLiteral("\\.scheme\\s*\\(\\s*\\)(?!\\s*\\.\\s*isEmpty\\s*\\()"));
    // What may wrap a literal, and the literal's opening quote.
    static const QString wrapped = QStringLiteral("(?:QStringLiteral|QLatin1StringView|QLatin1String|QStringView|QString|QByteArrayLiteral"
                                                  "|QByteArray|u8|u)?\\s*\\(?\\s*[\"']");
    static const QString scheme = QStringLiteral("(?:https?|tel|mailto)");
    // The bare name as a whole text: "https", not "https-proxy".
    static const QString bareName = scheme + QStringLiteral("[\"']");
    static const QString comparison = QStringLiteral("(?:startsWith|endsWith|compare|===|!==|==|!=)\\s*\\(?\\s*") + wrapped;
    static const QString compared = QStringLiteral("\\s*\\)?\\s*(?:===|!==|==|!=)");
    static const QRegularExpression prefixText(comparison + scheme + QStringLiteral(":[^\"'\\n]*[\"']"),
                                               QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression nameText(comparison + bareName, QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression nameTextFirst(QStringLiteral("[\"']") + bareName + compared,
                                                  QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression speaksOfScheme(QStringLiteral("scheme|protocol|url|\\buri\\b|link|href|address"),
                                                   QRegularExpression::CaseInsensitiveOption);
    // A text's start or end is asked for a scheme even without its colon ("https" covers "https:").
    static const QRegularExpression edgeText(QStringLiteral("(?:startsWith|endsWith)\\s*\\(\\s*") + wrapped + scheme,
                                             QRegularExpression::CaseInsensitiveOption);
    // Where a scheme stands in a text: its position asked for (compared to 0 or not, with or
    // without its colon), or a scheme prefix looked for anywhere in it.
    static const QRegularExpression searchedText(
        QStringLiteral("(?:(?:indexOf|lastIndexOf)\\s*\\(\\s*") + wrapped + scheme + QStringLiteral("[:\"']|(?:contains|includes|search)\\s*\\(\\s*")
            + wrapped + scheme + QLatin1Char(':') + QLatin1Char(')'),
        QRegularExpression::CaseInsensitiveOption);
    // A text's start cut off and compared to a scheme, either way round.
    static const QString cut = QStringLiteral("(?:left|first|mid|sliced|substring|substr|slice|chopped)\\s*\\([^()\\n]*\\)"
                                              "(?:\\s*\\.\\s*to(?:Lower|Upper)(?:Case)?\\s*\\(\\s*\\))?");
    static const QRegularExpression cutText(cut + QStringLiteral("\\s*(?:===|!==|==|!=)\\s*") + wrapped + scheme + QStringLiteral(":?[\"']"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression cutTextFirst(QStringLiteral("[\"']") + scheme + QStringLiteral(":?[\"']") + compared
                                                     + QStringLiteral("\\s*[\\w.]+\\s*\\.\\s*") + cut,
                                                 QRegularExpression::CaseInsensitiveOption);
    // Regular expressions: a pattern given to one (C++, or a JavaScript literal) that names a
    // scheme, and any text that reads like an anchored scheme pattern ("^https?:"), kept for one.
    static const QRegularExpression patternText(
        QStringLiteral("(?:QRegularExpression|QRegExp|std::w?regex|RegExp)\\s*(?:\\w+\\s*)?[({]\\s*(?:QStringLiteral|QLatin1String|QString|u8?)?"
                       "\\s*\\(?\\s*R?[\"'][^\"'\\n]*(?<![A-Za-z])(?:https?|tel|mailto)(?![A-Za-z])"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression anchoredText(
        QStringLiteral("[\"']\\^\\(?(?:\\?:|\\?i\\))?\\(?(?:https?|tel|mailto)(?![A-Za-z])"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression scriptPattern(
        QStringLiteral("(?:^|[=(,:!&|?]|return)\\s*/\\^?\\(?(?:\\?:)?(?:https?|tel|mailto)(?![A-Za-z])[^/\\n]*/[gimsuy]*"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
    std::map<int, QString> lines;
    auto lineAt = [&](qsizetype at) {
        const qsizetype end = source.indexOf(QLatin1Char('\n'), at);
        const qsizetype begin = source.lastIndexOf(QLatin1Char('\n'), at) + 1;
        return source.mid(begin, end < 0 ? -1 : end - begin).trimmed();
    };
    auto report = [&](qsizetype at) { lines.emplace(source_scan::lineOf(source, at), lineAt(at)); };
    for (auto it = schemeCall.globalMatch(code); it.hasNext();) report(it.next().capturedStart());
    // Texts are blanked in `code`: look in the source, where the match starts in code.
    auto inCode = [&](qsizetype at) { return code.at(at) == source.at(at); };
    for (const QRegularExpression* re : {&prefixText, &edgeText, &searchedText, &cutText, &cutTextFirst, &patternText, &anchoredText}) {
        for (auto it = re->globalMatch(source); it.hasNext();) {
            const qsizetype at = it.next().capturedStart();
            if (inCode(at)) report(at);
        }
    }
    // A JavaScript pattern is no text to codeOnly: it stays in `code`.
    for (auto it = scriptPattern.globalMatch(code); it.hasNext();) report(it.next().capturedStart());
    for (const QRegularExpression* re : {&nameText, &nameTextFirst})
        for (auto it = re->globalMatch(source); it.hasNext();) {
            const qsizetype at = it.next().capturedStart();
            if (inCode(at) && speaksOfScheme.match(lineAt(at)).hasMatch()) report(at);
        }
    QStringList out;
    for (const auto& [line, text] : lines) out << QStringLiteral("%1: %2").arg(line).arg(text);
    return out;
}
} // namespace

class TestUrlPolicy : public QObject {
    Q_OBJECT
private slots:
    void rules_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("secureWeb");
        QTest::addColumn<bool>("external");
        QTest::newRow("https page") << "https://marlevo.ru/docs/a.pdf" << true << true;
        QTest::newRow("https in capitals") << "HTTPS://marlevo.ru/" << true << true;
        QTest::newRow("http page") << "http://marlevo.ru/" << false << false;
        QTest::newRow("https without a host") << "https:///x" << false << false;
        QTest::newRow("phone") << "tel:+78001234567" << false << true;
        QTest::newRow("empty phone") << "tel:" << false << false;
        QTest::newRow("mail") << "mailto:info@marlevo.ru" << false << true;
        QTest::newRow("local file") << "file:///etc/passwd" << false << false;
        QTest::newRow("script") << "javascript:alert(1)" << false << false;
        QTest::newRow("app link") << "marlevo://app/osago" << false << false;
        QTest::newRow("no scheme") << "marlevo.ru" << false << false;
        QTest::newRow("empty") << "" << false << false;
    }
    void rules() {
        QFETCH(QString, address);
        QFETCH(bool, secureWeb);
        QFETCH(bool, external);
        const QUrl url(address);
        QCOMPARE(UrlPolicy::isSecureWeb(url), secureWeb);
        QCOMPARE(UrlPolicy::mayOpenExternally(url), external);
    }

    // Requests, redirects and pictures: http and https only.
    void webAddresses_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("web");
        QTest::addColumn<bool>("asText");
        QTest::newRow("https") << "https://marlevo.ru/a" << true << true;
        QTest::newRow("http") << "http://marlevo.ru/a" << true << true;
        QTest::newRow("capitals") << "HTTP://marlevo.ru/a" << true << true;
        QTest::newRow("a path") << "/api/v1/offices" << false << false;
        QTest::newRow("local file") << "file:///etc/passwd" << false << false;
        QTest::newRow("app link") << "marlevo://app/" << false << false;
        QTest::newRow("scheme without slashes") << "http:marlevo.ru" << true << false;
        QTest::newRow("a path that names a scheme") << "/redirect?to=https://x" << false << false;
    }
    void webAddresses() {
        QFETCH(QString, address);
        QFETCH(bool, web);
        QFETCH(bool, asText);
        QCOMPARE(UrlPolicy::isWeb(QUrl(address)), web);
        QCOMPARE(UrlPolicy::isWebAddressText(address), asText);
    }

    // Origins: a redirect elsewhere drops the credentials; a document must stay on our server.
    void origins_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("base");
        QTest::addColumn<bool>("sameOrigin");
        QTest::addColumn<bool>("secureOnBase");
        QTest::newRow("same") << "https://lk.marlevo.ru/docs/1.pdf" << "https://lk.marlevo.ru" << true << true;
        QTest::newRow("default port written") << "https://lk.marlevo.ru:443/a" << "https://lk.marlevo.ru" << true << true;
        QTest::newRow("host in capitals") << "https://LK.marlevo.ru/a" << "https://lk.marlevo.ru" << true << true;
        QTest::newRow("other port") << "https://lk.marlevo.ru:8443/a" << "https://lk.marlevo.ru" << false << false;
        QTest::newRow("other host") << "https://evil.example/a" << "https://lk.marlevo.ru" << false << false;
        QTest::newRow("plain http") << "http://lk.marlevo.ru/a" << "https://lk.marlevo.ru" << false << false;
        QTest::newRow("http origin") << "http://127.0.0.1:8080/a" << "http://127.0.0.1:8080" << true << false;
        QTest::newRow("user information") << "https://me@lk.marlevo.ru/a" << "https://lk.marlevo.ru" << true << false;
    }
    void origins() {
        QFETCH(QString, address);
        QFETCH(QString, base);
        QFETCH(bool, sameOrigin);
        QFETCH(bool, secureOnBase);
        QCOMPARE(UrlPolicy::sameOrigin(QUrl(address), QUrl(base)), sameOrigin);
        QCOMPARE(UrlPolicy::isSecureWebOn(QUrl(address), QUrl(base)), secureOnBase);
    }

    void appLinks() {
        QVERIFY(UrlPolicy::isAppLink(QUrl(QStringLiteral("marlevo://app/osago"))));
        QVERIFY(UrlPolicy::isAppLink(QUrl(QStringLiteral("MARLEVO://app/"))));
        QVERIFY(!UrlPolicy::isAppLink(QUrl(QStringLiteral("https://marlevo.ru/app"))));
    }

    // A payment page's answer: from the page's own origin (scheme, host, port) or the insurer's
    // https hosts of the build.
    void paymentReturnHosts_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("accepted");
        const QString insurer = QString::fromUtf8(build_settings::paymentReturnHosts).section(QLatin1Char(','), 0, 0);
        const QString page = QStringLiteral("https://pay.example/form?id=1");
        QTest::newRow("the page's host") << "https://pay.example/successful-payment" << page << true;
        QTest::newRow("the page's host in capitals") << "https://PAY.EXAMPLE/ok" << page << true;
        QTest::newRow("the insurer's host") << "https://" + insurer + "/successful-payment" << page << true;
        QTest::newRow("another site") << "https://elsewhere.example/successful-payment" << page << false;
        QTest::newRow("a name ending like the page's") << "https://evilpay.example/ok" << page << false;
        QTest::newRow("the page's host as a subdomain") << "https://pay.example.evil.test/ok" << page << false;
        QTest::newRow("no host") << "successful-payment" << page << false;
        // The same host is not the same page server over another scheme or port.
        QTest::newRow("the page's host over http") << "http://pay.example/successful-payment" << page << false;
        QTest::newRow("the page's host on another port") << "https://pay.example:8443/successful-payment" << page << false;
        QTest::newRow("the page's default port written") << "https://pay.example:443/successful-payment" << page << true;
        QTest::newRow("a page on its own port") << "https://pay.example:8443/ok" << "https://pay.example:8443/form" << true;
        QTest::newRow("its port left out") << "https://pay.example/ok" << "https://pay.example:8443/form" << false;
        QTest::newRow("the insurer's host over http") << "http://" + insurer + "/successful-payment" << page << false;
        QTest::newRow("the insurer's host on another port") << "https://" + insurer + ":8443/successful-payment" << page << false;
        QTest::newRow("the insurer's default port written") << "https://" + insurer + ":443/successful-payment" << page << true;
    }
    void paymentReturnHosts() {
        QFETCH(QString, address);
        QFETCH(QString, page);
        QFETCH(bool, accepted);
        QVERIFY(!QString::fromUtf8(build_settings::paymentReturnHosts).isEmpty());
        QCOMPARE(UrlPolicy::isPaymentReturnFrom(QUrl(address), QUrl(page)), accepted);
    }

    // The reader of the sources, on small sources.
    void findsSchemeChecks_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("found");
        QTest::newRow("equal") << "if (url.scheme() == QLatin1String(\"https\")) open(url);" << 1;
        QTest::newRow("not equal") << "return u.isValid() && u.scheme() != \"https\";" << 1;
        QTest::newRow("compare") << "u.scheme().compare(QStringLiteral(\"tel\"), Qt::CaseInsensitive) == 0" << 1;
        QTest::newRow("kept, then compared") << "const QString s = u.scheme();\nif (s == \"mailto\") {}" << 1;
        QTest::newRow("a name compared by a scheme's name") << "if (scheme == QLatin1String(\"https\")) {}" << 1;
        QTest::newRow("a log level named http") << "color: card.level === \"http\" ? a : b" << 0;
        QTest::newRow("prefix of a text") << "if (link.startsWith(QStringLiteral(\"https://\"))) {}" << 1;
        QTest::newRow("prefix in QML") << "visible: modelData.url.startsWith(\"http:\")" << 1;
        QTest::newRow("text first") << "if (\"https\" == scheme) {}" << 1;
        QTest::newRow("is there a scheme") << "return url.isValid() && !url.scheme().isEmpty();" << 0;
        QTest::newRow("the policy asked") << "if (!UrlPolicy::isSecureWeb(url)) return;" << 0;
        QTest::newRow("a text made") << "const QString text = QStringLiteral(\"tel:\") + digits;" << 0;
        QTest::newRow("upgraded") << "secure.replace(QStringLiteral(\"http://\"), QStringLiteral(\"https://\"));" << 0;
        QTest::newRow("in a comment") << "// url.scheme() == \"https\"\nint x;" << 0;
        QTest::newRow("in a text") << "const char* s = \"url.scheme() == https\";" << 0;
        QTest::newRow("prefix without its colon") << "if (link.startsWith(QStringLiteral(\"https\"))) {}" << 1;
        QTest::newRow("prefix without its colon in QML") << "visible: modelData.url.startsWith(\"http\")" << 1;
        QTest::newRow("end of a text") << "if (!address.endsWith(QLatin1String(\"tel\"))) {}" << 1;
        QTest::newRow("regular expression") << "static const QRegularExpression web(QStringLiteral(\"^https?://\"));" << 1;
        QTest::newRow("regular expression of several schemes")
            << "if (QRegularExpression(QStringLiteral(\"^(tel|mailto):\")).match(link).hasMatch()) {}" << 1;
        QTest::newRow("unanchored regular expression") << "const QRegularExpression re(\"(?i)https?://\");" << 1;
        QTest::newRow("pattern kept as a text") << "const QString pattern = QStringLiteral(\"^https?:\");" << 1;
        QTest::newRow("regular expression in QML") << "if (/^https?:/.test(link)) Qt.openUrlExternally(link)" << 1;
        QTest::newRow("regular expression in QML, several schemes") << "const ok = /^(tel|mailto):/i.test(link)" << 1;
        QTest::newRow("a phone pattern") << "static const QRegularExpression phone(QStringLiteral(\"^\\\\+7\\\\d{10}$\"));" << 0;
        QTest::newRow("a word holding a scheme's name") << "const QRegularExpression re(QStringLiteral(\"^hotel\"));" << 0;
        QTest::newRow("division in QML") << "width: parent.width / https.count" << 0;
        // QML and JavaScript write their texts in either quote.
        QTest::newRow("prefix in QML, single quotes") << "visible: modelData.url.startsWith('https')" << 1;
        QTest::newRow("prefix with its colon, single quotes") << "if (link.startsWith('tel:')) Qt.openUrlExternally(link)" << 1;
        QTest::newRow("end of a text, single quotes") << "const secure = !link.endsWith('mailto')" << 1;
        QTest::newRow("compared to a protocol") << "if (new URL(link).protocol === 'https:') open(link)" << 1;
        QTest::newRow("text first, single quotes") << "if ('https' === scheme) {}" << 1;
        QTest::newRow("regular expression kept, single quotes") << "const re = new RegExp('^https?:')" << 1;
        QTest::newRow("a log level named http, single quotes") << "color: card.level === 'http' ? a : b" << 0;
        QTest::newRow("a text made, single quotes") << "const text = 'tel:' + digits" << 0;
        QTest::newRow("upgraded in QML") << "const secure = link.replace('http://', 'https://')" << 0;
        QTest::newRow("in a text, single quotes") << "const s = 'link.startsWith(\"https\")'" << 0;
        // Where a scheme stands in a text, asked by hand.
        QTest::newRow("position of a prefix") << "if (link.indexOf(\"https://\") == 0) {}" << 1;
        QTest::newRow("position of a prefix in QML") << "visible: link.indexOf('https://') === 0" << 1;
        QTest::newRow("position of a bare name") << "return url.indexOf(\"http\") !== 0" << 1;
        QTest::newRow("position from the start") << "if (url.lastIndexOf(QStringLiteral(\"tel:\"), 0) == 0) {}" << 1;
        QTest::newRow("position compared first") << "if (0 === link.indexOf('mailto:')) {}" << 1;
        QTest::newRow("a prefix held anywhere") << "if (address.contains(QLatin1String(\"mailto:\"))) {}" << 1;
        QTest::newRow("a prefix held anywhere in QML") << "const web = link.includes('https://')" << 1;
        QTest::newRow("position of another word") << "const at = text.indexOf(\"https-proxy\")" << 0;
        QTest::newRow("position of a dash") << "const at = link.indexOf('-')" << 0;
        QTest::newRow("a word held") << "if (name.contains(QStringLiteral(\"hotel\"))) {}" << 0;
        // A text's start cut off and compared.
        QTest::newRow("start cut off") << "if (url.left(5) == QLatin1String(\"https\")) {}" << 1;
        QTest::newRow("start cut off in QML") << "if (link.substring(0, 4) === 'tel:') {}" << 1;
        QTest::newRow("start cut off, lower case") << "return link.slice(0, 6).toLowerCase() !== 'mailto'" << 1;
        QTest::newRow("start cut off, compared first") << "if (\"https\" == url.left(5)) {}" << 1;
        QTest::newRow("a scheme's name split off") << "if (link.split(':')[0] === 'https') {}" << 1;
        QTest::newRow("start cut off, another word") << "if (name.left(5) == \"hotel\") {}" << 0;
    }
    void findsSchemeChecks() {
        QFETCH(QString, source);
        QFETCH(int, found);
        QCOMPARE(schemeChecks(source).size(), found);
    }

    // The repository: no code decides by a scheme beside the policy.
    void noSchemeCheckOutsideThePolicy() {
        const QStringList folders = source_scan::appFolders();
        const QStringList patterns{QStringLiteral("*.cpp"), QStringLiteral("*.h"), QStringLiteral("*.qml"), QStringLiteral("*.js")};
        QStringList reports;
        int read = 0;
        for (const source_scan::Source& source : source_scan::sources(QStringLiteral(MARLEVO_SOURCE_DIR), folders, patterns)) {
            ++read;
            if (source.path.startsWith(QLatin1String("libs/base/url_policy."))) continue;
            for (const QString& where : schemeChecks(source.text)) reports << source.path + QLatin1Char(':') + where;
        }
        QVERIFY(read > 100);
        QVERIFY2(reports.isEmpty(), qPrintable(QStringLiteral("scheme checks beside UrlPolicy (ask it instead):\n")
                                               + reports.join(QLatin1Char('\n'))));
    }
};

QTEST_GUILESS_MAIN(TestUrlPolicy)
#include "tst_url_policy.moc"
