// The survey of the kit's sheets: see sheet_survey.h.
#include "app_support/sheet_survey.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <mutex>
#include <cstring>
#include <set>
#include <sstream>
#include <vector>

#include "app_support/caption_languages.h"
#include "app_support/frame_gui_support.h"
#include "app/kit/sheet_widgets.h"
#include "button.h"
#include "combobox.h"
#include "control_helpers.h"
#include "dc.h"
#include "edit.h"
#include "listview.h"
#include "message.h"
#include "message_box.h"
#include "outputs.h"
#include "paint.h"
#include "resource.h"
#include "static.h"
#include "text.h"
#include "trackbar.h"
#include "window.h"
#include "toolkit/controls/listview_internal.h"
#include "toolkit/window/window_internal.h"
#include "window_attributes.h"

namespace {

// Whether control is window or lies inside it.
bool IsChildOf(HWND window, HWND control) {
    for (HWND w = control; w && w != HWND_INVALID; w = mg_GetParent(w))
        if (w == window) return true;
    return false;
}

std::string Name(const SheetKey& key) {
    return std::string(key.section ? key.section : "(null)") + "/" + (key.name ? key.name : "(null)");
}

std::string Text(HWND control) {
    char text[1024] = "";
    mg_GetWindowText(control, text, sizeof text);
    return text;
}

// The room a control leaves its text, and whether the text wraps in it;
// false for a control that shows no text of its own.
// The table's rows with each labelled field's caption as a row of its own,
// just before its control, as the kit makes them.
std::vector<SheetCtrl> RowsWithLabels(const SheetDef& def) {
    std::vector<SheetCtrl> rows;
    for (const SheetCtrl& row : def.ctrls) {
        if (row.label.name) rows.push_back(SheetCtrl{row.label, row.labelId, "static", ST_FIELD_TITLE, row.labelEx});
        rows.push_back(row);
    }
    return rows;
}

bool TextRoom(HWND control, const SheetCtrl& row, Rect* room, bool* wraps) {
    Rect client{};
    mg_GetClientRect(control, &client);
    *room = client;
    *wraps = false;
    const DWORD style = GetWindowStyle(control), ex = GetWindowExStyle(control);
    if (strcasecmp(row.cls, "static") == 0) {
        const DWORD kind = style & SS_TYPEMASK;
        if (kind == SS_FRAMEDTEXT) {
            room->left += 8, room->right -= 8;
            *wraps = !(ex & SS_EX_ELLIPSIS);
            return true;
        }
        if (kind == SS_SIMPLE || kind == SS_LABEL || kind == SS_FRAMEDLABEL) return true;
        if (kind == SS_LEFT || kind == SS_CENTER || kind == SS_RIGHT || kind == SS_LEFTALT) {
            *wraps = !(ex & SS_EX_ELLIPSIS);
            return true;
        }
        return false;  // pictures, frames, blocks
    }
    if (strcasecmp(row.cls, "button") == 0) {
        const DWORD kind = style & BS_TYPEMASK, cap = style & BS_CAPMASK;
        if (cap == BS_CAP_IMAGE || cap == BS_CAP_IMAGEFLAG || (style & BS_LAYOUTMASK) == BS_LAYOUT_NOCAPTION ||
            kind == BS_ARROWBUTTON)
            return false;
        // The caption's box of the button's layout.
        *room = Rect{2, 2, client.right - 1, client.bottom - 1};
        if (cap == BS_CAP_RIGHTGAP) room->right = client.right - 18;
        int cell = 0;
        if (kind == 2 || kind == 3 || kind == 12 || kind == 4 || kind == 9) {
            const Bitmap* sheet = GetStockBitmapOfOutput(kind == 4 || kind == 9 ? "radiobutton" : "checkbox",
                                                         g_CurOutput, -1, -1);
            cell = sheet ? static_cast<int>(sheet->bmWidth) / 2 : 0;
        } else if (kind == 5 || kind == 6) {
            cell = 16;
        }
        if (cell) room->left = (style & BS_FRAMED) ? 6 + cell + 2 : 2 + cell;
        // A picture button draws its picture at the picture's own size,
        // centred, and its caption on it: the caption has the picture's
        // room, not the window's. Push faces are drawn as high as their
        // picture where they are not stretched (the main screen).
        const WindowStateBitmap* slots = WinRecord(control)->stateBitmaps;
        const auto* data = reinterpret_cast<const ButtonData*>(WinRecord(control)->addData2);
        if (kind == BS_IMAGEBUTTON && (style & BS_LAYOUTMASK) != BS_LAYOUT_IMAGE_B && !slots[0].data) {
            const auto* face = static_cast<const Bitmap*>(slots[0].bitmap ? slots[0].bitmap : data ? data->image : nullptr);
            if (face) {
                const int fw = static_cast<int>(face->bmWidth), fh = static_cast<int>(face->bmHeight);
                const Rect drawn{(client.right - fw) / 2, (client.bottom - fh) / 2, (client.right - fw) / 2 + fw,
                                 (client.bottom - fh) / 2 + fh};
                room->left = std::max(room->left, drawn.left), room->right = std::min(room->right, drawn.right);
                room->top = std::max(room->top, drawn.top), room->bottom = std::min(room->bottom, drawn.bottom);
            }
        } else if ((kind == BS_PUSHBUTTON || kind == BS_FACEPUSHBUTTON) && !(style & BS_PLAINFACE) &&
                   g_CurOutput == g_MainOutput) {
            const Bitmap* face = kind == BS_PUSHBUTTON && slots[0].data ? reinterpret_cast<const Bitmap*>(slots[0].data)
                                                                        : GetStockBitmapOfOutput("pushbutton", g_CurOutput, 0, 0);
            if (face) room->bottom = std::min(room->bottom, static_cast<int>(face->bmHeight) - 1);
        }
        return true;
    }
    return false;
}

// Whether text fits room in the control's font; its size into *need.
bool Fits(HWND control, const std::string& text, const Rect& room, bool wraps, Size* need) {
    const HDC dc = GetClientDC(control);
    if (!dc) return false;
    LogFont* old = SelectCtrlFontByStyle(control, dc);
    const int w = room.right - room.left, h = room.bottom - room.top;
    bool fits;
    if (wraps) {
        Rect box{0, 0, w, 100000};
        DrawTextEx2(dc, text.c_str(), -1, &box, 0, DT_WORDBREAK | DT_CALCRECT, nullptr);
        *need = Size{box.right - box.left, box.bottom - box.top};
    } else {
        GetTextExtent(dc, text.c_str(), -1, need);
    }
    fits = need->cx <= w && need->cy <= h;
    if (old) SelectFont(dc, old);
    mg_ReleaseDC(dc);
    return fits;
}

// A record's worth of bytes for the fields' values.
size_t RecordBytes(const SheetDef& def) {
    size_t bytes = def.recordSize;
    for (const SheetBinding& b : def.fields) bytes = std::max(bytes, static_cast<size_t>(b.field.offset + b.field.size));
    return bytes;
}

void PutNumber(std::vector<uint8_t>& record, const SheetField& f, int64_t v) {
    uint8_t* p = record.data() + f.offset;
    switch (f.type) {
        case FIELD_I8: case FIELD_U8: { const uint8_t x = static_cast<uint8_t>(v); std::memcpy(p, &x, 1); break; }
        case FIELD_I16: case FIELD_U16: { const uint16_t x = static_cast<uint16_t>(v); std::memcpy(p, &x, 2); break; }
        case FIELD_I32: case FIELD_U32: { const uint32_t x = static_cast<uint32_t>(v); std::memcpy(p, &x, 4); break; }
        case FIELD_TEXT: break;
    }
}

// A value each field's control can hold, inside its range.
std::vector<uint8_t> SampleRecord(const SheetDef& def, HWND sheet) {
    std::vector<uint8_t> record(RecordBytes(def), 0);
    for (const SheetBinding& b : def.fields) {
        const HWND control = gui_sheet_ctrl(sheet, b.id);
        switch (b.show) {
            case SHOW_POSITION:
            case SHOW_NUMBER: {
                const bool ranged = b.range.min || b.range.max;
                PutNumber(record, b.field, ranged ? b.range.min + (b.range.max - b.range.min) / 2 : 7);
                break;
            }
            case SHOW_CHECK:
            case SHOW_CHECK_INVERTED:
                PutNumber(record, b.field, 1);
                break;
            case SHOW_ITEM_VALUE: {
                // A value the list holds: the one it shows, or 0 when it
                // shows none yet (a page not loaded since it was made).
                const LRESULT shown =
                    gui_window_valid(control) ? mg_SendMessage(control, COMBOBOX_GETSELECTED, 0, 0) : 0;
                PutNumber(record, b.field, shown < 0 ? 0 : shown);
                break;
            }
            case SHOW_TEXT:
            case SHOW_NAME: {
                const size_t room = b.field.size - 1;
                const size_t limit = b.range.max > 0 ? std::min(room, static_cast<size_t>(b.range.max)) : room;
                const std::string text = std::string("Ab1").substr(0, std::min<size_t>(3, limit));
                std::memcpy(record.data() + b.field.offset, text.data(), text.size());
                break;
            }
        }
    }
    return record;
}

}  // namespace

