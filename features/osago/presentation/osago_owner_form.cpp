#include "features/osago/presentation/osago_owner_form.h"

#include "features/osago/osago_routes.h"
#include "features/osago/domain/osago_address_cubit.h"
#include "features/osago/domain/osago_owner_cubit.h"

OSAGOOwnerForm::OSAGOOwnerForm(OSAGOOwnerCubit& holder, OSAGODraftCubit& drafts, StackRouter* router, bool isDraft,
                               Clock& clock, QObject* parent)
    : OSAGOPersonFormBase(OSAGOPersonForm::owner, drafts, router, isDraft, clock, parent), m_holder(&holder) {
    const OSAGOOwnerEntity e = holder.entity();
    setText(Kind, e.document ? *e.document : kindNames().first());
    setText(Lastname, e.lastname.value_or(QString()));
    setText(Name, e.name.value_or(QString()));
    setText(Patronymic, e.patronymic.value_or(QString()));
    setText(Birthdate, e.birthdate.value_or(QString()));
    setText(Number, e.passportNumber.value_or(QString()));
    setText(Series, e.passportSeries.value_or(QString()));
    setText(IssuedBy, e.issuedBY.value_or(QString()));
    setText(DateIssued, e.dateIssuedBY.value_or(QString()));
    setText(Address, e.address.value_or(QString()));
    setText(Citizenship, e.citizenship.value_or(QString()));
    startGender(e.activeGender);
}

void OSAGOOwnerForm::writeValues(const OSAGOOwnerEntity& values) {
    if (m_holder) m_holder->setValues(values);
}

// The address's codes replace the old address's as a group: a code the new address lacks must
// not stay from the old one. The citizenship's OKSM code stays (the back office wants the
// citizenship's), and the street is not kept for the owner.
bool OSAGOOwnerForm::takeAddress(OSAGOAddressCubit& picker) {
    if (!m_holder) return false;
    OSAGOOwnerEntity owner = m_holder->entity();
    owner.regCountry = picker.regCountry();
    owner.kladrId = picker.kladrId();
    owner.country = picker.country();
    owner.fiasId = picker.fiasId();
    m_holder->initState(owner);
    return true;
}

void OSAGOOwnerForm::applyScanExtras(const ScanDocumentEntity& document) { setText(DateIssued, document.getDate); }

OSAGODraftPatch OSAGOOwnerForm::draftPart() {
    OSAGODraftPatch patch;
    if (m_holder) patch.osagoOwnerState = m_holder->entity();
    return patch;
}

PageRouteInfo OSAGOOwnerForm::nextRoute() const { return OSAGODriversRoute({.isDraft = false}); }

#include "moc_osago_owner_form.cpp"
