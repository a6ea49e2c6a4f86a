// The picture viewer.
#include "app/files/picture_viewer.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>

#include "app/files/layout_keys.h"
#include "app/kit/dialog_background.h"
#include "app/kit/picture_receiver.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/kit/value_formats.h"
#include "app/search/result_list_model.h"
#include "app/search/search_records.h"
#include "backend/sc_interface.h"
#include "cursor.h"
#include "dc.h"
#include "draw.h"
#include "element_colors.h"
#include "message.h"
#include "message_numbers.h"
#include "paint.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"

// Shows one found picture in a modal window and lets the user zoom it, drag it and step to its
// neighbours. ShowItem asks the back end for the JPEG, decodes it and hands it to the installed
// receiver, which fits it into the area and posts a message that redraws the window with a new
// caption. Opening installs the viewer's own receiver and closing puts the result grid's back. The
// state is global: g_playpic_index is the item shown, and g_playpic_view holds a bitmap
// description whose pixels belong to g_playpic_decoded, so held must be 0 before those are freed.
HWND g_playpic_win = HWND_INVALID;
int32_t g_playpic_index;
PlayPicView g_playpic_view;

namespace {

using K = layout::play_pic;

// Indexes both kPictureKeys and g_playpic_bitmaps, and the rows below name their pictures by it,
// so the enum and the key table must keep the same order.
enum {
    BMP_CHANINFO,
    BMP_CLOSE,
    BMP_PREV,
    BMP_ORIGIN,
    BMP_NEXT,
    BMP_CHANINFO_HOVER,
    BMP_CLOSE_HOVER,
    BMP_PREV_HOVER,
    BMP_ORIGIN_HOVER,
    BMP_NEXT_HOVER,
    BMP_ERROR,
    BMP_COUNT,
};
const SheetPicture kPictureKeys[BMP_COUNT] = {
    K::playsmall_chaninfo_bmp,       K::playsmall_close_bmp,       K::playsmall_prev_bmp,
    K::playsmall_origin_bmp,         K::playsmall_next_bmp,        K::playsmall_chaninfo_hover_bmp,
    K::playsmall_close_hover_bmp,    K::playsmall_prev_hover_bmp,  K::playsmall_origin_hover_bmp,
    K::playsmall_next_hover_bmp,     K::playsmall_error_bmp,
};
Bitmap g_playpic_bitmaps[BMP_COUNT];
// The decoded picture the view shows (the receiver keeps its description).
Bitmap g_playpic_decoded;

const SheetCtrl kRows[] = {
    {K::playpic_btn_chaninfo, PLAYPIC_CHANINFO_ICON, "static", ST_PICTURE_REAL, EX_FRAMED, LOOK_PLAIN, {BMP_CHANINFO}},
    {K::playpic_static_chaninfo, PLAYPIC_CHANINFO, "static", ST_TEXT_LINE, EX_FRAMED, LOOK_TITLE, {}, {}, -1, true},
    {K::playpic_close, PLAYPIC_CLOSE, "button", ST_PICTURE_BUTTON, EX_NONE, LOOK_PLAIN, {BMP_CLOSE, BMP_CLOSE_HOVER}},
    {K::playpic_prev, PLAYPIC_PREV, "button", ST_PICTURE_BUTTON, EX_NONE, LOOK_PLAIN, {BMP_PREV, BMP_PREV_HOVER}},
    {K::playpic_origin, PLAYPIC_ORIGIN, "button", ST_PICTURE_BUTTON, EX_NONE, LOOK_PLAIN,
     {BMP_ORIGIN, BMP_ORIGIN_HOVER}},
    {K::playpic_next, PLAYPIC_NEXT, "button", ST_PICTURE_BUTTON, EX_NONE, LOOK_PLAIN, {BMP_NEXT, BMP_NEXT_HOVER}},
};

PlayPicView& V() { return g_playpic_view; }
int Width(const Rect& r) { return r.right - r.left; }
int Height(const Rect& r) { return r.bottom - r.top; }
// The lower bound wins: a negative hi, as when there is nothing to scroll, gives 0.
int Clamp(int v, int hi) { return std::max(0, std::min(v, hi)); }

// Redraws the picture area alone, without erasing first, so the caption and the buttons above are
// not touched.
void InvalidateArea(HWND dlg) {
    if (gui_window_valid(dlg)) mg_InvalidateRect(dlg, &V().area, FALSE);
}

// The record of found item n, or false when it is no picture.
bool PictureRecord(int32_t n, FileRecord* record) {
    // The record call takes no item number but reads g_result_current_item, so that is set to n
    // for the call and put back at once. The result list's own current item therefore does not
    // move while the viewer looks through its neighbours.
    const int32_t was = g_result_current_item;
    g_result_current_item = n;
    gui_filemanage_get_file_record(record);
    g_result_current_item = was;
    return record->kind == 1;
}

// Asks the back end for the shown item's picture and hands it, decoded,
// to the installed receiver (the viewer's own while it is open).
void RequestPicture(int32_t item) {
    if (item < 1) return;
    std::unique_ptr<uint8_t[]> jpeg(new (std::nothrow) uint8_t[PLAYPIC_JPEG_MAX]);
    int32_t size = 0;
    // No memory, a failed call, an empty reply or a size beyond the buffer all end the request
    // quietly. ShowItem has already cleared held, so the error picture stays in the area.
    if (!jpeg || sc_search_get_picture(item, jpeg.get(), PLAYPIC_JPEG_MAX, &size) != 0 || size <= 0 ||
        size > PLAYPIC_JPEG_MAX)
        return;
    Bitmap decoded{};
    // Decoding goes into a local bitmap first, so a damaged picture does not replace the last
    // decoded one.
    if (LoadBitmapFromMem(HDC_SCREEN, &decoded, jpeg.get(), static_cast<size_t>(size), "jpg") != 0) {
        UnloadBitmap(&decoded);
        return;
    }
    // The view lets the old picture go before it is freed.
    V().held = 0;
    UnloadBitmap(&g_playpic_decoded);
    // Copies the description and not the pixels: from here g_playpic_decoded owns them, and
    // delivered and the view merely point to them.
    g_playpic_decoded = decoded;
    PicRecvItem delivered = g_pic_recv_ctx;
    delivered.picture = g_playpic_decoded;
    delivered.number = item;
    if (g_pic_recv_callback) g_pic_recv_callback(&delivered);
}

void ShowItem(HWND dlg) {
    // Clearing held first makes the caption read 0x0 and the area show the error picture until the
    // new one arrives. If it does arrive, the receiver's message writes the caption again with the
    // real size.
    V().held = 0;
    gui_playpic_caption(dlg);
    InvalidateArea(dlg);
    RequestPicture(g_playpic_index);
}

// ---- the steps ---------------------------------------------------------------------------

void gui_playpic_create_controls(HWND dlg) {
    gui_sheet_create_rows(dlg);
    Rect client{};
    mg_GetClientRect(dlg, &client);
    int x, y, w, h;
    const int iconW = static_cast<int>(g_playpic_bitmaps[BMP_CHANINFO].bmWidth);
    const bool icon = gui_res_rect(K::SECTION, K::playpic_btn_chaninfo.name, &x, nullptr, nullptr, nullptr) != 0;
    const HWND text = gui_sheet_ctrl(dlg, PLAYPIC_CHANINFO);
    if (gui_window_valid(text) && gui_res_rect(K::SECTION, K::playpic_static_chaninfo.name, nullptr, &y, &w, &h)) {
        // The caption text starts at the icon's right edge, whatever x the layout gives it, or at
        // 0 when the layout has no icon.
        mg_MoveWindow(text, icon ? x + iconW : 0, y, w, h, FALSE);
        SetWindowElementAttr(text, WEA_KIND_COLOR, WEC_BKC_CONTROL_NORMAL, gui_look_pixel(COLOR_VIEWER_MARGIN), nullptr);
    }
    // The close button counts its x from the right edge.
    const HWND close = gui_sheet_ctrl(dlg, PLAYPIC_CLOSE);
    if (gui_window_valid(close) && gui_res_rect(K::SECTION, K::playpic_close.name, &x, &y, nullptr, nullptr)) {
        const int cw = static_cast<int>(g_playpic_bitmaps[BMP_CLOSE].bmWidth);
        // With a client 800 wide, x = 10 and a bitmap 30 wide, the button's left edge is 800 - 10
        // - 30 = 760.
        mg_MoveWindow(close, client.right - x - cw, y, cw, static_cast<int>(g_playpic_bitmaps[BMP_CLOSE].bmHeight),
                      FALSE);
    }
}

// Sets the view to an empty one over the layout's area and then loads the first picture. The
// receiver must be installed before ShowItem, or the picture would go to the result grid's
// receiver.
void gui_playpic_on_init(HWND dlg) {
    int x, y, w, h;
    gui_res_rect(K::SECTION, K::pic_area.name, &x, &y, &w, &h);
    UnloadBitmap(&g_playpic_decoded);
    g_playpic_decoded = Bitmap{};
    V() = PlayPicView{};
    V().area = Rect{x, y, x + w, y + h};
    V().dest = V().area;
    gui_set_picture_callback(0, 0, gui_playpic_picture_receiver);
    if (g_playpic_index < 1) return;
    // The receiver is called within ShowItem and sets held, so one successful round ends the loop.
    // A picture that does not come is asked for again, up to PLAYPIC_FIRST_ROUNDS times.
    for (int round = 0; round < PLAYPIC_FIRST_ROUNDS && !V().held; round++) ShowItem(dlg);
}

void gui_playpic_on_close(HWND) {
    // Gives decoded pictures back to the result grid, with the size it wants them in.
    gui_set_picture_callback(g_result_pic_width, g_result_pic_height, gui_result_picture_receiver);
}

void gui_playpic_on_release(HWND) {
    // The view shares the pixels with g_playpic_decoded, so it must let go before they are freed.
    // The empty Bitmap then keeps a later unload from freeing them twice.
    V().held = 0;
    UnloadBitmap(&g_playpic_decoded);
    g_playpic_decoded = Bitmap{};
}

// The sheet is declared with BACK_NONE, so nothing paints a background beneath this. Caption,
// strips, picture and margins each fill their own part, which avoids painting a spot twice.
void Paint(HWND dlg, HDC hdc) {
    if (!hdc) return;
    Rect client{};
    mg_GetClientRect(dlg, &client);
    const PlayPicView& v = V();
    gui_dialog_paint_caption(hdc, 0, 0, client.right, v.area.top);
    SetBrushColor(hdc, gui_look_dc_pixel(hdc, COLOR_VIEWER_BAND));
    // What the area leaves of the client (a rounded edge on a small screen).
    FillBox(hdc, v.area.right, v.area.top, client.right - v.area.right, client.bottom - v.area.top);
    FillBox(hdc, 0, v.area.bottom, v.area.right, client.bottom - v.area.bottom);
    if (v.held && v.picture.bmBits) {
        const Rect& d = v.dest;
        // src is measured in the scaled picture: its width and height are the full size the bitmap
        // is stretched to, and its left and top are where the visible piece starts. dest is where
        // that piece goes on the window.
        FillBoxWithBitmapPiece(hdc, d.left, d.top, Width(d), Height(d), Width(v.src), Height(v.src), v.src.left,
                               v.src.top, &v.picture, 0);
        SetBrushColor(hdc, gui_look_dc_pixel(hdc, COLOR_VIEWER_MARGIN));
        // Fills what the picture leaves of the area: left and right over the full height, then
        // above and below across the picture's width. When the picture spans the area, these boxes
        // have no width or height.
        FillBox(hdc, v.area.left, v.area.top, d.left - v.area.left, Height(v.area));
        FillBox(hdc, d.right, v.area.top, v.area.right - d.right, Height(v.area));
        FillBox(hdc, d.left, v.area.top, Width(d), d.top - v.area.top);
        FillBox(hdc, d.left, d.bottom, Width(d), v.area.bottom - d.bottom);
    } else {
        FillBoxWithBitmapEx(hdc, 0, v.area.top, Width(v.area), Height(v.area), &g_playpic_bitmaps[BMP_ERROR], 0);
    }
}

// Whether the point lies on the previous, actual-size or next button.
bool OnStepButton(HWND dlg, int x, int y) {
    for (int id : {PLAYPIC_PREV, PLAYPIC_ORIGIN, PLAYPIC_NEXT}) {
        const HWND b = gui_sheet_ctrl(dlg, id);
        Rect r{};
        // The right and bottom edges are outside the button, so a point on them does not count as
        // a hit.
        if (gui_window_valid(b) && mg_GetWindowRect(b, &r) && x >= r.left && x < r.right && y >= r.top && y < r.bottom)
            return true;
    }
    return false;
}

void Pan(HWND dlg, int dx, int dy) {
    if (gui_playpic_pan(&V(), dx, dy)) InvalidateArea(dlg);
}

void Step(HWND dlg, bool forward) {
    // 0 means there is no further picture that way, and the present one stays up.
    const int32_t n = gui_playpic_step(g_playpic_index, forward, g_result_checks_len);
    if (n < 1) return;
    g_playpic_index = n;
    ShowItem(dlg);
}

// Under the capture the point comes raw, on the screen.
void ToClient(HWND dlg, UINT message, WPARAM wParam, int* x, int* y) {
    if (message >= MSG_LBUTTONDOWN && message <= MSG_MOUSEMOVE && (wParam & 0x400)) mg_ScreenToClient(dlg, x, y);
}

// A picture larger than the area is dragged about under the capture.
void OnPointer(HWND dlg, UINT message, int x, int y, WPARAM wParam) {
    ToClient(dlg, message, wParam, &x, &y);
    PlayPicView& v = V();
    switch (message) {
        case MSG_LBUTTONDOWN:
            // A press on a step button must not start a drag, or the capture would take the
            // release away from the button.
            if (OnStepButton(dlg, x, y)) break;
            // src has the scaled size, so a picture zoomed beyond the area in either direction can
            // be dragged, while one that fits starts no capture.
            if (Width(v.src) > Width(v.area) || Height(v.src) > Height(v.area)) {
                mg_SetCapture(dlg);
                SetCursor(GetSystemCursor(4));
                v.capturing = v.pressed = 1;
                v.last = Point{x, y};
            }
            break;
        case MSG_MOUSEMOVE:
            if (v.capturing) {
                // The offset moves against the pointer: from x = 300 to 280 gives dx = 20, the
                // visible piece starts 20 further right, and so the picture follows the hand to
                // the left.
                Pan(dlg, v.last.x - x, v.last.y - y);
                // The last point moves on even when the pan was stopped at an edge, so turning
                // back takes effect at once.
                v.last = Point{x, y};
            }
            break;
        case MSG_LBUTTONUP:
            if (v.capturing) {
                // Takes in the stretch since the last move before the capture is given up.
                Pan(dlg, v.last.x - x, v.last.y - y);
                mg_ReleaseCapture();
                v.capturing = v.pressed = 0;
            }
            break;
        default: break;
    }
}

// The halves are read as signed 16-bit numbers, so 0xFFFF is -1 and not 65535; a point left of or
// above the window keeps its sign.
int X(LPARAM lParam) { return static_cast<int16_t>(lParam & 0xFFFF); }
int Y(LPARAM lParam) { return static_cast<int16_t>((lParam >> 16) & 0xFFFF); }

// A double click beside the step buttons closes the viewer.
LRESULT OnDoubleClick(HWND dlg, WPARAM wParam, LPARAM lParam) {
    int x = X(lParam), y = Y(lParam);
    ToClient(dlg, MSG_LBUTTONDBLCLK, wParam, &x, &y);
    // Two quick clicks on a step button also arrive as a double click, so they are kept from
    // closing the viewer.
    if (!OnStepButton(dlg, x, y)) mg_SendMessage(dlg, MSG_CLOSE, 0, 0);
    return 0;
}

// The wheel zooms about the pointer.
LRESULT Zoom(HWND dlg, bool in, LPARAM lParam) {
    if (gui_playpic_zoom(&V(), in, X(lParam), Y(lParam))) InvalidateArea(dlg);
    return 0;
}
LRESULT OnWheelForward(HWND dlg, WPARAM, LPARAM lParam) { return Zoom(dlg, true, lParam); }
LRESULT OnWheelBack(HWND dlg, WPARAM, LPARAM lParam) { return Zoom(dlg, false, lParam); }

// Handles the receiver's message. The picture and its fit are already in the view by then, so only
// the caption and the area need refreshing.
LRESULT OnPicture(HWND dlg, WPARAM, LPARAM) {
    gui_playpic_caption(dlg);
    InvalidateArea(dlg);
    return 0;
}

const SheetMessage kMessages[] = {
    {MSG_VIEWER_PICTURE, OnPicture},
    {MSG_LBUTTONDBLCLK, OnDoubleClick},
    {MSG_WHEELFORWARD, OnWheelForward},
    {MSG_WHEELBACK, OnWheelBack},
};

// Esc closes; no other key does anything here.
int AskKey(HWND, int key) { return (key & 0xFFFF) == 1 ? 1 : 0; }
const SheetKeyRow kKeys[] = {{SHEET_KEY_ANY, KEY_ASKS, nullptr, AskKey}};

void OnClose(HWND dlg, int) { mg_SendMessage(dlg, MSG_CLOSE, 0, 0); }
void OnPrev(HWND dlg, int) { Step(dlg, false); }
void OnNext(HWND dlg, int) { Step(dlg, true); }
void OnOrigin(HWND dlg, int) {
    if (gui_playpic_actual_size(&V())) InvalidateArea(dlg);
}

const SheetCommand kCommands[] = {
    {PLAYPIC_CLOSE, BUTTON_N_CLICKED, OnClose},
    {PLAYPIC_PREV, BUTTON_N_CLICKED, OnPrev},
    {PLAYPIC_ORIGIN, BUTTON_N_CLICKED, OnOrigin},
    {PLAYPIC_NEXT, BUTTON_N_CLICKED, OnNext},
};

// The slot gives g_playpic_win the window's handle, which the receiver checks before it posts. The
// two ending steps are separate: on_close hands the receiver back and on_release frees the
// picture.
const SheetDef kSheet = SheetDef(K::win_playpic_margin, SHEET_MODAL, SHEET_CENTRED_ON_OUTPUT)
                            .styled(ST_SHEET, EX_NONE)
                            .bitmaps(kPictureKeys, g_playpic_bitmaps)
                            .rows(kRows)
                            .rows_by_step()
                            .commands(kCommands)
                            .slot(&g_playpic_win)
                            .create_controls(gui_playpic_create_controls)
                            .on_init(gui_playpic_on_init)
                            .on_close(gui_playpic_on_close)
                            .on_release(gui_playpic_on_release)
                            .on_paint(Paint)
                            .on_pointer(OnPointer)
                            .messages(kMessages)
                            .ignores(IGNORE_CAPTION_DOUBLE_CLICK)
                            .painted(BACK_NONE)
                            .keys(kKeys);

}  // namespace

