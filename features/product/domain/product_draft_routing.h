#pragma once
// What the router needs of the travel draft holder (ProductDraftCubit implements it).

class IProductDraftRouting {
public:
    virtual ~IProductDraftRouting() = default;
    // Whether the current travel draft is a trip within Russia.
    virtual bool currentDraftInRussia() const = 0;
    // Sets the current draft's country selection to Russia alone.
    virtual void updateCurrentDraftIfInRussian() = 0;
};
