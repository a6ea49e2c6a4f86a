// Creating and destroying main windows and controls, the handle predicates
// and the control-class requests. The desktop thread links and unlinks main
// windows and shown top-level controls, asked through desktop requests;
// ordinary controls, and top-level ones while hidden and never shown, are
// linked and unlinked by the thread that makes or destroys them.
#include <pthread.h>

#include <cstdlib>
#include <new>

#include "app_services.h"
#include "platform/host_tools.h"
#include "caret.h"
#include "control_class.h"
#include "element_colors.h"
#include "font.h"
#include "heap.h"
#include "timer.h"
#include "toolkit/window/focus_internal.h"
#include "toolkit/window/message_queue.h"
#include "toolkit/window/ready_ahead_internal.h"
#include "toolkit/window/startup_steps.h"
#include "toolkit/window/window_internal.h"

namespace {

void InitScrollBar(ScrollBarInfo* bar, bool present) {
    *bar = ScrollBarInfo{};
    if (present) {
        bar->maxPos = 100;
        bar->barLen = 10;
    } else {
        bar->status = SBS_DISABLED | SBS_HIDE;
    }
}

void InitClipRecord(WindowClipRecord* clip, BlockDataHeap* heap) {
    pthread_mutex_init(&clip->lock, nullptr);
    InitClipRgn(&clip->rgn, heap);
    clip->counter = 0;
}

void DestroyClipRecord(WindowClipRecord* clip) {
    EmptyClipRgn(&clip->rgn);
    pthread_mutex_destroy(&clip->lock);
}

HWND Handle(const WindowRecord* w) { return reinterpret_cast<HWND>(w); }

LRESULT AskDesktop(UINT message, WPARAM wParam, LPARAM lParam) {
    return mg_SendMessage(__mg_hwnd_desktop, message, wParam, lParam);
}

OutputSize SizeOfOutput(int output) {
    OutputSize size{0, 0};
    gui_app_services().gui_output_size_lookup(&size, output);
    return size;
}

// Tears down a main window record that creation is giving up.
void FreeMainRecord(MainWindowRecord* w, bool ownsCaption) {
    if (!w) return;
    UnregisterWindowRecord(Handle(w));
    FreeElementAttrList(&w->elementAttrs);  // a creation message may have set overrides
    free(w->zorderNode);
    if (w->privateDC) ReleasePrivateDC(w->privateDC);
    if (ownsCaption) FreeFixStr(w->caption);
    DestroyClipRecord(&w->invalidRgn);
    DestroyClipRecord(&w->visibleRgn);
    FreeWindowRecordPlace(w);
}

// The full-screen window's copy on the auxiliary output: its own node, locks
// and regions, sharing the caption and the queue.
MainWindowRecord* MakeMirror(const MainWindowRecord* w, DWORD bkColor) {
    auto* copy = AllocMainWindowRecord();
    auto* node = static_cast<ZOrderNode*>(calloc(1, sizeof(ZOrderNode)));
    if (!copy || !node) {
        FreeWindowRecordPlace(copy);
        free(node);
        return nullptr;
    }
    new (copy) MainWindowRecord(*w);  // over the zeroed block; freed as it was allocated
    *node = *w->zorderNode;
    copy->zorderNode = node;
    copy->bkColor = bkColor;
    copy->mainWin = Handle(copy);
    copy->hosting = 0;
    copy->firstHosted = 0;
    copy->nextHosted = 0;
    copy->threadRecord = nullptr;
    copy->mirror = nullptr;
    copy->mirrorOf = const_cast<MainWindowRecord*>(w);
    copy->privateDC = 0;
    copy->elementAttrs = nullptr;  // the mirror keeps overrides of its own
    InitClipRecord(&copy->invalidRgn, &g_InvalidRectHeap);
    InitClipRecord(&copy->visibleRgn, &g_ClipRectHeap);
    copy->clipRecord = &copy->visibleRgn;
    if (!RegisterWindowRecord(Handle(copy))) {
        DestroyClipRecord(&copy->invalidRgn);
        DestroyClipRecord(&copy->visibleRgn);
        free(node);
        UnregisterWindowRecord(Handle(copy));  // its copied marker goes
        FreeWindowRecordPlace(copy);
        return nullptr;
    }
    return copy;
}

}  // namespace

