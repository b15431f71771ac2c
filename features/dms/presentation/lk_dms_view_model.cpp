/*
 * The cabinet screen's glue reads the policy and its flags from the cabinet holder and keeps a
 * documents list model in step. It turns holder changes into one-off reactions. It remembers the
 * last load error and the last travel-order snapshot, so each is acted on only when it changes. A
 * first load error retries quietly; a later one shows the error and returns to the root. Taps open
 * pages through the stack router, phone numbers through the platform, and documents through an
 * availability check.
 */
#include "features/dms/presentation/lk_dms_view_model.h"

#include "foundation/environment/app_platform_profile.h"
#include "foundation/localization/localization.h"
#include "foundation/presentation/modals/overlay_service.h"
#include "features/dms/dms_routes.h"
#include "features/map/map_routes.h"
#include "features/support/support_routes.h"
#include "foundation/routing/routing_utils.h"
#include "foundation/routing/screen_registry.h"
#include "foundation/routing/stack_router.h"
#include "foundation/utils/app_validators.h"
#include "foundation/utils/utils.h"
#include "features/dms/presentation/dms_documents.h"
#include "features/dms/presentation/dms_info_modal.h"
#include "features/dms/presentation/dms_log_out.h"
#include "features/dms/presentation/dms_pages.h"

namespace {
// Documents and calling are offered only on Android and iOS.
bool mobile() { return AppPlatformProfile::isAndroid() || AppPlatformProfile::isIos(); }
// Absent and empty text both count as not filled.
bool filled(const std::optional<QString>& s) { return s && !s->isEmpty(); }
} // namespace

LKDmsViewModel::LKDmsViewModel(DmsLkGlobalCubit& cabinet, DmsAuthGlobalCubit& session, StackRouter* router,
                               std::shared_ptr<DMSRepository> info, QObject* parent)
    : QObject(parent), m_cabinet(&cabinet), m_session(&session), m_router(router), m_info(std::move(info)) {
    const auto& s = cabinet.state();
    // Seeded from the current state, so an error or order answer already held is not reported
    // again by the first change.
    m_lastError = s.dmsLkSnapshot ? s.dmsLkSnapshot->error : std::nullopt;
    m_lastOrder = s.isDmsVzrCreate;
    connect(&cabinet, &CubitBase::stateChanged, this, &LKDmsViewModel::onCabinetState);
    // Session changes only refresh the bound values; they trigger no reactions.
    connect(&session, &CubitBase::stateChanged, this, &LKDmsViewModel::changed);
    m_documents.setItems(documents());
    // The screen asks for the data when it is made; a held or loading load makes this do nothing.
    cabinet.startFetchData();
}

std::optional<PolicyDmsEntity> LKDmsViewModel::policy() const {
    // Null once the holder is gone, so every getter below falls back to its empty value.
    return m_cabinet ? m_cabinet->state().policyDmsEntity : std::nullopt;
}

bool LKDmsViewModel::loading() const { return m_cabinet && m_cabinet->loading(); }
QString LKDmsViewModel::fullName() const { return policy() ? policy()->fullName.value_or(QString()) : QString(); }
QString LKDmsViewModel::policyNumber() const { return m_session ? m_session->agrId() : QString(); }
bool LKDmsViewModel::showDocuments() const { return mobile(); }

// Rebuilt from the policy on each call, in a fixed order: policy form, travel form, memo, each
// only when its link is filled. The index used by openDocument points into this same list.
QList<DmsDocumentRow> LKDmsViewModel::documents() const {
    QList<DmsDocumentRow> out;
    const auto p = policy();
    if (!p) return out;
    if (filled(p->printedForm)) out.append({QStringLiteral("policy"), QString(), *p->printedForm});
    if (filled(p->printedFormVZR)) out.append({QStringLiteral("policy_vzr"), QString(), *p->printedFormVZR});
    // An empty memo path has nothing to open: no card.
    if (filled(p->pathMedNote))
        out.append({QStringLiteral("memo"), p->sizeMedNote.value_or(QString()), *p->pathMedNote});
    return out;
}

// Compared as text: only exactly "1" shows the tile, and an absent value hides it.
bool LKDmsViewModel::showBillsTile() const { return policy() && policy()->isFranchAgr == QStringLiteral("1"); }
// -1 without a holder; otherwise the holder's own count.
int LKDmsViewModel::billsCount() const { return m_cabinet ? m_cabinet->countUnpaidServicesOrNone() : -1; }
bool LKDmsViewModel::showCuratorLine() const { return policy() && filled(policy()->emplPhone); }
QString LKDmsViewModel::curatorName() const { return policy() ? policy()->emplName.value_or(QString()) : QString(); }
QString LKDmsViewModel::curatorExtension() const {
    return policy() ? getAdditionalNumber(policy()->emplPhone.value_or(QString())) : QString();
}
bool LKDmsViewModel::showCallButton() const { return mobile(); }
bool LKDmsViewModel::canCallCurator() const {
    // Needs a mobile platform and a curator phone from which a clear number can be taken.
    return mobile() && policy() && getClearPhoneNumber(policy()->emplPhone).has_value();
}
bool LKDmsViewModel::vzrAvailable() const { return m_cabinet && m_cabinet->isVzrAvailable(); }
bool LKDmsViewModel::vzrOrderWaiting() const { return m_cabinet && m_cabinet->vzrOrderWaiting(); }
QString LKDmsViewModel::servPhone() const { return policy() ? policy()->servPhone.value_or(QString()) : QString(); }
QString LKDmsViewModel::federalPhone() const { return policy() ? policy()->federalPhone.value_or(QString()) : QString(); }

