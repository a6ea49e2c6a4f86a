// The smart event rule records and the working copy of their arming.
#include "app/events/vca_storage.h"

#include <cstring>

#include "app/kit/output_context.h"
#include "backend/sc_interface.h"

VcaWork g_vca_work;
VcaCrosslineCfg g_vca_crossline_cfg;
VcaRegionCfg g_vca_region_cfg[9];
VcaRuleCfg g_vca_face_cfg, g_vca_defocus_cfg, g_vca_scene_cfg;
VcaAudioCfg g_vca_audio_cfg;
VcaPirCfg g_vca_pir_cfg;
VcaPirExtCfg g_vca_pir_ext_cfg;
VcaVlprCfg g_vca_vlpr_cfg;

namespace {

template <class T>
int Fetch(T* record, int (*call)(T*)) {
    std::memset(record, 0, sizeof *record);
    return call(record);
}

// The arming block of a type's record; plate recognition keeps its own.
VcaArming* ArmingOf(int type) {
    switch (type) {
    case 1: return &g_vca_face_cfg.arming;
    case 3: return &g_vca_crossline_cfg.arming;
    case 13: return &g_vca_audio_cfg.arming;
    case 14: return &g_vca_defocus_cfg.arming;
    case 15: return &g_vca_scene_cfg.arming;
    case 16: return &g_vca_pir_cfg.arming;
    default: return gui_ruleset_is_region_type(type) ? &g_vca_region_cfg[type - 4].arming : nullptr;
    }
}

TimeSegment* HolidaysOf(int type) {
    return type == 16 ? g_vca_pir_ext_cfg.holidays : ArmingOf(type)->holidays;
}

void ToWork(const TimeSegment& from, VcaTimeSegment* to) {
    to->start_hour = from.start_hour;
    to->start_minute = from.start_minute;
    to->end_hour = from.end_hour;
    to->end_minute = from.end_minute;
}

void FromWork(const VcaTimeSegment& from, TimeSegment* to) {
    to->start_hour = from.start_hour;
    to->start_minute = from.start_minute;
    to->end_hour = from.end_hour;
    to->end_minute = from.end_minute;
}

VcaPoint EnginePoint(VcaRulePoint p) { return VcaPoint{p.x, p.y}; }
VcaRulePoint RecordPoint(VcaPoint p) { return VcaRulePoint{p.x, p.y}; }

void LinesToEngine() {
    std::memset(g_vca_lines, 0, sizeof g_vca_lines);
    std::memset(g_vca_line_rems, 0, sizeof g_vca_line_rems);
    for (int i = 0; i < VCA_RULES; ++i) {
        const VcaLineRecord& rec = g_vca_crossline_cfg.lines[i];
        g_vca_lines[i].count = rec.count;
        g_vca_lines[i].a = EnginePoint(rec.a);
        g_vca_lines[i].b = EnginePoint(rec.b);
    }
}

void RegionsToEngine(const VcaRegionCfg& cfg) {
    std::memset(g_vca_regions, 0, sizeof g_vca_regions);
    std::memset(g_vca_region_rems, 0, sizeof g_vca_region_rems);
    for (int i = 0; i < VCA_RULES; ++i) {
        g_vca_regions[i].count = cfg.regions[i].count;
        for (int k = 0; k < VCA_REGION_POINTS; ++k) g_vca_regions[i].points[k] = EnginePoint(cfg.regions[i].points[k]);
    }
}

const VcaParamSlider kSliders[] = {
    {3, 19251, VCA_FIELD_SENSITIVITY, 1, 2, 3},
    {4, 19265, VCA_FIELD_TIME, 5, 6, 7},       {4, 19268, VCA_FIELD_SENSITIVITY, 0, 1, 2},
    {4, 19271, VCA_FIELD_RATIO, 10, 11, 12},   {5, 19329, VCA_FIELD_SENSITIVITY, 0, 1, 2},
    {6, 19345, VCA_FIELD_SENSITIVITY, 0, 1, 2}, {7, 19361, VCA_FIELD_TIME, 3, 4, 5},
    {7, 19364, VCA_FIELD_SENSITIVITY, 0, 1, 2}, {8, 19377, VCA_FIELD_RATIO, 0, 1, 2},
    {9, 19393, VCA_FIELD_SENSITIVITY, 0, 1, 2}, {10, 19409, VCA_FIELD_TIME, 3, 4, 5},
    {10, 19412, VCA_FIELD_SENSITIVITY, 0, 1, 2}, {11, 19425, VCA_FIELD_TIME, 3, 4, 5},
    {11, 19428, VCA_FIELD_SENSITIVITY, 0, 1, 2}, {12, 19441, VCA_FIELD_TIME, 3, 4, 5},
    {12, 19444, VCA_FIELD_SENSITIVITY, 0, 1, 2},
};

bool RuleIndexValid() { return g_vca_rule_index >= 0 && g_vca_rule_index < VCA_RULES; }

}  // namespace