HWND CreateMainWindow(MainWindowCreateInfo* info) {
    if (!info) return HWND_INVALID;
    auto* w = AllocMainWindowRecord();
    if (!w) return HWND_INVALID;
    HWND hwnd = Handle(w);
    InitClipRecord(&w->invalidRgn, &g_InvalidRectHeap);
    InitClipRecord(&w->visibleRgn, &g_ClipRectHeap);

    if (info->dwExStyle & EXSTYLE_FULLSCREEN) {
        OutputSize size = SizeOfOutput(g_CurOutput);
        info->rx = size.width;
        info->by = size.height;
    }

    // The thread's first main window gets the thread's record and queue;
    // later ones are hosted by it and share its queue.
    GuiThreadRecord* created = nullptr;
    HWND host = info->hHosting;
    if (host == 0 || host == __mg_hwnd_desktop) {
        GuiThreadRecord* thread = GetCallingThreadRecord();
        if (thread && thread->firstMainWindow) {
            w->hosting = thread->firstMainWindow;
        } else if (!thread) {
            thread = created = CreateGuiThreadRecord();
            if (!thread) {
                FreeMainRecord(w, false);
                return HWND_INVALID;
            }
            thread->firstMainWindow = hwnd;
        }
        w->queue = thread->queue;
        w->threadRecord = created;
    } else {
        if (!IsMainWindow(host) || !MainWinRecord(WinRecord(host)->mainWin)->queue) {
            FreeMainRecord(w, false);
            return HWND_INVALID;
        }
        w->queue = MainWinRecord(WinRecord(host)->mainWin)->queue;
        w->hosting = WinRecord(host)->mainWin;
    }
    if (g_CurOutput == g_AuxOutput && IsMainWindow(w->hosting) &&
        (WinRecord(w->hosting)->exStyle & EXSTYLE_FULLSCREEN)) {
        HWND mirror = GetTopFullScreenWindow(g_AuxOutput);
        if (IsMainWindow(mirror)) w->hosting = mirror;
    }

    w->mainWin = hwnd;
    StoreWindowMarker(w, WINDOW_MARKER);
    w->kind = TYPE_MAINWIN;
    w->videoLayer = -1;
    w->ownerThread = pthread_self();
    w->style = info->dwStyle;
    w->exStyle = info->dwExStyle;
    w->menu = info->hMenu;
    w->cursor = info->hCursor;
    w->icon = info->hIcon;
    w->font = g_SysLogFont[1];
    w->proc = info->MainWindowProc;
    w->bkColor = info->iBkColor;
    w->addData = info->dwAddData;
    bool ok = true;
    if (info->spCaption) {
        w->caption = FixStrDup(info->spCaption);
        ok = w->caption != nullptr;
    }
    w->zorderNode = static_cast<ZOrderNode*>(calloc(1, sizeof(ZOrderNode)));
    InitScrollBar(&w->vscroll, w->style & STYLE_VSCROLL);
    InitScrollBar(&w->hscroll, w->style & STYLE_HSCROLL);
    if (!ok || !w->zorderNode || !RegisterWindowRecord(hwnd)) {
        FreeGuiThreadRecord(created);
        FreeMainRecord(w, true);
        return HWND_INVALID;
    }

    bool listed = false;
    MainWindowRecord* mirror = nullptr;
    auto fail = [&]() -> HWND {
        HostForgetWindow(hwnd);
        if (mirror) AskDesktop(MSG_DESKTOP_REMOVE_MAINWIN, Handle(mirror), 0);
        if (listed) AskDesktop(MSG_DESKTOP_REMOVE_MAINWIN, hwnd, 0);
        FreeGuiThreadRecord(created);
        if (mirror) {
            mirror->caption = nullptr;  // shared with the window
            FreeMainRecord(mirror, false);
            w->mirror = nullptr;
        }
        FreeMainRecord(w, true);
        return HWND_INVALID;
    };

    if (mg_SendMessage(hwnd, MSG_PRECREATE, 0, reinterpret_cast<LPARAM>(info)) != 0) return fail();
    Rect proposal{info->lx, info->ty, info->rx, info->by};
    mg_SendMessage(hwnd, MSG_SIZECHANGING, reinterpret_cast<WPARAM>(&proposal),
                   reinterpret_cast<LPARAM>(&w->rcWindow));
    mg_SendMessage(hwnd, MSG_SIZECHANGED, reinterpret_cast<WPARAM>(&w->rcWindow), 0);

    w->clipRecord = &w->visibleRgn;
    if (AskDesktop(MSG_DESKTOP_ADD_MAINWIN, hwnd, reinterpret_cast<LPARAM>(w->zorderNode)) < 0)
        return fail();
    listed = true;

    if ((w->exStyle & EXSTYLE_FULLSCREEN) && g_CurOutput == g_MainOutput) {
        mirror = MakeMirror(w, info->iBkColor);
        if (!mirror) return fail();
        HWND m = Handle(mirror);
        if (AskDesktop(MSG_DESKTOP_ADD_MIRRORWIN, m, reinterpret_cast<LPARAM>(mirror->zorderNode)) < 0) {
            mirror->caption = nullptr;
            FreeMainRecord(mirror, false);
            mirror = nullptr;
            return fail();
        }
        OutputSize aux = SizeOfOutput(g_AuxOutput);
        Rect auxRect{0, 0, aux.width, aux.height};
        Rect sized = mirror->rcWindow;  // the mirror is listed: answered into a copy
        mg_SendMessage(m, MSG_SIZECHANGING, reinterpret_cast<WPARAM>(&auxRect), reinterpret_cast<LPARAM>(&sized));
        SetWindowRects(m, &sized, nullptr);
        mg_SendMessage(m, MSG_SIZECHANGED, reinterpret_cast<WPARAM>(&sized), 0);
        w->mirror = mirror;
    }

    if (mg_SendMessage(hwnd, MSG_CREATE, 0, reinterpret_cast<LPARAM>(info)) != 0) return fail();
    if (w->exStyle & EXSTYLE_OWNDC) w->privateDC = CreatePrivateDC(hwnd);
    if (IsMainWindow(g_BubbleTipWindow)) mg_SendNotifyMessage(g_BubbleTipWindow, MSG_BUBBLETIP_HIDE, 0, 0);
    // Input scripts can wait for it once it is made and on the screen; one
    // made hidden (a dialog) is announced when it is first shown.
    if ((w->style & STYLE_VISIBLE) || (w->exStyle & EXSTYLE_FULLSCREEN)) HostNoteWindow(hwnd, info->spCaption);
    info->lx = w->rcWindow.left;
    info->ty = w->rcWindow.top;
    info->rx = w->rcWindow.right;
    info->by = w->rcWindow.bottom;
    return hwnd;
}

