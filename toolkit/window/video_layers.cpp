// Live-video layers per output: the entries full-screen live-view areas,
// main windows and drop-down lists claim, and the rules that give them up.
// The device's video output reads the sets; nothing here drives hardware.
#include <algorithm>
#include <cstring>

#include "app_services.h"
#include "backend/device_ability.h"
#include "backend/device_ability_query.h"
#include "dc.h"
#include "gal.h"
#include "toolkit/window/input_routing.h"
#include "toolkit/window/startup_steps.h"
#include "toolkit/window/video_layer_internal.h"
#include "toolkit/window/window_internal.h"

// Keeps a table of screen rectangles for the main and the auxiliary output, where a rectangle with
// no area is a free entry. A claim picks a free entry or takes one over, aligns the wanted
// rectangle to the screen, stores it and then works out again whether an active entry fills the
// screen. The claiming main window remembers its entry in its record's videoLayer, and a control's
// claim is remembered in a pair of globals, so a release has to reset both the entry and that
// memory. The functions that change the sets take one lock on entry, and the small helpers rely on
// it being held.
VideoLayerSet g_VideoLayerSets[2];
// Marks the entries that ClaimPreviewArea took. TakeOver may hand these to another claimant, and
// PaintVideoLayerRule gives up a covering entry only if it is marked here.
int32_t g_PreviewClaimed[2][VIDEO_LAYER_COUNT];
HWND g_PreviewVideoWindow = HWND_INVALID;
int g_DispSwitchEnabled = 1;

