/*
 * Stands in for the back end and the app shell in the flow tests. ScriptedRepository tags the
 * hints, subject, calculation, scan-list, upload and confirmation calls in `calls`, yields once
 * (calculations instead wait `calcDelay` on `clock`), then returns canned data or throws an
 * AppException carrying the configured message. Drafts builds one OSAGODraftCubit over that
 * repository, an in-memory storage and a VirtualClock, registers the screens and starts the
 * router. Tests then append drafts with add() and read them back through at(), count() and top().
 * The free functions read the overlay service's snack-bar and modal lists, and error() builds an
 * ErrorModel that holds a message.
 */
#pragma once
// The app-wide drafts over a scripted repository, and a router whose every page is a plain page
// (the flow's own screens included), so navigation can be checked without drawing anything.

#include "foundation/data/exceptions/app_exception.h"
#include "foundation/presentation/modals/overlay_service.h"
#include "foundation/routing/app_auto_router.h"
#include "foundation/routing/route_page.h"
#include "features/osago/domain/osago_draft_cubit.h"
#include "features/osago/domain/osago_image_picker.h"
#include "flow_samples.h"
#include "tests/support/answer_later.h"
#include "tests/support/in_memory_secure_storage.h"
#include "tests/support/virtual_clock.h"
#include "tests/support/stand_in_screen.h"

#include <QStringList>

namespace flow_fixture {
using namespace flow_samples;

// Answers from scripts; counts every call.
class ScriptedRepository : public OSAGORepository {
public:
    // Picked by position among earlier confirmations; an empty list makes every confirmation
    // answer a default-constructed payment.
    QList<OSAGOPaymentEntity> confirmAnswers; // in turn, the last one repeats
    QList<OSAGOAttachDocumentEntity> scanList;
    QString scanListError; // set: the document list fails with this message
    // Tags in call order ("hints", "subj", "calc", "scanList", "scan", "confirm"); the countries,
    // category, model and purpose fetches leave no tag.
    QStringList calls;
    // Each calculation first waits this long on `clock` (a request still running).
    Clock* clock = nullptr;
    // Zero by default; it is passed to answerAfter together with `clock`, which Drafts points at
    // its own VirtualClock.
    std::chrono::milliseconds calcDelay{0};
    QString calcError;    // set: calculations fail with this message (after calcDelay)
    QString confirmError; // set: confirmations fail with this message

