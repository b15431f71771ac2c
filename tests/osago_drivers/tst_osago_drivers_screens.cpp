// The drivers step and the driver form drawn offscreen through the app's route table and router:
// a driver added from the owner's data (refused without a sex), then typed by hand, one removed
// through the dialog, unlimited drivers saved; a driver edited from the timeline, also after the
// chain's own way to the timeline. A screenshot of each screen; any QML warning fails the test.

#include "features/osago/osago_module.h"
#include "foundation/data/storage/i_app_secure_storage.h"
#include "drivers_fixture.h"
#include "libs/uikit/screen_adaptation.h"
#include "tests/osago_flow/screen_helpers.h"
#include "tests/support/screen_test.h"
#include "features/osago/osago_routes.h"

#include <QDir>

using namespace drivers_fixture;
using namespace screen_test;
using namespace screen_helpers;
using namespace std::chrono_literals;

class TestOSAGODriversScreens : public QObject {
    Q_OBJECT
    VirtualClock m_overlayClock;
    std::unique_ptr<osago_samples::Backend> m_b;
    std::shared_ptr<InMemorySecureStorage> m_storage;
    std::shared_ptr<OSAGODraftCubit> m_drafts;
    std::shared_ptr<ScriptedScans> m_scans;
    RouterWindow m_app;

    QQuickWindow* window() { return m_app.window(); }
    QQuickItem* current() { return m_app.current(); }
    QQuickItem* item(const QString& name) { return m_app.item(name); }
    bool onTop(const QString& screenName) { return m_app.onTop(screenName); }
    QString fieldError(const QString& field) {
        return findItem(item(field), QStringLiteral("fieldError"))->property("text").toString();
    }
    QStringList cardHeadings() {
        QStringList out;
        for (QQuickItem* h : findItems(item(QStringLiteral("driverCards")), QStringLiteral("driverHeading")))
            if (h->isVisible()) out << h->property("text").toString();
        return out;
    }
    OSAGODraftEntity draft() const { return m_drafts->getCurrentDraftItem(); }

private slots:
    void initTestCase() {
        setUp(); // the handler and the Russian texts
        ScreenAdaptation::instance().setScreenSize(QSizeF(375, 812));
        OverlayService::instance().setClock(&m_overlayClock);
    }
    void init() {
        failOnWarnings();
        locator().reset();
        m_b = std::make_unique<osago_samples::Backend>();
        OSAGOFlowScreens::setClock(&m_b->clock);
        m_storage = std::make_shared<InMemorySecureStorage>();
        m_drafts = std::make_shared<OSAGODraftCubit>(m_b->repository, *m_storage, m_b->talker, m_b->clock);
        m_scans = std::make_shared<ScriptedScans>();
        locator().registerSingleton<IAppSecureStorage>(m_storage);
        locator().registerSingleton<OSAGODraftCubit>(m_drafts);
        installOSAGOHelpers();
        std::shared_ptr<ScanDocumentRepository> scans = m_scans;
        locator().registerFactory<ScanDocumentRepository>([scans] { return scans; });
        std::shared_ptr<OSAGORepository> repository = m_b->repository;
        locator().registerFactory<OSAGORepository>([repository] { return repository; });
        QVERIFY(m_app.open());
    }
    void cleanup() {
        OverlayService::instance().dismissAll();
        for (int i = 0; i < 6; ++i) m_overlayClock.advance(5s);
        QTest::qWait(50);
        m_app.close();
        locator().reset();
        m_drafts.reset();
        OSAGOFlowScreens::setClock(nullptr);
        m_b.reset();
        QVERIFY2(warnings().isEmpty(), qPrintable(warnings().join('\n')));
    }

