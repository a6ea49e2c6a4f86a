// The "static" control: one-line and multi-line labels, notifications,
// enabling, pictures, tip text, separators and group boxes.
#include "static.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "bitmap.h"
#include "bubble_tip.h"
#include "element_colors.h"
#include "memdc.h"
#include "paint.h"
#include "support/gui_window_support.h"
#include "text.h"
#include "window_attributes.h"

namespace {

// The wParam of each MSG_COMMAND that reached the parent, oldest first. Tests compare the whole
// list, so an extra or misplaced notification fails too.
std::vector<WPARAM> g_commands;

// Records commands and still passes every message on, so the main window keeps its default
// behaviour.
LRESULT ParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == MSG_COMMAND) g_commands.push_back(wParam);
    return DefaultMainWinProc(hwnd, message, wParam, lParam);
}

class StaticTest : public GuiSuiteTest {
protected:
    void SetUp() override {
        main_ = NewMainWindow("statics", Rect{0, 0, 400, 200}, ParentProc);
        ASSERT_NE(main_, HWND_INVALID);
        g_commands.clear();
        // A throwaway static, made without the visible style, that serves only to measure the font
        // these controls get. The tests derive label heights from it, so they do not depend on a
        // particular font size.
        HWND probe = mg_CreateWindowEx("static", "x", 0, 0, 1, 0, 0, 10, 10, main_, 0);
        ASSERT_TRUE(IsControl(probe));
        HDC dc = GetClientDC(probe);
        // The window's font is selected explicitly so that the measured height is that of the text
        // the control draws, whatever font the DC starts with.
        SelectFont(dc, GetWindowFont(probe));
        fontHeight_ = GetFontHeight(dc);
        mg_ReleaseDC(dc);
        mg_DestroyWindow(probe);
        ASSERT_GT(fontHeight_, 0);
    }
    void TearDown() override { DestroyAndCleanUp(main_); }
    void Pump() {
        MessageRecord msg;
        while (PeekMessageEx(&msg, main_, 0, 0, FALSE, PM_REMOVE)) mg_DispatchMessage(&msg);
    }
    // Adds the visible style and the fixed id 21, which is why expected commands end in 21. The
    // data argument goes to the control at creation; for a picture it is the address of its
    // Bitmap.
    HWND Make(const char* caption, DWORD style, int x, int y, int w, int h, DWORD exStyle = 0, DWORD_PTR data = 0) {
        return mg_CreateWindowEx("static", caption, STYLE_VISIBLE | style, exStyle, 21, x, y, w, h, main_, data);
    }
    // Measures in the control's own font, so that pixel positions beside the text can be worked
    // out. The length -1 takes the whole string.
    int TextWidth(HWND hwnd, const char* text) {
        HDC dc = GetClientDC(hwnd);
        SelectFont(dc, GetWindowFont(hwnd));
        Size size{0, 0};
        GetTextExtent(dc, text, -1, &size);
        mg_ReleaseDC(dc);
        return size.cx;
    }
    HWND main_ = HWND_INVALID;
    int fontHeight_ = 0;
};

