// The object-detection pane.
#include "app/liveview/preview_objdetect.h"

#include <pthread.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "app/frame/main_window.h"
#include "app/kit/channel_lists.h"
#include "app/kit/draw_helpers.h"
#include "app/kit/output_context.h"
#include "app/kit/picture_receiver.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_looks.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/liveview/layout_keys.h"
#include "app/liveview/preview_btbar.h"
#include "app/liveview/preview_cambar.h"
#include "app/liveview/preview_page.h"
#include "app/playback/playback_requests.h"
#include "app/playback/small_player.h"
#include "backend/device_ability.h"
#include "backend/sc_interface.h"
#include "button.h"
#include "container.h"
#include "crt_time.h"
#include "dc.h"
#include "dialog.h"
#include "message.h"
#include "paint.h"
#include "message_box.h"
#include "message_numbers.h"
#include "outputs.h"
#include "page_proc.h"
#include "property_sheet.h"
#include "resource.h"
#include "scrolled_window.h"
#include "text.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"

// Keeps pictures of detected objects in a live column and a history, and plays the moment of a
// clicked one. A picture enters through gui_preview_objdetect_on_picture, possibly on another
// thread; if its channel is in the four-window layout and the pane is unlocked, it is copied into
// both stores and the column slides to it. The lock button swaps the two views and stops the
// intake. g_objdetect_mutex guards the intake against showing, hiding and release.
// g_objdetect_page tells the receiver whether there is a pane: OnShow sets it before registering
// the callback, OnHide and OnGone take it away.
ObjPicSlot g_objdetect_slots[OBJDETECT_SLOTS];
ObjPicSlot g_objdetect_history[OBJDETECT_HISTORY_SIZE];
HWND g_objdetect_page = HWND_INVALID;
// 1 from OnShow to OnHide, so a hide with no show before it does nothing.
int32_t g_objdetect_active;
// 1 while the history is in view; incoming pictures then go to neither store.
int32_t g_objdetect_locked;
int32_t g_objdetect_history_count;
// Index of the newest history entry; older ones follow at rising indices and wrap at the end of
// the array.
int32_t g_objdetect_history_newest;
int32_t g_objdetect_row_height;
int32_t g_objdetect_step = 20;
// Whole rows that fit in the live column's view; AddToColumn keeps this many pictures when the
// column is full.
int32_t g_objdetect_rows;

