// The walk's buttons and menus: push buttons that take the focus under the
// pointer and press with Enter, a press taken off before its release, the
// top bar's page buttons, button containers (tiles and choices), and the
// live view's layout menu by the pointer and by the keys.
#include <gtest/gtest.h>
#include <strings.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/camera/ipc_list_page.h"
#include "app/camera/layout_keys.h"
#include "app/camera/trovwin.h"
#include "app/events/heatmap_page.h"
#include "app/events/layout_keys.h"
#include "app/events/traffic_page.h"
#include "app/files/filemanage_filewin.h"
#include "app/frame/all_window.h"
#include "app/frame/power_menu.h"
#include "app/frame/resolution_confirm.h"
#include "app/frame/shutdown_progress.h"
#include "app/frame/top_bar.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_widgets.h"
#include "app/liveview/preview_btbar.h"
#include "app/liveview/preview_page.h"
#include "app/kit/output_context.h"
#include "app/maintenance/layout_keys.h"
#include "app/maintenance/restore_defaults.h"
#include "app/settings/displayset_page.h"
#include "app/settings/layout_keys.h"
#include "app/storage/holiday_edit_dialog.h"
#include "app/storage/holiday_page.h"
#include "app_support/device_back_up.h"
#include "backend/board_support.h"
#include "backend/sc_interface.h"
#include "button.h"
#include "menu.h"
#include "message_box.h"
#include "property_sheet.h"
#include "support/backend_fixture.h"
#include "support/gallery_picture.h"
#include "walk/walk.h"
#include "video_layer.h"
#include "window_attributes.h"

