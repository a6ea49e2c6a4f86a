// The IP camera list page.
#include "app/camera/ipc_list_page.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/camera/addipc_dialog.h"
#include "app/camera/camera_page.h"
#include "app/camera/channo_dialog.h"
#include "app/camera/ipc_pic_grid.h"
#include "app/camera/ipcameraset_dialog.h"
#include "app/camera/layout_keys.h"
#include "app/camera/managefac_dialog.h"
#include "app/camera/sip_server_dialog.h"
#include "app/camera/trovwin.h"
#include "app/kit/app_messages.h"
#include "app/kit/channel_lists.h"
#include "app/kit/draw_helpers.h"
#include "app/kit/message_hints.h"
#include "app/kit/picture_receiver.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/kit/value_formats.h"
#include "app/search/export_window.h"
#include "backend/device_ability.h"
#include "backend/sc_interface.h"
#include "bitmap_blit.h"
#include "dc.h"
#include "dc_copy.h"
#include "draw.h"
#include "message.h"
#include "message_box.h"
#include "message_numbers.h"
#include "page_proc.h"
#include "paint.h"
#include "property_sheet.h"
#include "resource.h"
#include "scrollbar.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"

// Runs a page that shows cameras as a scrolling grid of picture tiles, with ticks, a filter,
// per-tile edit and delete, and buttons that open further dialogs. Nearly everything is addressed
// by position, a place counted from 1 in the filtered list; this array turns position p into a
// channel at index p - 1. Showing the page makes a fixed stock of tiles, resets the grid model and
// refills; scrolling and filtering lay the model out again and refill the same tiles. Camera
// states arrive as messages, pictures through a callback that stores them and then notifies the
// page. Tiles must exist before the reset, which needs their row and column counts.
int32_t g_ipc_list_chans[IPCLIST_CHANNELS];
// How many positions are in use. Entries of the channel array past it are zero after a filter, and
// the refill hides their tiles.
int32_t g_ipc_list_count = IPC_GRID_ITEMS;
// One byte per position, at index position - 1, with 1 for ticked. gui_ipc_grid_reset allocates it
// and OnRelease frees it; it is null when the allocation failed, so readers test it before use.
uint8_t* g_ipc_list_sel;
int32_t g_ipc_list_sel_len;
// The edit control is limited to one byte less than this buffer, which leaves room for the
// terminator.
char g_ipc_filter_text[128];

