// The person holders of the OSAGO steps: the insured person's and the owner's working copies
// (setValues keeps what is not given, clears with an empty text, never touches the subject id),
// and the drivers' (five at most, removal renumbers, indices outside the list change nothing and
// are logged), and a drivers part that goes into the draft and comes back after a restart.

#include "features/osago/domain/osago_draft_cubit.h"
#include "features/osago/domain/osago_driver_cubit.h"
#include "features/osago/domain/osago_insured_cubit.h"
#include "features/osago/domain/osago_owner_cubit.h"
#include "tests/osago/osago_samples.h"
#include "tests/support/in_memory_secure_storage.h"
#include "tests/support/wait_for_task.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

#include <functional>

using namespace osago_samples;

namespace {
using InsuredOp = std::function<void(OSAGOInsuredEntity&)>;
using OwnerOp = std::function<void(OSAGOOwnerEntity&)>;
using DriverOp = std::function<bool(OSAGODriverCubit&)>;

// The registered samples carry a subject id, so the tests can show that setValues never overwrites
// it and that a draft saved through setValues stores none.
OSAGOInsuredEntity registeredInsured() {
    OSAGOInsuredEntity e = insured();
    e.subjectID = 5501;
    return e;
}
OSAGOOwnerEntity registeredOwner() {
    OSAGOOwnerEntity e = owner();
    e.subjectID = 6601;
    return e;
}
// Builds a complete driver with the given last name. It has a Russian licence kind, sex index 0,
// licence country "RUS" and an optional subject id: the fields updateListItem is checked to keep
// or replace.
OSAGODriverEntity named(const QString& last, std::optional<qint64> subject = std::nullopt) {
    OSAGODriverEntity d = driver(QStringLiteral("kdDriveLicen"), QStringLiteral("Y"), last);
    d.subjectID = subject;
    d.activeChipGenderIndex = 0;
    d.countryOfIssueOfVUCod = QStringLiteral("RUS");
    return d;
}
QList<OSAGODriverEntity> drivers(const QStringList& lastnames) {
    QList<OSAGODriverEntity> out;
    for (const QString& l : lastnames) out << named(l);
    return out;
}
// Field order follows the driver state: a flag that initState sets to false, the unlimited switch,
// multidrive, then the list. Setting unlimited to true blocks further additions.
OSAGODriverState part(const QList<OSAGODriverEntity>& list, bool unlimited = false) {
    return OSAGODriverState{false, unlimited, std::nullopt, list};
}
// An absent list reads as empty and an absent last name as an empty string, so lists can be
// compared directly as text.
QStringList lastnamesOf(const OSAGODriverCubit& c) {
    QStringList out;
    for (const auto& d : c.state().listOSAGODriver.value_or(QList<OSAGODriverEntity>{})) out << d.lastname.value_or(QString());
    return out;
}
} // namespace

// These registrations let the std::function operations and the driver state serve as QTest data
// columns.
Q_DECLARE_METATYPE(InsuredOp)
Q_DECLARE_METATYPE(OwnerOp)
Q_DECLARE_METATYPE(DriverOp)
Q_DECLARE_METATYPE(OSAGODriverState)

class TestOSAGOPersonHolders : public QObject {
    Q_OBJECT
private slots:
    // The talker's history is what driverOperations inspects for ignored-operation lines. Echo is
    // turned off before init.
    void initTestCase() {
        useShippedTranslations();
        m_talker.setEchoToStderr(false);
        m_talker.init();
    }

    // ---- insured person and owner ------------------------------------------------------------

    void startWithoutAPerson() {
        // Before initState the entity is absent. initState() with no argument gives a default
        // entity, and initState(entity) holds the one it is given.
        OSAGOInsuredCubit insuredHolder;
        OSAGOOwnerCubit ownerHolder;
        QCOMPARE(insuredHolder.state().osagoInsuredEntity, std::optional<OSAGOInsuredEntity>());
        insuredHolder.initState();
        ownerHolder.initState();
        QCOMPARE(insuredHolder.state().osagoInsuredEntity, std::optional(OSAGOInsuredEntity{}));
        QCOMPARE(ownerHolder.state().osagoOwnerEntity, std::optional(OSAGOOwnerEntity{}));
        // The owner's state writes all 23 keys, each null.
        const boost::json::value json = toJson(ownerHolder.state());
        QCOMPARE(keysOf(json), QStringList({"osagoOwnerEntity"}));
        const auto& entity = json.as_object().at("osagoOwnerEntity").as_object();
        QCOMPARE(entity.size(), size_t(23));
        for (const auto& kv : entity) QVERIFY(kv.value().is_null());
        insuredHolder.initState(registeredInsured());
        QCOMPARE(insuredHolder.entity(), registeredInsured());
    }

