// The per-rule parameters of the smart event rule pages: the sliders of the
// current rule, the crossing direction, the audio exception page's boxes.
#pragma once

#include <cstdint>

#include "mg_types.h"

enum {
    VCA_DIRECTION_COMBO = 19249,
    VCA_DIRECTION_TITLE = 19505,
    VCA_AUDIO_ENABLE = 19280,
    VCA_AUDIO_RISE = 19281,
    VCA_AUDIO_SENS = 19282,
    VCA_AUDIO_INTENSITY = 19284,
    VCA_AUDIO_DROP = 19286,
    VCA_AUDIO_DROP_SENS = 19287,
    VCA_AUDIO_ENABLE_TITLE = 19536,
    VCA_AUDIO_RISE_TITLE = 19537,
    VCA_AUDIO_SENS_TITLE = 19538,
    VCA_AUDIO_INTENSITY_TITLE = 19540,
    VCA_AUDIO_DROP_TITLE = 19542,
    VCA_AUDIO_DROP_SENS_TITLE = 19543,
};

// The crossing direction last put into the direction combobox.
extern int32_t g_vca_direction_shown;

// The current rule's record entry of a type 3..12 (null for others or a
// rule index above 7): what the rule pages' bound sliders show and store.
void* gui_ruleset_current_rule(int type);
// Fills the direction combobox with the three crossing directions.
void gui_ruleset_fill_direction_combo(HWND page);
// A trackbar of a rule page changed (command is MSG_COMMAND's wParam): the
// current rule takes a table slider's position at once; every slider's value
// caption shows it.
void gui_ruleset_on_slider(HWND page, WPARAM command);
// The page's controls back into the current rule at apply; 0.
int gui_ruleset_read_page(HWND page);
// The audio exception page's fill and its read at apply.
void gui_audioexp_show(HWND page);
void gui_audioexp_read_page(HWND page);
// The audio page's rise and drop boxes: their sliders follow them.
void gui_audioexp_rise_changed(HWND page);
void gui_audioexp_drop_changed(HWND page);
