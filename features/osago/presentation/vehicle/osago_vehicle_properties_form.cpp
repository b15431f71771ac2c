/*
 * A one-field form for the vehicle's property. The field's text starts from the history value. The
 * category picks the title, label and validator. error and submit() both check the current text
 * with that validator, and submit() writes to the holder only after the check passes.
 */
#include "features/osago/presentation/vehicle/osago_vehicle_properties_form.h"

#include "foundation/localization/localization.h"
#include "features/osago/osago_routes.h"
#include "foundation/utils/app_validators.h"
#include "features/osago/presentation/vehicle/osago_vehicle_rules.h"

using namespace OSAGOVehicleRules;

OSAGOVehiclePropertiesForm::OSAGOVehiclePropertiesForm(OSAGOVehicleCubit& vehicle, OSAGODraftCubit& drafts,
                                                       StackRouter& router, QObject* parent)
    : OSAGOVehicleStep(vehicle, drafts, router, parent),
      m_text(propertiesFieldText(vehicle.history(&OSAGOVehicleEntity::vehicleProperties))) {
    // The error property's NOTIFY is textChanged. A language change therefore makes the page read
    // the message again, in the new language.
    connect(&Localization::instance(), &Localization::localeChanged, this, &OSAGOVehiclePropertiesForm::textChanged);
}

QString OSAGOVehiclePropertiesForm::titleKey() const { return propertiesField(categoryId()).titleKey; }

QString OSAGOVehiclePropertiesForm::labelKey() const { return propertiesField(categoryId()).labelKey; }

void OSAGOVehiclePropertiesForm::setText(const QString& text) {
    // Setting the same text again emits nothing.
    if (text == m_text) return;
    m_text = text;
    emit textChanged();
}

QStringList OSAGOVehiclePropertiesForm::nameplateTexts() const {
    return {nameOf(current(&OSAGOVehicleEntity::carModel)), nameOf(current(&OSAGOVehicleEntity::automobileModel)),
            yearText(current(&OSAGOVehicleEntity::yearOfIssue))};
}

QString OSAGOVehiclePropertiesForm::errorOf(const QString& text) const {
    // The validator is chosen by name from the category, e.g. "rangeMassValidator" for trucks. No
    // message means the text is accepted, which is shown as "".
    const auto message = propertiesValidator(categoryId(), appValidators())->validate(text);
    return message ? message->text : QString();
}

bool OSAGOVehiclePropertiesForm::submit() {
    // Nothing is recorded when the holder is gone or the text is refused. The page then stays
    // where it is.
    if (!m_vehicle || !errorOf(m_text).isEmpty()) return false;
    // The value is parsed only after validation. A text that still cannot be parsed would be
    // stored as 0.
    m_vehicle->pickVehicleProperties(translate(QStringLiteral("osago_value_property")), propertiesValue(m_text));
    open(OSAGOPurposeUsingVehicleRoute({.osagoVehicleCubit = m_vehicle.data()}));
    return true;
}

#include "moc_osago_vehicle_properties_form.cpp"
