// What the prolongation and next-payment pages decide, without QML: the rows of the OSAGO, CASCO
// and standard views, when the progress, the payment block, the make-changes button and the retry
// show, the payment method's code and button text, and the request a tap on "pay" sends.

#include "foundation/localization/localization.h"
#include "features/policies/presentation/policy_next_payment_view_model.h"
#include "features/policies/presentation/policy_prolong_view_model.h"
#include "tests/policies/scripted_policies_repository.h"
#include "tests/support/overlay_clock.h"
#include "tests/support/virtual_clock.h"
#include "features/data_from_api/domain/document_links.h"

#include <QtTest>

using namespace std::chrono_literals;

namespace {
// Looks up a key in the translation tables that initTestCase loads for the "ru" locale, so
// expected captions match what the views produce.
QString t(const char* key) { return translate(QString::fromLatin1(key)); }

// "T:" heading, "t:" small heading, "caption=value" row.
QStringList shown(const QList<ProlongRow>& rows) {
    QStringList out;
    // Any kind other than title or smallTitle is written as a value row; a row captioned with the
    // vehicle caption and valued "Lada Vesta" becomes "<caption>=Lada Vesta".
    for (const ProlongRow& r : rows) {
        if (r.kind == ProlongRow::title) out << QStringLiteral("T:") + r.caption;
        else if (r.kind == ProlongRow::smallTitle) out << QStringLiteral("t:") + r.caption;
        else out << r.caption + QLatin1Char('=') + r.value;
    }
    return out;
}

// A priced OSAGO sample. The non-empty, non-zero premium "7000" lets the payment block show. "C-9"
// is the contract id that method() expects in the confirm request. The owner has a name but no
// birth date, so the owner row ends in ", ".
PoliciesProlongOsago osago() {
    PoliciesProlongOsago o;
    o.contractName = QStringLiteral("XXX 1");
    o.vehicle = QStringLiteral("Lada Vesta");
    o.insuredName = QStringLiteral("Петров И.");
    o.insuredBirthDay = QStringLiteral("01.02.1980");
    o.ownerName = QStringLiteral("Петров И.");
    o.dateBeg = QStringLiteral("01.01.2027");
    o.dateEnd = QStringLiteral("31.12.2027");
    o.premiumSum = QStringLiteral("7000");
    o.contractId = QStringLiteral("C-9");
    return o;
}

// Each sample policy has id 4711, the same id withData puts in the state. nextPaymentMethod
// expects this id as the text "4711" in its payment request.
PolicyEntity policy(ProductType type, const QString& product) {
    PolicyEntity p;
    p.id = 4711;
    p.product = product;
    p.productType = type;
    p.number = QStringLiteral("XXX 1");
    p.paymentSum = QStringLiteral("1200");
    return p;
}

// A finished load (ConnectionState::done) that carries the given prolongation data, paired with
// the policy id 4711 used by policy().
PolicyState withData(PoliciesProlongEntity e) {
    return PolicyState{PolicyProlongSnapshot::withData(ConnectionState::done, std::move(e)), 4711, std::nullopt};
}

// Members are built in declaration order, so the clock exists before the scripted repository is
// given it. Members are destroyed in reverse order, so the view model goes first and the clock
// goes last.
struct Page {
    VirtualClock clock;
    std::shared_ptr<ScriptedPoliciesRepository> repo = std::make_shared<ScriptedPoliciesRepository>(clock);
    std::unique_ptr<PolicyCubit> cubit;
    std::unique_ptr<PolicyPaymentCubit> payment;
    std::unique_ptr<PolicyProlongViewModel> model;
    // The view model is built after both cubits because it is given references to them. The user's
    // e-mail is the one the confirm request must carry in method().
    Page(const PolicyEntity& p, PolicyState state) {
        cubit = std::make_unique<PolicyCubit>(repo, clock, std::move(state));
        payment = std::make_unique<PolicyPaymentCubit>(repo, clock);
        UserEntity user;
        user.email = QStringLiteral("ivan@example.ru");
        model = std::make_unique<PolicyProlongViewModel>(*cubit, *payment, nullptr, p, user, DocumentLinks{});
    }
    // The pauses still running end while the page lives.
    ~Page() { clock.advance(std::chrono::minutes(1)); }
    // Copying is disabled; the repository and cubits are built against this instance's clock.
    Page(const Page&) = delete;
    Page& operator=(const Page&) = delete;
};
} // namespace

