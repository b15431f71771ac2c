// Page builders of the mortgage calculator's pickers.
#include "features/mortgage/mortgage_calculator/presentation/mortgage_picker_pages.h"

#include "features/mortgage/mortgage_routes.h"
#include "foundation/routing/route_page.h"
#include "foundation/routing/stack_router.h"
#include "foundation/di/service_locator.h"
#include "features/mortgage/mortgage_calculator/domain/mortgage_list_cubits.h"

#include <QPointer>

MortgagePicker::MortgagePicker(Hooks hooks, QString titleKey, bool showLetters,
                               std::function<void(const QVariant&)> onTap, std::function<void()> close, QObject* parent)
    : QObject(parent), m_hooks(std::move(hooks)), m_titleKey(std::move(titleKey)), m_showLetters(showLetters),
      m_onTap(std::move(onTap)), m_close(std::move(close)) {}

// An invalid item (index out of range) means no pick: no callback and no close. Otherwise the
// opener gets the record before the page is removed.
void MortgagePicker::pick(int index) {
    const QVariant item = m_hooks.itemAt(index);
    if (!item.isValid()) return;
    if (m_onTap) m_onTap(item);
    if (m_close) m_close();
}

namespace MortgagePickerPages {
namespace {
QUrl page(const char* file) {
    return QUrl(QStringLiteral("qrc:/Marlevo/features/mortgage/mortgage_calculator/presentation/") + QLatin1String(file));
}

// Removes exactly this page from its stack wherever it sits, rather than popping the top. Both are
// held weakly, so the closer does nothing once either is gone.
std::function<void()> closerOf(PageBuildContext& ctx) {
    QPointer<RoutePage> p(&ctx.page);
    QPointer<StackRouter> router(ctx.router.nearestStackRouter());
    return [p, router] {
        if (p && router) router->removeWhere([p](const RoutePage& r) { return &r == p.data(); });
    };
}

// Wraps one list holder in the picker's hooks. A missing entity becomes an invalid QVariant, which
// pick() treats as no pick. The holder's statusChanged becomes the picker's changed, so QML
// re-reads status and names.
template <class Cubit, class Entity>
QVariantMap build(PageBuildContext& ctx, Cubit* cubit, void (Cubit::*load)(), const char* titleKey, bool showLetters,
                  std::function<void(const QVariant&)> onTap) {
    MortgagePicker::Hooks hooks{
        [cubit] { return cubit->status(); },
        [cubit] { return cubit->names(); },
        [cubit, load] { (cubit->*load)(); },
        [cubit](int i) {
            const std::optional<Entity> item = cubit->itemAt(i);
            return item ? QVariant::fromValue(*item) : QVariant();
        },
    };
    auto* picker = new MortgagePicker(std::move(hooks), QString::fromLatin1(titleKey), showLetters, std::move(onTap),
                                      closerOf(ctx), &ctx.scope);
    QObject::connect(cubit, &Cubit::statusChanged, picker, &MortgagePicker::changed);
    (cubit->*load)();
    return QVariantMap{{QStringLiteral("picker"), QVariant::fromValue(picker)}};
}
} // namespace

ScreenBinding bankSelection() {
    return {page("MortgageBankSelectionScreen.qml"), [](PageBuildContext& ctx) {
                // Each visit creates its own list holder in the page scope, so every visit loads
                // the list fresh.
                auto* cubit = ctx.scope.create<BankListCubit>(locator().get<IMortageCalc>());
                // Banks show without index letters; the city list below shows them.
                return build<BankListCubit, BankEntity>(ctx, cubit, &BankListCubit::fetchBanks, "lender_bank", false,
                                                        ctx.args<MortgageBankSelectionRouteArgs>().onTap.get());
            }};
}

ScreenBinding citySelection() {
    return {page("MortgageCitySelectionScreen.qml"), [](PageBuildContext& ctx) {
                auto* cubit = ctx.scope.create<CityListCubit>(locator().get<IMortageCalc>());
                return build<CityListCubit, CityEntity>(ctx, cubit, &CityListCubit::fetchCities, "city", true,
                                                        ctx.args<MortgageCitySelectionRouteArgs>().onTap.get());
            }};
}
} // namespace MortgagePickerPages

#include "moc_mortgage_picker_pages.cpp"