namespace {

using K = layout::cameraset_ipc;

// Without this bit the GB28181 button is not made at all.
constexpr uint32_t kGb28181Ability = 1u << 12;  // of the network flag word
constexpr int kStatusConnected = 1;
constexpr DWORD kShowCameraBar = CBTS_SHOWCAMBAR;
constexpr WPARAM kTileTicked = CBTS_SELECTED;
constexpr int kScrollInside = SCROLLED_STEP_INSIDE, kScrollRebase = SCROLLED_STEP_REBASE;
constexpr DWORD kPinnedOwner = 0x4000000u;  // the discovery window is pinned over this page

// These values index kPictureKeys, g_pictures and g_picture_opaque alike, so a new picture goes in
// at the same place here and in the key table. IsTileFace also needs BMP_TILE to BMP_EXCEPTION to
// stay one unbroken run.
enum {
    BMP_ADD, BMP_ADD_HI, BMP_DEL, BMP_DEL_HI, BMP_UPGRADE, BMP_UPGRADE_HI, BMP_PORT, BMP_PORT_HI, BMP_FAC, BMP_FAC_HI,
    BMP_ONLINE, BMP_NO_LOCK, BMP_TILE, BMP_TILE_HI, BMP_TILE_SEL, BMP_PICTURE, BMP_EXCEPTION, BMP_COUNT
};
const SheetPicture kPictureKeys[] = {
    K::ipc_add_bmp,       K::ipc_add_hi_bmp,           K::ipc_del_bmp,        K::ipc_del_hi_bmp,
    K::ipc_upgrade_bmp,   K::ipc_upgrade_hi_bmp,       K::ipc_import_export_bmp, K::ipc_import_export_hi_bmp,
    K::ipc_managefac_bmp, K::ipc_managefac_hi_bmp,     K::ipc_online_bmp,     K::ipc_no_lock_bmp,
    K::ipc_bk_bmp,        K::ipc_bk_hi_bmp,            K::ipc_bk_sel_bmp,     K::ipc_1_bmp,
    K::ipc_exception_bmp,
};
// Tiles are given the addresses of entries in this array, so the entries stay in place and only
// their contents are loaded and emptied.
Bitmap g_pictures[BMP_COUNT];

// The tiles' faces (some 1.2 MB decoded) are held from when the tiles are
// made until the page hides, not for the program's life: a user who never
// opens the page never pays for them, and a hidden page does not keep them.
// The rest of the bitmaps are read with the page.
bool IsTileFace(int i) { return i >= BMP_TILE && i <= BMP_EXCEPTION; }

// Pairs holds with releases: loading does nothing while it is true, dropping does nothing while it
// is false, so the resource counts stay in balance.
bool g_tile_faces_held;

// A tile draws its background and then its picture in the same place: an
// opaque picture as large as the background hides it wholly, so such a tile
// is given, as its background, one of the same size without pixels, which
// places everything as the real one does and draws nothing. The focused
// background (shown round a selected tile's mark) stays the real one.
Bitmap g_hidden_tile_bk;
// Filled for BMP_PICTURE and BMP_EXCEPTION alone; the other entries stay false and are not read.
bool g_picture_opaque[BMP_COUNT];
// Whether g_picture_opaque was found for the pictures as the resources hold
// them now: a held picture is the same each time it is taken again.
bool g_opacity_known;

// Opaque as drawn: the toolkit notes a per-pixel alpha picture whose every
// pixel is opaque when it decodes it, and copies it instead of blending it.
bool EveryPixelOpaque(const Bitmap& b) {
    // A picture that failed to load has no pixels to hide anything, so the real background must
    // stay under it.
    if (!b.bmBits) return false;
    // A colour key or an overall alpha value lets the background through even where the pixels
    // themselves are solid.
    if (b.bmType & (BMP_TYPE_COLORKEY | BMP_TYPE_ALPHACHANNEL)) return false;
    // With no per-pixel format the type flag alone decides; with one, the mark left by the decoder
    // does.
    if (!b.bmAlphaPixelFormat) return !(b.bmType & BMP_TYPE_ALPHA);
    return (b.bmOwned & BMP_OPAQUE_ALPHA) != 0;
}

// Takes the tile pictures and prepares the pixel-free background. It must run before SetTileFaces,
// because TileBackground compares sizes with the loaded BMP_TILE. A second call before
// DropTileFaces returns at once.
void LoadTileFaces() {
    if (g_tile_faces_held) return;
    g_tile_faces_held = true;
    for (int i = 0; i < BMP_COUNT; i++)
        if (IsTileFace(i)) HoldResBitmap(kPictureKeys[i].section, kPictureKeys[i].name, &g_pictures[i]);
    if (!g_opacity_known) {
        g_picture_opaque[BMP_PICTURE] = EveryPixelOpaque(g_pictures[BMP_PICTURE]);
        g_picture_opaque[BMP_EXCEPTION] = EveryPixelOpaque(g_pictures[BMP_EXCEPTION]);
        // Counts as known once both pictures have pixels; if one failed to load, the next call
        // examines them again.
        g_opacity_known = g_pictures[BMP_PICTURE].bmBits && g_pictures[BMP_EXCEPTION].bmBits;
    }
    g_hidden_tile_bk = Bitmap{};
    // Only the size is copied and bmBits stays null: that is what makes this background place the
    // picture yet draw nothing.
    g_hidden_tile_bk.bmWidth = g_pictures[BMP_TILE].bmWidth;
    g_hidden_tile_bk.bmHeight = g_pictures[BMP_TILE].bmHeight;
}

// The background a tile showing picture draws under it.
Bitmap* TileBackground(const Bitmap* picture) {
    Bitmap& real = g_pictures[BMP_TILE];
    // The sizes must match exactly. A 200 by 110 picture on a 204 by 114 background would leave a
    // rim that the real background has to fill.
    if (!picture || !real.bmBits || picture->bmWidth != real.bmWidth || picture->bmHeight != real.bmHeight)
        return &real;
    // The two resource pictures use the answers found at loading. Any other picture, such as one
    // received from a camera, is judged here by its flags, and one with a per-pixel alpha format
    // is treated as see-through.
    const bool opaque = picture == &g_pictures[BMP_PICTURE]     ? g_picture_opaque[BMP_PICTURE]
                        : picture == &g_pictures[BMP_EXCEPTION] ? g_picture_opaque[BMP_EXCEPTION]
                        : picture->bmBits && !picture->bmAlphaPixelFormat &&
                              !(picture->bmType & (BMP_TYPE_ALPHA | BMP_TYPE_ALPHACHANNEL | BMP_TYPE_COLORKEY));
    return opaque ? &g_hidden_tile_bk : &real;
}

// The hidden tiles draw nothing until the next show makes them afresh.
void DropTileFaces() {
    // Hiding the page, releasing it and reloading its bitmaps all end up here, so a call with
    // nothing held must release nothing.
    if (!g_tile_faces_held) return;
    g_tile_faces_held = false;
    for (int i = 0; i < BMP_COUNT; i++) {
        if (!IsTileFace(i)) continue;
        ReleaseResBitmap(kPictureKeys[i].section, kPictureKeys[i].name);
        // The entry is emptied together with the release, so that no later use of it reaches
        // pixels already given back.
        g_pictures[i] = Bitmap{};
    }
    g_hidden_tile_bk = Bitmap{};
}

// A page made afresh (the resources may have been read again for another
// screen) takes every picture from the resources as they are now.
void gui_ipc_list_load_bitmaps() {
    // This has to come before the loop: it releases what is held and clears the held flag, so the
    // next LoadTileFaces takes the new pictures instead of returning early.
    DropTileFaces();
    // The new resources may hold different pictures, so the old opacity answers no longer count.
    g_opacity_known = false;
    for (int i = 0; i < BMP_COUNT; i++) {
        g_pictures[i] = Bitmap{};
        if (!IsTileFace(i))
            GetResBitmap(kPictureKeys[i].section, kPictureKeys[i].name, &g_pictures[i]);
        else
            gui_sheet_read_ahead(kPictureKeys[i]);  // decoded once while the user waits for nothing
    }
}

// The third face repeats the normal one. Both indexes are narrowed to int8_t, so the picture list
// has to stay below 128 entries.
constexpr SheetFaces Faces(int normal, int hilite) {
    return SheetFaces{static_cast<int8_t>(normal), static_cast<int8_t>(hilite), static_cast<int8_t>(normal), -1};
}

// In the order the page makes them.
const SheetCtrl kRows[] = {
    {K::all_pic, IPCLIST_ALL, "button", ST_CHECK, EX_NONE},
    {K::ipc_add_custom, IPCLIST_ADD_CUSTOM, "button", ST_PICTURE_TOOL, EX_NONE, LOOK_PLAIN, Faces(BMP_ADD, BMP_ADD_HI),
     {}, -1, true},
    {K::ipc_del_all, IPCLIST_DELETE, "button", ST_PICTURE_TOOL, EX_NONE, LOOK_PLAIN, Faces(BMP_DEL, BMP_DEL_HI), {}, -1,
     true},
    {K::upgrade, IPCLIST_UPGRADE, "button", ST_PICTURE_TOOL, EX_NONE, LOOK_PLAIN, Faces(BMP_UPGRADE, BMP_UPGRADE_HI),
     {}, -1, true},
    {K::import_export, IPCLIST_IMPORT_EXPORT, "button", ST_PICTURE_TOOL, EX_NONE, LOOK_PLAIN,
     Faces(BMP_PORT, BMP_PORT_HI), {}, -1, true},
    {K::managefac, IPCLIST_MANAGEFAC, "button", ST_PICTURE_TOOL, EX_NONE, LOOK_PLAIN, Faces(BMP_FAC, BMP_FAC_HI), {},
     -1, true},
    {K::ipc_gb28181, IPCLIST_GB28181, "button", ST_PICTURE_TOOL, EX_NONE, LOOK_PLAIN, Faces(BMP_FAC, BMP_FAC_HI), {},
     -1, true},
    gui_limited(gui_field(K::filter, IPCLIST_FILTER, "sledit", ST_FILTER_EDIT, EX_FRAME_SIDES), sizeof g_ipc_filter_text - 1),
    gui_field(K::ipcinfo, IPCLIST_GRID, "scrollwnd", ST_SCROLL_TILES, EX_NONE),
    {K::ipc_online, IPCLIST_ONLINE, "button", ST_FACE_BUTTON, EX_NONE, LOOK_PLAIN, Faces(BMP_ONLINE, BMP_ONLINE)},
    {K::ipc_no_lock, IPCLIST_NO_LOCK, "button", ST_PICTURE_BUTTON, EX_NONE, LOOK_PLAIN,
     Faces(BMP_NO_LOCK, BMP_NO_LOCK), {}, -1, true},
};

// Captions of the camera states MSG_IPC_STATUS reports.
const OptionRow kStatusTable[] = {
    {"err_connected", 1},         {"err_data", 2},
    {"err_bandwidth", 3},         {"err_domain", 4},
    {"err_stream", 5},            {"err_connecting", 6},
    {"err_detecting", 23},        {"err_channel", 7},
    {"err_conflict_dvr", 8},      {"err_conflict_ipc", 9},
    {"err_data", 10},             {"err_noexist", 11},
    {"err_noexist", 12},          {"err_mjpg", 13},
    {"err_resolution", 14},       {"err_passwd", 15},
    {"err_net_unreach", 16},      {"err_language", 17},
    {"err_user_locked", 18},      {"err_user_not_existed", 19},
    {"err_dev_not_activated", 20}, {"err_dev_not_registrated", 21},
    {"ipc_status_activating", 25}, {"ipc_status_decting_freeip", 26},
    {"ipc_status_setting_ip", 27}, {"ipc_status_getting_cfg", 28},
};
constexpr int kStatusRows = static_cast<int>(sizeof kStatusTable / sizeof *kStatusTable);

// Looks a tile up inside the grid. A grid that is gone and an id the grid does not know both give
// HWND_INVALID, so callers need a single validity test.
HWND Tile(HWND grid, int id) {
    if (!gui_window_valid(grid)) return HWND_INVALID;
    const auto w = static_cast<HWND>(mg_SendMessage(grid, SCROLLWND_GETCTRL, static_cast<WPARAM>(id), 0));
    return w ? w : HWND_INVALID;
}

IpcPicGridModel& M() { return g_ipc_pic_grid; }
// At least 1, because it is used as a divisor and the model may hold 0 before the first tiles are
// made.
int PerRow() { return M().per_row > 0 ? M().per_row : 1; }
// Clamped to the length of the model's row array, so loops over the live rows cannot run past its
// end.
int LiveRows() { return std::clamp(M().live_rows, 0, static_cast<int>(IPC_GRID_ROWS)); }

HWND MainOf(HWND page) { return GetMainWindowHandle(page); }

// The steps round every modal dialog the page opens: the main window
// waits, and the discovery window closes afterwards unless it is pinned.
template <class Open>
int RunModal(HWND page, Open open) {
    const HWND main = MainOf(page);
    if (gui_window_valid(main)) mg_EnableWindow(main, FALSE);
    const int answer = open();
    if (gui_window_valid(main)) mg_EnableWindow(main, TRUE);
    // If the main window is still disabled after the dialog, the discovery window is left as it
    // is.
    if (!gui_window_valid(main) || mg_IsWindowEnabled(main)) {
        // The pinned bit is read from the discovery window's recorded owner, not from this page's
        // main window; with no valid owner the window is closed.
        if (!gui_window_valid(g_trov_owner_main) || !(GetWindowExStyle(g_trov_owner_main) & kPinnedOwner))
            gui_trovwin_close();
    }
    return answer;
}

// The grid made afresh out of sight: while its tiles are made, filled and
// placed nothing of it is drawn (drawing in a hidden window draws nothing),
// then it is erased and painted once as a whole. The focus and everything
// else of the grid stay as they were: only the drawing waits. When the page
// has just been shown, the grid was erased whole with it and waits for its
// paint: nothing has drawn there since, so it is not erased again (the new
// tiles, made while it was hidden, wait for their own paint).
class GridBuiltUnseen {
public:
    // The state is recorded first and the style bit is cleared afterwards. A grid that is missing
    // or already hidden is left untouched and the whole object then does nothing.
    explicit GridBuiltUnseen(HWND grid)
        : grid_(grid),
          shown_(gui_window_valid(grid) && (GetWindowStyle(grid) & STYLE_VISIBLE)),
          erased_(shown_ && mg_IsWindowVisible(grid) && IsWholeClientWaitingForPaint(grid)) {
        if (shown_) ExcludeWindowStyle(grid_, STYLE_VISIBLE);
    }
    ~GridBuiltUnseen() {
        // A grid that was hidden on entry must not become visible here, and the grid may have been
        // destroyed in the meantime.
        if (!shown_ || !gui_window_valid(grid_)) return;
        IncludeWindowStyle(grid_, STYLE_VISIBLE);
        // The frame and scroll bars lie outside the client area, which the invalidation below does
        // not cover, so they are repainted by a message of their own.
        mg_SendMessage(grid_, MSG_NCPAINT, 0, 0);
        if (!erased_) mg_InvalidateRect(grid_, nullptr, TRUE);
    }
    // A copy would run the destructor twice and paint the grid a second time.
    GridBuiltUnseen(const GridBuiltUnseen&) = delete;
    GridBuiltUnseen& operator=(const GridBuiltUnseen&) = delete;

private:
    HWND grid_;
    // Must stay declared before erased_, whose initialiser reads it: members are initialised in
    // the order of their declaration.
    bool shown_;
    bool erased_;
};

// Gives a tile its faces in one step. State 1 gets the background chosen by TileBackground and
// state 2 the real highlighted one, so a change of picture must come through here for the
// background to be chosen again.
void SetTileFaces(HWND tile, Bitmap* picture, Bitmap* pictureHi) {
    SetWindowStateBitmap(tile, picture, reinterpret_cast<uintptr_t>(TileBackground(picture)), 1);
    SetWindowStateBitmap(tile, pictureHi, reinterpret_cast<uintptr_t>(&g_pictures[BMP_TILE_HI]), 2);
    SetWindowSelectionImage(tile, &g_pictures[BMP_TILE_SEL]);
}

// Searches the list in order. If a filter left channels 3 and 8, channel 8 is at position 2, while
// channel 5 gives IPCLIST_CHANNELS + 1, a position no list entry has.
int PositionOfChannel(int channel) {
    for (int p = 1; p <= IPCLIST_CHANNELS; p++)
        if (g_ipc_list_chans[p - 1] == channel) return p;
    return IPCLIST_CHANNELS + 1;
}

// The live row of position p, from the last row backwards; -1 when none.
int LiveRowOf(int position) {
    // Takes the rows to start at rising positions. With rows starting at 5, 9 and 13, position 10
    // is in row 1 and position 3 in none. Position 30 still gives row 2, the last one, with a
    // column far too large.
    for (int r = LiveRows() - 1; r >= 0; r--)
        if (M().rows[r].first <= position) return r;
    return -1;
}

// Changes the tile controls alone and leaves g_ipc_list_sel to the caller. Rows that are not live
// get their ticks from that array when a refill brings them in.
void TickLiveTiles(HWND page, WPARAM ticked) {
    const HWND grid = gui_sheet_ctrl(page, IPCLIST_GRID);
    for (int r = 0; r < LiveRows(); r++)
        for (int c = 0; c < PerRow(); c++) {
            const HWND tile = Tile(grid, IPCLIST_TILE + r * PerRow() + c);
            if (gui_window_valid(tile)) mg_SendMessage(tile, BUTTON_SETCHECK, ticked, 0);
        }
}

// The buffer stays allocated and keeps its length; just the ticks go.
void ClearSelection() {
    if (g_ipc_list_sel) std::memset(g_ipc_list_sel, 0, static_cast<size_t>(g_ipc_list_sel_len));
}

bool AnySelected() {
    // The pointer is tested in the loop condition, so a missing selection counts as nothing
    // ticked.
    for (int i = 0; g_ipc_list_sel && i < g_ipc_list_sel_len; i++)
        if (g_ipc_list_sel[i]) return true;
    return false;
}

// The export window in the mode given, with the cameras' channel set as
// its eight parameters (none: zeros).
void OpenExportWindow(HWND page, int mode, const ChannelSet* cameras) {
    // The mode travels in a global rather than as an argument, so it has to be set before the
    // window opens.
    g_export_win_mode = mode;
    int32_t params[EXPORTWIN_PARAMS] = {};
    // Copies the smaller of the two sizes, so neither array is overrun; parameters not covered
    // stay zero.
    if (cameras) std::memcpy(params, cameras->word, std::min(sizeof params, sizeof cameras->word));
    gui_export_win_open(page, params);
}

// Sets the two buttons side by side on the bottom edge, sized by their pictures; only the left
// edge comes from the layout. It therefore needs the pictures loaded and the buttons made.
void PlaceBottomButtons(HWND page) {
    Rect client{};
    mg_GetClientRect(page, &client);
    int x = 0;
    gui_res_rect(K::SECTION, K::ipc_online.name, &x, nullptr, nullptr, nullptr);
    const Bitmap& online = g_pictures[BMP_ONLINE];
    const Bitmap& lock = g_pictures[BMP_NO_LOCK];
    // With a client height of 600 and a picture 120 wide and 30 high, both buttons start at y 570
    // and the second begins 120 to the right of the first.
    const int y = client.bottom - static_cast<int>(online.bmHeight);
    const HWND button = gui_sheet_ctrl(page, IPCLIST_ONLINE);
    if (gui_window_valid(button))
        mg_MoveWindow(button, x, y, static_cast<int>(online.bmWidth), static_cast<int>(online.bmHeight), FALSE);
    const HWND noLock = gui_sheet_ctrl(page, IPCLIST_NO_LOCK);
    if (gui_window_valid(noLock))
        mg_MoveWindow(noLock, x + static_cast<int>(online.bmWidth), y, static_cast<int>(lock.bmWidth),
                      static_cast<int>(lock.bmHeight), FALSE);
}

// Shown, the page takes the pictures and makes its tiles; hidden, it lets
// them go with the discovery window. Both are answered 1 and go no further.
void OnShowPage(HWND page, bool shown) {
    if (shown) {
        // gui_ipc_list_picture_cb notifies this window, so the owner is recorded before the
        // callback is registered.
        M().owner = page;
        gui_set_picture_callback(g_ipc_tile_geometry.pic_width, g_ipc_tile_geometry.pic_height,
                                 gui_ipc_list_picture_cb);
        gui_ipc_list_on_show(page);
        return;
    }
    // From here on a picture that still arrives is stored but no message is sent to the hidden
    // page.
    M().owner = HWND_INVALID;
    gui_sheet_timer_stop(page, IPCLIST_TIMER);
    gui_trovwin_close();
    DropTileFaces();
}

// With no discovery window the wheel goes to the grid. Otherwise it is held back when that window
// is active, or when it is visible and the main window carries the pinned bit.
bool WheelSwallowed(HWND page) {
    if (!gui_window_valid(g_trov_hwnd)) return false;
    if (mg_GetActiveWindow() == g_trov_hwnd) return true;
    const HWND main = MainOf(page);
    return mg_IsWindowVisible(g_trov_hwnd) && gui_window_valid(main) && (GetWindowExStyle(main) & kPinnedOwner);
}

void gui_ipc_list_on_add_custom(HWND page, int) {
    RunModal(page, [page] { return gui_addipccustomwin_open(page); });
}
void gui_ipc_list_on_managefac(HWND page, int) {
    RunModal(page, [page] { return gui_managefac_open(page); });
}
void gui_ipc_list_on_sip_server(HWND page, int) {
    RunModal(page, [page] { return gui_sip_server_open(page); });
}
void OnTimer(HWND page, int id) { gui_ipc_list_show_online(page, id); }

// The grid's scroll steps: a rebase is answered with the new offset.
LRESULT OnGridScroll(HWND page, const SheetCmd& cmd) {
    // The shared handler expects id and code packed in one word, so the command is packed again
    // for it.
    const int offset = gui_ipc_list_on_scroll(page, gui_cmd_word(cmd), cmd.data);
    // Other steps are answered 0, even though the layout may have produced an offset for them.
    return cmd.code == kScrollRebase ? offset : 0;
}

LRESULT OnTileCommand(HWND page, const SheetCmd& cmd) {
    gui_ipc_list_on_tile_click(page, gui_cmd_word(cmd), cmd.data);
    return 0;
}

// While the discovery window is in front (or pinned over the page) the
// wheel is its, not the grid's.
LRESULT OnWheel(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return WheelSwallowed(page) ? 0 : DefaultPageProc(page, message, wParam, lParam);
}
LRESULT OnWheelBack(HWND page, WPARAM wParam, LPARAM lParam) { return OnWheel(page, MSG_WHEELBACK, wParam, lParam); }
LRESULT OnWheelForward(HWND page, WPARAM wParam, LPARAM lParam) {
    return OnWheel(page, MSG_WHEELFORWARD, wParam, lParam);
}

LRESULT OnStatus(HWND page, WPARAM wParam, LPARAM) {
    gui_ipc_list_on_status(page, wParam);
    return 0;
}
LRESULT OnPicture(HWND page, WPARAM wParam, LPARAM) {
    // The word carries a position, as sent by gui_ipc_list_picture_cb, and not a channel number.
    gui_ipc_tile_show_picture(page, static_cast<int>(wParam));
    return 0;
}
LRESULT OnChanno(HWND page, WPARAM wParam, LPARAM) {
    // The high half is the mode and the low half the channel: 0x00020005 opens mode 2 for channel
    // 5.
    const int mode = static_cast<int>((wParam >> 16) & 0xFFFF), channel = static_cast<int>(wParam & 0xFFFF);
    gui_channoset_open(mode, channel, page);
    return 0;
}

const SheetMessage kMessages[] = {
    {MSG_WHEELBACK, OnWheelBack},
    {MSG_WHEELFORWARD, OnWheelForward},     {MSG_IPC_STATUS, OnStatus},         {MSG_IPC_PICTURE, OnPicture},
    {MSG_IPC_CHANNO, OnChanno},
};
// The page handles no key itself; whichever key arrives is put to the camera window's shared key
// procedure.
const SheetKeyRow kKeys[] = {{SHEET_KEY_ANY, KEY_ASKS, nullptr, gui_camerawin_page_key_proc}};

void OnErase(HWND page, HDC hdc, const Rect* area) { gui_ipc_list_paint_bk(page, hdc, area); }

void OnRelease(HWND) {
    DropTileFaces();
    std::free(g_ipc_list_sel);
    // Null pointer and zero length go together: readers test one or the other, and a later free of
    // null does nothing.
    g_ipc_list_sel = nullptr;
    g_ipc_list_sel_len = 0;
}

// The tile row covers a range of ids, up to the last one that a full grid of rows and columns
// could use, so one handler serves all tiles.
const SheetCommand kCommands[] = {
    {IPCLIST_ALL, BUTTON_N_CLICKED, gui_ipc_list_on_select_all},
    {IPCLIST_ADD_CUSTOM, BUTTON_N_CLICKED, gui_ipc_list_on_add_custom},
    {IPCLIST_DELETE, BUTTON_N_CLICKED, gui_ipc_list_on_delete},
    {IPCLIST_UPGRADE, BUTTON_N_CLICKED, gui_ipc_list_on_upgrade},
    {IPCLIST_IMPORT_EXPORT, BUTTON_N_CLICKED, gui_ipc_list_on_import_export},
    {IPCLIST_MANAGEFAC, BUTTON_N_CLICKED, gui_ipc_list_on_managefac},
    {IPCLIST_FILTER, SLEDIT_N_UPDATE, gui_ipc_list_on_filter},
    {IPCLIST_ONLINE, BUTTON_N_CLICKED, gui_ipc_list_open_trovwin},
    {IPCLIST_NO_LOCK, BUTTON_N_CLICKED, gui_ipc_list_open_trovwin},
    {IPCLIST_GB28181, BUTTON_N_CLICKED, gui_ipc_list_on_sip_server},
    {IPCLIST_GRID, NOTIFY_ANY, OnGridScroll},
    // The tiles inside the grid report by MSG_CONTAINER_COMMAND.
    {IPCLIST_TILE, NOTIFY_ANY, OnTileCommand, IPCLIST_TILE + IPC_GRID_ROWS * IPC_GRID_COLUMNS - 1},
};

// Period 10: one second.
const SheetTimer kTimers[] = {{IPCLIST_TIMER, 10, OnTimer, false}};

// Creation goes through gui_ipc_list_create, which walks the rows itself because one of them
// depends on the device. The messages, timer and commands above reach the page through this
// definition.
const SheetDef kSheet = SheetDef(K::win_cameraset_ipc, SHEET_PAGE, SHEET_AT_LAYOUT)
                            .bitmaps(kPictureKeys, g_pictures)
                            .load_bitmaps(gui_ipc_list_load_bitmaps)
                            .rows(kRows)
                            .rows_by_step()
                            .commands(kCommands)
                            .timers(kTimers)
                            .create_controls(gui_ipc_list_create)
                            .messages(kMessages)
                            .on_show(OnShowPage)
                            .answers_showpage()
                            .keys(kKeys)
                            .on_erase(OnErase)
                            .on_release(OnRelease);

}  // namespace

