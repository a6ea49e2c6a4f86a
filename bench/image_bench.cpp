// Decoding image files into a MyBitmap, against the libraries called
// directly (libpng, libjpeg, giflib) and a plain row copy for BMP.

#include <benchmark/benchmark.h>

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

extern "C" {
#include <jpeglib.h>
}

#include "bench/peer_ratio.h"
#include "mybitmap.h"

#if __has_include(<gif_lib.h>)
#include "tests/support/gif_memory_io.h"
#define HAVE_GIFLIB 1
#endif

namespace {

using Bytes = std::vector<uint8_t>;

// A camera-like picture: smooth gradients with some texture.
Bytes Picture(int w, int h, int channels) {
    // Casting the width first keeps the size and index products out of int.
    Bytes px((size_t)w * h * channels);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            uint8_t* p = &px[((size_t)y * w + x) * channels];
            // The gradient runs from 0 to 254: at x = 1919 and w = 1920, 489345 / 1920 gives 254.
            p[0] = (uint8_t)(x * 255 / w);
            p[1] = (uint8_t)(y * 255 / h);
            // The XOR pattern adds steps of up to 63, so the picture does not compress like a pure
            // gradient.
            p[2] = (uint8_t)((x ^ y) & 0x3F);
            // The alpha wraps modulo 256, which gives diagonal ramps through every value from 0 to
            // 255.
            if (channels == 4)
                p[3] = (uint8_t)(x + y);
        }
    return px;
}

// Encodes Picture with libpng's simplified API in two calls: the first has no buffer and only
// reports the size, the second writes.
Bytes MakePng(int w, int h, int channels) {
    const Bytes px = Picture(w, h, channels);
    png_image image;
    // libpng requires the unused fields, its opaque pointer among them, to be zero and the version
    // to be set before the first call.
    memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = (png_uint_32)w;
    image.height = (png_uint_32)h;
    image.format = channels == 4 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    png_image_write_to_memory(&image, nullptr, &size, 0, px.data(), 0, nullptr);
    Bytes out(size);
    png_image_write_to_memory(&image, out.data(), &size, 0, px.data(), 0, nullptr);
    // The second call stores the number of bytes really written in size, and the vector is cut to
    // it.
    out.resize(size);
    return out;
}

Bytes MakeJpeg(int w, int h) {
    const Bytes px = Picture(w, h, 3);
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    // The error manager must be in place before jpeg_create_compress, which already reports
    // through it. The standard one ends the process on a fatal error.
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    unsigned char* mem = nullptr;
    unsigned long size = 0;
    // The library allocates the output buffer and replaces it as it grows. mem and size are final
    // only after jpeg_finish_compress, and the caller frees the buffer.
    jpeg_mem_dest(&c, &mem, &size);
    c.image_width = (JDIMENSION)w;
    c.image_height = (JDIMENSION)h;
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so that is set first. They also reset the
    // quantisation tables, so the quality comes after.
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 85, TRUE);
    jpeg_start_compress(&c, TRUE);
    // jpeg_write_scanlines advances next_scanline itself, which is what ends this loop.
    while (c.next_scanline < c.image_height) {
        JSAMPROW row = const_cast<uint8_t*>(&px[(size_t)c.next_scanline * w * 3]);
        jpeg_write_scanlines(&c, &row, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    Bytes out(mem, mem + size);
    free(mem);
    return out;
}

// Builds an uncompressed 24-bit BMP by hand: a 14-byte file header, a 40-byte info header, then
// the rows.
Bytes MakeBmp24(int w, int h) {
    // BMP rows are padded to a multiple of 4 bytes. A width of 5 needs 15 bytes and gets 16, while
    // 1920 needs 5760 and gets no padding.
    const int row = (w * 3 + 3) / 4 * 4;
    // The vector starts zeroed, so the header fields not written below, such as the compression
    // type, and the row padding are already 0.
    Bytes b(54 + (size_t)row * h);
    // Stores the low byte first, one byte at a time, so neither the host's byte order nor an
    // unaligned offset such as 2 or 10 matters.
    auto le32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; i++)
            b[at + i] = (uint8_t)(v >> (8 * i));
    };
    b[0] = 'B';
    b[1] = 'M';
    le32(2, (uint32_t)b.size());
    le32(10, 54);
    le32(14, 40);
    le32(18, (uint32_t)w);
    le32(22, (uint32_t)h);
    b[26] = 1;
    b[28] = 24;
    const Bytes px = Picture(w, h, 3);
    // A positive height means the rows are stored bottom up, so file row 0 is picture row h - 1.
    for (int y = 0; y < h; y++)
        memcpy(&b[54 + (size_t)y * row], &px[(size_t)(h - 1 - y) * w * 3], (size_t)w * 3);
    return b;
}

