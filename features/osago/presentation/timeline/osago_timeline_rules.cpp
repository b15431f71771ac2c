/*
 * Turns one OSAGO draft into the timeline's texts and decisions as pure functions of the draft.
 * Summaries keep a step's non-blank fields and join them with bullets, and numbers go through
 * `numberText`. `items` builds up to seven timeline items from the current draft, except the photo
 * item, which follows the draft the page was opened with. `bottomButton`, `continueTarget`,
 * `payStep` and `confirmOutcome` choose the next action from the same facts: owner known, premium,
 * documents ready, payment link. Translations and the locale are read at each call, so results
 * follow the current interface language.
 */
#include "features/osago/presentation/timeline/osago_timeline_rules.h"

#include "foundation/localization/localization.h"
#include "features/osago/osago_routes.h"
#include "foundation/utils/utils.h"

#include <QLocale>
#include <QStringList>

#include <cmath>

namespace OSAGOTimeline {
namespace {
// The spaces belong to the separator; `joinPresent` trims only the ends of the joined text.
const QString kBullet = QStringLiteral(" • ");

QString t(const char* key) { return translate(QString::fromLatin1(key)); }

// An absent value becomes a null QString, which the callers treat as empty.
QString opt(const std::optional<QString>& v) { return v.value_or(QString()); }

// The values without absent and empty ones, joined by bullets.
QString joinPresent(const QStringList& values) {
    QStringList kept;
    // Whitespace-only values are dropped, but kept values keep their own spacing. For example,
    // {"Ford", "", " ", "2020"} gives "Ford • 2020".
    for (const QString& v : values)
        if (!v.trimmed().isEmpty()) kept << v;
    return kept.join(kBullet).trimmed();
}

QString itemName(const std::optional<OSAGOItemEntity>& item) { return item ? opt(item->name) : QString(); }

QString itemNumber(const std::optional<OSAGOItemEntity>& item) {
    // Empty when the item or its identifier is absent; the identifier is a double shown through
    // `numberText`.
    return item && item->identifier ? numberText(*item->identifier) : QString();
}

QString firstLetterAbbreviation(const char* key) {
    const QString text = t(key);
    // Takes the first character of the translation plus a dot; a translation "Seats" would give
    // "S.". An empty translation gives an empty unit.
    return text.isEmpty() ? QString() : text.left(1) + QLatin1Char('.');
}

bool isInsuredOwner(const OSAGODraftEntity& draft) {
    // Only an explicit true counts; an unset flag means the owner is someone else.
    return draft.osagoInsuredState && draft.osagoInsuredState->isInsured == true;
}

std::shared_ptr<const OSAGODriverState> driverStateOf(const OSAGODraftEntity& draft) {
    if (!draft.osagoDriverState) return nullptr;
    // Each caller gets its own const copy of the driver state; the result is null when the draft
    // has none.
    return std::make_shared<const OSAGODriverState>(*draft.osagoDriverState);
}
} // namespace

// ---- summaries ------------------------------------------------------------------------------

QString numberText(double value) {
    // Whole numbers keep every digit (150 stays "150", never "15"); others the shortest exact form.
    QString text = std::isfinite(value) && std::trunc(value) == value
        ? osagoNumberText(value)
        : QString::number(value, 'f', QLocale::FloatingPointShortest);
    // Only the "ru" interface replaces the dot. For example, 3.5 gives "3.5", and "3,5" in
    // Russian. Non-finite values take the shortest-form branch above.
    if (Localization::instance().locale() == QLatin1String("ru")) text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}

QString propertyUnit(const OSAGOVehicleEntity& vehicle) {
    // An absent category gives nullopt, which compares unequal to every enum value below, so the
    // unit is empty.
    const std::optional<double> category =
        vehicle.vehicleCategory ? vehicle.vehicleCategory->identifier : std::optional<double>();
    if (category == double(OSAGOVehicleCategory::car)) return t("h_p");
    if (category == double(OSAGOVehicleCategory::truck)) return firstLetterAbbreviation("mass_ton");
    if (category == double(OSAGOVehicleCategory::bus)) return firstLetterAbbreviation("places");
    return {};
}

QString propertyText(const OSAGOVehicleEntity& vehicle) {
    if (!vehicle.vehicleProperties || !vehicle.vehicleProperties->identifier) return {};
    // `trimmed` drops the trailing space when the unit is empty, so 150 with no category gives
    // "150".
    return (numberText(*vehicle.vehicleProperties->identifier) + QLatin1Char(' ') + propertyUnit(vehicle)).trimmed();
}

QString vehicleSummary(const std::optional<OSAGOVehicleState>& vehicle) {
    if (!vehicle || !vehicle->osagoEntity) return {};
    const OSAGOVehicleEntity& v = *vehicle->osagoEntity;
    // The field order is fixed, and only the purpose is lowercased.
    return joinPresent({itemName(v.vehicleCategory), itemName(v.carModel), itemName(v.automobileModel), propertyText(v),
                        itemNumber(v.yearOfIssue), itemName(v.thePurposeOfUsingTheVehicle).toLower()});
}

QString vehicleDocumentSummary(const std::optional<OSAGOVehicleInformationEntity>& document) {
    if (!document) return {};
    const auto& d = *document;
    return joinPresent({opt(d.documentName), opt(d.registrationSeries), opt(d.registrationNumber),
                        opt(d.registrationDate), opt(d.idIdentifier), opt(d.idNumber), opt(d.identifierStateRoom),
                        opt(d.identifierCountry)});
}

QString insuredSummary(const std::optional<OSAGOInsuredEntity>& insured) {
    if (!insured) return {};
    const auto& p = *insured;
    return joinPresent({p.getFullName(), opt(p.birthdate), opt(p.phone), opt(p.email), opt(p.gender), opt(p.document),
                        opt(p.passportSeries), opt(p.passportNumber), opt(p.issuedBY), opt(p.dateIssuedBY),
                        opt(p.citizenship), opt(p.address)});
}

QString ownerSummary(const std::optional<OSAGOOwnerEntity>& owner) {
    if (!owner) return {};
    const auto& p = *owner;
    return joinPresent({p.getFullName(), opt(p.birthdate), opt(p.gender), opt(p.document), opt(p.passportSeries),
                        opt(p.passportNumber), opt(p.issuedBY), opt(p.dateIssuedBY), opt(p.citizenship),
                        opt(p.address)});
}

QString driverSummary(const OSAGODriverEntity& driver) {
    // Empty fields are not dropped, so a missing birthdate leaves two separators side by side:
    // "Name •  • series".
    return QStringList{driver.getFullName(), opt(driver.birthdate), opt(driver.vuSeries), opt(driver.vuNumber),
                       opt(driver.dateOfIssueOfTheFirstRights)}
        .join(kBullet)
        .trimmed();
}

QString policySummary(const std::optional<OSAGOPolicyParametersEntity>& policy) {
    if (!policy) return {};
    return joinPresent({opt(policy->insurancePeriod), opt(policy->endOfTheInsurancePeriod)});
}

// ---- draft facts ----------------------------------------------------------------------------

bool hasPurpose(const OSAGODraftEntity& draft) {
    // Presence is enough; the purpose's own name may be empty.
    return draft.osagoVehicleState && draft.osagoVehicleState->osagoEntity
        && draft.osagoVehicleState->osagoEntity->thePurposeOfUsingTheVehicle.has_value();
}

bool documentsReady(const OSAGODraftEntity& draft) {
    return draft.osagoAttachDocumentState && draft.osagoAttachDocumentState->isDocumentsReady;
}

bool ownerKnown(const OSAGODraftEntity& draft) {
    // The insured-as-owner flag wins. Otherwise there must be an owner state with a non-empty full
    // name.
    return isInsuredOwner(draft) || (draft.osagoOwnerState && !draft.osagoOwnerState->getFullName().isEmpty());
}

bool hasPremium(const OSAGODraftEntity& draft) {
    return draft.osagoAgrCalcEntity && draft.osagoAgrCalcEntity->osagoPrem.has_value();
}

bool hasPaymentLink(const OSAGODraftEntity& draft) {
    // Presence only, so a stored empty string still counts; compare `hasUsablePaymentLink` below.
    return draft.osagoPaymentEntity && (draft.osagoPaymentEntity->paymentUrl || draft.osagoPaymentEntity->qrText);
}

bool hasUsablePaymentLink(const OSAGODraftEntity& draft) {
    if (!draft.osagoPaymentEntity) return false;
    // `opt` turns absence into an empty string, so absent and empty values both fail here.
    return !opt(draft.osagoPaymentEntity->paymentUrl).isEmpty() || !opt(draft.osagoPaymentEntity->qrText).isEmpty();
}

// ---- timeline items -------------------------------------------------------------------------

QList<Item> items(const OSAGODraftEntity& current, const OSAGODraftEntity& opening) {
    QList<Item> out;
    const QString noData = t("there_is_no_data");
    // Items 0 to 3: one plate each; without a summary it says so and does not react.
    auto single = [&](int index, const QString& title, const QString& summary, std::optional<PageRouteInfo> target) {
        Item item;
        item.index = index;
        item.hasLine = true;
        item.filled = !summary.isEmpty();
        Nameplate plate;
        plate.title = title;
        plate.text = summary.isEmpty() ? noData : summary;
        if (!summary.isEmpty()) plate.target = std::move(target);
        item.nameplates << plate;
        return item;
    };
    out << single(0, t("vehicle_data"), vehicleSummary(current.osagoVehicleState),
                  OSAGOVehicleCategoryRoute({.isDraft = true}));
    out << single(1, t("registration_tc"), vehicleDocumentSummary(current.osagoVehicleInformationState),
                  OSAGOVehicleInformationRoute({.isDraft = true}));
    out << single(2, t("the_insured"), insuredSummary(current.osagoInsuredState),
                  OSAGOInsuredRoute({.isDraft = true}));

    {
        const QString owner = ownerSummary(current.osagoOwnerState);
        Item item;
        item.index = 3;
        item.hasLine = true;
        Nameplate plate;
        plate.title = t("owner");
        // When the insured is the owner, the plate is filled with fixed text but has no target, so
        // tapping it does nothing.
        if (isInsuredOwner(current)) {
            item.filled = true;
            plate.text = t("is_the_insured");
        } else {
            item.filled = !owner.isEmpty();
            plate.text = owner.isEmpty() ? noData : owner;
            if (!owner.isEmpty()) plate.target = OSAGOOwnerRoute({.isDraft = true});
        }
        item.nameplates << plate;
        out << item;
    }

    {
        Item item;
        item.index = 4;
        item.hasLine = true;
        const auto& drivers = current.osagoDriverState;
        // A missing driver state or list both give an empty list.
        const QList<OSAGODriverEntity> list =
            drivers ? drivers->listOSAGODriver.value_or(QList<OSAGODriverEntity>()) : QList<OSAGODriverEntity>();
        // The restriction flag wins over any listed drivers and gives one plate that leads to the
        // drivers list.
        if (drivers && drivers->isRestrictionsNumberDriver == true) {
            item.filled = true;
            item.nameplates << Nameplate{t("driver"), t("restrictions_number_driver"), false,
                                         OSAGODriversRoute({.isDraft = true})};
        } else if (!list.isEmpty()) {
            item.filled = true;
            for (int i = 0; i < list.size(); ++i) {
                OSAGODriverDetailRouteArgs args{.index = i, .countDrivers = i, .osagoDriverState = driverStateOf(current),
                                                .isDraft = true};
                // Titles count from 1, so the first plate reads the translated "driver" followed
                // by " 1". Each route carries its own copy of the whole driver state.
                item.nameplates << Nameplate{t("driver") + QLatin1Char(' ') + QString::number(i + 1),
                                             driverSummary(list[i]), false, OSAGODriverDetailRoute(std::move(args))};
            }
        } else {
            // With no drivers the item stays unfilled and its plate has no target.
            item.nameplates << Nameplate{t("driver"), noData, false, std::nullopt};
        }
        out << item;
    }

    // The photo item depends on `opening`, not `current`, so readiness that changes while the page
    // is open does not add or remove it.
    const bool photos = documentsReady(opening);
    {
        const QString policy = policySummary(current.osagoPolicyParametersEntity);
        Item item = single(5, t("policy_parameters").toUpper(), policy, OSAGOPolicyParametersRoute({.isDraft = true}));
        // Item 5 draws its connecting line only when the photo item follows it.
        item.hasLine = photos;
        out << item;
    }
    if (photos) {
        Item item;
        item.index = 6;
        item.filled = true;
        Nameplate plate;
        plate.text = t("photos_of_documents").toUpper();
        plate.titleOnly = true;
        // The photo route gets a copy of the opening draft.
        plate.target = OSAGOAttachPhotoRoute(
            {.osagoDraftEntity = std::make_shared<const OSAGODraftEntity>(opening), .isDraft = true});
        item.nameplates << plate;
        out << item;
    }
    return out;
}

// ---- near-start rule ------------------------------------------------------------------------

std::optional<qint64> daysUntilStart(const OSAGODraftEntity& draft, const QDate& today) {
    // There is no answer without policy parameters or a start date.
    if (!draft.osagoPolicyParametersEntity || !draft.osagoPolicyParametersEntity->insurancePeriodStartDate) return {};
    const QDate start = parseStrictDate(*draft.osagoPolicyParametersEntity->insurancePeriodStartDate);
    // A start that fails to parse, or an invalid `today`, also gives no answer rather than a
    // count.
    if (!start.isValid() || !today.isValid()) return {};
    // Calendar days: the time of day and clock changes play no part.
    return today.daysTo(start);
}

bool startTooNear(const OSAGODraftEntity& draft, const QDate& today) {
    const auto days = daysUntilStart(draft, today);
    // With a minimum of 4, a start 3 days ahead is too near, and a start in the past (negative
    // days) is too near as well. A draft with no parsable start never is.
    return days && *days < minimumDaysBeforeStart;
}

// ---- bottom button --------------------------------------------------------------------------

BottomButton bottomButton(const OSAGODraftEntity& draft) {
    BottomButton b;
    const bool known = ownerKnown(draft);
    // The checks run pay first, then calculate, then continue. Pay needs a known owner and a
    // stored premium.
    if (known && hasPremium(draft)) {
        b.action = ButtonAction::pay;
        b.title = t("the_final_price").toUpper() + QLatin1Char(':');
        b.sum = *draft.osagoAgrCalcEntity->osagoPrem;
        if (documentsReady(draft)) {
            // Only SBP adds a suffix. For a card or no method, `trimmed` leaves just the
            // translated "pay".
            const QString method = draft.paymentMethod == OSAGOPaymentMethod::sbp ? t("payment_spb_short") : QString();
            b.label = (t("pay") + QLatin1Char(' ') + method).trimmed();
            // The payment hint is shown only while no link or QR text is stored.
            if (!hasPaymentLink(draft)) b.bottomText = t("osago_payment_info");
        } else {
            b.label = t("attach_documents");
        }
        return b;
    }
    const bool hasEnd = draft.osagoPolicyParametersEntity
        && draft.osagoPolicyParametersEntity->endOfTheInsurancePeriod.has_value();
    // Calculate needs a known owner, an end of the insurance period and a purpose, but no premium
    // yet.
    if (known && hasEnd && hasPurpose(draft)) {
        b.action = ButtonAction::calculate;
        b.label = t("calculate_the_cost");
        b.privacyLine = true;
        return b;
    }
    b.action = ButtonAction::continueCheckout;
    b.label = t("continue_checkout");
    return b;
}

PageRouteInfo continueTarget(const OSAGODraftEntity& draft, const QList<Item>& items) {
    int k = -1;
    for (const Item& item : items)
        if (item.filled) k = item.index;
    // An owner state with an empty name forces step 3, even when later items are filled.
    if (draft.osagoOwnerState && draft.osagoOwnerState->getFullName().isEmpty()) k = 3;
    // For example, only item 0 filled and a purpose set gives k = 1, which leads to the
    // registration step.
    if (k == 0 && hasPurpose(draft)) k = 1;
    switch (k) {
    case 1: return OSAGOVehicleInformationRoute();
    case 2: return OSAGOInsuredRoute();
    case 3:
        if (isInsuredOwner(draft)) return OSAGODriversRoute();
        return OSAGOOwnerRoute();
    case 4: return OSAGODriversRoute();
    case 5:
        if (hasPurpose(draft)) return OSAGOPolicyParametersRoute();
        return OSAGOVehicleCategoryRoute({.isDraft = true});
    // This covers k = -1 and k = 6 (the filled photo item). It uses the route's default arguments,
    // unlike the case-5 fallback, which marks it as a draft.
    default: return OSAGOVehicleCategoryRoute();
    }
}

// ---- pay and confirmation -------------------------------------------------------------------

namespace {
bool paysBySbp(const OSAGODraftEntity& d) { return d.paymentMethod.contains(OSAGOPaymentMethod::sbp); }
bool paysByCard(const OSAGODraftEntity& d) { return d.paymentMethod.contains(OSAGOPaymentMethod::card); }
bool hasQrText(const OSAGODraftEntity& d) { return d.osagoPaymentEntity && d.osagoPaymentEntity->qrText; }
// The method checks read `paymentMethod`; the link checks test presence only, so an empty stored
// string still counts.
bool hasPaymentUrl(const OSAGODraftEntity& d) { return d.osagoPaymentEntity && d.osagoPaymentEntity->paymentUrl; }
} // namespace

// Photos come first. Then SBP with QR text comes before a card with a payment URL; anything else
// goes to confirmation.
PayStep payStep(const OSAGODraftEntity& draft) {
    if (!documentsReady(draft)) return PayStep::attachPhotos;
    if (paysBySbp(draft) && hasQrText(draft)) return PayStep::openQrText;
    if (paysByCard(draft) && hasPaymentUrl(draft)) return PayStep::openPaymentUrl;
    return PayStep::confirm;
}

ConfirmOutcome confirmOutcome(const OSAGODraftEntity& draft) {
    // An explicit email-validation flag takes precedence over any stored link.
    if (draft.osagoPaymentEntity && draft.osagoPaymentEntity->emailValidate == true) return ConfirmOutcome::emailCode;
    if (paysBySbp(draft) && hasQrText(draft)) return ConfirmOutcome::openQrText;
    if (paysByCard(draft) && hasPaymentUrl(draft)) return ConfirmOutcome::openPaymentUrl;
    return ConfirmOutcome::nothing;
}

QString paymentAddress(const QString& link) {
    QString address = link;
    return address.replace(QStringLiteral("http://"), QStringLiteral("https://"));
}

bool isSnackBarError(const QString& message) {
    static const QStringList known{
        QStringLiteral("Кардинальные изменения в документе \"Паспорт гражданина РФ\". Замена документа должна "
                       "производиться соответствующей операцией."),
        QStringLiteral("Страхователь с таким номером телефона уже зарегистрирован в ЛК Е-ОСАГО!"),
        QStringLiteral("Страхователь с таким Email уже зарегистрирован в ЛК Е-ОСАГО!"),
    };
    // Messages must match whole strings exactly, so added text sends the message to the error
    // page. The lost-connection text is compared with its translation in the current language.
    return known.contains(message) || message == t("exc_lost_connection_to_server");
}

} // namespace OSAGOTimeline