int gui_playpic_open(int32_t item, HWND owner) {
    // Must be set before the sheet opens, since its init step loads this item.
    g_playpic_index = item;
    gui_sheet_open(kSheet, gui_playpic_proc, owner);
    return 0;
}

LRESULT gui_playpic_proc(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, dlg, message, wParam, lParam);
}

void gui_playpic_picture_receiver(PicRecvItem* item) {
    if (!item) return;
    PlayPicView& v = V();
    // Keeps the description only, so the sender must leave the pixels alive while held is 1.
    v.picture = item->picture;
    gui_playpic_fit(&v, static_cast<int>(item->picture.bmWidth), static_cast<int>(item->picture.bmHeight));
    v.held = 1;
    // Tells the window by a message instead of drawing here, since the receiver is called in the
    // middle of RequestPicture. With no window yet, the view is simply ready for the first paint.
    if (gui_window_valid(g_playpic_win)) mg_SendNotifyMessage(g_playpic_win, MSG_VIEWER_PICTURE, 0, 0);
}

void gui_playpic_caption(HWND dlg) {
    // Emptied first, so an item that is no picture shows a blank line instead of the former one's
    // caption.
    gui_ctrl_set_text(dlg, PLAYPIC_CHANINFO, "");
    FileRecord record{};
    if (g_playpic_index < 1 || !PictureRecord(g_playpic_index, &record)) return;
    const time_t at = static_cast<time_t>(record.pic_time);
    // The time is split without a time zone shift, so it reads just as the record stores it.
    struct tm t{};
    gmtime_r(&at, &t);
    char date[32] = "", when[64];
    gui_date_to_text(date, t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
    std::snprintf(when, sizeof when, "%s %02d:%02d:%02d", date, t.tm_hour, t.tm_min, t.tm_sec);
    const char* label = gui_res_caption_found(K::SECTION, K::resolution.name);
    const PlayPicView& v = V();
    char caption[128];
    // Gives for example "D2", the date, "09:05:07" and "Resolution:1920x1080". The size is that of
    // the decoded bitmap and not of the scaled view, and both numbers are 0 while no picture is
    // held.
    std::snprintf(caption, sizeof caption, "D%d %s %s%dx%d", record.pic_channel, when, label ? label : "Resolution:",
                  v.held ? static_cast<int>(v.picture.bmWidth) : 0, v.held ? static_cast<int>(v.picture.bmHeight) : 0);
    gui_ctrl_set_text(dlg, PLAYPIC_CHANINFO, caption);
}

// Centres the picture in the area, at its own size if it fits and otherwise shrunk. Records that
// size as fit_w and fit_h, the 100 percent that gui_playpic_zoom counts from.
void gui_playpic_fit(PlayPicView* view, int pw, int ph) {
    if (!view) return;
    const int aw = Width(view->area), ah = Height(view->area);
    int w = pw, h = ph;
    if ((pw > aw || ph > ah) && pw > 0 && ph > 0) {
        // Takes the percentage of the tighter direction and rounds it down to a multiple of 5. A
        // 1920x1080 picture in a 1000x600 area is tighter in width: g = 100000 / 1920 = 52, used
        // as 50, so it becomes 960x540 with margins of 20 and 30. The products are compared in 64
        // bits so that large pictures do not overflow.
        const int g = int64_t{ph} * aw < int64_t{ah} * pw ? aw * 100 / pw : ah * 100 / ph;
        w = pw * (g / 5) * 5 / 100;
        h = ph * (g / 5) * 5 / 100;
    }
    view->src = Rect{0, 0, w, h};
    view->dest.left = view->area.left + (aw - w) / 2;
    view->dest.top = view->area.top + (ah - h) / 2;
    view->dest.right = view->dest.left + w;
    view->dest.bottom = view->dest.top + h;
    view->fit_w = w;
    view->fit_h = h;
}

namespace {

// One direction of a zoom or of the actual size: the new offset and the
// destination's ends, a size larger than the area spanning it.
struct Span {
    int offset, lo, hi;
};
// A size beyond the area fills it and keeps an offset within 0 to size - room: for 1200 in 1000 an
// offset of 300 becomes 200, and -30 becomes 0. A size that fits is centred with offset 0,
// whatever offset was asked for: 800 in 1000 starts 100 in.
Span Place(int size, int areaLo, int areaHi, int offsetIfLarger) {
    const int room = areaHi - areaLo;
    if (size > room) return {Clamp(offsetIfLarger, size - room), areaLo, areaHi};
    const int lo = areaLo + (room - size) / 2;
    return {0, lo, lo + size};
}

}  // namespace

// Scales by steps of 5 percent between 100 and 200 percent of the fitted size, not of the
// picture's own. Returns false with the view unchanged when the step would leave that range or
// nothing has been fitted yet.
bool gui_playpic_zoom(PlayPicView* view, bool in, int mx, int my) {
    if (!view || view->fit_w <= 0 || view->fit_h <= 0) return false;
    const int d = Width(view->src) * 100 / view->fit_w;
    // Integer division can make a true 105 come out as 104, so zooming in rounds up first: (104 +
    // 4) / 5 * 5 + 5 = 110. Zooming out from 100 would give 95, which the next line refuses.
    const int e = in ? ((d + 4) / 5) * 5 + 5 : (d / 5) * 5 - 5;
    if (e < 100 || e > 200 || d <= 0) return false;
    const int w = view->fit_w * e / 100, h = view->fit_h * e / 100;
    // The picture point under the mouse stays under it.
    const Span sx = Place(w, view->area.left, view->area.right,
                          (view->src.left + mx - view->dest.left) * 100 / d * e / 100 + view->area.left - mx);
    const Span sy = Place(h, view->area.top, view->area.bottom,
                          (view->src.top + my - view->dest.top) * 100 / d * e / 100 + view->area.top - my);
    view->src = Rect{sx.offset, sy.offset, sx.offset + w, sy.offset + h};
    view->dest = Rect{sx.lo, sy.lo, sx.hi, sy.hi};
    return true;
}

// Shows the bitmap pixel for pixel, and returns false if it already is. fit_w and fit_h are left
// alone, so a later zoom still counts from the fitted size.
bool gui_playpic_actual_size(PlayPicView* view) {
    if (!view) return false;
    const int pw = static_cast<int>(view->picture.bmWidth), ph = static_cast<int>(view->picture.bmHeight);
    if (Width(view->src) == pw && Height(view->src) == ph) return false;
    // Starts with the middle of the picture in view: 1920 in an area of 1000 gives an offset of
    // 460.
    const Span sx = Place(pw, view->area.left, view->area.right, (pw - Width(view->area)) / 2);
    const Span sy = Place(ph, view->area.top, view->area.bottom, (ph - Height(view->area)) / 2);
    view->src = Rect{sx.offset, sy.offset, sx.offset + pw, sy.offset + ph};
    view->dest = Rect{sx.lo, sy.lo, sx.hi, sy.hi};
    return true;
}

bool gui_playpic_pan(PlayPicView* view, int dx, int dy) {
    if (!view) return false;
    const int w = Width(view->src), h = Height(view->src);
    // The offset can go no further than the scaled size less the visible size. For 1920 in 1000
    // that is 920, so 460 + 600 stops at 920. Where the picture fits the limit is 0 and it does
    // not move.
    const int ox = Clamp(view->src.left + dx, w - Width(view->dest));
    const int oy = Clamp(view->src.top + dy, h - Height(view->dest));
    // Reports no change when both directions are held at their limits, which spares the caller a
    // redraw.
    if (ox == view->src.left && oy == view->src.top) return false;
    view->src = Rect{ox, oy, ox + w, oy + h};
    return true;
}

// Item numbers run from 1 to last. Looks one by one for the next item whose record is a picture,
// passing over the others, and returns 0 when it reaches the end; it does not wrap round.
int32_t gui_playpic_step(int32_t from, bool forward, int32_t last) {
    FileRecord record{};
    if (forward) {
        for (int32_t n = from + 1; n <= last; n++)
            if (PictureRecord(n, &record)) return n;
    } else {
        // If the list has become shorter than from, the search starts at last: from = 12 with last
        // = 8 begins at min(12, 9) - 1 = 8.
        for (int32_t n = std::min(from, last + 1) - 1; n >= 1; n--)
            if (PictureRecord(n, &record)) return n;
    }
    return 0;
}
