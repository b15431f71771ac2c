// One persisted emit of the OSAGO drafts, as the photo step makes it: 3 drafts with 3 photos
// each (300 KB JPEG as Base64) in the app's own secure store. The table holds the time the GUI
// thread spends in the emit; the time until the store has the state on disk is the note beside it.

#include "foundation/data/storage/app_secure_storage.h"
#include "foundation/environment/app_config.h"
#include "bench/measure.h"
#include "features/osago/domain/osago_draft_cubit.h"
#include "libs/talker_service/talker_service.h"
#include "tests/osago/osago_sample_draft.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>

namespace {
constexpr int kDrafts = 3;
constexpr int kPhotosPerDraft = 3;
constexpr qsizetype kPhotoBytes = 300 * 1024;

// Photo bytes of a JPEG's size, starting as a JPEG does (the store never decodes them).
QString photoBase64(quint32 seed) {
    QByteArray bytes(kPhotoBytes, Qt::Uninitialized);
    QRandomGenerator random(seed);
    random.fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / qsizetype(sizeof(quint32)));
    bytes[0] = char(0xFF), bytes[1] = char(0xD8), bytes[2] = char(0xFF), bytes[3] = char(0xE0);
    return QString::fromLatin1(bytes.toBase64());
}

OSAGOAttachDocumentState photos(int draft) {
    OSAGOAttachDocumentState s;
    for (int i = 0; i < kPhotosPerDraft; ++i) {
        const QString id = QStringLiteral("doc-%1").arg(i);
        s.documents << OSAGOAttachDocumentEntity{id, QStringLiteral("Документ %1").arg(i), QStringLiteral("5"), QStringLiteral("N")};
        s.addedDocuments << OSAGOInsuredDocumentEntity{id, QStringLiteral("/photos/%1-%2.jpg").arg(draft).arg(i),
                                                       photoBase64(quint32(draft * kPhotosPerDraft + i + 1))};
    }
    s.isDocumentsReady = true;
    return s;
}

void persistedEmit(benchmark::State& state) {
    QTemporaryDir dir;
    TalkerService talker;
    talker.setEchoToStderr(false);
    AppSecureStorage storage(*AppConfig::prod(), dir.path());
    OSAGODraftCubit drafts(nullptr, storage, talker);
    for (int d = 0; d < kDrafts; ++d) {
        drafts.addNewListItemAndSetCurrentIndex();
        OSAGODraftPatch parts = osago_samples::allParts(osago_samples::fullDraft());
        parts.osagoAttachDocumentState = photos(d);
        drafts.updateDraftListItem(parts);
    }
    bench::runUntilDone(drafts.flushSaves());

    double backgroundMs = 0;
    int round = 0;
    for (auto _ : state) {
        // A change of one small part, as a step makes it: the whole list is stored again.
        OSAGODraftPatch change;
        change.emailValidCode = QString::number(1000 + (round++ % 2));
        QElapsedTimer timer;
        timer.start();
        drafts.updateDraftListItem(change);
        const qint64 guiNs = timer.nsecsElapsed();
        bench::runUntilDone(drafts.flushSaves());
        backgroundMs += double(timer.nsecsElapsed() - guiNs) / 1e6;
        state.SetIterationTime(double(guiNs) / 1e9);
    }
    state.counters["background write, ms"] = backgroundMs / double(state.iterations());
}

[[maybe_unused]] const bool registered = bench::addMeasure({
    .title = "persisted emit of 3 OSAGO drafts with 3 photos each, GUI thread, ms",
    .app = persistedEmit,
    .target = 2.0,
    .manualTime = true,
    // Each emit is then written in the background for far longer than it takes: a few dozen suffice.
    .iterations = 30,
});
} // namespace
