// The preset strip of the PTZ window.
//
// Pictures of presets come through the one picture receiver, which the back
// end may call from its own thread: the slots are guarded by one lock, and
// the page learns of a new picture by a queued message.
#include "app/liveview/ptz_presets.h"

#include <cstdio>
#include <cstring>
#include <mutex>

#include "app/kit/app_messages.h"
#include "app/kit/channel_lists.h"
#include "app/kit/hint_box.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_looks.h"
#include "app/kit/sheet_widgets.h"
#include "app/liveview/layout_keys.h"
#include "app/liveview/ptz_shared.h"
#include "app/liveview/ptz_window.h"
#include "backend/sc_interface.h"
#include "button.h"
#include "button_container.h"
#include "container.h"
#include "dialog.h"
#include "message.h"
#include "message_numbers.h"
#include "outputs.h"
#include "paint.h"
#include "page_proc.h"
#include "property_sheet.h"
#include "resource.h"
#include "scrolled_window.h"
#include "window.h"
#include "window_attributes.h"

// Keeps a row of preset tiles in step with a scroll position and with pictures that arrive at
// their own pace. Creating the controls empties the model and builds the tiles; showing the page
// then records it in the model and registers the picture receiver. A scroll renumbers the tiles,
// drops pictures outside the new range and redraws. An arriving picture is stored in a slot first,
// then a posted message lets the page find the tile that shows its number, if there still is one.
// Slots are found by preset number, so a slot's index says nothing about the tile's.
PresetListModel g_preset_list{HWND_INVALID, -1, 0, 0, 0, 0, {}, {}};

