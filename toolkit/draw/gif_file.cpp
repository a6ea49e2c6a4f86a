// GIF87a and GIF89a files: the first image, decoded into 8-bit rows with
// the colour table in use as the palette; interlacing and the transparent
// colour of a graphic control extension are honoured.

#include <cstdlib>
#include <cstring>

#include "image_file_internal.h"
#include "mybitmap.h"

namespace {

constexpr int kMaxLzwBits = 12;
constexpr int kLzwTableSize = 1 << kMaxLzwBits;  // 4096
constexpr int kLzwStackSize = 2 * kLzwTableSize;

struct GifReadContext {
    int screen_w, screen_h;
    uint8_t colours[256][3];
    int global_size;
    int background;
    int aspect;
    int transparent;  // -1: none
    int delay;
    int input_flag;
    int disposal;
    bool uses_global;
    int table_size;
    int image_w, image_h;
    bool interlace;
    bool zero_block_seen;  // a zero-length data block ended the image data
};

struct LzwDecoder {
    int min_code_size;
    int code_size;
    int clear_code, end_code;
    int max_code, max_code_size;  // next free code, code-size limit
    int first_code, old_code;
    bool fresh;
    uint16_t prefix[kLzwTableSize];
    uint8_t suffix[kLzwTableSize];
    uint8_t stack[kLzwStackSize];
    int sp;
    // Bit reader: the last two bytes of the previous data block, then the
    // current block; the tail leaves room for a code read past the end.
    uint8_t buf[2 + 255 + 8];
    int cur_bit, last_bit;
    bool done;
};

// Reads one data sub-block into buf: its length, or -1 when the file ends.
int ReadDataBlock(DaveRW* fp, uint8_t* buf, GifReadContext* gif) {
    const int count = DAVE_RWgetc(fp);
    if (count < 0)
        return -1;
    gif->zero_block_seen = count == 0;
    if (count > 0 && fp->read(fp, buf, 1, count) != count)
        return -1;
    return count;
}

// Skips data sub-blocks up to and including the zero-length one: false when
// the file ends first.
bool SkipSubBlocks(DaveRW* fp) {
    uint8_t skip[255];
    for (;;) {
        const int count = DAVE_RWgetc(fp);
        if (count < 0)
            return false;
        if (count == 0)
            return true;
        if (fp->read(fp, skip, 1, count) != count)
            return false;
    }
}

int GifGetCode(DaveRW* fp, int code_size, LzwDecoder* d, GifReadContext* gif) {
    if (d->cur_bit + code_size >= d->last_bit) {
        // Short sub-blocks (down to one byte) may hold less than a code:
        // blocks are read until the code is whole or the data has ended.
        while (d->cur_bit + code_size >= d->last_bit && !d->done) {
            d->buf[0] = d->last_bit >= 16 ? d->buf[d->last_bit / 8 - 2] : 0;
            d->buf[1] = d->last_bit >= 16 ? d->buf[d->last_bit / 8 - 1] : 0;
            // A zero-length block ends the data, and so does the end of the
            // file, after whatever part of a block it still held.
            int count = DAVE_RWgetc(fp);
            gif->zero_block_seen = count == 0;
            if (count > 0) {
                const int got = fp->read(fp, d->buf + 2, 1, count);
                d->done = got < count;
                count = got;
            } else {
                d->done = true;
                count = 0;
            }
            d->cur_bit = d->cur_bit - d->last_bit + 16;
            d->last_bit = (2 + count) * 8;
        }
        if (d->cur_bit + code_size > d->last_bit)
            return -1;
    }
    // Least significant bit first; a code of up to 12 bits spans at most
    // three bytes, which the buffer's tail always holds.
    const uint8_t* p = d->buf + d->cur_bit / 8;
    const uint32_t window = (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16;
    const int code = (int)((window >> (d->cur_bit % 8)) & ((1u << code_size) - 1));
    d->cur_bit += code_size;
    return code;
}

void ResetLzwTable(LzwDecoder* d) {
    d->code_size = d->min_code_size + 1;
    d->max_code_size = 2 * d->clear_code;
    d->max_code = d->clear_code + 2;
    memset(d->prefix, 0, sizeof d->prefix);
    memset(d->suffix, 0, sizeof d->suffix);
    for (int i = 0; i < d->clear_code; i++)
        d->suffix[i] = (uint8_t)i;
    d->sp = 0;
}

bool InitLzw(LzwDecoder* d, int min_code_size) {
    // Codes are at most 12 bits.
    if (min_code_size > kMaxLzwBits - 1)
        return false;
    d->min_code_size = min_code_size;
    d->clear_code = 1 << min_code_size;
    d->end_code = d->clear_code + 1;
    ResetLzwTable(d);
    d->cur_bit = d->last_bit = 0;
    d->done = false;
    d->fresh = true;
    return true;
}

// Skips what is left of the image data after the end code.
void DrainImageData(DaveRW* fp, GifReadContext* gif) {
    uint8_t skip[255];
    if (gif->zero_block_seen)
        return;
    while (ReadDataBlock(fp, skip, gif) > 0) {
    }
}

// The first code after a clear code starts a string of its own: it must be
// a plain index.
int FirstCode(DaveRW* fp, LzwDecoder* d, GifReadContext* gif) {
    int code;
    do
        code = GifGetCode(fp, d->code_size, d, gif);
    while (code == d->clear_code);
    if (code < 0)
        return code;
    if (code == d->end_code) {
        DrainImageData(fp, gif);
        return -2;
    }
    if (code > d->end_code)
        return -1;
    d->first_code = d->old_code = code;
    return code;
}

// The next colour index, -1 for corrupt or missing data, -2 at the end code.
int GifLzwReadByte(DaveRW* fp, LzwDecoder* d, GifReadContext* gif) {
    if (d->fresh) {
        d->fresh = false;
        return FirstCode(fp, d, gif);
    }
    if (d->sp > 0)
        return d->stack[--d->sp];

    int code = GifGetCode(fp, d->code_size, d, gif);
    if (code < 0)
        return code;
    if (code == d->clear_code) {
        ResetLzwTable(d);
        return FirstCode(fp, d, gif);
    }
    if (code == d->end_code) {
        DrainImageData(fp, gif);
        return -2;
    }
    const int in_code = code;
    if (code >= d->max_code) {
        // The previous string plus its own first index.
        d->stack[d->sp++] = (uint8_t)d->first_code;
        code = d->old_code;
    }
    while (code >= d->clear_code) {
        if (d->sp >= kLzwStackSize || d->prefix[code] == code)
            return -1;
        d->stack[d->sp++] = d->suffix[code];
        code = d->prefix[code];
    }
    if (d->sp >= kLzwStackSize)
        return -1;
    d->first_code = d->suffix[code];
    d->stack[d->sp++] = (uint8_t)d->first_code;
    if (d->max_code < kLzwTableSize) {
        d->prefix[d->max_code] = (uint16_t)d->old_code;
        d->suffix[d->max_code] = (uint8_t)d->first_code;
        d->max_code++;
        if (d->max_code >= d->max_code_size && d->max_code_size < kLzwTableSize) {
            d->max_code_size *= 2;
            d->code_size++;
        }
    }
    d->old_code = in_code;
    return d->stack[--d->sp];
}

// 1 when the image is complete or its data ended, 0 when it cannot start.
int GifReadImage(DaveRW* fp, MyBitmap* bmp, CB_ONE_SCANLINE cb, void* context,
                 GifReadContext* gif) {
    const int min_code_size = DAVE_RWgetc(fp);
    if (min_code_size < 0)
        return 0;
    auto* d = static_cast<LzwDecoder*>(calloc(1, sizeof(LzwDecoder)));
    if (!d)
        return 0;
    if (!InitLzw(d, min_code_size)) {
        free(d);
        return 0;
    }
    const int width = gif->image_w, height = gif->image_h;
    const bool one_row = bmp->flags & MYBMP_LOAD_ALLOCATE_ONE;
    BYTE* const base = bmp->bits;
    int x = 0, y = 0, pass = 0;
    static const int kStep[] = {8, 8, 4, 2};
    static const int kStart[] = {0, 4, 2, 1};
    while (y < height) {
        const int v = GifLzwReadByte(fp, d, gif);
        if (v < 0)
            break;
        BYTE* row = one_row ? base : base + (size_t)y * bmp->pitch;
        row[x] = (BYTE)v;
        if (++x < width)
            continue;
        x = 0;
        if (cb)
            cb(context, bmp, y);
        if (!gif->interlace) {
            y++;
            continue;
        }
        y += kStep[pass];
        while (y >= height && pass < 3) {
            pass++;
            y = kStart[pass];
        }
        if (y >= height)
            break;
    }
    free(d);
    return 1;
}

bool ReadColourTable(DaveRW* fp, GifReadContext* gif, int size) {
    return fp->read(fp, gif->colours, 3, size) == size;
}

}  // namespace

void* InitGifFile(DaveRW* fp, MyBitmap* bmp, GalColor* pal) {
    uint8_t sig[6];
    if (fp->read(fp, sig, 1, 6) != 6 || memcmp(sig, "GIF", 3) != 0 ||
        (memcmp(sig + 3, "87a", 3) != 0 && memcmp(sig + 3, "89a", 3) != 0))
        return nullptr;
    auto* gif = static_cast<GifReadContext*>(calloc(1, sizeof(GifReadContext)));
    if (!gif)
        return nullptr;
    gif->transparent = -1;
    gif->delay = -1;
    gif->input_flag = -1;

    uint8_t sd[7];
    if (fp->read(fp, sd, 1, 7) != 7)
        goto fail;
    gif->screen_w = sd[0] | sd[1] << 8;
    gif->screen_h = sd[2] | sd[3] << 8;
    gif->global_size = 2 << (sd[4] & 7);
    gif->background = sd[5];
    gif->aspect = sd[6];
    // A file without any colour table gets a grey ramp over its table size.
    for (int i = 0; i < 256; i++) {
        const int grey = i >= gif->global_size - 1 ? 255 : i * 255 / (gif->global_size - 1);
        gif->colours[i][0] = gif->colours[i][1] = gif->colours[i][2] = (uint8_t)grey;
    }
    if ((sd[4] & 0x80) && !ReadColourTable(fp, gif, gif->global_size))
        goto fail;
    gif->uses_global = true;
    gif->table_size = gif->global_size;

    for (;;) {
        const int c = DAVE_RWgetc(fp);
        if (c < 0 || c == 0x3B)
            goto fail;
        if (c == 0x21) {
            const int label = DAVE_RWgetc(fp);
            if (label < 0)
                goto fail;
            if (label == 0xF9) {
                uint8_t block[255];
                const int count = DAVE_RWgetc(fp);
                if (count < 0 || (count > 0 && fp->read(fp, block, 1, count) != count))
                    goto fail;
                if (count >= 4) {
                    gif->disposal = (block[0] >> 2) & 7;
                    gif->input_flag = (block[0] >> 1) & 1;
                    gif->delay = block[1] | block[2] << 8;
                    if (block[0] & 1)
                        gif->transparent = block[3];
                }
                if (count == 0)
                    continue;
            }
            // Extensions are skipped by their sub-block lengths.
            if (!SkipSubBlocks(fp))
                goto fail;
            continue;
        }
        if (c != 0x2C)
            continue;

        uint8_t id[9];
        if (fp->read(fp, id, 1, 9) != 9)
            goto fail;
        gif->image_w = id[4] | id[5] << 8;
        gif->image_h = id[6] | id[7] << 8;
        gif->interlace = id[8] & 0x40;
        if (gif->image_w == 0 || gif->image_h == 0)
            goto fail;
        if (id[8] & 0x80) {
            gif->uses_global = false;
            gif->table_size = 1 << ((id[8] & 7) + 1);
            memset(gif->colours, 0, sizeof gif->colours);
            if (!ReadColourTable(fp, gif, gif->table_size))
                goto fail;
        }
        for (int i = 0; pal && i < gif->table_size; i++)
            SetPaletteEntry(pal, i, gif->colours[i][0], gif->colours[i][1], gif->colours[i][2]);
        bmp->w = (DWORD)gif->image_w;
        bmp->h = (DWORD)gif->image_h;
        bmp->frames = 1;
        bmp->depth = 8;
        bmp->pitch = CalcMyBitmapPitch(8, bmp->w, nullptr);
        bmp->flags |= MYBMP_FLOW_DOWN;
        if (gif->transparent >= 0) {
            bmp->flags |= MYBMP_TRANSPARENT;
            bmp->transparent = (DWORD)gif->transparent;
        }
        return gif;
    }
fail:
    free(gif);
    return nullptr;
}

int LoadGifFile(DaveRW* fp, void* init_info, MyBitmap* bmp, CB_ONE_SCANLINE cb,
                void* context) {
    auto* gif = static_cast<GifReadContext*>(init_info);
    return GifReadImage(fp, bmp, cb, context, gif) ? ERR_BMP_OK : ERR_BMP_LOAD;
}

void CleanupGifFile(void* init_info) { free(init_info); }

int CheckGifFile(DaveRW* fp) {
    uint8_t sig[6];
    return fp->read(fp, sig, 1, 6) == 6 && memcmp(sig, "GIF", 3) == 0 &&
           (memcmp(sig + 3, "87a", 3) == 0 || memcmp(sig + 3, "89a", 3) == 0);
}
