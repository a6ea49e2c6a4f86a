/*
 * Checks what the ability queries answer from the record behind g_device_ability: option lists,
 * yes/no checks, small numbers and window rectangles. The fixture builds the record through
 * xelto_get_dev_ability, copies it, and lets a test point the global at its edited copy; TearDown
 * then puts the built record back. Lists are usually filled with 0xAA before a call and read back
 * through Used, so leftovers can't pass as an answer. The last test splits device id text and
 * needs no record.
 */
#include "backend/device_ability_query.h"

#include "backend/device_ability.h"
#include "record_bytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

using Entries = std::vector<std::pair<int32_t, std::string>>;

// The used entries from the first, then a check that the rest are free.
Entries Used(const ResolutionList& list) {
    Entries out;
    size_t i = 0;
    // Value -1 ends the used part, and the second loop goes on from the same index. A used entry
    // behind a gap therefore fails the checks below instead of being dropped unseen.
    for (; i < OPTION_LIST_ENTRIES && list.entry[i].value != -1; ++i) {
        out.emplace_back(list.entry[i].value, list.entry[i].text);
    }
    for (; i < OPTION_LIST_ENTRIES; ++i) {
        EXPECT_EQ(list.entry[i].value, -1) << "entry " << i;
        EXPECT_EQ(list.entry[i].text[0], '\0') << "entry " << i;
    }
    return out;
}

// Every byte is 0xAA, so no value reads as -1. A list that a query hands back without clearing
// would look full of used entries.
ResolutionList Garbage() {
    ResolutionList list;
    std::memset(&list, 0xAA, sizeof list);
    return list;
}

// Runs the queries over the simulated record, or over a changed copy.
class AbilityQuery : public ::testing::Test {
protected:
    void SetUp() override {
        xelto_get_dev_ability();
        built_ = g_device_ability;
        custom_ = *built_;
    }
    // custom_ dies with the fixture, so a global still pointing at it would dangle once the test
    // ends.
    void TearDown() override { g_device_ability = built_; }
    void UseCustom() { g_device_ability = &custom_; }

    DeviceAbility custom_;
    DeviceAbility* built_ = nullptr;
};

TEST_F(AbilityQuery, ResolutionLists) {
    ResolutionList list = Garbage();
    EXPECT_EQ(sc_get_vout_resolution_list(&list, VOUT_KIND_VGA), 0);
    EXPECT_EQ(Used(list), (Entries{{103, "1024*768/60HZ"},
                                   {107, "1280*720/60HZ"},
                                   {105, "1280*1024/60HZ"},
                                   {116, "1600*1200/60HZ"},
                                   {111, "1920*1080/60HZ(1080P)"}}));
    list = Garbage();
    EXPECT_EQ(sc_get_vout_resolution_list(&list, VOUT_KIND_HDMI), 0);
    EXPECT_EQ(Used(list), (Entries{{103, "1024*768/60HZ"},
                                   {107, "1280*720/60HZ"},
                                   {105, "1280*1024/60HZ"},
                                   {116, "1600*1200/60HZ"},
                                   {112, "1920*1080/50HZ(1080P)"},
                                   {111, "1920*1080/60HZ(1080P)"}}));
    // An unknown output kind fails with -1 but still clears the list, so a caller that ignores the
    // result finds no entries.
    list = Garbage();
    EXPECT_EQ(sc_get_vout_resolution_list(&list, 3), -1);
    EXPECT_TRUE(Used(list).empty());
    EXPECT_EQ(sc_get_vout_resolution_list(nullptr, VOUT_KIND_VGA), -1);
    EXPECT_EQ(sc_get_vga_resolution_list(nullptr), -1);
    EXPECT_EQ(sc_get_hdmi_resolution_list(nullptr), -1);
}

