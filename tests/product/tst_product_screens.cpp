// The travel e-mail code page and the payment page offscreen, through the real route table and
// overlay, on the fake travel repository and the fake page backend. Every test fails on any QML
// warning.

#include "foundation/data/storage/storage_keys.h"
#include "foundation/localization/localization.h"
#include "foundation/presentation/modals/overlay_service.h"
#include "foundation/presentation/widgets/app_web_view_page.h"
#include "foundation/routing/app_auto_router.h"
#include "features/product/product_routes.h"
#include "foundation/routing/route_page.h"
#include "foundation/routing/routing_utils.h"
#include "foundation/routing/screen_registry.h"
#include "foundation/di/service_locator.h"
#include "foundation/presentation/kit/web_view_payment.h"
#include "features/product/domain/product_draft_cubit.h"
#include "libs/app_web_view/app_web_view_controller.h"
#include "libs/talker_service/talker_service.h"
#include "tests/product/travel_app.h"
#include "tests/support/fake_product_repository.h"
#include "tests/support/fake_web_page_backend.h"
#include "tests/support/qml_warnings.h"
#include "tests/support/in_memory_secure_storage.h"
#include "tests/support/recording_launcher.h"
#include "tests/support/travel_samples.h"
#include "tests/support/virtual_clock.h"

#include <QDir>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QtTest>

using namespace travel_screens;

namespace {
QString translated(const char* key) { return translate(QString::fromLatin1(key)); }

// Builds the calculation the fake repository hands back from `confirm`. `askAgain` fills
// `emailValidate`, and `wrongCodeStaysWithTheCodeTyped` uses true to mean the code was rejected.
// `rightCodeOpensTheChosenMethodsPage` builds its expected push result with the same helper, so
// both sides of that comparison have the same shape.
ProductCalcEntity answer(const QString& url, const QString& qr, bool askAgain = false) {
    ProductCalcEntity c;
    c.paymentUrl = url;
    c.qrText = qr;
    c.emailValidate = askAgain;
    return c;
}
} // namespace

// Each test gets a fresh `TravelApp`: `init` creates it and `cleanup` destroys it. The field tests
// only need one QML component, so they build their own engine through `showWindow` and leave the
// app untouched.
class TestProductScreens : public QObject {
    Q_OBJECT
    std::unique_ptr<TravelApp> m_app;
    // Dereferences without a check, so it is valid only between `init` and `cleanup`.
    TravelApp& app() { return *m_app; }

    // A window of `items` (QML under a 375-wide window with the app's module) made into `window`,
    // shown; null when it cannot be shown.
    static QQuickWindow* showWindow(QQmlEngine& engine, std::unique_ptr<QObject>& window, const QByteArray& items,
                                    int height = 200) {
        // The source is the three imports, then a `Window` with a fixed width of 375 and the given
        // height, with `items` pasted in as its children. For example, a height of 300 gives
        // "width: 375; height: 300".
        const QByteArray qml = "import QtQuick\nimport QtQuick.Window\nimport Marlevo\nWindow {\nwidth: 375; height: "
                               + QByteArray::number(height) + "\n" + items + "\n}\n";
        // `window` owns whatever is created, so resetting it deletes the window of an earlier
        // call. If the root object is not a `QQuickWindow`, the cast below yields null and so does
        // the function.
        window.reset(screen_test::create(engine, qml));
        auto* quick = qobject_cast<QQuickWindow*>(window.get());
        if (!quick) return nullptr;
        quick->show();
        // `qWaitForWindowExposed` returns false once its timeout passes. A window that never
        // renders therefore comes back as null, and the caller's `QVERIFY(quick)` fails.
        return QTest::qWaitForWindowExposed(quick) ? quick : nullptr;
    }

