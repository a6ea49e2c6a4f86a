// Text drawn through the screen DC of a 1920x1080 32-bit screen: glyphs per
// second for 40-character Latin and Chinese strings at sizes 18 and 24,
// plain and grey, warm (the glyphs cached) and cold (the glyph cache emptied
// before every line), and DrawTextEx2 wrapping 500 characters; FreeType
// loading and rendering the same glyphs directly beside them as the peer,
// once rendering only and once drawing them too.
#include <benchmark/benchmark.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>
#include <vector>

#include "bench/bench_fonts.h"
#include "bench/peer_ratio.h"
#include "dc.h"
#include "font.h"
#include "gal.h"
#include "outputs.h"
#include "text.h"
#include "tests/support/utf8_chars.h"
#include "toolkit/draw/font_internal.h"
#include "toolkit/draw/text_internal.h"

namespace {

constexpr int kW = 1920, kH = 1080;

// The screen, its DC and the two TrueType faces, for the process.
struct Setup {
    Setup() {
        g_CurOutput = g_MainOutput.load();
        g_ScreenRealSize = GalSize{kW, kH};
        g_ScreenSurface = CreateGalSurface(0, kW, kH, 32, 0xFF0000, 0x00FF00, 0x0000FF, 0);
        InitDCSystem();
        LoadBenchFonts();
        g_SysLogFont[0] = CreateLogFont("ttf", "arial", "ISO8859-1", 'r', 'r', 'n', 'c', 'n', 'n', 18, 0);
        SetTextColor(HDC_SCREEN, GalRGB2Pixel(g_ScreenSurface->format, 255, 255, 255));
        SetBkMode(HDC_SCREEN, BM_TRANSPARENT);
    }
};

void Setup1() { static Setup setup; }

LogFont* Font(const char* family, int size, bool grey) {
    return CreateLogFont("ttf", family, "UTF-8", grey ? 'k' : 'r', 'r', 'n', 'c', 'n', 'n', size, 0);
}

void TextLine(benchmark::State& state, const char* family, const char* text, bool grey) {
    Setup1();
    LogFont* font = Font(family, int(state.range(0)), grey);
    LogFont* old = SelectFont(HDC_SCREEN, font);
    for (auto _ : state) {
        benchmark::DoNotOptimize(TextOutLen(HDC_SCREEN, 100, 100, text, -1));
    }
    state.SetItemsProcessed(state.iterations() * int64_t(Utf8Chars(text).size()));
    SelectFont(HDC_SCREEN, old);
    DestroyLogFont(font);
}

// The same line with every glyph rendered again: the cache is emptied
// first, outside the timing (emptying it is no part of drawing text).
void TextLineCold(benchmark::State& state, const char* family, const char* text, bool grey) {
    Setup1();
    LogFont* font = Font(family, int(state.range(0)), grey);
    LogFont* old = SelectFont(HDC_SCREEN, font);
    for (auto _ : state) {
        state.PauseTiming();
        ClearGlyphCache();
        state.ResumeTiming();
        benchmark::DoNotOptimize(TextOutLen(HDC_SCREEN, 100, 100, text, -1));
    }
    state.SetItemsProcessed(state.iterations() * int64_t(Utf8Chars(text).size()));
    SelectFont(HDC_SCREEN, old);
    DestroyLogFont(font);
}

void Wrap500(benchmark::State& state) {
    Setup1();
    LogFont* font = Font("arial", 18, false);
    LogFont* old = SelectFont(HDC_SCREEN, font);
    std::string text;
    while (text.size() < 500) text += "Recording schedule for channel seven ";
    text.resize(500);
    for (auto _ : state) {
        Rect rc{100, 100, 700, 900};
        benchmark::DoNotOptimize(DrawTextEx2(HDC_SCREEN, text.data(), 500, &rc, 0, DT_WORDBREAK, nullptr));
    }
    state.SetItemsProcessed(state.iterations() * 500);
    SelectFont(HDC_SCREEN, old);
    DestroyLogFont(font);
}

// A bare FreeType face at the size the toolkit's fonts take (points at
// 96 dpi) and the characters of a text, for the peers.
struct BareFace {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    std::u32string codes;
    BareFace(const char* file, int size, const char* text) {
        FT_Init_FreeType(&library);
        FT_New_Face(library, FontPath(file).c_str(), 0, &face);
        FT_Set_Char_Size(face, 0, FT_F26Dot6(size) * 64, 96, 96);
        for (const auto& ch : Utf8Chars(text)) codes.push_back(DecodeUtf8(ch));
    }
    ~BareFace() {
        FT_Done_Face(face);
        FT_Done_FreeType(library);
    }
    void Render(char32_t c, bool grey) const {
        FT_Load_Char(face, FT_ULong(c), FT_LOAD_RENDER | FT_LOAD_NO_BITMAP | (grey ? 0 : FT_LOAD_TARGET_MONO));
    }
};

// The peer: FreeType loading and rendering the same characters itself.
void FreeTypeDirect(benchmark::State& state, const char* file, const char* text, bool grey) {
    const BareFace bare(file, int(state.range(0)), text);
    for (auto _ : state) {
        for (char32_t c : bare.codes) {
            bare.Render(c, grey);
            benchmark::DoNotOptimize(bare.face->glyph->bitmap.buffer);
        }
    }
    state.SetItemsProcessed(state.iterations() * int64_t(bare.codes.size()));
}

// The peer of a whole line: FreeType renders each character and the bare
// program blends its coverage into a 1920x1080 32-bit picture at the pen,
// white over what is there, as a program without a toolkit draws text.
void FreeTypeDrawn(benchmark::State& state, const char* file, const char* text, bool grey) {
    const BareFace bare(file, int(state.range(0)), text);
    std::vector<uint32_t> picture(size_t(kW) * kH, 0x00203040);
    const int baseline = 100 + int(bare.face->size->metrics.ascender >> 6);
    for (auto _ : state) {
        int pen = 100;
        for (char32_t c : bare.codes) {
            bare.Render(c, grey);
            const FT_GlyphSlot g = bare.face->glyph;
            const FT_Bitmap& b = g->bitmap;
            for (unsigned r = 0; r < b.rows; r++) {
                const unsigned char* src = b.buffer + ptrdiff_t(r) * b.pitch;
                uint32_t* d = &picture[size_t(baseline - g->bitmap_top + int(r)) * kW + size_t(pen + g->bitmap_left)];
                for (unsigned x = 0; x < b.width; x++) {
                    const unsigned a = grey ? src[x] : (src[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
                    if (a == 0) continue;
                    if (a == 255) {
                        d[x] = 0x00FFFFFF;
                        continue;
                    }
                    uint32_t out = 0;
                    for (int shift = 0; shift < 24; shift += 8) {
                        const unsigned v = (d[x] >> shift) & 0xFF;
                        out |= (v + (255 - v) * a / 255) << shift;
                    }
                    d[x] = out;
                }
            }
            pen += int(g->advance.x >> 6);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(bare.codes.size()));
}

}  // namespace

BENCHMARK_CAPTURE(TextLine, latin_plain, "arial", kLatin, false)->Arg(18)->Arg(24);
BENCHMARK_CAPTURE(TextLine, latin_grey, "arial", kLatin, true)->Arg(18)->Arg(24);
BENCHMARK_CAPTURE(TextLine, chinese_plain, "msyh", kChinese, false)->Arg(18)->Arg(24);
BENCHMARK_CAPTURE(TextLine, chinese_grey, "msyh", kChinese, true)->Arg(18)->Arg(24);
BENCHMARK_CAPTURE(TextLineCold, latin_plain, "arial", kLatin, false)->Arg(18)->Arg(24);
BENCHMARK_CAPTURE(TextLineCold, latin_grey, "arial", kLatin, true)->Arg(18)->Arg(24);
BENCHMARK_CAPTURE(TextLineCold, chinese_plain, "msyh", kChinese, false)->Arg(18)->Arg(24);
BENCHMARK_CAPTURE(TextLineCold, chinese_grey, "msyh", kChinese, true)->Arg(18)->Arg(24);
BENCHMARK(Wrap500);
BENCHMARK_CAPTURE(FreeTypeDirect, latin_plain, "arial.ttf", kLatin, false)->Arg(18)->Arg(24);
BENCHMARK_CAPTURE(FreeTypeDirect, latin_grey, "arial.ttf", kLatin, true)->Arg(18)->Arg(24);
BENCHMARK_CAPTURE(FreeTypeDirect, chinese_plain, "msyh.ttc", kChinese, false)->Arg(18)->Arg(24);
BENCHMARK_CAPTURE(FreeTypeDirect, chinese_grey, "msyh.ttc", kChinese, true)->Arg(18)->Arg(24);
BENCHMARK_CAPTURE(FreeTypeDrawn, latin_plain, "arial.ttf", kLatin, false)->Arg(18)->Arg(24);
BENCHMARK_CAPTURE(FreeTypeDrawn, latin_grey, "arial.ttf", kLatin, true)->Arg(18)->Arg(24);
BENCHMARK_CAPTURE(FreeTypeDrawn, chinese_plain, "msyh.ttc", kChinese, false)->Arg(18)->Arg(24);
BENCHMARK_CAPTURE(FreeTypeDrawn, chinese_grey, "msyh.ttc", kChinese, true)->Arg(18)->Arg(24);
NVR_PEER(TextLine, FreeTypeDirect);
NVR_PEER(TextLineCold, FreeTypeDirect);
NVR_PEER(TextLine, FreeTypeDrawn);
NVR_PEER(TextLineCold, FreeTypeDrawn);

NVR_PEER_MAIN();
