/*
 * Checks the route argument layer. It covers how a route's arguments print as text, how a route
 * value exposes its name and typed arguments, and that arguments compare by object identity. It
 * also covers how completeRouteArgs fills in or rejects arguments for a bare route name, and how
 * RouteMeta::fromMap builds arguments from a QVariantMap as a push by name does. Each *_data slot
 * declares columns and rows, and Qt Test runs the slot of the same name once per row, reading the
 * columns with QFETCH. Rows expecting an error must throw a NavigationError of the given kind, and
 * rows with -1 in the error column must not throw.
 */
#include "features/auth_scenarios/auth_scenarios_routes.h"
#include "features/mortgage/mortgage_routes.h"
#include "features/osago/osago_routes.h"
#include "features/product/product_routes.h"
#include "foundation/routing/root_route.h"
#include "foundation/routing/route_catalog.h"

#include <QtTest>

namespace {
// A stand-in holder type for the checks on holder references.
class TestRouteHolder : public QObject {
    Q_OBJECT
};
// Derives from TestRouteHolder so holderReferences can show that an object of a subclass of the
// declared holder class is accepted.
class DerivedTestRouteHolder : public TestRouteHolder {
    Q_OBJECT
};
} // namespace

// Gives TestRouteHolder the printed name that holderReferences expects from RouteArgText for a
// live HolderRef<TestRouteHolder>. The specialization sits outside the anonymous namespace because
// a specialization must be declared in the namespace of its primary template.
template <>
struct RouteArgTypeName<TestRouteHolder> {
    static constexpr const char* value = "TestRouteHolder";
};

// QTEST_GUILESS_MAIN runs these private slots in declaration order, and each *_data slot feeds the
// slot named without the suffix.
class TestRouteArgs : public QObject {
    Q_OBJECT
private slots:
    // Each row pairs a route with the exact argsText it must print: the arguments class name, then
    // its fields in that class's own order (RegistrationDataRouteArgs puts isDraft before key,
    // OSAGOTimelineRouteArgs puts key first), absent values as null, and callbacks as Closure.
    void textForm_data() {
        QTest::addColumn<PageRouteInfo>("route");
        QTest::addColumn<QString>("text");
        // Only index is given; key is left out of the designated initializer, so it prints as
        // null.
        QTest::newRow("timeline") << PageRouteInfo(OSAGOTimelineRoute({.index = 3}))
                                  << "OSAGOTimelineRouteArgs{key: null, index: 3}";
        QTest::newRow("key in its place") << PageRouteInfo(OSAGOTimelineRoute({.key = QStringLiteral("k1"), .index = 0}))
                                          << "OSAGOTimelineRouteArgs{key: k1, index: 0}";
        QTest::newRow("isDraft before key") << PageRouteInfo(RegistrationDataRoute({.isDraft = true}))
                                            << "RegistrationDataRouteArgs{isDraft: true, key: null}";
        QTest::newRow("default instance") << PageRouteInfo(ProductTravelDatesRoute())
                                          << "ProductTravelDatesRouteArgs{key: null, isDraft: false}";
        QTest::newRow("absent optionals") << PageRouteInfo(MortgageFlowWrapperRoute())
                                          << "MortgageFlowWrapperRouteArgs{draftId: null, key: null}";
        // Both pointer fields must be given and are set to nullptr, which also prints as null; the
        // fields left out show their defaults, so traveler and index print null and showSwitch
        // prints true.
        QTest::newRow("defaults after required")
            << PageRouteInfo(ProductTravelerRoute({.productTravelersCubit = nullptr, .productInsuredState = nullptr}))
            << "ProductTravelerRouteArgs{key: null, productTravelersCubit: null, productInsuredState: null, "
               "traveler: null, index: null, showSwitch: true}";
        // A lambda in onTap prints only as the word Closure, not as anything about its body.
        QTest::newRow("callbacks") << PageRouteInfo(MortgageCitySelectionRoute({.onTap = [](const QVariant&) {}}))
                                   << "MortgageCitySelectionRouteArgs{onTap: Closure, key: null}";
        // A route without an arguments class prints an empty text, not a class name with no
        // fields.
        QTest::newRow("no arguments") << PageRouteInfo(LoginRoute()) << "";
    }
    // Compares the printed text exactly, so any change of field order, spelling of null or boolean
    // form fails a row.
    void textForm() {
        QFETCH(PageRouteInfo, route);
        QFETCH(QString, text);
        QCOMPARE(route.argsText(), text);
    }