TEST_F(AbilityQuery, EveryMaskBitAndMeaninglessBits) {
    custom_.vga_res_mask = 0xFFFFFFFF;
    custom_.hdmi_res_mask = 0xFFFFFFFF;
    UseCustom();
    ResolutionList list = Garbage();
    sc_get_vout_resolution_list(&list, VOUT_KIND_VGA);
    Entries vga = Used(list);
    ASSERT_EQ(vga.size(), 12u);  // bit 3 and bits 13-31 mean nothing
    // The skipped bit 3 leaves no hole in the list: 107 follows 103 directly, and bits 0 to 12
    // less bit 3 make the 12 entries.
    EXPECT_EQ(vga[2], (std::make_pair<int32_t, std::string>(103, "1024*768/60HZ")));
    EXPECT_EQ(vga[3], (std::make_pair<int32_t, std::string>(107, "1280*720/60HZ")));
    sc_get_vout_resolution_list(&list, VOUT_KIND_HDMI);
    EXPECT_EQ(Used(list).size(), 12u);

    // Bit 12 counts for VGA by the note above but gives HDMI nothing, so the two kinds read
    // different sets of bits although both full masks yield 12 entries.
    custom_.hdmi_res_mask = 1u << 12;
    sc_get_vout_resolution_list(&list, VOUT_KIND_HDMI);
    EXPECT_TRUE(Used(list).empty());
}

TEST_F(AbilityQuery, FillerWithoutClearingUsesFreeEntries) {
    ResolutionList list;
    for (OptionListEntry& e : list.entry) e = {-1, ""};
    // This filler doesn't clear the list. Entries 0 and 2 are taken, so the first two modes land
    // in entries 1 and 3 and the rest follow from 4.
    list.entry[0] = {7, "kept"};
    list.entry[2] = {8, "kept too"};
    ASSERT_EQ(sc_get_vga_resolution_list(&list), 0);
    EXPECT_EQ(Used(list), (Entries{{7, "kept"},
                                   {103, "1024*768/60HZ"},
                                   {8, "kept too"},
                                   {107, "1280*720/60HZ"},
                                   {105, "1280*1024/60HZ"},
                                   {116, "1600*1200/60HZ"},
                                   {111, "1920*1080/60HZ(1080P)"}}));
    // A full list takes nothing more.
    for (OptionListEntry& e : list.entry) e = {1, "full"};
    ASSERT_EQ(sc_get_hdmi_resolution_list(&list), 0);
    for (const OptionListEntry& e : list.entry) EXPECT_STREQ(e.text, "full");
}

TEST_F(AbilityQuery, BaudRates) {
    ResolutionList list = Garbage();
    ASSERT_EQ(sc_get_rs232_baud_list(&list), 0);
    EXPECT_EQ(Used(list), (Entries{{4, "300"},
                                   {5, "600"},
                                   {6, "1200"},
                                   {7, "2400"},
                                   {8, "4800"},
                                   {9, "9600"},
                                   {10, "19200"},
                                   {11, "38400"},
                                   {12, "57600"},
                                   {14, "115200"}}));
    custom_.baud_mask = 0xFFFFFFFF;
    UseCustom();
    // The list still holds the ten entries of the first call, and exactly 15 come back, so the
    // query clears before it fills. Value 13, for 76800, is the one the built record leaves out
    // between 12 and 14.
    sc_get_rs232_baud_list(&list);
    const Entries all = Used(list);
    ASSERT_EQ(all.size(), 15u);
    EXPECT_EQ(all.front(), (std::make_pair<int32_t, std::string>(0, "50")));
    EXPECT_EQ(all[13], (std::make_pair<int32_t, std::string>(13, "76800")));
    EXPECT_EQ(sc_get_rs232_baud_list(nullptr), -1);
}

TEST_F(AbilityQuery, Transports) {
    ResolutionList list = Garbage();
    EXPECT_EQ(sc_get_custom_proto_list(&list, 0), 0);
    EXPECT_EQ(Used(list), (Entries{{1, "RTSP"}}));
    EXPECT_EQ(sc_get_custom_proto_list(&list, 1), 0);

    // A refused selector must leave the caller's list as it was, unlike the unknown output kind
    // above, which clears it.
    ResolutionList untouched = Garbage();
    EXPECT_EQ(sc_get_custom_proto_list(&untouched, 2), -1);
    const ResolutionList garbage = Garbage();
    EXPECT_EQ(std::memcmp(&untouched, &garbage, sizeof garbage), 0);
    EXPECT_EQ(sc_get_custom_proto_list(nullptr, 0), -1);

    // 0x8101 has bits 0, 8 and 15 set, hence three entries.
    custom_.transport_mask = 0x8101;
    UseCustom();
    sc_get_custom_proto_list(&list, 0);
    EXPECT_EQ(Used(list).size(), 3u);
}

