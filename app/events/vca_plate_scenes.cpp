// The plate recognition scenes of the rule engine: the default lane layout,
// the hit tests of lines and lane regions, and the pointer's drags.
#include <cstring>

#include "app/events/vca_rules.h"

VcaPlateScene g_vca_plate_scenes[VCA_PLATE_SCENES];
VcaPlateScene g_vca_plate_rems[VCA_PLATE_SCENES];
int32_t g_vca_plate_scene;
Point g_vca_drag_last;

namespace {

int Width() { return g_vca_picture_rect.right - g_vca_picture_rect.left; }
int Height() { return g_vca_picture_rect.bottom - g_vca_picture_rect.top; }
int RegionCount(const VcaPlateLane& lane) {
    return lane.count > VCA_REGION_VERTICES ? VCA_REGION_VERTICES : static_cast<int>(lane.count);
}

VcaPlateScene* Rems() {
    return g_vca_plate_scene >= 0 && g_vca_plate_scene < VCA_PLATE_SCENES ? &g_vca_plate_rems[g_vca_plate_scene]
                                                                          : nullptr;
}

VcaPoint Offset(int x, int y) {
    return VcaPoint{static_cast<uint16_t>(x - g_vca_picture_rect.left), static_cast<uint16_t>(y - g_vca_picture_rect.top)};
}

// A line dragged whole: only while both moved ends stay inside the picture.
bool MoveLine(VcaPoint* a, VcaPoint* b, int dx, int dy) {
    const Rect& r = g_vca_picture_rect;
    const int ax = a->x + dx, ay = a->y + dy, bx = b->x + dx, by = b->y + dy;
    Rect moved{r.left + (ax < bx ? ax : bx), r.top + (ay < by ? ay : by), r.left + (ax > bx ? ax : bx),
               r.top + (ay > by ? ay : by)};
    if (!IsCovered(&moved, &r)) return false;
    *a = VcaPoint{static_cast<uint16_t>(ax), static_cast<uint16_t>(ay)};
    *b = VcaPoint{static_cast<uint16_t>(bx), static_cast<uint16_t>(by)};
    return true;
}

// A region dragged whole: only while every moved vertex stays inside.
bool MoveRegion(VcaPoint* v, int count, int dx, int dy) {
    const Rect& r = g_vca_picture_rect;
    VcaPoint moved[VCA_REGION_VERTICES];
    for (int i = 0; i < count; ++i) {
        moved[i] = VcaPoint{static_cast<uint16_t>(v[i].x + dx), static_cast<uint16_t>(v[i].y + dy)};
        const int x = r.left + moved[i].x, y = r.top + moved[i].y;
        if (x < r.left || x >= r.right || y < r.top || y >= r.bottom) return false;
    }
    std::memcpy(v, moved, sizeof(VcaPoint) * static_cast<size_t>(count));
    return true;
}

}  // namespace

VcaPlateScene* gui_ruleset_plate_current() {
    return g_vca_plate_scene >= 0 && g_vca_plate_scene < VCA_PLATE_SCENES ? &g_vca_plate_scenes[g_vca_plate_scene]
                                                                          : nullptr;
}

int gui_ruleset_plate_lanes(const VcaPlateScene& scene) {
    return scene.lanes > VCA_PLATE_LANES ? static_cast<int>(VCA_PLATE_LANES) : scene.lanes;
}

void gui_ruleset_plate_default_lanes(uint8_t n) {
    VcaPlateScene* scene = gui_ruleset_plate_current();
    if (!scene || n < g_smd_event_ability.word[3] || n > g_smd_event_ability.word[4]) return;
    std::memset(scene, 0, sizeof *scene);
    std::memset(Rems(), 0, sizeof(VcaPlateScene));
    scene->lanes = n;
    const int w = Width(), h = Height(), parts = n + 2;
    auto at = [](int x, int y) { return VcaPoint{static_cast<uint16_t>(x), static_cast<uint16_t>(y)}; };
    scene->main_a = at(w / parts, 3 * h / 4);
    scene->main_b = at(w / parts, h / 4);
    const VcaPoint* prevA = &scene->main_a;
    const VcaPoint* prevB = &scene->main_b;
    for (int j = 0; j < gui_ruleset_plate_lanes(*scene); ++j) {
        VcaPlateLane& lane = scene->lane[j];
        lane.a = at((j + 2) * w / parts, 3 * h / 4);
        lane.b = at((j + 2) * w / parts, h / 4);
        lane.count = static_cast<uint32_t>(g_smd_event_ability.word[7]);
        lane.vertices[0] = *prevB, lane.vertices[1] = lane.b, lane.vertices[2] = lane.a, lane.vertices[3] = *prevA;
        prevA = &lane.a, prevB = &lane.b;
    }
}

