// What the smart event rule pages share: the live picture with the rules
// drawn over it, whose pointer, paint and show messages go to the rule
// engine, and the slider groups of the current rule's parameters.
#pragma once

#include "app/events/layout_keys.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_styles.h"
#include "app/widgets/slider_group.h"
#include "bitmap.h"

// The slider faces every rule page wears.
extern const SheetPicture g_vca_slider_keys[3];
extern Bitmap g_vca_slider_pictures[3];
constexpr SheetFaces kVcaSliderFaces{0, 2, 1};
// Any 16-bit value until the ability's range is set.
constexpr SheetRange kVcaAnyValue{0, 65535};

// A slider group's rows: title (N + 256), slider N, value (N + 1), the
// value placed by the create step right of the range captions.
#define VCA_SLIDER_ROWS(K, title, key, id)                                                                          \
    SheetCtrl{K::title, (id) + SLIDER_CAPTION, "static", ST_TEXT_VCENTER, EX_FRAME},                              \
        SheetCtrl{K::key, id, "trackbar", ST_SLIDER, EX_TRANSPARENT, LOOK_PLAIN, kVcaSliderFaces, kVcaAnyValue, -1,   \
                  true},                                                                                          \
        gui_field(K::key##_spin, (id) + SLIDER_VALUE, "static", ST_FRAMED_TEXT)
// The rule number caption and choice, the draw and clear buttons from base.
#define VCA_RULENO_ROWS(K, title, combo, base)                                                              \
    SheetCtrl{K::title, base, "static", ST_TEXT_VCENTER, EX_FRAME},                                           \
        SheetCtrl{K::combo, (base) + 1, "combobox", ST_COMBO_LIST, EX_FRAME, LOOK_PLAIN, {}, {}, -1, true},    \
        SheetCtrl{K::drawrect, (base) + 2, "button", ST_PUSH_FIT, EX_FRAME},                                  \
        SheetCtrl{K::clearall, (base) + 3, "button", ST_PUSH_FIT, EX_FRAME}

// The create step: each slider's range captions, its value beside them.
void gui_vca_rule_page_create(HWND page);
// Shown: the picture's place, the rule number, the parameters, the live
// picture; hidden: the live picture let go.
void gui_vca_rule_page_show(HWND page);
void gui_vca_rule_page_hide(HWND page);
void gui_vca_rule_page_paint(HWND page, HDC hdc);
void gui_vca_rule_page_pointer(HWND page, UINT message, int x, int y, WPARAM wParam);
LRESULT gui_vca_rule_page_autorepeat(HWND page, WPARAM wParam, LPARAM lParam);
LRESULT gui_vca_rule_page_nc_release(HWND page, WPARAM wParam, LPARAM lParam);
// Commands: a slider, the rule number, draw, clear, the crossing direction.
LRESULT gui_vca_rule_page_slider(HWND page, const SheetCmd& cmd);
void gui_vca_rule_page_ruleno(HWND page, int id);
void gui_vca_rule_page_draw(HWND page, int id);
void gui_vca_rule_page_clear(HWND page, int id);
void gui_vca_rule_page_direction(HWND page, int id);

extern const SheetMessage g_vca_rule_page_messages[2];

// A rule page's def: the rows, commands and bindings of its type.
#define VCA_RULE_PAGE_DEF(ROWS, COMMANDS, FIELDS)                                                              \
    SheetDef(layout::ruleset::ruleset_, SHEET_PAGE, SHEET_AT_LAYOUT)                                           \
        .painted(BACK_PAGE)                                                                                   \
        .page_keys()                                                                                          \
        .bitmaps(g_vca_slider_keys, g_vca_slider_pictures)                                                    \
        .rows(ROWS)                                                                                           \
        .commands(COMMANDS)                                                                                   \
        .bindings(FIELDS)                                                                                     \
        .create_controls(gui_vca_rule_page_create)                                                            \
        .on_show(gui_vca_rule_page_show)                                                                      \
        .on_hide(gui_vca_rule_page_hide)                                                                      \
        .on_paint(gui_vca_rule_page_paint)                                                                    \
        .on_pointer(gui_vca_rule_page_pointer)                                                                \
        .messages(g_vca_rule_page_messages)                                                                   \
        .answers_showpage()
