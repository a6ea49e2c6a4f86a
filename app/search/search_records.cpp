// The search records shared by the result pages: the condition's item list,
// the one stash of the current request, and the found files' records,
// captions and locks.
#include "app/search/search_records.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/kit/hint_box.h"
#include "app/kit/message_hints.h"
#include "app/kit/sheet_widgets.h"
#include "app/kit/value_formats.h"
#include "app/search/export_path_dialog.h"
#include "app/search/result_list_model.h"
#include "app/search/search_time_presets.h"
#include "backend/sc_interface.h"
#include "button.h"
#include "crt_time.h"
#include "message.h"
#include "message_box.h"

// A search passes through here from the user's choices to the found files. A condition first gets
// its item list for the window's kind; the request builder then turns it into a typed payload and
// copies that into a single stash, from which the result pages restore it. Building also sets the
// globals for the time preset and, for record files, the lock display, so these describe the
// latest request built. For a found item, the entry is fetched from the back end, its record is
// located by the entry's type, and captions, lock state and exports are derived from that record.
SearchCondition g_search_cond;
int32_t g_search_kind = SEARCH_KIND_NONE;
int32_t g_result_current_item;
int32_t g_search_show_lock_state;
int32_t g_search_time_preset;
int32_t g_result_file_view;

namespace {

constexpr const char* kSection = "filemanagewin";

// Payload sizes by request type.
constexpr int kPayloadSize[SEARCH_REQ_TYPES] = {72, 2000, 2016, 62520, 56, 88, 94136, 94328};
static_assert(kPayloadSize[SEARCH_REQ_RECORD] == sizeof(RecordSearchRequest), "type 7 is a record search");

// The buffer has the size of the largest request type, so a payload of any known type fits. Being
// static it starts as zeros, which reads as a type 0 request with an empty payload.
struct Stash {
    int32_t type;
    uint8_t payload[sizeof(RecordSearchRequest)];
};
Stash g_search_req;

// These follow the time and channel items, so 11 entries give 13 items and fill SEARCH_ITEMS_MAX
// exactly. One more entry here would write past the items array.
constexpr SearchItemType kFilesItems[] = {SEARCH_ITEM_TAG,    SEARCH_ITEM_EVENT,  SEARCH_ITEM_FILE_STATUS, SEARCH_ITEM_GENDER,
                                   SEARCH_ITEM_COAT_COLOR, SEARCH_ITEM_AGE, SEARCH_ITEM_PLATE,    SEARCH_ITEM_BRAND,
                                   SEARCH_ITEM_GLASSES, SEARCH_ITEM_BICYCLE, SEARCH_ITEM_BACKPACK};
constexpr SearchItemType kFaceItems[] = {SEARCH_ITEM_GENDER,  SEARCH_ITEM_COAT_COLOR, SEARCH_ITEM_AGE,
                                  SEARCH_ITEM_GLASSES, SEARCH_ITEM_BICYCLE,    SEARCH_ITEM_BACKPACK};
constexpr SearchItemType kPlateItems[] = {SEARCH_ITEM_PLATE, SEARCH_ITEM_BRAND};

void TimeText(char* out, size_t size, int64_t seconds, bool withDate) {
    const struct tm* t = _gmtime64(&seconds);
    if (!t) {
        out[0] = 0;
        return;
    }
    // Written by hand: every result tile's caption asks for two times as
    // the grid fills, and formatted prints cost more than the rest of it.
    char clock[9];
    // Each part takes three places: two digits and a separator, the last being the terminator at
    // index 8. For 9:05:07 the loop writes "09:", "05:" and "07". A part outside 0 to 99 is shown
    // as 00, since it would not give two digits.
    const int parts[3] = {t->tm_hour, t->tm_min, t->tm_sec};
    for (int i = 0; i < 3; i++) {
        const int v = parts[i] >= 0 && parts[i] <= 99 ? parts[i] : 0;
        clock[3 * i] = static_cast<char>('0' + v / 10);
        clock[3 * i + 1] = static_cast<char>('0' + v % 10);
        clock[3 * i + 2] = i < 2 ? ':' : '\0';
    }
    char date[32] = "";
    if (withDate) gui_date_to_text(date, t->tm_year + 1900, t->tm_mon + 1, t->tm_mday);
    if (size == 0) return;
    size_t n = 0;
    // Copying stops one byte short of the size, which leaves room for the terminator: a 32-byte
    // buffer takes at most 31 characters.
    auto put = [&](const char* s) {
        while (*s && n + 1 < size) out[n++] = *s++;
    };
    if (withDate) {
        put(date);
        put(" ");
    }
    put(clock);
    out[n] = 0;
}

// A caption cut to its 64-byte buffer.
void Cut(char* text, const std::string& caption) {
    const size_t n = caption.size() < 63 ? caption.size() : 63;
    std::memcpy(text, caption.data(), n);
    text[n] = 0;
}

// The kind decides which fields are read: kinds 0 and 2 use the channel, start, end and lock, and
// other kinds use the picture's channel and time.
bool IsRecordFile(const FileRecord* r) { return r->kind == 0 || r->kind == 2; }

}  // namespace

