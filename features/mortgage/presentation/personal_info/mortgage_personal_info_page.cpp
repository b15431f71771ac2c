// The personal info page's model; its page builder (screenBinding) is at the end.
#include "features/mortgage/presentation/personal_info/mortgage_personal_info_page.h"

#include "foundation/localization/localization.h"
#include "foundation/presentation/modals/overlay_service.h"
#include "features/mortgage/mortgage_routes.h"
#include "features/product/product_routes.h"
#include "foundation/routing/route_page.h"
#include "foundation/routing/stack_router.h"
#include "foundation/utils/app_formatters.h"
#include "foundation/utils/app_validators.h"
#include "foundation/utils/detach.h"
#include "foundation/di/service_locator.h"
#include "features/mortgage/domain/mortgage_draft_cubit.h"
#include "features/mortgage/domain/subj_edit_cubit.h"
#include "features/mortgage/mortgage_calculator/domain/mortgage_common_data_cubit.h"
#include "features/product/domain/product_formatters.h"
#include "features/product/domain/product_validators.h"
#include "features/scan_document/domain/scan_document_cubit.h"
#include "features/scan_document/domain/scan_document_repository.h"

namespace {
using Field = MortgagePersonalInfoPage::Field;
// Reply code treated as a refusal of registration: showReply stays silent on it, and proceed sends
// the customer to the contact form with online drawup forced off.
constexpr qint64 kRegistrationRefused = 85841;
// A reply message containing this word is shown as the translated kladr_error text instead of the
// server's own text.
const QString kKladrWord = QStringLiteral("КЛАДР");

// A KLADR code gives a city code only with at least eight digits.
bool hasCityCode(const std::optional<ProductAddressEntity>& address) {
    // Counts the digits of the decimal form of the code: a 13-digit code passes, a 7-digit one
    // fails, and zero or a negative code fails before counting.
    return address && address->kladr > 0 && QString::number(address->kladr).size() >= 8;
}

// Fails unless the chosen address can give the policyholder's city.
class CityCodeValidator : public FieldValidator {
public:
    // Keeps its own copy of the address entity; validatorOf builds a new one on each call, so the
    // check follows the latest choice.
    CityCodeValidator(ValidationMessage message, std::optional<ProductAddressEntity> address)
        : FieldValidator(std::move(message)), m_address(std::move(address)) {}
    // The typed text is ignored: only the picked entity decides, so an address typed by hand with
    // no entity picked fails.
    std::optional<ValidationMessage> validate(const QString&) const override { return failIf(!hasCityCode(m_address)); }

private:
    std::optional<ProductAddressEntity> m_address;
};

// The lists are function statics built once and shared by every page; fields with no case here,
// such as IssuedBy and the addresses, get the empty list.
const QList<TextInputFormatterPtr>& formattersOf(Field field) {
    static const QList<TextInputFormatterPtr> none;
    static const QList<TextInputFormatterPtr> names{ProductFormatters::insured(true)};
    static const QList<TextInputFormatterPtr> date{AppFormatters::make(AppFormatters::BirthDateFormatter)};
    static const QList<TextInputFormatterPtr> series{ProductFormatters::series(true)};
    static const QList<TextInputFormatterPtr> number = ProductFormatters::number(true);
    static const QList<TextInputFormatterPtr> department{ProductFormatters::departmentCode()};
    static const QList<TextInputFormatterPtr> inn{ProductFormatters::innFormatter()};
    static const QList<TextInputFormatterPtr> snils{ProductFormatters::snils()};
    // Both date fields share the birth-date formatter.
    switch (field) {
    case Field::LastName:
    case Field::FirstName:
    case Field::Patronymic: return names;
    case Field::BirthDate:
    case Field::DateOfIssue: return date;
    case Field::Series: return series;
    case Field::Number: return number;
    case Field::DepartmentCod: return department;
    case Field::Inn: return inn;
    case Field::Snils: return snils;
    default: return none;
    }
}
} // namespace

namespace MortgagePersonalInfoRules {
// The city code is the first eight digits padded with five zeros, e.g. 13 digits 7700000000012
// give "77000000" + "00000" = "7700000000000"; a missing city name becomes an empty one.
std::optional<CityEntity> cityOf(const std::optional<ProductAddressEntity>& address) {
    if (!hasCityCode(address)) return std::nullopt;
    return CityEntity{address->city.value_or(QString()), QString::number(address->kladr).left(8) + QStringLiteral("00000")};
}
} // namespace MortgagePersonalInfoRules

