// The vehicle chain's holder: each operation, the history rule of every slot, and how it starts
// from a draft's stored vehicle part.

#include "features/osago/domain/osago_vehicle_cubit.h"

#include <QSignalSpy>
#include <QtTest>

#include <functional>

namespace {
using Entity = OSAGOVehicleEntity;
using Op = std::function<void(OSAGOVehicleCubit&)>;

// Tests OSAGOVehicleCubit, the holder of the vehicle chain's current picks and its history picks.
// The checks cover its starting state, each setter and clearer (one stateChanged each, changing
// only its own slot), what happens on null entities, the history rule and initState from a stored
// draft part. item, full and withHistory build the entities and states that the tables compare
// against. Each operation is an Op, a std::function stored in a QTest column. The slot builds the
// holder, calls initState with a full state, applies the Op and compares the whole state. In the
// history rule a pick is compared with the history slot, and when they differ the later history
// slots are emptied.
OSAGOItemEntity item(const QString& name, double id) { return OSAGOItemEntity{name, id}; }
// The clearers are expected to leave an engaged optional holding this default item, not an empty
// optional.
const OSAGOItemEntity kEmpty{};

// Every slot filled, in current picks and history.
Entity full(const QString& make = QStringLiteral("Kappa"), const QString& model = QStringLiteral("Kappa")) {
    // The make and model names are parameters, so the history rows can vary them; both default to
    // Kappa.
    Entity e;
    e.vehicleCategory = item(QStringLiteral("Легковой"), 640189240);
    e.carModel = item(make, 11);
    e.automobileModel = item(model, 22);
    e.yearOfIssue = item(QStringLiteral("Год выпуска"), 2020);
    e.vehicleProperties = item(QStringLiteral("Мощность"), 150);
    e.thePurposeOfUsingTheVehicle = item(QStringLiteral("Личная"), 640254020);
    return e;
}

OSAGOVehicleState withHistory(const Entity& current, const Entity& history) {
    OSAGOVehicleState s;
    // isDraft is set true here. Where the holder is built with false, the test expects false
    // afterwards, so the holder's own value wins over the state's.
    s.isDraft = true;
    s.osagoEntity = current;
    s.osagoHistoryEntity = history;
    return s;
}
} // namespace

// Registers both types as metatypes so they can be QTest data columns.
Q_DECLARE_METATYPE(Op)
Q_DECLARE_METATYPE(OSAGOVehicleState)

class TestOSAGOVehicleHolder : public QObject {
    Q_OBJECT
private slots:
    void startsEmpty() {
        OSAGOVehicleCubit c(true);
        // Before initState, isDraft is empty while both entities are engaged default entities.
        // holderIsDraft reports the constructor argument instead.
        QCOMPARE(c.state().isDraft, std::optional<bool>());
        QCOMPARE(c.state().osagoEntity, std::optional(Entity{}));
        QCOMPARE(c.state().osagoHistoryEntity, std::optional(Entity{}));
        QVERIFY(c.holderIsDraft());
    }

