// The insured person's and the owner's steps without their screens: the opening values (draft,
// logged-in user, nobody), the checks by document kind, the kind choice, sex, the scan fill, the
// address and citizenship picks, and the save: what reaches the draft (the owner's copy, the owner
// emptied or kept) and which step opens next.

#include "foundation/localization/localization.h"
#include "features/osago/osago_routes.h"
#include "features/osago/domain/osago_person_rules.h"
#include "person_form_fixture.h"
#include "tests/support/overlay_clock.h"

#include <QtTest>

using namespace person_fixture;
using F = OSAGOPersonFormBase;

namespace {
// Drives the insured person's and the owner's form objects directly, with no screen, through the
// Steps fixture, which holds the draft cubit, a holder for each step's entity and the route stack.
// Each test builds a fresh Steps, may seed the current draft with updateDraftListItem, then opens
// a form with insuredForm or ownerForm; the seed must come before the form is made for its values
// to show. Edits go through field controllers or the form's own methods (chooseKind, tapGender,
// applyScan, takeAddress, takeCitizenship). Results are read from the form's texts, the holders'
// entity(), the current draft after save() and the route on top.
QString t(const char* key) { return translate(QString::fromLatin1(key)); }
// Every kind text goes through translate, so the rows compare against whichever shipped language
// initTestCase loaded, not against a hard-coded label.
QString rf() { return t("passport_of_a_citizen_of_the_russian_federation"); }
QString foreign() { return t("foreign_passport"); }
QString certificate() { return t("birth_certificate"); }

// A kind by its row: 0 Russian passport, 1 foreign passport, 2 birth certificate, -1 a text of none.
QString kindText(int kind) {
    // The row numbers match kindIndex(): checksByKind compares kindIndex() with this same
    // argument, so the fallback text must read back as -1.
    switch (kind) {
    case 0: return rf();
    case 1: return foreign();
    case 2: return certificate();
    // A text that no shipped translation uses, so the form knows no kind for it;
    // unknownKindSavesEmptyCodes types this same text and expects empty codes.
    default: return QStringLiteral("Военный билет");
    }
}

// A draft's insured entity with a value in every field the opening row reads except the patronymic
// and the address text, so the "draft over user" row shows which texts come from the draft and
// which fall back to the logged-in user.
OSAGOInsuredEntity storedInsured() {
    OSAGOInsuredEntity e;
    e.document = foreign();
    e.lastname = QStringLiteral("Смит");
    e.name = QStringLiteral("Джон");
    e.patronymic = QString(); // empty: the user's is taken
    e.birthdate = QStringLiteral("05.06.1980");
    // Stored as 7 and ten digits; the form shows it masked, so this opens as +7 (900) 765-4321 in
    // the first opening row.
    e.phone = QStringLiteral("79007654321");
    e.email = QStringLiteral("john@example.com");
    e.passportSeries = QStringLiteral("AB");
    e.passportNumber = QStringLiteral("1234567");
    e.citizenship = QStringLiteral("Беларусь");
    e.countryOKCM = 112;
    e.kladrId = 7700000000001LL;
    e.subjectID = 555;
    // The opening row expects this switch and the sex 1 below to reach isInsured() and
    // activeGender() unchanged.
    e.isInsured = true;
    e.activeGender = 1;
    return e;
}
} // namespace

// Each slot builds its own Steps, so no draft carries over between tests; only overlays are
// shared, and cleanup dismisses them so lastSnackBar in one test never reads a snack bar left by
// another.
class TestOSAGOPersonForms : public QObject {
    Q_OBJECT
    OverlayClock m_overlayClock;

private slots:
    void initTestCase() {
        // Runs before every _data function, which call rf() and the other kind texts, so rows are
        // built with the shipped language already loaded.
        useShippedTranslations();
    }
    // Dismissing all overlays after each test keeps lastSnackBar() pointing at the snack bar the
    // current test raised.
    void cleanup() { OverlayService::instance().dismissAll(); }

    // ---- opening ------------------------------------------------------------------------------