namespace {

// The sets and every window's entry index change on the windows' own
// threads (paint, show, move, destroy) and on the desktop (closing all
// windows, the idle logout); one lock keeps each rule whole.
pthread_mutex_t g_VideoLayerLock = PTHREAD_MUTEX_INITIALIZER;
// Holds the lock for the length of a scope, early returns included. The mutex does not nest, so a
// function called under it, such as CurrentVideoLayerSet from RefreshMenuAlpha, must not take it
// again.
struct LayerLock {
    LayerLock() { pthread_mutex_lock(&g_VideoLayerLock); }
    ~LayerLock() { pthread_mutex_unlock(&g_VideoLayerLock); }
    LayerLock(const LayerLock&) = delete;
    LayerLock& operator=(const LayerLock&) = delete;
};

int g_PreviewVideoArea = 0;     // the preview window shows its video through an entry
int g_PreviewVideoEntry = -1;   // that entry
// Set and reset together with g_ControlLayerOwner: -1 here goes with 0 there.
int g_ControlLayer = -1;        // the entry of the top-level control
HWND g_ControlLayerOwner = 0;

// Maps an output to its row in g_VideoLayerSets and g_PreviewClaimed. An output that is neither
// main nor auxiliary gives -1, which must be tested before it is used as an index.
int SetIndex(int output) {
    if (output == g_MainOutput) return 0;
    if (output == g_AuxOutput) return 1;
    return -1;
}

struct Entry {
    int x, y, w, h;
};

Entry EntryOf(const VideoLayerSet& s, int i) { return {s.rect[i][0], s.rect[i][1], s.rect[i][2], s.rect[i][3]}; }
// Only the size decides, not the active flag: clearing the rectangle is what frees an entry, and a
// zero width or a zero height is enough.
bool Free(const VideoLayerSet& s, int i) { return s.rect[i][2] == 0 || s.rect[i][3] == 0; }
Rect ToRect(const Entry& e) { return Rect{e.x, e.y, e.x + e.w, e.y + e.h}; }
// Exact comparison: a rectangle one pixel off does not count as the same.
bool Same(const Rect& a, const Rect& b) { return memcmp(&a, &b, sizeof a) == 0; }
// Shared edges count as inside, so a rectangle contains itself.
bool Contains(const Rect& outer, const Rect& inner) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// Moved to origin 0,0 whatever the origin of g_rcScr, because the entries are compared in those
// coordinates.
Rect Screen() { return Rect{0, 0, g_rcScr.right - g_rcScr.left, g_rcScr.bottom - g_rcScr.top}; }

void ClearRect(VideoLayerSet& s, int i) { memset(s.rect[i], 0, sizeof s.rect[i]); }

// Leaves alpha and the set's fullScreen flag as they were, so callers run Recompute, or a new
// Claim that does so, once they are done clearing.
void ClearEntry(int set, int i) {
    VideoLayerSet& s = g_VideoLayerSets[set];
    s.active[i] = 0;
    g_PreviewClaimed[set][i] = 0;
    ClearRect(s, i);
}

// Rebuilds fullScreen from the entries alone: it needs an active entry that equals the screen
// exactly. On a 1920 x 1080 screen an entry of 1920 x 1078 leaves it 0. A flag that
// ClaimPreviewArea set by hand for a smaller area is lost here.
void Recompute(VideoLayerSet& s) {
    Rect screen = Screen();
    s.fullScreen = 0;
    for (int i = 0; i < VIDEO_LAYER_COUNT; i++) {
        if (s.active[i] && !Free(s, i) && Same(ToRect(EntryOf(s, i)), screen)) s.fullScreen = 1;
    }
}

bool DeviceAbilityFlag() { return g_device_ability && (g_device_ability->gui_flags & 0x8); }

// The menu transparency of the current output's display record.
int MenuAlpha() {
    int out = g_CurOutput;
    return VoutCfgDisplayByte(out, 1);
}

// The first entry that covers the screen, -1 when none.
int CoveringEntry(const VideoLayerSet& s) {
    // While the flag is set the rectangles are not searched, and entry 0 stands for the full
    // screen.
    if (s.fullScreen) return 0;
    Rect screen = Screen();
    for (int i = 0; i < VIDEO_LAYER_COUNT; i++) {
        if (!Free(s, i) && Contains(ToRect(EntryOf(s, i)), screen)) return i;
    }
    return -1;
}

// Sets entry i to r, aligned; true when the claim holds.
bool Claim(int set, int i, const Rect& r, int alpha) {
    // The caller must have settled that entry i may be overwritten, since its old rectangle is
    // replaced at once. The preview mark and the window's videoLayer are not touched; they are the
    // caller's to set after a true result.
    VideoLayerSet& s = g_VideoLayerSets[set];
    s.rect[i][0] = r.left;
    s.rect[i][1] = r.top;
    s.rect[i][2] = r.right - r.left;
    s.rect[i][3] = r.bottom - r.top;
    s.active[i] = 1;
    s.fullScreen = 0;
    s.alpha[i] = alpha;
    int x = r.left, y = r.top, w = r.right - r.left, h = r.bottom - r.top;
    if (AlignRectToScreen(g_CurOutput, &x, &y, &w, &h, 2, 1)) {
        s.rect[i][0] = x;
        s.rect[i][1] = y;
        s.rect[i][2] = w;
        s.rect[i][3] = h;
        // Slivers are refused: the aligned area must be wider than 8 and higher than 4, so 10 x 6
        // holds and 8 x 6 does not.
        if (w > 8 && h > 4) {
            Recompute(s);
            return true;
        }
    }
    // A failed claim leaves the entry free, even if it was taken over from another window just
    // before.
    s.active[i] = 0;
    ClearRect(s, i);
    Recompute(s);
    return false;
}

int FirstFree(const VideoLayerSet& s) {
    for (int i = 0; i < VIDEO_LAYER_COUNT; i++) {
        if (Free(s, i)) return i;
    }
    return -1;
}

// The entry of the current output's top full-screen window, or -1 when there is no such window or
// it holds none. Callers pass it to TakeOver as the exception, so that other preview claims are
// used up first.
int TopFullScreenEntry() {
    HWND top = GetTopFullScreenWindow(g_CurOutput);
    if (top == __mg_hwnd_desktop || !IsValidHandle(top)) return -1;
    return MainWinRecord(top)->videoLayer;
}

// With no free entry: a preview-claimed entry that is not `except`, else
// the top full-screen window's entry (which it then loses); -1 when none.
int TakeOver(int set, int except) {
    for (int i = 0; i < VIDEO_LAYER_COUNT; i++) {
        if (g_PreviewClaimed[set][i] && i != except) {
            // Only the mark is dropped; the old rectangle stays until the caller's Claim writes
            // over it.
            g_PreviewClaimed[set][i] = 0;
            return i;
        }
    }
    HWND top = GetTopFullScreenWindow(g_CurOutput);
    if (top == __mg_hwnd_desktop || !IsValidHandle(top)) return -1;
    int i = MainWinRecord(top)->videoLayer;
    if (i >= 0) MainWinRecord(top)->videoLayer = -1;
    return i;
}

Rect ScreenRectOfWindow(HWND hwnd) {
    Rect rc;
    GetWindowScreenRect(hwnd, &rc);
    return rc;
}

}  // namespace

