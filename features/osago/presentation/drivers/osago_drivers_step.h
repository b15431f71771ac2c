#pragma once
// The drivers step: unlimited drivers or up to five named ones, each added or edited in the driver
// form, which works on this step's holder. Removing a driver and the switch change only the
// working copy; the save writes it into the draft (an empty list only with unlimited drivers) and
// goes on to the policy period, or back to the timeline when the timeline opened the step. Back
// saves nothing.

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class ModalHandle;
class OSAGODraftCubit;
class OSAGODriverCubit;
class StackRouter;

class OSAGODriversStep : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the drivers route")
    Q_PROPERTY(bool isDraft READ isDraft CONSTANT)
    // The working copy: the switch, the cards (`drivers` rows) and whether a driver can be added.
    Q_PROPERTY(OSAGODriverCubit* holder READ holder CONSTANT)
public:
    OSAGODriversStep(OSAGODriverCubit& holder, OSAGODraftCubit& drafts, StackRouter& router, bool isDraft,
                     QObject* parent = nullptr);

    bool isDraft() const { return m_isDraft; }
    OSAGODriverCubit* holder() const { return m_holder; }

    // The switch "no restriction of drivers".
    Q_INVOKABLE void setUnlimited(bool unlimited);
    // A card's tap: the driver form editing the driver at `position`. False when it is no driver.
    Q_INVOKABLE bool openDriver(int position);
    // The add control: the driver form adding one more driver. False while none can be added.
    Q_INVOKABLE bool addDriver();
    // A card's delete icon: asks, then removes the driver at `position` and closes the dialog.
    Q_INVOKABLE ModalHandle* askRemoveDriver(int position);
    // The button. False when refused: no driver with the switch off (a banner says so), or no
    // current draft.
    Q_INVOKABLE bool save();

private:
    QPointer<OSAGODriverCubit> m_holder;
    QPointer<OSAGODraftCubit> m_drafts;
    QPointer<StackRouter> m_router;
    bool m_isDraft;
};