::testing::AssertionResult SheetKeysPresent(const SheetDef& def) {
    std::vector<std::string> missing;
    CtrlResInfo* info = nullptr;
    auto need = [&](const SheetKey& key) {
        if (!key.section || !key.name || !GetCtrlResInfo(key.section, key.name, &info)) missing.push_back(Name(key));
    };
    need(def.key);
    for (const SheetCtrl& row : RowsWithLabels(def)) need(row.key);
    for (const SheetBinding& b : def.fields)
        if (b.caption.name) need(b.caption);
    for (int i = 0; i < def.pictureCount; i++) {
        Bitmap b{};
        if (!GetResBitmap(def.pictureKeys[i].section, def.pictureKeys[i].name, &b))
            missing.push_back("bitmap " + std::string(def.pictureKeys[i].section) + "/" + def.pictureKeys[i].name);
    }
    if (missing.empty()) return ::testing::AssertionSuccess();
    std::ostringstream out;
    out << "keys missing on the " << (IsCvbsOutput(g_CurOutput) ? "720x576" : "1920x1080") << " screen:";
    for (const std::string& m : missing) out << " " << m;
    return ::testing::AssertionFailure() << out.str();
}

namespace {

// Sections whose 720x576 layout is still the big screen's scaled down where
// that screen's text does not fit it. Every
// section has been laid out for the small screen (tools/gen_layout.py:
// "small", "/ x y w h"), so the list is empty; nothing may join it.
constexpr std::initializer_list<const char*> kNotYetLaidOutSmall = {};

// Controls that still cut their captions with "...", or draw them past
// their picture, found when the check learnt to see it: by key, at the
// screen where they do. Each is to be given room and taken off; nothing
// may join the list.
struct StillCut {
    const char* key;
    bool small, big;  // at 720x576, at 1920x1080
};
const StillCut kStillCut[] = {
};

struct KnownFault {
    const char* where;
    const char* check;
    bool small, big;  // at 720x576, at 1920x1080
};
const KnownFault kKnownFaults[] = {};

bool StillCutHere(const SheetKey& key) {
    const bool small = IsCvbsOutput(g_CurOutput);
    for (const StillCut& c : kStillCut)
        if (Name(key) == c.key && (small ? c.small : c.big)) return true;
    return false;
}

bool SectionNotYetLaidOutSmall(const SheetKey& key) {
    if (!IsCvbsOutput(g_CurOutput) || !key.section) return false;
    for (const char* section : kNotYetLaidOutSmall)
        if (strcasecmp(section, key.section) == 0) return true;
    return false;
}

// The texts a paint shortened with "...", by the window that drew them.
struct Shortened {
    HWND window;
    std::string text;
    int width, needed;
};
std::mutex g_shortenedLock;
std::vector<Shortened>* g_shortened = nullptr;

void NoteShortened(HWND window, const char* text, int len, int width, int needed) {
    const std::lock_guard<std::mutex> hold(g_shortenedLock);
    if (g_shortened) g_shortened->push_back({window, std::string(text, static_cast<size_t>(len)), width, needed});
}

// Every text the sheet and its controls shorten as they paint now: each
// control cuts with "..." what does not fit the room it gives it (a tab, a
// list's column head, a tree's row, a button's face), room the window's own
// size does not show.
std::vector<Shortened> ShortenedWhenPainted(HWND sheet) {
    std::vector<Shortened> seen;
    {
        const std::lock_guard<std::mutex> hold(g_shortenedLock);
        g_shortened = &seen;
    }
    const TextOmittedHook old = SetTextOmittedHook(NoteShortened);
    UpdateWindowNow(sheet);
    SetTextOmittedHook(old);
    const std::lock_guard<std::mutex> hold(g_shortenedLock);
    g_shortened = nullptr;
    return seen;
}

// Whether a text a window shortened is a caption: list boxes' items and
// list views' cells are the device's data (names of any length, shown
// whole in a tip or a wider view), but a list view's column heads are
// captions, and so is a cell of the device's own words (a state, a type,
// a date it formats: caption_languages.h).
bool IsCaption(HWND window, const std::string& text) {
    const char* cls = mg_GetClassName(window);
    if (!cls) return true;
    if (strcasecmp(cls, "listbox") == 0) return false;
    if (strcasecmp(cls, "listview") != 0) return true;
    if (DeviceWords(text)) return true;
    const int columns = static_cast<int>(mg_SendMessage(window, LISTVIEW_GETCOLUMNCOUNT, 0, 0));
    for (int i = 0; i < columns; i++) {
        char head[256] = "";
        ListViewColumnInfo info{};
        info.nCols = i;
        info.pszHeadText = head;
        info.nTextMax = sizeof head;
        mg_SendMessage(window, LISTVIEW_GETCOLUMN, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&info));
        if (text == head) return true;
    }
    return false;
}