// The stored personal info is read once here, so later changes of the shared data do not reach an
// open page; m_fieldStates reads each field through textOf, errorOf and fieldVisible and writes
// back through setText.
MortgagePersonalInfoPage::MortgagePersonalInfoPage(MortgageCommonDataCubit& data, MortgageDraftCubit& drafts,
                                                   SubjEditCubit& subjects, ScanDocumentCubit* scanner, bool isDraft,
                                                   Open open, Close close, Clock& clock, QObject* parent)
    : QObject(parent), m_data(&data), m_drafts(&drafts), m_subjects(&subjects), m_scanner(scanner),
      m_isDraft(isDraft), m_open(std::move(open)), m_close(std::move(close)), m_clock(clock),
      m_fieldStates(
          this,
          [this](int f) { return FieldState::Values{.text = textOf(f), .error = errorOf(f), .shown = fieldVisible(f)}; },
          [this](int f, const QString& text) { setText(f, text); }) {
    // Each touch refreshes every field state, so a single edit re-runs every field's validator.
    connect(this, &MortgagePersonalInfoPage::formChanged, this, [this] { m_fieldStates.refresh(); });
    const MortgageCommonDataState& s = data.state();
    if (const auto& p = s.personalInfo) {
        m_identityDocument = p->identityDocument;
        // The list is indexed by Field in textOf, setText and entity, so its order must match
        // those indices.
        m_texts = {p->lastName, p->firstName, p->patronymic, p->birthDate, p->series, p->number, p->issuedBy,
                   p->departmentCod, p->dateOfIssue, QString(), QString(), p->inn, p->snils};
        m_registrationAddress.setText(p->registrationAddress);
        m_actualAddress.setText(p->actualAddress);
        m_gender = p->sex;
        // A stored sex of none leaves the gender unchosen, which later blocks proceed until the
        // customer picks one.
        m_genderValid = p->sex != GenderType::none;
        m_registrationKladr = p->registrationAddressKladr;
        m_actualKladr = p->actualAddressKladr;
        m_registrationEntity = p->registrationAddressEntity;
        m_actualEntity = p->actualAddressEntity;
    }
    // The insured person of a life-and-health purchase is the policyholder: what the calculator took
    // fills what is still missing.
    if (const auto& h = s.healthInsurance) {
        // Only an empty birth date is filled; a stored one wins over the calculator's.
        if (m_texts[BirthDate].isEmpty()) m_texts[BirthDate] = h->birthDate;
        // A gender taken from the calculator counts as chosen, unlike one read from a scan.
        if (m_gender == GenderType::none && h->gender != GenderType::none) {
            m_gender = h->gender;
            m_genderValid = true;
        }
    }
    // Typing in either address field, or the picker writing into its controller, re-runs the
    // checks.
    connect(&m_registrationAddress, &TextController::textChanged, this, &MortgagePersonalInfoPage::touch);
    connect(&m_actualAddress, &TextController::textChanged, this, &MortgagePersonalInfoPage::touch);
    // The holder is app-wide: a page edited from the check step sits over the step's own page, so
    // each page shows only the answer to its own request.
    connect(&subjects, &CubitBase::stateChanged, this, &MortgagePersonalInfoPage::busyChanged);
}

void MortgagePersonalInfoPage::touch() {
    emit formChanged();
}

void MortgagePersonalInfoPage::setDifferentAddress(bool on) {
    // Switching only changes the actual address's visibility and what entity() stores; the
    // actual-address values picked earlier are kept.
    if (m_differentAddress == on) return;
    m_differentAddress = on;
    touch();
}

bool MortgagePersonalInfoPage::busy() const {
    // Also busy while the app-wide holder waits for any request, including one started by another
    // page, so further does nothing then.
    return m_running || (m_subjects && m_subjects->state().subjEditEntity.isWaiting());
}

QString MortgagePersonalInfoPage::textOf(int field) const {
    if (field == RegistrationAddress) return m_registrationAddress.text();
    if (field == ActualAddress) return m_actualAddress.text();
    // Out-of-range fields read as empty.
    return field >= 0 && field < fieldCount ? m_texts[field] : QString();
}

