/*
 * Keeps the chosen profession text on the form and writes the row, class, profession and label
 * into the purpose holder. `classOf` maps rows 0 to 2 straight to a class, and the work row
 * through the profession list read once from the asset. `tapRow` and `chooseProfession` update the
 * holder as the user acts; `further` checks its state and saves it with the sum step as the next
 * page.
 */
#include "features/product/presentation/steps/product_purpose_of_the_trip_form.h"

#include "foundation/localization/localization.h"
#include "features/product/product_routes.h"
#include "features/product/presentation/widgets/product_modals.h"

ProductPurposeOfTheTripForm::ProductPurposeOfTheTripForm(ProductPurposeOfTheTripCubit& cubit, ProductStepSave save,
                                                         QList<ProductProfessionEntity> professions, QObject* parent)
    : QObject(parent), m_cubit(&cubit), m_save(std::move(save)), m_professions(std::move(professions)),
      m_profession(cubit.state().valueTextForm) {
    // Row i takes the label "purpose_of_the_trip.(i+1)", so the work row (3) carries label 4.
    for (int i = 1; i <= 4; ++i) m_labels << translate(QStringLiteral("purpose_of_the_trip.%1").arg(i));
}

QList<ProductProfessionEntity> ProductPurposeOfTheTripForm::loadProfessions(const QString& path) {
    try {
        return ProductProfessionEntity::read(path);
    } catch (const std::exception& e) {
        // An unreadable asset gives no professions. Every profession then has class `none`, and
        // `further` refuses the work row.
        qWarning("professions not read: %s", e.what());
        return {};
    }
}

QStringList ProductPurposeOfTheTripForm::professionNames() const {
    QStringList names;
    for (const auto& p : m_professions) names << p.textRu;
    return names;
}

ProductPurposeOfTheTripType ProductPurposeOfTheTripForm::classOf(int index, const QString& profession) const {
    switch (index) {
    case 0: return ProductPurposeOfTheTripType::clsTourism;
    case 1: return ProductPurposeOfTheTripType::clsLearning;
    case 2: return ProductPurposeOfTheTripType::clsResidencePermit;
    case workRow:
        if (profession.isEmpty()) return ProductPurposeOfTheTripType::none;
        // An exact text match is required and the first match wins; an unknown text gives `none`.
        for (const auto& p : m_professions)
            if (p.textRu == profession) return ProductPurposeOfTheTrip::getTypeFromString(p.numberProfession);
        return ProductPurposeOfTheTripType::none;
    default: return ProductPurposeOfTheTripType::none;
    }
}

void ProductPurposeOfTheTripForm::tapRow(int index) {
    if (!m_cubit || index < 0 || index >= m_labels.size()) return;
    // Only the work row carries the profession; any other row stores an empty one.
    const QString p = index == workRow ? m_profession : QString();
    // An index outside the labels was already ignored above.
    m_cubit->setValues(classOf(index, p), p, index, m_labels[index]);
}

void ProductPurposeOfTheTripForm::openProfessionPicker() {
    // The picker may answer after the form is gone, so it reports through a guarded pointer.
    QPointer<ProductPurposeOfTheTripForm> self(this);
    showSearchProductAppealTypePicker(m_profession, professionNames(), [self](const std::optional<QString>& choice) {
        if (self) self->chooseProfession(choice ? QVariant(*choice) : QVariant());
    }, translate(QStringLiteral("profession")));
}

void ProductPurposeOfTheTripForm::chooseProfession(const QVariant& choice) {
    // Null and "" both mean no profession; the notify fires only on a real change.
    const QString c = choice.isNull() ? QString() : choice.toString();
    if (c != m_profession) {
        m_profession = c;
        emit professionChanged();
    }
    if (!m_cubit) return;
    // The class is recomputed for the row already chosen. With no row chosen, the index is -1 and
    // the class is `none`. An empty profession is stored as absent.
    const int index = m_cubit->state().selectedIndex.value_or(-1);
    m_cubit->setValues(classOf(index, c), c.isEmpty() ? std::nullopt : std::optional<QString>(c));
}

bool ProductPurposeOfTheTripForm::further() {
    if (!m_cubit) return false;
    const ProductPurposeOfTheTripState& s = m_cubit->state();
    if (!s.selectedIndex) {
        ProductStepSave::showError(QStringLiteral("select_the_purpose_of_the_trip"));
        return false;
    }
    // The work row needs a profession whose class is known; other rows pass without one.
    if (*s.selectedIndex == workRow
        && (m_profession.isEmpty() || s.productPurposeOfTheTripType == ProductPurposeOfTheTripType::none)) {
        ProductStepSave::showError(QStringLiteral("invalid_selected_profession"));
        return false;
    }
    ProductDraftUpdate update;
    update.productPurposeOfTheTripState = s;
    // The holder's whole state is stored, and the sum step opens as a new, non-draft step.
    m_save.save(update, ProductSumInsuredRoute({.isDraft = false}));
    return true;
}

#include "moc_product_purpose_of_the_trip_form.cpp"
