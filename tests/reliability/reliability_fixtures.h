#pragma once
// The holders of the reliability tests on one FaultEnv (its back end, store, log and clock): what
// the fault table's rows and the double-press table both build the app's screens' holders from.

#include "foundation/data/network/dms_dio_container.h"
#include "foundation/domain/user_entity.h"
#include "foundation/environment/app_config.h"
#include "libs/base/json_codec.h"
#include "features/auth/data/auth_network_repository.h"
#include "features/device_info/domain/device_info_service.h"
#include "features/dms/data/dms_network_repository.h"
#include "features/dms/domain/dms_auth_global_cubit.h"
#include "features/dms/domain/dms_lk_global_cubit.h"
#include "features/dms/domain/dms_service_cubit.h"
#include "features/mortgage/domain/calculation_cubit.h"
#include "features/mortgage/domain/mortgage_draft_cubit.h"
#include "features/mortgage/mortgage_calculator/domain/mortgage_common_data_cubit.h"
#include "features/mortgage/presentation/check_data/check_data_page.h"
#include "features/policies/data/policies_network_repository.h"
#include "features/policies/domain/policy_entity.h"
#include "features/product/data/product_network_repository.h"
#include "features/product/domain/product_draft_cubit.h"
#include "features/product/domain/product_preliminary_price_cubit.h"
#include "tests/support/answer_later.h"
#include "tests/support/fault_table.h"

#include <QMetaObject>
#include <QStringList>
#include <QUrl>

#include <memory>

namespace reliability {

using Answer = TestBackend::Answer;
inline Answer ok(const char* text) { return TestBackend::json(QByteArray(text)); }

// A logged-in user's answer (its token is one of the secrets no log line may hold).
extern const char* const kUser;
std::shared_ptr<AuthNetworkRepository> authRepository(FaultEnv& env);
// The logged-in customer of that answer.
UserEntity sampleUser();

class FixedDeviceInfo : public DeviceInfoService {
public:
    QCoro::Task<> setup() override { co_await test_support::answerLater(); }
    std::optional<QString> deviceId() const override { return QStringLiteral("device-1"); }
};

// The texts of the snack bars shown from now on, newest last.
class ShownBanners {
public:
    ShownBanners();
    ~ShownBanners();
    QStringList texts() const { return *m_texts; }
    // The newest as the error a page shows.
    std::optional<ErrorModel> last() const;

private:
    std::shared_ptr<QStringList> m_texts;
    QMetaObject::Connection m_connection;
};

// The medical cabinet over the env's client: its repository on the env's clock, its session (whose
// own container only holds the token) and its data holders.
struct DmsSide {
    // Without a store the session keeps its own.
    explicit DmsSide(FaultEnv& env, IAppSecureStorage* sessionStore = nullptr);
    // Logged in as a restored session is: the entity with its token, no request.
    void loggedIn();
    InMemorySecureStorage ownStore;
    std::unique_ptr<AppConfig> config;
    std::unique_ptr<DmsDioContainer> tokens;
    std::shared_ptr<DmsNetworkRepository> repository;
    std::shared_ptr<DmsAuthGlobalCubit> session;
    std::shared_ptr<DmsLkGlobalCubit> cabinet;
    std::shared_ptr<DmsServiceCubit> bills;
};
// The right answer of a cabinet call, and every call of a cabinet that logs in and serves a policy.
Answer dmsOk(const char* path, const QByteArray& consentPo = "\"1\"");
void serveDms(TestBackend& b, const QByteArray& consentPo = "\"1\"");

// The travel purchase: the app-wide drafts (kept in the env's store) with one draft whose trip
// steps are filled (and its policyholder and travellers for the checkout), and the price screen's
// holder on it.
struct TravelSide {
    TravelSide(FaultEnv& env, bool checkout);
    std::shared_ptr<ProductDraftCubit> drafts;
    std::shared_ptr<ProductNetworkRepository> repository;
    std::shared_ptr<ProductPreliminaryPriceCubit> price;
};
// The travel back office's answers for a whole checkout.
void serveTravel(TestBackend& b);
extern const char* const kTravelPreCalcPath;

// The mortgage check step: the shared data of a full case, the drafts, the contract prices
// calculated, and the page; the payment pages it opens and the code screens it asks for are recorded.
struct MortgageCheckSide {
    explicit MortgageCheckSide(FaultEnv& env);
    std::shared_ptr<MortgageCommonDataCubit> data;
    std::shared_ptr<MortgageDraftCubit> drafts;
    std::shared_ptr<CalculationCubit> calculation;
    std::shared_ptr<CheckDataPage> page;
    std::shared_ptr<QList<QUrl>> pages = std::make_shared<QList<QUrl>>();
    std::shared_ptr<int> codeScreens = std::make_shared<int>(0);
};
void serveMortgageContracts(TestBackend& b);

// A prolongable OSAGO policy of the policy list.
PolicyEntity samplePolicy();
std::shared_ptr<PoliciesNetworkRepository> policiesRepository(FaultEnv& env);

} // namespace reliability
