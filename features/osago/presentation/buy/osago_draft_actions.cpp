#include "features/osago/presentation/buy/osago_draft_actions.h"

#include "foundation/localization/localization.h"
#include "foundation/presentation/modals/overlay_service.h"
#include "features/osago/osago_routes.h"
#include "foundation/routing/stack_router.h"
#include "libs/base/clock.h"
#include "foundation/utils/utils.h"
#include "foundation/di/service_locator.h"
#include "features/osago/domain/osago_draft_cubit.h"
#include "features/osago/presentation/buy/osago_buy_modal.h"
#include "features/osago/presentation/widgets/osago_kit.h"

#include <QJSEngine>
#include <QPointer>
#include <QRegularExpression>
#include <QTimeZone>
#include <QUrl>

namespace {
// The standard date-time text of a draft ("2024-03-05 14:07:09.123000", also with "T", without
// time or fraction, or with a zone). Invalid when it cannot be read.
QDateTime parseDraftDateTime(const QString& text) {
    static const QRegularExpression re(QStringLiteral(
        R"(^\s*([+-]?\d{4,6})-(\d\d)-(\d\d)(?:[T ](\d\d)(?::?(\d\d)(?::?(\d\d)(?:[.,](\d+))?)?)?\s*(Z|[+-]\d\d(?::?\d\d)?)?)?\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(text);
    if (!m.hasMatch()) return {};
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!date.isValid()) return {};
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    if (!time.isValid()) return {};
    const QString zone = m.captured(8);
    if (zone.isEmpty()) return QDateTime(date, time);
    // A moment given with a zone is shown on its UTC day.
    if (zone.compare(QLatin1String("z"), Qt::CaseInsensitive) == 0) return QDateTime(date, time, QTimeZone::utc());
    const QString digits = QString(zone).remove(QLatin1Char(':'));
    const int sign = digits.startsWith(QLatin1Char('-')) ? -1 : 1;
    const int offset = sign * (digits.mid(1, 2).toInt() * 3600 + digits.mid(3, 2).toInt() * 60);
    return QDateTime(date, time, Qt::OffsetFromUTC, offset).toUTC();
}

StackRouter* stackOf(QObject* router) {
    RouterBase* r = osagoRouterOf(router);
    return r ? r->nearestStackRouter() : nullptr;
}
} // namespace

ModalHandle* showOSAGORemoveModal(const QString& title, std::function<void(ModalHandle*)> action,
                                  const QString& text) {
    auto* confirmation = new OSAGORemoveConfirmation();
    QJSEngine::setObjectOwnership(confirmation, QJSEngine::CppOwnership);
    QVariantMap props{{QStringLiteral("title"), title},
                      {QStringLiteral("confirmation"), QVariant::fromValue<QObject*>(confirmation)}};
    if (!text.isEmpty()) props.insert(QStringLiteral("text"), text);
    ModalHandle* handle = OverlayService::instance().showDialog(QUrl(QString::fromLatin1(OSAGODraftActions::dialogUrl)), props);
    confirmation->setParent(handle);
    QPointer<ModalHandle> guard(handle);
    QObject::connect(confirmation, &OSAGORemoveConfirmation::confirmed, handle, [guard, action] {
        if (guard && !guard->closing() && action) action(guard);
    });
    return handle;
}

QString osagoDraftDateText(const QString& dateTimeCreate, const Clock& clock) {
    QDateTime moment = parseDraftDateTime(dateTimeCreate);
    if (!moment.isValid()) moment = clock.now();
    const QString day = moment.toString(QStringLiteral("dd.MM.yyyy"));
    return appFormatDate(day, getCurrentDateLocale(Localization::instance().locale()));
}

OSAGODraftActions& OSAGODraftActions::instance() {
    static auto* actions = new OSAGODraftActions();
    return *actions;
}

OSAGODraftActions::OSAGODraftActions(QJSEngine* engine, QObject* parent) : QObject(parent), m_engine(engine) {}

OSAGODraftCubit* OSAGODraftActions::draftsOf(QObject* drafts) {
    if (auto* cubit = qobject_cast<OSAGODraftCubit*>(drafts)) return cubit;
    if (locator().isRegistered<OSAGODraftCubit>()) return locator().get<OSAGODraftCubit>().get();
    return nullptr;
}

ModalHandle* OSAGODraftActions::showOSAGORemoveModal(const QString& title, const QJSValue& action) {
    QPointer<QJSEngine> engine = m_engine;
    return ::showOSAGORemoveModal(title, [action, engine](ModalHandle* modal) {
        if (!action.isCallable() || !engine) return;
        QJSValue fn = action;
        const QJSValue result = fn.call({engine->toScriptValue(static_cast<QObject*>(modal))});
        if (result.isError()) qWarning("OSAGO remove action failed: %s", qPrintable(result.toString()));
    });
}

QString OSAGODraftActions::draftDateText(const QString& dateTimeCreate) const {
    return osagoDraftDateText(dateTimeCreate, Clock::system());
}

bool OSAGODraftActions::openDraft(QObject* router, QObject* drafts, const QString& draftId) {
    OSAGODraftCubit* cubit = draftsOf(drafts);
    StackRouter* stack = stackOf(router);
    if (!cubit || !stack) return false;
    int index = 0;
    if (cubit->state().osagoDraftList) {
        const std::optional<int> found = cubit->state().indexOfDraft(draftId);
        // A card of a draft removed meanwhile opens nothing rather than another draft.
        if (!found) return false;
        index = *found;
    }
    return stack->pushNamed(OSAGOTimelineRoute::name, {{QStringLiteral("index"), index}});
}

ModalHandle* OSAGODraftActions::removeDraft(QObject* drafts, const QString& draftId) {
    QPointer<OSAGODraftCubit> cubit = draftsOf(drafts);
    return ::showOSAGORemoveModal(translate(QStringLiteral("remove_draft")), [cubit, draftId](ModalHandle* modal) {
        if (cubit) cubit->removeItemListToId(draftId);
        modal->close(true);
    });
}

ModalHandle* OSAGODraftActions::removeShownDraft(QObject* router, QObject* drafts, const QString& draftId) {
    QPointer<OSAGODraftCubit> cubit = draftsOf(drafts);
    QString id = draftId;
    if (id.isEmpty() && cubit) {
        const auto& list = cubit->state().osagoDraftList;
        const int index = cubit->state().currentOSAGODraftIndex.value_or(0);
        if (list && index >= 0 && index < list->size()) id = list->at(index).id;
    }
    QPointer<StackRouter> stack = stackOf(router);
    return ::showOSAGORemoveModal(translate(QStringLiteral("remove_draft")), [cubit, id, stack](ModalHandle* modal) {
        if (cubit && !id.isEmpty()) cubit->removeItemListToId(id);
        // Sheets and dialogs sit above the pages: close them before leaving for the root page.
        modal->close(true);
        OSAGOBuyModal::instance().closeBuySheets();
        if (!stack) return;
        if (auto* root = qobject_cast<StackRouter*>(stack->rootRouter())) root->popUntilRoot();
    });
}

#include "moc_osago_draft_actions.cpp"