    void insuredOpening_data() {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<QStringList>("texts"); // kind, surname, name, patronymic, birth, address, phone, e-mail
        QTest::addColumn<bool>("isInsured");
        // -1 means no sex chosen; 0 and 1 are the two tappable choices.
        QTest::addColumn<int>("gender");
        // The draft wins where it has a value; the draft's empty patronymic and its missing
        // address text fall back to the user's, and the stored phone is shown masked.
        QTest::newRow("draft over user")
            << true << true
            << QStringList{foreign(), "Смит", "Джон", "Сергеевич", "05.06.1980", "г Москва, ул Тверская, д 1",
                           "+7 (900) 765-4321", "john@example.com"}
            << true << 1;
        // Without a draft the user's profile fills the texts, the kind defaults to the Russian
        // passport, the switch is off and no sex is chosen.
        QTest::newRow("user") << false << true
                              << QStringList{rf(), "Петров", "Иван", "Сергеевич", "01.02.1990",
                                             "г Москва, ул Тверская, д 1", "+7 (900) 123-4567", "ivan@example.ru"}
                              << false << -1;
        // Nothing to fill: only the default kind and the phone mask's +7 prefix show.
        QTest::newRow("nobody") << false << false << QStringList{rf(), "", "", "", "", "", "+7", ""} << false << -1;
    }
    void insuredOpening() {
        QFETCH(bool, stored);
        QFETCH(bool, loggedIn);
        QFETCH(QStringList, texts);
        QFETCH(bool, isInsured);
        QFETCH(int, gender);
        Steps s;
        if (stored) {
            OSAGODraftPatch patch;
            patch.osagoInsuredState = storedInsured();
            // The patch must land before insuredForm below, since the form reads the draft when it
            // is made.
            s.cubit->updateDraftListItem(patch);
        }
        // A user makes loggedIn() true and supplies the profile values; nullopt leaves every
        // personal text empty.
        auto form = s.insuredForm(false, loggedIn ? std::optional(user()) : std::nullopt);
        // Same order as the texts column, so the whole row is compared in one QCOMPARE.
        const QList<F::Field> fields{F::Kind, F::Lastname, F::Name, F::Patronymic, F::Birthdate,
                                     F::Address, F::Phone, F::Email};
        QStringList shown;
        for (F::Field f : fields) shown << form->text(f);
        QCOMPARE(shown, texts);
        QCOMPARE(form->loggedIn(), loggedIn);
        QCOMPARE(form->isInsured(), isInsured);
        QCOMPARE(form->activeGender(), gender);
        // Opening never flags the sex, even with none chosen; only a refused save does, as
        // saveWithoutSexStoresNothing shows.
        QVERIFY(!form->genderInvalid());
    }

    // The owner's form reads the draft's owner entity, and its label keys follow the kind: the
    // birth certificate has its own series and issue-date keys.
    void ownerOpensWithTheDraftsOwner() {
        Steps s;
        OSAGOOwnerEntity o;
        o.document = certificate();
        o.lastname = QStringLiteral("Козлова");
        o.passportSeries = QStringLiteral("12345");
        o.activeGender = 1;
        OSAGODraftPatch patch;
        patch.osagoOwnerState = o;
        s.cubit->updateDraftListItem(patch);
        auto form = s.ownerForm();
        QCOMPARE(form->text(F::Kind), certificate());
        // Row 2 is the birth certificate, as in kindText.
        QCOMPARE(form->kindIndex(), 2);
        QCOMPARE(form->text(F::Lastname), QStringLiteral("Козлова"));
        QCOMPARE(form->text(F::Series), QStringLiteral("12345"));
        QCOMPARE(form->activeGender(), 1);
        QCOMPARE(form->seriesLabelKey(), QStringLiteral("birth_certificate_series"));
        QCOMPARE(form->dateIssuedLabelKey(), QStringLiteral("date_of_issue_of_the_certificate"));

        // A fresh Steps has no owner in the draft, so the form falls back to the Russian passport,
        // no sex and the passport series label.
        Steps fresh;
        auto empty = fresh.ownerForm();
        QCOMPARE(empty->text(F::Kind), rf());
        QCOMPARE(empty->activeGender(), -1);
        QCOMPARE(empty->seriesLabelKey(), QStringLiteral("passport_series"));
    }

