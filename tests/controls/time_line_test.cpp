/*
 * Drives the track bar in its time line style through window messages and checks the time, scale,
 * cut range, track rows and labels that come out. Most tests build a bar with MakeLine, set a
 * cursor time, send the messages under test and then read the result through query messages, the
 * control's data or the notices the suite has recorded. The notices pile up across calls, so a
 * test clears them before the step it wants to judge. The label test instead collects what is
 * drawn through a text hook into a global list.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "dc.h"
#include "element_colors.h"
#include "message.h"
#include "text.h"
#include "support/spins_gui_suite.h"
#include "trackbar.h"
#include "window_attributes.h"

namespace {

// The value is unsigned, so offsets are added to it modulo 2^32; a negative offset still gives the
// earlier time.
constexpr uint32_t kNoon = 1709294400u;  // 2024-03-01 12:00:00 UTC

class TimeLineTest : public SpinsGuiSuite {
protected:
    // The default width of 727 pixels is what the expected spans and drag distances are worked out
    // from. The bar gets id 31, which comes back in its notices. Setting the scale sends a notice
    // of its own, so the list is emptied before the test starts.
    static HWND MakeLine(int w = 727) {
        HWND line = Make(TRACKBAR_CLASS, TBS_TIMELINE | TBS_NOTIFY, 0, 500, w, 80, 31);
        if (line != HWND_INVALID) mg_SendMessage(line, TRACKBAR_SETSCALE, 3, 0);
        notices().clear();
        return line;
    }
    static TrackBarData* Data(HWND line) { return GetTrackBarData(line); }
    static void SetTime(HWND line, uint32_t t) { mg_SendMessage(line, TRACKBAR_SETTIME, 0, static_cast<LPARAM>(t)); }
    // The moves and the release of a drag are sent in screen coordinates, while the press is sent
    // in client coordinates. x and y are copies that mg_ClientToScreen changes in place.
    static LPARAM ScreenPoint(HWND line, int x, int y) {
        mg_ClientToScreen(line, &x, &y);
        return Point(x, y);
    }
};

TEST_F(TimeLineTest, ScaleStretchesTheSpanOverTheBar) {
    HWND line = MakeLine();
    ASSERT_NE(line, HWND_INVALID);
    const TrackBarData* d = Data(line);
    // At scale 3 a tick of 12 pixels stands for 60 seconds, so a pixel is 5 seconds (5000 ms) and
    // the view spans 727 * 5 = 3635 seconds.
    EXPECT_EQ(d->tickPixels, 12);
    EXPECT_EQ(d->tickSeconds, 60);
    EXPECT_EQ(d->pixelMillis, 5000);
    EXPECT_EQ(d->viewSpan, 3635);
    SetTime(line, kNoon);
    int64_t from = 0, to = 0;
    mg_SendMessage(line, TRACKBAR_GETVIEWRANGE, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    // The cursor time sits in the middle. 3635 / 2 is cut to 1817 on both sides, so the reported
    // range is 3634 seconds long.
    EXPECT_EQ(from, kNoon - 3635 / 2);
    EXPECT_EQ(to, kNoon + 3635 / 2);
    // Drops the notices of SetTime, so that the comparison below sees only those of the two scale
    // messages.
    notices().clear();
    mg_SendMessage(line, TRACKBAR_SETSCALE, 16, 0);  // ignored
    EXPECT_EQ(mg_SendMessage(line, TRACKBAR_GETZOOM, 0, 0), 3);
    mg_SendMessage(line, TRACKBAR_SETSCALE, 15, 0);
    EXPECT_EQ(mg_SendMessage(line, TRACKBAR_GETZOOM, 0, 0), 15);
    // One notice for two messages: the refused scale 16 reported nothing.
    EXPECT_EQ(notices(), (std::vector<SpinsNotice>{{31, TRACKBAR_N_ZOOMED, 0}}));
    mg_DestroyWindow(line);
}

TEST_F(TimeLineTest, SmallMovesRepaintOnlyTheLabels) {
    HWND line = MakeLine();
    ASSERT_NE(line, HWND_INVALID);
    SetTime(line, kNoon);
    // The first time set on a new bar changes the value and moves the view, so both notices come,
    // in this order.
    EXPECT_EQ(codes(), (std::vector<int>{TRACKBAR_N_CHANGED, TRACKBAR_N_VIEWMOVED}));
    EXPECT_STREQ(Data(line)->cursorText, "12:00:00");
    EXPECT_STREQ(Data(line)->dateText, "2024-03-01");
    notices().clear();
    SetTime(line, kNoon);  // the same time: nothing
    EXPECT_TRUE(notices().empty());
    SetTime(line, kNoon + 3);  // less than a pixel of time (3635 / 727 = 5 s)
    EXPECT_EQ(codes(), (std::vector<int>{TRACKBAR_N_CHANGED}));
    notices().clear();
    // This is 7 seconds past the last time, more than the 5 seconds of a pixel, so the view moves
    // as well.
    SetTime(line, kNoon + 10);
    EXPECT_EQ(codes(), (std::vector<int>{TRACKBAR_N_CHANGED, TRACKBAR_N_VIEWMOVED}));
    int64_t t = 0;
    mg_SendMessage(line, TRACKBAR_GETTIME, 0, reinterpret_cast<LPARAM>(&t));
    EXPECT_EQ(t, kNoon + 10);
    // Pixel 363 is the middle of the bar and maps back to exactly the cursor time.
    EXPECT_EQ(static_cast<uint32_t>(mg_SendMessage(line, TRACKBAR_POSTOTIME, 727 / 2, 0)), kNoon + 10);
    mg_DestroyWindow(line);
}

TEST_F(TimeLineTest, RulerDragActsOnEveryEighthMove) {
    HWND line = MakeLine();
    ASSERT_NE(line, HWND_INVALID);
    SetTime(line, kNoon);
    notices().clear();
    mg_SendMessage(line, MSG_LBUTTONDOWN, 1, Point(300, 40));
    // Seven moves of one pixel each leave the time alone; the eighth applies the whole distance
    // from the press at once.
    for (int k = 1; k <= 7; k++) mg_SendMessage(line, MSG_MOUSEMOVE, 1, ScreenPoint(line, 300 + k, 40));
    EXPECT_EQ(Data(line)->cursorTime, kNoon);
    mg_SendMessage(line, MSG_MOUSEMOVE, 1, ScreenPoint(line, 308, 40));
    // Dragging right goes back in time. -28800 / 727 is cut towards zero to -39, so the cursor
    // lands 39 seconds before noon. The division is done in int, before the unsigned kNoon joins
    // in.
    EXPECT_EQ(Data(line)->cursorTime, kNoon + (-8 * 3600) / 727);
    mg_SendMessage(line, MSG_LBUTTONUP, 0, ScreenPoint(line, 308, 40));
    const std::vector<int> seen = codes();
    ASSERT_FALSE(seen.empty());
    // Other notices may come between press and release, so only the two ends and the number of
    // drag notices are fixed.
    EXPECT_EQ(seen.front(), TRACKBAR_N_PRESSED);
    EXPECT_EQ(seen.back(), TRACKBAR_N_RELEASED);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), TRACKBAR_N_DRAGGED), 1);
    // The release must also give up the mouse capture, or later mouse messages would still go to
    // the bar.
    EXPECT_NE(mg_GetCapture(), line);
    mg_DestroyWindow(line);
}

TEST_F(TimeLineTest, CutRange) {
    HWND line = MakeLine();
    ASSERT_NE(line, HWND_INVALID);
    SetTime(line, kNoon);
    mg_SendMessage(line, TRACKBAR_SETCUTMODE, 0, 1);
    int64_t start = 0, end = 0;
    auto range = [&] {
        mg_SendMessage(line, TRACKBAR_GETCUTRANGE, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    };
    range();
    // Switching cut mode on puts the markers 900 seconds to either side of the cursor time.
    EXPECT_EQ(start, kNoon - 900);
    EXPECT_EQ(end, kNoon + 900);
    SetTime(line, kNoon + 100);
    mg_SendMessage(line, TRACKBAR_SETCUTMODE, 0, 1);  // already on: markers stay
    range();
    // Placing the markers anew would have given kNoon - 800, as the cursor is now 100 seconds
    // further on.
    EXPECT_EQ(start, kNoon - 900);
    // A range longer than the view switches to the smallest scale that holds it.
    mg_SendMessage(line, TRACKBAR_SETCUTRANGE, kNoon - 3000, kNoon + 3000);
    // 6000 seconds don't fit into the 3635 of scale 3, so the bar goes one scale up.
    EXPECT_EQ(mg_SendMessage(line, TRACKBAR_GETZOOM, 0, 0), 4);
    // The start is 1 because 0 means "keep the start". The range covers decades, and the scale
    // ends at 15, the highest one accepted.
    mg_SendMessage(line, TRACKBAR_SETCUTRANGE, 1, kNoon + 40 * 86400);
    EXPECT_EQ(mg_SendMessage(line, TRACKBAR_GETZOOM, 0, 0), 15);
    // (0, end) keeps the start; an end before the start pulls the start onto it.
    mg_SendMessage(line, TRACKBAR_SETCUTRANGE, kNoon - 100, kNoon + 100);
    mg_SendMessage(line, TRACKBAR_SETCUTRANGE, 0, kNoon + 50);
    range();
    EXPECT_EQ(start, kNoon - 100);
    EXPECT_EQ(end, kNoon + 50);
    mg_SendMessage(line, TRACKBAR_SETCUTRANGE, 0, kNoon - 200);
    range();
    EXPECT_EQ(start, kNoon - 200);
    EXPECT_EQ(end, kNoon - 200);
    int mode = 0;
    mg_SendMessage(line, TRACKBAR_GETCUTMODE, 0, reinterpret_cast<LPARAM>(&mode));
    EXPECT_EQ(mode, 1);
    mg_DestroyWindow(line);
}

TEST_F(TimeLineTest, TrackRowsSitAboveTheTicks) {
    HWND line = MakeLine();
    ASSERT_NE(line, HWND_INVALID);
    Rect row1{}, row2{};
    mg_SendMessage(line, TRACKBAR_GETTRACKROWS, reinterpret_cast<WPARAM>(&row1), reinterpret_cast<LPARAM>(&row2));
    EXPECT_EQ(row1.left, 0);
    EXPECT_EQ(row1.right, 727);
    // The rows are 7 pixels high with 2 pixels between them, so the second starts 9 pixels below
    // the top of the first.
    EXPECT_EQ(row1.bottom - row1.top, 7);
    EXPECT_EQ(row2.top, row1.bottom + 2);
    mg_DestroyWindow(line);
}

TEST_F(TimeLineTest, PaintsWithCutMarkersAcrossMidnight) {
    HWND line = Make(TRACKBAR_CLASS, TBS_TIMELINE | 0x08000000, 0, 500, 727, 80, 31);
    ASSERT_NE(line, HWND_INVALID);
    // Scale 0 is painted without cut markers, the other three with them.
    for (int scale : {0, 3, 10, 15}) {
        mg_SendMessage(line, TRACKBAR_SETSCALE, scale, 0);
        // At scale 3 the view starts 1817 seconds earlier, at 23:30:43 of the day before, so the
        // ticks cross a change of date. No picture is compared; the test only needs the painting
        // to finish.
        SetTime(line, 1709251200u + 60);  // just after midnight
        mg_SendMessage(line, TRACKBAR_SETCUTMODE, 0, scale != 0);
        mg_InvalidateRect(line, nullptr, TRUE);
        Pump();
    }
    mg_SendMessage(line, TRACKBAR_SETSCALE, 0, 0);
    SetTime(line, 100);  // ticks before 1970
    mg_InvalidateRect(line, nullptr, TRUE);
    Pump();
    mg_DestroyWindow(line);
}

// The major ticks' labels: as many as fit, never one over another and
// never past the bar's ends (a label that would pass an end moves inside,
// or is left out where it would then meet its neighbour); the label under
// the cursor's line is drawn, the date at midnight included; they keep
// element colour 49 on a disabled bar. At one hour a major tick comes every
// 60 pixels of the 727-pixel bar, at one day too: as many labels as the
// font's width lets stand apart; on a narrower bar fewer.
struct LabelRun {
    // In screen coordinates, which is why the test compares it with the bar's corner after
    // mg_ClientToScreen.
    Rect box;
    DWORD colour;
};
// Lives outside the test because the hook is a lambda without captures and can reach only globals.
std::vector<LabelRun> g_runs;
TEST_F(TimeLineTest, MajorTicksGetLabelsThatFitTheBarAndKeepApart) {
    struct Case {
        int width, scale;
        uint32_t time;
        bool disabled;
        // Bounds instead of one number, since the font's width decides how many labels fit. With a
        // tick every 60 pixels, 727 pixels hold at most 13.
        int fewest, most;
    };
    const Case cases[] = {
        {727, 3, kNoon, false, 5, 13},
        {727, 10, 1709251200u + 60, false, 5, 13},
        {727, 10, 1709251200u + 60, true, 5, 13},
        {300, 3, kNoon, false, 2, 4},
        {300, 10, 1709251200u + 60, false, 2, 4},
    };
    // Records the box and the text colour of each text that really drew something; the earlier
    // hook is kept for the end of the test.
    const TextDrawnHook before = SetTextDrawnHook([](const DeviceContext* dc, const Rect* box, int drawn) {
        if (drawn) g_runs.push_back({*box, static_cast<DWORD>(dc->attrs[DC_ATTR_TEXT_COLOR])});
    });
    for (const Case& c : cases) {
        SCOPED_TRACE("width " + std::to_string(c.width) + " scale " + std::to_string(c.scale) +
                     (c.disabled ? " disabled" : ""));
        HWND line = Make(TRACKBAR_CLASS, TBS_TIMELINE | 0x08000000, 0, 500, c.width, 80, 31);
        ASSERT_NE(line, HWND_INVALID);
        int left = 0, top = 0;
        mg_ClientToScreen(line, &left, &top);
        mg_EnableWindow(line, !c.disabled);
        mg_SendMessage(line, TRACKBAR_SETSCALE, c.scale, 0);
        SetTime(line, c.time);
        // Texts drawn while the bar was being set up don't count, only those of the repaint below.
        g_runs.clear();
        mg_InvalidateRect(line, nullptr, TRUE);
        Pump();
        std::vector<LabelRun> labels;
        for (const LabelRun& run : g_runs)
            if (run.box.top > top + 2) labels.push_back(run);  // the cursor's time and date sit at the top
        // The neighbour check needs the labels from left to right, whatever order they were drawn
        // in.
        std::sort(labels.begin(), labels.end(), [](const LabelRun& a, const LabelRun& b) { return a.box.left < b.box.left; });
        EXPECT_GE(static_cast<int>(labels.size()), c.fewest);
        EXPECT_LE(static_cast<int>(labels.size()), c.most);
        for (size_t i = 0; i < labels.size(); i++) {
            EXPECT_GE(labels[i].box.left, left) << "a label past the bar's left end";
            EXPECT_LE(labels[i].box.right, left + c.width) << "a label past the bar's right end";
            if (i) {
                EXPECT_LT(labels[i - 1].box.right, labels[i].box.left) << "two labels over each other";
            }
            // Asked of the disabled bar too, so its labels must not turn to a disabled colour.
            EXPECT_EQ(labels[i].colour, GetWindowElementColorEx(line, WEC_FGC_TIMETAGTRACK_NORMAL));
        }
        // The cursor's line is at the middle. The times are noon or one minute past midnight, and
        // at the one-day scale a minute is less than a pixel, so a major tick lies there.
        const int middle = left + c.width / 2;
        EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [&](const LabelRun& r) {
            return r.box.left < middle && r.box.right > middle;
        })) << "no label under the cursor";
        mg_DestroyWindow(line);
    }
    // Puts the earlier hook back, so that later tests don't add to g_runs.
    SetTextDrawnHook(before);
}

}  // namespace