namespace {

using K = layout::preview_objdetect;
constexpr const char* kSection = K::SECTION;
// Index of the four-window layout in PreviewCfg's layout table.
constexpr int kQuadLayout = 1;
constexpr int kQuadWindows = 4;
constexpr int kTableChannels = 64;
constexpr int kLabelRoom = 40;  // below each picture: its label

// The room under a picture for its label: on the small screen, whose
// column is narrower than the label's first words, three lines of the
// label's small font (channel, date, time).
int LabelRoom() {
    // With a font height of 13 the small screen gets 3 * 17 + 4 = 55; a height of 8 gives 3 * 12 +
    // 4 = 40, the same as elsewhere, and the room does not fall below that.
    if (!IsCvbsOutput(g_CurOutput)) return kLabelRoom;
    // Lines are drawn a few pixels further apart than the font is high.
    return std::max(kLabelRoom, 3 * (GetSysFontHeight(13) + 4) + 4);
}
// An answer that is no refusal: OnPictureClick goes on to the player with it, just as with 0.
constexpr int kNoStartHere = -1;

// Indices into both kBitmapKeys and g_bitmaps, so a picture added here needs its key at the same
// place there.
enum {
    kTagBk, kExit, kExitHi, kAll, kHuman, kViecle, kFace, kUnlock, kLock, kObjPlay, kObjTest, kBitmaps
};
const SheetPicture kBitmapKeys[kBitmaps] = {
    K::prevobjdetect_tagbk_bmp, K::prevobjdetect_exit_bmp,    K::prevobjdetect_exit_hi_bmp, K::prevobjdetect_all_bmp,
    K::prevobjdetect_human_bmp, K::prevobjdetect_viecle_bmp,  K::prevobjdetect_face_bmp,    K::prevobjdetect_unlock_bmp,
    K::prevobjdetect_lock_bmp,  K::prevobjdetect_objplay_bmp, K::prevobjdetect_objtest_bmp,
};
Bitmap g_bitmaps[kBitmaps];

// The icons are the statics' pictures; the two picture columns share the
// container's place, the history hidden.
const SheetCtrl kRows[] = {
    // On the title band, whose bottom line it must not cover.
    {K::prevobjdetect_tag, OBJDETECT_TAG, "static", ST_TEXT, EX_NONE},
    {K::prevobjdetect_exit, OBJDETECT_EXIT, "button", ST_PICTURE_TEXT_BUTTON, EX_TRANSPARENT, LOOK_PLAIN,
     {kExit, kExitHi}},
    {K::prevobjdetect_allstatic, OBJDETECT_ALLSTATIC, "static", ST_BITMAP_HIDDEN, EX_TRANSPARENT, LOOK_PLAIN, {kAll}},
    {K::prevobjdetect_allbox, OBJDETECT_ALLBOX, "button", ST_CHECK_NOTIFY_HIDDEN, EX_NONE},
    {K::prevobjdetect_humanstatic, OBJDETECT_HUMANSTATIC, "static", ST_BITMAP, EX_TRANSPARENT, LOOK_PLAIN, {kHuman}},
    {K::prevobjdetect_humanbox, OBJDETECT_HUMANBOX, "button", ST_CHECK_NOTIFY, EX_NONE},
    {K::prevobjdetect_vieclestatic, OBJDETECT_VIECLESTATIC, "static", ST_BITMAP, EX_TRANSPARENT, LOOK_PLAIN,
     {kViecle}},
    {K::prevobjdetect_vieclebox, OBJDETECT_VIECLEBOX, "button", ST_CHECK_NOTIFY, EX_NONE},
    {K::prevobjdetect_facestatic, OBJDETECT_FACESTATIC, "static", ST_BITMAP, EX_TRANSPARENT, LOOK_PLAIN, {kFace}},
    {K::prevobjdetect_facebox, OBJDETECT_FACEBOX, "button", ST_CHECK_NOTIFY, EX_NONE},
    {K::prevobjdetect_lock_switch, OBJDETECT_LOCK, "button", ST_SWITCH_BUTTON, EX_NONE, LOOK_PLAIN, {kUnlock}},
    {K::prevobjdetect_container, OBJDETECT_LIVE_COLUMN, "scrollwnd", ST_SCROLL_COLUMN, EX_NONE, LOOK_PLAIN, {}, {},
     -1, true},
    {K::prevobjdetect_container, OBJDETECT_HISTORY, "scrollwnd", ST_SCROLL_COLUMN_HIDDEN, EX_NONE, LOOK_PLAIN, {}, {},
     -1, true},
};

// The channels detection would be switched on for (1 each), by channel - 1.
uint8_t g_detectTable[kTableChannels];
// Size of one tile, 0 until CreateControls has read it from the layout. Tile positions, content
// heights and the picture size given to the receiver all come from it, so it has to be known
// before OnShow runs.
int g_buttonW, g_buttonH;

// A picture button of the live column or the history.
HWND Tile(HWND page, int scrollId, int id) {
    // The tiles belong to the scroll window rather than to the page, so they are asked for through
    // it. A missing one comes back as HWND_INVALID, which ShowPicture and ShowEmpty ignore.
    const HWND scroll = gui_sheet_ctrl(page, scrollId);
    if (!gui_window_valid(scroll)) return HWND_INVALID;
    const auto tile = static_cast<HWND>(mg_SendMessage(scroll, SCROLLWND_GETCTRL, static_cast<WPARAM>(id), 0));
    return gui_window_valid(tile) ? tile : HWND_INVALID;
}

void SetContPos(HWND scroll, int y) {
    if (gui_window_valid(scroll)) mg_SendMessage(scroll, SCROLLED_SETCONTPOS, 0, static_cast<LPARAM>(y));
}

void SetLabel(HWND tile, const char* text) {
    if (gui_window_valid(tile)) mg_SendMessage(tile, MSG_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}

void FormatLabel(char* out, size_t size, const ObjPicSlot& slot, bool padded) {
    // A time of 9, 5 and 3 prints as 09:05:03 when padded and as 9:5:3 when not; the date is
    // unpadded both ways. Index 2 is stepped over: the day is at index 3.
    const uint16_t* t = slot.time;
    std::snprintf(out, size, padded ? "D%d %d-%d-%d %02d:%02d:%02d" : "D%d %d-%d-%d %d:%d:%d", slot.channel, t[0],
                  t[1], t[3], t[4], t[5], t[6]);
}

// A tile shows the slot's picture, the play look under the pointer.
void ShowPicture(HWND tile, ObjPicSlot* slot, bool padded) {
    if (!gui_window_valid(tile)) return;
    // The tile is given the address of the slot's Bitmap, so a slot must not move while its tile
    // exists; both slot arrays are globals.
    SetWindowAdditionalData(tile, reinterpret_cast<DWORD_PTR>(&slot->picture));
    // A picture without pixels is not set as the tile's look.
    if (slot->picture.bmBits) SetWindowStateBitmap(tile, &slot->picture, 0, 1);
    SetWindowStateBitmap(tile, &g_bitmaps[kObjPlay], 0, 2);
    char label[64];
    FormatLabel(label, sizeof label, *slot, padded);
    SetLabel(tile, label);
    mg_InvalidateRect(tile, nullptr, TRUE);
}

// An emptied tile goes back to the empty look, so it never shows freed pixels.
void ShowEmpty(HWND tile) {
    if (!gui_window_valid(tile)) return;
    SetWindowAdditionalData(tile, reinterpret_cast<DWORD_PTR>(&g_bitmaps[kObjPlay]));
    if (g_bitmaps[kObjPlay].bmBits) SetWindowStateBitmap(tile, &g_bitmaps[kObjPlay], 0, 1);
    SetLabel(tile, "");
}

void ClearSlot(ObjPicSlot* slot) {
    // The pixels have to go first: zeroing the slot loses the pointer to them.
    UnloadBitmap(&slot->picture);
    std::memset(static_cast<void*>(slot), 0, sizeof *slot);
}

// Frees the picture the slot held and copies the new one in. The picture passed must not be the
// slot's own, which is gone before the copy starts. The copy has to own its pixels, because
// AddToColumn clears source slots after copying from them.
void FillSlot(ObjPicSlot* slot, int channel, const uint16_t time[8], const Bitmap* picture) {
    UnloadBitmap(&slot->picture);
    slot->picture = Bitmap{};
    CopyBitmap(&slot->picture, picture);
    slot->used = 1;
    slot->channel = channel;
    std::memcpy(slot->time, time, sizeof slot->time);
}

// Reads the current output's four-window layout: whether channel shows there.
bool ChannelShown(int channel) {
    gui_output_ctx_select(g_CurOutput);
    PreviewCfg cfg{};
    sc_if_get_preview_cfg(&cfg);
    for (int s = 0; s < kQuadWindows; s++) {
        const uint8_t byte = cfg.layout[kQuadLayout][s];
        // Layout bytes count channels from 0 while channel counts from 1: byte 3 is channel 4.
        // 0xFF and other bytes from 16 up match nothing.
        if (byte != 0xFF && byte < 16 && byte + 1 == channel) return true;
    }
    return false;
}

// The live column slides up one row in steps, so the new picture comes in
// from above.
void Slide(HWND scroll, int n) {
    if (!gui_window_valid(scroll) || !mg_IsWindowVisible(scroll)) return;
    const int h = g_objdetect_row_height, step = g_objdetect_step > 0 ? g_objdetect_step : 20;
    // With rows of 100, a step of 20 and n = 3 the positions run 380, 360, 340, 320, 300, which
    // brings slot 3 to the top of the view. The steps run within the call, while the receiver
    // holds g_objdetect_mutex.
    for (int i = 1; i <= h / step; i++) SetContPos(scroll, h * (n + 1) - step * i);
}

// A ring written backwards: with room for 10, pictures land at 9, 8 and so on down to 0, and the
// eleventh goes to 9 over the oldest. Reading upwards from g_objdetect_history_newest therefore
// goes back in time. The caller holds g_objdetect_mutex.
void AddToHistory(int channel, const uint16_t time[8], const Bitmap* picture) {
    int entry;
    if (g_objdetect_history_count < OBJDETECT_HISTORY_SIZE) {
        // The history fills from its end.
        entry = OBJDETECT_HISTORY_SIZE - 1 - g_objdetect_history_count;
        g_objdetect_history_count++;
    } else {
        // Full: the oldest entry, just before the newest, makes room.
        entry = g_objdetect_history_newest == 0 ? OBJDETECT_HISTORY_SIZE - 1 : g_objdetect_history_newest - 1;
    }
    FillSlot(&g_objdetect_history[entry], channel, time, picture);
    g_objdetect_history_newest = entry;
}

void AddToColumn(HWND page, int channel, const uint16_t time[8], const Bitmap* picture) {
    const HWND scroll = gui_sheet_ctrl(page, OBJDETECT_LIVE_COLUMN);
    // The column fills from the bottom up, so among the used slots a lower index is a newer
    // picture.
    for (int n = OBJDETECT_SLOTS - 1; n >= 0; n--) {
        if (g_objdetect_slots[n].used) continue;
        FillSlot(&g_objdetect_slots[n], channel, time, picture);
        ShowPicture(Tile(page, OBJDETECT_LIVE_COLUMN, OBJDETECT_SLOT_BUTTON + n), &g_objdetect_slots[n], true);
        Slide(scroll, n);
        return;
    }
    // All used: the R newest move to the bottom, the rest make room. At
    // least one slot is kept free for the new picture.
    int rows = g_objdetect_rows;
    if (rows > OBJDETECT_SLOTS - 1) rows = OBJDETECT_SLOTS - 1;
    if (rows < 0) rows = 0;
    // With 10 slots and 4 rows shift is 6: slots 0 to 3 are copied to 6 to 9, slots 0 to 5 are
    // emptied, and the new picture goes to slot 5, right above the kept ones.
    const int shift = OBJDETECT_SLOTS - rows;
    // From the end down, because the two ranges overlap when more than half the slots are kept;
    // going up, a source would be overwritten before it was read.
    for (int i = OBJDETECT_SLOTS - 1; i >= shift; i--) {
        ObjPicSlot& to = g_objdetect_slots[i];
        const ObjPicSlot& from = g_objdetect_slots[i - shift];
        FillSlot(&to, from.channel, from.time, &from.picture);
        ShowPicture(Tile(page, OBJDETECT_LIVE_COLUMN, OBJDETECT_SLOT_BUTTON + i), &to, true);
    }
    // The view moves to the copies before their sources are emptied, so the kept pictures stay in
    // sight.
    if (gui_window_valid(scroll) && mg_IsWindowVisible(scroll)) SetContPos(scroll, shift * g_objdetect_row_height);
    for (int i = 0; i < shift; i++) {
        ClearSlot(&g_objdetect_slots[i]);
        ShowEmpty(Tile(page, OBJDETECT_LIVE_COLUMN, OBJDETECT_SLOT_BUTTON + i));
    }
    const int n = shift - 1;
    FillSlot(&g_objdetect_slots[n], channel, time, picture);
    ShowPicture(Tile(page, OBJDETECT_LIVE_COLUMN, OBJDETECT_SLOT_BUTTON + n), &g_objdetect_slots[n], false);
    Slide(scroll, n);
}

// ---- creation ------------------------------------------------------------------------

void FillColumn(HWND scroll, int first, int count, int contY) {
    Rect view{};
    mg_GetClientRect(scroll, &view);
    mg_SendMessage(scroll, SCROLLWND_SETCALLBACK, 0, reinterpret_cast<LPARAM>(gui_default_container_proc));
    // One view height of blank room follows the last tile, so the column can be scrolled to count
    // * g_buttonH, past the tiles. The live column starts there, and its first picture slides in
    // from above.
    mg_SendMessage(scroll, SCROLLED_SETCONTSIZE, static_cast<WPARAM>(g_buttonW),
                   static_cast<LPARAM>(count * g_buttonH + view.bottom));
    SetContPos(scroll, contY);
    // Centres the tiles: one 180 wide in a view 200 wide starts at 10.
    const int x = (view.right - g_buttonW) / 2;
    // The small screen's column is narrower than a label: there the label
    // takes the small font and breaks at its blanks.
    const DWORD ex = gui_small_screen_font();
    for (int i = 0; i < count; i++) {
        // A new tile has the play picture and no label, the same look ShowEmpty gives back later.
        // A local template is enough, since the message is handled before the send returns.
        CtrlTemplate tile{"containerbts", ST_TILE_PLAIN, x,  i * g_buttonH, g_buttonW, g_buttonH, first + i, "",
                          reinterpret_cast<DWORD_PTR>(&g_bitmaps[kObjPlay]), ex};
        mg_SendMessage(scroll, SCROLLWND_ADDCTRLS, 1, reinterpret_cast<LPARAM>(&tile));
    }
}

// The picture columns: the live one scrolled to its end, the history at
// its start.
void CreateControls(HWND page) {
    // The small screen's 129-pixel column holds the title and the filters'
    // words in the small font only.
    for (int id : {OBJDETECT_TAG, OBJDETECT_ALLBOX, OBJDETECT_HUMANBOX, OBJDETECT_VIECLEBOX, OBJDETECT_FACEBOX})
        gui_use_small_screen_font(gui_sheet_ctrl(page, id));
    gui_res_rect(kSection, K::prevobjdetect_container_btns.name, nullptr, nullptr, &g_buttonW, &g_buttonH);
    // Without a tile height neither column gets tiles; the height is also the divisor for the row
    // count below.
    if (g_buttonH > 0) {
        const HWND live = gui_sheet_ctrl(page, OBJDETECT_LIVE_COLUMN);
        if (gui_window_valid(live)) {
            FillColumn(live, OBJDETECT_SLOT_BUTTON, OBJDETECT_SLOTS, OBJDETECT_SLOTS * g_buttonH);
            Rect view{};
            mg_GetClientRect(live, &view);
            g_objdetect_row_height = g_buttonH;
            g_objdetect_step = 20;
            // Rounds down: a view 450 high with tiles of 100 counts 4 rows, the cut one left out.
            g_objdetect_rows = view.bottom / g_buttonH;
        }
        const HWND history = gui_sheet_ctrl(page, OBJDETECT_HISTORY);
        if (gui_window_valid(history)) FillColumn(history, OBJDETECT_HISTORY_BUTTON, OBJDETECT_HISTORY_SIZE, 0);
    }
    // The receiver drops pictures until OnShow names this page.
    g_objdetect_page = HWND_INVALID;
    g_objdetect_active = 0;
}

// ---- the two views ---------------------------------------------------------------------

void SetLockLook(HWND page, bool locked) {
    const HWND lock = gui_sheet_ctrl(page, OBJDETECT_LOCK);
    if (!gui_window_valid(lock)) return;
    Bitmap* look = &g_bitmaps[locked ? kLock : kUnlock];
    SetWindowAdditionalData(lock, reinterpret_cast<DWORD_PTR>(look));
    if (look->bmBits) SetWindowStateBitmap(lock, look, 0, 1);
}

}  // namespace

// The flag set here also stops the intake while the history is open. That keeps tile e and the
// entry SlotOf finds for it in step: a new picture would move g_objdetect_history_newest under
// tiles already drawn.
void gui_preview_objdetect_show_history(HWND page, int on) {
    const HWND live = gui_sheet_ctrl(page, OBJDETECT_LIVE_COLUMN), history = gui_sheet_ctrl(page, OBJDETECT_HISTORY);
    if (on) {
        g_objdetect_locked = 1;
        mg_ShowWindow(live, MG_SW_HIDE);
        if (!gui_window_valid(history)) return;
        const int count = g_objdetect_history_count, h = g_buttonH;
        // The content is as high as the used tiles, without the blank tail FillColumn gave it, and
        // each opening starts at the newest picture.
        mg_SendMessage(history, SCROLLED_SETVIEWSIZE, static_cast<WPARAM>(g_buttonW), static_cast<LPARAM>(count * h));
        mg_SendMessage(history, SCROLLED_SETCONTSIZE, static_cast<WPARAM>(g_buttonW), static_cast<LPARAM>(count * h));
        SetContPos(history, 0);
        mg_SendMessage(history, SCROLLED_SETSCROLLPOS, 0, 0);
        for (int e = 0; e < OBJDETECT_HISTORY_SIZE; e++) {
            const HWND tile = Tile(page, OBJDETECT_HISTORY, OBJDETECT_HISTORY_BUTTON + e);
            if (e >= count) {
                // Tiles past the count stay in the container, merely hidden, and are shown again
                // once the history has grown to them.
                mg_ShowWindow(tile, MG_SW_HIDE);
                continue;
            }
            // Newest first.
            ShowPicture(tile, &g_objdetect_history[(g_objdetect_history_newest + e) % OBJDETECT_HISTORY_SIZE], true);
            mg_ShowWindow(tile, MG_SW_SHOW);
        }
        mg_ShowWindow(history, MG_SW_SHOW);
        return;
    }
    g_objdetect_locked = 0;
    mg_ShowWindow(history, MG_SW_HIDE);
    // The newest picture (the top of the run at the column's bottom) first.
    int top = OBJDETECT_SLOTS;
    while (top > 0 && g_objdetect_slots[top - 1].used) top--;
    // With 10 slots of which 5 to 9 are used, top is 5 and slot 5 heads the view. With none used,
    // top is the slot count and the view shows the blank room at the end.
    SetContPos(live, top * g_objdetect_row_height);
    mg_ShowWindow(live, MG_SW_SHOW);
}

void gui_preview_objdetect_lock(HWND page) {
    // The state before the click: the button's look and the view both go to its opposite, and
    // gui_preview_objdetect_show_history stores the new flag.
    const bool locked = g_objdetect_locked != 0;
    SetLockLook(page, !locked);
    gui_preview_objdetect_show_history(page, locked ? 0 : 1);
    mg_InvalidateRect(gui_sheet_ctrl(page, OBJDETECT_LOCK), nullptr, TRUE);
}

namespace {

// The callers hold g_objdetect_mutex. Slots are freed even when the page is no longer valid; just
// the tiles' looks depend on it.
void ClearAll(HWND page) {
    for (int i = 0; i < OBJDETECT_SLOTS; i++) {
        ClearSlot(&g_objdetect_slots[i]);
        if (gui_window_valid(page)) ShowEmpty(Tile(page, OBJDETECT_LIVE_COLUMN, OBJDETECT_SLOT_BUTTON + i));
    }
    for (int e = 0; e < OBJDETECT_HISTORY_SIZE; e++) {
        ClearSlot(&g_objdetect_history[e]);
        if (gui_window_valid(page)) ShowEmpty(Tile(page, OBJDETECT_HISTORY, OBJDETECT_HISTORY_BUTTON + e));
    }
    g_objdetect_history_count = 0;
    g_objdetect_history_newest = 0;
}

void OnShow(HWND page) {
    gui_output_ctx_select(g_CurOutput);
    g_objdetect_active = 1;
    pthread_mutex_lock(&g_objdetect_mutex);
    ClearAll(page);
    // Set after the clearing and under the same lock, so the receiver's first picture meets empty
    // slots.
    g_objdetect_page = page;
    pthread_mutex_unlock(&g_objdetect_mutex);
    // The size passed is a tile's width and its height less the label's room: a tile 160 high with
    // room of 40 leaves 120. Registering comes last, when page and slots are ready.
    gui_set_picture_callback(g_buttonW, g_buttonH - LabelRoom(), gui_preview_objdetect_on_picture);
}

void OnHide(HWND page) {
    if (!g_objdetect_active) return;
    // The receiver may run on the back end's thread: it finds no page
    // before the slots go.
    pthread_mutex_lock(&g_objdetect_mutex);
    g_objdetect_page = HWND_INVALID;
    ClearAll(page);
    pthread_mutex_unlock(&g_objdetect_mutex);
    if (g_objdetect_locked) {
        SetLockLook(page, false);
        // The slots are empty by now, so this brings back the live column at its blank end and
        // reopens the intake.
        gui_preview_objdetect_show_history(page, 0);
    }
    gui_preview_objdetect_enable(0);
    // An unlocked pane has not been through the branch above and may still be scrolled to its last
    // picture; the next show has to start at the blank end.
    SetContPos(gui_sheet_ctrl(page, OBJDETECT_LIVE_COLUMN), OBJDETECT_SLOTS * g_objdetect_row_height);
    g_objdetect_active = 0;
}

// ---- the boxes and the exit ------------------------------------------------------------

void OnBox(HWND page, int id) {
    gui_output_ctx_select(g_CurOutput);
    const bool on = gui_ctrl_checked(page, id);
    switch (id) {
    case OBJDETECT_ALLBOX:
        // Switching detection follows the human box, so it is done here just when that box is
        // about to change.
        if (on != gui_ctrl_checked(page, OBJDETECT_HUMANBOX)) {
            gui_preview_objdetect_enable(on ? 1 : 0);
            gui_ctrl_set_check(page, OBJDETECT_HUMANBOX, on);
        }
        gui_ctrl_set_check(page, OBJDETECT_VIECLEBOX, on);
        gui_ctrl_set_check(page, OBJDETECT_FACEBOX, on);
        break;
    case OBJDETECT_HUMANBOX:
        // The all box stands for every box on, so one going off takes it off too. Ticking the
        // others one by one does not set it.
        if (!on) gui_ctrl_set_check(page, OBJDETECT_ALLBOX, false);
        gui_preview_objdetect_enable(on ? 1 : 0);
        break;
    case OBJDETECT_VIECLEBOX:
    case OBJDETECT_FACEBOX:
        if (!on) gui_ctrl_set_check(page, OBJDETECT_ALLBOX, false);
        break;
    default:
        break;
    }
    gui_output_ctx_select(g_CurOutput);
}

// The page's parent is the sidebar sheet, and that sheet's parent is the live view. A broken link
// gives HWND_INVALID, which OnExit tests for.
HWND LiveOf(HWND page) {
    const HWND sheet = gui_window_valid(page) ? mg_GetParent(page) : HWND_INVALID;
    return gui_window_valid(sheet) ? mg_GetParent(sheet) : HWND_INVALID;
}

void OnExit(HWND page, int) {
    gui_output_ctx_select(g_CurOutput);
    gui_output_ctx_select(g_CurOutput);
    const HWND sidebar = mg_GetParent(page), live = LiveOf(page);
    if (gui_window_valid(sidebar)) mg_SendMessage(sidebar, PROPSHEET_SETACTIVEINDEX, 0, 0);
    // Outside full screen the sidebar stays, now on its first page. In full screen it is hidden,
    // and the bottom bar is laid out again.
    if (!gui_window_valid(live) || !gui_preview_is_fullscreen(live)) return;
    mg_ShowWindow(sidebar, MG_SW_HIDE);
    gui_preview_btbar_fullscreen_layout(live, gui_preview_sheet_page(live, PREVIEW_BTBAR_SHEET));
    mg_InvalidateRect(live, nullptr, TRUE);
}

// ---- playing a picture's moment --------------------------------------------------------

const ObjPicSlot* SlotOf(int id) {
    if (id >= OBJDETECT_SLOT_BUTTON && id < OBJDETECT_SLOT_BUTTON + OBJDETECT_SLOTS)
        return &g_objdetect_slots[id - OBJDETECT_SLOT_BUTTON];
    if (id < OBJDETECT_HISTORY_BUTTON || id >= OBJDETECT_HISTORY_BUTTON + OBJDETECT_HISTORY_SIZE) return nullptr;
    const int e = id - OBJDETECT_HISTORY_BUTTON, newest = g_objdetect_history_newest;
    // The same order as the modulo in gui_preview_objdetect_show_history: with 10 entries in use
    // and the newest at 7, tile 2 is entry 9 and tile 4 wraps to entry 1. Before the history is
    // full, its used run ends at the last index and needs no wrap.
    const int entry = (g_objdetect_history_count < OBJDETECT_HISTORY_SIZE || e < OBJDETECT_HISTORY_SIZE - newest)
                          ? e + newest
                          : e + newest - OBJDETECT_HISTORY_SIZE;
    return entry < OBJDETECT_HISTORY_SIZE ? &g_objdetect_history[entry] : nullptr;
}

void OnPictureClick(HWND page, int id) {
    // Null for an id outside both tile ranges.
    const ObjPicSlot* slot = SlotOf(id);
    if (!slot) return;
    struct tm local{};
    // struct tm counts years from 1900 and months from 0: March 2024 becomes 124 and 2.
    local.tm_year = slot->time[0] - 1900;
    local.tm_mon = slot->time[1] - 1;
    local.tm_mday = slot->time[3];
    local.tm_hour = slot->time[4];
    local.tm_min = slot->time[5];
    local.tm_sec = slot->time[6];
    // A negative value has the library decide whether summer time held at that moment.
    local.tm_isdst = -1;
    const int64_t t = _mktime64(&local);
    const int channel = slot->channel;
    const int answer = gui_preview_objdetect_play_start(g_MainOutput, channel, t);
    // A refusal ends here, before the detection table, the player's request or the output's mode
    // is touched. Without a caption it ends with no box.
    if (answer != 0 && answer != kNoStartHere) {
        const char* text = gui_res_caption_found(kSection, K::play_err_nofile.name);
        if (text) mg_MessageBox(page, text, nullptr, MB_ICONSTOP);
        return;
    }
    gui_preview_objdetect_enable(0);
    g_play_small_req.channel = channel;
    // The player gets the same span that gui_preview_objdetect_play_start asked for.
    g_play_small_req.start = t - OBJDETECT_PLAY_SECONDS;
    g_play_small_req.end = t + OBJDETECT_PLAY_SECONDS;
    gui_output_ctx_select(g_CurOutput);
    PreviewCfg cfg{};
    sc_if_get_preview_cfg(&cfg);
    // Kept so that the main output gets its own mode back once gui_play_small_open returns; during
    // the call the output reads as playing.
    const int mode = gui_output_mode_get(g_MainOutput);
    gui_output_mode_set(g_MainOutput, OUTPUT_MODE_INSTPLAY);
    gui_play_small_open(page, PLAY_SMALL_OBJECT, 0, 0);
    gui_output_mode_set(g_MainOutput, mode);
    // Undoes the switching off above, provided the human box, which governs it, is ticked now.
    if (gui_ctrl_checked(page, OBJDETECT_HUMANBOX)) gui_preview_objdetect_enable(1);
}

void OnErase(HWND page, HDC hdc, const Rect* rect) {
    const EraseDC erase(page, hdc, rect);
    if (!erase.hdc()) return;
    // Painted from back to front: the panel over the whole client, then the strip under the
    // column, then the title band. A later fill covers an earlier one, so the order matters.
    SetBrushColor(erase.hdc(), gui_look_pixel(COLOR_PANEL));
    FillBox(erase.hdc(), 0, 0, erase.client().right, erase.client().bottom);
    // Full screen makes the pane taller than its picture column: the room
    // under the column is the column's own colour, not a grey block.
    int columnY = 0, columnH = 0;
    const HWND column = gui_sheet_ctrl(page, OBJDETECT_LIVE_COLUMN);
    if (gui_window_valid(column) &&
        gui_res_rect(kSection, K::prevobjdetect_container.name, nullptr, &columnY, nullptr, &columnH)) {
        SetBrushColor(erase.hdc(), GetWindowBkColor(column));
        // In a client 900 high, a column starting at 60 and 700 high leaves a strip of 140 from
        // 760 down.
        FillBox(erase.hdc(), 0, columnY + columnH, erase.client().right, erase.client().bottom - columnY - columnH);
    }
    const Bitmap& band = g_bitmaps[kTagBk];
    if (!band.bmBits) return;
    // The band lies behind the title: on the small screen the title stands
    // under the buttons, and the band reaches down to it.
    int tagY = 0, tagH = 0;
    gui_res_rect(kSection, K::prevobjdetect_tag.name, nullptr, &tagY, nullptr, &tagH);
    const int pictureH = static_cast<int>(band.bmHeight);
    // Lines the band's lower edge up with the title's: a title from 90, 30 high, and a band 40
    // high give 80. A title that ends within the band's height leaves the band at 0.
    const int top = std::max(0, tagY + tagH - pictureH);
    SetBrushColor(erase.hdc(), gui_look_pixel(COLOR_DIALOG));
    if (top > 0) FillBox(erase.hdc(), 0, 0, erase.client().right, top);
    FillBoxWithBitampCombineEx(erase.hdc(), 0, top, erase.client().right, pictureH, &band, TRUE, TRUE, FALSE, 0);
}

}  // namespace

namespace {

void OnLock(HWND page, int) { gui_preview_objdetect_lock(page); }

// Only clicks count: the exit button takes the focus when the pane is
// shown, and its focus must not close the pane; a picture's pushes and
// releases come through as well, and only its click plays.
const SheetCommand kCommands[] = {
    {OBJDETECT_EXIT, BUTTON_N_CLICKED, OnExit},
    {OBJDETECT_LOCK, BUTTON_N_CLICKED, OnLock},
    {OBJDETECT_ALLBOX, BUTTON_N_CLICKED, OnBox},
    {OBJDETECT_HUMANBOX, BUTTON_N_CLICKED, OnBox},
    {OBJDETECT_VIECLEBOX, BUTTON_N_CLICKED, OnBox},
    {OBJDETECT_FACEBOX, BUTTON_N_CLICKED, OnBox},
    {OBJDETECT_SLOT_BUTTON, BUTTON_N_CLICKED, OnPictureClick, OBJDETECT_SLOT_BUTTON + OBJDETECT_SLOTS - 1},
    {OBJDETECT_HISTORY_BUTTON, BUTTON_N_CLICKED, OnPictureClick, OBJDETECT_HISTORY_BUTTON + OBJDETECT_HISTORY_SIZE - 1},
};

// Shown and hidden as the property sheet says, whether or not the page was
// on screen when shown: the hide undoes whatever a show did (the kit's
// on_hide follows only a show on screen).
void OnShowOrHide(HWND page, bool shown) {
    if (shown)
        OnShow(page);
    else
        OnHide(page);
}


// The receiver finds no page once the pane is gone.
void OnGone(HWND page) {
    // If another page has become the receiver's target, its handle is left alone.
    if (g_objdetect_page != page) return;
    // Waits out a picture that is just being added, so the page does not go in the middle of it.
    pthread_mutex_lock(&g_objdetect_mutex);
    g_objdetect_page = HWND_INVALID;
    pthread_mutex_unlock(&g_objdetect_mutex);
}

// The output's context is selected before the controls are made.
void BeforeRows(HWND, LPARAM) { gui_output_ctx_select(g_CurOutput); }

const SheetDef kSheet = SheetDef(layout::previewwin::prevwin_tab_sidebar, SHEET_PAGE, SHEET_AT_LAYOUT)
                            .bitmaps(kBitmapKeys, g_bitmaps)
                            .rows(kRows)
                            .commands(kCommands)
                            .create_controls(CreateControls)
                            .on_erase(OnErase)
                            .on_release(OnGone)
                            .before_rows(BeforeRows)
                            .on_show(OnShowOrHide)
                            .ignores(IGNORE_RIGHT_CLICK)
                            .showpage_answer(0);  // the right button's release does nothing here

}  // namespace

LRESULT gui_preview_objdetect_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, page, message, wParam, lParam);
}

