#pragma once
// The owner's step: the shared person fields with a third document kind, the birth certificate
// (its own labels, masks and checks). It opens with the draft's owner, saves it as the draft's
// owner part and goes on to the drivers (or back to the timeline).

#include "features/osago/presentation/osago_person_form_base.h"

class OSAGOOwnerCubit;

class OSAGOOwnerForm : public OSAGOPersonFormBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the owner's route")
public:
    OSAGOOwnerForm(OSAGOOwnerCubit& holder, OSAGODraftCubit& drafts, StackRouter* router, bool isDraft,
                   Clock& clock = Clock::system(), QObject* parent = nullptr);

    bool takeAddress(OSAGOAddressCubit& picker) override;

protected:
    void writeValues(const OSAGOOwnerEntity& values) override;
    void applyScanExtras(const ScanDocumentEntity& document) override;
    OSAGODraftPatch draftPart() override;
    PageRouteInfo nextRoute() const override;

private:
    QPointer<OSAGOOwnerCubit> m_holder;
};
