// One purchase from end to end, drawn offscreen against the loopback back end: a complete draft
// is calculated (two calculations at once, then polling until the premium), the document photos
// are taken and uploaded, the e-mail code is entered, and the payment page (fake engine) reports
// success: the draft is gone, the root screen shows and the success dialog is on top.

#include "features/osago/osago_module.h"
#include "foundation/presentation/widgets/app_web_view_page.h"
#include "foundation/routing/route_page.h"
#include "foundation/di/service_locator.h"
#include "features/osago/domain/osago_attach_document_cubit.h"
#include "features/osago/presentation/osago_flow_screens.h"
#include "features/osago/presentation/timeline/osago_payment_page.h"
#include "flow_fixture.h"
#include "screen_helpers.h"
#include "libs/app_web_view/app_web_view_controller.h"
#include "libs/uikit/screen_adaptation.h"
#include "tests/support/fake_web_page_backend.h"
#include "tests/support/log_capture.h"
#include "tests/support/screen_test.h"
#include "features/osago/osago_routes.h"

#include <QTemporaryDir>


using namespace flow_fixture;
using namespace screen_test;
using namespace screen_helpers;
using namespace std::chrono_literals;

namespace {
// Any value that is not a JSON string, such as a number or null, becomes an empty QString, so the
// comparisons below fail on it.
QString text(const boost::json::value& v) {
    return v.is_string() ? QString::fromStdString(std::string(v.get_string())) : QString();
}
} // namespace

class TestOSAGOCheckoutFlow : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // Drives the overlay animations (sheets and the success dialog); it moves only when the test
    // advances it.
    VirtualClock m_overlayClock;
    TalkerService m_talker;

