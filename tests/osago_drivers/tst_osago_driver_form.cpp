// The driver form without its screen: the heading and the opening values, the data sources (two
// or three, picked by position) with the lock of copied data, the licence country's rules, the
// licence dates, the sex, the scan fill, and the save (add, edit from the list, edit from the
// timeline) with what it writes into the draft and where it leads.

#include "drivers_fixture.h"
#include "foundation/routing/navigation_error.h"
#include "features/osago/domain/osago_person_codes.h"
#include "tests/support/wait_for_task.h"
#include "tests/support/overlay_clock.h"
#include "features/osago/osago_routes.h"

#include <QtTest>

#include <stdexcept>

using namespace drivers_fixture;
using namespace std::chrono_literals;

namespace {
// Field messages back to their keys, for readable tables.
QString key(const QString& message) {
    // An empty message means the field has no error, so it maps to the empty key the tables use
    // for "accepted".
    if (message.isEmpty()) return {};
    // Each known key is translated and compared with the message, and the first match gives the
    // key back. This only works with the shipped translations loaded, which initTestCase does.
    for (const char* k : {"invalid_vu_rus_series", "invalid_vu_rus_number", "invalid_date_first_rights",
                          "invalid_date_current_rights", "validator_date_of_issue_future",
                          "validator_date_of_issue_before_birth", "validator_first_licence_after_current",
                          "validator_birthday"})
        if (message == translate(QString::fromLatin1(k))) return QString::fromLatin1(k);
    // The form's "required" text is the translated empty-field message with one leading space. Any
    // text that matches nothing falls through unchanged, so a failing comparison shows the real
    // message.
    if (message == QLatin1Char(' ') + translate(QStringLiteral("error_empty_field"))) return QStringLiteral("required");
    return message;
}

// Starts from the shared owner sample and replaces only the last name and the sex. A nullopt sex
// gives an owner whose sex the form cannot copy.
OSAGOOwnerEntity ownerWithSex(const QString& last, std::optional<int> sex) {
    OSAGOOwnerEntity o = owner();
    o.lastname = last;
    o.activeGender = sex;
    return o;
}

// A draft with an insured person (owner or not) and an owner; `insured` false: none.
OSAGODraftEntity personsDraft(bool insured, bool insuredIsOwner, const std::optional<OSAGOOwnerEntity>& ownerPart) {
    // The insured part is set only when `insured` is true. Otherwise the draft has no insured
    // person at all.
    OSAGODraftEntity d = emptyDraft();
    if (insured) {
        d.osagoInsuredState = osago_samples::insured();
        // The isInsured flag decides how many person rows the form offers: true gives the single
        // "insured owner" row, false gives separate insured and owner rows (see sources_data).
        d.osagoInsuredState->isInsured = insuredIsOwner;
    }
    // The owner part is taken as given, including nullopt, so a test can leave the owner out.
    d.osagoOwnerState = ownerPart;
    // Every persons draft carries exactly two drivers. Adding one therefore makes driver 3 (2 +
    // 1), and position 1 is the second driver.
    d.osagoDriverState = namedDrivers(driversNamed({"Сидоров", "Smith"}));
    return d;
}

// Every field of a new driver accepted (a Russian licence), the sex not chosen.
void fillAccepted(OSAGODriverDetailForm& form) {
    // Each value below passes the Russian-licence rules exercised in countryRules and
    // licenceDates, so the form is valid apart from the sex.
    form.setLastname(QStringLiteral("Кузнецов"));
    form.setName(QStringLiteral("Олег"));
    form.setPatronymic(QStringLiteral("Петрович"));
    form.setBirthdate(QStringLiteral("03.03.1991"));
    // Choice 0 is Russia in these tests, which makes the series four digits and the number six
    // digits.
    form.chooseCountry(0);
    form.setSeries(QStringLiteral("9911"));
    form.setNumber(QStringLiteral("445566"));
    // The first licence (2011) comes after the birth date (1991), is not later than the current
    // one (2021), and neither date is past the test's today.
    form.setFirstIssued(QStringLiteral("04.04.2011"));
    form.setCurrentIssued(QStringLiteral("05.05.2021"));
}
} // namespace

// m_overlayClock drives the overlay timing for the snack-bar checks. Each test builds its own
// Fixture, so routes, drafts and the locator are fresh every time.
class TestOSAGODriverForm : public QObject {
    Q_OBJECT
    OverlayClock m_overlayClock;

    // The list over a draft with three drivers, then the form adding (no position) or editing one.
    OSAGODriverDetailForm* openFromList(Fixture& f, std::optional<int> position, const OSAGODraftEntity& draft) {
        // The draft becomes the current one before the list opens, so the list and the form read
        // its drivers part.
        f.add(draft);
        // The list opens outside draft mode, so a save from the form returns to this same list
        // page.
        OSAGODriversStep* step = f.openList();
        if (!step) return nullptr;
        // The position is the driver's index in the list; a nullopt position adds a new driver
        // instead.
        if (position) step->openDriver(*position);
        else step->addDriver();
        // Pages are built asynchronously, so the helper waits up to five seconds for the form page
        // to be on top. Any failure returns nullptr, which makes the caller's QVERIFY(form) fail.
        if (!QTest::qWaitFor([&] { return f.form() != nullptr; }, 5000)) return nullptr;
        return f.form();
    }

private slots:
    void initTestCase() {
        // Headings, source labels and field messages are compared as real translated texts, so the
        // shipped translations must be loaded once before any test.
        useShippedTranslations();
    }
    void init() {
        // Dismisses every overlay left by an earlier test so snack-bar counts start clean, then
        // moves the overlay clock ten seconds on.
        OverlayService::instance().dismissAll();
        m_overlayClock.advance(10s);
    }

