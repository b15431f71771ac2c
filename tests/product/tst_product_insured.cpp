// The travel policyholder: its holder, the form model without QML (prefill, document switch, the
// trip's rules, logged in or out, sex, scan fill, save) and the screen offscreen through the real
// route table. The screen test fails on any QML warning and leaves a picture under the build dir.

#include "foundation/localization/localization.h"
#include "features/product/domain/product_insured_cubit.h"
#include "features/product/presentation/insured/product_insured_form.h"
#include "tests/accounts/accounts_fixture.h"
#include "tests/product/travel_app.h"
#include "tests/support/qml_warnings.h"
#include "features/product/product_routes.h"

#include <QtTest>

using namespace travel_screens;

namespace {
// Looks up a localization key in the current locale.
QString translated(const char* key) { return translate(QString::fromLatin1(key)); }
using F = ProductInsuredForm;

// Every field the form checks, filled right for a Russian passport and a trip abroad.
void fillValid(ProductInsuredForm& f) {
    f.setText(F::LastName, QStringLiteral("Иванов"));
    f.setText(F::FirstName, QStringLiteral("Иван"));
    f.setText(F::BirthDate, QStringLiteral("01.02.1980"));
    // The series has four digits and the number six, which is the Russian passport format. The
    // department code is given without a dash, and save stores it as "770-001".
    f.setText(F::Series, QStringLiteral("4510"));
    f.setText(F::Number, QStringLiteral("123456"));
    f.setText(F::IssuedBy, QStringLiteral("ОВД Тверского района"));
    f.setText(F::DepartmentCod, QStringLiteral("770001"));
    f.setText(F::DateOfIssue, QStringLiteral("03.04.2005"));
    f.setText(F::LatinName, QStringLiteral("IVANOV IVAN"));
    f.setText(F::Email, QStringLiteral("ivanov@example.ru"));
    // Ten digits without a country prefix. On save, the form stores them as "+7 (900) 123-4567".
    f.setText(F::Phone, QStringLiteral("9001234567"));
}
} // namespace

// Each test gets a fresh TravelApp from init, and cleanup destroys it, so drafts, the router and
// the clock never carry over between tests.
class TestProductInsured : public QObject {
    Q_OBJECT
    std::unique_ptr<TravelApp> m_app;
    TravelApp& app() { return *m_app; }