namespace {

using namespace walk;

// One suite a file: each is a process of its own under CTest.
class ButtonsWalk : public WalkTest {};

// The road is a function that gives the page's window, so both Display cases below share this one
// value.
const auto kDisplay = MenuPage(6, layout::systemmanagewin::systemmanage_tab_displayset);

// Bit 0x8 of the button's state word tells the focus. The word holds other bits too, so it is
// masked rather than compared whole.
bool Focused(HWND button) { return (mg_SendMessage(button, BUTTON_GETSTATE, 0, 0) & 0x8) != 0; }
bool Picked(HWND tile) { return mg_SendMessage(tile, BUTTON_GETCHECK, 0, 0) != 0; }

// Apply armed by a change: the start-up wizard's box turned over.
Step Changed(HWND page) {
    // Both handles are looked up while the steps are being built and copied into the lambdas,
    // which run after this function has returned. A case that needs Apply enabled puts this step
    // first.
    const HWND box = Ctrl(page, DISPLAYSET_WIZARD), apply = Ctrl(page, DISPLAYSET_APPLY);
    return {"Apply armed", [box] { return Click(Middle(box)); }, [apply] { return Enabled(apply); },
            [] { return std::string("Apply off"); }};
}

// The save count is shared by pointer because a step's action fills it in after this closure is
// built; a plain copy would stay at 0. With 3 calls noted and 4 counted now, the text ends in "1
// saves".
std::function<std::string()> ApplyState(HWND apply, std::shared_ptr<size_t> saves) {
    return [apply, saves] {
        return std::string("Apply ") + (Enabled(apply) ? "armed" : "off") + (Focused(apply) ? ", focused" : "") + ", " +
               std::to_string(Device().Calls(sc_if_set_gui_cfg) - *saves) + " saves";
    };
}

// A case names the control, the place and the hand's deeds, then gives the road to the page and a
// function that builds the steps from that page. A step holds its name, its input, the condition
// it must reach and a text of the state it is in.
TEST_F(ButtonsWalk, Buttons) {
    Play({
        {"push button with hover focus", "System > Display", "after a change, the pointer on Apply, Enter", kDisplay,
         [](HWND page) {
             const HWND apply = Ctrl(page, DISPLAYSET_APPLY);
             auto saves = std::make_shared<size_t>();
             return Steps{
                 Changed(page),
                 {"Apply focused under the pointer",
                  [apply, saves] {
                      *saves = Device().Calls(sc_if_set_gui_cfg);
                      // The calls are counted just before the pointer moves, so that saves made
                      // earlier, by another case or at the other screen size, do not pass for this
                      // one's.
                      return Move(Middle(apply));
                  },
                  [apply] { return Focused(apply); }, ApplyState(apply, saves)},
                 {"saved, Apply off", [] { return Key("Return"); },
                  [apply, saves] { return Device().Calls(sc_if_set_gui_cfg) > *saves && !Enabled(apply); },
                  ApplyState(apply, saves)},
             };
         }},
        {"push button", "System > Display", "Apply pressed, the pointer taken off before the release", kDisplay,
         [](HWND page) {
             // The wizard box's caption serves as a place on the same page that is away from
             // Apply, where the button can be let go.
             const HWND apply = Ctrl(page, DISPLAYSET_APPLY), title = Ctrl(page, gui_caption_id(DISPLAYSET_WIZARD));
             auto saves = std::make_shared<size_t>();
             return Steps{
                 Changed(page),
                 {"nothing saved, Apply still armed",
                  [apply, title, saves] {
                      *saves = Device().Calls(sc_if_set_gui_cfg);
                      // Press, move and release are joined into one input, so the step ends with
                      // the button up. Released over Apply, the same press would be a click and
                      // would save.
                      return Press(Middle(apply)) + Move(Middle(title)) + Release();
                  },
                  [apply, saves] {
                      // An unchanged count would also hold if the press had never been handled, so
                      // the button is checked as well: still enabled, because the change is not
                      // yet applied, and with state bit 0x4 clear, because the press was given up.
                      return Device().Calls(sc_if_set_gui_cfg) == *saves && Enabled(apply) &&
                             !(mg_SendMessage(apply, BUTTON_GETSTATE, 0, 0) & 0x4);
                  },
                  ApplyState(apply, saves)},
             };
         }},
        {"top bar button with hover focus", "Top bar", "the pointer on the Playback button, then a click",
         [] { return TopPage(0); },
         [](HWND) {
             // The button's offset from TOPBAR_PAGE_BUTTON is also the index of the page it shows:
             // button + 1 has to bring up page 1. The case starts on page 0, so the click has
             // something to change.
             const HWND button = mg_GetDlgItem(g_topbar_hwnd, TOPBAR_PAGE_BUTTON + 1);
             const HWND container = gui_sheet_ctrl(g_allwin_hwnd, PAGE_CONTAINER_ID);
             auto shown = [button, container] {
                 return std::string(Focused(button) ? "focused" : "not focused") + ", page " +
                        std::to_string(mg_SendMessage(container, PROPSHEET_GETACTIVEINDEX, 0, 0)) + " shown";
             };
             return Steps{
                 {"the button focused", [button] { return Move(Middle(button)); }, [button] { return Focused(button); },
                  shown},
                 {"the playback page shown", [button] { return Click(Middle(button)); },
                  [container] { return mg_SendMessage(container, PROPSHEET_GETACTIVEINDEX, 0, 0) == 1; }, shown},
             };
         }},
    });
}

// The push buttons of a dialog's button band (their tops in the band over
// its client's bottom), left to right.
std::vector<HWND> BandOf(HWND dialog) {
    Rect client{};
    mg_GetClientRect(dialog, &client);
    int band = 0;
    gui_res_rect("commons", "btn_bg_height", nullptr, &band, nullptr, nullptr);
    std::vector<std::pair<int, HWND>> found;
    for (HWND c = GetNextChild(dialog, 0); gui_window_valid(c); c = GetNextChild(dialog, c)) {
        Rect r{};
        mg_GetWindowRect(c, &r);
        // A button belongs to the band when its top lies at or below the client's bottom less the
        // band's height. In a client 400 high with a band of 60, that means a top of 340 or more;
        // buttons higher up in the dialog's body are left out.
        if (Visible(c) && strcasecmp(mg_GetClassName(c), "button") == 0 && r.top >= client.bottom - band)
            found.push_back({r.left, c});
    }
    // Pairs sort by their first member, the left edge, so the order is the one on the screen and
    // not the order in which the dialog lists its children.
    std::sort(found.begin(), found.end());
    std::vector<HWND> out;
    for (const auto& f : found) out.push_back(f.second);
    return out;
}

const auto kHolidays = MenuPage(6, layout::systemmanagewin::systemmanage_tab_holidayset);

// The holiday edit dialog, open over the holiday page.
HWND HolidayEdit() {
    // The dialog is known by the name in its sheet definition and is looked up afresh on each
    // call, because it opens and closes between the steps. While another window is active, or one
    // with no definition or name, the answer is HWND_INVALID.
    const HWND a = Active();
    const SheetDef* def = gui_sheet_def_of(a);
    return def && def->key.name && strcmp(def->key.name, "win_holidayedit") == 0 ? a : HWND_INVALID;
}

TEST_F(ButtonsWalk, DialogButtonBands) {
    // The band of every dialog reads the one way, whatever order its layout
    // lists: the confirming button first, Cancel at the right end. The
    // holiday edit's band (Apply, OK and Cancel in its table) played by hand:
    // its left end is OK, its right end leaves the dialog keeping nothing.
    Play({
        {"dialog button band", "System > Holiday > Edit", "opened, the band's right end clicked", kHolidays,
         [](HWND page) {
             const HWND list = Ctrl(page, HOLIDAYSET_LIST);
             auto saves = std::make_shared<size_t>();
             // When the dialog is not there, the text gives the active window and the list's rows
             // and highlight instead, which shows whether the double click met a row at all.
             auto band = [list] {
                 std::string out;
                 for (HWND b : BandOf(HolidayEdit())) out += (out.empty() ? "" : ", ") + Text(b);
                 return gui_window_valid(HolidayEdit()) ? "the band " + out
                                                        : "no dialog, the active window \"" + Text(Active()) +
                                                              "\", the list's rows " + std::to_string(Rows(list)) +
                                                              ", hilighted " + std::to_string(ListHilight(list));
             };
             // The first step waits for all three buttons as well as for the window, since the
             // steps after it take the band's first and last button.
             return Steps{
                 {"the edit dialog open", [list] { return DoubleClick(ListCell(list, 0, 1)); },
                  [] { return gui_window_valid(HolidayEdit()) && BandOf(HolidayEdit()).size() == 3; }, band},
                 {"its left end OK, its right end Cancel",
                  [saves] {
                      *saves = Device().Calls(sc_if_set_holiday_cfg);
                      // An empty input: this step leaves the dialog alone and only notes the save
                      // count, which the closing step compares with to show that Cancel kept
                      // nothing.
                      return std::string();
                  },
                  [] {
                      const std::vector<HWND> b = BandOf(HolidayEdit());
                      // The size is tested first, because front() and back() on an empty vector
                      // are undefined.
                      return b.size() == 3 && mg_GetDlgCtrlID(b.front()) == HOLIDAYEDIT_OK &&
                             mg_GetDlgCtrlID(b.back()) == HOLIDAYEDIT_CANCEL;
                  },
                  band},
                 {"closed by the band's right end, nothing kept",
                  [] { return Click(Middle(BandOf(HolidayEdit()).back())); },
                  [saves] { return !gui_window_valid(HolidayEdit()) && Device().Calls(sc_if_set_holiday_cfg) == *saves; },
                  band},
             };
         }},
    });
}

TEST_F(ButtonsWalk, ButtonContainers) {
    Play({
        {"button container", "Camera > IP cameras", "a camera's tile clicked",
         MenuPage(4, layout::camerawin::camerasetwin_cameramset),
         [](HWND page) {
             // The tile is looked up when the step acts, not when it is built, and the pointer
             // hands that same window to the condition and to the state text.
             auto tile = std::make_shared<HWND>(HWND_INVALID);
             // The choice before the click. The condition asks only that it has changed, so the
             // case holds whether the tile starts chosen or not.
             auto was = std::make_shared<bool>();
             return Steps{{"the tile's choice turned over",
                           [page, tile, was] {
                               *tile = Ctrl(page, IPCLIST_TILE);
                               *was = Picked(*tile);
                               return Click(At(ScreenRect(*tile), 0.5, 0.3));
                           },
                           [tile, was] { return Picked(*tile) != *was; },
                           [tile] { return std::string(Picked(*tile) ? "chosen" : "not chosen"); }}};
         }},
        // The found-devices chip opens the discovery window, whose top
        // strip carries the chip again: on a band of the page's white across
        // the window, not over the tiles the window cuts across.
        {"chip", "Camera > IP cameras", "the found-devices chip clicked: the discovery window, its chip on a band",
         MenuPage(4, layout::camerawin::camerasetwin_cameramset),
         [](HWND page) {
             // The strip's pixels right of the pin, at the chip's middle
             // height, that are not the page's white.
             auto spots = [] {
                 // -1 stands for a window that is not shown, apart from 0 for a clean strip. The
                 // step waits for exactly 0, so a window that has not opened cannot pass as a
                 // white one.
                 if (!gui_window_valid(g_trov_hwnd) || !Visible(g_trov_hwnd)) return -1;
                 const Rect pin = ScreenRect(Ctrl(g_trov_hwnd, TROV_UNLOCK)), window = ScreenRect(g_trov_hwnd);
                 const int y = (pin.top + pin.bottom) / 2;
                 // The strip is 4 pixels high and stays 4 pixels clear of the pin and of the
                 // window's right edge, so that neither counts as a spot. With the pin ending at
                 // 300 and the window at 900, it covers 304 up to 896, or 592 x 4 pixels.
                 const GalleryPicture band = ScreenPicture(Rect{pin.right + 4, y - 2, window.right - 4, y + 2});
                 // The picture holds three bytes a pixel. A pixel counts once if one or more of
                 // its channels is not 255.
                 int other = 0;
                 for (size_t i = 0; i + 2 < band.rgb.size(); i += 3)
                     other += !(band.rgb[i] == 255 && band.rgb[i + 1] == 255 && band.rgb[i + 2] == 255);
                 return other;
             };
             // The second step reads g_trov_hwnd when it clicks, since the first step is what
             // opens that window.
             return Steps{{"the window open, its strip plain white past the chip",
                           [page] { return Click(Middle(Ctrl(page, IPCLIST_ONLINE))); }, [spots] { return spots() == 0; },
                           [spots] {
                               const int n = spots();
                               return n < 0 ? std::string("the window not shown")
                                            : std::to_string(n) + " pixels of the strip not the page's white";
                           }},
                          {"the window closed by its chip", [] { return Click(Middle(Ctrl(g_trov_hwnd, TROV_ONLINE))); },
                           [] { return !gui_window_valid(g_trov_hwnd); },
                           [] { return std::string("the window still open"); }}};
         }},
        {"button container", "File management", "grouped by time", [] { return TopPage(2); },
         [](HWND page) {
             const HWND byTime = Find(page, [](HWND c) { return mg_GetDlgCtrlID(c) == FILEWIN_BY_TIME; });
             const HWND byChannel = Find(page, [](HWND c) { return mg_GetDlgCtrlID(c) == FILEWIN_BY_CHANNEL; });
             // The choice shown is the one that takes no click.
             return Steps{{"by time chosen, by camera not", [byTime] { return Click(Middle(byTime)); },
                           [byTime, byChannel] { return !Enabled(byTime) && Enabled(byChannel); },
                           [byTime, byChannel] {
                               // The words run opposite to the enabled state: a disabled button is
                               // the current choice and reads "on".
                               return std::string("by time ") + (Enabled(byTime) ? "off" : "on") + ", by camera " +
                                      (Enabled(byChannel) ? "off" : "on");
                           }}};
         }},
    });
}

// A row of report type tabs: the one chosen (disabled while it is the
// current choice) and the others, in words.
struct TypeTab {
    int id;
    // More than a label for the reports: the heat map's conditions compare the text ChosenTabs()
    // makes from these names, so renaming one here means changing those strings too.
    const char* name;
};
constexpr TypeTab kTrafficTabs[] = {{TRAFFIC_TYPE_DAY, "Day"},
                                    {TRAFFIC_TYPE_WEEK, "Week"},
                                    {TRAFFIC_TYPE_MONTH, "Month"},
                                    {TRAFFIC_TYPE_YEAR, "Year"}};
constexpr TypeTab kHeatmapTabs[] = {{HEATMAP_TYPE_DAY, "Day"},
                                    {HEATMAP_TYPE_WEEK, "Week"},
                                    {HEATMAP_TYPE_MONTH, "Month"},
                                    {HEATMAP_TYPE_YEAR, "Year"}};

// N comes from the table passed in, so one function serves both pages. Every disabled tab is
// named: if Day and Year were both disabled the text would be "Day, Year chosen", which fails a
// comparison with "Day chosen".
template <size_t N>
std::string ChosenTabs(HWND page, const TypeTab (&tabs)[N]) {
    std::string chosen;
    for (const TypeTab& t : tabs)
        if (!Enabled(Ctrl(page, t.id))) chosen += std::string(chosen.empty() ? "" : ", ") + t.name;
    return chosen.empty() ? "none chosen" : chosen + " chosen";
}

// The counting chart's periods shown (its labels under the chart).
int PeriodsShown(HWND page) {
    // All TRAFFIC_PERIODS_MAX labels are looked at, not just those the current type needs. A label
    // left showing from a longer report is therefore counted: a week drawn over a year with
    // nothing hidden would give 12 and not 7.
    int shown = 0;
    for (int k = 0; k < TRAFFIC_PERIODS_MAX; k++) shown += Visible(Ctrl(page, TRAFFIC_PERIOD_LABEL + k));
    return shown;
}

// The report type a click on the tab gives, as the chart counts it.
int TrafficTypeOf(int id) {
    for (const auto& [tab, type] : {std::pair{TRAFFIC_TYPE_DAY, TRAFFIC_DAY}, std::pair{TRAFFIC_TYPE_WEEK, TRAFFIC_WEEK},
                                    std::pair{TRAFFIC_TYPE_MONTH, TRAFFIC_MONTH}, std::pair{TRAFFIC_TYPE_YEAR, TRAFFIC_YEAR}})
        if (tab == id) return type;
    // Not reached from the caller below, which passes only ids out of kTrafficTabs, all four of
    // which are paired above.
    return 0;
}

TEST_F(ButtonsWalk, ReportTypeTabs) {
    Play({
        // The chart and the chosen tab say the same period: as the page
        // opens, and after another tab is clicked.
        {"tab row", "Smart analysis > Counting", "the report type the chart shows, then Week or Year clicked",
         MenuPage(3, layout::smartanalysis_win::treeview_traffic),
         [](HWND page) {
             // The starting value is only a placeholder: the second step's action sets the tab
             // before its condition reads it.
             auto other = std::make_shared<int>(TRAFFIC_TYPE_WEEK);
             auto shown = [page] {
                 return ChosenTabs(page, kTrafficTabs) + ", the chart with " + std::to_string(PeriodsShown(page)) +
                        " periods";
             };
             // The tab asked about must be disabled and the others enabled. The loop fails on the
             // first tab whose enabled state equals "is the one asked about", so a second chosen
             // tab and a missing choice are both caught.
             auto chosenAlone = [page](int id) {
                 for (const TypeTab& t : kTrafficTabs)
                     if (Enabled(Ctrl(page, t.id)) == (t.id == id)) return false;
                 return true;
             };
             // Turns the program's report type back into the id of its tab, by trying each tab's
             // type in turn.
             auto current = [] {
                 for (const TypeTab& t : kTrafficTabs)
                     if (TrafficTypeOf(t.id) == g_traffic_report_type) return t.id;
                 return 0;
             };
             return Steps{
                 {"the chart's period the one tab chosen", [] { return std::string(); },
                  [page, chosenAlone, current] {
                      // The case does not assume which type the page opens with. It takes the type
                      // from the program and asks that the tabs and the number of labels both
                      // agree with it.
                      return chosenAlone(current()) &&
                             PeriodsShown(page) == gui_traffic_bar_count(g_traffic_report_type, page);
                  },
                  shown},
                 {"the clicked tab chosen alone, the chart by its period",
                  [page, other, current] {
                      *other = current() == TRAFFIC_TYPE_WEEK ? TRAFFIC_TYPE_YEAR : TRAFFIC_TYPE_WEEK;
                      // The tab clicked is one that is not current, since a chosen tab is disabled
                      // and takes no click: Year when Week is current, otherwise Week.
                      return Click(Middle(Ctrl(page, *other)));
                  },
                  [page, other, chosenAlone] {
                      // The expected counts are written out, 7 days or 12 months, instead of being
                      // asked of gui_traffic_bar_count(), so that the program's own count is put
                      // to the test too.
                      return chosenAlone(*other) &&
                             PeriodsShown(page) == (*other == TRAFFIC_TYPE_WEEK ? 7 : 12);
                  },
                  shown},
             };
         }},
        {"tab row", "Smart analysis > Heat map", "Day chosen as the page opens, then Year clicked",
         MenuPage(3, layout::smartanalysis_win::treeview_heatmap),
         [](HWND page) {
             auto shown = [page] { return ChosenTabs(page, kHeatmapTabs); };
             // Each condition checks the tab row together with g_heatmap_report_type, 4 for Day
             // and 1 for Year, so a tab that changes its look without changing the calculation
             // fails.
             return Steps{
                 {"Day chosen alone", [] { return std::string(); },
                  [page, shown] { return shown() == "Day chosen" && g_heatmap_report_type == 4; }, shown},
                 {"Year chosen alone, the calculation's period",
                  [page] { return Click(Middle(Ctrl(page, HEATMAP_TYPE_YEAR))); },
                  [page, shown] { return shown() == "Year chosen" && g_heatmap_report_type == 1; }, shown},
             };
         }},
    });
}

// The open popup menu's row index (the index of its items), on the screen.
Spot MenuRow(int index) {
    // Rows are counted from the first item shown, and each item's own height is added on the way
    // down. With the menu's top at 100 and items 30 high, row 1 starts at 130 and its middle is
    // 145. With no menu open, or too few rows, the spot is (-1, -1).
    const TrackMenuRecord* rec = g_TrackMenuChain;
    if (!rec) return Spot{-1, -1};
    int y = rec->drawRect.top, i = 0;
    for (const MenuItem* item = rec->firstShown; item; item = item->next, i++) {
        if (i == index) return Spot{(rec->drawRect.left + rec->drawRect.right) / 2, y + item->height / 2};
        y += item->height;
    }
    return Spot{-1, -1};
}

// The highlighted row, counted from the first item shown just as MenuRow() counts, so that the two
// indices can be compared. It is -1 when no menu is open or no row is lit.
int MenuHilited() {
    const TrackMenuRecord* rec = g_TrackMenuChain;
    if (!rec || !rec->hilited) return -1;
    int i = 0;
    for (const MenuItem* item = rec->firstShown; item; item = item->next, i++)
        if (item == rec->hilited) return i;
    return -1;
}

// The button is reached in three stages: the property sheet inside the live view, the bar that is
// that sheet's page 0, and the button on the bar. Its parent is the window MenuOpened() wraps.
HWND LayoutButton(HWND live) {
    const HWND sheet = gui_sheet_ctrl(live, PREVIEW_BTBAR_SHEET);
    const auto bar = static_cast<HWND>(mg_SendMessage(sheet, PROPSHEET_GETPAGE, 0, 0));
    return gui_sheet_ctrl(bar, BTBAR_SCREENS);
}

// The command id of a row, counted as in MenuRow(). It has to be asked for while the menu is open:
// once the menu has closed there are no items left to count, and the answer is -1.
int MenuRowId(int index) {
    const TrackMenuRecord* rec = g_TrackMenuChain;
    int i = 0;
    for (const MenuItem* item = rec ? rec->firstShown : nullptr; item; item = item->next, i++)
        if (i == index) return item->id;
    return -1;
}

// The commands the bottom bar receives: its own procedure wrapped, while
// the bar lives, by one that notes them first (the layout switch is the
// device's, which this one does not offer: the command is what shows).
WNDPROC g_barProc;
// Shared by the cases through NotingBarProc(), which adds to it, and MenuOpened(), which empties
// it. Chose() compares the whole list, so a stray or doubled command fails the step.
std::vector<int> g_barCommands;
// The low 16 bits of wParam are the control or item id and the high 16 the notification code. A
// wParam of 0x00000065 is noted as 101, while 0x00010065 carries code 1 and is not noted.
LRESULT NotingBarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Commands alone: the buttons' focus notifications come as the pointer
    // passes.
    if (message == MSG_COMMAND && (wParam >> 16 & 0xFFFF) == 0)
        g_barCommands.push_back(static_cast<int>(wParam & 0xFFFF));
    // Noted or not, every message goes on to the bar's own procedure; without this the bar would
    // stop drawing and answering.
    return g_barProc(hwnd, message, wParam, lParam);
}