namespace {

using K = layout::ptz_preset;
constexpr const char* kSection = K::SECTION;
constexpr DWORD kPictureShown = 0x100u;  // a tile's state: its picture is shown
constexpr int kScrollBack = 3, kScrollForward = 4;

// The order must match kPictureKeys, since these values index both the keys and g_pictures.
enum Pictures { kPrev, kPrevHi, kNext, kNextHi, kNormal, kHover, kNoPreset, kPictureCount };
const SheetPicture kPictureKeys[kPictureCount] = {K::arrow_prev_bmp,    K::arrow_prev_hi_bmp, K::arrow_next_bmp,
                                                  K::arrow_next_hi_bmp, K::ptz_bk_normal_bmp, K::ptz_bk_hover_bmp,
                                                  K::ptz_bk_nopreset_bmp};
Bitmap g_pictures[kPictureCount];

// The arrows are their pictures' size; the strip shows the tiles.
const SheetCtrl kRows[] = {
    {K::preset_prev, PTZPRESET_PREV, "button", ST_ARROW_BUTTON, EX_NONE, LOOK_PLAIN, {kPrev, kPrevHi, kPrev}, {},
     PLACE_FACE_SIZE},
    {K::preset_next, PTZPRESET_NEXT, "button", ST_ARROW_BUTTON, EX_NONE, LOOK_PLAIN, {kNext, kNextHi, kNext}, {},
     PLACE_FACE_SIZE},
    {K::preset_scroll, PTZPRESET_SCROLL, "scrollwnd", ST_SCROLL_STRIP, EX_NONE, LOOK_ON_TILES, {}, {}, -1, true},
};

// A std::mutex is not recursive: SlotOf, FreeSlot and PictureLook run inside the lock, while
// DropUnshown, RefreshTiles, ClearModel and OnPicture take it themselves and must be called
// without it.
std::mutex g_slotLock;

// The distance from one tile's left edge to the next before the strip's spare width is shared out:
// a gap of 10 and a width of 150 give 160.
int Pitch() { return g_ptz_preset_gap + g_ptz_preset_width; }

// The slot holding number, -1 when none; called under the lock.
int SlotOf(int number) {
    // Slots from row_count on are never filled, so the search stops there; it is also 0 after
    // ClearModel, when nothing can be found.
    for (int i = 0; i < g_preset_list.row_count && i < PTZ_PRESET_TILES; i++)
        if (g_preset_list.slots[i].in_use && g_preset_list.slots[i].number == number) return i;
    return -1;
}

// Called under the lock. The whole slot is zeroed after its pixels are released, because the
// receiver takes a slot as free only when both in_use and number are 0.
void FreeSlot(PresetSlot& s) {
    UnloadBitmap(&s.picture);
    s = PresetSlot{};
}

// Drops the pictures of numbers no tile shows.
void DropUnshown() {
    const int n = g_preset_list.row_count;
    if (n <= 0) return;
    // The first and last row stand for the whole range, so the rows must be filled in ascending
    // order before this runs. With rows 4 to 15, a slot holding 3 is freed and one holding 15
    // stays. The rows need no lock here, as the receiver does not touch them.
    const int first = g_preset_list.rows[0], last = g_preset_list.rows[n - 1];
    std::lock_guard<std::mutex> lock(g_slotLock);
    for (int i = 0; i < n && i < PTZ_PRESET_TILES; i++) {
        PresetSlot& s = g_preset_list.slots[i];
        if (s.in_use && s.number > 0 && (s.number < first || s.number > last)) FreeSlot(s);
    }
}

// The caption of preset n: "%d.%s" with its name; no device gives names
// here, so "%d.Camera%dPreset%d".
void PresetCaption(int n, char* out, size_t size) {
    // Preset 3 of camera 1 reads "3.Camera1Preset3"; a caption longer than the buffer is cut and
    // still terminated.
    std::snprintf(out, size, "%d.Camera%dPreset%d", n, g_ptz_camera, n);
}

void NoPictureLook(HWND tile) {
    SetWindowStateBitmap(tile, &g_pictures[kNoPreset], reinterpret_cast<uintptr_t>(&g_pictures[kNormal]), 1);
    SetWindowStateBitmap(tile, &g_pictures[kNoPreset], reinterpret_cast<uintptr_t>(&g_pictures[kHover]), 2);
    // Clears the picture flag, which PictureLook sets by passing the flag in both arguments.
    mg_SendMessage(tile, BUTTON_SETSTATE, 0, kPictureShown);
}

// The picture belongs to a slot, so callers hold the lock: otherwise the receiver could replace
// its pixels during these calls.
void PictureLook(HWND tile, Bitmap* picture) {
    SetWindowStateBitmap(tile, picture, reinterpret_cast<uintptr_t>(&g_pictures[kNormal]), 1);
    SetWindowStateBitmap(tile, picture, reinterpret_cast<uintptr_t>(&g_pictures[kHover]), 2);
    mg_SendMessage(tile, BUTTON_SETSTATE, kPictureShown, kPictureShown);
}

void RefreshTiles(HWND page) {
    // Held over the whole loop, so that a slot found by SlotOf is still the same one when its
    // picture is handed to the tile.
    std::lock_guard<std::mutex> lock(g_slotLock);
    for (int i = 0; i < g_preset_list.row_count; i++) {
        const HWND tile = gui_sheet_ctrl(page, PTZPRESET_TILE + i);
        if (!gui_window_valid(tile)) continue;
        const int n = g_preset_list.rows[i];
        const int slot = SlotOf(n);
        if (slot >= 0) {
            char caption[128];
            PresetCaption(n, caption, sizeof caption);
            PictureLook(tile, &g_preset_list.slots[slot].picture);
            mg_SetWindowText(tile, caption);
        } else {
            NoPictureLook(tile);
            mg_SetWindowText(tile, gui_res_caption(kSection, K::no_ptz_point.name));
        }
        mg_InvalidateRect(tile, nullptr, TRUE);
    }
}

void ClearModel() {
    std::lock_guard<std::mutex> lock(g_slotLock);
    for (PresetSlot& s : g_preset_list.slots) FreeSlot(s);
    // This also sets row_count to 0, so the receiver stores nothing until MakeTiles has set a new
    // count.
    g_preset_list = PresetListModel{};
    // The blank model's page is zero, so the invalid handle is set explicitly.
    g_preset_list.page = HWND_INVALID;
}

void MakeTiles(HWND page, HWND scroll) {
    int w = 0;
    // The pitch is tested before it is used as a divisor. Leaving early keeps row_count at 0,
    // which the other loops treat as no tiles.
    if (!gui_res_rect(kSection, "preset_scroll", nullptr, nullptr, &w, nullptr) || Pitch() <= 0) return;
    const int columns = w / Pitch();
    // A strip narrower than one tile shows none.
    if (columns <= 0) return;
    // The pixels left over are spread between the columns: a strip 1000 wide with a pitch of 240
    // holds 4 columns, 250 apart.
    g_preset_list.column_pitch = w / columns;
    {
        std::lock_guard<std::mutex> lock(g_slotLock);
        // Three strip widths of tiles, up to the size of the arrays: 4 columns make 12 tiles, 7
        // columns make 20 instead of 21.
        g_preset_list.row_count = columns * 3 < PTZ_PRESET_TILES ? columns * 3 : PTZ_PRESET_TILES;
    }
    const char* caption = gui_res_caption(kSection, K::no_ptz_point.name);
    // The small screen's tiles are narrower than "No preset" at the
    // screen's text size: there the captions take the small font.
    const DWORD ex = EX_TILE_CLEAR | gui_small_screen_font();
    for (int i = 0; i < g_preset_list.row_count; i++) {
        CtrlTemplate tile{"containerbts", ST_TILE, i * g_preset_list.column_pitch, 0, g_ptz_preset_width,
                          g_ptz_preset_height, PTZPRESET_TILE + i, caption,
                          reinterpret_cast<DWORD_PTR>(&g_pictures[kNormal]), ex};
        mg_SendMessage(scroll, SCROLLWND_ADDCTRLS, 1, reinterpret_cast<LPARAM>(&tile));
        const HWND made = gui_sheet_ctrl(page, PTZPRESET_TILE + i);
        if (gui_window_valid(made)) NoPictureLook(made);
        // The tiles start at preset 1, as they do after a scroll back to the start.
        g_preset_list.rows[i] = i + 1;
    }
    DropUnshown();
    g_preset_list.min_view_width = static_cast<int32_t>(mg_SendMessage(scroll, SCROLLED_GETVISIBLEWIDTH, 0, 0));
    mg_SendMessage(scroll, SCROLLED_SETVIEWSIZE, static_cast<WPARAM>(-Pitch()), g_ptz_preset_height);
    mg_SendMessage(scroll, SCROLLED_SETCONTSIZE, static_cast<WPARAM>(Pitch() * g_preset_list.row_count),
                   g_ptz_preset_height);
    mg_SendMessage(scroll, SCROLLED_SETCONTPOS, 0, 0);
}

void CreateControls(HWND page) {
    // Comes before the early return, so a page without its scroll window still starts with an
    // empty model.
    ClearModel();
    const HWND scroll = gui_sheet_ctrl(page, PTZPRESET_SCROLL);
    if (!gui_window_valid(scroll)) return;
    mg_SendMessage(scroll, SCROLLWND_SETCALLBACK, 0, reinterpret_cast<LPARAM>(gui_default_container_proc));
    MakeTiles(page, scroll);
}

void OnShow(HWND page) {
    {
        std::lock_guard<std::mutex> lock(g_slotLock);
        // Set before the receiver is registered, so that its first picture already has a page to
        // be announced to.
        g_preset_list.page = page;
    }
    // The count is unknown, and a count of -1 makes the width one negative pitch. OnScrolled tests
    // for a positive width and so skips its search.
    g_preset_list.total = -1;
    g_preset_list.total_width = -Pitch();
    gui_set_picture_callback(g_ptz_preset_width, g_ptz_preset_height, gui_ptz_preset_picture_recv);
}

void OnArrow(HWND page, int step) {
    const HWND scroll = gui_sheet_ctrl(page, PTZPRESET_SCROLL);
    if (!gui_window_valid(scroll)) return;
    // The step size is set before the scroll message, so one press of an arrow moves the strip by
    // one column.
    mg_SendMessage(scroll, SCROLLED_SETSCROLLVAL, static_cast<WPARAM>(g_preset_list.column_pitch), 0);
    mg_SendMessage(scroll, MSG_HSCROLL, static_cast<WPARAM>(step), 0);
}

// A scroll notification: the tiles' numbers follow the view. Answers the
// offset reached (code SCROLLED_STEP_REBASE asks for it).
int OnScrolled(HWND page, int code, int position) {
    if (code == SCROLLED_STEP_INSIDE) return 0;
    PresetListModel& m = g_preset_list;
    // Entries beyond row_count stay 0, which is no preset number.
    std::memset(m.rows, 0, sizeof m.rows);
    int acc = 0;
    if (code == SCROLLED_STEP_AT_START) {
        for (int i = 0; i < m.row_count; i++) m.rows[i] = i + 1;
    } else if (code == SCROLLED_STEP_AT_END) {
        for (int i = 0; i < m.row_count; i++) m.rows[i] = i - m.row_count;
    } else {
        int first = 1;
        // Moves the first number on one pitch at a time until the view reaches position or the
        // remaining presets just fill the tiles. With 30 presets, 12 tiles, a pitch of 100, a view
        // of 400 and position 650, it stops at first 4 and acc 300. Without a positive total_width
        // the tiles start at 1 and the answer is 0.
        while (m.total_width > 0) {
            if (m.total - (first - 1) <= m.row_count || m.min_view_width + acc >= position) break;
            acc += Pitch();
            first += 1;
            if (acc >= m.total_width) break;
        }
        for (int i = 0; i < m.row_count; i++) m.rows[i] = first + i;
    }
    // The rows must be final here: the old pictures are dropped by the new range, and only then
    // are the tiles drawn from what is left.
    DropUnshown();
    RefreshTiles(page);
    return acc;
}

void OnTileClick(HWND, int id) {
    const int index = id - PTZPRESET_TILE;
    const int n = index >= 0 && index < PTZ_PRESET_TILES ? g_preset_list.rows[index] : 0;
    bool cached;
    {
        // Held for the lookup only. The receiver takes the same lock, so it must not be held
        // across the call to the back end.
        std::lock_guard<std::mutex> lock(g_slotLock);
        cached = SlotOf(n) >= 0;
    }
    if (cached) {
        gui_output_ctx_select(g_CurOutput);
        return;
    }
    // A nonzero answer means the camera did not go there, and the hint is shown over the video
    // area.
    if (gui_ptz_preset_call(n) != 0) {
        Rect area{};
        gui_ptzwin_video_area(&area);
        gui_hintbox_show(g_ptzwin_hwnd, &area, kSection, K::ptz_point_set_error.name, PTZ_HINT_TICKS);
    }
}

void OnPicture(HWND page, int n) {
    int index = -1;
    for (int i = 0; i < g_preset_list.row_count; i++)
        if (g_preset_list.rows[i] == n) index = i;
    const HWND tile = index >= 0 ? gui_sheet_ctrl(page, PTZPRESET_TILE + index) : HWND_INVALID;
    // The strip may have scrolled since the message was posted; a number no tile shows any more is
    // ignored.
    if (!gui_window_valid(tile)) return;
    std::lock_guard<std::mutex> lock(g_slotLock);
    const int slot = SlotOf(n);
    // The slot may likewise have been freed in the meantime, so it is looked up again instead of
    // being carried in the message.
    if (slot < 0) return;
    PictureLook(tile, &g_preset_list.slots[slot].picture);
    gui_output_ctx_select(g_CurOutput);
    char caption[128];
    PresetCaption(n, caption, sizeof caption);
    mg_SetWindowText(tile, caption);
    mg_InvalidateRect(tile, nullptr, FALSE);
}

}  // namespace

