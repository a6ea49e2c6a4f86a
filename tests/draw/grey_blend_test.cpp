// Grey glyph levels blended over 32-bit pixels: every level, every width
// from one pixel to several vector widths, ramps of one colour and of many
// (the two ways through), and destination formats with and without alpha
// bits and with the channels in either order, against the blend written
// out channel by channel; nothing outside the blended rectangle changes.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "gal.h"
#include "toolkit/draw/font_internal.h"
#include "toolkit/draw/grey_blend.h"

namespace {

struct Format {
    uint32_t r, g, b, a;
};

uint32_t Channel(uint32_t pixel, uint32_t mask) { return (pixel & mask) >> __builtin_ctz(mask); }

// What the alpha blit of the glyph's work bitmap gives for one pixel.
uint32_t Expected(uint32_t d, uint8_t level, const uint32_t* ramp, const Format& f) {
    const int entry = level == 255 ? 16 : level / 16;
    const uint32_t e = ramp[entry];  // ARGB8888
    const int a = int(e >> 24);
    uint32_t out = f.a;
    const uint32_t masks[3] = {f.r, f.g, f.b};
    const int source[3] = {int((e >> 16) & 255), int((e >> 8) & 255), int(e & 255)};
    for (int c = 0; c < 3; c++) {
        const int v = int(Channel(d, masks[c]));
        out |= uint32_t(uint8_t(v + a * (source[c] - v) / 255)) << __builtin_ctz(masks[c]);
    }
    return out;
}

// Each way through: where the processor has AVX2, with it and pinned to
// the baseline, so that no picture depends on the processor it is drawn on.
class GreyBlendPaths : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override { PinGreyBlendBaseline(GetParam()); }
    void TearDown() override { PinGreyBlendBaseline(false); }
};

TEST_P(GreyBlendPaths, MatchesTheBlitForEveryLevelWidthAndFormat) {
    const Format formats[] = {
        {0x00FF0000, 0x0000FF00, 0x000000FF, 0},           // the screen: no alpha bits
        {0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000},  // other channel order, alpha set
    };
    GalPixelFormat* af = AllocGalPixelFormat(32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000);
    ASSERT_NE(af, nullptr);
    uint32_t one_colour[17], many_colours[17];
    for (int i = 0; i < 17; i++) {
        const uint32_t alpha = i == 16 ? 255 : uint32_t(16 * i);
        one_colour[i] = alpha << 24 | 0x00F0A010;
        many_colours[i] = alpha << 24 | uint32_t(i * 15) << 16 | uint32_t(255 - i * 13) << 8 | uint32_t(i * 7 + 3);
    }
    for (const Format& f : formats) {
        GalPixelFormat* df = AllocGalPixelFormat(32, f.r, f.g, f.b, f.a);
        ASSERT_NE(df, nullptr);
        for (const uint32_t* ramp : {one_colour, many_colours}) {
            const GreyBlend* blend = GreyBlendFor(ramp, af, df);
            ASSERT_NE(blend, nullptr);
            for (int w = 1; w <= 35; w++) {
                const int h = 256 / w + 1, stride = w + 3;  // a guard column on each side, two on the right
                std::vector<uint8_t> levels(size_t(w) * h);
                for (size_t i = 0; i < levels.size(); i++) levels[i] = uint8_t(i * 37 + i / 7);
                for (int x = 0; x < w && x < 8; x++) levels[x] = 0;  // an empty run, as glyph edges have
                std::vector<uint32_t> pixels(size_t(stride) * (h + 2)), before;
                for (size_t i = 0; i < pixels.size(); i++) pixels[i] = uint32_t(i * 2654435761u);
                before = pixels;
                uint32_t* origin = pixels.data() + stride + 1;
                BlendGreyRows(reinterpret_cast<uint8_t*>(origin), size_t(stride) * 4, levels.data(), size_t(w), w, h,
                              blend);
                for (int y = -1; y <= h; y++) {
                    for (int x = -1; x < stride - 1; x++) {
                        const size_t i = size_t(y + 1) * stride + size_t(x + 1);
                        const bool inside = y >= 0 && y < h && x >= 0 && x < w;
                        const uint32_t want = inside ? Expected(before[i], levels[size_t(y) * w + x], ramp, f) : before[i];
                        ASSERT_EQ(pixels[i], want) << "width " << w << " at " << x << "," << y << " alpha " << f.a
                                                   << (ramp == one_colour ? " one colour" : " many colours");
                    }
                }
            }
        }
        FreeGalPixelFormat(df);
    }
    FreeGalPixelFormat(af);
}

// Coverage becomes the five grey levels in place, whatever the length.
TEST_P(GreyBlendPaths, QuantisesEveryCoverageAtEveryLength) {
    for (size_t n : {size_t(1), size_t(15), size_t(16), size_t(31), size_t(32), size_t(256), size_t(300)}) {
        std::vector<uint8_t> levels(n);
        for (size_t i = 0; i < n; i++) levels[i] = uint8_t(i * 151 + 7);
        const std::vector<uint8_t> coverage = levels;
        QuantiseGreyLevels(levels.data(), n);
        for (size_t i = 0; i < n; i++) ASSERT_EQ(levels[i], QuantiseGrey(coverage[i])) << "at " << i << " of " << n;
    }
}

INSTANTIATE_TEST_SUITE_P(Baseline, GreyBlendPaths, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "pinned" : "widest"; });

// Formats without whole-byte channels are refused: the caller takes its
// general path.
TEST(GreyBlendTest, RefusesFormatsWithoutWholeByteChannels) {
    GalPixelFormat* af = AllocGalPixelFormat(32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000);
    GalPixelFormat* rgb565 = AllocGalPixelFormat(16, 0xF800, 0x07E0, 0x001F, 0);
    GalPixelFormat* shifted = AllocGalPixelFormat(32, 0x01FE0000, 0x0001FE00, 0x000001FE, 0);
    uint32_t ramp[17] = {};
    EXPECT_EQ(GreyBlendFor(ramp, af, rgb565), nullptr);
    EXPECT_EQ(GreyBlendFor(ramp, af, shifted), nullptr);
    FreeGalPixelFormat(af);
    FreeGalPixelFormat(rgb565);
    FreeGalPixelFormat(shifted);
}

}  // namespace