// The function returned reads the globals each time it is called, so one text serves every step:
// for example "open with row 1 lit, the bar's commands: none".
std::function<std::string()> MenuState() {
    return [] {
        std::string heard;
        for (int id : g_barCommands) heard += " " + std::to_string(id);
        return std::string(g_TrackMenuChain ? "open with row " + std::to_string(MenuHilited()) + " lit" : "closed") +
               ", the bar's commands:" + (heard.empty() ? " none" : heard);
    };
}

// The bar is wrapped while the steps are being built, before the first click. A bar may be wrapped
// only once: a second time, g_barProc would hold NotingBarProc itself, which would then call
// itself without end.
Step MenuOpened(HWND live) {
    const HWND button = LayoutButton(live);
    const HWND bar = mg_GetParent(button);
    g_barCommands.clear();
    g_barProc = SetWindowCallbackProc(bar, NotingBarProc);
    // What the bar hears from here on is the menu's.
    return {"the layout menu open", [button] { return Click(Middle(button)); },
            [] {
                // The list is emptied only once the menu is up. Emptied any earlier, it could
                // still receive the command of the click on the layout button, and Chose() would
                // then find two commands where it wants one.
                if (!g_TrackMenuChain) return false;
                g_barCommands.clear();
                return true;
            },
            MenuState()};
}

