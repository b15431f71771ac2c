/*
 * Tests the app's route table as AppAutoRouter::appRoutes() returns it, beginning with each
 * route's path and the order and counts of the entries. It then checks the rule that derives a
 * path from a route name, the flags, guards and nested routers, and that every route has a catalog
 * entry, a registered screen and a QML file in the resources. It also checks how routes split
 * across feature modules, that a route or plain page without a screen fails its navigation with
 * unknownRoute, and the arguments classes recorded in the catalog. collectNames flattens the tree
 * depth-first, so counts and membership checks include child routes.
 */
#include "features/about/about_routes.h"
#include "features/auth_scenarios/auth_scenarios_routes.h"
#include "features/kbm/kbm_routes.h"
#include "features/mortgage/draft_redirection_guard.h"
#include "features/mortgage/mortgage_router.h"
#include "features/product/product_country_selection_guard.h"
#include "features/support/support_routes.h"
#include "foundation/di/feature_module.h"
#include "foundation/routing/app_auto_router.h"
#include "foundation/routing/route_catalog.h"
#include "foundation/routing/screen_registry.h"
#include "tests/support/deferred_work.h"
#include "tests/support/wait_for_task.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <QtTest>

namespace {
// An empty parent means a top-level lookup. Otherwise only the direct children of the named
// top-level entry are searched, and an unknown parent yields null.
const RouteEntry* findAnywhere(const QList<RouteEntry>& routes, const QString& parent, const QString& name) {
    if (parent.isEmpty()) return findRouteEntry(routes, name);
    const RouteEntry* host = findRouteEntry(routes, parent);
    return host ? host->child(name) : nullptr;
}

// Appends each entry before its children, depth-first, so a name used at two levels appears twice.
void collectNames(const QList<RouteEntry>& routes, QStringList& out) {
    for (const RouteEntry& e : routes) {
        out << e.name;
        collectNames(e.children, out);
    }
}
} // namespace

// Pins the app's route table: the paths app links use, the table's shape, and the screens, modules
// and arguments classes behind each route.
class TestRouteTable : public QObject {
    Q_OBJECT
private slots:
    // The navigations of routers a test made end here, once the routers are gone.
    void cleanup() { test_support::finishDeferredWork(); }