void MortgagePersonalInfoPage::setText(int field, const QString& text) {
    // Out-of-range fields and unchanged text cause no formatting and no notification.
    if (field < 0 || field >= fieldCount) return;
    const Field f = Field(field);
    const QString old = textOf(f);
    if (text == old) return;
    // Formatters get both the old and the new value, so they can judge the edit as a whole.
    const QString next = applyFormatters(formattersOf(f), TextEditValue{old, -1}, TextEditValue{text, -1}).text;
    // Only the address text changes here; the picked entity and KLADR code stay until a new pick.
    if (f == RegistrationAddress) m_registrationAddress.setText(next);
    else if (f == ActualAddress) m_actualAddress.setText(next);
    else m_texts[f] = next;
    touch();
}

bool MortgagePersonalInfoPage::fieldVisible(int field) const {
    // The actual address shows only with the switch on; a hidden field gives no error, so it never
    // blocks proceed.
    if (field == ActualAddress) return m_differentAddress;
    return field >= 0 && field < fieldCount;
}

FieldValidatorPtr MortgagePersonalInfoPage::validatorOf(Field field) const {
    // A fresh set of validators on every call, built with the page's clock.
    const ProductValidators v(m_clock);
    // An address needs the exact-address check and then a picked entity with a city code, whose
    // failure carries the kladr_error message.
    const auto address = [&](const std::optional<ProductAddressEntity>& entity) -> FieldValidatorPtr {
        return std::make_shared<MultiValidator>(QList<FieldValidatorPtr>{
            v.exactAddress(entity),
            std::make_shared<CityCodeValidator>(AppValidators::messageOf(QStringLiteral("kladr_error")), entity)});
    };
    switch (field) {
    case LastName:
    case FirstName:
    // Patronymic, Inn and Snils are not checked.
    case IssuedBy: return v.empty();
    case Patronymic:
    case Inn:
    case Snils: return v.noValidate();
    case BirthDate: return std::make_shared<MultiValidator>(QList<FieldValidatorPtr>{v.dateMask(), v.birthday()});
    case Series: return v.series(true);
    case Number: return v.number(true);
    case DepartmentCod: return v.departmentCode();
    // The mask first, then the issue date must not be later than today by the page's clock.
    case DateOfIssue:
        return std::make_shared<MultiValidator>(QList<FieldValidatorPtr>{
            v.dateMask(), std::make_shared<MortgageDateOfIssueValidator>(
                              AppValidators::messageOf(QStringLiteral("date_of_issue_must_be_no_later_than_today")), m_clock)});
    case RegistrationAddress: return address(m_registrationEntity);
    case ActualAddress: return address(m_actualEntity);
    }
    // Any Field value with no case above is not checked.
    return v.noValidate();
}

FieldState* MortgagePersonalInfoPage::field(int field) {
    // The state object is owned by m_fieldStates; out-of-range fields give nullptr.
    return field >= 0 && field < fieldCount ? m_fieldStates.at(field) : nullptr;
}

QString MortgagePersonalInfoPage::errorOf(int field) const {
    // Hidden fields report no error whatever their text.
    if (!fieldVisible(field)) return {};
    const auto message = validatorOf(Field(field))->validate(textOf(field));
    return message ? message->text : QString();
}

// Digit-only fields ask for a numeric keyboard.
int MortgagePersonalInfoPage::keyboard(int field) const {
    switch (field) {
    case BirthDate:
    case Series:
    case Number:
    case DepartmentCod:
    case DateOfIssue:
    case Inn:
    case Snils: return int(Qt::ImhPreferNumbers);
    default: return int(Qt::ImhNone);
    }
}

void MortgagePersonalInfoPage::chooseGender(bool isMale) {
    // An explicit pick always counts as a chosen gender.
    m_gender = isMale ? GenderType::male : GenderType::female;
    m_genderValid = true;
    touch();
}

// Overwrites the passport fields with the scan's values, empty ones included, bypassing the
// formatters that setText applies; Inn, Snils and the addresses stay as they were.
void MortgagePersonalInfoPage::fillFromScan(const ScanDocumentEntity& scan) {
    m_texts[LastName] = scan.surname;
    m_texts[FirstName] = scan.name;
    m_texts[Patronymic] = scan.patronymic;
    m_texts[BirthDate] = scan.birthday;
    m_texts[Series] = scan.series;
    m_texts[Number] = scan.number;
    m_texts[IssuedBy] = scan.issuedBy;
    m_texts[DepartmentCod] = scan.ufmsCode;
    m_texts[DateOfIssue] = scan.dateOfIssue;
    // The sex shows, but still counts as chosen only once the customer picks it.
    m_gender = scan.sex;
    touch();
}

