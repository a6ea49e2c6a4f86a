// Channel-set operations: bit addressing, the bound checks with their
// error lines, and the whole-set operations.
#include <gtest/gtest.h>

#include <cstring>

#include "app/kit/channel_set.h"

namespace {

// Checks a 256-bit set kept in 32-bit words, worked through calls that take its address and a bit
// index. Index n sits in word n / 32 under the mask 1 << (n % 32), so 31 is the top bit of word 0,
// 32 the lowest bit of word 1 and 255 the top bit of word 7. Calls that report bad arguments are
// judged by their text as well as their result, so they run inside a capture of standard output.
// Each test builds its own sets, so no order between them matters.
TEST(ChannelSetTest, BitsAreAddressedByWordAndMask) {
    ChannelSet set;
    big_bit_zero(&set);
    EXPECT_EQ(big_bit_empty(&set), 1);
    big_bit_set(&set, 31);
    big_bit_set(&set, 32);
    big_bit_set(&set, 255);
    EXPECT_EQ(set.word[0], 0x80000000u);
    EXPECT_EQ(set.word[1], 1u);
    EXPECT_EQ(set.word[7], 0x80000000u);
    EXPECT_EQ(big_bit_get(&set, 31), 0x80000000u);  // true, though not 1
    EXPECT_EQ(big_bit_check(&set, 31), 1);
    EXPECT_EQ(big_bit_check(&set, 30), 0);
    big_bit_umask(&set, 31);
    EXPECT_EQ(big_bit_get(&set, 31), 0u);
    big_bit_set(&set, 256);  // skipped without a message
    EXPECT_EQ(big_bit_empty(&set), 0);
    big_bit_izero(&set);
    for (uint32_t w : set.word) EXPECT_EQ(w, 0xffffffffu);
}

TEST(ChannelSetTest, BadArgumentsPrintTheirLineAndGiveNeutralResults) {
    ChannelSet set{};
    struct Case {
        const char* expected;
        int (*call)(ChannelSet*);
    } cases[] = {
        {"big_bit_get p[", [](ChannelSet* s) { return static_cast<int>(big_bit_get(s, 256)); }},
        {"big_bit_get p[", [](ChannelSet* s) { return static_cast<int>(big_bit_get(s, static_cast<uint32_t>(-1))); }},
        {"big_bit_check p[", [](ChannelSet* s) { return big_bit_check(s, 300); }},
        {"big_bit_get p[(nil)], idx[3] error!func[big_bit_get],line[102]",
         [](ChannelSet*) { return static_cast<int>(big_bit_get(nullptr, 3)); }},
        {"big_bit_empty p[(nil)] error!func[big_bit_empty],line[269]",
         [](ChannelSet*) { return big_bit_empty(nullptr); }},
    };
    for (const Case& c : cases) {
        // googletest holds one stdout capture at a time, so each case closes its own before the
        // next opens.
        testing::internal::CaptureStdout();
        EXPECT_EQ(c.call(&set), 0) << c.expected;
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_NE(out.find(c.expected), std::string::npos) << out;
    }
    testing::internal::CaptureStdout();
    big_bit_get(&set, 256);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("idx[256] error!func[big_bit_get],line[102]\n"), std::string::npos) << out;

    testing::internal::CaptureStdout();
    big_bit_umask(&set, static_cast<uint32_t>(-1));
    // The index goes in unsigned, as 4294967295, but is printed signed.
    EXPECT_NE(testing::internal::GetCapturedStdout().find("idx[-1] error!func[big_bit_umask],line[82]"),
              std::string::npos);
}

TEST(ChannelSetTest, OrCompareAndEmpty) {
    ChannelSet a{}, b{}, r;
    big_bit_set(&a, 0);
    big_bit_set(&b, 40);
    EXPECT_EQ(big_bit_or(&r, &a, &b), &r);
    EXPECT_EQ(r.word[0], 1u);
    EXPECT_EQ(r.word[1], 1u << 8);

    // Filled with ones first, so that an empty result proves the call itself did the clearing.
    std::memset(&r, 0xff, sizeof r);
    testing::internal::CaptureStdout();
    big_bit_or(&r, &a, nullptr);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("line[221]"), std::string::npos);
    EXPECT_EQ(big_bit_empty(&r), 1);  // cleared before the null test

    EXPECT_EQ(big_bit_cmp(&a, &a), 0);
    ChannelSet c = a;
    // Byte 0 is 1 in both sets; on a little-endian machine bit 9 is mask 2 of byte 1, so a has 0
    // there against 2 and compares lower.
    big_bit_set(&c, 9);  // byte 1 of the set differs first
    EXPECT_EQ(big_bit_cmp(&a, &c), -1);
    EXPECT_EQ(big_bit_cmp(&c, &a), 1);
    testing::internal::CaptureStdout();
    // Null answers -1 just as a lower first set does; the printed line tells the two apart.
    EXPECT_EQ(big_bit_cmp(nullptr, &a), -1);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("func[big_bit_cmp],line[246]"), std::string::npos);
}

}  // namespace