int gui_search_request_size(int type) { return type >= 0 && type < SEARCH_REQ_TYPES ? kPayloadSize[type] : 0; }

// Kinds other than faces and plates, including playback and none, get the record-file list. The
// types are written without SEARCH_ITEM_ACTIVE, so every item starts out inactive.
SearchCondition* gui_search_condition_init_items(SearchCondition* cond) {
    if (!cond) return nullptr;
    const SearchItemType* rest = kFilesItems;
    int count = static_cast<int>(sizeof kFilesItems / sizeof kFilesItems[0]);
    if (g_search_kind == SEARCH_KIND_FACES) {
        rest = kFaceItems;
        count = static_cast<int>(sizeof kFaceItems / sizeof kFaceItems[0]);
    } else if (g_search_kind == SEARCH_KIND_PLATES) {
        rest = kPlateItems;
        count = static_cast<int>(sizeof kPlateItems / sizeof kPlateItems[0]);
    }
    cond->items[0] = SEARCH_ITEM_TIME;
    cond->items[1] = SEARCH_ITEM_CHANNEL;
    for (int i = 0; i < count; i++) cond->items[2 + i] = rest[i];
    cond->item_count = 2 + count;
    return cond;
}

// The payload is copied, so the caller may free its own afterwards. An unknown type has size 0,
// and then only the type is stored.
void gui_search_request_save(const SearchRequest* request) {
    if (!request) return;
    g_search_req.type = request->type;
    const int size = gui_search_request_size(request->type);
    if (size > 0 && request->payload) std::memcpy(g_search_req.payload, request->payload, static_cast<size_t>(size));
}

void gui_search_request_restore(SearchRequest* request) {
    if (!request) return;
    request->type = g_search_req.type;
    const int size = gui_search_request_size(request->type);
    if (size > 0 && request->payload) std::memcpy(request->payload, g_search_req.payload, static_cast<size_t>(size));
}

namespace {

// A value whose "any" value filters nothing is sent as the back end's "any".
int32_t Sent(int32_t value, int32_t any, int32_t sent) { return value == any ? sent : value; }

// The whole field is cleared first, so a shorter text leaves nothing of an older one behind. The
// text ends at its terminator or at the smaller of the two sizes; one that fills the field is
// stored without a terminator.
void CopyText(char* out, size_t size, const char* in, size_t inSize) {
    std::memset(out, 0, size);
    size_t n = 0;
    while (n < inSize && n < size && in[n]) n++;
    std::memcpy(out, in, n);
}

// The span of the condition's preset, now; the preset kept for the pages.
void TimeSpan(const SearchCondition* c, int32_t* start, int32_t* end) {
    *start = *end = 0;
    if (c->time_preset == SEARCH_PRESET_CUSTOM) {
        *start = c->start, *end = c->end;
    } else if (c->time_preset >= 1 && c->time_preset <= 12) {
        int64_t s = 0, e = 0;
        gui_search_time_preset_range(&s, &e, c->time_preset);
        *start = static_cast<int32_t>(s), *end = static_cast<int32_t>(e);
    }
    // Custom (11) is remembered too. A preset outside 1 to 12 gives a span of 0 to 0 and leaves
    // the remembered one unchanged.
    if (c->time_preset >= 1 && c->time_preset <= 12) g_search_time_preset = c->time_preset;
}

// The flag word of a record-file condition's items (items 0 and 1, the
// time and the channels, never carry one); sets whether the results show
// their locks.
uint32_t ItemFlags(const SearchCondition* c) {
    uint32_t flags = 0;
    bool other = false;
    g_search_show_lock_state = 0;
    for (int i = 2; i < c->item_count && i < SEARCH_ITEMS_MAX; i++) {
        const int32_t word = c->items[i];
        const int type = word & ~SEARCH_ITEM_ACTIVE;
        const bool active = (word & SEARCH_ITEM_ACTIVE) != 0;
        if (type == SEARCH_ITEM_FILE_STATUS) {
            g_search_show_lock_state = active ? 1 : 0;
            if (active) flags |= SEARCH_FLAG_WORD_STATUS;
            // Skipping the rest keeps the status item from counting as another filter. With status
            // and plate both active the flags are 0x2 | 0x40 = 0x42 and the locks stay hidden;
            // with status alone they are 0x2 and the locks are shown.
            continue;
        }
        if (!active) continue;
        // This relies on the person items being numbered without a gap from 3 to 8. Several active
        // ones still give the single bit 0x20.
        if (type >= SEARCH_ITEM_AGE && type <= SEARCH_ITEM_BACKPACK) flags |= SEARCH_FLAG_WORD_PERSON;
        else if (type == SEARCH_ITEM_PLATE || type == SEARCH_ITEM_BRAND) flags |= SEARCH_FLAG_WORD_VEHICLE;
        else if (type == SEARCH_ITEM_EVENT) flags |= SEARCH_FLAG_WORD_EVENT;
        else if (type == SEARCH_ITEM_TAG) flags |= SEARCH_FLAG_WORD_TAG;
        else if (type == SEARCH_ITEM_SMART) flags |= SEARCH_FLAG_WORD_SMART;
        other = true;
    }
    // Locks are shown for a search by file status alone.
    if (other) g_search_show_lock_state = 0;
    return flags;
}

}  // namespace

