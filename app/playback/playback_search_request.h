// What the playback search builds its searches from: the channels of the
// playback windows, the default condition, the record search request built
// from a condition and back, the time presets, the conditions saved for
// playback.
#pragma once

#include <cstdint>

#include "app/kit/value_formats.h"
#include "app/search/result_list_model.h"
#include "app/search/search_records.h"
#include "app/search/search_time_presets.h"
#include "backend/records_play.h"
#include "mg_types.h"

enum {
    PLAYBACK_SAVED_CONDS_MAX = 8,
    PLAYBACK_COND_DEFAULT = 8,  // the default row's identifier and index
    SEARCH_FLAG_RECORD_TYPE = 1,
    SEARCH_FLAG_VALUE = 3,
    SEARCH_FLAG_SMART = 4,
    SEARCH_FLAG_PERSON = 5,
    SEARCH_FLAG_VEHICLE = 6,
    SEARCH_FLAG_TEXT = 7,
};
constexpr uint32_t SEARCH_END_OF_TODAY = 0x7FFFFFFF;

struct PlaybackSavedConds {
    int32_t count;  // 0..8
    SearchCondition conds[PLAYBACK_SAVED_CONDS_MAX];
};

// The conditions saved for playback, emptied at each opening of the search
// window.
extern PlaybackSavedConds g_playback_saved_conds;
// The condition last picked: 0..7 a saved one, 8 the default.
extern int32_t g_playback_search_cond_index;
// The time preset of the shown results (1..12, 11 custom).
extern int32_t g_result_time_preset;
// 1 while the current search asks for a record type only: the results show
// their locks.
extern int32_t g_result_lockable;

// Adds the playback windows' channels to set; set (null: null).
ChannelSet* gui_playback_chans_to_bitset(ChannelSet* set);
// The default condition into cond (null: nothing).
void gui_playback_search_default_condition(SearchCondition* cond);
// The record search of cond into request (either null: nothing).
void gui_playback_search_build_request(RecordSearchRequest* request, const SearchCondition* cond);
// Rebuilds g_search_cond from request; an end of SEARCH_END_OF_TODAY is
// first written back as today's bounds.
void gui_playback_search_request_to_condition(RecordSearchRequest* request);
// Appends a condition under name (31 characters at most) to the saved
// ones, with the playback windows' channels, and refills the open search
// window's list: 0. With 8 saved the hint "condition_num_full" over owner
// refuses it: -1.
int gui_playback_search_save_condition(HWND owner, const SearchCondition* cond, const char* name);
// The search conditions window started request: the result page (when
// there is one) fills again, the search areas go back to the whole picture
// once, and the playback state keeps the request.
void gui_playback_search_started(HWND resultPage, const RecordSearchRequest& request);

