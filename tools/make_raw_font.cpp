// Makes a raw-bitmap font file (headerless 1-bit glyphs, one per character of
// a charset, in the charset's glyph order) from a TrueType font.
//
//   make_raw_font FONT_FILE CHARSET WIDTH HEIGHT PIXEL_SIZE OUTPUT
//
// Each glyph is rendered monochrome at PIXEL_SIZE pixels per em, centred in
// its WIDTH-pixel cell, with the baseline high enough for the face's
// descenders; characters the face lacks stay blank.
#include "charset.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct Cell {
    int width, height, pitch, baseline;
};

void DrawGlyph(FT_Face face, unsigned code, const Cell& cell, unsigned char* out)
{
    if (!code || !FT_Get_Char_Index(face, code) ||
        FT_Load_Char(face, code, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME))
        return;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& b = slot->bitmap;
    int advance = static_cast<int>(slot->advance.x >> 6);
    int x0 = (advance < cell.width ? (cell.width - advance) / 2 : 0) + slot->bitmap_left;
    int y0 = cell.baseline - slot->bitmap_top;
    for (unsigned r = 0; r < b.rows; ++r)
        for (unsigned c = 0; c < b.width; ++c) {
            const unsigned char* row = b.buffer + static_cast<long>(r) * b.pitch;
            bool ink = b.pixel_mode == FT_PIXEL_MODE_MONO ? (row[c / 8] >> (7 - c % 8)) & 1 : row[c] >= 128;
            int x = x0 + static_cast<int>(c), y = y0 + static_cast<int>(r);
            if (ink && x >= 0 && x < cell.width && y >= 0 && y < cell.height)
                out[y * cell.pitch + x / 8] |= static_cast<unsigned char>(0x80 >> (x % 8));
        }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 7) {
        std::fprintf(stderr, "usage: %s FONT_FILE CHARSET WIDTH HEIGHT PIXEL_SIZE OUTPUT\n", argv[0]);
        return 2;
    }
    const CharsetOps* cs = FindCharsetOpsByName(argv[2]);
    int width = std::atoi(argv[3]), height = std::atoi(argv[4]), pixels = std::atoi(argv[5]);
    if (!cs || cs->max_bytes_per_char > 2 || width <= 0 || height <= 0 || pixels <= 0) {
        std::fprintf(stderr, "make_raw_font: unsupported charset or bad size\n");
        return 2;
    }
    FT_Library library;
    FT_Face face;
    if (FT_Init_FreeType(&library) || FT_New_Face(library, argv[1], 0, &face) ||
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixels))) {
        std::fprintf(stderr, "make_raw_font: cannot open %s\n", argv[1]);
        return 1;
    }
    Cell cell{width, height, (width + 7) / 8, 0};
    int descent = static_cast<int>((-face->size->metrics.descender + 63) >> 6);
    cell.baseline = height - descent;
    const size_t glyph_bytes = static_cast<size_t>(cell.pitch) * height;
    std::vector<unsigned char> data(glyph_bytes * cs->char_count);

    // Every character of one or two bytes the charset knows, by glyph index.
    for (unsigned first = 1; first < 256; ++first)
        for (unsigned second = 0; second < (cs->max_bytes_per_char > 1 ? 256u : 1u); ++second) {
            unsigned char bytes[2] = {static_cast<unsigned char>(first), static_cast<unsigned char>(second)};
            int len = cs->first_char_len(bytes, cs->max_bytes_per_char > 1 ? 2 : 1);
            if (len <= 0 || (len == 1 && second != 0))
                continue;
            unsigned glyph = cs->glyph_index(bytes, len);
            if (glyph < static_cast<unsigned>(cs->char_count))
                DrawGlyph(face, cs->to_unicode(bytes, len), cell, data.data() + glyph * glyph_bytes);
        }

    FILE* out = std::fopen(argv[6], "wb");
    if (!out || std::fwrite(data.data(), 1, data.size(), out) != data.size() || std::fclose(out) != 0) {
        std::fprintf(stderr, "make_raw_font: cannot write %s\n", argv[6]);
        return 1;
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return 0;
}
