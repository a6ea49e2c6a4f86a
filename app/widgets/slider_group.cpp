// The slider group helpers.
#include "app/widgets/slider_group.h"

#include <cstdio>

#include "app/kit/sheet_verbs.h"
#include "combobox.h"
#include "message.h"
#include "trackbar.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"

// Builds and drives sliders whose captions and value field are found by adding fixed offsets to
// the slider's id. Creation needs the slider to exist already: it hands over the faces, makes the
// two captions, then places them from the slider's rectangle. The other helpers pass numbers
// between slider, value field and captions, or enable and show the group as one. Controls are
// looked up again by id on each call, so no handles are kept.
int g_label_ctrl_ratio = 7;

namespace {

// Offset 0 is the slider itself. SLIDER_VALUE is not in the list, so showing or hiding a group
// leaves its value field as it was.
const int kGroup[] = {SLIDER_CAPTION, 0, SLIDER_MAX_CAPTION, SLIDER_MIN_CAPTION};

void RangeCaption(HWND window, const SheetCtrl& slider, int id, DWORD style, const char* text) {
    // In the small font: at the system font "100" and "600" do not fit the
    // 40 pixels beside the slider and end cut ("1...").
    SheetCtrl row{slider.key, id, "static", style, EX_TEXT_FONT13, LOOK_DIMMED, {}, {}, -1, true};
    if (gui_window_valid(gui_sheet_create_row(window, row, nullptr))) gui_ctrl_set_text(window, id, text);
}

}  // namespace

void gui_slider_set_range_text(HWND window, int n, int min, int max) {
    gui_ctrl_set_int_text(window, n + SLIDER_MIN_CAPTION, min);
    gui_ctrl_set_int_text(window, n + SLIDER_MAX_CAPTION, max);
}

void gui_slider_enable_group(int n, HWND window, int enable) {
    for (int offset : kGroup) gui_ctrl_enable(window, n + offset, enable != 0);
}

int gui_slider_create_range_captions(HWND window, const SheetCtrl& slider, const Bitmap* faces) {
    const int n = slider.id;
    const HWND bar = gui_sheet_ctrl(window, n);
    if (!gui_window_valid(bar)) return 0;
    if (faces) {
        // A slot stays null when its face was not found or has no width. The array lives in this
        // call's frame, so it must be sent, not posted.
        const Bitmap* slots[TBB_SLOTS] = {};
        // Indexed in SLIDER_FACE_ order: face 2, the scale, goes to TBB_TICK.
        const int at[SLIDER_FACES] = {TBB_GROOVE, TBB_GROOVE_DISABLED, TBB_TICK, TBB_TICK_DISABLED, TBB_THUMB,
                                      TBB_THUMB_DISABLED};
        for (int i = 0; i < SLIDER_FACES; i++)
            if (gui_sheet_picture_found(&faces[i]) && faces[i].bmWidth > 0) slots[at[i]] = &faces[i];
        mg_SendMessage(bar, TRACKBAR_SETBITMAPS, reinterpret_cast<WPARAM>(slots), 0);
    }
    RangeCaption(window, slider, n + SLIDER_MIN_CAPTION, ST_TEXT_RIGHT_LINE, "0");
    RangeCaption(window, slider, n + SLIDER_MAX_CAPTION, ST_TEXT_VCENTER, "100");
    return gui_slider_place_range_captions(window, n, n + SLIDER_MIN_CAPTION, n + SLIDER_MAX_CAPTION);
}

// Works from the slider's present rectangle, so it must run again after the slider moves. A slider
// from x 200 to 400 puts the minimum at 160..200, the maximum at 400..440 and returns 440.
int gui_slider_place_range_captions(HWND window, int slider, int minId, int maxId) {
    const HWND bar = gui_sheet_ctrl(window, slider);
    if (!gui_window_valid(bar)) return 0;
    Rect r{};
    mg_GetWindowRect(bar, &r);
    const int h = r.bottom - r.top;
    if (const HWND min = gui_sheet_ctrl(window, minId); gui_window_valid(min))
        mg_MoveWindow(min, r.left - SLIDER_CAPTION_WIDTH, r.top, SLIDER_CAPTION_WIDTH, h, FALSE);
    if (const HWND max = gui_sheet_ctrl(window, maxId); gui_window_valid(max))
        mg_MoveWindow(max, r.right, r.top, SLIDER_CAPTION_WIDTH, h, FALSE);
    return r.right + SLIDER_CAPTION_WIDTH;
}

int gui_vca_slider_labels_create(HWND window, const SheetCtrl& slider, const Bitmap* faces) {
    const int x = gui_slider_create_range_captions(window, slider, faces);
    // An x of 0 means there was no slider, so no captions were made.
    if (x) gui_slider_set_range_text(window, slider.id, 1, 100);
    return x;
}

void gui_slider_show_group(int show, HWND window, int n) {
    for (int offset : kGroup) {
        const HWND control = gui_sheet_ctrl(window, n + offset);
        if (gui_window_valid(control)) mg_ShowWindow(control, show);
    }
}

void gui_ctrl_set_int_text(HWND window, int id, int value) {
    // The longest int, -2147483648, needs 12 bytes with its terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    gui_ctrl_set_text(window, id, text);
}

int gui_slider_show_value(HWND window, int id, int valueId) {
    const int position = static_cast<int>(gui_ctrl_send(window, id, TRACKBAR_GETPOS, 0, 0));
    gui_ctrl_set_int_text(window, valueId, position);
    return position;
}

bool gui_slider_value_edited(int code) {
    return code == COMBOBOX_N_CHANGED || code == COMBOBOX_N_CLICKED || code == COMBOBOX_N_KEYSTEP;
}

int gui_slider_value_read_back(HWND window, int n) {
    const LRESULT value = gui_ctrl_send(window, n + SLIDER_VALUE, COMBOBOX_GETSPINVALUE, 0, 0);
    gui_ctrl_send(window, n, TRACKBAR_SETPOS, static_cast<WPARAM>(value), 0);
    // Asked of the slider instead of returning value, so the caller gets the position it really
    // holds.
    return static_cast<int>(gui_ctrl_send(window, n, TRACKBAR_GETPOS, 0, 0));
}
