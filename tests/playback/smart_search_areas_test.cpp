// Smart-search areas: the shape check, the rules and the record search they
// become, the shape and motion-grid input, and the drawing over a playing
// window from the tool bars.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "app/kit/hint_box.h"
#include "app/playback/playback_btbar.h"
#include "app/playback/playback_page.h"
#include "app/playback/playback_state.h"
#include "app/playback/playback_toolbars.h"
#include "app/playback/playback_windows.h"
#include "app/playback/smart_search_areas.h"
#include "message.h"
#include "message_numbers.h"
#include "playback/playback_gui_support.h"
#include "window.h"
#include "window_attributes.h"

namespace {

// ---- the shape check -----------------------------------------------------------

struct ShapeCase {
    // Put into the scoped trace, so a failing row is reported by this text.
    const char* name;
    // Stored flat, so the number of points is half the size: {10, 10, 200, 120} is two points.
    std::vector<uint16_t> points;  // x, y pairs
    // 0 for a shape that may be drawn, -1 for too few points, otherwise the code of the rule that
    // was broken.
    int expected;
};

// Every row goes through the same call, and the number of points decides which rules apply: two
// points are held to the line rule, four to the region rules.
TEST(ShapeCheckTest, AcceptsDrawableShapesAndNamesWhatIsWrongWithTheRest) {
    // In the bow tie the first edge (10,10)-(100,100) and the third (100,10)-(10,100) meet at
    // (55,55). The folded line also overlaps itself but reports the straight-line code, so that
    // code wins over the crossing one. The far corners give products of 65535 * 65535 =
    // 4294836225, more than a signed 32-bit integer holds, so the arithmetic needs a wider type.
    const ShapeCase cases[] = {
        {"no points", {}, -1},
        {"one point", {10, 10}, -1},
        {"a line", {10, 10, 200, 120}, 0},
        {"a line of one point", {50, 60, 50, 60}, PLAYBACK_CODE_LINE_RULE},
        {"a line one pixel long", {50, 60, 51, 60}, 0},
        {"a square", {10, 10, 100, 10, 100, 100, 10, 100}, 0},
        {"a square drawn the other way", {10, 100, 100, 100, 100, 10, 10, 10}, 0},
        {"a concave region", {0, 0, 100, 0, 20, 20, 0, 100}, 0},
        {"three points on a line and one off it", {0, 0, 50, 0, 100, 0, 50, 80}, 0},
        {"a bow tie", {10, 10, 100, 100, 100, 10, 10, 100}, PLAYBACK_CODE_REGION_POLY},
        {"an edge touching another", {0, 0, 100, 0, 50, 0, 50, 50}, PLAYBACK_CODE_REGION_POLY},
        {"all points on one line", {0, 0, 10, 10, 20, 20, 30, 30}, PLAYBACK_CODE_REGION_STRAIGHT},
        {"a line folded back", {0, 0, 30, 0, 10, 0, 20, 0}, PLAYBACK_CODE_REGION_STRAIGHT},
        {"a repeated point", {10, 10, 100, 10, 100, 10, 10, 100}, PLAYBACK_CODE_REGION_STRAIGHT},
        {"all points the same", {5, 5, 5, 5, 5, 5, 5, 5}, PLAYBACK_CODE_REGION_STRAIGHT},
        {"far corners of the screen", {0, 0, 65535, 0, 65535, 65535, 0, 65535}, 0},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The check counts points, not coordinates, hence the division by two.
        const int count = static_cast<int>(c.points.size() / 2);
        // The empty row is passed as a null pointer with a count of 0, and -1 is the expected
        // answer.
        EXPECT_EQ(gui_playback_shape_check(c.points.empty() ? nullptr : c.points.data(), count), c.expected);
    }
}

// ---- rules and the record search ----------------------------------------------------

class SmartSearchRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The state is one global shared by the tests. Zero bytes mean no channel in a window, no
        // rule for a channel and no drawing in progress, and several tests below count on that
        // start.
        std::memset(static_cast<void*>(&g_playback_state), 0, sizeof g_playback_state);
        // The play mode is a global of its own, which the memset does not reach.
        g_play_mode = PLAY_MODE_NORMAL;
    }
    void TearDown() override { std::memset(static_cast<void*>(&g_playback_state), 0, sizeof g_playback_state); }

    // The slot is a plain byte array with fields at fixed offsets. Copying the bytes avoids
    // reading a float through a pointer of another type or at an unsuitable alignment.
    static float SlotFloat(const uint8_t* slot, size_t offset) {
        float v;
        std::memcpy(&v, slot + offset, sizeof v);
        return v;
    }
    static int32_t SlotInt(const uint8_t* slot, size_t offset) {
        int32_t v;
        std::memcpy(&v, slot + offset, sizeof v);
        return v;
    }
};

