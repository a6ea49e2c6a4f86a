// The rendered-glyph cache as a table: entries found by every part of their
// key through growth, the entries of one logical font dropped without the
// others, the whole table emptied when it is full, and fonts it must not
// keep refused.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "toolkit/draw/text_internal.h"

namespace {

class GlyphCacheTest : public ::testing::Test {
protected:
    void SetUp() override { ClearGlyphCache(); }
    void TearDown() override { ClearGlyphCache(); }

    static CachedGlyph Glyph(int tag) {
        CachedGlyph g{};
        g.adv_x = tag;
        g.bits = std::make_shared<const std::vector<uint8_t>>(1, uint8_t(tag));
        return g;
    }
    static std::vector<unsigned char> Bytes(uint32_t code, int len) {
        std::vector<unsigned char> b;
        for (int i = 0; i < len; i++) b.push_back(uint8_t(uint64_t(code) >> (8 * i)));
        return b;
    }
    bool Store(LogFont* f, DevFont* d, uint32_t code, int len, bool grey, int tag) {
        const auto b = Bytes(code, len);
        return StoreCachedGlyph(f, d, b.data(), len, grey, Glyph(tag));
    }
    // The tag stored for the key, or -1.
    int Found(LogFont* f, DevFont* d, uint32_t code, int len, bool grey) {
        const auto b = Bytes(code, len);
        CachedGlyph g{};
        return FindCachedGlyph(f, d, b.data(), len, grey, &g) ? g.adv_x : -1;
    }

    LogFont a_{}, b_{};
    DevFont d1_{}, d2_{};
};

TEST_F(GlyphCacheTest, EveryPartOfTheKeyCountsThroughGrowth) {
    // Thousands of entries: the table grows several times on the way.
    for (uint32_t c = 0; c < 3000; c++) ASSERT_TRUE(Store(&a_, &d1_, 0x4E00 + c, 3, true, int(c)));
    ASSERT_TRUE(Store(&a_, &d1_, 0x4E00, 3, false, 7001));  // grey
    ASSERT_TRUE(Store(&a_, &d2_, 0x4E00, 3, true, 7002));   // device font
    ASSERT_TRUE(Store(&b_, &d1_, 0x4E00, 3, true, 7003));   // logical font
    ASSERT_TRUE(Store(&a_, &d1_, 0x4E00, 2, true, 7004));   // length
    for (uint32_t c = 0; c < 3000; c++) ASSERT_EQ(Found(&a_, &d1_, 0x4E00 + c, 3, true), int(c));
    EXPECT_EQ(Found(&a_, &d1_, 0x4E00, 3, false), 7001);
    EXPECT_EQ(Found(&a_, &d2_, 0x4E00, 3, true), 7002);
    EXPECT_EQ(Found(&b_, &d1_, 0x4E00, 3, true), 7003);
    EXPECT_EQ(Found(&a_, &d1_, 0x4E00, 2, true), 7004);
    EXPECT_EQ(Found(&b_, &d2_, 0x4E00, 3, true), -1);
    // Storing a key again replaces its glyph.
    ASSERT_TRUE(Store(&a_, &d1_, 0x4E01, 3, true, 42));
    EXPECT_EQ(Found(&a_, &d1_, 0x4E01, 3, true), 42);
}

TEST_F(GlyphCacheTest, ForgettingAFontKeepsTheOthers) {
    for (uint32_t c = 0; c < 500; c++) {
        Store(&a_, &d1_, c + 1, 2, false, int(c));
        Store(&b_, &d1_, c + 1, 2, false, int(c) + 1000);
    }
    ForgetCachedGlyphs(&a_);
    for (uint32_t c = 0; c < 500; c++) {
        ASSERT_EQ(Found(&a_, &d1_, c + 1, 2, false), -1);
        ASSERT_EQ(Found(&b_, &d1_, c + 1, 2, false), int(c) + 1000);
    }
    // A font forgotten again, or one that never drew, changes nothing; the
    // table takes the first font's glyphs again beside the others.
    ForgetCachedGlyphs(&a_);
    LogFont never{};
    ForgetCachedGlyphs(&never);
    for (uint32_t c = 0; c < 500; c++) ASSERT_TRUE(Store(&a_, &d1_, c + 1, 2, false, int(c) + 2000));
    for (uint32_t c = 0; c < 500; c++) {
        ASSERT_EQ(Found(&a_, &d1_, c + 1, 2, false), int(c) + 2000);
        ASSERT_EQ(Found(&b_, &d1_, c + 1, 2, false), int(c) + 1000);
    }
    ForgetCachedGlyphs(&b_);
    for (uint32_t c = 0; c < 500; c++) {
        ASSERT_EQ(Found(&a_, &d1_, c + 1, 2, false), int(c) + 2000);
        ASSERT_EQ(Found(&b_, &d1_, c + 1, 2, false), -1);
    }
    // Its glyphs' bits outlive the entry for whoever still holds them.
    ASSERT_TRUE(Store(&a_, &d1_, 'x', 1, false, 5));
    CachedGlyph held{};
    ASSERT_TRUE(FindCachedGlyph(&a_, &d1_, reinterpret_cast<const unsigned char*>("x"), 1, false, &held));
    ForgetCachedGlyphs(&a_);
    ASSERT_TRUE(held.bits);
    EXPECT_EQ((*held.bits)[0], 5);
}

TEST_F(GlyphCacheTest, AFullTableStartsAgainAndUncachableFontsAreRefused) {
    for (uint32_t c = 0; c < 8192; c++) ASSERT_TRUE(Store(&a_, &d1_, c + 1, 4, true, 1));
    EXPECT_EQ(Found(&a_, &d1_, 1, 4, true), 1);
    ASSERT_TRUE(Store(&a_, &d1_, 0xFFFFFF, 4, true, 2));  // one more: the old entries go
    EXPECT_EQ(Found(&a_, &d1_, 1, 4, true), -1);
    EXPECT_EQ(Found(&a_, &d1_, 0xFFFFFF, 4, true), 2);

    LogFont rotated{}, kerned{};
    rotated.rotation = 900;
    kerned.style = FS_OTHER_TTFKERN;
    EXPECT_FALSE(Store(&rotated, &d1_, 'A', 1, true, 3));
    EXPECT_FALSE(Store(&kerned, &d1_, 'A', 1, true, 3));
    EXPECT_FALSE(Store(&a_, &d1_, 'A', 5, true, 3));  // no character is five bytes
    EXPECT_EQ(Found(&rotated, &d1_, 'A', 1, true), -1);
}

}  // namespace
