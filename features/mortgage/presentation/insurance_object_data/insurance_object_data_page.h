#pragma once
// The insured-object step: the property's address picked from the address hints (its KLADR code
// names the city of the contract) and, when the register writes it otherwise, the EGRN address
// typed by hand. "further" stores both in the property record and the draft.

#include "foundation/presentation/models/field_states.h"
#include "foundation/presentation/widgets/text_controller.h"
#include "features/mortgage/presentation/mortgage_field_checks.h"
#include "features/mortgage/presentation/mortgage_step_navigation.h"
#include "features/product/domain/product_address_entity.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <optional>

class MortgageCommonDataCubit;
class MortgageDraftCubit;

class InsuranceObjectDataPage : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the insured-object step")
    // The KLADR address field's text; the address picker writes the chosen address here.
    Q_PROPERTY(TextController* cladrAddress READ cladrAddress CONSTANT)
    Q_PROPERTY(QString egrn READ egrn NOTIFY formChanged)
    Q_PROPERTY(bool differentEgrn READ differentEgrn NOTIFY formChanged)
public:
    enum Field { CladrAddress, Egrn };
    Q_ENUM(Field)

    InsuranceObjectDataPage(MortgageCommonDataCubit& data, MortgageDraftCubit& drafts, bool isDraft,
                            MortgageStepNavigation nav, QObject* parent = nullptr);

    TextController* cladrAddress() { return &m_cladrAddress; }
    QString egrn() const { return m_egrn; }
    bool differentEgrn() const { return m_differentEgrn; }
    QString cladr() const { return m_cladr; }

    Q_INVOKABLE void setEgrn(const QString& text);
    Q_INVOKABLE void setDifferentEgrn(bool on);
    Q_INVOKABLE QString errorOf(Field field) const;
    // The field's text and error as notifying properties, for bindings.
    Q_INVOKABLE FieldState* field(Field field) { return m_fields.at(field); }
    Q_INVOKABLE void openAddressPicker();
    // An address chosen in the hints (its title is already in the KLADR field).
    void chooseAddress(const ProductAddressEntity& address);
    Q_INVOKABLE void further();

    static ScreenBinding screenBinding();

signals:
    void formChanged();
    void showFieldErrors();

private:
    void touch();

    QPointer<MortgageCommonDataCubit> m_data;
    QPointer<MortgageDraftCubit> m_drafts;
    bool m_isDraft;
    MortgageStepNavigation m_nav;
    TextController m_cladrAddress;
    QString m_egrn;
    QString m_cladr;
    std::optional<ProductAddressEntity> m_cladrEntity;
    std::optional<ProductAddressEntity> m_egrnEntity;
    bool m_differentEgrn = false;
    FieldStates m_fields;
};