    // A form over the app's drafts with a current draft (in Russia or abroad) holding `holder`.
    struct FormRig {
        // The cubit is declared before the form because the form keeps a reference to it. Members
        // are destroyed in reverse order, so the form goes first.
        std::unique_ptr<ProductInsuredCubit> cubit;
        std::unique_ptr<ProductInsuredForm> form;
    };
    // Adds a trip draft holding `holder` (absent by default) and builds a cubit from the current
    // draft's holder, or from an empty holder. The form gets the drafts, the auth session (nullptr
    // means logged out), the router, the isDraft flag and the app clock.
    FormRig rig(std::optional<ProductInsuredState> holder = std::nullopt, bool inRussia = false,
                AuthGlobalCubit* auth = nullptr, bool isDraft = false) {
        ProductDraftEntity d = travel_samples::tripDraft();
        d.inRussia = inRussia;
        d.productInsuredState = holder;
        app().addDraft(d);
        FormRig r;
        r.cubit = std::make_unique<ProductInsuredCubit>(app().drafts->currentDraft().productInsuredState.value_or(ProductInsuredState{}));
        r.form = std::make_unique<ProductInsuredForm>(*r.cubit, *app().drafts, auth, app().router.get(), isDraft, app().clock);
        return r;
    }
    // Shows the app so that the router has pages. Tests that save or push a route call this first.
    void startRouter() { QVERIFY(app().show()); }

private slots:
    void initTestCase() { screen_test::setUp(QStringLiteral("ru")); }
    // Warnings are made fatal before the app is built, so warnings raised while it is built count
    // too. The locale is reset because prefill switches to English.
    void init() {
        screen_test::failOnWarnings();
        Localization::instance().setLocale(QStringLiteral("ru"));
        m_app = std::make_unique<TravelApp>();
    }
    // The app is destroyed first and the deferred deletions are then run, so QML objects are
    // really gone and any warning they emit is seen by the final check.
    void cleanup() {
        m_app.reset();
        Localization::instance().setLocale(QStringLiteral("ru"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        VERIFY_NO_QML_WARNINGS();
    }

    // ---- holder -----------------------------------------------------------------------------
    void setValuesKeepsWhatIsNotGiven() {
        // setValues overwrites only the fields that are set in the values. Giving just the address
        // changes the address and leaves every other holder field equal to the sample.
        ProductInsuredCubit c(travel_samples::policyholder());
        ProductInsuredValues address;
        address.productEnteringAnAddressState = ProductEnteringAnAddressState{UnionInitial{}};
        c.setValues(address);
        ProductInsuredState expected = travel_samples::policyholder();
        expected.productEnteringAnAddressState = ProductEnteringAnAddressState{UnionInitial{}};
        QCOMPARE(c.state(), expected);
        // A field set to an empty string counts as given, so the patronymic is cleared while the
        // last name stays.
        ProductInsuredValues clear;
        clear.patronymic = QString();
        c.setValues(clear);
        QCOMPARE(c.state().patronymic, QString());
        QCOMPARE(c.state().lastName, QStringLiteral("Иванов"));
    }

    // ---- prefill ----------------------------------------------------------------------------
    void prefill_data() {
        // The holder column is 0 for no holder, 1 for a Russian passport and 2 for a foreign
        // passport.
        QTest::addColumn<int>("holder"); // 0 none, 1 Russian passport, 2 foreign passport
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("russian");
        QTest::addColumn<QString>("lastName");
        QTest::addColumn<bool>("genderChosen");
        QTest::newRow("no policyholder") << 0 << "ru" << true << "" << false;
        QTest::newRow("Russian passport") << 1 << "ru" << true << "Иванов" << true;
        QTest::newRow("foreign passport") << 2 << "ru" << false << "Иванов" << true;
        QTest::newRow("Russian passport, other language") << 1 << "en" << true << "Иванов" << true;
        QTest::newRow("foreign passport, other language") << 2 << "en" << false << "Иванов" << true;
    }
    void prefill() {
        QFETCH(int, holder);
        QFETCH(QString, language);
        QFETCH(bool, russian);
        QFETCH(QString, lastName);
        QFETCH(bool, genderChosen);
        std::optional<ProductInsuredState> state;
        if (holder > 0) {
            state = travel_samples::policyholder();
            // The document name is saved in Russian, yet the form must show the name for the
            // current language, so the form goes by docType rather than by the saved text.
            if (holder == 2) {
                state->docType = ProductPassport::kdPassportINO;
                state->identityDocument = translated("foreign_passport"); // saved in Russian
            }
        }
        // The locale is set before the form is built, so the form reads its texts in that
        // language.
        Localization::instance().setLocale(language);
        auto r = rig(state);
        QCOMPARE(r.form->isRussian(), russian);
        // documentNames holds the Russian passport at index 0 and the foreign passport at index 1.
        QCOMPARE(r.form->textOf(F::IdentityDocument), ProductInsuredForm::documentNames()[russian ? 0 : 1]);
        QCOMPARE(r.form->textOf(F::LastName), lastName);
        QCOMPARE(r.form->fieldVisible(F::IssuedBy), russian);
        QCOMPARE(r.form->fieldVisible(F::DepartmentCod), russian);
        // The holder's gender preselects the male switch. No gender error shows before a save is
        // tried.
        QCOMPARE(r.form->male(), genderChosen);
        QVERIFY(!r.form->genderError());
        if (holder == 1) QCOMPARE(r.form->textOf(F::RegistrationAddress), travel_samples::address().title);
    }

    // Switching the document clears series, number, issuing office and department code, and keeps
    // the names.
    void documentSwitchClearsFourFields() {
        auto r = rig(travel_samples::policyholder());
        const QStringList names = ProductInsuredForm::documentNames();
        r.form->chooseDocument(names[1]);
        QVERIFY(!r.form->isRussian());
        for (F::Field f : {F::Series, F::Number, F::IssuedBy, F::DepartmentCod}) QCOMPARE(r.form->textOf(f), QString());
        QCOMPARE(r.form->textOf(F::LastName), QStringLiteral("Иванов"));
        QVERIFY(!r.form->fieldVisible(F::IssuedBy));
        // Latin letters in names now pass; a foreign number takes up to 12 digits.
        r.form->setText(F::LastName, QStringLiteral("Ivanov"));
        QCOMPARE(r.form->textOf(F::LastName), QStringLiteral("Ivanov"));
        // A 13-digit foreign number is cut to its first 12 digits.
        r.form->setText(F::Number, QStringLiteral("1234567890123"));
        QCOMPARE(r.form->textOf(F::Number), QStringLiteral("123456789012"));
        // The clearing also happens when switching back to the Russian passport, so the "12" set
        // here is gone afterwards.
        r.form->setText(F::Number, QStringLiteral("12"));
        r.form->chooseDocument(names[0]);
        QVERIFY(r.form->isRussian());
        QCOMPARE(r.form->textOf(F::Number), QString());
        // Back on the Russian passport: Cyrillic names only.
        r.form->setText(F::FirstName, QStringLiteral("Ivan"));
        QCOMPARE(r.form->textOf(F::FirstName), QString());
    }

    // In Russia the address is required and the Latin name is hidden and not checked. Abroad it is
    // the other way round. errorOf with empty text shows whether a field is required.
    void tripRules_data() {
        QTest::addColumn<bool>("inRussia");
        QTest::addColumn<bool>("addressRequired");
        QTest::addColumn<bool>("latinShown");
        QTest::newRow("in Russia") << true << true << false;
        QTest::newRow("abroad") << false << false << true;
    }
    void tripRules() {
        QFETCH(bool, inRussia);
        QFETCH(bool, addressRequired);
        QFETCH(bool, latinShown);
        auto r = rig(std::nullopt, inRussia);
        QCOMPARE(r.form->errorOf(F::RegistrationAddress, QString()).isEmpty(), !addressRequired);
        QCOMPARE(r.form->fieldVisible(F::LatinName), latinShown);
        QCOMPARE(r.form->errorOf(F::LatinName, QString()).isEmpty(), !latinShown);
    }

    // With every field valid but no gender chosen, save is refused, the gender error shows and the
    // draft gets no holder. chooseGender(false) picks female and clears the error.
    void sexMustBeChosen() {
        auto r = rig();
        fillValid(*r.form);
        QVERIFY(!r.form->save());
        QVERIFY(r.form->genderError());
        QVERIFY(!app().drafts->currentDraft().productInsuredState);
        r.form->chooseGender(false);
        QVERIFY(!r.form->genderError());
        QVERIFY(r.form->female());
    }

    // A birth date in the future blocks the save and turns on the error display, and the draft
    // stays without a holder.
    void aFailingFieldStopsTheSave() {
        auto r = rig();
        fillValid(*r.form);
        r.form->chooseGender(true);
        r.form->setText(F::BirthDate, QStringLiteral("01.02.2999"));
        QVERIFY(!r.form->save());
        QVERIFY(r.form->showErrors());
        QVERIFY(!app().drafts->currentDraft().productInsuredState);
    }

    // The sex column carries the scan's gender as an int. A male scan sets the male switch, an
    // unrecognised sex leaves the switch unset, and a female scan leaves male off.
    void scanFill_data() {
        QTest::addColumn<bool>("foreign");
        QTest::addColumn<int>("sex");
        QTest::addColumn<bool>("male");
        QTest::newRow("Russian passport, male") << false << int(gender::GenderType::male) << true;
        QTest::newRow("no sex recognised: the switch stays") << false << int(gender::GenderType::none) << false;
        QTest::newRow("foreign passport chosen: hidden fields filled") << true << int(gender::GenderType::female) << false;
    }
    void scanFill() {
        QFETCH(bool, foreign);
        QFETCH(int, sex);
        QFETCH(bool, male);
        auto r = rig();
        // Here the foreign passport is chosen first. The scan still fills the issuing office and
        // department code, and it does not change the chosen document.
        if (foreign) r.form->chooseDocument(ProductInsuredForm::documentNames()[1]);
        const QString identity = r.form->textOf(F::IdentityDocument);
        ScanDocumentEntity scan;
        scan.surname = QStringLiteral("Петров");
        scan.name = QStringLiteral("Пётр");
        scan.patronymic = QStringLiteral("Петрович");
        scan.birthday = QStringLiteral("05.06.1975");
        scan.series = QStringLiteral("4511");
        scan.number = QStringLiteral("654321");
        scan.ufms = QStringLiteral("ОВД Арбат");
        scan.ufmsCode = QStringLiteral("770-002");
        scan.getDate = QStringLiteral("07.08.2010");
        scan.registrationAddress = QStringLiteral("г Москва, ул Арбат, д 2");
        scan.sex = gender::GenderType(sex);
        r.form->fillFromScan(scan);
        QCOMPARE(r.form->textOf(F::LastName), QStringLiteral("Петров"));
        QCOMPARE(r.form->textOf(F::IssuedBy), QStringLiteral("ОВД Арбат"));
        // The scanned department code is kept as given, dash included.
        QCOMPARE(r.form->textOf(F::DepartmentCod), QStringLiteral("770-002"));
        QCOMPARE(r.form->textOf(F::RegistrationAddress), QStringLiteral("г Москва, ул Арбат, д 2"));
        QCOMPARE(r.form->textOf(F::IdentityDocument), identity);
        QCOMPARE(r.form->male(), male);
        // genderValid holds a value only when the scan recognised a sex.
        QCOMPARE(r.form->genderValid().has_value(), sex != int(gender::GenderType::none));
    }

    void saveStoresAndOpensTheTravellers_data() {
        QTest::addColumn<bool>("isDraft");
        QTest::newRow("from the design button") << false;
        QTest::newRow("from the policyholder card") << true;
    }
    // A valid save writes the holder into the current draft: docType RF, "770001" stored as
    // "770-001", "9001234567" stored as "+7 (900) 123-4567", and genderIndex 0 for male. It clears
    // isPassListener and leaves the cubit equal to the stored holder.
    void saveStoresAndOpensTheTravellers() {
        QFETCH(bool, isDraft);
        startRouter();
        auto r = rig(std::nullopt, false, nullptr, isDraft);
        fillValid(*r.form);
        r.form->chooseGender(true);
        QVERIFY(r.form->save());
        const ProductDraftEntity d = app().drafts->currentDraft();
        QVERIFY(d.productInsuredState);
        QVERIFY(!d.isPassListener);
        const ProductInsuredState& s = *d.productInsuredState;
        QCOMPARE(s.docType, ProductPassport::kdPassportRF);
        QCOMPARE(s.departmentCod, QStringLiteral("770-001"));
        QCOMPARE(s.phone, QStringLiteral("+7 (900) 123-4567"));
        QCOMPARE(s.email, QStringLiteral("ivanov@example.ru"));
        QCOMPARE(s.genderIndex, 0);
        QCOMPARE(r.cubit->state(), s);
        // The travellers list, with the first (unnamed) traveller's screen opened over it at once.
        QTRY_COMPARE(app().topName(), ProductTravelerRoute::name);
        const QList<RoutePage*> pages = app().router->pages();
        QVERIFY(pages.size() >= 2);
        // The page just under the top must be the travellers list. Its arguments hold this same
        // cubit and the isDraft flag given to the form.
        RoutePage* list = pages[pages.size() - 2];
        QCOMPARE(list->routeName(), ProductTravelersRoute::name);
        const auto* args = list->route().args<ProductTravelersRouteArgs>();
        QCOMPARE(args->productInsuredCubit.get().get(), r.cubit.get());
        QCOMPARE(args->isDraft.get(), isDraft);
    }

    void loggedInTakesTheProfile_data() {
        QTest::addColumn<QString>("profilePhone");
        QTest::addColumn<QString>("stored");
        QTest::newRow("profile phone") << "89001234567" << "+7 (900) 123-4567";
        QTest::newRow("phone that does not fit the mask") << "12345" << "";
    }
    // A logged-in user's profile supplies the email and phone, and their fields are hidden, so an
    // emptied email does not block the save. "89001234567" becomes "+7 (900) 123-4567", while
    // "12345" does not fit the mask and is stored empty. Choosing female stores genderIndex 1.
    void loggedInTakesTheProfile() {
        QFETCH(QString, profilePhone);
        QFETCH(QString, stored);
        TestBackend backend;
        AccountsClient client(backend);
        InMemorySecureStorage storage;
        auto session = client.makeSession(storage);
        UserEntity user;
        user.email = QStringLiteral("profile@example.ru");
        user.phoneNumber = profilePhone;
        user.apiToken = QStringLiteral("token-1");
        QVERIFY(session->onAuthorized(user));
        auto r = rig(std::nullopt, false, session.get());
        QVERIFY(r.form->loggedIn());
        QVERIFY(!r.form->fieldVisible(F::Email));
        QVERIFY(!r.form->fieldVisible(F::Phone));
        fillValid(*r.form);
        r.form->setText(F::Email, QString());
        r.form->chooseGender(false);
        QVERIFY(r.form->save());
        const ProductInsuredState s = *app().drafts->currentDraft().productInsuredState;
        QCOMPARE(s.email, QStringLiteral("profile@example.ru"));
        QCOMPARE(s.phone, stored);
        QCOMPARE(s.genderIndex, 1);
    }

    // A QVariant holding an address state replaces only the holder's address. An empty QVariant,
    // as when the page closes without a choice, leaves the address unchanged.
    void addressResultIsStored() {
        auto r = rig(travel_samples::policyholder());
        ProductEnteringAnAddressData picked;
        picked.addresses = {travel_samples::address()};
        picked.selectedAddress = travel_samples::address();
        r.form->takeAddressResult(QVariant::fromValue(ProductEnteringAnAddressState{picked}));
        QCOMPARE(r.cubit->state().productEnteringAnAddressState, ProductEnteringAnAddressState{picked});
        QCOMPARE(r.cubit->state().lastName, QStringLiteral("Иванов"));
        r.form->takeAddressResult(QVariant()); // left without choosing
        QCOMPARE(r.cubit->state().productEnteringAnAddressState, ProductEnteringAnAddressState{picked});
    }

    // The route's page judges dates by the app's clock (virtual here), not by the machine's.
    void routeRunsOnTheAppClock() {
        // The virtual clock is moved decades ahead. A birth date that is later than real time but
        // earlier than the virtual now is accepted, which shows the check reads the app clock.
        app().clock.setNow(QDateTime(QDate(2060, 6, 1), QTime(12, 0)));
        app().addDraft(travel_samples::tripDraft());
        startRouter();
        auto push = app().router->push(ProductInsuredRoute());
        Q_UNUSED(push);
        QTRY_COMPARE(app().topName(), ProductInsuredRoute::name);
        // The route's page exposes its form model as its "form" property.
        auto* form = app().router->topPage()->properties().value(QStringLiteral("form")).value<ProductInsuredForm*>();
        QVERIFY(form);
        QCOMPARE(form->errorOf(F::BirthDate, QStringLiteral("01.01.2040")), QString()); // twenty in 2060
        QVERIFY(!form->errorOf(F::BirthDate, QStringLiteral("01.01.2061")).isEmpty()); // not born yet
    }

    // ---- screen -----------------------------------------------------------------------------
    void screenShowsTheFormAndRefusesAnEmptySave() {
        // This runs offscreen against the real route table. A trip abroad with a Russian passport
        // shows the issuing office, the Latin name and the email fields.
        ProductDraftEntity d = travel_samples::tripDraft();
        app().addDraft(d);
        startRouter();
        auto push = app().router->push(ProductInsuredRoute());
        Q_UNUSED(push);
        QTRY_VERIFY(app().item(QStringLiteral("ProductInsuredScreen")));
        // The test waits until the screen sits at scene x 0, so the push transition has finished
        // before the test taps or takes a screenshot.
        QTRY_COMPARE(app().item(QStringLiteral("ProductInsuredScreen"))->mapToScene(QPointF(0, 0)).x(), 0.0);
        QCOMPARE(textOf(app().quick(), QStringLiteral("identityDocument")), ProductInsuredForm::documentNames()[0]);
        QVERIFY(app().item(QStringLiteral("issuedBy")));
        QVERIFY(app().item(QStringLiteral("latinName")));
        QVERIFY(app().item(QStringLiteral("email")));
        app().screenshot(QStringLiteral("product_insured_form"));
        QVERIFY(typeInto(app().quick(), QStringLiteral("lastName"), QStringLiteral("Иванов")));
        QTRY_COMPARE(textOf(app().quick(), QStringLiteral("lastName")), QStringLiteral("Иванов"));
        // With only the last name filled and no gender, pressing Further shows the gender prompt
        // and stays on this route.
        app().scrollToAndTap(QStringLiteral("insuredList"), QStringLiteral("furtherButton"));
        QTRY_COMPARE(app().item(QStringLiteral("genderCaption"))->property("text").toString(), translated("specify_gender"));
        QCOMPARE(app().topName(), ProductInsuredRoute::name);
        // The document choice: the foreign passport hides two fields.
        app().scrollToAndTap(QStringLiteral("insuredList"), QStringLiteral("identityDocument"));
        QTRY_VERIFY(screen_test::findAccessibleItem(app().quick()->contentItem(), ProductInsuredForm::documentNames()[1]));
        // The option must stay findable across several checks, so the popup has settled before it
        // is tapped.
        QVERIFY(waitStill([this] {
            return screen_test::findAccessibleItem(app().quick()->contentItem(), ProductInsuredForm::documentNames()[1]);
        }));
        QVERIFY(screen_test::tapAccessible(app().quick(), ProductInsuredForm::documentNames()[1]));
        // Choosing the foreign passport removes the issuing office and department code items from
        // the scene.
        QTRY_VERIFY(!app().item(QStringLiteral("issuedBy")));
        QVERIFY(!app().item(QStringLiteral("departmentCod")));
        app().screenshot(QStringLiteral("product_insured_form_foreign"));
    }
};

// QTEST_MAIN builds a full GUI application, which the QML screen tests need.
QTEST_MAIN(TestProductInsured)
#include "tst_product_insured.moc"
