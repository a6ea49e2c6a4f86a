// The gallery's checks of what is drawn (support/drawn_look.h), each shown
// to fail on a picture broken on purpose and to pass on its mended twin.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "bitmap.h"
#include "button.h"
#include "control_class.h"
#include "dc.h"
#include "text.h"
#include "element_colors.h"
#include "gal.h"
#include "listbox.h"
#include "listview.h"
#include "message.h"
#include "paint.h"
#include "static.h"
#include "treeview.h"
#include "support/drawn_look.h"
#include "toolkit/controls/listview_internal.h"
#include "toolkit/window/window_internal.h"
#include "support/list_room.h"
#include "container.h"
#include "scrolled_window.h"
#include "support/gallery_picture.h"
#include "support/gui_window_support.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"

namespace {

class DrawnLook : public ControlsGuiSuite {
protected:
    // A child of the main window, drawn.
    HWND Make(const char* cls, const char* text, DWORD style, int x, int y, int w, int h) {
        const HWND c = mg_CreateWindowEx(cls, text, STYLE_VISIBLE | style, 0, next_++, x, y, w, h, main_, 0);
        EXPECT_NE(c, HWND_INVALID);
        made_.push_back(c);
        return c;
    }
    void Draw() {
        mg_InvalidateRect(main_, nullptr, TRUE);
        UpdateWindowNow(main_);
        Pump();
        UpdateWindowNow(main_);
    }
    void TearDown() override {
        for (HWND c : made_) mg_DestroyWindow(c);
        made_.clear();
        Pump();
    }
    static GalleryPicture Shot(HWND c) {
        Rect r{};
        mg_GetWindowRect(c, &r);
        return ScreenPicture(r);
    }
    std::vector<HWND> made_;
    int next_ = 300;
};

TEST_F(DrawnLook, ContrastRatioFollowsTheWcagFormula) {
    EXPECT_NEAR(ContrastRatio(0xFFFFFF, 0x000000), 21.0, 0.01);
    EXPECT_NEAR(ContrastRatio(0x777777, 0xFFFFFF), 4.48, 0.01);
    EXPECT_NEAR(ContrastRatio(0xFFFFFF, 0x5E9AFD), 2.79, 0.01);  // white on the old primary blue
    EXPECT_GE(ContrastRatio(0xFFFFFF, 0x2464D2), 4.5);           // and on the accent that replaced it
}

TEST_F(DrawnLook, OverlappingTextBoxesFailAndSideBySideOnesPass) {
    Make("static", "Device name", SS_LEFT, 20, 20, 200, 36);
    const HWND second = Make("static", "Device No.", SS_LEFT, 180, 30, 200, 36);  // over the first's end
    Draw();
    const ::testing::AssertionResult broken = TextBoxesApart(main_);
    EXPECT_FALSE(broken);
    EXPECT_NE(std::string(broken.message()).find("Device No."), std::string::npos) << broken.message();
    mg_MoveWindow(second, 240, 20, 200, 36, TRUE);
    Draw();
    EXPECT_TRUE(TextBoxesApart(main_));
}

TEST_F(DrawnLook, TextNearItsBackgroundFailsAndReadableTextPasses) {
    const HWND label = Make("static", "Device name", SS_LEFT, 20, 80, 240, 36);
    const uint32_t back = WinElementColors[WEC_BKC_WIN_NORMAL];
    uint8_t r = 0, g = 0, b = 0;
    GalPixel2RGB(g_ScreenSurface->format, back, &r, &g, &b);
    // Text a shade off its background: drawn, but not readable.
    SetWindowElementColorEx(label, WEC_FC_CONTROL_NORMAL,
                            GalRGB2Pixel(g_ScreenSurface->format, r > 40 ? r - 24 : r + 24, g > 40 ? g - 24 : g + 24,
                                         b > 40 ? b - 24 : b + 24));
    Draw();
    const ::testing::AssertionResult broken = TextContrastDrawn(main_);
    EXPECT_FALSE(broken);
    EXPECT_NE(std::string(broken.message()).find("Device name"), std::string::npos) << broken.message();
    SetWindowElementColorEx(label, WEC_FC_CONTROL_NORMAL, GalRGB2Pixel(g_ScreenSurface->format, 51, 51, 51));
    Draw();
    EXPECT_TRUE(TextContrastDrawn(main_));
}

// The button's case: dark text on an accent face, the face on a white page.
// The face is the commonest colour of the text's box and the page around
// it contrasts with it well: measured where the text is drawn, the text is
// what stands against the face.
TEST_F(DrawnLook, TextOnAFaceIsMeasuredAgainstTheFaceNotWhatLiesAroundIt) {
    const DWORD page = GetWindowBkColor(main_);
    SetWindowBkColor(main_, GalRGB2Pixel(g_ScreenSurface->format, 255, 255, 255));
    const HWND face = Make("static", "", SS_LEFT, 30, 300, 200, 32);
    SetWindowBkColor(face, GalRGB2Pixel(g_ScreenSurface->format, 36, 100, 210));
    const HWND caption = mg_CreateWindowEx("static", "OK", STYLE_VISIBLE | SS_CENTER, EXSTYLE_TRANSPARENT, next_++, 20,
                                           294, 220, 44, main_, 0);
    ASSERT_NE(caption, HWND_INVALID);
    made_.push_back(caption);
    SetWindowElementColorEx(caption, WEC_FC_CONTROL_NORMAL, GalRGB2Pixel(g_ScreenSurface->format, 51, 51, 51));
    Draw();
    const ::testing::AssertionResult broken = TextContrastDrawn(main_);
    EXPECT_FALSE(broken);
    EXPECT_NE(std::string(broken.message()).find("#333333 on #2464D2"), std::string::npos) << broken.message();
    SetWindowElementColorEx(caption, WEC_FC_CONTROL_NORMAL, GalRGB2Pixel(g_ScreenSurface->format, 255, 255, 255));
    Draw();
    EXPECT_TRUE(TextContrastDrawn(main_));
    SetWindowBkColor(main_, page);
}

// A disabled choice on a coloured face (the current one of a row of
// choices): the disabled grey does not read on the accent, white does.
TEST_F(DrawnLook, DisabledTextMustStillReadOnItsFace) {
    const HWND face = Make("static", "", SS_LEFT, 30, 360, 200, 32);
    SetWindowBkColor(face, GalRGB2Pixel(g_ScreenSurface->format, 36, 100, 210));
    const HWND caption = mg_CreateWindowEx("static", "4 windows", STYLE_VISIBLE | SS_CENTER, EXSTYLE_TRANSPARENT,
                                           next_++, 30, 360, 200, 32, main_, 0);
    ASSERT_NE(caption, HWND_INVALID);
    made_.push_back(caption);
    mg_EnableWindow(caption, FALSE);
    SetWindowElementColorEx(caption, WEC_FC_CONTROL_DISABLED, GalRGB2Pixel(g_ScreenSurface->format, 96, 96, 104));
    Draw();
    const ::testing::AssertionResult broken = TextContrastDrawn(main_);
    EXPECT_FALSE(broken);
    EXPECT_NE(std::string(broken.message()).find("4 windows"), std::string::npos) << broken.message();
    SetWindowElementColorEx(caption, WEC_FC_CONTROL_DISABLED, GalRGB2Pixel(g_ScreenSurface->format, 255, 255, 255));
    Draw();
    EXPECT_TRUE(TextContrastDrawn(main_));
}

// Controls whose texts are measured run by run as drawn: each class with its
// text a shade off its background fails, and with dark text passes.
void TextColour(HWND c, uint32_t rgb) {
    const DWORD pixel = GalRGB2Pixel(g_ScreenSurface->format, rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF);
    for (int element : {WEC_FC_CONTROL_NORMAL, WEC_FC_CONTROL_HILITE}) SetWindowElementColorEx(c, element, pixel);
}

void ListBoxItems(HWND c) {
    for (const char* item : {"Main stream", "Sub stream"})
        mg_SendMessage(c, LISTBOX_ADDITEM, 0, reinterpret_cast<LPARAM>(item));
}

// A tree's texts keep colours of their own: its background moves instead,
// to a grey near them.
void TreeBackground(HWND c, uint32_t rgb) {
    const uint32_t back = rgb == 0x333333 ? 0xFFFFFF : 0x505051;
    SetWindowBkColor(c, GalRGB2Pixel(g_ScreenSurface->format, back >> 16, (back >> 8) & 0xFF, back & 0xFF));
}

void TreeItems(HWND c) {
    for (const char* item : {"Channel 1", "Channel 2"}) {
        TreeViewItemInfo info{item, 0, nullptr, nullptr, 0};
        mg_SendMessage(c, TREEVIEW_ADDITEM, 0, reinterpret_cast<LPARAM>(&info));
    }
}

// A list view's cells carry their own text colours.
void ListViewCells(HWND c, uint32_t rgb) {
    const char* names[] = {"Camera 01", "Camera 02"};
    for (int i = 0; i < 2; i++) {
        ListViewSubItemInfo cell{};
        cell.nItem = i;
        cell.pszText = const_cast<char*>(names[i]);
        cell.nTextColor = GalRGB2Pixel(g_ScreenSurface->format, rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF);
        cell.nSelTextColor = cell.nTextColor;
        mg_SendMessage(c, LISTVIEW_FILLSUBITEM, 0, reinterpret_cast<LPARAM>(&cell));
    }
}

struct LvRecordRows {
    int head, row;
};
LvRecordRows LvRowHeights(HWND c) {
    const ListViewRecord* rec = LvRecord(c);
    const ListViewRow* first = rec ? rec->root.firstChild : nullptr;
    return {rec ? rec->headHeight : 0, first ? static_cast<int>(first->height) : 0};
}

void ListViewRows(HWND c) {
    ListViewColumnInfo column{0, 240, const_cast<char*>("Name"), 0, 0, nullptr, 0};
    mg_SendMessage(c, LISTVIEW_ADDCOLUMN, 0, reinterpret_cast<LPARAM>(&column));
    for (int i = 0; i < 2; i++) {
        ListViewItemInfo row{i, 0, 0, 0};
        mg_SendMessage(c, LISTVIEW_ADDITEM, 0, reinterpret_cast<LPARAM>(&row));
    }
    ListViewCells(c, 0x333333);
}

struct RunCase {
    const char* cls;
    DWORD style;
    const char* text;                // the control's caption
    void (*fill)(HWND);              // items, where the class shows those
    void (*colour)(HWND, uint32_t);  // gives its text a colour
    const char* named;               // a text the failure names
};

const RunCase kRunCases[] = {
    {"sledit", 0, "Camera 01", nullptr, TextColour, "Camera 01"},
    {"listbox", 0, "", ListBoxItems, TextColour, "Listbox"},
    {"TreeView", 0, "", TreeItems, TreeBackground, "TreeView"},
    {"ListView", 0, "", ListViewRows, ListViewCells, "ListView"},
    {"static", SS_GROUPBOX, "Schedule", nullptr, TextColour, "Schedule"},
};

TEST_F(DrawnLook, RunsOfTextNearTheirBackgroundFailAndReadableOnesPass) {
    for (const RunCase& k : kRunCases) {
        SCOPED_TRACE(k.cls);
        const HWND c = Make(k.cls, k.text, k.style, 20, 80, 300, 120);
        if (k.fill) k.fill(c);
        Draw();
        // The commonest colour of the control is what its text stands on.
        const GalleryPicture shot = Shot(c);
        std::map<uint32_t, int> counts;
        for (size_t i = 0; i < shot.rgb.size() / 3; i++)
            counts[(uint32_t{shot.rgb[i * 3]} << 16) | (uint32_t{shot.rgb[i * 3 + 1]} << 8) | shot.rgb[i * 3 + 2]]++;
        const uint32_t back =
            std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                return a.second < b.second;
            })->first;
        auto shade = [](uint32_t v) { return v > 40 ? v - 24 : v + 24; };
        k.colour(c, shade(back >> 16) << 16 | shade((back >> 8) & 0xFF) << 8 | shade(back & 0xFF));
        Draw();
        const ::testing::AssertionResult broken = TextContrastDrawn(main_);
        EXPECT_FALSE(broken);
        EXPECT_NE(std::string(broken.message()).find(k.named), std::string::npos) << broken.message();
        k.colour(c, 0x333333);
        Draw();
        EXPECT_TRUE(TextContrastDrawn(main_));
        mg_DestroyWindow(c);
        made_.pop_back();
    }
}

