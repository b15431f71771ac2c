/*
 * Loads the program catalogue once per holder, keeps the chosen program and mirrors both into card
 * rows. getPrograms moves the state from loading to data or failure. tapCard and setValues change
 * the choice only in the data case. publish rebuilds the rows after each state and once on
 * construction.
 */
#include "features/product/domain/product_insurance_program_cubit.h"

#include "foundation/domain/holder_call.h"

ProductInsuranceProgramCubit::ProductInsuranceProgramCubit(std::shared_ptr<ProductRepository> repository,
                                                           ProductInsuranceProgramState initial, QObject* parent)
    : Cubit(std::move(initial), parent), m_repository(std::move(repository)) {
    // Builds the rows for the initial state, such as a catalogue stored with the draft, before any
    // state is emitted.
    publish(state());
}

QCoro::Task<> ProductInsuranceProgramCubit::getPrograms() {
    // A stored `loading` is no request of this holder: it loads again.
    if (isClosed() || hasData() || m_fetching) co_return;
    m_fetching = true;
    // A failed load can be tried again: the failure case holds no data, so the next call passes
    // the guard.
    emitState(ProductInsuranceProgramState{UnionLoading{}});
    auto call = runCall(this, QStringLiteral("ProductRepository.fetchPrograms"), m_repository->fetchPrograms());
    auto r = co_await call;
    if (r.dropped()) co_return;
    m_fetching = false;
    if (r.error) {
        const ErrorModel model = *r.error;
        emitState(ProductInsuranceProgramState{UnionFailure{model}});
        emit loadFailed(model.message);
        co_return;
    }
    ProductInsuranceProgramData data;
    // A fresh catalogue starts with no selection, an empty title and type none.
    data.programs = *r.value;
    emitState(ProductInsuranceProgramState{data});
}

void ProductInsuranceProgramCubit::setValues(int index, const QString& title, ProductProgramType type) {
    const auto* d = unionCase<ProductInsuranceProgramData>(state());
    if (!d) return;
    ProductInsuranceProgramData next = *d;
    next.selectedIndex = index;
    next.program = title;
    next.programType = type;
    emitState(ProductInsuranceProgramState{next});
}

void ProductInsuranceProgramCubit::tapCard(int index) {
    const auto* d = unionCase<ProductInsuranceProgramData>(state());
    // An index outside the catalogue is ignored.
    if (!d || index < 0 || index >= d->programs.size()) return;
    const ProductProgramEntity program = d->programs[index];
    setValues(index, program.title, program.programType);
}

bool ProductInsuranceProgramCubit::chosen() const {
    const auto* d = unionCase<ProductInsuranceProgramData>(state());
    return d && d->selectedIndex.has_value();
}

void ProductInsuranceProgramCubit::publish(const ProductInsuranceProgramState& previous) {
    Q_UNUSED(previous);
    QList<ProductProgramRow> rows;
    if (const auto* d = unionCase<ProductInsuranceProgramData>(state()))
        for (int i = 0; i < d->programs.size(); ++i) {
            const auto& p = d->programs[i];
            // Comparing the optional index with i is false for every row when nothing is chosen.
            rows << ProductProgramRow{p.title, p.subtitle, p.description, d->selectedIndex == i};
        }
    m_rows.setItems(std::move(rows));
    emit viewChanged();
}

#include "moc_product_insurance_program_cubit.cpp"
