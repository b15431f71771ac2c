/*
 * One step page type, whose button runs a per-step `Further` callback with the step's saver.
 * Static factories build it for each step holder. Each factory captures its holder through a
 * guarded pointer, so a destroyed holder makes the step refuse. `further` first switches error
 * display on, then asks the callback. Some factories add a confirmed removal and an opening action
 * for list rows.
 */
#include "features/product/presentation/steps/product_step_page.h"

#include "features/product/product_routes.h"
#include "features/product/domain/product_country_selection_cubit.h"
#include "features/product/domain/product_insurance_program_cubit.h"
#include "features/product/domain/product_number_and_age_of_lampoon_cubit.h"
#include "features/product/domain/product_program_insured_cubit.h"
#include "features/product/domain/product_sum_insured_cubit.h"
#include "features/product/domain/product_travelers_cubit.h"
#include "features/product/domain/product_insured_cubit.h"
#include "foundation/localization/localization.h"
#include "foundation/presentation/modals/overlay_entries.h"
#include "foundation/routing/stack_router.h"
#include "foundation/utils/detach.h"
#include "features/product/domain/product_validators.h"
#include "features/product/presentation/widgets/product_modals.h"

#include <QPointer>

ProductStepPage::ProductStepPage(ProductStepSave save, Further further, QObject* parent)
    : QObject(parent), m_save(std::move(save)), m_further(std::move(further)) {}

bool ProductStepPage::further() {
    // Errors are switched on before the check, so fields show their messages even when the step
    // refuses. The flag never switches back off.
    if (!m_showErrors) {
        m_showErrors = true;
        emit showErrorsChanged();
    }
    return m_further(m_save);
}

void ProductStepPage::confirmRemoval(int index) {
    if (!m_remove) return;
    // The callback is copied, so the modal's action does not reach through this page.
    auto remove = m_remove;
    showProductRemoveModal([remove, index] { remove(index); }, translate(QStringLiteral("remove_the_insured")));
}

void ProductStepPage::open(int index) {
    // Steps without rows have no `m_open`; the call then does nothing.
    if (m_open) m_open(index);
}

ProductStepPage* ProductStepPage::countries(ProductCountrySelectionCubit& cubit, ProductStepSave save, QObject* parent) {
    QPointer<ProductCountrySelectionCubit> c(&cubit);
    return new ProductStepPage(std::move(save), [c](ProductStepSave& s) {
        // No country chosen refuses the step with no banner.
        if (!c || c->state().selectedCountries.isEmpty()) return false;
        ProductDraftUpdate update;
        update.productCountrySelectionState = c->state();
        // A CIS-only trip is not offered sums of 50 000 or more: a chosen one is chosen again.
        const auto& sum = s.drafts().currentDraft().productSumInsuredState;
        if (c->state().atLeastOneCountryIsPartOfTheCis && sum && ProductSumInsuredCubit::chosenAtOrOverCisLimit(*sum))
            update.productSumInsuredState = ProductSumInsuredState{UnionInitial{}};
        s.save(update, ProductTravelDatesRoute({.isDraft = false}));
        return true;
    }, parent);
}

ProductStepPage* ProductStepPage::sumInsured(ProductSumInsuredCubit& cubit, ProductStepSave save, QObject* parent) {
    QPointer<ProductSumInsuredCubit> c(&cubit);
    return new ProductStepPage(std::move(save), [c](ProductStepSave& s) {
        const auto* d = c ? unionCase<ProductSumInsuredData>(c->state()) : nullptr;
        // The holder must be in its data case with a radio chosen.
        if (!d || !d->selectedRadioIndex) {
            ProductStepSave::showError(QStringLiteral("choose_the_amount_of_risk"));
            return false;
        }
        ProductDraftUpdate update;
        update.productSumInsuredState = c->state();
        s.save(update, ProductInsuranceProgramRoute({.isDraft = false}));
        return true;
    }, parent);
}

ProductStepPage* ProductStepPage::program(ProductInsuranceProgramCubit& cubit, ProductStepSave save, QObject* parent) {
    QPointer<ProductInsuranceProgramCubit> c(&cubit);
    return new ProductStepPage(std::move(save), [c](ProductStepSave& s) {
        if (!c || !c->chosen()) {
            ProductStepSave::showError(QStringLiteral("choose_an_insurance_program"));
            return false;
        }
        ProductDraftUpdate update;
        update.productInsuranceProgramState = c->state();
        s.save(update, ProductNumberAndAgeOfLampoonRoute({.isDraft = false}));
        return true;
    }, parent);
}

ProductStepPage* ProductStepPage::ages(ProductNumberAndAgeOfLampoonCubit& cubit, ProductStepSave save, QObject* parent,
                                      Clock& clock) {
    QPointer<ProductNumberAndAgeOfLampoonCubit> c(&cubit);
    // The clock is captured by reference, so it must outlive the page.
    auto* page = new ProductStepPage(std::move(save), [c, &clock](ProductStepSave& s) {
        if (!c) return false;
        if (c->state().insureds.isEmpty()) {
            ProductStepSave::showError(QStringLiteral("invalid_product_empty_insureds"));
            return false;
        }
        // What the cards show counts: a half-edited card stops the step instead of its old date
        // going on unseen.
        const FieldValidatorPtr birthday = ProductValidators(clock).birthday();
        for (int i = 0; i < c->count(); ++i)
            if (birthday->validate(c->shownText(i))) return false;
        ProductDraftUpdate update;
        update.productNumberAndAgeOfLampoonState = c->state();
        // Stored travellers follow the dates.
        if (const auto& travelers = s.drafts().currentDraft().productTravelersState)
            update.productTravelersState = ProductTravelersCubit::rebuiltFromDates(*travelers, c->state().insureds);
        s.save(update, ProductProgramsRoute({.isDraft = false}));
        return true;
    }, parent);
    page->m_remove = [c](int index) {
        if (c) c->removeInsured(index);
    };
    return page;
}

