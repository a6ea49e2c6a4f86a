// Windows and OS/2 bitmap files: the reader (1 to 32 bits per pixel,
// run-length 4 and 8 bits, bit fields, bottom-up and top-down rows) and the
// writer (uncompressed 1, 4, 8 and 24 bits per pixel). Numbers in the file
// are little-endian.

#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "image_file_internal.h"
#include "mybitmap.h"

namespace {

// Reads BMP data into a MyBitmap and writes a MyBitmap out as BMP. InitBmpFile checks the headers,
// fills the palette, describes the decoded picture and leaves the stream at the first stored row;
// LoadBmpFile then relies on that position and on the context init returned, which CleanupBmpFile
// frees. Rows are copied straight, converted through bit masks, or decoded from runs with a cursor
// carried between rows. Data that stops early still loads as success, and BmpRowsWhole is the
// separate test for that. Saving needs no context and writes header, palette and rows in one pass.
enum : uint32_t { kBiRgb = 0, kBiRle8 = 1, kBiRle4 = 2, kBiBitFields = 3 };

struct BmpReadContext {
    // Both are positive once init succeeds; the sign of the file's height survives only in
    // top_down.
    int w, h;
    int bpp;
    uint32_t compression;
    // Preset to five bits per channel for 16-bit files without masks of their own, and replaced
    // when the file gives bit fields.
    uint32_t bmask, gmask, rmask;
    bool top_down;
};

// One channel of a bit-field pixel, widened or narrowed to 8 bits. A 5-bit
// channel becomes value x 8, a 6-bit one value x 4.
struct Channel {
    uint32_t mask = 0;
    int shift = 0;
    int bits = 0;
    explicit Channel(uint32_t m) : mask(m) {
        // The bit-counting built-ins below are undefined for 0, so an empty mask stops here and
        // its channel reads as 0.
        if (!m)
            return;
        // Mask 0x03E0 gives shift 5 and 5 bits, so a full channel of 31 becomes 31 << 3 = 248. A
        // 10-bit channel instead loses its two lowest bits.
        shift = __builtin_ctz(m);
        bits = 32 - __builtin_clz(m >> shift);
    }
    uint8_t operator()(uint32_t v) const {
        if (!mask)
            return 0;
        const uint32_t c = (v & mask) >> shift;
        return (uint8_t)(bits <= 8 ? c << (8 - bits) : c >> (bits - 8));
    }
};

uint32_t Le32(const uint8_t* p) {
    return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}
uint16_t Le16(const uint8_t* p) { return (uint16_t)(p[0] | p[1] << 8); }
void PutLe32(uint8_t* p, uint32_t v) {
    p[0] = (uint8_t)v;
    p[1] = (uint8_t)(v >> 8);
    p[2] = (uint8_t)(v >> 16);
    p[3] = (uint8_t)(v >> 24);
}
void PutLe16(uint8_t* p, uint16_t v) {
    p[0] = (uint8_t)v;
    p[1] = (uint8_t)(v >> 8);
}

// A byte of run-length data; a failed read gives 0xFF, which soon runs the
// row past its width.
int RleByte(DaveRW* fp) {
    const int c = DAVE_RWgetc(fp);
    return c < 0 ? 0xFF : c;
}

void PutNibble(BYTE* row, int pos, int nibble) {
    // Even positions take the high half and clear the low half, which the odd position then fills,
    // so a pair must be written in rising order. Position 5 is the low half of byte 2.
    if (pos & 1)
        row[pos >> 1] |= (BYTE)(nibble & 0x0F);
    else
        row[pos >> 1] = (BYTE)(nibble << 4);
}

const int kDepths[] = {1, 4, 8, 16, 24, 32};

// Carried from one run-length row to the next: a delta code may move the
// position down, leaving whole rows untouched and starting a later row
// part-way along.
struct RleCursor {
    int start;      // position at which the next decoded row starts
    int skip_rows;  // rows after this one that the delta passes over
};

bool KnownDepth(int bpp) {
    for (int d : kDepths)
        if (d == bpp)
            return true;
    return false;
}

// 1 at end of line, 2 at end of bitmap, 0 when the row ran past its width.
int DecodeRleRow(DaveRW* fp, BYTE* row, int width, RleCursor* cursor, bool four_bit) {
    auto put = [&](int pos, int value) {
        if (four_bit)
            PutNibble(row, pos, value);
        else
            row[pos] = (BYTE)value;
    };
    // The cursor is used up here, so a row starts part-way only directly after a delta.
    int pos = cursor->start;
    cursor->start = 0;
    // Equality stays in the loop because a full row is still followed by its end-of-line code.
    // With the data exhausted, each count reads as 255, so pos soon passes the width and the loop
    // ends.
    while (pos <= width) {
        const int count = RleByte(fp);
        const int value = RleByte(fp);
        if (count > 0) {
            // Pixels past the width are counted but not stored, which protects the buffer and
            // still lets the overrun be noticed. In 4-bit data, count 5 with value 0x3A gives 3,
            // A, 3, A, 3.
            for (int i = 0; i < count; i++, pos++)
                if (pos < width)
                    put(pos, !four_bit ? value : (i & 1) ? value & 0x0F : value >> 4);
            continue;
        }
        if (value == 0)
            return 1;
        if (value == 1)
            return 2;
        if (value == 2) {
            // The step right is stored before the step down. At position 4, a delta of 3 right and
            // 2 down sets start to 7 and skip_rows to 1: one row is passed over and the one after
            // it resumes at pixel 7. A delta with no step down stays in this row.
            pos += RleByte(fp);
            const int down = RleByte(fp);
            if (down > 0) {
                cursor->start = pos;
                cursor->skip_rows = down - 1;
                return 1;
            }
            continue;
        }
        if (!four_bit) {
            for (int i = 0; i < value; i++, pos++) {
                const int c = RleByte(fp);
                if (pos < width)
                    put(pos, c);
            }
            // Literal pixels are padded to an even number of bytes; the filler must be read or the
            // next code would be misread.
            if (value & 1)
                RleByte(fp);
            continue;
        }
        // Absolute pixels come in whole 16-bit words.
        const int bytes = (value + 3) / 4 * 2;
        // For 5 pixels this is (5 + 3) / 4 * 2 = 4 bytes: 8 halves are read, 5 are used and the
        // rest is padding.
        for (int i = 0; i < bytes; i++) {
            const int c = RleByte(fp);
            for (int half = 0; half < 2; half++) {
                const int k = 2 * i + half;
                if (k < value) {
                    if (pos < width)
                        put(pos, half ? c & 0x0F : c >> 4);
                    pos++;
                }
            }
        }
    }
    return 0;
}

// The two row decoders: 8-bit runs and 4-bit runs (nibbles, high first).
int DecodeRle8Row(DaveRW* fp, BYTE* row, int width, RleCursor* cursor) {
    return DecodeRleRow(fp, row, width, cursor, false);
}
int DecodeRle4Row(DaveRW* fp, BYTE* row, int width, RleCursor* cursor) {
    return DecodeRleRow(fp, row, width, cursor, true);
}

}  // namespace

