// Every back-end call of the app under every fault (tests/support/fault_table.h says how a row
// is made and what each fault must leave). One row per call.

#include "features/app_update/data/app_update_api.h"
#include "features/app_update/data/app_update_network_repository.h"
#include "features/auth/data/auth_network_repository.h"
#include "features/auth/data/network_recovery_password_repository.h"
#include "features/auth/domain/auth_global_cubit.h"
#include "features/auth_scenarios/domain/delete_personal_account_cubit.h"
#include "features/auth_scenarios/domain/login_cubit.h"
#include "features/auth_scenarios/domain/recovery_bloc.h"
#include "features/auth_scenarios/domain/register_cubit.h"
#include "features/clinics/data/clinics_api.h"
#include "features/clinics/data/clinics_repository_network.h"
#include "features/clinics/domain/clinics_map_cubit.h"
#include "features/data_from_api/data/network_data_repository.h"
#include "features/data_from_api/domain/data_global_cubit.h"
#include "features/debug_mode/data/test_network_repository.h"
#include "features/debug_mode/domain/test_cubit.h"
#include "features/device_info/domain/device_info_service.h"
#include "features/dms/domain/dms_lk_global_cubit.h"
#include "features/dms/domain/dms_service_cubit.h"
#include "features/notification/data/notification_network_repository.h"
#include "features/notification/data/notifications_api.h"
#include "features/offices/data/map_repository_network.h"
#include "features/offices/data/office_api.h"
#include "features/offices/domain/offices_map_cubit.h"
#include "features/onboarding/data/onboarding_network_repository.h"
#include "features/onboarding/domain/onboarding_cubit.h"
#include "features/mortgage/domain/calculation_cubit.h"
#include "features/mortgage/domain/subj_edit_cubit.h"
#include "features/mortgage/mortgage_calculator/data/mortage_calc.h"
#include "features/mortgage/mortgage_calculator/domain/insurance_precalculation_cubit.h"
#include "features/osago/data/osago_network_repository.h"
#include "features/osago/domain/osago_address_cubit.h"
#include "features/osago/domain/osago_automobile_model_cubit.h"
#include "features/osago/domain/osago_car_model_cubit.h"
#include "features/osago/domain/osago_category_cubit.h"
#include "features/kbm/data/kbm_request_network_repository.h"
#include "features/kbm/domain/kbm_request_cubit.h"
#include "features/policies/data/policies_network_repository.h"
#include "features/product/data/product_network_repository.h"
#include "features/product/domain/product_confirmation_of_purchase_cubit.h"
#include "features/product/domain/product_draft_cubit.h"
#include "features/product/domain/product_preliminary_price_cubit.h"
#include "features/profile/data/profile_details_network_repository.h"
#include "features/profile/domain/profile_details_cubit.h"
#include "features/scan_document/data/scan_document_network_repository.h"
#include "features/store/data/network_store_repository.h"
#include "features/store/domain/store_global_cubit.h"
#include "features/stories/data/stories_network_repository.h"
#include "features/stories/domain/stories_cubit.h"
#include "tests/dms/dms_fixture.h"
#include "tests/mortgage/mortgage_samples.h"
#include "tests/osago/osago_samples.h"
#include "tests/support/fault_table.h"
#include "tests/support/tls_test_server.h"
#include "tests/support/travel_samples.h"
#include "features/product/domain/product_entering_an_address_cubit.h"

#include "features/support/data/support_network_repository.h"
#include "features/support/domain/write_appeal_cubit.h"

#include <QTemporaryDir>
#include <QtTest>

Q_DECLARE_METATYPE(Fault)