TEST_F(DrawnLook, TextUnderAnotherWindowIsNotMeasuredUntilItShows) {
    const HWND label = Make("static", "Device name", SS_LEFT, 20, 80, 240, 36);
    SetWindowElementColorEx(label, WEC_FC_CONTROL_NORMAL, WinElementColors[WEC_BKC_WIN_NORMAL]);  // text unreadable
    // A dialog over the label: what shows there is the dialog.
    Rect at{};
    mg_GetWindowRect(label, &at);
    const HWND cover = NewPlainWindow("cover", Rect{at.left - 10, at.top - 10, at.right + 10, at.bottom + 10});
    ASSERT_NE(cover, HWND_INVALID);
    Draw();
    UpdateWindowNow(cover);
    EXPECT_TRUE(TextContrastDrawn(main_));
    DestroyAndCleanUp(cover);
    Draw();
    const ::testing::AssertionResult broken = TextContrastDrawn(main_);
    EXPECT_FALSE(broken);
    EXPECT_NE(std::string(broken.message()).find("Device name"), std::string::npos) << broken.message();
}

// A disabled window's own runs (a group box's caption, a tile's) are held
// to the disabled minimum, as a disabled control's text: a shade off its
// background fails, the disabled grey passes.
TEST_F(DrawnLook, DisabledRunsOfTextMustStillRead) {
    const HWND box = Make("static", "Schedule", SS_GROUPBOX, 20, 80, 300, 120);
    mg_EnableWindow(box, FALSE);
    const uint32_t back = WinElementColors[WEC_BKC_WIN_NORMAL];
    uint8_t r = 0, g = 0, b = 0;
    GalPixel2RGB(g_ScreenSurface->format, back, &r, &g, &b);
    SetWindowElementColorEx(box, WEC_FC_CONTROL_DISABLED,
                            GalRGB2Pixel(g_ScreenSurface->format, r > 40 ? r - 24 : r + 24, g > 40 ? g - 24 : g + 24,
                                         b > 40 ? b - 24 : b + 24));
    Draw();
    const ::testing::AssertionResult broken = TextContrastDrawn(main_);
    EXPECT_FALSE(broken);
    EXPECT_NE(std::string(broken.message()).find("Schedule"), std::string::npos) << broken.message();
    SetWindowElementColorEx(box, WEC_FC_CONTROL_DISABLED, GalRGB2Pixel(g_ScreenSurface->format, 96, 96, 104));
    Draw();
    EXPECT_TRUE(TextContrastDrawn(main_));
}