// The menu closed, and the bar heard the item's command alone.
bool Chose(int id) { return !g_TrackMenuChain && g_barCommands == std::vector<int>{id}; }

// The top bar's power menu, its Log out asked and refused: the question
// stands alone (the menu steps aside, not half its title showing over the
// box), No brings the menu back with the keys, and a click beside its
// buttons closes it.
Steps LogoutRefused() {
    const HWND power = mg_GetDlgItem(g_topbar_hwnd, TOPBAR_POWER_BUTTON);
    // The menu's window is not known until the first step has opened it; that step's condition
    // stores it here for the later ones.
    auto menu = std::make_shared<HWND>(HWND_INVALID);
    // The menu and the question are both known by their text, taken from the same resources the
    // program uses, so the case does not depend on the wording or the language.
    const std::string title = gui_res_caption("shutdownwin", "win_shutdownwin");
    const std::string question = gui_res_caption("allwin_topbar", "continue_logout");
    const auto asking = [question] {
        return gui_window_valid(Find(Active(), [question](HWND c) { return Text(c) == question; }));
    };
    // mg_IsWindow() is asked before visibility, which tells a menu that was destroyed ("closed")
    // from one that only stepped aside ("hidden"). The steps depend on that difference.
    const auto state = [menu, asking] {
        return "the window \"" + Text(Active()) + "\" active" + (asking() ? ", asking" : "") + ", the menu " +
               (!mg_IsWindow(*menu) ? "closed" : Visible(*menu) ? "shown" : "hidden");
    };
    return Steps{
        {"the power menu open", [power] { return Click(Middle(power)); },
         [menu, title] {
             // The active window counts as the power menu only when its title matches, so the
             // handle kept is not that of the window underneath while the menu is still opening.
             if (Text(Active()) != title) return false;
             *menu = Active();
             return true;
         },
         state},
        {"the question alone, the menu stepped aside", [menu] { return Click(Middle(Ctrl(*menu, POWER_LOGOUT))); },
         [menu, asking] { return asking() && !Visible(*menu); }, state},
        {"No: the menu back, with the keys", [] { return Click(Middle(Ctrl(Active(), IDNO))); },
         [menu] { return Active() == *menu && Visible(*menu); }, state},
        {"the menu closed by a click beside its buttons",
         [menu] {
             // A spot 12 pixels in from the menu's lower left corner: inside its window but on
             // none of its buttons. For a menu with its left at 800 and its bottom at 500, that is
             // (812, 488).
             const Rect r = ScreenRect(*menu);
             return Click(Spot{r.left + 12, r.bottom - 12});
         },
         [menu] { return !mg_IsWindow(*menu); }, state},
    };
}

