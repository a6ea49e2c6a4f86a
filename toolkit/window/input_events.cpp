// Input event collection for "EventLoop".
//
// Least form until the input engines and event collection are built: no
// source ever reports input, so a round only waits out the time-out.
#include <semaphore.h>

#include <cerrno>
#include <ctime>

#include "toolkit/window/startup_steps.h"

namespace {

// The wait of one round in milliseconds.
constexpr long kEventTimeoutMs = 300;

}  // namespace

void ReadMouseSettings(void) {}

int InitInputEvents(void) { return 1; }

void TermInputEvents(void) {}

bool CollectInputRound(sem_t* stop) {
    timespec until{};
    clock_gettime(CLOCK_REALTIME, &until);
    until.tv_nsec += kEventTimeoutMs * 1000000L;
    until.tv_sec += until.tv_nsec / 1000000000L;
    until.tv_nsec %= 1000000000L;
    while (sem_timedwait(stop, &until) != 0) {
        if (errno != EINTR) return true;
    }
    return false;
}