const SheetDef& gui_ipc_list_page_def(void) { return kSheet; }

LRESULT gui_sheet_cameraset_ipc_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, page, message, wParam, lParam);
}

void gui_ipc_list_create(HWND page) {
    // The ability record may be absent; the device then counts as one without GB28181.
    const bool gb28181 = g_device_ability && (g_device_ability->net_flags & kGb28181Ability);
    for (const SheetCtrl& row : kRows) {
        if (row.id == IPCLIST_GB28181 && !gb28181) continue;
        gui_sheet_create_row(page, row, g_pictures);
    }
    const HWND filter = gui_sheet_ctrl(page, IPCLIST_FILTER);
    if (gui_window_valid(filter)) {
        const char* tip = gui_res_caption(K::SECTION, K::filter.name);
        mg_SendMessage(filter, SLEDIT_SETTIP, std::strlen(tip), reinterpret_cast<LPARAM>(tip));
    }
    const HWND grid = gui_sheet_ctrl(page, IPCLIST_GRID);
    if (gui_window_valid(grid)) {
        // The page does not fill the area under the grid's content, so the grid has to erase in
        // the page's colour or the area would stand out.
        SetWindowBkColor(grid, gui_look_pixel(COLOR_PAGE));
        mg_SendMessage(grid, SCROLLWND_SETCALLBACK, 0, reinterpret_cast<LPARAM>(gui_default_container_proc));
    }
    gui_ctrl_send(page, IPCLIST_ONLINE, BUTTON_SETVALUE, SysPixelIndex[16], 0);
    // Runs after the row loop, since it moves buttons that must already exist.
    PlaceBottomButtons(page);
    // Writes the first caption with its count; the timer rewrites it from then on.
    gui_ipc_list_show_online(page, IPCLIST_ONLINE);
}

