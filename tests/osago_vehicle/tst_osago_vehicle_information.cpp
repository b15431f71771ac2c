// The vehicle document step without its screen: the chips and the switch, the fields of each
// document kind, the checks (a future date of issue included), the save into the working copy and
// the draft, and what the step shows after a restart.

#include "features/osago/osago_module.h"
#include "foundation/utils/app_formatters.h"
#include "foundation/di/service_locator.h"
#include "features/osago/domain/osago_vehicle_information_cubit.h"
#include "features/osago/presentation/osago_flow_screens.h"
#include "features/osago/presentation/vehicle_information/osago_vehicle_information_form.h"
#include "tests/support/wait_for_task.h"
#include "vehicle_fixture.h"
#include "features/osago/osago_routes.h"
#include "tests/support/overlay_clock.h"

#include <QtTest>

using namespace vehicle_fixture;
using namespace std::chrono_literals;
using Form = OSAGOVehicleInformationForm;

namespace {
// Tests the vehicle document step through OSAGOVehicleInformationForm and its holder,
// OSAGOVehicleInformationCubit, with no screen shown. The Steps fixture supplies storage, drafts,
// router and clock. The form reads the current draft's stored part through the holder and shows
// three chips, certificate, passport and e-passport, plus the not-registered switch. The tests
// cover which fields each chip shows, their formatters and keyboards, and the error key of each
// check. Saving writes the holder and the draft, then moves to the next route, and after a restart
// the step shows the draft's copy. Field messages come out translated, so key() maps them back to
// keys for the tables.
QString key(const QString& message) {
    // The field messages are translations; find the key back for readable tables.
    for (const char* k : {"invalid_series_sts", "invalid_series_pts", "invalid_number_sts", "invalid_number_pts",
                          "invalid_number_e_pts", "validator_date_of_issue", "validator_date_of_issue_future",
                          "invalid_number_vin_second", "invalid_number_vin_one"})
        if (message == translate(QString::fromLatin1(k))) return QString::fromLatin1(k);
    // The required-field message is a space followed by the translated error_empty_field, and it
    // is reported as required.
    if (message == QLatin1Char(' ') + translate(QStringLiteral("error_empty_field"))) return QStringLiteral("required");
    // Any other text is returned unchanged. No error stays an empty string, which matches the
    // empty rows, and an unexpected message shows up in full when a row fails.
    return message;
}

// Runs a field's formatter list over raw typed text, as the field would while typing.
QString formatted(const QList<int>& formatters, const QString& typed) {
    return AppFormatters().formatText(formatters, typed);
}
} // namespace

class TestOSAGOVehicleInformation : public QObject {
    Q_OBJECT
    OverlayClock m_overlayClock;

    // The holder is built on the fixture's storage and talker, so it saves where the drafts and a
    // later holder can read.
    struct Fixture : Steps {
        OSAGOVehicleInformationCubit holder{storage, b.talker};
        std::unique_ptr<Form> form(bool isDraft = false) {
            // Loads the current draft's stored part into the holder before the form is built. The
            // form therefore starts from the draft, and add() must come first for a draft to be
            // used.
            holder.initState(drafts->getCurrentDraftItem().osagoVehicleInformationState);
            return std::make_unique<Form>(holder, *drafts, *router, isDraft, b.clock);
        }
        // A form of chip 0 with every field accepted.
        void fill(Form& f) {
            f.setSeries(QStringLiteral("77АБ"));
            f.setNumber(QStringLiteral("123456"));
            f.setDate(QStringLiteral("10.10.2020"));
            f.setVin(QStringLiteral("XTA21000000000001"));
            f.setStateRoom(QStringLiteral("А123ВС77"));
            f.setCountry(translate("russia"));
        }
    };

private slots:
    void initTestCase() {
        // The shipped translations make translate() match the texts that the form produces.
        useShippedTranslations();
    }
    void init() {
        // Banners left by an earlier test are dismissed, so snackBarCount and lastSnackBar see
        // only this test's banners.
        OverlayService::instance().dismissAll();
        m_overlayClock.advance(10s);
    }