namespace {

// Ends or destroys each main window hosted by hwnd, first to last.
void EndHostedWindows(HWND hwnd) {
    for (HWND hosted = WinRecord(hwnd)->firstHosted; hosted;) {
        if (!IsLiveOrDyingHandle(hosted)) break;  // a broken list ends here
        HWND next = WinRecord(hosted)->nextHosted;  // the entry leaves the list below
        WNDPROC proc = WinRecord(hosted)->proc;
        // A modal dialog is ended (its own loop frees it); a modeless one,
        // which mg_EndDialog refuses for want of a result slot, is destroyed
        // as any other hosted window rather than left behind its host.
        const bool dialog = !IsValidHandle(hosted) || !proc || proc(hosted, MSG_ISDIALOG, 0, 0) != 0;
        const bool ended = dialog && mg_EndDialog(hosted, 2);
        if (!ended && DestroyMainWindow(hosted)) MainWindowThreadCleanup(hosted);
        hosted = next;
    }
}

// The part of a main window's teardown that its mirror shares: out of the
// desktop, its layer, caret, timers and queued messages dropped.
void UnlistMainWindow(HWND hwnd) {
    mg_KillTimer(hwnd, 0);
    ReadyAheadWindowGone(hwnd);
    HostForgetWindow(hwnd);
    AskDesktop(MSG_DESKTOP_REMOVE_MAINWIN, hwnd, 0);
    ReleaseMainWindowVideoLayer(hwnd);
    FreeWindowCaret(hwnd);
    ForgetMouseTargets(hwnd);
    FreeWindowElementAttrs(hwnd);
    SetWindowMarker(hwnd, WINDOW_MARKER_DESTROYED);
    ThrowAwayMessages(hwnd);
}

// A full-screen window's copy goes with it; it shares the window's caption
// and menus, so only its own node and regions are released here, and its
// record waits with the window's for MainWindowThreadCleanup.
void TearDownMirror(MainWindowRecord* m) {
    HWND mh = Handle(m);
    EndHostedWindows(mh);  // windows opened while the auxiliary output was current
    UnlistMainWindow(mh);  // the desktop freed its node
    m->caption = nullptr;
    m->menu = m->sysMenu = 0;
    DestroyClipRecord(&m->visibleRgn);
    DestroyClipRecord(&m->invalidRgn);
}

}  // namespace