    void addRemoveAndSaveUnlimited() {
        OSAGODraftEntity start = pricedDraft(namedDrivers(driversNamed({"Сидоров"})));
        start.osagoInsuredState->isInsured = false;
        start.osagoOwnerState = owner(); // no sex stored
        m_drafts->addNewListItemAndSetCurrentIndex();
        m_drafts->updateDraftListItem(allParts(start));
        (void)m_app.router->push(OSAGODriversRoute());
        QVERIFY(onTop(QStringLiteral("OSAGODriversScreen")));
        QTRY_COMPARE(cardHeadings(), QStringList({"ВОДИТЕЛЬ 1"}));
        QVERIFY(findItem(item("driverCard0"), "driverInfo")->property("text").toString().startsWith(QStringLiteral("Сидоров Пётр • 09.10.1990")));
        QCOMPARE(item(QStringLiteral("saveButton"))->property("text").toString(), translate("further"));

        // Adding: the owner's data is copied and locked, but the owner has no sex.
        m_app.press(findItem(item("addDriver"), "addDriverArea"));
        QVERIFY(onTop(QStringLiteral("OSAGODriverDetailScreen")));
        QCOMPARE(item(QStringLiteral("driverHeading"))->property("text").toString(), QStringLiteral("ВОДИТЕЛЬ 2"));
        QCOMPARE(m_app.fieldText(QStringLiteral("sourceField")), translate("osago_enter_manually"));
        m_app.pick(QStringLiteral("sourceField"), 2, m_overlayClock);
        QTRY_COMPARE(m_app.fieldText(QStringLiteral("lastnameField")), QStringLiteral("Петрова"));
        QCOMPARE(m_app.fieldText(QStringLiteral("birthdateField")), QStringLiteral("05.06.1985"));
        QVERIFY(!item(QStringLiteral("lastnameField"))->isEnabled());
        QVERIFY(!item(QStringLiteral("genderChips"))->isEnabled());
        m_app.pick(QStringLiteral("countryField"), 0, m_overlayClock);
        QTRY_COMPARE(m_app.fieldText(QStringLiteral("countryField")), translate("russia"));
        m_app.type(QStringLiteral("seriesField"), QStringLiteral("12345"));
        QCOMPARE(m_app.fieldText(QStringLiteral("seriesField")), QStringLiteral("1234"));
        m_app.type(QStringLiteral("numberField"), QStringLiteral("123456"));
        m_app.type(QStringLiteral("firstIssuedField"), QStringLiteral("01012020"));
        QCOMPARE(m_app.fieldText(QStringLiteral("firstIssuedField")), QStringLiteral("01.01.2020"));
        m_app.type(QStringLiteral("currentIssuedField"), QStringLiteral("02022019"));
        // The first licence after the current one is refused on its field.
        QTRY_COMPARE(fieldError(QStringLiteral("firstIssuedField")), translate("validator_first_licence_after_current"));
        m_app.press(QStringLiteral("saveButton"));
        QTRY_COMPARE(item(QStringLiteral("genderCaption"))->property("text").toString(), translate("specify_gender"));
        QVERIFY(onTop(QStringLiteral("OSAGODriverDetailScreen")));
        QCOMPARE(fieldError(QStringLiteral("currentIssuedField")), QString());
        for (int i = 0; i < 6; ++i) {
            m_overlayClock.advance(5s);
            QTest::qWait(20);
        }
        QTRY_COMPARE(snackBarCount(), 0);

        // By hand instead: the fields open again, the sex can be chosen.
        m_app.pick(QStringLiteral("sourceField"), 0, m_overlayClock);
        QTRY_COMPARE(m_app.fieldText(QStringLiteral("lastnameField")), QString());
        QVERIFY(item(QStringLiteral("lastnameField"))->isEnabled());
        m_app.type(QStringLiteral("lastnameField"), QStringLiteral("Orlov"));
        m_app.type(QStringLiteral("nameField"), QStringLiteral("Oleg"));
        m_app.type(QStringLiteral("patronymicField"), QStringLiteral("Ivanovich"));
        m_app.type(QStringLiteral("birthdateField"), QStringLiteral("03031991"));
        // A corrected current licence date (set on the form: the field follows it) clears the
        // first licence's message.
        auto* form = m_app.router->topPage()->properties().value(QStringLiteral("form")).value<OSAGODriverDetailForm*>();
        QVERIFY(form);
        form->setCurrentIssued(QStringLiteral("02.02.2021"));
        QTRY_COMPARE(m_app.fieldText(QStringLiteral("currentIssuedField")), QStringLiteral("02.02.2021"));
        QTRY_COMPARE(fieldError(QStringLiteral("firstIssuedField")), QString());
        scrollIntoView(item(QStringLiteral("genderChips"))); // the chips scroll sideways inside the form
        m_app.press(findItem(item("genderChip0"), "chipText"));
        QTRY_COMPARE(item(QStringLiteral("genderCaption"))->property("text").toString(), translate("gender"));
        m_overlayClock.advance(10s);
        m_app.screenshot(QStringLiteral("OSAGODriverDetailScreen"));
        m_app.press(QStringLiteral("saveButton"));

        // Back on the same list, the driver added and in the draft, the price gone.
        QVERIFY(onTop(QStringLiteral("OSAGODriversScreen")));
        QCOMPARE(m_app.router->depth(), 2);
        QTRY_COMPARE(cardHeadings(), QStringList({"ВОДИТЕЛЬ 1", "ВОДИТЕЛЬ 2"}));
        QCOMPARE(lastnames(draft().osagoDriverState), QStringList({"Сидоров", "Orlov"}));
        const OSAGODriverEntity added = draft().osagoDriverState->listOSAGODriver->at(1);
        QCOMPARE(added.documentType, std::optional(QStringLiteral("kdDriveLicen")));
        QCOMPARE(added.genderCod, std::optional(QStringLiteral("М")));
        QVERIFY(!draft().osagoAgrCalcEntity);
        m_overlayClock.advance(10s);
        m_app.screenshot(QStringLiteral("OSAGODriversScreen"));

        // The first card removed through the dialog; the second becomes the first.
        m_app.press(findItem(item("driverCard0"), "removeDriverButton"));
        QQuickItem* remove = nullptr;
        QVERIFY(QTest::qWaitFor([&] { return (remove = findItem(window()->contentItem(), "dialogActiondelete")) && settled(remove); }, 5000));
        tap(window(), remove);
        m_overlayClock.advance(1s);
        QTRY_VERIFY(!findItem(window()->contentItem(), "dialogActiondelete"));
        QTRY_COMPARE(cardHeadings(), QStringList({"ВОДИТЕЛЬ 1"}));
        QVERIFY(findItem(item("driverCard0"), "driverInfo")->property("text").toString().startsWith(QStringLiteral("Orlov")));

        // Unlimited: cards and the add control hide, the save goes on to the policy period.
        QQuickItem* tile = item(QStringLiteral("unlimitedSwitch"));
        QVERIFY(tile);
        tap(window(), tile->mapToScene(QPointF(tile->width() - 20, tile->height() / 2)).toPoint());
        QTRY_VERIFY(!item(QStringLiteral("driverCards"))->isVisible());
        QVERIFY(!item(QStringLiteral("addDriver"))->isVisible());
        m_app.press(QStringLiteral("saveButton"));
        QTRY_COMPARE(m_app.router->topPage()->routeName(), OSAGOPolicyParametersRoute::name);
        QCOMPARE(draft().osagoDriverState->isRestrictionsNumberDriver, std::optional(true));
        QCOMPARE(draft().osagoDriverState->multidrive, std::optional(QStringLiteral("Y")));
        QCOMPARE(lastnames(draft().osagoDriverState), QStringList({"Orlov"}));
    }

