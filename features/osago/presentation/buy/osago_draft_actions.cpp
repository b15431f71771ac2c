/*
 * Implements the QML-facing actions of the draft cards and the timeline remove row. Each action
 * resolves its draft holder from what QML passes, falling back to the services' holder, and its
 * router to the nearest stack router. Then it either pushes the timeline for a draft id or shows a
 * remove dialog whose delete callback acts on an id. The callbacks capture QPointers, so a holder
 * or router destroyed while the dialog is open is skipped rather than used. Script actions are
 * called in the engine the object was created for.
 */
#include "features/osago/presentation/buy/osago_draft_actions.h"

#include "foundation/localization/localization.h"
#include "foundation/presentation/kit/draft_date.h"
#include "foundation/presentation/kit/remove_dialog.h"
#include "foundation/presentation/modals/overlay_service.h"
#include "features/osago/osago_routes.h"
#include "foundation/routing/stack_router.h"
#include "libs/base/clock.h"
#include "foundation/utils/utils.h"
#include "foundation/di/module_instance.h"
#include "features/osago/domain/osago_draft_cubit.h"
#include "features/osago/presentation/buy/osago_buy_modal.h"
#include "features/osago/presentation/widgets/osago_kit.h"

#include <QJSEngine>
#include <QPointer>

namespace {
// Null when osagoRouterOf finds nothing; otherwise the closest stack router to the one given.
StackRouter* stackOf(QObject* router, const OSAGOHelperServices& services) {
    RouterBase* r = osagoRouterOf(router, services);
    return r ? r->nearestStackRouter() : nullptr;
}
} // namespace

OSAGODraftActions::OSAGODraftActions(Services services, QJSEngine* engine, QObject* parent)
    : QObject(parent), m_services(std::move(services)), m_engine(engine) {}

OSAGODraftActions& OSAGODraftActions::instance() { return ModuleInstance<OSAGODraftActions>::get(); }

void OSAGODraftActions::setInstance(OSAGODraftActions* actions) { ModuleInstance<OSAGODraftActions>::set(actions); }

OSAGODraftActions* OSAGODraftActions::create(QQmlEngine*, QJSEngine* engine) {
    // Each engine's object copies the services of the C++ instance, so that instance must be set
    // before QML first asks for the singleton.
    return new OSAGODraftActions(instance().m_services, engine);
}

OSAGODraftCubit* OSAGODraftActions::draftsOf(QObject* drafts) const {
    // Any object that is not an OSAGODraftCubit, null included, falls through to the services'
    // holder; the result is null when neither exists.
    if (auto* cubit = qobject_cast<OSAGODraftCubit*>(drafts)) return cubit;
    return m_services.drafts ? m_services.drafts() : nullptr;
}

ModalHandle* OSAGODraftActions::showOSAGORemoveModal(const QString& title, const QJSValue& action) {
    QPointer<QJSEngine> engine = m_engine;
    return showRemoveDialog(title, [action, engine](ModalHandle* modal) {
        // A non-callable action, or an engine destroyed while the dialog was open, makes the
        // delete press do nothing.
        if (!action.isCallable() || !engine) return;
        QJSValue fn = action;
        const QJSValue result = fn.call({engine->toScriptValue(static_cast<QObject*>(modal))});
        // A JS exception comes back as an error value and is only logged; it is not rethrown.
        if (result.isError()) qWarning("OSAGO remove action failed: %s", qPrintable(result.toString()));
    });
}

QString OSAGODraftActions::draftDateText(const QString& dateTimeCreate) const {
    // Uses the system clock, so the text is measured from the real current date.
    return ::draftDateText(dateTimeCreate, Clock::system());
}

bool OSAGODraftActions::openDraft(QObject* router, QObject* drafts, const QString& draftId) {
    OSAGODraftCubit* cubit = draftsOf(drafts);
    StackRouter* stack = stackOf(router, m_services);
    if (!cubit || !stack) return false;
    // Position 0 is used only when the holder has no list at all.
    int index = 0;
    if (cubit->state().osagoDraftList) {
        const std::optional<int> found = cubit->state().indexOfDraft(draftId);
        // A card of a draft removed meanwhile opens nothing rather than another draft.
        if (!found) return false;
        index = *found;
    }
    // For example, a draft id found at position 2 pushes the timeline with index 2; the return
    // value is pushNamed's own result.
    return stack->pushNamed(OSAGOTimelineRoute::name, {{QStringLiteral("index"), index}});
}

ModalHandle* OSAGODraftActions::removeDraft(QObject* drafts, const QString& draftId) {
    QPointer<OSAGODraftCubit> cubit = draftsOf(drafts);
    return showRemoveDialog(translate(QStringLiteral("remove_draft")), [cubit, draftId](ModalHandle* modal) {
        if (cubit) cubit->removeItemListToId(draftId);
        // The dialog closes even when the holder is already gone and nothing was removed.
        modal->close(true);
    });
}

ModalHandle* OSAGODraftActions::removeShownDraft(QObject* router, QObject* drafts, const QString& draftId) {
    QPointer<OSAGODraftCubit> cubit = draftsOf(drafts);
    QString id = draftId;
    // An empty id means the current draft; a missing current index counts as 0, and an index
    // outside the list leaves the id empty, so that nothing is removed but the dialog still closes
    // and the page still returns to the root.
    if (id.isEmpty() && cubit) {
        const auto& list = cubit->state().osagoDraftList;
        const int index = cubit->state().currentOSAGODraftIndex.value_or(0);
        if (list && index >= 0 && index < list->size()) id = list->at(index).id;
    }
    QPointer<StackRouter> stack = stackOf(router, m_services);
    return showRemoveDialog(translate(QStringLiteral("remove_draft")), [cubit, id, stack](ModalHandle* modal) {
        if (cubit && !id.isEmpty()) cubit->removeItemListToId(id);
        // Sheets and dialogs sit above the pages: close them before leaving for the root page.
        modal->close(true);
        OSAGOBuyModal::instance().closeBuySheets();
        if (!stack) return;
        // The return to the root happens only when the root router is a StackRouter.
        if (auto* root = qobject_cast<StackRouter*>(stack->rootRouter())) root->popUntilRoot();
    });
}

#include "moc_osago_draft_actions.cpp"
