// The rows of a sheet's control table made into controls: the key's
// rectangle and caption, the place a row asks for, the faces, the look (see
// gui_sheet_create_row in sheet.h).
#include "app/kit/sheet.h"
#include "app/kit/sheet_internal.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <strings.h>
#include <vector>

#include "app/kit/sheet_widgets.h"
#include "button.h"
#include "edit.h"
#include "message_box.h"
#include "outputs.h"
#include "resource.h"
#include "container.h"
#include "static.h"
#include "trackbar.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"

namespace {

using sheet_internal::ClassIs;
using sheet_internal::Loaded;

const Bitmap* Face(Bitmap* pictures, int index) {
    if (!pictures || index < 0) return nullptr;
    return &pictures[index];
}

void SetFaces(HWND control, const SheetCtrl& row, Bitmap* pictures) {
    const Bitmap* faces[3] = {Face(pictures, row.faces.first), Face(pictures, row.faces.second),
                              Face(pictures, row.faces.third)};
    if (!faces[0]) return;
    if (ClassIs(row.cls, "trackbar")) {
        const Bitmap* slots[TBB_SLOTS] = {};
        const int at[3] = {TBB_GROOVE, TBB_TICK, TBB_THUMB};
        for (int i = 0; i < 3; i++)
            if (Loaded(faces[i])) slots[at[i]] = faces[i];
        mg_SendMessage(control, TRACKBAR_SETBITMAPS, reinterpret_cast<WPARAM>(slots), 0);
    } else if (ClassIs(row.cls, "static")) {
        mg_SendMessage(control, STATIC_SETIMAGE, reinterpret_cast<WPARAM>(faces[0]), 0);
    } else {
        // Buttons and button containers: normal, hilite, pressed or disabled.
        // A face that did not load is left out: the control keeps its last.
        for (int state = 1; state <= 3; state++) {
            const Bitmap* back = row.faces.back < 0 ? nullptr : Face(pictures, row.faces.back + (state == 2 ? 1 : 0));
            if (Loaded(faces[state - 1]))
                SetWindowStateBitmap(control, const_cast<Bitmap*>(faces[state - 1]), reinterpret_cast<uintptr_t>(back),
                                     state);
        }
    }
}

// The common push buttons: the companion word of each state is its face.
void SetPushFaces(HWND button, Bitmap* faces) {
    for (int state = 1; state <= 3; state++)
        SetWindowStateBitmap(button, &faces[state - 1], reinterpret_cast<uintptr_t>(&faces[state - 1]), state);
}

Bitmap* PushFaces(SheetLook look) {
    if (look == LOOK_PUSH_PRIMARY) return &g_pushbtn_bitmaps[0];
    // A segmented pair's halves start as secondaries; gui_ctrl_choose gives
    // the chosen one the accent.
    if (look == LOOK_PUSH_SECONDARY || look == LOOK_SEGMENT) return &g_pushbtn_bitmaps[3];
    return nullptr;
}

// A push button made with the toolkit's own faces still takes the
// secondary's text: focus shows on its face, as on every push button.
bool PlainPush(const SheetCtrl& row) {
    return row.look == LOOK_PLAIN && ClassIs(row.cls, "button") && (row.style & BS_TYPEMASK) == BS_PUSHBUTTON;
}

int ClientHeight(HWND parent) {
    Rect client{};
    mg_GetClientRect(parent, &client);
    return client.bottom;
}

// An edit's own longest text.
void Limit(HWND control, const SheetCtrl& row) {
    if (row.textLimit > 0 && gui_window_valid(control))
        mg_SendMessage(control, SLEDIT_SETMAXLEN, static_cast<WPARAM>(row.textLimit), 0);
}

}  // namespace

HWND gui_sheet_ctrl(HWND sheet, int id) {
    if (!gui_window_valid(sheet)) return HWND_INVALID;
    const HWND direct = mg_GetDlgItem(sheet, id);
    if (gui_window_valid(direct)) return direct;
    for (HWND child = GetNextChild(sheet, 0); gui_window_valid(child); child = GetNextChild(sheet, child)) {
        if (!ClassIs(mg_GetClassName(child), "scrollwnd")) continue;
        const auto inner = static_cast<HWND>(mg_SendMessage(child, SCROLLWND_GETCTRL, static_cast<WPARAM>(id), 0));
        if (gui_window_valid(inner)) return inner;
    }
    return HWND_INVALID;
}

