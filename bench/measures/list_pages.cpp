// The list pages of 2,000 rows, as the customer opens them and types into their search: the make
// step of the vehicle chain, the citizenship picker (countries) and the mortgage bank picker. The
// GUI thread's time is the measure (page made, laid out and drawn with the software renderer, as
// the start-up measures draw), against a frame's 16 ms:
//  - opening: the page's view model over the loaded list, the page and its first frame;
//  - a keystroke: one letter into the empty search field and the frame after it (the field is
//    emptied again between repetitions, outside the time).

#include "foundation/localization/localization.h"
#include "foundation/presentation/widgets/text_controller.h"
#include "foundation/routing/stack_router.h"
#include "bench/measure.h"
#include "features/mortgage/mortgage_calculator/presentation/mortgage_picker_pages.h"
#include "features/osago/domain/osago_address_cubit.h"
#include "features/osago/domain/osago_car_model_cubit.h"
#include "features/osago/domain/osago_draft_cubit.h"
#include "features/osago/domain/osago_repository.h"
#include "features/osago/domain/osago_vehicle_cubit.h"
#include "features/osago/presentation/osago_citizenship_view_model.h"
#include "features/osago/presentation/vehicle/osago_car_model_view_model.h"
#include "libs/talker_service/talker_service.h"
#include "libs/uikit/ui_kit.h"
#include "tests/support/in_memory_secure_storage.h"

#include <QElapsedTimer>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRandomGenerator>

#include <memory>
#include <stdexcept>

