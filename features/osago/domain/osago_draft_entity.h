#pragma once
// One OSAGO purchase in progress, from the buy sheet until it is paid or removed: the parts the
// data-entry steps write, the policy period, the photos, the back-office results, the payment
// method and the e-mail code. Its JSON (14 keys, always all written) is a stored format.

#include "foundation/domain/product_type.h"
#include "features/osago/domain/osago_agr_calc_entity.h"
#include "features/osago/domain/osago_attach_document_state.h"
#include "features/osago/domain/osago_driver_entity.h"
#include "features/osago/domain/osago_insured_entity.h"
#include "features/osago/domain/osago_owner_entity.h"
#include "features/osago/domain/osago_payment_entity.h"
#include "features/osago/domain/osago_policy_parameters_entity.h"
#include "features/osago/domain/osago_vehicle_entity.h"
#include "features/osago/domain/osago_vehicle_information_entity.h"

#include <QDateTime>

#include <optional>

struct OSAGODraftEntity {
    QString id;             // version-1 UUID text
    QString dateTimeCreate; // local "yyyy-MM-dd HH:mm:ss.ffffff": text order is time order
    ProductType productType = ProductType::vadEdode;
    std::optional<OSAGOVehicleState> osagoVehicleState;
    std::optional<OSAGOVehicleInformationEntity> osagoVehicleInformationState;
    std::optional<OSAGOInsuredEntity> osagoInsuredState;
    std::optional<OSAGOOwnerEntity> osagoOwnerState;
    std::optional<OSAGODriverState> osagoDriverState;
    std::optional<OSAGOPolicyParametersEntity> osagoPolicyParametersEntity;
    std::optional<OSAGOAttachDocumentState> osagoAttachDocumentState;
    std::optional<OSAGOAgrCalcEntity> osagoAgrCalcEntity;
    std::optional<OSAGOPaymentEntity> osagoPaymentEntity;
    QString paymentMethod = OSAGOPaymentMethod::sbp;
    std::optional<QString> emailValidCode;

    bool operator==(const OSAGODraftEntity&) const = default;

    // The standard date-time text of a moment: "2024-03-05 14:07:09.123000".
    static QString dateTimeText(const QDateTime& moment);
};
BOOST_DESCRIBE_STRUCT(OSAGODraftEntity, (),
                      (id, dateTimeCreate, productType, osagoVehicleState, osagoVehicleInformationState,
                       osagoInsuredState, osagoOwnerState, osagoDriverState, osagoPolicyParametersEntity,
                       osagoAttachDocumentState, osagoAgrCalcEntity, osagoPaymentEntity, paymentMethod,
                       emailValidCode))

// The parts a step writes into a draft; each given part replaces the draft's, absent ones keep it.
struct OSAGODraftPatch {
    std::optional<OSAGOVehicleState> osagoVehicleState;
    std::optional<OSAGOVehicleInformationEntity> osagoVehicleInformationState;
    std::optional<OSAGOInsuredEntity> osagoInsuredState;
    std::optional<OSAGOOwnerEntity> osagoOwnerState;
    std::optional<OSAGODriverState> osagoDriverState;
    std::optional<OSAGOPolicyParametersEntity> osagoPolicyParametersEntity;
    std::optional<OSAGOAttachDocumentState> osagoAttachDocumentState;
    std::optional<OSAGOAgrCalcEntity> osagoAgrCalcEntity;
    std::optional<OSAGOPaymentEntity> osagoPaymentEntity;
    std::optional<QString> paymentMethod;
    std::optional<QString> emailValidCode;

    bool operator==(const OSAGODraftPatch&) const = default;
    // The draft with the given parts replaced; id, creation time and product stay.
    OSAGODraftEntity applyTo(const OSAGODraftEntity& draft) const;
};
BOOST_DESCRIBE_STRUCT(OSAGODraftPatch, (),
                      (osagoVehicleState, osagoVehicleInformationState, osagoInsuredState, osagoOwnerState,
                       osagoDriverState, osagoPolicyParametersEntity, osagoAttachDocumentState, osagoAgrCalcEntity,
                       osagoPaymentEntity, paymentMethod, emailValidCode))

template <> struct TextForm<OSAGODraftEntity> {
    static QString text(const OSAGODraftEntity& v);
};
