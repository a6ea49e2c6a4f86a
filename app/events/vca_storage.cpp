// The smart event rule records and the working copy of their arming.
#include "app/events/vca_storage.h"

#include <cstring>

#include "app/kit/output_context.h"
#include "backend/sc_interface.h"

// Moves smart event records between the back end's structs, the rule engine and the working copy
// that the schedule and linkage tabs edit. A fetch fills the global record of the current
// detection type and copies its geometry, if it has any, into the engine's arrays. Loading then
// copies that record's arming into g_vca_work, and storing copies it back, so a load needs a
// fetched record. The geometry has its own way back, and the slider functions read and write the
// current rule's fields directly in the record. None of the store or set functions here calls the
// back end; they change only these globals.
VcaWork g_vca_work;
VcaCrosslineCfg g_vca_crossline_cfg;
VcaRegionCfg g_vca_region_cfg[9];
VcaRuleCfg g_vca_face_cfg, g_vca_defocus_cfg, g_vca_scene_cfg;
VcaAudioCfg g_vca_audio_cfg;
VcaPirCfg g_vca_pir_cfg;
VcaPirExtCfg g_vca_pir_ext_cfg;
VcaVlprCfg g_vca_vlpr_cfg;
int32_t g_vlpr_list_class = 2;

// The source holds addresses inside the global g_vca_work, not copies, so they stay valid after
// this returns and edits made through them land in the working copy that gui_ruleset_store_type
// reads.
void gui_vca_linkage_bind(void) {
    LinkageSource source{&g_vca_work.linkage, &g_vca_work.trigger, {}};
    for (int a = 0; a < PTZ_LINK_ARRAYS; a++) source.ptz[a] = &g_vca_work.ptz.arrays[a];
    gui_linkage_bind(LINK_KIND_VCA, source);
}