private slots:
    void initTestCase() {
        screen_test::setUp();
        QVERIFY(m_dir.isValid());
        ScreenAdaptation::instance().setScreenSize(QSizeF(375, 812));
        OverlayService::instance().setClock(&m_overlayClock);
        // An empty URL leaves the payment page without an engine view until the test attaches
        // FakeWebPageBackend below.
        OSAGOPaymentPage::setEngineViewForTests(QUrl()); // the test attaches its own engine
        m_talker.setEchoToStderr(false);
    }
    void init() { screen_test::failOnWarnings(); }

    void purchaseFromDraftToPayment() {
        LogCapture logs;
        Backend b;
        logs.watch(b.talker);
        logs.watch(m_talker);
        OSAGOFlowScreens::setClock(&b.clock);
        const QString subject = QStringLiteral(R"({"data":{"Answer":{"Subject":{"SubjectId":"%1"}}}})");
        int subjects = 0;
        b.server.on("POST", "/api/v1/ais/subjEdit", TestBackend::Handler([&](const TestBackend::Request&) {
            // The counter gives each registered person its own subject id: 501, 502, 503.
            return TestBackend::json(subject.arg(++subjects + 500).toUtf8());
        }));
        // The first two calculations return only the contract, which sends the flow back to
        // polling; the third adds the premium, which ends the wait.
        b.server.onSequence("POST", "/api/v1/ais/vadEdode/agrCalc",
                            {jsonText(R"({"data":{"Answer":{"Contract":{"ContractId":"K-9"}}}})"),
                             jsonText(R"({"data":{"Answer":{"Contract":{"ContractId":"K-9"}}}})"),
                             jsonText(R"({"data":{"Answer":{"Contract":{"ContractId":"K-9"},"Calc":{"PremiumSum":"9100","OsagoPrem":"9050.5"}}}})")});
        b.server.on("POST", "/api/v1/ais/set-scan-list",
                    jsonText(R"({"data":{"Answer":{"Scans":{"Scan":[{"DocId":"101","DocName":"Паспорт"},{"DocId":"202","DocName":"СТС"}]}}}})"));
        b.server.on("POST", "/api/v1/ais/set-scan-data", jsonText(R"({"data":{}})"));
        // The first confirmation asks for e-mail validation; the second carries a URL-encoded QR
        // link, which must reach the web view decoded.
        b.server.onSequence("POST", "/api/v1/ais/agrConfirm",
                            {jsonText(R"({"data":{"email_validation":true}})"),
                             jsonText(R"({"data":{"Answer":{"QRText":"http%3A%2F%2Fqr.example.ru%2Fpay%3Fid%3D7"}}})")});

        InMemorySecureStorage storage;
        auto picker = std::make_shared<QueuedPicker>();
        auto drafts = std::make_shared<OSAGODraftCubit>(b.repository, storage, m_talker, b.clock);
        // The locator is emptied before registering so that no holder from an earlier test is
        // found; the OSAGO helpers are installed after the draft cubit is in place.
        locator().reset();
        locator().registerSingleton<OSAGODraftCubit>(drafts);
        installOSAGOHelpers();
        locator().registerSingleton<OSAGOAttachDocumentCubit>(std::make_shared<OSAGOAttachDocumentCubit>(b.repository, picker));
        RouterWindow app;
        QVERIFY(app.open());
        AppAutoRouter& router = *app.router;
        QQuickWindow* window = app.window();
        QQuickItem* view = findItem(window->contentItem(), QStringLiteral("routerView"));
        QVERIFY(view);
        // Screens below the top one keep their items: look on the top screen only.
        auto current = [&] { return view->property("currentItem").value<QQuickItem*>(); };
        auto item = [&](const QString& name) { return findItem(current(), name); };
        auto anywhere = [&](const QString& name) { return findItem(window->contentItem(), name); };
        // Waits up to 3 seconds for the item (on the top screen, or anywhere when onScreen is
        // false), then scrolls it into view and waits for it to stop moving before tapping.
        auto press = [&](const QString& name, bool onScreen = true) {
            QQuickItem* target = nullptr;
            QVERIFY2(QTest::qWaitFor([&] {
                target = onScreen ? item(name) : anywhere(name);
                return target && target->isVisible() && target->width() > 0;
            }, 3000), qPrintable(name));
            QVERIFY(settled(target));
            scrollIntoView(target);
            QVERIFY(settled(target));
            tap(window, target);
        };
        auto onTop = [&](const QString& screenName) {
            return QTest::qWaitFor([&] { return current() && current()->objectName() == screenName && current()->isVisible(); }, 3000);
        };

        // A complete draft, opened from its card.
        OSAGODraftEntity draft = fullDraft(QStringLiteral("e2e"));
        // The policy starts ten days after the back end clock's today.
        draft.osagoPolicyParametersEntity = policyStarting(b.clock.today().addDays(10));
        drafts->addNewListItemAndSetCurrentIndex();
        drafts->updateDraftListItem(allParts(draft));
        // The id is kept to check at the end that this draft was removed.
        const QString draftId = drafts->getCurrentDraftItem().id;
        (void)router.push(OSAGOTimelineRoute({.index = 0}));
        QVERIFY(onTop(QStringLiteral("OSAGOTimelineScreen")));

        // Calculate: persons registered, two calculations at once, then one every 5 seconds.
        press(QStringLiteral("timelineButton"));
        QTRY_COMPARE(b.server.requestsTo("/api/v1/ais/vadEdode/agrCalc").size(), 2);
        QVERIFY(drafts->state().isWaiting());
        // Three subjects are registered, one for the insured person and one for each of the two
        // drivers.
        QCOMPARE(b.server.requestsTo("/api/v1/ais/subjEdit").size(), 3); // the insured and two drivers
        // The pause starts once the second answer is read, not when the request is seen.
        QTRY_VERIFY(b.clock.sleepers() > 0);
        // Five seconds is the polling pause, so advancing by that much releases exactly one more
        // calculation.
        b.clock.advance(5s);
        QTRY_COMPARE(b.server.requestsTo("/api/v1/ais/vadEdode/agrCalc").size(), 3);
        QTRY_VERIFY(!drafts->state().isWaiting());
        const auto calcs = b.server.requestsTo("/api/v1/ais/vadEdode/agrCalc");
        // The first calculation has no contract yet; later ones send the K-9 returned by the
        // earlier answer.
        QVERIFY(!calcs[0].json().as_object().contains("contract_id"));
        QCOMPARE(text(calcs[1].json().at("contract_id")), QStringLiteral("K-9"));
        QCOMPARE(text(calcs[2].json().at("contract_id")), QStringLiteral("K-9"));
        // The price shown is OsagoPrem (9050.5), not PremiumSum (9100).
        QTRY_COMPARE(findItem(item("bottomButton"), "priceSum")->property("text").toString(), QStringLiteral("9050.5"));
        QCOMPARE(item(QStringLiteral("timelineButton"))->property("text").toString(), translate("attach_documents"));
        QVERIFY(item(QStringLiteral("methodPayment"))->isVisible());

        // Photos: the back office asks for two documents; one photo is enough.
        press(QStringLiteral("timelineButton"));
        QVERIFY(onTop(QStringLiteral("OSAGOAttachPhotoScreen")));
        QTRY_VERIFY(item(QStringLiteral("documentBox1")));
        QImage photo(40, 30, QImage::Format_RGB32);
        photo.fill(Qt::darkCyan);
        const QString photoFile = m_dir.filePath(QStringLiteral("passport.jpg"));
        photo.save(photoFile, "JPEG");
        picker->files = {photoFile};
        auto& photos = locator().ref<OSAGOAttachDocumentCubit>();
        QObject* controller = current()->property("controller").value<QObject*>();
        // The photo is added through the controller's addPhoto with the camera label and document
        // index 0, which skips the picker sheet; the queued picker then returns photoFile.
        QMetaObject::invokeMethod(controller, "addPhoto", Q_ARG(QString, translate("take_a_photo")), Q_ARG(int, 0));
        // Index 0 is the first document the scan list returned, DocId 101.
        QTRY_COMPARE(photos.state().addedDocuments[0].imageType, QStringLiteral("101"));
        press(QStringLiteral("confirmButton"));
        QTRY_COMPARE(router.topPage()->routeName(), OSAGOTimelineRoute::name);
        // The root page is below, so a depth of 2 means the photo screen returned to the existing
        // timeline and did not push a new one.
        QCOMPARE(router.depth(), 2); // back on the timeline below, not a second one
        QVERIFY(onTop(QStringLiteral("OSAGOTimelineScreen")));
        QTRY_COMPARE(item(QStringLiteral("timelineButton"))->property("text").toString(),
                     translate("pay") + " " + translate("payment_spb_short"));

        // Pay: the photo goes up, the back office wants the e-mail code.
        press(QStringLiteral("timelineButton"));
        QTRY_COMPARE(router.topPage()->routeName(), OSAGOConfirmationOfPurchaseRoute::name);
        const auto uploads = b.server.requestsTo("/api/v1/ais/set-scan-data");
        QCOMPARE(uploads.size(), 1);
        QCOMPARE(text(uploads[0].json().at("doc_id")), QStringLiteral("101"));
        QCOMPARE(text(uploads[0].json().at("contract_id")), QStringLiteral("K-9"));
        // The upload carries the photo's content, which must not be empty.
        QVERIFY(!text(uploads[0].json().at("file_data")).isEmpty());
        QVERIFY(onTop(QStringLiteral("OSAGOConfirmationOfPurchaseScreen")));

        press(QStringLiteral("codeField"));
        typeText(window, QStringLiteral("4321"));
        press(QStringLiteral("confirmButton"));

        // The code goes with the next confirmation; its QR link opens the payment page over https.
        QTRY_COMPARE(b.server.requestsTo("/api/v1/ais/agrConfirm").size(), 2);
        const auto confirms = b.server.requestsTo("/api/v1/ais/agrConfirm");
        // The first confirmation goes out without a code; only the one sent after the code is
        // typed carries it.
        QVERIFY(!confirms[0].json().as_object().contains("email_valid_code"));
        QCOMPARE(text(confirms[1].json().at("email_valid_code")), QStringLiteral("4321"));
        QCOMPARE(text(confirms[1].json().at("type_pay")), QStringLiteral("cTypePaySBPElplat"));
        QTRY_VERIFY(router.topPage()->component() == AppWebViewPage::url());
        auto* page = router.topPage()->properties().value(QStringLiteral("controller")).value<AppWebViewController*>();
        QVERIFY(page);
        QCOMPARE(page->url(), QUrl(QStringLiteral("https://qr.example.ru/pay?id=7")));
        QVERIFY(onTop(QStringLiteral("AppWebView")));

        FakeWebPageBackend payment;
        payment.script = {QUrl("https://qr.example.ru/pay?id=7"), QUrl("https://bank.example.ru/3ds"),
                          QUrl("https://qr.example.ru/success?orderId=77"), QUrl("https://qr.example.ru/success?orderId=77")};
        page->attach(&payment);

        // Depth 1 leaves only the root page.
        QTRY_COMPARE(router.depth(), 1);
        QVERIFY(!drafts->state().indexOfDraft(draftId));
        QCOMPARE(drafts->state().draftCount(), 0);
        QTRY_VERIFY(anywhere(QStringLiteral("OSAGOPaymentSuccessfulDialog")));
        // Waits for the fade-in so that the OK button is visible and settled when pressed.
        QTest::qWait(300); // the dialog fades in
        press(QStringLiteral("dialogActionok"), false);
        // Runs the dialog's close animation on the overlay clock.
        m_overlayClock.advance(1s);
        QTRY_VERIFY(!anywhere(QStringLiteral("OSAGOPaymentSuccessfulDialog")));

        // The window is closed before the locator is reset, because the screens take their holders
        // from it.
        app.close();
        locator().reset();
        OSAGOFlowScreens::setClock(nullptr);
        QVERIFY2(warnings().isEmpty(), qPrintable(warnings().join('\n')));
        // No passport number or e-mail code the purchase used reached any log line.
        const QStringList leaks = logs.leaks({QStringLiteral("123456"), QStringLiteral("654321"), QStringLiteral("4321")});
        QVERIFY2(leaks.isEmpty(), qPrintable(leaks.join('\n')));
    }
};

// Builds the test application and runs every private slot, initTestCase first and init before each
// test.
QTEST_MAIN(TestOSAGOCheckoutFlow)
#include "tst_osago_checkout_flow.moc"