TEST_F(ButtonsWalk, Menus) {
    Play({
        {"menu", "Top bar", "the power menu's Log out, No to its question", [] { return TopPage(0); },
         [](HWND) { return LogoutRefused(); }},
        {"menu", "Live view", "the layout menu: a row under the pointer, clicked", [] { return TopPage(0); },
         [](HWND live) {
             auto id = std::make_shared<int>();
             return Steps{
                 MenuOpened(live),
                 {"the row under the pointer lit", [] { return Move(MenuRow(1)); }, [] { return MenuHilited() == 1; },
                  MenuState()},
                 {"the menu closed, that row's layout asked for",
                  [id] {
                      *id = MenuRowId(1);
                      // The row's id was read just before this click, because the click closes the
                      // menu and takes its items with it.
                      return Click(MenuRow(1));
                  },
                  [id] { return Chose(*id); }, MenuState()},
             };
         }},
        {"menu", "Live view", "the layout menu: Down, Enter", [] { return TopPage(0); },
         [](HWND live) {
             auto id = std::make_shared<int>();
             return Steps{
                 MenuOpened(live),
                 {"a row lit", [] { return Key("Down"); }, [] { return MenuHilited() >= 0; }, MenuState()},
                 {"the menu closed, that row's layout asked for",
                  [id] {
                      *id = MenuRowId(MenuHilited());
                      // Which row Down lights is left to the menu, so the id expected is that of
                      // whichever row is lit at the moment Enter is pressed.
                      return Key("Return");
                  },
                  [id] { return Chose(*id); }, MenuState()},
             };
         }},
        {"menu", "Live view", "the layout menu closed by a click beside it", [] { return TopPage(0); },
         [](HWND live) {
             return Steps{
                 MenuOpened(live),
                 {"the menu closed, nothing asked for",
                  [] {
                      const Rect r = g_TrackMenuChain->drawRect;
                      const int y = (r.top + r.bottom) / 2;
                      // The click goes 40 pixels to the left of the menu when there are more than
                      // 60 pixels of room there, and otherwise 40 to its right. A menu starting at
                      // 500 is clicked at 460; one starting at 20 is clicked beyond its right
                      // edge.
                      return Click(r.left > 60 ? Spot{r.left - 40, y} : Spot{r.right + 40, y});
                  },
                  [] { return !g_TrackMenuChain && g_barCommands.empty(); }, MenuState()},
             };
         }},
        {"menu", "Live view", "the layout menu closed by Esc", [] { return TopPage(0); },
         [](HWND live) {
             return Steps{
                 MenuOpened(live),
                 {"the menu closed, nothing asked for", [] { return Key("Escape"); },
                  [] { return !g_TrackMenuChain && g_barCommands.empty(); }, MenuState()},
             };
         }},
    });
}