    // Given values replace, missing ones keep, an empty text clears, the subject id stays.
    void insuredSetValues_data() {
        QTest::addColumn<InsuredOp>("given");
        QTest::addColumn<InsuredOp>("expectedChange");
        // Each row's given operation fills an empty entity that is passed to setValues.
        // expectedChange is applied to the registered sample to build the expected result, so
        // unset fields must come through unchanged.
        auto nothing = InsuredOp([](OSAGOInsuredEntity&) {});
        QTest::newRow("nothing given") << nothing << nothing;
        QTest::newRow("email") << InsuredOp([](auto& e) { e.email = QStringLiteral("new@example.ru"); })
                               << InsuredOp([](auto& e) { e.email = QStringLiteral("new@example.ru"); });
        QTest::newRow("empty email clears") << InsuredOp([](auto& e) { e.email = QString(); })
                                            << InsuredOp([](auto& e) { e.email = QString(); });
        QTest::newRow("codes and address") << InsuredOp([](auto& e) { e.kladrId = 1; e.countryOKCM = 398; e.isInsured = false; })
                                           << InsuredOp([](auto& e) { e.kladrId = 1; e.countryOKCM = 398; e.isInsured = false; });
        // The subject id is given as 1 but the expected entity keeps the registered one; only the
        // name changes.
        QTest::newRow("subject id is not the form's") << InsuredOp([](auto& e) { e.subjectID = 1; e.name = QStringLiteral("Пётр"); })
                                                      << InsuredOp([](auto& e) { e.name = QStringLiteral("Пётр"); });
    }
    void insuredSetValues() {
        QFETCH(InsuredOp, given);
        QFETCH(InsuredOp, expectedChange);
        OSAGOInsuredCubit c;
        c.initState(registeredInsured());
        OSAGOInsuredEntity values;
        given(values);
        OSAGOInsuredEntity expected = registeredInsured();
        expectedChange(expected);
        // The spy is attached after initState, so it counts only what setValues emits.
        QSignalSpy spy(&c, &CubitBase::stateChanged);
        c.setValues(values);
        QCOMPARE(c.entity(), expected);
        // A signal is required exactly when the entity really changed. The "nothing given" row
        // must therefore emit none.
        QCOMPARE(spy.count(), expected == registeredInsured() ? 0 : 1);
    }

    void ownerSetValues_data() {
        QTest::addColumn<OwnerOp>("given");
        QTest::addColumn<OwnerOp>("expectedChange");
        auto nothing = OwnerOp([](OSAGOOwnerEntity&) {});
        QTest::newRow("nothing given") << nothing << nothing;
        QTest::newRow("series") << OwnerOp([](auto& e) { e.passportSeries = QStringLiteral("9999"); })
                                << OwnerOp([](auto& e) { e.passportSeries = QStringLiteral("9999"); });
        QTest::newRow("empty series clears") << OwnerOp([](auto& e) { e.passportSeries = QString(); })
                                             << OwnerOp([](auto& e) { e.passportSeries = QString(); });
        QTest::newRow("citizenship then address code") << OwnerOp([](auto& e) { e.citizenship = QStringLiteral("Беларусь"); e.countryOKCM = 112; })
                                                       << OwnerOp([](auto& e) { e.citizenship = QStringLiteral("Беларусь"); e.countryOKCM = 112; });
        // Giving only a subject id leaves the owner exactly as registered.
        QTest::newRow("subject id is not the form's") << OwnerOp([](auto& e) { e.subjectID = 1; })
                                                      << nothing;
    }
    void ownerSetValues() {
        QFETCH(OwnerOp, given);
        QFETCH(OwnerOp, expectedChange);
        OSAGOOwnerCubit c;
        c.initState(registeredOwner());
        OSAGOOwnerEntity values;
        given(values);
        OSAGOOwnerEntity expected = registeredOwner();
        expectedChange(expected);
        c.setValues(values);
        QCOMPARE(c.entity(), expected);
    }

