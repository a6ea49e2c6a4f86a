// The survey of one look: see look_survey.h.
#include "app_support/look_survey.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/kit/sheet.h"
#include "app/kit/sheet_looks.h"
#include "app/kit/sheet_widgets.h"
#include "button.h"
#include "element_colors.h"
#include "gal.h"
#include "message_box.h"
#include "outputs.h"
#include "static.h"
#include "support/source_tree.h"
#include "window.h"
#include "window_attributes.h"

namespace {

uint32_t Rgb(uint32_t pixel) {
    uint8_t r = 0, g = 0, b = 0;
    GalPixel2RGB(g_ScreenSurface->format, pixel, &r, &g, &b);
    return (uint32_t{r} << 16) | (uint32_t{g} << 8) | b;
}

int Channel(uint32_t rgb, int shift) { return static_cast<int>((rgb >> shift) & 0xFF); }

// The colours the look names: the sheets' roles, the configuration's
// element colours, the system colours and the pictures' colour lines.
const std::vector<uint32_t>& Palette() {
    static std::vector<uint32_t> palette;
    static std::once_flag once;
    std::call_once(once, [] {
        std::set<uint32_t> all;
        for (int role = COLOR_NONE + 1; role < COLOR_COUNT; role++)
            all.insert(Rgb(gui_look_pixel(static_cast<LookColor>(role))));
        for (uint32_t pixel : WinElementColors) all.insert(Rgb(pixel));
        for (uint32_t pixel : SysPixelIndex) all.insert(Rgb(pixel));
        for (const char* file : {"tools/app_images.txt", "tools/gui_images.txt"}) {
            std::ifstream in(SourcePath(file));
            std::string line;
            while (std::getline(in, line)) {
                char name[64];
                int r = 0, g = 0, b = 0;
                if (std::sscanf(line.c_str(), "colour %63s %d,%d,%d", name, &r, &g, &b) == 4)
                    all.insert(static_cast<uint32_t>(r << 16 | g << 8 | b));
            }
        }
        palette.assign(all.begin(), all.end());
    });
    return palette;
}

// Whether c lies between a and b, as a blend of the two draws it (an
// anti-aliased edge, a gradient, a translucent fill), within rounding.
bool Between(uint32_t c, uint32_t a, uint32_t b) {
    int widest = 0, shift = 0;
    for (int s : {16, 8, 0}) {
        const int d = std::abs(Channel(b, s) - Channel(a, s));
        if (d > widest) widest = d, shift = s;
    }
    if (widest == 0) return false;
    const double t = static_cast<double>(Channel(c, shift) - Channel(a, shift)) / (Channel(b, shift) - Channel(a, shift));
    if (t < 0 || t > 1) return false;
    for (int s : {16, 8, 0}) {
        const double want = Channel(a, s) + t * (Channel(b, s) - Channel(a, s));
        if (std::abs(want - Channel(c, s)) > 3) return false;
    }
    return true;
}

bool Named(uint32_t c) {
    const std::vector<uint32_t>& p = Palette();
    if (std::binary_search(p.begin(), p.end(), c)) return true;
    for (size_t i = 0; i < p.size(); i++)
        for (size_t j = i + 1; j < p.size(); j++)
            if (Between(c, p[i], p[j])) return true;
    return false;
}

uint32_t At(const GalleryPicture& p, size_t i) {
    return (uint32_t{p.rgb[i * 3]} << 16) | (uint32_t{p.rgb[i * 3 + 1]} << 8) | p.rgb[i * 3 + 2];
}

std::string Name(const SheetKey& key) {
    return std::string(key.section ? key.section : "?") + "/" + (key.name ? key.name : "?");
}

bool ClassIs(HWND w, const char* name) {
    const char* cls = mg_GetClassName(w);
    return cls && strcasecmp(cls, name) == 0;
}

bool Shown(HWND w) {
    for (HWND v = w; v && v != HWND_INVALID; v = IsMainWindow(v) ? HWND_INVALID : mg_GetParent(v))
        if (!mg_IsWindowVisible(v)) return false;
    return true;
}

// A control a user fills in: lists, fields, boxes, switches, sliders.
bool IsField(HWND w) {
    for (const char* cls : {"combobox", "sledit", "ipedit", "trackbar", "datetime", "timespin", "monthcalendar"})
        if (ClassIs(w, cls)) return true;
    if (!ClassIs(w, "button")) return false;
    const DWORD kind = GetWindowStyle(w) & BS_TYPEMASK;
    return kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON ||
           kind == BS_3STATE || kind == BS_AUTO3STATE || kind == BS_ONOFF || kind == BS_ONOFF3STATE;
}

Rect InParent(HWND w) {
    Rect r{};
    mg_GetWindowRect(w, &r);
    return r;
}

// Whether a caption (a static showing text) stands left of the field on
// its row: a labelled field of a form.
bool Labelled(HWND page, HWND field) {
    const Rect f = InParent(field);
    for (HWND c = GetNextChild(page, 0); c && c != HWND_INVALID; c = GetNextChild(page, c)) {
        if (c == field || !mg_IsWindowVisible(c) || !ClassIs(c, "static")) continue;
        char text[8] = "";
        mg_GetWindowText(c, text, sizeof text);
        const Rect r = InParent(c);
        const int over = std::min(r.bottom, f.bottom) - std::max(r.top, f.top);
        if (text[0] && r.left < f.left && r.right <= f.left + 8 && over * 2 >= f.bottom - f.top) return true;
    }
    return false;
}

Rect OnScreen(HWND w) {
    Rect r{};
    mg_GetWindowRect(w, &r);
    if (!IsMainWindow(w)) {
        const HWND parent = mg_GetParent(w);
        mg_ClientToScreen(parent, &r.left, &r.top);
        mg_ClientToScreen(parent, &r.right, &r.bottom);
    }
    return r;
}

void Descendants(HWND parent, std::vector<HWND>& out) {
    for (HWND c = GetNextChild(parent, 0); c && c != HWND_INVALID; c = GetNextChild(parent, c)) {
        if (!mg_IsWindowVisible(c)) continue;
        out.push_back(c);
        Descendants(c, out);
    }
}

// The share of a control's box the picture shows in the accent.
double AccentShare(HWND w, const Rect& area, const GalleryPicture& drawn) {
    const uint32_t accent = Rgb(gui_look_pixel(COLOR_SELECTION));
    const Rect r = OnScreen(w);
    long all = 0, blue = 0;
    for (int y = std::max(r.top, area.top); y < std::min(r.bottom, area.bottom); y++)
        for (int x = std::max(r.left, area.left); x < std::min(r.right, area.right); x++) {
            all++;
            blue += At(drawn, static_cast<size_t>(y - area.top) * drawn.width + (x - area.left)) == accent;
        }
    return all ? static_cast<double>(blue) / all : 0;
}

// Whether the window shows a push button a user can click: an enabled
// button with a caption that is not a box or a switch.
bool ShowsAButton(HWND w) {
    std::vector<HWND> all;
    Descendants(w, all);
    for (HWND c : all) {
        char text[8] = "";
        mg_GetWindowText(c, text, sizeof text);
        if (text[0] && ClassIs(c, "button") && !IsField(c) && mg_IsWindowEnabled(c)) return true;
    }
    return false;
}

struct Fact {
    std::string what, sheet, value;
};

// The push buttons of a dialog's button band (their tops inside the band
// "btn_bg_height" high over the client's bottom), left to right, by caption:
// "OK, Cancel"; "no buttons" when it shows none.
std::string BandButtons(HWND dialog) {
    Rect client{};
    mg_GetClientRect(dialog, &client);
    int band = 0;
    gui_res_rect("commons", "btn_bg_height", nullptr, &band, nullptr, nullptr);
    std::vector<std::pair<int, std::string>> found;
    for (HWND c = GetNextChild(dialog, 0); c && c != HWND_INVALID; c = GetNextChild(dialog, c)) {
        if (!mg_IsWindowVisible(c) || !ClassIs(c, "button") || IsField(c)) continue;
        char text[64] = "";
        mg_GetWindowText(c, text, sizeof text);
        const Rect r = InParent(c);
        if (text[0] && r.top >= client.bottom - band) found.push_back({r.left, text});
    }
    std::sort(found.begin(), found.end());
    std::string out;
    for (const auto& [x, text] : found) out += (out.empty() ? "" : ", ") + text;
    return out.empty() ? "no buttons" : out;
}

// A title's kind of text: left-aligned, so that its box starts where its
// text does (a right-aligned range label is not a title).
bool LeftText(HWND w) {
    if (!ClassIs(w, "static")) return false;
    const DWORD kind = GetWindowStyle(w) & SS_TYPEMASK;
    if (kind != SS_LEFT && kind != SS_LEFTALT && kind != SS_SIMPLE && kind != SS_LABEL) return false;
    char text[8] = "";
    mg_GetWindowText(w, text, sizeof text);
    return text[0] != 0;
}

// Whether b stands on a's row: they share at least half of the lower one's height.
bool OnItsRow(const Rect& a, const Rect& b) {
    const int over = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    return over * 2 >= std::min(a.bottom - a.top, b.bottom - b.top);
}

// The field columns of a window's forms (the kit sheets it shows): a row's
// title (a left-aligned text with a field right of it on its row) and where
// the row's value starts (the nearest control right of the title, a field
// or a text that leads it: a range's label, "Slow"). Titles that start at
// one x make a column, whichever sheet of the window holds them (a page and
// its tabs); its values must start at one x too, or the column is ragged.
// A title whose nearest neighbour is a title of another column (a title
// whose x other texts share: the row of a second column, beside a title
// over a stacked field) has no value of its own.
// Each ragged column is told as "titles at x T: values at x A ("title",
// ...), x B (...)".
std::vector<std::string> RaggedColumns(const std::vector<HWND>& sheets) {
    struct Title {
        HWND window;
        Rect box;
        HWND value;
    };
    std::vector<Title> titles;
    std::map<int, int> textsAt;  // a left-aligned text's left -> how many texts start there
    for (HWND sheet : sheets) {
        std::vector<HWND> shown;
        for (HWND c = GetNextChild(sheet, 0); c && c != HWND_INVALID; c = GetNextChild(sheet, c))
            if (mg_IsWindowVisible(c)) shown.push_back(c);
        for (HWND title : shown) {
            if (!LeftText(title)) continue;
            const Rect t = OnScreen(title);
            textsAt[t.left]++;
            bool field = false;
            HWND value = HWND_INVALID;
            Rect v{};
            for (HWND c : shown) {
                const Rect r = OnScreen(c);
                if (c == title || r.left < t.right - 8 || !OnItsRow(t, r)) continue;
                field = field || IsField(c);
                if (value == HWND_INVALID || r.left < v.left) value = c, v = r;
            }
            if (!field) continue;
            titles.push_back({title, t, value});
        }
    }
    // title's left -> value's left -> the titles' texts
    std::map<int, std::map<int, std::vector<std::string>>> columns;
    for (const Title& t : titles) {
        const Rect v = OnScreen(t.value);
        const bool anotherColumn = std::any_of(titles.begin(), titles.end(), [&](const Title& other) {
            return other.window == t.value && textsAt[other.box.left] > 1;
        });
        if (anotherColumn) continue;
        char text[64] = "";
        mg_GetWindowText(t.window, text, sizeof text);
        columns[t.box.left][v.left].push_back(text);
    }
    std::vector<std::string> ragged;
    for (const auto& [x, values] : columns) {
        if (values.size() < 2) continue;
        std::ostringstream out;
        out << "titles at x " << x << ": values at";
        bool first = true;
        for (const auto& [v, texts] : values) {
            out << (first ? " x " : ", x ") << v << " (";
            for (size_t i = 0; i < texts.size(); i++) out << (i ? ", \"" : "\"") << texts[i] << "\"";
            out << ")";
            first = false;
        }
        ragged.push_back(out.str());
    }
    return ragged;
}

// The grid at each screen (app/kit/LOOK.md): a settings page's Apply, the
// left edge of its first field on the screen, the right-hand margin of a
// dialog's button band.
struct Grid {
    Rect apply;  // left, top, width (right), height unchecked: a face may set it
    int field;
};
Grid GridHere() {
    if (IsCvbsOutput(g_CurOutput)) return {Rect{592, 442, 104, 0}, 384};
    return {Rect{1776, 1016, 120, 0}, 616};
}

// Sheets that stood off the grid when the survey learnt to hold it, by
// rule and screen: each to be mended and taken off; nothing may join.
struct OffGrid {
    const char* sheet;
    const char* rule;  // "apply", "field", "close", "primaries" (a picture's name)
    bool small, big;
};
const OffGrid kOffGrid[] = {
    {"storemanagewin/store_advance", "field", true, true},
    {"cameraset_displayset/win_cameraset_displayset", "field", true, true},
    {"vcadetectionset/vcadetectionset", "field", true, true},
    {"encodeset/win_encodeset", "field", true, true},
    {"privacyset/privacyset", "field", true, true},
    {"storemanagewin/store_storemode", "field", true, true},
    {"storemanagewin/store_tab_adapt", "field", true, true},
    {"systemmanagewin_previewset_view/view_apply", "field", true, true},
    // Outside quota mode the storage mode page moves Apply to
    // Copy's place (Copy is hidden there): two places by design.
    {"storemanagewin/store_storemode", "apply", true, true},
    {"sheet_defaultpasswd", "primaries", false, true},
    // Their window words give them no close box, and nothing closes them
    // but their end: the shutdown's progress, which nothing can cancel, and
    // the unlock pattern's set-up, done when a pattern is drawn; so the
    // disks' formatting and the one-touch array's progress, whose disks a
    // cancel half way would leave neither formatted nor as they were.
    {"shutdownhint/win_shutdownhint", "close", true, true},
    {"unlock_set/unlockset_rect", "close", true, true},
    {"formating/win_formating", "close", true, true},
    {"array_onecfging/win_array_onecfging", "close", true, true},
};

bool KnownOffGrid(const std::string& what, const char* rule) {
    const bool small = IsCvbsOutput(g_CurOutput);
    std::string name = what;
    if (name.size() > 8 && name.compare(name.size() - 8, 8, ".720x576") == 0) name.resize(name.size() - 8);
    // A row walked in Chinese for a review keeps its English row's place.
    if (name.size() > 3 && name.compare(name.size() - 3, 3, "_zh") == 0) name.resize(name.size() - 3);
    for (const OffGrid& o : kOffGrid)
        if (name == o.sheet && std::string(rule) == o.rule && (small ? o.small : o.big)) return true;
    return false;
}

}  // namespace