    // From the timeline: the form replaces itself with the list in draft mode, whose save goes
    // back to the timeline.
    void editFromTheTimeline() {
        const OSAGODraftEntity start = pricedDraft(namedDrivers(driversNamed({"Сидоров", "Smith"})));
        m_drafts->addNewListItemAndSetCurrentIndex();
        m_drafts->updateDraftListItem(allParts(start));
        (void)m_app.router->push(OSAGOTimelineRoute({.index = 0}));
        QVERIFY(onTop(QStringLiteral("OSAGOTimelineScreen")));
        m_app.press(findItem(item("nameplate4_1"), "nameplateArea"));
        QVERIFY(onTop(QStringLiteral("OSAGODriverDetailScreen")));
        QCOMPARE(item(QStringLiteral("driverHeading"))->property("text").toString(), QStringLiteral("ВОДИТЕЛЬ 2"));
        QCOMPARE(m_app.fieldText(QStringLiteral("lastnameField")), QStringLiteral("Smith"));
        m_app.type(QStringLiteral("patronymicField"), QStringLiteral("John"));
        scrollIntoView(item(QStringLiteral("genderChips"))); // the chips scroll sideways inside the form
        m_app.press(findItem(item("genderChip1"), "chipText"));
        m_app.pick(QStringLiteral("countryField"), 1, m_overlayClock);
        QTRY_COMPARE(m_app.fieldText(QStringLiteral("seriesField")), QString());
        m_app.type(QStringLiteral("seriesField"), QStringLiteral("AB"));
        m_app.type(QStringLiteral("numberField"), QStringLiteral("C1"));
        m_app.press(QStringLiteral("saveButton"));
        QVERIFY(onTop(QStringLiteral("OSAGODriversScreen")));
        QCOMPARE(m_app.router->depth(), 3);
        QCOMPARE(item(QStringLiteral("saveButton"))->property("text").toString(), translate("save"));
        QCOMPARE(draft().osagoDriverState->listOSAGODriver->at(1).vuSeries, std::optional(QStringLiteral("AB")));
        QCOMPARE(draft().osagoDriverState->listOSAGODriver->at(1).genderCod, std::optional(QStringLiteral("Ж")));
        m_app.press(QStringLiteral("saveButton"));
        QVERIFY(onTop(QStringLiteral("OSAGOTimelineScreen")));
        QCOMPARE(m_app.router->depth(), 2);
    }

