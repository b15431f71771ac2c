#pragma once
// The insured person's step: the shared person fields plus place of birth, department code (Russian
// passport), phone and e-mail, and the switch saying the insured person owns the vehicle. It opens
// with the draft's insured person, else the logged-in user's data. Its save also writes the owner:
// the insured person's copy while the switch is on; with the switch off an owner that was only
// that copy is emptied, an owner typed in the owner step stays. It goes on to the owner step, or
// to the drivers (or back to the timeline) when the insured person owns the vehicle.

#include "foundation/domain/user_entity.h"
#include "features/osago/presentation/osago_person_form_base.h"

class OSAGOInsuredCubit;

class OSAGOInsuredForm : public OSAGOPersonFormBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the insured person's route")
    Q_PROPERTY(bool isInsured READ isInsured WRITE setInsured NOTIFY changed)
    // Somebody is logged in (the e-mail label asks otherwise for an address to send the password to).
    Q_PROPERTY(bool loggedIn READ loggedIn CONSTANT)
public:
    // `user`: the logged-in user, none when nobody is.
    OSAGOInsuredForm(OSAGOInsuredCubit& holder, OSAGODraftCubit& drafts, StackRouter* router, bool isDraft,
                     std::optional<UserEntity> user, Clock& clock = Clock::system(), QObject* parent = nullptr);

    bool isInsured() const { return m_isInsured; }
    void setInsured(bool isInsured);
    bool loggedIn() const { return m_loggedIn; }
    bool savesToTimeline() const override { return isDraft() && m_isInsured; }

    bool takeAddress(OSAGOAddressCubit& picker) override;

protected:
    void writeValues(const OSAGOOwnerEntity& values) override;
    void applyScanExtras(const ScanDocumentEntity& document) override;
    QList<Field> kindClearedExtras() const override { return {Citizenship, DepartmentCod}; }
    OSAGODraftPatch draftPart() override;
    PageRouteInfo nextRoute() const override;

private:
    QPointer<OSAGOInsuredCubit> m_holder;
    bool m_isInsured = false;
    bool m_loggedIn = false;
};