namespace {
// A quick run builds 200 rows instead of 2,000. Every list in this file takes its length from here
// through names(), so all three kinds grow or shrink together.
int rowCount() { return bench::quickRun() ? 200 : 2000; }

// Names as such lists hold them: words of mixed first letters, sorted.
QStringList names(const char* prefix) {
    // Each word is three syllables drawn from these twelve, which gives 12^3 = 1728 possible
    // words. Repeats are therefore certain among 2,000 rows, and the trailing index keeps every
    // row distinct.
    static const QStringList syllables{QStringLiteral("ка"), QStringLiteral("ло"), QStringLiteral("ми"), QStringLiteral("ра"),
                                       QStringLiteral("ту"), QStringLiteral("бе"), QStringLiteral("ва"), QStringLiteral("до"),
                                       QStringLiteral("зи"), QStringLiteral("не"), QStringLiteral("по"), QStringLiteral("се")};
    // The fixed seed makes every call yield the same list. The makes, the countries and the banks
    // hold identical names, and repeated runs measure the same data.
    QRandomGenerator rng(7);
    QStringList out;
    for (int i = 0; i < rowCount(); ++i) {
        QString word;
        for (int s = 0; s < 3; ++s) word += syllables[int(rng.bounded(syllables.size()))];
        // Only the first letter is raised. For example, syllables "ка", "ло" and "ми" give
        // "Каломи", and row 0 becomes "Каломи 0".
        word[0] = word[0].toUpper();
        out << QString::fromLatin1(prefix) + word + QStringLiteral(" %1").arg(i);
    }
    // Sorting compares the whole string. Rows are ordered by their word first, and the index only
    // orders rows whose words are equal.
    out.sort();
    return out;
}

// This repository answers only the two list fetches these pages use, and it ignores their
// arguments. Every other override throws std::logic_error when called, so an unexpected call stops
// the measure instead of quietly returning nothing.
class Lists : public OSAGORepository {
public:
    QCoro::Task<QList<OSAGOStampsEntity>> fetchCarModel(qint64, QString) override {
        QList<OSAGOStampsEntity> out;
        // Ids run from 640100001 upward by pre-increment. Every make carries 640189240, the same
        // value Makes passes as the first argument of fetchCarModel.
        qint64 id = 640100000;
        for (const QString& n : names("")) out << OSAGOStampsEntity{++id, 640189240, n};
        co_return out;
    }
    QCoro::Task<QList<OSAGOCountriesEntity>> fetchCountries() override {
        QList<OSAGOCountriesEntity> out;
        qint64 id = 0;
        // Country ids run 1..N, and the third field is 100 + id, i.e. 101..100+N.
        for (const QString& n : names("")) out << OSAGOCountriesEntity{++id, n, 100 + id};
        co_return out;
    }
    QCoro::Task<QList<OSAGOHintsEntity>> fetchHints(QString) override { throw std::logic_error("unused"); }
    QCoro::Task<QList<OSAGOCategoryEntity>> fetchCategory(QString) override { throw std::logic_error("unused"); }
    QCoro::Task<QList<OSAGOModelsEntity>> fetchAutomobileModel(qint64, QString) override { throw std::logic_error("unused"); }
    QCoro::Task<QList<OSAGOPurposeUseVehicleEntity>> fetchPurposeUseVehicle() override { throw std::logic_error("unused"); }
    QCoro::Task<OSAGOSubjEditEntity> fetchSubjEdit(OSAGOSubjEditArgs) override { throw std::logic_error("unused"); }
    QCoro::Task<OSAGOAgrCalcEntity> fetchAgrCalc(OSAGODraftEntity, std::optional<QString>) override { throw std::logic_error("unused"); }
    QCoro::Task<QList<OSAGOAttachDocumentEntity>> fetchScanList(OSAGODraftEntity) override { throw std::logic_error("unused"); }
    QCoro::Task<> sendScanList(OSAGODraftEntity, OSAGOInsuredDocumentEntity) override { throw std::logic_error("unused"); }
    QCoro::Task<OSAGOPaymentEntity> fetchAgrConfirm(OSAGODraftEntity) override { throw std::logic_error("unused"); }
};

// One window and engine for the pages of one measure.
struct Stage {
    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window = std::make_unique<QQuickWindow>();
    Stage() {
        engine.addImportPath(QStringLiteral("qrc:/"));
        UiKit::install(engine);
        window->resize(375, 812);
        window->show();
        bench::processEventsUntil([&] { return window->isExposed(); });
    }
    // The page's QML is prefixed with the two imports and given a qrc base URL. The returned page
    // is parented to the window's content item, while ownership stays with the caller, who holds
    // it in a unique_ptr. If creation fails, it throws with the component's errors.
    QQuickItem* open(const QByteArray& qml, const QVariantMap& properties) {
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport Marlevo\n" + qml, QUrl(QStringLiteral("qrc:/bench/Page.qml")));
        auto* page = qobject_cast<QQuickItem*>(component.createWithInitialProperties(properties));
        if (!page) throw std::runtime_error(component.errorString().toStdString());
        page->setParentItem(window->contentItem());
        page->setSize(QSizeF(375, 812));
        return page;
    }
    // grabWindow renders the window synchronously, so the measured time covers layout and drawing
    // with the software renderer. DoNotOptimize keeps the pixels in use.
    void frame() {
        const QImage shown = window->grabWindow();
        benchmark::DoNotOptimize(shown.constBits());
    }
};

// The step pages of one kind: makes its view model and page (timed together with the first frame).
struct Kind {
    // Each call returns a new object, which openPage and typeLetter wrap in a unique_ptr.
    std::function<QObject*()> viewModel;     // owned by the caller afterwards
    QByteArray qml;                          // with `required property` named by `property`
    QString property;
    // Types `text` into the page's search (as its field's edit does).
    std::function<void(QObject* viewModel, QQuickItem* page, const QString& text)> search;
};

// The timed span covers the view model, the page and its first frame. The time is recorded before
// teardown, so destroying the page is not counted. Flushing DeferredDelete frees objects scheduled
// with deleteLater in each repetition, so they do not accumulate across repetitions.
void openPage(benchmark::State& state, const Kind& kind) {
    Stage stage;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        std::unique_ptr<QObject> model(kind.viewModel());
        std::unique_ptr<QQuickItem> page(stage.open(kind.qml, {{kind.property, QVariant::fromValue(model.get())}}));
        stage.frame();
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        // The page is reset before the model, which is declared before it.
        page.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The view model and the page are built once, outside the time. Only one letter and its frame are
// timed.
void typeLetter(benchmark::State& state, const Kind& kind) {
    Stage stage;
    std::unique_ptr<QObject> model(kind.viewModel());
    std::unique_ptr<QQuickItem> page(stage.open(kind.qml, {{kind.property, QVariant::fromValue(model.get())}}));
    stage.frame();
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        kind.search(model.get(), page.get(), QStringLiteral("К"));
        stage.frame();
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        // Emptying the search and drawing again happen after the time is recorded. This restores
        // the full list, so every repetition starts from the same empty field.
        kind.search(model.get(), page.get(), QString());
        stage.frame();
    }
}

// ---- the kinds ------------------------------------------------------------------------------------

struct Makes {
    TalkerService talker;
    InMemorySecureStorage storage;
    std::shared_ptr<Lists> lists = std::make_shared<Lists>();
    OSAGOVehicleCubit vehicle{false};
    OSAGOCarModelCubit makes{lists};
    OSAGODraftCubit drafts{nullptr, storage, talker};
    StackRouter router{{}};
    Makes() {
        talker.setEchoToStderr(false);
        // The makes are fetched once, before any page opens, so neither opening nor typing pays
        // for the fetch.
        bench::runUntilDone(makes.fetchCarModel(640189240, QStringLiteral("ru")));
    }
    // Typing sets the view model's search text directly, not through the page's field.
    Kind kind() {
        return {[this] { return static_cast<QObject*>(new OSAGOCarModelViewModel(vehicle, makes, drafts, router)); },
                "OSAGOCarModelScreen { }", QStringLiteral("viewModel"),
                [](QObject* vm, QQuickItem*, const QString& text) { static_cast<OSAGOVehicleListStep*>(vm)->setSearchText(text); }};
    }
};

struct Countries {
    // The countries come from their own Lists instance and are loaded once by the constructor.
    OSAGOAddressCubit cubit{std::make_shared<Lists>()};
    Countries() { bench::runUntilDone(cubit.fetchCountries(true)); }
    Kind kind() {
        return {[this] {
                    return static_cast<QObject*>(new OSAGOCitizenshipViewModel(
                        cubit, nullptr, [](OSAGOAddressCubit&) { return true; }, [] {}));
                },
                "OSAGOCitizenshipScreen { }", QStringLiteral("viewModel"),
                [](QObject* vm, QQuickItem*, const QString& text) { static_cast<OSAGOCitizenshipViewModel*>(vm)->setSearchText(text); }};
    }
};

// The bank names are built once per Banks. Each picker made by kind() captures its own copy in the
// names hook.
struct Banks {
    QStringList list = names("");
    Kind kind() {
        return {[this] {
                    MortgagePicker::Hooks hooks;
                    hooks.status = [] {
                        // The status reports a finished load with data, so the picker treats the
                        // list as already loaded. load and itemAt do nothing.
                        return AsyncStatus::of(AsyncSnapshot<bool, ErrorModel>::withData(ConnectionState::done, true));
                    };
                    const QStringList shown = list;
                    hooks.names = [shown] { return shown; };
                    hooks.load = [] {};
                    hooks.itemAt = [](int) { return QVariant(); };
                    return static_cast<QObject*>(new MortgagePicker(hooks, QStringLiteral("lender_bank"), true,
                                                                    [](const QVariant&) {}, [] {}));
                },
                "MortgageListPicker { }", QStringLiteral("picker"),
                [](QObject*, QQuickItem* page, const QString& text) {
                    // The list's model is the page's own; the search field sets its text.
                    auto* list = page->findChild<QQuickItem*>(QStringLiteral("pickerList"));
                    // The bank search sets searchText on the rows model of the page's
                    // "pickerList". A missing list or model throws, so the measure never times a
                    // keystroke that changes nothing.
                    QObject* rows = list ? list->property("model").value<QObject*>() : nullptr;
                    if (!rows) throw std::runtime_error("the bank list has no rows model");
                    rows->setProperty("searchText", text);
                }};
    }
};

// One Source per type is built on first use and kept until exit. The open and type measures of a
// kind share it, and its loading happens before any timing loop starts.
template <class Source>
Kind kindOf() {
    static Source source;
    return source.kind();
}

// Each measure registers during static initialisation. With manualTime, the times given to
// SetIterationTime are the ones reported and compared with the 16 ms target.
[[maybe_unused]] const bool makesOpen = bench::addMeasure({
    .title = "open the make list of 2,000 makes, GUI thread, ms",
    .app = [](benchmark::State& state) { openPage(state, kindOf<Makes>()); },
    .target = 16.0,
    .manualTime = true,
});
[[maybe_unused]] const bool makesType = bench::addMeasure({
    .title = "type a letter into the make list's search, GUI thread, ms",
    .app = [](benchmark::State& state) { typeLetter(state, kindOf<Makes>()); },
    .target = 16.0,
    .manualTime = true,
});
[[maybe_unused]] const bool countriesOpen = bench::addMeasure({
    .title = "open the country list of 2,000 countries, GUI thread, ms",
    .app = [](benchmark::State& state) { openPage(state, kindOf<Countries>()); },
    .target = 16.0,
    .manualTime = true,
});
[[maybe_unused]] const bool countriesType = bench::addMeasure({
    .title = "type a letter into the country list's search, GUI thread, ms",
    .app = [](benchmark::State& state) { typeLetter(state, kindOf<Countries>()); },
    .target = 16.0,
    .manualTime = true,
});
[[maybe_unused]] const bool banksOpen = bench::addMeasure({
    .title = "open the bank list of 2,000 banks, GUI thread, ms",
    .app = [](benchmark::State& state) { openPage(state, kindOf<Banks>()); },
    .target = 16.0,
    .manualTime = true,
});
[[maybe_unused]] const bool banksType = bench::addMeasure({
    .title = "type a letter into the bank list's search, GUI thread, ms",
    .app = [](benchmark::State& state) { typeLetter(state, kindOf<Banks>()); },
    .target = 16.0,
    .manualTime = true,
});
} // namespace
