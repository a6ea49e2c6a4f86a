// The button: click behaviour by kind, the notifications of the mouse and
// key paths, focus by mouse, check-state messages and dialog codes.
#include "button.h"

#include <gtest/gtest.h>

#include <vector>

#include "bitmap.h"
#include "dialog.h"
#include "message.h"
#include "message_numbers.h"
#include "paint.h"
#include "resource.h"
#include "support/gui_window_support.h"
#include "toolkit/window/window_internal.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"

namespace {

LRESULT PlainMainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefaultMainWinProc(hwnd, message, wParam, lParam);
}

struct Note {
    HWND hwnd;
    int id;
    int code;
};
std::vector<Note> g_notes;

void Record(HWND hwnd, int id, int code, DWORD_PTR) { g_notes.push_back({hwnd, id, code}); }

std::vector<int> Codes() {
    std::vector<int> out;
    for (const Note& n : g_notes) out.push_back(n.code);
    return out;
}

LPARAM Point(int x, int y) {
    return static_cast<LPARAM>((static_cast<uint32_t>(y & 0xFFFF) << 16) | static_cast<uint32_t>(x & 0xFFFF));
}

class ButtonTest : public GuiSuiteTest {
protected:
    void SetUp() override {
        MainWindowCreateInfo info{};
        info.dwStyle = STYLE_VISIBLE;
        info.spCaption = "buttons";
        info.MainWindowProc = PlainMainProc;
        info.lx = 100, info.ty = 100, info.rx = 700, info.by = 500;
        main_ = CreateMainWindow(&info);
        ASSERT_NE(main_, HWND_INVALID);
        g_notes.clear();
    }
    void TearDown() override {
        Pump();
        ASSERT_EQ(DestroyMainWindow(main_), 1);
        MainWindowThreadCleanup(main_);
    }
    HWND Make(DWORD style, const char* caption = "Caption", int id = 7) {
        HWND b = mg_CreateWindowEx("button", caption, STYLE_VISIBLE | style, 0, id, 20, 20, 160, 40, main_, 0);
        EXPECT_NE(b, HWND_INVALID);
        SetNotificationCallback(b, Record);
        return b;
    }
    // Dispatches what is waiting (notifications, paints) without blocking.
    void Pump() {
        MessageRecord msg;
        while (PeekMessageEx(&msg, main_, 0, 0, FALSE, PM_REMOVE)) mg_DispatchMessage(&msg);
    }
    void Click(HWND b, bool inside = true) {
        mg_SendMessage(b, MSG_LBUTTONDOWN, 0, Point(5, 5));
        mg_SendMessage(b, MSG_LBUTTONUP, 0, inside ? Point(5, 5) : Point(-50, -50));
        Pump();
    }
    HWND main_ = HWND_INVALID;
};

TEST_F(ButtonTest, ClickBehaviourByKind) {
    struct Case {
        DWORD kind;
        int startState;  // BUTTON_SETCHECK before the clicks
        int clicks;
        LRESULT check;
    } const cases[] = {
        {BS_CHECKBOX, 0, 1, 0},        // the owner sets it
        {BS_AUTOCHECKBOX, 0, 1, 1},    // toggles itself
        {BS_AUTOCHECKBOX, 0, 2, 0},
        {BS_AUTORADIOBUTTON, 0, 1, 1},
        {BS_AUTO3STATE, 0, 1, 1},
        {BS_AUTO3STATE, 0, 2, 2},
        {BS_AUTO3STATE, 0, 3, 0},      // round the three states
        {BS_ONOFF3STATE, 2, 1, 0},     // anything but 0 becomes 0
        {BS_ONOFF3STATE, 0, 1, 1},
        {BS_ONOFF, 0, 1, 1},
        {BS_PUSHBUTTON, 0, 1, 0},
    };
    for (const Case& c : cases) {
        HWND b = Make(c.kind);
        mg_SendMessage(b, BUTTON_SETCHECK, static_cast<WPARAM>(c.startState), 0);
        for (int i = 0; i < c.clicks; ++i) Click(b);
        EXPECT_EQ(mg_SendMessage(b, BUTTON_GETCHECK, 0, 0), c.check) << "kind " << c.kind << " clicks " << c.clicks;
        EXPECT_FALSE(mg_SendMessage(b, BUTTON_GETSTATE, 0, 0) & BST_PUSHED);
        mg_DestroyWindow(b);
    }
}

