/*
 * Holds the additional risks of one step as a union state of loading, failure or data, loads them
 * from the repository at most once per holder, and turns each edit into a new data state. publish
 * rebuilds the card rows of the list model from the data and notifies the view; the constructor
 * calls it once so the rows match the initial state. The currency sign is added to amounts only on
 * the way to the view and is taken out again from a picked amount.
 */
#include "features/product/domain/product_program_insured_cubit.h"

#include "foundation/domain/holder_call.h"
#include "foundation/localization/localization.h"

ProductProgramInsuredCubit::ProductProgramInsuredCubit(std::shared_ptr<ProductRepository> repository,
                                                       ProductProgramInsuredState initial, QString currencySign,
                                                       QObject* parent)
    : Cubit(std::move(initial), parent), m_repository(std::move(repository)), m_sign(std::move(currencySign)) {
    publish(state());
}

QCoro::Task<> ProductProgramInsuredCubit::fetchProgramsInsured(bool inRussia) {
    // A stored `loading` is no request of this holder: it loads again.
    if (isClosed() || m_fetching) co_return;
    // A data state with at least one risk is kept; an empty list loads again.
    if (const auto* d = unionCase<ProductProgramInsuredData>(state()); d && !d->programs.isEmpty()) co_return;
    m_fetching = true;
    emitState(ProductProgramInsuredState{UnionLoading{}});
    auto call = runCall(this, QStringLiteral("ProductRepository.fetchProgramsInsured"),
                        m_repository->fetchProgramsInsured(inRussia));
    auto r = co_await call;
    if (r.dropped()) co_return;
    m_fetching = false;
    if (r.error) {
        const ErrorModel model = *r.error;
        emitState(ProductProgramInsuredState{UnionFailure{model}});
        // A failure is both kept in the state and reported through loadFailed with its message.
        emit loadFailed(model.message);
        co_return;
    }
    emitState(ProductProgramInsuredState{ProductProgramInsuredData{*r.value}});
}

template <class Change>
void ProductProgramInsuredCubit::change(int index, Change&& f) {
    const auto* d = unionCase<ProductProgramInsuredData>(state());
    // A state without data or an index outside the list changes nothing.
    if (!d || index < 0 || index >= d->programs.size()) return;
    ProductProgramInsuredData next = *d;
    f(next.programs[index]);
    emitState(ProductProgramInsuredState{next});
}

void ProductProgramInsuredCubit::switchProgram(int index) {
    change(index, [](ProductProgramInsuredEntity& risk) {
        // Switching off clears both kinds of choice, so a risk that is off has nothing chosen.
        if (risk.isSwitch) {
            risk.selectedValue.clear();
            risk.selectedInsuredValues.clear();
        }
        risk.isSwitch = !risk.isSwitch;
    });
}

void ProductProgramInsuredCubit::setItemValue(int index, const QString& text) {
    change(index, [&](ProductProgramInsuredEntity& risk) { risk.selectedValue = text; });
}

void ProductProgramInsuredCubit::addInsuredItems(int index, const QList<ProductProgramInsuredValueEntity>& values) {
    change(index, [&](ProductProgramInsuredEntity& risk) { risk.selectedInsuredValues = values; });
}

// Example: "15 000" becomes "15000" and reads as a number. "Ski" and "" do not.
bool ProductProgramInsuredCubit::isAmount(const QString& text) {
    QString digits = text;
    digits.remove(QLatin1Char(' '));
    bool ok = false;
    digits.toDouble(&ok);
    return ok;
}

QStringList ProductProgramInsuredCubit::pickerItems(int index) const {
    const auto* d = unionCase<ProductProgramInsuredData>(state());
    if (!d || index < 0 || index >= d->programs.size()) return {};
    const bool russian = Localization::instance().locale() == QStringLiteral("ru");
    QStringList items;
    for (const auto& v : d->programs[index].values) {
        // The amount test reads the Russian text even when the English one is shown. Example:
        // textRu "15 000" with sign "€" gives "15 000 €". Sports always show their Russian text
        // with no sign.
        if (isAmount(v.textRu)) items << (russian ? v.textRu : v.textEng) + QLatin1Char(' ') + m_sign;
        else items << v.textRu;
    }
    return items;
}

void ProductProgramInsuredCubit::pickAmount(int index, const QString& choice) {
    QString text = choice;
    // Example: "15 000 €" with sign "€" becomes "15 000 " and then "15 000". With no sign the text
    // is only trimmed.
    if (!m_sign.isEmpty()) text.remove(m_sign);
    setItemValue(index, text.trimmed());
}

QString ProductProgramInsuredCubit::shownValue(const ProductProgramInsuredEntity& risk) const {
    // A multi-choice risk shows the Russian names of the chosen sports, such as "Ski, Diving".
    if (risk.multiSelect) {
        QStringList names;
        for (const auto& v : risk.selectedInsuredValues) names << v.textRu;
        return names.join(QStringLiteral(", "));
    }
    return isAmount(risk.selectedValue) ? risk.selectedValue + QLatin1Char(' ') + m_sign : risk.selectedValue;
}

bool ProductProgramInsuredCubit::validate() {
    const auto* d = unionCase<ProductProgramInsuredData>(state());
    if (!d) return false;
    bool valid = true;
    for (const auto& risk : d->programs)
        if (risk.isSwitch && shownValue(risk).isEmpty()) valid = false;
    // Once set, showErrors stays on, so viewChanged is emitted only for the first refusal.
    if (!m_showErrors) {
        m_showErrors = true;
        emit viewChanged();
    }
    return valid;
}

void ProductProgramInsuredCubit::publish(const ProductProgramInsuredState& previous) {
    Q_UNUSED(previous);
    QList<ProductRiskRow> rows;
    if (const auto* d = unionCase<ProductProgramInsuredData>(state()))
        for (const auto& risk : d->programs) {
            // A non-empty asset path wins over the network address.
            const QString image = risk.mockAssetPath && !risk.mockAssetPath->isEmpty() ? *risk.mockAssetPath : risk.imageUrl;
            rows << ProductRiskRow{risk.title, risk.tagline, image, risk.isSwitch, risk.multiSelect, shownValue(risk)};
        }
    m_rows.setItems(std::move(rows));
    emit viewChanged();
}

#include "moc_product_program_insured_cubit.cpp"