// Tests the view models, cubits and row builders directly, with no QML. The scripted repository
// records each call, and the virtual clock drives every pause.
class TestPolicyProlongViews : public QObject {
    Q_OBJECT
    OverlayClock m_overlayClock;

private slots:
    // Loads the tables and the "ru" locale once, before any test, so that t() returns the same
    // strings the models use.
    void initTestCase() {
        Localization::instance().loadTables();
        Localization::instance().setLocale(QStringLiteral("ru"));
    }

    // ---- the three views ---------------------------------------------------------------------------

    void osagoView() {
        PoliciesProlongOsago o = osago();
        o.periodBeg2 = QStringLiteral("01.03.2027");
        o.periodEnd2 = QStringLiteral("31.05.2027");
        o.periodBeg3 = QStringLiteral("01.09.2027"); // no end: not shown
        // Period 2 has both dates and shows as a small heading with its own two rows. Period 3 has
        // only a start date and is left out.
        const QStringList rows = shown(OSAGOProlongView::rows(PoliciesProlongEntity{o}));
        // No drivers, yet the term shows: its dates exist. Period 2 without period 1.
        const QStringList expected{
            "T:" + t("policy_information"),
            t("previous_policy_number") + "=XXX 1",
            t("vehicle") + "=Lada Vesta",
            t("insured") + "=Петров И., 01.02.1980",
            t("owner") + "=Петров И., ",
            "T:" + t("term_of_insurance"),
            t("begin_date") + "=01.01.2027",
            t("end_date") + "=31.12.2027",
            "t:" + t("insurance_period") + " 2",
            t("the_date_of_the_beginning") + "=01.03.2027",
            t("expiration_date") + "=31.05.2027",
        };
        QCOMPARE(rows, expected);
    }

    // Clearing both dates removes the term heading. Each driver entry gets its own driver row,
    // including the blank ", " entry.
    void osagoDriversAndNoDates() {
        PoliciesProlongOsago o = osago();
        o.dateBeg.clear();
        o.dateEnd.clear();
        o.drivers = {QStringLiteral("Петров И., 01.02.1980"), QStringLiteral(", ")};
        const QStringList rows = shown(OSAGOProlongView::rows(PoliciesProlongEntity{o}));
        QVERIFY(rows.contains("T:" + t("drivers")));
        QCOMPARE(rows.count(t("driver") + "=Петров И., 01.02.1980"), 1);
        QCOMPARE(rows.count(t("driver") + "=, "), 1);
        QVERIFY(!rows.contains("T:" + t("term_of_insurance")));
    }

    // Looks up the price row and then checks its neighbours. price > 0 guarantees there is a row
    // before it: the vehicle row comes just before the price, and the insured row just after it.
    void cascoView() {
        PoliciesProlongCasco c;
        c.vehicle = QStringLiteral("BMW X5");
        c.vehiclePrice = QStringLiteral("5000000");
        const QStringList rows = shown(CASCOProlongView::rows(PoliciesProlongEntity{c}));
        const int price = rows.indexOf(t("vehicle_price") + "=5000000");
        QVERIFY(price > 0);
        QCOMPARE(rows[price - 1], t("vehicle") + "=BMW X5");
        QVERIFY(rows[price + 1].startsWith(t("insured") + "="));
        // The OSAGO view has no price row.
        PoliciesProlongOsago o = osago();
        QVERIFY(!shown(OSAGOProlongView::rows(PoliciesProlongEntity{o})).join('|').contains(t("vehicle_price")));
    }

