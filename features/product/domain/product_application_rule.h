#pragma once
// Whether a travel draft must go to the insurer as a manual application instead of being bought
// online. Evaluated on every update of a draft once its travellers are entered: a link that
// demanded it, a third-group work trip, a price above 100 000, a traveller aged 80 or more, or a
// third-group sport. A birth date that cannot be read counts as too old: the rule fails closed.

#include "features/product/domain/product_draft_entity.h"

#include <QDate>

namespace ProductApplicationRule {
inline constexpr double maxOnlinePrice = 100000;
inline constexpr int maxOnlineAge = 79;
inline const QString manualSportGroup = QStringLiteral("cGroupSport3");

bool applicationProcess(const ProductDraftEntity& draft, const QDate& today);
} // namespace ProductApplicationRule
