#pragma once
// The calculator page as QML sees it: the page-owned CalculatorForm's working values and bank
// flags as properties, one typed entry per kind of edit, the pickers, "calc" and its banners.

#include "foundation/presentation/models/field_states.h"
#include "foundation/routing/screen_registry.h"
#include "features/mortgage/mortgage_calculator/presentation/calculator_form.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class StackRouter;

class MortgageCalculatorPage : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the calculator page")
    Q_PROPERTY(QString bankName READ bankName NOTIFY valuesChanged)
    Q_PROPERTY(QString cityName READ cityName NOTIFY valuesChanged)
    Q_PROPERTY(QString agreementCityName READ agreementCityName NOTIFY valuesChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
public:
    // The ticks and switches of the page.
    enum Choice {
        Health, Property, Title, UnknownInterestRate, AgreementNotConcluded, DangerActivity, Coborrower,
        CoborrowerDangerActivity, WoodenElements, InsureFinishing, BuiltBefore1981, Townhouse,
    };
    Q_ENUM(Choice)
    // The flags of the chosen bank that decide which parts show.
    enum Shown {
        PercentBlock, Date, CityOfTheAgreement, TitleBlock, CoborrowerSwitch, DangerTick, WoodenTick, FinishingTick,
        BuiltBefore1981Tick, TownhouseTick,
    };
    Q_ENUM(Shown)

    MortgageCalculatorPage(CalculatorForm* form, StackRouter* router, QObject* parent = nullptr);

    QString bankName() const;
    QString cityName() const;
    QString agreementCityName() const;
    bool busy() const { return m_form && m_form->busy(); }

    Q_INVOKABLE QString text(CalculatorForm::Field field) const;
    Q_INVOKABLE void setText(CalculatorForm::Field field, const QString& text);
    Q_INVOKABLE QString errorOf(CalculatorForm::Field field) const;
    Q_INVOKABLE bool choice(Choice which) const;
    Q_INVOKABLE void setChoice(Choice which, bool on);
    Q_INVOKABLE bool shows(Shown which) const;
    // The same values as notifying properties, for bindings: a field's text and error, a tick's
    // `on`, a bank-dependent part's `shown`.
    Q_INVOKABLE FieldState* field(CalculatorForm::Field field) { return m_fields.at(field); }
    Q_INVOKABLE FieldState* tick(Choice which) { return m_ticks.at(which); }
    Q_INVOKABLE FieldState* part(Shown which) { return m_parts.at(which); }
    // GenderType as its number: 0 none, 1 male, 2 female.
    Q_INVOKABLE int gender(bool coborrower) const;
    Q_INVOKABLE void setGender(bool coborrower, int value);
    // PropertyType as its number (0 flat, 1 house, 2 townhouse), -1 for none.
    Q_INVOKABLE int propertyType() const;
    Q_INVOKABLE void setPropertyType(int value);

    Q_INVOKABLE void openBankPicker();
    Q_INVOKABLE void openCityPicker();
    Q_INVOKABLE void openAgreementCityPicker();
    Q_INVOKABLE void calculate();

    // The calculator route's page: its form over the app-wide holders and the visit's questionnaires.
    static ScreenBinding screenBinding();

signals:
    void valuesChanged();
    void busyChanged();
    // "calc" met a failing field: every shown field shows its message now.
    void showFieldErrors();

private:
    QPointer<CalculatorForm> m_form;
    QPointer<StackRouter> m_router;
    FieldStates m_fields;
    FieldStates m_ticks;
    FieldStates m_parts;
};
