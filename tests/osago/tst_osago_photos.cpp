// The document photos holder: the document list fetched once per draft, photos taken into
// app-private copies slot by slot, readiness written into the draft the screen was given, and
// answers that arrive after the holder moved to another draft dropped.

#include "features/osago/data/osago_photo_store.h"
#include "features/osago/domain/osago_attach_document_cubit.h"
#include "osago_samples.h"
#include "tests/support/answer_later.h"
#include "tests/support/in_memory_secure_storage.h"
#include "tests/support/wait_for_task.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace osago_samples;
using namespace std::chrono_literals;

namespace {
using Snapshot = AsyncSnapshot<bool, ErrorModel>;

// Answers with the queued paths (nothing = cancelled) after `delay` of virtual time.
class FakePicker : public OSAGOImagePicker {
public:
    // results is consumed front first, and an empty queue answers as a cancelled pick. fail throws
    // after the delay, calls records every request's arguments, and discarded records every path
    // given back through discard().
    explicit FakePicker(VirtualClock& clock) : m_clock(clock) {}
    QList<std::optional<QString>> results;
    bool fail = false;
    std::chrono::milliseconds delay{0};
    QList<std::tuple<OSAGOImageSource, int, int>> calls;

    // The call is recorded before waiting, so it is visible even while the pick is still pending.
    // The failure, like the answer, arrives only after the virtual delay.
    QCoro::Task<std::optional<QString>> pickImage(OSAGOImageSource source, int maxWidth, int maxHeight) override {
        calls << std::make_tuple(source, maxWidth, maxHeight);
        co_await test_support::answerAfter(&m_clock, delay);
        if (fail) throw std::runtime_error("camera unavailable");
        co_return results.isEmpty() ? std::nullopt : results.takeFirst();
    }
    QStringList discarded;
    void discard(const QString& path) override { discarded << path; }

private:
    VirtualClock& m_clock;
};

// The third document has no DocId, so a photo in its slot gets an empty imageType (see
// documentWithoutIdDoesNotCount).
const char* const kThreeDocs = R"({"data":{"Answer":{"Scans":{"Scan":[
    {"DocId":"11","DocName":"Паспорт"},{"DocId":"22","DocName":"СТС"},{"DocName":"Прочее"}]}}}})";

// The members rely on declaration order. dir must exist before store builds its path from
// dir.path(), and b before picker takes b.clock. The constructor then registers the list answer,
// builds both cubits around the same store, and adds one draft that becomes current.
struct Photos {
    Backend b;
    QTemporaryDir dir;
    QTemporaryDir gallery;
    std::shared_ptr<OSAGOPhotoStore> store = std::make_shared<OSAGOPhotoStore>(dir.path() + QStringLiteral("/photos"));
    std::shared_ptr<FakePicker> picker = std::make_shared<FakePicker>(b.clock);
    InMemorySecureStorage storage;
    std::unique_ptr<OSAGODraftCubit> drafts;
    std::unique_ptr<OSAGOAttachDocumentCubit> cubit;

    Photos() {
        b.server.on("POST", "/api/v1/ais/set-scan-list", jsonText(kThreeDocs));
        drafts = std::make_unique<OSAGODraftCubit>(b.repository, storage, b.talker, b.clock, store);
        cubit = std::make_unique<OSAGOAttachDocumentCubit>(b.repository, picker, store);
        drafts->addNewListItemAndSetCurrentIndex();
    }
    // Writes a file under the separate gallery directory and returns its path, for the picker to
    // hand out as a picked image.
    QString galleryFile(const QString& name, const QByteArray& bytes) {
        const QString path = gallery.path() + QLatin1Char('/') + name;
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }
    // Binds the cubit to the current draft and waits until any document list request is done.
    void open() { waitForTask(cubit->openDraft(drafts->getCurrentDraftItem())); }
    // Queues one path and picks from the camera into the given slot.
    void take(int position, const QString& path) {
        picker->results << path;
        waitForTask(cubit->addDocument(OSAGOImageSource::camera, position));
    }
    const OSAGOAttachDocumentState& state() const { return cubit->state(); }
};
} // namespace