int gui_ruleset_fetch_cfg(int output, int camera) {
    gui_output_ctx_select(output);
    if (camera <= 0) return -1;
    int type = g_vca_detect_type;
    int result = -1;
    switch (type) {
    case 1: return Fetch(&g_vca_face_cfg, sc_if_get_vca_face_cfg);
    case 2: return Fetch(&g_vca_vlpr_cfg, sc_if_get_vca_vlpr_cfg);
    case 3:
        result = Fetch(&g_vca_crossline_cfg, sc_if_get_vca_crossline_cfg);
        LinesToEngine();
        return result;
    case 13: return Fetch(&g_vca_audio_cfg, sc_if_get_vca_audio_cfg);
    case 14: return Fetch(&g_vca_defocus_cfg, sc_if_get_vca_defocus_cfg);
    case 15: return Fetch(&g_vca_scene_cfg, sc_if_get_vca_scene_cfg);
    case 16:
        result = Fetch(&g_vca_pir_cfg, sc_if_get_vca_pir_cfg);
        gui_output_ctx_select(output);
        std::memset(&g_vca_pir_ext_cfg, 0, sizeof g_vca_pir_ext_cfg);
        sc_if_get_vca_pir_ext_cfg(&g_vca_pir_ext_cfg);
        return result;
    default:
        if (!gui_ruleset_is_region_type(type)) return -1;
        result = Fetch(&g_vca_region_cfg[type - 4], sc_if_get_vca_region_cfg);
        RegionsToEngine(g_vca_region_cfg[type - 4]);
        return result;
    }
}

void gui_ruleset_load_type(int typeIndex, int /*mode*/) {
    int type = typeIndex + 1;
    VcaArming* arming = ArmingOf(type);
    if (!arming) return;
    for (int d = 0; d < SCHEDULE_DAYS; ++d)
        for (int s = 0; s < SCHEDULE_SPANS; ++s) ToWork(arming->schedule[d][s], &g_vca_work.schedule[d][s]);
    const TimeSegment* holidays = HolidaysOf(type);
    for (int s = 0; s < SCHEDULE_SPANS; ++s) ToWork(holidays[s], &g_vca_work.schedule[VCA_HOLIDAY_ROW][s]);
    g_vca_work.linkage = arming->linkage;
    g_vca_work.trigger = arming->trigger;
    for (int a = 0; a < VCA_PTZ_ARRAYS; ++a) std::memcpy(g_vca_work.ptz.arrays[a], arming->ptz[a], PTZ_LINK_USED);
}

void gui_ruleset_store_type() {
    int type = g_vca_detect_type;
    VcaArming* arming = ArmingOf(type);
    if (!arming) return;
    for (int d = 0; d < SCHEDULE_DAYS; ++d)
        for (int s = 0; s < SCHEDULE_SPANS; ++s) FromWork(g_vca_work.schedule[d][s], &arming->schedule[d][s]);
    TimeSegment* holidays = HolidaysOf(type);
    for (int s = 0; s < SCHEDULE_SPANS; ++s) FromWork(g_vca_work.schedule[VCA_HOLIDAY_ROW][s], &holidays[s]);
    arming->linkage = g_vca_work.linkage;
    arming->trigger = g_vca_work.trigger;
    for (int a = 0; a < VCA_PTZ_ARRAYS; ++a) std::memcpy(arming->ptz[a], g_vca_work.ptz.arrays[a], PTZ_LINK_USED);
}

void gui_ruleset_geometry_to_record() {
    int type = g_vca_detect_type;
    if (gui_ruleset_is_line_type(type)) {
        for (int i = 0; i < VCA_RULES; ++i) {
            VcaLineRecord& rec = g_vca_crossline_cfg.lines[i];
            rec.count = g_vca_lines[i].count;
            rec.a = RecordPoint(g_vca_lines[i].a);
            rec.b = RecordPoint(g_vca_lines[i].b);
        }
    } else if (gui_ruleset_is_region_type(type)) {
        for (int i = 0; i < VCA_RULES; ++i) {
            VcaRegionRecord& rec = g_vca_region_cfg[type - 4].regions[i];
            rec.count = g_vca_regions[i].count;
            for (int k = 0; k < VCA_REGION_POINTS; ++k) rec.points[k] = RecordPoint(g_vca_regions[i].points[k]);
        }
    }
}

int gui_ruleset_param_sliders(int type, const VcaParamSlider** out) {
    int count = 0;
    *out = nullptr;
    for (const VcaParamSlider& s : kSliders) {
        if (s.type != type) continue;
        if (!count) *out = &s;
        ++count;
    }
    return count;
}

const VcaParamSlider* gui_ruleset_param_slider(int trackbar) {
    for (const VcaParamSlider& s : kSliders)
        if (s.trackbar == trackbar) return &s;
    return nullptr;
}

int gui_ruleset_param_get(const VcaParamSlider& slider) {
    if (!RuleIndexValid()) return 0;
    int i = g_vca_rule_index;
    if (slider.type == 3) return g_vca_crossline_cfg.lines[i].sensitivity;
    const VcaRegionRecord& rec = g_vca_region_cfg[slider.type - 4].regions[i];
    switch (slider.field) {
    case VCA_FIELD_TIME: return rec.time;
    case VCA_FIELD_RATIO: return rec.ratio;
    default: return rec.sensitivity;
    }
}

void gui_ruleset_param_set(const VcaParamSlider& slider, int value) {
    if (!RuleIndexValid()) return;
    int i = g_vca_rule_index;
    if (slider.type == 3) {
        g_vca_crossline_cfg.lines[i].sensitivity = static_cast<uint8_t>(value);
        return;
    }
    VcaRegionRecord& rec = g_vca_region_cfg[slider.type - 4].regions[i];
    switch (slider.field) {
    case VCA_FIELD_TIME: rec.time = static_cast<uint16_t>(value); break;
    case VCA_FIELD_RATIO: rec.ratio = static_cast<uint8_t>(value); break;
    default: rec.sensitivity = static_cast<uint8_t>(value); break;
    }
}