// Takes no lock, so it can be called with the lock held. Gives null when the current output has no
// set.
VideoLayerSet* CurrentVideoLayerSet(void) {
    int set = SetIndex(g_CurOutput);
    return set < 0 ? nullptr : &g_VideoLayerSets[set];
}

// Widens the rectangle outward to a grid of `step` across and 2 down, then cuts it to the output's
// size. With step 2 on a 1920 x 1080 screen, 101,51 of 200 x 100 becomes 100,50 of 202 x 102,
// which still covers the right edge at 301 and the bottom at 151. The step must be a power of two,
// because it is used as a bit mask. The results are written back even when nothing is left and 0
// is returned.
int AlignRectToScreen(int output, int* x, int* y, int* width, int* height, int step, int useScreen) {
    if (!x || !y || !width || !height || step <= 0) return 0;
    const GuiAppServices& app = gui_app_services();
    OutputSize size{0, 0};
    VoutCfg saved{};
    // A pending restore of defaults comes first: the size then follows from the saved
    // configuration, even if the caller asked for the screen. A size that cannot be found becomes
    // 0 x 0, which cuts the rectangle to nothing and makes the call return 0.
    if (app.gui_defaults_restore_pending(&saved)) {
        if (app.gui_output_size_default(saved, output, &size) != 0) size = {0, 0};
    } else if (useScreen) {
        size = {g_rcScr.right - g_rcScr.left, g_rcScr.bottom - g_rcScr.top};
    } else if (app.gui_output_size_lookup(&size, output) != 0) {
        size = {0, 0};
    }
    int rx = std::max(*x, 0), ry = std::max(*y, 0);
    int w = *width, h = *height;
    int ax = rx & ~(step - 1);
    // Moving the left edge back to the grid must lengthen the width by the same amount, or the
    // right edge would move too.
    w += rx - ax;
    w = (w + step - 1) & ~(step - 1);
    int ay = ry & ~1;
    h += ry - ay;
    h = (h + 1) & ~1;
    w = std::max(w, 0);
    h = std::max(h, 0);
    // The origin is limited before the size, so that size.width - ax and size.height - ay cannot
    // go negative for a rectangle that starts beyond the screen.
    ax = std::min(ax, size.width);
    ay = std::min(ay, size.height);
    w = std::max(std::min(w, size.width - ax), 0);
    h = std::max(std::min(h, size.height - ay), 0);
    *x = ax;
    *y = ay;
    *width = w;
    *height = h;
    return w != 0 && h != 0;
}

// Does not touch the videoLayer index in window records, unlike ClearVideoLayerSet.
void ClearVideoLayerSets(void) {
    LayerLock lock;
    memset(g_VideoLayerSets, 0, sizeof g_VideoLayerSets);
    memset(g_PreviewClaimed, 0, sizeof g_PreviewClaimed);
    g_ControlLayer = -1;
    g_ControlLayerOwner = 0;
    g_PreviewVideoEntry = -1;
    g_PreviewVideoArea = 0;
}

void ClearVideoLayerSet(int output) {
    LayerLock lock;
    int set = SetIndex(output);
    if (set < 0) return;
    for (int i = 0; i < VIDEO_LAYER_COUNT; i++) ClearEntry(set, i);
    g_VideoLayerSets[set].fullScreen = 0;
    Recompute(g_VideoLayerSets[set]);
    // The windows of the output no longer hold what they held: a stale index
    // would later free an entry that someone else has claimed since.
    ForEachListedMainWindow(
        [](HWND w, void* arg) {
            // Windows on the topmost list are reset whichever output is cleared. The output comes
            // in through `arg`, as a lambda that captures nothing.
            ZOrderNode* node = WinRecord(w)->zorderNode;
            const int out = *static_cast<int*>(arg);
            if (node && (node->list == out || node->list == TOPMOST_OUTPUT) && WinRecord(w)->kind == TYPE_MAINWIN)
                MainWinRecord(w)->videoLayer = -1;
        },
        &output);
    if (g_ControlLayer >= 0) {
        g_ControlLayer = -1;
        g_ControlLayerOwner = 0;
    }
    g_PreviewVideoEntry = -1;
}

