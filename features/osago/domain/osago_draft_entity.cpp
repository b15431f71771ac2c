/*
 * Builds a draft's standard creation-time text and applies a step's partial update to a draft; it
 * also registers the draft and the patch with the decoder registry and gives the draft a text form
 * for logs.
 */
#include "features/osago/domain/osago_draft_entity.h"

#include "foundation/utils/decoder_registry.h"

QString OSAGODraftEntity::dateTimeText(const QDateTime& moment) {
    // The moment is converted to local time first, so the same instant gives different text on
    // devices in different time zones.
    const QDateTime local = moment.toLocalTime();
    // Six fraction digits: the clock gives milliseconds, so the last three are zero.
    return local.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")) + QStringLiteral("000");
}

// Starts from a full copy of the draft, so any part the patch leaves absent keeps its old value. A
// patch therefore cannot clear a part back to absent.
OSAGODraftEntity OSAGODraftPatch::applyTo(const OSAGODraftEntity& draft) const {
    OSAGODraftEntity next = draft;
    if (osagoVehicleState) next.osagoVehicleState = osagoVehicleState;
    if (osagoVehicleInformationState) next.osagoVehicleInformationState = osagoVehicleInformationState;
    if (osagoInsuredState) next.osagoInsuredState = osagoInsuredState;
    if (osagoOwnerState) next.osagoOwnerState = osagoOwnerState;
    if (osagoDriverState) next.osagoDriverState = osagoDriverState;
    if (osagoPolicyParametersEntity) next.osagoPolicyParametersEntity = osagoPolicyParametersEntity;
    if (osagoAttachDocumentState) next.osagoAttachDocumentState = osagoAttachDocumentState;
    if (osagoAgrCalcEntity) next.osagoAgrCalcEntity = osagoAgrCalcEntity;
    if (osagoPaymentEntity) next.osagoPaymentEntity = osagoPaymentEntity;
    // The draft always has a payment method, so only a given value replaces it, unwrapped here.
    if (paymentMethod) next.paymentMethod = *paymentMethod;
    if (emailValidCode) next.emailValidCode = emailValidCode;
    return next;
}

QString TextForm<OSAGODraftEntity>::text(const OSAGODraftEntity& v) { return osagoDescribedText(v, "OSAGODraftEntity"); }

// Stored inside the drafts' state.
MARLEVO_DECODER(decoder_registry::storedValue<OSAGODraftEntity>("OSAGODraftEntity"))
// The parts a step's screen writes into the current draft.
MARLEVO_DECODER(decoder_registry::screenInput<OSAGODraftPatch>("OSAGODraftPatch"))