    // Opens the e-mail page of a checkout draft; the page's push result lands in `result`.
    void openCodePage(const QString& id, std::shared_ptr<std::optional<QVariant>> result) {
        // A failing `QVERIFY` here returns only from this helper. The test is already marked
        // failed, but its body carries on.
        QVERIFY(app().show());
        // `push` yields a task that completes with whatever the code page pops with.
        auto push = app().router->push(ProductConfirmationOfPurchaseRoute({.id = id}));
        // No captures: the coroutine outlives this function's locals.
        auto wait = [](QCoro::Task<QVariant> task, std::shared_ptr<std::optional<QVariant>> out) -> QCoro::Task<> {
            *out = co_await task;
        };
        // The task is started but not awaited here. When the page pops, it writes into the shared
        // optional, and the tests poll that optional with `QTRY_VERIFY(result->has_value())`. The
        // shared pointer keeps the slot alive for as long as the coroutine holds it.
        wait(std::move(push), result);
        // The confirm button appearing is taken as the sign that the pushed page has been built.
        QTRY_VERIFY(app().item(QStringLiteral("confirmButton")));
        QTest::qWait(300); // the push transition ends before anything is tapped
    }

private slots:
    void initTestCase() {
        // Runs once before all tests and fixes the language to English for every translated text
        // compared below.
        screen_test::setUp(QStringLiteral("en"));
    }
    void init() {
        // Armed before the app is created, so warnings raised while it is being built also fail
        // the test.
        screen_test::failOnWarnings();
        m_app = std::make_unique<TravelApp>();
    }
    void cleanup() {
        m_app.reset();
        // Objects released with `deleteLater` during teardown are only destroyed by this flush.
        // Without it, warnings they emit would land in the next test instead of being checked
        // here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        VERIFY_NO_QML_WARNINGS();
    }

    void emptyCodeSendsNothing() {
        // `checkoutDraft` returns the id of a draft that is ready to pay. The payment method
        // passed in is the one the code page later acts on.
        const QString id = app().checkoutDraft(ProductPaymentType::cTypePaySberbank);
        auto result = std::make_shared<std::optional<QVariant>>();
        openCodePage(id, result);
        // The explanation has to name the policyholder's e-mail from the samples, i.e. the address
        // the code was sent to.
        QCOMPARE(app().item(QStringLiteral("codeExplanation"))->property("text").toString().contains(
                     travel_samples::policyholder().email),
                 true);
        app().screenshot(QStringLiteral("product_confirmation_of_purchase"));
        // With nothing typed, the tap must set the field error, never call the repository, and
        // leave the code page on top.
        app().tap(QStringLiteral("confirmButton"));
        QTRY_VERIFY(app().item(QStringLiteral("codeField"))->property("hasError").toBool());
        QCOMPARE(app().item(QStringLiteral("codeField"))->property("errorText").toString(),
                 translated("error_empty_field"));
        // `count` reports how many times the fake repository's `confirm` was called.
        QCOMPARE(app().repository->count(QStringLiteral("confirm")), 0);
        QCOMPARE(app().topName(), ProductConfirmationOfPurchaseRoute::name);
    }

    // The travel bar names the product and leaves the flow after asking; the draft stays.
    void outAsksThenLeavesKeepingTheDraft() {
        const QString id = app().checkoutDraft(ProductPaymentType::cTypePaySberbank);
        auto result = std::make_shared<std::optional<QVariant>>();
        openCodePage(id, result);
        QCOMPARE(app().item(QStringLiteral("appBarTitle"))->property("text").toString(), translated("traveler"));
        app().tap(QStringLiteral("productOutAction"));
        QTRY_VERIFY(app().item(QStringLiteral("ProductOutDialog")));
        QTest::qWait(300);
        app().screenshot(QStringLiteral("product_out_dialog"));
        // The first round cancels the dialog, which must close it and leave the code page in
        // place.
        app().tap(QStringLiteral("dialogActioncancel"));
        QTRY_VERIFY(!app().item(QStringLiteral("ProductOutDialog")));
        QCOMPARE(app().topName(), ProductConfirmationOfPurchaseRoute::name);

        app().tap(QStringLiteral("productOutAction"));
        QTRY_VERIFY(app().item(QStringLiteral("ProductOutDialog")));
        QTest::qWait(300);
        app().tap(QStringLiteral("dialogActionout"));
        // Depth 1 means the whole purchase flow was popped back to the root page. Leaving must
        // neither delete the draft nor confirm anything.
        QTRY_COMPARE(app().router->depth(), 1);
        QVERIFY(app().drafts->draft(id));
        QCOMPARE(app().repository->count(QStringLiteral("confirm")), 0);
    }

