// What the motion and tamper tabs' area pages share: the area editor's
// buttons and drags over one editor state, each change arming the Apply of
// the tab around the page.
#pragma once

#include "app/kit/sheet.h"
#include "app/widgets/area_editor.h"
#include "message_numbers.h"
#include "mg_types.h"

template <AreaEditorState& State>
struct AreaPageSteps {
    static void ArmApply(HWND area) { gui_sheet_edited(area); }
    static void OnFullScreen(HWND area, int) {
        gui_area_grid_full(&State, area);
        ArmApply(area);
    }
    static void OnClearAll(HWND area, int) {
        gui_area_grid_clear(&State, area);
        ArmApply(area);
    }
    // Zone button n (1-based).
    static void Zone(HWND area, int n) {
        gui_area_zone_button(&State, area, n);
        ArmApply(area);
    }
    // A drag's move and release (the press is the page's own).
    static void Drag(HWND area, UINT message, int x, int y) {
        if (message == MSG_MOUSEMOVE)
            gui_area_on_move(&State, area, x, y);
        else if (message == MSG_LBUTTONUP && gui_area_on_release(&State, area))
            ArmApply(area);
    }
    static void Paint(HWND area, HDC hdc) { gui_area_paint(&State, area, hdc); }
};
