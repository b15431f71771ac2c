/*
 * Drives the policy period form: it holds the period, start and end texts, derives the end through
 * OSAGOPolicyPeriod::dateHandler whenever the period or start changes, and reports field messages
 * from AppValidators. Every change emits changed, which also refreshes the error and visibility
 * properties. save checks every shown field, then hands a patch with the three texts to
 * OSAGOStepSave, which returns to the timeline.
 */
#include "features/osago/presentation/policy_period/osago_policy_parameters_form.h"

#include "foundation/localization/localization.h"
#include "foundation/presentation/modals/overlay_service.h"
#include "features/osago/osago_routes.h"
#include "foundation/routing/stack_router.h"
#include "foundation/utils/app_validators.h"
#include "features/osago/domain/osago_draft_cubit.h"
#include "features/osago/domain/osago_policy_period.h"
#include "features/osago/presentation/widgets/osago_kit.h"
#include "features/osago/presentation/osago_step_save.h"

namespace {
// A validator answers with an optional message; no message means accepted, turned here into an
// empty string.
QString messageOf(const FieldValidatorPtr& validator, const QString& text) {
    const auto message = validator->validate(text);
    return message ? message->text : QString();
}
} // namespace

OSAGOPolicyParametersForm::OSAGOPolicyParametersForm(OSAGODraftCubit& drafts, StackRouter& router,
                                                     IAppSecureStorage& storage, bool isDraft, Clock& clock,
                                                     QObject* parent)
    : QObject(parent), m_drafts(&drafts), m_router(&router), m_storage(storage), m_isDraft(isDraft), m_clock(clock) {
    // Fields missing in the stored policy start empty; a draft without a policy leaves all three
    // empty.
    if (const auto& policy = drafts.getCurrentDraftItem().osagoPolicyParametersEntity) {
        m_period = policy->insurancePeriod.value_or(QString());
        m_start = policy->insurancePeriodStartDate.value_or(QString());
        m_end = policy->endOfTheInsurancePeriod.value_or(QString());
    }
    // Messages and picker labels are translated, so a language change re-reads every property.
    connect(&Localization::instance(), &Localization::localeChanged, this, &OSAGOPolicyParametersForm::changed);
}

bool OSAGOPolicyParametersForm::endVisible() const {
    // validate returns no message when the start is accepted, so the end shows only for a chosen
    // period and a valid start.
    return !m_period.isEmpty() && !AppValidators(m_clock).dateStartPolicyValidator()->validate(m_start);
}

QStringList OSAGOPolicyParametersForm::pickerValues() const {
    QStringList values;
    const auto list = OSAGOPolicyPeriod::periodList();
    // periodList is walked backwards, so the picker's order is the reverse of the list's.
    for (auto it = list.crbegin(); it != list.crend(); ++it) values << it->value.value_or(QString());
    return values;
}

void OSAGOPolicyParametersForm::openPeriodPicker(QQuickItem* context) {
    QList<AppealTypePickerEntity> items;
    for (const QString& v : pickerValues()) items << AppealTypePickerEntity{std::nullopt, v, std::nullopt};
    // The current period is marked only when it matches a non-empty entry; otherwise the picker
    // opens with nothing marked.
    const AppealTypePickerEntity initial = ::initialValueGetEntity(items, m_period);
    // The picker's callback can come after the form is gone, so it checks self first.
    QPointer<OSAGOPolicyParametersForm> self(this);
    OSAGOKit::instance().showPicker(
        items,
        [self](const QString& value) {
            if (!self) return;
            self->setPeriod(value);
            emit self->periodPicked();
        },
        translate(QStringLiteral("insurance_period")),
        initial.value && !initial.value->isEmpty() ? std::optional<AppealTypePickerEntity>(initial) : std::nullopt, context);
}

void OSAGOPolicyParametersForm::setPeriod(const QString& text) {
    // An equal text returns early: no recalculation and no changed, so a QML binding writing the
    // same value back does not loop.
    if (text == m_period) return;
    m_period = text;
    dateHandler();
    emit changed();
}

void OSAGOPolicyParametersForm::setStart(const QString& text) {
    if (text == m_start) return;
    m_start = text;
    dateHandler();
    emit changed();
}

void OSAGOPolicyParametersForm::dateHandler() {
    const auto end = OSAGOPolicyPeriod::dateHandler(m_period, m_start);
    // Computed sets the end; empty clears only the end.
    switch (end.outcome) {
    case OSAGOPolicyPeriod::Outcome::computed:
        m_end = end.text;
        break;
    case OSAGOPolicyPeriod::Outcome::empty:
        m_end.clear();
        break;
    case OSAGOPolicyPeriod::Outcome::failed:
        // A failed calculation clears all three fields and shows the generic error, so no
        // half-derived period is left.
        m_period.clear();
        m_start.clear();
        m_end.clear();
        OverlayService::instance().showError(translate(QStringLiteral("error")),
                                             translate(QStringLiteral("exc_something_went_wrong")), 5);
        break;
    }
}

QString OSAGOPolicyParametersForm::periodError() const {
    return messageOf(AppValidators(m_clock).emptyFieldValidator(), m_period);
}

QString OSAGOPolicyParametersForm::startError() const {
    return messageOf(AppValidators(m_clock).dateStartPolicyValidator(), m_start);
}

QString OSAGOPolicyParametersForm::endError() const {
    // A hidden end is never an error, so save is not blocked by a field the customer cannot see.
    if (!endVisible()) return {};
    return messageOf(AppValidators(m_clock).emptyFieldValidator(), m_end);
}

bool OSAGOPolicyParametersForm::save() {
    // Any field message refuses the save before anything is written.
    if (!periodError().isEmpty() || !startError().isEmpty() || !endError().isEmpty()) return false;

    // Opened from the timeline or not, the period is the last step: its save returns to the
    // timeline. Without a current draft nothing is written and the page stays.
    OSAGOStepSave step(m_drafts, m_router, true);
    const OSAGODraftPatch patch{.osagoPolicyParametersEntity = OSAGOPolicyParametersEntity{m_period, m_start, m_end}};
    return step.commit(
        [this, patch] {
            // The closure records the current time in secure storage through setDateTimeNow, then
            // hands the patch back; only the patch is used.
            auto record = OSAGOPolicyPeriod::setDateTimeNow(m_storage, m_clock);
            Q_UNUSED(record);
            return patch;
        },
        OSAGOTimelineRoute({.index = m_drafts ? m_drafts->state().currentOSAGODraftIndex.value_or(0) : 0}));
}

#include "moc_osago_policy_parameters_form.cpp"
