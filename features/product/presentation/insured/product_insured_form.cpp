/*
 * Backs the insured person's form. There is one text per field, and the address is kept in its own
 * TextController; all are seeded from ProductInsuredCubit. Each field is exposed as a FieldState
 * that reads its text, error and visibility back from this object. Every change goes through
 * touch, which bumps the revision and emits changed, and that refreshes every field state. The
 * chosen document sets formatters, validators, keyboards and visible fields, while login and the
 * draft's inRussia flag hide or relax others. save checks the visible fields and the gender,
 * writes the cubit and the current draft, then opens the travellers step.
 */
#include "features/product/presentation/insured/product_insured_form.h"

#include "foundation/localization/localization.h"
#include "features/product/product_routes.h"
#include "foundation/routing/stack_router.h"
#include "foundation/utils/app_formatters.h"
#include "foundation/utils/detach.h"
#include "foundation/utils/utils.h"
#include "features/auth/domain/auth_global_cubit.h"
#include "features/product/domain/product_draft_cubit.h"
#include "features/product/presentation/address/product_entering_an_address_page.h"
#include "features/product/domain/product_formatters.h"
#include "features/product/domain/product_validators.h"
#include "features/product/presentation/widgets/product_modals.h"

namespace {
using Field = ProductInsuredForm::Field;

// Document names are translated on each call, so a name saved in another language falls back to
// the Russian passport, and so does an empty one.
QString documentName(const ProductInsuredState& s) {
    const QStringList names = ProductInsuredForm::documentNames();
    switch (s.docType) {
    case ProductPassport::kdPassportRF: return names[0];
    case ProductPassport::kdPassportINO: return names[1];
    case ProductPassport::none: break;
    }
    // Stored before the kind was kept: the saved name when it is the foreign passport's.
    return s.identityDocument == names[1] ? names[1] : names[0];
}
} // namespace

ProductInsuredForm::ProductInsuredForm(ProductInsuredCubit& cubit, ProductDraftCubit& drafts, AuthGlobalCubit* auth,
                                       StackRouter* router, bool isDraft, Clock& clock, QObject* parent)
    : QObject(parent), m_cubit(&cubit), m_drafts(&drafts), m_auth(auth), m_router(router), m_isDraft(isDraft),
      m_clock(clock),
      m_fieldStates(
          this,
          [this](int f) {
              const QString current = textOf(f);
              // Errors are recomputed from the current text on every refresh, and a hidden field
              // gets none.
              return FieldState::Values{.text = current, .error = errorOf(f, current), .shown = fieldVisible(f)};
          },
          [this](int f, const QString& text) { setText(f, text); }) {
    // Any change refreshes all fields, because one field's text, such as the document, can change
    // another field's check or visibility.
    connect(this, &ProductInsuredForm::changed, this, [this] { m_fieldStates.refresh(); });
    const ProductInsuredState& s = cubit.state();
    // m_texts is indexed by Field, so this list follows the field order. The address text itself
    // lives in m_address.
    m_texts = {documentName(s), s.lastName, s.firstName, s.patronymic, s.birthDate, s.series, s.number, s.issuedBy,
               s.departmentCod, s.dateOfIssue, QString(), s.surnameAndNameAsInThePassport, s.email, s.phone};
    m_address.setText(s.registrationAddress);
    m_gender = s.gender;
    // A stored gender counts as chosen, so saving needs no new tap.
    if (m_gender != ProductGenderType::none) m_genderValid = true;
    // Address edits, login changes and draft changes also touch, since visibility and validators
    // read them.
    connect(&m_address, &TextController::textChanged, this, &ProductInsuredForm::touch);
    if (auth) connect(auth, &CubitBase::stateChanged, this, &ProductInsuredForm::touch);
    connect(&drafts, &CubitBase::stateChanged, this, &ProductInsuredForm::touch);
}

QStringList ProductInsuredForm::documentNames() {
    return {translate(QStringLiteral("passport_of_a_citizen_of_the_russian_federation")),
            translate(QStringLiteral("foreign_passport"))};
}

void ProductInsuredForm::touch() {
    ++m_revision;
    emit changed();
}

// A foreign passport or an empty document counts as not Russian.
bool ProductInsuredForm::isRussian() const { return m_texts[IdentityDocument].contains(documentNames()[0]); }

bool ProductInsuredForm::inRussia() const { return m_drafts && m_drafts->currentDraft().inRussia; }

bool ProductInsuredForm::loggedIn() const { return m_auth && m_auth->user().has_value(); }