    // A route built from arguments reports its class name both through routeName() and the static
    // name. It has no path or query parameters and no fragment.
    void routeValueShape() {
        const OSAGOTimelineRoute route({.index = 2});
        QCOMPARE(route.routeName(), QStringLiteral("OSAGOTimelineRoute"));
        QCOMPARE(OSAGOTimelineRoute::name, QStringLiteral("OSAGOTimelineRoute"));
        QVERIFY(route.pathParams().isEmpty());
        QVERIFY(route.queryParams().isEmpty());
        QCOMPARE(route.fragment(), QString());
        // args<T>() yields a usable result only when T is the route's own arguments class; asking
        // for ProductTravelDatesRouteArgs below yields an empty one.
        QVERIFY(route.args<OSAGOTimelineRouteArgs>());
        QCOMPARE(route.args<OSAGOTimelineRouteArgs>()->index.get(), 2);
        QVERIFY(!route.args<ProductTravelDatesRouteArgs>());
        // LoginRoute takes no arguments at all, so hasArgs() is false.
        QVERIFY(!LoginRoute().hasArgs());
    }

    // Arguments objects compare by identity, never by value.
    void identity() {
        // a and b hold equal field values but are separate arguments objects, while copy is made
        // from a.
        const OSAGOTimelineRoute a({.index = 1});
        const OSAGOTimelineRoute b({.index = 1});
        const PageRouteInfo copy = a;
        // Equal field values are not enough: two separately built routes with index 1 compare
        // unequal.
        QVERIFY(!(PageRouteInfo(a) == PageRouteInfo(b)));
        // A copy must compare equal to its source, so copying a PageRouteInfo keeps whatever
        // identity the comparison uses.
        QVERIFY(copy == PageRouteInfo(a));
        // Routes without arguments compare by name alone, so two LoginRoute values are equal and
        // different names are not.
        QVERIFY(LoginRoute() == LoginRoute());
        QVERIFY(!(PageRouteInfo(LoginRoute()) == PageRouteInfo(RootRoute())));

        // Filling in the default instance reuses one object.
        const PageRouteInfo first = completeRouteArgs(PageRouteInfo(ProductTravelDatesRoute::name));
        const PageRouteInfo second = completeRouteArgs(PageRouteInfo(ProductTravelDatesRoute::name));
        // Since comparison is by identity, this holds only if both completions hand out the very
        // same default arguments object.
        QVERIFY(first == second);
        QCOMPARE(first.args<ProductTravelDatesRouteArgs>()->isDraft, false);
    }

