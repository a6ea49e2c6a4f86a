// The walk's drop-down lists: picked by the pointer, by the wheel, by the
// keys; closed by Esc and by a click elsewhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include <strings.h>

#include "app/camera/layout_keys.h"
#include "app/events/heatmap_page.h"
#include "app/files/filemanage_filewin.h"
#include "app/files/search_conditions_window.h"
#include "app/events/layout_keys.h"
#include "app/events/smartanalysis_record_page.h"
#include "app/maintenance/layout_keys.h"
#include "app/maintenance/log_search_page.h"
#include "app/settings/displayset_page.h"
#include "app/settings/layout_keys.h"
#include "app/storage/layout_keys.h"
#include "app/storage/record_schedule_page.h"
#include "app/storage/storemode_page.h"
#include "backend/device_ability.h"
#include "combobox.h"
#include "dc.h"
#include "listbox.h"
#include "outputs.h"
#include "text.h"
#include "window_attributes.h"
#include "walk/walk.h"

namespace {

using namespace walk;

// One suite a file: each is a process of its own under CTest.
class ListsWalk : public WalkTest {};

// A road stores just its slot and key. The page is looked up each time the road is called, so
// building these before main touches no window.
const auto kDisplay = MenuPage(6, layout::systemmanagewin::systemmanage_tab_displayset);
const auto kLogSearch = MenuPage(7, layout::systemmaintenancewin::treeview_loginfo);
const auto kRecordPlan = MenuPage(5, layout::storemanagewin::store_recordplan);
const auto kHeatMap = MenuPage(3, layout::smartanalysis_win::treeview_heatmap);

// What a drop-down box shows: its text, its list, and Apply.
std::function<std::string()> BoxState(HWND box, HWND apply = HWND_INVALID) {
    // The handles are captured but the state is read on each call, so one BoxState made with the
    // steps reports the box as it stands whenever a step asks. An open list gives, say, "UTC", the
    // list shown with row 3 lit. Apply is named only when a valid handle was passed, so the
    // default argument leaves it out.
    return [box, apply] {
        std::string s = "\"" + Text(box) + "\", the list " + (ListShown(box) ? "shown" : "hidden");
        if (ListShown(box)) s += " with row " + std::to_string(Lit(ListOf(box))) + " lit";
        if (gui_window_valid(apply)) s += std::string(", Apply ") + (Enabled(apply) ? "armed" : "off");
        return s;
    };
}

// The opening step many cases share: the hand varies (a click, Enter, or one that first notes the
// field's text), while the check and the report stay the same. The hand is moved in, since it may
// carry captured state.
Step ListOpened(HWND box, std::function<std::string()> hand) {
    return {"its list shown", std::move(hand), [box] { return ListShown(box); }, BoxState(box)};
}

// A row of the open list other than the one shown: the last one, or the
// first when the last is shown.
int OtherRow(HWND box) {
    // Rows are compared by text, not by number. With three rows, a box showing row 2's text gives
    // 0, and a box showing anything else gives 2. With one row both branches give 0, so the caller
    // gets a different row only from a list of two or more.
    const HWND list = ListOf(box);
    const int last = Rows(list) - 1;
    return RowText(list, last) == Text(box) ? 0 : last;
}

// Each case's page function returns its steps before any hand in them runs. Its locals are gone by
// then, so the lambdas capture by value, and whatever one step finds out for a later one travels
// in a shared_ptr.
TEST_F(ListsWalk, DropDownLists) {
    Play({
        {"drop-down list", "System > Display", "Date format picked by the pointer", kDisplay,
         [](HWND page) {
             const HWND box = Ctrl(page, DISPLAYSET_DATEFORMAT), apply = Ctrl(page, DISPLAYSET_APPLY);
             // Starts at -1, which is no row, and is filled in by the second step once the list is
             // open. The third step clicks that same row, so the row seen lit is the row picked.
             auto row = std::make_shared<int>(-1);
             return Steps{
                 ListOpened(box, [box] { return Click(Middle(box)); }),
                 {"the row under the pointer lit",
                  [box, row] {
                      *row = OtherRow(box);
                      return Move(RowPoint(ListOf(box), *row));
                  },
                  [box, row] { return ListShown(box) && Lit(ListOf(box)) == *row; }, BoxState(box)},
                 {"the row's text in the field, the list closed and Apply armed",
                  [box, row] { return Click(RowPoint(ListOf(box), *row)); },
                  [box, apply, row] {
                      // The list is asked for its row text after it has closed, so this relies on
                      // a hidden list still holding its rows. Matching the text alone would not
                      // do: the list must also be gone and the change noticed by Apply.
                      return !ListShown(box) && Text(box) == RowText(ListOf(box), *row) && Enabled(apply);
                  },
                  BoxState(box, apply)},
             };
         }},
        {"drop-down list", "System maintenance > Log search", "the major type stepped by the wheel", kLogSearch,
         [](HWND page) {
             const HWND box = Ctrl(page, LOG_MAINTYPE);
             // The text to expect is noted in the hand, before the wheel turns. Once the field has
             // changed, the row it started from can no longer be told.
             auto want = std::make_shared<std::string>();
             return Steps{{"the next row's text in the field, the list closed",
                           [box, want] {
                               const HWND list = ListOf(box);
                               // The expected row wraps round: with four rows, a field on row 1
                               // should go to row 2, and one on row 3 back to row 0. A field whose
                               // text is in no row, taken as -1, should go to row 0. The list must
                               // have at least one row, as the row count is the divisor.
                               const int at = RowOf(list, Text(box));
                               *want = RowText(list, (at + 1) % Rows(list));
                               // The wheel turns over the closed box, not over a list, so the
                               // choice itself steps and no list may be left open afterwards.
                               return Wheel(Middle(box), -1);
                           },
                           [box, want] { return !ListShown(box) && Text(box) == *want; }, BoxState(box)}};
         }},
        {"drop-down list", "System > Display", "Time zone opened by Enter, Down, chosen by Enter", kDisplay,
         [](HWND page) {
             // Nothing is clicked in this case: the pointer is just moved over the box, and Enter
             // both opens the list and takes the row. The two movements are joined into one hand,
             // so the open list is checked after both.
             const HWND box = Ctrl(page, DISPLAYSET_TIMEZONE);
             auto want = std::make_shared<int>(-1);
             return Steps{
                 ListOpened(box, [box] { return Move(Middle(box)) + Key("Return"); }),
                 {"the next row lit",
                  [box, want] {
                      *want = Lit(ListOf(box)) + 1;
                      // The row to expect was read just above, before Down is handed back: with
                      // row 7 lit it is 8. There is no wrap, so the row lit on opening must not be
                      // the last one.
                      return Key("Down");
                  },
                  [box, want] { return ListShown(box) && Lit(ListOf(box)) == *want; }, BoxState(box)},
                 {"that row's text in the field, the list closed", [] { return Key("Return"); },
                  [box, want] { return !ListShown(box) && Text(box) == RowText(ListOf(box), *want); }, BoxState(box)},
             };
         }},
        {"drop-down list", "System > Display", "Time zone opened, its list rolled by the wheel, a row clicked",
         kDisplay,
         [](HWND page) {
             const HWND box = Ctrl(page, DISPLAYSET_TIMEZONE), apply = Ctrl(page, DISPLAYSET_APPLY);
             // The first step that needs these three fills them in: top and down are the position
             // before the roll and the way it should go, and row is the one clicked after it.
             auto top = std::make_shared<int>();
             auto down = std::make_shared<bool>();
             auto row = std::make_shared<int>(-1);
             // Read afresh on each call, because the same question is asked before the roll, after
             // it and in the report.
             auto topRow = [box] { return TopRow(ListOf(box)); };
             auto state = [box, apply, topRow] {
                 return BoxState(box, apply)() + ", top row " + std::to_string(topRow());
             };
             return Steps{
                 ListOpened(box, [box] { return Click(Middle(box)); }),
                 {"the list rolled, still open",
                  [box, top, down, topRow] {
                      // The direction depends on where the list opened. With 25 rows, 10 of them
                      // shown, a top row of 0 leaves more below, so the wheel goes down. A top row
                      // of 15 is already the end (15 + 10 is not below 25), so it goes up. A list
                      // that shows all its rows cannot roll either way and would fail the step.
                      const HWND list = ListOf(box);
                      const int shown = RowsShown(list);
                      *top = topRow();
                      // Toward the user rolls on to later rows.
                      *down = *top + shown < Rows(list);
                      // The wheel turns over the list's middle, not the box's: over a closed box
                      // it would step the choice instead. The check asks for a later or earlier
                      // top row and not for a distance, so the number of rows a notch rolls does
                      // not matter.
                      return Wheel(Middle(list), *down ? -1 : 1);
                  },
                  [box, top, down, topRow] { return ListShown(box) && (*down ? topRow() > *top : topRow() < *top); },
                  state},
                 {"the row clicked in the field, the list closed, Apply armed",
                  [box, row, topRow] {
                      *row = topRow() + 1;
                      // The row is counted from the top row as it is after the roll: a top row of
                      // 3 gives row 4. A row number worked out before the roll might no longer be
                      // in view, and the click would miss it.
                      return Click(RowPoint(ListOf(box), *row));
                  },
                  [box, apply, row] {
                      return !ListShown(box) && Text(box) == RowText(ListOf(box), *row) && Enabled(apply);
                  },
                  state},
             };
         }},
        {"drop-down list", "System > Display", "Lock time opened, closed by Esc", kDisplay,
         [](HWND page) {
             const HWND box = Ctrl(page, DISPLAYSET_LOCKTIME);
             // The field's text is noted by the opening hand, before the click, so the later
             // comparison covers the opening as well as the closing.
             auto was = std::make_shared<std::string>();
             return Steps{
                 ListOpened(box,
                            [box, was] {
                                *was = Text(box);
                                return Click(Middle(box));
                            }),
                 {"the list closed, the field as it was, the page still shown", [] { return Key("Escape"); },
                  [box, page, was] { return !ListShown(box) && Text(box) == *was && Visible(page); }, BoxState(box)},
             };
         }},
        {"drop-down list", "System > Display", "Lock time opened, closed by a click beside it", kDisplay,
         [](HWND page) {
             // The place beside the box is its own caption, found through the id derived from the
             // box's, so the click lands outside both the field and the list.
             const HWND box = Ctrl(page, DISPLAYSET_LOCKTIME), title = Ctrl(page, gui_caption_id(DISPLAYSET_LOCKTIME));
             auto was = std::make_shared<std::string>();
             return Steps{
                 ListOpened(box,
                            [box, was] {
                                *was = Text(box);
                                return Click(Middle(box));
                            }),
                 {"the list closed, the field as it was", [title] { return Click(Middle(title)); },
                  [box, was] { return !ListShown(box) && Text(box) == *was; }, BoxState(box)},
             };
         }},
        // The language list holds the device's one language: opened, it is
        // that row high and no more, so the time zone under it shows no
        // empty row over it.
        {"drop-down list", "System > Display", "Language opened: its one row, no empty row under it", kDisplay,
         [](HWND page) {
             const HWND box = Ctrl(page, DISPLAYSET_LANGUAGE);
             // The report gives both heights, the one on the screen and the one the box worked
             // out, next to the height of a row, so a failed step shows which of them is off. The
             // screen's size is added because the layout differs between the two outputs.
             auto rows = [box] {
                 const HWND list = ListOf(box);
                 const Rect r = ScreenRect(list);
                 const int row = static_cast<int>(mg_SendMessage(list, LISTBOX_GETITEMHEIGHT, 0, 0));
                 // Zeroed first because the message fills it through the pointer: if it were left
                 // unfilled, the height would read as 0 and not as stack leftovers.
                 Rect sized{};
                 mg_SendMessage(box, COMBOBOX_GETLISTRECT, 0, reinterpret_cast<LPARAM>(&sized));
                 return BoxState(box)() + ", " + std::to_string(Rows(list)) + " row(s) of " + std::to_string(row) +
                        " in a list " + std::to_string(r.bottom - r.top) + " high, sized " +
                        std::to_string(sized.bottom - sized.top) +
                        (IsCvbsOutput(g_CurOutput) ? " (720x576)" : " (1920x1080)");
             };
             // The opening step is written out here instead of using ListOpened, because an open
             // list is not enough: its height has to be right too.
             return Steps{
                 {"the list shown, one row high", [box] { return Click(Middle(box)); },
                  [box] {
                      const HWND list = ListOf(box);
                      const Rect r = ScreenRect(list);
                      const int row = static_cast<int>(mg_SendMessage(list, LISTBOX_GETITEMHEIGHT, 0, 0));
                      // As tall as the box sized it for its rows, and
                      // short of a second one.
                      Rect sized{};
                      mg_SendMessage(box, COMBOBOX_GETLISTRECT, 0, reinterpret_cast<LPARAM>(&sized));
                      // Two bounds on the height work together. It must equal what the box sized,
                      // and it must stay under two rows: with rows 40 high, a list 44 high with
                      // its frame passes and one 80 high fails. The row height must be above 0 for
                      // the second bound to mean anything.
                      return ListShown(box) && Rows(list) == 1 && RowsShown(list) == 1 && row > 0 &&
                             r.bottom - r.top == sized.bottom - sized.top && r.bottom - r.top < 2 * row;
                  },
                  rows},
                 {"the list closed by Esc", [] { return Key("Escape"); }, [box] { return !ListShown(box); }, rows},
             };
         }},
    });
}

// Edges that just touch do not count as overlap. A list ending at x = 600 and a keyboard starting
// at 600 give 600 < 600, which is false, so the two may stand flush side by side.
bool Overlap(const Rect& a, const Rect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Adds to BoxState what matters for a box that also takes typed text: the keyboard, whether it
// covers the list, and any other window on top. These extra parts appear only when they apply, so
// a plain report means nothing is in the way.
std::function<std::string()> EditableState(HWND box) {
    return [box] {
        std::string s = BoxState(box)() + ", the on-screen keyboard " + (KeyboardShown() ? "shown" : "hidden");
        // Both must be shown before their rectangles are compared, since the place of a hidden
        // window says nothing about what covers what.
        if (ListShown(box) && KeyboardShown() && Overlap(KeyboardRect(), ScreenRect(ListOf(box))))
            s += " over the list";
        if (Text(Active()) != "TAG-All Window") s += ", the window \"" + Text(Active()) + "\" over the page";
        return s;
    };
}

// The camera Picture page's camera box (its header's DISPLAYSET_CAMSEL,
// whose names clash with the display settings page's).
constexpr int kPictureCameraBox = 19200;

// A camera box's list opened by a click on the box, and the row of the
// camera it shows (the first when it shows none) picked by the pointer.
Case CameraPickedAgain(const char* where, std::function<HWND()> road, int id) {
    // Builds a whole case, so pages with the same kind of box differ just in their road and the
    // box's id. The id is looked up under the page the road leads to, which matters because ids
    // can repeat between pages.
    return {"editable combo list", where, "the camera it shows picked again by the pointer", std::move(road),
            [id](HWND page) {
                const HWND box = Ctrl(page, id);
                // Worked out from the box's text before the click opens the list. A text found in
                // no row gives a negative number, which the maximum turns into row 0: -1 becomes
                // 0, while 4 stays 4.
                auto row = std::make_shared<int>(-1);
                return Steps{
                    {"its list shown, the on-screen keyboard beside it",
                     [box, row] {
                         *row = std::max(0, RowOf(ListOf(box), Text(box)));
                         return Click(Middle(box));
                     },
                     [box] { return ListShown(box) && KeyboardShown(); }, EditableState(box)},
                    {"that camera in the box, the list and the keyboard closed",
                     [box, row] { return Click(RowPoint(ListOf(box), *row)); },
                     [box, row] {
                         // The text matches before the pick as well, since the same camera is
                         // chosen again. It is the closing of the list and the keyboard that shows
                         // the click was taken as a pick.
                         return !ListShown(box) && Text(box) == RowText(ListOf(box), *row) && !KeyboardShown();
                     },
                     EditableState(box)},
                };
            }};
}

// The search conditions window's camera box, a check-mark list, whose
// "[All] Camera" row stands for every camera: a camera ticked off by the
// keys in its open list takes "[All] Camera" off with it, as a click does.
TEST_F(ListsWalk, CheckMarkLists) {
    Play({{"check-mark list", "File management > search conditions", "D1 ticked off by Down and Space",
           [] { return TopPage(2); },
           [](HWND page) {
               // The box lives in a window the first step opens, so its handle cannot be found
               // when the steps are made. The first step's check writes it here, and every later
               // hand and check reads it through the pointer.
               auto box = std::make_shared<HWND>(HWND_INVALID);
               auto ticked = [box](int row) {
                   // Rows count from the top of the list: 0 is "[All] Camera", 1 is D1 and 2 the
                   // camera after it. Any answer of 0 or below counts as not ticked, so an error
                   // code is not mistaken for a tick.
                   return mg_SendMessage(*box, COMBOBOX_GETCHECK, static_cast<WPARAM>(row), 0) > 0;
               };
               auto state = [box, ticked] {
                   // The report can be asked for while the box is still unfound, for instance if
                   // the window never opens, so the handle is tested before anything is sent to
                   // it.
                   if (!gui_window_valid(*box)) return std::string("no camera box");
                   return BoxState(*box)() + ", [All] " + (ticked(0) ? "ticked" : "not ticked") + ", D1 " +
                          (ticked(1) ? "ticked" : "not ticked");
               };
               return Steps{
                   {"the window open, every camera ticked",
                    [page] {
                        // When the button is not found there is nothing to click and the hand
                        // stays empty. The check then finds no camera box, and the step fails with
                        // its report instead of clicking a wrong place.
                        const HWND open = Find(page, [](HWND c) { return mg_GetDlgCtrlID(c) == FILEWIN_FILTRATE; });
                        return gui_window_valid(open) ? Click(Middle(open)) : std::string();
                    },
                    [box, ticked] {
                        *box = Find(Active(), [](HWND c) { return mg_GetDlgCtrlID(c) == SEARCHWIN_CHANNEL_LIST; });
                        // The order counts: the ticks and texts are asked for only once the handle
                        // is known to be good. With every camera ticked the box must show row 0's
                        // text, the starting point the ticking off is measured from.
                        return gui_window_valid(*box) && ticked(0) && ticked(1) && Text(*box) == RowText(ListOf(*box), 0);
                    },
                    state},
                   // Opened by a click its field takes text (the keyboard
                   // up); opened by Enter its list has the keys. Each step
                   // waits for what the one before it opened or closed: on
                   // a loaded machine a key pushed with the click could
                   // reach the box before the keyboard the click opens.
                   {"its field taking text, the keyboard up", [box] { return Click(Middle(*box)); },
                    [] { return KeyboardShown(); }, state},
                   {"the keyboard closed by Escape", [] { return Key("Escape"); },
                    [box] { return !KeyboardShown() && !ListShown(*box); }, state},
                   {"its list shown by Enter", [] { return Key("Return"); },
                    [box] { return ListShown(*box) && !KeyboardShown(); }, state},
                   {"D1 and [All] ticked off, the box showing the first camera still ticked, the list open",
                    [] { return Key("Down") + Key("Space"); },
                    [box, ticked] {
                        // Row 2 has to stay ticked, which shows that taking "[All] Camera" off did
                        // not clear the other cameras with it. The box then shows row 2's text, as
                        // that is the first row still ticked. The device therefore needs at least
                        // two cameras.
                        return ListShown(*box) && !ticked(0) && !ticked(1) && ticked(2) &&
                               Text(*box) == RowText(ListOf(*box), 2);
                    },
                    state},
                   {"the list closed by Enter, the ticks kept", [] { return Key("Return"); },
                    [box, ticked] { return !ListShown(*box) && !ticked(0) && !ticked(1) && ticked(2); }, state},
               };
           }}});
}

TEST_F(ListsWalk, EditableLists) {
    Play({
        CameraPickedAgain("Storage > Record plan", kRecordPlan, RECSCHED_CAMSEL),
        CameraPickedAgain("Camera > Picture", MenuPage(4, layout::camerawin::camerasetwin_displayset), kPictureCameraBox),
        {"editable combo list", "Storage > Record plan", "a camera picked by the pointer", kRecordPlan,
         [](HWND page) {
             const HWND box = Ctrl(page, RECSCHED_CAMSEL);
             auto row = std::make_shared<int>(-1);
             // The spot itself is kept along with the row, so the click falls exactly where the
             // pointer was moved and the lit row was checked.
             auto pointer = std::make_shared<Spot>();
             return Steps{
                 {"its list shown, the on-screen keyboard beside it", [box] { return Click(Middle(box)); },
                  [box] {
                      return ListShown(box) && KeyboardShown() && !Overlap(KeyboardRect(), ScreenRect(ListOf(box)));
                  },
                  EditableState(box)},
                 {"the row under the pointer lit",
                  [box, row, pointer] {
                      // The sixth row the list shows, or its last.
                      const HWND list = ListOf(box);
                      // With the top row at 0, 8 rows shown and 20 in all, the row is 5. With 3
                      // shown, it is 2, the last in view. The outer minimum covers a list with
                      // fewer rows than it has room for: 4 rows in a space for 8 give row 3.
                      const int shown = RowsShown(list);
                      const int top = TopRow(list);
                      *row = std::min(top + std::min(5, shown - 1), Rows(list) - 1);
                      *pointer = RowPoint(list, *row);
                      return Move(*pointer);
                  },
                  [box, row, pointer] {
                      // Two separate answers must agree on the row: the one the list has lit and
                      // the one lying under the pointer. Checking the lit row alone would not show
                      // that the point was worked out for the right row.
                      return ListShown(box) && Lit(ListOf(box)) == *row && RowAt(ListOf(box), *pointer) == *row;
                  },
                  EditableState(box)},
                 {"that camera in the box, the list and the keyboard closed", [pointer] { return Click(*pointer); },
                  [box, row] { return !ListShown(box) && Text(box) == RowText(ListOf(box), *row) && !KeyboardShown(); },
                  EditableState(box)},
             };
         }},
        {"editable combo list", "Storage > Record plan",
         "\"d1\" typed on the keyboard's keys, the last row shown clicked", kRecordPlan,
         [](HWND page) {
             const HWND box = Ctrl(page, RECSCHED_CAMSEL);
             // The full row count, taken by the first step's check while nothing has been typed.
             // It is what the typed text is later measured against.
             auto all = std::make_shared<int>();
             auto picked = std::make_shared<std::string>();
             // True once typing has narrowed the list. An empty list would pass the loop, so n > 0
             // is asked as well, and n < *all shows that rows really went away. "D1" is looked for
             // anywhere in the text, so D10 and D11 stay in beside D1, and several rows may
             // remain.
             auto filtered = [box, all] {
                 const HWND list = ListOf(box);
                 const int n = Rows(list);
                 for (int i = 0; i < n; i++)
                     if (RowText(list, i).find("D1") == std::string::npos) return false;
                 return ListShown(box) && n > 0 && n < *all;
             };
             auto state = [box] { return EditableState(box)() + ", " + std::to_string(Rows(ListOf(box))) + " rows"; };
             return Steps{
                 {"its list shown with the on-screen keyboard", [box] { return Click(Middle(box)); },
                  [box, all] {
                      *all = Rows(ListOf(box));
                      return ListShown(box) && KeyboardShown();
                  },
                  state},
                 {"the rows with \"D1\" alone", [] { return Click(KeyboardKey('d')) + Click(KeyboardKey('1')); },
                  filtered, state},
                 {"that camera in the box, the list and the keyboard closed",
                  [box, picked] {
                      // The last row the list shows (it is short beside the
                      // keyboard on the small screen).
                      const HWND list = ListOf(box);
                      // With the top row at 0, 4 rows shown and 11 left, the last in view is row
                      // 3. With room for 6 but 2 rows left, the second term holds it to row 1.
                      const int shown = RowsShown(list);
                      const int top = TopRow(list);
                      const int last = std::min(top + shown - 1, Rows(list) - 1);
                      *picked = RowText(list, last);
                      // The row's text was kept above, not its number: the number counts within
                      // the narrowed list and may mean another camera once the list holds all its
                      // rows again.
                      return Click(RowPoint(list, last));
                  },
                  [box, picked] { return !ListShown(box) && !KeyboardShown() && Text(box) == *picked; }, state},
             };
         }},
        // The list opened with the keyboard lights its first row whatever
        // camera the page holds: a click on that row is a pick all the same.
        {"editable combo list", "Storage > Storage mode",
         "another camera picked, then the first row (lit as the list opens) clicked",
         MenuPage(5, layout::storemanagewin::store_storemode),
         [](HWND page) {
             const HWND box = Ctrl(page, STOREMODE_CAMERA);
             const HWND apply = Ctrl(page, STOREMODE_APPLY);
             // Holds the camera of the latest pick. Both picks write to it before their click, and
             // taken() compares the page's camera with it afterwards.
             auto camera = std::make_shared<long>(-1);
             auto state = [box, apply] {
                 return EditableState(box)() + (Enabled(apply) ? ", Apply armed" : ", Apply off") +
                        ", the page's camera " + std::to_string(g_quota_camera);
             };
             // The row clicked: its camera (its "[Dn]"), and the hand that clicks it.
             auto pick = [box, camera](int row) {
                 // The number is read from the row's own text: "[D12] Door" gives 12. A text of
                 // another form gives -1. The camera is not derived from the row's position, so
                 // the check holds even if the rows are not numbered in order.
                 const HWND list = ListOf(box);
                 int n = -1;
                 if (std::sscanf(RowText(list, row).c_str(), "[D%d]", &n) != 1) n = -1;
                 *camera = n;
                 return Click(RowPoint(list, row));
             };
             // Compares both sides of a pick: what the box shows and the camera the page itself
             // works on. A box that changed its text without telling the page would fail on the
             // last condition.
             auto taken = [box, camera](const std::string& text) {
                 return !ListShown(box) && !KeyboardShown() && Text(box) == text && g_quota_camera == *camera;
             };
             auto other = std::make_shared<std::string>();
             auto first = std::make_shared<std::string>();
             return Steps{
                 {"its list shown with the keyboard, the first row lit", [box] { return Click(Middle(box)); },
                  [box, apply] {
                      // Apply must be off at the start. Otherwise finding it armed after the first
                      // pick would prove nothing about that pick.
                      return ListShown(box) && KeyboardShown() && Lit(ListOf(box)) == 0 && !Enabled(apply);
                  },
                  state},
                 {"the last camera the list shows in the box and the page's, Apply armed",
                  [box, pick, other] {
                      // The list beside the keyboard is short on the small screen.
                      const HWND list = ListOf(box);
                      // The last row in view: a top row of 0 with 3 rows shown gives row 2. It
                      // must be above 0, because the camera picked here has to differ from the
                      // first one for the later pick of row 0 to be a change.
                      const int row = std::min(TopRow(list) + RowsShown(list) - 1, Rows(list) - 1);
                      *other = RowText(list, row);
                      return row > 0 ? pick(row) : std::string();
                  },
                  [taken, other, apply] { return taken(*other) && Enabled(apply); }, state},
                 {"its list shown again, the first row lit", [box] { return Click(Middle(box)); },
                  [box] { return ListShown(box) && KeyboardShown() && Lit(ListOf(box)) == 0; }, state},
                 {"the first camera in the box and the page's",
                  [box, pick, first] {
                      *first = RowText(ListOf(box), 0);
                      // Apply is not checked after this pick, since the pick before it has already
                      // armed it and its state would not tell the two apart.
                      return pick(0);
                  },
                  [taken, first] { return taken(*first); }, state},
             };
         }},
        {"editable combo list", "Smart analysis > Heat map", "list opened, Down, Enter", kHeatMap,
         [](HWND page) {
             const HWND box = Ctrl(page, HEATMAP_CHAN);
             // Set from the row lit on opening, before Down is sent: row 0 lit gives 1. Enter must
             // then bring this row into the box, although the box was opened by a click and its
             // field may be taking text.
             auto row = std::make_shared<int>(-1);
             return Steps{
                 ListOpened(box, [box] { return Click(Middle(box)); }),
                 {"the next row lit, the list still open",
                  [box, row] {
                      *row = Lit(ListOf(box)) + 1;
                      return Key("Down");
                  },
                  [box, row] { return ListShown(box) && Lit(ListOf(box)) == *row; }, EditableState(box)},
                 {"that camera in the box, the list closed", [] { return Key("Return"); },
                  [box, row] { return !ListShown(box) && Text(box) == RowText(ListOf(box), *row); },
                  EditableState(box)},
             };
         }},
    });
}

// Whether the open list shows every row's text whole: the row's text starts
// 18 pixels into the list and may run to 2 pixels from its right edge.
bool RowsFit(HWND list) {
    // The client area leaves out the frame and the scroll bar, so a bar that appears makes the
    // room for text smaller. A client area 200 wide takes a text of 184 and fails one of 185.
    Rect client{};
    mg_GetClientRect(list, &client);
    // The width is measured with the list's own device context. It is released at the one exit
    // below, so an early return added in between would leak it.
    const HDC dc = GetClientDC(list);
    bool fit = true;
    // Stops at the first row that does not fit, since one is enough for the answer. A list without
    // rows counts as fitting.
    for (int i = 0, n = Rows(list); i < n && fit; i++) {
        Size size{0, 0};
        const std::string text = RowText(list, i);
        // A length of -1 measures up to the closing null, so the whole text counts. The string is
        // kept in a local, which keeps its pointer valid during the call.
        GetTextExtent(dc, text.c_str(), -1, &size);
        fit = size.cx <= client.right - 16;
    }
    mg_ReleaseDC(dc);
    return fit;
}

// The right and bottom edges lie one past the last pixel, so they may equal the screen's size: on
// a screen 1920 wide, a right edge of 1920 is still on it and 1921 is not.
bool OnScreen(const Rect& r) {
    ScreenSize screen{0, 0};
    GetScreenExtentEx(g_CurOutput, &screen);
    return r.left >= 0 && r.top >= 0 && r.right <= screen.cx && r.bottom <= screen.cy;
}

// The width of a window's right edge beside its client area: its frame, and
// its vertical scroll bar when one shows.
int RightEdge(HWND window) {
    Rect client{};
    mg_GetClientRect(window, &client);
    // The client area's right end is turned into a screen position in place, so it can be taken
    // from the window's outer edge. A window ending at 600 whose client area ends at 598 gives 2.
    // With a bar in between, ending the client area at 580, it gives 20.
    int right = client.right, top = 0;
    mg_ClientToScreen(window, &right, &top);
    return ScreenRect(window).right - right;
}

// The list shown without the keyboard right below its box, every row's
// text whole, and a scroll bar when (and only when) its rows overflow it.
bool ListBelow(HWND box) {
    const HWND list = ListOf(box);
    // The list's top must equal the box's bottom exactly, so a gap of one pixel fails, and so does
    // a list that opened above its box.
    if (!ListShown(box) || KeyboardShown() || ScreenRect(list).top != ScreenRect(box).bottom || !RowsFit(list))
        return false;
    const bool overflow = RowsShown(list) < Rows(list);
    // Comparing the two as booleans fails in both directions: 5 of 20 rows shown needs an edge
    // wider than 4, and 3 of 3 needs one of 4 or less. A missing bar and a needless one are both
    // caught.
    return overflow == (RightEdge(list) > 4);
}

// An editable camera list opened by a click on its box: the list stands
// whole on the screen beside the on-screen keyboard with every row's text
// whole, and a row the pointer picks shows in the box.
Steps PickedBesideKeyboard(std::shared_ptr<HWND> at) {
    // The box comes as a shared handle, not a plain one, because a caller may make these steps
    // before the window holding the box exists. Every lambda reads the handle when it runs.
    auto row = std::make_shared<int>(-1);
    auto state = [at] {
        const HWND box = *at;
        std::string s = EditableState(box)();
        // The list's place, size and row counts are added only while it is open, when they
        // describe what is on the screen.
        if (ListShown(box)) {
            const Rect r = ScreenRect(ListOf(box));
            s += ", the list at " + std::to_string(r.left) + "," + std::to_string(r.top) + " " +
                 std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top) +
                 (RowsFit(ListOf(box)) ? "" : " cutting its rows") + ", " + std::to_string(RowsShown(ListOf(box))) +
                 " of " + std::to_string(Rows(ListOf(box))) + " rows shown, its right edge " +
                 std::to_string(RightEdge(ListOf(box))) + " wide";
        }
        return s;
    };
    // The steps depend on their order. A pick can bring up a message over the page, and while it
    // is up the box would not get the next click, so it is closed first. That step then requires
    // the box's own main window to be active, whether or not there was a message. Last, the list
    // is opened the other way, without the keyboard.
    return Steps{
        {"its list shown whole beside the on-screen keyboard, its rows whole", [at] { return Click(Middle(*at)); },
         [at] {
             const HWND list = ListOf(*at);
             return ListShown(*at) && KeyboardShown() && !Overlap(KeyboardRect(), ScreenRect(list)) &&
                    OnScreen(ScreenRect(list)) && RowsShown(list) >= 2 && RowsFit(list);
         },
         state},
        {"the third row shown (or the last) in the box, the list and the keyboard closed",
         [at, row] {
             // Counted from the top row: 5 rows shown from row 0 give row 2, and 2 rows shown give
             // row 1. The click stays inside the visible part even where the keyboard leaves
             // little room.
             const HWND list = ListOf(*at);
             *row = std::min(TopRow(list) + std::min(2, RowsShown(list) - 1), Rows(list) - 1);
             return Click(RowPoint(list, *row));
         },
         [at, row] { return !ListShown(*at) && !KeyboardShown() && Text(*at) == RowText(ListOf(*at), *row); },
         state},
        // The camera pages edit the camera they were shown with: they say so
        // over the page, and the box goes back to it.
        {"the page's word that it edits another camera closed, if it said one",
         [] { return Text(Active()) == "Information" ? Key("Return") : std::string(); },
         [at] { return Active() == GetMainWindowHandle(*at); }, state},
        {"its list opened again by its arrow below the box, whole, with a scroll bar only when its rows overflow",
         [at] { return Click(At(ScreenRect(*at), 0.98)); }, [at] { return ListBelow(*at); }, state},
        {"the list closed by Esc", [] { return Key("Escape"); }, [at] { return !ListShown(*at); }, state},
    };
}

const auto kCameraPage = [](SheetKey item) { return MenuPage(4, item); };

// The page's editable list (the only one each of these pages has).
HWND EditableList(HWND page) {
    return Find(page, [](HWND c) {
        const char* cls = mg_GetClassName(c);
        // Plain drop-down lists have the same class, so the style bit is what tells the editable
        // one apart. The name is tested for null first, since strcasecmp may not be given one.
        return cls && strcasecmp(cls, "combobox") == 0 && (GetWindowExStyle(c) & CBS_EX_EDITABLE);
    });
}

TEST_F(ListsWalk, EditableListsBesideTheKeyboard) {
    using layout::camerawin;
    // A device that takes pictures and keeps analysis records: the camera
    // and storage menus offer their capture pages, smart analysis its
    // records.
    constexpr uint32_t kCaptures = 1u << 24;
    // Stops the test before the copy below reads through the pointer.
    ASSERT_NE(g_device_ability, nullptr);
    // Keeps a copy of all the device's abilities and puts it back when the test's scope ends, by
    // an early return too, so tests that follow in the same process see them unchanged. It must be
    // made before the two changes below, or it would restore the changed values.
    struct Restore {
        DeviceAbility was;
        ~Restore() { *g_device_ability = was; }
    } restore{*g_device_ability};
    // Adds the one bit and leaves the other storage flags as the device had them. The menus need
    // both settings in place before the roads look for their pages.
    g_device_ability->storage_flags |= kCaptures;
    g_device_ability->record_analysis = 1;
    // The search for the box runs when the page is already up, so its handle can be stored at
    // once. The dialog case below has to leave it open.
    const auto box = [](HWND page) { return PickedBesideKeyboard(std::make_shared<HWND>(EditableList(page))); };
    // The smart analysis records' Add opens a dialog that holds the list.
    const auto added = [](HWND page) {
        auto at = std::make_shared<HWND>(HWND_INVALID);
        Steps steps{{"the add dialog opened by its button",
                     [page] { return Click(Middle(Ctrl(page, SMARTRECORD_ADD))); },
                     [at] {
                         // While the active window is still the one holding the Add button, the
                         // dialog is not up yet. Without this test the check could take an
                         // editable list from the page behind and hand the wrong box to the later
                         // steps.
                         if (Active() == GetMainWindowHandle(Ctrl(Active(), SMARTRECORD_ADD))) return false;
                         *at = EditableList(Active());
                         return gui_window_valid(*at);
                     },
                     [] { return "the window \"" + Text(Active()) + "\" active"; }}};
        // The shared steps are made now, though the box is still unknown. They hold the same
        // pointer the first step's check fills, so by the time they run they find the dialog's
        // list.
        for (Step& s : PickedBesideKeyboard(at)) steps.push_back(std::move(s));
        return steps;
    };
    const char* picked = "a camera picked by the pointer with the on-screen keyboard open";
    Play({
        {"editable combo list", "Camera > Picture", picked, kCameraPage(camerawin::camerasetwin_displayset), box},
        {"editable combo list", "Camera > Privacy mask", picked, kCameraPage(camerawin::camerasetwin_privacyset), box},
        {"editable combo list", "Camera > Encoding > Record", picked, kCameraPage(camerawin::camerasetwin_tab_record),
         box},
        {"editable combo list", "Camera > Encoding > Sub stream", picked, kCameraPage(camerawin::camerasetwin_tab_sub),
         box},
        {"editable combo list", "Camera > Encoding > Capture", picked,
         kCameraPage(camerawin::camerasetwin_tab_capture), box},
        {"editable combo list", "Storage > Record plan", picked, kRecordPlan, box},
        {"editable combo list", "Storage > Capture plan", picked,
         MenuPage(5, layout::storemanagewin::store_captureplan), box},
        {"editable combo list", "Storage > Storage mode", picked, MenuPage(5, layout::storemanagewin::store_storemode),
         box},
        {"editable combo list", "Smart analysis > Heat map", picked, kHeatMap, box},
        {"editable combo list", "Smart analysis > Records > Add", picked,
         MenuPage(3, layout::smartanalysis_win::treeview_record), added},
        {"editable combo list", "Smart analysis > Counting", picked,
         MenuPage(3, layout::smartanalysis_win::treeview_traffic), box},
    });
}

}  // namespace
