// The smart event rule engine: the geometry of the current detection type
// in picture pixels while a rule page is shown, its exact conversion to and
// from the 0..1000 coordinates of the back end's rule records, the hit tests
// and the pointer editing of crossing lines and four-vertex regions.
#pragma once

#include <cstdint>

#include "backend/records_camera.h"
#include "mg_types.h"
#include "rect.h"

enum { VCA_RULES = 8, VCA_REGION_POINTS = 10, VCA_REGION_VERTICES = 4, VCA_TYPES = 16 };

struct VcaPoint {
    uint16_t x, y;
};

// One crossing line: 0, 1 or 2 points set.
struct VcaLineRule {
    uint32_t count;
    VcaPoint a, b;
};
static_assert(sizeof(VcaLineRule) == 12, "a line rule is 12 bytes");

// One region: closed when it has 4 vertices; all 10 points are converted.
struct VcaRegionRule {
    uint32_t param;  // carried for the record, never used here
    uint32_t count;
    VcaPoint points[VCA_REGION_POINTS];
};
static_assert(sizeof(VcaRegionRule) == 48, "a region rule is 48 bytes");

// One plate scene: a main line and up to 4 lanes, each a lane line and a
// lane region; then which shapes the pointer took, and which part of them
// (lines: 1 point A, 2 point B, 3 the whole line; regions: 1..4 a vertex, 5
// the whole region).
enum { VCA_PLATE_SCENES = 4, VCA_PLATE_LANES = 4, VCA_PART_LINE = 3, VCA_PART_REGION = 5 };
struct VcaPlateLane {
    VcaPoint a, b;
    uint32_t count;  // lane region vertices, at most 4 used
    VcaPoint vertices[VCA_REGION_VERTICES];
};
struct VcaPlateScene {
    uint8_t lanes;  // 0: no layout; lanes beyond 4 are ignored
    VcaPoint main_a, main_b;
    VcaPlateLane lane[VCA_PLATE_LANES];
    uint32_t main_selected;
    uint8_t main_part;
    uint32_t line_selected[VCA_PLATE_LANES];
    uint8_t line_part[VCA_PLATE_LANES];
    uint32_t region_selected[VCA_PLATE_LANES];
    uint8_t region_part[VCA_PLATE_LANES];
};

extern Rect g_vca_picture_rect;
extern int32_t g_vca_detect_type;  // 1..16
extern int32_t g_vca_rule_index;   // 0..7
extern VcaLineRule g_vca_lines[VCA_RULES];
extern VcaLineRule g_vca_line_rems[VCA_RULES];
extern VcaRegionRule g_vca_regions[VCA_RULES];
extern VcaRegionRule g_vca_region_rems[VCA_RULES];
extern VcaPlateScene g_vca_plate_scenes[VCA_PLATE_SCENES];
extern VcaPlateScene g_vca_plate_rems[VCA_PLATE_SCENES];
extern int32_t g_vca_plate_scene;  // 0..3
extern Point g_vca_drag_last;      // the pointer at the last whole-shape drag step
extern int32_t g_vca_draw_mode;
extern int32_t g_vca_draw_toggle;
extern int32_t g_vca_dragging;    // a plate shape is being dragged
extern int32_t g_vca_drag_moved;  // a drag step since the last auto-repeat tick
extern SmdEventAbility g_smd_event_ability;

// Types 3 (lines) and 4..12 (regions) carry drawn geometry.
inline bool gui_ruleset_is_line_type(int type) { return type == 3; }
inline bool gui_ruleset_is_region_type(int type) { return type >= 4 && type <= 12; }

// The type's rule count from the ability record (0 for 16 and unknown types).
int gui_ruleset_rule_count(int type);

// Per-mille to pixels of the picture (left, top, right, bottom), keeping the
// remainders, and back: an unmoved point returns its exact value.
void gui_ruleset_to_screen(int left, int top, int right, int bottom);
void gui_ruleset_to_permille(int left, int top, int right, int bottom);

