// Glyph rendering through the TrueType device fonts against FreeType called
// directly on the same face, for 40-character Latin and Chinese strings.
#include "toolkit/draw/font_internal.h"

#include <benchmark/benchmark.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <vector>

#include "bench/bench_fonts.h"
#include "bench/peer_ratio.h"
#include "tests/support/utf8_chars.h"

namespace {

struct Fonts {
    // Fonts are loaded once for the whole process, because the only instance is a function-local
    // static. The destructor therefore runs at exit, after each benchmark has destroyed its own
    // log font.
    Fonts()
    {
        LoadBenchFonts();
        g_SysLogFont[0] = CreateLogFont("ttf", "arial", "ISO8859-1", 'r', 'r', 'n', 'c', 'n', 'n', 12, 0);
    }
    ~Fonts() { TermGDIFonts(); }
};

// Walks the string through the device font's operation table, in the order bounding box, glyph
// bits, advance. The grey flag picks the pixmap call over the bitmap call.
void GlyphsThroughFontOps(benchmark::State& state, const char* family, const char* text, bool grey)
{
    static Fonts fonts;
    LogFont* font = CreateLogFont("ttf", family, "UTF-8", 'r', 'r', 'n', 'c', 'n', 'n', static_cast<int>(state.range(0)), 0);
    DevFont* df = font->mbc_devfont;
    const FontOps* ops = df->font_ops;
    auto chars = Utf8Chars(text);
    for (auto _ : state) {
        ops->start_str_output(font, df);
        int pen_x = 0, pen_y = 0;
        for (const auto& ch : chars) {
            auto bytes = reinterpret_cast<const unsigned char*>(ch.data());
            int len = static_cast<int>(ch.size());
            // x and y are copies of the pen, since get_char_bbox gets their addresses. Only
            // get_char_advance is handed the pen itself.
            int x = pen_x, y = pen_y, w, h, pitch;
            ops->get_char_bbox(font, df, bytes, len, &x, &y, &w, &h);
            const void* bits = grey ? ops->get_char_pixmap(font, df, bytes, len, &pitch, nullptr)
                                    : ops->get_char_bitmap(font, df, bytes, len, nullptr);
            benchmark::DoNotOptimize(bits);
            ops->get_char_advance(font, df, bytes, len, &pen_x, &pen_y);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(chars.size()));
    DestroyLogFont(font);
}

// Does the same string with bare FreeType calls. Library, face and size are set up before the
// loop, so only loading and rendering are timed.
void GlyphsThroughFreeType(benchmark::State& state, const char* file, const char* text, bool grey)
{
    FT_Library library;
    FT_Face face;
    FT_Init_FreeType(&library);
    FT_New_Face(library, FontPath(file).c_str(), 0, &face);
    // The size is in 1/64 point, so 18 becomes 1152. At 96 dpi that is 18 * 96 / 72 = 24 pixels
    // per em. A width of 0 means the same as the height.
    FT_Set_Char_Size(face, 0, state.range(0) * 64, 96, 96);
    std::vector<unsigned> codes;
    for (const auto& ch : Utf8Chars(text))
        codes.push_back(DecodeUtf8(ch));
    for (auto _ : state) {
        for (unsigned code : codes) {
            // Bitmaps embedded in the font are ignored, so the outline is always what gets
            // rendered. Each load reuses the face's one glyph slot, so there is nothing to free
            // per character.
            FT_Load_Char(face, code, FT_LOAD_NO_BITMAP);
            FT_Render_Glyph(face->glyph, grey ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO);
            benchmark::DoNotOptimize(face->glyph->bitmap.buffer);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(codes.size()));
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}

}  // namespace

// Each case name is registered for both functions with the same text, mode and sizes, so every row
// has its counterpart.
BENCHMARK_CAPTURE(GlyphsThroughFontOps, latin_mono, "arial", kLatin, false)->Arg(18)->Arg(24);
BENCHMARK_CAPTURE(GlyphsThroughFreeType, latin_mono, "arial.ttf", kLatin, false)->Arg(18)->Arg(24);
BENCHMARK_CAPTURE(GlyphsThroughFontOps, latin_grey, "arial", kLatin, true)->Arg(18)->Arg(24);
BENCHMARK_CAPTURE(GlyphsThroughFreeType, latin_grey, "arial.ttf", kLatin, true)->Arg(18)->Arg(24);
BENCHMARK_CAPTURE(GlyphsThroughFontOps, chinese_mono, "msyh", kChinese, false)->Arg(18)->Arg(24);
BENCHMARK_CAPTURE(GlyphsThroughFreeType, chinese_mono, "msyh.ttc", kChinese, false)->Arg(18)->Arg(24);
BENCHMARK_CAPTURE(GlyphsThroughFontOps, chinese_grey, "msyh", kChinese, true)->Arg(18)->Arg(24);
BENCHMARK_CAPTURE(GlyphsThroughFreeType, chinese_grey, "msyh.ttc", kChinese, true)->Arg(18)->Arg(24);

NVR_PEER(GlyphsThroughFontOps, GlyphsThroughFreeType);

NVR_PEER_MAIN();
