#pragma once
// The travellers step's holder: the stored travellers, or one per birth date of the ages step;
// which one is the policyholder; whether every traveller has a name.
//
// The policyholder mark changes only when a traveller is saved, and it follows removals: it goes
// with the marked traveller and moves down when an earlier one goes.

#include "foundation/domain/cubit.h"
#include "foundation/domain/value_list_model.h"
#include "features/product/domain/product_travelers_state.h"

#include <QtQml/qqmlregistration.h>

struct ProductTravelerRow {
    Q_GADGET
    QML_VALUE_TYPE(productTravelerRow)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString birthDate MEMBER birthDate)
    // The card is marked (no name after a refused press of the button).
    Q_PROPERTY(bool error MEMBER error)
public:
    QString name; // the full name, or the placeholder while it is empty
    QString birthDate;
    bool error = false;
    bool operator==(const ProductTravelerRow&) const = default;
};

class ProductTravelersCubit : public CUBIT_BASE(Cubit<ProductTravelersState>) {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the travellers step's route")
    Q_PROPERTY(int count READ count NOTIFY viewChanged)
    Q_PROPERTY(bool canAdd READ canAdd NOTIFY viewChanged)
    Q_PROPERTY(ValueListModelBase* rows READ rows CONSTANT)
public:
    // Starts from the stored state, else from the birth dates.
    ProductTravelersCubit(std::optional<ProductTravelersState> stored, const QStringList& birthDates,
                          QObject* parent = nullptr);

    // One traveller per date, in order, to be named.
    static QList<ProductTravelerEntity> initialTravelers(const QStringList& birthDates);
    // The stored travellers after the dates changed: a traveller keeps its data while its date is
    // listed (each date serves one traveller), the other dates get new travellers; the mark
    // follows its traveller or goes.
    static ProductTravelersState rebuiltFromDates(const ProductTravelersState& stored, const QStringList& birthDates);
    static bool allNamed(const QList<ProductTravelerEntity>& travelers);

    // With an index the traveller there is replaced, else one is appended. A traveller marked as
    // the policyholder takes the mark from every other one; an unmarked one saved at the marked
    // index clears it.
    void updateTravelers(std::optional<int> index, ProductTravelerEntity traveler);
    void addInsured(int index);
    void removeInsured();
    Q_INVOKABLE void removeTraveler(int index);
    // Whether a traveller's screen offers the policyholder switch (index none: a new traveller).
    bool showSwitch(std::optional<int> index) const;
    // The list's button pressed: false marks the unnamed cards.
    bool checkNames();
    QStringList birthDates() const;

    int count() const { return int(state().travelers.size()); }
    bool canAdd() const { return count() < ProductTravelersState::maxTravelers; }
    ValueListModelBase* rows() { return &m_rows; }

signals:
    void viewChanged();

protected:
    bool emitState(ProductTravelersState next) override;
    void publish(const ProductTravelersState& previous) override;

private:
    bool m_marking = false;
    ValueListModel<ProductTravelerRow> m_rows;
};