    // The heading's number: the number of drivers plus one when adding, the position plus one
    // when editing, from the list or from the timeline.
    void heading_data() {
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("heading");
        // personsDraft holds two drivers, so the new one is number 2 + 1 = 3.
        QTest::newRow("adding the third") << "add" << "ВОДИТЕЛЬ 3";
        // Position 1 gives 1 + 1 = 2.
        QTest::newRow("editing the second from the list") << "list" << "ВОДИТЕЛЬ 2";
        // The route gives index 1, so the heading again reads 1 + 1 = 2, whatever countDrivers
        // says.
        QTest::newRow("editing the second from the timeline") << "timeline" << "ВОДИТЕЛЬ 2";
    }
    void heading() {
        QFETCH(QString, opener);
        QFETCH(QString, heading);
        Fixture f;
        const OSAGODraftEntity draft = personsDraft(true, true, std::nullopt);
        OSAGODriverDetailForm* form = nullptr;
        // The timeline opener pushes the form directly with a copy of the draft's drivers part and
        // isDraft set. No list page lies underneath.
        if (opener == QLatin1String("timeline")) {
            f.add(draft);
            QVERIFY(f.open(OSAGODriverDetailRoute(OSAGODriverDetailRouteArgs{
                .index = 1, .countDrivers = 1,
                .osagoDriverState = std::make_shared<const OSAGODriverState>(*draft.osagoDriverState), .isDraft = true})));
            form = f.form();
        } else {
            // "add" opens with no position; "list" opens the driver at position 1.
            form = openFromList(f, opener == QLatin1String("add") ? std::nullopt : std::optional(1), draft);
        }
        QVERIFY(form);
        QCOMPARE(form->heading(), heading);
    }

    void opensWithTheDriver() {
        Fixture f;
        OSAGODraftEntity draft = personsDraft(true, true, std::nullopt);
        // The driver sample provides the licence data asserted below (series 7701, first issue
        // 01.01.2010). The test only sets the person-related fields.
        OSAGODriverEntity stored = driver(QStringLiteral("kdDriveLicen"), QStringLiteral("Y"), QStringLiteral("Орлов"));
        stored.driverQuestionnaire = QStringLiteral("Иванов Иван Иванович");
        // The country is stored as the translated text, which is how the form recognises Russia.
        stored.countryOfIssueOfVU = translate("russia");
        stored.activeChipGenderIndex = 1;
        // Appended after the two drivers of personsDraft, so this driver sits at position 2.
        draft.osagoDriverState->listOSAGODriver->append(stored);
        OSAGODriverDetailForm* edit = openFromList(f, 2, draft);
        QVERIFY(edit);
        // The stored questionnaire text is shown as the source as it is, even though it names a
        // person.
        QCOMPARE(edit->source(), QStringLiteral("Иванов Иван Иванович"));
        QCOMPARE(edit->lastname(), QStringLiteral("Орлов"));
        QCOMPARE(edit->series(), QStringLiteral("7701"));
        QCOMPARE(edit->firstIssued(), QStringLiteral("01.01.2010"));
        QCOMPARE(edit->genderIndex(), 1);
        // Saved from a person, but open for typing again.
        QVERIFY(edit->personalEnabled());
        QVERIFY(!edit->genderLocked());
        QVERIFY(!edit->genderMissing());

        // Returns to the list page so the same list can open an empty add form next.
        QVERIFY(f.router->pop());
        QTRY_COMPARE(f.top(), OSAGODriversRoute::name);
        f.topObject<OSAGODriversStep>("step")->addDriver();
        QTRY_VERIFY(f.form());
        OSAGODriverDetailForm* add = f.form();
        QCOMPARE(add->source(), translate("osago_enter_manually"));
        // Walks every text field from Lastname up to fieldCount; each must start empty when
        // adding.
        for (int field = OSAGODriverDetailForm::Lastname; field < OSAGODriverDetailForm::fieldCount; ++field)
            QCOMPARE(add->text(OSAGODriverDetailForm::Field(field)), QString());
        // A genderIndex of -1 means no sex chip is chosen.
        QCOMPARE(add->genderIndex(), -1);
    }

    // Manual entry, then the insured person as owner, or the insured person and the owner.
    void sources_data() {
        QTest::addColumn<bool>("insured");
        QTest::addColumn<bool>("insuredIsOwner");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QStringList>("labels");
        const QString manual = translate("osago_enter_manually");
        // When the insured person is the owner, only two rows appear: manual entry (no label) and
        // one person row labelled "insured owner".
        QTest::newRow("insured is the owner") << true << true << QStringList{manual, "Иванов Иван Иванович"}
                                              << QStringList{"", translate("insured_owner")};
        // An insured person who is not the owner gives three rows, in the order manual, insured,
        // owner.
        QTest::newRow("insured and owner") << true << false
                                           << QStringList{manual, "Иванов Иван Иванович", "Петрова Анна Сергеевна"}
                                           << QStringList{"", translate("the_insured"), translate("owner")};
        // With no insured person and no owner the two person rows are still offered, with empty
        // values but with their labels.
        QTest::newRow("nobody entered yet") << false << false << QStringList{manual, "", ""}
                                            << QStringList{"", translate("the_insured"), translate("owner")};
    }
    void sources() {
        QFETCH(bool, insured);
        QFETCH(bool, insuredIsOwner);
        QFETCH(QStringList, values);
        QFETCH(QStringList, labels);
        Fixture f;
        OSAGODriverDetailForm* form =
            openFromList(f, std::nullopt, personsDraft(insured, insuredIsOwner, insured ? std::optional(owner()) : std::optional<OSAGOOwnerEntity>()));
        QVERIFY(form);
        QStringList shownValues, shownLabels;
        // A missing value or label is compared as an empty string, so empty person rows line up
        // with the table.
        for (const auto& item : form->sourceItems()) {
            shownValues << item.value.value_or(QString());
            shownLabels << item.label.value_or(QString());
        }
        QCOMPARE(shownValues, values);
        QCOMPARE(shownLabels, labels);
    }

