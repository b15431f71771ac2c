/*
 * Keeps the dates step's three texts in an array indexed by Field, apart from the cubit until the
 * button passes. Edits go through setText, and touch bumps the revision and emits changed so QML
 * rereads texts, errors and visibility. errorOf runs the validators on demand and stores nothing.
 * The cubit's kindChanged reaches onKind, which blanks the dates for a new kind. further copies
 * the texts into the cubit only when every field passes, then writes the cubit's state into the
 * draft through the save object.
 */
#include "features/product/presentation/steps/product_travel_dates_form.h"

#include "foundation/localization/localization.h"
#include "features/product/product_routes.h"

namespace {
// Gives the validator's message text, or an empty string when the text is accepted.
QString first(const FieldValidatorPtr& validator, const QString& text) {
    const auto message = validator->validate(text);
    return message ? message->text : QString();
}
} // namespace

ProductTravelDatesForm::ProductTravelDatesForm(ProductTravelDatesCubit& cubit, ProductStepSave save, bool inRussia,
                                               Clock& clock, QObject* parent)
    : QObject(parent), m_cubit(&cubit), m_save(std::move(save)), m_inRussia(inRussia), m_clock(clock),
      m_validators(clock), m_kind(cubit.state().policyParametersType) {
    m_texts[Start] = cubit.state().startDate;
    m_texts[End] = cubit.state().endDate;
    m_texts[Days] = cubit.state().countDay;
    connect(&cubit, &ProductTravelDatesCubit::kindChanged, this, &ProductTravelDatesForm::onKind);
}

QString ProductTravelDatesForm::textOf(int field) const {
    // A field outside the enum reads as empty instead of indexing past the array.
    return field >= Start && field <= Days ? m_texts[field] : QString();
}

void ProductTravelDatesForm::touch() {
    // The revision is the single changing value QML binds to. Every change to texts, kind or
    // showErrors goes through here.
    ++m_revision;
    emit changed();
}

bool ProductTravelDatesForm::endVisible() const {
    if (m_kind == PolicyParametersType::single) return true;
    const QString start = m_texts[Start];
    // For several trips, the end stays hidden until the start passes both the mask and the
    // contract-start check.
    return !m_validators.dateMask()->validate(start) && !m_validators.contractStartDate()->validate(start);
}

void ProductTravelDatesForm::setText(int field, const QString& text) {
    // Unchanged text returns early, so no changed signal is emitted.
    if (field < Start || field > Days || m_texts[field] == text) return;
    m_texts[field] = text;
    // Only a days edit calls fillEnd; an edit of the start does not refill the end.
    if (field == Days) fillEnd();
    touch();
}

QString ProductTravelDatesForm::yearEnd(const QString& start) {
    const QDate date = QDate::fromString(start, QStringLiteral("dd.MM.yyyy"));
    // Adds 364 days. When the span holds no 29 February, the end falls on the day before the
    // start's date one year later.
    return date.isValid() ? date.addDays(yearSpan).toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

void ProductTravelDatesForm::fillEnd() {
    const QString start = m_texts[Start];
    // The end is filled only for several trips, and only with a start that passes the mask and a
    // non-empty days text. The number of days itself does not set the end.
    if (start.isEmpty() || m_validators.dateMask()->validate(start) || m_texts[Days].isEmpty()
        || m_kind != PolicyParametersType::multiple)
        return;
    m_texts[End] = yearEnd(start);
}

QString ProductTravelDatesForm::errorOf(int field) const {
    switch (field) {
    case Start: return first(m_validators.contractStartDate(), m_texts[Start]);
    case End: return endVisible() ? first(m_validators.contractEndDate(m_texts[Start]), m_texts[End]) : QString();
    case Days: {
        // The days field is checked only for several trips.
        if (m_kind != PolicyParametersType::multiple) return {};
        const QString required = first(m_validators.empty(), m_texts[Days]);
        if (!required.isEmpty()) return required;
        bool ok = false;
        const int days = m_texts[Days].toInt(&ok);
        // For example, "0", "366" and "abc" all give the invalid-days message, while "365" passes.
        return ok && days >= 1 && days <= maxDays ? QString() : translate(QStringLiteral("invalid_number_of_days"));
    }
    default: return {};
    }
}

void ProductTravelDatesForm::setKind(int index) {
    if (m_cubit) m_cubit->setSelectedIndex(index);
}

void ProductTravelDatesForm::onKind() {
    // The cubit can also emit for the same kind, and then nothing changes.
    if (!m_cubit || m_cubit->state().policyParametersType == m_kind) return;
    m_kind = m_cubit->state().policyParametersType;
    // A new kind starts with empty dates (the placeholder counts as empty); the days stay.
    const QString placeholder = translate(QStringLiteral("enter_date.full"));
    // Only filled dates become the placeholder; empty ones stay empty.
    if (!m_texts[Start].isEmpty()) m_texts[Start] = placeholder;
    if (!m_texts[End].isEmpty()) m_texts[End] = placeholder;
    touch();
}

bool ProductTravelDatesForm::further() {
    // Errors show from the first press on, even when that press passes.
    m_showErrors = true;
    touch();
    // The first failing field refuses the press. errorOf already passes the end while it is hidden
    // and the days for one trip.
    for (int field : {Start, End, Days})
        if (!errorOf(field).isEmpty()) return false;
    if (!m_cubit) return false;
    // The cubit gets the texts only here, so edits before a passing press never reach it.
    m_cubit->setValues(m_texts[Start], m_texts[End], m_texts[Days]);
    ProductDraftUpdate update;
    update.productTravelDatesState = m_cubit->state();
    // The route given is always the purpose step with isDraft false. When this screen was opened
    // as a draft, the save object pops instead.
    m_save.save(update, ProductPurposeOfTheTripRoute({.isDraft = false}));
    return true;
}

#include "moc_product_travel_dates_form.cpp"
