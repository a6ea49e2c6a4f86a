// The walk's roads to the menu pages: see walk.h.
#include "walk/walk.h"

#include <strings.h>

#include "app/kit/sheet.h"
#include "app/kit/sheet_widgets.h"
#include "message.h"
#include "property_sheet.h"
#include "treeview.h"
#include "window.h"
#include "window_attributes.h"

namespace walk {

namespace {

HWND ChildOfClass(HWND parent, const char* cls) {
    for (HWND c = GetNextChild(parent, 0); gui_window_valid(c); c = GetNextChild(parent, c))
        if (strcasecmp(mg_GetClassName(c), cls) == 0) return c;
    return HWND_INVALID;
}

// The shared GUI's pump, for the roads.
struct Pumping : FrameGuiSuite {
    using FrameGuiSuite::Pump;
};

}  // namespace

// ---- roads --------------------------------------------------------------

std::function<HWND()> MenuPage(int slot, SheetKey item) {
    return [slot, item]() -> HWND {
        const HWND page = TopPage(slot);
        const HWND tree = ChildOfClass(page, "TreeView"), sheet = ChildOfClass(page, "propsheet");
        if (!gui_window_valid(tree) || !gui_window_valid(sheet)) return HWND_INVALID;
        const LRESULT node = mg_SendMessage(tree, TREEVIEW_FINDITEM, 0,
                                            reinterpret_cast<LPARAM>(gui_res_caption(item.section, item.name)));
        if (!node) return HWND_INVALID;
        // Twice: the first choice of a folded group's item unfolds the
        // group onto its first item, as a click on the group does.
        for (int i = 0; i < 2; i++) {
            mg_SendMessage(tree, TREEVIEW_SETSELECTED, static_cast<WPARAM>(node), 0);
            Pumping::Pump();
        }
        SetFocusChild(tree);
        Pumping::Pump();
        return static_cast<HWND>(mg_SendMessage(sheet, PROPSHEET_GETACTIVEPAGE, 0, 0));
    };
}

}  // namespace walk