// A count drawn into the list beside it fails, naming both; moved clear, or
// standing on a frame drawn under it, it passes.
TEST_F(DrawnLook, ALabelRunningIntoAControlFailsAndOneClearOfItPasses) {
    Make("combobox", "", 0, 20, 80, 160, 36);
    const HWND count = Make("static", "Found: 98", SS_LEFT, 160, 80, 200, 36);
    Draw();
    const ::testing::AssertionResult broken = LabelsClearOfControls(main_);
    EXPECT_FALSE(broken);
    const std::string told = broken.message();
    EXPECT_NE(told.find("Found: 98"), std::string::npos) << told;
    EXPECT_NE(told.find("Combobox"), std::string::npos) << told;
    mg_MoveWindow(count, 196, 80, 200, 36, TRUE);
    Make("static", "", SS_GRAYFRAME, 190, 70, 260, 56);
    Draw();
    EXPECT_TRUE(LabelsClearOfControls(main_));
}

// A list as high as its head offers no row to pick, and one row and a
// sliver reads as a field; two whole rows read as a list.
TEST_F(DrawnLook, AListOfLessThanTwoRowsFailsAndOneOfTwoPasses) {
    const HWND list = Make("ListView", "", 0, 20, 80, 300, 24);
    ListViewRows(list);
    const LvRecordRows rows = LvRowHeights(list);
    for (const int high : {24, rows.head + rows.row + rows.row / 2}) {
        mg_MoveWindow(list, 20, 80, 300, high, TRUE);
        Draw();
        const ::testing::AssertionResult broken = ListsShowTwoRows(main_);
        EXPECT_FALSE(broken) << high;
        EXPECT_NE(std::string(broken.message()).find("ListView"), std::string::npos) << broken.message();
    }
    mg_MoveWindow(list, 20, 80, 300, rows.head + 2 * rows.row + 2, TRUE);
    Draw();
    EXPECT_TRUE(ListsShowTwoRows(main_));
}

