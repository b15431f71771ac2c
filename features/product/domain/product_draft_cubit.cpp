/*
 * Keeps the list of travel drafts, the current index and a separate copy of the current draft,
 * persisted together. Each operation copies the state, edits the copy and emits it. replaceDraft
 * refreshes the current copy whenever the replaced draft carries its id. Updates merge the present
 * step states into the listed draft through ProductDraftUpdate::applyTo, then recompute the
 * manual-application flag with the clock's today. readState reads the stored form back, dropping
 * unreadable drafts one by one and re-aiming the index.
 */
#include "features/product/domain/product_draft_cubit.h"

#include "foundation/utils/decoder_registry.h"
#include "foundation/utils/uuid_v1.h"
#include "features/product/domain/product_application_rule.h"
#include "libs/talker_service/talker_service.h"

namespace {
// The start state's current draft gets a fresh id found in no list, so updates aimed at it find no
// draft and are logged no-ops.
ProductDraftEntity placeholderDraft() {
    ProductDraftEntity draft;
    draft.id = generateUuidV1();
    return draft;
}

// Only the picked list is filled: no country list, no search text, and the abroad question left
// unanswered.
ProductCountrySelectionState russiaOnly() {
    ProductCountrySelectionState s;
    s.selectedCountries = {ProductCountryEntity{2570, QStringLiteral("Россия"), 643, false}};
    return s;
}
} // namespace

// Works on a copy: present step states replace the draft's, absent ones keep it. isPassListener is
// not optional and is always overwritten, so an update that leaves it at its default sets it back
// to true.
ProductDraftEntity ProductDraftUpdate::applyTo(ProductDraftEntity draft) const {
    if (productCountrySelectionState) draft.productCountrySelectionState = productCountrySelectionState;
    if (productTravelDatesState) draft.productTravelDatesState = productTravelDatesState;
    if (productPurposeOfTheTripState) draft.productPurposeOfTheTripState = productPurposeOfTheTripState;
    if (productSumInsuredState) draft.productSumInsuredState = productSumInsuredState;
    if (productInsuranceProgramState) draft.productInsuranceProgramState = productInsuranceProgramState;
    if (productNumberAndAgeOfLampoonState) draft.productNumberAndAgeOfLampoonState = productNumberAndAgeOfLampoonState;
    if (productProgramInsuredState) draft.productProgramInsuredState = productProgramInsuredState;
    if (productPreliminaryPriceState) draft.productPreliminaryPriceState = productPreliminaryPriceState;
    if (productInsuredState) draft.productInsuredState = productInsuredState;
    if (productTravelersState) draft.productTravelersState = productTravelersState;
    draft.isPassListener = isPassListener;
    if (isDraft && draft.productPreliminaryPriceState) {
        // A step changed from the price screen: every price and link of the old answers is stale.
        // The preliminary price goes too, so the price screen works it out again.
        ProductCalcEntity& calc = draft.productPreliminaryPriceState->calc;
        calc.preliminaryPrice.clear();
        calc.finalPrice.clear();
        calc.paymentUrl.clear();
        calc.qrText.clear();
        // contractId and subjId are kept; emailValidate is set to false rather than left empty.
        calc.emailValidate = false;
    }
    return draft;
}

// Starts at index 0 over an empty list, with a placeholder current draft.
ProductDraftCubit::ProductDraftCubit(IAppSecureStorage& storage, TalkerService& talker, Clock& clock, QObject* parent)
    : PersistedCubit(ProductDraftState{0, {}, placeholderDraft()}, storage, talker, QString::fromLatin1(storageKeyName),
                     parent),
      m_talker(talker), m_clock(clock) {}

void ProductDraftCubit::logNoOp(const QString& what) const {
    m_talker.addInfoLog(QStringLiteral("ProductDraftCubit: ") + what + QStringLiteral(" ignored"));
}

bool ProductDraftCubit::_applicationProcess(const ProductDraftEntity& draft) const {
    return ProductApplicationRule::applicationProcess(draft, m_clock.today());
}

void ProductDraftCubit::initialDraft(std::optional<bool> remoteApplicationProcess, ProductType productType,
                                     bool inRussia) {
    ProductDraftEntity draft;
    draft.id = generateUuidV1();
    draft.productType = productType;
    draft.inRussia = inRussia;
    draft.dateTimeCreate = ProductDraftEntity::dateTimeText(m_clock.now());
    draft.remoteApplicationProcess = remoteApplicationProcess;
    ProductDraftState next = state();
    // The size before the append is the new draft's index: with two drafts it becomes 2.
    next.currentIndex = int(next.drafts.size());
    next.drafts.append(draft);
    next.currentDraft = draft;
    emitState(std::move(next));
}

void ProductDraftCubit::initialDraft(int remoteApplicationProcess, const QString& productType, bool inRussia) {
    const auto type = enumFromName<ProductType>(productType);
    if (!type) {
        logNoOp(QStringLiteral("initialDraft of the unknown product ") + productType);
        return;
    }
    std::optional<bool> remote;
    // Any negative value leaves it absent, 0 gives false, and any positive value gives true.
    if (remoteApplicationProcess >= 0) remote = remoteApplicationProcess > 0;
    initialDraft(remote, *type, inRussia);
}

void ProductDraftCubit::setCurrentDraft(const QString& id) {
    const auto index = state().indexOf(id);
    if (!index) {
        logNoOp(QStringLiteral("setCurrentDraft of an unknown draft"));
        return;
    }
    ProductDraftState next = state();
    next.currentIndex = *index;
    next.currentDraft = next.drafts.at(*index);
    emitState(std::move(next));
}