namespace {

// T is deduced from both arguments, so a record paired with a getter for another struct does not
// compile. The face, defocus and scene records share VcaRuleCfg, so a mix-up among those three
// would still compile.
template <class T>
int Fetch(T* record, int (*call)(T*)) {
    // Cleared before the call, so whatever the getter leaves unwritten reads as zero and not as
    // the previous camera's data.
    std::memset(record, 0, sizeof *record);
    return call(record);
}

// The arming block of a type's record; plate recognition keeps its own.
VcaArming* ArmingOf(int type) {
    // Type 2 and unknown types answer null, which callers must test. Region types 4 to 12 map to
    // slots 0 to 8, so type 12 uses g_vca_region_cfg[8].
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

// Type 16 keeps its holiday spans in the extension record, every other type in its arming block.
// ArmingOf is dereferenced unchecked here, so call this only once ArmingOf(type) is known to be
// non-null.
TimeSegment* HolidaysOf(int type) {
    return type == 16 ? g_vca_pir_ext_cfg.holidays : ArmingOf(type)->holidays;
}

// Leaves the flag byte of the working span alone, since the 4-byte span has none; it keeps
// whatever the caller's clearing left there.
void ToWork(const TimeSegment& from, VcaTimeSegment* to) {
    to->start_hour = from.start_hour;
    to->start_minute = from.start_minute;
    to->end_hour = from.end_hour;
    to->end_minute = from.end_minute;
}

// The flag byte is dropped, as the 4-byte record span has no place for it.
void FromWork(const VcaTimeSegment& from, TimeSegment* to) {
    to->start_hour = from.start_hour;
    to->start_minute = from.start_minute;
    to->end_hour = from.end_hour;
    to->end_minute = from.end_minute;
}

// The engine and the back end's records have separate point structs with the same x and y, so
// these two only change the type and never scale.
VcaPoint EnginePoint(VcaRulePoint p) { return VcaPoint{p.x, p.y}; }
VcaRulePoint RecordPoint(VcaPoint p) { return VcaRulePoint{p.x, p.y}; }

// Clearing the scenes also resets the shape selections and parts, and clearing the remainders
// keeps those of the former geometry from being applied to the new per-mille points.
void ScenesToEngine() {
    std::memset(g_vca_plate_scenes, 0, sizeof g_vca_plate_scenes);
    std::memset(g_vca_plate_rems, 0, sizeof g_vca_plate_rems);
    for (int i = 0; i < VCA_PLATE_SCENES; ++i) {
        const VlprSceneRecord& rec = g_vca_vlpr_cfg.scenes[i];
        VcaPlateScene& scene = g_vca_plate_scenes[i];
        scene.lanes = rec.lanes;
        scene.main_a = EnginePoint(rec.main_a);
        scene.main_b = EnginePoint(rec.main_b);
        for (int l = 0; l < VCA_PLATE_LANES; ++l) {
            scene.lane[l].a = EnginePoint(rec.lane[l].a);
            scene.lane[l].b = EnginePoint(rec.lane[l].b);
            scene.lane[l].count = rec.lane[l].count;
            for (int v = 0; v < VCA_REGION_VERTICES; ++v) scene.lane[l].vertices[v] = EnginePoint(rec.lane[l].vertices[v]);
        }
    }
}

// The plate class's arming: class 2 keeps 5-byte spans (flag included),
// classes 0 and 1 the 4-byte spans of the other types.
int PlateClass() { return g_vlpr_list_class >= 0 && g_vlpr_list_class <= 1 ? g_vlpr_list_class : 2; }

// Works for both plate arming structs because they name these members alike. Only the first
// PTZ_LINK_USED bytes of each PTZ array are copied; the rest of the working array stays as it was.
template <class Arming>
void PlateArmingToWork(const Arming& arming) {
    g_vca_work.linkage = arming.linkage;
    g_vca_work.trigger = arming.trigger;
    for (int a = 0; a < VCA_PTZ_ARRAYS; ++a) std::memcpy(g_vca_work.ptz.arrays[a], arming.ptz[a], PTZ_LINK_USED);
}

// The reverse of PlateArmingToWork; the record's PTZ bytes past PTZ_LINK_USED keep their fetched
// values.
template <class Arming>
void PlateArmingFromWork(Arming* arming) {
    arming->linkage = g_vca_work.linkage;
    arming->trigger = g_vca_work.trigger;
    for (int a = 0; a < VCA_PTZ_ARRAYS; ++a) std::memcpy(arming->ptz[a], g_vca_work.ptz.arrays[a], PTZ_LINK_USED);
}

// Class 2 spans are copied as raw bytes, flag included, so their record layout must match
// VcaTimeSegment's five bytes. Classes 0 and 1 index lists[] and go field by field, because their
// spans are a byte shorter. Callers must pass 0, 1 or 2.
void PlateLoad(int plateClass) {
    if (plateClass == 2) {
        const VlprArmingOther& arming = g_vca_vlpr_cfg.other;
        for (int d = 0; d < SCHEDULE_DAYS; ++d)
            for (int s = 0; s < SCHEDULE_SPANS; ++s)
                std::memcpy(&g_vca_work.schedule[d][s], &arming.schedule[d][s], sizeof(VcaTimeSegment));
        for (int s = 0; s < SCHEDULE_SPANS; ++s)
            std::memcpy(&g_vca_work.schedule[VCA_HOLIDAY_ROW][s], &arming.holidays[s], sizeof(VcaTimeSegment));
        PlateArmingToWork(arming);
        return;
    }
    const VlprArmingList& arming = g_vca_vlpr_cfg.lists[plateClass];
    for (int d = 0; d < SCHEDULE_DAYS; ++d)
        for (int s = 0; s < SCHEDULE_SPANS; ++s) ToWork(arming.schedule[d][s], &g_vca_work.schedule[d][s]);
    for (int s = 0; s < SCHEDULE_SPANS; ++s) ToWork(arming.holidays[s], &g_vca_work.schedule[VCA_HOLIDAY_ROW][s]);
    PlateArmingToWork(arming);
}

// Must be given the class that was loaded: the working copy does not record which one it holds, so
// another class would have its arming overwritten.
void PlateStore(int plateClass) {
    if (plateClass == 2) {
        VlprArmingOther& arming = g_vca_vlpr_cfg.other;
        for (int d = 0; d < SCHEDULE_DAYS; ++d)
            for (int s = 0; s < SCHEDULE_SPANS; ++s)
                std::memcpy(&arming.schedule[d][s], &g_vca_work.schedule[d][s], sizeof(VcaTimeSegment));
        for (int s = 0; s < SCHEDULE_SPANS; ++s)
            std::memcpy(&arming.holidays[s], &g_vca_work.schedule[VCA_HOLIDAY_ROW][s], sizeof(VcaTimeSegment));
        PlateArmingFromWork(&arming);
        return;
    }
    VlprArmingList& arming = g_vca_vlpr_cfg.lists[plateClass];
    for (int d = 0; d < SCHEDULE_DAYS; ++d)
        for (int s = 0; s < SCHEDULE_SPANS; ++s) FromWork(g_vca_work.schedule[d][s], &arming.schedule[d][s]);
    for (int s = 0; s < SCHEDULE_SPANS; ++s) FromWork(g_vca_work.schedule[VCA_HOLIDAY_ROW][s], &arming.holidays[s]);
    PlateArmingFromWork(&arming);
}

// Points are copied whatever the count says, and the remainders start at zero because the fetched
// per-mille values are whole.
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

// All ten points are copied, not just the count in use, since the engine converts all of them. The
// engine's param member is not filled and stays zero.
void RegionsToEngine(const VcaRegionCfg& cfg) {
    std::memset(g_vca_regions, 0, sizeof g_vca_regions);
    std::memset(g_vca_region_rems, 0, sizeof g_vca_region_rems);
    for (int i = 0; i < VCA_RULES; ++i) {
        g_vca_regions[i].count = cfg.regions[i].count;
        for (int k = 0; k < VCA_REGION_POINTS; ++k) g_vca_regions[i].points[k] = EnginePoint(cfg.regions[i].points[k]);
    }
}

// Columns are type, trackbar id, field, then the ability words for enable, minimum and maximum.
// Rows of one type must stay adjacent, because gui_ruleset_param_sliders hands out a pointer to
// the first and a count. The ids must match the rule pages' rows: 19441 and 19444 are the object
// removal page's duration and sensitivity.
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

// The output's context is selected even when there is no camera. For types with geometry the
// engine is refilled whatever the back end answered, so after a failed fetch it holds what is in
// the cleared record and not the previous shapes.
int gui_ruleset_fetch_cfg(int output, int camera) {
    gui_output_ctx_select(output);
    if (camera <= 0) return -1;
    int type = g_vca_detect_type;
    int result = -1;
    switch (type) {
    case 1: return Fetch(&g_vca_face_cfg, sc_if_get_vca_face_cfg);
    case 2:
        result = Fetch(&g_vca_vlpr_cfg, sc_if_get_vca_vlpr_cfg);
        ScenesToEngine();
        return result;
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
        // The holiday spans of type 16 come from this second record; the answer returned is that
        // of the first one alone.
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

// Takes an index one below the type: index 3 is type 4, read from g_vca_region_cfg[0]. The mode
// matters only for type 2, where anything but 0 or 1 means class 2. A type without an arming block
// leaves the working copy untouched.
void gui_ruleset_load_type(int typeIndex, int mode) {
    int type = typeIndex + 1;
    if (type == 2) {
        PlateLoad(mode >= 0 && mode <= 1 ? mode : 2);
        return;
    }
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

// Unlike the load, this takes its type from g_vca_detect_type and its plate class from
// g_vlpr_list_class, so both must still be what they were at the load.
void gui_ruleset_store_type() {
    int type = g_vca_detect_type;
    if (type == 2) {
        PlateStore(PlateClass());
        return;
    }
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

// Only geometry is written, so the sensitivity, time and ratio set by the sliders survive in the
// same records. Types without geometry fall through unchanged.
void gui_ruleset_geometry_to_record() {
    int type = g_vca_detect_type;
    if (gui_ruleset_is_line_type(type)) {
        for (int i = 0; i < VCA_RULES; ++i) {
            VcaLineRecord& rec = g_vca_crossline_cfg.lines[i];
            rec.count = g_vca_lines[i].count;
            rec.a = RecordPoint(g_vca_lines[i].a);
            rec.b = RecordPoint(g_vca_lines[i].b);
        }
    } else if (type == 2) {
        for (int i = 0; i < VCA_PLATE_SCENES; ++i) {
            VlprSceneRecord& rec = g_vca_vlpr_cfg.scenes[i];
            const VcaPlateScene& scene = g_vca_plate_scenes[i];
            rec.main_a = RecordPoint(scene.main_a);
            rec.main_b = RecordPoint(scene.main_b);
            for (int l = 0; l < VCA_PLATE_LANES; ++l) {
                rec.lane[l].a = RecordPoint(scene.lane[l].a);
                rec.lane[l].b = RecordPoint(scene.lane[l].b);
                rec.lane[l].count = scene.lane[l].count;
                for (int v = 0; v < VCA_REGION_VERTICES; ++v) rec.lane[l].vertices[v] = RecordPoint(scene.lane[l].vertices[v]);
            }
        }
    } else if (gui_ruleset_is_region_type(type)) {
        for (int i = 0; i < VCA_RULES; ++i) {
            VcaRegionRecord& rec = g_vca_region_cfg[type - 4].regions[i];
            rec.count = g_vca_regions[i].count;
            for (int k = 0; k < VCA_REGION_POINTS; ++k) rec.points[k] = RecordPoint(g_vca_regions[i].points[k]);
        }
    }
}

// For type 4 this answers 3 with *out at the row of trackbar 19265, so the caller can index out[0]
// to out[2]. With no match the count is 0 and *out is null.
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

// An invalid rule index answers 0, which cannot be told from a stored 0. Type 3 is handled first
// because it has no region slot: type - 4 would give index -1.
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

// The value is not range-checked: 300 stored in the 8-bit sensitivity or ratio becomes 44, while
// the 16-bit time holds up to 65535.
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