    // Before initState there is no person, and setValues makes none.
    void setValuesWithoutAPersonMakesNone() {
        // Both holders are used without initState, so there is no entity for the values to merge
        // into.
        OSAGOInsuredCubit i;
        OSAGOOwnerCubit o;
        OSAGOInsuredEntity iv;
        iv.name = QStringLiteral("Иван");
        OSAGOOwnerEntity ov;
        ov.name = QStringLiteral("Анна");
        i.setValues(iv);
        o.setValues(ov);
        QCOMPARE(i.state().osagoInsuredEntity, std::optional<OSAGOInsuredEntity>());
        QCOMPARE(o.state().osagoOwnerEntity, std::optional<OSAGOOwnerEntity>());
    }

    // ---- drivers ------------------------------------------------------------------------------

    void driversStartFromTheDraftPart() {
        // All fields start absent. initState() sets only the first one to false, and getListItem
        // on the absent list returns an empty entity.
        OSAGODriverCubit c;
        QCOMPARE(c.state(), (OSAGODriverState{std::nullopt, false, std::nullopt, std::nullopt}));
        c.initState();
        QCOMPARE(c.state(), (OSAGODriverState{false, false, std::nullopt, std::nullopt}));
        QCOMPARE(c.getListItem(0), OSAGODriverEntity{});
        QVERIFY(c.canAddDriver());
        // A stored part is adopted unchanged. Its unlimited switch is on, which blocks adding.
        const OSAGODriverState stored = part(drivers({"А", "Б"}), true);
        c.initState(stored);
        QCOMPARE(c.state(), stored);
        QVERIFY(!c.canAddDriver());
    }

    // Each operation from two named drivers: the list after it, whether it was taken, and whether
    // a no-op was logged.
    void driverOperations_data() {
        // Every row starts from the same two drivers. Out-of-range indices are tried on both
        // sides: -1 and 2 for removal, 2 and -5 for update, 9 for a read.
        QTest::addColumn<DriverOp>("op");
        QTest::addColumn<QStringList>("lastnames");
        QTest::addColumn<bool>("taken");
        const QStringList two{"Первый", "Второй"};
        QTest::newRow("add") << DriverOp([](auto& c) { return c.addNewDriver(named(QStringLiteral("Третий"))); })
                             << QStringList({"Первый", "Второй", "Третий"}) << true;
        QTest::newRow("remove first") << DriverOp([](auto& c) { return c.removeItemListOSAGODriver(0); })
                                      << QStringList({"Второй"}) << true;
        QTest::newRow("remove -1") << DriverOp([](auto& c) { return c.removeItemListOSAGODriver(-1); }) << two << false;
        QTest::newRow("remove 2") << DriverOp([](auto& c) { return c.removeItemListOSAGODriver(2); }) << two << false;
        QTest::newRow("update 1") << DriverOp([](auto& c) { return c.updateListItem(1, named(QStringLiteral("Новый"))); })
                                  << QStringList({"Первый", "Новый"}) << true;
        QTest::newRow("update 2") << DriverOp([](auto& c) { return c.updateListItem(2, named(QStringLiteral("Новый"))); })
                                  << two << false;
        QTest::newRow("update -5") << DriverOp([](auto& c) { return c.updateListItem(-5, named(QStringLiteral("Новый"))); })
                                   << two << false;
        // A read past the end returns an empty entity, so this row reports false. It counts as a
        // no-op, which must be logged.
        QTest::newRow("get 9") << DriverOp([](auto& c) { return c.getListItem(9) != OSAGODriverEntity{}; }) << two << false;
        QTest::newRow("get 1") << DriverOp([](auto& c) { return c.getListItem(1).lastname == QStringLiteral("Второй"); })
                               << two << true;
    }
    void driverOperations() {
        QFETCH(DriverOp, op);
        QFETCH(QStringList, lastnames);
        QFETCH(bool, taken);
        OSAGODriverCubit c;
        c.initState(part(drivers({"Первый", "Второй"})));
        // Any growth of the history after op counts as a logged line, and it must happen exactly
        // when the operation was not taken.
        const qsizetype logged = m_talker.history().size();
        QCOMPARE(op(c), taken);
        QCOMPARE(lastnamesOf(c), lastnames);
        const bool noOpLogged = m_talker.history().size() > logged;
        QCOMPARE(noOpLogged, !taken);
        if (noOpLogged) {
            const QString line = m_talker.history().last().message;
            QVERIFY2(line.startsWith(QStringLiteral("OSAGODriverCubit: ")) && line.endsWith(QStringLiteral(" ignored")), qPrintable(line));
            // No personal data in the log.
            QVERIFY(!line.contains(QStringLiteral("Первый")) && !line.contains(QStringLiteral("Второй")));
        }
    }