TEST_F(AbilityQuery, NicLinkTypes) {
    // Of the types tried below, link kind 1 takes 1, 2 and 6 and refuses 3 and 5; kind 2 takes 4
    // and 6 and refuses 5. On the built record, NIC indexes 2, 7, 8 and -1 get 0.
    custom_.nic_link_kind[0] = 1;
    custom_.nic_link_kind[1] = 2;
    const struct {
        bool custom;
        int type, nic, expected;
    } cases[] = {
        {false, 5, 0, 1}, {false, 1, 1, 1}, {false, 6, 1, 1}, {false, 0, 0, 0},
        {false, 7, 0, 0}, {false, 1, 2, 0}, {false, 1, 7, 0}, {false, 1, 8, 0},
        {false, 1, -1, 0}, {true, 1, 0, 1}, {true, 2, 0, 1},  {true, 3, 0, 0},
        {true, 5, 0, 0},  {true, 6, 0, 1},  {true, 4, 1, 1},  {true, 5, 1, 0},
        {true, 6, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "type " << c.type << " nic " << c.nic);
        g_device_ability = c.custom ? &custom_ : built_;
        EXPECT_EQ(sc_check_nic_type_abi(c.type, c.nic), c.expected);
    }
    custom_.nic_link_kind[0] = 9;
    UseCustom();
    EXPECT_EQ(sc_check_nic_type_abi(1, 0), 0);
}

TEST_F(AbilityQuery, ScreenSplits) {
    const struct {
        bool bit0;
        int count, output, expected;
    } cases[] = {
        {false, 1, 1, 1},  {false, 5, 2, 0},   {false, 16, 1, 1}, {false, 13, 2, 1},
        {false, 25, 2, 0}, {false, 64, 3, 0},  {false, 0, 2, 0},  {true, 25, 2, 1},
        {true, 64, 0, 1},  {true, 36, 1, 0},   {true, 11, 2, 0},  {true, 16, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.count << " windows on output " << c.output);
        // Bit 1 stays set in both 3 and 2, so only bit 0 differs between rows. It opens 25 windows
        // on output 2, while 36 on output 1 is refused even with it.
        custom_.display_flags = c.bit0 ? 3 : 2;
        UseCustom();
        EXPECT_EQ(sc_check_split_mode_abi(c.count, c.output), c.expected);
    }
}

TEST_F(AbilityQuery, SmallAnswers) {
    EXPECT_EQ(sc_get_gui_abi_bit0(), 1);
    uint8_t local = 0xAA;
    EXPECT_EQ(sc_get_local_gui_abi(&local), 0);
    EXPECT_EQ(local, 1);
    EXPECT_EQ(sc_get_local_gui_abi(nullptr), -1);
    EXPECT_EQ(sc_get_show_align(), 2);
    EXPECT_EQ(sc_get_refresh_align(), 8);
    const int kinds[][2] = {{0, 1}, {1, 1}, {2, 4}, {3, 4}, {4, 1}, {-1, 1}};
    for (const auto& k : kinds) EXPECT_EQ(sc_get_vout_split_num(k[0]), k[1]) << k[0];
}

TEST_F(AbilityQuery, Exceptions) {
    for (int type : {1, 5, 32, 255}) {
        EXPECT_EQ(sc_check_exception_abi(type, 1), 0);
        EXPECT_EQ(sc_check_exception_abi(type, 0), 0);
    }
    // Type n reads bit n - 1: 0x80000005 has bits 0, 2 and 31 set, hence types 1, 3 and 32. Only
    // the low byte of the flag counts, and it is compared with the bit, so type 2 gives 1 for
    // flags 0 and 0x100 but 0 for flag 1. Types 33, 0 and -4 lie outside the mask and get 0.
    custom_.exception_mask = 0x80000005;
    UseCustom();
    const struct {
        int type, flag, expected;
    } cases[] = {
        {1, 1, 1},   {2, 1, 0},   {3, 0x100 | 1, 1}, {32, 1, 1}, {2, 0, 1},
        {2, 0x100, 1}, {255, 1, 1}, {33, 1, 0},      {0, 1, 0},  {-4, 1, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sc_check_exception_abi(c.type, c.flag), c.expected)
            << c.type << "/" << c.flag;
    }
}

