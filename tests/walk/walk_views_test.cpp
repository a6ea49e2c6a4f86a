// The walk's views: list views (rows clicked and double-clicked, check
// cells, the head's check box, keys in cell mode), trees (groups unfolded,
// items chosen, keys), tab strips (clicked, keys) and scroll bars (arrow,
// thumb, wheel).
#include <gtest/gtest.h>

#include <strings.h>

#include <memory>
#include <string>

#include "app/events/normal_event_frame.h"
#include "app/frame/top_bar.h"
#include "app/kit/sheet_widgets.h"
#include "app/liveview/previewset_view_page.h"
#include "app/maintenance/layout_keys.h"
#include "app/maintenance/log_detail_dialog.h"
#include "app/maintenance/log_result_dialog.h"
#include "app/maintenance/log_search_page.h"
#include "app/playback/playback_requests.h"
#include "app/playback/playback_sidebar.h"
#include "app/settings/displayset_page.h"
#include "app/settings/layout_keys.h"
#include "app/settings/network_frames.h"
#include "app/settings/systemmanage_page.h"
#include "app/storage/layout_keys.h"
#include "app/storage/storemanage_page.h"
#include "backend/sc_interface.h"
#include "combine.h"
#include "listbox.h"
#include "property_sheet.h"
#include "scrollbar.h"
#include "support/backend_fixture.h"
#include "support/gallery_picture.h"
#include "outputs.h"
#include "toolkit/controls/treeview_internal.h"
#include "treeview.h"
#include "walk/walk.h"
#include "window_attributes.h"