// A check-all column narrower than its box shows a sliver of it and fails;
// widened, it passes.
TEST_F(DrawnLook, ACheckAllColumnNarrowerThanItsBoxFails) {
    const HWND list = Make("ListView", "", 0, 20, 80, 400, 160);
    ListViewRows(list);
    ListViewColumnInfo column{0, 24, const_cast<char*>(""), 0, 0, nullptr, LVCF_CHECKBOX};
    mg_SendMessage(list, LISTVIEW_ADDCOLUMN, 0, reinterpret_cast<LPARAM>(&column));
    Draw();
    const ::testing::AssertionResult broken = ListsShowTwoRows(main_);
    EXPECT_FALSE(broken);
    EXPECT_NE(std::string(broken.message()).find("check-all column is 24 pixels"), std::string::npos) << broken.message();
    column.width = 60;
    mg_SendMessage(list, LISTVIEW_SETCOLUMN, 0, reinterpret_cast<LPARAM>(&column));
    Draw();
    EXPECT_TRUE(ListsShowTwoRows(main_));
}

// Rows' check boxes in a column too narrow for them stand cut open by the
// next column (as the playback channel list's were at 720x576) and fail;
// in a column that holds them they pass.
TEST_F(DrawnLook, ARowsCheckBoxColumnNarrowerThanItsBoxFails) {
    const HWND list = Make("ListView", "", 0, 20, 80, 400, 160);
    ListViewColumnInfo column{0, 48, const_cast<char*>(""), 0, 0, nullptr, 0};
    mg_SendMessage(list, LISTVIEW_ADDCOLUMN, 0, reinterpret_cast<LPARAM>(&column));
    ListViewColumnInfo name{1, 200, const_cast<char*>("Name"), 0, 0, nullptr, 0};
    mg_SendMessage(list, LISTVIEW_ADDCOLUMN, 0, reinterpret_cast<LPARAM>(&name));
    for (int i = 0; i < 2; i++) {
        ListViewItemInfo row{i, 0, 0, LVIF_CHECKBOX};
        const auto added = mg_SendMessage(list, LISTVIEW_ADDITEM, 0, reinterpret_cast<LPARAM>(&row));
        ListViewSubItemInfo box{};
        box.flags = LVFLAG_CHECKBOX;
        box.nItem = i;
        mg_SendMessage(list, LISTVIEW_FILLSUBITEM, static_cast<WPARAM>(added), reinterpret_cast<LPARAM>(&box));
    }
    Draw();
    const ::testing::AssertionResult broken = ListsShowTwoRows(main_);
    EXPECT_FALSE(broken);
    EXPECT_NE(std::string(broken.message()).find("check box in a column 48 pixels"), std::string::npos)
        << broken.message();
    column.width = 56;
    mg_SendMessage(list, LISTVIEW_SETCOLUMN, 0, reinterpret_cast<LPARAM>(&column));
    Draw();
    EXPECT_TRUE(ListsShowTwoRows(main_));
}