    void wrongCodeStaysWithTheCodeTyped() {
        const QString id = app().checkoutDraft(ProductPaymentType::cTypePaySberbank);
        // `emailValidate` is true, so the fake answers that the code must be asked for again.
        app().repository->confirm.answer = answer({}, {}, true);
        auto result = std::make_shared<std::optional<QVariant>>();
        openCodePage(id, result);
        // The eye shows the code without losing it.
        QVERIFY(typeInto(app().quick(), QStringLiteral("codeField"), QStringLiteral("1234")));
        // The form field exposes its inner text input through a `field` property. `echoMode` 2 is
        // Password and 0 is Normal.
        auto* input = app().item(QStringLiteral("codeField"))->property("field").value<QQuickItem*>();
        QCOMPARE(input->property("echoMode").toInt(), 2); // TextInput.Password
        app().tap(QStringLiteral("obscureButton"));
        QTRY_COMPARE(input->property("echoMode").toInt(), 0);
        QCOMPARE(textOf(app().quick(), QStringLiteral("codeField")), QStringLiteral("1234"));

        app().tap(QStringLiteral("confirmButton"));
        QTRY_VERIFY(bannerTitled(translated("not_valid_email_code")));
        // `codes` records each code passed to `confirm`: exactly one call, carrying the typed
        // "1234".
        QCOMPARE(app().repository->codes, (QList<std::optional<QString>>{QStringLiteral("1234")}));
        QCOMPARE(app().topName(), ProductConfirmationOfPurchaseRoute::name);
        // The page never popped, so the pushed task has produced no result.
        QVERIFY(!result->has_value());
        // Waits until the button is present again before checking that the typed code survived the
        // round trip.
        QTRY_VERIFY(app().item(QStringLiteral("confirmButton")));
        QCOMPARE(textOf(app().quick(), QStringLiteral("codeField")), QStringLiteral("1234"));
        // A rejected code must not open any payment page.
        QCOMPARE(app().webPages(), 0);
    }

    // The right code: the page pops with the calculation, the card page of the chosen method
    // opens (only it), and paying removes that draft even when another one became current.
    void rightCodeOpensTheChosenMethodsPage_data() {
        // Each row gives the draft's method, the two links in the answer and the link expected to
        // open. The chosen method's own link wins: a card opens `url` and fast payment opens `qr`.
        // When that link is empty, the other one is used: fast payment without QR text opens the
        // card URL, and a card without a URL opens the QR address.
        QTest::addColumn<int>("method");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("qr");
        QTest::addColumn<QString>("opened");
        const QString card = QStringLiteral("https://pay.example/form?id=1");
        const QString qr = QStringLiteral("https://qr.example/pay/1");
        QTest::newRow("card") << int(ProductPaymentType::cTypePaySberbank) << card << qr << card;
        QTest::newRow("fast payment") << int(ProductPaymentType::cTypePaySBPElplat) << card << qr << qr;
        QTest::newRow("fast payment without QR text") << int(ProductPaymentType::cTypePaySBPElplat) << card << QString() << card;
        QTest::newRow("card without URL") << int(ProductPaymentType::cTypePaySberbank) << QString() << qr << qr;
    }
    void rightCodeOpensTheChosenMethodsPage() {
        QFETCH(int, method);
        QFETCH(QString, url);
        QFETCH(QString, qr);
        QFETCH(QString, opened);
        const QString id = app().checkoutDraft(ProductPaymentType(method));
        app().repository->confirm.answer = answer(url, qr);
        auto result = std::make_shared<std::optional<QVariant>>();
        openCodePage(id, result);
        QVERIFY(typeInto(app().quick(), QStringLiteral("codeField"), QStringLiteral("4711")));
        app().tap(QStringLiteral("confirmButton"));

        QTRY_VERIFY(result->has_value());
        // The page pops with exactly the calculation the repository returned.
        QCOMPARE(result->value().value<ProductCalcEntity>(), answer(url, qr));
        QTRY_VERIFY(app().paymentPage());
        QCOMPARE(app().paymentPage()->url(), QUrl(opened));
        // `webPages` counts payment pages opened; the other method's page must not open as well.
        QCOMPARE(app().webPages(), 1);
        // The last draft the repository received is this page's own draft.
        QCOMPARE(app().repository->drafts.last().id, id);

        // Another draft is current meanwhile; paying still removes the page's own draft.
        app().drafts->initialDraft(false, ProductType::agrTravelb2c);
        // `initialDraft` has just made a new draft current. Its id is kept to prove that paying
        // leaves it alone.
        const QString other = app().drafts->currentDraft().id;
        FakeWebPageBackend payment;
        payment.script = {QUrl(opened), QUrl(opened).resolved(QUrl(QStringLiteral("/successful-payment")))};
        app().paymentPage()->attach(&payment);
        QTRY_VERIFY(bannerTitled(translated("payment_was_successful")));
        QTRY_COMPARE(app().router->depth(), 1);
        // Only the page's own draft is removed; the other one stays and is still current.
        QVERIFY(!app().drafts->draft(id));
        QVERIFY(app().drafts->draft(other));
        QCOMPARE(app().drafts->currentDraft().id, other);
    }