TEST_F(StaticTest, OneLineLabelTakesTheMouseAndCutsLongText) {
    HWND label = Make("a caption far too long for the label", SS_LEFT, 0, 0, 40, fontHeight_ + 4);
    ASSERT_TRUE(IsControl(label));
    // The caller asked only for SS_LEFT; the control itself adds the notify and ellipsis styles to
    // a one-line label.
    EXPECT_TRUE(GetWindowStyle(label) & SS_NOTIFY);
    EXPECT_FALSE(GetWindowStyle(label) & SS_MULTILINE);
    EXPECT_TRUE(GetWindowExStyle(label) & SS_EX_ELLIPSIS);
    EXPECT_EQ(mg_SendMessage(label, MSG_HITTEST, 5, 5), 12);
    // A caption cut by the 40-pixel width answers 2 to the tip query; the short "i" below fits its
    // 100 pixels and answers 0.
    EXPECT_EQ(mg_SendMessage(label, MSG_TIP_QUERY, 0, 0), 2);
    EXPECT_EQ(mg_SendMessage(label, MSG_GETDLGCODE, 0, 0), 0x1000);

    HWND fits = Make("i", SS_LEFT, 0, 40, 100, fontHeight_ + 4);
    EXPECT_EQ(mg_SendMessage(fits, MSG_TIP_QUERY, 0, 0), 0);

    mg_SendMessage(label, MSG_LBUTTONDOWN, 0, 0);
    mg_SendMessage(label, MSG_LBUTTONDBLCLK, 0, 0);
    // One message reports both directions: wParam 1 gives the mouse-in notification, 0 gives
    // mouse-out.
    mg_SendMessage(label, MSG_MOUSELEAVE, 1, 0);
    mg_SendMessage(label, MSG_MOUSELEAVE, 0, 0);
    Pump();
    const std::vector<WPARAM> expected = {
        (WPARAM{STATIC_N_CLICKED} << 16) | 21, (WPARAM{STATIC_N_DOUBLECLICK} << 16) | 21,
        (WPARAM{STATIC_N_MOUSEIN} << 16) | 21, (WPARAM{STATIC_N_MOUSEOUT} << 16) | 21};
    EXPECT_EQ(g_commands, expected);
}

TEST_F(StaticTest, MultiLineStaticLetsTheMouseThrough) {
    // The caption has a line break and the height has room for two lines. Such a static turns
    // multi-line by itself and gets neither the notify nor the ellipsis style.
    HWND text = Make("two\nlines", SS_LEFT, 0, 0, 100, 2 * fontHeight_ + 4);
    ASSERT_TRUE(IsControl(text));
    EXPECT_TRUE(GetWindowStyle(text) & SS_MULTILINE);
    EXPECT_FALSE(GetWindowStyle(text) & SS_NOTIFY);
    EXPECT_FALSE(GetWindowExStyle(text) & SS_EX_ELLIPSIS);
    EXPECT_EQ(mg_SendMessage(text, MSG_HITTEST, 5, 5), 1);
    mg_SendMessage(text, MSG_LBUTTONDOWN, 0, 0);
    // Delivers anything still queued before the list is checked, so an empty list means that the
    // press sent no command.
    Pump();
    EXPECT_TRUE(g_commands.empty());

    // A framed label is always a notifying one-line label, in the normal
    // text colour (light text would not read on its light framed background).
    HWND framed = Make("label", SS_FRAMEDLABEL, 0, 60, 100, 2 * fontHeight_ + 4);
    // This label is as tall as the multi-line static above, yet it still gets the notify style.
    EXPECT_TRUE(GetWindowStyle(framed) & SS_NOTIFY);
    EXPECT_EQ(GetWindowStyle(framed) & (SS_LIGHTBLUETEXT | SS_WHITETEXT), 0u);
}

TEST_F(StaticTest, EnableChangesOnlyADifferentState) {
    HWND label = Make("label", SS_LEFT, 0, 0, 100, fontHeight_ + 4);
    // Paints everything first, so that the update rectangle is empty and any later dirt comes from
    // MSG_ENABLE alone.
    Pump();
    UpdateWindowNow(main_);
    Rect dirty{1, 1, 1, 1};
    mg_SendMessage(label, MSG_ENABLE, 1, 0);  // already enabled
    mg_GetUpdateRect(label, &dirty);
    EXPECT_TRUE(mg_IsRectEmpty(&dirty));
    mg_SendMessage(label, MSG_ENABLE, 0, 0);
    EXPECT_TRUE(GetWindowStyle(label) & STYLE_DISABLED);
    mg_GetUpdateRect(label, &dirty);
    EXPECT_FALSE(mg_IsRectEmpty(&dirty));
    // Clears the dirt left by the disabling; without this repaint the second, redundant disable
    // could not be seen to invalidate nothing.
    Pump();
    UpdateWindowNow(main_);
    mg_GetUpdateRect(label, &dirty);
    ASSERT_TRUE(mg_IsRectEmpty(&dirty));
    mg_SendMessage(label, MSG_ENABLE, 0, 0);  // already disabled: nothing
    mg_GetUpdateRect(label, &dirty);
    EXPECT_TRUE(mg_IsRectEmpty(&dirty));
    EXPECT_TRUE(GetWindowStyle(label) & STYLE_DISABLED);
    mg_SendMessage(label, MSG_ENABLE, 1, 0);
    EXPECT_FALSE(GetWindowStyle(label) & STYLE_DISABLED);
}