TEST_F(SmartSearchRulesTest, TheDefaultRuleIsThePictureWithAOnePercentMargin) {
    // Entry 40 is dirtied first, because after SetUp a grid byte of 0 would prove nothing about
    // the reset.
    g_playback_state.rules[40].kind = SEARCH_RULE_GRID;
    g_playback_state.rules[40].grid[0] = 0xFF;
    gui_search_area_reset_all();
    for (const SmartSearchRule& rule : g_playback_state.rules) {
        ASSERT_EQ(rule.kind, SEARCH_RULE_WHOLE);
        ASSERT_EQ(rule.count, 4);
    }
    // An index above 15 shows that the reset goes beyond the sixteen channels for which lines and
    // regions are stored.
    const SmartSearchRule& r = g_playback_state.rules[40];
    // Vertices are fractions of the picture, not pixels: 0.01 is one percent in from the left or
    // top, 0.99 one percent in from the right or bottom.
    EXPECT_FLOAT_EQ(r.vertices[0][0], 0.01f);
    EXPECT_FLOAT_EQ(r.vertices[0][1], 0.01f);
    EXPECT_FLOAT_EQ(r.vertices[2][0], 0.99f);
    EXPECT_FLOAT_EQ(r.vertices[3][1], 0.99f);
    EXPECT_EQ(r.grid[0], 0);
}

TEST_F(SmartSearchRulesTest, LinesAndRegionsAreKeptForTheFirstSixteenChannelsOnly) {
    const float line[2][2] = {{0.1f, 0.2f}, {0.8f, 0.9f}};
    // The store takes a channel index counted from 0, so 15 is the sixteenth channel and the last
    // one accepted. The calls with 16 and -1 must write nothing.
    gui_search_area_store(line, 2, 15, SEARCH_RULE_LINE);
    gui_search_area_store(line, 2, 16, SEARCH_RULE_LINE);
    gui_search_area_store(line, 2, -1, SEARCH_RULE_LINE);
    EXPECT_EQ(g_playback_state.rules[15].kind, SEARCH_RULE_LINE);
    EXPECT_EQ(g_playback_state.rules[15].count, 2);
    EXPECT_FLOAT_EQ(g_playback_state.rules[15].vertices[1][0], 0.8f);
    // The rules array itself is longer than sixteen entries, so the limit comes from the store
    // function. The 0 here is what SetUp left.
    EXPECT_EQ(g_playback_state.rules[16].kind, 0);
    // The window's channel gets the default back.
    g_playback_state.window_chans[3] = 16;
    // Window entries count channels from 1, so 16 leads to rules[15]. Taking it as an index would
    // reset rules[16] and leave the line in place.
    gui_search_area_reset_window(3);
    EXPECT_EQ(g_playback_state.rules[15].kind, SEARCH_RULE_WHOLE);
}