int gui_ptz_preset_call(int number) {
    // The output is selected before the back end is called, here and for the point set's calls
    // alike.
    gui_output_ctx_select(g_CurOutput);
    return sc_ptz_preset_call(g_ptz_camera, number);
}

void gui_ptz_preset_picture_recv(PicRecvItem* item) {
    if (!item) return;
    const int n = item->number;
    HWND page;
    {
        std::lock_guard<std::mutex> lock(g_slotLock);
        const int count = g_preset_list.row_count < PTZ_PRESET_TILES ? g_preset_list.row_count : PTZ_PRESET_TILES;
        for (int i = 0; i < count; i++) {
            PresetSlot& s = g_preset_list.slots[i];
            if (!s.in_use || s.number != n) continue;
            // Copied aside first, so that a failed copy leaves the slot's old picture in place.
            Bitmap copy{};
            if (item->picture.bmBits && CopyBitmap(&copy, &item->picture)) {
                UnloadBitmap(&s.picture);
                s.picture = copy;
            }
        }
        for (int i = 0; i < count; i++) {
            PresetSlot& s = g_preset_list.slots[i];
            if (s.in_use || s.number != 0) continue;
            if (item->picture.bmBits) {
                if (!CopyBitmap(&s.picture, &item->picture)) s.picture = Bitmap{};
            } else {
                // Without pixels only the plain fields are kept. The pointers and the ownership
                // mark are cleared, so the slot neither refers to the item's memory nor releases
                // it later.
                s.picture = item->picture;
                s.picture.bmBits = nullptr;
                s.picture.bmReserved = nullptr;
                s.picture.bmOwned = 0;
                s.picture.bmAlphaPixelFormat = nullptr;
            }
            // Marked in use even without pixels, so the tile gets the preset's caption in place of
            // the "no preset" text.
            s.in_use = 1;
            s.number = n;
            break;
        }
        page = g_preset_list.page;
    }
    // Posted after the lock is released, with the page read under it. Only the number travels, and
    // the page's own thread does the drawing.
    if (gui_window_valid(page)) mg_PostMessage(page, MSG_PICTURE_ARRIVED, static_cast<WPARAM>(n), 0);
}