TEST_F(ButtonTest, ReleaseOutsideUnpushesWithoutClick) {
    HWND b = Make(BS_AUTOCHECKBOX | BS_NOTIFY);
    Click(b, false);
    EXPECT_EQ(Codes(), (std::vector<int>{BUTTON_N_PUSHED, BUTTON_N_UNPUSHED}));
    EXPECT_EQ(mg_SendMessage(b, BUTTON_GETCHECK, 0, 0), 0);
    EXPECT_EQ(mg_GetCapture(), 0u);
}

TEST_F(ButtonTest, NotificationsOfMouseAndKeyPaths) {
    // Without the notify style only the click is told.
    HWND quiet = Make(BS_PUSHBUTTON, "quiet", 3);
    Click(quiet);
    ASSERT_EQ(Codes(), (std::vector<int>{BUTTON_N_CLICKED}));
    EXPECT_EQ(g_notes[0].id, 3);

    HWND loud = Make(BS_PUSHBUTTON | BS_NOTIFY, "loud", 4);
    g_notes.clear();
    Click(loud);
    EXPECT_EQ(Codes(), (std::vector<int>{BUTTON_N_PUSHED, BUTTON_N_UNPUSHED, BUTTON_N_CLICKED}));
    // The key path tells clicked before unpushed.
    g_notes.clear();
    mg_SendMessage(loud, MSG_KEYDOWN, 28, 0);
    mg_SendMessage(loud, MSG_KEYUP, 28, 0);
    Pump();
    EXPECT_EQ(Codes(), (std::vector<int>{BUTTON_N_PUSHED, BUTTON_N_CLICKED, BUTTON_N_UNPUSHED}));
    // Other keys do not press it.
    g_notes.clear();
    mg_SendMessage(loud, MSG_KEYDOWN, 30, 0);
    mg_SendMessage(loud, MSG_KEYUP, 30, 0);
    EXPECT_TRUE(g_notes.empty());
}

TEST_F(ButtonTest, ClickMessageAndCheckRules) {
    HWND box3 = Make(BS_AUTO3STATE);
    mg_SendMessage(box3, BUTTON_CLICK, 0, 0);
    EXPECT_EQ(mg_SendMessage(box3, BUTTON_GETCHECK, 0, 0), 2);
    EXPECT_EQ(Codes(), (std::vector<int>{BUTTON_N_CLICKED}));
    // Values above 2 are ignored by three-state kinds.
    EXPECT_EQ(mg_SendMessage(box3, BUTTON_SETCHECK, 3, 0) & BST_CHECKMASK, 2);
    EXPECT_EQ(mg_SendMessage(box3, BUTTON_GETCHECK, 0, 0), 2);

    // A disabled check box ignores BUTTON_SETCHECK, a three-state box does not.
    HWND check = Make(BS_CHECKBOX);
    mg_SendMessage(check, MSG_ENABLE, 0, 0);
    mg_SendMessage(box3, MSG_ENABLE, 0, 1);
    EXPECT_TRUE(mg_SendMessage(box3, BUTTON_GETSTATE, 0, 0) & BST_GREYED);
    mg_SendMessage(check, BUTTON_SETCHECK, 1, 0);
    mg_SendMessage(box3, BUTTON_SETCHECK, 1, 0);
    EXPECT_EQ(mg_SendMessage(check, BUTTON_GETCHECK, 0, 0), 0);
    EXPECT_EQ(mg_SendMessage(box3, BUTTON_GETCHECK, 0, 0), 1);
    mg_SendMessage(box3, MSG_ENABLE, 1, 0);
    EXPECT_FALSE(GetWindowStyle(box3) & STYLE_DISABLED);
    EXPECT_FALSE(mg_SendMessage(box3, BUTTON_GETSTATE, 0, 0) & BST_GREYED);

    // "+" and "-" set and clear a check box silently.
    HWND plus = Make(BS_CHECKBOX);
    g_notes.clear();
    mg_SendMessage(plus, MSG_KEYCHAR, '+', 0);
    EXPECT_EQ(mg_SendMessage(plus, BUTTON_GETCHECK, 0, 0), 1);
    mg_SendMessage(plus, MSG_KEYCHAR, '-', 0);
    EXPECT_EQ(mg_SendMessage(plus, BUTTON_GETCHECK, 0, 0), 0);
    mg_SendMessage(plus, MSG_KEYCHAR, 0x2B2B, 0);  // not a one-byte character
    EXPECT_EQ(mg_SendMessage(plus, BUTTON_GETCHECK, 0, 0), 0);
    EXPECT_TRUE(g_notes.empty());

    // BUTTON_SETSTATE answers the old pushed bit.
    EXPECT_EQ(mg_SendMessage(plus, BUTTON_SETSTATE, 1, 0), 0);
    EXPECT_EQ(mg_SendMessage(plus, BUTTON_SETSTATE, 0, 0), BST_PUSHED);
}

