// PNG images through libpng, fed from a data stream, decoded to RGB or
// RGBA with 8 bits per channel. Library errors return to the loader through
// the library's long jump; the frames it may cross hold no object with a
// destructor.

#include <png.h>
#include <zlib.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "image_file_internal.h"
#include "mybitmap.h"

namespace {

struct PngReadContext {
    png_structp png;
    png_infop info;
    int passes;           // 7 for an interlaced image, else 1
    BYTE* image;          // whole image of an interlaced scan-line load
    bool rows_complete;   // every row has been read
    bool failed;          // a library error ended the decode
};

void PngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }

// Failures are results; the library prints nothing.
void PngWarning(png_structp, png_const_charp) {}

void PngReadFromRW(png_structp png, png_bytep data, png_size_t length) {
    auto* fp = static_cast<DaveRW*>(png_get_io_ptr(png));
    if (length > (png_size_t)INT_MAX || fp->read(fp, data, 1, (int)length) != (int)length)
        png_error(png, "Read Error");
}

// Reads every row and the end of the file: ERR_BMP_OK, or ERR_BMP_LOAD when
// the library fails before the last row.
int ReadPngRows(PngReadContext* ctx, MyBitmap* bmp, CB_ONE_SCANLINE cb, void* context) {
    png_structp png = ctx->png;
    if (setjmp(png_jmpbuf(png))) {
        ctx->failed = true;
        // A fault after the image data does not spoil the rows.
        return ctx->rows_complete ? ERR_BMP_OK : ERR_BMP_LOAD;
    }
    const bool one_row = bmp->flags & MYBMP_LOAD_ALLOCATE_ONE;
    BYTE* const base = bmp->bits;
    const size_t pitch = bmp->pitch;
    if (ctx->passes == 1) {
        for (DWORD y = 0; y < bmp->h; y++) {
            png_read_row(png, one_row ? base : base + y * pitch, nullptr);
            if (cb)
                cb(context, bmp, (int)y);
        }
    } else {
        BYTE* image = ctx->image ? ctx->image : base;
        for (int pass = 0; pass < ctx->passes; pass++)
            for (DWORD y = 0; y < bmp->h; y++)
                png_read_row(png, image + y * pitch, nullptr);
    }
    ctx->rows_complete = true;
    png_read_end(png, nullptr);
    return ERR_BMP_OK;
}

}  // namespace

void* InitPngFile(DaveRW* fp, MyBitmap* bmp, GalColor* pal) {
    png_byte sig[8];
    if (fp->read(fp, sig, 1, 8) != 8 || png_sig_cmp(sig, 0, 8) != 0)
        return nullptr;
    auto* ctx = static_cast<PngReadContext*>(calloc(1, sizeof(PngReadContext)));
    if (!ctx)
        return nullptr;
    ctx->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
    if (ctx->png)
        ctx->info = png_create_info_struct(ctx->png);
    if (!ctx->info) {
        png_destroy_read_struct(&ctx->png, nullptr, nullptr);
        free(ctx);
        return nullptr;
    }
    png_structp png = ctx->png;
    png_infop info = ctx->info;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&ctx->png, &ctx->info, nullptr);
        free(ctx);
        return nullptr;
    }
    png_set_read_fn(png, fp, PngReadFromRW);
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
    // Mutated inputs rarely keep valid CRCs; checking them would stop the
    // fuzzer at the first chunk.
    png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
#endif
#if defined(PNG_SET_OPTION_SUPPORTED) && defined(PNG_IGNORE_ADLER32)
    // The image data's chunks carry CRCs, checked as they are read; zlib's
    // own sum over the inflated bytes again cost a third of a large
    // picture's decode.
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
    png_set_sig_bytes(png, 8);
    png_read_info(png, info);
    png_uint_32 width, height;
    int bit_depth, color_type;
    png_get_IHDR(png, info, &width, &height, &bit_depth, &color_type, nullptr, nullptr, nullptr);

    if (bit_depth == 16)
        png_set_strip_16(png);
    if (bit_depth < 8)
        png_set_packing(png);
    if (color_type == PNG_COLOR_TYPE_GRAY) {
        if (bit_depth < 8)
            png_set_expand_gray_1_2_4_to_8(png);
        png_set_gray_to_rgb(png);
    }
    // Grey with alpha becomes RGBA, the only 2-channel form we would have.
    if (color_type == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    if (color_type == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    bool alpha = (color_type & PNG_COLOR_MASK_ALPHA) != 0;
    if (png_get_valid(png, info, PNG_INFO_tRNS)) {
        png_set_tRNS_to_alpha(png);
        alpha = true;
    }
    double file_gamma = 0.45455;
    if (png_get_valid(png, info, PNG_INFO_gAMA) && !png_get_valid(png, info, PNG_INFO_sRGB))
        png_get_gAMA(png, info, &file_gamma);
    png_set_gamma(png, 2.2, file_gamma);
    ctx->passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);

    const size_t rowbytes = png_get_rowbytes(png, info);
    const int channels = png_get_channels(png, info);
    if (rowbytes == 0 || rowbytes > UINT32_MAX || (channels != 3 && channels != 4))
        png_error(png, "unexpected row format");
    bmp->w = width;
    bmp->h = height;
    bmp->frames = 1;
    bmp->depth = (BYTE)(channels * 8);
    bmp->pitch = (DWORD)rowbytes;
    bmp->flags |= alpha ? MYBMP_TYPE_RGBA | MYBMP_FLOW_DOWN | MYBMP_ALPHACHANNEL
                        : MYBMP_TYPE_RGB | MYBMP_FLOW_DOWN;
    bmp->flags |= bmp->depth == 24 ? MYBMP_RGBSIZE_3 : MYBMP_RGBSIZE_4;
    return ctx;
}