// Read from the boxes at each call, with no stored copy to keep in step. Zero means that none of
// the three is ticked, and the receiver then drops the picture.
int gui_preview_objdetect_filters(HWND page) {
    int bits = 0;
    if (gui_ctrl_checked(page, OBJDETECT_HUMANBOX)) bits |= OBJDETECT_FILTER_HUMAN;
    if (gui_ctrl_checked(page, OBJDETECT_VIECLEBOX)) bits |= OBJDETECT_FILTER_VEHICLE;
    if (gui_ctrl_checked(page, OBJDETECT_FACEBOX)) bits |= OBJDETECT_FILTER_FACE;
    return bits;
}

void gui_preview_objdetect_on_picture(PicRecvItem* item) {
    // Read without the lock for a quick way out, then compared again under the lock, since OnHide
    // can take the page away in between.
    const HWND page = g_objdetect_page;
    if (!gui_window_valid(page) || !item || gui_preview_objdetect_filters(page) == 0) return;
    // An item whose channel is 0 goes by its number instead.
    const int channel = item->channel != 0 ? item->channel : item->number;
    // Asked before the lock is taken, so that reading the configuration does not hold up OnShow or
    // OnHide.
    const bool taken = ChannelShown(channel);
    pthread_mutex_lock(&g_objdetect_mutex);
    if (taken && !g_objdetect_locked && g_objdetect_page == page) {
        // Each of the two calls makes its own copy of the picture, so history and column can free
        // theirs independently.
        AddToHistory(channel, item->time, &item->picture);
        AddToColumn(page, channel, item->time, &item->picture);
    }
    pthread_mutex_unlock(&g_objdetect_mutex);
}

void gui_preview_objdetect_enable(int on) {
    gui_output_ctx_select(g_CurOutput);
    PreviewCfg cfg{};
    sc_if_get_preview_cfg(&cfg);
    // Cleared before on is looked at: switching off leaves the table all zero, and switching on
    // again drops channels that have left the layout.
    std::memset(g_detectTable, 0, sizeof g_detectTable);
    if (!on) return;
    for (int s = 0; s < kQuadWindows; s++) {
        const uint8_t byte = cfg.layout[kQuadLayout][s];
        // The byte is the index as it stands: 0 marks channel 1. 0xFF lies beyond the table and
        // marks nothing.
        if (byte < kTableChannels) g_detectTable[byte] = 1;
    }
}

int gui_preview_objdetect_play_start(int output, int channel, int64_t t) {
    // The picture's moment lies in the middle of the span: were OBJDETECT_PLAY_SECONDS 10, a t of
    // 1000 would ask for 990 to 1010.
    return gui_playback_request_start_moment(output, channel, t - OBJDETECT_PLAY_SECONDS, t + OBJDETECT_PLAY_SECONDS);
}
