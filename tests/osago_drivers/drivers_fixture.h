#pragma once
// The drivers step and the driver form without their screens: the app-wide drafts in the service
// locator, a router whose pages are plain pages except that the two driver routes run their real
// builders (so the step and the form live in their pages' scopes), and a scanner whose answers
// are scripted.

#include "features/osago/osago_module.h"
#include "foundation/routing/route_page.h"
#include "foundation/di/service_locator.h"
#include "features/osago/domain/osago_driver_cubit.h"
#include "foundation/presentation/kit/remove_dialog.h"
#include "features/osago/presentation/drivers/osago_driver_detail_form.h"
#include "features/osago/presentation/drivers/osago_drivers_step.h"
#include "features/osago/presentation/osago_flow_screens.h"
#include "features/scan_document/domain/scan_document_cubit.h"
#include "tests/osago_flow/flow_fixture.h"
#include "tests/support/answer_later.h"
#include "tests/support/in_memory_secure_storage.h"
#include "tests/support/stand_in_screen.h"
#include "features/osago/osago_routes.h"

#include <QtTest>

namespace drivers_fixture {
using namespace flow_fixture;

// Recognition answers in turn (the last one repeats).
class ScriptedScans : public ScanDocumentRepository {
public:
    QList<ScanDocumentEntity> answers;
    int calls = 0;
    QCoro::Task<ScanDocumentEntity> scanDocument(QString, QList<ScanDocumentType>, std::optional<QString>) override {
        const ScanDocumentEntity e = answers.isEmpty() ? ScanDocumentEntity{} : answers.value(calls, answers.last());
        ++calls;
        co_await test_support::answerLater();
        co_return e;
    }
};

inline OSAGODriverState namedDrivers(const QList<OSAGODriverEntity>& list) {
    OSAGODriverState s;
    s.loading = false;
    s.isRestrictionsNumberDriver = false;
    s.multidrive = QStringLiteral("N");
    s.listOSAGODriver = list;
    return s;
}

inline QList<OSAGODriverEntity> driversNamed(const QStringList& lastnames) {
    QList<OSAGODriverEntity> list;
    for (const QString& last : lastnames)
        list << driver(QStringLiteral("kdDriveLicen"), QStringLiteral("Y"), last);
    return list;
}

// A draft whose price, payment and photos are known, so a test can see them dropped.
inline OSAGODraftEntity pricedDraft(const std::optional<OSAGODriverState>& drivers) {
    OSAGODraftEntity d = fullDraft(QStringLiteral("priced"));
    d.osagoDriverState = drivers;
    d.osagoAgrCalcEntity = premium();
    d.osagoAttachDocumentState = readyPhotos();
    return d;
}

struct Fixture {
    osago_samples::Backend b;
    InMemorySecureStorage storage;
    std::shared_ptr<OSAGODraftCubit> drafts;
    std::shared_ptr<ScriptedScans> scans = std::make_shared<ScriptedScans>();
    ScreenRegistry screens;
    std::unique_ptr<AppAutoRouter> router;

    Fixture() {
        drafts = std::make_shared<OSAGODraftCubit>(b.repository, storage, b.talker, b.clock);
        locator().reset();
        locator().registerSingleton<OSAGODraftCubit>(drafts);
        installOSAGOHelpers();
        std::shared_ptr<ScanDocumentRepository> scanRepository = scans;
        locator().registerFactory<ScanDocumentRepository>([scanRepository] { return scanRepository; });
        OSAGOFlowScreens::setClock(&b.clock);
        registerPlainScreens(screens);
        screens.registerScreen(OSAGODriversRoute::name,
                               ScreenBinding{test_support::standInScreenUrl(), OSAGOFlowScreens::drivers().build});
        screens.registerScreen(OSAGODriverDetailRoute::name, ScreenBinding{test_support::standInScreenUrl(),
                                                                          OSAGOFlowScreens::driverDetail().build});
        router = std::make_unique<AppAutoRouter>(&screens);
        router->start();
    }
    ~Fixture() {
        router.reset();
        locator().reset();
        OSAGOFlowScreens::setClock(nullptr);
    }

    // Appends a draft holding the parts of `draft`, makes it current and returns its position.
    int add(const OSAGODraftEntity& draft) {
        drafts->addNewListItemAndSetCurrentIndex();
        drafts->updateDraftListItem(allParts(draft));
        return *drafts->state().currentOSAGODraftIndex;
    }
    OSAGODraftEntity current() const { return drafts->getCurrentDraftItem(); }
    QString top() const { return router->topPage() ? router->topPage()->displayName() : QString(); }
    template <class A>
    const A* topArgs() const { return router->topPage() ? router->topPage()->route().args<A>() : nullptr; }
    template <class T>
    T* topObject(const char* property) const {
        RoutePage* page = router->topPage();
        return page ? qobject_cast<T*>(page->properties().value(QString::fromLatin1(property)).template value<QObject*>())
                    : nullptr;
    }
    int depth() const { return router->depth(); }

    // Pushes a route and waits until it is on top.
    bool open(PageRouteInfo route) {
        const QString name = route.routeName();
        const int before = depth();
        (void)router->push(std::move(route));
        return QTest::qWaitFor([&] { return depth() == before + 1 && top() == name; }, 5000);
    }
    OSAGODriversStep* openList(bool isDraft = false) {
        return open(OSAGODriversRoute({.isDraft = isDraft})) ? topObject<OSAGODriversStep>("step") : nullptr;
    }
    OSAGODriverDetailForm* form() const { return top() == OSAGODriverDetailRoute::name ? topObject<OSAGODriverDetailForm>("form") : nullptr; }
    ScanDocumentCubit* scanner() const { return topObject<ScanDocumentCubit>("scanCubit"); }
};

// The "delete" of a remove dialog.
inline RemoveConfirmation* confirmationOf(ModalHandle* dialog) {
    return dialog ? qobject_cast<RemoveConfirmation*>(dialog->properties().value("confirmation").value<QObject*>())
                  : nullptr;
}

inline QStringList lastnames(const std::optional<OSAGODriverState>& part) {
    QStringList out;
    if (part && part->listOSAGODriver)
        for (const auto& d : *part->listOSAGODriver) out << d.lastname.value_or(QString());
    return out;
}

} // namespace drivers_fixture