    // A person's row copies names, birth date and sex and locks them; the row is taken by its
    // position, so equal names (or none at all) never pick another person.
    void chooseSource_data() {
        QTest::addColumn<bool>("insuredIsOwner");
        QTest::addColumn<QString>("ownerLast");
        // -1 stands for an owner with no sex.
        QTest::addColumn<int>("ownerSex");   // -1: none
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("lastname");
        QTest::addColumn<int>("sex");
        QTest::addColumn<bool>("locked");
        QTest::newRow("insured as owner") << true << "Петрова" << 1 << 1 << "Иванов" << 0 << true;
        QTest::newRow("insured") << false << "Петрова" << 1 << 1 << "Иванов" << 0 << true;
        QTest::newRow("owner") << false << "Петрова" << 1 << 2 << "Петрова" << 1 << true;
        // The owner is given the insured person's full name (see below). Position 2 must still
        // yield the owner's sex 1, which proves the row is picked by index and not by name.
        QTest::newRow("owner of the insured's name") << false << "Иванов" << 1 << 2 << "Иванов" << 1 << true;
        // Even without a sex the owner's row locks the fields; the chips stay locked on "none"
        // (-1).
        QTest::newRow("owner without a sex") << false << "Петрова" << -1 << 2 << "Петрова" << -1 << true;
        // Position 0 is manual entry: fields empty, no sex, nothing locked.
        QTest::newRow("manual") << false << "Петрова" << 1 << 0 << "" << -1 << false;
        // With the insured as owner there are only two rows, so position 2 is out of range.
        // Nothing changes, the source stays as it was, and no change signal is sent.
        QTest::newRow("outside the list") << true << "Петрова" << 1 << 2 << "" << -1 << false;
    }
    void chooseSource() {
        QFETCH(bool, insuredIsOwner);
        QFETCH(QString, ownerLast);
        QFETCH(int, ownerSex);
        QFETCH(int, position);
        QFETCH(QString, lastname);
        QFETCH(int, sex);
        QFETCH(bool, locked);
        Fixture f;
        OSAGOOwnerEntity o = ownerWithSex(ownerLast, ownerSex < 0 ? std::optional<int>() : std::optional(ownerSex));
        // Makes the owner's full name identical to the insured person's, Иванов Иван Иванович.
        if (ownerLast == QLatin1String("Иванов")) {
            o.name = QStringLiteral("Иван");
            o.patronymic = QStringLiteral("Иванович");
        }
        OSAGODriverDetailForm* form = openFromList(f, std::nullopt, personsDraft(true, insuredIsOwner, o));
        QVERIFY(form);
        QSignalSpy changed(form, &OSAGODriverDetailForm::changed);
        // Remembered so the out-of-range case can check that the source did not move.
        const QString before = form->source();
        form->chooseSource(position);
        const auto items = form->sourceItems();
        // Decides the expectations for the source and for the change signal. For example, position
        // 2 with two rows is not in the list.
        const bool inList = position < items.size();
        QCOMPARE(form->source(), inList ? items[position].value.value_or(QString()) : before);
        QCOMPARE(form->lastname(), lastname);
        QCOMPARE(form->genderIndex(), sex);
        QCOMPARE(form->personalEnabled(), !locked);
        QCOMPARE(form->genderLocked(), locked);
        if (locked) {
            // These birth dates come from the samples: 01.02.1980 for the insured person,
            // 05.06.1985 for the owner.
            QCOMPARE(form->birthdate(), position == 1 ? QStringLiteral("01.02.1980") : QStringLiteral("05.06.1985"));
            // Typing and sex taps are refused while copied.
            form->setLastname(QStringLiteral("Другой"));
            // Taps the other chip: 1 when the copied sex is 0, otherwise 0. The lock must refuse
            // it.
            form->tapGender(sex == 0 ? 1 : 0);
            QCOMPARE(form->lastname(), lastname);
            QCOMPARE(form->genderIndex(), sex);
        }
        // The change signal fires exactly when a real row was picked.
        QCOMPARE(changed.isEmpty(), !inList);
    }

    void manualEntryAfterAPersonEmptiesAndUnlocks() {
        Fixture f;
        OSAGODriverDetailForm* form = openFromList(f, std::nullopt, personsDraft(true, false, owner()));
        QVERIFY(form);
        // Licence data typed before picking a person must survive both the copy and the return to
        // manual entry.
        form->setSeries(QStringLiteral("1234"));
        form->chooseSource(1);
        // Copying the insured person also copies the sex, which counts as chosen.
        QVERIFY(form->genderChosen());
        form->chooseSource(0);
        QCOMPARE(form->source(), translate("osago_enter_manually"));
        QCOMPARE(form->lastname() + form->name() + form->patronymic() + form->birthdate(), QString());
        QCOMPARE(form->genderIndex(), -1);
        // After manual entry the sex is neither chosen nor flagged missing; missing is only raised
        // by a failed save.
        QVERIFY(!form->genderChosen() && !form->genderMissing());
        QVERIFY(form->personalEnabled());
        QVERIFY(!form->genderLocked());
        QCOMPARE(form->series(), QStringLiteral("1234")); // licence data is never a person's
        // Typing is accepted again once the lock is gone.
        form->setLastname(QStringLiteral("Новиков"));
        QCOMPARE(form->lastname(), QStringLiteral("Новиков"));
    }

