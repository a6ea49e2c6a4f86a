/*
 * Converts between raw pixels and encoded files held in byte vectors, and runs the readers under
 * test over such files. The PNG, JPEG and GIF encoders drive the reference libraries and gather
 * their output in memory, while BuildBmp lays out headers, table and rows itself with the
 * little-endian writers. LoadFromMemory is a single call; LoadScanLines goes through init, load
 * and cleanup and collects the rows through CopyRow. Failed libpng calls and giflib reads become
 * exceptions, but libjpeg's standard error handler exits the process, so the JPEG reference
 * decoder must be given files libjpeg accepts.
 */
#include "image_fixtures.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>

extern "C" {
#include <jpeglib.h>
}

#if __has_include(<gif_lib.h>)
#include "support/gif_memory_io.h"
// Chooses between the real GIF functions and the stubs below, which return empty files. Callers
// ask HaveGiflib before relying on either.
#define HAVE_GIFLIB 1
#endif

namespace {
// An empty vector may have no buffer; an empty image still has an address.
uint8_t* Address(const Bytes& data) {
    // Static, so the address stays valid while a stream opened on it is in use. Callers still pass
    // data.size(), which is 0 then.
    static uint8_t none;
    return data.empty() ? &none : const_cast<uint8_t*>(data.data());
}
}  // namespace

// Nothing here unloads an earlier picture, so pass a fresh LoadedImage. Its destructor unloads the
// bitmap.
void LoadFromMemory(LoadedImage* out, const Bytes& data, const char* ext) {
    out->code = LoadMyBitmapFromMem(&out->bmp, out->pal.get(), Address(data), data.size(), ext);
}

namespace {
void CopyRow(void* context, MyBitmap* bmp, int y) {
    auto* out = static_cast<ScanLines*>(context);
    // Recorded before the range check, so a row number outside the picture still shows up in order
    // even though its pixels are not kept.
    out->order.push_back(y);
    if (y >= 0 && (size_t)y < out->rows.size())
        out->rows[y].assign(bmp->bits, bmp->bits + bmp->pitch);
}
}  // namespace

// The stream is closed last because the context works on it until cleanup. If init fails, code
// stays 0 and rows stays empty, so look at init_ok first.
void LoadScanLines(ScanLines* out, const Bytes& data, const char* ext) {
    DaveRW* fp = DAVE_RWFromMem(Address(data), data.size());
    MyBitmapSLContext* ctx = InitMyBitmapSL(fp, ext, &out->bmp, out->pal.get());
    out->init_ok = ctx != nullptr;
    if (ctx) {
        // The height is known only after init. CopyRow drops rows outside this size, so it has to
        // be set before the load.
        out->rows.assign(out->bmp.h, Bytes());
        out->code = LoadMyBitmapSL(fp, ctx, &out->bmp, CopyRow, out);
        CleanupMyBitmapSL(&out->bmp, ctx);
    }
    fp->close(fp);
}

// Red rises from left to right, green from top to bottom, and blue mixes both and wraps at 256, so
// swapped channels, rows or columns change the picture. channels must be 3 or 4.
Bytes GradientRgb(int w, int h, int channels) {
    Bytes px((size_t)w * h * channels);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            uint8_t* p = &px[((size_t)y * w + x) * channels];
            // The divisor is w - 1 so that the last column reaches 255: for w = 3 the values are
            // 0, 127 and 255. A picture one pixel wide would divide by zero, hence the 1.
            p[0] = (uint8_t)(x * 255 / (w > 1 ? w - 1 : 1));
            p[1] = (uint8_t)(y * 255 / (h > 1 ? h - 1 : 1));
            p[2] = (uint8_t)((x * 7 + y * 13) & 0xFF);
            if (channels == 4)
                p[3] = (uint8_t)((x + y) * 40);
        }
    return px;
}

// ---- PNG --------------------------------------------------------------------

namespace {
void PngWriteToVector(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}
// There is nothing to flush in a vector. With no function given, libpng would use its default,
// which takes the io pointer for a FILE.
void PngFlush(png_structp) {}
}  // namespace