// Windows name channels from 1 while rules, codes and slots are indexed from 0, so window 1 with
// channel 3 uses index 2 throughout. Each window carries another kind of rule, which lets one
// request show every encoding side by side.
TEST_F(SmartSearchRulesTest, TheWindowsRulesBecomeTheRecordSearchByChannel) {
    PlaybackState& s = g_playback_state;
    s.window_chans[0] = 1;  // a line
    s.window_chans[1] = 3;  // a region
    s.window_chans[2] = 5;  // motion cells
    s.window_chans[3] = 7;  // the default
    s.window_chans[4] = 9;  // no rule at all
    const float line[2][2] = {{0.25f, 0.5f}, {0.75f, 0.5f}};
    const float region[4][2] = {{0.1f, 0.1f}, {0.9f, 0.1f}, {0.9f, 0.9f}, {0.1f, 0.9f}};
    gui_search_area_store(line, 2, 0, SEARCH_RULE_LINE);
    gui_search_area_store(region, 4, 2, SEARCH_RULE_REGION);
    uint8_t cells[GRID_BYTES] = {};
    // Bit 0 is column 0, so 0x05 marks columns 0 and 2 of the first row.
    cells[0] = 0x05;
    // A row takes 12 bytes, so byte 12 * 17 = 204 opens row 17, the last of the 18.
    cells[12 * 17] = 0x01;
    gui_search_area_store_grid(cells, 4);
    gui_search_area_default(&s.rules[6]);
    s.rules[8].kind = 0;

    auto request = std::make_unique<RecordSearchRequest>();
    // The filling makes untouched bytes visible: a field that should be 0 but was never written
    // would read as 0xEE.
    std::memset(static_cast<void*>(request.get()), 0xEE, sizeof *request);
    // The first argument is a channel index that some window must show. Index 2 is channel 3 in
    // window 1, yet the request takes in the rules of the other windows as well.
    EXPECT_EQ(gui_search_request_from_rules(2, request.get()), 0);
    // One bit for each channel index: bits 0, 2, 4, 6 and 8 add up to 1 + 4 + 16 + 64 + 256 =
    // 0x155. The channel without a rule is still included.
    EXPECT_EQ(request->channels.word[0], 0x155u);  // channels 1, 3, 5, 7 and 9
    EXPECT_EQ(request->flags[0], 1u << 4);
    EXPECT_EQ(request->start, 0u);
    // The largest signed 32-bit value; with a start of 0 the search is not narrowed by time.
    EXPECT_EQ(request->end, 0x7FFFFFFFu);
    EXPECT_EQ(request->record_type, 255);
    // The codes in the request are 1 for a line, 2 for a region, 3 for the whole picture, 4 for
    // motion cells and 0 for no rule.
    EXPECT_EQ(request->rule_code[0], 1);
    EXPECT_EQ(request->rule_code[2], 2);
    EXPECT_EQ(request->rule_code[4], 4);
    EXPECT_EQ(request->rule_code[6], 3);
    EXPECT_EQ(request->rule_code[8], 0);
    EXPECT_EQ(request->rule_code[1], 0);  // cleared, not left over
    // A line slot: its own flag bytes, its vertices from 128.
    const uint8_t* slot = request->rule_slot[0];
    EXPECT_EQ(slot[24], 1);
    EXPECT_EQ(slot[26], 0);
    EXPECT_EQ(SlotInt(slot, 28), 1);
    EXPECT_EQ(SlotInt(slot, 40), 99);
    // The number of vertices stands right before them, and they follow as x, y pairs of four-byte
    // floats. Offset 140 is 128 + 8 + 4, the y of the second vertex.
    EXPECT_EQ(SlotInt(slot, 124), 2);
    EXPECT_FLOAT_EQ(SlotFloat(slot, 128), 0.25f);
    EXPECT_FLOAT_EQ(SlotFloat(slot, 140), 0.5f);
    // A region and the whole picture: type 8 with byte 26 set.
    EXPECT_EQ(request->rule_slot[2][26], 1);
    EXPECT_EQ(SlotInt(request->rule_slot[2], 28), 8);
    // The whole picture is sent as a region of four vertices, starting at the one percent margin.
    EXPECT_EQ(SlotInt(request->rule_slot[6], 124), 4);
    EXPECT_FLOAT_EQ(SlotFloat(request->rule_slot[6], 128), 0.01f);
    // Motion cells at 208; a channel without a rule gets a zeroed slot.
    EXPECT_EQ(request->rule_slot[4][208], 0x05);
    // The cells are copied with their row layout unchanged: 208 + 204 is the first byte of row 17.
    EXPECT_EQ(request->rule_slot[4][208 + 12 * 17], 0x01);
    // Byte 24 is 1 for a line and has to stay 0 for motion cells.
    EXPECT_EQ(request->rule_slot[4][24], 0);
    for (int i = 0; i < SEARCH_RULE_SLOT_SIZE; i++) ASSERT_EQ(request->rule_slot[8][i], 0) << i;
    // A channel no window shows.
    EXPECT_EQ(gui_search_request_from_rules(1, request.get()), -1);
}

// Applying has two paths. A channel shown in a window has its own entry merged into the kept
// search, and the rest of that search survives. A channel in no window causes a rebuild from the
// windows, which discards what was there.
TEST_F(SmartSearchRulesTest, ApplyingMergesAShownChannelAndRebuildsForAnUnshownOne) {
    PlaybackState& s = g_playback_state;
    s.window_chans[0] = 1;
    s.window_chans[1] = 2;
    gui_search_area_reset_all();
    // Set by hand so that the 0 expected after the call shows that applying clears the mark.
    s.rules_reset = 1;
    // A marker for the two paths: merging keeps this 1, rebuilding sets it to 0.
    s.search.default_condition = 1;
    s.search.rule_code[1] = 77;  // not the shown channel's business
    const float line[2][2] = {{0.2f, 0.2f}, {0.4f, 0.4f}};
    gui_search_area_store(line, 2, 0, SEARCH_RULE_LINE);
    EXPECT_EQ(gui_search_area_apply(0), 0);
    EXPECT_EQ(s.rules_reset, 0);
    EXPECT_EQ(s.search.rule_code[0], 1);
    EXPECT_EQ(s.search.rule_code[1], 77);
    EXPECT_EQ(s.search.channels.word[0] & 1u, 1u);
    EXPECT_EQ(s.search.default_condition, 1);
    EXPECT_EQ(s.search.flags[0], 1u << 4);
    // Channel 5 is in no window: the request is rebuilt from the windows
    // alone and leaves it out.
    s.rules_reset = 1;
    // The call succeeds although index 4 is in no window. Only the direct request builder answers
    // -1 for such a channel.
    EXPECT_EQ(gui_search_area_apply(4), 0);
    EXPECT_EQ(s.rules_reset, 0);
    // Windows 0 and 1 show channels 1 and 2, which gives bits 0 and 1.
    EXPECT_EQ(s.search.channels.word[0], 0x3u);
    // The planted 77 is gone: the rebuild takes the code from the channel's rule, the whole
    // picture set by the reset.
    EXPECT_EQ(s.search.rule_code[1], 3);
    EXPECT_EQ(s.search.rule_code[4], 0);
    EXPECT_EQ(s.search.default_condition, 0);
}