void* InitBmpFile(DaveRW* fp, MyBitmap* bmp, GalColor* pal) {
    // The picture may begin anywhere in the stream; offsets in the file count from here.
    const long start = fp->seek(fp, 0, DAVE_RW_SEEK_CUR);
    if (start < 0)
        return nullptr;
    const long end = fp->seek(fp, 0, DAVE_RW_SEEK_END);
    if (end < start || fp->seek(fp, start, DAVE_RW_SEEK_SET) != start)
        return nullptr;

    uint8_t fh[14];
    if (fp->read(fp, fh, 1, 14) != 14 || fh[0] != 'B' || fh[1] != 'M')
        return nullptr;
    const uint32_t offset = Le32(fh + 10);
    uint32_t hsize;
    if (!ReadLE32(fp, &hsize))
        return nullptr;

    BmpReadContext c = {};
    c.bmask = 0x001F;
    c.gmask = 0x03E0;
    c.rmask = 0x7C00;
    int64_t width, height;
    uint64_t headers_end;
    uint32_t colours_used = 0;
    bool core = false;
    // The short header has unsigned 16-bit sides and 3-byte palette entries. It ends at 14 + 12 =
    // 26.
    if (hsize == 12) {
        uint8_t h[8];
        if (fp->read(fp, h, 1, 8) != 8)
            return nullptr;
        core = true;
        width = Le16(h);
        height = Le16(h + 2);
        c.bpp = Le16(h + 6);
        c.compression = kBiRgb;
        headers_end = 26;
    } else if (hsize >= 40) {
        // The 4-byte size field has already been read, so this is the rest of a 40-byte header and
        // positions in h are 4 lower than in the header.
        uint8_t h[36];
        if (fp->read(fp, h, 1, 36) != 36)
            return nullptr;
        width = (int32_t)Le32(h);
        height = (int32_t)Le32(h + 4);
        c.bpp = Le16(h + 10);
        c.compression = Le32(h + 12);
        colours_used = Le32(h + 28);
        headers_end = 14 + (uint64_t)hsize;
        // Comes before the skip is worked out, so a header size reaching beyond the pixel offset
        // is never used for seeking.
        if (headers_end > (uint64_t)offset)
            return nullptr;
        uint32_t masks[3] = {0, 0, 0};
        long skip = (long)(hsize - 40);
        if (c.compression == kBiBitFields) {
            // The masks sit in a long header, or just after a 40-byte one.
            for (uint32_t& m : masks)
                if (!ReadLE32(fp, &m))
                    return nullptr;
            // A header of 124 bytes contains the masks, which leaves 84 - 12 = 72 bytes to skip.
            // After a 40-byte header they are extra, and the headers end at 54 + 12 = 66.
            if (hsize >= 52)
                skip -= 12;
            else
                headers_end += 12;
            c.rmask = masks[0];
            c.gmask = masks[1];
            c.bmask = masks[2];
        }
        if (skip > 0 && fp->seek(fp, skip, DAVE_RW_SEEK_CUR) < 0)
            return nullptr;
    } else {
        return nullptr;
    }

    // Rows are read from the pixel offset, which must lie past the headers
    // and inside the file.
    if ((uint64_t)offset < headers_end || (int64_t)offset >= (int64_t)end - start)
        return nullptr;
    // INT32_MIN is refused because its negation does not fit the int that holds the height.
    if (!KnownDepth(c.bpp) || width <= 0 || height == 0 || height == INT32_MIN)
        return nullptr;
    c.top_down = height < 0;
    c.w = (int)width;
    c.h = (int)(height < 0 ? -height : height);
    switch (c.compression) {
    case kBiRgb:
        break;
    case kBiRle8:
    case kBiRle4:
        // Run-length data is accepted only at its own depth and only with rows stored bottom-up.
        if (c.bpp != (c.compression == kBiRle8 ? 8 : 4) || c.top_down)
            return nullptr;
        break;
    case kBiBitFields:
        if (c.bpp != 16 && c.bpp != 32)
            return nullptr;
        break;
    default:
        break;  // refused by load
    }

    if (c.bpp <= 8) {
        const int entry = core ? 3 : 4;
        // The palette can only lie between the headers and the pixels. A short header with pixels
        // at 74 has room for (74 - 26) / 3 = 16 entries. A colour count of 0 means all that fit,
        // and a larger count than fits is cut down.
        const uint64_t room = ((uint64_t)offset - headers_end) / entry;
        uint64_t n = (!core && colours_used) ? colours_used : room;
        if (n > room)
            n = room;
        // A palette holds 256 entries: further ones are skipped with the
        // seek to the rows below.
        if (n > 256)
            n = 256;
        uint8_t table[256 * 4];
        if (n > 0 && fp->read(fp, table, entry, (int)n) != (int)n)
            return nullptr;
        for (int i = 0; pal && i < (int)n; i++) {
            const uint8_t* e = table + i * entry;
            // The file stores blue, green, red, so the order is turned round for the red-first
            // call.
            SetPaletteEntry(pal, i, e[2], e[1], e[0]);
        }
    }
    // An absolute seek, so unread palette entries or a gap before the pixels do not matter.
    if (fp->seek(fp, start + (long)offset, DAVE_RW_SEEK_SET) < 0)
        return nullptr;

    bmp->w = (DWORD)c.w;
    bmp->h = (DWORD)c.h;
    bmp->frames = 1;
    // 16-bit pixels are widened to 24 bits on load; the other depths keep the file's own.
    bmp->depth = (BYTE)(c.bpp == 16 ? 24 : c.bpp);
    int bytes_per_pixel;
    bmp->pitch = CalcMyBitmapPitch(bmp->depth, bmp->w, &bytes_per_pixel);
    if (!bmp->pitch)
        return nullptr;
    // Added to the existing flags, as the caller's one-row flag must survive until the load.
    bmp->flags |= MYBMP_FLOW_DOWN | MYBMP_TYPE_BGR;
    if (c.compression == kBiRgb || c.compression == kBiBitFields)
        bmp->flags |= bmp->depth == 32 ? MYBMP_RGBSIZE_4 : MYBMP_RGBSIZE_3;

    // Copied to the heap only after every check has passed, so the refusals above have nothing to
    // free. A failed malloc returns null and so counts as a failed init.
    auto* ctx = static_cast<BmpReadContext*>(malloc(sizeof(BmpReadContext)));
    if (ctx)
        *ctx = c;
    return ctx;
}