    // The standard view lists only the contract, the policyholder, the expiry date and the total
    // cost, with no vehicle or term rows.
    void standardView() {
        PoliciesProlongStandard s;
        s.contractName = QStringLiteral("NS-1");
        s.fullName = QStringLiteral("Петров Иван");
        s.dateEnd = QStringLiteral("31.12.2027");
        s.premiumSum = QStringLiteral("3000");
        const QStringList expected{
            "T:" + t("policy_information"),
            t("previous_policy_number") + "=NS-1",
            t("policyholder") + "=Петров Иван",
            t("policy_expiration_date") + "=31.12.2027",
            t("the_total_cost") + "=3000",
        };
        QCOMPARE(shown(StandardProlongView::rows(PoliciesProlongEntity{s})), expected);
    }

    // Another variant, or none: empty values; the insured and owner rows still show their separator.
    void otherVariant_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("expected");
        // The motor views still print the insured and owner rows, with an empty name and date
        // joined by ", ".
        const QStringList motor{"T:" + t("policy_information"), t("insured") + "=, ", t("owner") + "=, "};
        QTest::newRow("osago view, standard data") << int(ProductType::vadEdode) << motor;
        QTest::newRow("casco view, standard data") << int(ProductType::agrAvtoCasco) << motor;
        QTest::newRow("standard view, osago data") << int(ProductType::none) << QStringList{"T:" + t("policy_information")};
    }
    void otherVariant() {
        QFETCH(int, type);
        QFETCH(QStringList, expected);
        // Each view is given a variant it does not read: the standard view gets OSAGO data, and
        // the motor views get standard data. Passing no data at all must give the same rows.
        const auto data = ProductType(type) == ProductType::none ? PoliciesProlongEntity{osago()}
                                                                 : PoliciesProlongEntity{PoliciesProlongStandard{}};
        QCOMPARE(shown(PolicyProlongViews::rows(ProductType(type), data)), expected);
        QCOMPARE(shown(PolicyProlongViews::rows(ProductType(type), std::nullopt)), expected);
    }

    // ---- what the prolongation page shows --------------------------------------------------------

    void pageParts_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("premium");
        QTest::addColumn<bool>("repeat");
        QTest::addColumn<bool>("paymentBlock");
        QTest::addColumn<bool>("makeChanges");
        QTest::addColumn<bool>("progress");
        QTest::newRow("osago, priced") << int(ProductType::vadEdode) << "7000" << false << true << true << false;
        QTest::newRow("casco: no changes") << int(ProductType::agrAvtoCasco) << "7000" << false << true << false << false;
        QTest::newRow("standard, priced") << int(ProductType::agrSberNs) << "3000" << false << true << true << false;
        QTest::newRow("premium 0") << int(ProductType::agrSberNs) << "0" << false << false << false << false;
        QTest::newRow("no premium") << int(ProductType::vadEdode) << "" << false << false << false << false;
        QTest::newRow("still calculating") << int(ProductType::vadEdode) << "7000" << true << false << false << true;
    }
    // Builds the variant that matches the product type, with the row's premium and repeat flag.
    // For any loaded state there is a gap, and there is no retry and no full-page progress.
    void pageParts() {
        QFETCH(int, type);
        QFETCH(QString, premium);
        QFETCH(bool, repeat);
        QFETCH(bool, paymentBlock);
        QFETCH(bool, makeChanges);
        QFETCH(bool, progress);
        PoliciesProlongEntity data;
        if (ProductType(type) == ProductType::vadEdode) {
            PoliciesProlongOsago o = osago();
            o.premiumSum = premium;
            o.isRepeat = repeat;
            data.value = o;
        } else if (ProductType(type) == ProductType::agrAvtoCasco) {
            PoliciesProlongCasco c;
            c.premiumSum = premium;
            c.isRepeat = repeat;
            data.value = c;
        } else {
            PoliciesProlongStandard s;
            s.premiumSum = premium;
            s.isRepeat = repeat;
            data.value = s;
        }
        // The product name "X" has no effect on these flags; only the type and the data do.
        Page page(policy(ProductType(type), QStringLiteral("X")), withData(data));
        const PolicyProlongView v = page.model->view();
        QCOMPARE(v.paymentBlock, paymentBlock);
        QCOMPARE(v.makeChanges, makeChanges);
        QCOMPARE(v.progress, progress);
        QVERIFY(v.gap);
        QVERIFY(!v.retry);
        QVERIFY(!v.fullPageProgress);
    }

    // The title depends only on the product type, so these pages start from an empty state.
    void titles_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("title");
        QTest::newRow("osago") << int(ProductType::vadEdode) << t("extension_of_osago_policy");
        QTest::newRow("casco") << int(ProductType::agrAvtoCasco) << t("casco_policy_prolongation");
        QTest::newRow("other") << int(ProductType::none) << t("policy_renewal");
    }
    void titles() {
        QFETCH(int, type);
        QFETCH(QString, title);
        Page page(policy(ProductType(type), QStringLiteral("X")), {});
        QCOMPARE(page.model->title(), title);
    }

    // A failed repeat: the earlier view stays, without progress, payment block or retry; the repeats
    // running out of time: the retry, which asks again.
    void repeatErrors() {
        PoliciesProlongOsago calculating = osago();
        calculating.isRepeat = true;
        Page failed(policy(ProductType::vadEdode, QStringLiteral("VadEdode")), withData(PoliciesProlongEntity{calculating}));
        // The repository's one scripted answer is nullopt, so the repeated request fails.
        failed.repo->prolongAnswers = {std::nullopt};
        auto loop = failed.cubit->repeatProlong(policy(ProductType::vadEdode, QStringLiteral("VadEdode")));
        // Once the repeat's 5 s pause has passed, the single request runs and fails, and the loop
        // finishes.
        failed.clock.advance(5s);
        QVERIFY(loop.isReady());
        PolicyProlongView v = failed.model->view();
        QVERIFY(!v.progress && !v.paymentBlock && !v.retry && !v.gap);
        // The earlier, still-calculating rows stay on the page after the failure.
        QVERIFY(!failed.model->rows().isEmpty());

        Page late(policy(ProductType::vadEdode, QStringLiteral("VadEdode")), withData(PoliciesProlongEntity{calculating}));
        // Every answer still says "calculating", so the loop keeps asking until it runs out of
        // time; 3 minutes on the virtual clock is enough for that.
        late.repo->lastProlong = PoliciesProlongEntity{calculating};
        auto longLoop = late.cubit->repeatProlong(policy(ProductType::vadEdode, QStringLiteral("VadEdode")));
        late.clock.advance(3min);
        QVERIFY(longLoop.isReady());
        v = late.model->view();
        QVERIFY(v.retry && !v.progress && !v.paymentBlock);
        // The next answer is priced. Retry shows progress at once, and within 5 s on the virtual
        // clock the payment block replaces the retry.
        late.repo->lastProlong = PoliciesProlongEntity{osago()};
        late.model->retry();
        QVERIFY(late.model->view().progress);
        late.clock.advance(5s);
        v = late.model->view();
        QVERIFY(!v.retry && v.paymentBlock);
    }

    // The method decides the code sent, the button text and the icon by one test: is it the first name?
    void method_data() {
        QTest::addColumn<int>("choice"); // index into the names; -1: the empty choice
        QTest::addColumn<QString>("typePay");
        QTest::addColumn<QString>("button");
        QTest::newRow("fast payment system") << 0 << "cTypePaySBPElplat" << t("pay_cpb");
        QTest::newRow("card") << 1 << "cTypePaySberbank" << t("pay");
        QTest::newRow("empty choice") << -1 << "cTypePaySberbank" << t("pay");
    }
    void method() {
        QFETCH(int, choice);
        QFETCH(QString, typePay);
        QFETCH(QString, button);
        Page page(policy(ProductType::vadEdode, QStringLiteral("VadEdode")), withData(PoliciesProlongEntity{osago()}));
        // Before any choice, the first method (the fast payment system) is selected and the button
        // reads "pay_cpb".
        QCOMPARE(page.model->view().buttonText, t("pay_cpb"));
        QCOMPARE(page.model->selectedMethod(), t("fast_payment_system"));
        // A choice of -1 passes an empty name, which must act like the card method.
        page.model->chooseMethod(choice < 0 ? QString() : page.model->methodNames()[choice]);
        QCOMPARE(page.model->view().buttonText, button);
        QCOMPARE(page.model->view().methodName, choice < 0 ? QString() : page.model->methodNames()[choice]);
        // Scripts an answer with neither link and no e-mail check, so pay() has a reply to
        // receive.
        page.repo->lastConfirm = PoliciesPaymentEntity{std::nullopt, std::nullopt, false, QString()};
        page.model->pay();
        QCOMPARE(page.repo->confirmCalls.size(), 1);
        const PolicyConfirmRequestModel sent = page.repo->confirmCalls.first();
        // The request carries the product, the contract id "C-9" from the OSAGO data, the user's
        // e-mail, the code for the chosen method, and no e-mail code on this first send.
        QCOMPARE(sent, (PolicyConfirmRequestModel{QStringLiteral("VadEdode"), QStringLiteral("C-9"),
                                                  QStringLiteral("ivan@example.ru"), typePay, std::nullopt}));
        QCOMPARE(page.model->lastRequest(), std::optional(sent));
    }

    // The app's one rule: the chosen method's link, else the other one.
    void paymentLink_data() {
        QTest::addColumn<int>("method");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("qr");
        QTest::addColumn<QString>("link");
        // Each payment type is stored as an int column and cast back to ProductPaymentType in
        // paymentLink().
        const int card = int(ProductPaymentType::cTypePaySberbank), sbp = int(ProductPaymentType::cTypePaySBPElplat);
        QTest::newRow("both, by card: the URL") << card << "https://u" << "https://q" << "https://u";
        QTest::newRow("both, fast payment: the QR text") << sbp << "https://u" << "https://q" << "https://q";
        QTest::newRow("only the QR text") << card << "" << "https://q" << "https://q";
        QTest::newRow("neither") << card << "" << "" << "";
    }
    void paymentLink() {
        QFETCH(int, method);
        QFETCH(QString, url);
        QFETCH(QString, qr);
        QFETCH(QString, link);
        // An empty URL or QR string in a row stands for an absent link (nullopt).
        const PoliciesPaymentEntity p{url.isEmpty() ? std::nullopt : std::optional(url),
                                      qr.isEmpty() ? std::nullopt : std::optional(qr), false, QString()};
        QCOMPARE(p.linkFor(ProductPaymentType(method)).value_or(QString()), link);
    }

    // ---- next payment --------------------------------------------------------------------------

    void nextPaymentMethod() {
        // The 2 s delay keeps the first payment pending, so the second tap arrives while the model
        // is still waiting.
        VirtualClock clock;
        auto repo = std::make_shared<ScriptedPoliciesRepository>(clock);
        repo->delay = 2s;
        PolicyNextPaymentCubit cubit(repo);
        PolicyNextPaymentViewModel model(cubit, nullptr, policy(ProductType::vadEdode, QStringLiteral("VadEdode")), DocumentLinks{});
        // A new model starts on the fast payment system.
        QCOMPARE(model.view().paymentType, QStringLiteral("cTypePaySBPElplat"));
        QCOMPARE(model.view().methodText, t("payment_texts.pay_with_sbp"));
        // A name that is not in the method list is ignored, and the method stays the fast payment
        // system.
        model.chooseMethod(QStringLiteral("no such method"));
        QCOMPARE(model.method(), ProductPaymentType::cTypePaySBPElplat);
        model.chooseMethod(t("payment_texts.by_card_online"));
        QCOMPARE(model.view().methodText, t("payment_texts.by_card_online"));
        // A double tap sends once; "contract_id" is the id as text.
        model.pay();
        QVERIFY(model.view().waiting);
        // This tap comes while the model is waiting and sends nothing, so only one payment call is
        // recorded.
        model.pay();
        clock.advance(2s);
        QCOMPARE(repo->paymentCalls.size(), 1);
        // The first field is policy()'s id 4711 as text; the third is the card code chosen above.
        QCOMPARE(repo->paymentCalls.first(), (PolicyAgrPaymentModel{QStringLiteral("4711"), QStringLiteral("VadEdode"),
                                                                    QStringLiteral("cTypePaySberbank")}));
        QVERIFY(!model.view().waiting);
    }
};

// Builds main() to run each private slot in turn, with every "_data" slot supplying the rows for
// the test of the same name.
QTEST_MAIN(TestPolicyProlongViews)
#include "tst_policy_prolong_views.moc"