TEST_F(ButtonTest, MouseEnteringFocusesOnce) {
    HWND b = Make(BS_PUSHBUTTON | BS_NOTIFY);
    Pump();  // the window's own activation is over
    g_notes.clear();
    mg_SendMessage(b, 80, 1, 0);  // the mouse enters
    Pump();                        // the focus child's MSG_SETFOCUS arrives too
    EXPECT_EQ(Codes(), (std::vector<int>{BUTTON_N_FOCUSIN}));
    EXPECT_EQ(GetFocusChild(main_), b);
    EXPECT_TRUE(mg_SendMessage(b, BUTTON_GETSTATE, 0, 0) & BST_FOCUS);
    g_notes.clear();
    mg_SendMessage(b, 80, 0, 0);  // and leaves
    Pump();
    EXPECT_FALSE(mg_SendMessage(b, BUTTON_GETSTATE, 0, 0) & BST_FOCUS);
    ASSERT_FALSE(g_notes.empty());
    EXPECT_EQ(g_notes.back().code, BUTTON_N_FOCUSOUT);
}

TEST_F(ButtonTest, DialogCodesByKind) {
    struct Case {
        DWORD style;
        LRESULT code;
    } const cases[] = {
        {BS_PUSHBUTTON, 0x200},      {BS_ARROWBUTTON, 0x200},     {BS_FACEPUSHBUTTON, 0x200},
        {BS_FLATBUTTON, 0x100},      {BS_FLATBUTTON | BS_LAYOUT_NOOUTLINE, 0x1000},
        {BS_FLATBUTTON | BS_LAYOUT_TAB, 0x200},                   {BS_CHECKBOX, 0x2008},
        {BS_ONOFF, 0x2008},          {BS_RADIOBUTTON, 0x2400},    {BS_AUTORADIOBUTTON, 0x2400},
        {BS_3STATE, 0x800},          {BS_IMAGEBUTTON, 0},         {BS_CAPTIONONLY, 0},
    };
    for (const Case& c : cases) {
        HWND b = Make(c.style);
        EXPECT_EQ(mg_SendMessage(b, MSG_GETDLGCODE, 0, 0), c.code) << std::hex << c.style;
        mg_DestroyWindow(b);
    }
}