void gui_search_record_request_fill(RecordSearchRequest* r, const SearchCondition* c) {
    if (!r || !c) return;
    std::memset(r, 0, sizeof *r);
    int32_t start, end;
    TimeSpan(c, &start, &end);
    r->channels = c->channels;
    r->flags[0] = ItemFlags(c);
    // The file kind and grouping come from the result list's current view, not from the condition.
    r->file_kind = g_result_list.file_kind;
    r->grouping = g_result_list.grouping;
    r->by_channel = g_result_list.grouping == 0 ? 1 : 0;
    r->start = static_cast<uint32_t>(start);
    r->end = static_cast<uint32_t>(end);
    // Any (4) becomes 255, the same number the all choice has. The two requests differ only in the
    // status flag set above.
    r->record_type = Sent(c->file_status, SEARCH_STATUS_ANY, 255);
    r->default_condition = g_result_file_view;
    for (int i = 0; i < 6; i++) r->person[i] = Sent(c->person[i], SEARCH_PERSON_ANY, 0);
    r->vehicle_brand = Sent(c->brand, SEARCH_BRAND_ANY, 0);
    CopyText(r->plate, sizeof r->plate, c->plate, sizeof c->plate);
    CopyText(r->text, sizeof r->text, c->tag, sizeof c->tag);
    r->value_word = Sent(c->event_type, 0, 1);
    r->condition_word = c->carried;
}

void gui_search_request_build(const SearchCondition* c) {
    if (!c) return;
    if (c->kind == SEARCH_KIND_FILES) {
        auto payload = std::make_unique<RecordSearchRequest>();
        gui_search_record_request_fill(payload.get(), c);
        SearchRequest request{SEARCH_REQ_RECORD, payload.get()};
        gui_search_request_save(&request);
        return;
    }
    if (c->kind != SEARCH_KIND_FACES && c->kind != SEARCH_KIND_PLATES) return;
    // The face or plate page stashed its request when it was shown: the
    // condition's fields go over it, its view choices stay.
    const bool faces = c->kind == SEARCH_KIND_FACES;
    std::vector<uint8_t> payload(static_cast<size_t>(gui_search_request_size(faces ? SEARCH_REQ_FACE : SEARCH_REQ_PLATE)));
    SearchRequest request{faces ? SEARCH_REQ_FACE : SEARCH_REQ_PLATE, payload.data()};
    // Only a stash of this size is restored: one of another type would not
    // fit the buffer, and the request then starts from this kind's zeros.
    if (gui_search_request_size(g_search_req.type) == static_cast<int>(payload.size())) gui_search_request_restore(&request);
    int32_t start, end;
    TimeSpan(c, &start, &end);
    std::memcpy(payload.data(), &c->channels, sizeof c->channels);
    *gui_search_word(payload.data(), REQ0_START) = start;
    *gui_search_word(payload.data(), REQ0_END) = end;
    if (faces) {
        // The six words lie at offsets 52 to 72 in the order of the person array: age at 52,
        // gender at 56 and so on to backpack at 72.
        for (int i = 0; i < 6; i++) *gui_search_word(payload.data(), 52 + 4 * i) = Sent(c->person[i], SEARCH_PERSON_ANY, 0);
        *gui_search_word(payload.data(), 1996) = c->carried;
    } else {
        *gui_search_word(payload.data(), 56) = Sent(c->brand, SEARCH_BRAND_ANY, 0);
        CopyText(reinterpret_cast<char*>(payload.data()) + 60, 32, c->plate, sizeof c->plate);
        *gui_search_word(payload.data(), 2012) = c->carried;
    }
    gui_search_request_save(&request);
}

