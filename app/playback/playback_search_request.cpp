// The playback search's requests and conditions: a condition becomes the
// record search the back end runs, and the playback page's current search
// becomes a condition again when the search window opens.
#include "app/playback/playback_search_request.h"

#include <cstdio>
#include <cstring>

#include "app/kit/channel_set.h"
#include "app/kit/message_hints.h"
#include "app/kit/output_context.h"
#include "app/playback/playback_search_window.h"
#include "app/playback/playback_searchresult_page.h"
#include "app/playback/playback_state.h"
#include "app/playback/smart_search_areas.h"
#include "app/search/search_time_presets.h"
#include "crt_time.h"
#include "outputs.h"

// Conditions and requests mark "no choice" differently, and the two converters here translate
// between them: a condition keeps an ANY marker in the field, a request keeps a flag bit beside a
// plain value. The windows' channels are read from g_playback_state each time a request or saved
// condition is made, not taken from the condition passed in. The searches also share
// g_result_lockable, which both converters write.
PlaybackSavedConds g_playback_saved_conds;
// 8 is one past the last saved slot (0..7), so it must be tested for before the index is used on
// conds.
int32_t g_playback_search_cond_index = PLAYBACK_COND_DEFAULT;
int32_t g_result_time_preset;
int32_t g_result_lockable;

namespace {

// Bits run on across the words of flags: bit 6 is mask 0x40 in word 0, bit 33 would be mask 2 in
// word 1.
void SetFlag(RecordSearchRequest* r, int bit) { r->flags[bit / 32] |= 1u << (bit % 32); }
bool HasFlag(const RecordSearchRequest* r, int bit) { return (r->flags[bit / 32] >> (bit % 32)) & 1u; }

// The request flag an item type sets when chosen; -1 for none.
int ItemFlag(int type) {
    // The range test relies on the person items standing together in the enum, from AGE to
    // BACKPACK; they all share one flag.
    if (type >= SEARCH_ITEM_AGE && type <= SEARCH_ITEM_BACKPACK) return SEARCH_FLAG_PERSON;
    switch (type) {
        case SEARCH_ITEM_FILE_STATUS: return SEARCH_FLAG_RECORD_TYPE;
        case SEARCH_ITEM_PLATE:
        case SEARCH_ITEM_BRAND: return SEARCH_FLAG_VEHICLE;
        case SEARCH_ITEM_SMART: return SEARCH_FLAG_SMART;
        case SEARCH_ITEM_EVENT: return SEARCH_FLAG_VALUE;
        case SEARCH_ITEM_TAG: return SEARCH_FLAG_TEXT;
        default: return -1;
    }
}

// The playback search's item list: the record-file list.
void PlaybackItems(SearchCondition* cond) {
    // The kind is switched only around the call and put back, so a search of another kind keeps
    // its own.
    const int32_t kind = g_search_kind;
    g_search_kind = SEARCH_KIND_PLAYBACK;
    gui_search_condition_init_items(cond);
    g_search_kind = kind;
}

// Copies all N bytes, whatever the text's length, and adds no terminator: from must point to at
// least N readable bytes.
template <size_t N>
void CopyText(char (&to)[N], const char* from) {
    std::memcpy(to, from, N);
}

}  // namespace

ChannelSet* gui_playback_chans_to_bitset(ChannelSet* set) {
    if (!set) return nullptr;
    // Channels are 1-based and bits 0-based: channel 1 sets bit 0, channel 256 bit 255, an empty
    // window (0) nothing. Bits are only added, so a caller wanting just these channels passes an
    // empty set.
    for (int32_t channel : g_playback_state.window_chans)
        if (channel > 0 && channel <= 256) big_bit_set(set, static_cast<uint32_t>(channel - 1));
    return set;
}

void gui_playback_search_default_condition(SearchCondition* cond) {
    if (!cond) return;
    std::memset(cond, 0, sizeof *cond);
    cond->kind = SEARCH_KIND_PLAYBACK;
    PlaybackItems(cond);
    cond->time_preset = 10;
    int64_t start = 0, end = 0;
    gui_search_time_preset_range(&start, &end, 1);
    cond->start = static_cast<int32_t>(start);
    cond->end = static_cast<int32_t>(end);
    gui_playback_chans_to_bitset(&cond->channels);
    // The ANY markers are written out because the request builder compares against them to tell an
    // open field from a chosen value.
    cond->file_status = SEARCH_STATUS_ANY;
    for (int32_t& v : cond->person) v = SEARCH_PERSON_ANY;
    cond->brand = SEARCH_BRAND_ANY;
}