TEST_F(ButtonTest, ClientRectangleIsTheWindowManagersWhateverTheKind) {
    // The answer is 0, so the client rectangle stays as the window manager
    // computed it (the whole button, however sizing fitted the window), even
    // where the kind fits a glyph; an image button without its image
    // answers -1.
    struct Case {
        DWORD style;
        LRESULT answer;
    } const cases[] = {
        {BS_PUSHBUTTON, 0},          {BS_FACEPUSHBUTTON | BS_SIZETOCONTENT, 0},
        {BS_CHECKBOX | BS_SIZETOCONTENT, 0}, {BS_RADIOBUTTON, 0},
        {BS_ARROWBUTTON, 0},         {BS_ONOFF, 0},
        {BS_CAPTIONONLY, 0},         {BS_IMAGEBUTTON, -1},
    };
    for (const Case& c : cases) {
        HWND b = Make(c.style);
        const Rect window{0, 0, 160, 40};
        Rect client = window;
        EXPECT_EQ(mg_SendMessage(b, MSG_ADJUSTCLIENTRECT, reinterpret_cast<WPARAM>(&window),
                                 reinterpret_cast<LPARAM>(&client)),
                  c.answer)
            << std::hex << c.style;
        mg_MoveWindow(b, 20, 20, 160, 40, FALSE);
        Rect rc{}, win{};
        mg_GetClientRect(b, &rc);
        mg_GetWindowRect(b, &win);
        EXPECT_EQ(rc.right - rc.left, win.right - win.left) << std::hex << c.style;
        EXPECT_EQ(rc.bottom - rc.top, win.bottom - win.top) << std::hex << c.style;
        mg_DestroyWindow(b);
    }
}

TEST_F(ButtonTest, CreationSetsStylesAndTextChanges) {
    HWND push = Make(BS_PUSHBUTTON | 0x40);
    EXPECT_EQ(GetWindowStyle(push) & BS_CAPMASK, BS_CAP_TEXT);
    EXPECT_TRUE(GetWindowExStyle(push) & BS_EX_TIPONCUT);
    HWND check = Make(BS_CHECKBOX);
    EXPECT_TRUE(GetWindowExStyle(check) & EXSTYLE_TRANSPARENT);
    HWND framed = Make(BS_CHECKBOX | BS_FRAMED);
    EXPECT_FALSE(GetWindowExStyle(framed) & EXSTYLE_TRANSPARENT);
    EXPECT_TRUE(mg_SetWindowText(push, "Apply"));
    char text[16] = {};
    mg_GetWindowText(push, text, sizeof text);
    EXPECT_STREQ(text, "Apply");
    Pump();  // paints every kind once
}

TEST_F(ButtonTest, ImageModeAndValue) {
    HWND b = Make(BS_IMAGEBUTTON);
    const Bitmap* stock = GetStockBitmap("checkbox", -1, -1);
    ASSERT_NE(stock, nullptr);
    const Bitmap& image = *stock;
    EXPECT_EQ(mg_SendMessage(b, BUTTON_GETIMAGE, 0, 0), 0);
    mg_SendMessage(b, BUTTON_SETIMAGE, BUTTON_IMAGEMODE_SET, reinterpret_cast<LPARAM>(&image));
    int flag = 0;
    EXPECT_EQ(mg_SendMessage(b, BUTTON_GETIMAGE, reinterpret_cast<WPARAM>(&flag), 0), reinterpret_cast<LRESULT>(&image));
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(mg_SendMessage(b, BUTTON_SETVALUE, 0x123456, 0), 0);
    mg_SendMessage(b, BUTTON_SETIMAGE, BUTTON_IMAGEMODE_CLEAR, 0);
    EXPECT_EQ(mg_SendMessage(b, BUTTON_GETIMAGE, 0, 0), 0);
}

// The badge region (the top-right 24 x 12 pixels) of a painted button.
std::vector<uint32_t> BadgeRegion(HWND b) {
    Rect rc{};
    mg_GetClientRect(b, &rc);
    int x = rc.right - 24, y = 0;
    mg_ClientToScreen(b, &x, &y);
    std::vector<uint32_t> px;
    for (int dy = 0; dy < 12; ++dy)
        for (int dx = 0; dx < 24; ++dx) px.push_back(ScreenAt(x + dx, y + dy));
    return px;
}