void ReleaseMainWindowVideoLayerOnHide(HWND hwnd) {
    LayerLock lock;
    int set = SetIndex(g_CurOutput);
    if (set < 0 || !IsValidHandle(hwnd)) return;
    VideoLayerSet& s = g_VideoLayerSets[set];
    MainWindowRecord* w = MainWinRecord(hwnd);
    // Hiding a topmost window leaves full-screen video beneath it alone.
    if (s.fullScreen && (w->exStyle & EXSTYLE_TOPMOST)) return;
    if (s.fullScreen || (!Free(s, 0) && Contains(ToRect(EntryOf(s, 0)), Screen()))) {
        ClearEntry(set, 0);
        s.fullScreen = 0;
    }
    if (w->videoLayer >= 0) {
        ClearEntry(set, w->videoLayer);
        w->videoLayer = -1;
    }
    Recompute(s);
}

void ReleaseMainWindowVideoLayerOnMove(HWND hwnd) {
    LayerLock lock;
    int set = SetIndex(g_CurOutput);
    if (set < 0 || !IsValidHandle(hwnd)) return;
    MainWindowRecord* w = MainWinRecord(hwnd);
    // A window without an entry changes nothing, so moving it costs no recompute.
    if (w->videoLayer < 0) return;
    ClearEntry(set, w->videoLayer);
    w->videoLayer = -1;
    Recompute(g_VideoLayerSets[set]);
}

void ReleaseMainWindowVideoLayer(HWND hwnd) {
    LayerLock lock;
    int set = SetIndex(g_CurOutput);
    // The record is read without a handle check, so it must still exist when this is called.
    MainWindowRecord* w = MainWinRecord(hwnd);
    if (w->videoLayer < 0) return;
    if (set >= 0 && w->videoLayer >= 0) {
        VideoLayerSet& s = g_VideoLayerSets[set];
        if (!s.fullScreen && !Same(ToRect(EntryOf(s, 0)), Screen())) {
            ClearEntry(set, w->videoLayer);
        } else {
            ClearEntry(set, 0);
            s.fullScreen = 0;
        }
        Recompute(s);
    }
    w->videoLayer = -1;
}

void ClaimControlVideoLayer(HWND control) {
    LayerLock lock;
    int set = SetIndex(g_CurOutput);
    if (set < 0 || !IsValidHandle(control) || !(WinRecord(control)->style & STYLE_VISIBLE)) return;
    VideoLayerSet& s = g_VideoLayerSets[set];
    Rect rc = ScreenRectOfWindow(control);
    int step = sc_get_show_align();
    // AlignRectToScreen needs a power of two: 8 & 7 is 0 and 8 is kept, while 6 & 5 is 4 and 6
    // falls back to 2.
    if (step <= 0 || (step & (step - 1))) step = 2;
    int x = rc.left, y = rc.top, w = rc.right - rc.left, h = rc.bottom - rc.top;
    if (!AlignRectToScreen(g_CurOutput, &x, &y, &w, &h, step, 1)) return;
    Rect aligned{x, y, x + w, y + h};
    for (int i = 0; i < VIDEO_LAYER_COUNT; i++) {
        // Video is already shown under the whole control, so it needs no entry of its own.
        if (!Free(s, i) && Contains(ToRect(EntryOf(s, i)), aligned)) return;
    }
    int i = FirstFree(s);
    if (i < 0) i = TakeOver(set, TopFullScreenEntry());
    if (i < 0) return;
    // Raised before the claim, because even a failed claim can have emptied an entry that was
    // taken over.
    s.changed = 1;
    if (Claim(set, i, rc, MenuAlpha())) {
        g_ControlLayer = i;
        g_ControlLayerOwner = control;
    }
}

void ClearControlVideoLayer(HWND control) {
    LayerLock lock;
    // Only the control that claimed last can release; a call for another control is ignored.
    if (g_ControlLayer < 0 || control != g_ControlLayerOwner) return;
    int set = SetIndex(g_CurOutput);
    if (set >= 0) {
        ClearEntry(set, g_ControlLayer);
        g_VideoLayerSets[set].changed = 1;
        Recompute(g_VideoLayerSets[set]);
    }
    g_ControlLayer = -1;
    g_ControlLayerOwner = 0;
}