Bytes EncodePng(const PngSpec& s) {
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // No error functions were given, so libpng reports a failure by jumping back here.
    if (setjmp(png_jmpbuf(png)))
        throw std::runtime_error("png write failed");
    png_set_write_fn(png, &out, PngWriteToVector, PngFlush);
    png_set_IHDR(png, info, s.w, s.h, s.bit_depth, s.color_type,
                 s.interlace ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> plte;
    // An incomplete last entry is dropped: 7 bytes give two colours.
    for (size_t i = 0; i + 2 < s.palette_rgb.size(); i += 3)
        plte.push_back({s.palette_rgb[i], s.palette_rgb[i + 1], s.palette_rgb[i + 2]});
    if (!plte.empty())
        png_set_PLTE(png, info, plte.data(), (int)plte.size());
    if (!s.trns.empty())
        png_set_tRNS(png, info, s.trns.data(), (int)s.trns.size(), nullptr);
    png_write_info(png, info);
    // Adam7 gives 7 passes, otherwise 1. libpng picks the pixels of each pass itself, so every
    // pass is sent all the full-width rows.
    const int passes = png_set_interlace_handling(png);
    // Computed from the header values set above: 9 pixels of 4 bits give 5 bytes. The spec's
    // pixels must hold h rows of this length.
    const size_t row_bytes = png_get_rowbytes(png, info);
    for (int pass = 0; pass < passes; pass++)
        for (int y = 0; y < s.h; y++)
            png_write_row(png, s.pixels.data() + (size_t)y * row_bytes);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

Bytes DecodePngReference(const Bytes& data) {
    png_image image;
    memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data.data(), data.size()))
        throw std::runtime_error("reference png read failed");
    // Must be set between the two read calls and before the size is taken, since PNG_IMAGE_SIZE
    // depends on the format: four bytes per pixel here.
    image.format = PNG_FORMAT_RGBA;
    Bytes out(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.data(), 0, nullptr))
        throw std::runtime_error("reference png decode failed");
    return out;
}

// ---- JPEG -------------------------------------------------------------------

