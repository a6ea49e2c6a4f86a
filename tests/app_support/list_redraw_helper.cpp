// Another list's highlight after a fill: see list_redraw.h.
#include "app_support/list_redraw.h"

#include "item_list.h"
#include "listview.h"
#include "message.h"
#include "paint.h"
#include "window.h"

::testing::AssertionResult OtherListRedrawsHighlight(HWND parent) {
    const HWND list = mg_CreateWindowEx("listview", "", STYLE_VISIBLE | STYLE_CHILD, 0, 0x7FF0, 0, 0, 200, 120, parent, 0);
    if (list == HWND_INVALID) return ::testing::AssertionFailure() << "no list view could be made";
    char title[] = "c";
    ListViewColumnInfo column{};
    column.width = 150;
    column.pszHeadText = title;
    mg_SendMessage(list, LISTVIEW_ADDCOLUMN, 0, reinterpret_cast<LPARAM>(&column));
    // Two rows of 30 take 60 of the list's 120 pixels, which leaves room for row 1, the one
    // highlighted below.
    for (int i = 0; i < 2; i++) {
        ListViewItemInfo row{};
        row.nItem = i;
        row.nItemHeight = 30;
        mg_SendMessage(list, LISTVIEW_ADDITEM, 0, reinterpret_cast<LPARAM>(&row));
    }
    // Paints what creation and the added rows left pending; otherwise that area could pass for the
    // highlight's.
    UpdateWindowNow(list);
    Rect pending{};
    mg_GetUpdateRect(list, &pending);
    // A rectangle with no width or no height means nothing is left to draw.
    const bool paintedFirst = pending.right <= pending.left || pending.bottom <= pending.top;
    mg_SendMessage(list, ITEMVIEW_HILIGHTITEM, 1, 0);
    Rect after{};
    mg_GetUpdateRect(list, &after);
    const bool waits = after.right > after.left && after.bottom > after.top;
    // Destroyed before the verdicts, so that a failure leaves no list under parent either.
    mg_DestroyWindow(list);
    // Told first, because an area left from before the highlight would make waits true by itself.
    if (!paintedFirst) return ::testing::AssertionFailure() << "the list was not painted before the highlight";
    if (!waits) return ::testing::AssertionFailure() << "the highlight change of another list is not redrawn";
    return ::testing::AssertionSuccess();
}
