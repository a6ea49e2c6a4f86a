// The application's palette and its named control looks.
#include "app/kit/sheet_looks.h"

#include <initializer_list>

#include "app/kit/draw_helpers.h"
#include "app/kit/sheet_widgets.h"
#include "app/kit/tab_head.h"
#include "button.h"
#include "control_helpers.h"
#include "dc.h"
#include "paint.h"
#include "element_colors.h"
#include "gal.h"
#include "memdc.h"
#include "message.h"
#include "outputs.h"
#include "text.h"
#include "window.h"
#include "window_attributes.h"
#include "window_frame.h"

namespace {

// Where a role's colour comes from: an element colour of the configuration,
// a system pixel, or the value the sheets prescribe (RGB, with an alpha for
// the translucent ones). One row per role: a change of palette is an edit
// of this table.
struct ColorSource {
    int16_t element;   // WinElementColors index, or -1
    int8_t sysPixel;   // SysPixelIndex entry, or -1
    uint8_t r, g, b;   // otherwise this colour
    uint8_t alpha;     // 0: opaque
};
constexpr ColorSource kNoElement{-1, -1, 0, 0, 0, 0};
constexpr ColorSource Element(int index) { return {static_cast<int16_t>(index), -1, 0, 0, 0, 0}; }
constexpr ColorSource System(int entry) { return {-1, static_cast<int8_t>(entry), 0, 0, 0, 0}; }
constexpr ColorSource Rgb(uint8_t r, uint8_t g, uint8_t b, uint8_t alpha = 0) { return {-1, -1, r, g, b, alpha}; }

constexpr ColorSource kPalette[COLOR_COUNT] = {
    /* COLOR_NONE */ kNoElement,
    /* COLOR_DIALOG */ Element(WEC_BKC_DLG_NORMAL),
    /* COLOR_PAGE */ System(15),
    /* COLOR_PANEL */ Element(WEC_BKC_WIN_NORMAL),
    /* COLOR_SEPARATOR */ Element(WEC_FGC_CONTROL_DIV_H),
    /* COLOR_SELECTION */ Element(WEC_BKC_CONTROL_SELECTED),
    /* COLOR_TEXT */ Element(WEC_FC_CONTROL_NORMAL),
    /* COLOR_TEXT_LIGHT */ System(15),
    /* COLOR_TEXT_TITLE */ Element(WEC_FC_CAPTION_NORMAL),
    /* COLOR_TEXT_DIMMED */ Rgb(111, 104, 124),
    /* COLOR_TEXT_TIP */ System(12),
    /* COLOR_TEXT_ALERT */ Rgb(241, 98, 79),
    /* COLOR_TEXT_NOTICE */ Rgb(241, 182, 79),
    /* COLOR_STRIP */ Rgb(44, 45, 54),
    /* COLOR_TILES */ Rgb(102, 102, 102),
    /* COLOR_HINT */ Rgb(58, 59, 67, 160),
    /* COLOR_HINT_TEXT */ Rgb(160, 160, 160),
    /* COLOR_POPUP_PANEL */ Rgb(224, 224, 224),
    /* COLOR_PLAYER_FRAME */ Rgb(0, 0, 0),
    /* COLOR_PLAYER_TEXT */ Rgb(219, 220, 229),
    /* COLOR_PANE_DARK */ System(16),
    /* COLOR_VIDEO_KEY */ System(0),
    /* COLOR_TIP_WINDOW */ Rgb(68, 69, 84, 198),
    /* COLOR_POPUP_FRAME */ Rgb(3, 175, 255),
    /* COLOR_BAR */ Rgb(58, 59, 67),
    /* COLOR_WINDOW_FRAME */ Rgb(94, 154, 253),
    /* COLOR_PAGE_NUMBER */ Rgb(160, 170, 190),  // 4.8:1 on the bar
    /* COLOR_BAR_SHADE */ Rgb(0, 0, 0, 128),
    /* COLOR_LIST_SELECTED */ Rgb(231, 144, 81),
    /* COLOR_TEXT_LIST */ Rgb(102, 102, 102),
    /* COLOR_RUBBER_BAND */ System(12),
    /* COLOR_PTZ_BAR */ Rgb(245, 245, 245),
    /* COLOR_PTZ_DIVIDER */ Rgb(212, 212, 212),
    /* COLOR_PTZ_OUTLINE */ Rgb(207, 207, 207),
    /* COLOR_BUSY_PANEL */ Rgb(219, 220, 229),
    /* COLOR_TOPBAR */ Rgb(44, 45, 54),
    /* COLOR_TOPBAR_DIVIDER */ Rgb(102, 102, 102),
    /* COLOR_PAGE_PANEL */ Rgb(236, 236, 241),
    /* COLOR_PAGE_TITLE */ Rgb(51, 51, 51),
    /* COLOR_BAR_INFO */ Rgb(40, 41, 50),
    /* COLOR_BAR_ROWS */ Rgb(72, 78, 92),
    /* COLOR_BAR_TEXT */ Rgb(234, 234, 234),
    /* COLOR_BAR_SPEED */ Rgb(143, 156, 178),
    /* COLOR_TIMEBAR_TAGS */ Rgb(172, 187, 217),
    /* COLOR_TIMEBAR_CURSOR */ Rgb(69, 139, 255),
    /* COLOR_RECORD_EVENT */ Rgb(255, 74, 74),
    /* COLOR_RECORD_TAG */ Rgb(255, 255, 255),
    /* COLOR_WINDOW_SHADE */ Rgb(34, 35, 38),
    /* COLOR_SEARCH_AREA */ Rgb(255, 0, 0),
    /* COLOR_SEARCH_RULE */ Rgb(0, 255, 0),
    /* COLOR_THUMB_STRIP */ Rgb(68, 69, 84, 160),
    /* COLOR_SPLIT_LINE */ Rgb(212, 212, 212),
    /* COLOR_FILE_PANEL */ Rgb(245, 245, 245),
    /* COLOR_TEXT_BANNER */ Rgb(222, 222, 224),
    /* COLOR_TEXT_ACTIVATE */ Rgb(234, 234, 234),
    /* COLOR_TEXT_RULE */ Rgb(112, 112, 112),
    /* COLOR_PATTERN_LINE */ Rgb(251, 160, 94),
    /* COLOR_MENU_PAGE */ Rgb(219, 220, 229),
    /* COLOR_GRID_LINE */ Rgb(204, 204, 204),

    /* COLOR_CONDITION_TITLE */ Rgb(220, 219, 229),
    /* COLOR_DIVIDER */ Rgb(152, 154, 152),
    /* COLOR_RESULT_BAND */ Rgb(212, 212, 212),
    /* COLOR_TEXT_BLACK */ System(16),
    /* COLOR_CHOICE */ Rgb(36, 100, 210),
    /* COLOR_HEAD_STRIP */ Rgb(244, 244, 244),
    /* COLOR_ZONE_1 */ System(14),
    /* COLOR_ZONE_2 */ System(10),
    /* COLOR_ZONE_3 */ System(9),
    /* COLOR_ZONE_4 */ System(8),
    /* COLOR_AREA_MARK */ Rgb(255, 0, 0),
    /* COLOR_AREA_DRAG */ Rgb(0, 255, 0),
    /* COLOR_VIEWER_BAND */ Rgb(44, 45, 54),
    /* COLOR_VIEWER_MARGIN */ Rgb(220, 219, 229),
    /* COLOR_CONTROL_FACE */ Element(WEC_BKC_CONTROL_NORMAL),
    /* COLOR_SHARE_RECORD */ Rgb(107, 47, 114),
    /* COLOR_SHARE_FRAMES */ Rgb(50, 66, 136),
    /* COLOR_SHARE_PICTURES */ Rgb(50, 136, 64),
    /* COLOR_DISCOVERY_RULE */ Rgb(149, 149, 149),
    /* COLOR_WEEK_RULE */ Rgb(230, 230, 230),
    /* COLOR_CHART_BAND */ Rgb(98, 148, 227),
    /* COLOR_TRAFFIC_ENTER */ Rgb(255, 170, 108),
    /* COLOR_TRAFFIC_EXIT */ Rgb(131, 193, 245),
    /* COLOR_CELL_FAILING */ System(12),
    /* COLOR_RIGHTS_RULE */ Rgb(232, 232, 232),
    /* COLOR_TRAFFIC_SENT */ Rgb(19, 176, 137),
    /* COLOR_RULE_LIGHT */ Rgb(216, 214, 214),
    /* COLOR_TEXT_SELECTED_BLUE */ Rgb(70, 125, 211),
    /* COLOR_TEXT_GREY */ Rgb(102, 102, 102),
};

// A look's text colour and how its control takes it: as its element
// colours (every state or the normal one) or as a button's caption value.
// Resting: the normal and the focused caption (a push button shows focus on
// its face, not in its text), and the button value. Segment: as Resting, and
// the disabled (chosen) caption light, on the accent face.
// Enabled: the normal and the focused caption; a disabled one keeps the
// configuration's disabled text, which reads on the pale disabled face.
enum class TextBy : uint8_t { None, Element, EveryState, Enabled, ButtonValue, Disabled, Resting, Segment };
// Drawn: by the control's own class, or as a tab head by the look itself
// (the tab's faces on a button of any kind: tab_head.h).
enum class Drawn : uint8_t { ByClass, AsTab };
struct LookDef {
    LookColor text;
    TextBy by;
    LookColor back;
    Drawn drawn = Drawn::ByClass;
};
constexpr LookDef kLooks[] = {
    /* LOOK_PLAIN */ {COLOR_NONE, TextBy::None, COLOR_NONE},
    /* LOOK_PUSH_PRIMARY */ {COLOR_TEXT_LIGHT, TextBy::Enabled, COLOR_NONE},
    /* LOOK_PUSH_SECONDARY */ {COLOR_TEXT, TextBy::Resting, COLOR_NONE},
    /* LOOK_TITLE */ {COLOR_TEXT_TITLE, TextBy::Element, COLOR_NONE},
    /* LOOK_TIP */ {COLOR_TEXT_TIP, TextBy::Element, COLOR_NONE},
    /* LOOK_DIMMED */ {COLOR_TEXT_DIMMED, TextBy::Element, COLOR_NONE},
    /* LOOK_ALERT */ {COLOR_TEXT_ALERT, TextBy::Element, COLOR_NONE},
    /* LOOK_NOTICE */ {COLOR_TEXT_NOTICE, TextBy::Element, COLOR_NONE},
    /* LOOK_FACE_LIGHT_TEXT */ {COLOR_TEXT_LIGHT, TextBy::ButtonValue, COLOR_NONE},
    /* LOOK_ON_PANEL */ {COLOR_NONE, TextBy::None, COLOR_PANEL},
    /* LOOK_ON_TILES */ {COLOR_NONE, TextBy::None, COLOR_TILES},
    /* LOOK_PLAYER_TEXT */ {COLOR_PLAYER_TEXT, TextBy::Element, COLOR_NONE},
    /* LOOK_TEXT_LIGHT */ {COLOR_TEXT_LIGHT, TextBy::Element, COLOR_NONE},
    /* LOOK_PAGE_NUMBER */ {COLOR_PAGE_NUMBER, TextBy::Element, COLOR_NONE},
    /* LOOK_ON_SHADE */ {COLOR_NONE, TextBy::None, COLOR_BAR_SHADE},
    /* LOOK_BAR_TEXT */ {COLOR_BAR_TEXT, TextBy::Element, COLOR_NONE},
    /* LOOK_BAR_SPEED */ {COLOR_BAR_SPEED, TextBy::Element, COLOR_NONE},
    /* LOOK_SPLIT_LINE */ {COLOR_NONE, TextBy::None, COLOR_SPLIT_LINE},
    /* LOOK_FACE_DARK_TEXT */ {COLOR_TEXT, TextBy::ButtonValue, COLOR_NONE},
    /* LOOK_BANNER_TEXT */ {COLOR_TEXT_BANNER, TextBy::Element, COLOR_NONE},
    /* LOOK_ACTIVATE_TITLE */ {COLOR_TEXT_ACTIVATE, TextBy::Element, COLOR_NONE},
    /* LOOK_RULE */ {COLOR_TEXT_RULE, TextBy::Element, COLOR_NONE},
    /* LOOK_TEXT */ {COLOR_TEXT, TextBy::Element, COLOR_NONE},
    /* LOOK_CHOSEN_ON_ACCENT */ {COLOR_TEXT_LIGHT, TextBy::Disabled, COLOR_NONE},
    /* LOOK_SEGMENT */ {COLOR_TEXT, TextBy::Segment, COLOR_NONE},
    /* LOOK_TAB */ {COLOR_TEXT, TextBy::EveryState, COLOR_NONE, Drawn::AsTab},
    /* LOOK_TEXT_BLACK */ {COLOR_TEXT_BLACK, TextBy::Element, COLOR_NONE},
    /* LOOK_GREY_TEXT */ {COLOR_TEXT_GREY, TextBy::Element, COLOR_NONE},
};
static_assert(sizeof kLooks / sizeof kLooks[0] == LOOK_GREY_TEXT + 1, "one row per look");

}  // namespace