    void startsFromTheHoldersValue() {
        Fixture fx;
        fx.add(emptyDraft());
        // An empty draft shows chip 0 with the switch off and every field empty.
        auto empty = fx.form();
        QCOMPARE(empty->activeChipIndex(), 0);
        QVERIFY(!empty->isRegistered());
        QCOMPARE(empty->series() + empty->number() + empty->date() + empty->vin() + empty->stateRoom() + empty->country(),
                 QString());
        QVERIFY(empty->chipSelected(0));

        Fixture filled;
        OSAGODraftEntity draft = emptyDraft();
        draft.osagoVehicleInformationState = sts();
        // The stored chip index 1 is taken as is, along with the stored field values.
        draft.osagoVehicleInformationState->activeChipIndex = 1;
        filled.add(draft);
        auto f = filled.form();
        QCOMPARE(f->activeChipIndex(), 1);
        QCOMPARE(f->series(), QStringLiteral("77АБ"));
        QCOMPARE(f->vin(), QStringLiteral("XTA21000000000001"));
        QCOMPARE(f->country(), QStringLiteral("Россия"));
        // The country choices are the translated Russia and Other, in that order.
        QCOMPARE(f->countryChoices(), QStringList({translate("russia"), translate("type_other")}));
    }

    // What the chips and the switch show and accept, and what a move of either changes.
    void chipsAndSwitch_data() {
        QTest::addColumn<int>("startChip");
        QTest::addColumn<bool>("startOff");     // the switch "not registered"
        QTest::addColumn<QString>("action");    // "chipN", "on", "off"
        QTest::addColumn<int>("chip");
        QTest::addColumn<bool>("cleared");      // series and number emptied
        QTest::addColumn<QList<bool>>("selected");
        QTest::addColumn<bool>("chip0Enabled");
        // Tapping a chip, even the active one, empties series and number.
        QTest::newRow("tap another chip") << 0 << false << "chip2" << 2 << true << QList<bool>{false, false, true} << true;
        QTest::newRow("tap the active chip") << 1 << false << "chip1" << 1 << true << QList<bool>{false, true, false} << true;
        // Turning the switch on over chip 0 moves to chip 1 and disables chip 0. Over chip 2 it
        // stays on chip 2 and keeps series and number.
        QTest::newRow("switch on over chip 0") << 0 << false << "on" << 1 << true << QList<bool>{false, true, false} << false;
        QTest::newRow("switch on over chip 2") << 2 << false << "on" << 2 << false << QList<bool>{false, false, true} << false;
        // Turning the switch off keeps the chip and enables chip 0 again.
        QTest::newRow("switch off keeps the chip") << 1 << true << "off" << 1 << false << QList<bool>{false, true, false} << true;
        // While the switch is on, a tap on chip 0 is ignored and nothing is emptied.
        QTest::newRow("chip 0 refused while on") << 1 << true << "chip0" << 1 << false << QList<bool>{false, true, false} << false;
    }
    void chipsAndSwitch() {
        QFETCH(int, startChip);
        QFETCH(bool, startOff);
        QFETCH(QString, action);
        QFETCH(int, chip);
        QFETCH(bool, cleared);
        QFETCH(QList<bool>, selected);
        QFETCH(bool, chip0Enabled);
        Fixture fx;
        OSAGODraftEntity draft = emptyDraft();
        draft.osagoVehicleInformationState = sts();
        draft.osagoVehicleInformationState->activeChipIndex = startChip;
        draft.osagoVehicleInformationState->isRegistered = startOff;
        fx.add(draft);
        auto f = fx.form();
        // An action such as chip2 carries the chip index from its fifth character onwards.
        if (action.startsWith(QLatin1String("chip"))) f->tapChip(action.mid(4).toInt());
        else f->setRegistered(action == QLatin1String("on"));
        QCOMPARE(f->activeChipIndex(), chip);
        QCOMPARE(f->series().isEmpty() && f->number().isEmpty(), cleared);
        for (int i = 0; i < 3; ++i) QCOMPARE(f->chipSelected(i), selected[i]);
        QCOMPARE(f->chipEnabled(0), chip0Enabled);
        QVERIFY(f->chipEnabled(1) && f->chipEnabled(2));
        // Date, VIN, plate and country stay.
        QCOMPARE(f->date(), QStringLiteral("10.10.2020"));
        QCOMPARE(f->stateRoom(), QStringLiteral("А123ВС77"));
        // The switch reaches the working copy at once (and the chip it moved to); a chip tap does not.
        if (action == QLatin1String("on") || action == QLatin1String("off")) {
            QCOMPARE(fx.holder.state().isRegistered, std::optional(action == QLatin1String("on")));
            QCOMPARE(fx.holder.state().activeChipIndex, std::optional(chip));
        } else {
            QCOMPARE(fx.holder.state().activeChipIndex, std::optional(startChip));
        }
        // Neither the switch nor a tap reaches the draft; only save writes there.
        QCOMPARE(fx.at(0).osagoVehicleInformationState, draft.osagoVehicleInformationState); // not saved yet
    }

