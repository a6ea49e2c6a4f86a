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
// Huffman-coded scans give every 8x8 block of every component at least one
// bit (its first DC symbol), so a picture's scans hold at least one byte per
// eight blocks. A file whose scans hold less declares a picture it has
// almost nothing of, yet would be decoded at the full cost of its size (a
// few hundred bytes declaring 70 megapixels cost seconds and 450 MB): it is
// refused before. The scans' own bytes are counted, not the file's length,
// which a comment or bytes after the end of the image would pad at will.
// (Arithmetic-coded scans can hold less; MYBMP_MAX_PIXELS bounds those.)
constexpr uint64_t kBlocksPerScanByte = 8;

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

// Bytes of a stream read through a buffer of its own, for a walk over the
// file's segments beside the library's reading.
class SegmentReader {
public:
    explicit SegmentReader(DaveRW* fp) : fp_(fp) {}
    // The next byte, or -1 at the end.
    int Get() {
        if (at_ == have_) {
            at_ = 0;
            have_ = fp_->read(fp_, buffer_, 1, (int)sizeof buffer_);
            if (have_ <= 0) {
                have_ = 0;
                return -1;
            }
        }
        return buffer_[at_++];
    }
    // Passes over n bytes; false when the stream ends first or cannot seek.
    bool Skip(long n) {
        const long buffered = have_ - at_;
        if (n <= buffered) {
            at_ += (int)n;
            return true;
        }
        n -= buffered;
        at_ = have_ = 0;
        const long here = fp_->seek(fp_, 0, DAVE_RW_SEEK_CUR);
        const long end = fp_->seek(fp_, 0, DAVE_RW_SEEK_END);
        return here >= 0 && end >= here && n <= end - here && fp_->seek(fp_, here + n, DAVE_RW_SEEK_SET) >= 0;
    }
    // The marker code after an FF (fill bytes passed over), or -1.
    int MarkerCode() {
        int m;
        do
            m = Get();
        while (m == 0xFF);
        return m;
    }

private:
    DaveRW* fp_;
    uint8_t buffer_[kSourceBufferSize];
    int have_ = 0, at_ = 0;
};

// The entropy-coded bytes of the scans of the image that starts at position
// start, counted up to `enough` (the walk stops there) and to the end of the
// image; the stream's position is kept. Marker segments are passed over by
// their lengths, stuffed FF bytes count as data, restart markers do not.
uint64_t ScanBytes(DaveRW* fp, long start, uint64_t enough) {
    const long here = fp->seek(fp, 0, DAVE_RW_SEEK_CUR);
    if (here < 0 || start < 0 || fp->seek(fp, start, DAVE_RW_SEEK_SET) != start)
        return 0;
    SegmentReader in(fp);
    uint64_t count = 0;
    int marker = in.Get() == 0xFF ? in.MarkerCode() : -1;
    if (marker != 0xD8)
        marker = -1;
    while (marker >= 0 && marker != 0xD9 && count < enough) {
        const bool standalone = marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8);
        int next = -1;
        if (!standalone) {
            const int hi = in.Get(), lo = in.Get();
            const long length = hi < 0 || lo < 0 ? -1 : (long)(hi << 8 | lo);
            if (length < 2 || !in.Skip(length - 2))
                break;
        }
        if (marker == 0xDA) {
            // The scan's data, up to the next marker that is not a restart.
            for (;;) {
                const int c = in.Get();
                if (c < 0 || count >= enough)
                    break;
                if (c != 0xFF) {
                    count++;
                    continue;
                }
                const int m = in.MarkerCode();
                if (m == 0x00)
                    count++;
                else if (m < 0xD0 || m > 0xD7) {
                    next = m;
                    break;
                }
            }
        } else {
            // The next segment's marker; stray bytes before it are passed
            // over, as the library does.
            int c;
            while ((c = in.Get()) >= 0 && c != 0xFF) {
            }
            next = c < 0 ? -1 : in.MarkerCode();
        }
        marker = next;
    }
    fp->seek(fp, here, DAVE_RW_SEEK_SET);
    return count;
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
    if (!cinfo->arith_code) {
        uint64_t blocks = 0;
        for (int i = 0; i < cinfo->num_components; i++)
            blocks += (uint64_t)cinfo->comp_info[i].width_in_blocks * cinfo->comp_info[i].height_in_blocks;
        const uint64_t needed = (blocks + kBlocksPerScanByte - 1) / kBlocksPerScanByte;
        if (ScanBytes(fp, start, needed) < needed)
            ERREXIT(cinfo, JERR_NOTIMPL);
    }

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