int LoadPngFile(DaveRW* fp, void* init_info, MyBitmap* bmp, CB_ONE_SCANLINE cb,
                void* context) {
    auto* ctx = static_cast<PngReadContext*>(init_info);
    if (ctx->failed || !bmp->bits)
        return ERR_BMP_LOAD;
    const bool one_row = bmp->flags & MYBMP_LOAD_ALLOCATE_ONE;
    // Rows of an interlaced image are complete only after the last pass.
    if (ctx->passes > 1 && one_row) {
        ctx->image = static_cast<BYTE*>(calloc(bmp->h, bmp->pitch));
        if (!ctx->image)
            return ERR_BMP_OTHER;
    }
    const int ret = ReadPngRows(ctx, bmp, cb, context);
    if (ret == ERR_BMP_OK && ctx->image && cb) {
        BYTE* const row_buffer = bmp->bits;
        for (DWORD y = 0; y < bmp->h; y++) {
            bmp->bits = ctx->image + (size_t)y * bmp->pitch;
            cb(context, bmp, (int)y);
        }
        bmp->bits = row_buffer;
    }
    free(ctx->image);
    ctx->image = nullptr;
    return ret;
}

void CleanupPngFile(void* init_info) {
    auto* ctx = static_cast<PngReadContext*>(init_info);
    png_destroy_read_struct(&ctx->png, &ctx->info, nullptr);
    free(ctx->image);
    free(ctx);
}

int CheckPngFile(DaveRW* fp) {
    png_byte sig[8];
    return fp->read(fp, sig, 1, 8) == 8 && png_sig_cmp(sig, 0, 8) == 0;
}

bool PngHeaderSize(const unsigned char* bytes, size_t size, uint32_t* width, uint32_t* height) {
    // The signature, then the header chunk: length 13, "IHDR", 13 bytes, CRC.
    constexpr size_t kHeaderEnd = 8 + 4 + 4 + 13 + 4;
    if (!bytes || size < kHeaderEnd || png_sig_cmp(bytes, 0, 8) != 0) return false;
    const auto be32 = [bytes](size_t at) {
        return uint32_t{bytes[at]} << 24 | uint32_t{bytes[at + 1]} << 16 | uint32_t{bytes[at + 2]} << 8 | bytes[at + 3];
    };
    if (be32(8) != 13 || std::memcmp(bytes + 12, "IHDR", 4) != 0) return false;
    if (crc32(crc32(0, nullptr, 0), bytes + 12, 4 + 13) != be32(29)) return false;
    // What the library refuses in a header, refused here too.
    const uint32_t w = be32(16), h = be32(20);
    const int depth = bytes[24], colour = bytes[25];
    if (w == 0 || h == 0 || w > PNG_USER_WIDTH_MAX || h > PNG_USER_HEIGHT_MAX) return false;
    if (depth != 1 && depth != 2 && depth != 4 && depth != 8 && depth != 16) return false;
    switch (colour) {
        case PNG_COLOR_TYPE_GRAY: break;
        case PNG_COLOR_TYPE_PALETTE:
            if (depth > 8) return false;
            break;
        case PNG_COLOR_TYPE_RGB:
        case PNG_COLOR_TYPE_GRAY_ALPHA:
        case PNG_COLOR_TYPE_RGB_ALPHA:
            if (depth < 8) return false;
            break;
        default: return false;
    }
    if (bytes[26] != 0 || bytes[27] != 0 || bytes[28] > 1) return false;
    *width = w;
    *height = h;
    return true;
}

bool PngFileWhole(const unsigned char* bytes, size_t size, const char** why) {
    uint32_t width = 0, height = 0;
    if (!bytes || size < 8 || png_sig_cmp(bytes, 0, 8) != 0) {
        *why = "not a PNG picture";
        return false;
    }
    if (!PngHeaderSize(bytes, size, &width, &height)) {
        *why = "its header is damaged";
        return false;
    }
    const auto be32 = [bytes](size_t at) {
        return uint32_t{bytes[at]} << 24 | uint32_t{bytes[at + 1]} << 16 | uint32_t{bytes[at + 2]} << 8 | bytes[at + 3];
    };
    bool data = false;
    for (size_t at = 8;;) {
        // Each chunk: its length, type, data and the checksum of type and data.
        const uint32_t length = size - at >= 12 ? be32(at) : 0;
        if (size - at < 12 || length > size - at - 12) {
            *why = "cut short: it ends before its last chunk";
            return false;
        }
        const unsigned char* type = bytes + at + 4;
        if (crc32(crc32(0, nullptr, 0), type, 4 + length) != be32(at + 8 + length)) {
            *why = "damaged: a chunk does not match its checksum";
            return false;
        }
        data |= std::memcmp(type, "IDAT", 4) == 0;
        at += 12 + size_t{length};
        if (std::memcmp(type, "IEND", 4) == 0)
            break;
    }
    if (!data) {
        *why = "it holds no image data";
        return false;
    }
    return true;
}