    // The fields of each document kind: shown, masks, keyboards.
    void fieldsPerChip_data() {
        QTest::addColumn<int>("chip");
        QTest::addColumn<bool>("series");
        QTest::addColumn<bool>("plate");
        QTest::addColumn<QString>("typedSeries");
        QTest::addColumn<QString>("shownSeries");
        QTest::addColumn<QString>("typedNumber");
        QTest::addColumn<QString>("shownNumber");
        // The certificate series is shown in capitals and cut to four characters; numbers are cut
        // to six digits.
        QTest::newRow("certificate") << 0 << true << true << "77аб9" << "77АБ" << "1234567" << "123456";
        QTest::newRow("certificate series takes digits") << 0 << true << true << "7712" << "7712" << "12" << "12";
        // The passport series keeps letters only after its digits, so 77a1 shows as 77A.
        QTest::newRow("passport series takes letters only") << 1 << true << false << "77a1" << "77A" << "1234567" << "123456";
        // The e-passport has no series or plate, and its number is cut to fifteen digits.
        QTest::newRow("e-passport") << 2 << false << false << "" << "" << "1234567890123456" << "123456789012345";
    }
    void fieldsPerChip() {
        QFETCH(int, chip);
        QFETCH(bool, series);
        QFETCH(bool, plate);
        QFETCH(QString, typedSeries);
        QFETCH(QString, shownSeries);
        QFETCH(QString, typedNumber);
        QFETCH(QString, shownNumber);
        Fixture fx;
        fx.add();
        auto f = fx.form();
        f->tapChip(chip);
        QCOMPARE(f->seriesVisible(), series);
        QCOMPARE(f->fieldVisible(Form::Series), series);
        QCOMPARE(f->stateRoomVisible(), plate);
        QCOMPARE(f->fieldVisible(Form::Country), true);
        if (series) QCOMPARE(formatted(f->seriesFormatters(), typedSeries), shownSeries);
        QCOMPARE(formatted(f->numberFormatters(), typedNumber), shownNumber);
        // The certificate's series is typed on a text keyboard in capitals; numbers and dates on digits.
        QCOMPARE(bool(f->seriesKeyboard() & Qt::ImhDigitsOnly), false);
        QCOMPARE(bool(f->seriesKeyboard() & Qt::ImhPreferUppercase), chip == 0);
        QVERIFY(f->numberKeyboard() & Qt::ImhDigitsOnly);
        QVERIFY(f->dateKeyboard() & Qt::ImhDigitsOnly);
        QVERIFY(!(f->vinKeyboard() & Qt::ImhDigitsOnly));
        // The VIN is capitalised and cut to seventeen characters, and the date gains dots from
        // eight digits.
        QCOMPARE(formatted(f->vinFormatters(), QStringLiteral("xta21000000000001abc")), QStringLiteral("XTA21000000000001"));
        QCOMPARE(formatted(f->dateFormatters(), QStringLiteral("10102020")), QStringLiteral("10.10.2020"));
        QCOMPARE(formatted(f->stateRoomFormatters(), QStringLiteral("а123вс77")), QStringLiteral("А123ВС77"));
    }

