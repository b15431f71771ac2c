#pragma once
// The single-choice category chips of one map screen.

#include "foundation/domain/cubit.h"
#include "features/map/domain/filter_repository.h"
#include "features/map/domain/filter_state.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <memory>

class FilterChipModel;

class FilterCubit : public CUBIT_BASE(Cubit<FilterState>) {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the map screens")
    // The chip bar shows once the list has loaded.
    Q_PROPERTY(bool ready READ ready NOTIFY stateChanged)
    Q_PROPERTY(QAbstractListModel* chips READ chips CONSTANT)
public:
    explicit FilterCubit(std::shared_ptr<FilterRepository> repository, QObject* parent = nullptr);
    ~FilterCubit() override;

    // Loads the chips and makes "Все" active; refused while a load is waiting.
    QCoro::Task<> fetchFilters();
    Q_INVOKABLE void startFetchFilters() { fetchFilters(); }
    // Makes `filter` the only active chip.
    void updateFilter(const FilterEntity& filter);
    // Chip by its row in `sourceList` (the chip bar's taps).
    Q_INVOKABLE void updateFilterAt(int row);
    // Back to "Все".
    Q_INVOKABLE void resetFilter();

    bool ready() const { return state().asyncSnapshot.hasData(); }
    QAbstractListModel* chips() const;

private:
    std::shared_ptr<FilterRepository> m_repository;
    FilterChipModel* m_chips;
};

// The chips for QML: title, icons as picture URLs, active flag.
class FilterChipModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { TitleRole = Qt::UserRole + 1, TypeRole, ActiveIconRole, InactiveIconRole, ActiveRole, HasIconRole };
    explicit FilterChipModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

    void setState(const FilterState& state);
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_chips.size()); }
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<FilterEntity> m_chips;
    QList<bool> m_active;
};
