// The camera boxes of the camera and storage pages used by a hand through
// the program's event path (app_support/hand_walk.h), at both screens: the
// picture page's drop-down list, and the editable lists (typed into, their
// list beside the on-screen keyboard) of the record plan, the privacy mask
// and the record stream encoding, picked by the pointer, the keys and the
// wheel, closed unpicked by Esc and by a click elsewhere.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/camera/camera_page.h"
#include "app/camera/encode_sections.h"
#include "app/camera/picture_page.h"
#include "app/camera/privacy_page.h"
#include "app/storage/record_schedule_page.h"
#include "app/storage/storemanage_page.h"
#include "app_support/hand_walk.h"
#include "listbox.h"
#include "window.h"

namespace {

using namespace hand;

std::function<HWND()> CameraPage(int index) {
    return TabOf([] { return TopPage(4); }, CAMERAWIN_TAB, index);
}
const auto kRecordPlan = TabOf([] { return TopPage(5); }, STOREMANAGE_SHEET, 0);

// The row n below the first one the open list shows (its last shown row
// when fewer follow).
int ShownBelow(HWND box, int n) {
    const HWND list = ListOf(box);
    Rect client{};
    mg_GetClientRect(list, &client);
    const int h = static_cast<int>(mg_SendMessage(list, LISTBOX_GETITEMHEIGHT, 0, 0));
    const int top = static_cast<int>(mg_SendMessage(list, LISTBOX_GETTOPINDEX, 0, 0));
    const int shown = h > 0 ? client.bottom / h : 1;
    int row = top + (n < shown ? n : shown - 1);
    return row < Rows(list) ? row : Rows(list) - 1;
}

// Where the list shows while the on-screen keyboard is up: all of it, the
// keyboard covering none of its rows.
bool BesideKeyboard(HWND box) { return KeyboardShown() && !Meet(KeyboardRect(), ScreenRect(ListOf(box))); }

// A camera box (by id) used by one gesture. Picked by the pointer: the
// sixth row the list shows (its sixth camera); by the keys (Down, Enter) or
// the wheel: the next camera; opened and closed unpicked by Esc or by a
// click elsewhere. An editable box opens its list with the on-screen
// keyboard, beside it.
Case CameraBox(const char* control, const char* page, std::function<HWND()> road, int boxId, int applyId,
               const char* gesture) {
    const std::string g = gesture;
    const bool editable = std::string(control) == "editable list";
    return {control, page, gesture, road, [g, editable, boxId, applyId](HWND p) -> Steps {
                const HWND box = Ctrl(p, boxId), apply = Ctrl(p, applyId);
                auto row = std::make_shared<int>(-1);
                auto at = std::make_shared<Spot>();
                auto was = std::make_shared<std::string>(Text(box));
                const bool armed = Enabled(apply);
                const int start = ShownRow(box);
                const std::string opened = editable ? "the list open beside the on-screen keyboard" : "the list open";
                auto also = [box, editable] { return !editable || BesideKeyboard(box); };
                if (g == "pointer")
                    return {ListOpened(box, apply, opened,
                                       [box, row, also] {
                                           *row = ShownBelow(box, 5);
                                           return also();
                                       }),
                            RowLit(box, apply, row, at),
                            ListClosed(box, apply, "the camera under the pointer picked", [at] { return Click(*at); },
                                       row, was, kEither)};
                *row = RowAfter(box, start);
                if (g == "keys")
                    return {ListOpened(box, apply, opened, also),
                            {"the next camera lit (Down)", [] { return Key("Down"); },
                             [box, row] { return ListShown(box) && Lit(ListOf(box)) == *row; }, ListState(box, apply)},
                            ListClosed(box, apply, "the lit camera picked (Enter)", [] { return Key("Return"); }, row,
                                       was, kEither)};
                if (g == "wheel")
                    return {ListClosed(box, apply, "the next camera shown",
                                       [box] { return Wheel(Middle(EditOf(box)), -1); }, row, was, kEither)};
                const bool esc = g == "Esc";
                return {ListOpened(box, apply, opened, also),
                        ListClosed(box, apply, "the list closed, the camera kept",
                                   [box, esc] { return esc ? Key("Escape") : Click(Beside(box)); }, nullptr, was,
                                   armed ? kArmed : kOff)};
            }};
}

TEST_F(HandWalkTest, CameraBoxes) {
    const auto picture = CameraPage(CAMERAWIN_PAGE_PICTURE), privacy = CameraPage(CAMERAWIN_PAGE_PRIVACY),
               encode = CameraPage(CAMERAWIN_PAGE_RECORD);
    Play({
        CameraBox("drop-down list", "Camera > Picture", picture, DISPLAYSET_CAMSEL, DISPLAYSET_APPLY, "pointer"),
        CameraBox("drop-down list", "Camera > Picture", picture, DISPLAYSET_CAMSEL, DISPLAYSET_APPLY,
                  "click elsewhere"),
        CameraBox("editable list", "Storage > Record plan", kRecordPlan, RECSCHED_CAMSEL, RECSCHED_APPLY, "pointer"),
        CameraBox("editable list", "Storage > Record plan", kRecordPlan, RECSCHED_CAMSEL, RECSCHED_APPLY, "keys"),
        CameraBox("editable list", "Storage > Record plan", kRecordPlan, RECSCHED_CAMSEL, RECSCHED_APPLY, "wheel"),
        CameraBox("editable list", "Storage > Record plan", kRecordPlan, RECSCHED_CAMSEL, RECSCHED_APPLY, "Esc"),
        CameraBox("editable list", "Camera > Privacy mask", privacy, PRIVACY_CAMSEL, PRIVACY_APPLY, "pointer"),
        CameraBox("editable list", "Camera > Privacy mask", privacy, PRIVACY_CAMSEL, PRIVACY_APPLY,
                  "click elsewhere"),
        CameraBox("editable list", "Camera > Encoding", encode, ENCODE_CHAN, ENCODE_APPLY, "pointer"),
        CameraBox("editable list", "Camera > Encoding", encode, ENCODE_CHAN, ENCODE_APPLY, "Esc"),
    });
}

}  // namespace