// A colour fixed for a control's text holds on the ground fixed with it
// (the time line's blue on the bottom bar's info row); on a ground of our
// own it must read like any text.
TEST_F(DrawnLook, AFixedTextColourIsMeasuredOnAGroundOfOurOwn) {
    const HWND label = Make("static", "2024-05-14", SS_LEFT, 20, 80, 240, 36);
    SetWindowElementColorEx(label, WEC_FC_CONTROL_NORMAL, GalRGB2Pixel(g_ScreenSurface->format, 69, 139, 255));
    const struct {
        uint8_t r, g, b;
        bool reads;
    } kGrounds[] = {{40, 41, 50, true}, {58, 59, 67, false}, {255, 255, 255, false}, {20, 20, 24, true}};
    for (const auto& ground : kGrounds) {
        SCOPED_TRACE(std::to_string(ground.r) + "," + std::to_string(ground.g) + "," + std::to_string(ground.b));
        SetWindowBkColor(label, GalRGB2Pixel(g_ScreenSurface->format, ground.r, ground.g, ground.b));
        Draw();
        const ::testing::AssertionResult measured = TextContrastDrawn(main_);
        EXPECT_EQ(static_cast<bool>(measured), ground.reads) << measured.message();
    }
}

// A list of tiles laid one to a row where its view takes two leaves half of
// it empty; laid two to a row it passes. Tiles of a scrolled window only:
// a row of choices is no list.
TEST_F(DrawnLook, AGridOfTilesLaidFewerToARowThanItsViewTakesFails) {
    const HWND grid = Make("scrollwnd", "", 0, 20, 80, 460, 300);
    auto lay = [grid](int perRow) {
        mg_SendMessage(grid, SCROLLWND_RESETCONTENT, 0, 0);
        std::vector<CtrlTemplate> tiles;
        for (int i = 0; i < 6; i++)
            tiles.push_back({"containerbts", 0x08000002u, (i % perRow) * 220, (i / perRow) * 170, 200, 160, 400 + i,
                             "D1", 0, 0});
        mg_SendMessage(grid, SCROLLWND_ADDCTRLS, tiles.size(), reinterpret_cast<LPARAM>(tiles.data()));
        mg_SendMessage(grid, SCROLLED_SETCONTSIZE, 440, (6 / perRow) * 170);
    };
    lay(1);
    Draw();
    const ::testing::AssertionResult broken = ListsFillTheirRoom(main_);
    EXPECT_FALSE(broken);
    EXPECT_NE(std::string(broken.message()).find("lays 1 of its 6 tiles"), std::string::npos) << broken.message();
    lay(2);
    Draw();
    EXPECT_TRUE(ListsFillTheirRoom(main_)) << "two to a row";
}

