#pragma once
// Qt's web engine module registers three of its value types for QML in a way Qt's own registry
// warns about ("QWebEngineCertificateError is neither a QObject, nor default- and
// copy-constructible…") each time the engine's QML module loads. Nothing of ours can change that,
// and the app's log stays free of warnings only if those lines are dropped. Everything else passes
// on to the handler installed before.

#include <QString>
#include <QtGlobal>

namespace QtNoiseFilter {
// Chains the filter in front of the current message handler (once per process).
void install();
// The message is one of Qt's own registration notes about its web engine types.
bool isNoise(QtMsgType type, const QString& message);
} // namespace QtNoiseFilter