HWND GetControlVideoLayer(int* index) {
    // Index and owner are read under one lock, so the two belong to the same claim.
    LayerLock lock;
    if (index) *index = g_ControlLayer;
    return g_ControlLayerOwner;
}

void ClaimPreviewArea(HWND hwnd, const Rect* given) {
    LayerLock lock;
    int set = SetIndex(g_CurOutput);
    if (set < 0 || !IsValidHandle(hwnd)) return;
    VideoLayerSet& s = g_VideoLayerSets[set];
    MainWindowRecord* w = MainWinRecord(hwnd);
    Rect screen = Screen();
    Rect winRect = ScreenRectOfWindow(hwnd);
    Rect r;
    if (given) {
        r = *given;
        NormalizeRect(&r);
    } else {
        r = winRect;
        // Leaves before any entry is cleared, so a window wholly off the screen disturbs nobody's
        // video.
        if (!mg_IntersectRect(&r, &r, &screen)) return;
        // A whole-window claim starts afresh: the entries go, apart from one that already covers
        // the screen.
        int keep = CoveringEntry(s);
        for (int i = 0; i < VIDEO_LAYER_COUNT; i++) {
            if (i != keep) ClearEntry(set, i);
        }
        Recompute(s);
    }
    for (int i = 0; i < VIDEO_LAYER_COUNT; i++) {
        if (!Free(s, i) && Contains(ToRect(EntryOf(s, i)), r)) return;
        if (s.fullScreen == 1) return;
        // An older entry that lies wholly inside the new area would be shown twice, so it is freed
        // and may be the one picked below.
        if (!Free(s, i) && Contains(r, ToRect(EntryOf(s, i)))) ClearEntry(set, i);
    }
    Rect whole = set == 0 ? Rect{0, 0, g_ScreenRealSize.w, g_ScreenRealSize.h} : screen;
    int i = FirstFree(s);
    if (i < 0) {
        i = TakeOver(set, w->videoLayer);
        // Last resort: the window gives up its own entry and claims it again with the new
        // rectangle.
        if (i < 0 && w->videoLayer >= 0) {
            i = w->videoLayer;
            w->videoLayer = -1;
        }
        if (i < 0) return;
    }
    s.changed = 0;
    if (Claim(set, i, r, MenuAlpha())) {
        // Must follow Claim, which resets the flag and sets it only for an exact match with
        // Screen().
        if (Same(r, winRect) || Same(r, whole)) s.fullScreen = 1;
        w->videoLayer = i;
        g_PreviewClaimed[set][i] = 1;
        if (set == 0 && hwnd == g_PreviewVideoWindow) s.alpha[i] = 3;
    }
}

void PaintVideoLayerRule(HWND hwnd) {
    LayerLock lock;
    int set = SetIndex(g_CurOutput);
    if (set < 0 || !IsValidHandle(hwnd)) return;
    VideoLayerSet& s = g_VideoLayerSets[set];
    MainWindowRecord* w = MainWinRecord(hwnd);
    // Full-screen windows are left out here; the rule is for visible ordinary ones.
    if (!(w->style & STYLE_VISIBLE) || (w->exStyle & EXSTYLE_FULLSCREEN)) return;
    int cover = CoveringEntry(s);
    if (cover >= 0) {
        // The covering entry was not claimed as a live-view area, so the window is covered already
        // and needs nothing.
        if (!g_PreviewClaimed[set][cover]) return;
        if (s.fullScreen == 1 && (w->exStyle & EXSTYLE_TOPMOST)) return;
        ClearEntry(set, cover);
        s.fullScreen = 0;
        s.changed = 1;
        Recompute(s);
        // The cleared entry may have been the top full-screen window's, so its index is dropped as
        // well.
        HWND top = GetTopFullScreenWindow(g_CurOutput);
        if (top != __mg_hwnd_desktop && IsValidHandle(top)) MainWinRecord(top)->videoLayer = -1;
    }
    Rect rc = ScreenRectOfWindow(hwnd);
    bool preview = DeviceAbilityFlag() && hwnd == g_PreviewVideoWindow;
    for (int i = 0; i < VIDEO_LAYER_COUNT; i++) {
        if (Free(s, i)) continue;
        Rect e = ToRect(EntryOf(s, i));
        if (Contains(e, rc)) {
            // The test for 3 keeps the message from being posted again at each paint. It is
            // posted, not sent, because the lock is held here and a receiver calling back into
            // these functions would block on it.
            if (preview && s.alpha[i] != 3) {
                s.alpha[i] = 3;
                g_PreviewVideoArea = 1;
                g_PreviewVideoEntry = i;
                mg_PostMessage(g_PreviewVideoWindow, MSG_PREVVIDEOCHANGED, 0, 0);
            }
            return;
        }
        // Frees the window's own earlier entry and those its rectangle swallows, so that the claim
        // below does not overlap them.
        if (i == w->videoLayer || Contains(rc, e)) {
            s.active[i] = 0;
            s.alpha[i] = MenuAlpha();
            ClearRect(s, i);
            if (i == w->videoLayer) w->videoLayer = -1;
            Recompute(s);
        }
    }
    int i = FirstFree(s);
    if (i < 0) i = TakeOver(set, TopFullScreenEntry());
    if (i < 0) return;
    s.changed = 1;
    if (!Claim(set, i, rc, MenuAlpha())) return;
    w->videoLayer = i;
    if (set == 0 && (preview || (i == g_PreviewVideoEntry && g_PreviewVideoArea))) {
        s.alpha[i] = 3;
        g_PreviewVideoEntry = i;
        if (IsValidHandle(g_PreviewVideoWindow)) mg_PostMessage(g_PreviewVideoWindow, MSG_PREVVIDEOCHANGED, 0, 0);
    }
}

