#pragma once
// The decisions of the OSAGO timeline, kept apart from any screen: the step summaries, the seven
// timeline items, the near-start rule, the bottom button, where "continue" leads, and what the
// pay action and the confirmation result open. All of them read one draft and return values.

#include "foundation/routing/page_route_info.h"
#include "features/osago/domain/osago_draft_entity.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace OSAGOTimeline {

// ---- summaries ------------------------------------------------------------------------------
// A number as a summary shows it: whole numbers with all their digits ("150", "2020"), others with
// the decimal separator of the interface language ("150,5" in Russian).
QString numberText(double value);
// The unit of a category's property: "л.с." for a car, "т." for a truck, "м." for a bus, else "".
QString propertyUnit(const OSAGOVehicleEntity& vehicle);
// The vehicle property with its unit ("150 л.с.", "3,5 т.", "20 м."); empty without a value.
QString propertyText(const OSAGOVehicleEntity& vehicle);
QString vehicleSummary(const std::optional<OSAGOVehicleState>& vehicle);
QString vehicleDocumentSummary(const std::optional<OSAGOVehicleInformationEntity>& document);
QString insuredSummary(const std::optional<OSAGOInsuredEntity>& insured);
QString ownerSummary(const std::optional<OSAGOOwnerEntity>& owner);
// Empty values are kept here (the driver form fills them all).
QString driverSummary(const OSAGODriverEntity& driver);
QString policySummary(const std::optional<OSAGOPolicyParametersEntity>& policy);

// ---- timeline items -------------------------------------------------------------------------
struct Nameplate {
    QString title;
    QString text;
    bool titleOnly = false;
    std::optional<PageRouteInfo> target; // what a tap opens; none: the plate does not react
};

struct Item {
    int index = 0; // 0..6, the number on the dot
    bool filled = false;
    bool hasLine = false;
    QList<Nameplate> nameplates;
};

// The items of `current`; the photo item (6) follows the opening draft, which this timeline page
// was opened with.
QList<Item> items(const OSAGODraftEntity& current, const OSAGODraftEntity& opening);

// ---- draft facts ----------------------------------------------------------------------------
bool hasPurpose(const OSAGODraftEntity& draft);
bool documentsReady(const OSAGODraftEntity& draft);
// The insured is the owner, or an owner with a name is entered.
bool ownerKnown(const OSAGODraftEntity& draft);
bool hasPremium(const OSAGODraftEntity& draft);
// A payment link or QR text is stored (present, even empty): the steps are locked.
bool hasPaymentLink(const OSAGODraftEntity& draft);
// A payment link or QR text that is not empty: there is no way back but out.
bool hasUsablePaymentLink(const OSAGODraftEntity& draft);

// ---- near-start rule ------------------------------------------------------------------------
// Calendar days from today to the policy start; none when there is no start or it is no
// "dd.MM.yyyy" date.
std::optional<qint64> daysUntilStart(const OSAGODraftEntity& draft, const QDate& today);
// Fewer than 4 days: the period, calculation, payment result and photos must be dropped. Applies
// also to a draft whose payment link is stored but unpaid: paying it would buy a policy that
// starts too soon.
bool startTooNear(const OSAGODraftEntity& draft, const QDate& today);
inline constexpr qint64 minimumDaysBeforeStart = 4;

// ---- bottom button --------------------------------------------------------------------------
enum class ButtonAction { continueCheckout, calculate, pay };

struct BottomButton {
    ButtonAction action = ButtonAction::continueCheckout;
    QString label;
    QString title;      // above the button, with `sum`; both empty for no price line
    QString sum;
    QString bottomText; // below the button
    bool privacyLine = false; // the consent line instead of bottomText

    bool operator==(const BottomButton&) const = default;
};
BottomButton bottomButton(const OSAGODraftEntity& draft);

// Where "continue checkout" leads: the step after the last one holding data (or that step again).
PageRouteInfo continueTarget(const OSAGODraftEntity& draft, const QList<Item>& items);

// ---- pay and confirmation -------------------------------------------------------------------
enum class PayStep { attachPhotos, openQrText, openPaymentUrl, confirm };
PayStep payStep(const OSAGODraftEntity& draft);

enum class ConfirmOutcome { emailCode, openQrText, openPaymentUrl, nothing };
ConfirmOutcome confirmOutcome(const OSAGODraftEntity& draft);

// The address the payment page opens: every "http://" becomes "https://".
QString paymentAddress(const QString& link);

// Back-office messages shown as a snack bar; any other error opens the OSAGO error page.
bool isSnackBarError(const QString& message);

} // namespace OSAGOTimeline