// Whether a list view shortened the text only at its view's right edge: its
// column runs past the view (the list scrolls sideways) and holds the text
// whole, where the user scrolls to it.
bool CutByTheViewEdge(const Shortened& s) {
    const char* cls = mg_GetClassName(s.window);
    const ListViewRecord* rec = cls && strcasecmp(cls, "listview") == 0 ? LvRecord(s.window) : nullptr;
    if (!rec) return false;
    Rect client{};
    mg_GetClientRect(s.window, &client);
    const int contX = rec->sv.scrdata.nContX;
    for (const ListViewColumn* col = rec->columnsFirst; col; col = col->next) {
        const int left = col->x - contX, right = left + col->width;
        if (left < client.right && right - 16 > client.right && s.width <= client.right - left - 16 &&
            s.needed <= col->width - 32)
            return true;
    }
    return false;
}

// Whom a text drawn in window belongs to: the row of def whose control is
// window or holds it (*row), the sheet itself for a window made outside
// its table (*row null); false when window lies in another kit sheet
// inside this one, whose own survey measures it.
bool OwnerOf(const SheetDef& def, const std::vector<SheetCtrl>& rows, HWND sheet, HWND window, const SheetCtrl** row) {
    *row = nullptr;
    for (HWND w = window; w && w != HWND_INVALID && w != sheet; w = mg_GetParent(w)) {
        for (const SheetCtrl& r : rows)
            if (gui_sheet_ctrl(sheet, r.id) == w) {
                *row = &r;
                return true;
            }
        if (gui_sheet_def_of(w)) return false;
    }
    return true;
}

}  // namespace

