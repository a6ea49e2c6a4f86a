// Smart-search areas. The drawing is not built yet: no drawing mode starts,
// so ending one, its presses and its paint do nothing. The default rule and
// the rule slot, which a summary start embeds, are in place.
#include "app/playback/smart_search_areas.h"

#include <cstring>

#include "app/playback/playback_state.h"

namespace {

constexpr float kDefaultRule[4][2] = {{0.01f, 0.01f}, {0.99f, 0.01f}, {0.99f, 0.99f}, {0.01f, 0.99f}};
constexpr int kRuleWholePicture = 4;
constexpr int kRuleLine = 1;
constexpr int kMaxSlotVertices = 10;

template <class T>
void Put(uint8_t* slot, size_t offset, T value) {
    std::memcpy(slot + offset, &value, sizeof value);
}

}  // namespace

void gui_search_area_default(SmartSearchRule* rule) {
    if (!rule) return;
    rule->kind = kRuleWholePicture;
    rule->count = 4;
    std::memset(rule->vertices, 0, sizeof rule->vertices);
    std::memcpy(rule->vertices, kDefaultRule, sizeof kDefaultRule);
}

void gui_search_rule_to_slot(uint8_t* slot, int count, const float (*vertices)[2], int type) {
    if (!slot) return;
    if (count < 0) count = 0;
    if (count > kMaxSlotVertices) count = kMaxSlotVertices;
    slot[24] = 1;
    slot[25] = 1;
    slot[26] = type == kRuleLine ? 0 : 1;
    slot[27] = 0;
    Put<int32_t>(slot, 28, type == kRuleLine ? 1 : 8);
    slot[32] = 0;
    slot[33] = 1;
    slot[34] = 0;
    Put<int32_t>(slot, 40, 99);
    Put<int32_t>(slot, 60, 0);
    Put<int32_t>(slot, 124, count);
    for (int i = 0; i < count && vertices; i++) {
        Put<float>(slot, 128 + 8 * i, vertices[i][0]);
        Put<float>(slot, 132 + 8 * i, vertices[i][1]);
    }
}

void gui_playback_draw_end(HWND page) {}

void gui_playback_draw_add_vertex(int output, HWND page, int x, int y, int window, const Rect* rect) {}

void gui_playback_grid_press(HWND page, int x, int y) {}

void gui_playback_grid_drag(int x, int y, HWND page) {}

void gui_playback_grid_release(int x, int y, HWND page) {}

void gui_playback_paint_areas(HWND page, HDC hdc) {}

void gui_search_area_reset_all(void) {
    for (SmartSearchRule& rule : g_playback_state.rules) gui_search_area_default(&rule);
}