// Hit tests in picture offsets, measured in normalised picture coordinates.
// 1 near A, 2 near B, 3 on the segment, -1 off it (or A == B).
int gui_ruleset_hit_segment(int x, int y, VcaPoint a, VcaPoint b);
// The first of 4 or more vertices close to the point, else -1.
int gui_ruleset_hit_vertex(const VcaPoint* vertices, int x, int y, int count);
// 1 inside the closed quad, 0 outside or when it is not closed.
int gui_ruleset_point_in_quad(int count, int x, int y, const VcaPoint* vertices);

// The current plate scene (null outside 0..3) and its lanes in use (0..4).
VcaPlateScene* gui_ruleset_plate_current();
int gui_ruleset_plate_lanes(const VcaPlateScene& scene);
// A new default layout of n lanes for the current scene (nothing outside
// the ability's lane counts).
void gui_ruleset_plate_default_lanes(uint8_t n);
// The current scene's main line (0) or lane line (lane + 1) at the picture
// offset, its part in *part; -1 none.
int gui_ruleset_plate_hit_line(int x, int y, uint8_t* part);
// The lane whose region is at the offset, its part (1..4 a vertex, 5 inside) in *part; -1 none.
int gui_ruleset_plate_hit_region(int x, int y, uint8_t* part);
// A press at client (x, y) on the current scene: selects the shape under it
// and starts its drag. False when the scene has no lanes.
bool gui_ruleset_plate_press(int x, int y);
// A drag step to client (x, y): 1 moved (repaint), 0 nothing moved, -1 a
// whole-shape move refused.
int gui_ruleset_plate_drag(int x, int y);

// Type switch: drawing off, the toggle reset.
void gui_ruleset_select_type(int type);
// The draw button: flips the toggle; stopping drops an unfinished rule.
// Answers 1 when the picture must be repainted.
int gui_ruleset_toggle_draw();
// Clears the current line or region with its remainders.
void gui_ruleset_clear_current();
// A press at client (x, y) while drawing: the next point of the current
// line or region; a completed rule goes through the back end's check and is
// dropped when it answers non-zero. Returns that answer, 0 when nothing was
// checked, or -2 when the press changed nothing (outside, drawing off, rule
// already complete, no geometry).
int gui_ruleset_add_point(int x, int y);

// ---- the rule pages' hooks ------------------------------------------------------------
// Each takes the rule page's window; position is a pointer message's lParam
// (x in the low 16 bits, y in the high).

// The apply button of the page that hosts the rule pages.
enum { VCA_APPLY_BUTTON = 4098 };
// Hint codes of the back end's rule check.
enum { VCA_HINT_VERTICES = 1, VCA_HINT_LINE, VCA_HINT_POLYGON, VCA_HINT_STRAIGHT };

// The picture's place from "ruleset" "viewpos" for the output (empty
// without the key); ends a drag.
void gui_ruleset_place_picture(int output, HWND page);
// The rule number choice, the parameters, the live picture at the picture.
void gui_ruleset_on_page_shown(HWND page);
void gui_ruleset_on_lbutton_down(LPARAM position, HWND page);
void gui_ruleset_on_mouse_move(LPARAM position, HWND page);
void gui_ruleset_on_lbutton_up(LPARAM position, HWND page);
void gui_ruleset_on_autorepeat(HWND page);
void gui_ruleset_on_ruleno_change(int combo, HWND page);
void gui_ruleset_on_draw_click(int button, HWND page);
void gui_ruleset_on_clear_click(HWND page);
// The hint of a refused rule (1..4 their own, others the general one).
void gui_ruleset_show_hint(int code, HWND page);
void gui_ruleset_reset_draw_caption(HWND page);
void gui_ruleset_fill_ruleno_combo(HWND page, int combo, int type);
void gui_ruleset_init_ruleno(HWND page, int caption, int combo, int type);
void gui_ruleset_init_ruleno_for_type(int type, HWND page);
// The first control id of a rule page (its rule number caption; the
// combobox, draw and clear buttons follow), 0 for types 3..12 aside.
int gui_ruleset_ruleno_base(int type);
// Enables the apply button of the page hosting the rule page.
void gui_ruleset_arm_apply(HWND page);

// The parameters' fill (vca_params.cpp).
void gui_ruleset_show_params(int type, HWND page);