    // What the screen binds: one FieldState per field that follows every change of the form (a
    // person's copy, a country, manual entry) and hands typing back, refused where the form
    // refuses it (a copied person, the pickers' fields).
    void fieldStatesFollowTheForm() {
        Fixture f;
        OSAGODriverDetailForm* form = openFromList(f, std::nullopt, personsDraft(true, false, owner()));
        QVERIFY(form);
        // field() hands out one FieldState per form field for the screen to bind.
        FieldState* last = form->field(OSAGODriverDetailForm::Lastname);
        FieldState* series = form->field(OSAGODriverDetailForm::Series);
        FieldState* source = form->field(OSAGODriverDetailForm::Source);
        QVERIFY(last && series && source);
        // Repeated calls return the same object, so bindings stay valid across changes.
        QCOMPARE(form->field(OSAGODriverDetailForm::Lastname), last);
        // Indices outside 0..fieldCount-1 return null rather than a field.
        QVERIFY(!form->field(-1) && !form->field(OSAGODriverDetailForm::fieldCount));

        form->chooseCountry(0);
        // An edit through the FieldState reaches the form, which checks it right away: three
        // digits break the Russian four-digit series rule.
        series->edit(QStringLiteral("123"));
        QCOMPARE(form->series(), QStringLiteral("123"));
        QCOMPARE(key(series->error()), QStringLiteral("invalid_vu_rus_series"));
        series->edit(QStringLiteral("1234"));
        QCOMPARE(series->error(), QString());

        QSignalSpy lastChanged(last, &FieldState::textChanged);
        // Copying a person updates the bound field text in a single textChanged.
        form->chooseSource(1);
        QCOMPARE(last->text(), form->lastname());
        QVERIFY(!last->text().isEmpty());
        QCOMPARE(lastChanged.size(), 1);
        // While the person is copied the edit is refused, and the field shows the form's name
        // again, not the typed text.
        last->edit(QStringLiteral("Другой"));
        QCOMPARE(form->lastname(), last->text());
        QVERIFY(last->text() != QStringLiteral("Другой"));
        // The source is a picker, so typed text is never taken as a source.
        source->edit(QStringLiteral("typed"));
        QVERIFY(form->source() != QStringLiteral("typed"));

        form->chooseSource(0);
        QCOMPARE(last->text(), QString());
        // Returning to manual entry empties the last name, and the field at once reports it as
        // required.
        QCOMPARE(key(last->error()), QStringLiteral("required"));
        last->edit(QStringLiteral("Новиков"));
        QCOMPARE(form->lastname(), QStringLiteral("Новиков"));
        QCOMPARE(last->error(), QString());
        // The series survives the return to manual entry, as the licence data is not a person's.
        QCOMPARE(series->text(), QStringLiteral("1234"));
    }

    // The country of issue decides the series and number rules; the stored text of another shipped
    // language still counts as its country, an unknown text as neither.
    void countryRules_data() {
        QTest::addColumn<QString>("country"); // "0"/"1": picked; else stored text
        QTest::addColumn<QString>("series");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("seriesError");
        QTest::addColumn<QString>("numberError");
        QTest::addColumn<bool>("masked");
        QTest::newRow("russia accepted") << "0" << "1234" << "123456" << "" << "" << true;
        // The Russian rules fail a three-digit series and a five-digit number.
        QTest::newRow("russia short") << "0" << "123" << "12345" << "invalid_vu_rus_series" << "invalid_vu_rus_number" << true;
        // The Russian rules accept digits only, so letters fail either field.
        QTest::newRow("russia letters") << "0" << "12АБ" << "12345X" << "invalid_vu_rus_series" << "invalid_vu_rus_number" << true;
        QTest::newRow("russia empty") << "0" << "" << "" << "required" << "required" << true;
        // Any other country accepts any non-empty text, without input masks.
        QTest::newRow("other any text") << "1" << "AB" << "X1" << "" << "" << false;
        QTest::newRow("other empty") << "1" << "" << "" << "required" << "required" << false;
        // "Russia" is stored text from another shipped language and still counts as Russia. A
        // three-digit series fails; a six-digit number passes.
        QTest::newRow("russia stored in English") << "Russia" << "123" << "123456" << "invalid_vu_rus_series" << "" << true;
        // Unknown text is treated as neither country: only emptiness is checked, and no masks are
        // set.
        QTest::newRow("unknown stored text") << "Германия" << "1" << "2" << "" << "" << false;
    }
    void countryRules() {
        QFETCH(QString, country);
        QFETCH(QString, series);
        QFETCH(QString, number);
        QFETCH(QString, seriesError);
        QFETCH(QString, numberError);
        QFETCH(bool, masked);
        Fixture f;
        OSAGODraftEntity draft = personsDraft(true, true, std::nullopt);
        // The stored driver replaces the whole list, so it opens at position 0.
        OSAGODriverEntity stored = driver(QStringLiteral("kdDriveLicen"), QStringLiteral("Y"), QStringLiteral("Орлов"));
        stored.countryOfIssueOfVU = country;
        draft.osagoDriverState->listOSAGODriver = QList<OSAGODriverEntity>{stored};
        OSAGODriverDetailForm* form = openFromList(f, 0, draft);
        QVERIFY(form);
        // "0" and "1" pick a choice; any other value is kept as the driver's stored country text.
        if (country == QLatin1String("0") || country == QLatin1String("1")) {
            form->chooseCountry(country.toInt());
            QCOMPARE(form->country(), form->countryChoices().at(country.toInt()));
        } else {
            // Stored text is shown as it is, even when it matches no choice.
            QCOMPARE(form->country(), country);
        }
        form->setSeries(series);
        form->setNumber(number);
        // errorOf checks a given value against the current country's rule; errors() holds the
        // messages the form currently shows.
        QCOMPARE(key(form->errorOf(OSAGODriverDetailForm::Series, series)), seriesError);
        QCOMPARE(key(form->errorOf(OSAGODriverDetailForm::Number, number)), numberError);
        QCOMPARE(key(form->errors().at(OSAGODriverDetailForm::Series)), seriesError);
        // Only Russia turns on the masked entry, with formatters for both the series and the
        // number.
        QCOMPARE(form->russianLicence(), masked);
        QCOMPARE(form->seriesFormatters().isEmpty(), !masked);
        QCOMPARE(form->numberFormatters().isEmpty(), !masked);
    }

