/*
 * Asks the log-out question, then, on a confirmed answer, ends the session, clears the cabinet
 * data and runs done.
 */
#include "features/dms/presentation/dms_log_out.h"

#include "foundation/presentation/modals/overlay_service.h"
#include "foundation/presentation/modals/auth_dialogs.h"
#include "features/dms/domain/dms_auth_global_cubit.h"
#include "features/dms/domain/dms_lk_global_cubit.h"

#include <QPointer>

void askToLeaveCabinet(DmsAuthGlobalCubit* session, DmsLkGlobalCubit* data, QObject* context,
                       std::function<void()> done) {
    ModalHandle* question = AuthDialogs::showLogOutDialog();
    // Without a dialog handle nothing is asked and nothing is logged out.
    if (!question) return;
    // Guarded pointers: a holder destroyed before the answer is skipped, and the other one still
    // logs out.
    QPointer<DmsAuthGlobalCubit> ownSession(session);
    QPointer<DmsLkGlobalCubit> ownData(data);
    QObject::connect(question, &ModalHandle::finished, context,
                     [ownSession, ownData, done](bool cancelled, const QVariant& result) {
                         // Only an answer that is not cancelled and whose value converts to true
                         // counts; any other answer leaves the cabinet open.
                         if (cancelled || result.toBool() != true) return;
                         if (ownSession) ownSession->logOut();
                         if (ownData) ownData->logOut();
                         if (done) done();
                     });
}
