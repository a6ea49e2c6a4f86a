// The input engine table and the choice of the engine at start-up.
#include <cstdio>
#include <cstring>

#include "etc_file.h"
#include "toolkit/graphics/ial_internal.h"

IalInputEngine IalEngineTable[2] = {
    {"Win", WinInitInput, WinTermInput, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
     nullptr, nullptr, nullptr, nullptr, {}},
    {"dummy", DummyInitInput, DummyTermInput, nullptr, nullptr, nullptr, nullptr, nullptr,
     nullptr, nullptr, nullptr, nullptr, nullptr, {}},
};

IalInputEngine* g_CurInputEngine = nullptr;

namespace {

// The engine that was started, so that it is stopped once.
IalInputEngine* g_StartedEngine = nullptr;

}  // namespace

int InitIalEngine(void) {
    char engine[IAL_NAME_LEN + 1];
    char mdev[IAL_MDEV_LEN + 1];
    char mtype[IAL_NAME_LEN + 1];
    // Every key must be there even though the values are not used below.
    if (GetMgEtcValue("system", "ial_engine", engine, sizeof engine) != ETC_OK ||
        GetMgEtcValue("system", "mdev", mdev, sizeof mdev) != ETC_OK ||
        GetMgEtcValue("system", "mtype", mtype, sizeof mtype) != ETC_OK)
        return -18;
    // The host window is the only source there is.
    strcpy(engine, "Win");
    strcpy(mdev, "/dev/mouse");
    strcpy(mtype, "imps2");

    for (IalInputEngine& e : IalEngineTable) {
        if (strncmp(e.name, engine, IAL_NAME_LEN) == 0) {
            g_CurInputEngine = &e;
            break;
        }
    }
    if (!g_CurInputEngine) g_CurInputEngine = &IalEngineTable[0];

    IalInputEngine* e = g_CurInputEngine;
    snprintf(e->mdev, sizeof e->mdev, "%s", mdev);
    if (!e->InitInput(e, mdev, mtype)) return -21;
    g_StartedEngine = e;
    return 0;
}

void TermIalEngine(void) {
    if (!g_StartedEngine) return;
    if (g_StartedEngine->TermInput) g_StartedEngine->TermInput();
    g_StartedEngine = nullptr;
}

void WakeIalEngine(void) {
    if (g_CurInputEngine == &IalEngineTable[0])
        WinWakeInput();
    else if (g_CurInputEngine == &IalEngineTable[1])
        DummyWakeInput();
}