    void choosingACountryEmptiesSeriesAndNumber_data() {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        // Picking the same country again still empties the series and the number.
        QTest::newRow("the same country again") << 0 << 0;
        QTest::newRow("another country") << 0 << 1;
    }
    void choosingACountryEmptiesSeriesAndNumber() {
        QFETCH(int, first);
        QFETCH(int, second);
        Fixture f;
        OSAGODriverDetailForm* form = openFromList(f, std::nullopt, personsDraft(true, true, std::nullopt));
        QVERIFY(form);
        form->chooseCountry(first);
        form->setSeries(QStringLiteral("1234"));
        form->setNumber(QStringLiteral("123456"));
        form->setFirstIssued(QStringLiteral("01.01.2010"));
        // Only the series and the number depend on the country; the licence dates are kept.
        form->chooseCountry(second);
        QCOMPARE(form->series() + form->number(), QString());
        QCOMPARE(form->firstIssued(), QStringLiteral("01.01.2010"));
        // An index outside the choices is ignored and keeps the country picked before.
        form->chooseCountry(7); // no such choice
        QCOMPARE(form->country(), form->countryChoices().at(second));
    }

    // Today is 15.01.2026. Beyond the format: no issue in the future or before birth, and the
    // first licence not after the current one.
    void licenceDates_data() {
        QTest::addColumn<QString>("birth");
        QTest::addColumn<QString>("firstIssued");
        QTest::addColumn<QString>("currentIssued");
        QTest::addColumn<QString>("firstError");
        QTest::addColumn<QString>("currentError");
        QTest::newRow("accepted") << "09.10.1990" << "01.01.2010" << "02.02.2020" << "" << "";
        // Today itself is accepted, and the first licence may be the same day as the current one.
        QTest::newRow("the same day, today") << "09.10.1990" << "15.01.2026" << "15.01.2026" << "" << "";
        // 31 February does not exist, so it fails as a format error before any date order is
        // checked.
        QTest::newRow("31 February") << "09.10.1990" << "31.02.2020" << "31.02.2020"
                                     << "invalid_date_first_rights" << "invalid_date_current_rights";
        QTest::newRow("empty") << "09.10.1990" << "" << "" << "required" << "required";
        // An incomplete date is a format error too.
        QTest::newRow("unfinished") << "09.10.1990" << "01.01.20" << "02.02" << "invalid_date_first_rights"
                                    << "invalid_date_current_rights";
        // Only the first-licence field is flagged when it comes after the current one; the current
        // date itself is accepted.
        QTest::newRow("first after current") << "09.10.1990" << "03.03.2021" << "02.02.2020"
                                             << "validator_first_licence_after_current" << "";
        // One day after the fixture's clock (15.01.2026) counts as an issue in the future.
        QTest::newRow("tomorrow") << "09.10.1990" << "16.01.2026" << "16.01.2026" << "validator_date_of_issue_future"
                                  << "validator_date_of_issue_future";
        // 08.10.1990 is one day before the birth date 09.10.1990, so even that fails.
        QTest::newRow("before birth") << "09.10.1990" << "08.10.1990" << "01.01.1989"
                                      << "validator_date_of_issue_before_birth" << "validator_date_of_issue_before_birth";
        // Without a birth date the before-birth check is skipped, so dates from 1989 pass.
        QTest::newRow("no birth date yet") << "" << "01.01.1989" << "01.01.2000" << "" << "";
    }
    void licenceDates() {
        QFETCH(QString, birth);
        QFETCH(QString, firstIssued);
        QFETCH(QString, currentIssued);
        QFETCH(QString, firstError);
        QFETCH(QString, currentError);
        Fixture f;
        OSAGODriverDetailForm* form = openFromList(f, std::nullopt, personsDraft(true, true, std::nullopt));
        QVERIFY(form);
        // The birth date is set first, so the before-birth check sees it when the licence dates
        // are entered.
        form->setBirthdate(birth);
        form->setFirstIssued(firstIssued);
        form->setCurrentIssued(currentIssued);
        QCOMPARE(key(form->errors().at(OSAGODriverDetailForm::FirstIssued)), firstError);
        QCOMPARE(key(form->errors().at(OSAGODriverDetailForm::CurrentIssued)), currentError);
    }

    // A save without a sex asks for one (and shows the field messages and the banner); a chip
    // then answers it.
    void saveWithoutASex() {
        Fixture f;
        // A draft with a price and one driver, so the test can show that a refused save leaves the
        // drivers part alone.
        const OSAGODraftEntity draft = pricedDraft(namedDrivers(driversNamed({"А"})));
        OSAGODriverDetailForm* form = openFromList(f, std::nullopt, draft);
        QVERIFY(form);
        fillAccepted(*form);
        // Emptying the patronymic adds a field error, which the save must reveal.
        form->setPatronymic(QString());
        // Before a save is tried the form is not in validated mode, so the missing patronymic is
        // not yet flagged.
        QVERIFY(!form->validated());
        const int snacks = snackBarCount();
        // The refused save raises the missing-sex flag, turns on validation and shows exactly one
        // snack bar.
        QVERIFY(!form->save());
        QVERIFY(form->genderMissing());
        QVERIFY(form->validated());
        QCOMPARE(key(form->errors().at(OSAGODriverDetailForm::Patronymic)), QStringLiteral("required"));
        QCOMPARE(snackBarCount(), snacks + 1);
        QCOMPARE(lastSnackBar()->title(), translate("error_osago_text_fields"));
        // The banner allows up to five lines of text.
        QCOMPARE(lastSnackBar()->maxlines(), 5);
        // Nothing is written to the draft, and the form page stays on top.
        QCOMPARE(f.current().osagoDriverState, draft.osagoDriverState);
        QCOMPARE(f.top(), OSAGODriverDetailRoute::name);
        // A chip tap clears the missing-sex flag.
        form->tapGender(1);
        QVERIFY(!form->genderMissing());
        QVERIFY(form->genderChosen());
    }

