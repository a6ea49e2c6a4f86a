// The control dump of the sheet walks: see control_dump.h.
#include "app_support/control_dump.h"

#include <sys/stat.h>

#include <cstdio>
#include <sstream>

#include "app/kit/sheet.h"
#include "app_support/created_words.h"
#include "element_colors.h"
#include "gal.h"
#include "rect.h"
#include "resource.h"
#include "support/source_tree.h"
#include "window.h"
#include "window_attributes.h"

namespace {

struct RowOfControl {
    const char* key = "";
    const char* section = "";
    bool placed = false;  // the control stands at its key's place
};

// The table row of the nearest kit sheet that made control (its caption and
// place), or an empty one when no row of that table names its id.
RowOfControl RowOf(HWND control, const SheetDef** made) {
    const int id = mg_GetDlgCtrlID(control);
    for (HWND w = mg_GetParent(control); w && w != HWND_INVALID; w = mg_GetParent(w)) {
        const SheetDef* def = gui_sheet_def_of(w);
        if (!def) continue;
        *made = def;
        // Id 0 is every nameless control's: only the sheet's own child of
        // that id can be its row's.
        if (id == 0 && mg_GetParent(control) != w) return {};
        // The rows of this id; of several (captions of id 0), the one whose
        // key's place the control stands at.
        RowOfControl first{}, placed{};
        Rect at{};
        mg_GetWindowRect(control, &at);
        auto consider = [&](const SheetKey& key) {
            if (!*first.key) first = {key.name, key.section};
            CtrlResInfo* info = nullptr;
            if (!*placed.key && GetCtrlResInfo(key.section, key.name, &info) && info && info->x == at.left &&
                info->y == at.top)
                placed = {key.name, key.section, true};
        };
        for (const SheetCtrl& row : def->ctrls) {
            if (row.id == id && row.key.name) consider(row.key);
            if (row.label.name && row.labelId == id) consider(row.label);
            if (row.split && row.id + 256 == id && row.key.name) consider(row.key);
        }
        return *placed.key ? placed : first;
    }
    return {};
}

// The sections a sheet's controls come from: its own (its caption and
// rectangle) and those of its rows, in order, once each.
std::string SectionsOf(const SheetDef* def) {
    if (!def) return "";
    std::string out = def->key.section ? def->key.section : "";
    for (const SheetCtrl& row : def->ctrls) {
        const char* s = row.key.section ? row.key.section : row.label.section;
        if (!s || !*s) continue;
        if (("," + out + ",").find("," + std::string(s) + ",") != std::string::npos) continue;
        out += (out.empty() ? "" : ",") + std::string(s);
    }
    return out;
}

std::string Field(const char* text) {
    std::string out(text ? text : "");
    for (char& c : out)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    return out;
}

std::string Colour(uint32_t pixel) {
    if (!g_ScreenSurface) return "-";
    uint8_t r = 0, g = 0, b = 0;
    GalPixel2RGB(g_ScreenSurface->format, pixel, &r, &g, &b);
    char text[16];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", r, g, b);
    return text;
}

// The colours control draws with: its text by state (its own element
// colours, else the configuration's), its background and its background
// element.
std::string Colours(HWND control) {
    return Colour(GetWindowElementColorEx(control, WEC_FC_CONTROL_NORMAL)) + '\t' +
           Colour(GetWindowElementColorEx(control, WEC_FC_CONTROL_HILITE)) + '\t' +
           Colour(GetWindowElementColorEx(control, WEC_FC_CONTROL_DISABLED)) + '\t' +
           Colour(GetWindowElementColorEx(control, WEC_FC_CONTROL_SELECTED)) + '\t' + Colour(GetWindowBkColor(control)) +
           '\t' + Colour(GetWindowElementColorEx(control, WEC_BKC_CONTROL_NORMAL));
}

void DumpTree(std::ostringstream& out, HWND window, int depth) {
    for (HWND child = GetNextChild(window, 0); child && child != HWND_INVALID; child = GetNextChild(window, child)) {
        const SheetDef* def = nullptr;
        const RowOfControl row = RowOf(child, &def);
        char text[256] = "";
        mg_GetWindowText(child, text, sizeof text);
        DWORD style = 0, ex = 0;
        const bool recorded = CreatedWords(child, &style, &ex);
        char words[64];
        std::snprintf(words, sizeof words, "0x%08x\t0x%08x", static_cast<unsigned>(recorded ? style : GetWindowStyle(child)),
                      static_cast<unsigned>(recorded ? ex : GetWindowExStyle(child)));
        // A control no row names (a sheet's own step made it): the layout key
        // looked up for it, marked "~".
        std::string section = row.section, key = row.key;
        std::string lookedSection, lookedKey;
        // So is one that a row of the same id names but that stands
        // elsewhere, made from another key (a row a device's ability puts in
        // that row's place).
        const bool looked = CreatedFromKey(child, &lookedSection, &lookedKey);
        if (looked && (key.empty() || (!row.placed && lookedKey != key && lookedSection == row.section))) {
            section = lookedSection;
            key = "~" + lookedKey;
        }
        if (section.empty() && def && def->key.section) section = def->key.section;
        out << depth << '\t' << mg_GetDlgCtrlID(child) << '\t' << Field(mg_GetClassName(child)) << '\t' << words
            << '\t' << Field(section.c_str()) << '\t' << Field(key.c_str()) << '\t' << Field(text) << '\t'
            << SectionsOf(def) << '\t' << Colours(child) << '\n';
        DumpTree(out, child, depth + 1);
    }
    for (HWND hosted = GetFirstHosted(window); hosted && hosted != HWND_INVALID; hosted = GetNextHosted(window, hosted))
        DumpTree(out, hosted, depth + 1);
}

std::string g_row_picture;  // the walk row whose steps are dumped, "" outside a walk

}  // namespace

void DumpControls(const std::string& picture, HWND sheet) {
    const std::string dir = BinaryDir() + "/control_dump";
    mkdir(dir.c_str(), 0755);
    std::ostringstream out;
    const SheetDef* def = gui_sheet_def_of(sheet);
    out << "#sheet\t" << Field(def && def->key.section ? def->key.section : "") << '\n';
    DumpTree(out, sheet, 0);
    ForgetLayoutLookup();
    if (FILE* f = std::fopen((dir + "/" + picture + ".tsv").c_str(), "w")) {
        std::fputs(out.str().c_str(), f);
        std::fclose(f);
    }
}

std::string ControlRowKey(HWND control) {
    const SheetDef* def = nullptr;
    const RowOfControl row = RowOf(control, &def);
    return *row.key ? std::string(row.section) + "/" + row.key : std::string();
}

void BeginViewSteps(const std::string& picture) { g_row_picture = picture; }

void EndViewSteps() { g_row_picture.clear(); }

void DumpViewStep(HWND sheet, const char* step) {
    if (g_row_picture.empty() || !sheet || sheet == HWND_INVALID) return;
    DumpControls(g_row_picture + "+" + step, sheet);
}