void gui_ipc_list_on_show(HWND page) {
    // Every show begins with a count of zero, which the next timer tick puts into the button's
    // caption.
    g_trov_device_count = 0;
    std::memset(g_ipc_list_chans, 0, sizeof g_ipc_list_chans);
    std::memset(g_ipc_filter_text, 0, sizeof g_ipc_filter_text);
    g_ipc_list_count = IPC_GRID_ITEMS;
    gui_ctrl_set_text(page, IPCLIST_FILTER, "");
    // Started at each show, as OnShowPage stops it when the page hides.
    gui_sheet_timer_start(kSheet, page, IPCLIST_TIMER);
    // Lives to the end of the function, so it covers both the making of the tiles and the refill;
    // the grid is painted when it goes out of scope.
    const GridBuiltUnseen unseen(gui_sheet_ctrl(page, IPCLIST_GRID));
    // Must precede the reset, which works with the row width, the number of tile rows and the item
    // count set here.
    gui_ipc_list_create_tiles(page);
    gui_ipc_grid_reset(page);
}

// Makes the fixed stock of tiles that scrolling later reuses, and restores the unfiltered channel
// list. Tile ids run row by row from IPCLIST_TILE, and the other methods compute ids by the same
// rule, so the two must change together.
void gui_ipc_list_create_tiles(HWND page) {
    int width = 0, height = 0;
    const HWND grid = gui_sheet_ctrl(page, IPCLIST_GRID);
    // Without a layout rectangle or a grid no tiles are made, yet the channel list at the end is
    // still filled.
    if (gui_res_rect(K::SECTION, K::ipcinfo.name, nullptr, nullptr, &width, &height) && gui_window_valid(grid)) {
        IpcPicGridModel& m = M();
        const IpcTileGeometry& g = g_ipc_tile_geometry;
        // A list 1000 wide with a pitch of 240 gets 4 tiles per row; a list narrower than one
        // pitch still gets 1.
        m.per_row = std::max(1, width / gui_ipc_column_pitch());
        const int pitch = gui_ipc_row_pitch();
        // Enough rows for three views, so scrolling has rows ready on either side. A height of 500
        // with a pitch of 180 rounds up to 3 rows, times three is 9, and the model's row array
        // sets the upper limit.
        m.rows_in_view = std::min<int>(IPC_GRID_ROWS, 3 * ((height + pitch - 1) / pitch));
        // The columns share the full width, so 4 tiles in 1000 stand 250 apart rather than one
        // pitch apart.
        m.column_width = width / m.per_row;
        // A row of one tile (the small screen) stands in the middle of the
        // list, clear of its scroll bar, rather than against its left edge.
        const int single = m.per_row == 1 ? std::max(0, (width - GetVscrollBarRealWidth(grid) - g.pic_width) / 2) : 0;
        m.item_count = IPC_GRID_ITEMS;
        // The tiles below are given the addresses and sizes of these pictures, so they are loaded
        // first.
        LoadTileFaces();
        // Showing the page again makes the tiles afresh.
        mg_SendMessage(grid, SCROLLWND_RESETCONTENT, 0, 0);
        for (int r = 0; r < m.rows_in_view; r++) {
            // The last row may be short: with 10 items and 4 per row, the third row makes 2 tiles.
            // Beyond the items the bound is zero or negative and the row makes none.
            for (int c = 0; c < std::min(m.per_row, IPC_GRID_ITEMS - r * m.per_row); c++) {
                const int index = r * m.per_row + c;
                char caption[16];
                // A first caption by tile number; the refill replaces it with the channel that the
                // tile then stands for.
                std::snprintf(caption, sizeof caption, "D%d", index + 1);
                CtrlTemplate t{};
                t.class_name = "containerbts";
                t.dwStyle = ST_CAMERA_TILE;
                t.dwExStyle = EX_CAMERA_TILE;
                t.x = c * m.column_width + single;
                t.y = r * pitch + 5;
                t.w = g.pic_width;
                // The tile is taller than its picture by the height of the text strip.
                t.h = g.text_height + g.pic_height;
                t.id = IPCLIST_TILE + index;
                t.caption = caption;
                t.dwAddData = reinterpret_cast<DWORD_PTR>(&g_pictures[BMP_TILE]);
                // The template and its caption are locals of this loop pass, which works because
                // sending returns after the grid has handled the message.
                mg_SendMessage(grid, SCROLLWND_ADDCTRLS, 1, reinterpret_cast<LPARAM>(&t));
                const HWND tile = Tile(grid, IPCLIST_TILE + index);
                if (!gui_window_valid(tile)) continue;
                SetTileFaces(tile, &g_pictures[BMP_PICTURE], &g_pictures[BMP_PICTURE]);
                // The second argument is the mask and the first the new value, so this turns the
                // camera bar off. gui_ipc_tile_set_text turns it on once a state is known.
                mg_SendMessage(tile, BUTTON_SETSTATE, 0, kShowCameraBar);
            }
        }
    }
    // Without a filter, position p shows channel p.
    for (int i = 0; i < IPCLIST_CHANNELS; i++) g_ipc_list_chans[i] = i + 1;
}