    // The checks of each field and chip.
    void checks_data() {
        QTest::addColumn<int>("chip");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("sts series ok") << 0 << int(Form::Series) << "7712" << "";
        QTest::newRow("sts series short") << 0 << int(Form::Series) << "77А" << "invalid_series_sts";
        QTest::newRow("sts series empty") << 0 << int(Form::Series) << "" << "required";
        QTest::newRow("pts series digits") << 1 << int(Form::Series) << "7712" << "invalid_series_pts";
        QTest::newRow("pts series ok") << 1 << int(Form::Series) << "77АБ" << "";
        // The e-passport hides the series, so an empty one gives no error.
        QTest::newRow("e-pts no series check") << 2 << int(Form::Series) << "" << "";
        QTest::newRow("sts number") << 0 << int(Form::Number) << "12345" << "invalid_number_sts";
        QTest::newRow("pts number") << 1 << int(Form::Number) << "12345" << "invalid_number_pts";
        QTest::newRow("pts number ok") << 1 << int(Form::Number) << "123456" << "";
        // Six digits are an error for the e-passport, which needs fifteen.
        QTest::newRow("e-pts number") << 2 << int(Form::Number) << "123456" << "invalid_number_e_pts";
        QTest::newRow("e-pts number ok") << 2 << int(Form::Number) << "123456789012345" << "";
        QTest::newRow("date ok") << 0 << int(Form::Date) << "15.01.2026" << "";
        // A day that does not exist and an incomplete date give the same key.
        QTest::newRow("date not a day") << 0 << int(Form::Date) << "31.02.2020" << "validator_date_of_issue";
        QTest::newRow("date incomplete") << 0 << int(Form::Date) << "10.10.20" << "validator_date_of_issue";
        QTest::newRow("date empty") << 0 << int(Form::Date) << "" << "required";
        // One day after the fixture's today is reported as a future date.
        QTest::newRow("date tomorrow") << 0 << int(Form::Date) << "16.01.2026" << "validator_date_of_issue_future";
        QTest::newRow("vin ok") << 0 << int(Form::Vin) << "XTA21000000000001" << "";
        // A sixteen-character VIN and a Cyrillic letter inside both give vin_one; a Cyrillic last
        // character gives vin_second.
        QTest::newRow("vin short") << 0 << int(Form::Vin) << "XTA2100000000001" << "invalid_number_vin_one";
        QTest::newRow("vin cyrillic last") << 0 << int(Form::Vin) << "XTA2100000000000Д" << "invalid_number_vin_second";
        QTest::newRow("vin cyrillic inside") << 0 << int(Form::Vin) << "XTД21000000000001" << "invalid_number_vin_one";
        QTest::newRow("plate required") << 0 << int(Form::StateRoom) << "" << "required";
        QTest::newRow("country required") << 0 << int(Form::Country) << "" << "required";
    }
    void checks() {
        QFETCH(int, chip);
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        // The date rows rely on this today, 15.01.2026.
        Fixture fx; // today: 15.01.2026
        fx.add();
        auto f = fx.form();
        f->tapChip(chip);
        QCOMPARE(key(f->errorOf(field, text)), message);
    }

    // What the screen binds: one FieldState per field, refreshed by every change of the form (a
    // chip empties series and number and hides fields) and taking typing back.
    void fieldStatesFollowTheForm() {
        Fixture fx;
        fx.add();
        auto f = fx.form();
        // Each field index returns the same FieldState object on every call. Indexes outside 0 to
        // Country return null.
        FieldState* series = f->field(Form::Series);
        FieldState* plate = f->field(Form::StateRoom);
        QVERIFY(series && plate);
        QCOMPARE(f->field(Form::Series), series);
        QVERIFY(!f->field(-1) && !f->field(Form::Country + 1));
        // edit writes back into the form and checks at once.
        series->edit(QStringLiteral("77А"));
        QCOMPARE(f->series(), QStringLiteral("77А"));
        QCOMPARE(series->text(), QStringLiteral("77А"));
        QCOMPARE(key(series->error()), QStringLiteral("invalid_series_sts"));
        series->edit(QStringLiteral("77АБ"));
        QCOMPARE(series->error(), QString());
        plate->edit(QStringLiteral("А123ВС77"));

        QSignalSpy seriesText(series, &FieldState::textChanged);
        QSignalSpy plateShown(plate, &FieldState::shownChanged);
        // Chip 1 empties the series with one textChanged and reports it as required. It hides the
        // plate with one shownChanged.
        f->tapChip(1);
        QCOMPARE(series->text(), QString());
        QCOMPARE(seriesText.size(), 1);
        QVERIFY(!series->error().isEmpty());
        QVERIFY(!plate->shown());
        QCOMPARE(plateShown.size(), 1);
        plate->edit(QString());
        // A hidden field reports no message, even when empty.
        QCOMPARE(plate->error(), QString()); // hidden: never a message
        // Chip 2 hides the series and drops its message.
        f->tapChip(2);
        QVERIFY(!series->shown());
        QCOMPARE(series->error(), QString());
    }