const FileRecord* gui_file_entry_record(const FileResultEntry* entry) {
    return reinterpret_cast<const FileRecord*>(reinterpret_cast<const uint8_t*>(entry) + FileEntryRecordOffset(entry->type));
}

int gui_result_get_entry(int32_t item, FileResultEntry* entry) {
    if (!entry) return -1;
    if (sc_search_get_file(item, entry) != 0) {
        // Some callers ignore the result, so a failed fetch must leave zeros and not a half-filled
        // entry.
        std::memset(entry, 0, sizeof *entry);
        return -1;
    }
    return 0;
}

int gui_filemanage_get_file_record(FileRecord* out) {
    if (!out) return 7;
    FileResultEntry entry{};
    gui_result_get_entry(g_result_current_item, &entry);
    std::memcpy(out, gui_file_entry_record(&entry), sizeof *out);
    return entry.type;
}

int gui_filemanage_file_time_text(char* text, const FileResultEntry* entry) {
    if (!text) return 0;
    std::memset(text, 0, 64);
    if (!entry) return 0;
    const FileRecord* r = gui_file_entry_record(entry);
    if (IsRecordFile(r)) {
        char start[32], end[32];
        TimeText(start, sizeof start, r->start, true);
        TimeText(end, sizeof end, r->end, false);
        // The end carries no date, so a recording that runs past midnight shows an end time
        // earlier than its start.
        Cut(text, "D" + std::to_string(r->channel) + " " + start + "~" + end);
        return 1;
    }
    char at[32];
    TimeText(at, sizeof at, r->pic_time, true);
    Cut(text, "D" + std::to_string(r->pic_channel) + " " + at);
    return 0;
}

int gui_filemanage_file_lock_state(const FileResultEntry* entry) {
    if (!entry) return 0;
    const FileRecord* r = gui_file_entry_record(entry);
    if (!IsRecordFile(r)) return 0;
    // The lock is the character '0', not the number 0; any other byte counts as locked.
    return r->lock == '0' ? 0x2000 : 0x4000;
}

int gui_filemanage_toggle_lock(HWND owner, HWND button, int unlock, const FileRecord* record) {
    // Only locking asks first, and the answer 7 means the user declined. Nothing has been changed
    // by then.
    if (!unlock && gui_msgbox_ask_key("lockexpired", owner, kSection) == 7) return 1;
    if (!record) {
        gui_filemanage_lock_error_hint(owner, -1);
        return -1;
    }
    // The back end keeps the lock; the button shows it once it is kept.
    if (sc_search_lock_file(record, unlock ? 0 : 1) != 0) {
        gui_filemanage_lock_error_hint(owner, unlock ? -21 : -20);
        return -1;
    }
    // These are the same parts gui_filemanage_file_lock_state returns. The old part is switched
    // off before the new one is switched on, so the button does not keep both.
    const LPARAM was = unlock ? 0x4000 : 0x2000, now = unlock ? 0x2000 : 0x4000;
    mg_SendMessage(button, BUTTON_SETSTATE, 0, was);
    mg_SendMessage(button, BUTTON_SETSTATE, 1, now);
    return 0;
}

void gui_filemanage_lock_error_hint(HWND owner, int code) {
    // Codes other than -20 (locking refused) and -21 (unlocking refused), such as -1 for a missing
    // record, get the general message.
    const char* key = code == -20 ? "file_lock_err_cannot" : code == -21 ? "file_unlock_err_cannot" : "file_opt_err";
    gui_hintbox_show(owner, nullptr, kSection, key, ACCESS_HINT_TICKS);
}

int gui_result_export_checked(HWND owner) {
    if (g_dvd_export_busy) {
        gui_msgbox_key("dvdadd", owner, "commons", MB_ICONINFORMATION);
        return -1;
    }
    int added = 0;
    g_result_checks.each_ticked([&](int32_t item) {
        FileResultEntry entry{};
        gui_result_get_entry(item, &entry);
        FileRecord record{};
        std::memcpy(&record, gui_file_entry_record(&entry), sizeof record);
        if (sc_export_add_file(&record) != 0) {
            const char* text = gui_res_caption_found("commons", "export_addfail");
            mg_MessageBox(owner, text ? text : "", nullptr, MB_ICONINFORMATION);
            return false;
        }
        // Counted only after the back end accepts the file: if the third of five ticked items is
        // refused, the result is 2 and the first two stay added.
        added++;
        return true;
    });
    return added;
}
