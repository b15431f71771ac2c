#pragma once
// The first purchase step: what was calculated, then the last facts the back office needs (blood
// pressure; area, build year and the property questionnaire). "further" stores them in the shared
// data and the draft, runs the pre-calculation again and follows its answer. A failed
// pre-calculation keeps the step with its error and a retry; only a refusal of online issue goes
// back to the results page.

#include "foundation/presentation/models/field_states.h"
#include "foundation/routing/page_route_info.h"
#include "foundation/routing/screen_registry.h"
#include "libs/base/clock.h"
#include "foundation/utils/field_validators.h"
#include "features/mortgage/mortgage_calculator/domain/mortgage_common_data_state.h"
#include "features/mortgage/presentation/mortgage_field_checks.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

class InsurancePrecalculationCubit;
class MortgageCommonDataCubit;
class MortgageDraftCubit;
class QuestionsListCubit;

class MortgageApplicationPage : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the application step")
    Q_PROPERTY(QString bankInfo READ bankInfo CONSTANT)
    Q_PROPERTY(QString insuranceObject READ insuranceObject CONSTANT)
    Q_PROPERTY(QString healthInfo READ healthInfo CONSTANT)
    Q_PROPERTY(QString propertyTypeName READ propertyTypeName CONSTANT)
    Q_PROPERTY(bool showsHealth READ showsHealth CONSTANT)
    Q_PROPERTY(bool showsProperty READ showsProperty CONSTANT)
    // Only digits and "/" can be typed when life and health is all that is insured.
    Q_PROPERTY(bool pressureDigitsOnly READ pressureDigitsOnly CONSTANT)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
public:
    enum Field { BloodPressure, Area, BuildYear };
    Q_ENUM(Field)

    using Open = std::function<void(PageRouteInfo)>;
    MortgageApplicationPage(MortgageCommonDataCubit& data, MortgageDraftCubit& drafts,
                            InsurancePrecalculationCubit& precalculation, QuestionsListCubit* questions, Open open,
                            Clock& clock, QObject* parent = nullptr);

    QString bankInfo() const;
    QString insuranceObject() const;
    QString healthInfo() const;
    QString propertyTypeName() const;
    bool showsHealth() const;
    bool showsProperty() const;
    bool pressureDigitsOnly() const { return m_type == MortgageType::health; }
    bool busy() const;
    QString error() const { return m_error; }
    MortgageType mortgageType() const { return m_type; }
    QuestionsListCubit* questions() const { return m_questions; }

    Q_INVOKABLE QString text(Field field) const;
    Q_INVOKABLE void setText(Field field, const QString& text);
    // The translated message of the first failing check; empty when it passes.
    Q_INVOKABLE QString errorOf(Field field) const;
    // The field's text and error as notifying properties, for bindings.
    Q_INVOKABLE FieldState* field(Field field) { return m_fields.at(field); }
    // "further" (also the retry after a failed pre-calculation).
    Q_INVOKABLE void further();
    // The same, awaited (tests).
    QCoro::Task<> proceed();

    static ScreenBinding screenBinding();

signals:
    void formChanged();
    void busyChanged();
    void errorChanged();
    void showFieldErrors();

private:
    std::optional<ValidationMessage> check(Field field) const;
    QCoro::Task<std::optional<bool>> precalculate();
    void setError(const QString& error);

    QPointer<MortgageCommonDataCubit> m_data;
    QPointer<MortgageDraftCubit> m_drafts;
    QPointer<InsurancePrecalculationCubit> m_precalculation;
    QPointer<QuestionsListCubit> m_questions;
    Open m_open;
    Clock& m_clock;
    MortgageCommonDataState m_opened;
    MortgageType m_type = MortgageType::unkown;
    QString m_bloodPressure;
    QString m_area;
    QString m_buildYear;
    QString m_error;
    bool m_running = false;
    FieldStates m_fields;
};