int DestroyMainWindow(HWND hwnd) {
    // A full-screen window is destroyed too (the application's main window
    // is one): left alive it would stay listed on both outputs with a freed
    // queue behind it.
    if (!IsMainWindow(hwnd) || MainWinRecord(hwnd)->mirrorOf) return 0;
    MainWindowRecord* w = MainWinRecord(hwnd);
    if (mg_SendMessage(hwnd, MSG_DESTROY, 0, 0) != 0) return 0;

    HideImeWindow();
    // The targeting step without opening: the dying window answers no input
    // kind, so the desktop hears that no field is the keyboard's target and
    // sends keys to the active main window again.
    SoftKeyboardTargeting(hwnd, 0);
    if (IsMainWindow(g_ClipBoxWindow)) mg_SendNotifyMessage(g_ClipBoxWindow, MSG_CLIPBOX_HIDE, 0, 0);
    DestroyAllControls(hwnd);
    EndHostedWindows(hwnd);
    UnlistMainWindow(hwnd);
    if (w->mirror) TearDownMirror(w->mirror);

    if (w->privateDC) ReleasePrivateDC(w->privateDC);
    w->privateDC = 0;
    FreeFixStr(w->caption);
    w->caption = nullptr;
    mg_DestroyMenu(w->menu);
    mg_DestroyMenu(w->sysMenu);
    w->menu = w->sysMenu = 0;
    DestroyClipRecord(&w->visibleRgn);
    DestroyClipRecord(&w->invalidRgn);
    return 1;
}

void MainWindowThreadCleanup(HWND hwnd) {
    if (!IsLiveOrDyingHandle(hwnd) || LoadWindowMarker(hwnd) != WINDOW_MARKER_DESTROYED) return;
    MainWindowRecord* w = MainWinRecord(hwnd);
    if (w->mirrorOf) return;  // freed with the window it copies
    // A desktop message that found the window before it was marked may
    // still read its record: the desktop's answer to a question comes once
    // that message is done (a desktop waiting for messages holds none).
    if (!DesktopIsWaiting()) AskDesktop(MSG_DESKTOP_GET_CAPTURE, 0, 0);
    if (w->mirror) {
        UnregisterWindowRecord(Handle(w->mirror));
        FreeWindowRecordPlace(w->mirror);
    }
    UnregisterWindowRecord(hwnd);
    // Only the window that created its thread's record frees it (and the queue).
    FreeGuiThreadRecord(w->threadRecord);
    FreeWindowRecordPlace(w);
}