    // The paths bind: app links name routes by them.
    void paths_data() {
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("path");
        // Top-level paths start with a slash. RootRoute, the initial route, gets "/", and
        // /l_k_dms_screen, /kbm_flow_wrapper and /mortgage_flow are explicit paths. The rest are
        // the dashed form of the class name, e.g. OSAGOTimelineRoute becomes
        // /o-sa-go-timeline-route.
        const QList<std::pair<const char*, const char*>> top = {
            {"RootRoute", "/"},
            {"RegisterUserRoute", "/register-user-route"},
            {"ProfileDetailsRoute", "/profile-details-route"},
            {"EnterToDMSRoute", "/enter-to-dm-sRoute"},
            {"LoginRoute", "/login-route"},
            {"LKDmsRoute", "/l_k_dms_screen"},
            {"OfficesRoute", "/offices-route"},
            {"ClinicsRoute", "/clinics-route"},
            {"PolicyDetailRoute", "/policy-detail-route"},
            {"StoriesRoute", "/stories-route"},
            {"ServiceLauncherRoute", "/service-launcher-route"},
            {"MapSearchRoute", "/map-search-route"},
            {"RecoveryPasswordRoute", "/recovery-password-route"},
            {"ChangeLocaleRoute", "/change-locale-route"},
            {"PolicyProlongRoute", "/policy-prolong-route"},
            {"PolicyAcceptedRoute", "/policy-accepted-route"},
            {"PolicyMakeChangesRoute", "/policy-make-changes-route"},
            {"PolicyNextPaymentRoute", "/policy-next-payment-route"},
            {"PolicyReportRoute", "/policy-report-route"},
            {"PolicyConfirmationOfPurchaseRoute", "/policy-confirmation-of-purchase-route"},
            {"DeletePersonalAccountRoute", "/delete-personal-account-route"},
            {"OSAGOAddressRoute", "/o-sa-go-address-route"},
            {"OSAGOAutomobileModelRoute", "/o-sa-go-automobile-model-route"},
            {"OSAGOCarModelRoute", "/o-sa-go-car-model-route"},
            {"OSAGOCitizenshipRoute", "/o-sa-go-citizenship-route"},
            {"OSAGODriversRoute", "/o-sa-go-drivers-route"},
            {"OSAGODriverDetailRoute", "/o-sa-go-driver-detail-route"},
            {"OSAGOErrorRoute", "/o-sa-go-error-route"},
            {"OSAGOInsuredRoute", "/o-sa-go-insured-route"},
            {"OSAGOOwnerRoute", "/o-sa-go-owner-route"},
            {"OSAGOPolicyParametersRoute", "/o-sa-go-policy-parameters-route"},
            {"OSAGOPurposeUsingVehicleRoute", "/o-sa-go-purpose-using-vehicle-route"},
            {"OSAGOTimelineRoute", "/o-sa-go-timeline-route"},
            {"OSAGOVehicleCategoryRoute", "/o-sa-go-vehicle-category-route"},
            {"OSAGOVehicleInformationRoute", "/o-sa-go-vehicle-information-route"},
            {"OSAGOVehiclePropertiesRoute", "/o-sa-go-vehicle-properties-route"},
            {"OSAGOYearOfIssueRoute", "/o-sa-go-year-of-issue-route"},
            {"OSAGOConfirmationOfPurchaseRoute", "/o-sa-go-confirmation-of-purchase-route"},
            {"OSAGOAttachPhotoRoute", "/o-sa-go-attach-photo-route"},
            {"ProductCountrySelectionRoute", "/product-country-selection-route"},
            {"ProductTravelDatesRoute", "/product-travel-dates-route"},
            {"ProductPurposeOfTheTripRoute", "/product-purpose-of-the-trip-route"},
            {"ProductSumInsuredRoute", "/product-sum-insured-route"},
            {"ProductInsuranceProgramRoute", "/product-insurance-program-route"},
            {"ProductNumberAndAgeOfLampoonRoute", "/product-number-and-age-of-lampoon-route"},
            {"ProductProgramsRoute", "/product-programs-route"},
            {"ProductPreliminaryPriceRoute", "/product-preliminary-price-route"},
            {"ProductInsuredRoute", "/product-insured-route"},
            {"ProductTravelersRoute", "/product-travelers-route"},
            {"ProductTravelerRoute", "/product-traveler-route"},
            {"ProductEnteringAnAddressRoute", "/product-entering-an-address-route"},
            {"ProductConfirmationOfPurchaseRoute", "/product-confirmation-of-purchase-route"},
            {"ProductApplicationProcessRoute", "/product-application-process-route"},
            {"KBMFlowWrapperRoute", "/kbm_flow_wrapper"},
            {"MortgageFlowWrapperRoute", "/mortgage_flow"},
        };
        // Each row's tag is the route name, and a null QString parent marks a top-level row, which
        // findAnywhere treats as empty.
        for (const auto& [name, path] : top) QTest::newRow(name) << QString() << name << path;
        // Child paths have no leading slash, and each flow's initial child has an empty path
        // (PreviousKBMRequestsListRoute, MortageCalculatorRoute). RootRoute's tabs all get dashed
        // paths because none of them is initial.
        const QList<std::tuple<const char*, const char*, const char*>> children = {
            {"RootRoute", "MainRoute", "main-route"},
            {"RootRoute", "StoreRoute", "store-route"},
            {"RootRoute", "SosRoute", "sos-route"},
            {"RootRoute", "SupportRoute", "support-route"},
            {"RootRoute", "MoreRoute", "more-route"},
            {"KBMFlowWrapperRoute", "PreviousKBMRequestsListRoute", ""},
            {"KBMFlowWrapperRoute", "KBMScanBlocProviderRoute", "k-bm-scan-bloc-provider-route"},
            {"KBMFlowWrapperRoute", "KBMRequestDetailsBlocProviderRoute", "k-bm-request-details-bloc-provider-route"},
            {"KBMFlowWrapperRoute", "KBMRequestFormContactInfoRoute", "k-bm-request-form-contact-info-route"},
            {"KBMFlowWrapperRoute", "KBMRequestFormKBMInfoRoute", "k-bm-request-form-kb-minfo-route"},
            {"KBMFlowWrapperRoute", "KBMRequestSuccessRoute", "k-bm-request-success-route"},
            {"MortgageFlowWrapperRoute", "MortageCalculatorRoute", ""},
            {"MortgageFlowWrapperRoute", "MortageCalculatorContactInfoRoute", "mortage-calculator-contact-info-route"},
            {"MortgageFlowWrapperRoute", "MortageCalculatorSuccessRoute", "mortage-calculator-success-route"},
            {"MortgageFlowWrapperRoute", "MortgageCitySelectionRoute", "mortgage-city-selection-route"},
            {"MortgageFlowWrapperRoute", "MortgageBankSelectionRoute", "mortgage-bank-selection-route"},
            {"MortgageFlowWrapperRoute", "MortgageEmailValidationRoute", "mortgage-email-validation-route"},
            {"MortgageFlowWrapperRoute", "MortgageApplicationRoute", "mortgage-application-route"},
            {"MortgageFlowWrapperRoute", "PolicyholderFormRoute", "policyholder-form-route"},
            {"MortgageFlowWrapperRoute", "RegistrationDataRoute", "registration-data-route"},
            {"MortgageFlowWrapperRoute", "InsuranceObjectDataRoute", "insurance-object-data-route"},
            {"MortgageFlowWrapperRoute", "MortgagePersonalInfoRoute", "mortgage-personal-info-route"},
            {"MortgageFlowWrapperRoute", "ContactDataRoute", "contact-data-route"},
            {"MortgageFlowWrapperRoute", "CheckDataRoute", "check-data-route"},
        };
        for (const auto& [parent, name, path] : children)
            QTest::newRow(name) << QString::fromLatin1(parent) << name << path;
    }
    // QVERIFY2 reports the route name when the entry is missing, so the failure says which route
    // vanished.
    void paths() {
        QFETCH(QString, parent);
        QFETCH(QString, name);
        QFETCH(QString, path);
        const QList<RouteEntry> routes = AppAutoRouter::appRoutes();
        const RouteEntry* e = findAnywhere(routes, parent, name);
        QVERIFY2(e, qPrintable(name));
        QCOMPARE(e->path, path);
    }