Bytes EncodeJpeg(int w, int h, const Bytes& rgb, int quality, bool progressive, bool grey) {
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    // A null buffer makes jpeg_mem_dest allocate and grow its own. The pointer and size are final
    // only after jpeg_finish_compress, and the buffer is ours to free.
    unsigned char* mem = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&c, &mem, &size);
    c.image_width = (JDIMENSION)w;
    c.image_height = (JDIMENSION)h;
    c.input_components = grey ? 1 : 3;
    // Set before jpeg_set_defaults, which derives the file's colour space and components from it.
    c.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, quality, TRUE);
    if (progressive)
        jpeg_simple_progression(&c);
    jpeg_start_compress(&c, TRUE);
    Bytes row((size_t)w * 3);
    while (c.next_scanline < c.image_height) {
        const uint8_t* src = &rgb[(size_t)c.next_scanline * w * 3];
        // The input has three bytes per pixel even for a grey file, which takes the green one.
        // Grey uses just the first w bytes of row.
        if (grey)
            for (int x = 0; x < w; x++)
                row[x] = src[3 * x + 1];
        else
            memcpy(row.data(), src, row.size());
        JSAMPROW rp = row.data();
        jpeg_write_scanlines(&c, &rp, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    Bytes out(mem, mem + size);
    free(mem);
    return out;
}

Bytes JpegDeclaringSize(int w, int h, size_t size) {
    Bytes jpeg = EncodeJpeg(64, 64, GradientRgb(64, 64, 3), 75, true);
    // Finds the progressive frame header, FF C2. Length and precision take the next three bytes,
    // then come height and width, high byte first: 6656 is stored as 1A 00 and 10752 as 2A 00.
    for (size_t i = 2; i + 8 < jpeg.size(); i++) {
        if (jpeg[i] != 0xFF || jpeg[i + 1] != 0xC2)
            continue;
        jpeg[i + 5] = (uint8_t)(h >> 8);
        jpeg[i + 6] = (uint8_t)h;
        jpeg[i + 7] = (uint8_t)(w >> 8);
        jpeg[i + 8] = (uint8_t)w;
        break;
    }
    // The first scan's data cut so that an end of image closes it at size
    // bytes.
    size_t sos = 0;
    for (size_t i = 2; i + 3 < jpeg.size() && !sos; i++)
        sos = jpeg[i] == 0xFF && jpeg[i + 1] == 0xDA ? i : 0;
    // First byte after the scan header. The length counts its own two bytes but not the marker, so
    // a length of 12 puts the data at sos + 14.
    const size_t data = sos + 2 + ((size_t)jpeg[sos + 2] << 8 | jpeg[sos + 3]);
    // Leaves two bytes for the end of image: size 259 keeps 257. The scan header is kept whole
    // even if that exceeds size, and a size beyond the file gives back the file's own length. size
    // must be at least 2, as the subtraction is unsigned.
    jpeg.resize(std::max(data, std::min(size, jpeg.size()) - 2));
    jpeg.push_back(0xFF);
    jpeg.push_back(0xD9);
    return jpeg;
}

Bytes JpegWithComments(const Bytes& jpeg, size_t size) {
    Bytes comments;
    while (jpeg.size() + comments.size() < size) {
        // A segment holds its length's two bytes and at most 65533 more.
        const size_t want = std::min<size_t>(size - jpeg.size() - comments.size(), 65535 + 2);
        // A segment takes length + 2 bytes, so the result normally hits size exactly. From 259
        // bytes to 143360 it adds 65537, 65537 and 12027. If fewer than 4 bytes are left, the
        // smallest segment still takes 4 and the result runs over by up to 3.
        const size_t length = std::max<size_t>(want, 4) - 2;
        comments.insert(comments.end(), {0xFF, 0xFE, (uint8_t)(length >> 8), (uint8_t)length});
        comments.insert(comments.end(), length - 2, (uint8_t)'x');
    }
    Bytes out(jpeg.begin(), jpeg.begin() + 2);
    out.insert(out.end(), comments.begin(), comments.end());
    out.insert(out.end(), jpeg.begin() + 2, jpeg.end());
    return out;
}

Bytes DecodeJpegReference(const Bytes& data, int* w, int* h) {
    jpeg_decompress_struct d;
    jpeg_error_mgr err;
    d.err = jpeg_std_error(&err);
    jpeg_create_decompress(&d);
    jpeg_mem_src(&d, data.data(), data.size());
    jpeg_read_header(&d, TRUE);
    // Set after the header is read, which picks a default, and before decoding starts. Grey files
    // then also come out as three bytes per pixel.
    d.out_color_space = JCS_RGB;
    jpeg_start_decompress(&d);
    *w = (int)d.output_width;
    *h = (int)d.output_height;
    Bytes out((size_t)d.output_width * d.output_height * 3);
    while (d.output_scanline < d.output_height) {
        JSAMPROW rp = &out[(size_t)d.output_scanline * d.output_width * 3];
        jpeg_read_scanlines(&d, &rp, 1);
    }
    jpeg_finish_decompress(&d);
    jpeg_destroy_decompress(&d);
    return out;
}

// ---- GIF --------------------------------------------------------------------

#ifdef HAVE_GIFLIB
bool HaveGiflib() { return true; }

// colours must be a power of two, or GifMakeMapObject returns null.
Bytes EncodeGif(int w, int h, const Bytes& indexes, int colours, bool interlace,
                int transparent) {
    Bytes out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, GifWriteToVector, &error);
    std::vector<GifColorType> table(colours);
    for (int i = 0; i < colours; i++)
        table[i] = {(GifByteType)(i * 11), (GifByteType)(255 - i), (GifByteType)(i * 3)};
    ColorMapObject* map = GifMakeMapObject(colours, table.data());
    // The transparency extension needs GIF89a. The version has to be chosen before the screen
    // descriptor, which writes it out.
    EGifSetGifVersion(gif, transparent >= 0);
    EGifPutScreenDesc(gif, w, h, 8, 0, map);
    // The extension applies to the image that follows, so it goes before the image descriptor. Its
    // first byte, 1, says that the transparent index is valid.
    if (transparent >= 0) {
        const GifByteType gce[4] = {0x01, 0, 0, (GifByteType)transparent};
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, gce);
    }
    EGifPutImageDesc(gif, 0, 0, w, h, interlace, nullptr);
    // giflib only flags the image as interlaced and writes lines in the order it gets them. For 9
    // rows the order is 0 8, 4, 2 6, 1 3 5 7.
    static const int kStart[] = {0, 4, 2, 1}, kStep[] = {8, 8, 4, 2};
    for (int pass = 0; pass < (interlace ? 4 : 1); pass++)
        for (int y = interlace ? kStart[pass] : 0; y < h; y += interlace ? kStep[pass] : 1)
            EGifPutLine(gif, const_cast<GifByteType*>(&indexes[(size_t)y * w]), w);
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    return out;
}