void MortgagePersonalInfoPage::chooseRegistrationAddress(const ProductAddressEntity& address) {
    // The KLADR code is kept as its decimal string alongside the whole entity.
    m_registrationKladr = QString::number(address.kladr);
    m_registrationEntity = address;
    // With the switch off the actual address follows the registration pick; with it on, the actual
    // one keeps its own.
    if (!m_differentAddress) {
        m_actualEntity = address;
        m_actualKladr = m_registrationKladr;
    }
    touch();
}

void MortgagePersonalInfoPage::chooseActualAddress(const ProductAddressEntity& address) {
    m_actualKladr = QString::number(address.kladr);
    m_actualEntity = address;
    touch();
}

void MortgagePersonalInfoPage::openAddressPicker(bool actual) {
    // The picker may answer after this page is gone; the weak pointer drops that answer.
    QPointer<MortgagePersonalInfoPage> self(this);
    auto chosen = [self, actual](const ProductAddressEntity& address) {
        if (!self) return;
        if (actual) self->chooseActualAddress(address);
        else self->chooseRegistrationAddress(address);
    };
    // The picker writes the text straight into the chosen controller; the picked entity arrives
    // through the callback.
    ProductEnteringAnAddressRouteArgs args{
        .addressController = QPointer<TextController>(actual ? &m_actualAddress : &m_registrationAddress),
        .onAddressSelected = chosen};
    // Without an open action nothing is shown.
    if (m_open) m_open(ProductEnteringAnAddressRoute(std::move(args)));
}

void MortgagePersonalInfoPage::setError(const QString& error) {
    // Notifies only on a real change.
    if (m_error == error) return;
    m_error = error;
    emit errorChanged();
}

// The answer to this page's registration: refusals show their message (the address ones the
// address text), failures their error; a clean answer and code 85841 show nothing.
void MortgagePersonalInfoPage::showReply() {
    if (!m_subjects) return;
    const auto& snapshot = m_subjects->state().subjEditEntity;
    QString message;
    if (snapshot.hasData()) {
        const SubjEditEntity& reply = *snapshot.data;
        // A reply with neither code nor message, or with the refusal code that proceed reroutes
        // on, leaves the error as it was.
        if ((!reply.code && !reply.message) || reply.code == kRegistrationRefused) return;
        const QString text = reply.message.value_or(QString());
        // A reply with a code but no message sets an empty error and shows no banner.
        message = text.contains(kKladrWord) ? translate(QStringLiteral("kladr_error")) : text;
    } else if (snapshot.hasError()) {
        message = snapshot.error->message;
    } else {
        return;
    }
    setError(message);
    // The banner only ever appears for a non-empty message.
    if (!message.isEmpty()) OverlayService::instance().showError(message);
}

// Snapshots the form: passport fields from m_texts, address texts from their controllers, and the
// picked entities and codes.
MortgagePersonalInfoEntity MortgagePersonalInfoPage::entity() const {
    MortgagePersonalInfoEntity e;
    e.identityDocument = m_identityDocument;
    e.lastName = m_texts[LastName];
    e.firstName = m_texts[FirstName];
    e.patronymic = m_texts[Patronymic];
    e.birthDate = m_texts[BirthDate];
    e.series = m_texts[Series];
    e.number = m_texts[Number];
    e.issuedBy = m_texts[IssuedBy];
    e.departmentCod = m_texts[DepartmentCod];
    e.dateOfIssue = m_texts[DateOfIssue];
    e.registrationAddress = m_registrationAddress.text();
    e.inn = m_texts[Inn];
    e.snils = m_texts[Snils];
    e.registrationAddressKladr = m_registrationKladr;
    e.registrationAddressEntity = m_registrationEntity;
    // With the switch off the actual address is the registration one, entity included (a stored
    // different one from an earlier visit would give the wrong city).
    if (m_differentAddress) {
        e.actualAddress = m_actualAddress.text();
        e.actualAddressKladr = m_actualKladr;
        e.actualAddressEntity = m_actualEntity;
    } else {
        e.actualAddress = e.registrationAddress;
        e.actualAddressKladr = m_registrationKladr;
        e.actualAddressEntity = m_registrationEntity;
    }
    e.sex = m_gender;
    return e;
}

// The task is started and not awaited; proceed guards against a second tap through busy().
void MortgagePersonalInfoPage::further() { detach(proceed()); }

