// Start-up and shut-down of the GUI.
//
// Every step of InitGUI that succeeds records how to undo it; a failing step
// undoes the steps before it in reverse order, and TerminateGUI undoes them
// all the same way, so the service threads (started late) are joined before
// anything they use is freed.
#include "gui.h"

#include <clocale>
#include <initializer_list>
#include <cstdlib>
#include <cstring>

#include "app_services.h"
#include "platform/host_tools.h"
#include "backend/board_support.h"
#include "backend/device_ability.h"
#include "backend/sc_interface.h"
#include "clipboard.h"
#include "cursor.h"
#include "element_colors.h"
#include "etc_file.h"
#include "font.h"
#include "gal.h"
#include "heap.h"
#include "keyboard_layout.h"
#include "outputs.h"
#include "resource.h"
#include "toolkit/window/message_queue.h"
#include "toolkit/window/reader_slots.h"
#include "toolkit/window/service_threads.h"
#include "toolkit/base/startup_cause.h"
#include "toolkit/draw/text_internal.h"
#include "toolkit/window/startup_steps.h"
#include "toolkit/window/window_internal.h"

pthread_mutex_t g_DispSwitchMutex;

// ---- InitGUI and TerminateGUI ---------------------------------------------------

namespace {

// The registries' lock asks the kernel to fence readers for its writers.
// Asked while the process has one thread, that costs nothing; asked once any
// thread runs (the program's end-signal watcher starts before InitGUI), it
// waits out an RCU grace period, 10-20 ms of the start-up. So it is asked
// as the program loads, before main.
[[maybe_unused]] const bool g_WriterFencesAsked = reader_slots_detail::WriterFencesReaders();

constexpr int kMaxUndo = 32;
void (*g_Undo[kMaxUndo])(void);
int g_UndoCount;
bool g_GuiRunning;
MessageQueue* g_InitThreadQueue;

void Done(void (*undo)(void)) {
    if (g_UndoCount < kMaxUndo) g_Undo[g_UndoCount++] = undo;
}

void UndoAll() {
    while (g_UndoCount > 0) g_Undo[--g_UndoCount]();
}

// What a step failed for when it recorded nothing more precise: the steps
// that only allocate or start threads.
const char* DefaultCause(int code) {
    switch (code) {
    case INITGUI_ENGINE: return "the video output could not be started";
    case INITGUI_INPUT: return "the input engine did not start";
    case INITGUI_THREADS: return "the desktop or a service thread could not be started";
    case INITGUI_DC:
    case INITGUI_MENUS:
    case INITGUI_CONTROLS:
    case INITGUI_ACCELERATORS:
    case INITGUI_FIXSTR: return "out of memory";
    default: return "no further detail (see the lines above)";
    }
}

int Fail(int code) {
    UndoAll();
    if (!HasStartupCause()) SetStartupCause("%s", DefaultCause(code));
    return code;
}

VoutCfg ReadVoutCfg() {
    gui_app_services().gui_output_ctx_select(g_CurOutput);
    VoutCfg cfg{};
    sc_if_get_vout_cfg(&cfg);
    return cfg;
}

void CreateGlobalMutexes() {
    for (pthread_mutex_t* m : {&g_DispSwitchMutex, &TextOutMutex, &TextExtentMutex, &GlyphMutex})
        pthread_mutex_init(m, nullptr);
}

void DestroyGlobalMutexes() {
    for (pthread_mutex_t* m : {&g_DispSwitchMutex, &TextOutMutex, &TextExtentMutex, &GlyphMutex})
        pthread_mutex_destroy(m);
}

// Thread start-up: the desktop's lists, the notification nodes, the thread
// map, the screen's dirty rectangles and blit locks, then the threads.
int StartThreadsStep() {
    if (!InitDesktopLists()) return 0;
    Done(TerminateDesktopLists);
    if (!LoadSystemBitmapsAndIcons()) return 0;
    Done(FreeSystemBitmapsAndIcons);
    if (!InitDesktopState()) return 0;
    InitNotifyNodeHeap();
    Done(DestroyNotifyNodeHeap);
    g_ThreadQueueMap = CreateThreadQueueMap();
    if (!g_ThreadQueueMap) return 0;
    Done([] {
        DestroyThreadQueueMap(g_ThreadQueueMap);
        g_ThreadQueueMap = nullptr;
    });
    g_ScreenDirtyRect[0] = g_ScreenDirtyRect[1] = Rect{0, 0, 0, 0};
    pthread_mutex_init(&g_ScreenBlitMutex[0], nullptr);
    pthread_mutex_init(&g_ScreenBlitMutex[1], nullptr);
    Done([] {
        pthread_mutex_destroy(&g_ScreenBlitMutex[0]);
        pthread_mutex_destroy(&g_ScreenBlitMutex[1]);
    });
    // Timer slots and their mutex outlive the tick thread.
    Done(TerminateTimers);
    if (!StartServiceThreads()) return 0;
    Done(StopServiceThreads);
    return 1;
}

}  // namespace

