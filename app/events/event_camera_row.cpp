// The camera row of the motion and video loss tabs on the small screen.
#include "app/events/event_camera_row.h"

#include <algorithm>
#include <initializer_list>

#include "app/kit/layout_keys.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_looks.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "control_helpers.h"
#include "dc.h"
#include "dialog.h"
#include "font.h"
#include "outputs.h"
#include "text.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"

namespace {

constexpr int kCaptionGap = 6;  // between "Camera" and its box
constexpr int kComboHeight = 32;

}  // namespace

void gui_event_camera_row_small_screen(HWND page, int combo, int enableTitle) {
    if (!IsCvbsOutput(g_CurOutput)) return;
    const HWND caption = gui_sheet_ctrl(page, combo + 256);
    const HWND box = gui_sheet_ctrl(page, combo);
    const HWND enable = gui_sheet_ctrl(page, enableTitle);
    for (HWND h : {caption, box, enable}) gui_use_small_screen_font(h);
    if (!gui_window_valid(caption) || !gui_window_valid(box)) return;
    Rect c{}, b{};
    mg_GetWindowRect(caption, &c);
    mg_GetWindowRect(box, &b);
    // The list starts at the settings pages' one left edge of fields, or
    // further right when the caption needs it.
    int fieldLeft = 0;
    gui_res_rect(layout::commons::SECTION, layout::commons::field_left.name, &fieldLeft, nullptr, nullptr, nullptr);
    const int captionW = std::max(gui_window_text_width(caption) + kCaptionGap, fieldLeft - c.left);
    mg_MoveWindow(caption, c.left, c.top, captionW, c.bottom - c.top, FALSE);
    const int middle = (b.top + b.bottom) / 2;
    mg_MoveWindow(box, c.left + captionW, middle - kComboHeight / 2, b.right - (c.left + captionW), kComboHeight,
                  FALSE);
}

void gui_copy_button_hide(HWND dialog) {
    gui_ctrl_show(dialog, 4100, false);
}