Bytes DecodeGifReference(const Bytes& data) {
    GifReader reader = {&data, 0};
    int error = 0;
    GifFileType* gif = DGifOpen(&reader, GifReadFromVector, &error);
    if (!gif || DGifSlurp(gif) != GIF_OK || gif->ImageCount < 1)
        throw std::runtime_error("reference gif read failed");
    const SavedImage& image = gif->SavedImages[0];
    // Copied before DGifCloseFile, which frees the saved images. DGifSlurp has already put
    // interlaced rows in order.
    Bytes out(image.RasterBits,
              image.RasterBits + (size_t)image.ImageDesc.Width * image.ImageDesc.Height);
    DGifCloseFile(gif, &error);
    return out;
}
#else
bool HaveGiflib() { return false; }
Bytes EncodeGif(int, int, const Bytes&, int, bool, int) { return {}; }
Bytes DecodeGifReference(const Bytes&) { return {}; }
#endif

// ---- BMP --------------------------------------------------------------------

void PutLE16(Bytes* b, size_t at, uint16_t v) {
    (*b)[at] = (uint8_t)v;
    (*b)[at + 1] = (uint8_t)(v >> 8);
}

void PutLE32(Bytes* b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; i++)
        (*b)[at + i] = (uint8_t)(v >> (8 * i));
}

// For 6-byte rows, (6 + 3) / 4 * 4 gives 8, and the added bytes are zero.
Bytes PadRows(const Bytes& packed, int row_bytes, int rows) {
    const int padded = (row_bytes + 3) / 4 * 4;
    Bytes out((size_t)padded * rows);
    for (int y = 0; y < rows; y++)
        memcpy(&out[(size_t)y * padded], &packed[(size_t)y * row_bytes], row_bytes);
    return out;
}

Bytes BuildBmp(const BmpSpec& s) {
    // The 12-byte header has 16-bit sizes, no compression field and three-byte table entries.
    const bool core = s.header_size == 12;
    const int colours = s.colours >= 0 ? s.colours : (s.bpp <= 8 ? 1 << s.bpp : 0);
    const int entry = core ? 3 : 4;
    // Only a 40-byte header has its masks behind it, where three move the table to 66. A longer
    // one holds them at the same offset, 54, inside itself.
    const size_t mask_bytes = s.header_size == 40 ? s.masks.size() * 4 : 0;
    const size_t table_at = 14 + s.header_size + mask_bytes;
    const size_t pixels_at =
        s.pixel_offset >= 0 ? (size_t)s.pixel_offset : table_at + (size_t)colours * entry;
    // Large enough for the whole table even if pixel_offset points into it. The resize below then
    // cuts the table there, or leaves a gap of zeros when the offset lies beyond it.
    Bytes b(std::max(pixels_at, table_at + (size_t)colours * entry));
    b[0] = 'B';
    b[1] = 'M';
    PutLE32(&b, 10, (uint32_t)pixels_at);
    PutLE32(&b, 14, s.header_size);
    if (core) {
        PutLE16(&b, 18, (uint16_t)s.w);
        PutLE16(&b, 20, (uint16_t)s.h);
        PutLE16(&b, 22, 1);
        PutLE16(&b, 24, (uint16_t)s.bpp);
    } else {
        PutLE32(&b, 18, (uint32_t)s.w);
        PutLE32(&b, 22, (uint32_t)s.h);
        PutLE16(&b, 26, 1);
        PutLE16(&b, 28, (uint16_t)s.bpp);
        PutLE32(&b, 30, s.compression);
        PutLE32(&b, 46, s.colours_used);
        for (size_t i = 0; i < s.masks.size(); i++)
            PutLE32(&b, 14 + 40 + 4 * i, s.masks[i]);
    }
    for (int i = 0; i < colours; i++) {
        const size_t at = table_at + (size_t)i * entry;
        b[at] = (uint8_t)(i * 7);   // blue
        b[at + 1] = (uint8_t)(255 - i);  // green
        b[at + 2] = (uint8_t)i;     // red
    }
    b.resize(pixels_at);
    b.insert(b.end(), s.rows.begin(), s.rows.end());
    // Written last, when the rows have been added and the file size is known.
    PutLE32(&b, 2, (uint32_t)b.size());
    return b;
}
