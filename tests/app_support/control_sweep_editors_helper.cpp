// The control sweep's editor rules: see control_sweep_editors.h.
#include "app_support/control_sweep_editors.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "app/camera/privacy_page.h"
#include "app/events/motionset_tab.h"
#include "app/events/vca_rule_pages.h"
#include "app/events/vca_rules.h"
#include "app/events/videotamper_tab.h"
#include "app/events/vlpr_pages.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet.h"
#include "app/widgets/area_editor.h"
#include "app/widgets/copy_week_dialog.h"
#include "app/widgets/schedule_edit_dialog.h"
#include "app/widgets/schedule_tab.h"
#include "app_support/control_dump.h"
#include "app_support/control_sweep_rules.h"
#include "app_support/control_sweep_view_rules.h"
#include "app_support/frame_gui_support.h"
#include "message_box.h"
#include "message_numbers.h"
#include "window.h"
#include "window_attributes.h"

namespace sweep {

namespace {

template <class F>
auto Gui(F f) -> decltype(f()) {
    decltype(f()) out{};
    FrameGuiSuite::OnGuiThread([&] { out = f(); });
    return out;
}

bool ShownUp(HWND w) {
    for (; mg_IsWindow(w); w = mg_GetParent(w))
        if (!mg_IsWindowVisible(w)) return false;
    return true;
}

bool Usable(HWND w) { return gui_window_valid(w) && ShownUp(w) && mg_IsWindowEnabled(w); }

// A control the gesture needs that its parents do not show (it lies
// outside its page), as the builder of its part found it: the part is then
// empty and the gesture a fault. Set and read on the GUI's thread.
std::string g_outOfView;

// A click on the middle of what the control's parents show of it; empty
// (and g_outOfView set) when they show nothing of it.
std::string ClickOn(HWND w) {
    if (!Usable(w)) return std::string();
    Rect shown = ScreenRect(w);
    for (HWND p = mg_GetParent(w); gui_window_valid(p); p = mg_GetParent(p)) {
        Rect c{};
        mg_GetClientRect(p, &c);
        int x = 0, y = 0;
        mg_ClientToScreen(p, &x, &y);
        shown = Rect{std::max(shown.left, x), std::max(shown.top, y), std::min(shown.right, x + c.right),
                     std::min(shown.bottom, y + c.bottom)};
    }
    if (shown.right <= shown.left || shown.bottom <= shown.top) {
        const std::string key = ControlRowKey(w);
        g_outOfView = (key.empty() ? "#" + std::to_string(mg_GetDlgCtrlID(w)) : key) + " lies outside its page";
        return std::string();
    }
    return Click(At(shown));
}

template <class T>
void Append(std::string* s, const T& v) {
    s->append(reinterpret_cast<const char*>(&v), sizeof v);
}

Spot ToScreen(HWND w, int x, int y) {
    mg_ClientToScreen(w, &x, &y);
    return Spot{x, y};
}

// A drag whose press the GUI takes before the pointer moves, and the moves
// before the release.
std::string DragSettled(Spot from, Spot to) {
    std::string s = Press(from) + kSettle + "\n";
    for (int i = 1; i <= 4; i++) s += Move(Spot{from.x + (to.x - from.x) * i / 4, from.y + (to.y - from.y) * i / 4});
    return s + kSettle + "\n" + Release();
}

// The Apply of the nearest sheet around the editor (the editor first) that
// has one, shown; 0 when none.
HWND ApplyAround(HWND editor) {
    for (HWND w = editor; gui_window_valid(w); w = mg_GetParent(w)) {
        const SheetDef* def = gui_sheet_def_of(w);
        if (!def || !def->apply) continue;
        const HWND apply = gui_sheet_ctrl(w, def->apply);
        return gui_window_valid(apply) && ShownUp(apply) ? apply : 0;
    }
    return 0;
}

std::string KeyOf(const SheetDef* def) {
    if (!def || !def->key.section) return "?";
    return std::string(def->key.section) + "/" + (def->key.name ? def->key.name : "");
}

// The sheets from the editor up to the view's: which editor of which page.
std::string SheetPath(HWND editor, HWND sheet) {
    std::string path;
    for (HWND w = editor; gui_window_valid(w); w = mg_GetParent(w)) {
        if (const SheetDef* def = gui_sheet_def_of(w)) path += (path.empty() ? "" : " < ") + KeyOf(def);
        if (w == sheet) break;
    }
    return path;
}

std::string IdPath(HWND editor, HWND sheet) {
    std::string path;
    for (HWND w = editor; mg_IsWindow(w) && w != sheet; w = mg_GetParent(w))
        path = "/" + std::to_string(mg_GetDlgCtrlID(w)) + path;
    return path;
}

// The key of the active sheet ("" for a window of no sheet: a message box).
std::string ActiveKey() {
    const SheetDef* def = gui_sheet_def_of(mg_GetActiveWindow());
    return def && def->key.name ? def->key.name : "";
}

// A click on control id of the active window, where it is there to use.
std::string ClickIn(int id) { return ClickOn(mg_GetDlgItem(mg_GetActiveWindow(), id)); }

// ---- the editors ----------------------------------------------------------------------------

enum class Kind { kSchedule, kArea, kRule, kPlate };

const char* KindName(Kind k) {
    switch (k) {
    case Kind::kSchedule: return "schedule";
    case Kind::kArea: return "area";
    case Kind::kRule: return "smart event rule";
    case Kind::kPlate: return "plate lanes";
    }
    return "?";
}

struct Editor {
    HWND window = 0;
    Kind kind = Kind::kSchedule;
    AreaEditorState* area = nullptr;  // an area page's state
    std::string name, identity;
};

// What the open sheets of the view are: its editors that are shown.
std::vector<Editor> FindEditors(HWND sheet, const std::string& screen) {
    HWND open[512];
    const int count = std::min(gui_sheet_list_open(open, 512), 512);
    std::vector<Editor> found;
    for (int i = 0; i < count; i++) {
        const HWND w = open[i];
        if (!Within(w, sheet) || !ShownUp(w)) continue;
        const SheetDef* def = gui_sheet_def_of(w);
        const WNDPROC proc = GetWindowCallbackProc(w);
        Editor e;
        e.window = w;
        if (def == &gui_scheduletab_sheet()) {
            e.kind = Kind::kSchedule;
        } else if (def == &gui_privacy_page_def()) {
            e.kind = Kind::kArea, e.area = &g_privacy_area_state;
        } else if (proc == gui_motionset_area_proc) {
            e.kind = Kind::kArea, e.area = &g_motion_area_state;
        } else if (proc == gui_videotamperset_area_proc) {
            e.kind = Kind::kArea, e.area = &g_tamper_area_state;
        } else if (def == &g_vlpr_scene_sheet) {
            e.kind = Kind::kPlate;
        } else if (g_vca_detect_type >= 3 && g_vca_detect_type <= 12 && def &&
                   def == gui_vca_rule_page_def(g_vca_detect_type)) {
            e.kind = Kind::kRule;
        } else {
            continue;
        }
        e.name = std::string(KindName(e.kind)) + " " + KeyOf(def) + "#" + IdPath(w, sheet);
        // The same page met in another mode (a grid, zones; another rule
        // type) has other gestures to play.
        std::string mode;
        if (e.area)
            mode = gui_area_grid_mode(e.area) ? "grid" : gui_area_zone_count(e.area) ? "zones" : "no zone";
        if (e.kind == Kind::kRule) mode = "type " + std::to_string(g_vca_detect_type);
        e.identity = screen + "|editor|" + KindName(e.kind) + " " + mode + "|" + SheetPath(w, sheet);
        found.push_back(e);
    }
    return found;
}

// ---- one editor's gestures ------------------------------------------------------------------

// A part of a gesture: its script, built on the GUI's thread when its turn
// comes from where things then lie; empty when there is nothing to play
// (an optional part is then left out, any other ends the gesture).
struct Part {
    std::function<std::string()> hand;
    bool optional = false;
};
using Parts = std::vector<Part>;

struct Player {
    const EditorRun& run;
    const Editor& editor;
    HWND apply;
    std::function<std::string()> read;  // what the editor shows, to compare
    const char* what;                   // that in words