    // Each operation from a state with every slot filled: one emitted state, exactly this change.
    void operations_data() {
        QTest::addColumn<Op>("op");
        QTest::addColumn<OSAGOVehicleState>("expected");
        const Entity f = full();
        // Copies the full entity into both current and history and lets the row edit either one.
        // The expected state therefore differs from the start only by that edit.
        auto changed = [&](std::function<void(Entity&, Entity&)> edit) {
            Entity cur = f, hist = f;
            edit(cur, hist);
            return withHistory(cur, hist);
        };
        // resetState empties the current picks and keeps the history.
        QTest::newRow("resetState") << Op([](auto& c) { c.resetState(); }) << withHistory(Entity{}, f);
        // The plain setters write only the current slot and leave the history as it was.
        QTest::newRow("setVehicleCategory") << Op([](auto& c) { c.setVehicleCategory("Автобус", 640180230); })
                                            << changed([](Entity& c, Entity&) { c.vehicleCategory = item("Автобус", 640180230); });
        QTest::newRow("setCarModel") << Op([](auto& c) { c.setCarModel("Lada", 5); })
                                     << changed([](Entity& c, Entity&) { c.carModel = item("Lada", 5); });
        QTest::newRow("setAutomobileModel") << Op([](auto& c) { c.setAutomobileModel("Vesta", 6); })
                                            << changed([](Entity& c, Entity&) { c.automobileModel = item("Vesta", 6); });
        QTest::newRow("setYearOfIssue") << Op([](auto& c) { c.setYearOfIssue("Год", 0); })
                                        << changed([](Entity& c, Entity&) { c.yearOfIssue = item("Год", 0); });
        // Identifiers are doubles, so fractional values such as 3.5 are stored as given.
        QTest::newRow("setVehicleProperties") << Op([](auto& c) { c.setVehicleProperties("М", 3.5); })
                                              << changed([](Entity& c, Entity&) { c.vehicleProperties = item("М", 3.5); });
        // The History setters write only the history slot.
        QTest::newRow("setVehicleCategoryHistory") << Op([](auto& c) { c.setVehicleCategoryHistory("Автобус", 1); })
                                                   << changed([](Entity&, Entity& h) { h.vehicleCategory = item("Автобус", 1); });
        QTest::newRow("setCarModelHistory") << Op([](auto& c) { c.setCarModelHistory("Lada", 5); })
                                            << changed([](Entity&, Entity& h) { h.carModel = item("Lada", 5); });
        QTest::newRow("setAutomobileModelHistory") << Op([](auto& c) { c.setAutomobileModelHistory("Vesta", 6); })
                                                   << changed([](Entity&, Entity& h) { h.automobileModel = item("Vesta", 6); });
        QTest::newRow("setYearOfIssueHistory") << Op([](auto& c) { c.setYearOfIssueHistory("Год", 2001); })
                                               << changed([](Entity&, Entity& h) { h.yearOfIssue = item("Год", 2001); });
        QTest::newRow("setVehiclePropertiesHistory") << Op([](auto& c) { c.setVehiclePropertiesHistory("М", 99.5); })
                                                     << changed([](Entity&, Entity& h) { h.vehicleProperties = item("М", 99.5); });
        // The purpose setter writes the same item into both current and history.
        QTest::newRow("setThePurposeOfUsingTheVehicle")
            << Op([](auto& c) { c.setThePurposeOfUsingTheVehicle("Такси", 7); })
            << changed([](Entity& c, Entity& h) { c.thePurposeOfUsingTheVehicle = h.thePurposeOfUsingTheVehicle = item("Такси", 7); });
        // Each clearer empties only its history slot.
        QTest::newRow("clearCarModelHistory") << Op([](auto& c) { c.clearCarModelHistory(); })
                                              << changed([](Entity&, Entity& h) { h.carModel = kEmpty; });
        QTest::newRow("clearAutomobileModelHistory") << Op([](auto& c) { c.clearAutomobileModelHistory(); })
                                                     << changed([](Entity&, Entity& h) { h.automobileModel = kEmpty; });
        QTest::newRow("clearYearOfIssueHistory") << Op([](auto& c) { c.clearYearOfIssueHistory(); })
                                                 << changed([](Entity&, Entity& h) { h.yearOfIssue = kEmpty; });
        QTest::newRow("clearVehiclePropertiesHistory") << Op([](auto& c) { c.clearVehiclePropertiesHistory(); })
                                                       << changed([](Entity&, Entity& h) { h.vehicleProperties = kEmpty; });
        QTest::newRow("clearTheHistoryThePurposeOfUsingTheVehicle")
            << Op([](auto& c) { c.clearTheHistoryThePurposeOfUsingTheVehicle(); })
            << changed([](Entity&, Entity& h) { h.thePurposeOfUsingTheVehicle = kEmpty; });
    }
    void operations() {
        QFETCH(Op, op);
        QFETCH(OSAGOVehicleState, expected);
        OSAGOVehicleCubit c(true);
        // The holder is built with true to match the isDraft that withHistory puts in the expected
        // states.
        c.initState(withHistory(full(), full()));
        // The spy is attached after initState, so only the operation's own emission is counted.
        QSignalSpy spy(&c, &CubitBase::stateChanged);
        op(c);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(c.state(), expected);
    }

    // A setter or clearer on a null entity leaves it null.
    void nullEntitiesStayNull() {
        // A default OSAGOVehicleState has null entities. Unlike initState(std::nullopt) further
        // down, this keeps them null.
        OSAGOVehicleCubit c(false);
        OSAGOVehicleState s;
        c.initState(s);
        c.setCarModel(QStringLiteral("Lada"), 1);
        c.setCarModelHistory(QStringLiteral("Lada"), 1);
        c.clearYearOfIssueHistory();
        c.setThePurposeOfUsingTheVehicle(QStringLiteral("Личная"), 2);
        QCOMPARE(c.state().osagoEntity, std::optional<Entity>());
        QCOMPARE(c.state().osagoHistoryEntity, std::optional<Entity>());
        // isDraft comes from the holder's false, since the state passed in had none.
        QCOMPARE(c.state().isDraft, std::optional<bool>(false));
    }

