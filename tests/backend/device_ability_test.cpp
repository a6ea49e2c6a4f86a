/*
 * Holds the ability record to a byte image that GoldenAbility writes offset by offset. Other
 * boards are described as that image plus a few changed values, so a case fails on a wrong change
 * and also on a side effect elsewhere in the record. Build feeds chosen board inputs straight to
 * the builder, while tests of the program's own record go through xelto_get_dev_ability and
 * g_device_ability. The remaining tests cover null arguments, the call counter, the device type
 * families, one ability table and an unaligned read.
 */
#include "backend/device_ability.h"

#include "backend/board_support.h"
#include "backend/device_ability_query.h"
#include "record_bytes.h"

#include <gtest/gtest.h>

namespace {

// The record of the simulated board, written from the published values,
// not from the builder.
ByteImage GoldenAbility() {
    // The image starts as zeros, so an offset that gets no value below must be zero in the record
    // too, padding included.
    ByteImage g(2384);
    const FieldValue values[] = {
        {0x000, 1, 1},       {0x001, 1, 9},       {0x002, 1, 11},      {0x003, 1, 1},
        {0x00E, 1, 1},       {0x020, 4, 4},       {0x024, 4, 5},       {0x028, 4, 0x10B4},
        {0x02C, 4, 0xC35},   {0x038, 4, 2},       {0x03C, 1, 8},       {0x03D, 1, 1},
        {0x03E, 1, 17},      {0x03F, 1, 8},       {0x040, 1, 8},       {0x041, 1, 8},
        {0x044, 4, 0x100000}, {0x04C, 4, 4000},   {0x050, 4, 2000},    {0x054, 4, 0x27F},
        {0x058, 4, 0x27F},   {0x05C, 4, 134},     {0x0B0, 4, 0x3B7},   {0x0B8, 1, 4},
        {0x0B9, 1, 3},       {0x0BB, 1, 1},       {0x0C0, 4, 0x1011},  {0x0C4, 4, 7},
        {0x0D0, 1, 2},       {0x0D2, 1, 2},       {0x0D4, 2, 50},      {0x0D8, 2, 240},
        {0x0DE, 2, 240},     {0x0F8, 4, 3},       {0x0FC, 4, 3},       {0x100, 1, 2},
        {0x101, 1, 2},       {0x104, 4, 0x3AF},   {0x108, 4, 3},       {0x10C, 4, 500},
        {0x110, 4, 9676},    {0x114, 4, 7},       {0x118, 4, 0xFFFFFFFF}, {0x11C, 1, 1},
        {0x11D, 1, 8},       {0x120, 4, 27},      {0x224, 4, 3},       {0x328, 1, 5},
        {0x32A, 2, 19},      {0x32C, 2, 128},     {0x330, 4, 4},       {0x340, 4, 109},
        {0x350, 4, 0x127},   {0x364, 1, 1},       {0x368, 4, 1},       {0x36C, 2, 16},
        {0x36E, 2, 16},      {0x378, 4, 1},       {0x37C, 4, 5},       {0x380, 4, 1},
        {0x388, 4, 3},       {0x4B8, 2, 1},       {0x4BA, 2, 32},      {0x4BC, 2, 1},
        {0x4BE, 2, 1},       {0x4C4, 4, 0x5FF0},  {0x4C8, 4, 0x5F80},  {0x4CC, 4, 3},
        {0x4E0, 4, 1},       {0x4E8, 4, 0x79C5E7F}, {0x4EC, 2, 8},     {0x4EE, 2, 1},
        {0x4F8, 2, 128},     {0x4FA, 2, 32},      {0x4FC, 2, 128},     {0x500, 4, 0x10},
        {0x504, 4, 26},      {0x508, 4, 0xDB1},   {0x518, 1, 1},
    };
    for (const FieldValue& v : values) g.Put(v);
    // Four arrays of 32 words fill the space between the single values: 0x124 + 4 * 32 = 0x1A4,
    // where the second begins, and that one ends at 0x224. The pair at 0x228 and 0x2A8 repeats the
    // layout and ends at 0x328.
    for (int i = 0; i < 32; ++i) {
        g.Put(0x124 + 4 * i, 4, 26).Put(0x228 + 4 * i, 4, 26);
        g.Put(0x1A4 + 4 * i, 4, 0x1FFFE01).Put(0x2A8 + 4 * i, 4, 0x1FFFE01);
    }
    // Each table has space for five rows of 20 bytes, as 0x38C + 100 = 0x3F0 and 0x3F0 + 100 =
    // 0x454. Rows not given here stay zero.
    const struct {
        size_t base;
        std::vector<std::vector<uint32_t>> rows;
    } tables[] = {
        {0x38C, {{1, 1, 0, 8, 9}, {1, 0, 0, 8, 9}}},
        {0x3F0, {{1, 1, 0, 1, 7}, {1, 1, 0, 2, 13}, {1, 0, 0, 9, 6}}},
        {0x454, {{1, 1, 0, 5, 5}, {1, 0, 0, 5, 5}, {1, 1, 0, 1, 4}, {1, 0, 0, 1, 4}}},
    };
    for (const auto& t : tables) {
        for (size_t r = 0; r < t.rows.size(); ++r) {
            for (size_t c = 0; c < 5; ++c) g.Put(t.base + 20 * r + 4 * c, 4, t.rows[r][c]);
        }
    }
    return g;
}

DeviceAbility Build(const BoardInputs& board) {
    DeviceAbility a;
    // A byte the builder doesn't write keeps 0xAA and fails the comparison, where a zeroed start
    // would hide it.
    std::memset(&a, 0xAA, sizeof a);
    EXPECT_EQ(xelto_build_dev_ability(&a, &board), 0);
    return a;
}

BoardInputs Board(uint16_t type = SIMULATED_DEVICE_TYPE) {
    // Inputs other than the type are zero; with the default type this is the board the golden
    // image describes.
    BoardInputs b{};
    b.device_type = type;
    return b;
}

TEST(DeviceAbility, ProgramRecordMatchesGoldenImage) {
    ASSERT_EQ(xelto_get_dev_ability(), 0);
    ASSERT_NE(g_device_ability, nullptr);
    EXPECT_TRUE(SameBytes(g_device_ability, GoldenAbility()));
    // A second build gives the same record in place.
    DeviceAbility* first = g_device_ability;
    ASSERT_EQ(xelto_get_dev_ability(), 0);
    EXPECT_EQ(g_device_ability, first);
    EXPECT_TRUE(SameBytes(g_device_ability, GoldenAbility()));
}

TEST(DeviceAbility, FeaturesOfTheSimulatedDevice) {
    ASSERT_EQ(xelto_get_dev_ability(), 0);
    const DeviceAbility& a = *g_device_ability;
    for (int output = 0; output <= 4; ++output) {
        for (int count : {25, 32, 36, 64}) EXPECT_EQ(sc_check_split_mode_abi(count, output), 0);
    }
    EXPECT_EQ(a.storage_flags & 0x40, 0u) << "object detection";
    EXPECT_EQ(a.feature_flags & (1u << 21), 0u) << "object detection";
    EXPECT_EQ(a.ipc_flags & 2, 0u) << "PoE";
    EXPECT_EQ(a.poe_port_count, 0);
    EXPECT_EQ(sc_check_poweroff_abi(), 1);
    EXPECT_EQ(a.local_gui, 1);
    EXPECT_EQ(a.alarm_in_count + a.alarm_out_count, 0);
}

TEST(DeviceAbility, OtherBoards) {
    struct Case {
        const char* name;
        BoardInputs board;
        std::vector<FieldValue> changes;  // differences from the golden record
    };
    auto with = [](BoardInputs b, auto edit) {
        edit(b);
        return b;
    };
    // Board kind 1 lowers the word at 0x120 from 27 to 16 and replaces all 32 entries of the four
    // arrays: 26 becomes 21, and 0x1FFFE01 becomes 1.
    std::vector<FieldValue> kind1;
    kind1.push_back({0x120, 4, 16});
    for (int i = 0; i < 32; ++i) {
        kind1.push_back({size_t(0x124 + 4 * i), 4, 21});
        kind1.push_back({size_t(0x228 + 4 * i), 4, 21});
        kind1.push_back({size_t(0x1A4 + 4 * i), 4, 1});
        kind1.push_back({size_t(0x2A8 + 4 * i), 4, 1});
    }
    // Shared by board kinds 13 and 23. At 0x104 the change from 0x3AF to 0x2AF clears bit 8 alone.
    const std::vector<FieldValue> kind13 = {{0x060, 4, 1033}, {0x064, 4, 1033}, {0x054, 4, 0x249},
                                            {0x058, 4, 0x249}, {0x104, 4, 0x2AF}, {0x4CC, 4, 0},
                                            {0x4FE, 2, 1}};
    // Type 18311 belongs to family E as well as D (see FamilyTests), so it takes E's two changes,
    // at 0x02C and 0x120, and adds its own at 0x0B0 and 0x0C4. In the word W rows 0x370 takes the
    // input itself, while 0x374 becomes 0, 2 and 4 for 1, 3 and 10.
    const Case cases[] = {
        {"family B", Board(18090), {{0x03C, 1, 16}, {0x03D, 1, 2}}},
        {"family B single type", Board(18130), {{0x03C, 1, 16}, {0x03D, 1, 2}}},
        {"family C", Board(18050), {}},
        {"family D", Board(18311), {{0x02C, 4, 0x835}, {0x0B0, 4, 0x3F7}, {0x0C4, 4, 5}, {0x120, 4, 283}}},
        {"family E", Board(17440), {{0x02C, 4, 0x835}, {0x120, 4, 283}}},
        {"board kind 1", with(Board(), [](BoardInputs& b) { b.kind = 1; }), kind1},
        {"board kind 13", with(Board(), [](BoardInputs& b) { b.kind = 13; }), kind13},
        {"board kind 23", with(Board(), [](BoardInputs& b) { b.kind = 23; }), kind13},
        {"kind 1 on family E keeps 16",
         with(Board(17728), [](BoardInputs& b) { b.kind = 1; }),
         [&] {
             // Family E alone would set 0x120 to 283. Board kind 1 wins there with 16, while 0x02C
             // keeps the family's 0x835.
             auto v = kind1;
             v.push_back({0x02C, 4, 0x835});
             return v;
         }()},
        {"PoE word 7", with(Board(), [](BoardInputs& b) { b.poe_word = 7; }),
         {{0x4F0, 4, 2}, {0x0D0, 1, 1}, {0x104, 4, 0x3A7}, {0x4F4, 2, 16}}},
        {"PoE word 3 on kind 13", with(Board(), [](BoardInputs& b) { b.poe_word = 3; b.kind = 13; }),
         [&] {
             // Later values replace earlier ones at the same offset. Kind 13 clears bit 8 of 0x3AF
             // and the PoE word clears bit 3, so 0x104 ends as 0x2A7.
             auto v = kind13;
             v.push_back({0x4F0, 4, 2});
             v.push_back({0x0D0, 1, 1});
             v.push_back({0x104, 4, 0x2A7});
             v.push_back({0x4F4, 2, 8});
             return v;
         }()},
        {"board flag byte", with(Board(), [](BoardInputs& b) { b.flag_byte = 5; }),
         {{0x00F, 1, 5}, {0x020, 4, 0xC}, {0x024, 4, 0xD}}},
        {"word W 1", with(Board(), [](BoardInputs& b) { b.word_w = 1; }), {{0x370, 4, 1}, {0x374, 4, 0}}},
        {"word W 3", with(Board(), [](BoardInputs& b) { b.word_w = 3; }), {{0x370, 4, 3}, {0x374, 4, 2}}},
        {"word W 10", with(Board(), [](BoardInputs& b) { b.word_w = 10; }), {{0x370, 4, 10}, {0x374, 4, 4}}},
        {"outputs and alarms",
         with(Board(), [](BoardInputs& b) { b.vout_count = 2; b.alarm_in_count = 4; b.alarm_out_count = 2; }),
         {{0x0BA, 1, 2}, {0x4D4, 1, 4}, {0x4D5, 1, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh image per case keeps one board's changes out of the next.
        ByteImage expected = GoldenAbility();
        for (const FieldValue& f : c.changes) expected.Put(f);
        const DeviceAbility a = Build(c.board);
        EXPECT_TRUE(SameBytes(&a, expected));
    }
}

TEST(DeviceAbility, BuilderRefusesNull) {
    DeviceAbility a{};
    const BoardInputs board = Board();
    EXPECT_EQ(xelto_build_dev_ability(nullptr, &board), -1);
    EXPECT_EQ(xelto_build_dev_ability(&a, nullptr), -1);
}

TEST(DeviceAbility, CountsItsCalls) {
    // The counters also include calls made by earlier tests in the same run, so only the
    // differences are fixed.
    const CallCounterRow before = CallCounterRead(CALL_ROW_GET_DEV_ABILITY);
    xelto_get_dev_ability();
    const CallCounterRow after = CallCounterRead(CALL_ROW_GET_DEV_ABILITY);
    EXPECT_STREQ(after.name, "xelto_get_dev_ability");
    EXPECT_EQ(after.calls - before.calls, 1u);
    EXPECT_EQ(after.returns - before.returns, 1u);
    EXPECT_EQ(after.failures, before.failures);
}

TEST(DeviceAbility, FamilyTests) {
    struct Case {
        uint16_t type;
        int a, b, c, d, e;
    };
    // The rows probe the edges of the type ranges: 17920 and 17951 are in family A, 17952 is not.
    // From 18112 to 18117 the types go B, A, C, B, A, C, so a single range per family can't
    // describe them.
    const Case cases[] = {
        {17927, 1, 0, 0, 0, 0}, {17920, 1, 0, 0, 0, 0}, {17951, 1, 0, 0, 0, 0},
        {17952, 0, 0, 0, 0, 0}, {18113, 1, 0, 0, 0, 0}, {18116, 1, 0, 0, 0, 0},
        {18080, 0, 1, 0, 0, 0}, {18112, 0, 1, 0, 0, 0}, {18115, 0, 1, 0, 0, 0},
        {18130, 0, 1, 0, 0, 0}, {18048, 0, 0, 1, 0, 0}, {18079, 0, 0, 1, 0, 0},
        {18114, 0, 0, 1, 0, 0}, {18117, 0, 0, 1, 0, 0}, {18311, 0, 0, 0, 1, 1},
        {18319, 0, 0, 0, 1, 1}, {18312, 0, 0, 0, 0, 0}, {17440, 0, 0, 0, 0, 1},
        {17455, 0, 0, 0, 0, 1}, {17456, 0, 0, 0, 0, 0}, {17743, 0, 0, 0, 0, 1},
        {0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(xelto_is_family_a(c.type), c.a);
        EXPECT_EQ(xelto_is_family_b(c.type), c.b);
        EXPECT_EQ(xelto_is_family_c(c.type), c.c);
        EXPECT_EQ(xelto_is_family_d(c.type), c.d);
        EXPECT_EQ(xelto_is_family_e(c.type), c.e);
    }
}

TEST(DeviceAbility, FillAbilityTable) {
    // Five rows are passed and three get values; the other two must come back zero, not 0xAA. The
    // values are those of the table at 0x3F0 in the golden image.
    AbilityTableRow rows[5];
    std::memset(rows, 0xAA, sizeof rows);
    xelto_fill_ability_table(rows);
    ByteImage expected(sizeof rows);
    const uint32_t v[3][5] = {{1, 1, 0, 1, 7}, {1, 1, 0, 2, 13}, {1, 0, 0, 9, 6}};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 5; ++c) expected.Put(20 * r + 4 * c, 4, v[r][c]);
    }
    EXPECT_TRUE(SameBytes(rows, expected));
    xelto_fill_ability_table(nullptr);  // does nothing
}

TEST(DeviceAbility, BandModeWordsAreReadUnaligned) {
    DeviceAbility a{};
    const uint8_t bytes[] = {0x11, 0x22, 0x33, 0x44};
    // 0x0E6 is 230, not a multiple of 4, so a plain 32-bit load there would be misaligned. The
    // bytes 11 22 33 44 read little-endian as 0x44332211.
    std::memcpy(reinterpret_cast<uint8_t*>(&a) + 0x0E6, bytes, 4);
    EXPECT_EQ(DeviceAbilityBandMode(&a, 1), 0x44332211u);
    EXPECT_EQ(DeviceAbilityBandMode(&a, 0), 0u);
    EXPECT_EQ(DeviceAbilityBandMode(&a, 5), 0u);
    EXPECT_EQ(DeviceAbilityBandMode(nullptr, 0), 0u);
}

}  // namespace