    void atMostFiveDrivers() {
        OSAGODriverCubit c;
        c.initState();
        // Five additions succeed. The sixth is refused, returns false and leaves the count at 5.
        for (int i = 0; i < 5; ++i) QVERIFY(c.addNewDriver(named(QString::number(i))));
        QVERIFY(!c.canAddDriver());
        QVERIFY(!c.addNewDriver(named(QStringLiteral("шестой"))));
        QCOMPARE(c.driverCount(), 5);
        // Removing the driver at index 4, the last one, brings the count back under the limit and
        // reopens adding.
        QVERIFY(c.removeItemListOSAGODriver(4));
        QVERIFY(c.canAddDriver());
        // Removing the last one leaves an empty list, not an absent one.
        for (int i = 0; i < 4; ++i) QVERIFY(c.removeItemListOSAGODriver(0));
        QCOMPARE(c.state().listOSAGODriver, std::optional(QList<OSAGODriverEntity>{}));
    }

    // Removing the second of three renumbers the third as 2; the list model follows row by row.
    void removalRenumbers() {
        OSAGODriverCubit c;
        // The tester is attached before initState, so it checks the model's reset and removal
        // signals and reports any inconsistency as a QtTest failure.
        QAbstractItemModelTester tester(c.drivers(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        c.initState(part(drivers({"Первый", "Второй", "Третий"})));
        QCOMPARE(c.drivers()->rowCount(), 3);
        QVERIFY(c.removeItemListOSAGODriver(1));
        QCOMPARE(c.drivers()->rowCount(), 2);
        // The cast assumes that drivers() is a ValueListModel of OSAGODriverRow. number counts
        // from 1 and position from 0. After the removal the former third row reads 2 and 1 instead
        // of 3 and 2.
        const auto* model = static_cast<ValueListModel<OSAGODriverRow>*>(c.drivers());
        QCOMPARE(model->at(1).number, 2);
        QCOMPARE(model->at(1).position, 1);
        // The row text begins with the last name, then the sample's first name and birth date.
        QVERIFY(model->at(1).infoText.startsWith(QStringLiteral("Третий Пётр • 09.10.1990")));
    }

    void infoTextKeepsEmptyPlaces_data() {
        QTest::addColumn<OSAGODriverEntity>("driver");
        QTest::addColumn<QString>("text");
        OSAGODriverEntity onlyName;
        onlyName.name = QStringLiteral("Анна");
        // The text always has five places joined by " • ", and missing values leave their place
        // empty. A lone name therefore still gives four separators with nothing between them.
        QTest::newRow("only a name") << onlyName << QStringLiteral("Анна •  •  •  •");
        QTest::newRow("full") << named(QStringLiteral("Иванов"))
                              << QStringLiteral("Иванов Пётр • 09.10.1990 • 7701 • 112233 • 01.01.2010");
    }
    void infoTextKeepsEmptyPlaces() {
        QFETCH(OSAGODriverEntity, driver);
        QFETCH(QString, text);
        QCOMPARE(OSAGODriverCubit::infoText(driver), text);
    }

    // An update replaces the driver by what is given, keeps the sex index when none is given,
    // and never the subject id or the licence country code.
    void updateKeepsWhatTheFormDoesNotOwn() {
        OSAGODriverCubit c;
        // The stored driver has subject id 7007 and licence country "RUS". The given values try to
        // replace both with other values.
        c.initState(part({named(QStringLiteral("Старый"), 7007)}));
        OSAGODriverEntity values;
        values.lastname = QStringLiteral("Новый");
        values.subjectID = 1;
        values.countryOfIssueOfVUCod = QStringLiteral("X");
        QVERIFY(c.updateListItem(0, values));
        const OSAGODriverEntity d = c.getListItem(0);
        QCOMPARE(d.lastname, std::optional(QStringLiteral("Новый")));
        QCOMPARE(d.subjectID, std::optional<qint64>(7007));
        QCOMPARE(d.countryOfIssueOfVUCod, std::optional(QStringLiteral("RUS")));
        QCOMPARE(d.activeChipGenderIndex, std::optional(0));
        // Unlike setValues on the insured person and the owner, an update does not keep fields
        // that are not given, apart from the sex index.
        QCOMPARE(d.vuSeries, std::optional<QString>()); // not given: cleared
        // A sex index that is given does replace the stored one.
        values.activeChipGenderIndex = 1;
        QVERIFY(c.updateListItem(0, values));
        QCOMPARE(c.getListItem(0).activeChipGenderIndex, std::optional(1));
    }

    // Unlimited drivers on and off keeps the named drivers; multidrive follows the switch.
    void unlimitedDrivers() {
        OSAGODriverCubit c;
        // The unlimited switch starts absent. setMultidrive gives "N" while it is absent or off
        // and "Y" once it is on.
        c.initState(OSAGODriverState{false, std::nullopt, std::nullopt, drivers({"А"})});
        c.setMultidrive();
        QCOMPARE(c.state().multidrive, std::optional(QStringLiteral("N")));
        // Turning the switch on blocks adding, and turning it off restores adding with the named
        // list intact.
        c.switchRestrictionsNumberDriver(true);
        QVERIFY(!c.canAddDriver());
        c.setMultidrive();
        QCOMPARE(c.state().multidrive, std::optional(QStringLiteral("Y")));
        c.switchRestrictionsNumberDriver(false);
        QCOMPARE(lastnamesOf(c), QStringList({"А"}));
        QVERIFY(c.canAddDriver());
    }

    // The working copies reach storage inside the draft: written, restarted, read back equal, and
    // a holder started from the restored draft holds the same part.
    void partsSurviveARestartInTheDraft() {
        // Both draft holders share one in-memory storage, so destroying the first and building a
        // second on the same storage acts as a restart.
        InMemorySecureStorage storage;
        auto drafts = std::make_unique<OSAGODraftCubit>(nullptr, storage, m_talker);
        // A new draft is created and made current, and each holder starts from that draft's empty
        // part.
        drafts->addNewListItemAndSetCurrentIndex();

        OSAGODriverCubit driversHolder;
        driversHolder.initState(drafts->getCurrentDraftItem().osagoDriverState);
        driversHolder.addNewDriver(named(QStringLiteral("Первый"), 9001));
        OSAGODriverEntity withNulls;
        withNulls.name = QStringLiteral("Без фамилии");
        // The second driver has only a name, so null fields must survive the round trip too.
        driversHolder.addNewDriver(withNulls);
        driversHolder.setMultidrive();
        OSAGOInsuredCubit insuredHolder;
        insuredHolder.initState(drafts->getCurrentDraftItem().osagoInsuredState);
        // The registered samples carry subject ids, but setValues does not take them, so the
        // holders end up with none.
        insuredHolder.setValues(registeredInsured());
        OSAGOOwnerCubit ownerHolder;
        ownerHolder.initState(drafts->getCurrentDraftItem().osagoOwnerState);
        ownerHolder.setValues(registeredOwner());

        // The patch carries all three parts into the current draft. The pending save is awaited
        // before the first draft holder is destroyed, so the write is in storage before the
        // restart.
        OSAGODraftPatch patch;
        patch.osagoDriverState = driversHolder.state();
        patch.osagoInsuredState = insuredHolder.state().osagoInsuredEntity;
        patch.osagoOwnerState = ownerHolder.state().osagoOwnerEntity;
        drafts->updateDraftListItem(patch);
        waitForTask(drafts->flushSaves());
        drafts.reset();

        OSAGODraftCubit restarted(nullptr, storage, m_talker);
        // recoverState reads the drafts back from the shared storage. It is awaited before the
        // current draft is read.
        waitForTask(restarted.recoverState());
        const OSAGODraftEntity draft = restarted.getCurrentDraftItem();
        OSAGODriverCubit again;
        again.initState(draft.osagoDriverState);
        // The restored driver part must equal the holder's state exactly, including the driver
        // that has only a name.
        QCOMPARE(again.state(), driversHolder.state());
        QCOMPARE(again.getListItem(1), withNulls);
        // The form's setValues never set the subject ids, so none were stored.
        QCOMPARE(draft.osagoInsuredState->subjectID, std::optional<qint64>());
        // The expected person entities are the registered samples with the subject id removed,
        // since setValues never carried it.
        OSAGOInsuredEntity expectedInsured = registeredInsured();
        expectedInsured.subjectID.reset();
        QCOMPARE(draft.osagoInsuredState, std::optional(expectedInsured));
        OSAGOOwnerEntity expectedOwner = registeredOwner();
        expectedOwner.subjectID.reset();
        QCOMPARE(draft.osagoOwnerState, std::optional(expectedOwner));
    }

private:
    // The logger that the draft holders write to, and whose history driverOperations inspects.
    TalkerService m_talker;
};

// Builds a main without a GUI. The moc include is required for the Q_OBJECT class defined in this
// .cpp.
QTEST_GUILESS_MAIN(TestOSAGOPersonHolders)
#include "tst_osago_person_holders.moc"