TEST_F(ButtonTest, CountBadgeFollowsTheCount) {
    HWND plain = Make(BS_IMAGEBUTTON, "");
    HWND b = mg_CreateWindowEx("button", "", STYLE_VISIBLE | BS_IMAGEBUTTON, BS_EX_BADGE, 8, 20, 80, 160, 40, main_, 0);
    ASSERT_NE(b, HWND_INVALID);
    auto region = [&](HWND w, int count) {
        SetWindowBadgeCount(w, count);
        mg_InvalidateRect(w, nullptr, TRUE);
        Pump();
        return BadgeRegion(w);
    };
    const auto none = region(b, 0);
    EXPECT_EQ(GetWindowBadgeCount(b), 0);
    const auto five = region(b, 5);
    EXPECT_EQ(GetWindowBadgeCount(b), 5);
    EXPECT_NE(five, none);
    const auto hundred = region(b, 100), many = region(b, 1000), bang = region(b, -1);
    EXPECT_EQ(hundred, many);  // both "99+"
    EXPECT_NE(hundred, five);
    EXPECT_NE(bang, hundred);
    EXPECT_NE(bang, none);
    // Without the extended style the count is kept but never drawn.
    const auto plainNone = region(plain, 0);
    EXPECT_EQ(region(plain, 5), plainNone);
    EXPECT_EQ(GetWindowBadgeCount(plain), 5);
    EXPECT_EQ(GetWindowBadgeCount(HWND_INVALID), 0);
}

// The three-state box's sheet has 16 x 16 cells: each value draws its own.
// The pixels of a button's left 40 x 40, as painted now.
std::vector<uint32_t> Picture(HWND b, void (*pump)(HWND), HWND main) {
    mg_InvalidateRect(b, nullptr, TRUE);
    pump(main);
    int x = 0, y = 0;
    mg_ClientToScreen(b, &x, &y);
    std::vector<uint32_t> px;
    for (int dy = 0; dy < 40; ++dy)
        for (int dx = 0; dx < 40; ++dx) px.push_back(ScreenAt(x + dx, y + dy));
    return px;
}

void PumpMain(HWND main) {
    MessageRecord msg;
    while (PeekMessageEx(&msg, main, 0, 0, FALSE, PM_REMOVE)) mg_DispatchMessage(&msg);
}

// The pixels of rows [top, bottom) of a button, as painted now.
std::vector<uint32_t> Rows(HWND b, HWND main, int top, int bottom) {
    mg_InvalidateRect(b, nullptr, TRUE);
    PumpMain(main);
    Rect rc{};
    mg_GetClientRect(b, &rc);
    int x = 0, y = top;
    mg_ClientToScreen(b, &x, &y);
    std::vector<uint32_t> px;
    for (int dy = 0; dy < bottom - top; ++dy)
        for (int dx = 0; dx < rc.right; ++dx) px.push_back(ScreenAt(x + dx, y + dy));
    return px;
}

