// JPEG images through libjpeg (IJG interface), fed from a data stream.
// Library errors return to the loader through setjmp/longjmp: every entry
// point that calls the library arms the jump first, and keeps no object with
// a destructor in the frames the jump may cross.

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern "C" {
#include <jerror.h>
#include <jpeglib.h>
}

#include "image_file_internal.h"
#include "mybitmap.h"

namespace {

constexpr size_t kSourceBufferSize = 4096;
// A progressive file may ask for any number of scans; a real one needs few.
constexpr int kMaxScans = 500;
// Memory for a progressive image's coefficients, past which decoding fails.
constexpr long kMaxDecoderMemory = 512L << 20;
// Huffman-coded data gives every 8x8 block of the first component at least
// one bit, so a whole image cannot be smaller than one byte per 512 pixels.
// A file that declares more pixels than that holds almost nothing of them,
// yet would be decoded at the full cost of its size (a few hundred bytes
// declaring 70 megapixels cost seconds and 450 MB): it is refused before.
constexpr uint64_t kMaxPixelsPerByte = 512;

struct JpegErrorManager {
    jpeg_error_mgr pub;
    jmp_buf jump;
};

struct RWSourceManager {
    jpeg_source_mgr pub;
    DaveRW* fp;
    JOCTET* buffer;
    boolean start_of_file;
};

struct JpegReadContext {
    jpeg_decompress_struct cinfo;
    JpegErrorManager jerr;
    jpeg_progress_mgr progress;
    bool started;  // jpeg_start_decompress ran
    bool failed;   // a library error ended the decode
};

void ErrorExit(j_common_ptr cinfo) {
    longjmp(reinterpret_cast<JpegErrorManager*>(cinfo->err)->jump, 1);
}

// Failures are results; the library prints nothing.
void OutputMessage(j_common_ptr) {}

void LimitScans(j_common_ptr cinfo) {
    if (cinfo->is_decompressor &&
        reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > kMaxScans)
        ERREXIT(cinfo, JERR_NOTIMPL);
}

void InitSource(j_decompress_ptr cinfo) {
    reinterpret_cast<RWSourceManager*>(cinfo->src)->start_of_file = TRUE;
}

boolean FillInputBuffer(j_decompress_ptr cinfo) {
    auto* src = reinterpret_cast<RWSourceManager*>(cinfo->src);
    int n = src->fp->read(src->fp, src->buffer, 1, (int)kSourceBufferSize);
    if (n <= 0) {
        if (src->start_of_file)
            ERREXIT(cinfo, JERR_INPUT_EMPTY);
        // A file that ends early is finished with an end-of-image marker.
        WARNMS(cinfo, JWRN_JPEG_EOF);
        src->buffer[0] = (JOCTET)0xFF;
        src->buffer[1] = (JOCTET)JPEG_EOI;
        n = 2;
    }
    src->pub.next_input_byte = src->buffer;
    src->pub.bytes_in_buffer = (size_t)n;
    src->start_of_file = FALSE;
    return TRUE;
}

void SkipInputData(j_decompress_ptr cinfo, long num_bytes) {
    if (num_bytes <= 0)
        return;
    auto* src = reinterpret_cast<RWSourceManager*>(cinfo->src);
    while (num_bytes > (long)src->pub.bytes_in_buffer) {
        num_bytes -= (long)src->pub.bytes_in_buffer;
        FillInputBuffer(cinfo);
    }
    src->pub.next_input_byte += num_bytes;
    src->pub.bytes_in_buffer -= (size_t)num_bytes;
}

void TermSource(j_decompress_ptr) {}

void SetUpRWSource(j_decompress_ptr cinfo, DaveRW* fp) {
    if (!cinfo->src) {
        cinfo->src = static_cast<jpeg_source_mgr*>((*cinfo->mem->alloc_small)(
            reinterpret_cast<j_common_ptr>(cinfo), JPOOL_PERMANENT, sizeof(RWSourceManager)));
        auto* src = reinterpret_cast<RWSourceManager*>(cinfo->src);
        src->buffer = static_cast<JOCTET*>((*cinfo->mem->alloc_small)(
            reinterpret_cast<j_common_ptr>(cinfo), JPOOL_PERMANENT, kSourceBufferSize));
    }
    auto* src = reinterpret_cast<RWSourceManager*>(cinfo->src);
    src->pub.init_source = InitSource;
    src->pub.fill_input_buffer = FillInputBuffer;
    src->pub.skip_input_data = SkipInputData;
    src->pub.resync_to_restart = jpeg_resync_to_restart;
    src->pub.term_source = TermSource;
    src->fp = fp;
    src->pub.bytes_in_buffer = 0;
    src->pub.next_input_byte = nullptr;
}

// The bytes from position start to the stream's end (the position kept),
// or 0 when the stream cannot tell.
uint64_t BytesFrom(DaveRW* fp, long start) {
    const long here = fp->seek(fp, 0, DAVE_RW_SEEK_CUR);
    const long end = fp->seek(fp, 0, DAVE_RW_SEEK_END);
    if (here < 0 || fp->seek(fp, here, DAVE_RW_SEEK_SET) != here || end < start)
        return 0;
    return (uint64_t)(end - start);
}

// Reads the start-of-image marker and the first segment's marker and
// identifier: 0 not JPEG, else the raw marker word and identifier.
bool ReadFirstSegment(DaveRW* fp, unsigned* marker, char ident[4]) {
    uint8_t b[10];
    if (fp->read(fp, b, 1, 2) != 2 || b[0] != 0xFF || b[1] != 0xD8)
        return false;
    if (fp->read(fp, b + 2, 1, 8) != 8)
        return false;
    *marker = (unsigned)b[2] << 8 | b[3];
    memcpy(ident, b + 6, 4);
    return true;
}

}  // namespace

