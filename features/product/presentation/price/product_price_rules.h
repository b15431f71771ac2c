#pragma once
// The decisions of the travel price page, kept apart from any screen: the four conditions the page
// reads, what it shows for them on a platform, the timeline cards of a draft, what the one action
// button does, and how the page reacts to a finished request of the price holder. All of them read
// values and return values.

#include "foundation/environment/app_platform_profile.h"
#include "foundation/routing/page_route_info.h"
#include "features/product/domain/product_draft_entity.h"

#include <QList>
#include <QString>

#include <optional>

namespace ProductPrice {

struct Conditions {
    bool manual = false;   // the draft goes as a manual application
    bool complete = false; // policyholder and travellers are entered
    bool priced = false;   // final price and contract are known
    bool waiting = false;  // a request of the price holder runs
    bool operator==(const Conditions&) const = default;
};
Conditions conditions(const ProductDraftEntity& draft, const ProductPreliminaryPriceState& state);

// Only phones pay in the app; elsewhere a priced draft shows its total and no way to pay.
bool paysHere(PlatformKind platform);

// What the page shows, top to bottom.
struct Shown {
    bool fullPageProgress = false; // the whole body is a progress indicator
    bool checkTheData = false;     // the header above the timeline
    bool progress = false;         // a progress indicator instead of the actions
    bool gap = false;              // space above the actions when a price is known
    bool selectPayment = false;
    bool total = false;
    bool preliminaryPrice = false; // "design"
    bool calculateCost = false;
    bool payment = false;
    bool applicationProcess = false;
    bool operator==(const Shown&) const = default;
};
Shown shown(const Conditions& c, const ProductPreliminaryPriceState& state, PlatformKind platform);

// ---- timeline ---------------------------------------------------------------------------------
struct Card {
    QString title; // translated, upper-cased
    QString value;
    QString suffix;
    std::optional<PageRouteInfo> target; // what a tap opens
    int bottomPadding = 0;
    bool enabled = true;
    bool optional = false;

    bool isValid() const { return optional || !value.isEmpty(); }
    // The value as shown: the no-data texts for an empty value.
    QString shownValue() const;
};

// One row of the timeline: one card, or a group of cards shown one below the other.
struct Item {
    QList<Card> cards;
    bool group = false;
    // The badge and its line are red for a valid card or any group, grey otherwise.
    bool valid() const { return group || (!cards.isEmpty() && cards.first().isValid()); }
};
// At most eight rows carry a badge.
inline constexpr int maxTimelineItems = 8;
QList<Item> timeline(const ProductDraftEntity& draft, bool complete);

// ---- totals -----------------------------------------------------------------------------------
// Empty when neither price is known.
QString totalLabel(const ProductCalcEntity& calc);
QString totalValue(const ProductCalcEntity& calc);
// The payment button's caption for the chosen method.
QString paymentButtonText(ProductPaymentType type);

// ---- proceed ----------------------------------------------------------------------------------
enum class Proceed { pay, policyholder, confirm, calc };
Proceed proceed(const ProductDraftEntity& draft, const ProductPreliminaryPriceState& state);
// The stored link the chosen method pays on (the app's one rule, paymentLinkFor), or "". The
// stored links answered a confirmation for the chosen method: a change of method drops them.
QString paymentLink(const ProductPreliminaryPriceState& state);

// ---- listener ---------------------------------------------------------------------------------
struct Reaction {
    bool applicationDone = false; // open the application page; the draft goes
    bool askCode = false;         // open the e-mail code page
    QString payLink;              // open the payment page on it (the chosen method's link first)
    std::optional<QString> error; // show it in the error banner
    bool operator==(const Reaction&) const = default;
};
// Once per finished request: when the progress differs from the previous state's (an absent
// snapshot being a value of its own) and is not waiting. None otherwise. `confirmation`: the
// finished request was the page's confirmation, whose answer must ask for the code or give a link.
std::optional<Reaction> listen(const ProductPreliminaryPriceState& previous, const ProductPreliminaryPriceState& next,
                               bool confirmation = false);

} // namespace ProductPrice