    // A person without a sex locks the chips on no sex: saved only after manual entry (or a scan).
    void personWithoutASexBlocksTheSave() {
        Fixture f;
        OSAGODriverDetailForm* form =
            openFromList(f, std::nullopt, personsDraft(true, false, ownerWithSex(QStringLiteral("Петрова"), std::nullopt)));
        QVERIFY(form);
        fillAccepted(*form);
        // The owner's row copies a person without a sex. Every field is valid, but the save is
        // still refused.
        form->chooseSource(2);
        QVERIFY(form->valid());
        QVERIFY(!form->save());
        // The chips are locked on "none", so the tap leaves the index at -1.
        form->tapGender(0);
        QCOMPARE(form->genderIndex(), -1);
        // Manual entry empties the copied names, so the fields are filled again before the sex can
        // be tapped.
        form->chooseSource(0);
        fillAccepted(*form);
        form->tapGender(0);
        QVERIFY(form->save());
    }

    // Adding appends the driver with its derived codes, writes the working copy into the draft,
    // drops the draft's price (the drivers changed) and goes back to the list.
    void addingSaves_data() {
        QTest::addColumn<QString>("country"); // the picked choice
        QTest::addColumn<int>("sex");
        QTest::addColumn<QString>("resident");
        QTest::addColumn<QString>("documentType");
        QTest::addColumn<qint64>("documentCod");
        QTest::addColumn<QString>("genderCod");
        // A Russian licence writes resident code Y, document type kdDriveLicen, the document code
        // shown and the male gender code.
        QTest::newRow("russian licence, male") << "0" << 0 << "Y" << "kdDriveLicen" << qint64(640254630) << "М";
        // A foreign licence writes resident code N, the foreign document type, its code and the
        // female gender code.
        QTest::newRow("foreign licence, female") << "1" << 1 << "N" << "kdDriveLicenIno" << qint64(4936) << "Ж";
    }
    void addingSaves() {
        QFETCH(QString, country);
        QFETCH(int, sex);
        QFETCH(QString, resident);
        QFETCH(QString, documentType);
        QFETCH(qint64, documentCod);
        QFETCH(QString, genderCod);
        Fixture f;
        // A priced draft with two drivers, so the new one lands third and the price must go.
        OSAGODriverDetailForm* form = openFromList(f, std::nullopt, pricedDraft(namedDrivers(driversNamed({"А", "Б"}))));
        QVERIFY(form);
        // Page 0 is the root and page 1 is the list. Its step's holder is the list's driver state,
        // which the form's save appends to.
        OSAGODriverCubit* holder = f.router->pages().at(1)->properties().value("step").value<OSAGODriversStep*>()->holder();
        fillAccepted(*form);
        // Picking a country empties the series and the number, even when it repeats fillAccepted's
        // choice 0, so both are typed again below.
        form->chooseCountry(country.toInt());
        form->setSeries(QStringLiteral("9911"));
        form->setNumber(QStringLiteral("445566"));
        form->tapGender(sex);
        const QString countryText = form->countryChoices().at(country.toInt());
        QVERIFY(form->save());
        // The form pops back to the list: only the root and the list remain (depth 2).
        QTRY_COMPARE(f.top(), OSAGODriversRoute::name);
        QCOMPARE(f.depth(), 2);
        QCOMPARE(lastnames(holder->state()), QStringList({"А", "Б", "Кузнецов"}));
        const auto stored = f.current().osagoDriverState;
        // The draft's drivers part is written as the holder's whole state, not just the new
        // driver.
        QCOMPARE(stored, std::optional(holder->state()));
        const OSAGODriverEntity added = stored->listOSAGODriver->last();
        QCOMPARE(added.residentCod, std::optional(resident));
        QCOMPARE(added.documentType, std::optional(documentType));
        QCOMPARE(added.documentCod, std::optional(documentCod));
        QCOMPARE(added.genderCod, std::optional(genderCod));
        QCOMPARE(added.gender, std::optional(osagoGenderName(sex)));
        QCOMPARE(added.activeChipGenderIndex, std::optional(sex));
        // A manual driver keeps the manual-entry text as its questionnaire.
        QCOMPARE(added.driverQuestionnaire, std::optional(translate("osago_enter_manually")));
        QCOMPARE(added.countryOfIssueOfVU, std::optional(countryText));
        QCOMPARE(added.vuSeries, std::optional(QStringLiteral("9911")));
        QCOMPARE(added.dateOfIssueOfCurrentRights, std::optional(QStringLiteral("05.05.2021")));
        // A newly added driver has no subject id.
        QVERIFY(!added.subjectID);
        // The price and the photos are both removed from the draft once the drivers change.
        QVERIFY(!f.current().osagoAgrCalcEntity);
        QVERIFY(!f.current().osagoAttachDocumentState);
    }

    // A stored text that matches no country: only required, and the codes are empty and 0 until
    // a country is picked again.
    void unknownCountryWritesNoCodes() {
        Fixture f;
        OSAGODraftEntity draft = personsDraft(true, true, std::nullopt);
        OSAGODriverEntity stored = driver(QStringLiteral("kdDriveLicen"), QStringLiteral("Y"), QStringLiteral("Орлов"));
        stored.countryOfIssueOfVU = QStringLiteral("Германия");
        // A complete driver (patronymic, sex, manual source) lets the form save without any
        // typing.
        stored.patronymic = QStringLiteral("Ильич");
        stored.activeChipGenderIndex = 0;
        stored.driverQuestionnaire = translate("osago_enter_manually");
        draft.osagoDriverState->listOSAGODriver = QList<OSAGODriverEntity>{stored};
        OSAGODriverDetailForm* form = openFromList(f, 0, draft);
        QVERIFY(form);
        QVERIFY(form->save());
        const OSAGODriverEntity saved = f.current().osagoDriverState->listOSAGODriver->at(0);
        // With no matching country, the resident code and document type are written empty and the
        // document code 0. The unknown text itself is saved as it was.
        QCOMPARE(saved.residentCod, std::optional(QString()));
        QCOMPARE(saved.documentType, std::optional(QString()));
        QCOMPARE(saved.documentCod, std::optional(qint64(0)));
        QCOMPARE(saved.countryOfIssueOfVU, std::optional(QStringLiteral("Германия")));
    }

