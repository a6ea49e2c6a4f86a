// The smart event rule records: fetched per detection type, their geometry
// handed to the rule engine, their arming and linkage copied to and from the
// working copy the schedule and linkage tabs edit, and the per-rule
// parameters the rule pages' sliders move.
#pragma once

#include <cstdint>

#include "app/events/linkage_tab.h"
#include "app/events/vca_rules.h"
#include "backend/records_camera.h"

// An arming span with the flag byte the plate classes keep.
struct VcaTimeSegment {
    uint8_t start_hour, start_minute, end_hour, end_minute, flag;
};
static_assert(sizeof(VcaTimeSegment) == 5, "a smart event time span is 5 bytes");

enum { VCA_WORK_ROWS = 8, VCA_HOLIDAY_ROW = 7 };
struct VcaWork {
    VcaTimeSegment schedule[VCA_WORK_ROWS][SCHEDULE_SPANS];
    EventLinkage linkage;
    ChannelSet trigger;
    PtzLinkageTable ptz;
};

extern VcaWork g_vca_work;
// The smart events' linkage (kind 6) is g_vca_work's: the smart event page
// and the plate linkage page, each a host of a kind-6 linkage tab, bind it
// as they make their tab and as they are shown, so that the tab is of this
// kind whatever linkage tab was shown before.
void gui_vca_linkage_bind(void);
extern VcaCrosslineCfg g_vca_crossline_cfg;
extern VcaRegionCfg g_vca_region_cfg[9];  // types 4..12
extern VcaRuleCfg g_vca_face_cfg, g_vca_defocus_cfg, g_vca_scene_cfg;
extern VcaAudioCfg g_vca_audio_cfg;
extern VcaPirCfg g_vca_pir_cfg;
extern VcaPirExtCfg g_vca_pir_ext_cfg;
extern VcaVlprCfg g_vca_vlpr_cfg;
// The plate class whose arming the plate pages edit: 0 black list, 1 white
// list, 2 other plates. The plate load's mode; the store reads it.
extern int32_t g_vlpr_list_class;

// Selects the output's context and, for a camera above 0, fetches the
// current type's record (cleared first) and hands its geometry to the
// engine in per-mille. The back end's answer, or -1 for no camera.
int gui_ruleset_fetch_cfg(int output, int camera);
// The arming and linkage of type index (type - 1) into g_vca_work (which the
// caller clears first), and back for the current type.
void gui_ruleset_load_type(int typeIndex, int mode);
void gui_ruleset_store_type();
// Copies the engine's geometry into the current type's record (per-mille
// values; convert first).
void gui_ruleset_geometry_to_record();

// One parameter slider of the rule pages: its trackbar id, the rule field
// it moves and the ability words of its enable switch and range.
enum VcaParamField { VCA_FIELD_SENSITIVITY, VCA_FIELD_TIME, VCA_FIELD_RATIO };
struct VcaParamSlider {
    int type;
    int trackbar;
    VcaParamField field;
    int enableWord, minWord, maxWord;
};
// The sliders of a type (3..12): count, and the table through out.
int gui_ruleset_param_sliders(int type, const VcaParamSlider** out);
// The slider with that trackbar id, or null.
const VcaParamSlider* gui_ruleset_param_slider(int trackbar);
// The current rule's field of the slider; set stores it truncated to the
// field's width. Nothing for a rule index above 7.
int gui_ruleset_param_get(const VcaParamSlider& slider);
void gui_ruleset_param_set(const VcaParamSlider& slider, int value);