// A list whose rows scroll in a box with room for more of them left empty
// under it on its page fails; grown down to the next row of the page (a
// button under it, wherever across), it passes.
TEST_F(DrawnLook, AScrollingListLeavingItsPageEmptyUnderItFails) {
    const HWND list = Make("ListView", "", 0, 20, 80, 300, 140);
    ListViewColumnInfo column{0, 240, const_cast<char*>("Name"), 0, 0, nullptr, 0};
    mg_SendMessage(list, LISTVIEW_ADDCOLUMN, 0, reinterpret_cast<LPARAM>(&column));
    for (int i = 0; i < 30; i++) {
        ListViewItemInfo row{i, 0, 0, 0};
        mg_SendMessage(list, LISTVIEW_ADDITEM, 0, reinterpret_cast<LPARAM>(&row));
    }
    Rect page{};
    mg_GetClientRect(main_, &page);
    Make("button", "Apply", BS_PUSHBUTTON, 400, page.bottom - 80, 120, 40);
    Draw();
    const ::testing::AssertionResult broken = ListsFillTheirRoom(main_);
    EXPECT_FALSE(broken);
    EXPECT_NE(std::string(broken.message()).find("ListView"), std::string::npos) << broken.message();
    mg_MoveWindow(list, 20, 80, 300, page.bottom - 80 - 12 - 80, TRUE);
    Draw();
    EXPECT_TRUE(ListsFillTheirRoom(main_)) << "down to the button's row";
}

TEST_F(DrawnLook, StatesThatDrawTheSameFailAndDistinctOnesPass) {
    const HWND off = Make("button", "Enable", BS_AUTOCHECKBOX, 20, 140, 200, 40);
    const HWND on = Make("button", "Enable", BS_AUTOCHECKBOX, 20, 200, 200, 40);
    mg_SendMessage(on, BUTTON_SETCHECK, 1, 0);
    Draw();
    EXPECT_TRUE(StatesDiffer(Shot(off), Shot(on), "check box, enabled"));
    // The broken picture: the same state twice.
    EXPECT_FALSE(StatesDiffer(Shot(off), Shot(off), "check box drawn unchecked when checked"));
}

