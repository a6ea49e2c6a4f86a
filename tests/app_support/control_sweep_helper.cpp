// The control sweep's driver: see control_sweep.h.
#include "app_support/control_sweep.h"

#include <fnmatch.h>
#include <strings.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "app/frame/all_window.h"
#include "app/frame/main_window.h"
#include "app/kit/hint_box.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet.h"
#include "app/liveview/preview_page.h"
#include "app_support/control_dump.h"
#include "app_support/control_sweep_editors.h"
#include "app_support/control_sweep_rules.h"
#include "app_support/control_sweep_view_rules.h"
#include "bubble_tip.h"
#include "clipbox.h"
#include "control_helpers.h"
#include "cursor.h"
#include "dialog.h"
#include "gal.h"
#include "host_tools.h"
#include "input_hook.h"
#include "message.h"
#include "message_box.h"
#include "message_numbers.h"
#include "outputs.h"
#include "paint.h"
#include "soft_keyboard.h"
#include "support/gallery_picture.h"
#include "support/screen_pixels.h"
#include "support/source_tree.h"
#include "toolkit/window/startup_steps.h"
#include "window.h"
#include "window_attributes.h"

namespace sweep {

namespace {

using Clock = std::chrono::steady_clock;

// ---- the pace -------------------------------------------------------------------
// Each gesture's script ends with this key. The desktop hands every key to
// its key hook before any window, in the order the keys came; the hook
// takes this one, so no window sees it, and counts its release: once the
// count has grown, every input before it has left the desktop for the
// window it was meant for, and once every GUI thread waits for its next
// message again, the gesture has had its effect.
constexpr WPARAM kPaceKeyScan = 88;  // F12: no page answers it
constexpr const char* kPaceKey = "key F12\n";
std::atomic<int> g_paceKeys{0};
MSGHOOK g_oldKeyHook = nullptr;

int PaceKeyHook(uintptr_t, HWND, UINT message, WPARAM scan, LPARAM) {
    if (scan != kPaceKeyScan) return 0;
    if (message == MSG_KEYUP) g_paceKeys.fetch_add(1);
    return 1;
}

// How long a gesture may take to settle: the event path is quick, a loaded
// machine is not.
constexpr auto kSettleTime = std::chrono::seconds(20);

void Nap() { std::this_thread::sleep_for(std::chrono::microseconds(200)); }

HWND g_owner = HWND_INVALID;
// Posted to the owner when the driver is done, to wake the loop that waits
// for it; the owner's procedure lets it be.
constexpr UINT kDriverDone = 0x5310;
// Time spent waiting for gestures to settle, for the record.
std::atomic<long long> g_settleMicros{0};
std::atomic<int> g_plays{0};

bool Settled(int want) {
    return g_paceKeys.load() >= want && !HostInputScriptPlaying() && GuiThreadsIdle() && !HavePendingMessage(g_owner);
}

// Plays the script at the GUI's pace; false when the GUI never settled.
bool PlayPart(const std::string& script) {
    const auto deadline = Clock::now() + kSettleTime;
    while (HostInputScriptPlaying()) {
        if (Clock::now() > deadline) return false;
        Nap();
    }
    const int want = g_paceKeys.load() + 1;
    const std::string text = "pace 0\n" + script + kPaceKey;
    const auto start = Clock::now();
    if (!HostPlayInputScriptText(text.c_str(), "control sweep")) return false;
    while (!Settled(want)) {
        if (Clock::now() > deadline) return false;
        Nap();
    }
    g_plays++;
    g_settleMicros += std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count();
    return true;
}

// A press within the double-click time of the last one is the second of a
// double click unless the input engine has seen the pointer move more than
// two pixels in between, which it sees only where it wakes (moves pushed at
// once run together): such a press is preceded by a move away and a move
// back, each taken by the GUI on its own.
constexpr auto kDoubleClickTime = std::chrono::milliseconds(400);
Clock::time_point g_lastPress{};
Spot g_pointer{-100, -100};  // where the scripts left the pointer

template <class F>
auto Gui(F f) -> decltype(f());

bool Play(const std::string& script) {
    const auto moveTo = [](Spot p) { return "move " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n"; };
    // A part the page answers with a window over it (a box that refuses a
    // value lit by a key) ends the gesture: the rest would answer the box.
    // A press waits for its release all the same (it may activate the
    // window it falls in).
    const HWND activeBefore = Gui([] { return mg_GetActiveWindow(); });
    bool held = false;
    std::istringstream in(script);
    // Each part is a script of its own, whose pointer starts where the last
    // one left it: a press or a wheel turn knows no other place.
    Spot start = g_pointer;
    std::string part;
    bool pressed = false;
    const auto played = [&](const std::string& text) {
        const bool settled = PlayPart((start.x >= 0 ? moveTo(start) : std::string()) + text);
        if (pressed) g_lastPress = Clock::now();  // at the latest
        pressed = false;
        start = g_pointer;
        return settled;
    };
    for (std::string line; std::getline(in, line);) {
        // A part the GUI must have taken before the next begins (a press
        // before the moves that drag, the moves before the release).
        if (line == kSettle) {
            if (!played(part)) return false;
            part.clear();
            if (!held && Gui([] { return mg_GetActiveWindow(); }) != activeBefore) return true;
            continue;
        }
        if (line == "down left" || line.rfind("click ", 0) == 0) held = line == "down left";
        if (line == "up left") held = false;
        int x = 0, y = 0;
        if (std::sscanf(line.c_str(), "move %d %d", &x, &y) == 2) g_pointer = {x, y};
        const bool press = line == "down left" || std::sscanf(line.c_str(), "click %d %d", &x, &y) == 2;
        if (press) {
            if (line == "down left") {
                x = g_pointer.x;
                y = g_pointer.y;
            }
            if (pressed || Clock::now() - g_lastPress < kDoubleClickTime) {
                g_pointer = {x + 12, y + 12};
                if (!played(part + moveTo(g_pointer))) return false;
                g_pointer = {x, y};
                if (!played(moveTo(Spot{x - 1, y}) + moveTo(g_pointer))) return false;
                part.clear();
            }
            g_pointer = {x, y};
            pressed = true;
        }
        part += line + "\n";
    }
    return played(part);
}

// Runs f on the GUI's thread and gives back what it answers.
template <class F>
auto Gui(F f) -> decltype(f()) {
    decltype(f()) out{};
    FrameGuiSuite::OnGuiThread([&] { out = f(); });
    return out;
}

void GuiDo(const std::function<void()>& f) { FrameGuiSuite::OnGuiThread(f); }

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// ---- what the sweep meets ---------------------------------------------------------

struct Met {
    Target target;
    Rect shown{};       // the part of it its parents show, on the screen
    std::string name;   // for reports: "section/key#id path" or "#id path"
    std::string identity;
};

bool VisibleUp(HWND w) {
    for (; mg_IsWindow(w); w = mg_GetParent(w))
        if (!mg_IsWindowVisible(w)) return false;
    return true;
}

Rect Intersect(const Rect& a, const Rect& b) {
    return Rect{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

bool Empty(const Rect& r) { return r.right <= r.left || r.bottom <= r.top; }

Rect ClientOnScreen(HWND w) {
    Rect c{};
    mg_GetClientRect(w, &c);
    int x = 0, y = 0;
    mg_ClientToScreen(w, &x, &y);
    return Rect{x, y, x + c.right, y + c.bottom};
}

std::string IdPath(HWND control, HWND sheet) {
    std::string path;
    for (HWND w = control; mg_IsWindow(w) && w != sheet; w = mg_GetParent(w))
        path = "/" + std::to_string(mg_GetDlgCtrlID(w)) + path;
    return path;
}

std::string SheetSection(HWND sheet) {
    const SheetDef* def = gui_sheet_def_of(sheet);
    if (def && def->key.section) return def->key.section;
    const char* caption = GetWindowCaption(sheet);
    return caption ? caption : "";
}

// A result grid paints nothing in its pinned group header's band: a control
// of the grid's content that lies wholly in it is hidden by the header.
bool UnderPinnedHeader(HWND c, const Rect& shown) {
    if (!g_list_header_rect_on) return false;
    const Rect& band = g_list_header_rect;
    if (shown.left < band.left || shown.right > band.right || shown.top < band.top || shown.bottom > band.bottom)
        return false;
    for (HWND w = mg_GetParent(c); mg_IsWindow(w); w = mg_GetParent(w))
        if (strcasecmp(mg_GetClassName(w), "scrollwnd") == 0) return true;
    return false;
}

// Counted while the views are walked: the controls left out, by why.
struct Census {
    std::map<std::string, int> leftOut;
    int disabled = 0;
};

void Collect(HWND window, HWND sheet, const Rect& clip, const std::string& screen, std::vector<Met>* out,
             Census* census) {
    for (HWND c = GetNextChild(window, 0); mg_IsWindow(c); c = GetNextChild(window, c)) {
        if (!mg_IsWindowVisible(c)) continue;
        const std::string cls = Lower(mg_GetClassName(c));
        const Rect shown = Intersect(ScreenRect(c), clip);
        if (Empty(shown)) {
            census->leftOut["out of view (scrolled away or outside its parent)"]++;
            continue;
        }
        if (!mg_IsWindowEnabled(c)) {
            census->disabled++;
            continue;
        }
        if (UnderPinnedHeader(c, shown)) {
            census->leftOut["under a result grid's pinned group header"]++;
            continue;
        }
        Met m;
        m.target = Target{c, cls, GetWindowStyle(c), GetWindowExStyle(c), shown};
        m.shown = shown;
        const std::string key = ControlRowKey(c);
        m.name = cls + " " + key + "#" + IdPath(c, sheet);
        m.identity = screen + "|" + SheetSection(sheet) + "|" + m.name;
        out->push_back(m);
        if (!Composite(cls)) Collect(c, sheet, Intersect(shown, ClientOnScreen(c)), screen, out, census);
    }
}

// ---- readings -------------------------------------------------------------------------

HWND FocusEnd(HWND window) {
    HWND at = window;
    for (HWND next = GetFocusChild(at); mg_IsWindow(next); next = GetFocusChild(at)) at = next;
    return at;
}

std::string Describe(HWND w) {
    if (!mg_IsWindow(w)) return "nothing";
    std::string s = Lower(mg_GetClassName(w));
    const std::string key = ControlRowKey(w);
    if (!key.empty()) s += " " + key;
    s += " #" + std::to_string(mg_GetDlgCtrlID(w));
    const std::string text = Text(w);
    if (!text.empty()) s += " \"" + text + "\"";
    return s;
}

Reading ReadOn(const Target& t, const ClassRule& rule) {
    Reading r;
    r.alive = mg_IsWindow(t.hwnd);
    r.active = mg_GetActiveWindow();
    r.keyboard = KeyboardShown();
    if (r.keyboard) r.keyboardRect = KeyboardRect();
    if (!r.alive) return r;
    r.visible = VisibleUp(t.hwnd);
    r.enabled = mg_IsWindowEnabled(t.hwnd);
    r.text = Text(t.hwnd);
    const HWND keys = FocusEnd(r.active);
    r.focused = Within(keys, t.hwnd);
    if (!r.focused) r.keys = Describe(keys);
    for (HWND w = mg_GetParent(t.hwnd); mg_IsWindow(w) && w != r.active; w = mg_GetParent(w))
        if (strcasecmp(mg_GetClassName(w), "scrollwnd") == 0) r.keysReach = false;
    if (t.cls == "sledit" || t.cls == "ipedit") {
        const LRESULT wants = mg_SendMessage(t.hwnd, MSG_WANTIME, 0, 0);
        r.wantsKeyboard = wants == 1 || wants == 3;
    }
    if (rule.read) rule.read(t, &r);
    return r;
}

std::string Shown(const Reading& r) {
    if (!r.alive) return "the control gone";
    std::ostringstream s;
    s << "value " << r.value << ", text \"" << r.text << "\"";
    if (r.count) s << ", " << r.count << " rows, top " << r.top;
    if (std::getenv("NVR_SWEEP_TRACE") && r.open)
        s << " popup " << r.popup.left << "," << r.popup.top << "-" << r.popup.right << "," << r.popup.bottom;
    if (r.max > r.min) s << ", range " << r.min << ".." << r.max;
    if (r.caret >= 0) s << ", caret " << r.caret << " (anchor " << r.anchor << ")";
    for (size_t i = 0; i < r.marks.size(); i++) s << (i ? "," : ", dividers at ") << r.marks[i];
    if (!r.itemChecked.empty()) {
        s << ", rows checked ";
        for (size_t i = 0; i < r.itemChecked.size() && i < 64; i++) s << (r.itemChecked[i] ? '1' : '0');
    }
    s << (r.open ? ", its pop-up open" : "") << ", the on-screen keyboard " << (r.keyboard ? "shown" : "hidden")
      << (r.focused ? ", the keys on it" : ", the keys on " + r.keys);
    if (!r.visible) s << ", hidden";
    return s.str();
}

// ---- what a control tells its parent ------------------------------------------------------

std::atomic<HWND> g_listenTo{0};
std::atomic<int> g_listenFor{-1};
std::atomic<int> g_heard{0};

void NoteNotify(HWND hwnd, int, int code) {
    if (hwnd == g_listenTo.load() && code == g_listenFor.load()) g_heard.fetch_add(1);
}

void Listen(HWND hwnd, int code) {
    g_heard = 0;
    g_listenFor = code;
    g_listenTo = hwnd;
}

bool Heard() {
    g_listenTo = 0;
    return g_heard.load() > 0;
}

NotifyHook g_oldNotifyHook = nullptr;

// ---- the screen, for a push button's answer --------------------------------------------

uint64_t ScreenAround(const Rect& hole) {
    int w = 0, h = 0;
    GetCurResWandH(g_CurOutput, &w, &h);
    uint64_t hash = 0xcbf29ce484222325ull;
    const Rect parts[] = {{0, 0, w, hole.top},
                          {0, hole.bottom, w, h},
                          {0, hole.top, hole.left, hole.bottom},
                          {hole.right, hole.top, w, hole.bottom}};
    for (const Rect& p : parts) {
        const Rect r = Intersect(p, Rect{0, 0, w, h});
        if (Empty(r)) continue;
        const std::vector<uint8_t> rgb = ScreenRgb(r);
        hash = Fnv1a(hash, rgb.data(), rgb.size());
    }
    return hash;
}

// ---- one view ------------------------------------------------------------------------------

struct Fault {
    std::string view, control, kind, gesture, expects, found;
    std::string Key() const { return view + "\t" + control + "\t" + gesture; }
};

// The rules of a view (control_sweep_view_rules.h), counted.
struct ViewRuleTally {
    std::set<std::string> applyViews;  // views with an Apply whose controls' changes were checked
    int applyControls = 0, applyChanges = 0, applyFaults = 0, applyKeptOff = 0;
    std::set<std::string> applyOnViews;  // views whose Apply is armed as they open (nothing to check)
    // Changes checked, and the views they were checked in, by class and gesture.
    std::map<std::string, std::pair<int, std::set<std::string>>> applyByGesture;
    int focusViews = 0, focusFaults = 0;
};

struct Tally {
    int views = 0, controls = 0, again = 0, gestures = 0, notPlayed = 0, reopened = 0, quiet = 0, windows = 0;
    std::map<std::string, int> byClass;  // controls swept by class and kind
    Census census;
    std::vector<Fault> faults;
    ViewRuleTally rules;
    EditorTally editors;
};

struct ViewRun {
    std::string view, screen;
    HWND sheet = HWND_INVALID;
    std::set<std::string>* swept = nullptr;
    Tally* tally = nullptr;
    bool left = false;  // a gesture left the view: open the row again
    bool hidden = false;  // controls were hidden by an earlier control's gesture
    bool opening = false;  // the view as it opens: no step of the row's has been played in it
    std::set<HWND> applyOnAtOpen;  // Apply buttons armed as the view opened: their page keeps them so
};

const ClassRule* RuleOf(const Target& t) {
    for (const ClassRule& r : ClassRules())
        if (r.cls == t.cls && (!r.is || r.is(t))) return &r;
    return nullptr;
}

// Puts back what a gesture opened over the view: the on-screen keyboard, a
// dialog or message box (answered with Esc, else ended), a hint. Whether
// the view is still there.
bool Tidy(ViewRun& run) {
    for (int i = 0; i < 4; i++) {
        const HWND active = Gui([] { return mg_GetActiveWindow(); });
        const bool keyboard = Gui([] { return KeyboardShown(); });
        if (keyboard) {
            Play(Key("Escape"));
            if (Gui([] { return KeyboardShown(); })) GuiDo([] { HideImeWindow(); });
            continue;
        }
        if (mg_IsWindow(run.sheet) && active != run.sheet && mg_IsWindow(active) && active != g_owner) {
            Play(Key("Escape"));
            if (Gui([] { return mg_GetActiveWindow(); }) == active) GuiDo([active] { mg_EndDialog(active, IDCANCEL); });
            continue;
        }
        break;
    }
    GuiDo([] {
        if (mg_IsWindow(g_hintbox_hwnd)) mg_SendMessage(g_hintbox_hwnd, MSG_CLOSE, 0, 0);
    });
    return Gui([&run] { return mg_IsWindow(run.sheet) && mg_GetActiveWindow() == run.sheet; });
}

void AddFault(ViewRun& run, const Met& m, const ClassRule& rule, const char* gesture, const std::string& expects,
              const std::string& found) {
    run.tally->faults.push_back({run.view, m.name, std::string(rule.cls) + " (" + rule.kind + ")", gesture, expects, found});
}

// The part of the control its parents show now (a gesture before may have
// moved it), on the screen.
Rect ShownPart(HWND control, HWND sheet) {
    Rect shown = ScreenRect(control);
    for (HWND p = mg_GetParent(control); mg_IsWindow(p); p = mg_GetParent(p)) {
        shown = Intersect(shown, ClientOnScreen(p));
        if (p == sheet) break;
    }
    return shown;
}

// The spot the hand rests on before the control's gestures: the middle of
// the part of it shown (a combo box's: its edit's).
Spot Aim(const Met& m) {
    if (m.target.cls == "combobox") {
        const HWND edit = EditOf(m.target.hwnd);
        if (mg_IsWindow(edit) && mg_IsWindowVisible(edit)) return Middle(edit);
    }
    return At(m.shown);
}

// ---- the rules of a view ----------------------------------------------------------------

// Apply disarmed before a gesture that may change a value; whether it was armed.
bool DisarmApply(HWND apply) {
    const bool armed = mg_IsWindow(apply) && mg_IsWindowEnabled(apply);
    if (armed) mg_SendMessage(apply, MSG_ENABLE, 0, 0);
    return armed;
}

// After the gesture: a value it changed has armed Apply. Apply left off is
// given back as the program had it before. Whether a change was checked.
bool CheckApply(ViewRun& run, const Met& m, const Gesture& g, HWND apply, bool armedBefore, bool answered,
                const Reading& before, const Reading& after) {
    const bool armed = Gui([apply] { return mg_IsWindow(apply) && mg_IsWindowEnabled(apply); });
    if (armedBefore && !armed) GuiDo([apply] {
        if (mg_IsWindow(apply)) mg_SendMessage(apply, MSG_ENABLE, 1, 0);
    });
    const bool changed = answered && after.active == run.sheet && ValueChanged(m.target, before, after);
    if (!changed) return false;
    run.tally->rules.applyChanges++;
    auto& byGesture = run.tally->rules.applyByGesture[m.target.cls + ": " + g.name];
    byGesture.first++;
    byGesture.second.insert(run.view);
    if (armed) return true;
    if (ApplyKeptOff(run.view, m.name)) {
        run.tally->rules.applyKeptOff++;
        return true;
    }
    run.tally->rules.applyFaults++;
    const std::string gesture = std::string(g.name) + ": Apply";
    run.tally->faults.push_back({run.view, m.name, "Apply rule", gesture,
                                 "a change of its value arms the view's Apply (" + Describe(apply) + ")",
                                 "Apply off after " + Shown(after)});
    return true;
}

// As the view opens, the keys are on the control its sheet names.
void CheckFirstFocus(ViewRun& run) {
    std::string found;
    const FirstFocus* rule = nullptr;
    const bool ok = Gui([&] {
        rule = FirstFocusOf(SheetSection(run.sheet));
        return !rule || FocusAsOpened(run.sheet, *rule, &found);
    });
    if (!rule) return;
    run.tally->rules.focusViews++;
    if (ok) return;
    run.tally->rules.focusFaults++;
    run.tally->faults.push_back({run.view, "#" + std::to_string(rule->id), "first-focus rule", "opened",
                                 std::string(rule->what) + " (the keys on #" + std::to_string(rule->id) + ")",
                                 "the keys on " + found});
}

// Sweeps one control; false when its gestures left the view.
bool SweepControl(ViewRun& run, const Met& found, const ClassRule& rule, bool* complete) {
    Met m = found;
    m.shown = m.target.shown = Gui([&] { return ShownPart(found.target.hwnd, run.sheet); });
    const Target& t = m.target;
    if (Empty(m.shown)) {
        run.tally->census.leftOut["out of view (scrolled away or outside its parent)"]++;
        *complete = true;
        return true;
    }
    // Nothing covers it: the window under the pointer resting on it is it.
    const Spot aim = Gui([&m] { return Aim(m); });
    if (!Play(Rest(aim))) {
        AddFault(run, m, rule, "rest", "the GUI settles", "it had not settled after 20 s");
        return Tidy(run);
    }
    const std::string under = Gui([&t] {
        const HWND w = GetWindowUnderCursor();
        if (Within(w, t.hwnd)) return std::string();
        const Rect a = ScreenRect(w);
        char where[64];
        std::snprintf(where, sizeof where, " at %d,%d-%d,%d", a.left, a.top, a.right, a.bottom);
        return Describe(w) + where;
    });
    if (!under.empty()) {
        AddFault(run, m, rule, "rest", "the pointer resting on it is over it: nothing covers it", "over " + under);
        *complete = true;
        return Tidy(run);
    }
    *complete = true;
    int played = 0;
    long rows = -1;
    std::string textBefore;
    // The Apply rule: a change of its value arms the view's Apply.
    HWND apply = Gui([&t] { return ChangesArmApply(t) ? ApplyOf(t.hwnd) : 0; });
    if (apply && run.applyOnAtOpen.count(apply)) {
        run.tally->rules.applyOnViews.insert(run.view);
        apply = 0;
    }
    bool applyChecked = false;
    for (const Gesture& g : rule.gestures) {
        Reading before = Gui([&] { return ReadOn(t, rule); });
        before.textBefore = played ? textBefore : before.text;
        if (!before.alive || !before.visible || !before.enabled || before.active != run.sheet) break;
        if (rows < 0) rows = before.count;
        Plan plan;
        const std::string script = Gui([&] { return g.hand(t, before, &plan); });
        if (script.empty()) {
            run.tally->notPlayed++;
            continue;
        }
        played++;
        textBefore = before.text;
        const Rect rect = Gui([&t] { return ScreenRect(t.hwnd); });
        const bool heardRule = rule.notifies >= 0;
        const uint64_t around = heardRule ? ScreenAround(rect) : 0;
        if (heardRule) Listen(t.hwnd, rule.notifies);
        const bool armedBefore = apply && Gui([apply] { return DisarmApply(apply); });
        const bool settled = Play(script);
        Reading after = Gui([&] { return ReadOn(t, rule); });
        after.heard = Heard();
        run.tally->gestures++;
        if (std::getenv("NVR_SWEEP_TRACE"))
            std::fprintf(stderr, "TRACE %s %s\n  script: %s  before: %s\n  after: %s\n", m.name.c_str(), g.name,
                         script.c_str(), Shown(before).c_str(), Shown(after).c_str());
        // A click heard that changed nothing on the screen outside the
        // control, opened or closed nothing: counted for the record (a
        // page may rightly show nothing, a delete with nothing chosen).
        if (heardRule && settled && after.heard && after.active == before.active && after.alive && after.visible &&
            ScreenAround(rect) == around)
            run.tally->quiet++;
        // A window opened over the view (a message box that refuses the
        // value, a dialog the choice opens): the page answered the gesture
        // itself; the window is answered below.
        const bool windowOver = after.alive && after.active != before.active &&
                                Gui([&] { return mg_IsWindow(run.sheet) && mg_IsWindow(after.active); });
        if (windowOver) run.tally->windows++;
        if (!settled) {
            AddFault(run, m, rule, g.name, g.expects, "the GUI had not settled after 20 s");
        } else if (!windowOver && !g.holds(t, before, after, plan)) {
            // Not told: what the control shows after it says whether the
            // press reached it at all.
            AddFault(run, m, rule, g.name, g.expects,
                     heardRule && !after.heard ? "not told; after: " + Shown(after) : Shown(after));
        }
        if (apply) applyChecked |= CheckApply(run, m, g, apply, armedBefore, settled && !windowOver, before, after);
        if (!after.alive || after.active != run.sheet) break;
    }
    if (applyChecked) {
        run.tally->rules.applyViews.insert(run.view);
        run.tally->rules.applyControls++;
    }
    // Without rows a list leaves its gestures to a later view that shows it
    // with rows.
    if (rule.needsRows && played == 0 && rows == 0) *complete = false;
    // A pop-up the gestures left open goes with Esc.
    if (Gui([&] { return ReadOn(t, rule).open; })) Play(Key("Escape"));
    return Tidy(run);
}

// What the editor rules (control_sweep_editors.h) borrow of the driver.
EditorRun EditorRunOf(ViewRun& run) {
    EditorRun e;
    e.sheet = run.sheet;
    e.view = run.view;
    e.screen = run.screen;
    e.met = run.swept;
    e.tally = &run.tally->editors;
    e.play = Play;
    e.tidy = [&run] { return Tidy(run); };
    e.fault = [&run](const EditorFault& f) {
        run.tally->faults.push_back({run.view, f.control, "editor rule", f.gesture, f.expects, f.found});
    };
    return e;
}

void DriveView(ViewRun& run) {
    if (run.opening) CheckFirstFocus(run);
    // The drawn editors first, while the view is as it opened.
    if (!SweepEditors(EditorRunOf(run))) {
        run.left = true;
        return;
    }
    std::vector<Met> met;
    GuiDo([&] {
        Rect screen{};
        int w = 0, h = 0;
        GetCurResWandH(g_CurOutput, &w, &h);
        screen = Rect{0, 0, w, h};
        Collect(run.sheet, run.sheet, Intersect(screen, ClientOnScreen(run.sheet)), run.screen, &met, &run.tally->census);
        // An Apply armed before any gesture is one its page keeps armed:
        // the Apply rule has nothing to look at there.
        for (const Met& m : met) {
            const HWND apply = ChangesArmApply(m.target) ? ApplyOf(m.target.hwnd) : 0;
            if (apply && mg_IsWindowEnabled(apply)) run.applyOnAtOpen.insert(apply);
        }
    });
    for (const Met& m : met) {
        if (run.swept->count(m.identity)) {
            run.tally->again++;
            continue;
        }
        const bool there = Gui([&m] {
            return mg_IsWindow(m.target.hwnd) && VisibleUp(m.target.hwnd) && mg_IsWindowEnabled(m.target.hwnd);
        });
        if (!there) {
            run.hidden = true;
            continue;
        }
        const ClassRule* rule = RuleOf(m.target);
        if (!rule) {
            const char* why = LeftOutClass(m.target.cls);
            run.tally->census.leftOut[why ? m.target.cls + ": " + why
                                          : m.target.cls + " (style " + std::to_string(m.target.style & 0xFFFF) +
                                                "): no rule for this kind yet"]++;
            run.swept->insert(m.identity);
            continue;
        }
        bool complete = false;
        const bool intact = SweepControl(run, m, *rule, &complete);
        run.tally->controls++;
        run.tally->byClass[std::string(rule->cls) + " (" + rule->kind + ")"]++;
        if (complete) run.swept->insert(m.identity);
        if (!intact) {
            run.left = true;
            return;
        }
    }
}

// Ends what is open over the owner, innermost first, and the row's sheets.
void EndAllOpen(HWND first, HWND sheet) {
    HideImeWindow();
    if (mg_IsWindow(g_hintbox_hwnd)) mg_SendMessage(g_hintbox_hwnd, MSG_CLOSE, 0, 0);
    for (HWND active = mg_GetActiveWindow(); mg_IsWindow(active) && active != g_owner;) {
        if (!mg_EndDialog(active, IDCANCEL)) mg_SendMessage(active, MSG_CLOSE, 0, 0);
        const HWND next = mg_GetActiveWindow();
        if (next == active) break;
        active = next;
    }
    for (const HWND w : {sheet, first, g_allwin_hwnd})
        if (mg_IsWindow(w) && w != g_owner) mg_EndDialog(w, IDCANCEL);
}

// ---- the kept list ---------------------------------------------------------------------------

// A fault not yet mended, as the kept list names it: the view ("sheet_x.*"
// names it at both screens; "*" elsewhere stands for any run of
// characters), the control, the gesture and why.
struct Kept {
    std::string view, control, gesture, why;
    bool met = false;
    bool Names(const std::string& v) const {
        if (view.size() > 2 && view.compare(view.size() - 2, 2, ".*") == 0) {
            const std::string base = view.substr(0, view.size() - 2);
            return v == base || v == base + ".720x576";
        }
        return fnmatch(view.c_str(), v.c_str(), 0) == 0;
    }
};

std::vector<Kept> KeptFaults() {
    std::vector<Kept> kept;
    std::ifstream in(SourcePath("tests/app_support/control_sweep_kept.txt"));
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        const size_t a = line.find('\t'), b = line.find('\t', a + 1), c = line.find('\t', b + 1);
        if (c == std::string::npos) continue;
        kept.push_back({line.substr(0, a), line.substr(a + 1, b - a - 1), line.substr(b + 1, c - b - 1), line.substr(c + 1)});
    }
    return kept;
}

std::string RowView(const SheetRow& row, const std::string& prefix) {
    return PictureNameAtScreen("sheet_" + prefix + row.name);
}

double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// The owner's pump, for the wait on the driver.
struct Pumping : FrameGuiSuite {
    using FrameGuiSuite::Pump;
};

}  // namespace

}  // namespace sweep

using namespace sweep;

void SheetSweepTest::SetUpTestSuite() {
    SheetWalkTest::SetUpTestSuite();
    if (::testing::Test::HasFatalFailure()) return;
    StartPagePopups();
    g_oldKeyHook = RegisterKeyMsgHook(0, PaceKeyHook);
    g_oldNotifyHook = SetNotifyHook(NoteNotify);
}

void SheetSweepTest::TearDownTestSuite() {
    RegisterKeyMsgHook(0, g_oldKeyHook);
    SetNotifyHook(g_oldNotifyHook);
    StopPagePopups();
    SheetWalkTest::TearDownTestSuite();
}

void SheetSweepTest::SetUp() {
    SheetWalkTest::SetUp();
    gui_mainmenu_pages_init();
    g_owner = Owner();
}

void SheetSweepTest::TearDown() {
    HostStopInputScript();
    HideImeWindow();
    g_login_user[0] = 0;
    SheetWalkTest::TearDown();
}

void SheetSweepTest::Sweep(const std::vector<SheetRow>& rows, const std::string& prefix,
                           const std::function<void()>& eachRow) {
    const auto wallStart = Clock::now();
    const double cpuStart = CpuSeconds();
    Tally tally;
    std::set<std::string> swept;
    for (const int output : {g_MainOutput.load(), g_AuxOutput.load()}) {
        UseScreenOf(output);
        g_owner = Owner();
        const std::string screen = IsCvbsOutput(output) ? "720x576" : "1920x1080";
        for (const SheetRow& row : rows) {
            if (const char* only = std::getenv("NVR_SWEEP_ONLY"))
                if (std::string(row.name).find(only) == std::string::npos) continue;
            SCOPED_TRACE(screen + ": " + row.name);
            const HoldGalleryClock clock;
            g_preview_sel_window = 0;
            g_preview_sel_channel = 0;
            g_preview_frame = Rect{};
            g_preview_frame_channel = -1;
            g_cambar_window = -1;
            g_preview_first_show = 0;
            g_allwin_reopen_pending = 0;
            if (eachRow) eachRow();
            const std::shared_ptr<void> given = row.given ? row.given() : nullptr;
            tally.views++;
            for (int opens = 0; opens < 40; opens++) {
                ViewRun run;
                run.view = RowView(row, prefix);
                run.screen = screen;
                run.swept = &swept;
                run.tally = &tally;
                run.opening = opens == 0 && !row.reach;
                std::atomic<bool> done{false};
                std::atomic<bool> returned{false};
                bool started = false;
                std::thread driver;
                const HWND owner = Owner();
                Inside([&] {
                    const HWND first = mg_GetActiveWindow();
                    if (row.reach) row.reach(first);
                    Pump();
                    run.sheet = mg_GetActiveWindow();
                    started = true;
                    driver = std::thread([&, first] {
                        DriveView(run);
                        // The row's sheets ended, and whatever the row opens
                        // as they close (a result's message box), until its
                        // opening returns.
                        const auto deadline = Clock::now() + kSettleTime;
                        while (!returned && Clock::now() < deadline) {
                            GuiDo([&] { EndAllOpen(first, run.sheet); });
                            std::this_thread::sleep_for(std::chrono::milliseconds(20));
                        }
                        done = true;
                        mg_PostMessage(owner, kDriverDone, 0, 0);
                    });
                });
                row.open(owner);
                returned = true;
                // A gesture that ended the row's sheet: the driver is served
                // here, in a loop that waits for messages as the sheet's did
                // (the GUI settles only while every GUI thread waits).
                while (started && !done) {
                    MessageRecord msg;
                    if (!mg_GetMessage(&msg, owner)) break;
                    mg_TranslateMessage(&msg);
                    mg_DispatchMessage(&msg);
                }
                if (driver.joinable()) driver.join();
                HostStopInputScript();
                HideImeWindow();
                Pump();
                if (!started) {
                    ADD_FAILURE() << "the row's sheet never opened";
                    break;
                }
                if (!run.left && !run.hidden) break;
                if (!run.left && run.hidden && opens > 0) break;
                tally.reopened++;
            }
        }
    }
    UseScreenOf(g_MainOutput);
    // The faults: each one fails the sweep unless the kept list names it.
    std::vector<Kept> kept = KeptFaults();
    std::map<std::string, int> faultsByClass;
    for (const Fault& f : tally.faults) {
        faultsByClass[f.kind]++;
        Kept* k = nullptr;
        for (Kept& e : kept)
            if (e.control == f.control && e.gesture == f.gesture && e.Names(f.view))
                k = &e;
        if (k) {
            std::printf("kept: %s: %s (%s)\n", f.Key().c_str(), f.found.c_str(), k->why.c_str());
            k->met = true;
            continue;
        }
        ADD_FAILURE() << f.view << "\t" << f.control << "\t" << f.gesture << "\n  [" << f.kind << "] expected "
                      << f.expects << "; found " << f.found;
    }
    // Kept faults of this sweep's views that no longer fail.
    std::set<std::string> views;
    for (const SheetRow& row : rows)
        for (const char* s : {"", ".720x576"}) views.insert("sheet_" + prefix + row.name + s);
    for (const Kept& k : kept) {
        // A fault whose gesture meets a value that moves by itself (a
        // playing progress) fails only when the two cross: "varies:".
        if (k.met || k.why.rfind("varies:", 0) == 0) continue;
        for (const std::string& v : views)
            if (k.Names(v)) {
                ADD_FAILURE() << "kept but no longer failing (take it off tests/app_support/control_sweep_kept.txt): "
                              << k.view << "\t" << k.control << "\t" << k.gesture;
                break;
            }
    }
    // The counts, for the record.
    const double wall = std::chrono::duration<double>(Clock::now() - wallStart).count();
    std::printf("control sweep: %d views, %d controls swept (%d met again), %d gestures played (%d not played: the "
                "control's state gave them nothing to check), %d reopened, %zu faults; %.1f s wall, %.1f s CPU\n",
                tally.views, tally.controls, tally.again, tally.gestures, tally.notPlayed, tally.reopened,
                tally.faults.size(), wall, CpuSeconds() - cpuStart);
    std::printf("  %d clicks heard that changed nothing on the screen outside their control\n", tally.quiet);
    std::printf("  %d gestures answered by a window opened over the view (a box, a dialog)\n", tally.windows);
    std::printf("  %d scripts played, %.1f ms each to settle on average\n", g_plays.load(),
                g_plays ? g_settleMicros.load() / 1000.0 / g_plays.load() : 0.0);
    for (const auto& c : tally.byClass)
        std::printf("  swept: %s: %d, faults %d\n", c.first.c_str(), c.second, faultsByClass[c.first]);
    for (const auto& c : tally.census.leftOut) std::printf("  left out: %s: %d\n", c.first.c_str(), c.second);
    const ViewRuleTally& vr = tally.rules;
    std::printf("  Apply rule: %zu views with an Apply, %d controls checked (%d changes), %d faults, %d kept off by "
                "their page; %zu views whose Apply is armed as they open (not checked)\n",
                vr.applyViews.size(), vr.applyControls, vr.applyChanges, vr.applyFaults, vr.applyKeptOff,
                vr.applyOnViews.size());
    for (const auto& c : vr.applyByGesture)
        std::printf("    changes checked: %s: %d in %zu views\n", c.first.c_str(), c.second.first,
                    c.second.second.size());
    for (const std::string& v : vr.applyOnViews) std::printf("    Apply armed as it opens: %s\n", v.c_str());
    std::printf("  first-focus rule: %d views checked as they open, %d faults\n", vr.focusViews, vr.focusFaults);
    PrintEditorTally(tally.editors);
    std::printf("  disabled (not swept): %d\n", tally.census.disabled);
}
