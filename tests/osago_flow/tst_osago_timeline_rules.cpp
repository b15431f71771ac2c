// The timeline's decisions on plain drafts: step summaries (numbers keep their digits), the
// items, the near-start rule, the bottom button, where "continue" leads, and the pay decisions.

#include "features/osago/osago_routes.h"
#include "features/osago/presentation/timeline/osago_timeline_rules.h"
#include "flow_samples.h"

#include <QtTest>
#include <cmath>

using namespace flow_samples;
using namespace OSAGOTimeline;

Q_DECLARE_METATYPE(OSAGODraftEntity)

namespace {
// Fixed "today" that every date rule below is measured against, so near-start and day counts never
// depend on the real clock; complete() puts its policy start ten days after it, outside the
// near-start window.
const QDate kToday(2026, 1, 15);

// Builds the reference draft that most cases derive from: the full sample draft with id "d1" and a
// policy starting ten days after kToday. That start makes startTooNear false, and with no premium
// the bottom button offers calculation.
OSAGODraftEntity complete() {
    OSAGODraftEntity d = fullDraft(QStringLiteral("d1"));
    d.osagoPolicyParametersEntity = policyStarting(kToday.addDays(10));
    return d;
}
// Takes the draft by value, applies the change to that copy and returns it, so a data row can
// build a variant in one expression without touching the draft it started from.
OSAGODraftEntity with(OSAGODraftEntity d, const std::function<void(OSAGODraftEntity&)>& change) {
    change(d);
    return d;
}
} // namespace

class TestOSAGOTimelineRules : public QObject {
    Q_OBJECT
private slots:
    // Loads the shipped Russian tables once; expected labels below go through translate(), so they
    // follow whatever those tables hold rather than literal strings.
    void initTestCase() { useShippedTranslations(QStringLiteral("ru")); }
    // Puts the Russian locale back after each test, because one numbersKeepTheirDigits row
    // switches to English and later expectations use comma decimals.
    void cleanup() { Localization::instance().setLocale(QStringLiteral("ru")); }