int WaitMainWindowClose(HWND hwnd, void** result) {
    if (!IsMainWindow(hwnd)) return -1;
    return pthread_join(MainWinRecord(hwnd)->ownerThread, result) == 0 ? 0 : -1;
}

// ---- controls ---------------------------------------------------------------

namespace {

void FreeControlRecord(WindowRecord* c, bool ownClip) {
    UnregisterWindowRecord(Handle(c));
    FreeElementAttrList(&c->elementAttrs);  // a creation message may have set overrides
    if (ownClip) {
        if (c->clipRecord) {
            DestroyClipRecord(c->clipRecord);
            free(c->clipRecord);
        }
        free(c->zorderNode);
    }
    if (c->privateDC) ReleasePrivateDC(c->privateDC);
    DestroyClipRecord(&c->invalidRgn);
    FreeFixStr(c->caption);
    FreeWindowRecordPlace(c);
}

// A top-level control stands in the desktop's lists, which only the desktop
// links and unlinks; so does every control while no desktop runs (the
// request then fails, as it always has).
bool LinkedByDesktop(const WindowRecord* c) {
    return (c->exStyle & EXSTYLE_TOPLEVEL) || c->zorderNode || !g_DesktopQueue.load(std::memory_order_acquire);
}

// A top-level control made hidden (every drop-down list) covers nothing: its
// node waits out of the lists until the desktop first shows it.
bool StaysOutOfTheLists(const WindowRecord* c) {
    return c->zorderNode && c->clipRecord && !(c->style & STYLE_VISIBLE) &&
           g_DesktopQueue.load(std::memory_order_acquire);
}

// An ordinary control is linked here, on the creating thread, and so is a
// hidden top-level one: a round trip to the desktop for each control made a
// window of a hundred controls wait for a hundred of them.
bool AddToParent(HWND parent, HWND control) {
    const WindowRecord* c = WinRecord(control);
    if (StaysOutOfTheLists(c)) return AddHiddenTopLevelControl(parent, control);
    if (LinkedByDesktop(c)) return AskDesktop(MSG_DESKTOP_ADD_CONTROL, parent, control) >= 0;
    if (!IsValidHandle(parent)) return false;
    LinkChildControl(parent, control);
    return true;
}

// Unlinked here too, unless the desktop holds the control (a placed z-order
// node, or the capture, which only the desktop clears). The record is freed
// after this: while the desktop handles a message it may be walking the
// list the control left, so it is then asked a question, whose answer comes
// once it is done with that message. Waiting, it holds no control.
bool RemoveFromParent(HWND parent, HWND control) {
    const WindowRecord* c = WinRecord(control);
    const bool captured = g_CaptureWin.load() == control;
    bool unlinked = false;
    if (!captured && StaysOutOfTheLists(c) && !IsNodePlaced(c->zorderNode)) {
        unlinked = RemoveUnplacedTopLevelControl(parent, control);
    } else if (LinkedByDesktop(c) || captured) {
        return AskDesktop(MSG_DESKTOP_REMOVE_CONTROL, parent, control) == 0;
    } else {
        unlinked = IsLiveOrDyingHandle(parent) && UnlinkChildControl(parent, control);
    }
    if (!unlinked) return false;
    if (!DesktopIsWaiting()) AskDesktop(MSG_DESKTOP_GET_CAPTURE, 0, 0);
    return true;
}

LogFont* ControlFont(DWORD exStyle, HWND mainWin) {
    if (exStyle & EXSTYLE_USEPARENTFONT) return WinRecord(mainWin)->font;
    if (exStyle & EXSTYLE_USEFONT13) return g_SysLogFont[13];
    return g_SysLogFont[IsCvbsOutput(g_CurOutput) ? 6 : 5];
}

}  // namespace