    // The code was taken but the answer has no link of either method: the page closes with the
    // calculation and the customer reads why nothing opens.
    void rightCodeWithoutALinkShowsTheError() {
        const QString id = app().checkoutDraft(ProductPaymentType::cTypePaySberbank);
        // Both links are empty, so neither method has anything to open.
        app().repository->confirm.answer = answer(QString(), QString());
        auto result = std::make_shared<std::optional<QVariant>>();
        openCodePage(id, result);
        QVERIFY(typeInto(app().quick(), QStringLiteral("codeField"), QStringLiteral("4711")));
        app().tap(QStringLiteral("confirmButton"));
        // The code page still pops with the calculation before the error banner shows.
        QTRY_VERIFY(result->has_value());
        QTRY_VERIFY(bannerTitled(translated("exc_get_link_payment")));
        // A short wait so that a payment page opened late would still be counted below.
        QTest::qWait(100);
        QCOMPARE(app().webPages(), 0);
        // Depth 1 means the code page is gone and no payment page replaced it. The draft is kept
        // because nothing was paid.
        QCOMPARE(app().router->depth(), 1);
        QVERIFY(app().drafts->draft(id));
    }

    void paymentPageAnswers_data() {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QStringList>("addresses");
        // "closed" means the page popped without paying, and "paid" means it popped with one
        // success callback and one banner. "stays" means the page is still open, and "bank" means
        // it popped after handing the last address to the launcher.
        QTest::addColumn<QString>("outcome"); // "closed", "paid", "stays", "bank"
        const QString form = QStringLiteral("https://pay.example/form?id=1");
        QTest::newRow("failure closes") << form
                                        << QStringList{form, QStringLiteral("https://pay.example/unsuccessful-payment")}
                                        << "closed";
        // Two success addresses in a row must still give one callback and one banner.
        QTest::newRow("success once")
            << form
            << QStringList{form, QStringLiteral("https://pay.example/successful-payment"),
                           QStringLiteral("https://pay.example/successful-payment?again=1")}
            << "paid";
        // An address with a session path parameter, and one that carries the success marker only
        // in its query, must both leave the page open.
        QTest::newRow("session id is no success")
            << form << QStringList{form, QStringLiteral("https://pay.example/pay;jsessionid=A1B2")} << "stays";
        QTest::newRow("marker in the query is no success")
            << form << QStringList{form, QStringLiteral("https://pay.example/pay?back=successful-payment")} << "stays";
        QTest::newRow("http link opens as https")
            << QStringLiteral("http://pay.example/form?id=1")
            << QStringList{form, QStringLiteral("https://pay.example/successful-payment")} << "paid";
        const QString bank = QStringLiteral("https://bank.example/pay?bank=sber&id=1");
        // A bank address goes out to the platform launcher whether it is the first page, a
        // redirect, or reached after other shop pages.
        QTest::newRow("bank page goes to the platform") << bank << QStringList{bank} << "bank";
        QTest::newRow("redirect to a bank page goes to the platform") << form << QStringList{form, bank} << "bank";
        QTest::newRow("bank page after the shop's pages")
            << form << QStringList{form, QStringLiteral("https://shop.example/pay?step=2"), bank} << "bank";
        // The same bank address over `http` is not handed out, and the page stays open.
        QTest::newRow("bank page that is not https stays in the page")
            << form << QStringList{form, QStringLiteral("http://bank.example/pay?bank=sber&id=1")} << "stays";
    }
    void paymentPageAnswers() {
        QFETCH(QString, link);
        QFETCH(QStringList, addresses);
        QFETCH(QString, outcome);
        QVERIFY(app().show());
        // Shared so the coroutine can update them after `open` has returned.
        auto callbacks = std::make_shared<int>(0);
        auto closed = std::make_shared<bool>(false);
        // Parameters are taken by value and nothing is captured, for the same reason as in
        // `openCodePage`.
        auto open = [](StackRouter& router, QString l, std::shared_ptr<int> count, std::shared_ptr<bool> done) -> QCoro::Task<> {
            std::function<void()> onPaid = [count] { ++*count; };
            auto page = showWebViewPayment(router, std::move(l), std::move(onPaid));
            // The await finishes when the payment page leaves the stack; only then is `done` set.
            co_await page;
            *done = true;
        };
        open(*app().router, link, callbacks, closed);
        QTRY_VERIFY(app().paymentPage());
        QCOMPARE(app().paymentPage()->url().scheme(), QStringLiteral("https"));
        app().screenshot(QStringLiteral("product_payment_page"));
        FakeWebPageBackend payment;
        // The fake backend visits these addresses in order once it is attached.
        for (const QString& a : addresses) payment.script << QUrl(a);
        app().paymentPage()->attach(&payment);

        // For "stays", 200 ms with no callback and no banner stands in for "never". The early
        // return skips the close checks.
        if (outcome == QLatin1String("stays")) {
            QTest::qWait(200);
            QVERIFY(app().paymentPage());
            QCOMPARE(*callbacks, 0);
            QCOMPARE(bannerCount(), 0);
            return;
        }
        QTRY_VERIFY(*closed);
        QCOMPARE(app().router->depth(), 1);
        if (outcome == QLatin1String("paid")) {
            QTRY_VERIFY(bannerTitled(translated("payment_was_successful")));
            QTest::qWait(100);
            // The callback count and the banner count are checked after a pause, so a late second
            // success would still be caught.
            QCOMPARE(*callbacks, 1);
            QCOMPARE(bannerCount(), 1);
        } else {
            QCOMPARE(*callbacks, 0);
            QVERIFY(!bannerTitled(translated("payment_was_successful")));
        }
        // The bank's address is the last one the page started.
        if (outcome == QLatin1String("bank")) QTRY_COMPARE(app().launcher->launched, QStringList{addresses.last()});
        else QCOMPARE(app().launcher->launched, QStringList());
    }

