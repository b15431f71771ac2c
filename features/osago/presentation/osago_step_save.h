#pragma once
// How an OSAGO data-entry step saves: check the form, write the step's own part into the current
// draft, drop what was computed for the old data (calculation, payment, photos), then go on to the
// next step, or back to the draft's timeline when the step was opened from there.
//
//   OSAGOStepSave save(drafts, router, isDraft);
//   save.save(formValid, [&] { holder.setValues(...); return patchWithMyPart; },
//             OSAGOInsuredRoute({.isDraft = false}));
//
// Without a current draft nothing is written: an error banner says so and the step stays.

#include "foundation/routing/page_route_info.h"
#include "features/osago/domain/osago_draft_entity.h"

#include <QPointer>
#include <qcoro/qcorotask.h>

#include <functional>

class OSAGODraftCubit;
class StackRouter;

class OSAGOStepSave {
public:
    OSAGOStepSave(OSAGODraftCubit* drafts, StackRouter* router, bool isDraft);

    // A form step: a form that failed shows the field-error banner and saves nothing. Then as commit().
    bool save(bool formValid, const std::function<OSAGODraftPatch()>& writePart, const PageRouteInfo& next);
    // Without a current draft: the error banner, nothing written, false. Otherwise writes the part
    // that writePart returns (it may update the step's own holder first), drops the calculation,
    // payment and photos, and opens the timeline (isDraft) or `next`.
    bool commit(const std::function<OSAGODraftPatch()>& writePart, const PageRouteInfo& next);

    // Whether the drafts have a current draft to write into.
    static bool hasCurrentDraft(const OSAGODraftCubit& drafts);
    // The error banner of a save without a current draft.
    static void showNoDraftError();
    // The banner of a form that failed validation.
    static void showFieldError();

    // Back to the current draft's timeline: pops to the nearest timeline page of that draft below
    // the top one, which opens again, or pushes one when there is none. A pushed timeline ends
    // the chain of step pages under it: they are removed, so that none of them can write its old
    // working copy over an edit made from the timeline.
    static void backToTimeline(StackRouter& router, OSAGODraftCubit& drafts);
    // A push nobody waits for; a navigation that fails is shown to the customer.
    static QCoro::Task<> pushReported(QPointer<StackRouter> router, PageRouteInfo route);

private:
    QPointer<OSAGODraftCubit> m_drafts;
    QPointer<StackRouter> m_router;
    bool m_isDraft;
};