// Puts the model, the selection and the scroll bar back to the top of a list with nothing ticked.
// The steps build on each other: sizes, then layout, then scroll ranges, then the refill that
// reads them all.
void gui_ipc_grid_reset(HWND page) {
    IpcPicGridModel& m = M();
    // Stored pictures are filed by position, so those of the former list go before the new one is
    // laid out.
    gui_ipc_grid_free_pictures(&m, 1);
    if (m.item_count < 1) {
        m.row_count = 0;
        m.content_height = 0;
    } else {
        // Division rounded up: 10 items at 4 per row need (10 + 3) / 4 = 3 rows.
        m.row_count = (IPC_GRID_ITEMS + PerRow() - 1) / PerRow();
        m.content_height = m.row_count * gui_ipc_row_pitch();
    }
    // The layout follows the row count and content height, so both are set above it.
    gui_ipc_grid_layout(&m, IPC_GRID_FROM_TOP, 0);
    std::free(g_ipc_list_sel);
    // Zeroed memory means nothing is ticked. When the allocation fails the length below becomes 0,
    // and ticks are simply not remembered.
    g_ipc_list_sel = static_cast<uint8_t*>(std::calloc(IPC_GRID_ITEMS, 1));
    g_ipc_list_sel_len = g_ipc_list_sel ? IPC_GRID_ITEMS : 0;
    // The box must agree with the selection that has just been emptied.
    gui_ctrl_set_check(page, IPCLIST_ALL, false);
    const HWND grid = gui_sheet_ctrl(page, IPCLIST_GRID);
    if (!gui_window_valid(grid)) return;
    m.top_margin = static_cast<int32_t>(mg_SendMessage(grid, SCROLLED_GETVISIBLEHEIGHT, 0, 0));
    Rect client{};
    mg_GetClientRect(grid, &client);
    // The view is as high as the whole list, while the content set next is as high as the live
    // rows alone. With 32 rows of 180 and 9 of them live, that is 5760 against 1620.
    mg_SendMessage(grid, SCROLLED_SETVIEWSIZE, static_cast<WPARAM>(client.right), m.content_height);
    mg_SendMessage(grid, SCROLLED_SETCONTSIZE, static_cast<WPARAM>(client.right), gui_ipc_row_pitch() * LiveRows());
    // Matches the layout from the top made above; another position would show the rows at the
    // wrong place.
    mg_SendMessage(grid, SCROLLED_SETCONTPOS, 0, 0);
    gui_ipc_grid_refill(grid);
}

