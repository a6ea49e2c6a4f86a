// Start requests, time segments, play order and the per-output request.
#include "app/playback/playback_requests.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "app/kit/channel_set.h"
#include "app/kit/output_context.h"
#include "app/playback/smart_search_areas.h"
#include "app/playback/tag_add_dialog.h"
#include "backend/device_ability.h"
#include "backend/sc_interface.h"
#include "outputs.h"

// Turns play parameters into start requests and keeps the bookkeeping of windows, channels,
// segments and speeds that goes with them. A normal or multi-channel start is built into one
// lasting record that can be read back, while a summary start is handed to sc_play_start. The
// functions share g_playback_state, and channel numbers in it count from 1, with 0 for an empty
// window. g_playback_req holds a separate request for each output slot: channels and times are
// stored first, then gui_playback_request_start reads them.
PlaybackOutputRequest g_playback_req[2];

namespace {

constexpr int kSearchRecordTypeAny = 255;
constexpr uint32_t kSearchEndOfToday = 0x7FFFFFFF;
constexpr int kSearchTypeRecords = 7;
constexpr int kFlagSmartSearch = 4;
constexpr int kRuleCodeWholePicture = 3;
constexpr int kRuleKindWholePicture = 4;
// The highest channel number that gui_playback_set_window_count gives to an empty window.
constexpr int kMaxChannel = 96;
// Device flags that allow the second try of a start with play kind 3.
constexpr uint32_t kStorageRetry = 0x40u, kFeatureRetry = 0x200000u;

// The speed table: the text shown for each speed index, then an empty row.
constexpr struct {
    // Rows are found by value, not by position. The empty text of the last row marks it as no
    // speed, so a search for -1 does not succeed.
    const char* text;
    int32_t value;
} PlaybackSpeedTable[] = {
    {"XMAX", 0}, {"256X", 1}, {"128X", 2}, {"64X", 3}, {"32X", 4}, {"16X", 5}, {"8X", 6},
    {"4X", 7},   {"2X", 8},   {"1X", 9},   {"1/2X", 10}, {"1/4X", 11}, {"1/8X", 12}, {"", -1},
};

// The last normal or multi-channel start's records: too large for the stack,
// and what a back end with such a start would be handed.
struct Built {
    PlayStartRequest request;
    RecordSearchRequest search;
};
// Made on first use and kept for the life of the program, so the pointers given out by
// gui_playback_built_request and gui_playback_built_search stay valid. Their contents change with
// the next start, whichever output it is for.
Built& LastBuilt() {
    static Built* built = new Built{};
    return *built;
}

// Channel numbers start at 1, so the arrays indexed by channel - 1 may be used only after this
// test.
bool ValidChannel(int channel) { return channel >= 1 && channel <= PLAY_CHANNELS; }

// Empties the set, then sets bit channel - 1 for each number from 1 to 256: channel 5 sets bit 4.
// Zeros, which stand for empty windows, and numbers outside that range are passed over.
void SetChannels(ChannelSet* set, const int32_t* channels, int count) {
    big_bit_zero(set);
    for (int i = 0; i < count; i++)
        if (channels[i] > 0 && channels[i] <= 256) big_bit_set(set, static_cast<uint32_t>(channels[i] - 1));
}

void TraceWindows(const char* when) {
    printf("gui_playback_set_window_count %s:", when);
    for (int i = 0; i < PLAYBACK_WINDOWS; i++) printf(" [%d]: %d; ", i, g_playback_state.window_chans[i]);
    printf("\n");
}

}  // namespace

