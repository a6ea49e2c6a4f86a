// The area editor: reference and screen coordinates, cells toggled by
// dragging over the grid, zones drawn, pressed by their edges, corners and
// body and dragged in the camera's steps, kept inside the picture.
#include <gtest/gtest.h>

#include <cstring>

#include "app/kit/output_context.h"
#include "app/widgets/area_editor.h"
#include "app_support/frame_gui_support.h"
#include "outputs.h"

namespace {

// Tests the area editor at three levels: the arithmetic of one drag step against a table, the
// conversions between reference units and pixels, and whole gestures on an editor state without a
// window. In a gesture the press picks what is grabbed, the moves change the zones or grid cells
// in the state, and the release ends it; the tests then compare the state and the stored area. The
// capabilities must be filled before gui_area_load, and their mode and step decide whether a drag
// paints cells, draws a zone or edits one.
Rect R(int l, int t, int r, int b) { return Rect{l, t, r, b}; }
bool Same(const Rect& a, const Rect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// One drag step: handle, the zone before, the pointer, step, minimum, what it becomes.
struct DragCase {
    const char* what;
    int handle;
    Rect before;
    int x, y;
    // One value serves both axes. A step of 1 moves by the pixel, and a minimum of 0 sets no least
    // size.
    int step, min;
    Rect after;
    int result;
    // The pointer's distance from the four edges when a body was pressed, needed to keep the grip.
    // With 20..60 pressed at x 30 they are 10 and 30, so a pointer at 105 asks for 95..135, which
    // the border at 110 turns into 70..110.
    int offL = 0, offT = 0, offR = 0, offB = 0;
};

// The valid area is 10..110 both ways: 100 pixels, not a whole number of
// 30-pixel steps.
const Rect kValid{10, 10, 110, 110};
// In the first row the pointer asks for 35 pixels; one step of 30 would end at 100, but the edge
// is expected at 110, the 10 pixels left being less than a step. In the refused row one step of 20
// would shrink 10..40 to a width of 10, under the minimum of 40, so nothing moves.
const DragCase kDrags[] = {
    {"right edge grows onto the right border", AREA_RIGHT, R(10, 10, 70, 50), 105, 30, 30, 0, R(10, 10, 110, 50), 1},
    {"less than half a step changes nothing", AREA_RIGHT, R(10, 10, 70, 50), 80, 30, 30, 0, R(10, 10, 70, 50), 0},
    {"right edge past the border stops on it", AREA_RIGHT, R(10, 10, 70, 50), 200, 30, 1, 0, R(10, 10, 110, 50), 1},
    {"left edge past the border stops on it", AREA_LEFT, R(30, 10, 70, 50), -5, 30, 1, 0, R(10, 10, 70, 50), 1},
    {"left edge onto the right keeps the minimum", AREA_LEFT, R(10, 10, 70, 50), 65, 30, 1, 20, R(50, 10, 70, 50), 1},
    {"a step below the minimum is refused", AREA_RIGHT, R(10, 10, 40, 50), 11, 20, 30, 40, R(10, 10, 40, 50), 0},
    {"top edge steps up onto the border", AREA_TOP, R(10, 40, 50, 100), 30, 20, 30, 0, R(10, 10, 50, 100), 1},
    {"bottom edge past the border stops on it", AREA_BOTTOM, R(10, 40, 50, 100), 30, 300, 1, 0, R(10, 40, 50, 110), 1},
    {"corner past both borders", AREA_BOTTOM_RIGHT, R(20, 20, 60, 60), 500, 500, 1, 0, R(20, 20, 110, 110), 1},
    {"corner past the top-left", AREA_TOP_LEFT, R(20, 20, 60, 60), -50, -50, 1, 0, R(10, 10, 60, 60), 1},
    {"top-right snaps its top onto the border", AREA_TOP_RIGHT, R(20, 30, 60, 60), 60, 15, 30, 0, R(20, 10, 60, 60), 1},
    {"body off the left keeps its width", AREA_BODY, R(20, 20, 60, 60), 5, 40, 1, 0, R(10, 20, 50, 60), 1, 10, 20, 30, 20},
    {"body off the right keeps its width", AREA_BODY, R(20, 20, 60, 60), 105, 40, 1, 0, R(70, 20, 110, 60), 1, 10, 20, 30, 20},
    {"body off the bottom keeps its height", AREA_BODY, R(20, 20, 60, 60), 30, 200, 1, 0, R(20, 70, 60, 110), 1, 10, 20, 30, 20},
    {"body in steps moves one step", AREA_BODY, R(10, 10, 40, 40), 60, 25, 30, 0, R(40, 10, 70, 40), 1, 5, 15, 25, 15},
    {"a new zone gets the minimum size", AREA_NEW, R(50, 50, 52, 52), 52, 52, 1, 20, R(50, 50, 70, 70), 1},
    {"a new zone is cut to the picture", AREA_NEW, R(50, 50, 300, 300), 300, 300, 1, 0, R(50, 50, 110, 110), 1},
};

TEST(AreaDragRect, MovesInStepsAndKeepsTheZoneInsideThePicture) {
    for (const DragCase& c : kDrags) {
        Rect r = c.before;
        const int result = gui_area_drag_rect(c.handle, &r, c.x, c.y, c.step, c.step, c.min, c.min, kValid, c.offL,
                                              c.offT, c.offR, c.offB);
        EXPECT_EQ(result, c.result) << c.what;
        EXPECT_TRUE(Same(r, c.after)) << c.what << ": " << r.left << "," << r.top << "," << r.right << "," << r.bottom;
    }
    EXPECT_EQ(gui_area_drag_rect(AREA_RIGHT, nullptr, 0, 0, 1, 1, 0, 0, kValid, 0, 0, 0, 0), 0);
}

TEST(AreaHelpers, MapReferenceAreasStepsAndMinimaOntoThePicture) {
    PrivacyMaskCaps caps{};
    caps.ref_size[0] = 704, caps.ref_size[1] = 576;
    caps.grid_size[0] = 16, caps.grid_size[1] = 8;  // zone mode: the smallest coordinates
    caps.max_coord[0] = 688, caps.max_coord[1] = 568;
    caps.step[0] = 16, caps.step[1] = 8;
    caps.min_zone[0] = 64, caps.min_zone[1] = 32;
    const AreaCapsGeometry geo = gui_area_caps_geometry(caps);
    // A picture at 100, 50 with one pixel per unit: the smallest coordinates 16 and 8 shift it to
    // 116, 58, and its size becomes the span between smallest and largest, 688 - 16 = 672 and 568
    // - 8 = 560.
    int l = 100, t = 50, w = 704, h = 576;
    gui_area_ref_to_screen(geo, &l, &t, &w, &h);
    EXPECT_EQ(l, 116);
    EXPECT_EQ(t, 58);
    EXPECT_EQ(w, 672);
    EXPECT_EQ(h, 560);
    int sx = 0, sy = 0;
    // In a half-size picture 16 units become 16 * 352 / 704 = 8 pixels, and 8 units become 4.
    gui_area_step_pixels(geo, R(0, 0, 352, 288), &sx, &sy);
    EXPECT_EQ(sx, 8);
    EXPECT_EQ(sy, 4);
    // The sizes go in as a proposal and come back raised where they are too small. The smallest
    // zone is 64 * 352 / 704 = 32 wide and 32 * 288 / 576 = 16 high.
    int mw = 40, mh = 10;
    gui_area_min_size_pixels(geo, R(0, 0, 352, 288), &mw, &mh);
    EXPECT_EQ(mw, 40) << "32 + one step of 8 reaches 40";
    EXPECT_EQ(mh, 16) << "raised to the smallest zone";

    // A zeroed capability has a reference size of 0, which must not be divided by; the coordinates
    // stay as they are and the step is expected as one pixel each way.
    PrivacyMaskCaps none{};
    l = 1, t = 2, w = 3, h = 4;
    gui_area_ref_to_screen(gui_area_caps_geometry(none), &l, &t, &w, &h);
    EXPECT_EQ(l + t + w + h, 10) << "no capability: unchanged";
    gui_area_step_pixels(gui_area_caps_geometry(none), R(0, 0, 352, 288), &sx, &sy);
    EXPECT_EQ(sx + sy, 2);
}

class AreaEditorTest : public FrameGuiSuite {
protected:
    void SetUp() override {
        FrameGuiSuite::SetUp();
        std::memset(&st_, 0, sizeof st_);
        std::memset(&area_, 0, sizeof area_);
        st_.kind = AREA_MOTION;
        st_.area = &area_;
        st_.channel = 1;
        // 0 would name the first zone; -1 stands for none pressed.
        st_.press_zone = -1;
    }
    // Eighteen rows of 22 columns. The cell size is the picture's divided by these, and the
    // remainder goes to the last column and row.
    void Grid(int W, int H) {
        st_.caps.mode = 1;
        st_.caps.ref_size[0] = 704, st_.caps.ref_size[1] = 576;
        st_.caps.grid_size[0] = 18, st_.caps.grid_size[1] = 22;
        st_.picture = R(0, 0, W, H);
        gui_area_load(&st_, HWND_INVALID);
    }
    void Zones(int stepx, int stepy) {
        st_.caps.mode = 0;
        st_.caps.zone_count = 4;
        st_.caps.ref_size[0] = 704, st_.caps.ref_size[1] = 576;
        st_.caps.max_coord[0] = 704, st_.caps.max_coord[1] = 576;
        st_.caps.step[0] = static_cast<uint16_t>(stepx), st_.caps.step[1] = static_cast<uint16_t>(stepy);
        st_.picture = R(0, 0, 704, 576);  // a pixel is a reference unit
        gui_area_load(&st_, HWND_INVALID);
    }
    // The two moves, to the midpoint and to the end, matter where a move is limited to one step.
    void Drag(int x0, int y0, int x1, int y1) {
        gui_area_on_press(&st_, HWND_INVALID, x0, y0);
        gui_area_on_move(&st_, HWND_INVALID, (x0 + x1) / 2, (y0 + y1) / 2);
        gui_area_on_move(&st_, HWND_INVALID, x1, y1);
        gui_area_on_release(&st_, HWND_INVALID);
    }
    AreaEditorState st_;
    DetectArea area_;
};

TEST_F(AreaEditorTest, DraggingOverTheGridSetsCellsAndDraggingFromASetCellClearsThem) {
    Grid(225, 185);  // cells 10 x 10, a wider last column and row
    // The 22 columns fill bits 0..21, which is 0x3FFFFF. The drag ends at x 225, where dividing by
    // the cell width of 10 gives column 22, so the column has to be held at 21.
    Drag(5, 5, 225, 25);
    for (int r = 0; r < 3; r++) EXPECT_EQ(area_.row[r].columns, 0x3FFFFFu) << "row " << r << ": up to column 21, none beyond";
    EXPECT_EQ(area_.row[3].columns, 0u);
    EXPECT_EQ(st_.grid.row[1].columns, 0x3FFFFFu) << "the grid shown follows";

    Drag(15, 15, 35, 35);  // from a set cell: clears
    EXPECT_EQ(area_.row[0].columns, 0x3FFFFFu);
    // Pixels 15..35 cover columns 1..3, bits 0xE, in rows 1..3.
    EXPECT_EQ(area_.row[1].columns, 0x3FFFFFu & ~0xEu);
    EXPECT_EQ(area_.row[2].columns, 0x3FFFFFu & ~0xEu);
    EXPECT_EQ(area_.row[3].columns, 0u) << "a clearing drag sets nothing";

    gui_area_grid_clear(&st_, HWND_INVALID);
    Drag(215, 178, 225, 185);  // the last cell to the picture's corner
    EXPECT_EQ(area_.row[17].columns, 1u << 21) << "the last row and column only";
    gui_area_grid_full(&st_, HWND_INVALID);
    EXPECT_EQ(area_.row[17].columns, 0x3FFFFFu);
    EXPECT_EQ(area_.row[18].columns, 0u);
}

TEST_F(AreaEditorTest, ZonesAreDrawnWithoutAStepAndStoredInReferenceCoordinates) {
    Zones(0, 0);
    Drag(100, 100, 300, 250);
    ASSERT_TRUE(st_.zones[0].shown);
    // Turns the pixel zones back into reference units in area_; here the two are equal, so the
    // dragged numbers must come out.
    gui_area_screen_to_zones(&st_);
    EXPECT_EQ(area_.zone[0].x1, 100);
    EXPECT_EQ(area_.zone[0].y1, 100);
    EXPECT_EQ(area_.zone[0].x2, 300);
    EXPECT_EQ(area_.zone[0].y2, 250);

    // Hovering: the left edge takes the sideways cursor, off every zone cursor 0.
    EXPECT_EQ(gui_area_zone_hover(&st_, 100, 170), 7);
    EXPECT_EQ(st_.handle, AREA_LEFT);
    EXPECT_EQ(gui_area_zone_hover(&st_, 200, 170), 0) << "no body to move without a step";
    EXPECT_EQ(gui_area_zone_hover(&st_, 600, 500), 0);
    EXPECT_EQ(st_.handle, AREA_NEW);

    Drag(500, 400, 400, 300);  // drawn up and left: kept the right way round
    ASSERT_TRUE(st_.zones[1].shown);
    EXPECT_LT(st_.zones[1].left, st_.zones[1].right);
    EXPECT_LT(st_.zones[1].top, st_.zones[1].bottom);

    // The body of a zone does not move without a step: a press inside
    // draws a new zone, which a release without a move clears.
    gui_area_on_press(&st_, HWND_INVALID, 200, 170);
    gui_area_on_release(&st_, HWND_INVALID);
    EXPECT_FALSE(st_.zones[2].shown);
    EXPECT_EQ(st_.zones[0].left, 100);

    // The right edge of zone 1 dragged to the picture's edge; beyond it the
    // pointer moves nothing.
    Drag(300, 170, 704, 170);
    EXPECT_EQ(st_.zones[0].right, 704);
    Drag(704, 170, 900, 170);
    EXPECT_EQ(st_.zones[0].right, 704);
    EXPECT_EQ(st_.zones[0].left, 100);
}

TEST_F(AreaEditorTest, WithAStepZonesComeFromButtonsAndAnEdgeEditsItsOwnZone) {
    Zones(16, 16);
    Drag(100, 100, 300, 250);
    for (const ZoneView& z : st_.zones) EXPECT_FALSE(z.shown) << "no zone drawn by dragging with a step";

    gui_area_zone_button(&st_, HWND_INVALID, 3);
    ASSERT_TRUE(st_.zones[2].shown);
    // Half the width in whole steps: 704 / 16 = 44, half of that is 22, and 22 * 16 = 352. Buttons
    // count from 1, so button 3 works on index 2.
    EXPECT_EQ(area_.zone[2].x2, 16 * ((704 / 16) / 2));
    const ZoneView before = st_.zones[2];
    // The top edge near the top-right corner of zone 3, zone 1 free.
    const int t = gui_output_font_height(g_CurOutput) / 2;
    ASSERT_GT(t, 1);
    // The pointer starts t + 2 left of the corner, to take hold of the edge and not of the corner.
    // It goes 48 down in two moves, and at one step of 16 a move the edge ends 32 lower, not 48.
    Drag(before.right - t - 2, before.top, before.right - t - 2, before.top + 48);
    EXPECT_FALSE(st_.zones[0].shown) << "zone 1 stays free";
    ASSERT_TRUE(st_.zones[2].shown);
    EXPECT_EQ(st_.zones[2].top, before.top + 32) << "one step of 16 per move toward the pointer";
    EXPECT_EQ(st_.zones[2].left, before.left);

    // The body moves in steps and stays inside the picture.
    for (int i = 0; i < 80; i++) {
        // Read afresh in each round, since the press has to land on the centre of where the zone
        // is now. The far borders are fewer than 704 / 16 = 44 steps away, so 80 rounds of at
        // least one step reach them.
        const ZoneView z = st_.zones[2];
        const int cx = (z.left + z.right) / 2, cy = (z.top + z.bottom) / 2;
        Drag(cx, cy, cx + 40, cy + 40);
    }
    EXPECT_EQ(st_.zones[2].right, 704);
    EXPECT_EQ(st_.zones[2].bottom, 576);
    EXPECT_EQ(st_.zones[2].right - st_.zones[2].left, before.right - before.left);

    gui_area_zone_button(&st_, HWND_INVALID, 3);
    EXPECT_FALSE(st_.zones[2].shown);
    EXPECT_EQ(area_.zone[2].x2, 0) << "the button clears its zone";
}

TEST_F(AreaEditorTest, LoadAndSaveWithoutEditsKeepTheStoredCoordinates) {
    // Odd coordinates at two units a pixel: 13 falls on pixel 6.5 and would return as 12 or 14
    // from a plain conversion through whole pixels. Getting 13 back requires that the stored
    // values are kept for a zone without edits.
    area_.zone[0] = AreaZone{13, 27, 351, 299, {}};
    st_.caps.mode = 0;
    st_.caps.zone_count = 4;
    st_.caps.ref_size[0] = 704, st_.caps.ref_size[1] = 576;
    st_.caps.max_coord[0] = 704, st_.caps.max_coord[1] = 576;
    st_.picture = R(40, 30, 40 + 352, 30 + 288);  // half size: two units a pixel
    gui_area_load(&st_, HWND_INVALID);
    gui_area_screen_to_zones(&st_);
    EXPECT_EQ(area_.zone[0].x1, 13);
    EXPECT_EQ(area_.zone[0].y1, 27);
    EXPECT_EQ(area_.zone[0].x2, 351);
    EXPECT_EQ(area_.zone[0].y2, 299);
}

}  // namespace
