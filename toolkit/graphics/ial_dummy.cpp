// The "dummy" input engine: no input ever; every wait is a 300 ms time-out.
#include <semaphore.h>

#include <cerrno>
#include <ctime>

#include "toolkit/graphics/ial_internal.h"

namespace {

constexpr long kDummyWaitMs = 300;

// Posted to end a wait early at shut-down.
sem_t g_DummyWake;
bool g_DummyWakeReady = false;

int UpdateOne(void) { return 1; }

void GetOrigin(int* x, int* y) {
    *x = 0;
    *y = 0;
}

int ReturnZeroStub(void) { return 0; }

const unsigned char* NoKeyState(void) { return nullptr; }

// The arguments are ignored, the caller's time-out included, and the answer is 0 whether the wait
// ran out or DummyWakeInput ended it.
int DummyWaitEvent(int, int, fd_set*, fd_set*, fd_set*, struct timeval*) {
    timespec until{};
    clock_gettime(CLOCK_REALTIME, &until);
    // sem_timedwait takes an absolute time whose nanoseconds must stay below one second, so the
    // excess is carried: 800000000 plus 300000000 becomes one more second and 100000000.
    until.tv_nsec += kDummyWaitMs * 1000000L;
    until.tv_sec += until.tv_nsec / 1000000000L;
    until.tv_nsec %= 1000000000L;
    while (sem_timedwait(&g_DummyWake, &until) != 0) {
        // A signal only resumes the wait; the deadline is absolute, so the wait does not grow
        // longer.
        if (errno != EINTR) break;
    }
    return 0;
}

}  // namespace

int DummyInitInput(IalInputEngine* engine, const char*, const char*) {
    // The semaphore is made once and outlives DummyTermInput; a later start goes on with the same
    // one.
    if (!g_DummyWakeReady) {
        sem_init(&g_DummyWake, 0, 0);
        g_DummyWakeReady = true;
    }
    engine->UpdateMouse = UpdateOne;
    engine->GetMouseXY = GetOrigin;
    engine->SetMouseXY = nullptr;
    engine->GetMouseButton = ReturnZeroStub;
    engine->SetMouseRange = nullptr;
    engine->UpdateKeyboard = ReturnZeroStub;
    engine->GetKeyStateArray = NoKeyState;
    engine->SetLeds = nullptr;
    engine->WaitEvent = DummyWaitEvent;
    return 1;
}

void DummyTermInput(void) {}

void DummyWakeInput(void) {
    if (g_DummyWakeReady) sem_post(&g_DummyWake);
}
