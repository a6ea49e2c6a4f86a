// The heat map page reached through the smart analysis page's tree: the
// picture's place, "calculate" with the query it sends, the back end's JPEG
// decoded and drawn scaled over the picture, the answers that leave the
// picture empty, and what drops the picture or leaves it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/events/heatmap_page.h"
#include "app/kit/tab_head.h"
#include "bitmap.h"
#include "combobox.h"
#include "dc.h"
#include "events/smartanalysis_suite.h"
#include "memdc.h"
#include "paint.h"
#include "support/backend_fixture.h"
#include "window.h"
#include "window_attributes.h"

namespace {

class HeatmapPageTest : public SmartAnalysisSuite {
protected:
    static HWND Heatmap(HWND frame) {
        const HWND tree = Tree(frame);
        const LRESULT node = mg_SendMessage(tree, TREEVIEW_FINDITEM, 0, reinterpret_cast<LPARAM>("Heat map"));
        mg_SendMessage(tree, TREEVIEW_SETSELECTED, static_cast<WPARAM>(node), 0);
        Pump();
        return Page(frame, SMARTANALYSIS_PAGE_HEATMAP);
    }
    // The colour at client point (x, y) of the page.
    static std::vector<int> Colour(HWND page, int x, int y) {
        uint8_t r = 0, g = 0, b = 0;
        const HDC dc = GetClientDC(page);
        GetPixelRGB(dc, x, y, &r, &g, &b);
        mg_ReleaseDC(dc);
        return {r, g, b};
    }
    static bool Near(const std::vector<int>& a, const std::vector<int>& b) {
        for (size_t i = 0; i < 3; i++)
            if (std::abs(a[i] - b[i]) > 24) return false;
        return true;
    }
};

TEST_F(HeatmapPageTest, CalculateDrawsTheBackEndsPictureScaledOverTheLivePicture) {
    FixtureBackend backend;
    backend.RecordSize(sc_gui_storage_read_has_info, 0, sizeof(HeatmapQuery));
    OnPage([&](HWND frame) {
        const HWND page = Heatmap(frame);
        ASSERT_TRUE(gui_window_valid(page));
        ASSERT_EQ(Shown(frame), SMARTANALYSIS_PAGE_HEATMAP);
        EXPECT_EQ(g_heatmap_page, page);
        const Rect pic = g_heatmap_picture_rect;
        ASSERT_GT(pic.right - pic.left, 0);
        ASSERT_GT(pic.bottom - pic.top, 0);
        int sx = pic.left, sy = pic.top;
        mg_ClientToScreen(page, &sx, &sy);
        EXPECT_EQ(sx % 8, 0) << "on the video layer's columns";
        EXPECT_EQ(sy % 2, 0);
        EXPECT_EQ(g_heatmap_report_type, 4);
        EXPECT_EQ(g_heatmap_channel, 1);
        EXPECT_EQ(g_heatmap_year, 2024) << "the device's date";
        EXPECT_EQ(g_heatmap_valid, 0);

        // A week, then calculate: the picture of camera 1's week.
        Command(page, HEATMAP_TYPE_WEEK, 0);
        EXPECT_EQ(g_heatmap_report_type, 3);
        EXPECT_EQ(backend.Calls(sc_gui_storage_read_has_info), 0u) << "a new type waits for calculate";
        Command(page, HEATMAP_CALCULATE, 0);
        const auto query = backend.LastInput<HeatmapQuery>(sc_gui_storage_read_has_info, 0);
        ASSERT_TRUE(query);
        const uint32_t expected[7] = {0, 1, 3, 124, 4, 14, 2};
        for (int i = 0; i < 7; i++) EXPECT_EQ(query->word[i], expected[i]) << "word " << i;
        EXPECT_EQ(backend.LastArg(sc_gui_storage_read_has_info, 3)->number, HEAT_INFO_MAX);
        ASSERT_EQ(g_heatmap_valid, 1);
        EXPECT_EQ(g_heatmap_bitmap.bmWidth, 352u);
        EXPECT_EQ(g_heatmap_bitmap.bmHeight, 288u);
        Pump();
        // Red in the middle of the picture, blue at its edges: the whole
        // picture over the rectangle.
        const int cx = (pic.left + pic.right) / 2, cy = (pic.top + pic.bottom) / 2;
        EXPECT_TRUE(Near(Colour(page, cx, cy), {255, 85, 0}));
        EXPECT_TRUE(Near(Colour(page, pic.left + 1, pic.top + 1), {0, 0, 255}));
        EXPECT_TRUE(Near(Colour(page, pic.right - 2, pic.bottom - 2), {0, 0, 255}));

        // A new report type keeps the picture; a new camera drops it.
        Command(page, HEATMAP_TYPE_YEAR, 0);
        EXPECT_EQ(g_heatmap_valid, 1);
        mg_SendDlgItemMessage(page, HEATMAP_CHAN, COMBOBOX_SETSELECTED, 4, 0);
        Command(page, HEATMAP_CHAN, COMBOBOX_N_SELECTED);
        EXPECT_EQ(g_heatmap_channel, 4);
        EXPECT_EQ(g_heatmap_valid, 0);
        EXPECT_EQ(g_heatmap_bitmap.bmBits, nullptr);
    });
}

// The report types are the table's picture buttons, worn as a row of tabs:
// the period the next calculation takes (the day as the page opens) is the
// chosen one, disabled while it is the current choice, and follows a click.
// The page under them is the side bars' white, not the title's band.
TEST_F(HeatmapPageTest, TheReportTypesAreTabsOnThePagesWhiteTheCurrentOneChosen) {
    FixtureBackend backend;
    OnPage([&](HWND frame) {
        const HWND page = Heatmap(frame);
        ASSERT_TRUE(gui_window_valid(page));
        const int kTypes[] = {HEATMAP_TYPE_DAY, HEATMAP_TYPE_WEEK, HEATMAP_TYPE_MONTH, HEATMAP_TYPE_YEAR};
        for (int id : kTypes) {
            const HWND button = mg_GetDlgItem(page, id);
            EXPECT_EQ(GetWindowStyle(button) & ~STYLE_DISABLED, 0x4800006Au) << id;
            EXPECT_TRUE(gui_tab_head_is(button)) << id;
            EXPECT_EQ(mg_IsWindowEnabled(button), id != HEATMAP_TYPE_DAY) << id;
            const auto* picture = reinterpret_cast<const Bitmap*>(GetWindowAdditionalData(button));
            ASSERT_NE(picture, nullptr) << id;
            EXPECT_GT(picture->bmWidth, 0u) << id;
        }
        Command(page, HEATMAP_TYPE_MONTH, 0);
        for (int id : kTypes) EXPECT_EQ(mg_IsWindowEnabled(mg_GetDlgItem(page, id)), id != HEATMAP_TYPE_MONTH) << id;
        // The picture's clear top rows show what lies under the button.
        Rect r{};
        mg_GetWindowRect(mg_GetDlgItem(page, HEATMAP_TYPE_DAY), &r);
        mg_UpdateWindow(page, TRUE);
        Pump();
        EXPECT_TRUE(Near(Colour(page, (r.left + r.right) / 2, r.top), {255, 255, 255}));
    });
}

// -3 also means the data is there; any other answer, nothing, a size past
// the buffer or bytes that are no picture leave the picture empty.
TEST_F(HeatmapPageTest, AnswersWithoutAPictureLeaveItEmpty) {
    const struct {
        const char* what;
        int result;
        int size;  // -1: the back end's own
        const char* bytes;
        int valid;
    } cases[] = {
        {"data there", -3, -1, nullptr, 1},
        {"refused", -1, -1, nullptr, 0},
        {"no bytes", 0, 0, nullptr, 0},
        {"past the buffer", 0, HEAT_INFO_MAX + 1, nullptr, 0},
        {"not a picture", 0, 8, "GIF89a..", 0},
        {"a broken picture", 0, 8, "\xFF\xD8\xFF\xE0\0\0\0\0", 0},
    };
    FixtureBackend backend;
    OnPage([&](HWND frame) {
        const HWND page = Heatmap(frame);
        ASSERT_TRUE(gui_window_valid(page));
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            backend.Restore(sc_gui_storage_read_has_info);
            if (c.size >= 0) {
                backend.Override(sc_gui_storage_read_has_info, [&c](const void*, void* dest, int32_t* count, int32_t) {
                    if (c.bytes) std::memcpy(dest, c.bytes, 8);
                    *count = c.size;
                    return c.result;
                });
            } else {
                backend.SetResult(sc_gui_storage_read_has_info, c.result);
            }
            Command(page, HEATMAP_CALCULATE, 0);
            EXPECT_EQ(g_heatmap_valid, c.valid);
            if (!c.valid) {
                EXPECT_EQ(g_heatmap_bitmap.bmBits, nullptr);
            }
        }
    });
}

}  // namespace