    // The date mode of the travel field: the placeholder on the first tap, digits over the letters.
    void dateFieldMasksTheDigits() {
        // Uses its own engine; the `TravelApp` made by `init` plays no part in this test.
        auto engine = screen_test::makeEngine();
        std::unique_ptr<QObject> window;
        // `onEdited` stores the edited value, so the test sees what the form would receive.
        QQuickWindow* quick = showWindow(*engine, window, R"(
                FormEntryField {
                    objectName: "dateField"
                    property string lastEdit
                    x: 16; y: 40; width: 343
                    label: "date"
                    isDate: true
                    onEdited: value => lastEdit = value
                })");
        QVERIFY(quick);
        QQuickItem* field = visibleItem(quick, QStringLiteral("dateField"));
        QVERIFY(field);
        auto* input = field->property("field").value<QQuickItem*>();
        const QString placeholder = translated("enter_date.full");
        // The first tap on an empty date field fills it with the localised placeholder and puts
        // the cursor at 0.
        screen_test::tap(quick, input);
        QTRY_COMPARE(field->property("text").toString(), placeholder);
        QTRY_COMPARE(input->property("cursorPosition").toInt(), 0);
        QVERIFY(!field->property("hasError").toBool());

        // Each digit overwrites the next placeholder character: "1" turns only the first one into
        // a digit and moves the cursor to 1.
        typeText(quick, QStringLiteral("1"));
        QCOMPARE(field->property("text").toString(), QStringLiteral("1") + placeholder.mid(1));
        QCOMPARE(input->property("cursorPosition").toInt(), 1);
        // The form is told what the field shows, not the keystroke before the mask rewrote it.
        QCOMPARE(field->property("lastEdit").toString(), QStringLiteral("1") + placeholder.mid(1));
        // Together with the earlier "1", the nine digits 150319907 fill the eight digit slots as
        // 15.03.1990, with the dots skipped. The ninth digit, 7, is dropped once the mask is full,
        // and the cursor stays at the end (10).
        typeText(quick, QStringLiteral("50319907"));
        QCOMPARE(field->property("text").toString(), QStringLiteral("15.03.1990"));
        QCOMPARE(field->property("lastEdit").toString(), QStringLiteral("15.03.1990"));
        QCOMPARE(input->property("cursorPosition").toInt(), 10);
        // A second tap on a filled field leaves it as it is.
        screen_test::tap(quick, input);
        // The second tap must not bring the placeholder back or clear the date.
        QCOMPARE(field->property("text").toString(), QStringLiteral("15.03.1990"));
    }

