#pragma once
// The registration data step: the policy period and the loan agreement's number and date. The
// policy starts within the next 60 days (local calendar dates) and not before the loan agreement;
// its end is one year less a day after the start, worked out again on "further".

#include "foundation/presentation/models/field_states.h"
#include "libs/base/clock.h"
#include "features/mortgage/presentation/mortgage_field_checks.h"
#include "features/mortgage/presentation/mortgage_step_navigation.h"

#include <QDate>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <optional>

class MortgageCommonDataCubit;
class MortgageDraftCubit;

// The field checks (readDate, startOfPolicy, ...) are with the mortgage's other checks.
namespace RegistrationDataRules {
// The policy end for that start; `current` when the start is no date.
QString endOf(const QString& start, const QString& current);
} // namespace RegistrationDataRules

class RegistrationDataPage : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the registration data step")
public:
    enum Field { StartOfPolicy, EndOfPolicy, LoanAgreementNumber, LoanAgreementDate };
    Q_ENUM(Field)

    RegistrationDataPage(MortgageCommonDataCubit& data, MortgageDraftCubit& drafts, bool isDraft,
                         MortgageStepNavigation nav, Clock& clock, QObject* parent = nullptr);

    bool isDraft() const { return m_isDraft; }

    Q_INVOKABLE QString text(Field field) const;
    Q_INVOKABLE void setText(Field field, const QString& text);
    // The translated message of the first failing check; empty when it passes.
    Q_INVOKABLE QString errorOf(Field field) const;
    // The field's text and error as notifying properties, for bindings.
    Q_INVOKABLE FieldState* field(Field field) { return m_fields.at(field); }
    // The start field lost the focus: the end follows it.
    Q_INVOKABLE void startOfPolicyLeft();
    Q_INVOKABLE void further();

    static ScreenBinding screenBinding();

signals:
    void formChanged();
    void showFieldErrors();

private:
    std::optional<QString> check(Field field) const;
    QString& slot(Field field);
    void touch();

    QPointer<MortgageCommonDataCubit> m_data;
    QPointer<MortgageDraftCubit> m_drafts;
    bool m_isDraft;
    MortgageStepNavigation m_nav;
    Clock& m_clock;
    QString m_texts[4];
    FieldStates m_fields;
};