void* InitJpegFile(DaveRW* fp, MyBitmap* bmp, GalColor* pal) {
    unsigned marker;
    char ident[4];
    const long start = fp->seek(fp, 0, DAVE_RW_SEEK_CUR);
    if (!ReadFirstSegment(fp, &marker, ident))
        return nullptr;
    if (marker != 0xFFFE && memcmp(ident, "JFIF", 4) != 0 && marker != 0xFFDB &&
        memcmp(ident, "Exif", 4) != 0 && memcmp(ident, "ZOVI", 4) != 0)
        return nullptr;
    if (fp->seek(fp, -10, DAVE_RW_SEEK_CUR) < 0)
        return nullptr;

    auto* ctx = static_cast<JpegReadContext*>(calloc(1, sizeof(JpegReadContext)));
    if (!ctx)
        return nullptr;
    j_decompress_ptr cinfo = &ctx->cinfo;
    cinfo->err = jpeg_std_error(&ctx->jerr.pub);
    ctx->jerr.pub.error_exit = ErrorExit;
    ctx->jerr.pub.output_message = OutputMessage;
    if (setjmp(ctx->jerr.jump)) {
        jpeg_destroy_decompress(cinfo);
        free(ctx);
        return nullptr;
    }
    jpeg_CreateDecompress(cinfo, JPEG_LIB_VERSION, sizeof(struct jpeg_decompress_struct));
    cinfo->mem->max_memory_to_use = kMaxDecoderMemory;
    ctx->progress.progress_monitor = LimitScans;
    cinfo->progress = &ctx->progress;
    SetUpRWSource(cinfo, fp);
    jpeg_read_header(cinfo, TRUE);
    const uint64_t bytes = start >= 0 ? BytesFrom(fp, start) : 0;
    if (bytes > 0 && (uint64_t)cinfo->image_width * cinfo->image_height > bytes * kMaxPixelsPerByte)
        ERREXIT(cinfo, JERR_NOTIMPL);

    cinfo->out_color_space = JCS_RGB;
    cinfo->quantize_colors = FALSE;
    const int hint = bmp->depth;
    if (hint >= 1 && hint <= 8 && pal) {
        // Quantised to the screen palette, whose entries are 8-bit values
        // like the library's.
        const int n = 1 << hint;
        cinfo->quantize_colors = TRUE;
        cinfo->desired_number_of_colors = n;
        cinfo->colormap = (*cinfo->mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(cinfo),
                                                      JPOOL_IMAGE, (JDIMENSION)n, 3);
        for (int i = 0; i < n; i++) {
            const uint8_t* e = PaletteEntry(pal, i);
            for (int k = 0; k < 3; k++)
                cinfo->colormap[k][i] = e[k];
        }
        cinfo->actual_number_of_colors = n;
    }
    jpeg_calc_output_dimensions(cinfo);

    bmp->w = cinfo->output_width;
    bmp->h = cinfo->output_height;
    bmp->frames = 1;
    bmp->depth = (BYTE)(cinfo->output_components * 8);
    bmp->pitch = CalcMyBitmapPitch(bmp->depth, bmp->w, nullptr);
    bmp->flags |= MYBMP_TYPE_RGB | MYBMP_FLOW_DOWN;
    if (cinfo->output_components == 3)
        bmp->flags |= MYBMP_RGBSIZE_3;
    else if (cinfo->output_components == 4)
        bmp->flags |= MYBMP_RGBSIZE_4;
    // An image too big to hold is not started: the caller refuses it.
    if (MyBitmapSizeOk(bmp->w, bmp->h)) {
        jpeg_start_decompress(cinfo);
        ctx->started = true;
    }
    return ctx;
}

int LoadJpegFile(DaveRW* fp, void* init_info, MyBitmap* bmp, CB_ONE_SCANLINE cb,
                 void* context) {
    auto* ctx = static_cast<JpegReadContext*>(init_info);
    j_decompress_ptr cinfo = &ctx->cinfo;
    if (ctx->failed || !bmp->bits)
        return ERR_BMP_LOAD;
    if (setjmp(ctx->jerr.jump)) {
        ctx->failed = true;
        return ERR_BMP_LOAD;
    }
    if (!ctx->started) {
        jpeg_start_decompress(cinfo);
        ctx->started = true;
    }
    const bool one_row = bmp->flags & MYBMP_LOAD_ALLOCATE_ONE;
    while (cinfo->output_scanline < cinfo->output_height) {
        const JDIMENSION y = cinfo->output_scanline;
        JSAMPROW row = bmp->bits + (one_row ? 0 : (size_t)y * bmp->pitch);
        if (jpeg_read_scanlines(cinfo, &row, 1) != 1)
            return ERR_BMP_LOAD;
        if (cb)
            cb(context, bmp, (int)y);
    }
    return ERR_BMP_OK;
}

void CleanupJpegFile(void* init_info) {
    auto* ctx = static_cast<JpegReadContext*>(init_info);
    j_decompress_ptr cinfo = &ctx->cinfo;
    if (!setjmp(ctx->jerr.jump)) {
        // Finishing reads to the end of the image, which only makes sense
        // once every row has been read.
        if (ctx->started && !ctx->failed && cinfo->output_scanline >= cinfo->output_height)
            jpeg_finish_decompress(cinfo);
        else
            jpeg_abort_decompress(cinfo);
    }
    jpeg_destroy_decompress(cinfo);
    free(ctx);
}

int CheckJpegFile(DaveRW* fp) {
    unsigned marker;
    char ident[4];
    if (!ReadFirstSegment(fp, &marker, ident))
        return 0;
    return marker == 0xFFDB || memcmp(ident, "JFIF", 4) == 0 || memcmp(ident, "Exif", 4) == 0;
}
