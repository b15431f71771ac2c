#pragma once
// The mortgage flow offscreen through the real route table on the loopback back end: the app-wide
// mortgage holders in the locator (drafts over an in-memory secure storage), the back-end client,
// and helpers to reach the flow's router and its top page.

#include "features/mortgage/mortgage_module.h"
#include "foundation/routing/stack_router.h"
#include "features/mortgage/data/mortgage_repository.h"
#include "features/mortgage/domain/calculation_cubit.h"
#include "features/mortgage/domain/mortgage_draft_cubit.h"
#include "features/mortgage/domain/subj_edit_cubit.h"
#include "features/mortgage/mortgage_calculator/data/mortage_calc.h"
#include "features/mortgage/mortgage_calculator/domain/insurance_precalculation_cubit.h"
#include "features/mortgage/mortgage_calculator/domain/mortgage_common_data_cubit.h"
#include "features/product/data/product_network_repository.h"
#include "libs/talker_service/talker_service.h"
#include "tests/accounts/screen_app.h"
#include "tests/support/fake_scan_document_repository.h"
#include "tests/support/in_memory_secure_storage.h"
#include "tests/support/loopback_client.h"
#include "tests/support/test_backend.h"
#include "tests/support/wait_for_task.h"
#include "features/data_from_api/data_from_api_module.h"

namespace mortgage_flow {

// The contract prices with a way to put one in (the purchase steps that calculate are not built).
struct PricedCalculation : CalculationCubit {
    using CalculationCubit::CalculationCubit;
    void putPrice() {
        CalculationCubitState s;
        s.healthMortgagePrice = CalculationCubitState::Snapshot::withData(ConnectionState::done, CalculationResultEntity{QStringLiteral("1.00"), {}, true});
        emitState(s);
    }
};

struct FlowApp : account_screens::ScreenApp {
    FlowApp() {
        talker.setEchoToStderr(false);
        talker.init();
        link = std::make_unique<LoopbackClient>(server, talker);
        DioContainer* dio = link->dio.get();
        auto calc = [dio]() -> std::shared_ptr<IMortageCalc> { return std::make_shared<NetMortageCalc>(*dio); };
        locator().registerFactory<IMortageCalc>(calc);
        drafts = std::make_shared<MortgageDraftCubit>(storage, talker);
        data = std::make_shared<MortgageCommonDataCubit>();
        precalculation = std::make_shared<InsurancePrecalculationCubit>(calc());
        calculation = std::make_shared<PricedCalculation>(std::make_shared<MortgageNetworkRepository>(*dio));
        locator().registerSingleton<MortgageDraftCubit>(drafts);
        installMortgageHelpers();
        locator().registerSingleton<IMortgageDraftRouting>(std::shared_ptr<IMortgageDraftRouting>(drafts));
        locator().registerSingleton<MortgageCommonDataCubit>(data);
        locator().registerSingleton<InsurancePrecalculationCubit>(precalculation);
        locator().registerSingleton<CalculationCubit>(calculation);
        subjects = std::make_shared<SubjEditCubit>(calc());
        locator().registerSingleton<SubjEditCubit>(subjects);
        // The personal data step scans passports: recognised documents come from the test.
        std::shared_ptr<FakeScanDocumentRepository> recognition = scans;
        locator().registerFactory<ScanDocumentRepository>(
            [recognition]() -> std::shared_ptr<ScanDocumentRepository> { return recognition; });
        // The address hints page asks the same back end.
        locator().registerFactory<ProductRepository>(
            [dio]() -> std::shared_ptr<ProductRepository> { return std::make_shared<ProductNetworkRepository>(*dio); });
        registerDocumentLinks(locator()); // the insurer's documents' links, as the app's module sets them
        registerAppScreens(screens);
    }
    ~FlowApp() override { tearDown(); }

    StackRouter* flow() const {
        if (!router || !router->topPage()) return nullptr;
        return qobject_cast<StackRouter*>(router->topPage()->nestedRouter());
    }
    QString flowTop() const { return flow() && flow()->topPage() ? flow()->topPage()->routeName() : QString(); }
    int flowDepth() const { return flow() ? flow()->depth() : 0; }

    // Brings the item into the view of the page's flickable.
    QQuickItem* scrolledTo(const QString& flickableName, const QString& name) const {
        QTest::qWait(50); // the columns place what just appeared
        QQuickItem* flick = item(flickableName);
        QQuickItem* target = item(name);
        if (!flick || !target) return nullptr;
        const QPointF inFlick = target->mapToItem(flick, QPointF(0, 0));
        const qreal y = flick->property("contentY").toReal() + inFlick.y() - flick->height() / 3;
        const qreal maxY = std::max(0.0, flick->property("contentHeight").toReal() - flick->height());
        flick->setProperty("contentY", std::clamp(y, 0.0, maxY));
        QTest::qWait(50);
        return target;
    }
    void tapSwitch(const QString& flickableName, const QString& name) const {
        QQuickItem* row = scrolledTo(flickableName, name);
        QVERIFY2(row, qPrintable(name));
        screen_test::tapRowSwitch(quick(), row);
    }
    // From the step's scan item through the fake camera's page: a shot, then its recognition.
    void scanPassport() const {
        tap(QStringLiteral("scanItem"));
        QTRY_VERIFY_WITH_TIMEOUT(item(QStringLiteral("ScanDocumentCamera")), 20000);
        QObject* camera = item(QStringLiteral("ScanDocumentCamera"))->property("model").value<QObject*>();
        QVERIFY(camera);
        QTRY_VERIFY_WITH_TIMEOUT(camera->property("initialized").toBool(), 20000);
        QTest::qWait(300);
        tap(QStringLiteral("shotButton"));
        QTRY_VERIFY_WITH_TIMEOUT(!camera->property("picture").toString().isEmpty(), 20000);
        QTest::qWait(300);
        tap(QStringLiteral("recognizeButton"));
    }
    bool typeIn(const QString& flickableName, const QString& field, const QString& text) const {
        return scrolledTo(flickableName, field) && type(field, text);
    }
    QString textOf(const QString& field) const { return account_screens::textOf(quick(), field); }
    // The next start of the app: a new drafts holder reads what this one stored.
    void restartDrafts() {
        waitForTask(drafts->flushSaves());
        auto restarted = std::make_shared<MortgageDraftCubit>(storage, talker);
        waitForTask(restarted->recoverState());
        drafts = restarted;
        locator().registerSingleton<MortgageDraftCubit>(restarted);
        installMortgageHelpers();
        locator().registerSingleton<IMortgageDraftRouting>(std::shared_ptr<IMortgageDraftRouting>(restarted));
    }
    // Requests to that path, in order.
    QList<TestBackend::Request> requestsTo(const QString& path) const {
        QList<TestBackend::Request> out;
        for (const auto& r : server.requests())
            if (r.path == path) out << r;
        return out;
    }

    TestBackend server;
    TalkerService talker;
    InMemorySecureStorage storage;
    std::unique_ptr<LoopbackClient> link;
    std::shared_ptr<MortgageDraftCubit> drafts;
    std::shared_ptr<MortgageCommonDataCubit> data;
    std::shared_ptr<InsurancePrecalculationCubit> precalculation;
    std::shared_ptr<PricedCalculation> calculation;
    std::shared_ptr<SubjEditCubit> subjects;
    std::shared_ptr<FakeScanDocumentRepository> scans = std::make_shared<FakeScanDocumentRepository>();
};

} // namespace mortgage_flow