void ProductDraftCubit::replaceDraft(int index, const ProductDraftEntity& draft) {
    ProductDraftState next = state();
    next.drafts.replace(index, draft);
    // Only a draft with the current id refreshes the current copy and index, so updating another
    // draft leaves them as they are.
    if (draft.id == next.currentDraft.id) {
        next.currentIndex = index;
        next.currentDraft = draft;
    }
    emitState(std::move(next));
}

bool ProductDraftCubit::updateDraft(const QString& id, const ProductDraftUpdate& update) {
    const auto index = state().indexOf(id);
    if (!index) {
        logNoOp(QStringLiteral("update of a draft that is not in the list"));
        return false;
    }
    ProductDraftEntity draft = update.applyTo(state().drafts.at(*index));
    // Recomputed on every update, whichever step changed, since any of the rule's inputs may have
    // moved.
    draft.applicationProcess = _applicationProcess(draft);
    replaceDraft(*index, draft);
    return true;
}

void ProductDraftCubit::updateCurrentDraft(const ProductDraftUpdate& update) { updateDraft(currentDraft().id, update); }

void ProductDraftCubit::updateCurrentDraftIfInRussian() {
    const auto index = state().indexOf(currentDraft().id);
    if (!index) {
        logNoOp(QStringLiteral("updateCurrentDraftIfInRussian without a current draft"));
        return;
    }
    ProductDraftEntity draft = state().drafts.at(*index);
    draft.inRussia = true;
    // The whole country step is replaced, so earlier picks and the loaded list are dropped;
    // applicationProcess is left as it was.
    draft.productCountrySelectionState = russiaOnly();
    replaceDraft(*index, draft);
}

void ProductDraftCubit::removeWhere(const QString& id) {
    ProductDraftState next = state();
    // Every entry with the id goes; an id not in the list still emits an unchanged list.
    next.drafts.removeIf([&](const ProductDraftEntity& d) { return d.id == id; });
    // The index follows the current draft; with it gone, it stays where it was.
    for (int i = 0; i < next.drafts.size(); ++i) {
        if (next.drafts.at(i).id == next.currentDraft.id) {
            next.currentIndex = i;
            break;
        }
    }
    // currentDraft is not changed here, so after the current draft is removed it still holds that
    // draft, and later updates through it are logged no-ops.
    emitState(std::move(next));
}

void ProductDraftCubit::removeCurrentDraft() { removeWhere(currentDraft().id); }

void ProductDraftCubit::removeDraft(const QString& id) { removeWhere(id); }

ProductDraftState ProductDraftCubit::readState(const json::object& map, TalkerService* log) {
    // A missing required key throws, naming the key. Errors inside a value are rethrown prefixed
    // with their key, so the message shows where decoding failed.
    auto required = [&](const char* key) -> const json::value& {
        const json::value* v = presentValue(map, key);
        if (!v) throw JsonDecodeError(key, "required key missing");
        return *v;
    };
    ProductDraftState s;
    try { s.currentIndex = fromJson<int>(required("currentIndex")); }
    catch (const JsonDecodeError& e) { throw e.prefixed("currentIndex"); }

    const json::value& list = required("drafts");
    if (!list.is_array()) {
        // typeError throws, and the catch rethrows it with the key as prefix.
        try { json_detail::typeError("array", list); }
        catch (const JsonDecodeError& e) { throw e.prefixed("drafts"); }
    }
    const json::value& current = required("currentDraft");
    if (!current.is_object()) {
        try { json_detail::typeError("object", current); }
        catch (const JsonDecodeError& e) { throw e.prefixed("currentDraft"); }
    }

    // A draft that cannot be read is dropped alone; the others survive.
    int skippedBefore = 0;
    const auto& items = list.get_array();
    for (std::size_t i = 0; i < items.size(); ++i) {
        try {
            s.drafts << fromJson<ProductDraftEntity>(items[i]);
        } catch (const std::exception& e) {
            // Unread drafts before the stored index shift it. Example: with index 3 and draft 1
            // unreadable, the list loses one entry and the fallback index becomes 2.
            if (int(i) < s.currentIndex) ++skippedBefore;
            if (log) log->addErrorlog(e, QString(), QStringLiteral("Черновик путешествия %1 не прочитан и пропущен").arg(i));
        }
    }
    std::optional<ProductDraftEntity> currentDraft;
    try {
        currentDraft = fromJson<ProductDraftEntity>(current);
    } catch (const std::exception& e) {
        if (log) log->addErrorlog(e, QString(), QStringLiteral("Текущий черновик путешествия не прочитан"));
    }
    if (currentDraft) {
        s.currentDraft = *currentDraft;
        // When found by id, the current draft's real position wins over the stored index.
        if (auto index = s.indexOf(currentDraft->id)) s.currentIndex = *index;
        else s.currentIndex -= skippedBefore;
    } else {
        s.currentIndex -= skippedBefore;
        // An unreadable current draft is taken from the list at the shifted index, or replaced by
        // a placeholder when that index is out of range, as for an empty list.
        const bool inList = s.currentIndex >= 0 && s.currentIndex < s.drafts.size();
        s.currentDraft = inList ? s.drafts.at(s.currentIndex) : placeholderDraft();
    }
    return s;
}

// Registers the stored-state decoder under the cubit's name; it reads without a log, so drafts
// dropped there go unrecorded.
MARLEVO_DECODER(decoder_registry::storedState(
    "ProductDraftCubit", [](const json::object& map) { return ProductDraftCubit::readState(map, nullptr); }, &ProductDraftCubit::encodeWithCodec))
