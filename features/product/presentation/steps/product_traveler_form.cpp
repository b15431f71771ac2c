/*
 * Holds one traveller's edits (the name and birth-date texts, the gender, and whether the
 * traveller is the policyholder) and turns them into a ProductTravelerEntity for the travelers
 * cubit. Every change goes through touch(), which emits changed. That signal refreshes the
 * FieldStates the screen binds, and those read back through textOf and errorOf. Edits come in
 * through setText, which runs the name through a letters formatter. save first turns on error
 * display, then checks both fields and the gender, and only then updates the cubit and pops the
 * router.
 */
#include "features/product/presentation/steps/product_traveler_form.h"

#include "foundation/routing/stack_router.h"
#include "features/product/domain/product_formatters.h"

// The heading number is the edited index plus one, or one past the cubit's count for a new
// traveller: editing index 2 shows 3, and adding to a list of 2 also shows 3.
ProductTravelerForm::ProductTravelerForm(ProductTravelersCubit& cubit, ProductInsuredState policyholder,
                                         std::optional<ProductTravelerEntity> traveler, std::optional<int> index,
                                         bool showSwitch, bool inRussia, StackRouter* router, Clock& clock,
                                         QObject* parent)
    : QObject(parent), m_cubit(&cubit), m_policyholder(std::move(policyholder)), m_index(index),
      m_number(index ? *index + 1 : cubit.count() + 1), m_showSwitch(showSwitch), m_inRussia(inRussia),
      m_router(router), m_validators(clock),
      m_fieldStates(
          this, [this](int f) { return FieldState::Values{.text = textOf(f), .error = errorOf(f)}; },
          [this](int f, const QString& text) { setText(f, text); }) {
    // This is connected before the traveller is loaded, so every later touch re-reads the text and
    // error of each bound field.
    connect(this, &ProductTravelerForm::changed, this, [this] { m_fieldStates.refresh(); });
    if (traveler) {
        m_texts[Name] = traveler->fullName;
        m_texts[BirthDate] = traveler->birthDate;
        m_isInsured = traveler->isInsuredIsTheInsured;
        m_gender = traveler->gender;
        // A loaded gender counts as chosen. With none, m_genderValid stays unset, so no gender
        // error shows until save.
        if (m_gender != ProductGenderType::none) m_genderValid = true;
    }
}

void ProductTravelerForm::touch() {
    emit changed();
}

QString ProductTravelerForm::textOf(int field) const {
    return field == Name || field == BirthDate ? m_texts[field] : QString();
}

void ProductTravelerForm::setText(int field, const QString& text) {
    // Any field other than the two texts is ignored.
    if (field != Name && field != BirthDate) return;
    // The policyholder's data is not edited here; the field gets the kept text back.
    if (m_isInsured) {
        if (text != m_texts[field]) touch();
        return;
    }
    QString next = text;
    if (field == Name) {
        // The allowed letters depend on the country flag. The formatter compares the kept text
        // with the new one (cursor -1) and may return the kept text, which refuses the edit.
        const TextInputFormatterPtr letters = m_inRussia ? ProductFormatters::inRus() : ProductFormatters::inLatin();
        next = applyFormatters({letters}, TextEditValue{m_texts[field], -1}, TextEditValue{text, -1}).text;
    }
    if (next == m_texts[field]) {
        if (next != text) touch(); // a refused character: the field shows the kept text again
        return;
    }
    m_texts[field] = next;
    touch();
}

FieldState* ProductTravelerForm::field(int field) {
    return field == Name || field == BirthDate ? m_fieldStates.at(field) : nullptr;
}

QString ProductTravelerForm::errorOf(int field) const {
    // Every field other than Name is checked with the birthday validator.
    const FieldValidatorPtr validator = field == Name ? m_validators.empty() : m_validators.birthday();
    const auto message = validator->validate(textOf(field));
    return message ? message->text : QString();
}

void ProductTravelerForm::chooseGender(bool isMale) {
    if (m_isInsured) return;
    m_gender = isMale ? ProductGenderType::male : ProductGenderType::female;
    m_genderValid = true;
    touch();
}

void ProductTravelerForm::setInsured(bool on) {
    if (on == m_isInsured) return;
    m_isInsured = on;
    if (on) {
        // Inside Russia the policyholder's full name is copied; otherwise the surname and name as
        // spelled in the passport are copied.
        m_texts[Name] = m_inRussia ? m_policyholder.getFullName() : m_policyholder.surnameAndNameAsInThePassport;
        m_texts[BirthDate] = m_policyholder.birthDate;
        m_gender = m_policyholder.gender;
        m_genderValid = true;
    } else {
        // Switching off empties both texts but keeps the copied gender and its validity.
        m_texts[Name].clear();
        m_texts[BirthDate].clear();
    }
    touch();
}

bool ProductTravelerForm::save() {
    // An unset validity becomes false, so genderError turns true. A chosen gender stays true.
    if (m_genderValid != true) m_genderValid = false;
    m_showErrors = true;
    touch();
    // The save is also refused when the cubit has been destroyed, since m_cubit is a QPointer.
    if (!errorOf(Name).isEmpty() || !errorOf(BirthDate).isEmpty() || m_genderValid != true || !m_cubit) return false;
    ProductTravelerEntity t;
    t.isInsuredIsTheInsured = m_isInsured;
    t.fullName = m_texts[Name];
    t.birthDate = m_texts[BirthDate];
    t.gender = m_gender;
    // male gives 0, female gives 1, anything else gives -1.
    t.genderIndex = m_gender == ProductGenderType::male ? 0 : m_gender == ProductGenderType::female ? 1 : -1;
    // Passes the edited index, or an empty index for a traveller opened without one.
    m_cubit->updateTravelers(m_index, t);
    if (m_router) m_router->pop();
    return true;
}

#include "moc_product_traveler_form.cpp"