// The timed body shared by all formats. ext tells the loader which decoder to use.
void LoadOurs(benchmark::State& state, const Bytes& file, const char* ext) {
    uint8_t pal[256 * 4];
    for (auto _ : state) {
        MyBitmap bmp = {};
        if (LoadMyBitmapFromMem(&bmp, reinterpret_cast<GalColor*>(pal), file.data(), file.size(),
                                ext) != ERR_BMP_OK)
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(bmp.bits);
        // Unloading on each pass keeps memory from piling up and puts the release into the timing,
        // as the peers' own buffers are freed inside their loops.
        UnloadMyBitmap(&bmp);
    }
    // The rate counts bytes of the encoded file, not of the pixels. The library peers do the same,
    // so both sides share one base.
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)file.size());
}

// ---- PNG --------------------------------------------------------------------

const Bytes& Png640() {
    // Encoded on the first call and then shared by both sides. Callers fetch it before their
    // loops, so encoding is never timed.
    static const Bytes png = MakePng(640, 360, 3);
    return png;
}
const Bytes& Png640Alpha() {
    static const Bytes png = MakePng(640, 360, 4);
    return png;
}

void BM_PngOurs(benchmark::State& state) { LoadOurs(state, Png640(), "png"); }
void BM_PngOursAlpha(benchmark::State& state) { LoadOurs(state, Png640Alpha(), "png"); }

void PngLibpng(benchmark::State& state, const Bytes& file, png_uint_32 format) {
    for (auto _ : state) {
        png_image image;
        memset(&image, 0, sizeof image);
        image.version = PNG_IMAGE_VERSION;
        // This call reads the header and fills in the width and height. The format is chosen after
        // it, and PNG_IMAGE_SIZE needs both: 640 * 360 * 3 = 691200 bytes for RGB.
        // png_image_finish_read then releases the decoder's state.
        png_image_begin_read_from_memory(&image, file.data(), file.size());
        image.format = format;
        Bytes out(PNG_IMAGE_SIZE(image));
        png_image_finish_read(&image, nullptr, out.data(), 0, nullptr);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)file.size());
}
void BM_PngLibpng(benchmark::State& state) { PngLibpng(state, Png640(), PNG_FORMAT_RGB); }
void BM_PngLibpngAlpha(benchmark::State& state) { PngLibpng(state, Png640Alpha(), PNG_FORMAT_RGBA); }

// ---- JPEG -------------------------------------------------------------------

const Bytes& Jpeg1080() {
    static const Bytes jpeg = MakeJpeg(1920, 1080);
    return jpeg;
}

void BM_JpegOurs(benchmark::State& state) { LoadOurs(state, Jpeg1080(), "jpg"); }

void BM_JpegLibjpeg(benchmark::State& state) {
    const Bytes& file = Jpeg1080();
    for (auto _ : state) {
        jpeg_decompress_struct d;
        jpeg_error_mgr err;
        d.err = jpeg_std_error(&err);
        jpeg_create_decompress(&d);
        jpeg_mem_src(&d, file.data(), file.size());
        jpeg_read_header(&d, TRUE);
        // jpeg_read_header sets a default output colour space, so the choice is made after it and
        // before jpeg_start_decompress, which also works out output_width and output_height.
        d.out_color_space = JCS_RGB;
        jpeg_start_decompress(&d);
        // Rows are rounded up to 4 bytes. Here 1920 * 3 = 5760 is already a multiple.
        const size_t pitch = ((size_t)d.output_width * 3 + 3) & ~(size_t)3;
        Bytes out(pitch * d.output_height);
        while (d.output_scanline < d.output_height) {
            JSAMPROW row = &out[d.output_scanline * pitch];
            jpeg_read_scanlines(&d, &row, 1);
        }
        jpeg_finish_decompress(&d);
        jpeg_destroy_decompress(&d);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)file.size());
}