::testing::AssertionResult SheetCaptionsFit(const SheetDef& def, HWND sheet) {
    std::ostringstream out;
    const std::vector<SheetCtrl> rows = RowsWithLabels(def);
    for (const SheetCtrl& row : rows) {
        const HWND control = gui_sheet_ctrl(sheet, row.id);
        if (!gui_window_valid(control) || SectionNotYetLaidOutSmall(row.key) || StillCutHere(row.key)) continue;
        const std::string text = Text(control);
        Rect room{};
        bool wraps = false;
        if (text.empty() || !TextRoom(control, row, &room, &wraps)) continue;
        Size need{};
        if (!Fits(control, text, room, wraps, &need))
            out << " " << Name(row.key) << " \"" << Readable(text) << "\" needs " << need.cx << "x" << need.cy << ", has "
                << room.right - room.left << "x" << room.bottom - room.top << ";";
    }
    std::set<std::string> told;
    for (const Shortened& s : ShortenedWhenPainted(sheet)) {
        if (!IsChildOf(sheet, s.window) || !mg_IsWindowVisible(s.window) || !IsCaption(s.window, s.text) ||
            CutByTheViewEdge(s))
            continue;
        const SheetCtrl* row = nullptr;
        if (!OwnerOf(def, rows, sheet, s.window, &row)) continue;
        const SheetKey& key = row ? row->key : def.key;
        if (SectionNotYetLaidOutSmall(key) || SectionNotYetLaidOutSmall(def.key) || StillCutHere(key)) continue;
        std::ostringstream one;
        one << " " << Name(key);
        if (!row && s.window != sheet) one << " (control " << mg_GetDlgCtrlID(s.window) << ")";
        one << " \"" << Readable(s.text) << "\" needs " << s.needed << " pixels, cut with \"...\" to " << s.width << ";";
        if (told.insert(one.str()).second) out << one.str();
    }
    const std::string bad = out.str();
    if (bad.empty()) return ::testing::AssertionSuccess();
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    failure << "captions that do not fit on the " << (IsCvbsOutput(g_CurOutput) ? "720x576" : "1920x1080")
            << " screen:" << bad;
    if (IsCvbsOutput(g_CurOutput))
        failure << " (give the section room in its layout.txt: \"small PERCENT\" for a dialog, \"/ x y w h\" "
                   "for a key; tools/gen_layout.py)";
    return failure;
}

