#pragma once
// Leaving the medical cabinet, from its screen or from the home tab's tile: the log-out question,
// then on "yes" the cabinet session ends and its data goes.

#include <QObject>

#include <functional>

class DmsAuthGlobalCubit;
class DmsLkGlobalCubit;

// `done` runs after a confirmed log-out; nothing happens once `context` is gone.
void askToLeaveCabinet(DmsAuthGlobalCubit* session, DmsLkGlobalCubit* data, QObject* context,
                       std::function<void()> done = {});