// A text drawn past its cell is cut without a mark; the toolkit's ellipsis
// or a wider room keeps it whole or marked. Two texts of one window over
// each other (a time scale's labels run together) fail too.
TEST_F(DrawnLook, TextCutAtItsCellOrOverAnotherFailsAndTextInItsRoomPasses) {
    static bool omitted = false;
    static const char* kLong = "MAC address of the camera";
    struct Cells {
        static LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
            if (message != MSG_PAINT) return DefaultControlProc(hwnd, message, wParam, lParam);
            const HDC dc = mg_BeginPaint(hwnd);
            Rect cell{4, 4, 84, 30};
            if (omitted) DrawTextOmitted(dc, kLong, -1, &cell, DT_SINGLELINE, cell.right - cell.left);
            else DrawText(dc, kLong, -1, &cell, DT_SINGLELINE);
            EndPaint(hwnd, dc);
            return 0;
        }
    };
    WindowClassInfo cls{};
    cls.spClassName = "lookcells";
    cls.WinProc = Cells::Proc;
    cls.iBkColor = WinElementColors[WEC_BKC_CONTROL_NORMAL];
    ASSERT_TRUE(RegisterWindowClass(&cls));
    const HWND cells = Make("lookcells", "", 0, 20, 80, 300, 40);
    Draw();
    const ::testing::AssertionResult cut = TextsKeepToTheirRoom(main_);
    EXPECT_FALSE(cut);
    EXPECT_NE(std::string(cut.message()).find("without \"...\""), std::string::npos) << cut.message();
    omitted = true;
    Draw();
    EXPECT_TRUE(TextsKeepToTheirRoom(main_));

    // One window's own texts over each other: a time scale's labels.
    struct Scale {
        static LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
            if (message != MSG_PAINT) return DefaultControlProc(hwnd, message, wParam, lParam);
            const HDC dc = mg_BeginPaint(hwnd);
            const int pitch = static_cast<int>(GetWindowAdditionalData(hwnd));
            for (int i = 0; i < 3; i++) TextOutLen(dc, 4 + i * pitch, 4, i == 1 ? "14:00" : "12:00", -1);
            EndPaint(hwnd, dc);
            return 0;
        }
    };
    cls.spClassName = "lookscale";
    cls.WinProc = Scale::Proc;
    ASSERT_TRUE(RegisterWindowClass(&cls));
    const HWND scale = Make("lookscale", "", 0, 20, 140, 400, 40);
    SetWindowAdditionalData(scale, 20);
    Draw();
    const ::testing::AssertionResult over = TextsKeepToTheirRoom(main_);
    EXPECT_FALSE(over);
    EXPECT_NE(std::string(over.message()).find("over each other"), std::string::npos) << over.message();
    SetWindowAdditionalData(scale, 100);
    Draw();
    EXPECT_TRUE(TextsKeepToTheirRoom(main_));
    mg_DestroyWindow(cells);
    mg_DestroyWindow(scale);
    made_.clear();
    UnregisterWindowClass("lookcells");
    UnregisterWindowClass("lookscale");
}

// A row of periods side by side whose heads all wear one face shows none
// as the one chosen; the chosen one on the accent passes. A property
// sheet's shown tab is held to the same.
TEST_F(DrawnLook, ARowOfChoicesWithNoneMarkedFailsAndOneMarkedPasses) {
    std::vector<HWND> row;
    int x = 20;
    for (const char* period : {"Day", "Week", "Month", "Year"}) {
        row.push_back(Make("button", period, BS_PUSHBUTTON, x, 80, 80, 36));
        x += 80;
    }
    Draw();
    const ::testing::AssertionResult none = ChoicesShowTheChosen(main_);
    EXPECT_FALSE(none);
    EXPECT_NE(std::string(none.message()).find("\"Day\", \"Week\", \"Month\", \"Year\""), std::string::npos)
        << none.message();
    // The chosen one on another face, as the kit draws its chosen segment.
    Bitmap accent{};
    ASSERT_TRUE(InitBitmap(HDC_SCREEN, 8, 8, 0, nullptr, &accent));
    for (int y = 0; y < 8; y++)
        for (int x = 0; x < 8; x++) SetPixelInBitmap(&accent, x, y, GalRGB2Pixel(g_ScreenSurface->format, 0x24, 0x64, 0xD2));
    SetWindowStateBitmap(row[0], &accent, reinterpret_cast<uintptr_t>(&accent), 1);
    Draw();
    EXPECT_TRUE(ChoicesShowTheChosen(main_));
    // Apart from each other, buttons are no row of choices.
    SetWindowStateBitmap(row[0], nullptr, 0, 1);
    for (size_t i = 0; i < row.size(); i++) mg_MoveWindow(row[i], 20 + static_cast<int>(i) * 96, 80, 80, 36, TRUE);
    Draw();
    EXPECT_TRUE(ChoicesShowTheChosen(main_));
    for (HWND c : row) mg_DestroyWindow(c);
    made_.clear();
    UnloadBitmap(&accent);
}

}  // namespace