    std::string Key(const char* gesture) const { return std::string(KindName(editor.kind)) + ": " + gesture; }

    void NotPlayed(const char* gesture, const std::string& why) const {
        run.tally->notPlayed[Key(gesture) + " (" + why + ")"]++;
    }

    // The part's script; a control it needs out of view is a fault.
    std::string Script(const char* gesture, const Part& p) const {
        std::string out, outOfView;
        FrameGuiSuite::OnGuiThread([&] {
            g_outOfView.clear();
            out = p.hand();
            outOfView = g_outOfView;
        });
        if (out.empty() && !outOfView.empty()) {
            run.tally->faults++;
            run.fault({editor.name, gesture, "what the gesture uses is shown within its page", outOfView});
        }
        return out;
    }

    // Plays prep (not judged), then the judged parts with Apply disarmed
    // before the first; a change of what the editor shows, at any part,
    // leaves Apply armed. False when the view is gone.
    bool Gesture(const char* gesture, const Parts& prep, const Parts& judged) const {
        for (const Part& p : prep) {
            const std::string script = Script(gesture, p);
            if (script.empty()) {
                if (p.optional) continue;
                NotPlayed(gesture, "its preparation found nothing to use");
                return run.tidy();
            }
            if (!run.play(script)) return Unsettled(gesture);
        }
        std::string shown = Gui(read);
        const bool armedBefore = Gui([this] {
            const bool armed = mg_IsWindow(apply) && mg_IsWindowEnabled(apply);
            if (armed) mg_SendMessage(apply, MSG_ENABLE, 0, 0);
            return armed;
        });
        bool changed = false;
        int played = 0;
        for (const Part& p : judged) {
            const std::string script = Script(gesture, p);
            if (script.empty()) {
                if (p.optional) continue;
                if (played == 0) NotPlayed(gesture, "nothing where it would act");
                break;
            }
            played++;
            if (!run.play(script)) return Unsettled(gesture);
            const std::string now = Gui(read);
            if (std::getenv("NVR_SWEEP_TRACE")) {
                std::string line = script;
                std::replace(line.begin(), line.end(), '\n', ';');
                std::fprintf(stderr, "TRACE %s %s %s: %s changed %d, active \"%s\"\n", run.view.c_str(),
                             editor.name.c_str(), gesture, line.c_str(), now != shown,
                             Gui([] { return ActiveKey(); }).c_str());
            }
            changed = changed || now != shown;
            shown = now;
        }
        const bool armed = Gui([this, armedBefore] {
            const bool on = mg_IsWindow(apply) && mg_IsWindowEnabled(apply);
            if (armedBefore && !on && mg_IsWindow(apply)) mg_SendMessage(apply, MSG_ENABLE, 1, 0);
            return on;
        });
        if (played > 0) {
            run.tally->gestures[Key(gesture)]++;
            if (changed) run.tally->changes[Key(gesture)]++;
        }
        if (changed && !armed) {
            if (ApplyKeptOff(run.view, editor.name)) {
                run.tally->keptOff++;
            } else {
                run.tally->faults++;
                const std::string button = Gui([this] { return Text(apply); });
                run.fault({editor.name, std::string(gesture) + ": Apply",
                           std::string("a change of ") + what + " arms the view's Apply (\"" + button + "\")",
                           std::string("Apply off after the gesture changed ") + what});
            }
        }
        return run.tidy();
    }