int gui_ruleset_plate_hit_line(int x, int y, uint8_t* part) {
    const VcaPlateScene* scene = gui_ruleset_plate_current();
    if (!scene || scene->lanes == 0) return -1;
    int hit = gui_ruleset_hit_segment(x, y, scene->main_a, scene->main_b);
    if (hit > 0) {
        *part = static_cast<uint8_t>(hit);
        return 0;
    }
    for (int j = 0; j < gui_ruleset_plate_lanes(*scene); ++j) {
        hit = gui_ruleset_hit_segment(x, y, scene->lane[j].a, scene->lane[j].b);
        if (hit > 0) {
            *part = static_cast<uint8_t>(hit);
            return j + 1;
        }
    }
    return -1;
}

int gui_ruleset_plate_hit_region(int x, int y, uint8_t* part) {
    const VcaPlateScene* scene = gui_ruleset_plate_current();
    if (!scene) return -1;
    for (int j = 0; j < gui_ruleset_plate_lanes(*scene); ++j) {
        const VcaPlateLane& lane = scene->lane[j];
        const int count = RegionCount(lane);
        const int vertex = gui_ruleset_hit_vertex(lane.vertices, x, y, count);
        if (vertex >= 0) {
            *part = static_cast<uint8_t>(vertex + 1);
            return j;
        }
        if (gui_ruleset_point_in_quad(count, x, y, lane.vertices)) {
            *part = VCA_PART_REGION;
            return j;
        }
    }
    return -1;
}

bool gui_ruleset_plate_press(int x, int y) {
    VcaPlateScene* scene = gui_ruleset_plate_current();
    if (!scene || scene->lanes == 0) return false;
    scene->main_selected = 0, scene->main_part = 0;
    for (int j = 0; j < VCA_PLATE_LANES; ++j)
        scene->line_selected[j] = 0, scene->line_part[j] = 0, scene->region_selected[j] = 0, scene->region_part[j] = 0;
    const int ox = x - g_vca_picture_rect.left, oy = y - g_vca_picture_rect.top;
    uint8_t part = 0;
    bool selected = true;
    const int line = gui_ruleset_plate_hit_line(ox, oy, &part);
    if (line == 0) {
        scene->main_selected = 1, scene->main_part = part;
    } else if (line > 0) {
        scene->line_selected[line - 1] = 1, scene->line_part[line - 1] = part;
    } else {
        const int lane = gui_ruleset_plate_hit_region(ox, oy, &part);
        if (lane >= 0)
            scene->region_selected[lane] = 1, scene->region_part[lane] = part;
        else
            selected = false;
    }
    if (selected) {
        g_vca_dragging = 1;
        g_vca_drag_last = Point{x, y};
    }
    return true;
}

int gui_ruleset_plate_drag(int x, int y) {
    VcaPlateScene* scene = gui_ruleset_plate_current();
    VcaPlateScene* rems = Rems();
    if (!scene || !rems) return 0;
    g_vca_drag_moved = 1;
    const int dx = x - g_vca_drag_last.x, dy = y - g_vca_drag_last.y;
    // The shape taken: the main line, else the first lane line, else the first lane region.
    VcaPoint *a = nullptr, *b = nullptr, *remA = nullptr, *remB = nullptr;
    uint8_t linePart = 0;
    if (scene->main_selected) {
        a = &scene->main_a, b = &scene->main_b, remA = &rems->main_a, remB = &rems->main_b;
        linePart = scene->main_part;
    } else {
        for (int j = 0; j < VCA_PLATE_LANES && !a; ++j)
            if (scene->line_selected[j])
                a = &scene->lane[j].a, b = &scene->lane[j].b, remA = &rems->lane[j].a, remB = &rems->lane[j].b,
                linePart = scene->line_part[j];
    }
    if (a) {
        if (linePart == 1 || linePart == 2) {
            *(linePart == 1 ? a : b) = Offset(x, y);
            *(linePart == 1 ? remA : remB) = VcaPoint{0, 0};
            return 1;
        }
        if (linePart != VCA_PART_LINE) return 0;
        g_vca_drag_last = Point{x, y};
        if (!MoveLine(a, b, dx, dy)) return -1;
        *remA = *remB = VcaPoint{0, 0};
        return 1;
    }
    for (int j = 0; j < VCA_PLATE_LANES; ++j) {
        if (!scene->region_selected[j]) continue;
        VcaPlateLane& lane = scene->lane[j];
        const uint8_t part = scene->region_part[j];
        if (part >= 1 && part <= VCA_REGION_VERTICES) {
            lane.vertices[part - 1] = Offset(x, y);
            rems->lane[j].vertices[part - 1] = VcaPoint{0, 0};
            return 1;
        }
        if (part != VCA_PART_REGION) return 0;
        g_vca_drag_last = Point{x, y};
        const int count = RegionCount(lane);
        if (!MoveRegion(lane.vertices, count, dx, dy)) return -1;
        for (int i = 0; i < count; ++i) rems->lane[j].vertices[i] = VcaPoint{0, 0};
        return 1;
    }
    return 0;
}