// Expects a request that the caller has zeroed: channel_count is counted up from what it holds,
// and flags are set but not cleared.
void gui_playback_fill_start_request(PlayStartRequest* request, const PlayParams* params) {
    if (!request || !params) return;
    const int slot = gui_output_slot(params->output);
    request->login_handle = static_cast<uint32_t>(g_login_handle[slot].load());
    request->output = params->output;
    request->main_output = params->output == g_MainOutput ? 1 : 0;
    request->enabled = 1;
    request->play_type = params->play_type;
    request->target[0] = params->target[0];
    request->target[1] = params->target[1];
    // The target comes as two corners and leaves as corner and size: {100, 50, 900, 650} becomes
    // {100, 50, 800, 600}.
    request->target[2] = params->target[2] - params->target[0];
    request->target[3] = params->target[3] - params->target[1];
    auto& windows = request->body.windows;
    if (params->play_type == PLAY_TYPE_MULTI) {
        const int channel = params->channels[0];
        request->channel_count = params->window_count;
        if (ValidChannel(channel)) windows.channel_flags[channel - 1] = 1;
        // One channel fills all the windows here, each showing another part of its time. The
        // second bound keeps a large window count from writing past the channel array.
        for (int i = 0; i < params->window_count && i < PLAY_CHANNELS; i++) request->channels[i] = channel;
        windows.times.multi.zero = 0;
        windows.times.multi.start = static_cast<uint32_t>(params->start);
        windows.times.multi.end = static_cast<uint32_t>(params->end);
        windows.times.multi.option = params->option;
        return;
    }
    // given_count keeps the caller's number, while channel_count counts the slots in use. Channels
    // {3, 0, 5} with zeros after them give a channel_count of 2, and each channel stays in its own
    // slot.
    request->given_count = params->channel_count;
    for (int i = 0; i < PLAY_CHANNELS; i++) {
        const int channel = params->channels[i];
        request->channels[i] = channel;
        if (channel == 0) continue;
        request->channel_count++;
        if (ValidChannel(channel)) windows.channel_flags[channel - 1] = 1;
    }
    windows.times.normal.start = params->start;
    windows.times.normal.option = params->option;
    windows.times.normal.record_type = params->record_type;
}

// Builds the request and, by play type, either the segments or the search record. It does not
// return 0: a multi-channel start gives the error of the split or -1, a normal start gives -1.
int gui_playback_start_request(const PlayParams* params) {
    if (!params) return -1;
    Built& built = LastBuilt();
    std::memset(static_cast<void*>(&built.request), 0, sizeof built.request);
    // Cleared for a normal start too, so the segments of an earlier multi-channel start do not
    // linger in the state.
    std::memset(g_playback_state.segments, 0, sizeof g_playback_state.segments);
    gui_playback_fill_start_request(&built.request, params);
    if (params->play_type == PLAY_TYPE_MULTI) {
        const int result = gui_playback_split_segments(g_playback_state.segments, params);
        // The request and the segments are complete; the back end has no
        // start for this play type.
        return result != 0 ? result : -1;
    }
    // Works on a copy, so the channels of this start do not alter the search kept in the state.
    built.search = g_playback_state.search;
    SetChannels(&built.search.channels, params->channels, PLAY_CHANNELS);
    gui_playback_query_chan_spans(params->channels);
    return -1;
}

const PlayStartRequest* gui_playback_built_request(void) { return &LastBuilt().request; }

const RecordSearchRequest* gui_playback_built_search(void) { return &LastBuilt().search; }

