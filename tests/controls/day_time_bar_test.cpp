/*
 * Exercises the trackbar in its day styles, where positions stand for times of day and a zoom
 * level from 0 to 4 shows 24 hours, 6 hours, 2 hours, 1 hour or 30 minutes. The tests drive the
 * bar by messages, then compare its replies, its internal data and the notices sent to the parent.
 * Since moving the cursor or the window can itself send notices, a test empties the list just
 * before the step it measures. The last test also counts the labels drawn, by way of a text hook.
 */
#include <cstring>
#include <vector>

#include "dc.h"
#include "element_colors.h"
#include "message.h"
#include "support/spins_gui_suite.h"
#include "text.h"
#include "trackbar.h"
#include "window_attributes.h"

namespace {

class DayTimeBarTest : public SpinsGuiSuite {
protected:
    static HWND MakeBar(DWORD style = TBS_DAYBAR | TBS_NOTIFY, int w = 730) {
        // The id 12 is what the zoom test expects as the sender in its notice.
        return Make(TRACKBAR_CLASS, style, 0, 300, w, 60, 12);
    }
    static TrackBarData* Data(HWND bar) { return GetTrackBarData(bar); }
    static void SetTime(HWND bar, const char* text) { mg_SendMessage(bar, TRACKBAR_SETTIME, reinterpret_cast<WPARAM>(text), 0); }
    static void SetTexts(HWND bar, const char* start, const char* end) {
        // Both texts travel as raw addresses in the message parameters, so they must stay valid
        // until the call returns.
        mg_SendMessage(bar, TRACKBAR_SETTEXT, reinterpret_cast<WPARAM>(start), reinterpret_cast<LPARAM>(end));
    }
};

TEST_F(DayTimeBarTest, RulerIsAWholeMultipleOf120Pixels) {
    HWND bar = MakeBar();
    ASSERT_NE(bar, HWND_INVALID);
    // "timebar_hour" of the tree is 2 pixels wide: half = ((730 - 2) mod 120) / 2 = 4.
    EXPECT_EQ(Data(bar)->min, 4);
    // The ruler is 720 pixels long, six times 120, so at full zoom one pixel is two minutes.
    EXPECT_EQ(Data(bar)->max, 724);
    EXPECT_EQ(Data(bar)->pos, 4);
    mg_DestroyWindow(bar);
}

TEST_F(DayTimeBarTest, PixelsAndTimes) {
    HWND bar = MakeBar();
    ASSERT_NE(bar, HWND_INVALID);
    const int min = Data(bar)->min;
    // 360 pixels of 120 seconds each make 43200 seconds, which is noon.
    EXPECT_EQ(mg_SendMessage(bar, TRACKBAR_POSTOTIME, min + 360, 0), 12 * 3600);
    // The right end gives the last second of the day, 86399 and not 86400, so the result stays
    // within one day.
    EXPECT_EQ(mg_SendMessage(bar, TRACKBAR_POSTOTIME, Data(bar)->max, 0), 86399);
    // Position 0 lies left of the ruler, which starts at 4, and counts as midnight.
    EXPECT_EQ(mg_SendMessage(bar, TRACKBAR_POSTOTIME, 0, 0), 0);
    const uint32_t noon = 1709294400u;  // 2024-03-01 12:00:00 UTC
    // Just the time of day matters: the timestamp modulo 86400 is 43200, half the ruler.
    EXPECT_EQ(mg_SendMessage(bar, TRACKBAR_TIMETOPOS, noon, 0), min + 360);
    mg_SendMessage(bar, TRACKBAR_SETPOS, min + 180, 0);
    char text[33];
    int seconds = 0;
    // The reply is 32, not the length of the eight characters written; the buffer has one byte
    // more than that.
    EXPECT_EQ(mg_SendMessage(bar, TRACKBAR_GETTIME, reinterpret_cast<WPARAM>(text), reinterpret_cast<LPARAM>(&seconds)), 32);
    EXPECT_STREQ(text, "06:00:00");
    EXPECT_EQ(seconds, 6 * 3600);
    mg_DestroyWindow(bar);
}

TEST_F(DayTimeBarTest, CrossingMidnightTellsTheParent) {
    // Made without TBS_NOTIFY: the change of day is reported all the same.
    HWND bar = MakeBar(TBS_DAYBAR);
    ASSERT_NE(bar, HWND_INVALID);
    SetTime(bar, "23:59:59");
    notices().clear();
    // A null text with zero beside it puts the cursor at the start of the day. Going there from
    // 23:59:59 counts as the next day, and the jump back below as the previous one.
    mg_SendMessage(bar, TRACKBAR_SETTIME, 0, 0);
    EXPECT_EQ(codes(), (std::vector<int>{TRACKBAR_N_NEXTDAY}));
    notices().clear();
    SetTime(bar, "23:59:59");
    EXPECT_EQ(codes(), (std::vector<int>{TRACKBAR_N_PREVDAY}));
    mg_DestroyWindow(bar);
}

TEST_F(DayTimeBarTest, CursorOutsideTheWindowMovesIt) {
    HWND bar = MakeBar();
    ASSERT_NE(bar, HWND_INVALID);
    SetTexts(bar, "10:00", "12:00");
    EXPECT_EQ(mg_SendMessage(bar, TRACKBAR_GETZOOM, 0, 0), 2);
    // Start and end are minutes of the day, and the cases run in order, each from the window the
    // last one left. 12:40 is minute 760, past the end at 720, so the window starts at the half
    // hour before it, 750. 09:10 is minute 550, before the start, so the window ends at the half
    // hour after it, 570. 08:00 is minute 480, already inside 450 to 570, so nothing moves and no
    // notice comes.
    struct Case {
        const char* time;
        int start, end;
        std::vector<int> codes;
    } cases[] = {
        {"12:40:00", 750, 870, {3, 2}},
        {"09:10:00", 450, 570, {3, 1}},
        {"08:00:00", 450, 570, {}},
    };
    for (const Case& c : cases) {
        notices().clear();
        SetTime(bar, c.time);
        int start = 0, end = 0;
        mg_SendMessage(bar, TRACKBAR_GETVIEWRANGE, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(start, c.start) << c.time;
        EXPECT_EQ(end, c.end) << c.time;
        EXPECT_EQ(codes(), c.codes) << c.time;
    }
    EXPECT_STREQ(Data(bar)->startText, "07:30");
    mg_DestroyWindow(bar);
}

TEST_F(DayTimeBarTest, ZoomCommandsStartTheWindowAtTheCursor) {
    HWND bar = MakeBar(TBS_DAYBAR | TBS_ZOOMRIGHT);
    ASSERT_NE(bar, HWND_INVALID);
    // The notice packs the window's end in the upper half and a start minute in the lower. For
    // 23:50, minute 1430, an hour would run past 1440, so the start is held at 1380. For 10:40 the
    // lower half keeps the cursor's own minute 640, while the window shown starts at the half
    // hour, 630.
    struct Case {
        const char* cursor;
        const char* start;
        const char* end;
        DWORD_PTR data;
    } cases[] = {
        {"23:50:00", "23:00", "24:00", 1440u << 16 | 1380},
        {"10:40:00", "10:30", "11:30", 690u << 16 | 640},
    };
    for (const Case& c : cases) {
        // Sets a two hour window around the cursor, which also brings the zoom back to level 2 so
        // that one step in gives 3 on each pass.
        SetTexts(bar, c.cursor[0] == '2' ? "22:00" : "10:00", c.cursor[0] == '2' ? "24:00" : "12:00");
        SetTime(bar, c.cursor);  // inside the window: it stays
        notices().clear();
        mg_SendMessage(bar, MSG_COMMAND, IDC_TRACKBAR_ZOOMIN, 0);
        EXPECT_EQ(mg_SendMessage(bar, TRACKBAR_GETZOOM, 0, 0), 3);
        EXPECT_STREQ(Data(bar)->startText, c.start);
        EXPECT_STREQ(Data(bar)->endText, c.end);
        // Asserted, not just expected, because the next line indexes the list.
        ASSERT_EQ(notices().size(), 1u);
        EXPECT_EQ(notices()[0], (SpinsNotice{12, TRACKBAR_N_ZOOMED, c.data}));
    }
    mg_DestroyWindow(bar);
}

TEST_F(DayTimeBarTest, ZoomStopsAtBothEnds) {
    HWND bar = MakeBar(TBS_DAYBAR | TBS_ZOOMLEFT);
    ASSERT_NE(bar, HWND_INVALID);
    const TrackBarData* d = Data(bar);
    ASSERT_NE(d->zoomInButton, 0u);
    ASSERT_NE(d->zoomOutButton, 0u);
    EXPECT_TRUE(mg_IsWindowEnabled(d->zoomInButton));
    EXPECT_FALSE(mg_IsWindowEnabled(d->zoomOutButton));
    // Four steps reach the closest level from 0; the other two must change nothing.
    for (int i = 0; i < 6; i++) mg_SendMessage(bar, MSG_COMMAND, IDC_TRACKBAR_ZOOMIN, 0);
    EXPECT_EQ(mg_SendMessage(bar, TRACKBAR_GETZOOM, 0, 0), 4);
    EXPECT_FALSE(mg_IsWindowEnabled(d->zoomInButton));
    EXPECT_TRUE(mg_IsWindowEnabled(d->zoomOutButton));
    for (int i = 0; i < 6; i++) mg_SendMessage(bar, MSG_COMMAND, IDC_TRACKBAR_ZOOMOUT, 0);
    EXPECT_EQ(mg_SendMessage(bar, TRACKBAR_GETZOOM, 0, 0), 0);
    EXPECT_TRUE(mg_IsWindowEnabled(d->zoomInButton));
    EXPECT_FALSE(mg_IsWindowEnabled(d->zoomOutButton));
    // A press on a zoom button is the button's, not the ruler's.
    Rect in;
    mg_GetWindowRect(d->zoomInButton, &in);
    // Copied because d points at the bar's live data, which a press on the ruler could change.
    const int pos = d->pos;
    mg_SendMessage(bar, MSG_LBUTTONDOWN, 1, Point(in.left + 1, in.top + 1));
    EXPECT_EQ(d->pos, pos);
    EXPECT_NE(mg_GetCapture(), bar);
    EXPECT_STREQ(Data(bar)->endText, "24:00");
    mg_DestroyWindow(bar);
}

TEST_F(DayTimeBarTest, TextsAndScales) {
    HWND bar = MakeBar();
    ASSERT_NE(bar, HWND_INVALID);
    // 45 minutes matches none of the zoom spans, so the level stays as it was, but the texts are
    // stored.
    mg_SendMessage(bar, TRACKBAR_SETTEXT, reinterpret_cast<WPARAM>("06:00"), reinterpret_cast<LPARAM>("06:45"));
    EXPECT_STREQ(Data(bar)->endText, "06:45");  // kept though refused
    EXPECT_EQ(mg_SendMessage(bar, TRACKBAR_SETTEXT, reinterpret_cast<WPARAM>("06:00"), reinterpret_cast<LPARAM>("06:45")), -1);
    EXPECT_EQ(mg_SendMessage(bar, TRACKBAR_GETZOOM, 0, 0), 0);
    // Bare hours are accepted as well: 6 to 12 is a span of six hours, level 1.
    EXPECT_EQ(mg_SendMessage(bar, TRACKBAR_SETTEXT, reinterpret_cast<WPARAM>("6"), reinterpret_cast<LPARAM>("12")), 0);
    EXPECT_EQ(mg_SendMessage(bar, TRACKBAR_GETZOOM, 0, 0), 1);
    mg_SendMessage(bar, TRACKBAR_SETSCALE, 45, 0);  // not a span
    EXPECT_EQ(mg_SendMessage(bar, TRACKBAR_GETZOOM, 0, 0), 1);
    mg_SendMessage(bar, TRACKBAR_SETSCALE, 30, 0);
    EXPECT_EQ(mg_SendMessage(bar, TRACKBAR_GETZOOM, 0, 0), 4);
    // A level out of range goes back to the whole day, not to the nearest valid level; the bar
    // stood at 4 before this.
    mg_SendMessage(bar, TRACKBAR_SETZOOM, 7, 0);
    EXPECT_EQ(mg_SendMessage(bar, TRACKBAR_GETZOOM, 0, 0), 0);
    mg_DestroyWindow(bar);
}

// Nothing is compared here: the test runs the paint code for each listed style at all five levels.
TEST_F(DayTimeBarTest, PaintsBothLayouts) {
    for (DWORD style : {TBS_DAYBAR, TBS_DAYBAR_TOP, TBS_DAYBAR | TBS_ZOOMLEFT, TBS_DAYBAR_TOP | TBS_ZOOMRIGHT}) {
        HWND bar = MakeBar(style | 0x08000000);
        ASSERT_NE(bar, HWND_INVALID);
        for (int zoom = 0; zoom < 5; zoom++) {
            mg_SendMessage(bar, TRACKBAR_SETZOOM, zoom, 0);
            mg_InvalidateRect(bar, nullptr, TRUE);
            Pump();
        }
        mg_DestroyWindow(bar);
    }
}

// Each zoom level labels every tick it names, however narrow the bar (the
// labels then touch), and a disabled bar keeps element colour 49 for them.
std::vector<DWORD> g_dayLabels;
TEST_F(DayTimeBarTest, LabelsEveryNamedTick) {
    HWND bar = MakeBar(TBS_DAYBAR | 0x08000000, 250);
    ASSERT_NE(bar, HWND_INVALID);
    // The hook captures nothing, so it collects into the global list. Calls that drew no text are
    // left out of the count.
    const TextDrawnHook before = SetTextDrawnHook([](const DeviceContext* dc, const Rect*, int drawn) {
        if (drawn) g_dayLabels.push_back(static_cast<DWORD>(dc->attrs[DC_ATTR_TEXT_COLOR]));
    });
    struct Case {
        const char *start, *end;
        bool disabled;
        int labels;  // the cursor's text is one more
    };
    // Both ends are labelled: 0 to 24 by the hour gives 25, two hours by the half hour gives 5,
    // and 30 minutes by the quarter gives 3.
    const Case cases[] = {{"0", "24", false, 25}, {"0", "24", true, 25}, {"06:00", "08:00", false, 5},
                          {"06:00", "06:30", true, 3}};
    for (const Case& c : cases) {
        mg_EnableWindow(bar, !c.disabled);
        SetTexts(bar, c.start, c.end);
        // Emptied after the texts are set and before the repaint, so that one paint is counted.
        g_dayLabels.clear();
        mg_InvalidateRect(bar, nullptr, TRUE);
        Pump();
        ASSERT_EQ(static_cast<int>(g_dayLabels.size()), c.labels + 1) << c.start << "-" << c.end;
        // Stops before the last entry, the cursor's text, whose colour is not checked.
        for (int i = 0; i < c.labels; i++)
            EXPECT_EQ(g_dayLabels[i], GetWindowElementColorEx(bar, WEC_FGC_TIMETAGTRACK_NORMAL)) << c.start;
    }
    // The earlier hook goes back in place so that later drawing no longer adds to the list.
    SetTextDrawnHook(before);
    mg_DestroyWindow(bar);
}

}  // namespace
