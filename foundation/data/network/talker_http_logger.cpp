#include "foundation/data/network/talker_http_logger.h"

#include "libs/talker_service/talker_service.h"

#include <QUrlQuery>

namespace json = boost::json;

namespace {
QString fromStdView(json::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

void writePretty(const json::value& v, int depth, QString& out) {
    const QString pad(depth * 2, ' ');
    const QString inner((depth + 1) * 2, ' ');
    switch (v.kind()) {
    case json::kind::object: {
        const auto& o = v.get_object();
        if (o.empty()) { out += QStringLiteral("{}"); return; }
        out += QStringLiteral("{\n");
        bool first = true;
        for (const auto& kv : o) {
            if (!first) out += QStringLiteral(",\n");
            first = false;
            out += inner + fromStdView(json::serialize(json::value(kv.key()))) + QStringLiteral(": ");
            writePretty(kv.value(), depth + 1, out);
        }
        out += '\n' + pad + '}';
        return;
    }
    case json::kind::array: {
        const auto& a = v.get_array();
        if (a.empty()) { out += QStringLiteral("[]"); return; }
        out += QStringLiteral("[\n");
        bool first = true;
        for (const auto& x : a) {
            if (!first) out += QStringLiteral(",\n");
            first = false;
            out += inner;
            writePretty(x, depth + 1, out);
        }
        out += '\n' + pad + ']';
        return;
    }
    default:
        out += QString::fromStdString(json::serialize(v));
    }
}

QString headersText(const HttpHeaders& headers) {
    json::object o;
    for (const auto& [name, value] : headers.entries()) {
        const QString shown = TalkerHttpLogger::isSensitiveHeader(name) ? TalkerHttpLogger::mask : value;
        o[name.toStdString()] = shown.toStdString();
    }
    return TalkerHttpLogger::pretty(o);
}

QString bodyText(const HttpBody& body) {
    if (auto* j = std::get_if<json::value>(&body)) return TalkerHttpLogger::pretty(TalkerHttpLogger::redact(*j));
    if (auto* raw = std::get_if<RawBody>(&body))
        return QStringLiteral("<%1 bytes of %2>").arg(raw->bytes.size()).arg(raw->contentType);
    if (auto* form = std::get_if<FormData>(&body)) {
        json::array parts;
        for (const auto& part : form->parts()) {
            json::object p;
            if (auto* field = std::get_if<FormField>(&part)) {
                p["name"] = field->name.toStdString();
                p["value"] = (TalkerHttpLogger::isSensitiveKey(field->name) ? TalkerHttpLogger::mask : field->value).toStdString();
            } else {
                const auto& file = std::get<FormFile>(part);
                p["name"] = file.name.toStdString();
                p["file"] = file.fileName.toStdString();
                p["contentType"] = file.contentType.toStdString();
                if (file.filePath.isEmpty()) p["bytes"] = file.bytes.size();
            }
            parts.push_back(std::move(p));
        }
        return TalkerHttpLogger::pretty(parts);
    }
    return QStringLiteral("null");
}

// An answer cut short or garbled is no JSON, so its keys cannot be masked: only its size is told.
QString answerText(const HttpResponse& response) {
    if (response.unreadableJson()) return QStringLiteral("<%1 bytes of unreadable JSON>").arg(response.rawBody.size());
    const json::value& data = response.data;
    constexpr qsizetype kMaxText = 4000;
    QString s = TalkerHttpLogger::pretty(TalkerHttpLogger::redact(data));
    if (s.size() > kMaxText) s = s.left(kMaxText) + QStringLiteral("…");
    return s;
}
} // namespace

const QString TalkerHttpLogger::mask = QStringLiteral("*****");

TalkerHttpLogger::TalkerHttpLogger(TalkerService& talker) : m_talker(&talker) {}

bool TalkerHttpLogger::isSensitiveKey(const QString& key) {
    // Secrets, and the personal data a log shared for support must not carry: series and numbers
    // of passports, licences and vehicle documents, the rest of a person's identity document (who
    // issued it, when, the issuing department's code; a licence's dates), phone numbers, e-mail
    // addresses, addresses (an address search's "suggestions" are addresses too), names in every
    // spelling the back ends use, birth dates and places, tax and pension numbers, a borrower's
    // measures and answers. A vehicle document's date names no person and stays readable.
    // The server writes keys in snake, camel and Pascal case, so both case and "_" are ignored.
    static const QStringList parts{
        QStringLiteral("password"),  QStringLiteral("pwd"),           QStringLiteral("code"),
        QStringLiteral("token"),     QStringLiteral("passport"),      QStringLiteral("phone"),
        QStringLiteral("mail"),      QStringLiteral("serie"),         QStringLiteral("docnumber"),
        QStringLiteral("vunumber"),  QStringLiteral("certnumber"),    QStringLiteral("ptsnumber"),
        QStringLiteral("gtonumber"), QStringLiteral("licensenumber"), QStringLiteral("documentnumber"),
        QStringLiteral("address"),   QStringLiteral("suggestions"),   QStringLiteral("fullname"),
        QStringLiteral("surname"),   QStringLiteral("lastname"),      QStringLiteral("firstname"),
        QStringLiteral("patronymic"), QStringLiteral("namelat"),      QStringLiteral("emplname"),
        QStringLiteral("insurant"),  QStringLiteral("birth"),         QStringLiteral("place"),
        QStringLiteral("snils"),     QStringLiteral("height"),        QStringLiteral("heigth"),
        QStringLiteral("weight"),    QStringLiteral("pressure"),      QStringLiteral("questval"),
        QStringLiteral("docdate"),   QStringLiteral("issuedby"),      QStringLiteral("dateofissue"),
        QStringLiteral("dateissued"), QStringLiteral("department"),   QStringLiteral("division"),
        QStringLiteral("ufms")};
    // A recognised document's "issue_date" and "get_date" are its issue date; "experience" is the
    // date of a driver's first licence.
    static const QStringList whole{QStringLiteral("inn"),       QStringLiteral("user"),    QStringLiteral("fio"),
                                   QStringLiteral("issuedate"), QStringLiteral("getdate"), QStringLiteral("experience")};
    QString k = key.toLower();
    k.remove(QLatin1Char('_'));
    if (whole.contains(k)) return true;
    for (const QString& part : parts)
        if (k.contains(part)) return true;
    return false;
}

bool TalkerHttpLogger::isSensitiveHeader(const QString& name) {
    return name.compare(QStringLiteral("Authorization"), Qt::CaseInsensitive) == 0
        || name.compare(QStringLiteral("X-Auth-Token"), Qt::CaseInsensitive) == 0 || isSensitiveKey(name);
}

namespace {
// A record of a person: beside these "name" is a person's first name and "city" their place of
// birth (elsewhere they name a make, a bank, a country or an office's town).
bool isPersonRecord(const json::object& o) {
    for (const auto& kv : o) {
        QString k = fromStdView(kv.key()).toLower();
        k.remove(QLatin1Char('_'));
        for (const char* part : {"surname", "patronymic", "lastname", "phone", "mail"})
            if (k.contains(QLatin1String(part))) return true;
    }
    return false;
}

// A field of a request's form ({"Caption": …, "Value": …}) whose caption names personal data.
bool isPersonalFormField(const json::object& o) {
    const json::value* caption = o.if_contains("Caption");
    if (!caption || !caption->is_string() || !o.contains("Value")) return false;
    const QString c = fromStdView(caption->get_string()).toLower();
    for (const char* part : {"фио", "фамил", "имя", "отчеств", "рожд", "паспорт", "сери", "номер", "удостовер", "телефон",
                             "почт", "адрес"})
        if (c.contains(QString::fromUtf8(part))) return true;
    return false;
}

// A flag or an absent value says nothing of the person: it stays readable.
bool carriesData(const json::value& v) { return !v.is_null() && !v.is_bool(); }

const std::string kMask = TalkerHttpLogger::mask.toStdString();

// The bonus-malus history's rows are lists whose tenth item names the request's user.
constexpr std::size_t kHistoryUserColumn = 9;
} // namespace

json::value TalkerHttpLogger::redact(const json::value& v) {
    if (v.is_object()) {
        const json::object& in = v.get_object();
        const bool person = isPersonRecord(in);
        const bool formField = isPersonalFormField(in);
        json::object out;
        for (const auto& kv : in) {
            const bool hidden = isSensitiveKey(fromStdView(kv.key())) || (person && (kv.key() == "name" || kv.key() == "city"))
                || (formField && kv.key() == "Value");
            if (hidden && carriesData(kv.value())) out[kv.key()] = kMask;
            else if (kv.key() == "row_data" && kv.value().is_array()) {
                json::array rows;
                for (const auto& row : kv.value().get_array()) {
                    json::value shown = redact(row);
                    if (auto* cells = shown.if_array(); cells && cells->size() > kHistoryUserColumn
                        && carriesData((*cells)[kHistoryUserColumn]))
                        (*cells)[kHistoryUserColumn] = kMask;
                    rows.push_back(std::move(shown));
                }
                out[kv.key()] = std::move(rows);
            } else out[kv.key()] = redact(kv.value());
        }
        return out;
    }
    if (v.is_array()) {
        json::array out;
        for (const auto& x : v.get_array()) out.push_back(redact(x));
        return out;
    }
    return v;
}

QString TalkerHttpLogger::pretty(const json::value& v) {
    QString out;
    writePretty(v, 0, out);
    return out;
}

QString TalkerHttpLogger::describeUrl(const QUrl& url) {
    QUrlQuery query(url);
    if (query.isEmpty()) return url.toString();
    QUrlQuery shown;
    for (const auto& [key, value] : query.queryItems(QUrl::FullyDecoded))
        shown.addQueryItem(key, isSensitiveKey(key) ? mask : value);
    QUrl copy(url);
    copy.setQuery(shown);
    return copy.toString();
}

void TalkerHttpLogger::onRequest(HttpRequest& request) {
    if (!m_talker) return;
    m_talker->addHttpLog(QStringLiteral("[http-request] [%1] %2\nData: %3\nHeaders: %4")
                             .arg(QString::fromLatin1(request.method), describeUrl(request.uri()),
                                  bodyText(request.body), headersText(request.headers)));
}

void TalkerHttpLogger::onResponse(HttpResponse& response) {
    if (!m_talker) return;
    m_talker->addHttpLog(QStringLiteral("[http-response] [%1] %2\nStatus: %3\nMessage: %4\nData: %5")
                             .arg(QString::fromLatin1(response.request.method), describeUrl(response.url),
                                  QString::number(response.statusCode), response.statusMessage,
                                  answerText(response)));
}

std::optional<HttpResponse> TalkerHttpLogger::onError(HttpError& error) {
    if (!m_talker) return std::nullopt;
    QString entry = QStringLiteral("[http-error] [%1] %2\n%3")
                        .arg(QString::fromLatin1(error.request().method), describeUrl(error.request().uri()), error.text());
    if (const auto& r = error.response()) {
        entry += QStringLiteral("\nStatus: %1\nMessage: %2\nData: %3")
                     .arg(QString::number(r->statusCode), r->statusMessage, answerText(*r));
    }
    m_talker->addHttpLog(entry);
    return std::nullopt;
}