TEST_F(AbilityQuery, DiskLoadAndRaid) {
    const int answers[][2] = {{7, 1}, {8, 1}, {1, 0}, {2, 0}, {0, 0}};
    for (const auto& a : answers) EXPECT_EQ(sc_get_hd_load_abi(a[0]), a[1]) << a[0];
    custom_.storage_flags |= 1u << 20;
    for (int i = 0; i < RAID_ABILITY_SIZE; ++i) custom_.raid_ability[i] = uint8_t(i + 1);
    UseCustom();
    EXPECT_EQ(sc_get_hd_load_abi(1), 1);

    // The one extra byte keeps its 0xAA only if the copy stops at RAID_ABILITY_SIZE.
    uint8_t block[RAID_ABILITY_SIZE + 1];
    std::memset(block, 0xAA, sizeof block);
    EXPECT_EQ(sc_get_raid_abi(block), 0);
    EXPECT_EQ(std::memcmp(block, custom_.raid_ability, RAID_ABILITY_SIZE), 0);
    EXPECT_EQ(block[RAID_ABILITY_SIZE], 0xAA);
    EXPECT_EQ(sc_get_raid_abi(nullptr), -1);
}

TEST_F(AbilityQuery, DisplayWindowRectangles) {
    const struct {
        int window;
        DispWinRect expected;
    } cases[] = {
        {1, {352, 80, 784, 480}},  {2, {1136, 80, 784, 480}}, {3, {352, 560, 784, 480}},
        {4, {1136, 560, 784, 480}}, {0, {-7, -7, -7, -7}},    {5, {-7, -7, -7, -7}},
    };
    for (const auto& c : cases) {
        // -7 marks an untouched rectangle. Windows 0 and 5 leave it so and still return 0, so the
        // result alone doesn't tell whether a rectangle was written.
        DispWinRect r{-7, -7, -7, -7};
        EXPECT_EQ(sc_get_disp_win_rect(&r, c.window), 0);
        EXPECT_EQ(std::memcmp(&r, &c.expected, sizeof r), 0) << "window " << c.window;
    }
    EXPECT_EQ(sc_get_disp_win_rect(nullptr, 1), 0);
}

TEST_F(AbilityQuery, QueriesBeforeTheBuildReadZero) {
    // Without a record the queries answer as if its fields were zero: the list call still succeeds
    // and returns a cleared list.
    g_device_ability = nullptr;
    EXPECT_EQ(sc_get_gui_abi_bit0(), 0);
    EXPECT_EQ(sc_check_nic_type_abi(1, 0), 0);
    ResolutionList list = Garbage();
    EXPECT_EQ(sc_get_vout_resolution_list(&list, VOUT_KIND_VGA), 0);
    EXPECT_TRUE(Used(list).empty());
}

TEST(DeviceIdText, Splits) {
    const std::string longName(100, 'n');
    // The id ends at the first '(' or after 20 characters, and surplus digits before the '(' are
    // skipped. The name is written only if a ')' follows that '(', so "12)34(cam" keeps its "-".
    // Longer names are cut to leave room for the terminator.
    const struct {
        std::string text;
        const char* id;
        std::string name;  // "-" untouched
    } cases[] = {
        {"34020000001320000001(front door)", "34020000001320000001", "front door"},
        {"340200000013200000012345(gate)", "34020000001320000001", "gate"},
        {"1234(cam)", "1234", "cam"},
        {"1234(cam", "1234", "-"},
        {"1234", "1234", "-"},
        {"12)34(cam", "12)34", "-"},
        {"", "", "-"},
        {"9(" + longName + ")", "9", std::string(DEVID_NAME_SIZE - 1, 'n')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        char id[DEVID_SIZE];
        char name[DEVID_NAME_SIZE] = "-";
        // A short id has to be ended by the call itself, since the 0xAA bytes behind it would
        // otherwise be read as part of it.
        std::memset(id, 0xAA, sizeof id);
        EXPECT_EQ(sc_split_devid_text(id, name, c.text.c_str()), 0);
        // The field is read bounded: a 20-digit id fills it.
        EXPECT_EQ(std::string(id, strnlen(id, DEVID_SIZE)), c.id);
        EXPECT_EQ(std::string(name), c.name);
    }
    char id[DEVID_SIZE], name[DEVID_NAME_SIZE];
    EXPECT_EQ(sc_split_devid_text(nullptr, name, "1(a)"), -1);
    EXPECT_EQ(sc_split_devid_text(id, nullptr, "1(a)"), -1);
    EXPECT_EQ(sc_split_devid_text(id, name, nullptr), -1);
}

}  // namespace