TEST_F(StaticTest, BitmapDrawnCentredWithItsOutline) {
    // Room for 10 x 10 pixels of four bytes. The bitmap uses this buffer directly, which is why
    // filling it after InitBitmap still colours the picture, and why it has to outlive the
    // control's painting.
    std::vector<uint32_t> pixels(100);
    Bitmap red{};
    ASSERT_TRUE(InitBitmap(HDC_SCREEN, 10, 10, 0, reinterpret_cast<uint8_t*>(pixels.data()), &red));
    const uint32_t redPixel = RGB2Pixel(HDC_SCREEN, 255, 0, 0);
    for (uint32_t& p : pixels) p = redPixel;
    // Shares the pixels of red but has its own address, which is what the image messages return
    // and the checks compare.
    Bitmap other = red;

    // Starts at 1 so that the 0 expected later proves the control wrote through the pointer given
    // with STATIC_SETIMAGE.
    uint32_t painted = 1;
    // Centring a 10 x 10 picture in 30 x 20 leaves (30 - 10) / 2 = 10 at the left and (20 - 10) /
    // 2 = 5 at the top, so it covers x 10 to 19 and y 5 to 14.
    HWND pic = Make("", SS_BITMAP | SS_REALSIZEIMAGE | SS_CENTERIMAGE | SS_OWNCLICKS, 50, 50, 30, 20, SS_EX_OUTLINE,
                    reinterpret_cast<DWORD_PTR>(&other));
    ASSERT_TRUE(IsControl(pic));
    const uint32_t paper = RGB2Pixel(HDC_SCREEN, 0, 0, 255);
    mg_SendMessage(pic, MSG_SETBKCOLOR, 0, paper);
    EXPECT_EQ(mg_SendMessage(pic, STATIC_GETIMAGE, 0, 0), reinterpret_cast<LRESULT>(&other));
    // Setting an image answers the one it replaces, here the one given at creation.
    EXPECT_EQ(mg_SendMessage(pic, STATIC_SETIMAGE, reinterpret_cast<WPARAM>(&red), reinterpret_cast<LPARAM>(&painted)),
              reinterpret_cast<LRESULT>(&other));
    Pump();
    UpdateWindowNow(main_);
    EXPECT_EQ(painted, 0u);
    int ox = 0, oy = 0;
    mg_ClientToScreen(pic, &ox, &oy);
    const uint32_t white = SysPixelIndex[15];
    // The outline lies on the picture's own border pixels: three corners are white, one pixel
    // further in is red, and one pixel outside is the background.
    EXPECT_EQ(ScreenAt(ox + 10, oy + 5), white);
    EXPECT_EQ(ScreenAt(ox + 19, oy + 14), white);
    EXPECT_EQ(ScreenAt(ox + 19, oy + 5), white);
    EXPECT_EQ(ScreenAt(ox + 11, oy + 6), redPixel);
    EXPECT_EQ(ScreenAt(ox + 18, oy + 13), redPixel);
    EXPECT_EQ(ScreenAt(ox + 9, oy + 5), paper);
    EXPECT_EQ(ScreenAt(ox + 20, oy + 5), paper);

    // The owner's clicks stop at the static.
    EXPECT_EQ(mg_SendMessage(pic, MSG_LBUTTONUP, 0, 0), 0);
}

TEST_F(StaticTest, TipTextIsCutToTheRequest) {
    HWND label = Make("abcdef", SS_LEFT, 0, 0, 100, fontHeight_ + 4);
    TipTextRequest request{};
    request.capacity = 4;
    request.flags = 0xD;
    // Fills the buffer with a marker, so that a write past the capacity would show.
    memset(request.text, 'z', sizeof request.text);
    // A capacity of 4 includes the terminator, so three characters are copied and 3 is returned.
    // The incoming flags 0xD are replaced by 0x2.
    EXPECT_EQ(mg_SendMessage(label, MSG_TIP_GETTEXT, reinterpret_cast<WPARAM>(&request), 0), 3);
    EXPECT_STREQ(request.text, "abc");
    EXPECT_EQ(request.text[4], 'z');  // nothing beyond the capacity
    EXPECT_EQ(request.flags, 0x2u);
    // A null request and a capacity of 0, which has no room even for a terminator, both answer 0.
    EXPECT_EQ(mg_SendMessage(label, MSG_TIP_GETTEXT, 0, 0), 0);
    request.capacity = 0;
    EXPECT_EQ(mg_SendMessage(label, MSG_TIP_GETTEXT, reinterpret_cast<WPARAM>(&request), 0), 0);
}