int InitMgEtc(void) {
    if (ChooseEtcFiles()) {
        sem_init(&g_ClipBoardSem, 0, 1);
        AllocClipBoardSlot("text", 1024);
    }
    return LoadMgEtc();
}

namespace {

int LoadCaptions() {
    // The language becomes the first word of SystemInfo with the reload.
    if (ResourceLanguageFlag() && !ReloadControlCaptions(VoutCfgLanguage())) return 0;
    return LoadLanguageNames();
}

int InitWithoutLocalGui() {
    if (!InitFixStr()) return Fail(INITGUI_FIXSTR);
    Done(TerminateFixStr);
    int etc = InitMgEtc();
    Done([] {
        UnloadMgEtcFiles();
        TerminateClipBoards();
    });
    if (!etc) return Fail(INITGUI_ENGINE);
    if (!LoadWindowResources()) return Fail(INITGUI_NOLOCAL_RES);
    Done(FreeWindowResources);
    UnloadMgEtcFiles();
    if (!LoadCaptions()) return Fail(INITGUI_NOLOCAL_RES);
    g_GuiRunning = true;
    return INITGUI_OK;
}

}  // namespace

int InitGUI(void) {
    if (g_GuiRunning) return INITGUI_THREADS;  // already running: nothing is started twice
    g_UndoCount = 0;
    ClearStartupCause();
    // Asked as the program loaded (g_WriterFencesAsked); a program that
    // loads the toolkit later still asks before the engine's threads run.
    reader_slots_detail::WriterFencesReaders();

    CreateGlobalMutexes();
    Done(DestroyGlobalMutexes);

    // The configured language stays only when this device offers it.
    VoutCfg cfg = ReadVoutCfg();
    g_LanguageMask = LanguageMaskFor(cfg.language);
    cfg.language = OfferedLanguageCode(cfg.language);
    VoutCfgStore(cfg);
    gui_app_services().gui_output_sizes_init();

    if (IsNoLocalGui()) return InitWithoutLocalGui();

    ClearVideoLayerSets();
    HardDevInfo hard{};
    xelto_get_hard_devinfo(&hard);
    for (int i = 0; i < hard.vout_count; i++) xelto_get_hard_devinfo(&hard);

    if (!InitFixStr()) return Fail(INITGUI_FIXSTR);
    Done(TerminateFixStr);

    // The host window takes as long to come up as the configuration and
    // the fonts take to read, and neither needs the screen: the window comes
    // up on its thread meanwhile, and the engine waits for it only once
    // they are read.
    BeginHostWindow();
    Done(CancelHostWindow);
    setlocale(LC_ALL, "C");
    __mg_def_proc[0] = DefaultMainWinProc;
    __mg_def_proc[1] = DefaultDialogProc;
    __mg_def_proc[2] = DefaultControlProc;

    int etc = InitMgEtc();
    Done([] {
        UnloadMgEtcFiles();
        TerminateClipBoards();
    });
    if (!etc) return Fail(INITGUI_ETC);
    ReadMouseSpeed();

    if (!InitGDIFonts()) return Fail(INITGUI_FONTS);
    Done(TermGDIFonts);

    // Every drawing on the screen holds the cursor lock: the host window
    // shows the auxiliary buffer under it, with no copy of its own.
    SetGalAuxWriteLock(&g_CursorLock);
    // The engine's hard failures stop the start-up; its other results (a
    // failed default-mode query, -23) leave a ready screen and go on.
    const int engine = InitGalEngine();
    if (engine == -22 || engine == -20 || engine == -18 || engine == -13 || !g_ScreenSurface) {
        GalSize host = g_HostClientSize;
        QuitGalVideo();
        if (engine == -20)
            SetStartupCause("the video mode cannot be set for a host window client area of %dx%d", host.w, host.h);
        return Fail(INITGUI_ENGINE);
    }
    Done(QuitGalVideo);

    if (!InitDCSystem()) return Fail(INITGUI_DC);
    Done(TermDCSystem);
    if (!ReadWindowElementColors()) return Fail(INITGUI_COLORS);
    if (!ReadExtraColors()) return Fail(INITGUI_EXTRACOLORS);
    if (!ReadIMEInfo()) return Fail(INITGUI_IME);
    if (!LoadWindowResources()) return Fail(INITGUI_RESOURCES);
    Done(FreeWindowResources);
    LoadStockBitmaps();
    Done(FreeStockBitmaps);

    if (!StartInputEvents()) return Fail(INITGUI_INPUT);
    Done(TermInputEvents);

    if (!LoadSystemCursors()) return Fail(INITGUI_CURSORS);
    Done(FreeSystemCursors);
    if (!InitMenuHeaps()) return Fail(INITGUI_MENUS);
    Done(TerminateMenuHeaps);
    if (!InitControlClasses()) return Fail(INITGUI_CONTROLS);
    Done(TerminateControlClasses);
    if (!InitAcceleratorHeaps()) return Fail(INITGUI_ACCELERATORS);
    Done(TerminateAcceleratorHeaps);
    if (!StartThreadsStep()) return Fail(INITGUI_THREADS);

    // A queue kept for the initialising thread; nothing posts to it.
    auto* queue = static_cast<MessageQueue*>(calloc(1, sizeof(MessageQueue)));
    if (!queue || !InitMessageQueue(queue)) {
        free(queue);
        return Fail(INITGUI_THREADS);
    }
    g_InitThreadQueue = queue;
    Done([] {
        DestroyMessageQueue(g_InitThreadQueue);
        free(g_InitThreadQueue);
        g_InitThreadQueue = nullptr;
    });

    SetKeyboardLayout("default");
    SetCursorEx(0, FALSE);
    if (g_ScreenSurface) {
        bool main = g_CurOutput == g_MainOutput;
        mg_SetCursorPos((main ? g_ScreenSurface->w : g_ScreenSurface->aux_w) / 2,
                        (main ? g_ScreenSurface->h : g_ScreenSurface->aux_h) / 2);
    }

    // From here on every reader reads the configuration file by path.
    UnloadMgEtcFiles();
    if (!LoadCaptions()) return Fail(INITGUI_THREADS);
    g_GuiRunning = true;
    return INITGUI_OK;
}

