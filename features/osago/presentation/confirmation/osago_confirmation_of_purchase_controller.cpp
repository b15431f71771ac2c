/*
 * Stores the typed e-mail code in the current draft and runs the purchase confirmation again,
 * once. The constructor reads the insured person's e-mail from the current draft. confirm writes
 * the code, closes the screen, replaces the stored payment answer with one that no longer asks for
 * a code, and then calls onTap. Once m_done is set, every later confirm returns false.
 */
#include "features/osago/presentation/confirmation/osago_confirmation_of_purchase_controller.h"

#include "features/osago/domain/osago_draft_cubit.h"

OSAGOConfirmationOfPurchaseController::OSAGOConfirmationOfPurchaseController(OSAGODraftCubit* drafts,
                                                                             std::function<void()> onTap,
                                                                             std::function<void()> closeScreen,
                                                                             QObject* parent)
    : QObject(parent), m_drafts(drafts), m_onTap(std::move(onTap)), m_close(std::move(closeScreen)) {
    if (drafts) {
        const auto insured = drafts->getCurrentDraftItem().osagoInsuredState;
        if (insured) m_email = insured->email.value_or(QString());
    }
}

bool OSAGOConfirmationOfPurchaseController::confirm(const QString& code) {
    if (code.isEmpty() || m_done || !m_drafts) return false;
    m_done = true;
    OSAGODraftPatch withCode;
    withCode.emailValidCode = code;
    m_drafts->updateDraftListItem(withCode);
    if (m_close) m_close();
    // The stored answer asked for the code; it is answered now.
    OSAGODraftPatch answered;
    answered.osagoPaymentEntity = OSAGOPaymentEntity{std::nullopt, std::nullopt, false};
    // Closing the screen may destroy the holder, so it is checked again before the second write.
    if (m_drafts) m_drafts->updateDraftListItem(answered);
    if (m_onTap) m_onTap();
    return true;
}

#include "moc_osago_confirmation_of_purchase_controller.cpp"
