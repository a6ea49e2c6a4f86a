// The button container's tile: clicks on its body toggle the selection,
// clicks on its icons send their item codes, and the overlay state bits.
#include "button_container.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "bitmap.h"
#include "button.h"
#include "dc.h"
#include "control_helpers.h"
#include "gal.h"
#include "message.h"
#include "paint.h"
#include "text.h"
#include "support/gui_window_support.h"
#include "toolkit/window/window_internal.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"

namespace {

using Command = RecordedCommand;
std::vector<Command>& g_commands = RecordedCommands();

LPARAM Point(int x, int y) { return static_cast<LPARAM>((y << 16) | x); }

class ContainerBtsTest : public GuiSuiteTest {
protected:
    void SetUp() override {
        main_ = NewMainWindow("tiles", Rect{100, 100, 700, 500}, CommandRecorderProc);
        ASSERT_NE(main_, HWND_INVALID);
        ASSERT_TRUE(InitBitmap(HDC_SCREEN, 160, 120, 0, nullptr, &tile_));
        ASSERT_TRUE(InitBitmap(HDC_SCREEN, 100, 80, 0, nullptr, &picture_));
        std::memset(tile_.bmBits, 0x40, static_cast<size_t>(tile_.bmPitch) * tile_.bmHeight);
        std::memset(picture_.bmBits, 0x80, static_cast<size_t>(picture_.bmPitch) * picture_.bmHeight);
        Pump();
        g_commands.clear();
    }
    void TearDown() override {
        Pump();
        ASSERT_EQ(DestroyMainWindow(main_), 1);
        MainWindowThreadCleanup(main_);
        UnloadBitmap(&tile_);
        UnloadBitmap(&picture_);
    }
    // A 200 x 200 tile at (20, 20) of the main window.
    HWND Tile(DWORD exStyle = 0) {
        HWND t = mg_CreateWindowEx("containerbts", "camera 1", STYLE_VISIBLE | CBTS_TILE | BS_NOTIFY, exStyle, 9, 20, 20,
                                   200, 200, main_, reinterpret_cast<DWORD_PTR>(&picture_));
        EXPECT_NE(t, HWND_INVALID);
        SetWindowStateBitmap(t, &picture_, reinterpret_cast<uintptr_t>(&tile_), 1);
        return t;
    }
    void Pump() {
        MessageRecord msg;
        while (PeekMessageEx(&msg, main_, 0, 0, FALSE, PM_REMOVE)) mg_DispatchMessage(&msg);
    }
    void ClickAt(HWND t, int x, int y) {
        mg_SendMessage(t, MSG_LBUTTONDOWN, 0, Point(x, y));
        mg_SendMessage(t, MSG_LBUTTONUP, 0, Point(x, y));
        Pump();
    }
    // The notification codes and item commands, in order: codes as
    // themselves, items as their codes.
    std::vector<long> Seen(HWND t) const {
        std::vector<long> out;
        for (const Command& c : g_commands)
            out.push_back(static_cast<HWND>(c.lParam) == t ? static_cast<long>(c.wParam >> 16) : static_cast<long>(c.lParam));
        return out;
    }
    HWND main_ = HWND_INVALID;
    Bitmap tile_{};
    Bitmap picture_{};
};

TEST_F(ContainerBtsTest, BodyClickTogglesTheSelection) {
    HWND t = Tile();
    ClickAt(t, 100, 150);
    EXPECT_EQ(mg_SendMessage(t, BUTTON_GETCHECK, 0, 0), CBTS_SELECTED);
    EXPECT_EQ(Seen(t), (std::vector<long>{BUTTON_N_PUSHED, BUTTON_N_UNPUSHED, BUTTON_N_CLICKED}));
    ClickAt(t, 100, 150);
    EXPECT_EQ(mg_SendMessage(t, BUTTON_GETCHECK, 0, 0), 0);
}

TEST_F(ContainerBtsTest, IconsSendTheirItems) {
    HWND t = Tile();
    EXPECT_EQ(mg_SendMessage(t, BUTTON_SETSTATE, 1, CBTS_SHOWPLAY | CBTS_SHOWLOCKED), 0);
    EXPECT_EQ(mg_SendMessage(t, BUTTON_GETSTATE, 0, 0), static_cast<LRESULT>(CBTS_SHOWPLAY | CBTS_SHOWLOCKED));
    Pump();  // paints the overlays
    g_commands.clear();
    // The play icon (16 x 16, centred): its item, no click, the selection left alone.
    ClickAt(t, 100, 62);
    EXPECT_EQ(Seen(t), (std::vector<long>{BUTTON_N_PUSHED, BUTTON_N_UNPUSHED, CBTS_ITEM_PLAY}));
    EXPECT_EQ(g_commands.back().wParam, 9u);
    EXPECT_EQ(mg_SendMessage(t, BUTTON_GETCHECK, 0, 0), 0);
    // The locked icon: its item, then the click.
    g_commands.clear();
    ClickAt(t, 190, 5);
    EXPECT_EQ(Seen(t), (std::vector<long>{BUTTON_N_PUSHED, CBTS_ITEM_LOCKED, BUTTON_N_UNPUSHED, BUTTON_N_CLICKED}));
    EXPECT_EQ(mg_SendMessage(t, BUTTON_GETCHECK, 0, 0), 0);
    mg_SendMessage(t, BUTTON_SETSTATE, 0, CBTS_SHOWPLAY);
    EXPECT_EQ(mg_SendMessage(t, BUTTON_GETSTATE, 0, 0) & (CBTS_SHOWPLAY | CBTS_SHOWLOCKED), CBTS_SHOWLOCKED);
}

TEST_F(ContainerBtsTest, CameraBarAnswersEvenWithoutItsStateBit) {
    // The press focuses the tile, and a focused tile with the camera bar
    // style answers at the bar's icons.
    HWND t = Tile(CBTS_EX_CAMERABAR);
    const struct {
        int x;
        long item;
    } icons[] = {{115, CBTS_ITEM_UPGRADE}, {145, CBTS_ITEM_DELETE}, {175, CBTS_ITEM_EDIT}};  // 20 wide each
    for (const auto& i : icons) {
        ClickAt(t, i.x, 94);
        EXPECT_EQ(Seen(t).back(), i.item) << i.x;
    }
    EXPECT_EQ(mg_SendMessage(t, BUTTON_GETCHECK, 0, 0), 0);
    ClickAt(t, 55, 150);  // below the bar: the body
    EXPECT_EQ(mg_SendMessage(t, BUTTON_GETCHECK, 0, 0), CBTS_SELECTED);
}

TEST_F(ContainerBtsTest, CameraBarLetsTheTileShowThrough) {
    HWND t = Tile(CBTS_EX_CAMERABAR);
    mg_SendMessage(t, BUTTON_SETSTATE, 1, CBTS_SHOWCAMBAR);
    auto at = [&](int x, int y) {
        mg_InvalidateRect(t, nullptr, TRUE);
        Pump();
        mg_ClientToScreen(t, &x, &y);
        return ScreenAt(x, y);
    };
    // The tile (160 x 120) at the top, the picture (100 x 80) centred on it at
    // (50, 20); the bar is 42 high and ends a tile height below the picture's
    // top: y 98 to 140 across x 50 to 150. (52, 101) is tile under the bar.
    const uint32_t tile = at(52, 101);
    mg_SendMessage(t, MSG_SETFOCUS, 0, 0);
    const uint32_t barred = at(52, 101);
    const uint32_t opaque = GalRGB2Pixel(g_ScreenSurface->format, 68, 69, 84);
    EXPECT_NE(barred, tile);
    EXPECT_NE(barred, opaque) << "the bar is drawn opaque";
    uint8_t r, g, b, tr, tg, tb;
    GalPixel2RGB(g_ScreenSurface->format, barred, &r, &g, &b);
    GalPixel2RGB(g_ScreenSurface->format, tile, &tr, &tg, &tb);
    // 177/255 of the bar's colour over the rest of the tile's.
    EXPECT_NEAR(r, (68 * 177 + tr * 78) / 255, 3);
    EXPECT_NEAR(b, (84 * 177 + tb * 78) / 255, 3);
    (void)g;
    (void)tg;
    mg_DestroyWindow(t);
}

TEST_F(ContainerBtsTest, SizingTakesTheProposedRectangleAndAnswersZero) {
    HWND t = Tile();
    for (UINT message : {MSG_SIZECHANGING, MSG_CALCCLIENTRECT}) {
        const Rect proposed{3, 4, 150, 90};
        Rect result{0, 0, 0, 0};
        EXPECT_EQ(mg_SendMessage(t, message, reinterpret_cast<WPARAM>(&proposed), reinterpret_cast<LPARAM>(&result)), 0)
            << message;
        EXPECT_EQ(result.left, 3);
        EXPECT_EQ(result.top, 4);
        EXPECT_EQ(result.right, 150);
        EXPECT_EQ(result.bottom, 90);
    }
    mg_DestroyWindow(t);
}

TEST_F(ContainerBtsTest, KeysClickWithoutSelecting) {
    HWND t = Tile();
    mg_SendMessage(t, MSG_KEYDOWN, 28, 0);
    mg_SendMessage(t, MSG_KEYUP, 28, 0);
    Pump();
    EXPECT_EQ(Seen(t), (std::vector<long>{BUTTON_N_PUSHED, BUTTON_N_CLICKED, BUTTON_N_UNPUSHED}));
    EXPECT_EQ(mg_SendMessage(t, BUTTON_GETCHECK, 0, 0), 0);
    EXPECT_EQ(mg_SendMessage(t, MSG_GETDLGCODE, 0, 0), 0);
    // A disabled tile keeps its selection.
    mg_SendMessage(t, MSG_ENABLE, 0, 0);
    mg_SendMessage(t, BUTTON_SETCHECK, CBTS_SELECTED, 0);
    EXPECT_EQ(mg_SendMessage(t, BUTTON_GETCHECK, 0, 0), 0);
}

TEST_F(ContainerBtsTest, SelectionOverlayCoversThePicture) {
    Bitmap overlay{};
    ASSERT_TRUE(InitBitmap(HDC_SCREEN, 20, 20, 0, nullptr, &overlay));
    std::memset(overlay.bmBits, 0xC0, static_cast<size_t>(overlay.bmPitch) * overlay.bmHeight);
    HWND t = Tile(CBTS_EX_SELOVERLAY);
    SetWindowSelectionImage(t, &overlay);
    EXPECT_EQ(GetWindowSelectionImage(t), &overlay);
    // The picture (100 x 80) sits centred on the tile (160 x 120) at (50, 20).
    auto at = [&](int x, int y) {
        mg_InvalidateRect(t, nullptr, TRUE);
        Pump();
        mg_ClientToScreen(t, &x, &y);
        return ScreenAt(x, y);
    };
    const uint32_t picture = at(55, 25), inside = at(120, 80), tile = at(25, 5);
    EXPECT_NE(picture, tile);
    mg_SendMessage(t, BUTTON_SETCHECK, CBTS_SELECTED, 0);
    const uint32_t selected = at(55, 25);
    EXPECT_NE(selected, picture);
    EXPECT_EQ(at(120, 80), inside);  // the rest of the picture stays
    // Focused and selected: the overlay replaces the picture.
    mg_SendMessage(t, MSG_SETFOCUS, 0, 0);
    EXPECT_EQ(at(55, 25), selected);
    EXPECT_EQ(at(120, 80), tile);
    mg_SendMessage(t, MSG_KILLFOCUS, 0, 0);
    mg_SendMessage(t, BUTTON_SETCHECK, 0, 0);
    EXPECT_EQ(at(55, 25), picture);
    mg_DestroyWindow(t);
    UnloadBitmap(&overlay);
}

// A caption too wide for two lines breaks at its blanks into as many lines
// as the place under the picture holds; where that place holds two lines
// only, the second is cut as before.
std::vector<std::string> g_cut;
void NoteCut(HWND, const char* text, int len, int, int) { g_cut.emplace_back(text, static_cast<size_t>(len)); }

TEST_F(ContainerBtsTest, LongCaptionTakesTheLinesItsPlaceHolds) {
    HWND t = Tile();  // the caption's place: 200 wide, under the 120-pixel tile
    const HDC dc = GetClientDC(t);
    LogFont* old = SelectCtrlFontByStyle(t, dc);
    const int lineHeight = GetFontHeight(dc);
    std::string caption = "D16";
    for (int n = 0;; n++) {
        Size size{};
        GetTextExtent(dc, caption.c_str(), -1, &size);
        if (size.cx > 2 * 200 + 40) break;
        caption += n % 2 ? " 23:59:59" : " 2026-12-31";
    }
    if (old) SelectFont(dc, old);
    mg_ReleaseDC(dc);
    const int tall = 320;
    const int low = 122 + 2 + 2 * lineHeight + lineHeight / 2;
    // The same caption again in another place, and another caption in the
    // same place: each is broken anew.
    const struct {
        int height;
        std::string caption;
        bool cut;
    } cases[] = {{tall, caption, false}, {low, caption, true}, {low, "D16 2026-12-31", false}, {low, caption, true}};
    ASSERT_LE(6 * lineHeight, tall - 122) << "the case needs a place of six lines";
    for (const auto& c : cases) {
        mg_MoveWindow(t, 20, 20, 200, c.height, FALSE);
        mg_SetWindowText(t, c.caption.c_str());
        g_cut.clear();
        const TextOmittedHook before = SetTextOmittedHook(NoteCut);
        mg_InvalidateRect(t, nullptr, TRUE);
        UpdateWindowNow(t);
        SetTextOmittedHook(before);
        EXPECT_EQ(!g_cut.empty(), c.cut) << c.height << ": " << c.caption;
    }
    mg_DestroyWindow(t);
}

// A tile out of sight (outside its parent's client area) lets go of its
// invalid part as a paint does; brought into view it paints its picture.
TEST_F(ContainerBtsTest, TileOutOfSightLetsGoOfItsPaintAndDrawsInView) {
    const HWND strip = mg_CreateWindowEx("static", "", STYLE_VISIBLE, 0, 30, 20, 20, 400, 100, main_, 0);
    ASSERT_NE(strip, HWND_INVALID);
    const HWND t = mg_CreateWindowEx("containerbts", "camera 1", STYLE_VISIBLE | CBTS_TILE, 0, 9, 20, 150, 200, 200,
                                     strip, reinterpret_cast<DWORD_PTR>(&picture_));
    ASSERT_NE(t, HWND_INVALID);
    // Opaque as a result grid's tiles: a tile face for the focus as well,
    // settled by the caption.
    SetWindowStateBitmap(t, &picture_, reinterpret_cast<uintptr_t>(&tile_), 1);
    SetWindowStateBitmap(t, &picture_, reinterpret_cast<uintptr_t>(&tile_), 2);
    mg_SetWindowText(t, "camera 2");
    ASSERT_FALSE(GetWindowExStyle(t) & EXSTYLE_TRANSPARENT);
    Pump();
    auto paintLeavesNothing = [&](const char* step) {
        mg_InvalidateRect(t, nullptr, TRUE);
        // A paint that left its region would be asked again and again.
        MessageRecord msg;
        for (int n = 0; n < 100 && PeekMessageEx(&msg, main_, 0, 0, FALSE, PM_REMOVE); n++) mg_DispatchMessage(&msg);
        Rect left{1, 1, 2, 2};
        EXPECT_TRUE(mg_GetUpdateRect(t, &left));
        EXPECT_TRUE(mg_IsRectEmpty(&left)) << step;
    };
    paintLeavesNothing("below the strip");
    mg_MoveWindow(t, 20, 0, 200, 200, FALSE);
    paintLeavesNothing("in view");
    // The picture (100 x 80) sits centred on the tile (160 x 120) at (50, 20).
    int x = 55, y = 25, tx = 25, ty = 5;
    mg_ClientToScreen(t, &x, &y);
    mg_ClientToScreen(t, &tx, &ty);
    auto first = [](const Bitmap& b) {
        uint32_t v = 0;
        std::memcpy(&v, b.bmBits, b.bmBytesPerPixel);
        return v;
    };
    EXPECT_EQ(ScreenAt(x, y), first(picture_));
    EXPECT_EQ(ScreenAt(tx, ty), first(tile_));
    mg_DestroyWindow(strip);
}

}  // namespace