// Plays the first channel of params alone. The playback state is changed only once sc_play_start
// has answered 0, so a failed start leaves it as it was.
int gui_playback_summary_request(const PlayParams* params) {
    if (!params || !ValidChannel(params->channels[0])) return -1;
    const int channel = params->channels[0];
    // On the heap because the request contains a whole search record. make_unique also zeroes it,
    // so fields not set below are 0, and it is freed on every return path.
    auto request = std::make_unique<PlayStartRequest>();
    const int slot = gui_output_slot(params->output);
    request->login_handle = static_cast<uint32_t>(g_login_handle[slot].load());
    request->output = params->output;
    request->main_output = 1;
    request->enabled = 1;
    request->play_type = PLAY_TYPE_SUMMARY;
    request->channel_count = 1;
    request->channels[0] = channel;
    request->target[0] = params->target[0];
    request->target[1] = params->target[1];
    request->target[2] = params->target[2] - params->target[0];
    request->target[3] = params->target[3] - params->target[1];
    auto& summary = request->body.summary;
    summary.channel = channel;
    summary.start = params->start;
    summary.end = params->end;
    summary.search_type = kSearchTypeRecords;
    RecordSearchRequest& search = summary.search;
    big_bit_set(&search.channels, static_cast<uint32_t>(channel - 1));
    // Flag 4 falls into word 4 / 32 = 0 at bit 4 % 32 = 4, so this sets 0x10 in the first word.
    search.flags[kFlagSmartSearch / 32] |= 1u << (kFlagSmartSearch % 32);
    search.file_kind = 0;
    search.grouping = 1;
    search.by_channel = 1;
    search.start = static_cast<uint32_t>(params->start);
    search.end = static_cast<uint32_t>(params->end);
    search.record_type = kSearchRecordTypeAny;
    search.default_condition = 1;
    search.condition_word = 0;
    search.rule_code[channel - 1] = kRuleCodeWholePicture;
    SmartSearchRule rule{};
    // The rule is first filled with the default area, then converted into the slot of this
    // channel, which has the same index as its rule code.
    gui_search_area_default(&rule);
    gui_search_rule_to_slot(search.rule_slot[channel - 1], rule.count, rule.vertices, kRuleKindWholePicture);

    int32_t handle = 0;
    gui_output_ctx_select(g_CurOutput);
    const int result = sc_play_start(request.get(), &handle);
    if (result != 0) return result;
    std::memcpy(g_playback_state.window_chans, params->channels, sizeof g_playback_state.window_chans);
    g_playback_state.play_state = PLAY_STATE_PLAYING;
    g_playback_state.day_boundary = params->option == 1 ? 1 : 0;
    return 0;
}

int gui_playback_split_segments(PlaybackSegment* segments, const PlayParams* params) {
    if (!segments || !params || params->channels[0] <= 0) return -1;
    const int count = params->window_count;
    // Beyond 64 there are no segments to fill, below 1 no step to take.
    if (count < 1 || count > PLAYBACK_SEGMENTS) return -1;
    // Reached after the parameters were checked, so bad parameters leave the old segments in
    // place, while a failed range query leaves them all zero.
    std::memset(segments, 0, sizeof(PlaybackSegment) * PLAYBACK_SEGMENTS);
    uint32_t begin32 = 0, end32 = 0;
    gui_output_ctx_select(g_CurOutput);
    if (sc_play_get_time_range(&begin32, &end32) != 0 || begin32 > end32) return static_cast<int>(PLAYBACK_ERR_NOREC);
    // Signed 64-bit values hold the whole unsigned 32-bit range, so late times do not turn
    // negative in the arithmetic below.
    const int64_t begin = begin32, end = end32;
    // Whole-number division; the last segment takes up the remainder. A range from 1000 to 1100 in
    // 9 parts has a step of 11: the first runs from 1000 to 1011, the last from 1088 to 1100.
    const int64_t step = (end - begin) / count;
    for (int i = 0; i < count; i++) {
        int64_t start = begin + i * step;
        int64_t stop = i == count - 1 ? end : begin + (i + 1) * step;
        // Narrowed to what is recorded inside it: the back end reports one
        // span for the channel.
        if (start < begin) start = begin;
        if (stop > end) stop = end;
        // An empty segment stays zero. With 1000 to 1003 in 4 parts the step is 0, so the first
        // three are skipped and the last holds the whole range.
        if (start >= stop) continue;
        segments[i].start = static_cast<uint32_t>(start);
        segments[i].end = static_cast<uint32_t>(stop);
    }
    return 0;
}