// ---- BMP --------------------------------------------------------------------

const Bytes& Bmp1080() {
    static const Bytes bmp = MakeBmp24(1920, 1080);
    return bmp;
}

void BM_BmpOurs(benchmark::State& state) { LoadOurs(state, Bmp1080(), "bmp"); }

// The least any reader does: copy the rows out of the file, bottom up.
void BM_BmpRowCopy(benchmark::State& state) {
    const Bytes& file = Bmp1080();
    // The same row size as in MakeBmp24, whose pixels begin at byte 54.
    const size_t row = (1920 * 3 + 3) / 4 * 4;
    for (auto _ : state) {
        Bytes out(row * 1080);
        for (size_t y = 0; y < 1080; y++)
            memcpy(&out[y * row], &file[54 + (1079 - y) * row], row);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)file.size());
}

// ---- GIF --------------------------------------------------------------------

#ifdef HAVE_GIFLIB
const Bytes& Gif640() {
    static const Bytes gif = [] {
        const int w = 640, h = 360;
        Bytes out;
        int error = 0;
        GifFileType* g = EGifOpen(&out, GifWriteToVector, &error);
        std::vector<GifColorType> colours(256);
        for (int i = 0; i < 256; i++)
            colours[i] = {(GifByteType)i, (GifByteType)(255 - i), (GifByteType)(i / 2)};
        // giflib copies the colours and accepts only a power of two as the count. The map stays
        // the caller's and is freed after the file is closed.
        ColorMapObject* map = GifMakeMapObject(256, colours.data());
        EGifPutScreenDesc(g, w, h, 8, 0, map);
        EGifPutImageDesc(g, 0, 0, w, h, false, nullptr);
        Bytes line(w);
        // Indices form diagonal bands 4 pixels wide and 8 high. The largest is 159 + 44 = 203, so
        // the mask never changes a value.
        for (int y = 0; y < h; y++) {
            for (int x = 0; x < w; x++)
                line[x] = (uint8_t)((x / 4 + y / 8) & 0xFF);
            EGifPutLine(g, line.data(), w);
        }
        // Closing writes the GIF trailer, so it has to come before out is returned.
        EGifCloseFile(g, &error);
        GifFreeMapObject(map);
        return out;
    }();
    return gif;
}

void BM_GifOurs(benchmark::State& state) { LoadOurs(state, Gif640(), "gif"); }

void BM_GifGiflib(benchmark::State& state) {
    const Bytes& file = Gif640();
    for (auto _ : state) {
        GifReader src = {&file, 0};
        int error = 0;
        GifFileType* g = DGifOpen(&src, GifReadFromVector, &error);
        // Decodes every image of the file into SavedImages as palette indices, with no conversion
        // to colours. DGifCloseFile frees them.
        DGifSlurp(g);
        benchmark::DoNotOptimize(g->SavedImages[0].RasterBits);
        DGifCloseFile(g, &error);
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)file.size());
}
BENCHMARK(BM_GifOurs);
BENCHMARK(BM_GifGiflib);
#endif

BENCHMARK(BM_PngOurs);
BENCHMARK(BM_PngLibpng);
BENCHMARK(BM_PngOursAlpha);
BENCHMARK(BM_PngLibpngAlpha);
BENCHMARK(BM_JpegOurs);
BENCHMARK(BM_JpegLibjpeg);
BENCHMARK(BM_BmpOurs);
BENCHMARK(BM_BmpRowCopy);

}  // namespace

NVR_PEER(BM_GifOurs, BM_GifGiflib);
NVR_PEER(BM_PngOurs, BM_PngLibpng);
NVR_PEER(BM_PngOursAlpha, BM_PngLibpngAlpha);
NVR_PEER(BM_JpegOurs, BM_JpegLibjpeg);
NVR_PEER(BM_BmpOurs, BM_BmpRowCopy);

NVR_PEER_MAIN();