uint32_t gui_look_pixel(LookColor color) {
    if (color <= COLOR_NONE || color >= COLOR_COUNT) return 0;
    const ColorSource& c = kPalette[color];
    if (c.element >= 0) return WinElementColors[c.element];
    if (c.sysPixel >= 0) return SysPixelIndex[c.sysPixel];
    return c.alpha ? gui_screen_pixel_alpha(c.r, c.g, c.b, c.alpha) : gui_screen_pixel(c.r, c.g, c.b);
}

uint32_t gui_look_dc_pixel(HDC hdc, LookColor color) {
    if (color <= COLOR_NONE || color >= COLOR_COUNT) return 0;
    const ColorSource& c = kPalette[color];
    if (c.element >= 0 || c.sysPixel >= 0 || !hdc) return gui_look_pixel(color);
    return RGB2Pixel(hdc, c.r, c.g, c.b);
}

void gui_look_fill(HDC hdc, const Rect* rect, HWND hwnd, LookColor color) {
    gui_fill_client(hdc, rect, hwnd, gui_look_pixel(color));
}

void gui_look_fill_banner(HDC hdc, const Rect* rect, HWND hwnd, LookColor color, const Bitmap* banner) {
    const EraseDC erase(hwnd, hdc, rect);
    if (!erase.hdc()) return;
    const Rect& client = erase.client();
    SetBrushColor(erase.hdc(), gui_look_pixel(color));
    FillBox(erase.hdc(), 0, 0, client.right, client.bottom);
    if (banner && banner->bmHeight)
        FillBoxWithBitmapEx(erase.hdc(), 0, 0, client.right, static_cast<int>(banner->bmHeight), banner, 0);
}