int gui_playback_query_chan_spans(const int32_t channels[PLAY_CHANNELS]) {
    if (!channels) return 0;
    // The query of each channel's whole span: its channel set, 0 to the end
    // of time. The back end has no such query. One record (94 KB) serves
    // every channel: only its channel set differs from one to the next.
    RecordSearchRequest query{};
    query.start = 0;
    query.end = kSearchEndOfToday;
    for (int i = 0; i < PLAY_CHANNELS; i++) {
        if (channels[i] <= 0) continue;
        // SetChannels empties the set first, so the bit of the channel before does not carry over
        // into this query.
        SetChannels(&query.channels, &channels[i], 1);
    }
    return 0;
}

// Empties the windows and goes back to stopped at normal speed. The window count, the segments and
// the tags are left as they are.
int gui_playback_reset(void) {
    PlaybackState& s = g_playback_state;
    std::memset(s.window_chans, 0, sizeof s.window_chans);
    s.play_state = PLAY_STATE_STOPPED;
    s.day_boundary = 1;
    s.speed_index = PLAY_SPEED_1X;
    for (int i = 0; i < PLAY_CHANNELS; i++) s.end_of_records[i] = 0;
    return 0;
}

// Changes the count and fits the channels to it: too few channels are filled up, surplus ones
// dropped, an equal number left alone. With channel 3 in the first window and n = 4, the windows
// become 3, 1, 2, 4, since each empty one takes the lowest number not yet shown.
int gui_playback_set_window_count(int n) {
    PlaybackState& s = g_playback_state;
    TraceWindows("before");
    int used = 0;
    for (int chan : s.window_chans) used += chan != 0;
    s.window_count = n;
    s.single_view = 0;
    // The array has PLAYBACK_WINDOWS entries, so a larger n must not drive the loops below.
    const int shown = n < PLAYBACK_WINDOWS ? n : PLAYBACK_WINDOWS;
    if (used < n) {
        for (int i = 0; i < shown; i++) {
            if (s.window_chans[i] != 0) continue;
            for (int channel = 1; channel <= kMaxChannel; channel++) {
                bool taken = false;
                for (int j = 0; j < shown && !taken; j++) taken = s.window_chans[j] == channel;
                if (!taken) {
                    s.window_chans[i] = channel;
                    break;
                }
            }
        }
    } else if (used > n && n >= 0) {
        // With 16 windows filled and n = 4, windows 4 to 15 are emptied. The test for n >= 0 keeps
        // the index from starting before the array.
        for (int i = n; i < used && i < PLAYBACK_WINDOWS; i++) s.window_chans[i] = 0;
    }
    TraceWindows("after");
    printf("gui_playback_set_window_count count: %d\n", n);
    fflush(stdout);
    return 0;
}

// Gives a channel index from 0, one less than the stored number: channel 5 gives 4. An empty
// window gives -1, the same as a window out of range. In the multi mode every window answers with
// the channel of the first, and other modes return out unchanged.
int gui_playback_window_chan(int out, int window, int mode) {
    if (window < 0 || window >= PLAYBACK_WINDOWS) return -1;
    switch (mode) {
    case PLAY_MODE_NORMAL:
        return g_playback_state.window_chans[window] - 1;
    case PLAY_MODE_MULTI:
        return g_playback_state.window_chans[0] - 1;
    default:
        return out;
    }
}

// A miss is told in two ways: *out becomes -1, but the result is PLAYBACK_WINDOWS, so callers must
// test the one they use. An index of -1 matches the first empty window, because empty windows hold
// 0.
int gui_playback_chan_window(int chanIndex, int* out) {
    for (int i = 0; i < PLAYBACK_WINDOWS; i++) {
        if (g_playback_state.window_chans[i] == chanIndex + 1) {
            if (out) *out = i;
            return i;
        }
    }
    if (out) *out = -1;
    return PLAYBACK_WINDOWS;
}

// out must have room for 8 bytes. It is left untouched when the index has no text.
int gui_playback_speed_name(int index, char* out) {
    if (!out) return -1;
    for (const auto& row : PlaybackSpeedTable) {
        if (row.value == index && row.text[0]) {
            snprintf(out, 8, "%s", row.text);
            return 0;
        }
    }
    return -1;
}