TEST_F(StaticTest, SeparatorRunsBesideTheTextAtTheMiddleAfterAGap) {
    const int h = fontHeight_ + 6, w = 200;
    const uint32_t grey = SysPixelIndex[8];
    // The rule runs from the label's far edge to 8 px off the text, on the
    // text's right for a left label and on its left for a right one.
    for (const DWORD kind : {SS_LEFT, SS_RIGHT}) {
        SCOPED_TRACE(kind);
        HWND label = Make("ab", kind | SS_SEPARATOR, 20, 100, w, h);
        ASSERT_TRUE(IsControl(label));
        Pump();
        UpdateWindowNow(main_);
        int ox = 0, oy = 0;
        mg_ClientToScreen(label, &ox, &oy);
        const int textWidth = TextWidth(label, "ab");
        const int y = oy + h / 2 - 1;
        const bool left = kind == SS_LEFT;
        // Take a text 20 wide. On the left it covers 0 to 19, the gap 20 to 27, and the rule
        // starts at 28. On the right it covers 180 to 199, the gap 172 to 179, and the rule ends
        // at 200 - 20 - 9 = 171.
        const int near = left ? ox + textWidth + 8 : ox + w - textWidth - 9;  // the rule's end by the text
        const int step = left ? -1 : 1;                                        // towards the text
        for (int d = 1; d <= 8; d++) EXPECT_NE(ScreenAt(near + step * d, y), grey) << d;
        EXPECT_EQ(ScreenAt(near, y), grey);
        EXPECT_EQ(ScreenAt(left ? ox + w - 1 : ox, y), grey);
        // The rule is one pixel thick, so the rows above and below it are not grey.
        EXPECT_NE(ScreenAt(near, y - 1), grey);
        EXPECT_NE(ScreenAt(near, y + 1), grey);
        // Both labels use the same place, so the first has to go before the second is painted and
        // read.
        mg_DestroyWindow(label);
    }
}

TEST_F(StaticTest, GroupBoxTakesTheMouseOnlyOnItsCaption) {
    HWND group = Make("Group", SS_GROUPBOX, 10, 20, 200, 100);
    ASSERT_TRUE(IsControl(group));
    EXPECT_FALSE(GetWindowStyle(group) & SS_MULTILINE);
    const int h = fontHeight_;
    // Points in the parent's coordinates.
    EXPECT_EQ(mg_SendMessage(group, MSG_HITTEST, 10 + h + 1, 20 + 1), 12);
    EXPECT_EQ(mg_SendMessage(group, MSG_HITTEST, 10 + 100, 20 + 50), 3);
    EXPECT_EQ(mg_SendMessage(group, MSG_HITTEST, 10 + h - 2, 20 + 1), 3);
}

TEST_F(StaticTest, SetTextAndBackgroundColour) {
    HWND label = Make("old", SS_LABEL, 0, 0, 100, fontHeight_ + 4);
    EXPECT_TRUE(mg_SetWindowText(label, "new"));
    EXPECT_STREQ(GetWindowCaption(label), "new");
    mg_SendMessage(label, MSG_SETBKCOLOR, 0, 0x123456);
    EXPECT_EQ(GetWindowBkColor(label), 0x123456u);
    HWND block = Make("", SS_SELECTEDRECT, 0, 40, 10, 10);
    // No colour was sent to this block; the selected-rectangle style alone gives it the background
    // from the element table.
    EXPECT_EQ(GetWindowBkColor(block), WinElementColors[WEC_BKC_CONTROL_SELECTED]);
}

}  // namespace
