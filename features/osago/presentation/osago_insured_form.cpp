/*
 * Fills the insured person's fields from the holder's entity, field by field falling back to the
 * logged-in user's data, and passes the e-mail to the holder on every edit. An address from the
 * picker is taken only when it carries all five codes. On save, phone, e-mail, department code,
 * place of birth and the switch go to the holder first; the draft patch is then read back from it,
 * together with the owner rule. The switch also picks the next route.
 */
#include "features/osago/presentation/osago_insured_form.h"

#include "foundation/localization/localization.h"
#include "foundation/presentation/modals/overlay_service.h"
#include "foundation/presentation/widgets/text_controller.h"
#include "features/osago/osago_routes.h"
#include "features/osago/domain/osago_address_cubit.h"
#include "features/osago/domain/osago_draft_cubit.h"
#include "features/osago/domain/osago_insured_cubit.h"
#include "features/osago/domain/osago_person_rules.h"
#include "features/osago/presentation/osago_same_named.h"

namespace {
// A value that is present and not empty, else the fallback.
QString setOr(const std::optional<QString>& value, const QString& fallback) {
    // An empty stored value counts as missing: a draft lastname of "" shows the user's lastname
    // instead.
    return value && !value->isEmpty() ? *value : fallback;
}
} // namespace

OSAGOInsuredForm::OSAGOInsuredForm(OSAGOInsuredCubit& holder, OSAGODraftCubit& drafts, StackRouter* router,
                                   bool isDraft, std::optional<UserEntity> user, Clock& clock, QObject* parent)
    : OSAGOPersonFormBase(OSAGOPersonForm::insured, drafts, router, isDraft, clock, parent), m_holder(&holder),
      m_loggedIn(user.has_value()) {
    const OSAGOInsuredEntity e = holder.entity();
    // Without a user every fallback is an empty UserEntity field, so fields the entity lacks open
    // empty.
    const UserEntity u = user.value_or(UserEntity{});
    // A person without a document kind opens on the first kind in the list.
    setText(Kind, e.document ? *e.document : kindNames().first());
    setText(Lastname, setOr(e.lastname, u.lastname));
    setText(Name, setOr(e.name, u.firstname));
    setText(Patronymic, setOr(e.patronymic, u.patronymic));
    setText(Birthdate, setOr(e.birthdate, u.birthdate));
    setText(Address, setOr(e.address, u.registrationAddress));
    // The stored phone wins when it is not empty, else the user's number; when masking leaves
    // nothing, the field opens with the "+7" prefix.
    const QString phone = osagoMaskedPhone(e.phone && !e.phone->isEmpty() ? e.phone : std::optional(u.phoneNumber));
    setText(Phone, phone.isEmpty() ? QStringLiteral("+7") : phone);
    setText(Email, setOr(e.email, u.email));
    setText(Series, e.passportSeries.value_or(QString()));
    setText(Number, e.passportNumber.value_or(QString()));
    setText(IssuedBy, e.issuedBY.value_or(QString()));
    setText(DateIssued, e.dateIssuedBY.value_or(QString()));
    setText(Citizenship, e.citizenship.value_or(QString()));
    setText(DepartmentCod, e.departmentCod.value_or(QString()));
    setText(PlaceOfBirth, e.placeOfBirth.value_or(QString()));
    // No stored switch means off, so a new draft goes on to the owner step.
    m_isInsured = e.isInsured.value_or(false);
    startGender(e.activeGender);
    // The e-mail reaches the holder as it is typed.
    connect(controller(Email), &TextController::textChanged, this, [this] {
        if (!m_holder) return;
        OSAGOInsuredEntity values;
        values.email = text(Email);
        m_holder->setValues(values);
    });
}

void OSAGOInsuredForm::setInsured(bool isInsured) {
    // An unchanged value returns early, so touch() runs only on a real change.
    if (isInsured == m_isInsured) return;
    m_isInsured = isInsured;
    touch();
}

void OSAGOInsuredForm::writeValues(const OSAGOOwnerEntity& values) {
    if (m_holder) m_holder->setValues(osagoSameNamed<OSAGOInsuredEntity>(values));
}

// The insured person's address needs all its codes: the checkout registers the person with them.
bool OSAGOInsuredForm::takeAddress(OSAGOAddressCubit& picker) {
    // Any one missing code refuses the whole address: an error overlay is shown, nothing is
    // written and false reports the refusal.
    if (!picker.regCountry() || !picker.kladrId() || !picker.country() || !picker.fiasId() || !picker.addressStreet()) {
        OverlayService::instance().showError(translate(QStringLiteral("error")),
                                             translate(QStringLiteral("exc_something_went_wrong")), 5);
        return false;
    }
    OSAGOInsuredEntity values;
    values.regCountry = picker.regCountry();
    values.kladrId = picker.kladrId();
    values.country = picker.country();
    values.fiasId = picker.fiasId();
    values.addressStreet = picker.addressStreet();
    if (m_holder) m_holder->setValues(values);
    return true;
}

void OSAGOInsuredForm::applyScanExtras(const ScanDocumentEntity& document) {
    setText(DepartmentCod, document.ufmsCode);
    setText(PlaceOfBirth, document.place);
    setText(DateIssued, document.dateOfIssue);
}

OSAGODraftPatch OSAGOInsuredForm::draftPart() {
    OSAGODraftPatch patch;
    if (!m_holder) return patch;
    // What the draft held before this save decides whether its owner was the insured's copy.
    const OSAGODraftEntity stored = drafts() ? drafts()->getCurrentDraftItem() : OSAGODraftEntity{};
    OSAGOInsuredEntity values;
    values.phone = osagoStoredPhone(text(Phone));
    values.email = text(Email);
    values.departmentCod = text(DepartmentCod);
    values.placeOfBirth = text(PlaceOfBirth);
    values.isInsured = m_isInsured;
    // The typed values reach the holder first, so the entity read next holds them.
    m_holder->setValues(values);
    const OSAGOInsuredEntity insured = m_holder->entity();
    patch.osagoInsuredState = insured;
    // With the switch on, the owner is rebuilt as the insured person's copy on every save,
    // replacing whatever owner the draft held.
    if (m_isInsured) patch.osagoOwnerState = osagoOwnerCopyOf(insured);
    else if (osagoOwnerIsCopyOf(stored.osagoOwnerState, stored.osagoInsuredState))
        patch.osagoOwnerState = OSAGOOwnerEntity{};
    return patch;
}

PageRouteInfo OSAGOInsuredForm::nextRoute() const {
    // The drivers step always opens as a non-draft here, whatever isDraft says; the owner step
    // keeps the form's draft flag.
    if (m_isInsured) return OSAGODriversRoute({.isDraft = false});
    return OSAGOOwnerRoute({.isDraft = isDraft()});
}

#include "moc_osago_insured_form.cpp"