// Positions 2 to 10 run towards faster play: 2 gives index 8, "2X", and 10 gives index 0, "XMAX".
// Any other position means normal speed.
int gui_playback_slider_to_speed(int position) {
    return position >= 2 && position <= 10 ? 10 - position : PLAY_SPEED_1X;
}

int gui_playback_tags_load(int chanIndex) {
    // Noted before the list is freed. For a valid channel the result thus tells whether there were
    // tags that have now gone.
    const bool held = g_playback_state.tag_count > 0 || g_playback_state.tags;
    gui_playback_tags_free();
    if (chanIndex < 0) return 1;
    // The query of the channel's tags: the back end lists none.
    ChannelSet set{};
    big_bit_set(&set, static_cast<uint32_t>(chanIndex));
    return held ? 1 : 0;
}

int gui_playback_export_dir_ready(void) {
    // The export folder would come from the back end, which keeps none.
    return 0;
}

int gui_playback_cut_export_request(const int32_t channels[PLAY_CHANNELS]) {
    ChannelSet set{};
    if (channels) SetChannels(&set, channels, PLAY_CHANNELS);
    return -1;
}

// A given list must be as long as the whole channel array, whatever count says, because all of it
// is copied. The count is stored unchecked and limited in gui_playback_request_start. A null list
// changes the count alone.
void gui_playback_request_set_chans(const int32_t* list, int count, int output) {
    PlaybackOutputRequest& r = g_playback_req[gui_output_slot(output)];
    r.count = count;
    if (list) std::memcpy(r.channels, list, sizeof r.channels);
}

int gui_playback_request_get_chans(int32_t* list, int output) {
    const PlaybackOutputRequest& r = g_playback_req[gui_output_slot(output)];
    // Copies the whole array, not just count entries, so the caller's buffer must be of full size.
    if (list) std::memcpy(list, r.channels, sizeof r.channels);
    return r.count;
}

void gui_playback_request_get_time(int64_t* start, int64_t* end, int output) {
    const PlaybackOutputRequest& r = g_playback_req[gui_output_slot(output)];
    if (start) *start = r.start;
    if (end) *end = r.end;
}

int gui_playback_request_start(int output) {
    const PlaybackOutputRequest& r = g_playback_req[gui_output_slot(output)];
    ChannelSet set{};
    // Brought into 0 to PLAY_CHANNELS, so a count stored out of range cannot make SetChannels read
    // past the array.
    const int count = r.count < 0 ? 0 : r.count > PLAY_CHANNELS ? PLAY_CHANNELS : r.count;
    SetChannels(&set, r.channels, count);
    // The display-switch request flags are left alone: raised together they
    // would drop every pointer message, and nothing here would lower them.
    return -1;
}

// Stores a request for at most one channel over the given time, then starts it. A channel of 0 or
// less leaves the list empty with a count of 0.
int gui_playback_request_start_moment(int output, int channel, int64_t start, int64_t end) {
    int32_t channels[PLAY_CHANNELS] = {};
    int count = 0;
    if (channel > 0) channels[count++] = channel;
    gui_playback_request_set_chans(channels, count, output);
    PlaybackOutputRequest& r = g_playback_req[gui_output_slot(output)];
    r.further_values[0] = r.further_values[1] = 0xFF;
    r.start = start;
    r.end = end;
    // Set back on each call, since the request outlives it and may still hold the kind of an
    // earlier second try.
    r.play_kind = 0;
    int answer = gui_playback_request_start(output);
    // Either flag is enough, and without ability data there is no second try.
    const bool retry = g_device_ability && ((g_device_ability->storage_flags & kStorageRetry) ||
                                            (g_device_ability->feature_flags & kFeatureRetry));
    if (answer == PLAYBACK_START_RETRYABLE && retry) {
        r.play_kind = PLAYBACK_KIND_RETRY;
        answer = gui_playback_request_start(output);
    }
    return answer;
}
