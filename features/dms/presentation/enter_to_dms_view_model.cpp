/*
 * Keeps the login page's face in step with the session holder. It stores the login snapshot's
 * connection state as an int and acts only when that int changes. The constructor only reads the
 * starting state, so a login already done or failed before the page opened gets no snack bar and
 * opens nothing. The cabinet swap is queued on the router, so it runs after the state change that
 * caused it has been handled.
 */
#include "features/dms/presentation/enter_to_dms_view_model.h"

#include "foundation/presentation/modals/overlay_service.h"
#include "features/dms/dms_routes.h"
#include "foundation/routing/root_route.h"
#include "foundation/routing/route_page.h"
#include "foundation/routing/stack_router.h"
#include "features/dms/domain/dms_auth_global_cubit.h"

namespace {
// -1 stands for "no snapshot", so it never equals any connection state.
int connectionOf(const DmsAuthGlobalState& s) { return s.dmsAuthSnapshot ? int(s.dmsAuthSnapshot->connectionState) : -1; }

// waiting gives the spinner and done gives the empty page; any other value, -1 included, gives the
// form.
EnterToDmsViewModel::Face faceOf(int connection) {
    if (connection == int(ConnectionState::waiting)) return EnterToDmsViewModel::Face::Loading;
    if (connection == int(ConnectionState::done)) return EnterToDmsViewModel::Face::Empty;
    return EnterToDmsViewModel::Face::Form;
}

// The cabinet screen in place of every page above the root. Runs after the current call: the
// login page (and this page's glue) goes with the pages it removes.
void openCabinet(QPointer<StackRouter> router) {
    QMetaObject::invokeMethod(
        router,
        [router] {
            if (!router) return;
            // The pushed page is read back as the top page, and it is the page kept by the removal
            // below.
            auto push = router->push(LKDmsRoute());
            Q_UNUSED(push);
            RoutePage* cabinet = router->topPage();
            // Compared by address: besides the new cabinet page, only pages named as the root
            // route stay.
            router->removeWhere([cabinet](const RoutePage& p) {
                return &p != cabinet && p.routeName() != RootRoute::name;
            });
        },
        Qt::QueuedConnection);
}
} // namespace

EnterToDmsViewModel::EnterToDmsViewModel(DmsAuthGlobalCubit& session, StackRouter* router, EventSink analytics,
                                         QObject* parent)
    : QObject(parent), m_session(&session), m_router(router), m_analytics(std::move(analytics)) {
    // Only seeds the tracked values; no reactions run here.
    m_connection = connectionOf(session.state());
    m_face = faceOf(m_connection);
    connect(&session, &CubitBase::stateChanged, this, &EnterToDmsViewModel::onState);
}

void EnterToDmsViewModel::comeIn(const QString& policyNumber, const QString& birthday, bool formValid) {
    if (m_analytics) m_analytics(QString::fromUtf8(comeInEvent));
    // The login starts only for a valid form while the session still exists; the analytics event
    // goes either way.
    if (formValid && m_session) m_session->startSignIn(policyNumber, birthday);
}

void EnterToDmsViewModel::onState() {
    if (!m_session) return;
    const DmsAuthGlobalState& s = m_session->state();
    const int connection = connectionOf(s);
    // Only a change of the connection state counts (an absent snapshot is a state of its own).
    if (connection == m_connection) return;
    m_connection = connection;
    const Face face = faceOf(connection);
    // Signalled only when the face differs: for example -1 to done gives Form to Empty and
    // signals, while a change between two values that both give Form does not.
    if (face != m_face) {
        m_face = face;
        emit faceChanged();
    }
    // Error and data are checked one after the other, so a snapshot holding both shows the snack
    // bar and also opens the cabinet.
    if (s.dmsAuthSnapshot && s.dmsAuthSnapshot->error)
        OverlayService::instance().showError(s.dmsAuthSnapshot->error->message, s.dmsAuthSnapshot->error->codeText());
    // Seen once per change of connection state; repeated states with the same connection state do
    // not open the cabinet again.
    if (s.dmsAuthSnapshot && s.dmsAuthSnapshot->data) openCabinet(m_router);
}

#include "moc_enter_to_dms_view_model.cpp"
