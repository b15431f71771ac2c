/*
 * Pure rules for the travel price page: they take a draft and the price holder's state and decide
 * what the page shows and does. conditions condenses both into four flags (manual application,
 * complete, priced, waiting); shown turns those flags and the platform into the visible sections;
 * timeline builds the cards, each opening its step in draft mode; proceed picks what the main
 * button does; listen compares two successive states to decide how to react to a finished request.
 */
#include "features/product/presentation/price/product_price_rules.h"

#include "foundation/localization/localization.h"
#include "features/product/product_routes.h"

namespace ProductPrice {
namespace {
QString t(const char* key) { return translate(QString::fromLatin1(key)); }
QString title(const char* key) { return t(key).toUpper(); }

// Whether sum-insured data exists decides if the additional-risks card is listed.
bool hasSumData(const ProductDraftEntity& draft) {
    return unionCase<ProductSumInsuredData>(draft.productSumInsuredState) != nullptr;
}

QString countriesText(const ProductDraftEntity& draft) {
    QStringList names;
    if (draft.productCountrySelectionState)
        for (const auto& c : draft.productCountrySelectionState->selectedCountries) names << c.name;
    return names.join(QStringLiteral(", "));
}

QString datesText(const ProductDraftEntity& draft) {
    const auto& d = draft.productTravelDatesState;
    // Empty when either date is missing, so the card falls back to its no-data text.
    if (!d || d->startDate.isEmpty() || d->endDate.isEmpty()) return {};
    return t("between_dates.from") + d->startDate + QLatin1Char(' ') + t("between_dates.to") + d->endDate;
}

QString risksText(const ProductDraftEntity& draft) {
    QStringList chosen;
    if (const auto* data = unionCase<ProductProgramInsuredData>(draft.productProgramInsuredState))
        for (const auto& r : data->programs)
            if (!r.selectedValue.isEmpty() || !r.selectedInsuredValues.isEmpty()) chosen << r.title;
    return chosen.join(QStringLiteral(", "));
}

QString policyholderText(const ProductInsuredState& p) {
    // Empty parts are still joined, so a missing series leaves two separators side by side.
    return QStringList{p.getFio(), p.birthDate, p.series, p.number}.join(QStringLiteral(" • "));
}

Item single(Card card) { return Item{{std::move(card)}, false}; }
} // namespace

Conditions conditions(const ProductDraftEntity& draft, const ProductPreliminaryPriceState& state) {
    Conditions c;
    c.manual = draft.applicationProcess;
    // Complete needs both the policyholder and the travellers; priced needs both a final price and
    // a contract id.
    c.complete = draft.productInsuredState.has_value() && draft.productTravelersState.has_value();
    c.priced = !state.calc.finalPrice.isEmpty() && !state.calc.contractId.isEmpty();
    c.waiting = state.isWaiting();
    return c;
}

bool paysHere(PlatformKind platform) { return platform == PlatformKind::android || platform == PlatformKind::ios; }

Shown shown(const Conditions& c, const ProductPreliminaryPriceState& state, PlatformKind platform) {
    Shown s;
    // A complete but unpriced draft whose request is running shows only the full-page progress.
    if (c.complete && !c.priced && c.waiting) {
        s.fullPageProgress = true;
        return s;
    }
    s.checkTheData = c.complete && !c.priced;
    if (c.waiting) {
        s.progress = true;
        return s;
    }
    const bool pays = paysHere(platform);
    // Example: complete, unpriced, not manual, not waiting gives checkTheData and calculateCost;
    // total and preliminaryPrice stay hidden because the draft is complete but not yet priced.
    s.gap = !state.calc.preliminaryPrice.isEmpty() || !state.calc.finalPrice.isEmpty();
    s.selectPayment = !c.manual && c.priced && pays;
    // The total shows before the draft is complete or once it is priced, never in between.
    s.total = (!c.complete || c.priced) && !totalValue(state.calc).isEmpty();
    s.preliminaryPrice = !c.manual && !c.complete && !c.priced && !state.calc.preliminaryPrice.isEmpty();
    s.calculateCost = !c.manual && c.complete && !c.priced;
    s.payment = !c.manual && c.complete && c.priced && pays;
    s.applicationProcess = c.manual;
    return s;
}

QString Card::shownValue() const {
    if (optional && value.isEmpty()) return t("there_is_no_data_optional");
    return value.isEmpty() ? t("there_is_no_data") : value;
}

QList<Item> timeline(const ProductDraftEntity& draft, bool complete) {
    QList<Item> items;
    Card countries{title("travel_countries_title"), countriesText(draft), {},
                   ProductCountrySelectionRoute({.isDraft = true})};
    // A trip within Russia has no country choice, so its card cannot be tapped.
    countries.enabled = !draft.inRussia;
    items << single(countries);
    items << single(Card{title("policy_validity_dates"), datesText(draft), {}, ProductTravelDatesRoute({.isDraft = true})});
    items << single(Card{title("purpose_of_the_trip_title"),
                         draft.productPurposeOfTheTripState ? draft.productPurposeOfTheTripState->selectedValue : QString(),
                         {}, ProductPurposeOfTheTripRoute({.isDraft = true})});
    const auto* sum = unionCase<ProductSumInsuredData>(draft.productSumInsuredState);
    items << single(Card{title("sum_insured"), sum ? sum->currencySum.trimmed() : QString(),
                         sum ? QString(QLatin1Char(' ') + sum->currencyUnicode) : QString(),
                         ProductSumInsuredRoute({.isDraft = true})});
    const auto* program = unionCase<ProductInsuranceProgramData>(draft.productInsuranceProgramState);
    items << single(Card{title("insurance_program"), program ? program->program : QString(), {},
                         ProductInsuranceProgramRoute({.isDraft = true})});

    const QStringList births = draft.productNumberAndAgeOfLampoonState
        ? draft.productNumberAndAgeOfLampoonState->insureds : QStringList();
    if (births.isEmpty()) {
        items << single(Card{title("insureds"), {}, {}, ProductNumberAndAgeOfLampoonRoute({.isDraft = true})});
    } else {
        Item group{{}, true};
        // Each birth date gets its own card; three dates give paddings 8, 8 and 0, so only the
        // last card has no gap below.
        for (int i = 0; i < births.size(); ++i) {
            Card card{title("is_insured") + QLatin1Char(' ') + QString::number(i + 1), births[i], {},
                      ProductNumberAndAgeOfLampoonRoute({.isDraft = true})};
            card.bottomPadding = i + 1 < births.size() ? 8 : 0;
            group.cards << card;
        }
        items << group;
    }
    if (hasSumData(draft)) {
        Card risks{title("additional_risks"), risksText(draft), {}, ProductProgramsRoute({.isDraft = true})};
        risks.optional = true;
        items << single(risks);
    }
    // Callers pass conditions().complete, which guarantees productInsuredState is present before
    // it is dereferenced.
    if (complete) {
        Card holder{title("insured"), policyholderText(*draft.productInsuredState), {},
                    ProductInsuredRoute({.isDraft = true})};
        holder.optional = true;
        items << single(holder);
    }
    return items;
}

QString totalLabel(const ProductCalcEntity& calc) {
    // The final price wins over the preliminary one; with neither, the label is empty.
    if (!calc.finalPrice.isEmpty()) return t("the_final_price");
    return calc.preliminaryPrice.isEmpty() ? QString() : t("preliminary_price");
}

QString totalValue(const ProductCalcEntity& calc) {
    return calc.finalPrice.isEmpty() ? calc.preliminaryPrice : calc.finalPrice;
}

QString paymentButtonText(ProductPaymentType type) {
    return t(type == ProductPaymentType::cTypePaySBPElplat ? "payment_texts.pay_with_sbp" : "payment_texts.by_card_online");
}

Proceed proceed(const ProductDraftEntity& draft, const ProductPreliminaryPriceState& state) {
    // A stored link always comes first, then missing policyholder or travellers, then confirm when
    // priced, else calculate.
    if (!paymentLink(state).isEmpty()) return Proceed::pay;
    if (!draft.productInsuredState || !draft.productTravelersState) return Proceed::policyholder;
    if (conditions(draft, state).priced) return Proceed::confirm;
    return Proceed::calc;
}

QString paymentLink(const ProductPreliminaryPriceState& state) {
    return paymentLinkFor(state.paymentType, state.calc.paymentUrl, state.calc.qrText);
}

std::optional<Reaction> listen(const ProductPreliminaryPriceState& previous, const ProductPreliminaryPriceState& next,
                               bool confirmation) {
    const auto progress = [](const ProductPreliminaryPriceState& s) {
        return s.asyncSnapshot ? std::optional<ConnectionState>(s.asyncSnapshot->connectionState) : std::nullopt;
    };
    // A state without a snapshot compares as nullopt, so a reaction needs the connection state to
    // change and the request to have stopped waiting.
    if (progress(previous) == progress(next) || next.isWaiting()) return std::nullopt;
    Reaction r;
    // A successful application outranks code, payment and error.
    if (next.applicationProcessSuccess.value_or(false)) {
        r.applicationDone = true;
        return r;
    }
    r.askCode = next.calc.emailValidate.value_or(false);
    // The code page opens the payment itself once the code is right: never a second page here.
    if (!r.askCode && !next.calc.finalPrice.isEmpty()) r.payLink = paymentLink(next);
    // An error from the state wins; otherwise a confirmation that produced neither a code request
    // nor a link shows the payment-link error.
    if (const auto error = next.error()) r.error = error->message;
    else if (confirmation && !r.askCode && r.payLink.isEmpty()) r.error = t("exc_get_link_payment");
    return r;
}

} // namespace ProductPrice