    QCoro::Task<QList<OSAGOHintsEntity>> fetchHints(QString) override {
        calls << QStringLiteral("hints");
        co_await test_support::answerLater();
        co_return QList<OSAGOHintsEntity>{OSAGOHintsEntity{}};
    }
    QCoro::Task<QList<OSAGOCountriesEntity>> fetchCountries() override {
        co_await test_support::answerLater();
        co_return {};
    }
    QCoro::Task<QList<OSAGOCategoryEntity>> fetchCategory(QString) override {
        co_await test_support::answerLater();
        co_return {};
    }
    QCoro::Task<QList<OSAGOStampsEntity>> fetchCarModel(qint64, QString) override {
        co_await test_support::answerLater();
        co_return {};
    }
    QCoro::Task<QList<OSAGOModelsEntity>> fetchAutomobileModel(qint64, QString) override {
        co_await test_support::answerLater();
        co_return {};
    }
    QCoro::Task<QList<OSAGOPurposeUseVehicleEntity>> fetchPurposeUseVehicle() override {
        co_await test_support::answerLater();
        co_return {};
    }
    QCoro::Task<OSAGOSubjEditEntity> fetchSubjEdit(OSAGOSubjEditArgs) override {
        calls << QStringLiteral("subj");
        OSAGOSubjEditEntity e;
        // The id follows the number of tags recorded so far, this call's tag included, so each
        // subject gets a different id: a first call into an empty list gives 101, and a subject
        // recorded after one hints call gives 102.
        e.userId = 100 + calls.size();
        co_await test_support::answerLater();
        co_return e;
    }
    QCoro::Task<OSAGOAgrCalcEntity> fetchAgrCalc(OSAGODraftEntity, std::optional<QString>) override {
        calls << QStringLiteral("calc");
        // calcError is checked only after the wait, so a failing calculation still runs for the
        // whole calcDelay before it throws.
        co_await test_support::answerAfter(clock, calcDelay);
        if (!calcError.isEmpty()) throw AppException::withMessage(calcError);
        co_return premium();
    }
    QCoro::Task<QList<OSAGOAttachDocumentEntity>> fetchScanList(OSAGODraftEntity) override {
        calls << QStringLiteral("scanList");
        co_await test_support::answerLater();
        if (!scanListError.isEmpty()) throw AppException::withMessage(scanListError);
        // Returns a copy, so the caller cannot change the scripted list.
        co_return QList<OSAGOAttachDocumentEntity>(scanList);
    }
    QCoro::Task<> sendScanList(OSAGODraftEntity, OSAGOInsuredDocumentEntity) override {
        calls << QStringLiteral("scan");
        co_await test_support::answerLater();
    }
    QCoro::Task<OSAGOPaymentEntity> fetchAgrConfirm(OSAGODraftEntity) override {
        // n is counted before this call's own tag is added, so the first confirmation takes answer
        // 0.
        const int n = int(calls.count(QStringLiteral("confirm")));
        calls << QStringLiteral("confirm");
        co_await test_support::answerLater();
        if (!confirmError.isEmpty()) throw AppException::withMessage(confirmError);
        // With two scripted answers, the third confirmation has n = 2; value() finds nothing at
        // that position and falls back to the last answer.
        co_return confirmAnswers.isEmpty() ? OSAGOPaymentEntity{} : confirmAnswers.value(n, confirmAnswers.last());
    }
};

// Hands out prepared picture files in turn; none when the list is empty (a cancel).
class QueuedPicker : public OSAGOImagePicker {
public:
    QStringList files;
    QCoro::Task<std::optional<QString>> pickImage(OSAGOImageSource, int, int) override {
        co_await test_support::answerLater();
        // An empty queue returns an empty optional, which the picker's callers see as a cancel.
        if (files.isEmpty()) co_return std::optional<QString>();
        co_return std::optional<QString>(files.takeFirst());
    }
};

// Every route shows the plain not-available page.
inline void registerPlainScreens(ScreenRegistry& registry) {
    // The real screens are registered first so that routeNames() lists every route before the loop
    // replaces them.
    registerAppScreens(registry);
    for (const QString& name : registry.routeNames())
        if (!name.endsWith(QLatin1String("FlowWrapperRoute")))
            registry.registerScreen(name, test_support::standInScreen());
}

struct Drafts {
    InMemorySecureStorage storage;
    TalkerService talker;
    // Starts at the same moment as the creation stamp that emptyDraft writes.
    VirtualClock clock{QDateTime(QDate(2026, 1, 15), QTime(12, 0))};
    std::shared_ptr<ScriptedRepository> repository = std::make_shared<ScriptedRepository>();
    std::unique_ptr<OSAGODraftCubit> cubit;
    ScreenRegistry screens;
    std::unique_ptr<AppAutoRouter> router;

    // The repository gets the clock before the cubit is built, and the screens are registered
    // before the router that reads them is created and started.
    Drafts() {
        talker.setEchoToStderr(false);
        repository->clock = &clock;
        cubit = std::make_unique<OSAGODraftCubit>(repository, storage, talker, clock);
        registerPlainScreens(screens);
        router = std::make_unique<AppAutoRouter>(&screens);
        router->start();
    }
    // Appends a draft holding the parts of `draft` and returns its position.
    int add(const OSAGODraftEntity& draft) {
        // The new item becomes current, and updateDraftListItem writes into it, so the current
        // index read back afterwards is the appended position.
        cubit->addNewListItemAndSetCurrentIndex();
        cubit->updateDraftListItem(allParts(draft));
        return *cubit->state().currentOSAGODraftIndex;
    }
    OSAGODraftEntity at(int index) const { return cubit->state().osagoDraftList->at(index); }
    int count() const { return cubit->state().draftCount(); }
    // Returns an empty string while no page is on top.
    QString top() const { return router->topPage() ? router->topPage()->displayName() : QString(); }
};

inline TopSnackBarEntry* lastSnackBar() {
    const auto items = OverlayService::instance().snackBars()->items();
    // Returns null when there are no snack bars, and also when the last entry is not a
    // TopSnackBarEntry.
    return items.isEmpty() ? nullptr : qobject_cast<TopSnackBarEntry*>(items.last());
}
inline int snackBarCount() { return OverlayService::instance().snackBars()->rowCount(); }
inline int modalCount() { return OverlayService::instance().modals()->rowCount(); }

// Sets only the message; every other field keeps its default.
inline ErrorModel error(const QString& message) {
    ErrorModel e;
    e.message = message;
    return e;
}
} // namespace flow_fixture