namespace {

using namespace walk;

// One suite a file: each is a process of its own under CTest.
class ViewsWalk : public WalkTest {};

// The first argument is the slot of the top bar, numbered as in TopPage: 7 is the maintenance page
// and 6 the system page. The second names the row to choose in that page's tree. These constants
// stand where other cases have a lambda around TopPage.
const auto kLogSearch = MenuPage(7, layout::systemmaintenancewin::treeview_loginfo);
const auto kNetwork = MenuPage(6, layout::systemmanagewin::systemmanage_tab_netset);
const auto kNormalEvents = MenuPage(6, layout::systemmanagewin::systemmanage_tab_normal);
const auto kDisplay = MenuPage(6, layout::systemmanagewin::systemmanage_tab_displayset);

// Both the id and the class must match, so a control of another kind that carries the same id is
// passed over. The class name is compared without regard to case.
HWND ChildWithId(HWND root, int id, const char* cls) {
    return Find(root,
                [id, cls](HWND c) { return mg_GetDlgCtrlID(c) == id && strcasecmp(mg_GetClassName(c), cls) == 0; });
}

// The log result dialog over the log search page, after its Search with
// forty entries found.
HWND Results() { return ChildWithId(Active(), LOGRESULT_LIST, "ListView"); }
// A step has four parts: what should come about, the gesture, the check, and a text of the present
// state to report. The cases below that need the dialog begin with this step, and their later
// steps rely on the dialog it leaves open.
Step SearchedLogs(HWND page) {
    return {"the results shown",
            [page] {
                // Set when the gesture runs and before Search is pressed, so that the search
                // already finds forty entries. The scroll bar case needs that many, since each of
                // its four steps must find rows left to scroll to.
                Device().records().log_count = 40;
                return Click(Middle(Ctrl(page, LOG_SEARCH)));
            },
            [] { return gui_window_valid(Results()); }, [] { return "the active window \"" + Text(Active()) + "\""; }};
}

// Whether the last playback asked for holds the channel.
bool Asked(int channel) {
    // Channels are compared as the request holds them, counted from 1, so callers pass a list row
    // plus one.
    const PlayStartRequest* r = gui_playback_built_request();
    // The loop stops at the shorter of the request's own count and PLAY_CHANNELS, so a count
    // larger than the array never reads past its end.
    for (int i = 0; i < r->channel_count && i < PLAY_CHANNELS; i++)
        if (r->channels[i] == channel) return true;
    return false;
}

// Takes a function rather than a window because the list may not exist yet when the steps are
// built, or may be gone by the time the text is asked for. The list is looked up afresh on each
// call, and one that is not valid gives "no list".
std::function<std::string()> ListState(std::function<HWND()> list) {
    return [list] {
        const HWND l = list();
        if (!gui_window_valid(l)) return std::string("no list");
        // Bit 0x4 of the list's answer to MSG_GETDLGCODE is read as the sign of cell mode. The
        // case with Enter, Down and Esc tests the same bit, so the two must change together.
        return "row " + std::to_string(ListHilight(l)) + " hilighted, scrolled " + std::to_string(ListScrolled(l)) +
               (mg_SendMessage(l, MSG_GETDLGCODE, 0, 0) & 0x4 ? ", in cell mode" : "") + ", the active window \"" +
               Text(Active()) + "\"";
    };
}

// The light pixels of a list's cell as the screen shows it (its middle
// band, across its width), or -1 when the cell lies past the screen's edge
// (the small screen's list scrolls its last columns out of sight): on a
// selected row its pictures are white, as its text.
int LightPixels(HWND list, int row, int column) {
    // The last argument is a fraction of the cell's width: 0.0 gives its left edge and 1.0 its
    // right, both at the height of the row.
    const Spot left = ListCell(list, row, column, 0.0), right = ListCell(list, row, column, 1.0);
    ScreenSize screen{};
    GetScreenExtentEx(g_CurOutput, &screen);
    // Only the horizontal place is tested. A cell that is partly cut off counts as out of sight
    // too, since its picture might be the part that is missing.
    if (left.x < 0 || right.x > screen.cx) return -1;
    // The band leaves out 2 pixels at either side, to keep clear of the cell's edges, and reaches
    // 8 pixels above and below the point. With edges at x 100 and 160 and y 200 it runs from
    // 102,192 to 158,208.
    const GalleryPicture cell = ScreenPicture(Rect{left.x + 2, left.y - 8, right.x - 2, left.y + 8});
    int light = 0;
    // The picture holds three bytes a pixel. A pixel counts only when all three are 224 or more,
    // so the softened edge of a white stroke may still count, while a strong colour such as
    // 40,120,255 does not.
    for (size_t i = 0; i + 2 < cell.rgb.size(); i += 3)
        light += cell.rgb[i] >= 224 && cell.rgb[i + 1] >= 224 && cell.rgb[i + 2] >= 224;
    return light;
}

// A case gives the kind of control, the place, the gesture in words, how to open the page, and a
// function that builds the steps from the page's window. The steps of a case build on one another:
// the selection, scroll position and open dialog left by one are where the next begins.
TEST_F(ViewsWalk, ListViews) {
    Play({
        {"list view", "System maintenance > Log search > results", "a row clicked: its pictures white on the accent",
         kLogSearch,
         [](HWND page) {
             auto glyphs = [] {
                 return "row " + std::to_string(ListHilight(Results())) + " hilighted, its Play cell " +
                        std::to_string(LightPixels(Results(), 2, LOGRESULT_COL_PLAY)) + " light pixels";
             };
             return Steps{
                 SearchedLogs(page),
                 {"row 2's Play picture white on the accent", [] { return Click(ListCell(Results(), 2, LOGRESULT_COL_TIME)); },
                  [] {
                      // -1 means the Play column is out of sight, and then the hilight alone
                      // decides. Otherwise more than 20 light pixels are needed, so that a few
                      // stray ones do not pass for a picture: 20 fails, 21 passes.
                      const int light = LightPixels(Results(), 2, LOGRESULT_COL_PLAY);
                      return ListHilight(Results()) == 2 && (light < 0 || light > 20);
                  },
                  glyphs},
             };
         }},
        {"list view", "System maintenance > Log search > results", "a row clicked, then double-clicked: its detail",
         kLogSearch,
         [](HWND page) {
             // Shared by pointer because the gesture fills it in and the check and the report read
             // it later, after this function has returned. A captured reference to a local would
             // dangle by then, and a plain copy would stay empty.
             auto time = std::make_shared<std::string>();
             return Steps{
                 SearchedLogs(page),
                 {"row 2 hilighted", [] { return Click(ListCell(Results(), 2, LOGRESULT_COL_NO)); },
                  [] { return ListHilight(Results()) == 2; }, ListState(Results)},
                 {"the detail of row 2",
                  [time] {
                      *time = ListText(Results(), 2, LOGRESULT_COL_TIME);
                      // The row's time has to be read before this press, while the results are
                      // still the active window. Results() looks only there, so the check that it
                      // finds no list shows that another window has come to the front, and the
                      // time then shows that it holds row 2's detail.
                      return DoubleClick(ListCell(Results(), 2, LOGRESULT_COL_NO));
                  },
                  [time] { return !gui_window_valid(Results()) && Text(Ctrl(Active(), LOGDETAIL_TIME)) == *time; },
                  [time] { return "\"" + Text(Ctrl(Active(), LOGDETAIL_TIME)) + "\", wanted \"" + *time + "\""; }},
             };
         }},
        {"list view", "System maintenance > Log search > results", "a row clicked, Enter, Down, Esc", kLogSearch,
         [](HWND page) {
             // Row 0 is clicked first so that one Down has a known outcome, row 1.
             return Steps{
                 SearchedLogs(page),
                 {"row 0 hilighted", [] { return Click(ListCell(Results(), 0, LOGRESULT_COL_NO)); },
                  [] { return ListHilight(Results()) == 0; }, ListState(Results)},
                 {"row 1 hilighted, cell mode left, the dialog still open",
                  [] { return Key("Return") + Key("Down") + Key("Escape"); },
                  [] {
                      // Three things must hold at once: Escape did not close the dialog, Down
                      // moved the hilight by one row, and the cell mode bit is clear again.
                      // Testing the row alone would miss an Escape that closed nothing and left
                      // cell mode on.
                      return gui_window_valid(Results()) && ListHilight(Results()) == 1 &&
                             !(mg_SendMessage(Results(), MSG_GETDLGCODE, 0, 0) & 0x4);
                  },
                  ListState(Results)},
             };
         }},
        {"list view", "Playback", "a channel's check cell ticked: that channel asked for", [] { return TopPage(1); },
         [](HWND page) {
             // Looked up on each use, since the list may appear only after its title has been
             // clicked in the first step.
             auto list = [page] { return ChildWithId(page, SIDEBAR_CHAN_LIST, "ListView"); };
             auto row = std::make_shared<int>(-1);
             return Steps{
                 {"the channel list shown",
                  [page, list] {
                      // An empty string is a gesture with nothing to do. The title is clicked only
                      // when the list is not there yet, so the step holds whichever way the
                      // sidebar starts.
                      return gui_window_valid(list())
                                 ? std::string()
                                 : Click(Middle(ChildWithId(page, SIDEBAR_TITLE_CHANNEL, "button")));
                  },
                  [list] { return gui_window_valid(list()); }, [] { return std::string("no list"); }},
                 {"a channel ticked and its playback asked for",
                  [list, row] {
                      // A click on a ticked cell would take the tick away, so the first row
                      // without one is looked for. With rows 0 and 1 ticked, row 2 is clicked and
                      // the check then expects channel 3 in the playback request.
                      for (*row = 0; ListChecked(list(), *row);) ++*row;
                      return Click(ListCell(list(), *row, 0));
                  },
                  [list, row] { return ListChecked(list(), *row) && Asked(*row + 1); },
                  [list, row] {
                      return "row " + std::to_string(*row) + (ListChecked(list(), *row) ? " ticked" : " not ticked") +
                             (Asked(*row + 1) ? ", asked for" : ", not asked for");
                  }},
             };
         }},
        {"list view", "System maintenance > Log search", "a minor type clicked, then Down, Down, End, Page Up, Home", kLogSearch,
         [](HWND page) {
             const HWND list = Ctrl(page, LOG_SUBTYPE);
             // ListState wants a function. This list belongs to the page and stays through the
             // case, so a fixed window will do here, unlike the list of the results dialog.
             auto state = ListState([list] { return list; });
             auto rows = [list] { return static_cast<int>(mg_SendMessage(list, LISTVIEW_GETITEMCOUNT, 0, 0)); };
             auto was = std::make_shared<int>();
             // The click lands four fifths of the way across column 0, the column whose head holds
             // the check box, as the row is to be hilighted here and no tick is looked at. From
             // row 1 the two Downs must then lead to row 3.
             return Steps{
                 {"row 1 hilighted", [list] { return Click(ListCell(list, 1, 0, 0.8)); },
                  [list] { return ListHilight(list) == 1; }, state},
                 {"row 3 hilighted by Down, Down", [] { return Key("Down", 2); },
                  [list] { return ListHilight(list) == 3; }, state},
                 {"the last row hilighted by End, scrolled into view", [] { return Key("End"); },
                  [list, rows] { return rows() > 3 && ListHilight(list) == rows() - 1 && ListScrolled(list) > 0; },
                  state},
                 {"the rows scrolled back a page by Page Up, the hilight kept",
                  [list, was] {
                      *was = ListScrolled(list);
                      // The scroll position is noted just before the key, so the check compares
                      // with where End left the list. Page Up moves only the view: the hilight
                      // must still be on the last row, while Home afterwards moves both.
                      return Key("PageUp");
                  },
                  [list, rows, was] { return ListScrolled(list) < *was && ListHilight(list) == rows() - 1; }, state},
                 {"the first row hilighted by Home, the top shown", [] { return Key("Home"); },
                  [list] { return ListHilight(list) == 0 && ListScrolled(list) == 0; }, state},
                 // The list keeps only the keys it uses: Left is the page's,
                 // which gives the menu's tree the keys.
                 {"Left gives the menu's tree the keys, the hilight kept", [] { return Key("Left"); },
                  [list] {
                      // The window with the keys may be null, so it is tested before its class is
                      // asked for. The hilight must still be on row 0, which shows that the list
                      // did not use Left for itself.
                      const HWND keys = KeyTarget();
                      return keys && strcasecmp(mg_GetClassName(keys), "treeview") == 0 && ListHilight(list) == 0;
                  },
                  state},
             };
         }},
        {"list view", "System maintenance > Log search", "the minor types' head check box clicked twice", kLogSearch,
         [](HWND page) {
             const HWND list = Ctrl(page, LOG_SUBTYPE);
             // Counts the ticked rows afresh on each call, so the same function serves for the
             // count before a click and the one after it.
             auto ticked = [list] {
                 int n = 0;
                 const int rows = static_cast<int>(mg_SendMessage(list, LISTVIEW_GETITEMCOUNT, 0, 0));
                 for (int i = 0; i < rows; i++) n += ListChecked(list, i);
                 return n;
             };
             auto rows = [list] { return static_cast<int>(mg_SendMessage(list, LISTVIEW_GETITEMCOUNT, 0, 0)); };
             auto state = [ticked, rows] {
                 return std::to_string(ticked()) + " of " + std::to_string(rows()) + " ticked";
             };
             // Holds the count from before the latest click. Both steps write it anew, so each
             // check compares with its own start and not with the start of the case.
             auto first = std::make_shared<int>();
             return Steps{
                 {"every row turned over to one state",
                  [list, ticked, first] {
                      *first = ticked();
                      return Click(ListHead(list, 0));
                  },
                  [ticked, rows, first] {
                      // The rows may start out mixed, so either end state is accepted so long as
                      // the count changed. Of 10 rows with 4 ticked, the click may leave 0 or 10;
                      // with all 10 ticked it must leave 0.
                      return rows() > 0 && (ticked() == 0 || ticked() == rows()) && ticked() != *first;
                  },
                  state},
                 {"every row turned over again",
                  [list, ticked, first] {
                      *first = ticked();
                      // The first step left the rows all alike, so here the changed count can only
                      // be the opposite state: 10 of 10 becomes 0, or 0 becomes 10.
                      return Click(ListHead(list, 0));
                  },
                  [ticked, rows, first] { return (ticked() == 0 || ticked() == rows()) && ticked() != *first; }, state},
             };
         }},
        {"list view", "System > Live view > View", "the No. header clicked twice: sorted down, then up",
         MenuPage(6, layout::systemmanagewin::systemmanage_tab_previewset_view),
         [](HWND page) {
             const HWND list = Ctrl(page, VIEW_LIST);
             auto order = [list] {
                 std::string s;
                 // Three rows are enough to tell the direction in a report; the check itself reads
                 // the whole list.
                 for (int i = 0; i < 3; i++) s += ListText(list, i, 0) + " ";
                 return "rows begin " + s;
             };
             // Compares each row with the one before it and stops at the first pair out of order.
             // Equal neighbours are accepted in both directions.
             auto sorted = [list](bool down) {
                 const int rows = static_cast<int>(mg_SendMessage(list, LISTVIEW_GETITEMCOUNT, 0, 0));
                 for (int i = 1; i < rows; i++) {
                     // This compares text, not numbers, so "09" comes before "10" but "9" comes
                     // after it. It matches the order by number as long as the texts have the same
                     // number of digits.
                     const int c = ListText(list, i - 1, 0).compare(ListText(list, i, 0));
                     // For "03" followed by "02" the result is above zero: right when sorting
                     // down, wrong when sorting up.
                     if (down ? c < 0 : c > 0) return false;
                 }
                 // With fewer than two rows there is no pair to compare and the loop would find
                 // nothing wrong, so such a list counts as not sorted.
                 return rows > 1;
             };
             // The two gestures are the same click. It is the order that matters: the first must
             // sort down and the second turn that round.
             return Steps{
                 {"the rows by number, down", [list] { return Click(ListHead(list, 0)); },
                  [sorted] { return sorted(true); }, order},
                 {"the rows by number, up", [list] { return Click(ListHead(list, 0)); },
                  [sorted] { return sorted(false); }, order},
             };
         }},
    });
}

TEST_F(ViewsWalk, Trees) {
    Play({
        {"tree", "System", "the Network group clicked, then Down", [] { return TopPage(6); },
         [](HWND page) {
             const HWND tree = Ctrl(page, SYSMANAGE_TREE), sheet = Ctrl(page, SYSMANAGE_SHEET);
             using K = layout::systemmanagewin;
             // The row is found by its caption, taken from the same resource entry that names the
             // group, so the case does not depend on the row's position or on wording written out
             // here.
             const std::string group = gui_res_caption(K::systemmanage_netset.section, K::systemmanage_netset.name);
             auto shown = [tree, sheet] {
                 return "\"" + TreeSelected(tree) + "\" selected, page " +
                        std::to_string(mg_SendMessage(sheet, PROPSHEET_GETACTIVEINDEX, 0, 0)) + " shown";
             };
             // A click on the group does not stop at the group: its first item's page must show.
             // Down then goes on from that item to the next one, so the second step holds only
             // after the first.
             return Steps{
                 {"its first item chosen and its page shown", [tree, group] { return Click(TreeRow(tree, group)); },
                  [sheet] { return mg_SendMessage(sheet, PROPSHEET_GETACTIVEINDEX, 0, 0) == SYSMANAGE_NETWORK; },
                  shown},
                 {"the next item chosen and its page shown", [] { return Key("Down"); },
                  [sheet] {
                      return mg_SendMessage(sheet, PROPSHEET_GETACTIVEINDEX, 0, 0) == SYSMANAGE_NETWORK_ADVANCED;
                  },
                  shown},
             };
         }},
        {"tree", "System", "the Network group clicked, then clicked again", [] { return TopPage(6); },
         [](HWND page) {
             const HWND tree = Ctrl(page, SYSMANAGE_TREE);
             using K = layout::systemmanagewin;
             const std::string group = gui_res_caption(K::systemmanage_netset.section, K::systemmanage_netset.name);
             // Asks the tree for the node by its text each time and reads the fold flag from it,
             // so the answer follows the latest click. A node that is not found gives false.
             auto folded = [tree, group] {
                 const auto* node = reinterpret_cast<const TreeViewNode*>(
                     mg_SendMessage(tree, TREEVIEW_FINDITEM, 0, reinterpret_cast<LPARAM>(group.c_str())));
                 return node && (node->flags & TVIF_FOLD) != 0;
             };
             auto shown = [tree, folded] {
                 return "\"" + TreeSelected(tree) + "\" selected, the group " + (folded() ? "folded" : "open");
             };
             // The same click serves both steps: the first must leave the group open, the second
             // must fold it.
             return Steps{
                 {"the group open", [tree, group] { return Click(TreeRow(tree, group)); },
                  [folded] { return !folded(); }, shown},
                 {"the group folded", [tree, group] { return Click(TreeRow(tree, group)); }, folded, shown},
             };
         }},
        {"tree", "Storage", "the first item clicked, then Up", [] { return TopPage(5); },
         [](HWND page) {
             const HWND tree = Ctrl(page, STOREMANAGE_TREE), sheet = Ctrl(page, STOREMANAGE_SHEET);
             // The top bar's buttons have ids in a row, so 5 here is the same slot as in
             // TopPage(5) above. It must change along with that slot.
             const HWND button = mg_GetDlgItem(g_topbar_hwnd, TOPBAR_PAGE_BUTTON + 5);
             using K = layout::storemanagewin;
             const std::string item = gui_res_caption(K::store_recordplan.section, K::store_recordplan.name);
             auto shown = [tree, sheet] {
                 return "\"" + TreeSelected(tree) + "\" selected, page " +
                        std::to_string(mg_SendMessage(sheet, PROPSHEET_GETACTIVEINDEX, 0, 0)) + " shown, the keys at " +
                        mg_GetClassName(KeyTarget()) + " \"" + Text(KeyTarget()) + "\"";
             };
             return Steps{
                 {"its page shown, the keys at the tree", [tree, item] { return Click(TreeRow(tree, item)); },
                  [tree, sheet] {
                      // That the tree has the keys is part of the check because the next step
                      // sends Up to whatever window holds them. Without it, a wrong focus would
                      // show up only as a puzzling failure one step later.
                      return mg_SendMessage(sheet, PROPSHEET_GETACTIVEINDEX, 0, 0) == STOREMANAGE_RECORD &&
                             KeyTarget() == tree;
                  },
                  shown},
                 {"the keys at the top bar's Storage button", [] { return Key("Up"); },
                  [button] { return KeyTarget() == button; }, shown},
             };
         }},
        {"tree", "Storage", "Storage device item clicked", [] { return TopPage(5); },
         [](HWND page) {
             const HWND tree = Ctrl(page, STOREMANAGE_TREE), sheet = Ctrl(page, STOREMANAGE_SHEET);
             using K = layout::storemanagewin;
             const std::string item = gui_res_caption(K::store_device.section, K::store_device.name);
             return Steps{
                 {"its page shown", [tree, item] { return Click(TreeRow(tree, item)); },
                  [sheet] { return mg_SendMessage(sheet, PROPSHEET_GETACTIVEINDEX, 0, 0) == STOREMANAGE_DEVICE; },
                  [tree, sheet] {
                      return "\"" + TreeSelected(tree) + "\" selected, page " +
                             std::to_string(mg_SendMessage(sheet, PROPSHEET_GETACTIVEINDEX, 0, 0)) + " shown";
                  }}};
         }},
    });
}

// A tree's node at a position (the root 1, then its shown rows in order),
// its text, and whether its row is drawn whole inside the tree.
const TreeViewNode* NodeAt(HWND tree, int position) {
    // Gives null when the window has no tree record, and the helpers below accept a null node.
    TreeViewRecord* tv = TreeRecord(tree);
    return tv ? TreeNodeAt(tv, position) : nullptr;
}
std::string NodeText(const TreeViewNode* node) { return node ? node->text : ""; }
bool RowWhole(HWND tree, const TreeViewNode* node) {
    TreeViewRecord* tv = TreeRecord(tree);
    if (!tv || !node) return false;
    // Positions count the root as 1, so the first shown row is 2 and subtracting 2 makes it row 0.
    // Taking off the rows scrolled past gives the place in view: position 5 with one row scrolled
    // away is row 2, and a negative result lies above the view.
    const int row = TreeNodePosition(tv, node) - 2 - static_cast<int>(tv->top);
    const int h = static_cast<int>(tv->itemHeight), border = (GetWindowStyle(tree) & 0x00400000u) ? 2 : 0;
    Rect client{};
    mg_GetClientRect(tree, &client);
    // Its band, as drawn: 5 pixels in from the row's slot.
    const int top = border + 15 + h * row + 5, bottom = top + h - 10;
    // With rows of 60 pixels, a border of 2 and row 2, the band runs from 2 + 15 + 120 + 5 = 142
    // to 142 + 50 = 192. The row is whole when the client area reaches at least 192. These figures
    // must follow the tree's own drawing.
    return row >= 0 && top >= 0 && bottom <= client.bottom;
}
// A point on the lower edge of a node's band, 3 pixels above its end: a
// press there is a press on that row.
Spot BandFoot(HWND tree, const TreeViewNode* node) {
    const Spot middle = TreeRow(tree, NodeText(node));
    TreeViewRecord* tv = TreeRecord(tree);
    const int h = tv ? static_cast<int>(tv->itemHeight) : 0;
    // Half the row's height leads from the middle to the end of the slot, 5 back to the end of the
    // band, and 3 more to a point inside it. With 60 pixel rows that is 22 below the middle.
    return Spot{middle.x, middle.y + h / 2 - 5 - 3};
}
// Whether the tree's vertical scroll bar shows: the window's right edge
// beside its client area is wider than a frame.
bool TreeBar(HWND tree) {
    Rect client{};
    mg_GetClientRect(tree, &client);
    int right = client.right, top = 0;
    mg_ClientToScreen(tree, &right, &top);
    // The client edge is turned into screen coordinates first so that the two can be compared. A
    // window ending at 300 with its client area ending at 298 has only a frame; one ending at 284
    // leaves 16 pixels, which is a bar.
    return ScreenRect(tree).right - right > 4;
}

// The first-level node with the most items (none: null).
const TreeViewNode* TallestGroup(HWND tree) {
    TreeViewRecord* tv = TreeRecord(tree);
    const TreeViewNode* best = nullptr;
    int most = 0;
    // Goes through the child links and not the shown rows, so the items of a folded group are
    // counted as well.
    for (const TreeViewNode* g = tv ? tv->root->child : nullptr; g; g = g->next) {
        int n = 0;
        for (const TreeViewNode* c = g->child; c; c = c->next) n++;
        // Being strictly greater, the first of several equal groups wins, and a node without
        // children is never taken. A tree with no groups therefore gives null.
        if (n > most) best = g, most = n;
    }
    return best;
}

// A menu page's tree at its tallest: the group of the most items opened by
// a click (unless open), then its last row (the last group, or the last
// item of the group open) reached by the scroll bar's down arrow when the
// rows do not all fit, the bar showing then and only then (or, with
// whole, every row shown at once), and the row clicked near the foot of
// its band: it is chosen and its page (a group's first) shown.
Steps LastRowChosen(HWND page, bool whole = false) {
    // Found by class because the menu pages have different ids for these two controls. A page may
    // have no valid sheet, so the check on the page shown is left out for it below.
    const HWND tree = FindClass(page, "TreeView"), sheet = FindClass(page, "propsheet");
    auto last = std::make_shared<const TreeViewNode*>(nullptr);
    auto before = std::make_shared<LRESULT>(-1);
    auto state = [tree, sheet, last] {
        TreeViewRecord* tv = TreeRecord(tree);
        if (!tv) return std::string("no tree");
        // The visible count includes the root, so one is taken off to report the rows a user sees.
        return "\"" + TreeSelected(tree) + "\" selected, page " +
               std::to_string(mg_SendMessage(sheet, PROPSHEET_GETACTIVEINDEX, 0, 0)) + " shown, " +
               std::to_string(tv->visibleCount - 1) + " rows of " + std::to_string(tv->itemHeight) +
               " pixels from row " + std::to_string(tv->top) + ", the scroll bar " +
               (TreeBar(tree) ? "shown" : "hidden") + ", the last row \"" + NodeText(*last) + "\" " +
               (RowWhole(tree, *last) ? "whole" : "not whole");
    };
    // Starts at position 2 to leave out the root. A tree scrolled to its end gives false as well,
    // since its first rows then lie above the view.
    auto allWhole = [tree] {
        TreeViewRecord* tv = TreeRecord(tree);
        bool all = tv != nullptr;
        for (int p = 2; all && p <= static_cast<int>(tv->visibleCount); p++) all = RowWhole(tree, NodeAt(tree, p));
        return all;
    };
    // Chosen once, while the steps are being built. With no group, the first step clicks nothing
    // and passes.
    const TreeViewNode* group = TallestGroup(tree);
    return Steps{
        {"its group of the most items open",
         [tree, group] {
             // Clicked only when folded, because a click on an open group would fold it.
             return group && (group->flags & TVIF_FOLD) ? Click(TreeRow(tree, NodeText(group))) : std::string();
         },
         [group] { return !group || !(group->flags & TVIF_FOLD); }, state},
        {whole ? "every row shown whole, no scroll bar"
               : "its last row shown whole, the scroll bar shown as the rows need it",
         [tree, last] {
             // The last row is taken here, after the group has been opened, because opening it
             // adds rows and may change which node is last.
             TreeViewRecord* tv = TreeRecord(tree);
             if (!tv) return std::string();
             *last = NodeAt(tree, static_cast<int>(tv->visibleCount));
             std::string hand;
             // The down arrow is pressed once for each shown row at most, which bounds the loop.
             // When the bar is hidden there is no arrow to press and the gesture stays empty.
             for (int i = 0; i < static_cast<int>(tv->visibleCount) && TreeBar(tree); i++)
                 hand += Click(ScrollArrow(tree, true));
             return hand;
         },
         [tree, last, allWhole, whole] {
             // The bar must show exactly when some row is not whole. If all rows fit, a bar fails
             // the step; if some do not, a missing bar fails it. With whole set, a tree that needs
             // to scroll fails even when its bar is right.
             const bool all = allWhole();
             return *last && RowWhole(tree, *last) && TreeBar(tree) == !all && (all || !whole);
         },
         state},
        {"that row, clicked at the foot of its band, chosen and its page shown",
         [tree, sheet, last, before] {
             *before = gui_window_valid(sheet) ? mg_SendMessage(sheet, PROPSHEET_GETACTIVEINDEX, 0, 0) : -1;
             return Click(BandFoot(tree, *last));
         },
         [tree, sheet, last, before] {
             // A group in the last row hands the choice to its first item, as in the Network case
             // above, so that item's text is the one expected.
             const TreeViewNode* chosen = (*last)->child ? (*last)->child : *last;
             // The active window's text shows that the click brought up no other window. The page
             // index must differ from the one before the click, so the last row must not belong to
             // the page that is already open.
             return TreeSelected(tree) == NodeText(chosen) && Text(Active()) == "TAG-All Window" &&
                    (!gui_window_valid(sheet) || mg_SendMessage(sheet, PROPSHEET_GETACTIVEINDEX, 0, 0) != *before);
         },
         state},
    };
}

TEST_F(ViewsWalk, MenuTreesAtBothScreens) {
    // Makes the page opener for a slot. The slot is copied into the inner lambda, which runs after
    // this call has ended.
    const auto top = [](int slot) { return [slot] { return TopPage(slot); }; };
    const char* gesture = "its largest group opened, its last row scrolled to and clicked";
    Play({
        {"tree", "Files", gesture, top(2), [](HWND page) { return LastRowChosen(page); }},
        {"tree", "Smart analysis", gesture, top(3), [](HWND page) { return LastRowChosen(page); }},
        {"tree", "Cameras", gesture, top(4), [](HWND page) { return LastRowChosen(page); }},
        {"tree", "Storage", gesture, top(5), [](HWND page) { return LastRowChosen(page); }},
        // The system tree holds its eleven pages' rows on either screen, so
        // that Holiday, its last, is in sight with Live View open.
        {"tree", "System", "Live View opened, every row in sight, Holiday clicked", top(6),
         [](HWND page) { return LastRowChosen(page, true); }},
        {"tree", "Maintenance", gesture, top(7), [](HWND page) { return LastRowChosen(page); }},
    });
}

// The captions of the layout editor's cells that are shown, in order.
std::string CellCaptions(HWND page) {
    std::string s;
    for (int i = 0; i < VIEW_CELLS_MAX; i++) {
        const HWND cell = Ctrl(page, VIEW_CELL_FIRST + i);
        // Hidden cells are left out entirely, so the text also tells how many cells the layout
        // shows.
        if (!Visible(cell)) continue;
        char caption[16] = "";
        // The length passed is one less than the buffer, which starts out all zeros, so the
        // caption stays terminated at up to 15 characters.
        mg_SendMessage(cell, COMBINE_GETCAPTION, sizeof caption - 1, reinterpret_cast<LPARAM>(caption));
        // A shown cell with no caption is written as "-", so it cannot go unnoticed: cells 1, 2,
        // blank and 4 read "1 2 - 4".
        s += std::string(s.empty() ? "" : " ") + (caption[0] ? caption : "-");
    }
    return s;
}

TEST_F(ViewsWalk, CaptionedCells) {
    Play({
        {"captioned cell", "System > Live view > View", "the 3x3 and then the 2x2 layout chosen: the windows numbered",
         MenuPage(6, layout::systemmanagewin::systemmanage_tab_previewset_view),
         [](HWND page) {
             // The layout buttons by their index in the page's table: 5 is 3x3, 2 is 2x2.
             auto layout = [page](int index) { return Click(Middle(Ctrl(page, VIEW_LAYOUT_FIRST - 1 + index))); };
             auto shown = [page] { return "cells " + CellCaptions(page); };
             // The larger layout comes first, so the second step also shows that five cells went
             // away: any cell left over would lengthen the text and fail the exact comparison.
             return Steps{
                 {"nine cells numbered 1 to 9", [layout] { return layout(5); },
                  [page] { return CellCaptions(page) == "1 2 3 4 5 6 7 8 9"; }, shown},
                 {"four cells numbered 1 to 4", [layout] { return layout(2); },
                  [page] { return CellCaptions(page) == "1 2 3 4"; }, shown},
             };
         }},
    });
}

TEST_F(ViewsWalk, TabStrips) {
    Play({
        {"tab strip", "System > Network", "the DDNS tab clicked, then Right", kNetwork,
         [](HWND page) {
             const HWND sheet = Ctrl(page, NETSET_FRAME_SHEET);
             auto shown = [sheet] {
                 return "tab " + std::to_string(mg_SendMessage(sheet, PROPSHEET_GETACTIVEINDEX, 0, 0));
             };
             // Tabs count from 0. The click must also leave the strip with the keys, since Right
             // is sent with no further click and has to lead from tab 1 to tab 2.
             return Steps{
                 {"tab 1 shown", [sheet] { return Click(TabOfPage(sheet, 1)); },
                  [sheet] { return mg_SendMessage(sheet, PROPSHEET_GETACTIVEINDEX, 0, 0) == 1; }, shown},
                 {"tab 2 shown", [] { return Key("Right"); },
                  [sheet] { return mg_SendMessage(sheet, PROPSHEET_GETACTIVEINDEX, 0, 0) == 2; }, shown},
             };
         }},
        {"tab strip", "System > Normal events", "the last tab clicked", kNormalEvents,
         [](HWND page) {
             const HWND sheet = Ctrl(page, NORMALEVENT_SHEET);
             auto last = std::make_shared<int>();
             return Steps{
                 {"the last tab shown",
                  [sheet, last] {
                      *last = static_cast<int>(mg_SendMessage(sheet, PROPSHEET_GETPAGECOUNT, 0, 0)) - 1;
                      // The index comes from the sheet's own page count, so the case still holds
                      // when tabs are added: with four pages it clicks and expects tab 3.
                      return Click(TabOfPage(sheet, *last));
                  },
                  [sheet, last] { return mg_SendMessage(sheet, PROPSHEET_GETACTIVEINDEX, 0, 0) == *last; },
                  [sheet] { return "tab " + std::to_string(mg_SendMessage(sheet, PROPSHEET_GETACTIVEINDEX, 0, 0)); }}};
         }},
    });
}

TEST_F(ViewsWalk, ScrollBars) {
    Play({
        {"scroll bar", "System maintenance > Log search > results",
         "the wheel, the down arrow, the track below the thumb, the thumb dragged", kLogSearch,
         [](HWND page) {
             auto was = std::make_shared<int>();
             // One check serves the four steps. Each notes the scroll position before its gesture,
             // so every one of them has to move the rows further down the list, starting from
             // where the last one stopped.
             auto further = [was] { return ListScrolled(Results()) > *was; };
             return Steps{
                 SearchedLogs(page),
                 {"the rows moved up by the wheel",
                  [was] {
                      *was = ListScrolled(Results());
                      // The negative count turns the wheel so that later rows come into view; a
                      // positive one would have nowhere to go from the top of the list.
                      return Wheel(ListCell(Results(), 0, LOGRESULT_COL_NO), -3);
                  },
                  further, ListState(Results)},
                 {"the rows moved up by the down arrow",
                  [was] {
                      *was = ListScrolled(Results());
                      return Click(ScrollArrow(Results(), true));
                  },
                  further, ListState(Results)},
                 {"the rows moved up by a click on the bar below the thumb",
                  [was] {
                      *was = ListScrolled(Results());
                      return Click(ScrollTrackBelow(Results()));
                  },
                  further, ListState(Results)},
                 {"the rows moved up by the thumb",
                  [was] {
                      *was = ListScrolled(Results());
                      const Spot thumb = ScrollThumb(Results());
                      // The thumb is dragged straight down to the height of the arrow, beyond the
                      // end of its track. This step comes last because it may use up all the
                      // scrolling that is left, and the others need some.
                      return Drag(thumb, Spot{thumb.x, ScrollArrow(Results(), true).y});
                  },
                  further, ListState(Results)},
             };
         }},
        {"scroll bar", "System > Display", "the Time zone list's arrow", kDisplay,
         [](HWND page) {
             const HWND box = Ctrl(page, DISPLAYSET_TIMEZONE);
             auto top = std::make_shared<int>();
             auto step = std::make_shared<int>();
             auto state = [box] {
                 return std::string("the list ") + (ListShown(box) ? "shown" : "hidden") + ", top row " +
                        std::to_string(mg_SendMessage(ListOf(box), LISTBOX_GETTOPINDEX, 0, 0));
             };
             // The pointer is only moved onto the box; it is Return that opens the list. The
             // second step needs the list still open, and checks that the arrow did not close it.
             return Steps{
                 {"its list shown", [box] { return Move(Middle(box)) + Key("Return"); },
                  [box] { return ListShown(box); }, state},
                 {"the list one row further (back when it shows its last rows)",
                  [box, top, step] {
                      const HWND list = ListOf(box);
                      *top = TopRow(list);
                      ScrollInfo info{};
                      info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
                      // The last row in view is nPos + nPage - 1. With nMax 33 and nPage 8,
                      // position 26 shows row 33, so only the up arrow can move the list and the
                      // step is -1; at position 10 the last row is 17 and the step is 1.
                      mg_GetScrollInfo(list, SB_VERT, &info);
                      *step = info.nPos + info.nPage - 1 >= info.nMax ? -1 : 1;
                      // The sign picks the arrow, and the check then expects the top row to have
                      // moved by exactly that one step.
                      return Click(ScrollArrow(list, *step > 0));
                  },
                  [box, top, step] { return ListShown(box) && TopRow(ListOf(box)) == *top + *step; }, state},
             };
         }},
    });
}

}  // namespace
