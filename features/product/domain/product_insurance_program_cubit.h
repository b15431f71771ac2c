/*
 * Declares the program step's holder and the card row it lists for each catalogue entry. The
 * holder starts from a given state, loads the catalogue through the repository only when it holds
 * none, and turns every state into rows whose isSelected marks the chosen index. QML reads
 * loading, hasData and rows, which are refreshed on viewChanged, and it receives loadFailed with
 * the error's message.
 */
#pragma once
// The program step's holder: the catalogue (loaded unless the draft stores it, choice included)
// and the chosen program.

#include "foundation/domain/cubit.h"
#include "foundation/domain/value_list_model.h"
#include "features/product/domain/product_insurance_program_state.h"
#include "features/product/domain/product_repository.h"

#include <QtQml/qqmlregistration.h>

#include <memory>

struct ProductProgramRow {
    Q_GADGET
    QML_VALUE_TYPE(productProgramRow)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString subtitle MEMBER subtitle)
    Q_PROPERTY(QStringList description MEMBER description)
    Q_PROPERTY(bool isSelected MEMBER isSelected)
public:
    QString title;
    QString subtitle;
    QStringList description;
    bool isSelected = false;
    bool operator==(const ProductProgramRow&) const = default;
};

class ProductInsuranceProgramCubit : public CUBIT_BASE(Cubit<ProductInsuranceProgramState>) {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the program step's route")
    Q_PROPERTY(bool loading READ loading NOTIFY viewChanged)
    Q_PROPERTY(bool hasData READ hasData NOTIFY viewChanged)
    Q_PROPERTY(ValueListModelBase* rows READ rows CONSTANT)
public:
    ProductInsuranceProgramCubit(std::shared_ptr<ProductRepository> repository, ProductInsuranceProgramState initial,
                                 QObject* parent = nullptr);

    QCoro::Task<> getPrograms();
    // Sets the index, title and type together, and only in the data case; tapCard supplies all
    // three from one catalogue entry.
    void setValues(int index, const QString& title, ProductProgramType type);
    // A tap on the card at `index`.
    Q_INVOKABLE void tapCard(int index);

    bool loading() const { return unionCase<UnionLoading>(state()) != nullptr; }
    bool hasData() const { return unionCase<ProductInsuranceProgramData>(state()) != nullptr; }
    // A program is chosen.
    bool chosen() const;
    ValueListModelBase* rows() { return &m_rows; }

signals:
    void viewChanged();
    // Raised once for each failed load, after the failure state is emitted.
    void loadFailed(const QString& message);

protected:
    void publish(const ProductInsuranceProgramState& previous) override;

private:
    std::shared_ptr<ProductRepository> m_repository;
    // Rebuilt whole by publish, with one row per catalogue entry.
    ValueListModel<ProductProgramRow> m_rows;
    bool m_fetching = false; // this holder's request runs
};