    // Editing from the list keeps the subject id, returns to that list (no second list page), and
    // drops the price only when the drivers part changed.
    void editingFromTheList_data() {
        QTest::addColumn<bool>("change");
        QTest::addColumn<bool>("removedBefore");
        QTest::addColumn<bool>("priceDropped");
        QTest::newRow("changed") << true << false << true;
        QTest::newRow("unchanged") << false << false << false;
        QTest::newRow("unchanged, a removal in the list") << false << true << true;
    }
    void editingFromTheList() {
        QFETCH(bool, change);
        QFETCH(bool, removedBefore);
        QFETCH(bool, priceDropped);
        Fixture f;
        OSAGODriverState part = namedDrivers(driversNamed({"А", "Б", "В"}));
        // Each driver is made complete and Russian, so it opens valid and an untouched save writes
        // back the same data.
        for (auto& d : *part.listOSAGODriver) {
            d.activeChipGenderIndex = 0;
            d.gender = translate("man");
            d.countryOfIssueOfVU = translate("russia");
            d.documentCod = 640254630;
            d.driverQuestionnaire = translate("osago_enter_manually");
            d.patronymic = QStringLiteral("Ильич");
        }
        (*part.listOSAGODriver)[1].subjectID = 777;
        f.add(pricedDraft(part));
        OSAGODriversStep* step = f.openList();
        QVERIFY(step);
        if (removedBefore) {
            // Removes the last driver (index 2), so index 1 still refers to "Б".
            ModalHandle* dialog = step->askRemoveDriver(2);
            confirmationOf(dialog)->confirm();
        }
        QVERIFY(step->openDriver(1));
        QTRY_VERIFY(f.form());
        OSAGODriverDetailForm* form = f.form();
        // 999999 replaces the sample's number 112233.
        if (change) form->setNumber(QStringLiteral("999999"));
        QVERIFY(form->valid());
        QVERIFY(form->save());
        QTRY_COMPARE(f.top(), OSAGODriversRoute::name);
        QCOMPARE(f.depth(), 2);
        // The same step object is on top, so no second list page was pushed.
        QCOMPARE(f.topObject<OSAGODriversStep>("step"), step);
        const OSAGODriverEntity edited = step->holder()->getListItem(1);
        QCOMPARE(edited.subjectID, std::optional(qint64(777)));
        QCOMPARE(edited.vuNumber, std::optional(change ? QStringLiteral("999999") : QStringLiteral("112233")));
        QCOMPARE(f.current().osagoDriverState, std::optional(step->holder()->state()));
        // The price is dropped when the list differs from the draft's part. An untouched edit
        // after a removal still differs, because the removal has not reached the draft yet.
        QCOMPARE(!f.current().osagoAgrCalcEntity, priceDropped);
    }

    // From the timeline the form works on its own copy of the draft's part and is replaced by
    // the list in draft mode.
    void editingFromTheTimeline() {
        Fixture f;
        const OSAGODraftEntity draft = pricedDraft(namedDrivers(driversNamed({"А", "Б"})));
        // The position of the added draft, which the timeline route needs.
        const int index = f.add(draft);
        QVERIFY(f.open(OSAGOTimelineRoute({.index = index})));
        // Index 1 opens the second driver "Б" from a private copy of the part, with no list page
        // underneath.
        QVERIFY(f.open(OSAGODriverDetailRoute(OSAGODriverDetailRouteArgs{
            .index = 1, .countDrivers = 1,
            .osagoDriverState = std::make_shared<const OSAGODriverState>(*draft.osagoDriverState), .isDraft = true})));
        OSAGODriverDetailForm* form = f.form();
        QVERIFY(form);
        QCOMPARE(form->lastname(), QStringLiteral("Б"));
        form->setPatronymic(QStringLiteral("Ильич"));
        // Choice 1 is the non-Russian country, where free text such as AB and C1 is accepted.
        form->chooseCountry(1);
        form->setSeries(QStringLiteral("AB"));
        form->setNumber(QStringLiteral("C1"));
        form->tapGender(0);
        QVERIFY(form->save());
        QTRY_COMPARE(f.top(), OSAGODriversRoute::name);
        QCOMPARE(f.depth(), 3); // root, timeline, list in the form's place
        // The list that replaced the form is in draft mode.
        QCOMPARE(f.topArgs<OSAGODriversRouteArgs>()->isDraft, true);
        const auto stored = f.current().osagoDriverState;
        QCOMPARE(stored->listOSAGODriver->at(1).vuSeries, std::optional(QStringLiteral("AB")));
        // The foreign licence is saved with resident code N.
        QCOMPARE(stored->listOSAGODriver->at(1).residentCod, std::optional(QStringLiteral("N")));
        QVERIFY(!f.current().osagoAgrCalcEntity);
        // The list shows the draft's part, and its save goes back to the timeline below.
        OSAGODriversStep* list = f.topObject<OSAGODriversStep>("step");
        QCOMPARE(list->holder()->state(), *stored);
        // A draft-mode list saves back to the timeline and takes itself off the stack.
        QVERIFY(list->save());
        QTRY_COMPARE(f.top(), OSAGOTimelineRoute::name);
        QCOMPARE(f.depth(), 2);
    }