HWND mg_CreateWindowEx(const char* className, const char* caption, DWORD style, DWORD exStyle,
                       int id, int x, int y, int width, int height, HWND parent, DWORD_PTR addData) {
    if (!IsValidHandle(parent) || parent == __mg_hwnd_desktop || !WinRecord(parent)->mainWin)
        return HWND_INVALID;
    // The class is read here, not asked of the desktop thread: a window of
    // a hundred controls would otherwise wait for two round trips a control.
    ControlClassInfo fields{};
    ControlClassInfo* cls = ReadControlClass(className, &fields);
    if (!cls) return HWND_INVALID;

    WindowRecord* c = AllocControlRecord();
    if (!c) return HWND_INVALID;
    HWND hwnd = Handle(c);
    HWND mainWin = WinRecord(parent)->mainWin;
    StoreWindowMarker(c, WINDOW_MARKER);
    c->kind = TYPE_CONTROL;
    c->rcWindow = Rect{x, y, x + width, y + height};
    c->rcClient = c->rcWindow;
    c->caption = caption ? FixStrDup(caption) : FixStrAlloc(0);
    c->style = fields.dwStyle | style | STYLE_CHILD;
    c->exStyle = fields.dwExStyle | exStyle;
    c->bkColor = fields.iBkColor;
    c->cursor = fields.hCursor;
    c->font = ControlFont(exStyle, mainWin);
    c->id = id;
    c->addData = addData;
    c->proc = fields.ControlProc;
    InitScrollBar(&c->vscroll, c->style & STYLE_VSCROLL);
    InitScrollBar(&c->hscroll, c->style & STYLE_HSCROLL);
    c->mainWin = mainWin;
    c->parent = parent;
    c->controlClass = cls;
    InitClipRecord(&c->invalidRgn, &g_InvalidRectHeap);

    bool ownClip = (exStyle & EXSTYLE_TOPLEVEL) != 0;
    if (ownClip) {
        c->clipRecord = static_cast<WindowClipRecord*>(calloc(1, sizeof(WindowClipRecord)));
        c->zorderNode = static_cast<ZOrderNode*>(calloc(1, sizeof(ZOrderNode)));
        if (c->clipRecord) InitClipRecord(c->clipRecord, &g_ClipRectHeap);
    } else if (WinRecord(parent)->exStyle & EXSTYLE_TOPLEVEL) {
        c->clipRecord = WinRecord(parent)->clipRecord;
    } else {
        c->clipRecord = WinRecord(mainWin)->clipRecord;
    }
    if (!c->caption || (ownClip && (!c->clipRecord || !c->zorderNode)) || !RegisterWindowRecord(hwnd)) {
        FreeControlRecord(c, ownClip);
        return HWND_INVALID;
    }
    if (fields.dwStyle & CLASS_STYLE_OWNDC) {
        c->privateDC = CreatePrivateDC(hwnd);
        c->exStyle |= EXSTYLE_OWNDC;
    }

    if (mg_SendMessage(hwnd, MSG_PRECREATE, 0, hwnd) != 0 || !AddToParent(parent, hwnd)) {
        FreeControlRecord(c, ownClip);
        return HWND_INVALID;
    }
    if (mg_SendMessage(hwnd, MSG_CREATE, parent, addData) != 0) {
        RemoveFromParent(parent, hwnd);
        FreeControlRecord(c, ownClip);
        return HWND_INVALID;
    }
    // The control is linked by now: painting that another thread starts
    // reads its rectangles, so the procedure answers into a copy.
    Rect proposal{x, y, x + width, y + height};
    Rect sized = c->rcWindow;
    mg_SendMessage(hwnd, MSG_SIZECHANGING, reinterpret_cast<WPARAM>(&proposal), reinterpret_cast<LPARAM>(&sized));
    SetWindowRects(hwnd, &sized, nullptr);
    mg_SendMessage(hwnd, MSG_SIZECHANGED, reinterpret_cast<WPARAM>(&sized), 0);
    // A control made into a shown window is drawn with the next paint, not
    // at once: a window that makes many (a page of result tiles) would draw
    // each one as it comes and again when the page is filled.
    if ((WinRecord(parent)->style & STYLE_VISIBLE) && (c->style & STYLE_VISIBLE)) {
        mg_SendMessage(hwnd, MSG_SIZECHANGED, 0, 0);
        mg_SendMessage(hwnd, MSG_NCPAINT, 0, 0);
        mg_InvalidateRect(hwnd, nullptr, TRUE);
    }
    return hwnd;
}

