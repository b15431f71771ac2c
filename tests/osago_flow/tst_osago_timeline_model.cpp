// The timeline's view model over the app-wide drafts and a router, without QML: what opening
// does (current draft, near-start rule), what the button and the nameplates open, the error
// listener, the confirmation handler, and the payment page's address watch.

#include "foundation/presentation/widgets/app_web_view_page.h"
#include "foundation/routing/routing_utils.h"
#include "foundation/di/service_locator.h"
#include "features/data_from_api/domain/data_global_cubit.h"
#include "foundation/presentation/data_utils.h"
#include "features/osago/presentation/confirmation/osago_confirmation_of_purchase_controller.h"
#include "features/osago/presentation/timeline/osago_payment_page.h"
#include "features/osago/presentation/timeline/osago_timeline_view_model.h"
#include "flow_fixture.h"
#include "libs/app_web_view/app_web_view_controller.h"
#include "libs/app_web_view/payment_return_watcher.h"
#include "build_settings.h"
#include "tests/support/deferred_work.h"
#include "tests/support/fake_web_page_backend.h"
#include "tests/support/wait_for_task.h"
#include "tests/support/fixed_documents.h"
#include "tests/support/recording_launcher.h"
#include "features/osago/osago_routes.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace flow_fixture;
using namespace std::chrono_literals;

Q_DECLARE_METATYPE(OSAGOPaymentEntity)

namespace {
const QDate kToday(2026, 1, 15);

// Builds a complete draft whose policy starts ten days after kToday. That is well beyond the
// three-day cut-off of the near-start rows, so opening a timeline over it changes nothing, and its
// button offers calculation.
OSAGODraftEntity complete() {
    OSAGODraftEntity d = fullDraft(QStringLiteral("x"));
    d.osagoPolicyParametersEntity = policyStarting(kToday.addDays(10));
    return d;
}
// Adds a premium and ready photos to complete(), which is the state in which the button pays.
// payWithoutPhotosOpensThePhotos shows that with the premium but without the photos, the same
// press opens the photo step instead.
OSAGODraftEntity payable() {
    OSAGODraftEntity d = complete();
    d.osagoAgrCalcEntity = premium();
    d.osagoAttachDocumentState = readyPhotos();
    return d;
}


// Counts error pages anywhere in the stack, not only on top. This lets a test tell one pushed
// error page from two. For example, a stack of base, timeline and error page gives 1.
int errorPagesIn(const StackRouter& router) {
    int n = 0;
    for (const RoutePage* p : router.pages()) n += p->routeName() == OSAGOErrorRoute::name ? 1 : 0;
    return n;
}
} // namespace

class TestOSAGOTimelineModel : public QObject {
    Q_OBJECT
    std::unique_ptr<Drafts> f;
    VirtualClock m_overlayClock; // snack bars and dialogs stay put for the whole run
    std::shared_ptr<DataGlobalCubit> m_documents; // the insurer's documents; none unless a test loads them

    // The insurer's documents as the page builder hands them: this test's list, errors as snack bars.
    DocumentLinks documents() { return DocumentLinks([this] { return m_documents.get(); }, &DataUtils::showError); }
    // Builds the view model over the shared cubit and router, with this test's documents and the
    // fixture clock, and calls open() at once. Opening effects such as the current index and
    // near-start clearing have therefore already happened when the test looks. No route is pushed
    // and no page is set, unlike the helper in onlyTheTopTimelineReportsAnError.
    std::unique_ptr<OSAGOTimelineViewModel> timeline(int index) {
        auto vm = std::make_unique<OSAGOTimelineViewModel>(*f->cubit, *f->router, index, documents(), f->clock);
        vm->open();
        return vm;
    }
    // Returns the web view controller only when the top page is the app web view page, and null
    // otherwise. Tests use the null result to assert that no payment page opened. The controller
    // is read from the page's "controller" property.
    AppWebViewController* paymentController() {
        RoutePage* page = f->router->topPage();
        if (!page || page->component() != AppWebViewPage::url()) return nullptr;
        return page->properties().value(QStringLiteral("controller")).value<AppWebViewController*>();
    }

private slots:
    void initTestCase() {
        useShippedTranslations(QStringLiteral("ru"));
        OSAGOPaymentPage::setEngineViewForTests(QUrl());
        // Installs the virtual clock so that snack bars and dialogs shown during a test stay in
        // the overlay lists and can be counted until cleanup moves the clock on.
        OverlayService::instance().setClock(&m_overlayClock);
    }
    void init() { f = std::make_unique<Drafts>(); }
    // Clears the launcher and the locator, then releases the documents and the fixture. It then
    // advances the overlay clock and drains deferred work, so overlay teardown queued by this test
    // runs before the next init.
    void cleanup() {
        RoutingUtils::setLauncher(nullptr);
        locator().reset();
        m_documents.reset();
        f.reset();
        // Every snack bar slides out and goes before the test ends.
        m_overlayClock.advance(std::chrono::minutes(1));
        test_support::finishDeferredWork();
    }

