#pragma once
// The app-wide holder of the travel drafts, persisted under "ProductDraftCubit". The flow starts a
// draft, every step writes its state into it, the price and e-mail screens write the checkout
// state, and the home screen resumes and deletes drafts.
//
// Drafts are addressed by id: removals keep the current index on the current draft, and an update
// of a draft that is gone (or of an unknown id) is a logged no-op. Holders that work on one draft
// (price, e-mail code) write to that draft by its id, whichever draft is current meanwhile.

#include "foundation/domain/persisted_cubit.h"
#include "features/product/domain/product_draft_routing.h"
#include "libs/base/clock.h"
#include "features/product/domain/product_draft_state.h"

#include <QVariant>
#include <QtQml/qqmlregistration.h>

class TalkerService;

// The step states an update stores; an absent one keeps the draft's value.
struct ProductDraftUpdate {
    std::optional<ProductCountrySelectionState> productCountrySelectionState;
    std::optional<ProductTravelDatesState> productTravelDatesState;
    std::optional<ProductPurposeOfTheTripState> productPurposeOfTheTripState;
    std::optional<ProductSumInsuredState> productSumInsuredState;
    std::optional<ProductInsuranceProgramState> productInsuranceProgramState;
    std::optional<ProductNumberAndAgeOfLampoonState> productNumberAndAgeOfLampoonState;
    std::optional<ProductProgramInsuredState> productProgramInsuredState;
    std::optional<ProductPreliminaryPriceState> productPreliminaryPriceState;
    std::optional<ProductInsuredState> productInsuredState;
    std::optional<ProductTravelersState> productTravelersState;
    // Reopened from the price screen: the final price and the payment links are dropped.
    bool isDraft = false;
    // False for the checkout's own saves, so an open price screen does not calculate again.
    bool isPassListener = true;

    ProductDraftEntity applyTo(ProductDraftEntity draft) const;
};

class ProductDraftCubit : public CUBIT_BASE(PersistedCubit<ProductDraftState>), public IProductDraftRouting {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The app-wide travel drafts come from the service locator")
    // The travel app bar's title names the product only for travel drafts.
    Q_PROPERTY(bool currentDraftIsTravel READ currentDraftIsTravel NOTIFY stateChanged)
public:
    static constexpr const char* storageKeyName = "ProductDraftCubit";

    ProductDraftCubit(IAppSecureStorage& storage, TalkerService& talker, Clock& clock = Clock::system(),
                      QObject* parent = nullptr);

    const ProductDraftEntity& currentDraft() const { return state().currentDraft; }
    // The draft with that id in the list.
    std::optional<ProductDraftEntity> draft(const QString& id) const { return state().draft(id); }

    // Starts a new draft at the end of the list and makes it current.
    void initialDraft(std::optional<bool> remoteApplicationProcess, ProductType productType, bool inRussia = false);
    // Makes the draft with that id current (an unknown id: a logged no-op).
    Q_INVOKABLE void setCurrentDraft(const QString& id);
    // Stores step states into the current draft, recomputing its manual-application flag.
    void updateCurrentDraft(const ProductDraftUpdate& update);
    // The same for the draft with that id; false (logged) when there is none.
    bool updateDraft(const QString& id, const ProductDraftUpdate& update);
    // A trip within Russia: Russia becomes the current draft's only country.
    void updateCurrentDraftIfInRussian() override;
    Q_INVOKABLE void removeCurrentDraft();
    Q_INVOKABLE void removeDraft(const QString& id);

    bool currentDraftInRussia() const override { return currentDraft().inRussia; }
    bool currentDraftIsTravel() const { return currentDraft().productType == ProductType::agrTravelb2c; }

    // QML: `remoteApplicationProcess` is 1 (yes), 0 (no) or -1 (not known); `productType` a
    // ProductType name.
    Q_INVOKABLE void initialDraft(int remoteApplicationProcess, const QString& productType, bool inRussia = false);

    // The manual-application rule on the holder's today.
    bool _applicationProcess(const ProductDraftEntity& draft) const;


    // The stored state as read back: a draft that cannot be read is dropped alone (and logged to
    // `log` when given); the others survive.
    static ProductDraftState readState(const json::object& map, TalkerService* log);

protected:
    ProductDraftState stateFromJson(const json::object& map) const override { return readState(map, &m_talker); }

private:
    void replaceDraft(int index, const ProductDraftEntity& draft);
    void removeWhere(const QString& id);
    void logNoOp(const QString& what) const;

    TalkerService& m_talker;
    Clock& m_clock;
};
