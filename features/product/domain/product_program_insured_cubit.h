#pragma once
// The additional-risks step's holder: the risks (loaded unless the draft stores a non-empty list),
// each switched on or off, with one amount or several sports chosen. The amounts are shown with
// the currency sign of the sum step; the sign never reaches the stored amount.

#include "foundation/domain/cubit.h"
#include "foundation/domain/value_list_model.h"
#include "features/product/domain/product_program_insured_state.h"
#include "features/product/domain/product_repository.h"

#include <QtQml/qqmlregistration.h>

#include <memory>

// One risk card.
struct ProductRiskRow {
    Q_GADGET
    QML_VALUE_TYPE(productRiskRow)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString tagline MEMBER tagline)
    // An asset path ("res/...") or a network address.
    Q_PROPERTY(QString image MEMBER image)
    Q_PROPERTY(bool isSwitch MEMBER isSwitch)
    Q_PROPERTY(bool multiSelect MEMBER multiSelect)
    // The value field's text.
    Q_PROPERTY(QString shown MEMBER shown)
public:
    QString title;
    QString tagline;
    QString image;
    bool isSwitch = false;
    bool multiSelect = false;
    QString shown;
    bool operator==(const ProductRiskRow&) const = default;
};

class ProductProgramInsuredCubit : public CUBIT_BASE(Cubit<ProductProgramInsuredState>) {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the additional-risks step's route")
    Q_PROPERTY(bool loading READ loading NOTIFY viewChanged)
    Q_PROPERTY(bool hasData READ hasData NOTIFY viewChanged)
    // Switched-on fields show their messages (after a refused press of the button).
    Q_PROPERTY(bool showErrors READ showErrors NOTIFY viewChanged)
    Q_PROPERTY(ValueListModelBase* rows READ rows CONSTANT)
public:
    ProductProgramInsuredCubit(std::shared_ptr<ProductRepository> repository, ProductProgramInsuredState initial,
                               QString currencySign = {}, QObject* parent = nullptr);

    QCoro::Task<> fetchProgramsInsured(bool inRussia);
    Q_INVOKABLE void switchProgram(int index);
    Q_INVOKABLE void setItemValue(int index, const QString& text);
    void addInsuredItems(int index, const QList<ProductProgramInsuredValueEntity>& values);

    // The amount picker's entries of the risk at `index`, with the sign; English texts when the
    // interface is not Russian.
    Q_INVOKABLE QStringList pickerItems(int index) const;
    // What the amount picker reported (null arrives as ""): stored without the sign, trimmed.
    Q_INVOKABLE void pickAmount(int index, const QString& choice);
    // The value field's text of a risk.
    QString shownValue(const ProductProgramInsuredEntity& risk) const;
    // Every switched-on risk has a choice; otherwise the fields show their messages.
    bool validate();

    bool loading() const { return unionCase<UnionLoading>(state()) != nullptr; }
    bool hasData() const { return unionCase<ProductProgramInsuredData>(state()) != nullptr; }
    bool showErrors() const { return m_showErrors; }
    const QString& currencySign() const { return m_sign; }
    ValueListModelBase* rows() { return &m_rows; }

signals:
    void viewChanged();
    void loadFailed(const QString& message);

protected:
    void publish(const ProductProgramInsuredState& previous) override;

private:
    // Emits a copy of the data with the risk at index changed; nothing outside the data or the list.
    template <class Change>
    void change(int index, Change&& f);
    // "15 000" with its blanks gone reads as a number.
    static bool isAmount(const QString& text);

    std::shared_ptr<ProductRepository> m_repository;
    QString m_sign;
    bool m_showErrors = false;
    bool m_fetching = false; // this holder's request runs
    ValueListModel<ProductRiskRow> m_rows;
};