    // The history rule: a pick keeps or clears the later history slots.
    void historyRule_data() {
        QTest::addColumn<Op>("pick");
        QTest::addColumn<Entity>("historyBefore");
        QTest::addColumn<Entity>("currentAfter");
        QTest::addColumn<Entity>("historyAfter");
        const Entity f = full();
        // Empties the slots from index from onwards, in the order make, model, year, properties,
        // purpose. For example 0 clears all five and 3 clears properties and purpose.
        auto cleared = [](Entity e, int from) {
            std::optional<OSAGOItemEntity> Entity::*later[] = {&Entity::carModel, &Entity::automobileModel, &Entity::yearOfIssue,
                                                       &Entity::vehicleProperties, &Entity::thePurposeOfUsingTheVehicle};
            for (int i = from; i < 5; ++i) e.*later[i] = kEmpty;
            return e;
        };
        // Returns a copy of e with one slot, named by a member pointer, set to v.
        auto with = [](Entity e, std::optional<OSAGOItemEntity> Entity::*slot, OSAGOItemEntity v) {
            e.*slot = v;
            return e;
        };
        // After a category pick the current entity holds only the category.
        Entity onlyCategory;
        onlyCategory.vehicleCategory = f.vehicleCategory;

        // The category pick always empties the current picks.
        QTest::newRow("same category keeps history")
            << Op([](auto& c) { c.pickVehicleCategory("Легковой", 640189240); }) << f << onlyCategory << f;
        Entity bus;
        bus.vehicleCategory = item("Автобус", 640180230);
        // A different category empties make through purpose in the history and writes the new
        // category there.
        QTest::newRow("another category clears make to purpose")
            << Op([](auto& c) { c.pickVehicleCategory("Автобус", 640180230); }) << f << bus
            << with(cleared(f, 0), &Entity::vehicleCategory, item("Автобус", 640180230));
        // When the history category is empty there is nothing to compare. The later history slots
        // stay, and the picked category is written.
        QTest::newRow("no history category: nothing to clear")
            << Op([](auto& c) { c.pickVehicleCategory("Автобус", 640180230); })
            << with(f, &Entity::vehicleCategory, kEmpty) << bus << with(f, &Entity::vehicleCategory, item("Автобус", 640180230));

        // The make is compared by name against the history. Here history Kappa with pick Kappa
        // Sport clears model onwards and keeps the later current picks.
        QTest::newRow("make: history Kappa, pick Kappa Sport clears")
            << Op([](auto& c) { c.pickCarModel("Kappa Sport", 12); }) << full("Kappa")
            << with(f, &Entity::carModel, item("Kappa Sport", 12))
            << with(cleared(f, 1), &Entity::carModel, item("Kappa Sport", 12));
        // The reverse, history Kappa Sport with pick Kappa, keeps the history and writes the
        // picked make into it.
        QTest::newRow("make: history Kappa Sport, pick Kappa keeps")
            << Op([](auto& c) { c.pickCarModel("Kappa", 11); }) << full("Kappa Sport")
            << with(f, &Entity::carModel, item("Kappa", 11)) << full("Kappa");
        // kappa against Kappa clears, so the comparison is case-sensitive.
        QTest::newRow("make: letter case counts")
            << Op([](auto& c) { c.pickCarModel("kappa", 11); }) << full("Kappa")
            << with(f, &Entity::carModel, item("kappa", 11)) << with(cleared(f, 1), &Entity::carModel, item("kappa", 11));

        // For the model, the rows expect the opposite: history Kappa with pick Kappa Sport keeps,
        // and history Kappa Sport with pick Kappa clears year onwards.
        QTest::newRow("model: history Kappa, pick Kappa Sport keeps")
            << Op([](auto& c) { c.pickAutomobileModel("Kappa Sport", 23); }) << full("M", "Kappa")
            << with(f, &Entity::automobileModel, item("Kappa Sport", 23))
            << with(full("M", "Kappa"), &Entity::automobileModel, item("Kappa Sport", 23));
        QTest::newRow("model: history Kappa Sport, pick Kappa clears")
            << Op([](auto& c) { c.pickAutomobileModel("Kappa", 22); }) << full("M", "Kappa Sport")
            << with(f, &Entity::automobileModel, item("Kappa", 22))
            << with(cleared(full("M"), 2), &Entity::automobileModel, item("Kappa", 22));

        // Same name and identifier: nothing changes in either entity.
        QTest::newRow("year: same keeps") << Op([](auto& c) { c.pickYearOfIssue("Год выпуска", 2020); }) << f << f << f;
        // The name is unchanged and only the identifier differs (2020 against 0), yet properties
        // and purpose are still cleared.
        QTest::newRow("year: another clears properties and purpose")
            << Op([](auto& c) { c.pickYearOfIssue("Год выпуска", 0); }) << f
            << with(f, &Entity::yearOfIssue, item("Год выпуска", 0))
            << with(cleared(f, 3), &Entity::yearOfIssue, item("Год выпуска", 0));
        // An emptied history year compares with nothing. The pick is written and the later slots
        // stay.
        QTest::newRow("year: an emptied history slot compares with nothing")
            << Op([](auto& c) { c.pickYearOfIssue("Год выпуска", 2001); }) << with(f, &Entity::yearOfIssue, kEmpty)
            << with(f, &Entity::yearOfIssue, item("Год выпуска", 2001)) << with(f, &Entity::yearOfIssue, item("Год выпуска", 2001));

        QTest::newRow("properties: same keeps") << Op([](auto& c) { c.pickVehicleProperties("Мощность", 150); }) << f << f << f;
        // 150 against 150.5 counts as another value and clears only the purpose.
        QTest::newRow("properties: another clears the purpose")
            << Op([](auto& c) { c.pickVehicleProperties("Мощность", 150.5); }) << f
            << with(f, &Entity::vehicleProperties, item("Мощность", 150.5))
            << with(cleared(f, 4), &Entity::vehicleProperties, item("Мощность", 150.5));

        // The purpose has no later slots, so it only writes both entities.
        QTest::newRow("purpose sets both")
            << Op([](auto& c) { c.setThePurposeOfUsingTheVehicle("Такси", 9); }) << f
            << with(f, &Entity::thePurposeOfUsingTheVehicle, item("Такси", 9))
            << with(f, &Entity::thePurposeOfUsingTheVehicle, item("Такси", 9));
    }
    void historyRule() {
        QFETCH(Op, pick);
        QFETCH(Entity, historyBefore);
        QFETCH(Entity, currentAfter);
        QFETCH(Entity, historyAfter);
        // Built with false; the expected isDraft false below comes from this and not from the true
        // in withHistory.
        OSAGOVehicleCubit c(false);
        c.initState(withHistory(full(), historyBefore));
        pick(c);
        QCOMPARE(c.state().osagoEntity, std::optional(currentAfter));
        QCOMPARE(c.state().osagoHistoryEntity, std::optional(historyAfter));
        QCOMPARE(c.state().isDraft, std::optional<bool>(false));
    }