QString ProductInsuredForm::textOf(int field) const {
    if (field == RegistrationAddress) return m_address.text();
    return field >= 0 && field < fieldCount ? m_texts[field] : QString();
}

const QList<TextInputFormatterPtr>& ProductInsuredForm::formattersOf(Field field) const {
    const bool russian = isRussian();
    // The formatters are rebuilt only when the passport kind differs from the one they were built
    // for.
    if (m_formattersRussian != russian) {
        m_formatters = {};
        const auto names = QList<TextInputFormatterPtr>{ProductFormatters::insured(russian)};
        m_formatters[LastName] = names;
        m_formatters[FirstName] = names;
        m_formatters[Patronymic] = names;
        m_formatters[Series] = {ProductFormatters::series(russian)};
        m_formatters[Number] = ProductFormatters::number(russian);
        m_formatters[DepartmentCod] = {ProductFormatters::departmentCode()};
        m_formatters[LatinName] = {ProductFormatters::inLatin()};
        m_formatters[Phone] = {AppFormatters::make(AppFormatters::PhoneNumberFormatter)};
        m_formattersRussian = russian;
    }
    return m_formatters[field];
}

void ProductInsuredForm::setText(int field, const QString& text) {
    if (field < 0 || field >= fieldCount) return;
    const Field f = Field(field);
    const QString old = textOf(f);
    if (text == old) return;
    // The formatters see the whole old and new texts with no cursor, and the stored text is their
    // output, which can differ from what was typed.
    const QString next = applyFormatters(formattersOf(f), TextEditValue{old, -1}, TextEditValue{text, -1}).text;
    if (f == RegistrationAddress) m_address.setText(next);
    else m_texts[f] = next;
    touch();
}

FieldState* ProductInsuredForm::field(int field) {
    return field >= 0 && field < fieldCount ? m_fieldStates.at(field) : nullptr;
}

bool ProductInsuredForm::fieldVisible(int field) const {
    switch (field) {
    case IssuedBy:
    // Issued-by and department code show only for a Russian passport, the Latin name only for
    // trips not in Russia, and email and phone only when nobody is logged in.
    case DepartmentCod: return isRussian();
    case LatinName: return !inRussia();
    case Email:
    case Phone: return !loggedIn();
    default: return field >= 0 && field < fieldCount;
    }
}

FieldValidatorPtr ProductInsuredForm::validatorOf(Field field) const {
    // Each call builds new validators on the form's clock, so the date rules see this clock's
    // today.
    const ProductValidators v(m_clock);
    switch (field) {
    case IdentityDocument:
    case LastName:
    case FirstName:
    case IssuedBy:
    case LatinName: return v.empty();
    case Patronymic: return v.noValidate();
    case BirthDate: return v.age();
    case Series: return v.series(isRussian());
    case Number: return v.number(isRussian());
    case DepartmentCod: return v.departmentCode();
    case DateOfIssue: return v.dateMask();
    // The address is required only for trips in Russia.
    case RegistrationAddress: return inRussia() ? v.empty() : v.noValidate();
    case Email: return v.email();
    case Phone: return v.phone();
    }
    return v.noValidate();
}

QString ProductInsuredForm::errorOf(int field, const QString& text) const {
    // Hidden fields report nothing, so valid() never fails on them.
    if (!fieldVisible(field)) return {};
    const auto message = validatorOf(Field(field))->validate(text);
    return message ? message->text : QString();
}

int ProductInsuredForm::keyboard(int field) const {
    switch (field) {
    case Series:
    // Only a Russian passport's series and number are all digits, so other passports keep the full
    // keyboard.
    case Number: return isRussian() ? int(Qt::ImhPreferNumbers) : int(Qt::ImhNone);
    case BirthDate:
    case DateOfIssue:
    case DepartmentCod: return int(Qt::ImhPreferNumbers);
    case Email: return int(Qt::ImhEmailCharactersOnly);
    case Phone: return int(Qt::ImhDialableCharactersOnly);
    default: return int(Qt::ImhNone);
    }
}

void ProductInsuredForm::chooseGender(bool isMale) {
    m_gender = isMale ? ProductGenderType::male : ProductGenderType::female;
    m_genderValid = true;
    touch();
}

void ProductInsuredForm::openDocumentPicker() {
    QPointer<ProductInsuredForm> self(this);
    showProductAppealTypePicker(m_texts[IdentityDocument], documentNames(),
                                [self](const QString& name) { if (self) self->chooseDocument(name); },
                                translate(QStringLiteral("select_document")));
}

void ProductInsuredForm::chooseDocument(const QString& name) {
    // The passport fields are cleared on every pick, even a repeat of the same document, because
    // their formats depend on the kind.
    m_texts[IdentityDocument] = name;
    for (Field f : {Series, Number, IssuedBy, DepartmentCod}) m_texts[f].clear();
    touch();
}