QCoro::Task<> MortgagePersonalInfoPage::proceed() {
    // Ignored while any request runs or if a holder is missing.
    if (busy() || !m_data || !m_drafts || !m_subjects) co_return;
    // The gender stays valid only when it was picked and is not none, e.g. a scanned sex never
    // picked stays invalid and blocks below.
    if (!m_genderValid || m_gender == GenderType::none) m_genderValid = false;
    // From here errors show; touch pushes them into every field.
    m_showErrors = true;
    touch();
    // Stops at the first visible field with an error.
    for (int f = 0; f < fieldCount; ++f)
        if (!errorOf(f).isEmpty()) co_return;
    if (m_genderValid != true) co_return;

    QPointer<MortgagePersonalInfoPage> self(this);
    MortgageCommonDataCubit& data = *m_data;
    const MortgagePersonalInfoEntity info = entity();
    // The input is saved to the shared data and the draft before the request, so it survives a
    // failed registration.
    data.setPersonalInfo(info);
    // The city comes from the actual-address entity, which equals the registration one with the
    // switch off; no city code gives no city.
    data.setCity(MortgagePersonalInfoRules::cityOf(info.actualAddressEntity));
    // A case with property insurance registers for the property product, any other for life and
    // health.
    const AisMortgageProducts product =
        data.state().propertyInsurance ? AisMortgageProducts::property : AisMortgageProducts::lifeAndHealth;
    m_drafts->updateCurrentDraft(data.state(), MortgageFormPages::personalInfo);

    setError(QString());
    // Marks the page as running so busy() holds even before the holder reports waiting.
    m_running = true;
    emit busyChanged();
    // The holders are app-wide and outlive the page.
    QPointer<SubjEditCubit> subjects(m_subjects);
    QPointer<MortgageCommonDataCubit> shared(m_data);
    QPointer<MortgageDraftCubit> drafts(m_drafts);
    auto run = subjects->subjEdit(data.getSubjEditData(product));
    // Only a result of true counts as clean; false and no value fall through to the refusal check.
    const std::optional<bool> clean = co_await run;
    // If the page went away during the request, nothing more happens, not even the reply.
    if (!self) co_return;
    m_running = false;
    emit busyChanged();
    showReply();
    // Each holder is re-checked before use because it could be gone after the await.
    if (!subjects || !shared || !drafts) co_return;
    const auto& snapshot = subjects->state().subjEditEntity;
    // On success the subject id is stored and saved into the draft; an edit from the draft closes
    // back, a first pass opens the contact data step.
    if (clean == true && snapshot.hasData()) {
        shared->setSubjId(snapshot.data->subjectId);
        drafts->updateCurrentDraft(shared->state(), MortgageFormPages::personalInfo);
        if (m_isDraft) {
            if (m_close) m_close();
        } else if (m_open) {
            m_open(ContactDataRoute());
        }
        co_return;
    }
    // The refusal code reroutes to the calculator's contact form with online drawup forced off;
    // any other failure keeps the page with its error.
    if (snapshot.hasData() && snapshot.data->code == kRegistrationRefused && m_open)
        m_open(MortageCalculatorContactInfoRoute({.forcedNoOnlineDrawup = true}));
}

ScreenBinding MortgagePersonalInfoPage::screenBinding() {
    return {QUrl(QStringLiteral("qrc:/Marlevo/features/mortgage/presentation/personal_info/MortgagePersonalInfoScreen.qml")),
            [](PageBuildContext& ctx) {
                // Weak, so open and close do nothing once the flow's router is gone.
                QPointer<StackRouter> flow(ctx.router.nearestStackRouter());
                auto open = [flow](PageRouteInfo route) {
                    if (flow) detach(flow->push(std::move(route)));
                };
                auto close = [flow] {
                    if (flow) flow->pop();
                };
                // The scanner lives in the page's scope and goes with it.
                auto* scanner = ctx.scope.create<ScanDocumentCubit>(locator().get<ScanDocumentRepository>(), Clock::system());
                // The page is parented to the page's scope, while the three holders come from the
                // locator and outlive it.
                auto* page = new MortgagePersonalInfoPage(
                    locator().ref<MortgageCommonDataCubit>(), locator().ref<MortgageDraftCubit>(),
                    locator().ref<SubjEditCubit>(), scanner, ctx.args<MortgagePersonalInfoRouteArgs>().isDraft, open,
                    close, Clock::system(), &ctx.scope);
                return QVariantMap{{QStringLiteral("page"), QVariant::fromValue(page)}};
            }};
}

#include "moc_mortgage_personal_info_page.cpp"
