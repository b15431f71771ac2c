// Small data-layer sources and the calls the reader must find in them (kept apart from the test
// class: its meta-object compiler does not read raw texts over several lines).

#include "tests/reliability/call_snippets.h"

#include "tests/reliability/endpoints_in_code.h"

QList<CallSnippet> callSnippets() {
    QList<CallSnippet> out;
    // Shared ListApi text that is put in front of two snippets: fetchList reaches its path through
    // the class constant listPath, and post takes its path from its caller.
    const QString api = QStringLiteral(R"cpp(
            class ListApi {
                static constexpr const char* listPath = "/api/v1/list";
                QCoro::Task<HttpResponse> fetchList();
                QCoro::Task<HttpResponse> post(const char* path, json::value body);
            };
            QCoro::Task<HttpResponse> ListApi::post(const char* path, json::value body) {
                HttpRequest request = HttpRequest::post(QString::fromLatin1(path), std::move(body));
                return m_client.send(std::move(request));
            }
            QCoro::Task<HttpResponse> ListApi::fetchList() { return m_client.send(HttpRequest::get(QString::fromLatin1(listPath))); }
    )cpp");
    // The repository method only calls m_api.fetchList, so the path is found by following that
    // call into ListApi and its constant, while the row is named after the interface
    // ListRepository.
    out << CallSnippet{"an operation over its api", api + QStringLiteral(R"cpp(
            class ListNetworkRepository : public ListRepository {
                QCoro::Task<QList<Item>> fetchList() override;
            };
            QCoro::Task<QList<Item>> ListNetworkRepository::fetchList() {
                auto call = m_api.fetchList();
                co_return readList(co_await call);
            })cpp"), QStringList{"ListRepository.fetchList /api/v1/list"}};
    // Two classes with different bases ask for the same path, and each gives a row of its own; B's
    // two overrides give two rows under TravelRepository.
    out << CallSnippet{"two operations on one path", QStringLiteral(R"cpp(
            class A : public OsagoRepository { QCoro::Task<X> fetchCountries() override; };
            class B : public TravelRepository { QCoro::Task<X> fetchCountries() override; QCoro::Task<X> fetchHints() override; };
            QCoro::Task<X> A::fetchCountries() { co_return read(co_await m_client.get(QStringLiteral("/api/v1/countries"))); }
            QCoro::Task<X> B::fetchCountries() { co_return read(co_await m_client.get(QStringLiteral("/api/v1/countries"))); }
            QCoro::Task<X> B::fetchHints() { co_return read(co_await m_client.post(QStringLiteral("/api/v1/hints"), body)); })cpp"), QStringList{"OsagoRepository.fetchCountries /api/v1/countries", "TravelRepository.fetchCountries /api/v1/countries",
                           "TravelRepository.fetchHints /api/v1/hints"}};
    out << CallSnippet{"a chain of requests", QStringLiteral(R"cpp(
            class R : public TravelRepository {
            public:
                static constexpr const char* subjectPath = "/api/v1/ais/subjEdit";
                static QString calcPath(const QString& code);
                QCoro::Task<X> fetchCalc(Model m) override;
            };
            QString R::calcPath(const QString& code) { return QStringLiteral("/api/v1/ais/") + code + QStringLiteral("/agrCalc"); }
            QCoro::Task<X> R::fetchCalc(Model m) {
                const QString path = calcPath(m.code);
                auto subject = m_client.post(QString::fromLatin1(subjectPath), m.subject());
                const QString id = readSubject(co_await subject);
                auto contract = m_client.post(path, m.contract(id));
                co_return read(co_await contract);
            })cpp"), QStringList{"TravelRepository.fetchCalc /api/v1/ais/*/agrCalc",
                                   "TravelRepository.fetchCalc /api/v1/ais/subjEdit"}};
    // The path reaches ListApi::post only as an argument; the reader finds the "/api" literal
    // where send writes it, while post (reached by name) supplies the request.
    out << CallSnippet{"a path handed down", api + QStringLiteral(R"cpp(
            class ListNetworkRepository : public ListRepository { QCoro::Task<bool> send(Item item) override; };
            QCoro::Task<bool> ListNetworkRepository::send(Item item) {
                co_await m_api.post("/api/v1/list/send", toJson(item));
                co_return true;
            })cpp"), QStringList{"ListRepository.send /api/v1/list/send"}};
    // The request's path is a url given at run time through `.path =`, so no pattern is found and
    // the row carries kAnyAddress. The logged name equals the operation's own name, so the walk
    // still follows into DocsApi.
    out << CallSnippet{"a document's own address", QStringLiteral(R"cpp(
            QCoro::Task<HttpResponse> DocsApi::checkAvailableUrl(QString url) {
                HttpRequest r;
                r.method = "HEAD";
                r.path = url;
                return m_client.send(std::move(r));
            }
            class DocsNetworkRepository : public DocsRepository { QCoro::Task<bool> checkAvailableUrl(QString url) override; };
            QCoro::Task<bool> DocsNetworkRepository::checkAvailableUrl(QString url) {
                try {
                    co_await m_api.checkAvailableUrl(url);
                    co_return true;
                } catch (...) {
                    logFailedCall(QStringLiteral("DocsRepository.checkAvailableUrl"), std::current_exception());
                }
                co_return false;
            })cpp"), QStringList{"DocsRepository.checkAvailableUrl " + kAnyAddress}};
    // This path does not start with /api, so it is found only because it is written at the request
    // itself; its two literals join to "/files/index.json".
    out << CallSnippet{"a path off /api where the request is made", QStringLiteral(R"cpp(
            class FilesRepo : public FilesRepository { QCoro::Task<X> fetchIndex() override; };
            QCoro::Task<X> FilesRepo::fetchIndex() { co_return read(co_await m_client.get(QStringLiteral("/files/") + QStringLiteral("index.json"))); })cpp"), QStringList{"FilesRepository.fetchIndex /files/index.json"}};
    // getNote is no override, but it logs under a name of its own, so it becomes an operation of
    // its own. fetchPolicy's walk skips it and keeps only its own path.
    out << CallSnippet{"a part logged under its own name", QStringLiteral(R"cpp(
            class Cab : public CabinetRepository {
                QCoro::Task<Policy> fetchPolicy(QString id) override;
                QCoro::Task<Note> getNote(QString id);
            };
            QCoro::Task<Note> Cab::getNote(QString id) {
                try {
                    co_return readNote(co_await m_client.post(QStringLiteral("/api/profile/get-med-note"), body(id)));
                } catch (...) {
                    logFailedCall(QStringLiteral("CabinetRepository.getNote"), std::current_exception());
                }
                co_return Note{};
            }
            QCoro::Task<Policy> Cab::fetchPolicy(QString id) {
                Policy p = read(co_await m_client.post(QStringLiteral("/api/profile/get-policy-data"), body(id)));
                p.note = co_await getNote(id);
                co_return p;
            })cpp"), QStringList{"CabinetRepository.fetchPolicy /api/profile/get-policy-data",
                                   "CabinetRepository.getNote /api/profile/get-med-note"}};
    // pictureOf is reached from fetchStories but makes no request and holds no "/api" literal, so
    // its "/storage/admin/" text adds no pattern; only the get path counts.
    out << CallSnippet{"a picture's address is no call", QStringLiteral(R"cpp(
            QString pictureOf(const QString& base, const QString& file) { return base + QStringLiteral("/storage/admin/") + file; }
            class S : public StoriesRepository { QCoro::Task<X> fetchStories() override; };
            QCoro::Task<X> S::fetchStories() {
                auto answer = co_await m_client.get(QStringLiteral("/api/v1/stories"));
                co_return X{pictureOf(m_base, answer.text())};
            })cpp"), QStringList{"StoriesRepository.fetchStories /api/v1/stories"}};
    // fetchPrograms only reaches shipped, which holds a path text but makes no request, so the
    // operation never sends and no row is expected.
    out << CallSnippet{"a local operation sends nothing", QStringLiteral(R"cpp(
            class P : public ProgramsRepository { QCoro::Task<X> fetchPrograms() override { co_return shipped(); } };
            X shipped() { return X{QStringLiteral("/programs/list")}; })cpp"), QStringList{}};
    // The commented-out class is blanked before reading, and the braces inside the literal are
    // blanked too, so they neither end the function early nor open a class.
    out << CallSnippet{"texts and comments are no code", QStringLiteral(R"cpp(
            // class Old : public OldRepository { Task<X> fetch() override; };
            class T : public TextRepository { QCoro::Task<X> fetch() override; };
            QCoro::Task<X> T::fetch() {
                const QString brace = QStringLiteral("} { (");
                co_return read(co_await m_client.get(QStringLiteral("/api/v1/texts")), brace);
            })cpp"), QStringList{"TextRepository.fetch /api/v1/texts"}};
    return out;
}

QString callsOnASharedPath() {
    // B's body spans lines, and the line reported for a function is that of its parameter list's
    // '(', the head of the definition.
    return QStringLiteral(R"cpp(
            class A : public OsagoRepository { QCoro::Task<X> fetchCountries() override; };
            class B : public TravelRepository { QCoro::Task<X> fetchCountries() override; };
            QCoro::Task<X> A::fetchCountries() { co_return read(co_await m_client.get(QStringLiteral("/api/v1/countries"))); }
            QCoro::Task<X> B::fetchCountries() {
                co_return read(co_await m_client.get(QStringLiteral("/api/v1/countries")));
            }
            QCoro::Task<HttpResponse> DocsApi::check(QString url) { HttpRequest r; r.path = url; return m_client.send(r); }
            class D : public DocsRepository { QCoro::Task<bool> check(QString url) override; };
            QCoro::Task<bool> D::check(QString url) { co_await m_api.check(url); co_return true; })cpp");
}
