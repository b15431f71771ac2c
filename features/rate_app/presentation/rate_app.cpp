/*
 * Builds the rating sheet and its model and connects them to the services that RateApp::services()
 * hands out at each call. showRateApp makes a RateAppSheetModel, shows it in an app bottom modal
 * and gives the modal ownership of it. The model turns a star tap into either the store path or
 * the review form. For four or five stars the store path marks the app rated, closes the sheet and
 * opens the store address. send() moves the form through progress to the thanks, or back to the
 * form, through sendReview. The face shown is derived only from the RateAppCubit's state.
 */
#include "features/rate_app/presentation/rate_app.h"

#include "foundation/data/storage/i_app_secure_storage.h"
#include "foundation/data/storage/storage_keys.h"
#include "foundation/localization/localization.h"
#include "foundation/presentation/modals/overlay_entries.h"
#include "foundation/presentation/modals/overlay_service.h"
#include "foundation/routing/routing_utils.h"
#include "foundation/utils/app_validators.h"
#include "foundation/utils/detach.h"
#include "features/analytics/domain/analytics_service.h"
#include "features/rate_app/domain/rate_app_cubit.h"
#include "features/support/domain/write_appeal_cubit.h"

#include <QUrl>

namespace {
template <class T>
std::shared_ptr<T> ask(const std::function<std::shared_ptr<T>()>& source) {
    // An empty source function gives null just like a source that answers null, so each caller
    // only checks the pointer.
    return source ? source() : nullptr;
}

void sendEvent(const QString& name) {
    if (auto analytics = ask(RateApp::services().analytics)) analytics->sendEvent(name);
}

QCoro::Task<> openStorePage() {
    // Held to the end of the read.
    std::shared_ptr<IAppSecureStorage> storage = ask(RateApp::services().storage);
    if (!storage) co_return;
    auto read = storage->read(QString::fromLatin1(StorageKeys::storeUrl));
    const std::optional<QString> url = co_await read;
    // Without a store address (the update check failed at start-up) there is nothing to open.
    if (url && !url->isEmpty()) RoutingUtils::openUrlReported(*url);
}

void markRated() {
    std::shared_ptr<IAppSecureStorage> storage = ask(RateApp::services().storage);
    if (!storage) return;
    // The write is detached, so nothing here waits for it.
    detach(storage->write(QString::fromLatin1(StorageKeys::successRate), QStringLiteral("true")));
}
} // namespace

namespace RateApp {
ModalHandle* showRateApp() {
    std::shared_ptr<SupportRepository> support = ask(RateApp::services().support);
    // Without a support repository the model gets no appeals cubit, and send() then does nothing.
    auto appeals = support ? std::make_shared<WriteAppealCubit>(std::move(support)) : nullptr;
    auto* model = new RateAppSheetModel(std::move(appeals), [](const QString& name) { sendEvent(name); });
    ModalHandle* handle = OverlayService::instance().showAppModalBottom(
        QVariant(QUrl(QStringLiteral("qrc:/Marlevo/features/rate_app/presentation/RateAppSheet.qml"))),
        {{QStringLiteral("model"), QVariant::fromValue<QObject*>(model)}}, false);
    if (!handle) {
        // The model has no parent yet, so it is deleted here when no modal is shown.
        delete model;
        return nullptr;
    }
    // From here the modal owns the model and deletes it with itself; closeRequested closes that
    // same modal.
    model->setParent(handle);
    QObject::connect(model, &RateAppSheetModel::closeRequested, handle, [handle] { handle->close(); });
    return handle;
}

void install(Services s) {
    setServices(std::move(s));
    // The prompt drops the returned handle; the modal keeps the sheet and its model.
    setPrompt([] { showRateApp(); });
}
} // namespace RateApp

RateAppSheetModel::RateAppSheetModel(std::shared_ptr<WriteAppealCubit> appeals, EventSink events, QObject* parent)
    : QObject(parent), m_cubit(std::make_unique<RateAppCubit>()), m_appeals(std::move(appeals)), m_events(std::move(events)) {
    // Every cubit state change is re-announced as changed, the notify signal of all four
    // properties.
    connect(m_cubit.get(), &CubitBase::stateChanged, this, &RateAppSheetModel::changed);
}

RateAppSheetModel::~RateAppSheetModel() = default;

// Progress wins over Complete, and Complete over Review. showComplete clears waiting, so after a
// sent review the face is Complete.
RateAppSheetModel::Face RateAppSheetModel::face() const {
    const RateAppState& s = m_cubit->state();
    if (s.waiting) return Progress;
    if (s.isNeedShowComplete) return Complete;
    if (s.isNeedShowReview) return Review;
    return Stars;
}

bool RateAppSheetModel::canSend() const {
    // A comment of spaces only fails the trimmed check.
    return AppValidators().isValid(AppValidators::EmailValidator, m_email) && !m_comment.trimmed().isEmpty();
}

void RateAppSheetModel::rate(int stars) {
    // Out-of-range taps are ignored and send no event.
    if (stars < 1 || stars > 5) return;
    const QString event = QString::fromUtf8("Оценка. Пользователь поставил оценку ") + QString::number(stars);
    // Four or five stars mark the app rated and close the sheet before the store address is read;
    // the event gets a suffix on this path.
    if (stars >= 4) {
        markRated();
        emit closeRequested();
        detach(openStorePage());
        if (m_events) m_events(event + QString::fromUtf8(" и перешел в стор"));
        return;
    }
    m_cubit->showReview();
    if (m_events) m_events(event);
}

void RateAppSheetModel::setEmail(const QString& email) {
    if (m_email == email) return;
    m_email = email;
    emit changed();
}

void RateAppSheetModel::setComment(const QString& comment) {
    if (m_comment == comment) return;
    m_comment = comment;
    emit changed();
}

void RateAppSheetModel::send() {
    // A second send while the first runs finds the face Progress and returns, so only one review
    // is in flight at a time.
    if (!canSend() || face() != Review || !m_appeals) return;
    m_cubit->showProgress();
    const QString review = translate(QStringLiteral("review"));
    // The translated "review" text fills the first four fields; the e-mail and the comment follow.
    AppealEntity appeal{review, review, review, review, m_email, m_comment, false, std::nullopt, std::nullopt};
    // The QPointer lets the coroutine see whether the sheet was deleted meanwhile. The appeals
    // cubit is passed as its own shared copy, so it stays alive for the send even if the model is
    // gone.
    detach(sendReview(QPointer<RateAppSheetModel>(this), m_appeals, appeal));
}

QCoro::Task<> RateAppSheetModel::sendReview(QPointer<RateAppSheetModel> self,
                                            std::shared_ptr<WriteAppealCubit> appeals, AppealEntity appeal) {
    auto sending = appeals->sendFeedback(appeal);
    co_await sending;
    // A deleted sheet gets no outcome shown, and a sent review is then not marked as rated either.
    if (!self) co_return;
    if (appeals->state().sendAppealState.error) {
        // The review was not sent: the form stays as it was, and the question may come again.
        OverlayService::instance().showError(translate(QStringLiteral("appeal_error_snackbar_title")),
                                             translate(QStringLiteral("error_snackbar_subtitle")));
        self->m_cubit->showForm();
        co_return;
    }
    // Only a sent review marks the app rated; a failure leaves the flag as it was.
    markRated();
    self->m_cubit->showComplete();
}

#include "moc_rate_app.cpp"