    // A profile phone with the trunk prefix 8 shows as +7; the typed mask is stored as 7 and ten digits.
    void phoneShownAndStored_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("profile");
        QTest::addColumn<QString>("shown");
        // A stored number with or without the + shows the same mask.
        QTest::newRow("stored 7") << "79001234567" << "" << "+7 (900) 123-4567";
        QTest::newRow("stored +7") << "+79001234567" << "" << "+7 (900) 123-4567";
        // The leading 8 is shown as 7: 89005556677 becomes +7 (900) 555-6677.
        QTest::newRow("profile 8") << "" << "89005556677" << "+7 (900) 555-6677";
        QTest::newRow("profile 7") << "" << "79005556677" << "+7 (900) 555-6677";
        // A profile number too short for the mask shows only the +7 prefix.
        QTest::newRow("profile short") << "" << "12345" << "+7";
    }
    void phoneShownAndStored() {
        QFETCH(QString, stored);
        QFETCH(QString, profile);
        QFETCH(QString, shown);
        Steps s;
        // Only the stored rows seed the draft, and their profile is empty, so each row shows one
        // source.
        if (!stored.isEmpty()) {
            OSAGOInsuredEntity e;
            e.phone = stored;
            OSAGODraftPatch patch;
            patch.osagoInsuredState = e;
            s.cubit->updateDraftListItem(patch);
        }
        UserEntity u = user();
        u.phoneNumber = profile;
        auto form = s.insuredForm(false, u);
        QCOMPARE(form->text(F::Phone), shown);
        // fill supplies the other required fields so the save can pass.
        fill(*form);
        // A bare +7 would fail the save, so that row types a full number instead.
        form->controller(F::Phone)->setText(shown == "+7" ? QStringLiteral("+7 (901) 000-1122") : shown);
        QVERIFY(form->save());
        // osagoStoredPhone turns the mask into the stored form: +7 (900) 123-4567 gives
        // 79001234567, eleven digits beginning with 7.
        const QString digits = osagoStoredPhone(form->text(F::Phone));
        QCOMPARE(s.current().osagoInsuredState->phone, std::optional(digits));
        QCOMPARE(digits.size(), 11);
        QVERIFY(digits.startsWith('7'));
        // Reopened, the same masked number shows.
        auto again = s.insuredForm(false, u);
        QCOMPARE(again->text(F::Phone), form->text(F::Phone));
    }

    // ---- checks by kind -----------------------------------------------------------------------

    void checksByKind_data() {
        QTest::addColumn<bool>("owner");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        // Russian passport: the series takes exactly four digits and the number exactly six.
        QTest::newRow("rf series 4 digits") << false << 0 << int(F::Series) << "4509" << true;
        QTest::newRow("rf series 3 digits") << false << 0 << int(F::Series) << "450" << false;
        QTest::newRow("rf number 6 digits") << false << 0 << int(F::Number) << "123456" << true;
        QTest::newRow("rf number 5 digits") << false << 0 << int(F::Number) << "12345" << false;
        // Foreign passport: the series accepts Latin and Cyrillic letters, Ё included, and digits,
        // but not eleven characters; the number may not be empty.
        QTest::newRow("foreign series letters") << false << 1 << int(F::Series) << "Ab12Ёё" << true;
        QTest::newRow("foreign series 11") << false << 1 << int(F::Series) << "ABCDEFGHIJK" << false;
        QTest::newRow("foreign number empty") << false << 1 << int(F::Number) << "" << false;
        // Birth certificate, tried on the owner's form: the series takes four to nine characters,
        // the number six but not seven.
        QTest::newRow("certificate series 3") << true << 2 << int(F::Series) << "123" << false;
        QTest::newRow("certificate series 4") << true << 2 << int(F::Series) << "1234" << true;
        QTest::newRow("certificate series 9") << true << 2 << int(F::Series) << "123456789" << true;
        QTest::newRow("certificate number 6") << true << 2 << int(F::Number) << "123456" << true;
        QTest::newRow("certificate number 7") << true << 2 << int(F::Number) << "1234567" << false;
        // With no known kind the series only has to be non-empty, and the issue date is not
        // checked as a date at all.
        QTest::newRow("no kind series any") << true << -1 << int(F::Series) << "x" << true;
        QTest::newRow("no kind series empty") << true << -1 << int(F::Series) << "" << false;
        QTest::newRow("no kind date any text") << true << -1 << int(F::DateIssued) << "когда-то" << true;
        // The issue date may be the clock's today but not a day later, nor before the birth date
        // the test types; an impossible calendar day fails for every kind.
        QTest::newRow("issued today") << false << 0 << int(F::DateIssued) << "15.01.2026" << true;
        QTest::newRow("issued tomorrow") << false << 0 << int(F::DateIssued) << "16.01.2026" << false;
        QTest::newRow("issued before birth") << false << 0 << int(F::DateIssued) << "02.04.1985" << false;
        QTest::newRow("issued 31 February") << true << 1 << int(F::DateIssued) << "31.02.2020" << false;
        QTest::newRow("certificate issued tomorrow") << true << 2 << int(F::DateIssued) << "16.01.2026" << false;
        // The department code is taken only as three digits, a dash and three digits.
        QTest::newRow("department with dash") << false << 0 << int(F::DepartmentCod) << "770-001" << true;
        QTest::newRow("department without dash") << false << 0 << int(F::DepartmentCod) << "770001" << false;
        // The insured must be eighteen: born exactly eighteen years before today passes, one day
        // later fails; the owner has no age floor but needs a real date.
        QTest::newRow("insured 18 today") << false << 0 << int(F::Birthdate) << "15.01.2008" << true;
        QTest::newRow("insured 17") << false << 0 << int(F::Birthdate) << "16.01.2008" << false;
        QTest::newRow("owner a child") << true << 2 << int(F::Birthdate) << "01.01.2020" << true;
        QTest::newRow("owner 30 February") << true << 2 << int(F::Birthdate) << "30.02.2020" << false;
    }
    void checksByKind() {
        QFETCH(bool, owner);
        QFETCH(int, kind);
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        Steps s;
        std::unique_ptr<OSAGOPersonFormBase> form;
        if (owner) form = s.ownerForm();
        else form = s.insuredForm();
        // The kind is set before errorOf, since every rule below depends on it.
        form->controller(F::Kind)->setText(kindText(kind));
        // The birth date bounds the issue date: the "issued before birth" row is one day earlier
        // than this.
        form->controller(F::Birthdate)->setText(QStringLiteral("03.04.1985"));
        QCOMPARE(form->kindIndex(), kind);
        // errorOf gives the message the field would carry for this text; an empty message means
        // accepted.
        const QString message = form->errorOf(field, text);
        // On failure the message itself is printed, which tells which rule fired.
        QVERIFY2(message.isEmpty() == accepted, qPrintable(message));
        // Three rows also check the exact message; the age message is trimmed before comparing.
        if (QString(QTest::currentDataTag()) == QLatin1String("insured 17"))
            QCOMPARE(message.trimmed(), t("insured_invalid_age"));
        if (QString(QTest::currentDataTag()) == QLatin1String("issued tomorrow"))
            QCOMPARE(message, t("validator_date_of_issue_future"));
        if (QString(QTest::currentDataTag()) == QLatin1String("issued before birth"))
            QCOMPARE(message, t("validator_date_of_issue_before_birth"));
    }

    // Which rows show, and the series and number masks, per form and kind.
    void rowsByKind_data() {
        QTest::addColumn<bool>("owner");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("department");
        QTest::addColumn<bool>("citizenship");
        QTest::addColumn<bool>("contacts");
        QTest::addColumn<int>("keyboard");
        // Only the insured's Russian passport shows the department code, citizenship only the
        // foreign passport, and phone and place of birth only the insured's form; the Russian
        // passport alone asks for a date-and-digits keyboard.
        QTest::newRow("insured rf") << false << 0 << true << false << true << int(Qt::ImhDate | Qt::ImhDigitsOnly);
        QTest::newRow("insured foreign") << false << 1 << false << true << true << int(Qt::ImhNone);
        QTest::newRow("insured none") << false << -1 << false << false << true << int(Qt::ImhNone);
        QTest::newRow("owner rf") << true << 0 << false << false << false << int(Qt::ImhDate | Qt::ImhDigitsOnly);
        QTest::newRow("owner foreign") << true << 1 << false << true << false << int(Qt::ImhNone);
        QTest::newRow("owner certificate") << true << 2 << false << false << false << int(Qt::ImhNone);
    }
    void rowsByKind() {
        QFETCH(bool, owner);
        QFETCH(int, kind);
        QFETCH(bool, department);
        QFETCH(bool, citizenship);
        QFETCH(bool, contacts);
        QFETCH(int, keyboard);
        Steps s;
        std::unique_ptr<OSAGOPersonFormBase> form;
        if (owner) form = s.ownerForm();
        else form = s.insuredForm();
        // chooseKind must emit changed so a bound screen rereads visibility and masks.
        QSignalSpy changed(form.get(), &F::changed);
        form->chooseKind(kindText(kind));
        QVERIFY(changed.count() > 0);
        QCOMPARE(form->fieldVisible(F::DepartmentCod), department);
        QCOMPARE(form->fieldVisible(F::Citizenship), citizenship);
        QCOMPARE(form->fieldVisible(F::Phone), contacts);
        QCOMPARE(form->fieldVisible(F::PlaceOfBirth), contacts);
        QCOMPARE(form->documentKeyboard(), keyboard);
        // Every known kind has series formatters; the unknown text has none.
        QCOMPARE(form->seriesFormatters().isEmpty(), kind < 0);
    }

    // What the screen binds: one FieldState per field, refreshed whenever a text changes (typed,
    // written by a picker page into the field's controller, emptied by a kind choice) and when a
    // text changes another field's rule (the birth date bounds the issue date).
    void fieldStatesFollowTheForm() {
        Steps s;
        std::unique_ptr<OSAGOPersonFormBase> form = s.insuredForm();
        FieldState* issued = form->field(F::DateIssued);
        FieldState* department = form->field(F::DepartmentCod);
        FieldState* address = form->field(F::Address);
        QVERIFY(issued && department && address);
        // field() returns the same object each call, and null for an index below 0 or at
        // FieldCount.
        QCOMPARE(form->field(F::Address), address);
        QVERIFY(!form->field(-1) && !form->field(F::FieldCount));
        form->chooseKind(rf());
        QVERIFY(department->shown());
        // edit writes through to the form's text for that field.
        issued->edit(QStringLiteral("02.04.1985"));
        QCOMPARE(form->text(F::DateIssued), QStringLiteral("02.04.1985"));
        // Editing the birth date rechecks the issue date: one day before birth now carries the
        // before-birth message.
        form->field(F::Birthdate)->edit(QStringLiteral("03.04.1985"));
        QCOMPARE(issued->error(), t("validator_date_of_issue_before_birth"));
        // An issue date of today, after the birth date, clears the error.
        issued->edit(QStringLiteral("15.01.2026"));
        QCOMPARE(issued->error(), QString());

        // A write into the controller, as a picker page does, must reach the FieldState exactly
        // once.
        QSignalSpy addressText(address, &FieldState::textChanged);
        form->controller(F::Address)->setText(QStringLiteral("г Москва, ул Тверская, д 7"));
        QCOMPARE(address->text(), QStringLiteral("г Москва, ул Тверская, д 7"));
        QCOMPARE(addressText.size(), 1);

        // Switching to the foreign passport hides the department row and empties the issue date,
        // which is required, so its error is no longer empty.
        form->chooseKind(kindText(1));
        QVERIFY(!department->shown());
        QCOMPARE(issued->text(), QString());
        QVERIFY(!issued->error().isEmpty());
    }

    // ---- kind choice, sex, scan ---------------------------------------------------------------

    void choosingAKindEmptiesTheDocument_data() {
        QTest::addColumn<bool>("owner");
        QTest::newRow("insured") << false;
        QTest::newRow("owner") << true;
    }
    void choosingAKindEmptiesTheDocument() {
        QFETCH(bool, owner);
        Steps s;
        std::unique_ptr<OSAGOPersonFormBase> form;
        if (owner) form = s.ownerForm();
        else form = s.insuredForm();
        // fill plus a citizenship gives every document field a text, so the emptying below is
        // visible.
        fill(*form);
        form->controller(F::Citizenship)->setText(QStringLiteral("Беларусь"));
        form->save(); // the holder holds the document now
        // Even the kind already shown empties the document's own fields.
        form->chooseKind(rf());
        for (F::Field f : {F::Series, F::Number, F::IssuedBy, F::DateIssued}) QVERIFY(form->text(f).isEmpty());
        // Citizenship and department code are emptied on the insured's form only; the owner's keep
        // their text.
        QCOMPARE(form->text(F::Citizenship).isEmpty(), !owner);
        QCOMPARE(form->text(F::DepartmentCod).isEmpty(), !owner);
        // Personal fields, the address and the sex that fill chose survive a kind choice.
        QCOMPARE(form->text(F::Lastname), QStringLiteral("Сидоров"));
        QCOMPARE(form->text(F::Address), QStringLiteral("г Москва, ул Тверская, д 7"));
        QCOMPARE(form->activeGender(), 0);
        // The holder takes the new kind and the emptied values at once, with no second save.
        if (owner) {
            const OSAGOOwnerEntity e = s.owner.entity();
            QCOMPARE(e.document, std::optional(rf()));
            QCOMPARE(e.passportSeries, std::optional(QString()));
            QCOMPARE(e.dateIssuedBY, std::optional(QString()));
        } else {
            QCOMPARE(s.insured.entity().passportNumber, std::optional(QString()));
        }
    }

    void saveWithoutSexStoresNothing() {
        Steps s;
        auto form = s.insuredForm();
        fill(*form);
        // fill picks sex 0 on the first form; copying only texts by field index leaves the second
        // form with everything but a sex.
        Steps fresh;
        auto unsexed = fresh.insuredForm();
        for (int f = 0; f < F::FieldCount; ++f) unsexed->controller(f)->setText(form->text(F::Field(f)));
        // Not flagged before a save is tried.
        QVERIFY(!unsexed->genderInvalid());
        // The refused save flags the sex, raises the text-fields snack bar, writes no insured
        // entity and opens no owner step.
        QVERIFY(!unsexed->save());
        QVERIFY(unsexed->genderInvalid());
        QCOMPARE(lastSnackBar()->title(), t("error_osago_text_fields"));
        QVERIFY(!fresh.current().osagoInsuredState);
        QVERIFY(fresh.top() != OSAGOOwnerRoute::name);
        // A tap clears the flag and reaches the holder at once as the translated label; 1 is the
        // women choice, and the save then adds its code.
        unsexed->tapGender(1);
        QVERIFY(!unsexed->genderInvalid());
        QCOMPARE(fresh.insured.entity().gender, std::optional(t("women")));
        QVERIFY(unsexed->save());
        QCOMPARE(fresh.current().osagoInsuredState->genderCod, std::optional(QStringLiteral("Ж")));
    }

    void scanFillsTheDocument_data() {
        QTest::addColumn<bool>("owner");
        QTest::newRow("insured") << false;
        QTest::newRow("owner") << true;
    }
    void scanFillsTheDocument() {
        QFETCH(bool, owner);
        Steps s;
        std::unique_ptr<OSAGOPersonFormBase> form;
        if (owner) form = s.ownerForm();
        else form = s.insuredForm(false, user());
        form->chooseKind(owner ? certificate() : rf());
        // A typed series that the scan's empty series must overwrite.
        form->controller(F::Series)->setText(QStringLiteral("9999"));
        const QString phone = form->text(F::Phone);
        ScanDocumentEntity doc;
        doc.surname = QStringLiteral("Орлов");
        doc.name = QStringLiteral("Олег");
        doc.patronymic = QStringLiteral("Олегович");
        doc.birthday = QStringLiteral("07.08.1975");
        doc.series = QString(); // not recognised: the field empties
        doc.number = QStringLiteral("654321");
        doc.ufms = QStringLiteral("ГУ МВД");
        doc.ufmsCode = QStringLiteral("500-100");
        doc.place = QStringLiteral("г Орёл");
        doc.getDate = QStringLiteral("09.10.2020");
        doc.dateOfIssue = QStringLiteral("09.10.2021");
        doc.sex = GenderType::male;
        // The scan replaces the document's and the person's texts.
        form->applyScan(doc);
        QCOMPARE(form->text(F::Lastname), QStringLiteral("Орлов"));
        QCOMPARE(form->text(F::Patronymic), QStringLiteral("Олегович"));
        QCOMPARE(form->text(F::Birthdate), QStringLiteral("07.08.1975"));
        QCOMPARE(form->text(F::Series), QString());
        QCOMPARE(form->text(F::Number), QStringLiteral("654321"));
        QCOMPARE(form->text(F::IssuedBy), QStringLiteral("ГУ МВД"));
        // The two forms read different scan fields for the issue date: the owner's takes getDate,
        // the insured's dateOfIssue.
        QCOMPARE(form->text(F::DateIssued), owner ? QStringLiteral("09.10.2020") : QStringLiteral("09.10.2021"));
        // The owner's form takes neither the department code nor the place of birth from a scan.
        QCOMPARE(form->text(F::DepartmentCod), owner ? QString() : QStringLiteral("500-100"));
        QCOMPARE(form->text(F::PlaceOfBirth), owner ? QString() : QStringLiteral("г Орёл"));
        // A male scan selects choice 0.
        QCOMPARE(form->activeGender(), 0);
        // The kind, the contacts and the holder stay.
        QCOMPARE(form->kindIndex(), owner ? 2 : 0);
        QCOMPARE(form->text(F::Phone), phone);
        // applyScan changes the form's texts only: the holder still has no last name.
        QVERIFY(!(owner ? s.owner.entity().lastname : s.insured.entity().lastname).has_value());

        // A scan without a sex leaves the chosen one.
        form->tapGender(1);
        // none is the scan's "no sex" value.
        doc.sex = GenderType::none;
        form->applyScan(doc);
        QCOMPARE(form->activeGender(), 1);
    }

    // A typed e-mail reaches the holder unchanged at once, with no save.
    void emailReachesTheHolderAsTyped() {
        Steps s;
        auto form = s.insuredForm();
        form->controller(F::Email)->setText(QStringLiteral("a@b.ru"));
        QCOMPARE(s.insured.entity().email, std::optional(QStringLiteral("a@b.ru")));
    }

    // ---- pickers ------------------------------------------------------------------------------

    // The pickers open on their routes with the field's controller; their callback reaches the form
    // while it lives.
    void pickersOpenWithTheFieldsController() {
        Steps s;
        auto form = s.ownerForm();
        // Opening a picker pushes its route, which the test waits for with QTRY rather than
        // expecting it at once.
        form->openAddressPicker();
        QTRY_COMPARE(s.top(), OSAGOAddressRoute::name);
        const auto* address = s.topArgs<OSAGOAddressRouteArgs>();
        QVERIFY(address);
        // The route args carry the form's own controller, so the picker page writes into the same
        // field.
        QCOMPARE(address->addressController.get().data(), form->controller(F::Address));
        // onTap returns true when the pick is taken; the owner's holder then has the picked
        // address's fiasId.
        QVERIFY(address->onTap.get()(s.pickedAddress()));
        QCOMPARE(s.owner.entity().fiasId, std::optional(QStringLiteral("fias-7")));

        form->openCitizenshipPicker();
        QTRY_COMPARE(s.top(), OSAGOCitizenshipRoute::name);
        const auto* citizenship = s.topArgs<OSAGOCitizenshipRouteArgs>();
        QVERIFY(citizenship);
        QCOMPARE(citizenship->citizenshipController.get().data(), form->controller(F::Citizenship));
        // Copied out of the route args so it can still be called after the form is destroyed.
        auto onTap = citizenship->onTap.get();
        form.reset();
        // The form is gone: the pick is not taken.
        QVERIFY(!onTap(s.pickedCountry(QStringLiteral("Беларусь"), 112)));
    }

    // The insured person's address needs every code; a missing one leaves the picker open.
    void insuredAddressNeedsEveryCode_data() {
        QTest::addColumn<bool>("withKladr");
        QTest::newRow("complete") << true;
        QTest::newRow("no kladr") << false;
    }
    void insuredAddressNeedsEveryCode() {
        QFETCH(bool, withKladr);
        Steps s;
        auto form = s.insuredForm();
        // The hint has a kladr id only in the "complete" row.
        OSAGOAddressCubit& picker = s.pickedAddress(hint(QStringLiteral("Россия"), withKladr ? std::optional<qint64>(77001LL) : std::nullopt));
        // takeAddress answers whether the pick was taken.
        QCOMPARE(form->takeAddress(picker), withKladr);
        const OSAGOInsuredEntity e = s.insured.entity();
        if (withKladr) {
            QCOMPARE(e.kladrId, std::optional<qint64>(77001));
            // kladrId, regCountry, country, fiasId and the street all come from the picked hint.
            QCOMPARE(e.regCountry, std::optional<qint64>(1));
            QCOMPARE(e.country, std::optional(QStringLiteral("Россия")));
            QCOMPARE(e.fiasId, std::optional(QStringLiteral("fias-7")));
            QCOMPARE(e.addressStreet, std::optional(QStringLiteral("ул Тверская")));
            // The address's OKSM code is not the citizenship's.
            QVERIFY(!(e.countryOKCM).has_value());
        } else {
            // Refused: the holder's entity equals a default one and the something-went-wrong snack
            // bar shows.
            QCOMPARE(e, OSAGOInsuredEntity{});
            QCOMPARE(lastSnackBar()->subtitle(), t("exc_something_went_wrong"));
        }
    }

    // The owner's OKSM code is the citizenship's, whichever was picked first; the address's codes
    // replace the old address's as a group.
    void ownerCitizenshipAndAddress() {
        Steps s;
        auto form = s.ownerForm();
        form->chooseKind(foreign());
        // The citizenship pick fills both its text and countryOKCM.
        QVERIFY(form->takeCitizenship(s.pickedCountry(QStringLiteral("Беларусь"), 112)));
        QVERIFY(form->takeAddress(s.pickedAddress()));
        OSAGOOwnerEntity e = s.owner.entity();
        QCOMPARE(e.citizenship, std::optional(QStringLiteral("Беларусь")));
        QCOMPARE(e.countryOKCM, std::optional<qint64>(112));
        // The address's kladrId and regCountry sit beside the citizenship's code without replacing
        // it.
        QCOMPARE(e.kladrId, std::optional<qint64>(7700000000001723LL));
        QCOMPARE(e.regCountry, std::optional<qint64>(1));

        // A later address without a KLADR code leaves none of the old one.
        QVERIFY(form->takeAddress(s.pickedAddress(hint(QStringLiteral("Россия"), std::nullopt))));
        e = s.owner.entity();
        QVERIFY(!(e.kladrId).has_value());
        QCOMPARE(e.countryOKCM, std::optional<qint64>(112));

        // Address first, then the citizenship: still the citizenship's code.
        Steps other;
        auto second = other.ownerForm();
        QVERIFY(second->takeAddress(other.pickedAddress()));
        QVERIFY(second->takeCitizenship(other.pickedCountry(QStringLiteral("Беларусь"), 112)));
        // Picked after the address, the citizenship still sets its own code.
        QCOMPARE(other.owner.entity().countryOKCM, std::optional<qint64>(112));
    }

    // ---- save ---------------------------------------------------------------------------------

    void insuredSaveWritesTheCodes() {
        Steps s;
        OSAGOInsuredEntity before;
        // Codes the form never shows; the save must keep them beside the new values.
        before.subjectID = 42;
        before.kladrId = 7701LL;
        OSAGODraftPatch patch;
        patch.osagoInsuredState = before;
        s.cubit->updateDraftListItem(patch);
        auto form = s.insuredForm();
        fill(*form);
        QVERIFY(form->save());
        const OSAGOInsuredEntity e = *s.current().osagoInsuredState;
        // fill's masked phone is stored as 7 and ten digits.
        QCOMPARE(e.phone, std::optional(QStringLiteral("79007654321")));
        // The Russian passport gives these document and resident codes; fill's sex 0 gives the man
        // label and its code.
        QCOMPARE(e.documentType, std::optional(QStringLiteral("kdPassportRF")));
        QCOMPARE(e.documentCod, std::optional<qint64>(1186));
        QCOMPARE(e.residentCod, std::optional(QStringLiteral("Y")));
        QCOMPARE(e.genderCod, std::optional(QStringLiteral("М")));
        QCOMPARE(e.gender, std::optional(t("man")));
        QCOMPARE(e.departmentCod, std::optional(QStringLiteral("770-001")));
        QCOMPARE(e.placeOfBirth, std::optional(QStringLiteral("г Тула")));
        // fill leaves the switch off, so the saved flag is false.
        QCOMPARE(e.isInsured, std::optional(false));
        QCOMPARE(e.subjectID, std::optional<qint64>(42));
        QCOMPARE(e.kladrId, std::optional<qint64>(7701));
    }

    // Where the save leads: isDraft × the insured person owns the vehicle.
    void insuredNextStep_data() {
        QTest::addColumn<bool>("isDraft");
        QTest::addColumn<bool>("isInsured");
        QTest::addColumn<QString>("next");
        QTest::addColumn<bool>("nextIsDraft");
        QTest::addColumn<bool>("saveText");
        // In the flow the next step is the owner's, or the drivers' when the insured owns the
        // vehicle; from the timeline the owner step opens as a draft, or the timeline itself, and
        // only that last case labels the save as going to the timeline.
        QTest::newRow("flow, other owner") << false << false << OSAGOOwnerRoute::name << false << false;
        QTest::newRow("flow, owns") << false << true << OSAGODriversRoute::name << false << false;
        QTest::newRow("timeline, other owner") << true << false << OSAGOOwnerRoute::name << true << false;
        QTest::newRow("timeline, owns") << true << true << OSAGOTimelineRoute::name << false << true;
    }
    void insuredNextStep() {
        QFETCH(bool, isDraft);
        QFETCH(bool, isInsured);
        QFETCH(QString, next);
        QFETCH(bool, nextIsDraft);
        QFETCH(bool, saveText);
        Steps s;
        auto form = s.insuredForm(isDraft);
        fill(*form);
        form->setInsured(isInsured);
        // Checked before the save, since it is what the screen shows on its button.
        QCOMPARE(form->savesToTimeline(), saveText);
        QVERIFY(form->save());
        // Navigation after a save is waited for with QTRY.
        QTRY_COMPARE(s.top(), next);
        if (next == OSAGOOwnerRoute::name) QCOMPARE(s.topArgs<OSAGOOwnerRouteArgs>()->isDraft, nextIsDraft);
        if (next == OSAGODriversRoute::name) QCOMPARE(s.topArgs<OSAGODriversRouteArgs>()->isDraft, false);
    }

    void ownerNextStep_data() {
        QTest::addColumn<bool>("isDraft");
        QTest::addColumn<QString>("next");
        QTest::newRow("flow") << false << OSAGODriversRoute::name;
        QTest::newRow("timeline") << true << OSAGOTimelineRoute::name;
    }
    void ownerNextStep() {
        QFETCH(bool, isDraft);
        QFETCH(QString, next);
        Steps s;
        auto form = s.ownerForm(isDraft);
        fill(*form);
        // The kind is chosen after fill, which empties the document fields, so valid certificate
        // values are typed again after it.
        form->chooseKind(certificate());
        form->controller(F::Series)->setText(QStringLiteral("123456789"));
        form->controller(F::Number)->setText(QStringLiteral("123456"));
        form->controller(F::IssuedBy)->setText(QStringLiteral("ЗАГС"));
        form->controller(F::DateIssued)->setText(QStringLiteral("01.02.2003"));
        QVERIFY(form->save());
        QTRY_COMPARE(s.top(), next);
        const OSAGOOwnerEntity e = *s.current().osagoOwnerState;
        // The birth certificate gives its own document type and code; the owner is a resident all
        // the same.
        QCOMPARE(e.documentType, std::optional(QStringLiteral("kdSvidBirth")));
        QCOMPARE(e.documentCod, std::optional<qint64>(1189));
        QCOMPARE(e.residentCod, std::optional(QStringLiteral("Y")));
        QCOMPARE(e.passportSeries, std::optional(QStringLiteral("123456789")));
        QCOMPARE(e.document, std::optional(certificate()));
    }

    // A stored kind of no shipped language: codes empty, the owner still a resident.
    void unknownKindSavesEmptyCodes() {
        Steps s;
        auto form = s.ownerForm();
        fill(*form);
        // The unknown text is written straight into the kind field, so no kind rule applies and a
        // one-character series passes.
        form->controller(F::Kind)->setText(QStringLiteral("Военный билет"));
        form->controller(F::Series)->setText(QStringLiteral("x"));
        QVERIFY(form->save());
        const OSAGOOwnerEntity e = *s.current().osagoOwnerState;
        // An unknown kind saves an empty type and code 0, while the resident code is still Y.
        QCOMPARE(e.documentType, std::optional(QString()));
        QCOMPARE(e.documentCod, std::optional<qint64>(0));
        QCOMPARE(e.residentCod, std::optional(QStringLiteral("Y")));
    }

    // On: the owner is the insured's thirteen values. Off: an owner that was only that copy is
    // emptied, an owner typed in the owner step stays.
    void ownerSwitch() {
        Steps s;
        auto form = s.insuredForm();
        fill(*form);
        // With the switch on, the save writes the owner as osagoOwnerCopyOf(insured).
        form->setInsured(true);
        QVERIFY(form->save());
        const OSAGOInsuredEntity insured = *s.current().osagoInsuredState;
        const OSAGOOwnerEntity copy = *s.current().osagoOwnerState;
        QCOMPARE(copy, osagoOwnerCopyOf(insured));
        QCOMPARE(copy.lastname, std::optional(QStringLiteral("Сидоров")));
        // The copy carries names but no document type and no kladr id.
        QVERIFY(!(copy.documentType).has_value());
        QVERIFY(!(copy.kladrId).has_value());

        // Turning it off changes nothing until the save.
        auto reopened = s.insuredForm();
        // The reopened form reads the switch the last save stored.
        QVERIFY(reopened->isInsured());
        reopened->setInsured(false);
        QCOMPARE(s.current().osagoOwnerState, std::optional(copy));
        QVERIFY(reopened->save());
        // Saved off while the owner still equals the copy: the owner becomes an empty entity.
        QCOMPARE(s.current().osagoOwnerState, std::optional(OSAGOOwnerEntity{}));

        // An owner of the owner step survives a save with the switch off.
        OSAGOOwnerEntity typed;
        typed.lastname = QStringLiteral("Другой");
        OSAGODraftPatch patch;
        patch.osagoOwnerState = typed;
        // This owner differs from any copy of the insured.
        s.cubit->updateDraftListItem(patch);
        auto third = s.insuredForm();
        // The previous save stored the switch off.
        QVERIFY(!third->isInsured());
        QVERIFY(third->save());
        // An owner unlike the copy is kept as it was.
        QCOMPARE(s.current().osagoOwnerState, std::optional(typed));
    }
};

QTEST_MAIN(TestOSAGOPersonForms)
#include "tst_osago_person_forms.moc"