// ---- the shape and the motion grid as the pointer feeds them ---------------------

TEST_F(SmartSearchRulesTest, ALineTakesTwoClicksAndAThirdStartsANewOne) {
    // The area is 400 by 300 pixels with its origin at (100, 50). A click at (200, 125) becomes
    // (100 / 400, 75 / 300) = (0.25, 0.25).
    const Rect area{100, 50, 500, 350};
    // The second argument is the number of vertices already there, the third the number that
    // completes the shape, and the last the saved vertices or null.
    gui_playback_shape_begin(&area, 0, 2, nullptr);
    // One pixel left of the area. A click outside adds no vertex, as the count of 1 after the
    // first accepted click confirms.
    EXPECT_EQ(gui_playback_shape_add_vertex(99, 60), PLAYBACK_CODE_VERTICES);
    EXPECT_EQ(gui_playback_shape_add_vertex(500, 60), PLAYBACK_CODE_VERTICES);  // right edge excluded
    EXPECT_EQ(gui_playback_shape_add_vertex(200, 125), 0);
    EXPECT_EQ(g_shape_input.count, 1);
    EXPECT_FLOAT_EQ(g_shape_input.vertices[0][0], 0.25f);
    EXPECT_FLOAT_EQ(g_shape_input.vertices[0][1], 0.25f);
    // The second click runs the shape check: the same point is refused.
    EXPECT_EQ(gui_playback_shape_add_vertex(200, 125), PLAYBACK_CODE_LINE_RULE);
    // The refused point is dropped but the first one stays, so the user can go on without starting
    // over.
    EXPECT_EQ(g_shape_input.count, 1);
    EXPECT_EQ(gui_playback_shape_add_vertex(400, 275), 0);
    EXPECT_EQ(g_shape_input.count, 2);
    EXPECT_FLOAT_EQ(g_shape_input.vertices[1][0], 0.75f);
    // A third click after a completed line starts a new line from it.
    EXPECT_EQ(gui_playback_shape_add_vertex(300, 200), 0);
    EXPECT_EQ(g_shape_input.count, 1);
    EXPECT_FLOAT_EQ(g_shape_input.vertices[0][0], 0.5f);
}

// The shape rules run when the fourth point arrives. The first edge (40,40)-(360,360) and the
// third (360,40)-(40,360) cross at (200,200), though none of the first three points was refused.
TEST_F(SmartSearchRulesTest, ARegionThatCrossesItselfIsRefusedAtItsLastPoint) {
    const Rect area{0, 0, 400, 400};
    gui_playback_shape_begin(&area, 0, 4, nullptr);
    EXPECT_EQ(gui_playback_shape_add_vertex(40, 40), 0);
    EXPECT_EQ(gui_playback_shape_add_vertex(360, 360), 0);
    EXPECT_EQ(gui_playback_shape_add_vertex(360, 40), 0);
    EXPECT_EQ(gui_playback_shape_add_vertex(40, 360), PLAYBACK_CODE_REGION_POLY);
    EXPECT_EQ(g_shape_input.count, 3);
    // Saved vertices make a complete shape; the next click starts anew.
    const float saved[4][2] = {{0.1f, 0.1f}, {0.9f, 0.1f}, {0.9f, 0.9f}, {0.1f, 0.9f}};
    // Beginning with four of four vertices gives a finished region, as when a saved rule is opened
    // again.
    gui_playback_shape_begin(&area, 4, 4, saved);
    EXPECT_EQ(g_shape_input.count, 4);
    EXPECT_EQ(gui_playback_shape_add_vertex(10, 10), 0);
    EXPECT_EQ(g_shape_input.count, 1);
}