HWND gui_sheet_create_row(HWND parent, const SheetCtrl& row, Bitmap* pictures) {
    if (row.label.name) {
        // A labelled field: its caption first, so creation order is caption, control.
        SheetCtrl caption{row.label, row.labelId, "static", row.labelStyle, row.labelEx};
        gui_sheet_create_row(parent, caption, pictures);
    }
    CtrlResInfo* info = nullptr;
    if (!row.key.section || !row.key.name || !GetCtrlResInfo(row.key.section, row.key.name, &info)) return HWND_INVALID;
    int x = info->x, y = info->y, w = info->w, h = info->h;
    const char* text = info->caption;
    if (row.caption.section && row.caption.name) text = gui_res_caption_found(row.caption.section, row.caption.name);
    if (row.split) {
        // A split row's own ratio on the small screen: the labelled controls
        // read theirs when made, and get it back at once.
        const int ratio = g_label_ratio;
        if (row.splitSmallRatio > 0 && IsCvbsOutput(g_CurOutput)) g_label_ratio = row.splitSmallRatio;
        const HWND control = gui_create_labeled_ctrl(w, row.exStyle, row.cls, text ? text : "",
                                                     row.style, row.id, x, y, h, parent);
        g_label_ratio = ratio;
        if (gui_window_valid(control)) gui_look_apply(control, row.look);
        Limit(control, row);
        return control;
    }
    const Bitmap* first = Face(pictures, row.faces.first);
    switch (row.place >= 0 ? static_cast<SheetPlace>(row.place) : row.key.place) {
        case PLACE_BUTTON_ROW:
            // One height for every button of every band: a push button's.
            y = ClientHeight(parent) - gui_btn_offset_height();
            if (const int height = gui_btn_row_height();
                height > 0 && ClassIs(row.cls, "button") && (row.style & BS_TYPEMASK) == BS_PUSHBUTTON)
                h = height;
            break;
        case PLACE_FROM_BOTTOM: y = ClientHeight(parent) - info->y; break;
        case PLACE_FACE_SIZE:
            w = first ? static_cast<int>(first->bmWidth) : 0;
            h = first ? static_cast<int>(first->bmHeight) : 0;
            break;
        case PLACE_FACE_HEIGHT: h = first ? static_cast<int>(first->bmHeight) : 0; break;
        case PLACE_KEY: break;
    }
    // Buttons and pictures carry their first face as their additional data;
    // a trackbar takes its faces by message. The common push faces are for
    // buttons that name none of their own: an image button drawn with them
    // shows the small pill they are cut from instead of its picture.
    Bitmap* push = Loaded(first) ? nullptr : PushFaces(row.look);
    const DWORD_PTR addData = push ? reinterpret_cast<DWORD_PTR>(push)
                              : ClassIs(row.cls, "trackbar") ? 0
                                                             : reinterpret_cast<DWORD_PTR>(first);
    const char* caption = row.noCaption || !text ? "" : text;
    const HWND control = mg_CreateWindowEx(row.cls, caption, row.style, row.exStyle, row.id, x, y, w, h, parent, addData);
    if (!gui_window_valid(control)) return control;
    if (push) {
        SetPushFaces(control, push);
        // A button sized to its face takes the height of the faces it now has.
        if (row.style & BS_SIZETOCONTENT) mg_MoveWindow(control, x, y, w, h, FALSE);
    } else
        SetFaces(control, row, pictures);
    if (row.range.min || row.range.max) {
        if (ClassIs(row.cls, "trackbar")) mg_SendMessage(control, TRACKBAR_SETRANGE, row.range.min, row.range.max);
    }
    gui_look_apply(control, PlainPush(row) && !Loaded(first) ? LOOK_PUSH_SECONDARY : row.look);
    Limit(control, row);
    if (row.backdrop) ExcludeWindowStyle(control, SS_NOTIFY);
    return control;
}