void RefreshMenuAlpha(int alpha) {
    LayerLock lock;
    for (VideoLayerSet& s : g_VideoLayerSets) {
        // Only the low 8 bits are kept: 0x1FF is stored as 0xFF.
        for (int i = 0; i < VIDEO_LAYER_COUNT; i++) s.alpha[i] = alpha & 0xFF;
        s.changed = 1;
    }
    VideoLayerSet* cur = CurrentVideoLayerSet();
    if (cur) Recompute(*cur);
}

void SetPreviewVideoWindow(HWND hwnd, int flag) {
    LayerLock lock;
    if (flag) {
        g_PreviewVideoWindow = hwnd;
        return;
    }
    // Reached when flag is 0, where hwnd is ignored. The registered window's entry and the one
    // after it are freed in the main output's set; after the last index the count wraps to 0.
    if (g_PreviewVideoArea && IsValidHandle(g_PreviewVideoWindow)) {
        int i = MainWinRecord(g_PreviewVideoWindow)->videoLayer;
        if (i >= 0) {
            VideoLayerSet& s = g_VideoLayerSets[0];
            for (int k : {i, (i + 1) % VIDEO_LAYER_COUNT}) {
                s.active[k] = 0;
                ClearRect(s, k);
            }
        }
    }
    g_PreviewVideoArea = 0;
    g_PreviewVideoEntry = -1;
    g_PreviewVideoWindow = HWND_INVALID;
}

int GetPreviewVideoArea(void) {
    LayerLock lock;
    return g_PreviewVideoArea;
}

void SetPreviewVideoArea(int flag) {
    LayerLock lock;
    g_PreviewVideoArea = flag ? 1 : 0;
}

void SetPreviewVideoRect(int x, int y, int width, int height, HDC hdc) {
    // With the device's own video area the key colour is only painted once
    // the preview window shows its video through an entry.
    if (DeviceAbilityFlag() && !g_PreviewVideoArea) return;
    SetBrushColor(hdc, SysPixelIndex[0]);
    FillBox(hdc, x, y, width, height);
}

// Takes the entry away from the current output's top full-screen window and leaves the window
// itself as it is.
void ClosePrevScrShow(void) {
    LayerLock lock;
    int set = SetIndex(g_CurOutput);
    HWND top = GetTopFullScreenWindow(g_CurOutput);
    if (set < 0 || top == __mg_hwnd_desktop || !IsValidHandle(top)) return;
    int i = MainWinRecord(top)->videoLayer;
    if (i < 0) return;
    ClearEntry(set, i);
    g_VideoLayerSets[set].fullScreen = 0;
    Recompute(g_VideoLayerSets[set]);
    MainWinRecord(top)->videoLayer = -1;
}

void EnableSwitchDispDev(int value) { g_DispSwitchEnabled = value; }

// No output is changed here; the call only clears the first element of g_MouseBlocking.
void SwitchDispDev(void) { g_MouseBlocking[0] = 0; }