    // A refused form: the field-error banner, nothing stored, no page.
    void refusedSave() {
        Fixture fx;
        const int index = fx.add();
        auto f = fx.form();
        fx.fill(*f);
        // Tomorrow's date makes the whole form fail, even though every other field is accepted.
        f->setDate(QStringLiteral("16.01.2026"));
        const int banners = snackBarCount();
        QVERIFY(!f->save());
        // A refused save adds exactly one banner, the field-error title, and leaves the draft, the
        // holder and the router as they were.
        QCOMPARE(snackBarCount(), banners + 1);
        QCOMPARE(lastSnackBar()->title(), translate("error_osago_text_fields"));
        QVERIFY(!fx.at(index).osagoVehicleInformationState);
        QCOMPARE(fx.holder.state(), OSAGOVehicleInformationEntity{});
        QCOMPARE(fx.router->depth(), 1);

        // Hidden fields are not checked: an e-passport needs no series nor plate.
        f->setDate(QStringLiteral("15.01.2026"));
        f->tapChip(2);
        f->setNumber(QStringLiteral("123456789012345"));
        f->setStateRoom(QString());
        QVERIFY(f->valid());
    }

    // What the save stores, per chip, and where it leads.
    void save_data() {
        QTest::addColumn<int>("chip");
        QTest::addColumn<bool>("isDraft");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("nameKey");
        QTest::newRow("certificate, forward") << 0 << false << "STS" << "sts";
        QTest::newRow("passport, from the timeline") << 1 << true << "msTDTS_PTS" << "pts";
        QTest::newRow("e-passport, forward") << 2 << false << "msTDTS_EPTS" << "e_pts";
    }
    void save() {
        QFETCH(int, chip);
        QFETCH(bool, isDraft);
        QFETCH(QString, type);
        QFETCH(QString, nameKey);
        Fixture fx;
        OSAGODraftEntity draft = fullDraft(QStringLiteral("doc"));
        draft.osagoVehicleInformationState.reset();
        // The draft gets a premium and photos so the test can show that a save drops them.
        draft.osagoAgrCalcEntity = premium();
        draft.osagoAttachDocumentState = readyPhotos();
        const int index = fx.add(draft);
        // From the timeline the stack is root, timeline, form (depth 3); going forward it is root,
        // form (depth 2).
        if (isDraft) (void)fx.router->push(OSAGOTimelineRoute({.index = index}));
        (void)fx.router->push(OSAGOVehicleInformationRoute({.isDraft = isDraft}));
        QTRY_COMPARE(fx.router->depth(), isDraft ? 3 : 2);
        auto f = fx.form(isDraft);
        fx.fill(*f);
        // The switch is set before the tap, because turning it on over chip 0 would move the chip
        // to 1.
        f->setRegistered(chip != 0);
        f->tapChip(chip);
        fx.fill(*f);
        if (chip == 1) f->setSeries(QStringLiteral("77АБ"));
        if (chip == 2) f->setNumber(QStringLiteral("123456789012345"));
        QVERIFY(f->save());

        const auto saved = fx.at(index).osagoVehicleInformationState;
        QVERIFY(saved);
        // The saved part equals the holder's state, so the holder and the draft agree after the
        // save.
        QCOMPARE(*saved, fx.holder.state());
        QCOMPARE(saved->activeChipIndex, std::optional(chip));
        QCOMPARE(saved->isRegistered, std::optional(chip != 0));
        QCOMPARE(saved->documentType, std::optional(type));
        QCOMPARE(saved->documentName, std::optional(translate(nameKey)));
        QCOMPARE(saved->idIdentifier, std::optional(translate("vin")));
        QCOMPARE(saved->idNumber, std::optional<QString>(QStringLiteral("XTA21000000000001")));
        QCOMPARE(saved->identifierStateRoom, std::optional<QString>(QStringLiteral("А123ВС77")));
        QCOMPARE(saved->identifierCountry, std::optional(translate("russia")));
        QCOMPARE(saved->registrationDate, std::optional<QString>(QStringLiteral("10.10.2020")));
        // Saving removes the calculated premium and the attached photos but leaves the vehicle
        // chain's part untouched.
        QVERIFY(!fx.at(index).osagoAgrCalcEntity);
        QVERIFY(!fx.at(index).osagoAttachDocumentState);
        QCOMPARE(fx.at(index).osagoVehicleState, draft.osagoVehicleState);
        // The stored JSON keeps the field names, in order.
        QCOMPARE(keysOf(toJson(*saved)),
                 QStringList({"activeChipIndex", "isRegistered", "registrationSeries", "registrationNumber",
                              "registrationDate", "idIdentifier", "idNumber", "identifierStateRoom",
                              "identifierCountry", "documentName", "documentType"}));

        if (isDraft) {
            // From the timeline the save pops back to it, depth 2, with the same draft index.
            QTRY_COMPARE(fx.top(), OSAGOTimelineRoute::name);
            QCOMPARE(fx.router->depth(), 2);
            QCOMPARE(fx.topArgs<OSAGOTimelineRouteArgs>()->index.get(), index);
        } else {
            // Going forward, the save moves to the insured step with isDraft false.
            QTRY_COMPARE(fx.top(), OSAGOInsuredRoute::name);
            QCOMPARE(fx.topArgs<OSAGOInsuredRouteArgs>()->isDraft, false);
        }
    }