    // The travel fields: "words" capitalises each typed word on any keyboard (and lets the
    // keyboard do it), "sentences" and "none" keep the letters typed; a message under a field
    // takes the line kept for it, so the field below stays where it was.
    void fieldCapitalisation_data() {
        // `shown` is the expected field text. `autoUppercase` tells whether the input leaves the
        // keyboard free to uppercase, i.e. does not set `Qt::ImhNoAutoUppercase`.
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("autoUppercase");
        QTest::newRow("words") << "words" << "petrov petr" << "Petrov Petr" << true;
        // "words" capitalises only the first letter of each word and never lowers typed capitals,
        // so "d'ARC" becomes "D'ARC".
        QTest::newRow("words keep capitals typed") << "words" << "PETROV d'ARC" << "PETROV D'ARC" << true;
        QTest::newRow("sentences") << "sentences" << "petrov petr" << "petrov petr" << true;
        QTest::newRow("none") << "none" << "petrov petr" << "petrov petr" << false;
    }
    void fieldCapitalisation() {
        QFETCH(QString, mode);
        QFETCH(QString, typed);
        auto engine = screen_test::makeEngine();
        std::unique_ptr<QObject> window;
        // The mode is substituted into `textCapitalization`, then converted to bytes for
        // `showWindow`.
        QQuickWindow* quick = showWindow(*engine, window, QStringLiteral(R"(
                FormEntryField {
                    objectName: "nameField"
                    x: 16; y: 40; width: 343
                    label: "name"
                    textCapitalization: "%1"
                })").arg(mode).toUtf8());
        QVERIFY(quick);
        QQuickItem* field = visibleItem(quick, QStringLiteral("nameField"));
        QVERIFY(field);
        auto* input = field->property("field").value<QQuickItem*>();
        QVERIFY(input);
        screen_test::tap(quick, input);
        typeText(quick, typed);
        // `QTEST` compares against the current row's `shown` column.
        QTEST(field->property("text").toString(), "shown");
        const int hints = input->property("inputMethodHints").toInt();
        // "words" and "sentences" leave the flag unset, so the keyboard may uppercase; "none" sets
        // it.
        QTEST(!(hints & Qt::ImhNoAutoUppercase), "autoUppercase");
    }

    void errorLineDoesNotMoveTheFieldBelow() {
        auto engine = screen_test::makeEngine();
        std::unique_ptr<QObject> window;
        // The upper field reports "required" while empty and nothing once text is entered. The
        // window is 300 high to fit both fields.
        QQuickWindow* quick = showWindow(*engine, window, R"(
                Column {
                    x: 16; y: 20; width: 343
                    FormEntryField {
                        objectName: "upper"
                        width: parent.width
                        label: "upper"
                        externalError: text.length > 0 ? "" : "required"
                    }
                    FormEntryField {
                        objectName: "lower"
                        width: parent.width
                        label: "lower"
                    }
                })", 300);
        QVERIFY(quick);
        QQuickItem* upper = visibleItem(quick, QStringLiteral("upper"));
        QQuickItem* lower = visibleItem(quick, QStringLiteral("lower"));
        QVERIFY(upper && lower);
        // The lower field's top in scene coordinates before any error is shown, used as the
        // reference below.
        const qreal before = lower->mapToScene(QPointF(0, 0)).y();
        QVERIFY(!upper->property("hasError").toBool());
        // `invokeMethod` returns false if the item has no `validate` method, which fails the test
        // instead of passing silently.
        QVERIFY(QMetaObject::invokeMethod(upper, "validate"));
        QTRY_VERIFY(upper->property("hasError").toBool());
        QQuickItem* message = screen_test::findItem(upper, QStringLiteral("fieldError"));
        QVERIFY(message && message->isVisible());
        // Lets any pending layout run before the lower field is measured again.
        QCoreApplication::processEvents();
        QCOMPARE(lower->mapToScene(QPointF(0, 0)).y(), before);
        // The message sits inside the field's own height, above the next field.
        QVERIFY(message->mapToScene(QPointF(0, message->height())).y() <= before);
    }

    // Text that is not an address handed to the payment helper must open neither a page nor the
    // launcher, and must show the missing-link banner.
    void qrTextThatIsNoAddressOpensNothing() {
        QVERIFY(app().show());
        // The success callback is empty because this address can never reach a success page.
        auto page = showWebViewPayment(*app().router, QStringLiteral("ST00012|Name=Marlevo|Sum=160000"), {});
        // The banner shows without the task being awaited; the returned task is only held.
        Q_UNUSED(page);
        QTRY_VERIFY(bannerTitled(translated("exc_get_link_payment")));
        QCOMPARE(app().router->depth(), 1);
        QCOMPARE(app().launcher->launched, QStringList());
    }
};

// Creates the application object and runs every private slot in order, calling each `_data` slot
// before its test so the test runs once per row.
QTEST_MAIN(TestProductScreens)
#include "tst_product_screens.moc"
