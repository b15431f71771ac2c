#pragma once
// The validators of the app's form fields. Every getter builds a new validator whose messages are
// translated in the language current at that moment. Date rules read "today" from the clock.
//
// QML names a validator by the Kind enum (the getter's name with a capital), so a typo fails when
// the file is compiled:
//   AppValidators.validate(AppValidators.PhoneValidator, text)     -> message text, "" when valid
//   AppValidators.validateKey(AppValidators.PhoneValidator, text)  -> translation key, "" when valid
//   AppValidators.validate(AppValidators.NameValid, text, qsTr("enter_name"))  (getters that take a message)
// The kit's fields take it as `validatorKind: AppValidators.PhoneValidator`.

#include "libs/base/clock.h"
#include "foundation/utils/field_validators.h"

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

class AppValidators : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    enum Kind {
        EmptyFieldValidator,
        PasswordValidator,
        PhoneValidator,
        EmailValidator,
        DateOfBirthValidator,
        DateOfBirthErrorTextValidator,
        DateOfBirthAndAgeValidator,
        DateStartPolicyValidator,
        DmsPolicyNumberValidator,
        PolicyNumberValidator,
        ContractNumberValidator,
        NameValid,
        LatinFullName,
        OsagoVUNumberRus,
        OsagoVUSeriesRus,
        OsagoPassportRusNumber,
        OsagoPassportRusSeries,
        OsagoForeignPassportNumber,
        OsagoForeignPassportSeries,
        OsagoBirthCertificateNumber,
        OsagoBirthCertificateSeries,
        DepartmentCod,
        OsagoVinNumberValidator,
        OsagoEPTSNumberValidator,
        OsagoPTSNumberValidator,
        OsagoSTSNumberValidator,
        OsagoPTSSeriesValidator,
        OsagoSTSSeriesValidator,
        RangeValidator,
        RangePowerEngineValidator,
        RangeMassValidator,
        RangePlacesValidator,
        NoValidate,
    };
    Q_ENUM(Kind)

    explicit AppValidators(const Clock& clock = Clock::system(), QObject* parent = nullptr);
    static AppValidators* create(QQmlEngine*, QJSEngine*);

    // The message of a translation key, optionally with a leading blank (the required message).
    static ValidationMessage messageOf(const QString& key);

    FieldValidatorPtr emptyFieldValidator() const;
    FieldValidatorPtr passwordValidator() const;
    FieldValidatorPtr phoneValidator() const;
    FieldValidatorPtr emailValidator() const;
    FieldValidatorPtr dateOfBirthValidator() const;
    FieldValidatorPtr dateOfBirthErrorTextValidator(const QString& message) const;
    FieldValidatorPtr dateOfBirthAndAgeValidator() const;
    FieldValidatorPtr dateStartPolicyValidator() const;
    FieldValidatorPtr dmsPolicyNumberValidator() const;
    FieldValidatorPtr policyNumberValidator() const;
    FieldValidatorPtr contractNumberValidator() const;
    FieldValidatorPtr nameValid(const QString& message) const;
    FieldValidatorPtr latinFullName() const;
    FieldValidatorPtr osagoVUNumberRus() const;
    FieldValidatorPtr osagoVUSeriesRus() const;
    FieldValidatorPtr osagoPassportRusNumber() const;
    FieldValidatorPtr osagoPassportRusSeries() const;
    FieldValidatorPtr osagoForeignPassportNumber() const;
    FieldValidatorPtr osagoForeignPassportSeries() const;
    FieldValidatorPtr osagoBirthCertificateNumber() const;
    FieldValidatorPtr osagoBirthCertificateSeries() const;
    FieldValidatorPtr departmentCod() const;
    FieldValidatorPtr osagoVinNumberValidator() const;
    FieldValidatorPtr osagoEPTSNumberValidator() const;
    FieldValidatorPtr osagoPTSNumberValidator() const;
    FieldValidatorPtr osagoSTSNumberValidator() const;
    FieldValidatorPtr osagoPTSSeriesValidator() const;
    FieldValidatorPtr osagoSTSSeriesValidator() const;
    FieldValidatorPtr rangeValidator() const;
    FieldValidatorPtr rangePowerEngineValidator() const;
    FieldValidatorPtr rangeMassValidator() const;
    FieldValidatorPtr rangePlacesValidator() const;
    FieldValidatorPtr noValidate() const;

    // A new validator of that kind (message: for the getters that take one); null outside the enum.
    FieldValidatorPtr make(Kind kind, const QString& message = {}) const;
    // C++ and tests: by getter name ("phoneValidator"); null when unknown.
    FieldValidatorPtr byName(const QString& name, const QString& message = {}) const;
    static QStringList names();

    Q_INVOKABLE QString validate(AppValidators::Kind kind, const QString& text, const QString& message = {}) const;
    Q_INVOKABLE QString validateKey(AppValidators::Kind kind, const QString& text, const QString& message = {}) const;
    Q_INVOKABLE bool isValid(AppValidators::Kind kind, const QString& text, const QString& message = {}) const;

private:
    FieldValidatorPtr required() const;
    FieldValidatorPtr requiredAndPattern(const QString& pattern, const QString& key) const;
    FieldValidatorPtr requiredAndRange(double min, qint64 max, const QString& key) const;
    QList<FieldValidatorPtr> dateMembers(const ValidationMessage& message) const;
    std::optional<ValidationMessage> run(Kind kind, const QString& text, const QString& message) const;

    const Clock& m_clock;
};

// The shared instance (system clock) for C++ callers such as the link opener.
AppValidators& appValidators();
