#pragma once
// Runs a task to completion in a test, also one that has finished already (QCoro::waitFor never
// returns for such a task: its event loop is quit before it starts).

#include "tests/support/wait_for_task.h"

template <class T>
T awaitTask(QCoro::Task<T>& task) {
    return test_support::waitForTask(std::move(task));
}
