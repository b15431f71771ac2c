#pragma once
// The validators of the app's form fields. Every getter builds a new validator whose messages are
// translated in the language current at that moment. Date rules read "today" from the clock.
//
// QML: the AppValidators singleton validates by getter name:
//   AppValidators.validate("phoneValidator", text)       -> message text, "" when valid
//   AppValidators.validateKey("phoneValidator", text)    -> translation key, "" when valid
//   AppValidators.validate("nameValid", text, qsTr("enter_name"))  (getters that take a message)

#include "app/utils/clock.h"
#include "app/utils/field_validators.h"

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

    // A new validator by getter name (message: for the getters that take one); null when unknown.
    FieldValidatorPtr byName(const QString& name, const QString& message = {}) const;
    static QStringList names();

    Q_INVOKABLE QString validate(const QString& validator, const QString& text, const QString& message = {}) const;
    Q_INVOKABLE QString validateKey(const QString& validator, const QString& text, const QString& message = {}) const;
    Q_INVOKABLE bool isValid(const QString& validator, const QString& text, const QString& message = {}) const;

private:
    FieldValidatorPtr required() const;
    FieldValidatorPtr requiredAndPattern(const QString& pattern, const QString& key) const;
    FieldValidatorPtr requiredAndRange(double min, qint64 max, const QString& key) const;
    QList<FieldValidatorPtr> dateMembers(const ValidationMessage& message) const;
    std::optional<ValidationMessage> run(const QString& validator, const QString& text, const QString& message) const;

    const Clock& m_clock;
};

// The shared instance (system clock) for C++ callers such as the link opener.
AppValidators& appValidators();
