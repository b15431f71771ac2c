// The document scanner: the upload of a picture and the recognition it polls.

#include "features/scan_document/data/scan_document_network_repository.h"
#include "features/scan_document/domain/scan_document_cubit.h"
#include "tests/reliability/fault_rows.h"
#include "tests/reliability/recognisable_person.h"

#include <QFile>
#include <QTemporaryDir>

namespace reliability {
namespace {
// The person's passport, each value under every key the scanner's answer reads.
const QByteArray kRecognisedJson = [] {
    using namespace person;
    QString r = QStringLiteral(
        R"({"task_id":"t-1","status":"done","id":7,"result":{"surname":"%1","name":"%2","patronymic":"%3","birthday":"%4",)"
        R"("birth":"%5","place":"%5","city":"%5","series_number":"%6 %7","serie_num":"%6","issued_by":"%8","ufms":"%8",)"
        R"("issue_date":"%9","get_date":"%9",)");
    r = r.arg(kLastName, kFirstName, kPatronymic, kBirthDate, kPlaceOfBirth, kSeries, kNumber, kIssuedBy, kIssueDate);
    r += QStringLiteral(R"("ufms_code":"%1","registration_address":"%2","vu_series":"%3","vu_number":"%4",)"
                        R"("date_of_issue_of_the_first_rights":"%5","date_of_issue_of_current_rights":"%6","sex":"МУЖ","id":12}})")
             .arg(kDepartmentCode, kAddress, kLicenceSeries, kLicenceNumber, kFirstLicence, kCurrentLicence);
    return r.toUtf8();
}();
const char* const kRecognised = kRecognisedJson.constData();

QString photo() {
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.filePath(QStringLiteral("shot.jpg"));
        QFile f(p);
        if (f.open(QIODevice::WriteOnly)) f.write(QByteArray("\xFF\xD8\xFF\xE0 fake jpeg", 15));
        return p;
    }();
    return path;
}

// The scanner of a form: what it shows while it runs or fails, and the document it filled the
// form with last (the form keeps it whatever a later scan does).
FaultProbe scannerProbe(FaultEnv& env) {
    auto holder = std::make_shared<ScanDocumentCubit>(std::make_shared<ScanDocumentNetworkRepository>(env.dio()), env.clock);
    auto filled = std::make_shared<QString>();
    QObject::connect(holder.get(), &ScanDocumentCubit::scanned, holder.get(),
                     [filled](const ScanDocumentEntity& e) { *filled = toJsonText(e); });
    return holderProbe<ScanDocumentCubit>(
        holder,
        [](ScanDocumentCubit& h) {
            // Another shot each time, as a new photo is.
            return h.sendScanDocument(photo(), {ScanDocumentType::passp});
        },
        [filled](const ScanDocumentCubit& h) {
            const auto& s = h.state();
            return FaultView{h.isWaiting(), s.kind == ScanDocumentState::Kind::failure ? std::optional(s.error) : std::nullopt,
                             *filled};
        });
}
} // namespace

QList<FaultRow> scannerRows() {
    QList<FaultRow> out;
    out << FaultRow{
        .call = QStringLiteral("ScanDocumentRepository.scanDocument"), .method = "POST", .path = QStringLiteral("/api/v1/recognition"),
        .good = ok(R"({"task_id":"t-1","status":"new"})"), .make = scannerProbe,
        .arrange =
            [](TestBackend& b) {
                b.on("GET", QStringLiteral("/api/v1/recognition/t-1"), ok(kRecognised));
                // The task id as a number names the same kind of task.
                b.on("GET", QStringLiteral("/api/v1/recognition/1"), ok(kRecognised));
            },
        .accepts = {{Fault::numbersAsText}, QStringLiteral("recognition answers are loose: the task id may come as a number")}};
    out << FaultRow{
        .call = QStringLiteral("ScanDocumentRepository.scanDocument"), .method = "GET", .path = QStringLiteral("/api/v1/recognition/t-1"),
        .good = ok(kRecognised), .make = scannerProbe,
        .arrange = [](TestBackend& b) { b.on("POST", QStringLiteral("/api/v1/recognition"), ok(R"({"task_id":"t-1","status":"new"})")); },
        .accepts = {{Fault::numbersAsText, Fault::nullForObjects},
                    QStringLiteral("recognition answers are loose: every value may come as any JSON type, and a task "
                                   "without a result is a document with nothing recognised")}};
    return out;
}

} // namespace reliability