class MotionGridTest : public SmartSearchRulesTest {
protected:
    // A grid of 22 x 18 cells of 10 x 10 pixels at (100, 100).
    void SetUp() override {
        // The base clears the playback state, but the grid under edit is a separate global and has
        // to be begun here.
        SmartSearchRulesTest::SetUp();
        // 220 by 180 pixels over 22 columns and 18 rows gives the cells of 10 by 10.
        const Rect grid{100, 100, 320, 280};
        // A null pointer stands for no earlier cells, so each test starts on an empty grid.
        gui_playback_grid_begin(&grid, nullptr);
    }
    // Fills in the fields of a drag directly and applies it, without any mouse messages. Mode 1
    // sets the touched cells, mode 0 clears them. The corners may be given in either order.
    static void Drag(int x0, int y0, int x1, int y1, int mode) {
        MotionGridEdit& g = g_motion_grid;
        g.start_x = x0;
        g.start_y = y0;
        g.mode = mode;
        // Right and bottom lie outside a rectangle, so one is added to take in the end pixel.
        // Without it a click that does not move would give an empty rectangle and touch no cell.
        g.drag = Rect{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1) + 1, std::max(y0, y1) + 1};
        gui_playback_grid_apply(mode);
    }
    static int Cell(int row, int column) { return gui_playback_grid_cell(g_motion_grid.cells, row, column); }
    // Adds up the cell values, which works because a set cell reads as exactly 1.
    static int SetCells() {
        int n = 0;
        for (int i = 0; i < GRID_ROWS; i++)
            for (int j = 0; j < GRID_COLUMNS; j++) n += Cell(i, j);
        return n;
    }
};

TEST_F(MotionGridTest, ADragSetsOrClearsEveryCellItTouches) {
    EXPECT_EQ(g_motion_grid.cell_width, 10);
    EXPECT_EQ(g_motion_grid.cell_height, 10);
    // From (115, 115) to (134, 124): columns 1..3 partly, rows 1..2.
    Drag(115, 115, 134, 124, 1);
    // Columns run from (115 - 100) / 10 = 1 to (134 - 100) / 10 = 3 and rows from 1 to (124 - 100)
    // / 10 = 2, so 3 * 2 = 6 cells.
    EXPECT_EQ(SetCells(), 6);
    EXPECT_EQ(Cell(1, 1), 1);
    EXPECT_EQ(Cell(2, 3), 1);
    EXPECT_EQ(Cell(1, 4), 0);
    // A click without moving takes the cell under it, also on a cell's edge.
    Drag(150, 150, 150, 150, 1);
    // Pixel 150 is the first one of cell 5. The one-pixel drag must not reach back into cell 4,
    // and the total below grows by just one.
    EXPECT_EQ(Cell(5, 5), 1);
    EXPECT_EQ(SetCells(), 7);
    // A drag that starts on a set cell clears; touching partly is enough.
    EXPECT_EQ(gui_playback_grid_cell_free(116, 116, g_motion_grid.cells), 0);
    // The answer has the same sense as the drag's mode: a free cell gives 1, which sets, and a set
    // cell gives 0, which clears.
    EXPECT_EQ(gui_playback_grid_cell_free(145, 116, g_motion_grid.cells), 1);
    // Three pixels each way are enough to straddle the corner shared by four cells, and all four
    // are cleared.
    Drag(119, 119, 121, 121, 0);
    EXPECT_EQ(Cell(1, 1), 0);
    EXPECT_EQ(Cell(1, 2), 0);
    EXPECT_EQ(Cell(2, 1), 0);
    EXPECT_EQ(Cell(2, 2), 0);
    EXPECT_EQ(Cell(1, 3), 1);
    // The whole grid: only the 22 columns of each row's word are used.
    Drag(100, 100, 319, 279, 1);
    EXPECT_EQ(SetCells(), GRID_ROWS * GRID_COLUMNS);
    uint32_t word;
    std::memcpy(&word, g_motion_grid.cells, sizeof word);
    // The ten upper bits of the row's 32-bit word have no column and must stay 0.
    EXPECT_EQ(word, (1u << 22) - 1);
    // Offset 216 is where a nineteenth row would begin; a drag to the bottom edge must not spill
    // into it.
    std::memcpy(&word, g_motion_grid.cells + 12 * 18, sizeof word);
    EXPECT_EQ(word, 0u);
}

TEST_F(MotionGridTest, AGridNarrowerThanItsCellsStillHasCells) {
    const Rect tiny{0, 0, 10, 9};
    // Integer division gives 10 / 22 = 0 and 9 / 18 = 0, so the cell sizes are raised to at least
    // 1.
    gui_playback_grid_begin(&tiny, nullptr);
    EXPECT_EQ(g_motion_grid.cell_width, 1);
    EXPECT_EQ(g_motion_grid.cell_height, 1);
    Drag(0, 0, 9, 8, 1);
    EXPECT_EQ(Cell(0, 0), 1);
}