// A step inside the live rows needs no new tiles and is answered 0. Any other step lets the model
// choose new live rows, after which the same tiles are refilled; the offset is handed back for
// OnGridScroll to answer.
int gui_ipc_list_on_scroll(HWND page, WPARAM wParam, LPARAM lParam) {
    const int code = gui_cmd_code(wParam);
    if (code == kScrollInside) return 0;
    const int offset = gui_ipc_grid_layout(&M(), code, static_cast<int>(lParam));
    gui_ipc_grid_refill(gui_sheet_ctrl(page, IPCLIST_GRID));
    return offset;
}

// Gives each tile the position its row now starts from, with picture, text and tick. It reads the
// model and the channel list without changing them, so it can run after any change to either.
void gui_ipc_grid_refill(HWND grid) {
    if (!gui_window_valid(grid)) return;
    IpcPicGridModel& m = M();
    for (int r = 0; r < m.rows_in_view && r < IPC_GRID_ROWS; r++) {
        for (int c = 0; c < PerRow(); c++) {
            const HWND tile = Tile(grid, IPCLIST_TILE + r * PerRow() + c);
            if (!gui_window_valid(tile)) continue;
            // A tile's place in the grid is fixed but its position moves: column 2 of a row
            // starting at 13 stands for position 15.
            const int p = m.rows[r].first + c;
            // Rows that are not live, positions past the filtered count and columns past the row's
            // end keep their tiles, hidden for later use.
            if (r >= LiveRows() || p < 1 || p > g_ipc_list_count || c >= m.rows[r].count) {
                mg_ShowWindow(tile, MG_SW_HIDE);
                continue;
            }
            Bitmap* picture = nullptr;
            // The lookup answers 0 on success. A picture not stored yet, or one without pixels, is
            // replaced by the standard one.
            if (gui_ipc_grid_find_item(&m, p, &picture) != 0 || !picture || !picture->bmBits)
                picture = &g_pictures[BMP_PICTURE];
            SetTileFaces(tile, picture, picture);
            // Besides writing the text this shows the tile again, which a tile hidden by an
            // earlier refill depends on. Status 0 gives the bare channel number.
            gui_ipc_tile_set_text(0, g_ipc_list_chans[p - 1], tile);
            const bool ticked = g_ipc_list_sel && p <= g_ipc_list_sel_len && g_ipc_list_sel[p - 1] == 1;
            mg_SendMessage(tile, BUTTON_SETCHECK, ticked ? kTileTicked : 0, 0);
            mg_InvalidateRect(tile, nullptr, FALSE);
        }
    }
}

// Writes one of three texts: the channel number for status 0, the full details for a connected
// camera, and the address with a state caption for the rest. The tile is always shown at the end.
void gui_ipc_tile_set_text(int status, int channel, HWND tile) {
    if (!gui_window_valid(tile)) return;
    // Hidden while its bar and text change, so the steps between are not drawn one by one.
    mg_ShowWindow(tile, MG_SW_HIDE);
    mg_SendMessage(tile, BUTTON_SETSTATE, kShowCameraBar, kShowCameraBar);
    IpcChannelParam camera{};
    int32_t count = 0;
    char address[80] = "";
    char protocol[256] = "";
    // On failure the address and protocol stay empty strings, and the texts below are still built.
    if (sc_if_get_ipc_cfg(&camera, &count) == 0) {
        // The precision limits the read to the field's size, so an address that fills it without a
        // terminator is not read past its end.
        std::snprintf(address, sizeof address, "IP:%.*s", static_cast<int>(sizeof camera.address), camera.address);
        gui_ipc_protocol_name(camera.protocol, protocol, sizeof protocol);
    }
    std::string text;
    if (status == 0) {
        text = "D" + std::to_string(channel);
        // Undoes the bar turned on above: a tile without a state has just its number.
        mg_SendMessage(tile, BUTTON_SETSTATE, 0, kShowCameraBar);
    } else if (status == kStatusConnected) {
        // When no name can be read, channel 5 becomes "IPCamera 5", and a channel of 0 or less
        // uses "Camera".
        char name[64];
        if (gui_chan_name_get(sizeof name, name, channel) != 0)
            std::snprintf(name, sizeof name, channel > 0 ? "IPCamera %d" : "Camera %d", channel);
        // If the resources lack this caption, the text stays empty and the tile is shown without
        // any.
        if (const char* format = gui_res_caption_found(K::SECTION, K::ipc_detail.name))
            text = gui_caption_format(format, {std::to_string(channel), name, "\n", address, "\n",
                                               std::to_string(camera.port), "\n", protocol, "\n"},
                                      1024);
    } else {
        char caption[64];
        // Turns the state number into a caption through the table, so 15 uses "err_passwd"; for
        // channel 3 the line then starts with "D3:" and the address.
        gui_option_caption(kStatusTable, kStatusRows, K::SECTION, status, caption, sizeof caption);
        char line[1024];
        std::snprintf(line, sizeof line, "D%d:%s%s%s%s", channel, address, "\n", caption, "\n");
        text = line;
    }
    mg_SetWindowText(tile, text.c_str());
    mg_ShowWindow(tile, MG_SW_SHOW);
}

void gui_ipc_list_on_status(HWND page, WPARAM wParam) {
    // The low half is read as signed, so 0xFFFF becomes -1 and fails the range check below.
    const int channel = static_cast<int16_t>(wParam & 0xFFFF);
    const int status = static_cast<int>((wParam >> 16) & 0xFFFF);
    if (channel < 1 || channel > IPC_GRID_ITEMS) return;
    const int p = PositionOfChannel(channel);
    const int row = LiveRowOf(p);
    // A camera scrolled out of the live rows has no tile, and its state is dropped here.
    if (row < 0) return;
    const HWND tile = gui_sheet_ctrl(page, IPCLIST_TILE + row * PerRow() + (p - M().rows[row].first));
    if (!gui_window_valid(tile)) return;
    // Goes before the text: it may change the tile's picture, and the text step that follows shows
    // the finished tile. A connected camera keeps its picture.
    if (status != kStatusConnected) gui_ipc_tile_clear_picture(p, tile, status);
    gui_ipc_tile_set_text(status, channel, tile);
}

// Forgets the stored picture of a position and puts a standard one on its tile. The stored copy
// must go too, or the next refill would bring the old picture back.
void gui_ipc_tile_clear_picture(int position, HWND tile, int status) {
    // Connecting, setting the address and reading the settings keep the picture.
    if (status == 6 || status == 27 || status == 28) return;
    for (auto& row : M().slots)
        for (IpcPicSlot& slot : row)
            if (slot.used && slot.item == position && slot.item > 0) {
                // The slot's pixels are freed before the slot is overwritten; the other way round
                // their address would be lost.
                UnloadBitmap(&slot.picture);
                slot = IpcPicSlot{};
            }
    if (!gui_window_valid(tile)) return;
    mg_ShowWindow(tile, MG_SW_HIDE);
    // Any state other than 0 gets the exception picture, and 0 goes back to the standard one.
    Bitmap* picture = &g_pictures[status ? BMP_EXCEPTION : BMP_PICTURE];
    SetTileFaces(tile, picture, picture);
    mg_ShowWindow(tile, MG_SW_SHOW);
}

// Files a received picture under its position and tells the page. The message carries the position
// alone, so the picture must be in the grid before it is sent.
void gui_ipc_list_picture_cb(PicRecvItem* item) {
    if (!item) return;
    const int p = PositionOfChannel(item->number);
    gui_ipc_grid_store_picture(&M(), p, &item->picture);
    if (gui_window_valid(M().owner)) mg_SendNotifyMessage(M().owner, MSG_IPC_PICTURE, static_cast<WPARAM>(p), 0);
}