namespace {

// A band button that ends the dialog without keeping anything: Cancel or
// Close, by the cancel id or by its key's name.
bool ClosesTheBand(const SheetCtrl& row) {
    if (row.id == IDCANCEL) return true;
    const char* name = row.key.name;
    const size_t n = name ? strlen(name) : 0;
    for (const char* end : {"cancel", "close"}) {
        const size_t e = strlen(end);
        if (n >= e && strcasecmp(name + n - e, end) == 0) return true;
    }
    return false;
}

bool InTheBand(const SheetCtrl& row) {
    const int place = row.place >= 0 ? static_cast<int>(row.place) : static_cast<int>(row.key.place);
    return place == PLACE_BUTTON_ROW && ClassIs(row.cls, "button") && (row.style & BS_TYPEMASK) == BS_PUSHBUTTON;
}

// The band's right-hand group, in slots: buttons that share a place move
// together.
struct BandSlot {
    int left = 0, width = 0;
    int rank = 0;      // 0 confirming, 1 the others, 2 closing
    size_t first = 0;  // the table's order among equal ranks
    std::vector<HWND> members;
};

}  // namespace

void gui_sheet_order_band(HWND sheet, const SheetCtrl* rows, size_t count) {
    if (!gui_window_valid(sheet) || !rows) return;
    Rect client{};
    mg_GetClientRect(sheet, &client);
    // The band's left-hand group (Copy, Delete) starts in its first quarter.
    const int leftGroup = (client.right - client.left) / 4;
    std::vector<BandSlot> slots;
    for (size_t i = 0; i < count; ++i) {
        const SheetCtrl& row = rows[i];
        if (!InTheBand(row)) continue;
        const HWND button = gui_sheet_ctrl(sheet, row.id);
        Rect r{};
        // A button its mode hides keeps its place: the band orders what it
        // shows.
        if (!gui_window_valid(button) || mg_GetParent(button) != sheet || !(GetWindowStyle(button) & STYLE_VISIBLE) ||
            !mg_GetWindowRect(button, &r))
            continue;
        // The left-hand group stands apart from the band's answers and
        // keeps its place.
        if (r.left < leftGroup) continue;
        // A button that closes stays at the right end even where it is the
        // dialog's one answer and wears the primary face (the log detail's OK).
        const int rank = ClosesTheBand(row) ? 2 : row.look == LOOK_PUSH_PRIMARY ? 0 : 1;
        auto slot = std::find_if(slots.begin(), slots.end(), [&r](const BandSlot& b) { return b.left == r.left; });
        if (slot == slots.end()) slot = slots.insert(slots.end(), BandSlot{r.left, r.right - r.left, rank, i, {}});
        slot->rank = std::min(slot->rank, rank);
        slot->width = std::max(slot->width, r.right - r.left);
        slot->members.push_back(button);
    }
    const int used = static_cast<int>(slots.size());
    if (used < 2) return;
    // The band keeps its right edge and its spacing.
    std::sort(slots.begin(), slots.end(), [](const BandSlot& a, const BandSlot& b) { return a.left < b.left; });
    const int right = slots[used - 1].left + slots[used - 1].width;
    int gap = -1;
    for (int s = 1; s < used; ++s) {
        const int g = slots[s].left - (slots[s - 1].left + slots[s - 1].width);
        if (g > 0 && (gap < 0 || g < gap)) gap = g;
    }
    if (gap < 0) return;  // the layout overlaps its own buttons: leave it be
    std::stable_sort(slots.begin(), slots.end(), [](const BandSlot& a, const BandSlot& b) {
        return a.rank != b.rank ? a.rank < b.rank : a.first < b.first;
    });
    int x = right;
    for (int s = used - 1; s >= 0; --s) {
        x -= slots[s].width;
        for (const HWND member : slots[s].members) {
            Rect r{};
            mg_GetWindowRect(member, &r);
            mg_MoveWindow(member, x + (slots[s].width - (r.right - r.left)), r.top, r.right - r.left,
                          r.bottom - r.top, FALSE);
        }
        x -= gap;
    }
}

void gui_sheet_create_rows(HWND sheet) {
    const SheetDef* def = gui_sheet_def_of(sheet);
    if (!def) return;
    for (const SheetCtrl& row : def->ctrls) gui_sheet_create_row(sheet, row, def->pictures);
}