    // Rows cover a route without arguments, a route whose arguments can all be defaulted, a route
    // with a required field, arguments of the wrong class, arguments for a route that takes none,
    // and a name missing from the catalog.
    void completing_data() {
        QTest::addColumn<PageRouteInfo>("route");
        QTest::addColumn<int>("error"); // -1: none
        QTest::newRow("constant") << PageRouteInfo(LoginRoute::name) << -1;
        QTest::newRow("default filled in") << PageRouteInfo(MortgageFlowWrapperRoute::name) << -1;
        // OSAGOTimelineRoute needs index, which has no default, so its bare name cannot be
        // completed.
        QTest::newRow("required missing") << PageRouteInfo(OSAGOTimelineRoute::name)
                                          << int(NavigationError::Kind::argumentsRequired);
        QTest::newRow("arguments of another class")
            << PageRouteInfo(OSAGOTimelineRoute::name, makeRouteArgs(ProductTravelDatesRouteArgs{}))
            << int(NavigationError::Kind::wrongArguments);
        QTest::newRow("arguments for a constant route")
            << PageRouteInfo(LoginRoute::name, makeRouteArgs(ProductTravelDatesRouteArgs{}))
            << int(NavigationError::Kind::wrongArguments);
        QTest::newRow("unknown name") << PageRouteInfo(QStringLiteral("NoSuchRoute")) << int(NavigationError::Kind::unknownRoute);
    }
    // A row passes by either branch. On success the error column must be -1, and the completed
    // route has arguments exactly when its catalog entry says so. On a throw the kind must match
    // and the error's target must be the requested name. A row that expects an error but gets none
    // fails at the first QCOMPARE.
    void completing() {
        QFETCH(PageRouteInfo, route);
        QFETCH(int, error);
        try {
            const PageRouteInfo done = completeRouteArgs(route);
            QCOMPARE(error, -1);
            QCOMPARE(done.hasArgs(), findRouteMeta(route.routeName())->hasArgs());
        } catch (const NavigationError& e) {
            QCOMPARE(int(e.kind()), error);
            QCOMPARE(e.target(), route.routeName());
        }
    }

