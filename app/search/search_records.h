// The records that carry a search from the conditions window to the result
// pages (the condition, the one stashed request), and what the result pages
// ask of one found file: its record, its caption and its lock.
#pragma once

#include <cstdint>
#include <memory>

#include "backend/records_play.h"
#include "backend/records_search.h"
#include "mg_types.h"

// Item types of a condition; SEARCH_ITEM_ACTIVE marks an item whose value
// filters (differs from its "any" value).
enum SearchItemType : int32_t {
    SEARCH_ITEM_TIME = 0,
    SEARCH_ITEM_CHANNEL = 1,
    SEARCH_ITEM_FILE_STATUS = 2,
    SEARCH_ITEM_AGE = 3,
    SEARCH_ITEM_GENDER = 4,
    SEARCH_ITEM_GLASSES = 5,
    SEARCH_ITEM_COAT_COLOR = 6,
    SEARCH_ITEM_BICYCLE = 7,
    SEARCH_ITEM_BACKPACK = 8,
    SEARCH_ITEM_PLATE = 9,
    SEARCH_ITEM_BRAND = 10,
    SEARCH_ITEM_SMART = 11,
    SEARCH_ITEM_EVENT = 12,
    SEARCH_ITEM_TAG = 13,
};
constexpr int SEARCH_ITEMS_MAX = 13;
constexpr int32_t SEARCH_ITEM_ACTIVE = 0x40000000;

// Kinds of a condition and of the conditions window.
enum {
    SEARCH_KIND_FILES = 0,
    SEARCH_KIND_FACES = 1,
    SEARCH_KIND_PLATES = 2,
    SEARCH_KIND_PLAYBACK = 3,
    SEARCH_KIND_NONE = 4,
};

enum {
    SEARCH_PRESET_CUSTOM = 11,
    SEARCH_STATUS_ANY = 4,
    SEARCH_PERSON_ANY = 127,
    SEARCH_BRAND_ANY = 1,
    SEARCH_AREA_BLOCK_SIZE = 8064,
};

// What the user chose in the conditions window, item by item.
struct SearchCondition {
    char name[32];
    int32_t kind;            // SEARCH_KIND_*
    int32_t carried;         // copied into the last word of its requests
    int32_t item_count;      // 0..13
    int32_t items[SEARCH_ITEMS_MAX];
    int32_t time_preset;     // 1..12, 11 custom
    int32_t start, end;      // seconds since 1970
    ChannelSet channels;
    int32_t file_status;     // 4 any
    int32_t person[6];       // age, gender, glasses, coat colour, bicycle, backpack; 127 any
    int32_t brand;           // 1 any
    char plate[32];
    ChannelSet area_channels;
    uint8_t area_block[SEARCH_AREA_BLOCK_SIZE];
    int32_t event_type;      // the value word: 0 any
    char tag[40];            // the text
};

// A tagged request: the type fixes the payload's size (type 7 a
// RecordSearchRequest).
struct SearchRequest {
    int32_t type;
    void* payload;
};

enum {
    SEARCH_REQ_DEFAULT = 0,
    SEARCH_REQ_FACE = 1,
    SEARCH_REQ_PLATE = 2,
    SEARCH_REQ_RECORD = 7,
    SEARCH_REQ_TYPES = 8,
};

// Byte offsets of the record-file page's words in its default request
// (type 0, 72 bytes) and in a record search (type 7).
enum {
    REQ0_MEDIA = 32,
    REQ0_GROUPING = 36,
    REQ0_BY_CHANNEL = 40,
    REQ0_START = 44,
    REQ0_END = 48,
    REQ0_STATUS = 52,
    REQ0_FILE_VIEW = 60,
    REQ7_MEDIA = 64,
    REQ7_GROUPING = 68,
    REQ7_START = 76,
    REQ7_END = 80,
    REQ7_FILE_VIEW = 88,
};
// The flag word of a record search (its first 32 flag bits).
enum {
    SEARCH_FLAG_WORD_STATUS = 0x2,
    SEARCH_FLAG_WORD_EVENT = 0x8,
    SEARCH_FLAG_WORD_SMART = 0x10,
    SEARCH_FLAG_WORD_PERSON = 0x20,
    SEARCH_FLAG_WORD_VEHICLE = 0x40,
    SEARCH_FLAG_WORD_TAG = 0x80,
};

