// Counting of the board-support calls, private to the back end.
#pragma once

#include "backend/board_support.h"

// Counts one call of a row: calls on entry, returns on every way out and
// failures when Fail() was called. Relaxed atomics: nothing reads the
// counters while they move, but callers may be on any thread.
class CallCounterScope {
public:
    explicit CallCounterScope(int row) : row_(g_call_counters[row]) {
        __atomic_fetch_add(&row_.calls, 1u, __ATOMIC_RELAXED);
    }
    ~CallCounterScope() { __atomic_fetch_add(&row_.returns, 1u, __ATOMIC_RELAXED); }
    CallCounterScope(const CallCounterScope&) = delete;
    CallCounterScope& operator=(const CallCounterScope&) = delete;

    int Fail() {
        __atomic_fetch_add(&row_.failures, 1u, __ATOMIC_RELAXED);
        return -1;
    }

private:
    CallCounterRow& row_;
};