// A picture button taller than its picture by a caption line shows the
// picture at its top and the caption under it, never over it; the image
// behind both (a highlight under the pointer) leaves the caption whole.
TEST_F(ButtonTest, PictureButtonCaptionsUnderItsPicture) {
    const Bitmap* picture = GetStockBitmap("checkbox", -1, -1);
    const Bitmap* behind = GetStockBitmap("radiobutton", -1, -1);
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(behind, nullptr);
    const int ih = static_cast<int>(picture->bmHeight), h = ih + 40;
    for (const bool focused : {false, true}) {
        SCOPED_TRACE(focused ? "focused" : "normal");
        HWND shown[2];  // a caption, and a blank one that draws nothing
        for (int i = 0; i < 2; ++i) {
            shown[i] = mg_CreateWindowEx("button", i ? "Restart" : " ", STYLE_VISIBLE | BS_IMAGEBUTTON, 0, 8 + i,
                                         20 + 200 * i, 20, 160, h, main_, 0);
            ASSERT_NE(shown[i], HWND_INVALID);
            SetWindowStateBitmap(shown[i], const_cast<Bitmap*>(picture), 0, 1);
            SetWindowStateBitmap(shown[i], const_cast<Bitmap*>(picture), reinterpret_cast<uintptr_t>(behind), 2);
            if (focused) mg_SendMessage(shown[i], MSG_SETFOCUS, 0, 0);
        }
        EXPECT_EQ(Rows(shown[1], main_, 0, ih), Rows(shown[0], main_, 0, ih)) << "the caption lies over the picture";
        EXPECT_NE(Rows(shown[1], main_, ih, h), Rows(shown[0], main_, ih, h)) << "no caption under the picture";
        for (HWND b : shown) mg_DestroyWindow(b);
    }
}

TEST_F(ButtonTest, PressedRadioShowsItsNormalRow) {
    // Pushed comes before focused: a radio button held down (which also
    // focuses it) shows the normal row, not the focused one.
    HWND b = Make(BS_AUTORADIOBUTTON, "");
    const auto normal = Picture(b, PumpMain, main_);
    mg_SendMessage(b, MSG_SETFOCUS, 0, 0);
    const auto focused = Picture(b, PumpMain, main_);
    EXPECT_NE(focused, normal);
    mg_SendMessage(b, MSG_LBUTTONDOWN, 0, Point(5, 5));
    ASSERT_TRUE(mg_SendMessage(b, BUTTON_GETSTATE, 0, 0) & (BST_PUSHED | BST_FOCUS));
    EXPECT_EQ(Picture(b, PumpMain, main_), normal);
    mg_ReleaseCapture();
}

TEST_F(ButtonTest, FocusedImageButtonsKeepTheirFace) {
    // Kind 7 fills with "pushbutton" whether focused or not; kind 8 with
    // "framebutton" when focused (its plain grey otherwise).
    const struct {
        DWORD kind;
        const char* face;
    } cases[] = {{BS_IMAGEPUSHBUTTON, "pushbutton"}, {BS_FRAMEBUTTON, "framebutton"}};
    for (const auto& c : cases) {
        const Bitmap* face = GetStockBitmap(c.face, 0, 0);
        ASSERT_NE(face, nullptr) << c.face;
        HWND b = Make(c.kind, "");
        mg_SendMessage(b, MSG_SETFOCUS, 0, 0);
        Picture(b, PumpMain, main_);
        int x = 4, y = 18;
        mg_ClientToScreen(b, &x, &y);
        EXPECT_EQ(ScreenAt(x, y), GetPixelInBitmap(face, 4, 18)) << c.face;
        mg_DestroyWindow(b);
    }
}

TEST_F(ButtonTest, ThreeStateBoxDrawsOneCellPerValue) {
    const Bitmap* sheet = GetStockBitmap("button", 0, 0);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->bmWidth, 48u);
    EXPECT_EQ(sheet->bmHeight, 16u);
    HWND b = Make(5, "");
    std::vector<std::vector<uint32_t>> cells;
    for (WPARAM v = 0; v < 3; ++v) {
        mg_SendMessage(b, BUTTON_SETCHECK, v, 0);
        mg_InvalidateRect(b, nullptr, TRUE);
        Pump();
        int x = 0, y = 0;
        mg_ClientToScreen(b, &x, &y);
        std::vector<uint32_t> px;
        for (int dy = 0; dy < 40; ++dy)
            for (int dx = 0; dx < 16; ++dx) px.push_back(ScreenAt(x + dx, y + dy));
        cells.push_back(px);
    }
    EXPECT_NE(cells[0], cells[1]);
    EXPECT_NE(cells[1], cells[2]);
    EXPECT_NE(cells[0], cells[2]);
}

}  // namespace