    // Pins the table's shape: 55 top-level entries, RootRoute first and the two flow wrappers
    // last, with 5 tabs under the root and 6 and 13 children under the KBM and mortgage flows. 55
    // + 5 + 6 + 13 = 79, the count of all names, so no child has children of its own. Indexes 53
    // and 54 are also relied on by flagsAndGuards.
    void topLevelOrderAndNames() {
        const QList<RouteEntry> routes = AppAutoRouter::appRoutes();
        QCOMPARE(routes.size(), 55);
        QCOMPARE(routes.first().name, QStringLiteral("RootRoute"));
        QCOMPARE(routes[4].name, QStringLiteral("LoginRoute"));
        QCOMPARE(routes[39].name, QStringLiteral("ProductCountrySelectionRoute"));
        QCOMPARE(routes[53].name, QStringLiteral("KBMFlowWrapperRoute"));
        QCOMPARE(routes[54].name, QStringLiteral("MortgageFlowWrapperRoute"));
        QStringList names;
        collectNames(routes, names);
        QCOMPARE(names.size(), 79);
        // A set drops duplicates, so an equal size means no name appears twice anywhere in the
        // tree.
        QCOMPARE(QSet<QString>(names.cbegin(), names.cend()).size(), 79);
        QCOMPARE(routes[0].children.size(), 5);
        QCOMPARE(routes[53].children.size(), 6);
        QCOMPARE(routes[54].children.size(), 13);
    }