// The restore defaults page's buttons, each a question before a restart.
// A click 2 pixels under a button's drawn face (on the small screen its
// faces are shorter than the button) is on no button and asks nothing; a
// click on the face asks, and Enter, or Yes clicked, restarts.

// The last row of the button's face on the screen (its outline on the white page).
int FaceBottom(HWND button) {
    const Rect r = ScreenRect(button);
    const int x = (r.left + r.right) / 2;
    // One pixel wide, down the middle of the button, so each row of the picture is a single pixel
    // of three bytes.
    const GalleryPicture column = ScreenPicture(Rect{x, r.top, x + 1, r.bottom});
    // Searched from the bottom up, so the first pixel that is not white is the face's lower
    // outline. For a button from 200 to 240 whose face is 32 high, rows 239 to 232 are white and
    // the answer is 231.
    for (int y = r.bottom - 1; y > r.top; y--) {
        const uint8_t* p = &column.rgb[3 * static_cast<size_t>(y - r.top)];
        if (p[0] != 0xFF || p[1] != 0xFF || p[2] != 0xFF) return y;
    }
    // Nothing but white was found, so the button's own last row stands in for the face's.
    return r.bottom - 1;
}

HWND RebootingWindow() {
    HWND open[256];
    const int n = gui_sheet_list_open(open, 256);
    // All open sheets are searched, from the last listed to the first, and not only the active
    // one, so the restart window is found even when another window has the focus.
    for (int i = n - 1; i >= 0; i--) {
        const SheetDef* def = gui_sheet_def_of(open[i]);
        if (def && def->key.name && std::string(def->key.name) == "win_shutdownhint") return open[i];
    }
    return HWND_INVALID;
}

