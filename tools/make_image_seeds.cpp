// Writes the seed corpus of the image reader fuzz targets:
// tests/fuzz/corpus/<reader>/, small valid files made by the test fixtures.
//
// Build and run from the repository root:
//   g++ -std=c++17 -Iinclude -Itests -I. tools/make_image_seeds.cpp \
//       tests/draw/image_fixtures_helper.cpp tests/fuzz/screen_depth_stub.cpp \
//       platform/file_open.cpp toolkit/draw/{dave_rw,bitmap_file_types,bmp_file,gif_file,\
//       jpeg_file,png_file}.cpp -lpng -ljpeg -lgif -lz \
//       -o /tmp/make_image_seeds && /tmp/make_image_seeds tests/fuzz/corpus

#include <cstdio>
#include <string>

#include "draw/image_fixtures.h"

namespace {

void Write(const std::string& dir, const std::string& name, const Bytes& data) {
    const std::string path = dir + "/" + name;
    FILE* fp = fopen(path.c_str(), "wb");
    if (!fp) {
        perror(path.c_str());
        return;
    }
    fwrite(data.data(), 1, data.size(), fp);
    fclose(fp);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string root = argc > 1 ? argv[1] : "tests/fuzz/corpus";
    const std::string bmp = root + "/bmp", gif = root + "/gif", jpeg = root + "/jpeg",
                      png = root + "/png";

    for (int bpp : {1, 4, 8, 24, 32}) {
        BmpSpec s;
        s.w = 5;
        s.h = 3;
        s.bpp = bpp;
        s.rows = Bytes((size_t)((5 * bpp + 31) / 32 * 4) * 3, 0x5A);
        Write(bmp, "plain" + std::to_string(bpp) + ".bmp", BuildBmp(s));
    }
    BmpSpec rle8;
    rle8.w = 5;
    rle8.h = 3;
    rle8.bpp = 8;
    rle8.compression = 1;
    rle8.colours = 4;
    rle8.rows = {3, 1, 0, 2, 2, 0, 0, 0, 0, 3, 7, 8, 9, 0, 0, 0, 0, 1};
    Write(bmp, "rle8.bmp", BuildBmp(rle8));
    BmpSpec rle4 = rle8;
    rle4.bpp = 4;
    rle4.compression = 2;
    rle4.rows = {3, 0x12, 0, 2, 2, 0, 0, 0, 0, 3, 0xAB, 0xC0, 0, 0, 0, 1};
    Write(bmp, "rle4.bmp", BuildBmp(rle4));
    BmpSpec fields;
    fields.w = 3;
    fields.h = -2;
    fields.bpp = 16;
    fields.compression = 3;
    fields.masks = {0xF800, 0x07E0, 0x001F};
    fields.rows = Bytes(16, 0x5A);
    Write(bmp, "fields565_topdown.bmp", BuildBmp(fields));
    BmpSpec core;
    core.header_size = 12;
    core.bpp = 8;
    core.rows = Bytes(16, 1);
    Write(bmp, "core8.bmp", BuildBmp(core));

    Bytes indexes(12 * 9);
    for (size_t i = 0; i < indexes.size(); i++)
        indexes[i] = (uint8_t)(i * 7 % 16);
    Write(gif, "interlaced.gif", EncodeGif(12, 9, indexes, 16, true, 3));
    Write(gif, "plain.gif", EncodeGif(12, 9, indexes, 256, false));

    Write(jpeg, "baseline.jpg", EncodeJpeg(16, 8, GradientRgb(16, 8, 3), 75, false));
    Write(jpeg, "progressive.jpg", EncodeJpeg(24, 16, GradientRgb(24, 16, 3), 75, true));
    Write(jpeg, "grey.jpg", EncodeJpeg(9, 9, GradientRgb(9, 9, 3), 60, false, true));
    // 259 bytes declaring 10752 x 6656 pixels: refused from its header.
    Write(jpeg, "declares_huge_size.jpg", JpegDeclaringSize(10752, 6656, 259));
    // The same start declaring 4096 x 4096, grown by comments to 33 kB, past
    // one byte of file per 512 pixels: refused by what its scans hold.
    Write(jpeg, "declares_size_padded.jpg", JpegWithComments(JpegDeclaringSize(4096, 4096, 259), 33 << 10));

    PngSpec rgba;
    rgba.w = 5;
    rgba.h = 4;
    rgba.color_type = 6;
    rgba.pixels = GradientRgb(5, 4, 4);
    Write(png, "rgba.png", EncodePng(rgba));
    PngSpec pal;
    pal.w = 9;
    pal.h = 7;
    pal.color_type = 3;
    pal.bit_depth = 4;
    pal.interlace = true;
    for (int i = 0; i < 16; i++)
        pal.palette_rgb.insert(pal.palette_rgb.end(), {(uint8_t)i, (uint8_t)(i * 3), 9});
    pal.trns = {0, 128};
    pal.pixels = Bytes((size_t)5 * 7, 0x1F);
    Write(png, "palette_interlaced.png", EncodePng(pal));
    PngSpec grey16;
    grey16.w = 3;
    grey16.h = 3;
    grey16.color_type = 4;
    grey16.bit_depth = 16;
    grey16.pixels = Bytes(3 * 3 * 4, 0x77);
    Write(png, "grey_alpha16.png", EncodePng(grey16));
    return 0;
}