int LoadBmpFile(DaveRW* fp, void* init_info, MyBitmap* bmp, CB_ONE_SCANLINE cb,
                void* context) {
    const auto* c = static_cast<const BmpReadContext*>(init_info);
    if (c->compression > kBiBitFields)
        return ERR_BMP_OTHER;
    // A step of 0 puts every row into the same one-row buffer.
    const size_t step = (bmp->flags & MYBMP_LOAD_ALLOCATE_ONE) ? 0 : bmp->pitch;
    // Stored rows are padded to four bytes: 5 pixels of 24 bits are (120 + 31) / 32 * 4 = 16
    // bytes. For unconverted depths this equals the pitch CalcMyBitmapPitch gives, which is why
    // such rows can be read directly into the bitmap.
    const size_t file_row = ((size_t)c->w * c->bpp + 31) / 32 * 4;
    const bool convert = c->bpp == 16 || c->compression == kBiBitFields;
    std::vector<uint8_t> raw;
    if (convert)
        raw.resize(file_row);
    const Channel red(c->rmask), green(c->gmask), blue(c->bmask);

    BYTE* const base = bmp->bits;
    RleCursor cursor = {0, 0};
    for (int i = 0; i < c->h; i++) {
        // The first stored row is the bottom one unless top_down is set: with 3 rows, y runs 2, 1,
        // 0.
        const int y = c->top_down ? i : c->h - 1 - i;
        BYTE* row = base + (size_t)y * step;
        int status = 1;
        if (cursor.skip_rows > 0) {
            // The status stays 1, so a passed-over row is still given to the callback.
            cursor.skip_rows--;  // passed over by a delta: left as it is
        } else if (c->compression == kBiRle8) {
            status = DecodeRle8Row(fp, row, c->w, &cursor);
        } else if (c->compression == kBiRle4) {
            status = DecodeRle4Row(fp, row, c->w, &cursor);
        } else if (!convert) {
            // Missing bytes of a short file leave their pixels as they were;
            // past its last byte no row has anything to show, and a file
            // declaring far more rows than it holds would otherwise cost
            // every declared row: the load ends there.
            if (fp->read(fp, row, 1, (int)file_row) < (int)file_row)
                status = 2;
        } else {
            const int got = fp->read(fp, raw.data(), 1, (int)file_row);
            if (got < (int)file_row)
                status = 2;
            const int in = c->bpp / 8, out = bmp->depth / 8;
            // Only pixels that arrived whole are converted: 11 bytes of 16-bit data give 5.
            const int pixels = got / in < c->w ? got / in : c->w;
            for (int x = 0; x < pixels; x++) {
                const uint8_t* p = raw.data() + x * in;
                const uint32_t v = in == 2 ? Le16(p) : Le32(p);
                BYTE* d = row + x * out;
                // Written blue first, to agree with the BGR flag set by init.
                d[0] = blue(v);
                d[1] = green(v);
                d[2] = red(v);
                if (out == 4)
                    d[3] = 0;
            }
        }
        if (status == 0)
            return ERR_BMP_OTHER;
        if (cb) {
            // The callback finds its row through bmp->bits. The base is put back afterwards,
            // because the next row and the final free depend on it.
            bmp->bits = row;
            cb(context, bmp, y);
            bmp->bits = base;
        }
        // Tested after the callback, so the last, perhaps partial, row is still delivered. Ending
        // early is not an error here.
        if (status == 2)
            break;
    }
    return ERR_BMP_OK;
}