    void saveWithoutCurrentDraft() {
        Fixture fx;
        // No draft was added, so there is no current draft for the save to write.
        auto f = fx.form();
        fx.fill(*f);
        const int banners = snackBarCount();
        QVERIFY(!f->save());
        QCOMPARE(snackBarCount(), banners + 1);
        // The save is refused with the generic error banner and creates no draft. Even after a
        // short wait nothing is pushed.
        QCOMPARE(lastSnackBar()->subtitle(), translate("exc_something_went_wrong"));
        QCOMPARE(fx.holder.state(), OSAGOVehicleInformationEntity{});
        QCOMPARE(fx.drafts->state().draftCount(), 0);
        QTest::qWait(20);
        QCOMPARE(fx.router->depth(), 1);
    }

    // The working copy survives a restart, but the step shows the draft's copy.
    void restartShowsTheDraftsCopy() {
        Steps s;
        OSAGODraftEntity draft = emptyDraft();
        draft.osagoVehicleInformationState = sts();
        s.add(draft);
        OSAGOVehicleInformationEntity working = sts();
        working.idNumber = QStringLiteral("WORKINGCOPY000001");
        {
            // The first holder stores a working copy that differs from the draft in its VIN.
            // flushSaves is awaited before the holder is destroyed.
            OSAGOVehicleInformationCubit before(s.storage, s.b.talker);
            before.setValues(working);
            waitForTask(before.flushSaves());
        }
        auto holder = std::make_shared<OSAGOVehicleInformationCubit>(s.storage, s.b.talker);
        // A new holder on the same storage recovers the working copy.
        waitForTask(holder->recoverState());
        QCOMPARE(holder->state(), working);

        locator().reset();
        locator().registerSingleton<OSAGOVehicleInformationCubit>(holder);
        // The drafts cubit is registered with a deleter that does nothing, because Steps still
        // owns it.
        locator().registerSingleton<OSAGODraftCubit>(std::shared_ptr<OSAGODraftCubit>(s.drafts.get(), [](auto*) {}));
        installOSAGOHelpers();
        ScreenRegistry screens;
        registerAppScreens(screens);
        AppAutoRouter router(&screens);
        router.start();
        (void)router.push(OSAGOVehicleInformationRoute({.isDraft = true}));
        QTRY_COMPARE(router.depth(), 2);
        // The page exposes its form through the form property.
        auto* f = router.topPage()->properties().value(QStringLiteral("form")).value<Form*>();
        QVERIFY(f);
        // Opening the step reloads the holder from the draft, which replaces the recovered working
        // copy.
        QCOMPARE(f->vin(), QStringLiteral("XTA21000000000001"));
        QCOMPARE(holder->state(), *draft.osagoVehicleInformationState);
        QVERIFY(f->isDraft());
        // The locator is cleared so later tests do not see these singletons.
        locator().reset();
    }
};

// This file uses QTEST_MAIN, since it builds real screens and a router, while the other files use
// QTEST_GUILESS_MAIN.
QTEST_MAIN(TestOSAGOVehicleInformation)
#include "tst_osago_vehicle_information.moc"