int mg_DestroyWindow(HWND hwnd) {
    if (!IsControl(hwnd)) return 0;
    if (mg_SendMessage(hwnd, MSG_DESTROY, 0, 0) != 0) return 0;
    WindowRecord* c = WinRecord(hwnd);
    for (HWND child = c->firstChild; child;) {
        HWND next = WinRecord(child)->nextSibling;  // the child is freed below
        mg_DestroyWindow(child);
        child = next;
    }
    mg_KillTimer(hwnd, 0);
    WindowRecord* parent = WinRecord(c->parent);
    if (parent->focusChild == hwnd) parent->focusChild = 0;
    if (parent->hoverChild == hwnd) parent->hoverChild = 0;
    if (parent->droppedChild == hwnd) parent->droppedChild = 0;
    if (!RemoveFromParent(c->parent, hwnd)) return 0;

    ForgetMouseTargets(hwnd);
    c->style &= ~STYLE_VISIBLE;
    FreeWindowCaret(hwnd);
    ClearControlVideoLayer(hwnd);
    ThrowAwayMessages(hwnd);
    FreeWindowElementAttrs(hwnd);
    FreeControlRecord(c, (c->exStyle & EXSTYLE_TOPLEVEL) != 0);
    return 1;
}

// ---- predicates and class requests -------------------------------------------

BOOL mg_IsWindow(HWND hwnd) {
    if (IsRecordPlace(hwnd)) return LoadWindowMarker(hwnd) == WINDOW_MARKER;  // never the desktop
    return IsValidHandleOutsideRange(hwnd) && hwnd != __mg_hwnd_desktop;
}

BOOL IsMainWindow(HWND hwnd) { return mg_IsWindow(hwnd) && WinRecord(hwnd)->kind == TYPE_MAINWIN; }

BOOL IsControl(HWND hwnd) { return mg_IsWindow(hwnd) && WinRecord(hwnd)->kind == TYPE_CONTROL; }

WindowElementAttr** GetWindowElementAttrSlot(HWND hwnd) {
    return mg_IsWindow(hwnd) ? &WinRecord(hwnd)->elementAttrs : nullptr;
}

int IsDialog(HWND hwnd) {
    if (!IsValidHandle(hwnd) || !WinRecord(hwnd)->proc) return -1;
    return static_cast<int>(WinRecord(hwnd)->proc(hwnd, MSG_ISDIALOG, 0, 0));
}

const char* mg_GetClassName(HWND hwnd) {
    if (hwnd == __mg_hwnd_desktop) return "ROOTWINDOW";
    if (IsMainWindow(hwnd)) return "MAINWINDOW";
    if (IsControl(hwnd) && WinRecord(hwnd)->controlClass) return WinRecord(hwnd)->controlClass->name;
    return nullptr;
}

BOOL RegisterWindowClass(WindowClassInfo* info) {
    if (!info) return FALSE;
    return AskDesktop(MSG_DESKTOP_REGISTER_CLASS, 0, reinterpret_cast<LPARAM>(info)) == 0;
}

BOOL UnregisterWindowClass(const char* className) {
    if (!className) return FALSE;
    return AskDesktop(MSG_DESKTOP_UNREGISTER_CLASS, 0, reinterpret_cast<LPARAM>(className)) == 0;
}

BOOL GetWindowClassInfo(WindowClassInfo* info) {
    if (!info || !info->spClassName) return FALSE;
    return AskDesktop(MSG_DESKTOP_CLASS_INFO, 1, reinterpret_cast<LPARAM>(info)) == 0;
}

BOOL SetWindowClassInfo(const WindowClassInfo* info) {
    if (!info || !info->spClassName) return FALSE;
    return AskDesktop(MSG_DESKTOP_CLASS_INFO, 2, reinterpret_cast<LPARAM>(info)) == 0;
}