void CleanupBmpFile(void* init_info) { free(init_info); }

bool BmpRowsWhole(const unsigned char* bytes, size_t size) {
    DaveRW stream;
    DaveRW* fp = DAVE_InitMemRW(&stream, const_cast<unsigned char*>(bytes), size);
    MyBitmap bmp = {};
    // A null palette makes init read past the colours without storing them. Init leaves the stream
    // at the first row, which the position taken below relies on.
    auto* c = fp ? static_cast<BmpReadContext*>(InitBmpFile(fp, &bmp, nullptr)) : nullptr;
    if (!c)
        return true;  // no BMP header: the reader refuses the file itself
    const long rows_at = fp->seek(fp, 0, DAVE_RW_SEEK_CUR);
    const uint64_t file_row = ((uint64_t)c->w * c->bpp + 31) / 32 * 4;
    const bool run_length = c->compression == kBiRle8 || c->compression == kBiRle4;
    // Run-length rows have no size known from the header, so they pass. Otherwise 2 rows of 5
    // pixels at 24 bits need 32 bytes after rows_at. The product fits 64 bits, as init has already
    // refused a row too long for a 32-bit pitch.
    const bool whole = rows_at >= 0 && (run_length || (uint64_t)c->h * file_row <= size - (size_t)rows_at);
    CleanupBmpFile(c);
    return whole;
}