    void openMakesTheDraftCurrent() {
        f->add(complete());
        const int second = f->add(emptyDraft());
        // Makes the second draft current first, so the check below proves that open() moved the
        // current index back to 0.
        f->cubit->setCurrentIndex(second);
        auto vm = timeline(0);
        QCOMPARE(f->cubit->state().currentOSAGODraftIndex, std::optional<int>(0));
        QCOMPARE(vm->openingDraft().id, f->at(0).id);
        QCOMPARE(vm->button().action, OSAGOTimeline::ButtonAction::calculate);
    }

    // Rows for the near-start boundary: a start three days after kToday clears the draft, and four
    // days does not. A date that cannot be parsed (the 32nd day) leaves the draft untouched and
    // shows no snack bar.
    void nearStartOnOpening_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("cleared");
        QTest::newRow("3 days") << kToday.addDays(3).toString("dd.MM.yyyy") << true;
        QTest::newRow("4 days") << kToday.addDays(4).toString("dd.MM.yyyy") << false;
        QTest::newRow("unparsable") << "32.01.2026" << false;
    }
    void nearStartOnOpening() {
        QFETCH(QString, start);
        QFETCH(bool, cleared);
        OSAGODraftEntity d = payable();
        d.osagoPolicyParametersEntity->insurancePeriodStartDate = start;
        // A stored payment entity is set so that the clearing case can show it is dropped as well.
        d.osagoPaymentEntity = OSAGOPaymentEntity{QStringLiteral("https://pay.example/1"), {}, {}};
        const int index = f->add(d);
        const OSAGODraftEntity before = f->at(index);
        const int snacks = snackBarCount();
        auto vm = timeline(index);
        const OSAGODraftEntity after = f->at(index);
        if (!cleared) {
            QCOMPARE(after, before);
            QCOMPARE(snackBarCount(), snacks);
            return;
        }
        // Clearing resets the policy parameters to a default-constructed entity rather than
        // removing them. It drops the premium, the payment and the photos, keeps the insured, and
        // reports one error snack bar of up to five lines.
        QCOMPARE(after.osagoPolicyParametersEntity, std::optional(OSAGOPolicyParametersEntity{}));
        QVERIFY(!after.osagoAgrCalcEntity);
        QVERIFY(!after.osagoPaymentEntity);
        QVERIFY(!after.osagoAttachDocumentState);
        QCOMPARE(after.osagoInsuredState, before.osagoInsuredState);
        QCOMPARE(snackBarCount(), snacks + 1);
        QCOMPARE(lastSnackBar()->kind(), QStringLiteral("error"));
        QCOMPARE(lastSnackBar()->title(), translate("error"));
        QCOMPARE(lastSnackBar()->subtitle(), translate("clear_text_step_6"));
        QCOMPARE(lastSnackBar()->maxlines(), 5);
        // The model's opening draft is the one after clearing, not the draft as it was stored.
        QCOMPARE(vm->openingDraft(), after);
    }

    void continueOpensTheNextStep() {
        OSAGODraftEntity d = emptyDraft();
        // Only the vehicle is filled in, so the button continues to the vehicle information step,
        // opened as not a draft.
        d.osagoVehicleState = vehicleState(car());
        auto vm = timeline(f->add(d));
        vm->pressButton();
        QCOMPARE(f->top(), OSAGOVehicleInformationRoute::name);
        QVERIFY(!f->router->topPage()->route().args<OSAGOVehicleInformationRouteArgs>()->isDraft);
    }

    void calculateStartsTheCalculation() {
        auto vm = timeline(f->add(complete()));
        // The press shows a warning snack bar with the waiting text at once. The QTRY checks then
        // poll until the repository has seen "calc" and waiting has ended, after which the button
        // turns to pay and the payment method choice appears.
        vm->pressButton();
        QCOMPARE(lastSnackBar()->kind(), QStringLiteral("warning"));
        QCOMPARE(lastSnackBar()->title(), translate("agr_calc_waiting_text"));
        QTRY_VERIFY(f->repository->calls.contains(QStringLiteral("calc")));
        QTRY_VERIFY(!vm->waiting());
        QCOMPARE(vm->button().action, OSAGOTimeline::ButtonAction::pay);
        QVERIFY(vm->showPaymentMethod());
    }

    void nameplatesOpenTheirSteps() {
        auto vm = timeline(f->add(complete()));
        // (4, 1) opens a driver's detail. (3, 0) opens nothing, because the insured is the owner.
        // (9, 0) and (0, 5) lie outside the nameplates and push nothing. That leaves depth 2: the
        // base page plus the driver detail.
        vm->tapNameplate(4, 1);
        QCOMPARE(f->top(), OSAGODriverDetailRoute::name);
        vm->tapNameplate(3, 0); // the insured is the owner: nothing to open
        QCOMPARE(f->top(), OSAGODriverDetailRoute::name);
        vm->tapNameplate(9, 0);
        vm->tapNameplate(0, 5);
        QCOMPARE(f->router->depth(), 2);
    }

    // A stored payment link locks the steps; the button stays.
    void storedLinkLocksTheSteps() {
        OSAGODraftEntity d = payable();
        // Only the QR link is stored. That alone locks the steps and hides the leading back
        // control, while the button still opens the web view at the stored link.
        d.osagoPaymentEntity = OSAGOPaymentEntity{{}, QStringLiteral("https://qr.example/1"), {}};
        auto vm = timeline(f->add(d));
        QVERIFY(vm->stepsLocked());
        QVERIFY(!vm->implyLeading());
        vm->tapNameplate(0, 0);
        QCOMPARE(f->router->depth(), 1);
        vm->pressButton();
        QVERIFY(paymentController());
        QCOMPARE(paymentController()->url(), QUrl("https://qr.example/1"));
    }

    void payWithoutPhotosOpensThePhotos() {
        OSAGODraftEntity d = complete();
        d.osagoAgrCalcEntity = premium();
        auto vm = timeline(f->add(d));
        vm->pressButton();
        QCOMPARE(f->top(), OSAGOAttachPhotoRoute::name);
        const auto* args = f->router->topPage()->route().args<OSAGOAttachPhotoRouteArgs>();
        // isDraft is a wrapper read through get(). The photo step must edit the timeline's current
        // draft, not a new one.
        QVERIFY(!args->isDraft.get());
        QCOMPARE(args->osagoDraftEntity.get()->id, vm->currentDraft().id);
    }

    // Shown once until the next press of this page's button; a new page starts clear.
    void errorsAreShownOncePerPress() {
        auto vm = timeline(f->add(complete()));
        const int snacks = snackBarCount();
        // This message is of the kind shown as a snack bar; other messages push the error route
        // instead. The second error that follows shows nothing, because this page's flag is
        // already set.
        f->cubit->clearPartDraftListItem(error(QStringLiteral("Страхователь с таким Email уже зарегистрирован в ЛК Е-ОСАГО!")));
        QCOMPARE(snackBarCount(), snacks + 1);
        QCOMPARE(lastSnackBar()->subtitle(), QStringLiteral("Страхователь с таким Email уже зарегистрирован в ЛК Е-ОСАГО!"));
        f->cubit->clearPartDraftListItem(error(QStringLiteral("Сбой расчёта")));
        QCOMPARE(snackBarCount(), snacks + 1);
        QCOMPARE(f->router->depth(), 1);
        QVERIFY(vm->errorShown());

        // A second timeline page reports on its own.
        auto other = timeline(0);
        QVERIFY(!other->errorShown());
        f->cubit->clearPartDraftListItem(error(QStringLiteral("Сбой 2")));
        QCOMPARE(f->top(), OSAGOErrorRoute::name);
        QCOMPARE(f->router->depth(), 2);

        // The press starts a calculation and clears this page's flag. The error page is popped and
        // the loading reset before the next error, which must reach the error route again.
        vm->pressButton(); // calculate again: the flag of this page clears
        QVERIFY(!vm->errorShown());
        f->router->popUntilRoot();
        f->cubit->resetLoading();
        f->cubit->clearPartDraftListItem(error(QStringLiteral("Сбой 3")));
        QCOMPARE(f->top(), OSAGOErrorRoute::name);
    }

    // A run's failure belongs to its draft: the timeline of another draft, opened while the run
    // goes on, never shows it.
    void failureShowsOnlyOnItsOwnDraftsTimeline() {
        const int first = f->add(complete());
        const int second = f->add(complete());
        // The calculation waits one second on the fixture clock and then fails. The run is started
        // from the first draft's timeline, and the second timeline opens while it is still
        // pending.
        f->repository->calcDelay = 1s;
        f->repository->calcError = QStringLiteral("Страхователь с таким Email уже зарегистрирован в ЛК Е-ОСАГО!");
        auto own = timeline(first);
        own->pressButton();
        QVERIFY(own->waiting());
        auto other = timeline(second);
        // Waits until the delayed calculation sleeps on the clock before advancing it, so the
        // advance actually releases the run.
        QTRY_COMPARE(f->clock.sleepers(), 1);
        f->clock.advance(1s);
        QTRY_VERIFY(!f->cubit->state().isWaiting());
        // The cubit ties the finished run to the first draft's id. So the error flag is set only
        // on that draft's timeline.
        QCOMPARE(f->cubit->snapshotDraftId(), f->at(first).id);
        QVERIFY(!other->errorShown());
        QVERIFY(own->errorShown());
    }

    // After an error was shown, a press that starts no request (a step opens) does not show it
    // again when the drafts change next.
    void pressWithoutARequestDoesNotRepeatAnOldError() {
        OSAGODraftEntity d = emptyDraft();
        d.osagoVehicleState = vehicleState(car());
        auto vm = timeline(f->add(d));
        // An error is shown first, so that a later change of the drafts could show it again if the
        // flag were cleared by a press that starts no request.
        f->cubit->clearPartDraftListItem(error(QStringLiteral("Страхователь с таким Email уже зарегистрирован в ЛК Е-ОСАГО!")));
        QVERIFY(vm->errorShown());
        const int snacks = snackBarCount();
        vm->pressButton();
        QCOMPARE(f->top(), OSAGOVehicleInformationRoute::name);
        // A patch that only changes the payment method is enough to emit a drafts change. Neither
        // a snack bar nor an error page may follow.
        OSAGODraftPatch change;
        change.paymentMethod = OSAGOPaymentMethod::card;
        f->cubit->updateDraftListItem(change);
        QCOMPARE(snackBarCount(), snacks);
        QCOMPARE(errorPagesIn(*f->router), 0);
    }

    // An index outside the list opens nothing: no draft is shown, touched or sent, whichever is current.
    void outOfRangeIndexOpensNothing() {
        f->add(complete());
        // The near-start draft, added last, is the current one, as the index check below confirms.
        // Opening it would clear it, so an unchanged draft proves nothing was opened.
        OSAGODraftEntity nearStart = payable();
        nearStart.osagoPolicyParametersEntity = policyStarting(kToday.addDays(2));
        const int current = f->add(nearStart);
        const OSAGODraftEntity before = f->at(current);
        const int snacks = snackBarCount();
        // Index 7 lies past both drafts. The model gets an empty draft id, and the button,
        // nameplate and payment method calls must leave the router, the repository, the draft and
        // the snack bars as they were.
        auto vm = timeline(7);
        QCOMPARE(vm->draftId(), QString());
        QCOMPARE(vm->currentDraft().id, QString());
        QCOMPARE(f->cubit->state().currentOSAGODraftIndex, std::optional<int>(current));
        vm->pressButton();
        vm->tapNameplate(4, 1);
        vm->choosePaymentMethod(translate("osago_payment_2"));
        QCOMPARE(f->router->depth(), 1);
        QVERIFY(f->repository->calls.isEmpty());
        QCOMPARE(f->at(current), before);
        QCOMPARE(snackBarCount(), snacks);
    }

    // A failed confirmation opens nothing, whatever link an earlier run stored in the draft.
    void failedConfirmationOpensNoStoredLink() {
        OSAGODraftEntity d = payable();
        // Old links for both methods are stored. A failing confirmation must not fall back to
        // either of them.
        d.osagoPaymentEntity = OSAGOPaymentEntity{QStringLiteral("https://pay.example/old"), QStringLiteral("https://qr.example/old"), {}};
        auto vm = timeline(f->add(d));
        f->repository->confirmError = QStringLiteral("Сервис оплаты недоступен");
        // Runs the same handler the code screen calls and waits for its task. It makes exactly one
        // confirm call, and the error ends up in the cubit state.
        waitForTask(vm->confirmationHandler());
        QCOMPARE(f->repository->calls.count(QStringLiteral("confirm")), 1);
        QVERIFY(!paymentController());
        QVERIFY(f->cubit->state().hasError());
    }

    // The page opens at the shop's own address, which may carry the order id: that is no answer.
    void openingAddressWithAnOrderIdIsNoSuccess() {
        const int index = f->add(payable());
        auto vm = timeline(index);
        vm->openPaymentPage(QStringLiteral("https://pay.example/form?orderId=42"));
        AppWebViewController* page = paymentController();
        QVERIFY(page);
        FakeWebPageBackend engine;
        // The script reports only the opening address, orderId included. The draft stays and the
        // payment page stays on top.
        engine.script = {QUrl("https://pay.example/form?orderId=42")};
        // Attaching plays the scripted addresses into the page, as the checks right after rely on.
        page->attach(&engine);
        QCOMPARE(f->count(), 1);
        QVERIFY(paymentController());
    }

    // A timeline opened over another one (photos accepted, a step saved): only the page on top
    // reports an error; the one below reports again once it is on top itself.
    void onlyTheTopTimelineReportsAnError_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("snackBar");
        QTest::newRow("snack bar") << QStringLiteral("Страхователь с таким номером телефона уже зарегистрирован в ЛК Е-ОСАГО!") << true;
        QTest::newRow("error page") << QStringLiteral("Сбой расчёта") << false;
    }
    void onlyTheTopTimelineReportsAnError() {
        QFETCH(QString, message);
        QFETCH(bool, snackBar);
        const int index = f->add(complete());
        // Unlike timeline(), this pushes a real timeline route first and binds the model to that
        // page with setPage before open(). The model can then tell whether its own page is on top.
        // Two calls give depth 3: the base page plus two timelines.
        auto timelinePage = [&] {
            (void)f->router->push(OSAGOTimelineRoute({.index = index}));
            auto vm = std::make_unique<OSAGOTimelineViewModel>(*f->cubit, *f->router, index, documents(), f->clock);
            vm->setPage(f->router->topPage());
            vm->open();
            return vm;
        };
        auto below = timelinePage();
        auto above = timelinePage();
        QCOMPARE(f->router->depth(), 3);

        const int snacks = snackBarCount();
        f->cubit->clearPartDraftListItem(error(message));
        QVERIFY(above->errorShown());
        QVERIFY(!below->errorShown());
        if (snackBar) {
            QCOMPARE(snackBarCount(), snacks + 1);
            QCOMPARE(lastSnackBar()->subtitle(), message);
            QCOMPARE(f->router->depth(), 3);
        } else {
            QCOMPARE(snackBarCount(), snacks);
            QCOMPARE(f->top(), OSAGOErrorRoute::name);
            QCOMPARE(errorPagesIn(*f->router), 1);
            // Pops the error page, so the upper timeline is back on top before it is popped in
            // turn.
            f->router->pop();
        }

        // Back on the lower timeline (its page on top again), the next error is its own.
        QVERIFY(f->router->pop());
        QCOMPARE(f->router->depth(), 2);
        // Loading is reset before the second error, as after any error in these tests. The counts
        // below are totals: two snack bars, or exactly one error page after the first was popped.
        f->cubit->resetLoading();
        f->cubit->clearPartDraftListItem(error(message));
        QVERIFY(below->errorShown());
        QCOMPARE(snackBarCount(), snacks + (snackBar ? 2 : 0));
        QCOMPARE(errorPagesIn(*f->router), snackBar ? 0 : 1);
    }

    // The consent line opens the personal-data document by its alias: a missing or repeated
    // document says something went wrong; a failed opening says nothing.
    void consentLineOpensThePersonalDataDocument_data() {
        QTest::addColumn<QStringList>("aliases");
        QTest::addColumn<bool>("canOpen");
        QTest::addColumn<QStringList>("launched");
        QTest::addColumn<QString>("error");
        const QString personal = QStringLiteral("agreement_personal_data");
        QTest::newRow("one document") << QStringList{"user_agreement", personal} << true
                                      << QStringList{"https://docs.example/1.pdf"} << "";
        QTest::newRow("missing") << QStringList{"user_agreement"} << true << QStringList{} << "exc_something_went_wrong";
        QTest::newRow("repeated") << QStringList{personal, personal} << true << QStringList{} << "exc_something_went_wrong";
        QTest::newRow("cannot be opened") << QStringList{personal} << false << QStringList{} << "exc_checking_net";
    }
    void consentLineOpensThePersonalDataDocument() {
        QFETCH(QStringList, aliases);
        QFETCH(bool, canOpen);
        QFETCH(QStringList, launched);
        QFETCH(QString, error);
        // Each document's address carries its position in the list. In the "one document" row the
        // personal-data document is second, so index 1 is launched.
        QList<DocumentEntity> documents;
        for (int i = 0; i < aliases.size(); ++i)
            documents << document(aliases[i], QStringLiteral("https://docs.example/%1.pdf").arg(i));
        // The documents are loaded in Russian before being handed to the page through m_documents,
        // which the documents() getter reads each time it is called.
        auto data = std::make_shared<DataGlobalCubit>(std::make_shared<FixedDocuments>(documents), f->storage, f->talker);
        waitForTask(data->loadDocuments(QStringLiteral("ru")));
        m_documents = data;
        auto launcher = std::make_shared<RecordingLauncher>();
        // When canOpen is false, the launcher refuses the opening, which must end in the network
        // message and not the generic one.
        launcher->canOpen = canOpen;
        RoutingUtils::setLauncher(launcher);

        auto vm = timeline(f->add(complete()));
        const int snacks = snackBarCount();
        vm->openPrivacyPolicy();
        // QTRY waits for a launch that is expected. The short wait then lets a late launch or
        // snack bar show up, so rows expecting none are also checked after a pause.
        if (!launched.isEmpty()) QTRY_COMPARE(launcher->launched, launched);
        QTest::qWait(20);
        QCOMPARE(launcher->launched, launched);
        QCOMPARE(snackBarCount(), snacks + (error.isEmpty() ? 0 : 1));
        if (!error.isEmpty()) {
            QCOMPARE(lastSnackBar()->kind(), QStringLiteral("error"));
            QCOMPARE(lastSnackBar()->title(), translate(error));
        }
        QCOMPARE(f->router->depth(), 1);
    }

    // A confirmation that gives only the other method's link opens nothing (the chosen method's
    // link only, by this product's rule) and tells the customer.
    void confirmationWithoutTheChosenMethodsLinkTellsTheCustomer_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<OSAGOPaymentEntity>("answer");
        // Each row pairs a chosen method with an answer that carries only the other method's link.
        // The third field is false, so no code screen is involved.
        QTest::newRow("fast payment, a card page only")
            << OSAGOPaymentMethod::sbp << OSAGOPaymentEntity{QStringLiteral("https://pay.example/1"), {}, false};
        QTest::newRow("card, a fast-payment link only")
            << OSAGOPaymentMethod::card << OSAGOPaymentEntity{{}, QStringLiteral("https://qr.example/1"), false};
    }
    void confirmationWithoutTheChosenMethodsLinkTellsTheCustomer() {
        QFETCH(QString, method);
        QFETCH(OSAGOPaymentEntity, answer);
        f->repository->confirmAnswers = {answer};
        OSAGODraftEntity d = payable();
        d.paymentMethod = method;
        auto vm = timeline(f->add(d));
        const int snacks = snackBarCount();
        // The answer offers no link for the chosen method, so the handler opens no page and shows
        // the payment-link error once.
        waitForTask(vm->confirmationHandler());
        QCOMPARE(f->repository->calls.count(QStringLiteral("confirm")), 1);
        QVERIFY(!paymentController());
        QCOMPARE(snackBarCount(), snacks + 1);
        QCOMPARE(lastSnackBar()->kind(), QStringLiteral("error"));
        QCOMPARE(lastSnackBar()->title(), translate("exc_get_link_payment"));
    }

    void confirmationAsksForTheCode() {
        // The first answer's third field is true, which leads to the code screen. The second
        // answer gives a plain-http QR link, which is opened with an https scheme.
        f->repository->confirmAnswers = {OSAGOPaymentEntity{{}, {}, true},
                                         OSAGOPaymentEntity{{}, QStringLiteral("http://qr.example/pay"), {}}};
        auto vm = timeline(f->add(payable()));
        vm->pressButton();
        QCOMPARE(lastSnackBar()->title(), translate("agr_confirm_waiting_text"));
        QTRY_COMPARE(f->top(), OSAGOConfirmationOfPurchaseRoute::name);
        const auto* args = f->router->topPage()->route().args<OSAGOConfirmationOfPurchaseRouteArgs>();
        // The code screen receives the same cubit the timeline works on, so the code it stores
        // lands in this draft.
        QCOMPARE(args->osagoDraftCubit.get().get(), f->cubit.get());
        f->router->pop();
        // args points into the popped route, so it is cleared and not read again.
        args = nullptr;
        // The code screen calls the handler again: now the link opens.
        waitForTask(vm->confirmationHandler());
        QCOMPARE(f->repository->calls.count(QStringLiteral("confirm")), 2);
        QVERIFY(paymentController());
        QCOMPARE(paymentController()->url(), QUrl("https://qr.example/pay"));
    }

    void unsuccessfulPaymentClosesThePage() {
        const int index = f->add(payable());
        auto vm = timeline(index);
        vm->openPaymentPage(QStringLiteral("https://pay.example/1"));
        AppWebViewController* page = paymentController();
        QVERIFY(page);
        FakeWebPageBackend engine;
        // The unsuccessful-payment address closes the web view. The draft is kept, and no dialog
        // opens.
        engine.script = {QUrl("https://pay.example/1"), QUrl("https://pay.example/unsuccessful-payment?orderId=5")};
        const int modals = modalCount();
        page->attach(&engine);
        QCOMPARE(f->router->depth(), 1);
        QCOMPARE(f->count(), 1);
        QCOMPARE(modalCount(), modals);
    }

    void successRemovesTheDraftThePageWasOpenedFor() {
        f->add(complete());
        const int paid = f->add(payable());
        const QString paidId = f->at(paid).id;
        auto vm = timeline(paid);
        // Opened with http, the page loads the same address with https, as the check right after
        // shows.
        vm->openPaymentPage(QStringLiteral("http://pay.example/1"));
        AppWebViewController* page = paymentController();
        QCOMPARE(page->url(), QUrl("https://pay.example/1"));
        // Meanwhile another draft became current: the paid one still goes.
        f->cubit->setCurrentIndex(0);
        FakeWebPageBackend engine;
        engine.script = {QUrl("https://pay.example/1"), QUrl("https://pay.example/ok?orderId=5"),
                         QUrl("https://pay.example/ok?orderId=5")};
        const int modals = modalCount();
        page->attach(&engine);
        QCOMPARE(f->count(), 1);
        QVERIFY(f->at(0).id != paidId);
        QCOMPARE(f->router->depth(), 1);
        QCOMPARE(modalCount(), modals + 1);
        auto* dialog = qobject_cast<ModalHandle*>(OverlayService::instance().modals()->items().last());
        QVERIFY(dialog->content().toString().endsWith(QStringLiteral("OSAGOPaymentSuccessfulDialogBody.qml")));
    }

    void watcherTakesOneAnswer_data() {
        QTest::addColumn<QStringList>("addresses");
        QTest::addColumn<int>("failed");
        QTest::addColumn<int>("paid");
        QTest::addColumn<int>("drafts");
        // Each row gives the failure and success signals counted and the drafts left. Only the
        // first answer counts, and the opening address never counts. The orderId key is matched
        // with its exact case, and only the opening host or the first configured payment-return
        // host may answer.
        QTest::newRow("other pages") << QStringList{"https://pay/1", "https://pay/3ds"} << 0 << 0 << 2;
        QTest::newRow("unsuccessful") << QStringList{"https://pay/unsuccessful-payment"} << 1 << 0 << 2;
        QTest::newRow("success") << QStringList{"https://pay/ok?orderId=1"} << 0 << 1 << 1;
        QTest::newRow("success repeated") << QStringList{"https://pay/ok?orderId=1", "https://pay/ok?orderId=1"} << 0 << 1 << 1;
        QTest::newRow("success then failure") << QStringList{"https://pay/ok?orderId=1", "https://pay/unsuccessful-payment"} << 0 << 1 << 1;
        QTest::newRow("failure then success") << QStringList{"https://pay/unsuccessful-payment", "https://pay/ok?orderId=1"} << 1 << 0 << 2;
        // The page opens at the shop's address, which may carry the order id itself.
        QTest::newRow("opening address never counts") << QStringList{"https://pay/start?orderId=7"} << 0 << 0 << 2;
        QTest::newRow("opening address again never counts")
            << QStringList{"https://pay/start?orderId=7", "https://pay/3ds", "https://pay/start?orderId=7"} << 0 << 0 << 2;
        // The shop spells the key one way; the shared watcher's default ignores case.
        QTest::newRow("order id in other case") << QStringList{"https://pay/ok?orderid=1"} << 0 << 0 << 2;
        // Same host as the opening address, but another path, so the order id now counts as a
        // success.
        QTest::newRow("a later address counts") << QStringList{"https://pay/start?orderId=7", "https://pay/ok?orderId=7"} << 0 << 1 << 1;
        // Another site the page passes through cannot answer for the shop; the insurer's can.
        QTest::newRow("another site's order id") << QStringList{"https://elsewhere.example/ok?orderId=7"} << 0 << 0 << 2;
        QTest::newRow("another site's failure") << QStringList{"https://elsewhere.example/unsuccessful-payment"} << 0 << 0 << 2;
        QTest::newRow("the insurer's host")
            << QStringList{"https://" + QString::fromUtf8(build_settings::paymentReturnHosts).section(QLatin1Char(','), 0, 0) + "/ok?orderId=7"}
            << 0 << 1 << 1;
    }
    void watcherTakesOneAnswer() {
        QFETCH(QStringList, addresses);
        QFETCH(int, failed);
        QFETCH(int, paid);
        QFETCH(int, drafts);
        const int first = f->add(payable());
        f->add(complete());
        const QString id = f->at(first).id;
        std::unique_ptr<PaymentReturnWatcher> watcher(
            OSAGOPaymentPage::watcher(*f->cubit, id, QUrl(QStringLiteral("https://pay/start?orderId=7"))));
        QSignalSpy failures(watcher.get(), &PaymentReturnWatcher::failed);
        QSignalSpy successes(watcher.get(), &PaymentReturnWatcher::succeeded);
        for (const QString& a : addresses) watcher->pageStarted(a);
        QCOMPARE(failures.size(), failed);
        QCOMPARE(successes.size(), paid);
        QCOMPARE(f->count(), drafts);
        // On success the paid draft's id is no longer found in the state.
        if (paid) QVERIFY(!f->cubit->state().indexOfDraft(id));
    }

    void paymentMethodChoice() {
        auto vm = timeline(f->add(payable()));
        // Options are chosen by their translated labels. The second label sets the card method and
        // option 1, and the first sets the fast-payment method.
        QCOMPARE(vm->selectedPaymentOption(), 0);
        vm->choosePaymentMethod(translate("osago_payment_2"));
        QCOMPARE(vm->currentDraft().paymentMethod, OSAGOPaymentMethod::card);
        QCOMPARE(vm->selectedPaymentOption(), 1);
        QCOMPARE(vm->button().label, translate("pay"));
        vm->choosePaymentMethod(translate("osago_payment_1"));
        QCOMPARE(vm->currentDraft().paymentMethod, OSAGOPaymentMethod::sbp);
    }

    // The code screen's action: an empty code stores nothing; a code is stored as typed, the screen
    // closes and the confirmation runs again, once however often the button is pressed.
    void codeIsStoredOnce() {
        OSAGODraftEntity d = payable();
        // The third field is true, as after a confirmation that asked for the code. Storing a code
        // sets it back to false.
        d.osagoPaymentEntity = OSAGOPaymentEntity{{}, {}, true};
        const int index = f->add(d);
        int closes = 0, taps = 0;
        // The second callback counts taps and the third counts closes. The e-mail shown comes from
        // the draft's data.
        OSAGOConfirmationOfPurchaseController code(f->cubit.get(), [&] { ++taps; }, [&] { ++closes; });
        QCOMPARE(code.email(), QStringLiteral("ivanov@example.ru"));
        QVERIFY(!code.confirm(QString()));
        QVERIFY(!f->at(index).emailValidCode);
        QCOMPARE(closes + taps, 0);
        // The code is stored exactly as typed, spaces included. Any later confirm returns false
        // and changes nothing, so each callback runs once.
        QVERIFY(code.confirm(QStringLiteral(" 12 34 ")));
        QVERIFY(!code.confirm(QStringLiteral("5678")));
        QCOMPARE(f->at(index).emailValidCode, std::optional<QString>(QStringLiteral(" 12 34 ")));
        QCOMPARE(f->at(index).osagoPaymentEntity, std::optional(OSAGOPaymentEntity{{}, {}, false}));
        QCOMPARE(closes, 1);
        QCOMPARE(taps, 1);
    }

    void backEndsTheLoading() {
        auto vm = timeline(f->add(complete()));
        (void)f->router->push(OSAGOTimelineRoute({.index = 0}));
        f->repository->calcDelay = 1min;
        vm->pressButton();
        QVERIFY(vm->waiting());
        QTRY_COMPARE(f->repository->calls.count(QStringLiteral("calc")), 1); // the subjects are registered first
        // Back ends waiting and pops the page while the calculation is still pending.
        vm->back();
        QVERIFY(!vm->waiting());
        QCOMPARE(f->router->depth(), 1);
        // The answer in flight is still stored; no further round follows.
        f->clock.advance(2min);
        QCOMPARE(f->repository->calls.count(QStringLiteral("calc")), 1);
        QVERIFY(!vm->waiting());
    }
};

// Runs the tests without a GUI application. QTRY polling and deferred work still get an event
// loop.
QTEST_GUILESS_MAIN(TestOSAGOTimelineModel)
#include "tst_osago_timeline_model.moc"