void gui_look_apply(HWND control, SheetLook look) {
    if (!control || control == HWND_INVALID || look >= sizeof kLooks / sizeof kLooks[0]) return;
    const LookDef& def = kLooks[look];
    if (def.text != COLOR_NONE) {
        const uint32_t pixel = gui_look_pixel(def.text);
        switch (def.by) {
            case TextBy::Element:
                SetWindowElementColorEx(control, WEC_FC_CONTROL_NORMAL, pixel);
                break;
            case TextBy::EveryState:
                for (int element : {WEC_FC_CONTROL_NORMAL, WEC_FC_CONTROL_HILITE, WEC_FC_CONTROL_DISABLED})
                    SetWindowElementColorEx(control, element, pixel);
                break;
            case TextBy::Enabled:
                for (int element : {WEC_FC_CONTROL_NORMAL, WEC_FC_CONTROL_HILITE})
                    SetWindowElementColorEx(control, element, pixel);
                break;
            case TextBy::ButtonValue:
                mg_SendMessage(control, BUTTON_SETVALUE, pixel, 0);
                break;
            case TextBy::Disabled:
                SetWindowElementColorEx(control, WEC_FC_CONTROL_DISABLED, pixel);
                break;
            case TextBy::Resting:
            case TextBy::Segment:
                for (int element : {WEC_FC_CONTROL_NORMAL, WEC_FC_CONTROL_HILITE})
                    SetWindowElementColorEx(control, element, pixel);
                mg_SendMessage(control, BUTTON_SETVALUE, pixel, 0);
                if (def.by == TextBy::Segment)
                    SetWindowElementColorEx(control, WEC_FC_CONTROL_DISABLED, gui_look_pixel(COLOR_TEXT_LIGHT));
                break;
            case TextBy::None:
                break;
        }
    }
    if (def.back != COLOR_NONE) SetWindowBkColor(control, gui_look_pixel(def.back));
    if (def.drawn == Drawn::AsTab) gui_tab_head_wear(control);
}

DWORD gui_small_screen_font() { return IsCvbsOutput(g_CurOutput) ? EXSTYLE_USEFONT13 : 0; }

void gui_use_small_screen_font(HWND control) {
    if (gui_small_screen_font() && control && control != HWND_INVALID) IncludeWindowExStyle(control, EXSTYLE_USEFONT13);
}

int gui_window_text_width(HWND control) {
    char text[64] = "";
    mg_GetWindowText(control, text, sizeof text);
    Size size{};
    const HDC hdc = GetClientDC(control);
    if (IsCvbsOutput(g_CurOutput)) SelectCtrlFontByStyle(control, hdc);
    GetTextExtent(hdc, text, -1, &size);
    mg_ReleaseDC(hdc);
    return size.cx;
}
