#pragma once
// The one shared record of a mortgage case, read and changed by every mortgage screen. App-wide;
// not stored under a key of its own: each mortgage draft keeps a copy of it.

#include "foundation/domain/cubit.h"
#include "features/mortgage/data/mortgage_contract_dtos.h"
#include "features/mortgage/mortgage_calculator/domain/field_change.h"
#include "features/mortgage/mortgage_calculator/domain/mortgage_calculator_feedback_form_entity.h"
#include "features/mortgage/mortgage_calculator/domain/mortgage_common_data_state.h"

#include <QtQml/qqmlregistration.h>

// A merge into the life-and-health record; unset members keep the record's fields.
struct HealthInsuranceUpdate {
    FieldChange<QString> birthDate;
    FieldChange<QString> bloodPressure;
    FieldChange<CoborrowerEntity> coborrower;
    FieldChange<bool> dangerActivity;
    FieldChange<GenderType> gender;
    FieldChange<QString> height;
    FieldChange<QString> weight;
};

// A merge into the property record; unset members keep the record's fields.
struct PropertyInsuranceUpdate {
    FieldChange<QString> area;
    FieldChange<bool> buildYearBefore1981;
    FieldChange<QString> cladr;
    FieldChange<QString> cladrAddress;
    FieldChange<ProductAddressEntity> cladrAddressEntity;
    FieldChange<QString> egrn;
    FieldChange<ProductAddressEntity> egrnAddressEntity;
    FieldChange<bool> hasWoodenElements;
    FieldChange<bool> needToInsureFinishing;
    FieldChange<TariffType> tariffType;
    FieldChange<PropertyType> type;
    FieldChange<QString> yearOfBuilding;
};

class MortgageCommonDataCubit : public CUBIT_BASE(Cubit<MortgageCommonDataState>) {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The shared mortgage data comes from the service locator")
public:
    explicit MortgageCommonDataCubit(QObject* parent = nullptr) : Cubit(MortgageCommonDataState{}, parent) {}

    const std::optional<BankEntity>& bank() const { return state().bank; }
    const std::optional<CityEntity>& city() const { return state().city; }
    const std::optional<LoanAgreementEntity>& loanAgreement() const { return state().loanAgreement; }
    const std::optional<HealthInsuranceEntity>& healthInsurance() const { return state().healthInsurance; }
    const std::optional<PropertyInsuranceEntity>& propertyInsurance() const { return state().propertyInsurance; }
    const std::optional<TitleInsuranceEntity>& titleInsurance() const { return state().titleInsurance; }
    const std::optional<MortgagePersonalInfoEntity>& personalInfo() const { return state().personalInfo; }

    // The registration body of the policyholder for that product; only reads the state.
    SubjEditDto getSubjEditData(AisMortgageProducts product) const { return SubjEditDto::fromState(state(), product); }

    // Each replaces one field; an absent value clears it.
    void setBank(std::optional<BankEntity> value);
    void setCity(std::optional<CityEntity> value);
    void setLoanAgreement(std::optional<LoanAgreementEntity> value);
    void setTitleInsurance(std::optional<TitleInsuranceEntity> value);
    void setContactInfo(std::optional<ContactDataEntity> value);
    void setRegistrationData(std::optional<RegistrationDataEntity> value);
    void setPersonalInfo(std::optional<MortgagePersonalInfoEntity> value);
    void setSubjId(std::optional<QString> value);
    void setHealthInsurance(std::optional<HealthInsuranceEntity> value);
    void setPropertyInsurance(std::optional<PropertyInsuranceEntity> value);

    // Merges into the record, creating it when there is none.
    void updateHealthInsurance(const HealthInsuranceUpdate& update);
    // The key-information document of the life-and-health price; nothing without a record.
    void setHealthKid(const QString& kid);
    void updatePropertyInsurance(const PropertyInsuranceUpdate& update);

    Q_INVOKABLE void clear();
    // An opened draft's copy replaces the whole state.
    void replaceState(MortgageCommonDataState next);

    // The calculation request from the current state and the results page's form; changes nothing.
    MortgageCalculatorFeedbackFormEntity getFeedbackEntity(const QString& email, const QString& fullName,
                                                           const QString& phone,
                                                           const std::optional<QString>& comment) const;

private:
    template <class F>
    void change(F edit) {
        MortgageCommonDataState next = state();
        edit(next);
        emitState(std::move(next));
    }
};