namespace {

bool Inside(const Rect& inner, const Rect& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

std::string Where(const Rect& r) {
    std::ostringstream out;
    out << r.left << "," << r.top << " " << r.right - r.left << "x" << r.bottom - r.top;
    return out.str();
}

}  // namespace

::testing::AssertionResult SheetInsideItsPage(const SheetDef& def, HWND sheet) {
    std::ostringstream out;
    // The sheet in its parent's client area (a page in its property sheet),
    // or on the screen (a main window: its rectangle is the screen's).
    Rect at{}, room{};
    mg_GetWindowRect(sheet, &at);
    const HWND parent = mg_GetParent(sheet);
    if (IsMainWindow(sheet) || !gui_window_valid(parent)) {
        ScreenSize screen{};
        GetScreenExtentEx(g_CurOutput, &screen);
        room = Rect{0, 0, screen.cx, screen.cy};
    } else {
        mg_GetClientRect(parent, &room);
    }
    if (!Inside(at, room)) out << " the sheet at " << Where(at) << " runs past " << Where(room) << ";";
    Rect page{};
    mg_GetClientRect(sheet, &page);
    // A page's margin on the right is its Apply's, or, where Apply stands
    // in a button band (a tab of a dialog), the band's right end: its
    // Cancel stands right of Apply.
    Rect content = page;
    const HWND apply = def.apply ? gui_sheet_ctrl(sheet, def.apply) : HWND_INVALID;
    if (def.kind == SHEET_PAGE && gui_window_valid(apply) && mg_GetParent(apply) == sheet &&
        mg_IsWindowVisible(apply)) {
        Rect a{};
        mg_GetWindowRect(apply, &a);
        for (const SheetCtrl& row : def.ctrls) {
            const int place = row.place >= 0 ? static_cast<int>(row.place) : static_cast<int>(row.key.place);
            const HWND b = gui_sheet_ctrl(sheet, row.id);
            Rect r{};
            if (place == PLACE_BUTTON_ROW && gui_window_valid(b) && mg_GetParent(b) == sheet &&
                mg_IsWindowVisible(b) && mg_GetWindowRect(b, &r) && r.top == a.top)
                a.right = std::max(a.right, r.right);
        }
        content.right = std::min(content.right, a.right);
    }
    for (const SheetCtrl& row : RowsWithLabels(def)) {
        const HWND control = gui_sheet_ctrl(sheet, row.id);
        // A control inside another (a scrolled view, a container) is that
        // one's to hold; a hidden one is not seen.
        if (!gui_window_valid(control) || mg_GetParent(control) != sheet || !mg_IsWindowVisible(control)) continue;
        Rect r{};
        mg_GetWindowRect(control, &r);
        if (r.right <= r.left || r.bottom <= r.top) continue;
        if (!Inside(r, page))
            out << " " << Name(row.key) << " at " << Where(r) << " runs past the page's " << Where(page) << ";";
        else if (!Inside(r, content))
            out << " " << Name(row.key) << " at " << Where(r) << " runs past the page's margin (Apply's right edge, "
                << content.right << ");";
    }
    const std::string bad = out.str();
    if (bad.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Name(def.key) << " on the "
                                         << (IsCvbsOutput(g_CurOutput) ? "720x576" : "1920x1080")
                                         << " screen:" << bad;
}

::testing::AssertionResult SheetNotAStub(const SheetDef& def, HWND sheet) {
    std::ostringstream out;
    int x = 0, y = 0, w = 0, h = 0;
    Rect at{};
    mg_GetWindowRect(sheet, &at);
    // A window placed by its key: a page is sized by its property sheet.
    // A window of no area shows nothing: the sheet made empty on an output
    // it is not shown on (the login's second screen).
    if (at.right <= at.left || at.bottom <= at.top) return ::testing::AssertionSuccess();
    if (IsMainWindow(sheet) && def.key.section && def.key.name &&
        gui_res_rect(def.key.section, def.key.name, &x, &y, &w, &h) && w > 0 && h > 0 &&
        (at.right - at.left < w * 3 / 4 || at.bottom - at.top < h * 3 / 4))
        out << " a " << at.right - at.left << "x" << at.bottom - at.top << " window where its layout gives " << w
            << "x" << h << ";";
    int made = 0;
    for (const SheetCtrl& row : def.ctrls) made += gui_window_valid(gui_sheet_ctrl(sheet, row.id)) ? 1 : 0;
    if (def.ctrls.count && !made && !GetNextChild(sheet, 0))
        out << " none of its " << def.ctrls.count << " rows made;";
    const std::string bad = out.str();
    if (bad.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Name(def.key) << " is a stub on the "
                                         << (IsCvbsOutput(g_CurOutput) ? "720x576" : "1920x1080") << " screen:" << bad;
}

::testing::AssertionResult SheetButtonBandClear(const SheetDef& def, HWND sheet) {
    std::vector<HWND> band;
    for (const SheetCtrl& row : def.ctrls) {
        const int place = row.place >= 0 ? static_cast<int>(row.place) : static_cast<int>(row.key.place);
        const HWND control = gui_sheet_ctrl(sheet, row.id);
        if (place == PLACE_BUTTON_ROW && gui_window_valid(control) && mg_GetParent(control) == sheet &&
            mg_IsWindowVisible(control))
            band.push_back(control);
    }
    // A page's Apply has no band: only a dialog's buttons do.
    if (band.empty() || !IsMainWindow(sheet)) return ::testing::AssertionSuccess();
    Rect client{};
    mg_GetClientRect(sheet, &client);
    int bandHeight = 0;
    gui_res_rect("commons", "btn_bg_height", nullptr, &bandHeight, nullptr, nullptr);
    const int rule = client.bottom - bandHeight;
    // A spacing unit clear of the rule (4 pixels, 2 on the small screen).
    const int gap = IsCvbsOutput(g_CurOutput) ? 2 : 4;
    std::ostringstream out;
    for (HWND c = GetNextChild(sheet, 0); c && c != HWND_INVALID; c = GetNextChild(sheet, c)) {
        if (!mg_IsWindowVisible(c) || std::find(band.begin(), band.end(), c) != band.end()) continue;
        Rect r{};
        mg_GetWindowRect(c, &r);
        if (r.right <= r.left || r.bottom <= r.top || r.top >= client.bottom) continue;
        if (r.bottom > rule - gap) {
            const char* cls = mg_GetClassName(c);
            out << " " << (cls ? cls : "?") << " " << mg_GetDlgCtrlID(c) << " \"" << Text(c) << "\" at " << Where(r)
                << (r.bottom > rule ? " lies under" : " comes within " + std::to_string(rule - r.bottom) + " of")
                << " the band's rule at " << rule << ";";
        }
    }
    const std::string bad = out.str();
    if (bad.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Name(def.key) << " on the "
                                         << (IsCvbsOutput(g_CurOutput) ? "720x576" : "1920x1080")
                                         << " screen, its button band over a row:" << bad;
}

SurveyCount g_surveyCount;

SurveyCount SurveyCounted() { return g_surveyCount; }

::testing::AssertionResult SheetFieldsRoundTrip(const SheetDef& def, HWND sheet) {
    if (!def.fields.count) return ::testing::AssertionSuccess();
    g_surveyCount.forms++;
    const std::vector<uint8_t> loaded = SampleRecord(def, sheet);
    gui_sheet_load(def, sheet, loaded.data());
    std::vector<uint8_t> stored(loaded.size(), 0);
    // A list that shows nothing (its options not filled yet, or none holds
    // the value) keeps what the record has: a mark that must stay.
    constexpr uint8_t kKept = 0x5A;
    std::vector<uint8_t> expected = loaded;
    for (const SheetBinding& b : def.fields) {
        const HWND control = gui_sheet_ctrl(sheet, b.id);
        if (b.show != SHOW_ITEM_VALUE || !gui_window_valid(control)) continue;
        if (mg_SendMessage(control, COMBOBOX_GETSELECTED, 0, 0) >= 0) continue;
        std::memset(stored.data() + b.field.offset, kKept, b.field.size);
        std::memset(expected.data() + b.field.offset, kKept, b.field.size);
    }
    if (gui_sheet_store(def, sheet, stored.data()) != 0)
        return ::testing::AssertionFailure() << Name(def.key) << ": values inside their ranges were refused";
    std::ostringstream out;
    for (const SheetBinding& b : def.fields) {
        if (!gui_window_valid(gui_sheet_ctrl(sheet, b.id))) {
            g_surveyCount.absent++;
            continue;
        }
        g_surveyCount.roundTrips++;
        if (std::memcmp(expected.data() + b.field.offset, stored.data() + b.field.offset, b.field.size) != 0)
            out << " field of control " << b.id;
    }
    if (def.record) gui_sheet_load(def, sheet, def.record);
    const std::string bad = out.str();
    if (bad.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Name(def.key) << ": stored otherwise than loaded:" << bad;
}

namespace {

// The longest text a bound field's store keeps: the field less its
// terminator, or the smaller limit its binding names.
int StoreLimit(const SheetBinding& b) {
    const int room = b.field.size > 0 ? static_cast<int>(b.field.size) - 1 : 0;
    return b.range.max > 0 ? std::min(room, static_cast<int>(b.range.max)) : room;
}

bool IsEdit(HWND control) {
    const char* cls = mg_GetClassName(control);
    return cls && strcasecmp(cls, "sledit") == 0;
}

// A bound edit takes no more than its store keeps: a text its field less
// the terminator (or its binding's smaller limit; a page may narrow it to
// what the device takes), a number the digits of its range, which it must
// have (a refusal tells it).
std::string LimitFault(const SheetBinding& b, HWND control) {
    if (!IsEdit(control)) return {};
    const auto taken = static_cast<int>(mg_SendMessage(control, SLEDIT_GETMAXLEN, 0, 0));
    std::ostringstream out;
    if (b.show == SHOW_TEXT || b.show == SHOW_NAME) {
        if (taken < 0 || taken > StoreLimit(b))
            out << " control " << b.id << " takes " << taken << " bytes, its store " << StoreLimit(b) << ";";
    } else if (b.show == SHOW_NUMBER) {
        if ((b.range.min == 0 && b.range.max == 0) || b.range.min > b.range.max)
            out << " control " << b.id << " has no range (" << b.range.min << ".." << b.range.max << ");";
        else if (taken < 0)
            out << " control " << b.id << " takes any length, its range " << b.range.min << ".." << b.range.max
                << ";";
    }
    return out.str();
}

// A refusal's words name their field (the text does not begin with its
// separator or a blank) and any range they give is one (its low end not
// above its high one).
std::string WordsFault(const std::string& words) {
    if (words.empty()) return "no words";
    if (words[0] == ':' || words[0] == ' ' || words.rfind("\xef\xbc\x9a", 0) == 0) return "no field named: \"" + words + "\"";
    const size_t colon = words.find(':');
    std::vector<long long> numbers;
    for (size_t i = colon == std::string::npos ? 0 : colon; i < words.size();) {
        const bool negative = words[i] == '-' && i + 1 < words.size() && std::isdigit(static_cast<unsigned char>(words[i + 1]));
        if (!negative && !std::isdigit(static_cast<unsigned char>(words[i]))) {
            i++;
            continue;
        }
        size_t end = 0;
        numbers.push_back(std::stoll(words.substr(i), &end));
        i += end;
    }
    if (numbers.size() >= 2 && numbers[0] > numbers[1]) return "a range that is none: \"" + words + "\"";
    return {};
}

}  // namespace

::testing::AssertionResult SheetRefusesBadInput(const SheetDef& def, HWND sheet) {
    std::ostringstream out;
    for (const SheetBinding& b : def.fields) {
        const HWND control = gui_sheet_ctrl(sheet, b.id);
        if (!gui_window_valid(control)) continue;
        out << LimitFault(b, control);
        std::vector<std::string> bads;
        if (b.show == SHOW_NUMBER) {
            // A range the device judges is its to refuse; no number is the sheet's.
            if ((b.range.min || b.range.max) && !b.deviceJudges)
                bads.push_back(std::to_string(static_cast<int64_t>(b.range.max) + b.shift + 1));
            if (!b.emptyZero) bads.push_back("");
        } else if (b.show == SHOW_NAME) {
            bads.push_back("");
        } else if (b.show == SHOW_TEXT) {
            bads.push_back(std::string(static_cast<size_t>(StoreLimit(b)) + 1, 'x'));
        }
        for (const std::string& bad : bads) {
            const std::string was = Text(control);
            mg_SetWindowText(control, bad.c_str());
            // An edit that holds no more than its field takes (its own length
            // limit) cannot be given the bad text: there is nothing to refuse.
            if (Text(control) != bad) {
                mg_SetWindowText(control, was.c_str());
                continue;
            }
            g_surveyCount.refusals++;
            const std::vector<uint8_t> before = SampleRecord(def, sheet);
            std::vector<uint8_t> record = before;
            SetFocusChild(sheet);
            bool boxShown = false;
            std::string words;
            FrameGuiSuite::Inside([&] {
                const HWND box = mg_GetActiveWindow();
                boxShown = gui_window_valid(box) && box != sheet;
                if (!boxShown) return;
                // The box's message: its longest text (its button says OK).
                for (HWND c = GetNextChild(box, 0); c && c != HWND_INVALID; c = GetNextChild(box, c))
                    if (Text(c).size() > words.size()) words = Text(c);
                mg_SendMessage(box, MSG_COMMAND, IDOK, 0);
            });
            const int result = gui_sheet_store(def, sheet, record.data());
            const bool focused = GetFocusChild(mg_GetParent(control)) == control;
            const std::string what = " control " + std::to_string(b.id) + " given \"" + bad + "\"";
            if (result != -1) out << what << " took it;";
            if (!boxShown) out << what << " showed no hint;";
            if (boxShown && !WordsFault(words).empty()) out << what << " said " << WordsFault(words) << ";";
            if (!focused) out << what << " did not get the focus back;";
            if (record != before) out << what << " stored something;";
            mg_SetWindowText(control, was.c_str());
        }
    }
    const std::string bad = out.str();
    if (bad.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Name(def.key) << ":" << bad;
}

std::vector<const SheetDef*> SurveyOpenSheets(bool fitCaptions) {
    HWND open[256];  // the All Window alone holds some seventy pages
    const int count = std::min(gui_sheet_list_open(open, 256), 256);
    std::vector<const SheetDef*> defs;
    for (int i = 0; i < count; i++) {
        const SheetDef* def = gui_sheet_def_of(open[i]);
        if (!def) continue;
        SCOPED_TRACE(Name(def->key));
        EXPECT_TRUE(SheetKeysPresent(*def));
        if (fitCaptions) {
            EXPECT_TRUE(SheetCaptionsFit(*def, open[i]));
            if (!KnownLookFault(Name(def->key), "margin")) {
                EXPECT_TRUE(SheetInsideItsPage(*def, open[i]));
            }
            if (mg_IsWindowVisible(open[i]) && !KnownLookFault(Name(def->key), "stub")) {
                EXPECT_TRUE(SheetNotAStub(*def, open[i]));
            }
            if (mg_IsWindowVisible(open[i]) && !KnownLookFault(Name(def->key), "band")) {
                EXPECT_TRUE(SheetButtonBandClear(*def, open[i]));
            }
        }
        EXPECT_TRUE(SheetFieldsRoundTrip(*def, open[i]));
        EXPECT_TRUE(SheetRefusesBadInput(*def, open[i]));
        defs.push_back(def);
    }
    return defs;
}

bool KnownLookFault(const std::string& where, const char* check) {
    const bool small = IsCvbsOutput(g_CurOutput);
    for (const KnownFault& f : kKnownFaults)
        if (where == f.where && std::strcmp(check, f.check) == 0 && (small ? f.small : f.big)) return true;
    return false;
}

bool NotYetLaidOutSmall(HWND control) {
    if (!IsCvbsOutput(g_CurOutput)) return false;
    HWND open[256];  // the All Window alone holds some seventy pages
    const int count = std::min(gui_sheet_list_open(open, 256), 256);
    for (int i = 0; i < count; i++) {
        const SheetDef* def = gui_sheet_def_of(open[i]);
        if (!def) continue;
        if (SectionNotYetLaidOutSmall(def->key) && IsChildOf(open[i], control)) return true;
        for (const SheetCtrl& row : def->ctrls)
            if (SectionNotYetLaidOutSmall(row.key) && gui_sheet_ctrl(open[i], row.id) == control) return true;
    }
    return false;
}
