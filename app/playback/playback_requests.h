// The request side of playback: the start requests built from what a start
// collected, the multi-channel mode's time segments, the order of channels
// over the windows when the screen count changes, the per-output request of
// the playbacks started outside the page, and the small speed and tag
// helpers the bars share.
#pragma once

#include <cstdint>

#include "app/playback/playback_state.h"
#include "backend/records_play.h"

enum : uint32_t {
    PLAYBACK_ERR_NOCHAN = 0x84710005u,  // a normal start without a channel
    PLAYBACK_ERR_NOREC = 0x84710006u,   // no recorded span
};

// What a start collected (zero-filled before use).
struct PlayParams {
    int32_t output;
    int32_t channel_count;           // normal mode
    int32_t channels[PLAY_CHANNELS]; // 1-based, 0 empty; multi and summary: the first
    int32_t play_type;               // PLAY_TYPE_NORMAL, PLAY_TYPE_MULTI
    int32_t option;
    int32_t record_type;
    int64_t start;
    int64_t end;                     // multi-channel and summary
    int32_t target[4];               // left, top, right, bottom (UI resolution)
    int32_t window_count;            // multi-channel: segments
};

// The request of a playback started outside the page, per output slot.
struct PlaybackOutputRequest {
    int64_t start;
    int64_t end;
    int32_t count;
    int32_t channels[PLAY_CHANNELS];
    int32_t play_kind;           // 0, or PLAYBACK_KIND_RETRY for the second try
    int32_t further_values[2];   // 0xFF for a start from outside the page
};
enum { PLAYBACK_KIND_RETRY = 3, PLAYBACK_START_RETRYABLE = 106 };
extern PlaybackOutputRequest g_playback_req[2];

// ---- starts -------------------------------------------------------------------
// The start of the normal and multi-channel modes: the request (and for the
// normal mode the record search) is built; the back end has no start for
// them, so the answer is -1 unless the segments fail first. -1 for no params.
int gui_playback_start_request(const PlayParams* params);
// What the last normal or multi-channel start built.
const PlayStartRequest* gui_playback_built_request(void);
const RecordSearchRequest* gui_playback_built_search(void);
// Builds request from params; nothing when either is missing.
void gui_playback_fill_start_request(PlayStartRequest* request, const PlayParams* params);
// The summary start: 0 started, -1 refused, or the back end's answer.
int gui_playback_summary_request(const PlayParams* params);
// Cuts the channel's recorded span into params' window count segments: 0;
// -1 for missing records, no channel or a count outside 1..64;
// PLAYBACK_ERR_NOREC without a recorded span.
int gui_playback_split_segments(PlaybackSegment* segments, const PlayParams* params);
// Prepares the query of each channel's whole recorded span (the back end
// has none); 0.
int gui_playback_query_chan_spans(const int32_t channels[PLAY_CHANNELS]);
// Window channels cleared, stopped, day boundary 1, speed 1X, end flags of
// channels 1..16 cleared; 0.
int gui_playback_reset(void);

// ---- play order ----------------------------------------------------------------
// The normal mode's window count becomes n: empty windows below n get the
// smallest free channels, windows from n on as many as were in use over n
// are cleared, the single-window view ends. 0.
int gui_playback_set_window_count(int n);
// The 0-based channel of window in mode: -1 for an empty window or one above
// 15; modes other than 0 and 1 give out back.
int gui_playback_window_chan(int out, int window, int mode);
// The window showing channel index + 1 (*out the same), or 16 with *out -1.
int gui_playback_chan_window(int chanIndex, int* out);

// ---- speeds, tags, export ------------------------------------------------------
// The speed table's text of index into out (8 bytes): 0, or -1 for none.
int gui_playback_speed_name(int index, char* out);
// Custom speed slider positions 2..10 to speed indexes 8..0; others 9.
int gui_playback_slider_to_speed(int position);
// Empties the tag list for a reload of channel index's tags (the back end
// lists none): 1 for a negative index or a list that held tags, else 0.
int gui_playback_tags_load(int chanIndex);
// 1 when an export folder is set; the back end keeps none: 0.
int gui_playback_export_dir_ready(void);
// The export of a cut of the channels: the back end has none, -1.
int gui_playback_cut_export_request(const int32_t channels[PLAY_CHANNELS]);

// ---- the per-output request ----------------------------------------------------
void gui_playback_request_set_chans(const int32_t* list, int count, int output);
int gui_playback_request_get_chans(int32_t* list, int output);
void gui_playback_request_get_time(int64_t* start, int64_t* end, int output);
// The back end has no start for it: -1.
int gui_playback_request_start(int output);
// A start from outside the page: the output's request holds channel (none
// when not above 0) and start .. end, play kind 0 and both further values
// 0xFF; then the start, tried once more with play kind PLAYBACK_KIND_RETRY
// when it answers 106 and the device's storage (0x40) or feature
// (0x200000) flags allow it. The start's answer.
int gui_playback_request_start_moment(int output, int channel, int64_t start, int64_t end);