    // Pins dashedRouteName's exact output, which the paths in paths_data follow. OSAGOAddressRoute
    // becomes o-sa-go-address-route, EnterToDMSRoute keeps its final Route capitalized, and a lone
    // capital A or an all-lowercase name comes back unchanged.
    void dashedForm_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("dashed");
        QTest::newRow("plain") << "LoginRoute" << "login-route";
        QTest::newRow("capitals pairwise") << "OSAGOAddressRoute" << "o-sa-go-address-route";
        QTest::newRow("trailing capital kept") << "EnterToDMSRoute" << "enter-to-dm-sRoute";
        QTest::newRow("inner capitals") << "KBMRequestFormKBMInfoRoute" << "k-bm-request-form-kb-minfo-route";
        QTest::newRow("single capital") << "A" << "A";
        QTest::newRow("no capital after run") << "lower" << "lower";
        // An empty name must give an empty result rather than fail.
        QTest::newRow("empty") << "" << "";
        QTest::newRow("two capitals") << "AB" << "a-b";
    }
    void dashedForm() {
        QFETCH(QString, name);
        QFETCH(QString, dashed);
        QCOMPARE(dashedRouteName(name), dashed);
    }

    // routePath takes the name, an optional explicit path, whether the route is initial, and
    // whether it is top-level. The rows show the precedence: an explicit path wins even for an
    // initial top-level route. Next, an initial route gets "/" at the top and "" as a child.
    // Otherwise the route gets its dashed name, with a leading slash only at the top.
    void pathRule_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("explicitPath");
        QTest::addColumn<bool>("initial");
        QTest::addColumn<bool>("topLevel");
        QTest::addColumn<QString>("path");
        QTest::newRow("explicit wins") << "LKDmsRoute" << "/l_k_dms_screen" << true << true << "/l_k_dms_screen";
        QTest::newRow("initial top") << "XRoute" << QString() << true << true << "/";
        QTest::newRow("initial child") << "XRoute" << QString() << true << false << "";
        QTest::newRow("derived top") << "MainRoute" << QString() << false << true << "/main-route";
        QTest::newRow("derived child") << "MainRoute" << QString() << false << false << "main-route";
    }
    void pathRule() {
        QFETCH(QString, name);
        QFETCH(QString, explicitPath);
        QFETCH(bool, initial);
        QFETCH(bool, topLevel);
        QFETCH(QString, path);
        // Only a null QString in the column means no explicit path; an empty but non-null string
        // would be passed on as a given path.
        const std::optional<QString> given = explicitPath.isNull() ? std::nullopt : std::optional<QString>(explicitPath);
        QCOMPARE(routePath(name, given, initial, topLevel), path);
    }

    // Walks the whole tree once, collecting fullscreen dialogs and guarded routes in depth-first
    // order. It also checks that no list of siblings has more than one initial route.
    void flagsAndGuards() {
        const QList<RouteEntry> routes = AppAutoRouter::appRoutes();
        QStringList fullScreen;
        QStringList guarded;
        // The walker is a std::function because it calls itself for the children, and a lambda
        // declared with auto cannot name itself inside its own body.
        std::function<void(const QList<RouteEntry>&)> walk = [&](const QList<RouteEntry>& list) {
            int initials = 0;
            for (const RouteEntry& e : list) {
                if (e.fullscreenDialog) fullScreen << e.name;
                if (!e.guards.isEmpty()) guarded << e.name;
                if (e.initial) ++initials;
                walk(e.children);
            }
            // Checked once per sibling list, since each call of walk counts only the entries of
            // its own level.
            QVERIFY(initials <= 1);
        };
        walk(routes);
        QCOMPARE(fullScreen, QStringList{QStringLiteral("PolicyAcceptedRoute")});
        // The expected order follows the walk: the top-level ProductCountrySelectionRoute comes
        // before MortageCalculatorRoute, a child of the last top-level entry.
        QCOMPARE(guarded, (QStringList{QStringLiteral("ProductCountrySelectionRoute"), QStringLiteral("MortageCalculatorRoute")}));
        // The casts check the concrete guard class, not just that some guard is present;
        // routes[54].children.first() is the mortgage flow's first child, MortageCalculatorRoute.
        QVERIFY(dynamic_cast<ProductCountrySelectionGuard*>(findRouteEntry(routes, "ProductCountrySelectionRoute")->guards.first().get()));
        QVERIFY(dynamic_cast<DraftRedirectionGuard*>(routes[54].children.first().guards.first().get()));

        // No tab is initial; each flow starts with its first child.
        for (const RouteEntry& tab : routes[0].children) QVERIFY(!tab.initial);
        // The root hosts tabs, while each flow hosts a stack that starts on its initial child.
        QCOMPARE(routes[0].nested, NestedRouterKind::tabs);
        QCOMPARE(routes[53].nested, NestedRouterKind::stack);
        QCOMPARE(routes[53].initialChild()->name, QStringLiteral("PreviousKBMRequestsListRoute"));
        QCOMPARE(routes[54].initialChild()->name, QStringLiteral("MortageCalculatorRoute"));
        // Each feature's own table builder must agree with the app table: KBMRoutes::routers()
        // carries the flow path, and MortgageRouter::routers({}) places the city selection fourth,
        // at index 3, after the calculator, its contact info and success pages.
        QCOMPARE(KBMRoutes::routers().path, QStringLiteral("/kbm_flow_wrapper"));
        QCOMPARE(MortgageRouter::routers({}).children[3].path, QStringLiteral("mortgage-city-selection-route"));
    }

    // Every route of the table has its class and its own screen, a file the app holds.
    void everyRouteHasClassAndScreen() {
        QStringList names;
        collectNames(AppAutoRouter::appRoutes(), names);
        // The catalog's 79 entries match the 79 distinct table names, and each name is looked up
        // below, so the catalog and the table hold the same routes; the same holds for the
        // registry's 79 route names.
        QCOMPARE(allRouteMetas().size(), 79);
        ScreenRegistry registry;
        registerAppScreens(registry);
        QCOMPARE(registry.routeNames().size(), 79);
        for (const QString& name : names) {
            QVERIFY2(findRouteMeta(name), qPrintable(name));
            QVERIFY2(registry.contains(name), qPrintable(name));
            // The two flow wrappers are accepted without appearing in builtScreens.
            const bool wrapper = name == "KBMFlowWrapperRoute" || name == "MortgageFlowWrapperRoute";
            // Every route's screen is built: no page stands in for a missing one.
            static const QStringList builtScreens = {
                "RootRoute", "MainRoute", "ChangeLocaleRoute", "StoreRoute", "SosRoute", "SupportRoute",
                "LoginRoute", "MoreRoute", "RecoveryPasswordRoute", "ProfileDetailsRoute", "DeletePersonalAccountRoute",
                "RegisterUserRoute",
                "OSAGOTimelineRoute", "OSAGOPolicyParametersRoute", "OSAGOAttachPhotoRoute",
                "OSAGOConfirmationOfPurchaseRoute", "OSAGOErrorRoute",
                "OSAGOVehicleCategoryRoute", "OSAGOCarModelRoute", "OSAGOAutomobileModelRoute", "OSAGOYearOfIssueRoute",
                "OSAGOVehiclePropertiesRoute", "OSAGOPurposeUsingVehicleRoute", "OSAGOVehicleInformationRoute",
                "OSAGOInsuredRoute", "OSAGOOwnerRoute", "OSAGOAddressRoute", "OSAGOCitizenshipRoute",
                "OSAGODriversRoute", "OSAGODriverDetailRoute",
                "MortgageBankSelectionRoute", "MortgageCitySelectionRoute", "MortageCalculatorRoute", "MortgageApplicationRoute",
                "PolicyholderFormRoute", "RegistrationDataRoute", "InsuranceObjectDataRoute",
                "CheckDataRoute", "MortgageEmailValidationRoute",
                "MortageCalculatorContactInfoRoute", "MortageCalculatorSuccessRoute",
                "MortgagePersonalInfoRoute", "ContactDataRoute",
                "EnterToDMSRoute", "LKDmsRoute", "ServiceLauncherRoute",
                "OfficesRoute", "ClinicsRoute", "MapSearchRoute",
                "ProductConfirmationOfPurchaseRoute", "ProductPreliminaryPriceRoute", "ProductApplicationProcessRoute",
                "ProductEnteringAnAddressRoute", "ProductInsuredRoute",
                "ProductCountrySelectionRoute", "ProductTravelDatesRoute", "ProductPurposeOfTheTripRoute",
                "ProductSumInsuredRoute", "ProductInsuranceProgramRoute", "ProductNumberAndAgeOfLampoonRoute",
                "ProductProgramsRoute", "ProductTravelersRoute", "ProductTravelerRoute",
                "PolicyProlongRoute", "PolicyConfirmationOfPurchaseRoute", "PolicyNextPaymentRoute",
                "PolicyDetailRoute", "PolicyMakeChangesRoute", "PolicyReportRoute", "PolicyAcceptedRoute",
                "PreviousKBMRequestsListRoute", "KBMScanBlocProviderRoute", "KBMRequestDetailsBlocProviderRoute",
                "KBMRequestFormKBMInfoRoute", "KBMRequestFormContactInfoRoute", "KBMRequestSuccessRoute",
                "StoriesRoute",
            };
            // A name missing from builtScreens fails here, so a new route must also be added to
            // that list.
            const bool built = wrapper || builtScreens.contains(name);
            QVERIFY2(built, qPrintable(name));
            const QUrl component = registry.binding(name).component;
            QVERIFY2(component.isValid(), qPrintable(name));
            // Prefixing ':' to the URL's path gives the Qt resource path QFile understands, so the
            // QML file must be compiled into the app's resources.
            QVERIFY2(QFile::exists(QLatin1Char(':') + component.path()), qPrintable(component.toString()));
        }
    }

    // Each module's routes are its own: every route class it declares sits in the app's table, gets
    // its screen from that same module, and no two modules declare one name. Every name of the
    // table is some module's.
    void everyModuleRouteIsReachable() {
        QStringList table;
        collectNames(AppAutoRouter::appRoutes(), table);
        QHash<QString, QString> owner;
        // Each module gets its own empty ScreenRegistry, so own.contains tests that module's
        // screens and not the whole app's.
        for (const FeatureModule* module : featureModules()) {
            const QString moduleName = QString::fromLatin1(module->name);
            ScreenRegistry own;
            // registerScreens, routes and routeEntries are checked before use; a module lacking
            // one contributes nothing there.
            if (module->registerScreens) module->registerScreens(own);
            QStringList declared;
            if (module->routes)
                for (const RouteMeta& meta : module->routes()) declared << meta.name;
            for (const QString& name : declared) {
                const QString where = moduleName + QStringLiteral(": ") + name;
                // owner maps a name to the first module that declared it, so a second declaration
                // fails with both module names in the message.
                QVERIFY2(!owner.contains(name), qPrintable(where + QStringLiteral(" also in ") + owner.value(name)));
                owner.insert(name, moduleName);
                QVERIFY2(table.contains(name), qPrintable(where + QStringLiteral(" is in no route table entry")));
                QVERIFY2(own.contains(name), qPrintable(where + QStringLiteral(" has no screen of its module")));
            }
            // A module places and shows only routes it declares.
            QStringList placed;
            if (module->routeEntries) collectNames(module->routeEntries(), placed);
            // The shell module may also place or show routes other modules declare, as long as the
            // table holds them; every other module is limited to its own declarations.
            for (const QString& name : placed + own.routeNames())
                QVERIFY2(declared.contains(name) || (moduleName == QLatin1String("shell") && table.contains(name)),
                         qPrintable(moduleName + QStringLiteral(" places or shows ") + name));
        }
        // Every table name has an owner and the sizes match, so owner's keys and the table's names
        // are the same set.
        for (const QString& name : table) QVERIFY2(owner.contains(name), qPrintable(name));
        QCOMPARE(owner.size(), table.size());
    }

    // A route the table lacks a screen for fails its navigation instead of showing a page.
    void routeWithoutScreenFailsItsNavigation() {
        ScreenRegistry registry;
        registerAppScreens(registry);
        ScreenRegistry partial;
        // partial copies every binding except LoginRoute's, so the router knows the route but has
        // no screen for it.
        for (const QString& name : registry.routeNames())
            if (name != LoginRoute::name) partial.registerScreen(name, registry.binding(name));
        AppAutoRouter router(&partial);
        router.start();
        // The warning must be emitted or the test fails, and it is then kept out of the test
        // output.
        QTest::ignoreMessage(QtWarningMsg, "No screen is registered for the route LoginRoute");
        std::optional<NavigationError::Kind> kind;
        try {
            waitForTask(router.push(LoginRoute()));
        } catch (const NavigationError& e) {
            kind = e.kind();
        }
        // A missing screen is reported as unknownRoute, the same kind as an unknown name, and the
        // stack keeps only its root page.
        QCOMPARE(kind, std::optional(NavigationError::Kind::unknownRoute));
        QCOMPARE(router.depth(), 1);
    }

    // Plain pages that other features open by name: the app's table holds each with its own
    // screen, apart from the routes (no route table entry, no route name).
    void plainPagesByName_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("file");
        QTest::newRow("about") << AboutPageNames::about << "features/about/presentation/AboutScreen.qml";
        QTest::newRow("feedback") << SupportPageNames::feedback << "features/support/presentation/FeedbackScreen.qml";
    }
    void plainPagesByName() {
        QFETCH(QString, name);
        QFETCH(QString, file);
        ScreenRegistry registry;
        registerAppScreens(registry);
        // page() finds plain pages, which are kept apart from route bindings, so contains() and
        // routeNames() do not see them.
        const ScreenBinding page = registry.page(name);
        QCOMPARE(page.component, QUrl(QStringLiteral("qrc:/Marlevo/") + file));
        // The binding must carry a build step as well as its QML file.
        QVERIFY(page.build);
        QVERIFY(QFile::exists(QLatin1Char(':') + page.component.path()));
        QVERIFY(!registry.contains(name));
        QVERIFY(!registry.routeNames().contains(name));
    }

    // A plain page name nobody registered fails its navigation; nothing is pushed.
    void unknownPlainPageFailsItsNavigation() {
        ScreenRegistry registry;
        registerAppScreens(registry);
        AppAutoRouter router(&registry);
        router.start();
        QTest::ignoreMessage(QtWarningMsg, "No page is registered under the name NoSuchPage");
        // Looking up an unregistered name gives a binding that pushScreen then rejects with
        // unknownRoute, and the warning must be logged along the way.
        const ScreenBinding page = registry.page(QStringLiteral("NoSuchPage"));
        std::optional<NavigationError::Kind> kind;
        try {
            waitForTask(router.pushScreen(page.component, page.build));
        } catch (const NavigationError& e) {
            kind = e.kind();
        }
        QCOMPARE(kind, std::optional(NavigationError::Kind::unknownRoute));
        QCOMPARE(router.depth(), 1);
    }

    // argsClass is empty for routes without arguments. hasDefault is true where the arguments can
    // be built with nothing given, as completeRouteArgs does for a bare name. It is false where
    // some field must be given, e.g. index of OSAGOTimelineRoute, or where there are no arguments
    // at all, as for LoginRoute.
    void argumentsClasses_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("argsClass");
        QTest::addColumn<bool>("hasDefault");
        QTest::newRow("constant") << "LoginRoute" << "" << false;
        QTest::newRow("isDraft step") << "ProductTravelDatesRoute" << "ProductTravelDatesRouteArgs" << true;
        QTest::newRow("isDraft first") << "RegistrationDataRoute" << "RegistrationDataRouteArgs" << true;
        QTest::newRow("flow wrapper") << "MortgageFlowWrapperRoute" << "MortgageFlowWrapperRouteArgs" << true;
        QTest::newRow("optional pair") << "EnterToDMSRoute" << "EnterToDMSRouteArgs" << true;
        QTest::newRow("forced flag") << "MortageCalculatorContactInfoRoute" << "MortageCalculatorContactInfoRouteArgs" << true;
        QTest::newRow("required index") << "OSAGOTimelineRoute" << "OSAGOTimelineRouteArgs" << false;
        QTest::newRow("required nullable user") << "DeletePersonalAccountRoute" << "DeletePersonalAccountRouteArgs" << false;
        QTest::newRow("required and defaults") << "ProductTravelerRoute" << "ProductTravelerRouteArgs" << false;
        QTest::newRow("isDraft given by callers") << "OSAGOAttachPhotoRoute" << "OSAGOAttachPhotoRouteArgs" << false;
    }
    void argumentsClasses() {
        QFETCH(QString, name);
        QFETCH(QString, argsClass);
        QFETCH(bool, hasDefault);
        const RouteMeta* meta = findRouteMeta(name);
        QVERIFY(meta);
        QCOMPARE(meta->argsClassName, argsClass);
        QCOMPARE(meta->hasDefaultArgs(), hasDefault);
    }

    // Each bool adds as 0 or 1, so the sums count routes with an arguments class (53 of 79) and
    // those whose arguments have a default instance (21); the other 26 routes take no arguments.
    // Adding or changing a route moves these counts.
    void argumentsClassCounts() {
        int withArgs = 0;
        int withDefault = 0;
        for (const RouteMeta& m : allRouteMetas()) {
            withArgs += m.hasArgs();
            withDefault += m.hasDefaultArgs();
        }
        QCOMPARE(withArgs, 53);
        QCOMPARE(withDefault, 21);
    }
};

// Runs the slots without a GUI application; the moc include is needed for the Q_OBJECT class
// declared in this .cpp file.
QTEST_GUILESS_MAIN(TestRouteTable)
#include "tst_route_table.moc"