    bool Unsettled(const char* gesture) const {
        run.fault({editor.name, gesture, "the GUI settles", "it had not settled after 20 s"});
        return run.tidy();
    }
};

// ---- schedule -------------------------------------------------------------------------------

std::string WeekShown() {
    ScheduleWeek week{};
    gui_scheduletab_save(&week);
    std::string s;
    Append(&s, week);
    return s;
}

// Where the gestures draw: the widest empty stretch of a day row that has
// a free segment, at least a quarter of the row wide (the new segment,
// half of it, then spans hours: an edit of a minute stays inside).
struct Stretch {
    int row = -1, left = 0, right = 0;
    int Width() const { return right - left; }
};

Stretch WidestStretch() {
    Stretch best;
    for (int r = 0; r < SCHEDULE_HOLIDAY_ROW; r++) {
        const Rect& row = g_scheduletab_rows[r];
        if (row.right - row.left <= 0) continue;
        std::vector<std::pair<int, int>> taken;
        bool free = false;
        for (const ScheduleTabCell& c : g_scheduletab_cells[r]) {
            if (c.type == -1)
                free = true;
            else
                taken.push_back({c.left, c.right});
        }
        if (!free) continue;
        std::sort(taken.begin(), taken.end());
        int from = row.left;
        taken.push_back({row.right, row.right});
        for (const auto& t : taken) {
            if (t.first - from > best.Width() && t.first - from >= (row.right - row.left) / 4)
                best = Stretch{r, from, t.first};
            from = std::max(from, t.second);
        }
    }
    return best;
}

// The segment of the stretch's row that lies in it: the one the gestures drew.
const ScheduleTabCell* DrawnCell(const Stretch& s) {
    for (const ScheduleTabCell& c : g_scheduletab_cells[s.row])
        if (c.type != -1 && c.right > s.left && c.left < s.right) return &c;
    return nullptr;
}

Spot CellMiddle(HWND tab, const ScheduleTabCell& c) { return ToScreen(tab, (c.left + c.right) / 2, (c.top + c.bottom) / 2); }

// A segment of another day than the stretch's.
const ScheduleTabCell* OtherCell(int row) {
    for (int r = 0; r < SCHEDULE_HOLIDAY_ROW; r++)
        for (const ScheduleTabCell& c : g_scheduletab_cells[r])
            if (r != row && c.type != -1 && c.right > c.left) return &c;
    return nullptr;
}

// The tab's own delete (or delete-all) button, or its host's ("..._del",
// "..._delall" of a sheet around the tab); 0 when it has none shown.
HWND DeleteButton(HWND tab, bool all, bool host) {
    if (!host) {
        const HWND own = gui_sheet_ctrl(tab, all ? SCHEDULETAB_DELETE_ALL : SCHEDULETAB_DELETE);
        return Usable(own) ? own : 0;
    }
    const std::string suffix = all ? "_delall" : "_del";
    for (HWND w = mg_GetParent(tab); gui_window_valid(w); w = mg_GetParent(w)) {
        if (!gui_sheet_def_of(w)) continue;
        const HWND b = Find(w, [&](HWND c) {
            const std::string key = ControlRowKey(c);
            return Usable(c) && !Within(c, tab) && key.size() > suffix.size() &&
                   key.compare(key.size() - suffix.size(), suffix.size(), suffix) == 0;
        });
        if (gui_window_valid(b)) return b;
    }
    return 0;
}

bool PlaySchedule(const Player& p) {
    const HWND tab = p.editor.window;
    const auto s = std::make_shared<Stretch>(Gui([] { return WidestStretch(); }));
    if (s->row < 0) {
        p.NotPlayed("every gesture", "no empty stretch of a day a quarter of it wide");
        return true;
    }
    const auto y = [s] {
        const Rect& row = g_scheduletab_rows[s->row];
        return (row.top + row.bottom) / 2;
    };
    const auto drawn = [s] { return DrawnCell(*s); };
    const auto in = [](const char* key, int id) {
        return [key, id] { return ActiveKey() == key ? ClickIn(id) : std::string(); };
    };
    const auto clickDrawn = [tab, drawn] {
        const ScheduleTabCell* c = drawn();
        return c ? Click(CellMiddle(tab, *c)) : std::string();
    };
    const auto draw = [tab, s, y] {
        const int w = s->Width();
        return DragSettled(ToScreen(tab, s->left + w / 4, y()), ToScreen(tab, s->left + 3 * w / 4, y()));
    };
    // A segment of another day selected by a click, its dialog left with Escape.
    const Parts select = {{[tab, s] {
                              const ScheduleTabCell* c = OtherCell(s->row);
                              return c ? Click(CellMiddle(tab, *c)) : std::string();
                          }},
                          {[] { return ActiveKey() == "win_scheduleedit" ? hand::Key("Escape") : std::string(); }, true}};
    const auto remove = [tab](bool all, bool host) {
        return Parts{{[tab, all, host] { return ClickOn(DeleteButton(tab, all, host)); }}};
    };
    const auto has = [tab](bool all, bool host) { return Gui([=] { return DeleteButton(tab, all, host) != 0; }); };
    if (!p.Gesture("draw", {}, {{draw}})) return false;
    if (!p.Gesture("move", {},
                   {{[tab, s, drawn] {
                       const ScheduleTabCell* c = drawn();
                       if (!c) return std::string();
                       const Spot from = CellMiddle(tab, *c);
                       return DragSettled(from, Spot{from.x - s->Width() / 8, from.y});
                   }}}))
        return false;
    // Its end edge: the segment is selected by the press that moved it.
    if (!p.Gesture("resize", {},
                   {{[tab, s, drawn] {
                       const ScheduleTabCell* c = drawn();
                       if (!c) return std::string();
                       const Spot from = ToScreen(tab, c->right - 1, (c->top + c->bottom) / 2);
                       return DragSettled(from, Spot{from.x + s->Width() / 8, from.y});
                   }}}))
        return false;
    // Its start minute moved within it: to 59, or 58 where it is 59.
    if (!p.Gesture("edit dialog", {},
                   {{clickDrawn},
                    {in("win_scheduleedit", SCHEDULEEDIT_START_MIN)},
                    {[drawn] {
                        const ScheduleTabCell* c = drawn();
                        if (!KeyboardShown() || !c) return std::string();
                        return hand::Key("Ctrl+a") + Type(c->start_min == 59 ? "58" : "59");
                    }},
                    {[] { return KeyboardShown() ? hand::Key("Escape") : std::string(); }, true},
                    {in("win_scheduleedit", SCHEDULEEDIT_OK)}}))
        return false;
    if (!p.Gesture("copy", {{[tab, s] {
                       const Rect& row = g_scheduletab_rows[s->row];
                       return Rest(ToScreen(tab, (row.left + row.right) / 2, (row.top + row.bottom) / 2));
                   }}},
                   {{[tab, s] { return ClickOn(gui_sheet_ctrl(tab, SCHEDULETAB_COPY + s->row)); }},
                    {in("win_copyweek", COPYWEEK_ALL)},
                    {in("win_copyweek", COPYWEEK_OK)}}))
        return false;
    if (!p.Gesture("dialog delete", {}, {{clickDrawn}, {in("win_scheduleedit", SCHEDULEEDIT_DELETE)}})) return false;
    // The tab's delete buttons and those its host shows (each acting on the
    // tab), a segment selected first; a segment drawn again before the last.
    const char* const kDelete[2][2] = {{"delete button", "delete-all button"},
                                       {"host's delete button", "host's delete-all button"}};
    for (const bool host : {false, true}) {
        if (!has(false, host) && !has(true, host)) {
            p.NotPlayed(kDelete[host][0], host ? "its host shows none" : "the tab shows none");
            continue;
        }
        if (!p.Gesture(kDelete[host][0], select, remove(false, host))) return false;
    }
    for (const bool host : {true, false}) {
        if (!has(true, host)) continue;
        const bool empty = Gui([] { return WeekShown() == std::string(sizeof(ScheduleWeek), '\0'); });
        if (!p.Gesture(kDelete[host][1], empty ? Parts{{draw}} : Parts{}, remove(true, host))) return false;
    }
    return true;
}

// ---- areas ----------------------------------------------------------------------------------

std::string AreaShown(const AreaEditorState* st) {
    std::string s;
    Append(&s, st->grid);
    for (const ZoneView& z : st->zones) {
        Append(&s, z.shown);
        Append(&s, z.left), Append(&s, z.top), Append(&s, z.right), Append(&s, z.bottom);
    }
    return s;
}

Spot CellSpot(HWND page, const AreaEditorState* st, int r, int c) {
    Rect cell{};
    gui_area_grid_cell(st, r, c, &cell);
    return ToScreen(page, (cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
}

// A drag from a clear cell (or, on a full grid, a set one) to the cell
// below and right of it.
std::string GridDrag(HWND page, const AreaEditorState* st) {
    int fr = -1, fc = -1;
    for (int r = 0; r + 1 < st->rows && fr < 0; r++)
        for (int c = 0; c + 1 < st->cols && fr < 0; c++)
            if (!(st->grid.row[r].columns & (1u << c))) fr = r, fc = c;
    if (fr < 0 && st->rows > 1 && st->cols > 1) fr = 0, fc = 0;
    if (fr < 0) return std::string();
    return DragSettled(CellSpot(page, st, fr, fc), CellSpot(page, st, fr + 1, fc + 1));
}

struct ZoneMetrics {
    Rect valid{};
    int minW = 0, minH = 0, stepX = 1, stepY = 1, band = 0;
    bool step = false;
};

ZoneMetrics MetricsOf(const AreaEditorState* st) {
    ZoneMetrics m;
    m.valid = gui_area_valid(st);
    gui_area_zone_metrics(st, &m.minW, &m.minH, &m.stepX, &m.stepY);
    m.band = gui_output_font_height(g_CurOutput) / 2;
    m.step = gui_area_has_step(st) != 0;
    return m;
}

// The first shown zone wide and high enough to be taken by its body.
int ShownZone(const AreaEditorState* st, const ZoneMetrics& m) {
    for (int i = 0; i < gui_area_zone_count(st); i++) {
        const ZoneView& z = st->zones[i];
        if (z.shown && z.right - z.left > 2 * m.band + 4 && z.bottom - z.top > 2 * m.band + 4) return i;
    }
    return -1;
}

int FreeZone(const AreaEditorState* st) {
    for (int i = 0; i < gui_area_zone_count(st); i++)
        if (!st->zones[i].shown) return i;
    return -1;
}

// A shift of two steps (ten pixels without a step) that keeps the range
// lo..hi inside the valid span vlo..vhi: the sign given where there is room.
int Shift(int lo, int hi, int vlo, int vhi, int step) {
    const int d = step > 1 ? 2 * step : 10;
    if (hi + d <= vhi) return d;
    if (lo - d >= vlo) return -d;
    return 0;
}

// A zone drawn on free picture (no step), from a point off every zone.
std::string ZoneDrawn(HWND page, const AreaEditorState* st) {
    const ZoneMetrics m = MetricsOf(st);
    if (m.step || FreeZone(st) < 0) return std::string();
    const int w = std::max(m.minW, 16) * 3 / 2, h = std::max(m.minH, 16) * 3 / 2;
    for (int fy = 1; fy < 8; fy++) {
        for (int fx = 1; fx < 8; fx++) {
            const int x = m.valid.left + (m.valid.right - m.valid.left) * fx / 10;
            const int y = m.valid.top + (m.valid.bottom - m.valid.top) * fy / 10;
            if (x + w >= m.valid.right || y + h >= m.valid.bottom) continue;
            bool clear = true;
            for (int i = 0; i < gui_area_zone_count(st) && clear; i++) {
                const ZoneView& z = st->zones[i];
                const int t = m.band + 2;
                clear = !z.shown || x + w < z.left - t || x > z.right + t || y + h < z.top - t || y > z.bottom + t;
            }
            if (clear) return DragSettled(ToScreen(page, x, y), ToScreen(page, x + w, y + h));
        }
    }
    return std::string();
}

bool PlayArea(const Player& p) {
    const HWND page = p.editor.window;
    AreaEditorState* st = p.editor.area;
    if (Gui([st] { return gui_area_grid_mode(st) != 0; }))
        return p.Gesture("grid drag", {}, {{[page, st] { return GridDrag(page, st); }}});
    if (Gui([st] { return gui_area_zone_count(st); }) == 0) {
        p.NotPlayed("zones", "the camera offers no zone");
        return true;
    }
    const bool step = Gui([st] { return gui_area_has_step(st) != 0; });
    // Moved by its body: only where the camera has a step.
    if (!step)
        p.NotPlayed("zone moved", "without a coordinate step a zone's body takes no drag");
    else if (!p.Gesture("zone moved", {}, {{[page, st] {
                       const ZoneMetrics m = MetricsOf(st);
                       const int i = ShownZone(st, m);
                       if (!m.step || i < 0) return std::string();
                       const ZoneView& z = st->zones[i];
                       const int dx = Shift(z.left, z.right, m.valid.left, m.valid.right, m.stepX);
                       const int dy = dx ? 0 : Shift(z.top, z.bottom, m.valid.top, m.valid.bottom, m.stepY);
                       if (!dx && !dy) return std::string();
                       const Spot from = ToScreen(page, (z.left + z.right) / 2, (z.top + z.bottom) / 2);
                       return DragSettled(from, Spot{from.x + dx, from.y + dy});
                   }}}))
        return false;
    if (!p.Gesture("zone resized", {}, {{[page, st] {
                       const ZoneMetrics m = MetricsOf(st);
                       const int i = ShownZone(st, m);
                       if (i < 0) return std::string();
                       const ZoneView& z = st->zones[i];
                       int dx = Shift(z.left, z.right, m.valid.left, m.valid.right, m.stepX);
                       if (dx < 0 && z.right - z.left + dx < m.minW) dx = 0;
                       if (!dx) return std::string();
                       const Spot from = ToScreen(page, z.right, (z.top + z.bottom) / 2);
                       return DragSettled(from, Spot{from.x + dx, from.y});
                   }}}))
        return false;
    if (step)
        p.NotPlayed("zone drawn", "with a coordinate step zones come from their buttons");
    else if (Gui([st] { return FreeZone(st); }) < 0)
        p.NotPlayed("zone drawn", "every zone is drawn");
    else if (!p.Gesture("zone drawn", {}, {{[page, st] { return ZoneDrawn(page, st); }}}))
        return false;
    // A zone button adds its zone where the camera has a step and the zone
    // is free (the first free one's), else clears it (the first one's).
    return p.Gesture("zone button", {}, {{[page, st] {
                         if (!st->zone_button) return std::string();
                         const int i = gui_area_has_step(st) ? std::max(FreeZone(st), 0) : 0;
                         return ClickOn(gui_sheet_ctrl(page, st->zone_button + i));
                     }}});
}

// ---- smart event rules and plate lanes ---------------------------------------------------------

std::string RulesShown() {
    std::string s;
    Append(&s, g_vca_rule_index);
    if (gui_ruleset_is_line_type(g_vca_detect_type)) Append(&s, g_vca_lines);
    if (gui_ruleset_is_region_type(g_vca_detect_type)) Append(&s, g_vca_regions);
    return s;
}

Spot PictureSpot(HWND page, double fx, double fy) {
    const Rect& r = g_vca_picture_rect;
    return ToScreen(page, r.left + static_cast<int>((r.right - r.left) * fx), r.top + static_cast<int>((r.bottom - r.top) * fy));
}

// The message box a part opened answered with its button (yes, or OK).
Part Answered(int button) {
    return {[button] {
                const HWND active = mg_GetActiveWindow();
                if (gui_sheet_def_of(active)) return std::string();
                return ClickOn(mg_GetDlgItem(active, button));
            },
            true};
}

bool PlayRule(const Player& p) {
    const HWND page = p.editor.window;
    const int type = Gui([] { return g_vca_detect_type; });
    const int base = gui_ruleset_ruleno_base(type);
    const auto button = [page](int id) {
        return [page, id] { return ClickOn(gui_sheet_ctrl(page, id)); };
    };
    if (!p.Gesture("clear", {}, {{button(base + 3)}, Answered(IDYES)})) return false;
    const bool line = gui_ruleset_is_line_type(type);
    Parts points;
    static const double kQuad[][2] = {{0.3, 0.3}, {0.7, 0.3}, {0.7, 0.7}, {0.3, 0.7}};
    for (int i = 0; i < (line ? 2 : 4); i++) {
        const double fx = line ? 0.3 + 0.4 * i : kQuad[i][0], fy = line ? 0.5 : kQuad[i][1];
        points.push_back({[page, fx, fy] { return Click(PictureSpot(page, fx, fy)); }});
    }
    // The device may refuse the shape it was given: its hint answered.
    points.push_back(Answered(IDOK));
    return p.Gesture(line ? "line drawn" : "region drawn",
                     {{[page, base] {
                          return g_vca_draw_mode != 1 ? ClickOn(gui_sheet_ctrl(page, base + 2)) : std::string();
                      },
                      true}},
                     points);
}

std::string LanesShown() {
    std::string s;
    if (const VcaPlateScene* scene = gui_ruleset_plate_current()) {
        Append(&s, scene->lanes);
        Append(&s, scene->main_a), Append(&s, scene->main_b);
        Append(&s, scene->lane);
    }
    return s;
}

bool PlayPlate(const Player& p) {
    const HWND page = p.editor.window;
    const std::string why = Gui([] {
        const VcaPlateScene* scene = gui_ruleset_plate_current();
        if (!scene || scene->lanes == 0) return std::string("the scene has no lanes");
        if (g_vca_draw_mode != 1) return std::string("the lanes take no pointer (the device offers no plate rules)");
        return std::string();
    });
    if (!why.empty()) {
        p.NotPlayed("lane line dragged", why);
        return true;
    }
    return p.Gesture("lane line dragged", {}, {{[page] {
                         const VcaPlateScene* scene = gui_ruleset_plate_current();
                         const Rect& r = g_vca_picture_rect;
                         const VcaPlateLane& lane = scene->lane[0];
                         const int w = r.right - r.left, dx = w / 16;
                         const int right = std::max(lane.a.x, lane.b.x);
                         const int shift = right + dx < w ? dx : -dx;
                         const Spot from = ToScreen(page, r.left + (lane.a.x + lane.b.x) / 2, r.top + (lane.a.y + lane.b.y) / 2);
                         return DragSettled(from, Spot{from.x + shift, from.y});
                     }}});
}

}  // namespace

bool SweepEditors(const EditorRun& run) {
    const auto start = std::chrono::steady_clock::now();
    struct Timed {
        EditorTally* tally;
        std::chrono::steady_clock::time_point start;
        ~Timed() { tally->seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); }
    } timed{run.tally, start};
    const std::vector<Editor> editors = Gui([&run] { return FindEditors(run.sheet, run.screen); });
    for (const Editor& e : editors) {
        if (run.met->count(e.identity)) {
            run.tally->again++;
            continue;
        }
        run.met->insert(e.identity);
        const HWND apply = Gui([&e] { return ApplyAround(e.window); });
        if (!apply) {
            run.tally->noApply[KindName(e.kind)]++;
            continue;
        }
        run.tally->views.insert(run.view);
        run.tally->editors[KindName(e.kind)]++;
        const bool armedAtStart = Gui([apply] { return mg_IsWindowEnabled(apply) != 0; });
        if (armedAtStart) run.tally->armedAtStart++;
        bool intact = true;
        switch (e.kind) {
        case Kind::kSchedule: intact = PlaySchedule(Player{run, e, apply, WeekShown, "the week's segments"}); break;
        case Kind::kArea: {
            AreaEditorState* st = e.area;
            intact = PlayArea(Player{run, e, apply, [st] { return AreaShown(st); }, "the areas"});
            break;
        }
        case Kind::kRule: intact = PlayRule(Player{run, e, apply, RulesShown, "the rules"}); break;
        case Kind::kPlate: intact = PlayPlate(Player{run, e, apply, LanesShown, "the lanes"}); break;
        }
        if (!intact) return false;
        // Apply as the view had it before the editor's gestures.
        Gui([apply, armedAtStart] {
            if (mg_IsWindow(apply) && (mg_IsWindowEnabled(apply) != 0) != armedAtStart)
                mg_SendMessage(apply, MSG_ENABLE, armedAtStart ? 1 : 0, 0);
            return 0;
        });
    }
    return true;
}

void PrintEditorTally(const EditorTally& t) {
    int editors = 0, gestures = 0, changes = 0;
    for (const auto& e : t.editors) editors += e.second;
    for (const auto& g : t.gestures) gestures += g.second;
    for (const auto& c : t.changes) changes += c.second;
    std::printf("  editor rule: %zu views, %d editors played (%d met again), %d gestures (%d changed what the "
                "editor shows), %d faults, %d kept off by their page; %.1f s wall\n",
                t.views.size(), editors, t.again, gestures, changes, t.faults, t.keptOff, t.seconds);
    for (const auto& e : t.editors) std::printf("    editors: %s: %d\n", e.first.c_str(), e.second);
    if (t.armedAtStart)
        std::printf("    of them in a view whose Apply was armed before their gestures (disarmed for each): %d\n",
                    t.armedAtStart);
    for (const auto& g : t.gestures) {
        const auto c = t.changes.find(g.first);
        std::printf("    played: %s: %d (%d changed)\n", g.first.c_str(), g.second, c == t.changes.end() ? 0 : c->second);
    }
    for (const auto& n : t.notPlayed) std::printf("    not played: %s: %d\n", n.first.c_str(), n.second);
    for (const auto& n : t.noApply) std::printf("    met in a view without an Apply (not played): %s: %d\n", n.first.c_str(), n.second);
}

}  // namespace sweep