const char* InitGUIStepName(int code) {
    switch (code) {
    case INITGUI_OK: return "none";
    case INITGUI_ENGINE: return IsNoLocalGui() ? "configuration file" : "graphics engine";
    case INITGUI_NOLOCAL_RES: return "resource database";
    case INITGUI_ETC: return "configuration file";
    case INITGUI_FONTS: return "fonts";
    case INITGUI_DC: return "device contexts";
    case INITGUI_COLORS: return "window element colours";
    case INITGUI_EXTRACOLORS: return "extra colours";
    case INITGUI_IME: return "input-method list";
    case INITGUI_RESOURCES: return "resource database";
    case INITGUI_INPUT: return "input events";
    case INITGUI_CURSORS: return "cursors";
    case INITGUI_MENUS: return "menu heaps";
    case INITGUI_CONTROLS: return "control classes";
    case INITGUI_ACCELERATORS: return "accelerator heaps";
    case INITGUI_THREADS: return "desktop, service threads and captions";
    case INITGUI_FIXSTR: return "fixed-string heap";
    default: return "unknown step";
    }
}

const char* InitGUIFailureCause(void) { return StartupCause(); }

void TerminateGUI(int rcByGUI) {
    // Every argument stops and joins the desktop: freeing what it uses while
    // it runs is never safe.
    if (!g_GuiRunning) return;
    UndoAll();
    HostForgetWindow(0);
    g_GuiRunning = false;
}

void ExitGUISafely(int exitCode) { TerminateGUI(exitCode <= 0 ? exitCode : -exitCode); }