    // A form handed a list holder that has gone since is a navigation error, never a fresh
    // one-driver list whose "add" would be saved over the draft's drivers.
    void formWhoseListIsGoneFails() {
        Fixture f;
        const OSAGODraftEntity draft = pricedDraft(namedDrivers(driversNamed({"А", "Б"})));
        f.add(draft);
        // HolderRef is bound to a cubit that is destroyed at the end of the inner block.
        HolderRef<OSAGODriverCubit> gone;
        {
            OSAGODriverCubit holder;
            gone = &holder;
        }
        // Once its target is gone the reference reports itself empty.
        QVERIFY(!gone);
        std::optional<NavigationError::Kind> failure;
        try {
            // The push either fails with a NavigationError, which is recorded, or runs past the
            // 500 ms wait with the page open.
            waitForTask(f.router->push(OSAGODriverDetailRoute({.countDrivers = 2, .osagoDriverCubit = gone})), 500ms);
        } catch (const NavigationError& e) {
            failure = e.kind();
        } catch (const std::runtime_error&) { // the page opened and stays
        }
        // If a form did open, a full save is tried so the check below can catch it writing over
        // the draft.
        if (OSAGODriverDetailForm* form = f.form()) {
            fillAccepted(*form);
            form->tapGender(0);
            form->save();
        }
        // The draft's two drivers must be untouched.
        QCOMPARE(lastnames(f.current().osagoDriverState), QStringList({"А", "Б"}));
        QCOMPARE(failure, std::optional(NavigationError::Kind::pageBuildFailed));
        // Only the root page remains: no form and no list was left behind.
        QCOMPARE(f.depth(), 1);
    }

    // A removal in the list and a driver added afterwards both reach the draft.
    void removalThenAddReachesTheDraft() {
        Fixture f;
        f.add(pricedDraft(namedDrivers(driversNamed({"А", "Б"}))));
        OSAGODriversStep* step = f.openList();
        QVERIFY(step);
        // Removes the first driver "А" from the list holder.
        ModalHandle* dialog = step->askRemoveDriver(0);
        confirmationOf(dialog)->confirm();
        // A removal on its own changes only the list, not the draft.
        QCOMPARE(lastnames(f.current().osagoDriverState), QStringList({"А", "Б"}));
        QVERIFY(step->addDriver());
        QTRY_VERIFY(f.form());
        fillAccepted(*f.form());
        f.form()->tapGender(0);
        QVERIFY(f.form()->save());
        // Saving the new driver writes the whole list, so the draft holds "Б" and then the added
        // "Кузнецов".
        QCOMPARE(lastnames(f.current().osagoDriverState), QStringList({"Б", "Кузнецов"}));
    }

    // A recognised licence fills names, birth date, series, number, both dates and the sex, also
    // over a person's copy; what was not recognised empties its field.
    void scanFillsTheForm() {
        Fixture f;
        OSAGODriverDetailForm* form = openFromList(f, std::nullopt, personsDraft(true, false, owner()));
        QVERIFY(form);
        ScanDocumentCubit* scanner = f.scanner();
        QVERIFY(scanner);
        // Russia is picked and the insured person copied, so the scan is shown filling over a
        // locked copy.
        form->chooseCountry(0);
        form->chooseSource(1);
        const QString source = form->source();
        ScanDocumentEntity done;
        done.taskId = QStringLiteral("t");
        done.status = QStringLiteral("done");
        done.surname = QStringLiteral("Смирнова");
        done.name = QStringLiteral("Ольга");
        done.birthday = QStringLiteral("02.03.1992");
        done.series = QStringLiteral("5566");
        done.number = QStringLiteral("778899");
        done.dateOfIssueOfTheFirstRights = QStringLiteral("01.04.2012");
        done.dateOfIssueOfCurrentRights = QStringLiteral("01.04.2022");
        done.sex = GenderType::female;
        // A single scripted answer, which the repository repeats on any later call.
        f.scans->answers = {done};
        // ScriptedScans ignores the file path, so a path that does not exist is fine.
        auto scan = scanner->sendScanDocument(QStringLiteral("/nonexistent/licence.jpg"), {ScanDocumentType::vu});
        Q_UNUSED(scan);
        // The scripted answer arrives later (answerLater), so the test waits for the form to
        // change.
        QTRY_COMPARE(form->lastname(), QStringLiteral("Смирнова"));
        QCOMPARE(form->name(), QStringLiteral("Ольга"));
        // The scan carries no patronymic, so the copied one is emptied.
        QCOMPARE(form->patronymic(), QString());
        QCOMPARE(form->birthdate(), QStringLiteral("02.03.1992"));
        QCOMPARE(form->series(), QStringLiteral("5566"));
        QCOMPARE(form->number(), QStringLiteral("778899"));
        QCOMPARE(form->firstIssued(), QStringLiteral("01.04.2012"));
        QCOMPARE(form->currentIssued(), QStringLiteral("01.04.2022"));
        // A female result selects chip 1.
        QCOMPARE(form->genderIndex(), 1);
        QVERIFY(form->genderChosen());
        // Source, country and the lock stay.
        QCOMPARE(form->source(), source);
        QCOMPARE(form->country(), translate("russia"));
        QVERIFY(!form->personalEnabled());
        // The emptied patronymic is flagged as required, so the save is refused.
        QCOMPARE(key(form->errors().at(OSAGODriverDetailForm::Patronymic)), QStringLiteral("required"));
        QVERIFY(!form->save());
    }

    void scanWithoutASexKeepsTheChosenOne() {
        Fixture f;
        OSAGODriverDetailForm* form = openFromList(f, std::nullopt, personsDraft(true, true, std::nullopt));
        QVERIFY(form);
        // A chip is chosen first, so the test can show the scan leaving it in place.
        form->tapGender(0);
        ScanDocumentEntity doc;
        doc.surname = QStringLiteral("Орлов");
        doc.sex = GenderType::none;
        // The scan result is applied straight to the form, without going through the scanner.
        form->applyScan(doc);
        // A sex of none in the scan keeps the chip that was chosen, while the other fields are
        // still filled.
        QCOMPARE(form->genderIndex(), 0);
        QCOMPARE(form->lastname(), QStringLiteral("Орлов"));
    }
};

// QTEST_MAIN runs the slots in declaration order, with init() before each one.
QTEST_MAIN(TestOSAGODriverForm)
#include "tst_osago_driver_form.moc"
