/*
 * The single provider set that QML sees as `Providers` is kept in a file-local guarded pointer;
 * create() hands it to QML, and a source callback hands its stories holder to the stories widgets.
 * The constructor runs build() once, and runs it again whenever Localization reports a locale
 * other than the stored key. Each build passes the new key to every feature module in list order,
 * drops the per-build onboarding and stories holders, then emits rebuilt so properties tied to it
 * are read again. The remaining getters return holders owned by the locator, not by this object.
 */
#include "app/presentation/app_providers.h"

#include "foundation/environment/app_platform_profile.h"
#include "foundation/localization/localization.h"
#include "foundation/routing/app_auto_router.h"
#include "foundation/di/feature_module.h"
#include "foundation/di/service_locator.h"
#include "features/app_update/presentation/app_update_dialogs.h"
#include "features/auth/domain/auth_global_cubit.h"
#include "features/data_from_api/domain/data_global_cubit.h"
#include "features/dms/domain/dms_auth_global_cubit.h"
#include "features/dms/domain/dms_lk_global_cubit.h"
#include "features/main/domain/main_screen_cubit.h"
#include "features/mortgage/domain/calculation_cubit.h"
#include "features/mortgage/domain/mortgage_cubit.h"
#include "features/mortgage/domain/subj_edit_cubit.h"
#include "features/mortgage/mortgage_calculator/domain/insurance_precalculation_cubit.h"
#include "features/mortgage/mortgage_calculator/domain/mortgage_common_data_cubit.h"
#include "features/mortgage/domain/mortgage_draft_cubit.h"
#include "features/onboarding/domain/onboarding_cubit.h"
#include "features/osago/domain/osago_draft_cubit.h"
#include "features/product/domain/product_draft_cubit.h"
#include "features/store/domain/store_global_cubit.h"
#include "features/stories/domain/app_stories.h"
#include "features/stories/domain/stories_cubit.h"

#include <QJSEngine>
#include <QPointer>

namespace {
// A QPointer, so the slot reads null once the instance is destroyed, even if setInstance(nullptr)
// was never called.
QPointer<AppProviders>& slot() {
    static QPointer<AppProviders> instance;
    return instance;
}
} // namespace

AppProviders::AppProviders(QObject* parent) : QObject(parent) {
    // A change signal that carries the same locale is ignored, because a needless build would
    // close holders that screens are still using.
    connect(&Localization::instance(), &Localization::localeChanged, this, [this] {
        if (Localization::instance().locale() != m_localeKey) build();
    });
    build();
}

// Returns null if setInstance has not run yet. C++ ownership stops the QML engine from deleting an
// object that AppWindows owns through its unique_ptr.
AppProviders* AppProviders::create(QQmlEngine*, QJSEngine*) {
    auto* p = slot().data();
    if (p) QJSEngine::setObjectOwnership(p, QJSEngine::CppOwnership);
    return p;
}

void AppProviders::setInstance(AppProviders* providers) {
    slot() = providers;
    // The stories strip and viewer read the holder of the instance QML sees.
    AppStories::setSource([] {
        AppProviders* p = current();
        return p ? p->storiesCubit() : nullptr;
    });
}

AppProviders* AppProviders::current() { return slot().data(); }

// The steps run in this order. The key is stored first, so that the module hooks and the holders
// made lazily afterwards both use the new language. The old holders are discarded after the hooks.
// Emitting last means QML's re-read of onboardingCubit or storiesCubit creates fresh holders for
// this build.
void AppProviders::build() {
    m_localeKey = Localization::instance().locale();
    for (const FeatureModule* feature : featureModules())
        if (feature->onProvidersBuilt) feature->onProvidersBuilt(m_localeKey);
    discardOwnHolders();
    emit rebuilt();
}

// Each holder is closed at once and freed later. A holder that is already gone is skipped through
// its QPointer. Both pointers are nulled so that the next read creates a new holder.
void AppProviders::discardOwnHolders() {
    // Screens of the old build may still hold them until their subtree goes: delete later.
    for (CubitBase* holder : {static_cast<CubitBase*>(m_onboardingCubit.data()), static_cast<CubitBase*>(m_storiesCubit.data())}) {
        if (!holder) continue;
        holder->close();
        holder->deleteLater();
    }
    m_onboardingCubit = nullptr;
    m_storiesCubit = nullptr;
}

// The holder is created on the first read after each build. It is parented to this object, so it
// is freed with it at the latest, and it starts loading in the build's language at once.
OnboardingCubit* AppProviders::onboardingCubit() {
    if (!m_onboardingCubit) {
        m_onboardingCubit = new OnboardingCubit(locator().get<OnboardingRepository>(), OnboardingState{}, this);
        m_onboardingCubit->getOnboarding(m_localeKey);
    }
    return m_onboardingCubit;
}

StoriesCubit* AppProviders::storiesCubit() {
    if (!m_storiesCubit) {
        m_storiesCubit = new StoriesCubit(locator().get<StoriesRepository>(), StoriesState{}, this);
        m_storiesCubit->fetchStories(m_localeKey);
    }
    return m_storiesCubit;
}

// These properties are declared CONSTANT, so QML reads each of them once. The locator entry must
// therefore stay the same object for as long as this instance lives.
AppAutoRouter* AppProviders::router() const { return &locator().ref<AppAutoRouter>(); }
AuthGlobalCubit* AppProviders::authGlobalCubit() const { return &locator().ref<AuthGlobalCubit>(); }
QObject* AppProviders::dmsAuthGlobalCubit() const { return &locator().ref<DmsAuthGlobalCubit>(); }
QObject* AppProviders::dmsLkGlobalCubit() const { return &locator().ref<DmsLkGlobalCubit>(); }
QObject* AppProviders::mainScreenCubit() const { return &locator().ref<MainScreenCubit>(); }
OSAGODraftCubit* AppProviders::osagoDraftCubit() const { return &locator().ref<OSAGODraftCubit>(); }
QObject* AppProviders::storeGlobalCubit() const { return &locator().ref<StoreGlobalCubit>(); }
DataGlobalCubit* AppProviders::dataGlobalCubit() const { return &locator().ref<DataGlobalCubit>(); }
QObject* AppProviders::productDraftCubit() const { return &locator().ref<ProductDraftCubit>(); }
QObject* AppProviders::mortgageDraftCubit() const { return &locator().ref<MortgageDraftCubit>(); }
QObject* AppProviders::insurancePrecalculationCubit() const { return &locator().ref<InsurancePrecalculationCubit>(); }
QObject* AppProviders::calculationCubit() const { return &locator().ref<CalculationCubit>(); }
QObject* AppProviders::subjEditCubit() const { return &locator().ref<SubjEditCubit>(); }
QObject* AppProviders::mortgageCubit() const { return &locator().ref<MortgageCubit>(); }
QObject* AppProviders::mortgageCommonDataCubit() const { return &locator().ref<MortgageCommonDataCubit>(); }
AppUpdateDialogs* AppProviders::appUpdateDialogs() const { return &locator().ref<AppUpdateDialogs>(); }
bool AppProviders::otherPlatform() const { return AppPlatformProfile::isOther(); }

#include "moc_app_providers.cpp"