void gui_ptz_preset_cache_free(void) { ClearModel(); }

// The slots and row_count stay, so pictures are still stored; ClearModel is what empties them.
void gui_ptz_preset_forget_page(void) {
    std::lock_guard<std::mutex> lock(g_slotLock);
    g_preset_list.page = HWND_INVALID;
}

namespace {

void OnPrev(HWND page, int) { OnArrow(page, kScrollBack); }
void OnNext(HWND page, int) { OnArrow(page, kScrollForward); }

// The strip's steps: a rebase reads the offset reached; the others go on
// to the default.
LRESULT OnStrip(HWND page, const SheetCmd& cmd) {
    // For a step inside the view this changes nothing and gives 0, and the notification still goes
    // on to the default.
    const int acc = OnScrolled(page, cmd.code, static_cast<int>(cmd.data));
    if (cmd.code == SCROLLED_STEP_REBASE) return acc;
    // Packs the command again as MSG_COMMAND carries it: the id in the low 16 bits, the code above
    // them.
    const WPARAM wParam = static_cast<WPARAM>(cmd.id) | static_cast<WPARAM>(cmd.code) << 16;
    return DefaultPageProc(page, MSG_COMMAND, wParam, cmd.data);
}

// The last row covers a range of ids, 22272 to 22291, so one handler serves all 20 tiles and works
// out the index from the id.
const SheetCommand kCommands[] = {
    {PTZPRESET_PREV, NOTIFY_ANY, OnPrev},
    {PTZPRESET_NEXT, NOTIFY_ANY, OnNext},
    {PTZPRESET_SCROLL, NOTIFY_ANY, OnStrip},
    {PTZPRESET_TILE, BUTTON_N_CLICKED, OnTileClick, PTZPRESET_TILE + PTZ_PRESET_TILES - 1},
};

// Esc closes the PTZ window; the key still goes on to the page's own handling.
int OnEsc(HWND page, int) {
    mg_SendMessage(mg_GetParent(page), MSG_CLOSE, 0, 0);
    return 1;
}
const SheetKeyRow kKeys[] = {{SHEET_KEY_ESC, KEY_ASKS, nullptr, OnEsc}};

// A picture that arrived goes to its tile.
LRESULT OnPictureArrived(HWND page, WPARAM wParam, LPARAM) {
    OnPicture(page, static_cast<int>(wParam));
    return 0;
}
const SheetMessage kMessages[] = {{MSG_PICTURE_ARRIVED, OnPictureArrived}};

const SheetDef kSheet = SheetDef(layout::ptzwin::ptzwin_tab_preset, SHEET_PAGE, SHEET_AT_LAYOUT)
                            .painted_fill(COLOR_STRIP)
                            .bitmaps(kPictureKeys, g_pictures)
                            .rows(kRows)
                            .commands(kCommands)
                            .create_controls(CreateControls)
                            .on_show(OnShow)
                            .keys(kKeys)
                            .messages(kMessages)
                            .showpage_answer(0);

}  // namespace

LRESULT gui_ptz_preset_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, page, message, wParam, lParam);
}