    // Whole numbers print with no fraction and no grouping (1500000 stays "1500000", 100 and 2020
    // keep their zeros), while the decimal separator follows the locale: 150.5 gives "150,5" in ru
    // and "150.5" in en.
    void numbersKeepTheirDigits_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("150") << "ru" << 150.0 << "150";
        QTest::newRow("100") << "ru" << 100.0 << "100";
        QTest::newRow("2020") << "ru" << 2020.0 << "2020";
        QTest::newRow("0") << "ru" << 0.0 << "0";
        QTest::newRow("150.5 ru") << "ru" << 150.5 << "150,5";
        QTest::newRow("3.3 ru") << "ru" << 3.3 << "3,3";
        QTest::newRow("150.5 en") << "en" << 150.5 << "150.5";
        QTest::newRow("large") << "ru" << 1500000.0 << "1500000";
    }
    void numbersKeepTheirDigits() {
        QFETCH(QString, locale);
        QFETCH(double, value);
        QFETCH(QString, text);
        // The locale is switched before formatting because numberText reads the current locale;
        // cleanup restores ru afterwards.
        Localization::instance().setLocale(locale);
        QCOMPARE(numberText(value), text);
    }

    // Each row pairs a vehicle category value with a property value and the text propertyText
    // should give: three categories add a unit suffix after the formatted number, another category
    // gets the bare number, and a missing property gives an empty string.
    void propertyText_data() {
        QTest::addColumn<double>("category");
        QTest::addColumn<double>("value"); // NaN: no property
        QTest::addColumn<QString>("text");
        // NaN marks rows with no property at all; the test body then leaves vehicleProperties
        // unset instead of storing a number.
        const double none = std::nan("");
        QTest::newRow("car power") << 640189240.0 << 150.0 << "150 л.с.";
        QTest::newRow("car power ending in zero") << 640189240.0 << 100.0 << "100 л.с.";
        QTest::newRow("car fraction") << 640189240.0 << 150.5 << "150,5 л.с.";
        QTest::newRow("truck mass") << 640183000.0 << 3.5 << "3,5 т.";
        QTest::newRow("bus seats") << 640180230.0 << 20.0 << "20 м.";
        QTest::newRow("other category") << 640210140.0 << 50.0 << "50";
        QTest::newRow("no value") << 640189240.0 << none << "";
    }
    void propertyText() {
        QFETCH(double, category);
        QFETCH(double, value);
        QFETCH(QString, text);
        OSAGOVehicleEntity v;
        v.vehicleCategory = item(QStringLiteral("x"), category);
        // vehicleProperties is only set when the row has a value, so the "no value" row exercises
        // the absent optional rather than a zero.
        if (!std::isnan(value)) v.vehicleProperties = item(QString(), value);
        QCOMPARE(OSAGOTimeline::propertyText(v), text);
    }

    // Each step summary joins its non-empty parts with " • " in a fixed order; with the policy
    // starting 25.01.2026 (kToday plus ten days) the policy summary shows the period and the end
    // date 24.01.2027.
    void summaries() {
        const OSAGODraftEntity d = complete();
        QCOMPARE(vehicleSummary(d.osagoVehicleState), QStringLiteral("Легковой • Лада • Веста • 106 л.с. • 2020 • личная"));
        QCOMPARE(vehicleDocumentSummary(d.osagoVehicleInformationState),
                 QStringLiteral("СТС • 77АБ • 123456 • 10.10.2020 • VIN • XTA21000000000001 • А123ВС77 • Россия"));
        QCOMPARE(insuredSummary(d.osagoInsuredState),
                 QStringLiteral("Иванов Иван Иванович • 01.02.1980 • 79001234567 • ivanov@example.ru • Мужской • "
                                "Паспорт гражданина РФ • 4510 • 123456 • ОВД Тверского района • 03.04.2005 • "
                                "г Москва, ул Тверская, д 1"));
        // The owner summary is checked on an owner entity built from the owner() sample,
        // independent of the draft.
        QCOMPARE(ownerSummary(OSAGOOwnerEntity(owner())),
                 QStringLiteral("Петрова Анна Сергеевна • 05.06.1985 • 4511 • 654321 • ОВД Арбат • 07.08.2006 • "
                                "г Москва, ул Арбат, д 2"));
        QCOMPARE(policySummary(d.osagoPolicyParametersEntity), QStringLiteral("1 год • 24.01.2027"));
        // Empty and blank values go; an absent part gives nothing.
        OSAGOVehicleEntity partial;
        // A category whose name is only spaces counts as blank and is dropped, so the summary
        // keeps just the model name with no leading separator.
        partial.vehicleCategory = item(QStringLiteral("  "), 640189240);
        partial.carModel = item(QStringLiteral("Лада"), 1);
        QCOMPARE(vehicleSummary(vehicleState(partial)), QStringLiteral("Лада"));
        // An absent step state gives an empty string, not a text made only of separators.
        QCOMPARE(vehicleSummary(std::nullopt), QString());
        QCOMPARE(insuredSummary(std::nullopt), QString());
    }

    // Unlike the other summaries, the driver summary keeps every position: clearing the birthdate
    // leaves an empty slot between two separators instead of removing it.
    void driverSummaryKeepsEmptyValues() {
        OSAGODriverEntity d = driver(QStringLiteral("kdDriveLicen"), QStringLiteral("Y"), QStringLiteral("Сидоров"));
        QCOMPARE(driverSummary(d), QStringLiteral("Сидоров Пётр • 09.10.1990 • 7701 • 112233 • 01.01.2010"));
        d.birthdate.reset();
        QCOMPARE(driverSummary(d), QStringLiteral("Сидоров Пётр •  • 7701 • 112233 • 01.01.2010"));
    }

    // A complete draft used as both current and opening draft gives six items indexed 0 to 5, all
    // filled; there is no seventh photo item because the draft has no ready photos.
    void itemsOfAFullDraft() {
        const OSAGODraftEntity d = complete();
        const QList<Item> list = items(d, d);
        QCOMPARE(list.size(), 6);
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(list[i].index, i);
            QVERIFY2(list[i].filled, qPrintable(QString::number(i)));
        }
        // The last item draws no connecting line, since no photo item comes after it.
        QVERIFY(!list[5].hasLine); // no photo item follows
        // The insured is the owner: said so, not tappable.
        QCOMPARE(list[3].nameplates[0].text, translate("is_the_insured"));
        QVERIFY(!list[3].nameplates[0].target);
        // One plate per driver, opening that driver.
        QCOMPARE(list[4].nameplates.size(), 2);
        QCOMPARE(list[4].nameplates[1].title, QStringLiteral("Водитель 2"));
        // The second driver plate opens the driver detail route with index 1, a countDrivers of 1,
        // draft mode on, and the draft's full list of two drivers.
        const auto* args = list[4].nameplates[1].target->args<OSAGODriverDetailRouteArgs>();
        QVERIFY(args);
        QCOMPARE(*args->index, 1);
        QCOMPARE(args->countDrivers.get(), 1);
        QVERIFY(args->isDraft);
        QCOMPARE(args->osagoDriverState->listOSAGODriver->size(), 2);
        // The policy item's plate title is the upper-cased policy_parameters translation.
        QCOMPARE(list[5].nameplates[0].title, translate("policy_parameters").toUpper());
        // The vehicle item opens the vehicle category route, also in draft mode.
        QCOMPARE(list[0].nameplates[0].target->routeName(), OSAGOVehicleCategoryRoute::name);
        QVERIFY(list[0].nameplates[0].target->args<OSAGOVehicleCategoryRouteArgs>()->isDraft);
    }

    // An empty draft still gives six items, each unfilled with a single "no data" plate that
    // cannot be tapped; the drivers item keeps its line because the policy item follows it.
    void itemsOfAnEmptyDraft() {
        const OSAGODraftEntity d = emptyDraft();
        const QList<Item> list = items(d, d);
        QCOMPARE(list.size(), 6);
        for (const Item& i : list) {
            QVERIFY(!i.filled);
            QCOMPARE(i.nameplates.size(), 1);
            QCOMPARE(i.nameplates[0].text, translate("there_is_no_data"));
            QVERIFY(!i.nameplates[0].target);
        }
        QVERIFY(list[4].hasLine);
    }

    // With a separate named owner and the driver restriction flag set, the owner item opens the
    // owner route and the drivers item shrinks to one plate that opens the drivers list.
    void ownerAndDriverVariants() {
        OSAGODraftEntity d = complete();
        d.osagoInsuredState->isInsured = false;
        d.osagoOwnerState = owner();
        d.osagoDriverState->isRestrictionsNumberDriver = true;
        const QList<Item> list = items(d, d);
        QCOMPARE(list[3].nameplates[0].target->routeName(), OSAGOOwnerRoute::name);
        QCOMPARE(list[4].nameplates.size(), 1);
        QCOMPARE(list[4].nameplates[0].text, translate("restrictions_number_driver"));
        QCOMPARE(list[4].nameplates[0].target->routeName(), OSAGODriversRoute::name);
    }

    // The photo item follows the opening draft, not the current one.
    void photoItemFollowsTheOpeningDraft() {
        // Only this copy gets ready photos; notReady is the plain complete draft.
        const OSAGODraftEntity ready = with(complete(), [](auto& d) { d.osagoAttachDocumentState = readyPhotos(); });
        const OSAGODraftEntity notReady = complete();
        // The second argument is the draft the timeline was opened with: ready photos there add a
        // seventh photo item even though the current draft has none, and swapping the two drafts
        // removes it.
        QCOMPARE(items(notReady, ready).size(), 7);
        QCOMPARE(items(ready, notReady).size(), 6);
        const QList<Item> list = items(ready, ready);
        // Once the photo item exists, the policy item gets a line leading to it.
        QVERIFY(list[5].hasLine);
        QVERIFY(list[6].filled);
        QVERIFY(list[6].nameplates[0].titleOnly);
        QCOMPARE(list[6].nameplates[0].text, translate("photos_of_documents").toUpper());
        // The photo item opens the attach-photo route in draft mode, carrying a draft equal to the
        // opening one.
        const auto* args = list[6].nameplates[0].target->args<OSAGOAttachPhotoRouteArgs>();
        QVERIFY(args->isDraft.get());
        QCOMPARE(*args->osagoDraftEntity.get(), ready);
    }

    // Days are counted from kToday to the policy start: three days or fewer, today and past dates
    // are too near, four or more are not. An unparsable, non-date or missing start is never too
    // near, and a stored unpaid link does not change the three-day answer.
    void nearStart_data() {
        QTest::addColumn<OSAGODraftEntity>("draft");
        QTest::addColumn<bool>("tooNear");
        // Builds a complete draft whose policy starts the given number of days after kToday.
        auto starting = [](int days) {
            return with(complete(), [days](auto& d) { d.osagoPolicyParametersEntity = policyStarting(kToday.addDays(days)); });
        };
        QTest::newRow("3 days") << starting(3) << true;
        QTest::newRow("4 days") << starting(4) << false;
        QTest::newRow("today") << starting(0) << true;
        QTest::newRow("past") << starting(-5) << true;
        QTest::newRow("60 days") << starting(60) << false;
        // February 31 does not exist, so the text fails to parse and the rule answers false rather
        // than treating it as near.
        QTest::newRow("unparsable") << with(complete(), [](auto& d) { d.osagoPolicyParametersEntity->insurancePeriodStartDate = "31.02.2026"; }) << false;
        QTest::newRow("not a date") << with(complete(), [](auto& d) { d.osagoPolicyParametersEntity->insurancePeriodStartDate = "скоро"; }) << false;
        QTest::newRow("no start") << with(complete(), [](auto& d) { d.osagoPolicyParametersEntity.reset(); }) << false;
        QTest::newRow("unpaid link, 3 days") << with(starting(3), [](auto& d) {
            d.osagoPaymentEntity = OSAGOPaymentEntity{QStringLiteral("https://pay.example/1"), {}, {}};
        }) << true;
    }
    void nearStart() {
        QFETCH(OSAGODraftEntity, draft);
        QFETCH(bool, tooNear);
        QCOMPARE(startTooNear(draft, kToday), tooNear);
    }

    // Calendar days: a start "tomorrow" seen at 23:59 is one day ahead, not zero.
    void nearStartCountsCalendarDays() {
        // Starting four days after kToday, the count is 4 seen from kToday and 3 seen a day later,
        // so it moves by whole dates.
        const OSAGODraftEntity d = with(complete(), [](auto& x) { x.osagoPolicyParametersEntity = policyStarting(kToday.addDays(4)); });
        QCOMPARE(daysUntilStart(d, kToday), std::optional<qint64>(4));
        QCOMPARE(daysUntilStart(d, kToday.addDays(1)), std::optional<qint64>(3));
    }

    // Rows walk the button through the purchase: missing data gives continue; a complete draft
    // without premium gives calculate with the privacy line; a premium without photos gives pay
    // labelled as attaching documents; with photos the pay label depends on the payment method,
    // and the payment info text shows only until a payment entity is stored.
    void bottomButton_data() {
        QTest::addColumn<OSAGODraftEntity>("draft");
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("sum");
        QTest::addColumn<QString>("bottomText");
        QTest::addColumn<bool>("privacy");
        // Actions are put in the table as int and compared after casting the result the same way.
        const int cont = int(ButtonAction::continueCheckout), calc = int(ButtonAction::calculate), pay = int(ButtonAction::pay);
        const QString payInfo = translate("osago_payment_info");
        QTest::newRow("empty") << emptyDraft() << cont << translate("continue_checkout") << "" << "" << false;
        QTest::newRow("complete") << complete() << calc << translate("calculate_the_cost") << "" << "" << true;
        // A vehicle without its purpose of use counts as incomplete, so calculation is not
        // offered.
        QTest::newRow("no purpose") << with(complete(), [](auto& d) { d.osagoVehicleState->osagoEntity->thePurposeOfUsingTheVehicle.reset(); })
                                    << cont << translate("continue_checkout") << "" << "" << false;
        QTest::newRow("no end date") << with(complete(), [](auto& d) { d.osagoPolicyParametersEntity->endOfTheInsurancePeriod.reset(); })
                                     << cont << translate("continue_checkout") << "" << "" << false;
        // When the insured is not the owner, an empty owner entity keeps the draft incomplete; a
        // named owner in the next row makes it complete.
        QTest::newRow("owner without a name") << with(complete(), [](auto& d) {
            d.osagoInsuredState->isInsured = false;
            d.osagoOwnerState = OSAGOOwnerEntity{};
        }) << cont << translate("continue_checkout") << "" << "" << false;
        QTest::newRow("owner named") << with(complete(), [](auto& d) {
            d.osagoInsuredState->isInsured = false;
            d.osagoOwnerState = owner();
        }) << calc << translate("calculate_the_cost") << "" << "" << true;
        QTest::newRow("premium, no photos") << with(complete(), [](auto& d) { d.osagoAgrCalcEntity = premium(); })
                                            << pay << translate("attach_documents") << "7999" << "" << false;
        // With no payment method set, the label adds the short fast-payment name; the card row
        // below shows the plain pay label.
        QTest::newRow("premium, photos, sbp") << with(complete(), [](auto& d) {
            d.osagoAgrCalcEntity = premium();
            d.osagoAttachDocumentState = readyPhotos();
        }) << pay << translate("pay") + " " + translate("payment_spb_short") << "7999" << payInfo << false;
        QTest::newRow("premium, photos, card") << with(complete(), [](auto& d) {
            d.osagoAgrCalcEntity = premium();
            d.osagoAttachDocumentState = readyPhotos();
            d.paymentMethod = OSAGOPaymentMethod::card;
        }) << pay << translate("pay") << "7999" << payInfo << false;
        // A stored payment entity clears the bottom payment info while the label and sum stay.
        QTest::newRow("link stored") << with(complete(), [](auto& d) {
            d.osagoAgrCalcEntity = premium();
            d.osagoAttachDocumentState = readyPhotos();
            d.osagoPaymentEntity = OSAGOPaymentEntity{{}, QStringLiteral(""), {}};
        }) << pay << translate("pay") + " " + translate("payment_spb_short") << "7999" << "" << false;
        // An unknown isInsured blocks completion even when a premium exists, falling back to
        // continue.
        QTest::newRow("premium but owner unknown") << with(complete(), [](auto& d) {
            d.osagoAgrCalcEntity = premium();
            d.osagoInsuredState->isInsured.reset();
        }) << cont << translate("continue_checkout") << "" << "" << false;
    }
    void bottomButton() {
        QFETCH(OSAGODraftEntity, draft);
        QFETCH(int, action);
        QFETCH(QString, label);
        QFETCH(QString, sum);
        QFETCH(QString, bottomText);
        QFETCH(bool, privacy);
        const BottomButton b = OSAGOTimeline::bottomButton(draft);
        QCOMPARE(int(b.action), action);
        QCOMPARE(b.label, label);
        QCOMPARE(b.sum, sum);
        // The title appears only alongside a sum: the upper-cased final price translation plus a
        // colon; with no sum the title is empty.
        QCOMPARE(b.title, sum.isEmpty() ? QString() : translate("the_final_price").toUpper() + ":");
        QCOMPARE(b.bottomText, bottomText);
        QCOMPARE(b.privacyLine, privacy);
    }

    // Drafts are built up step by step from an empty one, each row naming the route continue leads
    // to; only the complete draft missing its purpose returns to the category route with draft
    // mode on.
    void continueTarget_data() {
        QTest::addColumn<OSAGODraftEntity>("draft");
        QTest::addColumn<QString>("route");
        QTest::addColumn<bool>("isDraft");
        OSAGODraftEntity vehicleOnly = emptyDraft();
        vehicleOnly.osagoVehicleState = vehicleState(car());
        OSAGODraftEntity vehicleNoPurpose = vehicleOnly;
        vehicleNoPurpose.osagoVehicleState->osagoEntity->thePurposeOfUsingTheVehicle.reset();
        OSAGODraftEntity document = vehicleOnly;
        document.osagoVehicleInformationState = sts();
        OSAGODraftEntity insuredToo = document;
        insuredToo.osagoInsuredState = insured();
        insuredToo.osagoInsuredState->isInsured = false;
        OSAGODraftEntity emptyOwner = insuredToo;
        emptyOwner.osagoOwnerState = OSAGOOwnerEntity{};
        OSAGODraftEntity emptyOwnerInsuredIsOwner = emptyOwner;
        // Same empty owner as before, but with the insured marked as owner the owner step is
        // skipped and continue moves to the drivers.
        emptyOwnerInsuredIsOwner.osagoInsuredState->isInsured = true;
        OSAGODraftEntity drivers = complete();
        drivers.osagoPolicyParametersEntity.reset();
        OSAGODraftEntity policyNoPurpose = complete();
        policyNoPurpose.osagoVehicleState->osagoEntity->thePurposeOfUsingTheVehicle.reset();

        QTest::newRow("nothing") << emptyDraft() << OSAGOVehicleCategoryRoute::name << false;
        QTest::newRow("vehicle without purpose") << vehicleNoPurpose << OSAGOVehicleCategoryRoute::name << false;
        QTest::newRow("vehicle chain done") << vehicleOnly << OSAGOVehicleInformationRoute::name << false;
        QTest::newRow("document filled") << document << OSAGOVehicleInformationRoute::name << false;
        QTest::newRow("insured filled") << insuredToo << OSAGOInsuredRoute::name << false;
        QTest::newRow("owner with empty name") << emptyOwner << OSAGOOwnerRoute::name << false;
        QTest::newRow("empty owner, insured is owner") << emptyOwnerInsuredIsOwner << OSAGODriversRoute::name << false;
        QTest::newRow("drivers filled") << drivers << OSAGODriversRoute::name << false;
        QTest::newRow("policy filled") << complete() << OSAGOPolicyParametersRoute::name << false;
        QTest::newRow("policy, no purpose") << policyNoPurpose << OSAGOVehicleCategoryRoute::name << true;
    }
    void continueTarget() {
        QFETCH(OSAGODraftEntity, draft);
        QFETCH(QString, route);
        QFETCH(bool, isDraft);
        // The items passed in are built with the draft as both current and opening draft; the
        // isDraft flag is checked through the text form of the route args.
        const PageRouteInfo target = OSAGOTimeline::continueTarget(draft, items(draft, draft));
        QCOMPARE(target.routeName(), route);
        QVERIFY(target.argsText().contains(isDraft ? "isDraft: true" : "isDraft: false"));
    }

    // Order of decisions: a premium without photos asks for photos; with photos it asks for
    // confirmation; a stored link under the default method still confirms and confirming does
    // nothing; switching to card opens the payment page; fast payment with a QR text opens it;
    // email validation then takes over the confirm outcome.
    void payAndConfirmDecisions() {
        OSAGODraftEntity d = with(complete(), [](auto& x) { x.osagoAgrCalcEntity = premium(); });
        QCOMPARE(payStep(d), PayStep::attachPhotos);
        d.osagoAttachDocumentState = readyPhotos();
        QCOMPARE(payStep(d), PayStep::confirm);
        d.osagoPaymentEntity = OSAGOPaymentEntity{QStringLiteral("https://card"), {}, {}};
        QCOMPARE(payStep(d), PayStep::confirm); // the card link is not for the fast payment system
        QCOMPARE(confirmOutcome(d), ConfirmOutcome::nothing);
        d.paymentMethod = OSAGOPaymentMethod::card;
        QCOMPARE(payStep(d), PayStep::openPaymentUrl);
        QCOMPARE(confirmOutcome(d), ConfirmOutcome::openPaymentUrl);
        d.paymentMethod = OSAGOPaymentMethod::sbp;
        d.osagoPaymentEntity->qrText = QStringLiteral("https://qr");
        QCOMPARE(payStep(d), PayStep::openQrText);
        QCOMPARE(confirmOutcome(d), ConfirmOutcome::openQrText);
        d.osagoPaymentEntity->emailValidate = true;
        QCOMPARE(confirmOutcome(d), ConfirmOutcome::emailCode);
    }

    void paymentAddressAndErrors() {
        // Every http scheme in the address becomes https, including one inside the query; an
        // address already on https is unchanged.
        QCOMPARE(paymentAddress("http://pay.example/a?next=http://shop"), QStringLiteral("https://pay.example/a?next=https://shop"));
        QCOMPARE(paymentAddress("https://pay.example/a"), QStringLiteral("https://pay.example/a"));
        // The listed server and connection messages are shown as snack bars, while a generic
        // server error text is not.
        QVERIFY(isSnackBarError(QStringLiteral("Страхователь с таким Email уже зарегистрирован в ЛК Е-ОСАГО!")));
        QVERIFY(isSnackBarError(translate("exc_lost_connection_to_server")));
        QVERIFY(isSnackBarError(QStringLiteral("Кардинальные изменения в документе \"Паспорт гражданина РФ\". Замена "
                                               "документа должна производиться соответствующей операцией.")));
        QVERIFY(!isSnackBarError(QStringLiteral("Internal Server Error")));
    }
};

// Runs the tests under a QCoreApplication, with no GUI application created.
QTEST_GUILESS_MAIN(TestOSAGOTimelineRules)
#include "tst_osago_timeline_rules.moc"