void gui_playback_search_build_request(RecordSearchRequest* request, const SearchCondition* cond) {
    if (!request || !cond) return;
    std::memset(request, 0, sizeof *request);
    gui_playback_chans_to_bitset(&request->channels);
    const int preset = cond->time_preset;
    // Custom takes the condition's own bounds; the other presets are worked out anew at each
    // search. A preset outside 1..12 leaves both bounds 0.
    if (preset == SEARCH_PRESET_CUSTOM) {
        request->start = static_cast<uint32_t>(cond->start);
        request->end = static_cast<uint32_t>(cond->end);
    } else if ((preset >= 1 && preset <= 10) || preset == 12) {
        int64_t start = 0, end = 0;
        gui_search_time_preset_range(&start, &end, preset);
        request->start = static_cast<uint32_t>(start);
        request->end = static_cast<uint32_t>(end);
    }
    bool other = false;
    const int count = cond->item_count < SEARCH_ITEMS_MAX ? cond->item_count : SEARCH_ITEMS_MAX;
    for (int i = 2; i < count; i++) {
        // An entry holds its type and the active bit in one number, so the bit is masked off
        // before types are compared.
        const int type = cond->items[i] & ~SEARCH_ITEM_ACTIVE;
        const bool chosen = cond->items[i] & SEARCH_ITEM_ACTIVE;
        if (type < SEARCH_ITEM_FILE_STATUS || type > SEARCH_ITEM_TAG) continue;
        if (type == SEARCH_ITEM_FILE_STATUS) {
            g_result_lockable = chosen ? 1 : 0;
            if (chosen) SetFlag(request, SEARCH_FLAG_RECORD_TYPE);
        } else if (chosen) {
            SetFlag(request, ItemFlag(type));
            other = true;
        }
    }
    // Done after the loop so that the items' order does not matter: file status and plate both
    // chosen give 1 first, then 0.
    if (other) g_result_lockable = 0;
    request->file_kind = g_result_list.file_kind;
    request->grouping = g_result_list.grouping;
    request->by_channel = g_result_list.grouping == 0 ? 1 : 0;
    request->record_type = cond->file_status == SEARCH_STATUS_ANY ? 255 : cond->file_status;
    // Values are copied whether or not their item was chosen; the flags set above carry the
    // choice, and the way back reads those flags.
    for (int i = 0; i < 6; i++) request->person[i] = cond->person[i] == SEARCH_PERSON_ANY ? 0 : cond->person[i];
    request->vehicle_brand = cond->brand == SEARCH_BRAND_ANY ? 0 : cond->brand;
    CopyText(request->plate, cond->plate);
    CopyText(request->text, cond->tag);
    // Event type 0 travels as 1. Without SEARCH_FLAG_VALUE the way back ignores that 1 and
    // restores 0.
    request->value_word = cond->event_type == 0 ? 1 : cond->event_type;
    request->condition_word = cond->carried;
}

void gui_playback_search_request_to_condition(RecordSearchRequest* request) {
    SearchCondition& c = g_search_cond;
    // Cleared before the null test, so a null request still leaves g_search_cond zeroed.
    std::memset(&c, 0, sizeof c);
    if (!request) return;
    c.kind = SEARCH_KIND_PLAYBACK;
    c.carried = request->condition_word;
    // A request holds bounds but no preset, so its time can only come back as custom.
    c.time_preset = SEARCH_PRESET_CUSTOM;
    // The caller's request is changed here. The search window passes a copy and stashes it
    // afterwards, so the stash gets real bounds while the playback state keeps the marker.
    if (request->end == SEARCH_END_OF_TODAY) {
        int64_t start = 0, end = 0;
        gui_search_time_preset_range(&start, &end, 1);
        request->start = static_cast<uint32_t>(start);
        request->end = static_cast<uint32_t>(end);
    }
    c.start = static_cast<int32_t>(request->start);
    c.end = static_cast<int32_t>(request->end);
    PlaybackItems(&c);
    if (HasFlag(request, SEARCH_FLAG_RECORD_TYPE)) {
        c.file_status = request->record_type;
        g_result_lockable = 1;
    } else {
        c.file_status = SEARCH_STATUS_ANY;
        g_result_lockable = 0;
    }
    for (int i = 0; i < 6; i++) c.person[i] = HasFlag(request, SEARCH_FLAG_PERSON) ? request->person[i] : SEARCH_PERSON_ANY;
    // Brand and plate share this flag, so they come back together or not at all.
    if (HasFlag(request, SEARCH_FLAG_VEHICLE)) {
        c.brand = request->vehicle_brand;
        CopyText(c.plate, request->plate);
    } else {
        c.brand = SEARCH_BRAND_ANY;
    }
    c.event_type = HasFlag(request, SEARCH_FLAG_VALUE) ? request->value_word : 0;
    if (HasFlag(request, SEARCH_FLAG_TEXT)) CopyText(c.tag, request->text);
}

int gui_playback_search_save_condition(HWND owner, const SearchCondition* cond, const char* name) {
    PlaybackSavedConds& saved = g_playback_saved_conds;
    // Tested before cond, so a full list shows its hint even for a null condition.
    if (saved.count >= PLAYBACK_SAVED_CONDS_MAX) {
        gui_msgbox_key("condition_num_full", owner, "filemanage_searchwin", 16);
        return -1;
    }
    if (!cond) return -1;
    SearchCondition& slot = saved.conds[saved.count++];
    slot = *cond;
    // The copied channels are emptied first, since the call below only adds bits and would
    // otherwise mix both sets.
    slot.channels = ChannelSet{};
    gui_playback_chans_to_bitset(&slot.channels);
    std::memset(slot.name, 0, sizeof slot.name);
    if (name) std::snprintf(slot.name, sizeof slot.name, "%s", name);
    if (gui_window_valid(g_playback_search_hwnd)) gui_playback_search_fill_condition_list(g_playback_search_hwnd);
    gui_output_ctx_select(g_MainOutput);
    return 0;
}

void gui_playback_search_started(HWND resultPage, const RecordSearchRequest& request) {
    if (gui_window_valid(resultPage)) gui_playback_searchresult_refill(resultPage);
    PlaybackState& s = g_playback_state;
    // rules_reset makes this happen once: later searches leave the areas alone until it is 0
    // again. The search window's MakeCurrent follows the same steps and flag.
    if (s.rules_reset == 0) {
        gui_search_area_reset_all();
        s.rules_reset = 1;
    }
    s.search = request;
}
