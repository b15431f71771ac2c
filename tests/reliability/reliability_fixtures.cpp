/*
 * Builds the holders the reliability tests share on one FaultEnv. It provides sample customer and
 * policy values that agree with the canned JSON answers, repositories over the env's client or
 * dio, and bundles for the medical cabinet, the travel checkout and the mortgage check step. The
 * serve functions register canned answers on a TestBackend. DmsSide's loggedIn and the cabinet
 * answers use one token string, and the cabinet answers carry the person's Latin name, so the
 * session and the answers agree.
 */
#include "tests/reliability/reliability_fixtures.h"

#include "foundation/data/network/dms_dio_container.h"
#include "foundation/presentation/modals/overlay_entries.h"
#include "foundation/presentation/modals/overlay_service.h"
#include "features/dms/data/dms_api.h"
#include "features/dms/data/dms_network_repository.h"
#include "features/mortgage/data/mortgage_repository.h"
#include "features/policies/data/policies_api.h"
#include "tests/dms/dms_fixture.h"
#include "tests/mortgage/mortgage_samples.h"
#include "tests/reliability/recognisable_person.h"
#include "tests/support/travel_samples.h"
#include "tests/support/wait_for_task.h"
#include "features/data_from_api/domain/document_links.h"

namespace reliability {

namespace {
// The id 42 and the api token here are the ones sampleUser sets, so the user parsed from this
// answer and the expected user carry the same id and token; person::json fills the placeholders.
const QByteArray kUserJson = person::json(
    R"({"data":{"id":42,"firstname":"%2","lastname":"%1","patronymic":"%3","phone":"%4","email":"%5","api_token":"tok-secret-1"}})");
} // namespace
const char* const kUser = kUserJson.constData();

std::shared_ptr<AuthNetworkRepository> authRepository(FaultEnv& env) {
    return std::make_shared<AuthNetworkRepository>(std::make_shared<AuthApi>(env.client()));
}

// Mirrors kUser's fields from the same person constants; the phone is person::kPhone with a
// leading '+'.
UserEntity sampleUser() {
    UserEntity u;
    u.id = QStringLiteral("42");
    u.firstname = person::kFirstName;
    u.lastname = person::kLastName;
    u.patronymic = person::kPatronymic;
    u.email = person::kEmail;
    u.phoneNumber = QLatin1Char('+') + person::kPhone;
    u.apiToken = QStringLiteral("tok-secret-1");
    return u;
}

// The slot copies the shared list pointer, so it keeps its own reference. Each insert of rows
// first..last appends, in row order, the titles of the rows that are top snack bars. An insert of
// rows 3..4 that are both snack bars adds two texts, and other entry types add none.
ShownBanners::ShownBanners() : m_texts(std::make_shared<QStringList>()) {
    OverlayEntryModel* model = OverlayService::instance().snackBars();
    auto texts = m_texts;
    m_connection = QObject::connect(model, &QAbstractItemModel::rowsInserted, model, [texts, model](const QModelIndex&, int first, int last) {
        for (int row = first; row <= last; ++row)
            if (auto* banner = qobject_cast<TopSnackBarEntry*>(model->at(row))) *texts << banner->title();
    });
}

// Without the disconnect the slot would keep recording into the list after this holder is gone.
ShownBanners::~ShownBanners() { QObject::disconnect(m_connection); }

// An empty list gives nullopt; otherwise shownText turns the newest text into an ErrorModel.
std::optional<ErrorModel> ShownBanners::last() const {
    if (m_texts->isEmpty()) return std::nullopt;
    return shownText(m_texts->last());
}

// Points the cabinet API root at the test back end. The order matters: tokens reads the config,
// the session takes the repository and the tokens, and the cabinet and bills holders take the
// session. A null store falls back to ownStore.
DmsSide::DmsSide(FaultEnv& env, IAppSecureStorage* sessionStore) {
    AppSettings s = AppSettings::fromBuild();
    s.dmsApiRoot = env.backend.url().toString();
    config = AppConfig::prod(s);
    tokens = std::make_unique<DmsDioContainer>(*config, LoopbackClient::defaultPackage());
    repository = std::make_shared<DmsNetworkRepository>(std::make_shared<DmsApi>(env.client()), env.clock);
    session = std::make_shared<DmsAuthGlobalCubit>(repository, *tokens, sessionStore ? *sessionStore : ownStore, env.talker);
    // The consent prompt always answers yes at once, so a login never waits on a dialog.
    session->setConsentPrompt([]() -> QCoro::Task<bool> { co_return true; });
    cabinet = std::make_shared<DmsLkGlobalCubit>(repository, *session);
    bills = std::make_shared<DmsServiceCubit>(repository, *session);
}

// Uses the same token that dmsOk and serveDms put into the cabinet answers.
void DmsSide::loggedIn() {
    DmsAuthDataEntity e;
    e.agrId = QStringLiteral("123456-785-000094-1");
    e.agrIsn = QStringLiteral("agr-1");
    e.medObjIsn = QStringLiteral("mo-1");
    e.token = QStringLiteral("dms-tok-secret");
    session->onAuthorized(e);
}

namespace {
// The cabinet's answers with the person as the insured.
QByteArray insuringThePerson(QByteArray body) {
    // body is a copy, so replace edits it in place and returns it; both sample spellings of the
    // insured's name become the person's Latin name.
    const QByteArray name = person::kLatinName.toUtf8();
    return body.replace("Ivanov Ivan", name).replace("IVANOV I.", name);
}
} // namespace

Answer dmsOk(const char* path, const QByteArray& consentPo) {
    return TestBackend::json(insuringThePerson(dms_test::happyAnswer(QString::fromLatin1(path), consentPo, "\"dms-tok-secret\"")));
}

void serveDms(TestBackend& b, const QByteArray& consentPo) {
    for (const auto& a : dms_test::happyCabinet(consentPo, "\"dms-tok-secret\""))
        b.on(a.method, a.path, TestBackend::json(insuringThePerson(a.body)));
}

// checkout picks the full draft, with its policyholder and travellers, over the trip-only one.
TravelSide::TravelSide(FaultEnv& env, bool checkout) {
    drafts = std::make_shared<ProductDraftCubit>(env.storage, env.talker, env.clock);
    drafts->initialDraft(false, ProductType::agrTravelb2c);
    ProductDraftUpdate steps =
        person::travelSteps(travel_samples::stepsOf(checkout ? travel_samples::fullDraft() : travel_samples::tripDraft()));
    // No price yet: the price screen works it out.
    steps.productPreliminaryPriceState.reset();
    drafts->updateCurrentDraft(steps);
    repository = std::make_shared<ProductNetworkRepository>(env.dio(), env.clock);
    price = std::make_shared<ProductPreliminaryPriceCubit>(std::nullopt, *drafts, repository);
}

const char* const kTravelPreCalcPath = "/api/v1/ais/AgrTravelb2c/\xD1\x81" "alc";

// Answers each request of a whole travel checkout at once: the pre-calculation, the subject
// registration, the contract calculation, the confirmation and the application.
void serveTravel(TestBackend& b) {
    b.on("POST", QString::fromUtf8(kTravelPreCalcPath), ok(R"({"data":{"PremiumSum":"1520.40"}})"));
    b.on("POST", QStringLiteral("/api/v1/ais/subjEdit"), ok(R"({"data":{"Answer":{"Subject":{"SubjectId":"S-77"}}}})"));
    b.on("POST", QStringLiteral("/api/v1/ais/AgrTravelb2c/agrCalc"),
         ok(R"({"data":{"Answer":{"Contract":{"ContractId":"C-1"},"Calc":{"PremiumSum":"1600"}}}})"));
    b.on("POST", QStringLiteral("/api/v1/ais/agrConfirm"),
         ok(R"({"data":{"Answer":{"URLPayment":"https://pay.example.test/1","QRText":""},"email_validation":false}})"));
    b.on("POST", QStringLiteral("/api/v1/feedback/send-for-pmz"), ok(R"({"message":"ok"})"));
}

void serveMortgageContracts(TestBackend& b) {
    // One answer serves both contract calculations, so health and property get the same contract
    // C-1.
    const char* const contract =
        R"({"data":{"Answer":{"Calc":{"PremiumSum":"1","PremiumSumRur":"12345,67","OnlineDrawUp":"1"},"Contract":{"ContractId":"C-1"}}}})";
    b.on("POST", QString::fromLatin1(MortgageNetworkRepository::healthCalcPath), ok(contract));
    b.on("POST", QString::fromLatin1(MortgageNetworkRepository::propertyCalcPath), ok(contract));
    b.on("POST", QString::fromLatin1(MortgageNetworkRepository::confirmPath),
         ok(R"({"data":{"Answer":{"URLPayment":"https://pay.example.test/p/1"}}})"));
}

namespace {
// Counts one code screen asked for and returns an empty value, so the page receives no code.
QCoro::Task<QVariant> noCode(std::shared_ptr<int> asked) {
    ++*asked;
    co_return QVariant();
}
} // namespace

MortgageCheckSide::MortgageCheckSide(FaultEnv& env) {
    // The same full state, with the person's data, goes into the shared data holder and into the
    // current draft at the contact data page.
    const MortgageCommonDataState state = person::mortgageState(mortgage_samples::fullState());
    data = std::make_shared<MortgageCommonDataCubit>();
    data->replaceState(state);
    drafts = std::make_shared<MortgageDraftCubit>(env.storage, env.talker);
    drafts->initialDraft();
    drafts->updateCurrentDraft(state, MortgageFormPages::contactData);
    calculation = std::make_shared<CalculationCubit>(std::make_shared<MortgageNetworkRepository>(env.dio()));
    CheckDataPage::Navigation nav;
    nav.push = [](PageRouteInfo) {};
    // The lambdas copy the shared counters, which the in-class initializers have already made, so
    // recording works through the page's own copy of nav.
    auto asked = codeScreens;
    nav.askCode = [asked](PageRouteInfo) { return noCode(asked); };
    auto opened = pages;
    // Records the address and never calls the completion callback.
    nav.openPayment = [opened](QUrl url, std::function<void()>) { *opened << url; };
    nav.replace = [](PageRouteInfo) {};
    nav.finish = [] {};
    page = std::make_shared<CheckDataPage>(*data, *calculation, *drafts, std::move(nav), DocumentLinks{});
}

PolicyEntity samplePolicy() {
    PolicyEntity p;
    p.id = 7001;
    p.product = QStringLiteral("VadEdode");
    p.productType = ProductType::vadEdode;
    p.number = QStringLiteral("XXX 0123456789");
    p.object = QStringLiteral("Lada Vesta");
    p.prolong = true;
    return p;
}

std::shared_ptr<PoliciesNetworkRepository> policiesRepository(FaultEnv& env) {
    return std::make_shared<PoliciesNetworkRepository>(std::make_shared<PoliciesApi>(env.dio()));
}

} // namespace reliability
