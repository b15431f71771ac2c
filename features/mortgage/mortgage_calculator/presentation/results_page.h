#pragma once
// The results page: the preliminary prices with their total and warnings, and the short contact
// form whose calculation request goes to the managers. The form's values live as long as the page;
// the success page opens only once the request went through.

#include "foundation/presentation/models/field_states.h"
#include "foundation/domain/value_list_model.h"
#include "foundation/routing/screen_registry.h"

#include <QObject>
#include <qcoro/qcorotask.h>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <optional>

class FeedbackCubit;
class InsurancePrecalculationCubit;
class MortgageCommonDataCubit;
class StackRouter;

struct MortgagePriceRow {
    Q_GADGET
    QML_VALUE_TYPE(mortgagePriceRow)
    Q_PROPERTY(QString labelKey MEMBER labelKey)
    Q_PROPERTY(QString price MEMBER price)
public:
    QString labelKey;
    QString price; // formatted
    bool operator==(const MortgagePriceRow&) const = default;
};

class MortgageResultsPage : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the results page")
    Q_PROPERTY(Block block READ block NOTIFY pricesChanged)
    Q_PROPERTY(ValueListModelBase* rows READ rows CONSTANT)
    Q_PROPERTY(QString total READ total NOTIFY pricesChanged)
    Q_PROPERTY(bool propertyInspection READ propertyInspection NOTIFY pricesChanged)
    Q_PROPERTY(bool needMedical READ needMedical NOTIFY pricesChanged)
    Q_PROPERTY(bool sending READ sending NOTIFY sendingChanged)
    // Every calculated life-and-health and property price allows issuing the policy online.
    Q_PROPERTY(bool canDrawUpOnline READ canDrawUpOnline NOTIFY pricesChanged)
public:
    enum Field { FullName, Email, Phone, Comment };
    Q_ENUM(Field)
    // What the pre-calculation block shows.
    enum Block { Prices, Waiting, Notice };
    Q_ENUM(Block)

    MortgageResultsPage(MortgageCommonDataCubit& data, InsurancePrecalculationCubit& precalculation,
                        FeedbackCubit* feedback, StackRouter* router, QObject* parent = nullptr,
                        bool forcedNoOnlineDrawup = false);

    Block block() const;
    ValueListModelBase* rows() { return &m_rows; }
    QString total() const;
    bool propertyInspection() const;
    bool needMedical() const;
    bool sending() const;
    bool canDrawUpOnline() const;

    Q_INVOKABLE QString text(Field field) const;
    Q_INVOKABLE void setText(Field field, const QString& text);
    // The check of a field, empty when it passes.
    Q_INVOKABLE QString errorOf(Field field) const;
    // The field's text and error as notifying properties, for bindings.
    Q_INVOKABLE FieldState* field(Field field) { return m_fields.at(field); }
    // "submit_an_application": checks the form, then sends the request once.
    Q_INVOKABLE void submit();
    // "draw_up_online": the purchase steps, from the application step.
    Q_INVOKABLE void drawUpOnline();

    static ScreenBinding screenBinding();

signals:
    void formChanged();
    void pricesChanged();
    void sendingChanged();
    void showFieldErrors();

private:
    QCoro::Task<> send();
    void refreshPrices();

    QPointer<MortgageCommonDataCubit> m_data;
    QPointer<InsurancePrecalculationCubit> m_precalculation;
    bool m_forcedNoOnlineDrawup = false;
    QPointer<FeedbackCubit> m_feedback;
    QPointer<StackRouter> m_router;
    ValueListModel<MortgagePriceRow> m_rows;
    QString m_fullName;
    QString m_email;
    QString m_phone;
    std::optional<QString> m_comment; // absent until the field is edited
    FieldStates m_fields;
};