ProductStepPage* ProductStepPage::risks(ProductProgramInsuredCubit& cubit, ProductStepSave save, QObject* parent) {
    QPointer<ProductProgramInsuredCubit> c(&cubit);
    auto* page = new ProductStepPage(std::move(save), [c](ProductStepSave& s) {
        // The holder's own `validate` decides; the saved risks then go on to the price page.
        if (!c || !c->validate()) return false;
        ProductDraftUpdate update;
        update.productProgramInsuredState = c->state();
        s.saveToPrice(update);
        return true;
    }, parent);
    page->m_open = [c](int index) {
        const auto* d = c ? unionCase<ProductProgramInsuredData>(c->state()) : nullptr;
        // Only a switch row with an index inside the data's programs opens anything.
        if (!d || index < 0 || index >= d->programs.size() || !d->programs[index].isSwitch) return;
        const ProductProgramInsuredEntity& risk = d->programs[index];
        if (risk.multiSelect) {
            showProductSelectable(
                risk.selectedInsuredValues,
                [c, index](const QList<ProductProgramInsuredValueEntity>& chosen, ModalHandle* sheet) {
                    // Chosen values are added to that risk, and the sheet closes itself.
                    if (c) c->addInsuredItems(index, chosen);
                    if (sheet) sheet->close();
                },
                risk);
            return;
        }
        // "close" reports the marked amount, or none: an amount no longer offered is emptied.
        showProductAppealTypePicker(c->shownValue(risk), c->pickerItems(index),
                                    [c, index](const QString& choice) {
                                        if (c) c->pickAmount(index, choice);
                                    },
                                    risk.tagline, true);
    };
    return page;
}

ProductStepPage* ProductStepPage::travelers(ProductTravelersCubit& cubit, ProductStepSave save, QObject* parent,
                                            ProductInsuredCubit* policyholder) {
    QPointer<ProductTravelersCubit> c(&cubit);
    QPointer<ProductInsuredCubit> insured(policyholder);
    auto* page = new ProductStepPage(std::move(save), [c](ProductStepSave& s) {
        if (!c) return false;
        if (!c->checkNames()) {
            ProductStepSave::showError(QStringLiteral("enter_the_details_of_the_insured"));
            return false;
        }
        ProductDraftUpdate update;
        update.productTravelersState = c->state();
        // The ages step lists the travellers' dates.
        ProductNumberAndAgeOfLampoonState ages =
            s.drafts().currentDraft().productNumberAndAgeOfLampoonState.value_or(ProductNumberAndAgeOfLampoonState{});
        ages.insureds = c->birthDates();
        update.productNumberAndAgeOfLampoonState = ages;
        // Saves with the price page replacing the current one.
        s.saveReplacingPrice(update);
        return true;
    }, parent);
    page->m_remove = [c](int index) {
        if (c) c->removeTraveler(index);
    };
    QPointer<StackRouter> router(page->m_save.router());
    // `automatic`: the list's own opening of the first traveller, which always offers the switch.
    auto openTraveler = [c, insured, router](int index, bool automatic) {
        // An index at or past the count is ignored. A negative index means a new traveller,
        // refused when the holder cannot add one.
        if (!c || !router || index >= c->count()) return;
        const std::optional<int> at = index >= 0 ? std::optional<int>(index) : std::nullopt;
        std::shared_ptr<const ProductTravelerEntity> traveler;
        // The traveller is copied for the route, so later edits to the list do not change what the
        // page shows.
        if (at) traveler = std::make_shared<const ProductTravelerEntity>(c->state().travelers[*at]);
        if (!at && !c->canAdd()) return;
        detach(router->push(ProductTravelerRoute(
            {.productTravelersCubit = HolderRef<ProductTravelersCubit>(c.data()),
             .productInsuredState =
                 std::make_shared<const ProductInsuredState>(insured ? insured->state() : ProductInsuredState{}),
             .traveler = traveler,
             .index = at,
             .showSwitch = automatic || c->showSwitch(at)})));
    };
    // A tap from QML is never the automatic opening.
    page->m_open = [openTraveler](int index) { openTraveler(index, false); };
    // An unnamed first traveller opens on its own. The check is repeated when the queued call
    // runs, since the list may have changed by then.
    if (c->count() > 0 && c->state().travelers.first().fullName.isEmpty()) {
        // After the list's page stands in the stack.
        QMetaObject::invokeMethod(page, [c, openTraveler] {
            if (c && c->count() > 0 && c->state().travelers.first().fullName.isEmpty()) openTraveler(0, true);
        }, Qt::QueuedConnection);
    }
    return page;
}

#include "moc_product_step_page.cpp"