void ProductInsuredForm::openAddressPicker() {
    if (!m_router) return;
    QPointer<ProductInsuredForm> self(this);
    auto pick = [](QCoro::Task<QVariant> page, QPointer<ProductInsuredForm> form) -> QCoro::Task<> {
        const QVariant result = co_await page;
        if (form) form->takeAddressResult(result);
    };
    // The picker gets m_address, so the chosen title lands directly in this field. The result
    // arrives later, and the QPointer drops it if the form is gone by then.
    detach(pick(m_router->push(ProductEnteringAnAddressRoute({.addressController = QPointer<TextController>(&m_address)})),
                self));
}

void ProductInsuredForm::takeAddressResult(const QVariant& result) {
    // Only a picker state is taken, so a page closed another way leaves the cubit as it was.
    if (!m_cubit || result.metaType() != QMetaType::fromType<ProductEnteringAnAddressState>()) return;
    ProductInsuredValues values;
    values.productEnteringAnAddressState = result.value<ProductEnteringAnAddressState>();
    m_cubit->setValues(values);
    touch();
}

void ProductInsuredForm::fillFromScan(const ScanDocumentEntity& scan) {
    m_texts[LastName] = scan.surname;
    m_texts[FirstName] = scan.name;
    m_texts[Patronymic] = scan.patronymic;
    m_texts[BirthDate] = scan.birthday;
    m_texts[Series] = scan.series;
    m_texts[Number] = scan.number;
    m_texts[DepartmentCod] = scan.ufmsCode;
    m_texts[IssuedBy] = scan.ufms;
    m_texts[DateOfIssue] = scan.getDate;
    m_address.setText(scan.registrationAddress);
    // A scan with any other sex keeps the current gender.
    if (scan.sex == gender::GenderType::female) m_gender = ProductGenderType::female;
    else if (scan.sex == gender::GenderType::male) m_gender = ProductGenderType::male;
    if (m_gender != ProductGenderType::none) m_genderValid = true;
    touch();
}

bool ProductInsuredForm::valid() const {
    for (int f = 0; f < fieldCount; ++f)
        if (!errorOf(f, textOf(f)).isEmpty()) return false;
    return true;
}

bool ProductInsuredForm::save() {
    if (!m_genderValid) m_genderValid = false;
    m_showErrors = true;
    touch();
    if (!valid() || m_genderValid != true || !m_cubit || !m_drafts) return false;

    ProductInsuredValues v;
    // Any document other than the Russian passport is saved as a foreign passport.
    v.docType = m_texts[IdentityDocument] == documentNames()[0] ? ProductPassport::kdPassportRF
                                                                : ProductPassport::kdPassportINO;
    v.identityDocument = m_texts[IdentityDocument];
    v.lastName = m_texts[LastName];
    v.firstName = m_texts[FirstName];
    v.patronymic = m_texts[Patronymic];
    v.birthDate = m_texts[BirthDate];
    v.series = m_texts[Series];
    v.number = m_texts[Number];
    v.issuedBy = m_texts[IssuedBy];
    v.departmentCod = m_texts[DepartmentCod];
    v.dateOfIssue = m_texts[DateOfIssue];
    v.registrationAddress = m_address.text();
    v.surnameAndNameAsInThePassport = m_texts[LatinName];
    // When logged in, the account's email and formatted phone replace the hidden fields' texts.
    if (const auto user = m_auth ? m_auth->user() : std::nullopt) {
        v.email = user->email;
        v.phone = formatNumberPhone(user->phoneNumber);
    } else {
        v.email = m_texts[Email];
        v.phone = m_texts[Phone];
    }
    v.gender = m_gender;
    // The index is 0 for male and 1 otherwise.
    v.genderIndex = m_gender == ProductGenderType::male ? 0 : 1;
    m_cubit->setValues(v);

    ProductDraftUpdate update;
    // The draft is given the cubit's state after setValues, so it also carries any address state
    // taken from the picker.
    update.productInsuredState = m_cubit->state();
    update.isPassListener = false;
    update.isDraft = m_isDraft;
    m_drafts->updateCurrentDraft(update);

    // The travellers step is pushed without waiting, and save returns at once.
    if (m_router)
        detach(m_router->push(ProductTravelersRoute({.productInsuredCubit = HolderRef<ProductInsuredCubit>(m_cubit.data()),
                                                     .isDraft = m_isDraft})));
    return true;
}

#include "moc_product_insured_form.cpp"