class TestOSAGOPhotos : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { useShippedTranslations(); }

    // A new draft's list request carries the product and contract_id 0. The answer gives one empty
    // added-document slot per listed document, and success leaves the snapshot at nothing(). A
    // second getScanListIfEmpty sends nothing because the list is already filled.
    void documentListOncePerDraft() {
        Photos p;
        p.open();
        QCOMPARE(p.b.server.count(), 1);
        QCOMPARE(serializeJson(p.b.server.last().json()), QStringLiteral(R"({"product":"VadEdode","contract_id":0})"));
        QCOMPARE(p.state().documents.size(), 3);
        QCOMPARE(p.state().addedDocuments, QList<OSAGOInsuredDocumentEntity>(3));
        QVERIFY(*p.state().asyncSnapshot == Snapshot::nothing());
        waitForTask(p.cubit->getScanListIfEmpty(p.drafts->getCurrentDraftItem()));
        QCOMPARE(p.b.server.count(), 1);
    }

    // A 404 answer's message becomes the snapshot error with connectionState none, and both lists
    // stay empty. Because the list is still empty, the next open requests it again.
    void failedListShowsTheError() {
        Photos p;
        p.b.server.on("POST", "/api/v1/ais/set-scan-list", jsonText(R"({"message":"Договор не найден"})", 404));
        p.open();
        QCOMPARE(p.state().asyncSnapshot->connectionState, ConnectionState::none);
        QCOMPARE(p.state().asyncSnapshot->error->message, QStringLiteral("Договор не найден"));
        QVERIFY(p.state().documents.isEmpty() && p.state().addedDocuments.isEmpty());
        // Opening again asks again.
        p.b.server.on("POST", "/api/v1/ais/set-scan-list", jsonText(kThreeDocs));
        p.open();
        QCOMPARE(p.state().documents.size(), 3);
    }

    // Slot 1 takes the DocId "22" of the second document and the base64 of the file's bytes. The
    // path points to a copy inside the store's directory for this draft, with a lowercased
    // extension (.JPG becomes .jpg). The picked file stays where it was, and the picker is asked
    // for 800 by 600.
    void photoFillsItsSlotWithAPrivateCopy() {
        Photos p;
        p.open();
        const QByteArray bytes("\xff\xd8\xff\xe0 photo bytes", 17);
        const QString original = p.galleryFile(QStringLiteral("IMG_1.JPG"), bytes);
        p.take(1, original);
        QCOMPARE(p.state().addedDocuments[0], OSAGOInsuredDocumentEntity{});
        QCOMPARE(p.state().addedDocuments[2], OSAGOInsuredDocumentEntity{});
        const auto slot = p.state().addedDocuments[1];
        QCOMPARE(slot.imageType, QStringLiteral("22"));
        QCOMPARE(slot.imageBase64, QString::fromLatin1(bytes.toBase64()));
        QVERIFY(slot.imagePath.startsWith(p.store->draftDir(p.drafts->getCurrentDraftItem().id) + QLatin1Char('/')));
        QVERIFY(slot.imagePath.endsWith(QStringLiteral(".jpg")));
        QFile copy(slot.imagePath);
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), bytes);
        QVERIFY(QFile::exists(original));
        QCOMPARE(p.picker->calls.last(), std::make_tuple(OSAGOImageSource::camera, 800, 600));

        // A new pick replaces the photo in place.
        p.take(1, p.galleryFile(QStringLiteral("IMG_2.png"), "second"));
        QCOMPARE(p.state().addedDocuments.size(), 3);
        QCOMPARE(p.state().addedDocuments[1].imageBase64, QString::fromLatin1(QByteArray("second").toBase64()));
        QVERIFY(p.state().addedDocuments[1].imagePath.endsWith(QStringLiteral(".png")));
    }

    // Each row must leave the state exactly as before. Position 3 is outside the three slots 0 to
    // 2.
    void nothingChangesWithoutAPhoto_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("cancelled") << "cancel";
        QTest::newRow("picker fails") << "fail";
        QTest::newRow("file unreadable") << "missing";
        QTest::newRow("position outside") << "outside";
    }
    void nothingChangesWithoutAPhoto() {
        QFETCH(QString, how);
        Photos p;
        p.open();
        const auto before = p.state();
        int position = 0;
        if (how == "cancel") p.picker->results << std::nullopt;
        if (how == "fail") p.picker->fail = true;
        if (how == "missing") p.picker->results << p.gallery.path() + QStringLiteral("/gone.jpg");
        if (how == "outside") {
            p.picker->results << p.galleryFile(QStringLiteral("a.jpg"), "a");
            position = 3;
        }
        waitForTask(p.cubit->addDocument(OSAGOImageSource::gallery, position));
        QVERIFY(p.state() == before);
    }

    // The photo is stored with an empty imageType, because the document has no id.
    // confirmDocuments then returns false and leaves both the draft and the readiness flag
    // unchanged.
    void documentWithoutIdDoesNotCount() {
        Photos p;
        p.open();
        p.take(2, p.galleryFile(QStringLiteral("x.jpg"), "x"));
        QCOMPARE(p.state().addedDocuments[2].imageType, QString());
        QVERIFY(!p.state().addedDocuments[2].imagePath.isEmpty());
        const OSAGODraftEntity before = p.drafts->getCurrentDraftItem();
        QVERIFY(!p.cubit->confirmDocuments(*p.drafts));
        QVERIFY(p.drafts->getCurrentDraftItem() == before);
        QVERIFY(!p.state().isDocumentsReady);
    }

    // Emptying a slot keeps isDocumentsReady as it was. An index outside the slots changes
    // nothing, and the slot count stays three.
    void removingAPhotoEmptiesItsSlot() {
        Photos p;
        p.open();
        p.take(0, p.galleryFile(QStringLiteral("a.jpg"), "a"));
        p.cubit->setDocumentsReady();
        p.cubit->removeAddedDocument(0);
        QCOMPARE(p.state().addedDocuments[0], OSAGOInsuredDocumentEntity{});
        QVERIFY(p.state().isDocumentsReady); // not reset
        p.cubit->removeAddedDocument(9);     // outside: nothing
        QCOMPARE(p.state().addedDocuments.size(), 3);
    }

    // The confirmation is written into the draft whose id the screen was opened with, found
    // through indexOfDraft. It does not go to whichever draft is current, which here is the new
    // draft and stays without photos.
    void confirmationGoesToTheDraftTheScreenWasGiven() {
        Photos p;
        const QString given = p.drafts->getCurrentDraftItem().id;
        p.open();
        p.take(0, p.galleryFile(QStringLiteral("a.jpg"), "a"));
        // Meanwhile another draft became current.
        p.drafts->addNewListItemAndSetCurrentIndex();
        QVERIFY(p.cubit->confirmDocuments(*p.drafts));
        QVERIFY(!p.drafts->getCurrentDraftItem().osagoAttachDocumentState);
        const auto stored = p.drafts->state().osagoDraftList->at(*p.drafts->state().indexOfDraft(given)).osagoAttachDocumentState;
        QVERIFY(stored.has_value());
        QVERIFY(stored->isDocumentsReady);
        QCOMPARE(stored->addedDocuments[0].imageType, QStringLiteral("11"));

        // Reopening that draft shows the stored photos without asking again.
        p.drafts->setCurrentIndex(0);
        // With the stored photos already in the draft, opening it again sends no list request.
        const int requests = p.b.server.count();
        p.open();
        QCOMPARE(p.b.server.count(), requests);
        QCOMPARE(p.state().addedDocuments[0].imageType, QStringLiteral("11"));
    }

    // The list answer is held for 150 ms while the cubit is rebound to another draft. When the
    // answer arrives, it is dropped because it belongs to the first draft's id, and the rebound
    // state stays unchanged.
    void lateListOfAnotherDraftIsDropped() {
        Photos p;
        p.b.server.on("POST", "/api/v1/ais/set-scan-list", jsonText(kThreeDocs).after(150ms));
        const OSAGODraftEntity first = p.drafts->getCurrentDraftItem();
        p.cubit->initState(first.osagoAttachDocumentState, first.id);
        auto fetch = p.cubit->getScanListIfEmpty(first);
        // The screen is opened for another draft that already has its photos.
        OSAGOAttachDocumentState other;
        other.documents = {OSAGOAttachDocumentEntity{QStringLiteral("99"), {}, {}, {}}};
        other.addedDocuments = QList<OSAGOInsuredDocumentEntity>(1);
        p.cubit->initState(other, QStringLiteral("other-draft"));
        waitForTask(std::move(fetch));
        QVERIFY(p.state() == other);
        QCOMPARE(p.cubit->draftId(), QStringLiteral("other-draft"));
    }

    // The pick is held for one second of virtual time. The clock is advanced only after rebinding,
    // so the photo arrives for a draft the cubit no longer holds and is dropped.
    void latePhotoOfAnotherDraftIsDropped() {
        Photos p;
        p.open();
        p.picker->delay = 1s;
        p.picker->results << p.galleryFile(QStringLiteral("a.jpg"), "a");
        auto add = p.cubit->addDocument(OSAGOImageSource::gallery, 0);
        OSAGOAttachDocumentState other;
        other.addedDocuments = QList<OSAGOInsuredDocumentEntity>(1);
        p.cubit->initState(other, QStringLiteral("other-draft"));
        p.b.clock.advance(1s);
        waitForTask(std::move(add));
        QVERIFY(p.state() == other);
    }

    // Removing the draft from the list deletes the photo copies in its directory.
    void removedDraftTakesItsPhotos() {
        Photos p;
        p.open();
        p.take(0, p.galleryFile(QStringLiteral("a.jpg"), "a"));
        const QString copy = p.state().addedDocuments[0].imagePath;
        QVERIFY(p.cubit->confirmDocuments(*p.drafts));
        p.drafts->removeItemListToId(p.drafts->getCurrentDraftItem().id); // paid or removed
        QVERIFY(!QFile::exists(copy));
    }

    // Copies of identity documents: only this user may read them; the picker's own file is given
    // back once copied.
    void photoCopiesAreOwnerOnlyAndPicksAreDiscarded() {
        // Group and other permission bits must be clear on the copy, on its draft directory and on
        // the store root. The picked file is handed back through discard exactly once.
        Photos p;
        p.open();
        const QString picked = p.galleryFile(QStringLiteral("a.jpg"), "a");
        p.take(0, picked);
        const QString copy = p.state().addedDocuments[0].imagePath;
        const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                          | QFileDevice::WriteOther | QFileDevice::ExeOther;
        QCOMPARE(QFileInfo(copy).permissions() & others, QFileDevice::Permissions());
        QCOMPARE(QFileInfo(QFileInfo(copy).path()).permissions() & others, QFileDevice::Permissions());
        QCOMPARE(QFileInfo(p.store->rootDir()).permissions() & others, QFileDevice::Permissions());
        QCOMPARE(p.picker->discarded, QStringList{picked});
        // A cancelled or failed pick has nothing to give back.
        p.picker->results << std::nullopt;
        // The cancelled pick leaves discarded at one entry.
        waitForTask(p.cubit->addDocument(OSAGOImageSource::gallery, 1));
        QCOMPARE(p.picker->discarded.size(), 1);
    }

    // A photo no draft holds any more is deleted: replaced or removed on the photo screen, dropped
    // with a draft's calculation results, or left behind when the screen moves to another draft.
    void photosNoDraftHoldsAreDeleted() {
        // The steps follow the rule that a file is deleted once neither the screen nor any draft
        // holds its path.
        Photos p;
        p.open();
        p.take(0, p.galleryFile(QStringLiteral("a.jpg"), "a"));
        const QString first = p.state().addedDocuments[0].imagePath;
        p.take(0, p.galleryFile(QStringLiteral("b.jpg"), "b"));
        const QString second = p.state().addedDocuments[0].imagePath;
        QVERIFY(!QFile::exists(first)); // replaced before any draft held it
        p.cubit->removeAddedDocument(0);
        QVERIFY(!QFile::exists(second));

        // Confirmed into the draft: a replacement on the screen keeps it while the draft holds it.
        p.take(1, p.galleryFile(QStringLiteral("c.jpg"), "c"));
        const QString confirmed = p.state().addedDocuments[1].imagePath;
        QVERIFY(p.cubit->confirmDocuments(*p.drafts));
        p.take(1, p.galleryFile(QStringLiteral("d.jpg"), "d"));
        const QString replacement = p.state().addedDocuments[1].imagePath;
        QVERIFY(QFile::exists(confirmed));
        QVERIFY(p.cubit->confirmDocuments(*p.drafts));
        QVERIFY(!QFile::exists(confirmed)); // the draft let go of it
        QVERIFY(QFile::exists(replacement));

        // The draft drops its photos (a new calculation): the screen, bound to it, still shows them.
        p.drafts->clearPartDraftListItem();
        QVERIFY(QFile::exists(replacement));
        // The screen is opened for another draft: now nobody holds the photo.
        p.drafts->addNewListItemAndSetCurrentIndex();
        p.open();
        QVERIFY(!QFile::exists(replacement));
    }

    // The two choices are the translated camera and gallery texts. sourceOf maps any text other
    // than the camera choice to gallery.
    void sourceChoice() {
        Photos p;
        const QStringList choices = p.cubit->sourceChoices();
        QCOMPARE(choices, (QStringList{translate(QStringLiteral("take_a_photo")), translate(QStringLiteral("selected_from_gallery"))}));
        QCOMPARE(OSAGOAttachDocumentCubit::sourceOf(choices[0]), OSAGOImageSource::camera);
        QCOMPARE(OSAGOAttachDocumentCubit::sourceOf(choices[1]), OSAGOImageSource::gallery);
        QCOMPARE(OSAGOAttachDocumentCubit::sourceOf(QStringLiteral("anything")), OSAGOImageSource::gallery);
    }

    // While the list answer is held for 100 ms, the QML-visible status reports waiting. Once the
    // answer arrives, it no longer does, and the documents model has a row for each of the three
    // documents.
    void qmlSeesTheProgress() {
        Photos p;
        p.b.server.on("POST", "/api/v1/ais/set-scan-list", jsonText(kThreeDocs).after(100ms));
        auto fetch = p.cubit->openDraft(p.drafts->getCurrentDraftItem());
        QVERIFY(p.cubit->property("status").value<AsyncStatus>().waiting());
        waitForTask(std::move(fetch));
        QVERIFY(!p.cubit->property("status").value<AsyncStatus>().waiting());
        QCOMPARE(p.cubit->documents()->rowCount(), 3);
    }
};

// The photo tests also run under a core application without a GUI.
QTEST_GUILESS_MAIN(TestOSAGOPhotos)
#include "tst_osago_photos.moc"