    // The policy period's save puts the timeline on top of the steps that led to it. Driver 2 is
    // then edited from the timeline; on the customer's way back no older page of the chain may
    // write its working copy over that edit (an old drivers list adding a driver wrote all its
    // drivers back).
    void noStaleStepBelowTheTimeline() {
        const OSAGODraftEntity start = pricedDraft(namedDrivers(driversNamed({"Сидоров", "Smith"})));
        m_drafts->addNewListItemAndSetCurrentIndex();
        m_drafts->updateDraftListItem(allParts(start));
        (void)m_app.router->push(OSAGODriversRoute());
        QVERIFY(onTop(QStringLiteral("OSAGODriversScreen")));
        QTRY_COMPARE(cardHeadings(), QStringList({"ВОДИТЕЛЬ 1", "ВОДИТЕЛЬ 2"}));
        m_app.press(QStringLiteral("saveButton"));
        QVERIFY(onTop(QStringLiteral("OSAGOPolicyParametersScreen")));
        m_app.press(QStringLiteral("saveButton"));
        QVERIFY(onTop(QStringLiteral("OSAGOTimelineScreen")));

        // Driver 2 from the timeline: the form, the list in draft mode, the timeline again.
        m_app.press(findItem(item("nameplate4_1"), "nameplateArea"));
        QVERIFY(onTop(QStringLiteral("OSAGODriverDetailScreen")));
        m_app.type(QStringLiteral("patronymicField"), QStringLiteral("John"));
        scrollIntoView(item(QStringLiteral("genderChips")));
        m_app.press(findItem(item("genderChip1"), "chipText"));
        m_app.pick(QStringLiteral("countryField"), 1, m_overlayClock);
        QTRY_COMPARE(m_app.fieldText(QStringLiteral("seriesField")), QString());
        m_app.type(QStringLiteral("seriesField"), QStringLiteral("AB"));
        m_app.type(QStringLiteral("numberField"), QStringLiteral("C1"));
        m_app.press(QStringLiteral("saveButton"));
        QVERIFY(onTop(QStringLiteral("OSAGODriversScreen")));
        m_app.press(QStringLiteral("saveButton"));
        QVERIFY(onTop(QStringLiteral("OSAGOTimelineScreen")));
        QCOMPARE(draft().osagoDriverState->listOSAGODriver->at(1).vuSeries, std::optional(QStringLiteral("AB")));

        // Back page by page; a drivers list on the way adds a driver, as the customer could.
        int backs = 0;
        while (m_app.router->depth() > 1 && backs < 5) {
            if (m_app.router->topPage()->routeName() == OSAGODriversRoute::name) {
                QVERIFY(onTop(QStringLiteral("OSAGODriversScreen")));
                m_app.press(findItem(item("addDriver"), "addDriverArea"));
                QVERIFY(onTop(QStringLiteral("OSAGODriverDetailScreen")));
                auto* form = m_app.router->topPage()->properties().value(QStringLiteral("form")).value<OSAGODriverDetailForm*>();
                QVERIFY(form);
                form->setLastname(QStringLiteral("Кузнецов"));
                form->setName(QStringLiteral("Олег"));
                form->setPatronymic(QStringLiteral("Петрович"));
                form->setBirthdate(QStringLiteral("03.03.1991"));
                form->chooseCountry(0);
                form->setSeries(QStringLiteral("9911"));
                form->setNumber(QStringLiteral("445566"));
                form->setFirstIssued(QStringLiteral("04.04.2011"));
                form->setCurrentIssued(QStringLiteral("05.05.2021"));
                form->tapGender(0);
                QVERIFY(form->save());
                QVERIFY(onTop(QStringLiteral("OSAGODriversScreen")));
            }
            const int depth = m_app.router->depth();
            QVERIFY(m_app.router->pop());
            QTRY_COMPARE(m_app.router->depth(), depth - 1);
            ++backs;
        }
        QCOMPARE(draft().osagoDriverState->listOSAGODriver->at(1).vuSeries, std::optional(QStringLiteral("AB")));
        QCOMPARE(draft().osagoDriverState->listOSAGODriver->at(1).genderCod, std::optional(QStringLiteral("Ж")));
        // The chain's pages left with the timeline's arrival: one back leaves the flow.
        QCOMPARE(backs, 1);
    }
};

QTEST_MAIN(TestOSAGODriversScreens)
#include "tst_osago_drivers_screens.moc"
