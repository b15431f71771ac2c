/*
 * Builds the QML padding singletons from one JavaScript factory that is evaluated once per engine.
 * Calling the factory with the current width and height factors returns a set of functions closed
 * over those factors. When ScreenAdaptation reports new factors, the set is rebuilt and only then
 * is changed emitted. AppEdgeAll holds its own AppEdgeInsets and forwards that object's changed
 * signal.
 */
#include "foundation/presentation/widgets/app_edge_insets.h"

#include "libs/uikit/screen_adaptation.h"

#include <QJSEngine>

AppEdgeInsets::AppEdgeInsets(QJSEngine* js, QObject* parent) : QObject(parent) {
    // Left and right are multiplied by wf, top and bottom by hf: with wf 1.5 and hf 2, all(8)
    // gives left 12, top 16, right 12, bottom 16. Keys missing from only or symmetric count as 0.
    m_factory = js->evaluate(QStringLiteral(R"JS((function (wf, hf) {
        function fromLTRB(l, t, r, b) { return { left: l * wf, top: t * hf, right: r * wf, bottom: b * hf } }
        return {
            fromLTRB: fromLTRB,
            only: function (s) { s = s || {}; return fromLTRB(s.left || 0, s.top || 0, s.right || 0, s.bottom || 0) },
            symmetric: function (v) { v = v || {}; return fromLTRB(v.horizontal || 0, v.vertical || 0, v.horizontal || 0, v.vertical || 0) },
            all: function (x) { return fromLTRB(x, x, x, x) }
        }
    }))JS"));
    // zero is not scaled and is made only here, which is why its property is CONSTANT.
    m_zero = js->evaluate(QStringLiteral("({ left: 0, top: 0, right: 0, bottom: 0 })"));
    connect(&ScreenAdaptation::instance(), &ScreenAdaptation::factorsChanged, this, [this] {
        // The set must be rebuilt before changed is emitted, or bindings re-read the old
        // functions.
        rebuild();
        emit changed();
    });
    // Without this first call m_set stays empty until the factors change.
    rebuild();
}

void AppEdgeInsets::rebuild() {
    const auto& s = ScreenAdaptation::instance();
    m_set = m_factory.call({s.widthFactor(), s.heightFactor()});
}

AppEdgeAll::AppEdgeAll(QJSEngine* js, QObject* parent) : QObject(parent), m_insets(js) {
    connect(&m_insets, &AppEdgeInsets::changed, this, &AppEdgeAll::changed);
}

#include "moc_app_edge_insets.cpp"