    // The draft's stored part may lack "isDraft": the holder's own value takes its place.
    void initStateFromStoredPart() {
        // The stored part has no isDraft key, and its history is null.
        const auto stored = fromJsonText<OSAGOVehicleState>(QStringLiteral(
            R"({"osagoEntity":{"vehicleCategory":{"name":"Легковой","identifier":640189240}},"osagoHistoryEntity":null})"));
        // Parsing leaves isDraft empty when the key is absent.
        QCOMPARE(stored.isDraft, std::optional<bool>());
        OSAGOVehicleCubit c(true);
        c.initState(stored);
        // initState fills the missing isDraft from the holder's true.
        QCOMPARE(c.state().isDraft, std::optional<bool>(true));
        QCOMPARE(c.state().osagoEntity->vehicleCategory, std::optional(item("Легковой", 640189240)));
        // The null history from storage stays null instead of becoming an empty entity.
        QCOMPARE(c.state().osagoHistoryEntity, std::optional<Entity>());

        OSAGOVehicleCubit fresh(false);
        // Without a stored part the holder starts from its own isDraft and engaged default
        // entities.
        fresh.initState(std::nullopt);
        QCOMPARE(fresh.state().isDraft, std::optional<bool>(false));
        QCOMPARE(fresh.state().osagoEntity, std::optional(Entity{}));
        QCOMPARE(fresh.state().osagoHistoryEntity, std::optional(Entity{}));
    }
};

QTEST_GUILESS_MAIN(TestOSAGOVehicleHolder)
#include "tst_osago_vehicle_holder.moc"