// The payload size of a request type; 0 for an unknown type.
int gui_search_request_size(int type);

// The condition being edited or used; the kind of the open conditions
// window.
extern SearchCondition g_search_cond;
extern int32_t g_search_kind;

// Sets items 0 and 1 to the time and channel items and the rest by
// g_search_kind; the other fields stay. The condition (null: null).
SearchCondition* gui_search_condition_init_items(SearchCondition* cond);
// Stashes the request (type, and a copy of its payload for the types 0..7);
// restores it into the caller's record, whose payload buffer must hold the
// stashed type's size. Null requests do nothing.
void gui_search_request_save(const SearchRequest* request);
void gui_search_request_restore(SearchRequest* request);

// The stashed request, restored into a buffer of the largest type (a record
// search's), which it owns.
struct StashedSearchRequest {
    SearchRequest request{};
    std::unique_ptr<RecordSearchRequest> payload = std::make_unique<RecordSearchRequest>();
    StashedSearchRequest() {
        request.payload = payload.get();
        gui_search_request_restore(&request);
    }
};

// 1 while the record-file results show their locks (the last search asked
// for a file status and nothing else); the time preset (1..12) of the last
// search; the record-file page's view (0 all files, 1 "effect" files).
extern int32_t g_search_show_lock_state;
extern int32_t g_search_time_preset;
extern int32_t g_result_file_view;

// Builds the request of a condition of kind 0, 1 or 2 and stashes it: a
// record search (type 7) for record files; for faces and plates the stashed
// request of their page with the condition's fields written over it. The
// time span of a preset is computed now. Other kinds build nothing.
void gui_search_request_build(const SearchCondition* cond);
// The record search of a record-file condition into request (zeroed first).
void gui_search_record_request_fill(RecordSearchRequest* request, const SearchCondition* cond);
// A 32-bit word of a payload.
inline int32_t* gui_search_word(void* payload, int offset) {
    return reinterpret_cast<int32_t*>(static_cast<uint8_t*>(payload) + offset);
}

// The item the user acts on in the shown result page: the one whose record
// gui_filemanage_get_file_record fetches (0: none).
extern int32_t g_result_current_item;

// The file record of an entry.
const FileRecord* gui_file_entry_record(const FileResultEntry* entry);
// The found item's entry from the back end (a zeroed entry when it fails).
int gui_result_get_entry(int32_t item, FileResultEntry* entry);
// The record of the current result item into out; the entry's type word, 7
// for a null out.
int gui_filemanage_get_file_record(FileRecord* out);
// The caption of a found item into text (64 bytes): 1 for a record file
// ("D%d %s~%s"), 0 for a picture ("D%d %s").
int gui_filemanage_file_time_text(char* text, const FileResultEntry* entry);
// The lock part a record-file entry shows: 0x2000 unlocked, 0x4000 locked; 0
// for pictures and a null entry.
int gui_filemanage_file_lock_state(const FileResultEntry* entry);
// Locks (unlock 0) or unlocks (unlock 1) a found record file and switches
// its lock button; locking asks "lockexpired" first. 0 when done, 1 when the
// user declined, -1 when it failed (its hint shown).
int gui_filemanage_toggle_lock(HWND owner, HWND button, int unlock, const FileRecord* record);
// Adds every ticked found item (g_result_checks) to the export list, in
// order; the first refusal shows "export_addfail" over owner and ends it.
// The items added; -1 while a disc export runs ("dvdadd" shown, nothing
// added).
int gui_result_export_checked(HWND owner);
// The lock error hint of a result code over owner.
void gui_filemanage_lock_error_hint(HWND owner, int code);
