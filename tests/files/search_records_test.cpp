// Search records: the request a condition builds (record files field by
// field, faces and plates over their page's stashed request), the flag word
// and the lock display it decides, the stash, and a found file's caption.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "app/kit/value_formats.h"
#include "app/playback/playback_search_request.h"
#include "app/search/result_list_model.h"
#include "app/search/search_records.h"

namespace {

// A record-file condition with every item at its no-filter value.
SearchCondition Files() {
    // Starts from zeros and then replaces the members whose no-filter value is another constant.
    // The search kind goes into the global as well as into c, and the global outlives the returned
    // copy until TearDown puts it back.
    SearchCondition c{};
    c.kind = SEARCH_KIND_FILES;
    g_search_kind = SEARCH_KIND_FILES;
    gui_search_condition_init_items(&c);
    // With the custom preset the request takes start and end as written here; a numbered preset
    // would compute its own span and ignore them.
    c.time_preset = SEARCH_PRESET_CUSTOM;
    c.start = 1000, c.end = 2000;
    c.file_status = SEARCH_STATUS_ANY;
    for (int32_t& p : c.person) p = SEARCH_PERSON_ANY;
    c.brand = SEARCH_BRAND_ANY;
    return c;
}
// Compares each item with its active bit masked off, so an item that is already chosen still
// matches and choosing it twice changes nothing. A type that is not in the list leaves the
// condition as it was.
void Choose(SearchCondition* c, int type) {
    for (int i = 0; i < c->item_count; i++)
        if ((c->items[i] & ~SEARCH_ITEM_ACTIVE) == type) c->items[i] |= SEARCH_ITEM_ACTIVE;
}
// Restore fills the caller's buffer, so r owns the payload and q only points at it. The type
// starts at 0, which means the check passes only if restore wrote the type word. A failed check
// does not stop the test; r is returned either way.
std::unique_ptr<RecordSearchRequest> Stashed() {
    auto r = std::make_unique<RecordSearchRequest>();
    SearchRequest q{0, r.get()};
    gui_search_request_restore(&q);
    EXPECT_EQ(q.type, SEARCH_REQ_RECORD);
    return r;
}

class SearchRecords : public ::testing::Test {
protected:
    // A build copies the file kind and grouping from these globals into the request, so each test
    // starts from the same values.
    void SetUp() override {
        g_result_list.file_kind = 2;
        g_result_list.grouping = 0;
        g_result_file_view = 0;
    }
    void TearDown() override { g_search_kind = SEARCH_KIND_NONE; }
};

struct FlagCase {
    const char* name;
    std::vector<int> chosen;
    int32_t status;
    // One bit for each filtering item, added up: the file status gives 0x2 and a gender 0x20, so
    // both together give 0x22.
    uint32_t flags;
    // 1 when the file status is the one item chosen; a gender beside it brings this back to 0.
    int32_t showLocks;
};

TEST_F(SearchRecords, TheFlagWordAndTheLockDisplayFollowTheChosenItemsOnly) {
    const FlagCase cases[] = {
        {"nothing filters", {}, SEARCH_STATUS_ANY, 0, 0},
        {"the file status alone", {SEARCH_ITEM_FILE_STATUS}, 1, 0x2, 1},
        {"the file status and a gender", {SEARCH_ITEM_FILE_STATUS, SEARCH_ITEM_GENDER}, 1, 0x22, 0},
        {"plate and tag", {SEARCH_ITEM_PLATE, SEARCH_ITEM_TAG}, SEARCH_STATUS_ANY, 0xC0, 0},
        {"event and brand", {SEARCH_ITEM_EVENT, SEARCH_ITEM_BRAND}, SEARCH_STATUS_ANY, 0x48, 0},
        // Channels 2 and 3 chosen: channel and time items carry no flag.
        {"the time and the channels", {SEARCH_ITEM_TIME, SEARCH_ITEM_CHANNEL}, SEARCH_STATUS_ANY, 0, 0},
    };
    for (const FlagCase& fc : cases) {
        SCOPED_TRACE(fc.name);
        SearchCondition c = Files();
        // Bit 0 is channel 1, so 0x6 is channels 2 and 3. Every case has them set, which shows
        // that the channel set adds no flag even where its item is not chosen.
        c.channels.word[0] = 0x6;
        c.file_status = fc.status;
        for (int type : fc.chosen) Choose(&c, type);
        // Neither 0 nor 1, so the build has to write the lock display in each case; a value left
        // by the case before cannot pass.
        g_search_show_lock_state = 7;
        gui_search_request_build(&c);
        EXPECT_EQ(Stashed()->flags[0], fc.flags);
        EXPECT_EQ(g_search_show_lock_state, fc.showLocks);
    }
}

// No item is chosen here, yet brand, plate, tag and event all arrive: the values are copied
// whatever the items' active bits say, and those bits decide only the flag word.
TEST_F(SearchRecords, ARecordFileConditionBecomesARecordSearchFieldByField) {
    SearchCondition c = Files();
    c.channels.word[0] = 0x5;
    c.person[1] = 2;  // female
    c.person[4] = SEARCH_PERSON_ANY;
    c.brand = 1026;
    std::snprintf(c.plate, sizeof c.plate, "A12345");
    std::snprintf(c.tag, sizeof c.tag, "door");
    c.event_type = 3;
    c.carried = 9;
    g_result_list.file_kind = 1;
    g_result_list.grouping = 1;
    g_result_file_view = 1;
    gui_search_request_build(&c);
    auto r = Stashed();
    EXPECT_EQ(r->channels.word[0], 0x5u);
    EXPECT_EQ(r->file_kind, 1);
    EXPECT_EQ(r->grouping, 1);
    // The reverse of grouping: 0 while grouping is 1, and 1 at the end of the test, where grouping
    // is 0.
    EXPECT_EQ(r->by_channel, 0);
    EXPECT_EQ(r->start, 1000u);
    EXPECT_EQ(r->end, 2000u);
    EXPECT_EQ(r->record_type, 255);
    EXPECT_EQ(r->default_condition, 1);
    EXPECT_EQ(r->person[1], 2);
    EXPECT_EQ(r->person[0], 0);  // any is sent as 0
    EXPECT_EQ(r->vehicle_brand, 1026);
    EXPECT_STREQ(r->plate, "A12345");
    EXPECT_STREQ(r->text, "door");
    EXPECT_EQ(r->value_word, 3);
    EXPECT_EQ(r->condition_word, 9);
    // Any values: brand 1 as 0, event 0 as 1, status 4 and 255 as 255, 0 and 1 as they are.
    c.brand = SEARCH_BRAND_ANY;
    c.event_type = 0;
    g_result_list.grouping = 0;
    for (int32_t status : {4, 255, 0, 1}) {
        c.file_status = status;
        gui_search_request_build(&c);
        r = Stashed();
        EXPECT_EQ(r->record_type, status == 4 ? 255 : status);
    }
    // r holds the request of the last pass, status 1; brand and event were the same in each pass.
    EXPECT_EQ(r->vehicle_brand, 0);
    EXPECT_EQ(r->value_word, 1);
    EXPECT_EQ(r->by_channel, 1);
}

TEST_F(SearchRecords, APresetSpanIsComputedWhenTheRequestIsBuilt) {
    SearchCondition c = Files();
    c.time_preset = 2;
    // Differs from the condition's preset, so the last check proves that the build stored the 2.
    g_search_time_preset = 0;
    gui_search_request_build(&c);
    int64_t start = 0, end = 0;
    // The expected span comes from a second call after the build, so the comparison holds only
    // while both calls give the same span. The 1000 and 2000 from Files() must not show up in the
    // request.
    gui_search_time_preset_range(&start, &end, 2);
    auto r = Stashed();
    EXPECT_EQ(r->start, static_cast<uint32_t>(start));
    EXPECT_EQ(r->end, static_cast<uint32_t>(end));
    EXPECT_EQ(g_search_time_preset, 2);
}

TEST_F(SearchRecords, FaceAndPlateConditionsWriteOverTheirPagesStashedRequest) {
    // The face page's request: its view words stay.
    std::vector<uint8_t> face(2000, 0);
    *gui_search_word(face.data(), 32) = 1;   // media
    *gui_search_word(face.data(), 36) = 6;   // grouping by glasses
    SearchRequest q{SEARCH_REQ_FACE, face.data()};
    // Must come before the build, which writes the condition over whatever face request the stash
    // holds.
    gui_search_request_save(&q);
    SearchCondition c{};
    c.kind = SEARCH_KIND_FACES;
    c.time_preset = SEARCH_PRESET_CUSTOM;
    c.start = 10, c.end = 20;
    c.channels.word[0] = 0x3;
    for (int32_t& p : c.person) p = SEARCH_PERSON_ANY;
    c.person[2] = 1;
    c.carried = 4;
    gui_search_request_build(&c);
    // Filled with 0xAA so that a word read as 0 was really restored. The 2000 bytes end with the
    // word at 1996.
    std::vector<uint8_t> out(2000, 0xAA);
    SearchRequest back{0, out.data()};
    gui_search_request_restore(&back);
    EXPECT_EQ(back.type, SEARCH_REQ_FACE);
    EXPECT_EQ(*gui_search_word(out.data(), 0), 0x3);
    EXPECT_EQ(*gui_search_word(out.data(), 32), 1);
    EXPECT_EQ(*gui_search_word(out.data(), 36), 6);
    EXPECT_EQ(*gui_search_word(out.data(), 44), 10);
    EXPECT_EQ(*gui_search_word(out.data(), 48), 20);
    EXPECT_EQ(*gui_search_word(out.data(), 52), 0);
    // The person words are four bytes apart from 52: person[0], any, is sent as 0 there, and
    // person[2] lands at 52 + 2 * 4 = 60.
    EXPECT_EQ(*gui_search_word(out.data(), 60), 1);
    EXPECT_EQ(*gui_search_word(out.data(), 1996), 4);
    // A plate condition while a record search is stashed: the plate request
    // starts from zeros (the record search does not fit its buffer).
    const SearchCondition files = Files();
    gui_search_request_build(&files);
    // c keeps the rest of its face values, so the carried 4 is expected again, now at 2012.
    c.kind = SEARCH_KIND_PLATES;
    c.brand = SEARCH_BRAND_ANY;
    std::snprintf(c.plate, sizeof c.plate, "B9");
    gui_search_request_build(&c);
    std::vector<uint8_t> plate(2016, 0xAA);
    SearchRequest p{0, plate.data()};
    gui_search_request_restore(&p);
    EXPECT_EQ(p.type, SEARCH_REQ_PLATE);
    EXPECT_EQ(*gui_search_word(plate.data(), 56), 0);
    EXPECT_STREQ(reinterpret_cast<const char*>(plate.data()) + 60, "B9");
    EXPECT_EQ(*gui_search_word(plate.data(), 2012), 4);
    // Neither the face page's media 1 nor bytes of the record search came through.
    EXPECT_EQ(*gui_search_word(plate.data(), 32), 0);
}

TEST_F(SearchRecords, TheStashKeepsItsPayloadForAnUnknownTypeAndOtherKindsBuildNothing) {
    SearchCondition c = Files();
    c.carried = 77;
    gui_search_request_build(&c);
    SearchRequest nine{9, nullptr};
    // A type the stash has no payload for changes the type word alone, so the record search saved
    // before stays underneath and can be read again once the type is put back.
    gui_search_request_save(&nine);
    SearchRequest back{0, nullptr};
    gui_search_request_restore(&back);
    EXPECT_EQ(back.type, 9);
    back.type = SEARCH_REQ_RECORD;
    gui_search_request_save(&back);  // no payload: only the type word
    EXPECT_EQ(Stashed()->condition_word, 77);
    c.kind = SEARCH_KIND_PLAYBACK;
    // Would replace the 77 if a playback condition built anything.
    c.carried = 5;
    gui_search_request_build(&c);
    EXPECT_EQ(Stashed()->condition_word, 77);
}

TEST_F(SearchRecords, AFoundFilesCaptionAndLockState) {
    FileResultEntry entry{};
    FileRecord record{};
    record.kind = 0;
    record.channel = 3;
    record.start = 1519948805;  // 2 March 2018 00:00:05 UTC
    record.end = 1519952523;    // 01:02:03
    record.lock = '1';
    // The entry holds its own copy, at an offset that depends on the entry's type, so a later
    // change to record counts only after another copy.
    std::memcpy(reinterpret_cast<uint8_t*>(&entry) + FileEntryRecordOffset(0), &record, sizeof record);
    char text[64];
    EXPECT_EQ(gui_filemanage_file_time_text(text, &entry), 1);
    // The end is shown as a time alone: 3718 seconds after 00:00:05 is 01:02:03.
    EXPECT_STREQ(text, "D3 2018-03-02 00:00:05~01:02:03");
    EXPECT_EQ(gui_filemanage_file_lock_state(&entry), 0x4000);
    record.lock = '0';
    std::memcpy(reinterpret_cast<uint8_t*>(&entry) + FileEntryRecordOffset(0), &record, sizeof record);
    EXPECT_EQ(gui_filemanage_file_lock_state(&entry), 0x2000);
    entry.type = 2;  // a picture entry: its record at 64, of picture kind
    FileRecord picture{};
    picture.kind = 1;
    // A picture's caption takes its channel and time from the picture members; channel and start
    // stay 0 here and would show as another text.
    picture.pic_channel = 4;
    picture.pic_time = 1519948805;
    std::memcpy(reinterpret_cast<uint8_t*>(&entry) + FileEntryRecordOffset(2), &picture, sizeof picture);
    EXPECT_EQ(gui_filemanage_file_time_text(text, &entry), 0);
    EXPECT_STREQ(text, "D4 2018-03-02 00:00:05");
    // A picture has neither the locked value 0x4000 nor the unlocked 0x2000.
    EXPECT_EQ(gui_filemanage_file_lock_state(&entry), 0);
    EXPECT_EQ(gui_filemanage_file_lock_state(nullptr), 0);
    EXPECT_EQ(gui_filemanage_get_file_record(nullptr), 7);
}

}  // namespace