void LKDmsViewModel::onCabinetState() {
    // The documents and all bound values refresh on every holder state, before the reactions
    // below.
    m_documents.setItems(documents());
    emit changed();
    if (!m_cabinet) return;
    const DmsLkGlobalState& s = m_cabinet->state();

    // The load's error listener: told only when the error differs from the one seen before.
    const std::optional<ErrorModel> error = s.dmsLkSnapshot ? s.dmsLkSnapshot->error : std::nullopt;
    // For example, an error E followed by the same E tells nothing; E then no error resets the
    // memory, so a later E is told again.
    if (error != m_lastError) {
        m_lastError = error;
        if (error) {
            if (s.isFirstError) {
                // After the emitting call has returned, as the holder's listeners are told.
                QMetaObject::invokeMethod(this, [this] { retrySilently(); }, Qt::QueuedConnection);
            } else {
                // A repeated error ends the visit: the snack bar first, then the stack back to its
                // root.
                OverlayService::instance().showError(error->message, error->codeText());
                goHome();
            }
        }
    }

    // The travel order: its answers are told once, when they change.
    if (s.isDmsVzrCreate != m_lastOrder) {
        // True when either snapshot is absent or their data differ. For example, a change from
        // waiting without data to data true gives true; a change in error alone with equal data
        // gives false.
        const bool dataChanged = !m_lastOrder || !s.isDmsVzrCreate || m_lastOrder->data != s.isDmsVzrCreate->data;
        m_lastOrder = s.isDmsVzrCreate;
        // A waiting snapshot tells nothing; its answer is told at the next change.
        if (s.isDmsVzrCreate && !s.isDmsVzrCreate->isWaiting()) {
            // Data true means sent, data false gets the fixed refusal message, and otherwise the
            // snapshot's own error is shown, if any.
            if (s.isDmsVzrCreate->data == true) {
                OverlayService::instance().showComplete(translate(QStringLiteral("appeal_sent_title")),
                                                        translate(QStringLiteral("appeal_sent_text")));
            } else if (s.isDmsVzrCreate->data == false) {
                OverlayService::instance().showError(translate(QStringLiteral("invalid_create_dms_vzr")));
            } else if (s.isDmsVzrCreate->error) {
                OverlayService::instance().showError(s.isDmsVzrCreate->error->message, s.isDmsVzrCreate->error->codeText());
            }
            // Emitted only when data is present and has changed, so an error answer or a repeat of
            // the same data does not emit it.
            if (dataChanged && s.isDmsVzrCreate->data) emit vzrOrderAnswered();
        }
    }
}

QCoro::Task<> LKDmsViewModel::retrySilently() {
    // Copied into a guarded pointer: the coroutine outlives this call, and the holder may be
    // destroyed during the await.
    QPointer<DmsLkGlobalCubit> cabinet = m_cabinet;
    if (!cabinet) co_return;
    auto load = cabinet->fetchData();
    co_await load;
    // Runs only if the holder still exists once the load has finished.
    if (cabinet) cabinet->updateCountError();
}

void LKDmsViewModel::goHome() {
    if (m_router) m_router->popUntilRoot();
}

void LKDmsViewModel::openInfo() { DmsInfoModal::show(m_info); }

void LKDmsViewModel::openClinics() {
    if (m_router) m_router->pushTapped(ClinicsRoute());
}

void LKDmsViewModel::openBills() {
    if (m_router) m_router->pushTapped(ServiceLauncherRoute());
}

void LKDmsViewModel::openDetails() {
    if (!m_router || !m_cabinet || !m_session) return;
    // Built here over both holders and pushed as a screen, not through a route.
    const ScreenBinding page = DmsPages::profileDetails(*m_cabinet, *m_session);
    (void)m_router->pushScreen(page.component, page.build);
}

void LKDmsViewModel::openDocument(int index) {
    const QList<DmsDocumentRow> docs = documents();
    // The index is checked against the list as rebuilt at the tap, so a stale index from an older
    // list does nothing.
    if (index < 0 || index >= docs.size() || !m_cabinet) return;
    // The memo is checked like the printed forms before it opens.
    const QVariant link = docs.at(index).link;
    DmsLkGlobalCubit& cabinet = *m_cabinet;
    // The holder is passed by reference, while the warning title and link are taken by value as
    // the coroutine's arguments.
    m_documentPress.run([&] {
        return DmsDocuments::tryOpenDocument(cabinet, translate(QStringLiteral("war_policy_not_available")), link);
    });
}

void LKDmsViewModel::callCurator() {
    if (!canCallCurator()) return;
    // canCallCurator has already shown that a clear number exists, so the optional is read only
    // after that check.
    RoutingUtilsQml().openPhoneNumber(*getClearPhoneNumber(policy()->emplPhone));
}

void LKDmsViewModel::writeToCurator() {
    if (!m_router) return;
    const ScreenBinding page = m_router->screens().page(SupportPageNames::feedback);
    (void)m_router->pushScreen(page.component, page.build);
}

void LKDmsViewModel::dial(const QString& number) { RoutingUtilsQml().openPhoneNumber(number); }

void LKDmsViewModel::logOut() {
    // Tied to this object's life: once the glue is gone, a later answer neither logs out nor
    // navigates. A confirmed answer returns the stack to its root.
    askToLeaveCabinet(m_session, m_cabinet, this, [this] { goHome(); });
}

bool LKDmsViewModel::isLatinName(const QString& name) const { return appValidators().isValid(AppValidators::LatinFullName, name); }

void LKDmsViewModel::orderTravelPolicy(const QString& latinName) {
    // A name the Latin full-name validator rejects sends no order.
    if (!m_cabinet || !isLatinName(latinName)) return;
    m_cabinet->startCreateDmsVzr(latinName);
}

#include "moc_lk_dms_view_model.cpp"