namespace {
using Answer = TestBackend::Answer;
Answer ok(const char* text) { return TestBackend::json(QByteArray(text)); }
// Calls whose answer carries nothing the app reads: any 200 is a success, whatever its body.
const std::set<Fault> kBodyUnused{Fault::malformedJson, Fault::emptyBody};

template <class T>
QCoro::Task<> withoutResult(QCoro::Task<T> task) {
    co_await task;
}

QCoro::Task<> markRunning(QCoro::Task<> task, std::shared_ptr<bool> running) {
    *running = true;
    co_await task;
    *running = false;
}

// A holder driven through one of its tasks: busy while the task runs, the rest read from the holder.
template <class H>
FaultProbe holderProbe(std::shared_ptr<H> holder, std::function<QCoro::Task<>(H&)> run,
                       std::function<FaultView(const H&)> view) {
    auto running = std::make_shared<bool>(false);
    return FaultProbe{[holder, run, running] { markRunning(run(*holder), running); },
                      [holder, view, running] {
                          FaultView v = view(*holder);
                          v.busy = v.busy || *running;
                          return v;
                      }};
}

template <class S>
std::optional<QString> messageOf(const std::optional<S>& snapshot) {
    if (snapshot && snapshot->error) return snapshot->error->message;
    return std::nullopt;
}

// Any list snapshot: waiting, its error's message, its data as JSON text.
template <class S>
FaultView snapshotView(const std::optional<S>& s) {
    return FaultView{s && s->isWaiting(), messageOf(s), s && s->data ? toJsonText(*s->data) : QString()};
}

FaultView itemListView(const std::optional<OSAGOItemListSnapshot>& s) { return snapshotView(s); }

class FixedDeviceInfo : public DeviceInfoService {
public:
    QCoro::Task<> setup() override { co_return; }
    std::optional<QString> deviceId() const override { return QStringLiteral("device-1"); }
};

const char* kUser = R"({"data":{"id":42,"firstname":"Иван","lastname":"Петров","patronymic":"Сергеевич","phone":"+7 (900) 123-45-67","email":"ivan@example.ru","api_token":"tok-secret-1"}})";

std::shared_ptr<AuthNetworkRepository> authRepository(FaultEnv& env) {
    return std::make_shared<AuthNetworkRepository>(std::make_shared<AuthApi>(env.client()));
}

// The medical cabinet over the row's client: its repository on the row's clock, its session (whose
// own container only holds the token) and its data holders.
struct DmsSide {
    // Without a store the session keeps its own.
    explicit DmsSide(FaultEnv& env, IAppSecureStorage* sessionStore = nullptr) {
        AppSettings s = AppSettings::fromBuild();
        s.dmsApiRoot = env.backend.url().toString();
        config = AppConfig::prod(s);
        tokens = std::make_unique<DmsDioContainer>(*config, LoopbackClient::defaultPackage());
        repository = std::make_shared<DmsNetworkRepository>(std::make_shared<DmsApi>(env.client()), env.clock);
        session = std::make_shared<DmsAuthGlobalCubit>(repository, *tokens, sessionStore ? *sessionStore : ownStore,
                                                       env.talker);
        session->setConsentPrompt([]() -> QCoro::Task<bool> { co_return true; });
        cabinet = std::make_shared<DmsLkGlobalCubit>(repository, *session);
        bills = std::make_shared<DmsServiceCubit>(repository, *session);
    }
    // Logged in as a restored session is: the entity with its token, no request.
    void loggedIn() {
        DmsAuthDataEntity e;
        e.agrId = QStringLiteral("123456-785-000094-1");
        e.agrIsn = QStringLiteral("agr-1");
        e.medObjIsn = QStringLiteral("mo-1");
        e.token = QStringLiteral("dms-tok-secret");
        session->onAuthorized(e);
    }
    InMemorySecureStorage ownStore;
    std::unique_ptr<AppConfig> config;
    std::unique_ptr<DmsDioContainer> tokens;
    std::shared_ptr<DmsNetworkRepository> repository;
    std::shared_ptr<DmsAuthGlobalCubit> session;
    std::shared_ptr<DmsLkGlobalCubit> cabinet;
    std::shared_ptr<DmsServiceCubit> bills;
};

Answer dmsOk(const char* path, const QByteArray& consentPo = "\"1\"") {
    return TestBackend::json(dms_test::happyAnswer(QString::fromLatin1(path), consentPo, "\"dms-tok-secret\""));
}
void serveDms(TestBackend& b, const QByteArray& consentPo = "\"1\"") {
    dms_test::serveHappyCabinet(b, consentPo, "\"dms-tok-secret\"");
}

QList<FaultRow> dmsRows() {
    QList<FaultRow> out;
    // A login: each step of it is its own call. A failed login keeps the entity of the policy
    // check without a token by design (its stored form is the session tests' matter), so the
    // session keeps its own store here and the form shows no earlier data.
    auto login = [](FaultEnv& env) {
        auto side = std::make_shared<DmsSide>(env);
        return holderProbe<DmsAuthGlobalCubit>(
            side->session,
            [side](DmsAuthGlobalCubit& h) { return h.signIn(QStringLiteral("123456-785-000094-1"), QStringLiteral("01.02.1990")); },
            [](const DmsAuthGlobalCubit& h) {
                return FaultView{h.waiting(), messageOf(h.state().dmsAuthSnapshot), h.isAuthorized() ? QStringLiteral("logged in") : QString()};
            });
    };
    auto arrangeLogin = [](const QByteArray& consentPo) {
        return [consentPo](TestBackend& b) { serveDms(b, consentPo); };
    };
    out << FaultRow{QStringLiteral("DMSRepository.isAvailable"), "GET", QStringLiteral("/api/auth/is-available"),
                    dmsOk("/api/auth/is-available"), login, arrangeLogin("\"1\""), {}, false, true};
    out << FaultRow{QStringLiteral("DMSRepository.checkAgreement"), "POST", QStringLiteral("/api/auth/check-agreement"),
                    dmsOk("/api/auth/check-agreement"), login, arrangeLogin("\"1\""), {}, false, true, QStringLiteral("DMSRepository.isAvailable")};
    out << FaultRow{QStringLiteral("DMSRepository.setConfirmedConsent"), "POST", QStringLiteral("/api/auth/confirm-consent"),
                    dmsOk("/api/auth/confirm-consent"), login, arrangeLogin("\"0\""), {}, false, true, QStringLiteral("DMSRepository.isAvailable")};
    out << FaultRow{QStringLiteral("DMSRepository.auth"), "POST", QStringLiteral("/api/auth/get-auth"),
                    dmsOk("/api/auth/get-auth"), login, arrangeLogin("\"1\""), {}, false, true, QStringLiteral("DMSRepository.isAvailable")};

    // The cabinet data: the policy is asked for again only while none is held (after a failure
    // or a log-out), and a failure shows in place of the cabinet.
    auto cabinet = [](FaultEnv& env) {
        auto side = std::make_shared<DmsSide>(env, &env.storage);
        side->loggedIn();
        return holderProbe<DmsLkGlobalCubit>(
            side->cabinet,
            [side](DmsLkGlobalCubit& h) {
                h.logOut();
                return h.fetchData();
            },
            [](const DmsLkGlobalCubit& h) {
                const auto& s = h.state();
                return FaultView{h.loading(), messageOf(s.dmsLkSnapshot),
                                 s.policyDmsEntity ? toJsonText(*s.policyDmsEntity) + QString::number(h.countUnpaidServicesOrNone()) : QString()};
            });
    };
    auto arrangeCabinet = [](TestBackend& b) { serveDms(b); };
    out << FaultRow{QStringLiteral("DMSRepository.fetchPolicy"), "POST", QStringLiteral("/api/profile/get-agreement-data"),
                    dmsOk("/api/profile/get-agreement-data"), cabinet, arrangeCabinet, {}, false, true};
    out << FaultRow{QStringLiteral("DMSRepository.fetchPolicy"), "POST", QStringLiteral("/api/profile/get-policy-data"),
                    dmsOk("/api/profile/get-policy-data"), cabinet, arrangeCabinet, {}, false, true};
    // The memo is optional: the policy loads without its link.
    out << FaultRow{QStringLiteral("DMSRepository.getMedNote"), "POST", QStringLiteral("/api/profile/get-med-note"),
                    dmsOk("/api/profile/get-med-note"), cabinet, arrangeCabinet, {}, true, true,
                    QStringLiteral("DMSRepository.fetchPolicy")};
    out << FaultRow{QStringLiteral("DMSRepository.createDmsVzr"), "POST", QStringLiteral("/api/profile/create-vzr"),
                    dmsOk("/api/profile/create-vzr"),
                    [](FaultEnv& env) {
                        auto side = std::make_shared<DmsSide>(env, &env.storage);
                        side->loggedIn();
                        return holderProbe<DmsLkGlobalCubit>(
                            side->cabinet, [side](DmsLkGlobalCubit& h) { return h.createDmsVzr(QStringLiteral("IVANOV IVAN")); },
                            [](const DmsLkGlobalCubit& h) {
                                const auto& s = h.state();
                                return FaultView{h.vzrOrderWaiting(), messageOf(s.isDmsVzrCreate),
                                                 QString::number(int(s.isVzrAvailable.value_or(true)))};
                            });
                    },
                    arrangeCabinet};

    // The bills page: the list, and the payment link of one bill; each failure shows in place of it.
    auto billsPage = [](std::function<QCoro::Task<>(DmsServiceCubit&)> run) {
        return [run](FaultEnv& env) {
            auto side = std::make_shared<DmsSide>(env, &env.storage);
            side->loggedIn();
            return holderProbe<DmsServiceCubit>(
                side->bills, [side, run](DmsServiceCubit& h) { return run(h); },
                [](const DmsServiceCubit& h) {
                    const auto& s = h.state();
                    const bool busy = (s.dmsServiceData && s.dmsServiceData->isWaiting()) || h.paymentLinkWaiting();
                    std::optional<QString> error = messageOf(s.dmsServiceData);
                    if (!error) error = messageOf(s.dmsPaymentUri);
                    QString data;
                    if (s.dmsServiceData && s.dmsServiceData->data) data += toJsonText(*s.dmsServiceData->data);
                    if (s.dmsPaymentUri && s.dmsPaymentUri->data) data += *s.dmsPaymentUri->data;
                    return FaultView{busy, error, data};
                });
        };
    };
    out << FaultRow{QStringLiteral("DMSRepository.fetchServiceData"), "POST", QStringLiteral("/api/profile/get-services-list"),
                    dmsOk("/api/profile/get-services-list"),
                    billsPage([](DmsServiceCubit& h) { return h.fetchServices(); }), arrangeCabinet,
                    // "services": null is a policy without bills.
                    {Fault::nullForObjects}, false, true};
    out << FaultRow{QStringLiteral("DMSRepository.fetchDmsLinkPayment"), "POST", QStringLiteral("/api/profile/get-payment-url-isn"),
                    dmsOk("/api/profile/get-payment-url-isn"),
                    billsPage([](DmsServiceCubit& h) { return h.fetchDmsLinkPayment(QStringLiteral("doc-1")); }), arrangeCabinet,
                    {}, false, true};
    return out;
}


// The travel purchase: the app-wide drafts (kept in the row's store) with one draft whose trip
// steps are filled, and the price screen's holder on it.
struct TravelSide {
    std::shared_ptr<ProductDraftCubit> drafts;
    std::shared_ptr<ProductNetworkRepository> repository;
    std::shared_ptr<ProductPreliminaryPriceCubit> price;
    TravelSide(FaultEnv& env, bool checkout) {
        drafts = std::make_shared<ProductDraftCubit>(env.storage, env.talker, env.clock);
        drafts->initialDraft(false, ProductType::agrTravelb2c);
        const ProductDraftEntity sample = checkout ? travel_samples::fullDraft() : travel_samples::tripDraft();
        ProductDraftUpdate steps;
        steps.productCountrySelectionState = sample.productCountrySelectionState;
        steps.productTravelDatesState = sample.productTravelDatesState;
        steps.productPurposeOfTheTripState = sample.productPurposeOfTheTripState;
        steps.productSumInsuredState = sample.productSumInsuredState;
        steps.productInsuranceProgramState = sample.productInsuranceProgramState;
        steps.productNumberAndAgeOfLampoonState = sample.productNumberAndAgeOfLampoonState;
        steps.productProgramInsuredState = sample.productProgramInsuredState;
        steps.productInsuredState = sample.productInsuredState;
        steps.productTravelersState = sample.productTravelersState;
        drafts->updateCurrentDraft(steps);
        repository = std::make_shared<ProductNetworkRepository>(env.dio(), env.clock);
        price = std::make_shared<ProductPreliminaryPriceCubit>(std::nullopt, *drafts, repository);
    }
};

FaultView priceView(const ProductPreliminaryPriceCubit& h) {
    const auto& s = h.state();
    const auto error = s.error();
    QString data = toJsonText(s.calc);
    if (s.applicationProcessSuccess) data += QStringLiteral(" sent");
    return FaultView{s.isWaiting(), error ? std::optional<QString>(error->message) : std::nullopt, data};
}

FaultProbe priceProbe(FaultEnv& env, bool checkout, std::function<QCoro::Task<>(ProductPreliminaryPriceCubit&)> run) {
    auto side = std::make_shared<TravelSide>(env, checkout);
    FaultProbe probe = holderProbe<ProductPreliminaryPriceCubit>(side->price, run, priceView);
    // The drafts live as long as the probe.
    auto start = probe.start;
    probe.start = [side, start] { start(); };
    return probe;
}

// The mortgage pre-calculation over the row's client: the snapshot of one kind holds its result
// or its error.
FaultProbe precalculationProbe(FaultEnv& env, InsurancePrecalculationState::Snapshot InsurancePrecalculationState::*kind,
                               std::function<QCoro::Task<>(InsurancePrecalculationCubit&)> run) {
    auto holder = std::make_shared<InsurancePrecalculationCubit>(std::make_shared<NetMortageCalc>(env.dio()));
    return holderProbe<InsurancePrecalculationCubit>(
        holder, run, [kind](const InsurancePrecalculationCubit& h) {
            const auto& snapshot = h.state().*kind;
            const auto error = h.state().error();
            return FaultView{snapshot.isWaiting(), error ? std::optional<QString>(error->message) : std::nullopt,
                             toJsonText(snapshot.data)};
        });
}

// The policy calls made through the repository (the holders that make them come with their screens).
QList<FaultRow> policiesRows() {
    QList<FaultRow> out;
    auto repo = [](FaultEnv& env) {
        return std::make_shared<PoliciesNetworkRepository>(std::make_shared<PoliciesApi>(env.dio()));
    };
    auto policy = [] {
        PolicyEntity p;
        p.id = 7001;
        p.product = QStringLiteral("VadEdode");
        p.productType = ProductType::vadEdode;
        p.number = QStringLiteral("XXX 0123456789");
        p.object = QStringLiteral("Lada Vesta");
        return p;
    }();
    out << FaultRow{QStringLiteral("PoliciesRepository.fetchPoliciesList"), "GET", QStringLiteral("/api/v1/policies"),
                    ok(R"({"data":[{"id":7001,"product":"VadEdode","name":"ОСАГО","status":2,"payment":{"payment_sum":"1200"}}]})"),
                    [repo](FaultEnv& env) {
                        auto r = repo(env);
                        return repositoryProbe<QList<PolicyEntity>>([r] { return r->fetchPoliciesList(); },
                                                                    [](const auto& l) { return toJsonText(l); });
                    }};
    out << FaultRow{QStringLiteral("PoliciesRepository.prolongPolicy"), "POST", QStringLiteral("/api/v1/ais/renew"),
                    ok(R"({"message":"","isRepeat":false,"fullData":{"Contract":{"ContractId":"C-1"},"Drivers":{"Driver":[{"Fullname":"Петров"}]},"Calc":{"PremiumSum":"8000"}}})"),
                    [repo, policy](FaultEnv& env) {
                        auto r = repo(env);
                        return repositoryProbe<PoliciesProlongEntity>([r, policy] { return r->prolongPolicy(false, policy); },
                                                                      [](const auto& e) { return toJsonText(e); });
                    },
                    // Null stands for an absent part: the answer reads as "nothing calculated yet".
                    {}, {Fault::nullForObjects}};
    out << FaultRow{QStringLiteral("PoliciesRepository.fetchAgrConfirm"), "POST", QStringLiteral("/api/v1/ais/agrConfirm"),
                    ok(R"({"data":{"Answer":{"URLPayment":"https://pay.example.test/1","QRText":"ST00012%7CName"}}})"),
                    [repo](FaultEnv& env) {
                        auto r = repo(env);
                        const PolicyConfirmRequestModel m{QStringLiteral("VadEdode"), QStringLiteral("C-1"),
                                                          QStringLiteral("ivan@example.ru"), QStringLiteral("cTypePaySberbank"), std::nullopt};
                        return repositoryProbe<PoliciesPaymentEntity>([r, m] { return r->fetchAgrConfirm(m); },
                                                                      [](const auto& e) { return toJsonText(e); });
                    },
                    // Without "data"."Answer" the answer is read from its top level by design.
                    {}, {Fault::nullForObjects}};
    out << FaultRow{QStringLiteral("PoliciesRepository.getAgrPayment"), "POST", QStringLiteral("/api/v1/ais/getAgrPayment"),
                    ok(R"({"data":{"Answer":{"URLPayment":"https://pay.example.test/2"}}})"),
                    [repo](FaultEnv& env) {
                        auto r = repo(env);
                        const PolicyAgrPaymentModel m{QStringLiteral("C-1"), QStringLiteral("VadEdode"), QStringLiteral("cTypePaySberbank")};
                        return repositoryProbe<PoliciesPaymentEntity>([r, m] { return r->getAgrPayment(m); },
                                                                      [](const auto& e) { return toJsonText(e); });
                    }};
    out << FaultRow{QStringLiteral("PoliciesRepository.makeChanges"), "POST", QStringLiteral("/api/v1/feedback/renewOsago"),
                    ok(R"({"message":"ok"})"),
                    [repo, policy](FaultEnv& env) {
                        auto r = repo(env);
                        return repositoryProbe<bool>([r, policy] { return r->makeChanges(QStringLiteral("Адрес"), policy, UserEntity{}); },
                                                     [](bool b) { return b ? QStringLiteral("sent") : QString(); });
                    },
                    {}, kBodyUnused};
    out << FaultRow{QStringLiteral("PoliciesRepository.sendReport"), "POST", QStringLiteral("/api/v1/feedback/insurance-case"),
                    ok(R"({"message":"Заявка принята"})"),
                    [repo](FaultEnv& env) {
                        auto r = repo(env);
                        return repositoryProbe<QString>([r] { return r->sendReport(PolicyReportRequestModel{}); },
                                                        [](const QString& m) { return m; });
                    }};
    // ---- bonus-malus requests: the history and details show the failure in place of their content.
    auto kbm = [](FaultEnv& env) { return std::make_shared<KBMRequestNetworkRepository>(env.dio()); };
    const char* history = R"({"row_data":[["R-1",null,"Закрыта","01.02.2024",null,"01.01.2024","1.00","0.46",null]]})";
    out << FaultRow{QStringLiteral("KBMRequestRepository.fetchPreviousKBMRequest"), "POST", QStringLiteral("/api/v1/kbm/list"),
                    ok(history),
                    [kbm](FaultEnv& env) {
                        auto holder = std::make_shared<KBMRequestCubit>(kbm(env));
                        return holderProbe<KBMRequestCubit>(
                            holder, [](KBMRequestCubit& h) { return h.fetchRequests(); },
                            [](const KBMRequestCubit& h) { return snapshotView(std::optional(h.state().kbmRequests)); });
                    },
                    {}, {}, false, true};
    out << FaultRow{QStringLiteral("KBMRequestRepository.sendKBMRequest"), "POST", QStringLiteral("/api/v1/kbm/send"),
                    ok(R"({"message":"ok"})"),
                    [kbm](FaultEnv& env) {
                        auto holder = std::make_shared<KBMRequestCubit>(kbm(env));
                        return holderProbe<KBMRequestCubit>(
                            holder,
                            [](KBMRequestCubit& h) -> QCoro::Task<> {
                                auto sending = h.send(KBMRequestEntity::initial());
                                co_await sending;
                            },
                            [](const KBMRequestCubit& h) { return snapshotView(std::optional(h.state().sendStatus)); });
                    },
                    [history](TestBackend& b) { b.on("POST", QStringLiteral("/api/v1/kbm/list"), ok(history)); },
                    kBodyUnused, false, true};
    out << FaultRow{QStringLiteral("KBMRequestRepository.fetchKbmRequestDetails"), "GET", QStringLiteral("/api/v1/kbm/request-info/R-1"),
                    ok(R"({"Answer":{"Form":{"c":{"Caption":"КБМ","p":{"Caption":"Текущий","Value":"1.00"}}}}})"),
                    [kbm](FaultEnv& env) {
                        auto holder = std::make_shared<KBMRequestDetailsCubit>(kbm(env));
                        return holderProbe<KBMRequestDetailsCubit>(
                            holder, [](KBMRequestDetailsCubit& h) { return h.fetchRequestDetails(QStringLiteral("R-1")); },
                            [](const KBMRequestDetailsCubit& h) { return snapshotView(std::optional(h.state().details)); });
                    },
                    {}, {}, false, true};
    return out;
}

QList<FaultRow> rows() {
    static QTemporaryDir photos;
    static const QString photo = [] {
        const QString path = photos.filePath(QStringLiteral("shot.jpg"));
        QFile f(path);
        if (f.open(QIODevice::WriteOnly)) f.write(QByteArray("\xFF\xD8\xFF\xE0 fake jpeg", 15));
        return path;
    }();
    const OSAGODraftEntity draft = osago_samples::fullDraft();
    QList<FaultRow> out;

    // ---- content -------------------------------------------------------------------------
    out << FaultRow{QStringLiteral("StoriesRepository.fetchStories"), "GET", QStringLiteral("/api/v1/stories"),
                    ok(R"({"data":[{"id":1,"text_preview":"Осень","image":"/i/1.png","story_slides":[{"id":7,"card_slide_title":"Скидка","button_is_active":1}]}]})"),
                    [](FaultEnv& env) {
                        auto repo = std::make_shared<StoriesNetworkRepository>(std::make_shared<StoriesApi>(env.client()),
                                                                               env.client().options().baseUrl);
                        auto holder = std::make_shared<StoriesCubit>(repo, StoriesState{});
                        return holderProbe<StoriesCubit>(
                            holder, [](StoriesCubit& h) { return h.loadStories(QStringLiteral("ru")); },
                            [](const StoriesCubit& h) {
                                const auto& s = h.state().stories;
                                return FaultView{s.isWaiting(), s.error ? std::optional(s.error->message) : std::nullopt,
                                                 toJsonText(s.data.value_or(QList<StoriesEntity>{}))};
                            });
                    },
                    // The strip hides on a failure.
                    {}, {}, false, true};
    out << FaultRow{QStringLiteral("StoreRepository.getStoreSections"), "GET", QStringLiteral("/api/v1/buys"),
                    ok(R"({"data":[{"id":3,"is_active":1,"name":"vadEdode","title":"ОСАГО","url":"/osago","banner_image":"/b.png"}]})"),
                    [](FaultEnv& env) {
                        auto repo = std::make_shared<NetworkStoreRepository>(std::make_shared<StoreApi>(env.client()),
                                                                             env.client().options().baseUrl);
                        auto holder = std::make_shared<StoreGlobalCubit>(repo, env.storage, env.talker);
                        return holderProbe<StoreGlobalCubit>(
                            holder, [](StoreGlobalCubit& h) { return h.loadStoreSections(QStringLiteral("ru")); },
                            [](const StoreGlobalCubit& h) {
                                const auto& s = h.state().asyncSnapshot;
                                return FaultView{s && s->isWaiting(), s && s->error ? std::optional(s->error->message) : std::nullopt,
                                                 toJsonText(h.state().listStoreEntity)};
                            });
                    }};
    out << FaultRow{QStringLiteral("OnboardingRepository.getOnboarding"), "GET", QStringLiteral("/api/v1/onboards"),
                    ok(R"({"data":[{"id":1,"is_active":1,"title":"Привет","text":"Полис за 5 минут","image":"/o.png"}]})"),
                    [](FaultEnv& env) {
                        auto repo = std::make_shared<OnboardingNetworkRepository>(
                            std::make_shared<OnboardingApi>(env.client()), env.client().options().baseUrl);
                        auto holder = std::make_shared<OnboardingCubit>(repo);
                        return holderProbe<OnboardingCubit>(
                            holder, [](OnboardingCubit& h) { return h.loadOnboarding(QStringLiteral("ru")); },
                            [](const OnboardingCubit& h) {
                                const auto& s = h.state().onboaringList;
                                return FaultView{s && s->isWaiting(), messageOf(s), s && s->data ? toJsonText(*s->data) : QString()};
                            });
                    },
                    {}, {}, false, true};
    out << FaultRow{QStringLiteral("DataRepository.fetchDocuments"), "GET", QStringLiteral("/api/v1/mobile-documents"),
                    ok(R"({"data":[{"id":5,"name":"Правила","alias":"rules","url_document":"https://example.test/r.pdf"}]})"),
                    [](FaultEnv& env) {
                        auto repo = std::make_shared<NetworkDataRepository>(std::make_shared<DataApi>(env.client()));
                        auto holder = std::make_shared<DataGlobalCubit>(repo, env.storage, env.talker);
                        return holderProbe<DataGlobalCubit>(
                            holder, [](DataGlobalCubit& h) { return h.loadDocuments(QStringLiteral("ru")); },
                            [](const DataGlobalCubit& h) {
                                // The documents load in the background and keep the earlier list on a
                                // failure without a message: the log entry is all it leaves.
                                return FaultView{false, std::nullopt, toJsonText(h.state().documents)};
                            });
                    },
                    {}, {}, true};
    out << FaultRow{QStringLiteral("SupportRepository.sendFeedback"), "POST", QStringLiteral("/api/v1/feedback/send"),
                    ok(R"({"message":"ok"})"),
                    [](FaultEnv& env) {
                        auto repo = std::make_shared<SupportNetworkRepository>(env.client());
                        auto holder = std::make_shared<WriteAppealCubit>(repo);
                        return holderProbe<WriteAppealCubit>(
                            holder,
                            [](WriteAppealCubit& h) {
                                AppealEntity appeal{QStringLiteral("Тема"), std::nullopt, QStringLiteral("Иванов Иван"),
                                                    QStringLiteral("+7 (900) 123-4567"), QStringLiteral("ivan@example.ru"),
                                                    QStringLiteral("Текст"), false, std::nullopt, false};
                                return h.sendFeedback(appeal);
                            },
                            [](const WriteAppealCubit& h) {
                                const auto& s = h.state().sendAppealState;
                                return FaultView{s.isWaiting(), s.error ? std::optional(s.error->message) : std::nullopt,
                                                 s.data.value_or(QString())};
                            });
                    },
                    // The answer's body is not read; the send's result takes the earlier one's place.
                    {}, kBodyUnused, false, true};
    out << FaultRow{QStringLiteral("ProfileDetailsRepository.getProfileDetails"), "POST", QStringLiteral("/api/v1/ais/subjInfo"),
                    ok(R"({"data":{"fullname":"Петров Иван Сергеевич","birthday":"01.02.1990","sex":"M","email":"ivan@example.ru","phone":"+79001234567"}})"),
                    [](FaultEnv& env) {
                        auto repo = std::make_shared<ProfileDetailsNetworkRepository>(
                            std::make_shared<ProfileDetailsApi>(env.client()));
                        auto holder = std::make_shared<ProfileDetailsCubit>(repo);
                        return holderProbe<ProfileDetailsCubit>(
                            holder, [](ProfileDetailsCubit& h) { return h.load(QStringLiteral("42"), QStringLiteral("ru")); },
                            [](const ProfileDetailsCubit& h) {
                                const auto& s = h.state();
                                return FaultView{s.isWaiting(), s.error ? std::optional(s.error->message) : std::nullopt,
                                                 s.data ? toJsonText(*s.data) : QString()};
                            });
                    },
                    {},
                    // "data": null is an empty profile by design.
                    {Fault::nullForObjects}, false, true};

    // ---- maps ----------------------------------------------------------------------------
    // The list keeps the places it had and shows the failure in its snack bar.
    const auto placesView = [](const MapCubit& h) {
        const auto& s = h.state();
        return FaultView{s.mapStateSnapshot.isWaiting(),
                         s.mapStateSnapshot.error ? std::optional(s.mapStateSnapshot.error->message) : std::nullopt,
                         toJsonText(s.sourceListDataEntity)};
    };
    out << FaultRow{QStringLiteral("OfficesRepository.fetchOfficeListEntity"), "GET", QStringLiteral("/api/v1/offices"),
                    ok(R"({"data":[{"id":1,"adress":"Москва, Тверская, 1","longitude":"37.61","latitude":"55.75","phone":"+7 495 000-00-00","time_period_clients":"9-18"}]})"),
                    [placesView](FaultEnv& env) {
                        auto repo = std::make_shared<MapRepositoryNetwork>(std::make_shared<OfficeApi>(env.client()));
                        auto holder = std::make_shared<OfficesMapCubit>(nullptr, repo);
                        return holderProbe<OfficesMapCubit>(
                            holder, [](OfficesMapCubit& h) { return h.fetchList(); }, placesView);
                    }};
    out << FaultRow{QStringLiteral("ClinicsRepository.fetchClinicsListEntity"), "POST", QStringLiteral("/api/profile/get-hospital-list"),
                    ok(R"({"hospitals":[{"Longitude":"37.6","Latitude":"55.7","MedRiskName":"Поликлиника","HospName":"Клиника","Addr":"Арбат, 1","Phone":"+7 1"}]})"),
                    [placesView](FaultEnv& env) {
                        auto repo = std::make_shared<ClinicsRepositoryNetwork>(std::make_shared<ClinicsApi>(env.client()));
                        auto holder = std::make_shared<ClinicsMapCubit>(
                            repo, [] { return ClinicsRequestIds{QStringLiteral("777"), QStringLiteral("55")}; }, nullptr);
                        return holderProbe<ClinicsMapCubit>(
                            holder, [](ClinicsMapCubit& h) { return h.fetchList(); }, placesView);
                    }};

    // ---- accounts ------------------------------------------------------------------------
    out << FaultRow{QStringLiteral("AuthRepository.login"), "POST", QStringLiteral("/api/v1/login"), ok(kUser),
                    [](FaultEnv& env) {
                        auto session = std::make_shared<AuthGlobalCubit>(authRepository(env), nullptr, env.dio(), env.storage, env.talker);
                        auto holder = std::make_shared<LoginCubit>(authRepository(env), session.get());
                        return holderProbe<LoginCubit>(
                            holder,
                            [session](LoginCubit& h) { return h.login(QStringLiteral("secret-pass-1"), QStringLiteral("ivan@example.ru")); },
                            [](const LoginCubit& h) {
                                const auto& s = h.state().loginStateSnapshot;
                                return FaultView{s && s->isWaiting(), messageOf(s), QString()};
                            });
                    }};
    out << FaultRow{QStringLiteral("AuthRepository.registerUser"), "POST", QStringLiteral("/api/v1/register"), ok(kUser),
                    [](FaultEnv& env) {
                        auto holder = std::make_shared<RegisterCubit>(authRepository(env));
                        return holderProbe<RegisterCubit>(
                            holder,
                            [](RegisterCubit& h) {
                                RegisterUserEntity e;
                                e.email = QStringLiteral("ivan@example.ru");
                                e.policyNumber = QStringLiteral("000000-000-000000");
                                return h.registerUser(e);
                            },
                            [](const RegisterCubit& h) {
                                const auto& s = h.state().registerState;
                                return FaultView{s.isWaiting(), s.error ? std::optional(s.error->message) : std::nullopt, QString()};
                            });
                    }};
    out << FaultRow{QStringLiteral("RecoveryPasswordRepository.recoveryPassword"), "POST", QStringLiteral("/api/v1/password/reset"),
                    ok(R"({"message":"sent"})"),
                    [](FaultEnv& env) {
                        auto repo = std::make_shared<NetworkRecoveryPasswordRepository>(std::make_shared<RecoveryPasswordApi>(env.client()));
                        auto holder = std::make_shared<RecoveryBloc>(repo);
                        return holderProbe<RecoveryBloc>(
                            holder, [](RecoveryBloc& h) { return h.fetchedAccessRecovery(QStringLiteral("ivan@example.ru")); },
                            [](const RecoveryBloc& h) {
                                const auto& s = h.state();
                                return FaultView{s.kind == RecoveryState::Kind::waiting,
                                                 s.error ? std::optional(s.error->message) : std::nullopt, QString()};
                            });
                    },
                    {}, kBodyUnused};
    out << FaultRow{QStringLiteral("AuthRepository.deletePersonalAccount"), "GET", QStringLiteral("/api/v1/remove"), ok(R"({"message":"ok"})"),
                    [](FaultEnv& env) {
                        UserEntity user;
                        user.id = QStringLiteral("42");
                        user.apiToken = QStringLiteral("tok-secret-1");
                        auto holder = std::make_shared<DeletePersonalAccountCubit>(authRepository(env), nullptr, user);
                        return holderProbe<DeletePersonalAccountCubit>(
                            holder, [](DeletePersonalAccountCubit& h) { return h.deletePersonalAccount(QStringLiteral("secret-pass-1")); },
                            [](const DeletePersonalAccountCubit& h) {
                                const auto& s = h.state();
                                return FaultView{s.isWaiting(), s.error ? std::optional(s.error->message) : std::nullopt, QString()};
                            });
                    },
                    // The password is confirmed by a login first.
                    [](TestBackend& b) { b.on("POST", QStringLiteral("/api/v1/login"), ok(kUser)); },
                    kBodyUnused};
    out << FaultRow{QStringLiteral("AuthRepository.logOut"), "GET", QStringLiteral("/api/v1/logout"), ok(R"({"message":"ok"})"),
                    [](FaultEnv& env) {
                        auto repo = authRepository(env);
                        return repositoryProbe([repo] { return repo->logOut(); });
                    },
                    // Logging out ends the session here whatever the server says.
                    {}, kBodyUnused, true};

    // ---- notifications, update check, debug tools ------------------------------------------
    out << FaultRow{QStringLiteral("NotificationRepository.attachPushToken"), "POST", QStringLiteral("/api/v1/push-token/set"),
                    ok(R"({"message":"ok"})"),
                    [](FaultEnv& env) {
                        auto repo = std::make_shared<NotificationNetworkRepository>(std::make_shared<NotificationsApi>(env.client()),
                                                                                    std::make_shared<FixedDeviceInfo>());
                        return repositoryProbe([repo] { return repo->attachPushToken(QStringLiteral("push-token-1")); });
                    },
                    {}, kBodyUnused, true};
    out << FaultRow{QStringLiteral("NotificationRepository.relation"), "POST", QStringLiteral("/api/v1/device-id/relation"),
                    ok(R"({"message":"ok"})"),
                    [](FaultEnv& env) {
                        auto repo = std::make_shared<NotificationNetworkRepository>(std::make_shared<NotificationsApi>(env.client()),
                                                                                    std::make_shared<FixedDeviceInfo>());
                        return repositoryProbe([repo] { return repo->relation(QStringLiteral("attach")); });
                    },
                    {}, kBodyUnused, true};
    out << FaultRow{QStringLiteral("AppUpdateRepository.fetchUpdateList"), "GET", QStringLiteral("/api/v1/versions"),
                    ok(R"({"softUpdate":"2.5.0","hardUpdate":"1.0.0","storeUrl":"https://store.example.test/app","buildNumber":"250"})"),
                    [](FaultEnv& env) {
                        auto repo = std::make_shared<AppUpdateNetworkRepository>(std::make_shared<AppUpdateApi>(env.client()));
                        return repositoryProbe<AppUpdateDto>(
                            [repo] { return repo->fetchUpdateList(QStringLiteral("2.4.1"), QStringLiteral("other")); },
                            [](const AppUpdateDto& d) { return toJsonText(d); });
                    }};
    out << FaultRow{QStringLiteral("TestRepository.getTestPushNotification"), "POST", QStringLiteral("/api/v1/push-test"),
                    ok(R"({"message":"sent"})"),
                    [](FaultEnv& env) {
                        DioContainer* dio = &env.dio();
                        auto holder = std::make_shared<TestCubit>([dio] { return std::make_shared<TestNetworkRepository>(*dio); });
                        return holderProbe<TestCubit>(
                            holder, [](TestCubit& h) { return h.requestTestPush(QStringLiteral("push-token-1")); },
                            [](const TestCubit& h) {
                                const auto& s = h.state().stateSnapshot;
                                return FaultView{s && s->isWaiting(), messageOf(s), QString()};
                            });
                    },
                    {}, kBodyUnused};

    // ---- scanner -------------------------------------------------------------------------
    out << FaultRow{QStringLiteral("ScanDocumentRepository.scanDocument"), "POST", QStringLiteral("/api/v1/recognition"),
                    ok(R"({"task_id":"t-1","status":"new"})"),
                    [](FaultEnv& env) {
                        DioContainer* dio = &env.dio();
                        auto repo = std::make_shared<ScanDocumentNetworkRepository>(*dio);
                        return repositoryProbe<ScanDocumentEntity>(
                            [repo] { return repo->scanDocument(photo, {ScanDocumentType::passp}, std::nullopt); },
                            [](const ScanDocumentEntity& e) { return toJsonText(e); });
                    },
                    [](TestBackend& b) {
                        b.on("GET", QStringLiteral("/api/v1/recognition/t-1"),
                             ok(R"({"task_id":"t-1","status":"done","result":{"surname":"Петров","name":"Иван","seriesNumber":"4509 123456"}})"));
                    },
                    // Recognition answers are loose by design: every value may come as any JSON type,
                    // and a task without a result is one still being recognised.
                    {Fault::numbersAsText, Fault::nullForObjects}};
    out << FaultRow{QStringLiteral("ScanDocumentRepository.scanDocument"), "GET", QStringLiteral("/api/v1/recognition/t-1"),
                    ok(R"({"task_id":"t-1","status":"done","result":{"surname":"Петров","name":"Иван","seriesNumber":"4509 123456"}})"),
                    [](FaultEnv& env) {
                        DioContainer* dio = &env.dio();
                        auto repo = std::make_shared<ScanDocumentNetworkRepository>(*dio);
                        return repositoryProbe<ScanDocumentEntity>(
                            [repo] { return repo->scanDocument(photo, {ScanDocumentType::passp}, QStringLiteral("t-1")); },
                            [](const ScanDocumentEntity& e) { return toJsonText(e); });
                    },
                    {},
                    {Fault::numbersAsText, Fault::nullForObjects}};

    // ---- OSAGO ---------------------------------------------------------------------------
    auto osago = [](FaultEnv& env) { return std::make_shared<OSAGONetworkRepository>(std::make_shared<OSAGOApi>(env.client()), env.clock); };
    out << FaultRow{QStringLiteral("OSAGORepository.fetchHints"), "POST", QStringLiteral("/api/v1/hints"),
                    ok(R"({"suggestions":[{"value":"г Москва","data":{"kladr_id":"7700000000000","fias_level":"4"}}]})"),
                    [osago](FaultEnv& env) {
                        auto holder = std::make_shared<OSAGOAddressCubit>(osago(env));
                        holder->setSearchText(QStringLiteral("Москва"));
                        return holderProbe<OSAGOAddressCubit>(
                            holder, [](OSAGOAddressCubit& h) { return h.fetchHints(); },
                            [](const OSAGOAddressCubit& h) { return snapshotView(h.state().hintsList); });
                    },
                    {}, {}, false, true};
    out << FaultRow{QStringLiteral("OSAGORepository.fetchCountries"), "GET", QStringLiteral("/api/v1/countries"),
                    ok(R"({"data":[{"id":1,"short_name":"Россия","code_okcm":643}]})"),
                    [osago](FaultEnv& env) {
                        auto holder = std::make_shared<OSAGOAddressCubit>(osago(env));
                        return holderProbe<OSAGOAddressCubit>(
                            holder, [](OSAGOAddressCubit& h) { return h.fetchCountries(true); },
                            [](const OSAGOAddressCubit& h) { return snapshotView(h.state().countriesList); });
                    },
                    {}, {}, false, true};
    // The vehicle steps' lists: the screen shows "list_is_empty" and one error banner in place of
    // the rows, so the snapshot holds the error instead of the earlier list.
    out << FaultRow{QStringLiteral("OSAGORepository.fetchCategory"), "GET", QStringLiteral("/api/v1/productOsago/auto/type"),
                    ok(R"({"data":[{"id":2,"name":"B"}]})"),
                    [osago](FaultEnv& env) {
                        auto holder = std::make_shared<OSAGOCategoryCubit>(osago(env));
                        return holderProbe<OSAGOCategoryCubit>(
                            holder, [](OSAGOCategoryCubit& h) { return h.fetchCategory(QStringLiteral("ru")); },
                            [](const OSAGOCategoryCubit& h) { return itemListView(h.state()); });
                    },
                    {}, {}, false, true};
    out << FaultRow{QStringLiteral("OSAGORepository.fetchCarModel"), "GET", QStringLiteral("/api/v1/productOsago/auto/marka"),
                    ok(R"({"data":[{"id":7,"type_id":2,"name":"Лада"}]})"),
                    [osago](FaultEnv& env) {
                        auto holder = std::make_shared<OSAGOCarModelCubit>(osago(env));
                        return holderProbe<OSAGOCarModelCubit>(
                            holder, [](OSAGOCarModelCubit& h) { return h.fetchCarModel(2, QStringLiteral("ru")); },
                            [](const OSAGOCarModelCubit& h) { return itemListView(h.listSnapshot()); });
                    },
                    {}, {}, false, true};
    out << FaultRow{QStringLiteral("OSAGORepository.fetchAutomobileModel"), "GET", QStringLiteral("/api/v1/productOsago/auto/model"),
                    ok(R"({"data":[{"id":70,"type_id":7,"name":"Веста"}]})"),
                    [osago](FaultEnv& env) {
                        auto holder = std::make_shared<OSAGOAutomobileModelCubit>(osago(env));
                        return holderProbe<OSAGOAutomobileModelCubit>(
                            holder, [](OSAGOAutomobileModelCubit& h) { return h.fetchAutomobileModel(7, QStringLiteral("ru")); },
                            [](const OSAGOAutomobileModelCubit& h) { return itemListView(h.listSnapshot()); });
                    },
                    {}, {}, false, true};
    out << FaultRow{QStringLiteral("OSAGORepository.fetchSubjEdit"), "POST", QStringLiteral("/api/v1/ais/subjEdit"),
                    ok(R"({"data":{"Answer":{"Subject":{"SubjectId":"100"}}}})"),
                    [osago, draft](FaultEnv& env) {
                        auto repo = osago(env);
                        OSAGOSubjEditArgs person;
                        person.insured = osago_samples::insured();
                        return repositoryProbe<OSAGOSubjEditEntity>([repo, person] { return repo->fetchSubjEdit(person); },
                                                                    [](const auto& e) { return toJsonText(e); });
                    }};
    out << FaultRow{QStringLiteral("OSAGORepository.fetchAgrCalc"), "POST", QStringLiteral("/api/v1/ais/vadEdode/agrCalc"),
                    ok(R"({"data":{"Answer":{"Contract":{"ContractId":"C-1"},"Calc":{"PremiumSum":"8000","OsagoPrem":"7999"}}}})"),
                    [osago, draft](FaultEnv& env) {
                        auto repo = osago(env);
                        return repositoryProbe<OSAGOAgrCalcEntity>([repo, draft] { return repo->fetchAgrCalc(draft, std::nullopt); },
                                                                   [](const auto& e) { return toJsonText(e); });
                    }};
    out << FaultRow{QStringLiteral("OSAGORepository.fetchScanList"), "POST", QStringLiteral("/api/v1/ais/set-scan-list"),
                    ok(R"({"data":{"Answer":{"Scans":{"Scan":[{"DocId":"101","DocName":"Паспорт"},{"DocId":"202","DocName":"СТС"}]}}}})"),
                    [osago, draft](FaultEnv& env) {
                        auto repo = osago(env);
                        return repositoryProbe<QList<OSAGOAttachDocumentEntity>>([repo, draft] { return repo->fetchScanList(draft); },
                                                                                 [](const auto& l) { return toJsonText(l); });
                    }};
    out << FaultRow{QStringLiteral("OSAGORepository.sendScanList"), "POST", QStringLiteral("/api/v1/ais/set-scan-data"), ok(R"({})"),
                    [osago, draft](FaultEnv& env) {
                        auto repo = osago(env);
                        const OSAGOInsuredDocumentEntity doc{QStringLiteral("1"), photo, QStringLiteral("QQ==")};
                        return repositoryProbe([repo, draft, doc] { return repo->sendScanList(draft, doc); });
                    },
                    {}, kBodyUnused};
    out << FaultRow{QStringLiteral("OSAGORepository.fetchAgrConfirm"), "POST", QStringLiteral("/api/v1/ais/agrConfirm"),
                    ok(R"({"data":{"Answer":{"URLPayment":"https://pay.example.test/1","QRText":"ST00012%7CName"}}})"),
                    [osago, draft](FaultEnv& env) {
                        auto repo = osago(env);
                        return repositoryProbe<OSAGOPaymentEntity>([repo, draft] { return repo->fetchAgrConfirm(draft); },
                                                                   [](const auto& e) { return toJsonText(e); });
                    },
                    // An answer without a link, QR text or code request means "not ready": the
                    // holder asks again.
                    {}, {Fault::nullForObjects}};


    // ---- travel ----------------------------------------------------------------------------
    auto travel = [](FaultEnv& env) { return std::make_shared<ProductNetworkRepository>(env.dio(), env.clock); };
    out << FaultRow{QStringLiteral("ProductRepository.fetchCountries"), "GET", QStringLiteral("/api/v1/countries"),
                    ok(R"({"data":[{"id":7,"short_name":"Турция","code_okcm":792}]})"),
                    [travel](FaultEnv& env) {
                        auto repo = travel(env);
                        return repositoryProbe<QList<ProductCountryEntity>>([repo] { return repo->fetchCountries(); },
                                                                            [](const auto& l) { return toJsonText(l); });
                    }};
    out << FaultRow{QStringLiteral("ProductRepository.fetchSumsInsured"), "GET",
                    QStringLiteral("/api/v1/productTravel/travel-sum-insured"),
                    ok(R"({"data":[{"trip_region":"abroad","amount":50000},{"trip_region":"russia","amount":100000}]})"),
                    [travel](FaultEnv& env) {
                        auto repo = travel(env);
                        return repositoryProbe<QList<ProductSumEntity>>([repo] { return repo->fetchSumsInsured(false); },
                                                                        [](const auto& l) { return toJsonText(l); });
                    }};
    out << FaultRow{QStringLiteral("ProductRepository.fetchAddresses"), "POST", QStringLiteral("/api/v1/hints"),
                    ok(R"({"suggestions":[{"value":"г Москва, ул Ленина, д 1","data":{"country":"Россия","kladr_id":"77000000000017234","fias_level":"8","region":"Москва","city":"Москва","street":"Ленина","house":"1"}}]})"),
                    // The address picker's holder: a failure takes the hints' place.
                    [travel](FaultEnv& env) {
                        auto holder = std::make_shared<ProductEnteringAnAddressCubit>(travel(env));
                        return holderProbe<ProductEnteringAnAddressCubit>(
                            holder, [](ProductEnteringAnAddressCubit& h) { return h.fetchAddresses(QStringLiteral("Ленина")); },
                            [](const ProductEnteringAnAddressCubit& h) {
                                FaultView v;
                                v.busy = h.loading();
                                if (const auto* f = unionCase<UnionFailure>(h.state())) v.error = f->error.message;
                                if (const auto* d = unionCase<ProductEnteringAnAddressData>(h.state()))
                                    v.data = toJsonText(d->addresses);
                                return v;
                            });
                    },
                    {}, {}, false, true};
    // A failed price drops the prices it would have replaced: the screen shows the error and no
    // price (a failed contract falls back to the preliminary price).
    out << FaultRow{QStringLiteral("ProductRepository.fetchPreCalc"), "POST",
                    QStringLiteral("/api/v1/ais/AgrTravelb2c/") + QChar(0x0441) + QStringLiteral("alc"),
                    ok(R"({"data":{"PremiumSum":"1520.40"}})"),
                    [](FaultEnv& env) { return priceProbe(env, false, [](ProductPreliminaryPriceCubit& h) { return h.preCalc(); }); },
                    {}, {}, false, true};
    auto subjectAnswer = [](TestBackend& b) {
        b.on("POST", QStringLiteral("/api/v1/ais/subjEdit"), ok(R"({"data":{"Answer":{"Subject":{"SubjectId":"S-77"}}}})"));
    };
    out << FaultRow{QStringLiteral("ProductRepository.fetchCalc"), "POST", QStringLiteral("/api/v1/ais/subjEdit"),
                    ok(R"({"data":{"Answer":{"Subject":{"SubjectId":"S-77"}}}})"),
                    [](FaultEnv& env) { return priceProbe(env, true, [](ProductPreliminaryPriceCubit& h) { return h.calc(); }); },
                    [](TestBackend& b) {
                        b.on("POST", QStringLiteral("/api/v1/ais/AgrTravelb2c/agrCalc"),
                             ok(R"({"data":{"Answer":{"Contract":{"ContractId":"C-1"},"Calc":{"PremiumSum":"1600"}}}})"));
                    },
                    {}, false, true};
    out << FaultRow{QStringLiteral("ProductRepository.fetchCalc"), "POST", QStringLiteral("/api/v1/ais/AgrTravelb2c/agrCalc"),
                    ok(R"({"data":{"Answer":{"Contract":{"ContractId":"C-1"},"Calc":{"PremiumSum":"1600"}}}})"),
                    [](FaultEnv& env) { return priceProbe(env, true, [](ProductPreliminaryPriceCubit& h) { return h.calc(); }); },
                    subjectAnswer, {}, false, true};
    out << FaultRow{QStringLiteral("ProductRepository.fetchConfirm"), "POST", QStringLiteral("/api/v1/ais/agrConfirm"),
                    ok(R"({"data":{"Answer":{"URLPayment":"https://pay.example.test/1","QRText":"https%3A%2F%2Fqr.example.test%2F1"},"email_validation":false}})"),
                    [](FaultEnv& env) { return priceProbe(env, true, [](ProductPreliminaryPriceCubit& h) { return h.confirm(); }); },
                    {},
                    // An answer without a link, QR text or code request leaves the payment data
                    // empty: the screen offers the confirmation again.
                    {Fault::nullForObjects}};
    out << FaultRow{QStringLiteral("ProductRepository.fetchConfirm"), "POST", QStringLiteral("/api/v1/ais/agrConfirm"),
                    ok(R"({"data":{"Answer":{"URLPayment":"https://pay.example.test/1","QRText":""},"email_validation":false}})"),
                    [](FaultEnv& env) {
                        auto side = std::make_shared<TravelSide>(env, true);
                        auto holder = std::make_shared<ProductConfirmationOfPurchaseCubit>(
                            side->repository, *side->drafts, side->drafts->currentDraft().id);
                        FaultProbe probe = holderProbe<ProductConfirmationOfPurchaseCubit>(
                            holder, [](ProductConfirmationOfPurchaseCubit& h) { return h.confirm(QStringLiteral("4711")); },
                            [](const ProductConfirmationOfPurchaseCubit& h) {
                                const auto* failure = unionCase<UnionFailure>(h.state());
                                const auto* data = unionCase<ProductConfirmationOfPurchaseData>(h.state());
                                return FaultView{unionCase<UnionLoading>(h.state()) != nullptr,
                                                 failure ? std::optional<QString>(failure->error.message) : std::nullopt,
                                                 data ? toJsonText(data->calc) : QString()};
                            });
                        auto start = probe.start;
                        probe.start = [side, start] { start(); };
                        return probe;
                    },
                    {},
                    // The answer's code request or link decides what the page does; none of them
                    // is no error.
                    {Fault::nullForObjects},
                    false, true};
    // The manual application's answer is not read; a 404 is an error (the draft stays).
    out << FaultRow{QStringLiteral("ProductRepository.applicationProcess"), "POST",
                    QStringLiteral("/api/v1/feedback/send-for-pmz"), ok(R"({"message":"ok"})"),
                    [](FaultEnv& env) {
                        return priceProbe(env, true, [](ProductPreliminaryPriceCubit& h) {
                            return h.applicationProcess(*h.draft());
                        });
                    },
                    {}, kBodyUnused};

    // ---- mortgage calculator ---------------------------------------------------------------
    auto mortgage = [](FaultEnv& env) { return std::make_shared<NetMortageCalc>(env.dio()); };
    out << FaultRow{QStringLiteral("IMortageCalc.fetchBanksList"), "GET", QStringLiteral("/api/v1/banks"),
                    ok(mortgage_samples::kBanksAnswer),
                    [mortgage](FaultEnv& env) {
                        auto calc = mortgage(env);
                        return repositoryProbe<QList<BankEntity>>([calc] { return calc->fetchBanksList(); },
                                                                  [](const auto& l) { return toJsonText(l); });
                    }};
    out << FaultRow{QStringLiteral("IMortageCalc.fetchCitiesList"), "GET", QStringLiteral("/api/v1/cities"),
                    ok(R"({"data":[{"name":"Тверь","kladr":"6900000100000"}]})"),
                    [mortgage](FaultEnv& env) {
                        auto calc = mortgage(env);
                        return repositoryProbe<QList<CityEntity>>([calc] { return calc->fetchCitiesList(); },
                                                                  [](const auto& l) { return toJsonText(l); });
                    }};
    out << FaultRow{QStringLiteral("IMortageCalc.fetchPropertyInsuranceQuestions"), "GET",
                    QStringLiteral("/api/v1/productIpoteka/list-mortgage-property-questions"),
                    ok(mortgage_samples::kQuestionsAnswer),
                    [mortgage](FaultEnv& env) {
                        auto calc = mortgage(env);
                        return repositoryProbe<QList<MortgageQuestionEntity>>(
                            [calc] { return calc->fetchPropertyInsuranceQuestions(); },
                            [](const auto& l) { return toJsonText(l); });
                    }};
    out << FaultRow{QStringLiteral("IMortageCalc.fetchHealthInsuranceQuestions"), "GET",
                    QStringLiteral("/api/v1/productIpoteka/list-ipoteka-ns-questions"),
                    ok(mortgage_samples::kQuestionsAnswer),
                    [mortgage](FaultEnv& env) {
                        auto calc = mortgage(env);
                        return repositoryProbe<QList<MortgageQuestionEntity>>(
                            [calc] { return calc->fetchHealthInsuranceQuestions(); },
                            [](const auto& l) { return toJsonText(l); });
                    }};
    // A price's online flag is read from its text by design ("1" and 1 alike), so numbers written
    // as texts read the same. The snapshot holds a result or an error.
    const std::set<Fault> kFlagReadFromText{Fault::numbersAsText};
    out << FaultRow{QStringLiteral("IMortageCalc.fetchHealthInsurancePrice"), "POST",
                    QStringLiteral("/api/v1/ais/NsByBankId/42/calc"), ok(mortgage_samples::kPriceAnswer),
                    [](FaultEnv& env) {
                        return precalculationProbe(env, &InsurancePrecalculationState::healthInsurancePrecalculationResult,
                                                   [](InsurancePrecalculationCubit& h) -> QCoro::Task<> {
                                                       auto run = h.fetchHealthInsurancePrecalculation(
                                                           mortgage_samples::health(), 42, QStringLiteral("6900000100000"),
                                                           QStringLiteral("1 000"), {});
                                                       co_await run;
                                                   });
                    },
                    {}, kFlagReadFromText, false, true};
    out << FaultRow{QStringLiteral("IMortageCalc.fetchPropertyInsurancePrice"), "POST",
                    QStringLiteral("/api/v1/ais/IpotekByBankId/42/calc"), ok(mortgage_samples::kPriceAnswer),
                    [](FaultEnv& env) {
                        return precalculationProbe(env, &InsurancePrecalculationState::propertyInsurancePrecalculationResult,
                                                   [](InsurancePrecalculationCubit& h) -> QCoro::Task<> {
                                                       auto run = h.fetchPropertyInsurancePrecalculation(
                                                           mortgage_samples::propertyRecord(), 42, QStringLiteral("6900000100000"),
                                                           QStringLiteral("1 000"), {});
                                                       co_await run;
                                                   });
                    },
                    {}, kFlagReadFromText, false, true};
    out << FaultRow{QStringLiteral("IMortageCalc.fetchTitleInsurancePrice"), "POST",
                    QStringLiteral("/api/v1/ais/TitleByBankId/42/calc"), ok(mortgage_samples::kPriceAnswer),
                    [](FaultEnv& env) {
                        return precalculationProbe(env, &InsurancePrecalculationState::titleInsurancePrecalculationResult,
                                                   [](InsurancePrecalculationCubit& h) {
                                                       return h.fetchTitleInsurancePrecalculation(
                                                           mortgage_samples::title(), 42, QStringLiteral("6900000100000"),
                                                           QStringLiteral("1 000"));
                                                   });
                    },
                    {}, kFlagReadFromText, false, true};
    // The answer of the calculation request is not read.
    out << FaultRow{QStringLiteral("IMortageCalc.sendFeedback"), "POST", QStringLiteral("/api/v1/feedback/send-for-ipoteka"),
                    ok(R"({"message":"ok"})"),
                    [mortgage](FaultEnv& env) {
                        auto calc = mortgage(env);
                        return repositoryProbe([calc] { return calc->sendFeedback(MortgageCalculatorFeedbackFormEntity{}); });
                    },
                    {}, kBodyUnused};

    // ---- mortgage purchase: registration, contracts, confirmation ------------------------
    // The registration's snapshot holds the answer or the error.
    out << FaultRow{QStringLiteral("IMortageCalc.fetchSubjId"), "POST", QStringLiteral("/api/v1/ais/subjEdit"),
                    ok(R"({"data":{"Answer":{"Subject":{"SubjectId":"S-900"}}}})"),
                    [](FaultEnv& env) {
                        auto holder = std::make_shared<SubjEditCubit>(std::make_shared<NetMortageCalc>(env.dio()));
                        return holderProbe<SubjEditCubit>(
                            holder,
                            [](SubjEditCubit& h) -> QCoro::Task<> {
                                auto run = h.subjEdit(SubjEditDto{});
                                co_await run;
                            },
                            [](const SubjEditCubit& h) {
                                const auto& s = h.state().subjEditEntity;
                                return FaultView{s.isWaiting(), s.error ? std::optional<QString>(s.error->message) : std::nullopt,
                                                 toJsonText(s.data)};
                            });
                    },
                    {}, {}, false, true};
    auto contractProbe = [](FaultEnv& env, bool health) {
        auto holder = std::make_shared<CalculationCubit>(std::make_shared<MortgageNetworkRepository>(env.dio()));
        return holderProbe<CalculationCubit>(
            holder,
            [health](CalculationCubit& h) {
                return withoutResult(health ? h.calculate(HealthAgrCalcDto{}, std::nullopt)
                                            : h.calculate(std::nullopt, PropertyAgrCalcDto{}));
            },
            [health](const CalculationCubit& h) {
                const auto& s = health ? h.state().healthMortgagePrice : h.state().propertyMortgagePrice;
                return FaultView{s.isWaiting(), s.error ? std::optional<QString>(s.error->message) : std::nullopt,
                                 toJsonText(s.data)};
            });
    };
    const char* const contractAnswer =
        R"({"data":{"Answer":{"Calc":{"PremiumSum":"1","PremiumSumRur":"12345,67","OnlineDrawUp":"1"},"Contract":{"ContractId":"C-1"}}}})";
    out << FaultRow{QStringLiteral("MortgageRepository.contractHealthCalculation"), "POST",
                    QStringLiteral("/api/v1/ais/AgrSberNs/agrCalc"), ok(contractAnswer),
                    [contractProbe](FaultEnv& env) { return contractProbe(env, true); }, {}, {}, false, true};
    out << FaultRow{QStringLiteral("MortgageRepository.contractPropertyCalculation"), "POST",
                    QStringLiteral("/api/v1/ais/AgrSberIpotek/agrCalc"), ok(contractAnswer),
                    [contractProbe](FaultEnv& env) { return contractProbe(env, false); }, {}, {}, false, true};
    // The confirmation's failure reaches its caller (the check step shows it).
    out << FaultRow{QStringLiteral("MortgageRepository.confirmPayment"), "POST", QStringLiteral("/api/v1/ais/agrConfirm"),
                    ok("{\"data\":{\"Answer\":{\"URLPayment\":\"https://pay.example.test/p/1\"}}}"),
                    [](FaultEnv& env) {
                        auto repository = std::make_shared<MortgageNetworkRepository>(env.dio());
                        return repositoryProbe<ConfirmPaymentEntity>(
                            [repository] { return repository->confirmPayment(AgrConfirmDto{}, std::nullopt); },
                            [](const auto& v) { return toJsonText(v); });
                    }};

    // ---- medical cabinet -----------------------------------------------------------------
    out << dmsRows();
    out << policiesRows();
    return out;
}
} // namespace

class TestFaultTable : public QObject {
    Q_OBJECT
    std::unique_ptr<TlsTestServer> m_tls;

private slots:
    void initTestCase() {
        osago_samples::useShippedTranslations();
        m_tls = std::make_unique<TlsTestServer>();
        QVERIFY2(m_tls->isReady(), qPrintable(m_tls->failure()));
    }

    void everyCallUnderEveryFault_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<Fault>("fault");
        const auto all = rows();
        for (int i = 0; i < all.size(); ++i)
            for (Fault f : allFaults())
                QTest::addRow("%s %s / %s", qPrintable(all[i].call), qPrintable(all[i].path), qPrintable(faultName(f))) << i << f;
    }
    void everyCallUnderEveryFault() {
        QFETCH(int, row);
        QFETCH(Fault, fault);
        runFaultRow(rows().at(row), fault, m_tls->url(QString()));
    }
};

QTEST_MAIN(TestFaultTable)
#include "tst_fault_table.moc"