// ---- drawing over a playing window ----------------------------------------------------

class SmartSearchDrawingTest : public PlaybackGuiSuite {
protected:
    static Rect WindowRect(HWND page, int window) {
        Rect r{};
        gui_playback_window_rect(&r, window, page);
        return r;
    }
    // Packs a point as mouse messages carry it, y in the upper 16 bits and x in the lower: (5, 3)
    // becomes 0x00030005. A negative x would overwrite the half that holds y.
    static LPARAM At(int x, int y) { return static_cast<LPARAM>(y << 16 | x); }
    static void Move(HWND page, int x, int y) {
        mg_SendMessage(page, MSG_MOUSEMOVE, 0, At(x, y));
        Pump();
    }
    static void Press(HWND page, int x, int y) {
        mg_SendMessage(page, MSG_LBUTTONDOWN, 0, At(x, y));
        Pump();
    }
    static void Release(HWND page, int x, int y) {
        mg_SendMessage(page, MSG_LBUTTONUP, 0, At(x, y));
        Pump();
    }
    // Four windows playing, the tool bar popped up over window 1.
    static HWND Popped(HWND page) {
        Playing();
        Command(gui_playback_bar(page, PLAYBACK_BTBAR), BTBAR_SCREENS_ITEM + 4);
        // Read after the change of layout, since the window's rectangle depends on how many
        // windows are shown.
        const Rect r = WindowRect(page, 1);
        // The pointer over the middle of window 1 brings up the tool bar and ties it to that
        // window, so later commands act on window 1.
        Move(page, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
        return gui_playback_bar(page, PLAYBACK_TOOLBAR);
    }
    // A point at fractions (fx, fy) of window's rectangle.
    static void PressAt(HWND page, const Rect& r, float fx, float fy) {
        // The cast drops the fraction of a pixel, which is why the stored vertices are compared
        // with a tolerance of 0.01.
        Press(page, r.left + static_cast<int>(fx * static_cast<float>(r.right - r.left)),
              r.top + static_cast<int>(fy * static_cast<float>(r.bottom - r.top)));
    }
};

TEST_F(SmartSearchDrawingTest, ALineDrawnOverAWindowBecomesItsChannelsRule) {
    OnPlaybackPage([&](HWND page) {
        const HWND toolbar = Popped(page);
        ASSERT_TRUE(mg_IsWindowVisible(gui_playback_sheet(page, PLAYBACK_TOOLBAR)));
        const int chan = g_playback_state.window_chans[1];
        // An empty window would hold 0, and chan - 1 would then index before the start of the
        // rules.
        ASSERT_GT(chan, 0);
        Command(toolbar, TOOLBAR_LINE);
        EXPECT_EQ(g_playback_state.drawing_mode, SEARCH_RULE_LINE);
        EXPECT_EQ(g_playback_state.current_window, 1);
        EXPECT_FALSE(mg_IsWindowVisible(gui_playback_sheet(page, PLAYBACK_TOOLBAR)));
        EXPECT_EQ(HintText(), "Right click to end the drawing.");
        const Rect r = WindowRect(page, 1);
        PressAt(page, r, 0.25f, 0.5f);
        EXPECT_EQ(g_playback_state.rules[chan - 1].kind, 0);  // not complete yet
        // No tool bar pops up while drawing.
        Move(page, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
        EXPECT_FALSE(mg_IsWindowVisible(gui_playback_sheet(page, PLAYBACK_TOOLBAR)));
        // The second point completes the line. It is stored and applied to the search at once,
        // with no button to confirm it.
        PressAt(page, r, 0.75f, 0.5f);
        const SmartSearchRule& rule = g_playback_state.rules[chan - 1];
        EXPECT_EQ(rule.kind, SEARCH_RULE_LINE);
        ASSERT_EQ(rule.count, 2);
        EXPECT_NEAR(rule.vertices[0][0], 0.25f, 0.01f);
        EXPECT_NEAR(rule.vertices[1][0], 0.75f, 0.01f);
        EXPECT_NEAR(rule.vertices[1][1], 0.5f, 0.01f);
        EXPECT_EQ(g_playback_state.search.rule_code[chan - 1], 1);
        EXPECT_EQ(g_playback_state.rules_reset, 0);
        // A right click ends the drawing; the saved line is drawn in green.
        mg_SendMessage(page, MSG_RBUTTONDOWN, 0, At(r.left + 5, r.top + 5));
        Pump();
        EXPECT_EQ(g_playback_state.drawing_mode, 0);
        // Rounded like a press at 0.5, so midY is the row the line was drawn on, and midX lies
        // between its ends at 0.25 and 0.75.
        const int midX = r.left + (r.right - r.left) / 2, midY = r.top + (r.bottom - r.top) / 2;
        EXPECT_EQ(PagePixel(page, midX, midY), Rgb(0, 255, 0));
        // The ex bar's clear puts the whole picture back.
        Move(page, midX, midY);
        // The code 6 reports the pointer on the button, where the plain command would start a new
        // line. It leads to the ex bar used next.
        Command(toolbar, TOOLBAR_LINE, 6);
        Command(gui_playback_bar(page, PLAYBACK_TOOLBAR_EX), TOOLBAR_EX_CLEAR);
        EXPECT_EQ(g_playback_state.rules[chan - 1].kind, SEARCH_RULE_WHOLE);
        // Clearing also rewrites the search, not just the stored rule.
        EXPECT_EQ(g_playback_state.search.rule_code[chan - 1], 3);
        EXPECT_FALSE(mg_IsWindowVisible(gui_playback_sheet(page, PLAYBACK_TOOLBAR_EX)));
    });
}

TEST_F(SmartSearchDrawingTest, ARefusedRegionShowsItsHintAndKeepsTheOldRule) {
    OnPlaybackPage([&](HWND page) {
        const HWND toolbar = Popped(page);
        const int chan = g_playback_state.window_chans[1];
        Command(toolbar, TOOLBAR_LINE, 6);  // the pointer onto the smart-search button
        Command(gui_playback_bar(page, PLAYBACK_TOOLBAR_EX), TOOLBAR_EX_REGION);
        ASSERT_EQ(g_playback_state.drawing_mode, SEARCH_RULE_REGION);
        const Rect r = WindowRect(page, 1);
        PressAt(page, r, 0.1f, 0.1f);
        PressAt(page, r, 0.9f, 0.9f);
        PressAt(page, r, 0.9f, 0.1f);
        // The third edge crosses the diagonal from (0.1, 0.1) to (0.9, 0.9), so this fourth point
        // is refused.
        PressAt(page, r, 0.1f, 0.9f);
        EXPECT_EQ(HintText(), "The region may not cross itself.");
        // Still 0, the state from before the drawing; a refused shape never reaches the rules.
        EXPECT_EQ(g_playback_state.rules[chan - 1].kind, 0);
        EXPECT_EQ(g_shape_input.count, 3);
        PressAt(page, r, 0.1f, 0.1f);  // the fourth point on the first one
        EXPECT_EQ(HintText(), "The region's points may not lie on one line.");
        // This point lies above the diagonal, so the three accepted points close into a region
        // without a crossing. A valid fourth point is enough after two refusals.
        PressAt(page, r, 0.5f, 0.05f);
        EXPECT_EQ(g_playback_state.rules[chan - 1].kind, SEARCH_RULE_REGION);
        EXPECT_EQ(g_playback_state.rules[chan - 1].count, 4);
        EXPECT_EQ(g_playback_state.search.rule_code[chan - 1], 2);
    });
}

TEST_F(SmartSearchDrawingTest, MotionCellsArePaintedSearchedAndCleared) {
    OnPlaybackPage([&](HWND page) {
        const HWND toolbar = Popped(page);
        const int chan = g_playback_state.window_chans[1];
        Command(toolbar, TOOLBAR_LINE, 6);
        Command(gui_playback_bar(page, PLAYBACK_TOOLBAR_EX), TOOLBAR_EX_MOTION);
        ASSERT_EQ(g_playback_state.drawing_mode, SEARCH_RULE_GRID);
        const HWND motionSheet = gui_playback_sheet(page, PLAYBACK_TOOLBAR_MOTION);
        EXPECT_TRUE(mg_IsWindowVisible(motionSheet));
        const Rect r = WindowRect(page, 1);
        // The grid covers the window's rectangle in the page's coordinates, the same ones the
        // mouse messages use.
        EXPECT_EQ(g_motion_grid.grid.left, r.left);
        EXPECT_EQ(g_motion_grid.grid.bottom, r.bottom);
        // A drag over the top-left cells, released outside the window: the
        // end is clamped to the grid's edge.
        const int cw = g_motion_grid.cell_width, ch = g_motion_grid.cell_height;
        Press(page, r.left + 1, r.top + 1);
        // One pixel inside column 2 and row 1, so the drag spans columns 0 to 2 and rows 0 to 1.
        mg_SendMessage(page, MSG_MOUSEMOVE, 0, At(r.left + 2 * cw + 1, r.top + ch + 1));
        Pump();
        EXPECT_EQ(PagePixel(page, r.left + cw, r.top + ch / 2), Rgb(255, 0, 0));  // the drag shows
        Release(page, r.left + 2 * cw + 1, r.top + ch + 1);
        EXPECT_EQ(gui_playback_grid_cell(g_motion_grid.cells, 0, 0), 1);
        EXPECT_EQ(gui_playback_grid_cell(g_motion_grid.cells, 1, 2), 1);
        // The row below the drag stays clear.
        EXPECT_EQ(gui_playback_grid_cell(g_motion_grid.cells, 2, 0), 0);
        Press(page, r.right - 2, r.bottom - 2);
        // The release lies 300 pixels beyond the corner, yet the last row and column are set and
        // nothing past them is indexed.
        Release(page, r.right + 300, r.bottom + 300);
        EXPECT_EQ(gui_playback_grid_cell(g_motion_grid.cells, GRID_ROWS - 1, GRID_COLUMNS - 1), 1);
        const HWND motion = gui_playback_bar(page, PLAYBACK_TOOLBAR_MOTION);
        Command(motion, TOOLBAR_MOTION_SEARCH);
        EXPECT_EQ(g_playback_state.rules[chan - 1].kind, SEARCH_RULE_GRID);
        EXPECT_EQ(g_playback_state.search.rule_code[chan - 1], 4);
        // The low three bits are columns 0 to 2 of the first row, as painted by the first drag.
        EXPECT_EQ(g_playback_state.search.rule_slot[chan - 1][208] & 0x7, 0x7);
        // Clearing puts the whole picture back as the rule, rewrites the search and empties the
        // grid on screen, but drawing goes on until the quit command.
        Command(motion, TOOLBAR_MOTION_CLEAR);
        EXPECT_EQ(g_playback_state.rules[chan - 1].kind, SEARCH_RULE_WHOLE);
        EXPECT_EQ(g_playback_state.search.rule_code[chan - 1], 3);
        EXPECT_EQ(gui_playback_grid_cell(g_motion_grid.cells, 0, 0), 0);
        Command(motion, TOOLBAR_MOTION_QUIT);
        EXPECT_EQ(g_playback_state.drawing_mode, 0);
        EXPECT_FALSE(mg_IsWindowVisible(motionSheet));
    });
}

// The motion grid opens on the channel's cells, also when a line has been
// its rule since they were searched.
TEST_F(SmartSearchDrawingTest, TheMotionGridOpensOnTheChannelsLastCells) {
    OnPlaybackPage([&](HWND page) {
        const HWND toolbar = Popped(page);
        const int chan = g_playback_state.window_chans[1];
        const HWND ex = gui_playback_bar(page, PLAYBACK_TOOLBAR_EX);
        const HWND motion = gui_playback_bar(page, PLAYBACK_TOOLBAR_MOTION);
        const Rect r = WindowRect(page, 1);
        const int midX = (r.left + r.right) / 2, midY = (r.top + r.bottom) / 2;
        Command(toolbar, TOOLBAR_LINE, 6);
        Command(ex, TOOLBAR_EX_MOTION);
        Press(page, r.left + 1, r.top + 1);
        Release(page, r.left + 1, r.top + 1);
        ASSERT_EQ(gui_playback_grid_cell(g_motion_grid.cells, 0, 0), 1);
        // Searching stores the painted cells with the channel; the grid opened at the end is
        // compared with these.
        Command(motion, TOOLBAR_MOTION_SEARCH);
        Command(motion, TOOLBAR_MOTION_QUIT);
        // A line over the same window becomes the channel's rule.
        Move(page, midX, midY);
        Command(toolbar, TOOLBAR_LINE);
        PressAt(page, r, 0.25f, 0.5f);
        PressAt(page, r, 0.75f, 0.5f);
        // The kind is now a line, so the grid below cannot be finding its cells by the kind of the
        // current rule.
        ASSERT_EQ(g_playback_state.rules[chan - 1].kind, SEARCH_RULE_LINE);
        // The drawing has to end first, because no tool bar pops up while it lasts.
        mg_SendMessage(page, MSG_RBUTTONDOWN, 0, At(r.left + 5, r.top + 5));
        Pump();
        // The grid again: its cells as they were searched.
        Move(page, midX, midY);
        Command(toolbar, TOOLBAR_LINE, 6);
        Command(ex, TOOLBAR_EX_MOTION);
        ASSERT_EQ(g_playback_state.drawing_mode, SEARCH_RULE_GRID);
        EXPECT_EQ(gui_playback_grid_cell(g_motion_grid.cells, 0, 0), 1);
        // A neighbour that was never painted, to tell restored cells from a grid filled as a
        // whole.
        EXPECT_EQ(gui_playback_grid_cell(g_motion_grid.cells, 0, 1), 0);
        Command(motion, TOOLBAR_MOTION_QUIT);
    });
}

}  // namespace