std::string OffPaletteColours(const GalleryPicture& drawn) {
    // Counted a run of one colour at a time: a sheet's picture is mostly long
    // runs, and a step of the map for every pixel was a third of a gallery's
    // time (this file is built without optimisation).
    std::map<uint32_t, int> counts;
    const size_t n = drawn.rgb.size() / 3;
    const uint8_t* bytes = drawn.rgb.data();
    for (size_t i = 0; i < n;) {
        size_t end = i + 1;
        const uint8_t* first = bytes + 3 * i;
        for (const uint8_t* b = bytes + 3 * end; end < n && b[0] == first[0] && b[1] == first[1] && b[2] == first[2];
             b += 3)
            end++;
        counts[At(drawn, i)] += static_cast<int>(end - i);
        i = end;
    }
    const int fair = std::max(64, static_cast<int>(n / 4000));
    std::ostringstream out;
    for (const auto& [colour, count] : counts) {
        if (count < fair || Named(colour)) continue;
        char text[32];
        std::snprintf(text, sizeof text, "%06X:%d", colour, count);
        out << (out.tellp() > 0 ? " " : "") << text;
    }
    return out.str();
}

::testing::AssertionResult LooksOnTheGrid(const std::string& picture, HWND top, const GalleryPicture& drawn) {
    std::vector<Fact> facts;
    HWND open[256];
    const int count = std::min(gui_sheet_list_open(open, 256), 256);
    for (int i = 0; i < count; i++) {
        const SheetDef* def = gui_sheet_def_of(open[i]);
        if (!def || !Shown(open[i])) continue;
        const std::string sheet = Name(def->key);
        Rect client{};
        mg_GetClientRect(open[i], &client);
        // A settings page's Apply: where it stands on the screen (a page
        // may lie in a property sheet of a page: the screen is the one
        // frame they share); a dialog's, or a page's inside a dialog: its
        // margins to the dialog's right and bottom edges. With its size.
        const HWND main = GetMainWindowHandle(open[i]);
        const bool settings = def->kind == SHEET_PAGE && !(GetWindowStyle(main) & STYLE_CAPTION);
        const HWND apply = def->apply ? gui_sheet_ctrl(open[i], def->apply) : HWND_INVALID;
        if (gui_window_valid(apply) && mg_IsWindowVisible(apply) && mg_GetParent(apply) == open[i]) {
            std::ostringstream v;
            if (settings) {
                const Rect a = OnScreen(apply);
                v << "page at " << a.left << "," << a.top;
            } else {
                const Rect a = OnScreen(apply);
                Rect d{};
                mg_GetClientRect(main, &d);
                mg_ClientToScreen(main, &d.left, &d.top);
                mg_ClientToScreen(main, &d.right, &d.bottom);
                v << "dialog right " << d.right - a.right << " bottom " << d.bottom - a.bottom;
            }
            const Rect a = InParent(apply);
            v << " " << a.right - a.left << "x" << a.bottom - a.top;
            facts.push_back({"apply", sheet, v.str()});
        }
        // A settings page's first field: the left one of its top row, where
        // it stands on the screen.
        if (settings && def->apply) {
            HWND first = HWND_INVALID;
            Rect best{};
            for (HWND c = GetNextChild(open[i], 0); c && c != HWND_INVALID; c = GetNextChild(open[i], c)) {
                if (!mg_IsWindowVisible(c) || !IsField(c) || !Labelled(open[i], c)) continue;
                const Rect r = InParent(c);
                if (first == HWND_INVALID || r.top < best.top - 4 || (r.top <= best.top + 4 && r.left < best.left))
                    first = c, best = r;
            }
            if (first != HWND_INVALID) facts.push_back({"field", sheet, std::to_string(OnScreen(first).left)});
        }
        // A dialog's button band: where its right-hand button stands, its
        // margins to the dialog's right and bottom edges, and its size.
        if (IsMainWindow(open[i])) {
            HWND last = HWND_INVALID;
            Rect lr{};
            for (const SheetCtrl& row : def->ctrls) {
                const int place = row.place >= 0 ? static_cast<int>(row.place) : static_cast<int>(row.key.place);
                const HWND c = gui_sheet_ctrl(open[i], row.id);
                if (place != PLACE_BUTTON_ROW || !gui_window_valid(c) || !mg_IsWindowVisible(c) ||
                    mg_GetParent(c) != open[i])
                    continue;
                const Rect r = InParent(c);
                if (last == HWND_INVALID || r.right > lr.right) last = c, lr = r;
            }
            if (last != HWND_INVALID) {
                std::ostringstream v;
                v << "right " << client.right - lr.right << " bottom " << client.bottom - lr.bottom << " "
                  << lr.right - lr.left << "x" << lr.bottom - lr.top;
                facts.push_back({"band", sheet, v.str()});
            }
        }
        // The band's order, in every sheet that has one (a dialog, a tab
        // of a dialog): left to right, its confirming (primary) button
        // first and its Cancel or Close at the right end; the left-hand
        // group (Copy, Delete), in the band's first quarter, stands apart.
        {
            Rect sc{};
            mg_GetClientRect(open[i], &sc);
            std::vector<std::pair<int, int>> band;  // left, 0 primary / 1 other / 2 closing
            for (const SheetCtrl& row : def->ctrls) {
                const int place = row.place >= 0 ? static_cast<int>(row.place) : static_cast<int>(row.key.place);
                const HWND c = gui_sheet_ctrl(open[i], row.id);
                if (place != PLACE_BUTTON_ROW || !gui_window_valid(c) || !mg_IsWindowVisible(c) ||
                    mg_GetParent(c) != open[i] || (row.style & BS_TYPEMASK) != BS_PUSHBUTTON)
                    continue;
                const Rect r = InParent(c);
                if (r.left < sc.right / 4) continue;
                const std::string key = row.key.name ? row.key.name : "";
                const auto endsWith = [&key](const char* end) {
                    const size_t n = strlen(end);
                    return key.size() >= n && key.compare(key.size() - n, n, end) == 0;
                };
                const bool closes = row.id == IDCANCEL || endsWith("cancel") || endsWith("close");
                band.push_back({r.left, closes ? 2 : row.look == LOOK_PUSH_PRIMARY ? 0 : 1});
            }
            std::sort(band.begin(), band.end());
            for (size_t b = 1; b < band.size(); ++b)
                if (band[b].second == 0 || band[b - 1].second == 2) {
                    facts.push_back({"band order", sheet, ""});
                    break;
                }
        }
        // A dialog: whether its caption bar has the close box, and, where
        // it has none, whether a button of its own closes it: a pointer
        // must find a way out of every dialog.
        if (IsMainWindow(open[i]) && (GetWindowStyle(open[i]) & STYLE_CAPTION)) {
            const bool box = !(GetWindowExStyle(open[i]) & EXSTYLE_NOCLOSEBOX);
            facts.push_back({"dialog", sheet, box ? "close box" : "no close box"});
            if (!box && !ShowsAButton(open[i])) facts.push_back({"no way out", sheet, ""});
            facts.push_back({"shell", sheet, std::string(box ? "close box" : "no close box") + "; " + BandButtons(open[i])});
        }
    }
    // The field columns of each window's forms: a page and its tabs, a dialog.
    std::map<HWND, std::vector<HWND>> windows;
    std::map<HWND, std::string> names;
    for (int i = 0; i < count; i++) {
        const SheetDef* def = gui_sheet_def_of(open[i]);
        if (!def || !Shown(open[i])) continue;
        const HWND main = GetMainWindowHandle(open[i]);
        windows[main].push_back(open[i]);
        if (!names.count(main) || open[i] == main) names[main] = Name(def->key);
    }
    for (const auto& [main, sheets] : windows)
        for (const std::string& column : RaggedColumns(sheets)) facts.push_back({"ragged", names[main], column});
    // The primary buttons the picture shows: enabled buttons with a caption
    // (not boxes or switches, whose checked glyph is the accent too) drawn
    // mostly in the accent.
    Rect area{};
    mg_GetWindowRect(top, &area);
    std::vector<HWND> all;
    Descendants(top, all);
    int primaries = 0;
    std::ostringstream which;
    for (HWND c : all) {
        char text[64] = "";
        mg_GetWindowText(c, text, sizeof text);
        if (!text[0] || !(ClassIs(c, "containerbts") || (ClassIs(c, "button") && !IsField(c))) ||
            !mg_IsWindowEnabled(c) || AccentShare(c, area, drawn) < 0.5)
            continue;
        which << (primaries++ ? ", " : "") << "\"" << text << "\"";
    }
    facts.push_back({"primaries", "", std::to_string(primaries) + (primaries ? " " + which.str() : "")});
    facts.push_back({"offpalette", "", OffPaletteColours(drawn)});

    // The rules: settings pages' Apply at the one place, their first field
    // at the one left edge, at most one primary button in a picture.
    const Grid grid = GridHere();
    std::ostringstream off;
    for (const Fact& f : facts) {
        if (f.what == "apply" && f.value.rfind("page at ", 0) == 0) {
            int x = 0, y = 0, w = 0, h = 0;
            if (std::sscanf(f.value.c_str(), "page at %d,%d %dx%d", &x, &y, &w, &h) == 4 &&
                (x != grid.apply.left || y != grid.apply.top || w != grid.apply.right) &&
                !KnownOffGrid(f.sheet, "apply"))
                off << " " << f.sheet << "'s Apply at " << x << "," << y << " " << w << " wide, not at "
                    << grid.apply.left << "," << grid.apply.top << " " << grid.apply.right << " wide;";
        } else if (f.what == "field" && std::atoi(f.value.c_str()) != grid.field && !KnownOffGrid(f.sheet, "field")) {
            off << " " << f.sheet << "'s first field at x " << f.value << ", not " << grid.field << ";";
        } else if (f.what == "ragged") {
            off << " " << f.sheet << "'s field column is ragged, " << f.value << ";";
        } else if (f.what == "band order") {
            off << " " << f.sheet << "'s button band is not in the one order (the confirming button first, Cancel or"
                << " Close at the right end);";
        } else if (f.what == "no way out" && !KnownOffGrid(f.sheet, "close")) {
            off << " " << f.sheet << " has neither its caption's close box nor a button to close it;";
        } else if (f.what == "primaries" && std::atoi(f.value.c_str()) > 1 && !KnownOffGrid(picture, "primaries")) {
            off << " " << f.value << " primary buttons;";
        }
    }

    if (const char* file = std::getenv("NVR_LOOK_SURVEY"); file && *file) {
        std::ostringstream lines;
        for (const Fact& f : facts) lines << picture << "\t" << f.what << "\t" << f.sheet << "\t" << f.value << "\n";
        std::ofstream(file, std::ios::app) << lines.str();
    }
    const std::string bad = off.str();
    if (bad.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << picture << " stands off the grid (app/kit/LOOK.md):" << bad;
}