// Looks the row and the picture up again instead of relying on the message, since a scroll, filter
// or reset may have come between storing and showing.
void gui_ipc_tile_show_picture(HWND page, int position) {
    const int row = LiveRowOf(position);
    if (row < 0) return;
    const int column = position - M().rows[row].first;
    Bitmap* picture = nullptr;
    if (gui_ipc_grid_find_item(&M(), position, &picture) != 0 || !picture) return;
    // LiveRowOf gives the last row even for a position beyond it, so the column has to be checked
    // before it becomes part of a tile id.
    if (column < 0 || column >= M().rows[row].count || column >= PerRow()) return;
    const HWND tile = gui_sheet_ctrl(page, IPCLIST_TILE + row * PerRow() + column);
    if (!gui_window_valid(tile)) return;
    SetTileFaces(tile, picture, picture);
    mg_InvalidateRect(tile, nullptr, FALSE);
}

void gui_ipc_list_on_select_all(HWND page, int) {
    const bool ticked = gui_ctrl_checked(page, IPCLIST_ALL);
    // Marks positions whose tiles are not live as well; those show their tick when a refill
    // reaches them.
    if (g_ipc_list_sel) std::memset(g_ipc_list_sel, ticked ? 1 : 0, static_cast<size_t>(g_ipc_list_sel_len));
    TickLiveTiles(page, ticked ? kTileTicked : 0);
}

// Handles both a change of tick and the edit and delete parts of a tile. The tick is recorded
// first, and for any tile; the rest goes on only when the position holds a channel the device has.
void gui_ipc_list_on_tile_click(HWND page, WPARAM wParam, LPARAM lParam) {
    if (gui_cmd_code(wParam) != 0) return;
    const int id = gui_cmd_id(wParam);
    if (id < IPCLIST_TILE || id >= IPCLIST_TILE + IPC_GRID_ROWS * IPC_GRID_COLUMNS) return;
    const int index = id - IPCLIST_TILE;
    const int row = index / PerRow();
    // With 4 per row, tile 6 is row 1, column 2, and if that row starts at 13 the position is 15.
    // The bound matters because the accepted ids allow for full rows: with fewer tiles per row,
    // the division could pass the row array's end.
    const int p = row < IPC_GRID_ROWS ? M().rows[row].first + index % PerRow() : 1;
    // A tile's tick is a state bit of its own beside the check.
    const int state = gui_ctrl_check_state(page, id);
    // A negative answer is ruled out before the cast, as its bits would otherwise seem to include
    // the tick.
    const bool ticked = state > 0 && (static_cast<WPARAM>(state) & kTileTicked);
    if (g_ipc_list_sel && p >= 1 && p <= g_ipc_list_sel_len) {
        g_ipc_list_sel[p - 1] = ticked ? 1 : 0;
        // Once one tile is unticked the "all" box is no longer true. Ticking the last open tile
        // does not set it again.
        if (!ticked) gui_ctrl_set_check(page, IPCLIST_ALL, false);
    }
    if (p < 1 || p > IPCLIST_CHANNELS) return;
    const int channel = g_ipc_list_chans[p - 1];
    ChannelSet set{};
    sc_get_dev_chan_set(&set);
    // Channels count from 1 and bits from 0. An empty list entry is 0 and must be refused before
    // the subtraction.
    if (channel < 1 || !big_bit_check(&set, static_cast<uint32_t>(channel - 1))) return;
    if (lParam == CBTS_ITEM_DELETE)
        gui_ipc_list_delete_one(page, channel);
    else if (lParam == CBTS_ITEM_EDIT)
        gui_ipc_list_edit_one(page, channel);
}

// Disables the main window by itself instead of using RunModal, so the discovery window stays open
// after the question.
void gui_ipc_list_delete_one(HWND page, int channel) {
    if (channel > IPC_GRID_ITEMS) return;
    const HWND main = MainOf(page);
    if (gui_window_valid(main)) mg_EnableWindow(main, FALSE);
    // The back end deletes no camera: the question is all there is.
    gui_msgbox_ask_key(K::deleteipc_single.name, page, K::SECTION);
    if (gui_window_valid(main)) mg_EnableWindow(main, TRUE);
}

void gui_ipc_list_edit_one(HWND page, int channel) {
    if (channel > IPC_GRID_ITEMS) return;
    RunModal(page, [page, channel] { return gui_ipcameraset_open(channel, page); });
}

// Checks that there is a camera to delete, then that something is ticked, each with its own hint,
// before it asks.
void gui_ipc_list_on_delete(HWND page, int) {
    ChannelSet deletable{};
    gui_ipc_avail_chan_set(&deletable);
    if (big_bit_empty(&deletable)) {
        gui_msgbox_key(K::noipcdel.name, page, K::SECTION, MB_ICONINFORMATION);
        return;
    }
    if (!AnySelected()) {
        gui_msgbox_key(K::noipcselected.name, page, K::SECTION, MB_ICONINFORMATION);
        return;
    }
    if (gui_msgbox_key(K::deleteipc_single.name, page, K::SECTION, MB_ICONQUESTION | MB_YESNO) == IDNO) return;
    // The box, the array and the live tiles each hold the tick state separately, so they are
    // cleared together.
    gui_ctrl_set_check(page, IPCLIST_ALL, false);
    ClearSelection();
    TickLiveTiles(page, 0);
    g_trov_device_count = 0;
}

void gui_ipc_list_on_upgrade(HWND page, int) {
    // Called without a set, for its result alone; zero or a negative answer ends with the hint to
    // add a camera.
    if (sc_get_dev_chan_set(nullptr) <= 0) {
        gui_msgbox_key(K::addipc_hint.name, page, K::SECTION, MB_ICONINFORMATION);
        return;
    }
    // The back end cannot tell which cameras take a remote upgrade: every
    // selected camera is one that cannot.
    ChannelSet refused{}, upgradable{};
    for (int p = 1; g_ipc_list_sel && p <= g_ipc_list_sel_len; p++) {
        const int channel = g_ipc_list_chans[p - 1];
        // After a filter, positions past the count hold channel 0, so a tick there adds no camera.
        if (g_ipc_list_sel[p - 1] && channel >= 1 && channel <= IPC_GRID_ITEMS)
            big_bit_set(&refused, static_cast<uint32_t>(channel - 1));
    }
    if (big_bit_empty(&refused) && big_bit_empty(&upgradable)) {
        gui_msgbox_key(K::noipcselected.name, page, K::SECTION, MB_ICONINFORMATION);
        return;
    }
    if (gui_msgbox_key(K::upgradeipc_reboot.name, page, K::SECTION, MB_ICONQUESTION | MB_YESNO) != IDYES) return;
    if (!big_bit_empty(&refused)) {
        // Starts as an empty string because gui_chanset_to_text leaves the buffer untouched for an
        // empty set.
        char channels[512] = "";
        gui_chanset_to_text(&refused, channels, sizeof channels);
        const std::string text =
            gui_caption_format(gui_res_caption(K::SECTION, K::upgradeipc_err_notsupport.name), {channels}, 1024);
        gui_msgbox_text(text.c_str(), page, MB_ICONINFORMATION);
    }
    if (!big_bit_empty(&upgradable))
        RunModal(page, [page, &upgradable] {
            OpenExportWindow(page, EXPORTWIN_MODE_UPGRADE, &upgradable);
            return 0;
        });
}

void gui_ipc_list_on_import_export(HWND page, int) {
    // The null camera set makes OpenExportWindow pass zeros for all its parameters.
    RunModal(page, [page] {
        OpenExportWindow(page, EXPORTWIN_MODE_CAMERA_LIST, nullptr);
        return 0;
    });
}