// The steps shared by both buttons; question is the key of the caption that button asks with, and
// byEnter chooses between the Enter key and a click on Yes.
Steps RestoreAsked(HWND page, int button, const char* question, bool byEnter) {
    const HWND b = Ctrl(page, button);
    const std::string asked = gui_res_caption("systemmaintenance_default", question);
    const auto asking = [asked] {
        return gui_window_valid(Find(Active(), [asked](HWND c) { return Text(c) == asked; }));
    };
    const auto state = [asking] {
        return "the window \"" + Text(Active()) + "\" active" + (asking() ? ", asking" : "") + ", " +
               std::to_string(Device().Calls(sc_restore_config)) + " restores asked of the device" +
               (gui_window_valid(RebootingWindow()) ? ", restarting" : "");
    };
    // The restore calls are compared with fixed counts, 0 and then 1, not with a number noted
    // beforehand as the save counts are. A case must therefore begin with no restore counted on
    // the device.
    return Steps{
        {"nothing asked by a click 2 pixels under the face",
         [b] {
             // The face is measured at the moment of the click, from what is on the screen then.
             // With its last row at 231 the click lands on 233, which can still be inside the
             // button's window and must ask nothing all the same.
             const Rect r = ScreenRect(b);
             return Click(Spot{(r.left + r.right) / 2, FaceBottom(b) + 2});
         },
         [] { return Active() == g_allwin_hwnd && Device().Calls(sc_restore_config) == 0; }, state},
        {"asked by a click on the face", [b] { return Click(Middle(b)); }, asking, state},
        {byEnter ? "Enter: the restore asked of the device, and the restart" : "Yes: the restore and the restart",
         [byEnter] { return byEnter ? Key("Return") : Click(Middle(Ctrl(Active(), IDYES))); },
         [] { return gui_window_valid(RebootingWindow()) && Device().Calls(sc_restore_config) == 1; }, state},
        // Nothing brings the device back after a restart: the test does.
        {"the device back from the restart", nullptr,
         [] {
             // This step has no input: the work is done in its condition, which then holds at
             // once. Left out, the next case would start with the device still down from the
             // restart.
             BringTheDeviceBackUp();
             return true;
         },
         state},
    };
}

TEST_F(ButtonsWalk, QuestionsAnsweredByEnterAndYes) {
    // One road for both cases, which differ in the button, the question it asks and the way it is
    // answered, so that Enter and Yes are each seen to restart.
    const auto defaults = MenuPage(7, layout::systemmaintenancewin::treeview_default);
    Play({
        {"push button", "Maintenance > Defaults", "factory settings: under the face, on it, Enter", defaults,
         [](HWND page) { return RestoreAsked(page, SYSDEFAULT_FACTORY, "continue_fac", true); }},
        {"push button", "Maintenance > Defaults", "default parameters: under the face, on it, Yes", defaults,
         [](HWND page) { return RestoreAsked(page, SYSDEFAULT_PARAMS, "continue_def", false); }},
    });
}

}  // namespace