    // Pushes by name (QML) build the arguments from named values.
    void fromNamedValues_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariantMap>("values");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("field");
        QTest::newRow("required given") << "OSAGOTimelineRoute" << QVariantMap{{"index", 2}} << -1
                                        << "OSAGOTimelineRouteArgs{key: null, index: 2}" << "";
        QTest::newRow("whole double is an integer") << "OSAGOTimelineRoute" << QVariantMap{{"index", 4.0}} << -1
                                                    << "OSAGOTimelineRouteArgs{key: null, index: 4}" << "";
        QTest::newRow("required missing") << "OSAGOTimelineRoute" << QVariantMap{}
                                          << int(NavigationError::Kind::argumentsRequired) << "" << "index";
        QTest::newRow("text for an integer") << "OSAGOTimelineRoute" << QVariantMap{{"index", "2"}}
                                             << int(NavigationError::Kind::wrongArguments) << "" << "index";
        QTest::newRow("fraction for an integer") << "OSAGOTimelineRoute" << QVariantMap{{"index", 2.5}}
                                                 << int(NavigationError::Kind::wrongArguments) << "" << "index";
        // index is valid here, so the only fault is the misspelled key, which must be the one
        // reported.
        QTest::newRow("unknown field") << "OSAGOTimelineRoute" << QVariantMap{{"index", 1}, {"indx", 1}}
                                       << int(NavigationError::Kind::wrongArguments) << "" << "indx";
        QTest::newRow("defaults") << "ProductTravelDatesRoute" << QVariantMap{} << -1
                                  << "ProductTravelDatesRouteArgs{key: null, isDraft: false}" << "";
        QTest::newRow("flag") << "ProductTravelDatesRoute" << QVariantMap{{"isDraft", true}} << -1
                              << "ProductTravelDatesRouteArgs{key: null, isDraft: true}" << "";
        QTest::newRow("text for a flag") << "ProductTravelDatesRoute" << QVariantMap{{"isDraft", "true"}}
                                         << int(NavigationError::Kind::wrongArguments) << "" << "isDraft";
        QTest::newRow("optional text") << "MortgageFlowWrapperRoute" << QVariantMap{{"draftId", "d-1"}} << -1
                                       << "MortgageFlowWrapperRouteArgs{draftId: d-1, key: null}" << "";
        // An explicit invalid QVariant for an optional field gives the same result as leaving the
        // key out.
        QTest::newRow("optional null") << "MortgageFlowWrapperRoute" << QVariantMap{{"draftId", QVariant()}} << -1
                                       << "MortgageFlowWrapperRouteArgs{draftId: null, key: null}" << "";
        QTest::newRow("callback cannot come from QML")
            << "OSAGOConfirmationOfPurchaseRoute" << QVariantMap{{"osagoDraftCubit", QVariant()}, {"onTap", 1}}
            << int(NavigationError::Kind::wrongArguments) << "" << "onTap";
        QTest::newRow("constant route with values") << "LoginRoute" << QVariantMap{{"x", 1}}
                                                    << int(NavigationError::Kind::wrongArguments) << "" << "x";
    }
    // Looks the route up by name, as a push by name would, and builds it with fromMap. The built
    // route must keep the requested name and print the expected text.
    void fromNamedValues() {
        QFETCH(QString, name);
        QFETCH(QVariantMap, values);
        QFETCH(int, error);
        QFETCH(QString, text);
        QFETCH(QString, field);
        const RouteMeta* meta = findRouteMeta(name);
        // Every row names a route of the catalog, so a failure here means the route is no longer
        // registered under that name.
        QVERIFY(meta);
        try {
            const PageRouteInfo route = meta->fromMap(values);
            QCOMPARE(error, -1);
            QCOMPARE(route.routeName(), name);
            QCOMPARE(route.argsText(), text);
        } catch (const NavigationError& e) {
            QCOMPARE(int(e.kind()), error);
            // detail() must name the offending map key, e.g. indx for the misspelled key rather
            // than index.
            QCOMPARE(e.detail(), field);
        }
    }

    // A holder is taken from QML only when it is of the declared class, and held weakly.
    void holderReferences() {
        using Ref = HolderRef<TestRouteHolder>;
        // Allocated with new so the test can delete it later and watch the reference turn null.
        auto* holder = new DerivedTestRouteHolder;
        // A plain QObject, not a TestRouteHolder, so conversion must reject it.
        QObject other;
        // convert returns an optional-like result: empty means the variant was rejected, while a
        // present but null reference means an explicit null was given.
        auto accepted = RouteArgFromVariant<Ref>::convert(QVariant::fromValue<QObject*>(holder));
        QVERIFY(accepted && *accepted);
        // The reference points at the TestRouteHolder base of the derived object.
        QCOMPARE(accepted->get(), static_cast<TestRouteHolder*>(holder));
        QVERIFY(!RouteArgFromVariant<Ref>::convert(QVariant::fromValue<QObject*>(&other)));
        // A variant that holds no object, such as an int, is rejected outright.
        QVERIFY(!RouteArgFromVariant<Ref>::convert(QVariant(5)));
        // An invalid QVariant is accepted as a present but null reference.
        auto none = RouteArgFromVariant<Ref>::convert(QVariant());
        QVERIFY(none && !*none);
        QCOMPARE(RouteArgText<Ref>::text(*accepted), QStringLiteral("TestRouteHolder"));
        // Deleting the object clears the same HolderRef, so the reference does not keep the object
        // alive. It then reads as nullptr and prints as null.
        delete holder;
        QVERIFY(!*accepted);
        QCOMPARE(accepted->get(), nullptr);
        QCOMPARE(RouteArgText<Ref>::text(*accepted), QStringLiteral("null"));
    }

    // Every error kind must yield a non-empty message for the user, and different kinds must
    // differ. what(), the std::exception text, must include the target route name.
    void errorsHaveUserTexts() {
        const NavigationError unknown(NavigationError::Kind::unknownPath, "/x");
        const NavigationError required(NavigationError::Kind::argumentsRequired, "OSAGOTimelineRoute", "index");
        QVERIFY(!unknown.userMessage().isEmpty());
        QVERIFY(unknown.userMessage() != required.userMessage());
        QVERIFY(QString::fromUtf8(required.what()).contains("OSAGOTimelineRoute"));
    }
};

// Runs the slots without a GUI application; the moc include is needed because Q_OBJECT classes are
// declared in this .cpp file.
QTEST_GUILESS_MAIN(TestRouteArgs)
#include "tst_route_args.moc"