// Rebuilds the list of channels from the typed text and shows it from the top.
void gui_ipc_list_on_filter(HWND page, int) {
    IpcPicGridModel& m = M();
    // Pictures are filed by position, and the filter changes which channel stands at a position; a
    // kept picture would appear on another camera's tile.
    gui_ipc_grid_free_pictures(&m, 1);
    gui_ipc_grid_layout(&m, IPC_GRID_FROM_TOP, 0);
    std::memset(g_ipc_filter_text, 0, sizeof g_ipc_filter_text);
    gui_ctrl_get_text(page, IPCLIST_FILTER, g_ipc_filter_text, sizeof g_ipc_filter_text);
    ChannelSet matches{};
    sc_get_ipc_chans_by_ip(g_ipc_filter_text, &matches);
    if (g_ipc_filter_text[0]) {
        // Clears the old tail as well, or PositionOfChannel would still find channels that no
        // longer match.
        std::memset(g_ipc_list_chans, 0, sizeof g_ipc_list_chans);
        int count = 0;
        // Packs the matches to the front: channels 2, 5 and 9, which are bits 1, 4 and 8, become
        // positions 1, 2 and 3, with a count of 3.
        for (int c = 1; c <= IPC_GRID_ITEMS; c++)
            if (big_bit_check(&matches, static_cast<uint32_t>(c - 1))) g_ipc_list_chans[count++] = c;
        g_ipc_list_count = count;
    } else {
        for (int p = 1; p <= IPC_GRID_ITEMS; p++) g_ipc_list_chans[p - 1] = p;
        g_ipc_list_count = IPC_GRID_ITEMS;
    }
    gui_ipc_grid_refill(gui_sheet_ctrl(page, IPCLIST_GRID));
}

// Copies the part of the screen where the top of the discovery window will stand, from its upper
// edge down to its dividing line, and hands it over as the window opens.
void gui_ipc_list_open_trovwin(HWND page, int) {
    int x = 0, y = 0, width = 0, strip = 0;
    gui_res_rect(layout::trovwin::SECTION, layout::trovwin::win_trovwin.name, &x, &y, &width, nullptr);
    gui_res_rect(layout::trovwin::SECTION, layout::trovwin::divline.name, nullptr, &strip, nullptr, nullptr);
    Bitmap behind{};
    const HDC screen = HDC_SCREEN;
    // Must happen before the window opens, as it would cover what is to be copied. Without a
    // usable size the bitmap stays empty and the window is opened all the same.
    if (width > 0 && strip > 0) GetBitmapFromDC(screen, x, y, width, strip, &behind);
    gui_trovwin_open(&behind, page);
    // The copy belongs to this method and is freed once the open call has returned.
    UnloadBitmap(&behind);
}

void gui_ipc_list_show_online(HWND page, int) {
    const std::string caption =
        gui_caption_format(gui_res_caption(K::SECTION, K::ipc_online.name), {std::to_string(g_trov_device_count)}, 128);
    gui_ctrl_set_text(page, IPCLIST_ONLINE, caption.c_str());
}

namespace {

// The grid's content (the tiles' container) erases all of it that shows
// right after the page is erased, in the page's colour: the page leaves that
// part to it rather than fill it twice.
void LeaveGridContent(HWND page, HDC hdc) {
    const HWND grid = gui_sheet_ctrl(page, IPCLIST_GRID);
    // While GridBuiltUnseen has the grid's visible bit off, this returns early and the page fills
    // that area itself.
    if (!gui_window_valid(grid) || !(GetWindowStyle(grid) & STYLE_VISIBLE)) return;
    const HWND content = GetNextChild(grid, 0);
    // A hidden or transparent container does not cover the page, so the page has to paint there.
    if (!gui_window_valid(content) || !(GetWindowStyle(content) & STYLE_VISIBLE) ||
        (GetWindowExStyle(content) & EXSTYLE_TRANSPARENT))
        return;
    Rect client{}, inner{}, shown{};
    mg_GetClientRect(grid, &client);
    mg_GetWindowRect(content, &inner);
    // The container can be taller than the grid, so only the part inside the grid's client area is
    // left out.
    if (!mg_IntersectRect(&shown, &client, &inner)) return;
    // Goes from grid to page coordinates by way of the screen. With the grid at 20, 60 in the
    // page, a part of 800 by 500 becomes 20, 60 to 820, 560.
    mg_ClientToScreen(grid, &shown.left, &shown.top);
    mg_ClientToScreen(grid, &shown.right, &shown.bottom);
    mg_ScreenToClient(page, &shown.left, &shown.top);
    mg_ScreenToClient(page, &shown.right, &shown.bottom);
    mg_ExcludeClipRect(hdc, &shown);
}

}  // namespace

void gui_ipc_list_paint_bk(HWND page, HDC given, const Rect* area) {
    const EraseDC erase(page, given, area);
    const HDC hdc = erase.hdc();
    if (!hdc) return;
    // The clip must shrink before the fill, which would otherwise paint the grid's part too.
    LeaveGridContent(page, hdc);
    gui_look_fill(hdc, area, page, COLOR_PAGE);
    int x, y, w, h;
    // The four values are set by this call, so they are used only when it succeeds.
    if (gui_res_rect(K::SECTION, K::divline.name, &x, &y, &w, &h)) {
        SetBrushColor(hdc, gui_look_pixel(COLOR_SPLIT_LINE));
        FillBox(hdc, x, y, w, h);
    }
}

// Writes runs of channels in short form: 1, 2, 3 and 7 become "D1-D3 D7 ", with a space after each
// piece. Null arguments, a size below 1 and an empty set return before the buffer is cleared, so a
// caller that prints the text anyway must initialise it.
void gui_chanset_to_text(const ChannelSet* set, char* text, int size) {
    if (!set || !text || size <= 0 || big_bit_empty(set)) return;
    std::memset(text, 0, static_cast<size_t>(size));
    // The range test comes before the bit test, so asking for the channel after the last one gives
    // false and ends a run there.
    auto in = [set](int c) { return c >= 1 && c <= IPC_GRID_ITEMS && big_bit_check(set, static_cast<uint32_t>(c - 1)); };
    int c = 1;
    while (c <= IPC_GRID_ITEMS) {
        if (!in(c)) {
            c++;
            continue;
        }
        const int used = static_cast<int>(std::strlen(text));
        // Keeps room for one more piece or the closing dots. A piece such as "D100-D120 " takes 10
        // characters and a terminator, so it fits whenever more than 16 bytes remain.
        if (size - used <= 16) {
            std::snprintf(text + used, static_cast<size_t>(size - used), "...");
            return;
        }
        int last = c;
        while (in(last + 1)) last++;
        if (last == c)
            std::snprintf(text + used, static_cast<size_t>(size - used), "D%d ", c);
        else
            std::snprintf(text + used, static_cast<size_t>(size - used), "D%d-D%d ", c, last);
        // Goes on after the whole run, so its channels are not listed again one by one.
        c = last + 1;
    }
}

// Starts from the channels the device has and takes off the first ones, up to the number the
// ability gives. With channels 1 to 8 and a number of 4, channels 5 to 8 remain.
void gui_ipc_avail_chan_set(ChannelSet* set) {
    if (!set) return;
    big_bit_zero(set);
    sc_get_dev_chan_set(set);
    const int poe = gui_ability_ipc_addtype_max();
    // The second bound limits the loop to 256 channels, whatever number the ability reports.
    for (int c = 1; c <= poe && c <= 256; c++) big_bit_umask(set, static_cast<uint32_t>(c - 1));
}

// Finds the tile now standing for a position. A position above the live rows or past the last
// row's columns gives HWND_INVALID, and after a scroll the same position may have another tile, so
// the answer should not be kept.
HWND gui_ipc_list_tile_of(HWND page, int position) {
    const int row = LiveRowOf(position);
    if (row < 0) return HWND_INVALID;
    const int column = position - M().rows[row].first;
    if (column < 0 || column >= PerRow()) return HWND_INVALID;
    return gui_sheet_ctrl(page, IPCLIST_TILE + row * PerRow() + column);
}