int CheckBmpFile(DaveRW* fp) {
    uint8_t magic[2];
    // Leaves the stream two bytes further on; CheckBitmapType puts it back.
    return fp->read(fp, magic, 1, 2) == 2 && magic[0] == 'B' && magic[1] == 'M';
}

int SaveBmpFile(DaveRW* fp, MyBitmap* bmp, GalColor* pal) {
    const int depth = bmp->depth;
    const uint64_t w = bmp->w, h = bmp->h;
    if (!bmp->bits || !MyBitmapSidesOk(w, h))
        return ERR_BMP_ERROR_SOURCE;

    int out_bpp, colours;
    // Palette depths are written as they are, with 2, 16 or 256 colours; other depths become
    // 24-bit without a palette.
    if (depth == 1 || depth == 4 || depth == 8) {
        out_bpp = depth;
        colours = 1 << depth;
    } else {
        out_bpp = 24;
        colours = 0;
    }
    // The source row must hold the pixels read from it.
    const int in_bytes = depth == 15 || depth == 16 ? 2 : depth == 24 ? 3 : depth == 32 ? 4 : 1;
    // The bytes actually used in a source row: 5 pixels at depth 4 need (20 + 7) / 8 = 3. A
    // smaller pitch would make the copy read into the next row or past the buffer.
    const uint64_t need = depth <= 8 && colours ? (w * depth + 7) / 8 : w * in_bytes;
    if (bmp->pitch < need)
        return ERR_BMP_ERROR_SOURCE;

    const uint32_t row_size = (uint32_t)((w * out_bpp + 31) / 32 * 4);
    // The 14-byte and 40-byte headers plus four bytes per colour: 54 + 4 * 256 = 1078 for an 8-bit
    // picture.
    const uint32_t offset = 54 + 4 * colours;
    uint8_t header[54] = {'B', 'M'};
    PutLe32(header + 2, row_size * (uint32_t)h + offset);
    PutLe32(header + 10, offset);
    PutLe32(header + 14, 40);
    PutLe32(header + 18, (uint32_t)w);
    // A positive height declares bottom-up rows, which the row loop below must match.
    PutLe32(header + 22, (uint32_t)h);
    PutLe16(header + 26, 1);
    PutLe16(header + 28, (uint16_t)out_bpp);
    PutLe32(header + 34, row_size * (uint32_t)h);
    PutLe32(header + 46, (uint32_t)colours);
    PutLe32(header + 50, (uint32_t)colours);
    if (fp->write(fp, header, 1, 54) != 54)
        return ERR_BMP_FILEIO;

    for (int i = 0; i < colours; i++) {
        uint8_t e[4] = {0, 0, 0, 0};
        // Without a palette the entries stay black, except entry 1 of a 1-bit picture, which
        // becomes white so that the two values differ.
        if (pal) {
            const uint8_t* p = PaletteEntry(pal, i);
            e[0] = p[2];
            e[1] = p[1];
            e[2] = p[0];
        } else if (depth == 1 && i == 1) {
            e[0] = e[1] = e[2] = 255;
        }
        if (fp->write(fp, e, 1, 4) != 4)
            return ERR_BMP_FILEIO;
    }

    // Zeroed, so the padding at the end of each written row is 0; the row code never writes there
    // in the 24-bit case.
    uint8_t* line = static_cast<uint8_t*>(calloc(1, row_size));
    if (!line)
        return ERR_BMP_MEM;
    const unsigned order = bmp->flags & MYBMP_TYPE_MASK;
    const bool rgb_bytes = order == MYBMP_TYPE_RGB || order == MYBMP_TYPE_RGBA;
    int ret = ERR_BMP_OK;
    for (uint64_t i = 0; i < h; i++) {
        // Written bottom row first.
        const uint64_t y = (bmp->flags & MYBMP_FLOW_UP) ? i : h - 1 - i;
        // Rows held bottom-up in memory are already in file order; others are taken from the last
        // to the first.
        const BYTE* src = bmp->bits + y * bmp->pitch;
        if (colours) {
            memcpy(line, src, (size_t)need);
        } else {
            for (uint64_t x = 0; x < w; x++) {
                const BYTE* p = src + x * in_bytes;
                // Puts the first byte lowest whatever the host's byte order, so a pixel stored
                // blue first has red in bits 16 to 23.
                uint32_t v = 0;
                for (int k = 0; k < in_bytes; k++)
                    v |= (uint32_t)p[k] << (8 * k);
                uint8_t r = 0, g = 0, b = 0;
                if (depth == 15) {
                    // Moves the 5-bit channel to the top of the byte and sets the three low bits,
                    // which also covers bits of the neighbouring channel: 31 gives 255 and 0 gives
                    // 7.
                    r = (uint8_t)((v >> 7) | 7);
                    g = (uint8_t)((v >> 2) | 7);
                    b = (uint8_t)((v << 3) | 7);
                } else if (depth == 16) {
                    r = (uint8_t)((v >> 8) | 7);
                    // Green has six bits at this depth, so only two low bits are filled.
                    g = (uint8_t)((v >> 3) | 3);
                    b = (uint8_t)((v << 3) | 7);
                } else if (depth == 24 || depth == 32) {
                    r = (uint8_t)(v >> 16);
                    g = (uint8_t)(v >> 8);
                    b = (uint8_t)v;
                    // Pixels stored red first come out of the shifts with red and blue exchanged,
                    // and the file needs blue first.
                    if (rgb_bytes) {
                        const uint8_t t = r;
                        r = b;
                        b = t;
                    }
                }
                uint8_t* d = line + x * 3;
                d[0] = b;
                d[1] = g;
                d[2] = r;
            }
        }
        // A short write ends the loop but not the function, so the line buffer is still freed.
        if (fp->write(fp, line, 1, (int)row_size) != (int)row_size) {
            ret = ERR_BMP_FILEIO;
            break;
        }
    }
    free(line);
    return ret;
}
