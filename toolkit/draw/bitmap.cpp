// Bitmaps: creation over empty or given memory, loading image files and
// memory images into a DC's pixel format, zooming, cutting out, pixel access
// and saving.
#include "bitmap.h"
#include "bitmap_runs.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "dave_rw.h"
#include "dc.h"
#include "gal.h"
#include "mybitmap.h"
#include "platform/host_tools.h"
#include "toolkit/draw/bitmap_internal.h"

// Makes, loads, scales, cuts and edits Bitmaps, with pixel sizes taken from the DC or from the
// source picture. BitmapDCFormat gives the DC's format, or null for a dead handle or a DC without
// a surface. Files and memory images are read through a DaveRW by LoadBitmapEx, which expands each
// row as it decodes. bmOwned and BMP_TYPE_ALPHA_MASK record what a Bitmap has to free, and
// UnloadBitmap goes by them. Copies, zooms and cuts are built in a local record and stored in dst
// only on success; what dst held before is not freed.
const GalPixelFormat* BitmapDCFormat(HDC hdc) {
    if (hdc == HDC_SCREEN) return ScreenPixelFormat();
    if (!IsLiveDC(hdc)) return nullptr;
    const DeviceContext* dc = DCRecord(hdc);
    return dc->surface ? dc->surface->format : nullptr;
}

namespace {

// Reads byte by byte with the lowest byte first, so 3-byte pixels and unaligned addresses work:
// the bytes 34 12 with bpp 2 give 0x1234.
uint32_t LoadPixel(const uint8_t* p, int bpp) {
    uint32_t v = 0;
    for (int i = bpp - 1; i >= 0; --i) v = v << 8 | p[i];
    return v;
}

// The inverse of LoadPixel; bits of v above bpp bytes are dropped.
void StorePixel(uint8_t* p, int bpp, uint32_t v) {
    for (int i = 0; i < bpp; ++i, v >>= 8) p[i] = uint8_t(v);
}

// A new buffer of size bytes owned by the Bitmap.
bool AllocBits(Bitmap* bmp, size_t size) {
    // A size of 0 counts as a failure. The ownership flag is set only once there is a buffer, and
    // a buffer already in bmBits is replaced without being freed.
    bmp->bmBits = size ? static_cast<uint8_t*>(std::calloc(1, size)) : nullptr;
    if (!bmp->bmBits) return false;
    bmp->bmOwned |= BMP_OWNS_BITS;
    return true;
}

// dst takes src's record (a new size) but none of src's buffers.
void TakeRecord(Bitmap* dst, const Bitmap& src, uint32_t w, uint32_t h) {
    *dst = src;
    dst->bmWidth = w;
    dst->bmHeight = h;
    dst->bmBits = nullptr;
    dst->bmReserved = nullptr;
    dst->bmReserved1 = 0;
    // With nothing marked as owned, UnloadBitmap can be called on a half-built dst without freeing
    // src's buffers. bmPitch is still src's; callers that change the width set their own.
    dst->bmOwned = 0;
    // An alpha format src owns stays src's; the new Bitmap gets its own copy.
    if (src.bmType & BMP_TYPE_ALPHA_MASK) {
        // Without the mask flag the pointer copied from src stays: it is borrowed and not freed
        // through either Bitmap.
        dst->bmAlphaPixelFormat = nullptr;
        dst->bmType &= uint8_t(~(BMP_TYPE_ALPHA | BMP_TYPE_ALPHA_MASK));
    }
}

// True also means there was nothing to copy. The type bits that TakeRecord cleared come back only
// after the allocation, so a failure leaves no flag claiming a format to free.
bool CopyAlphaFormat(Bitmap* dst, const Bitmap& src) {
    if (!(src.bmType & BMP_TYPE_ALPHA_MASK) || !src.bmAlphaPixelFormat) return true;
    const GalPixelFormat* f = src.bmAlphaPixelFormat;
    dst->bmAlphaPixelFormat = AllocGalPixelFormat(f->BitsPerPixel, f->Rmask, f->Gmask, f->Bmask, f->Amask);
    if (!dst->bmAlphaPixelFormat) return false;
    dst->bmType |= uint8_t(src.bmType & (BMP_TYPE_ALPHA | BMP_TYPE_ALPHA_MASK));
    return true;
}

// Handed through LoadMyBitmapSL to ExpandOneRow as its context, and read afterwards by
// ClearRowsNotWritten.
struct LoadRows {
    HDC hdc;
    Bitmap* bmp;
    const GalColor* pal;
    std::vector<bool> written;  // the rows the file gave
};

// Called for a decoded row: my_bmp->bits holds that one row and y says where it belongs. Rows
// outside the picture are ignored, and a row whose conversion fails stays unmarked, so it is
// cleared later.
void ExpandOneRow(void* context, MyBitmap* my_bmp, int y) {
    auto* c = static_cast<LoadRows*>(context);
    if (y < 0 || uint32_t(y) >= c->bmp->bmHeight || !my_bmp->bits) return;
    if (ExpandMyBitmapRows(c->hdc, c->bmp, my_bmp, my_bmp->bits, 1,
                           c->bmp->bmBits + size_t(y) * c->bmp->bmPitch, 0, c->pal) == ERR_BMP_OK)
        c->written[size_t(y)] = true;
}

// Rows a file did not give (cut short, or skipped by its encoding) are
// zero, as in a buffer cleared first.
void ClearRowsNotWritten(const LoadRows& rows) {
    for (size_t y = 0; y < rows.written.size(); ++y)
        if (!rows.written[y]) std::memset(rows.bmp->bmBits + y * rows.bmp->bmPitch, 0, rows.bmp->bmPitch);
}

}  // namespace

// Given bits stay the caller's and are not marked as owned; without bits a zeroed buffer is
// allocated that UnloadBitmap frees. On failure *bmp is left as it was.
BOOL InitBitmap(HDC hdc, uint32_t w, uint32_t h, uint32_t pitch, uint8_t* bits, Bitmap* bmp) {
    const GalPixelFormat* f = BitmapDCFormat(hdc);
    if (!bmp || !f || !w || !h || w > BITMAP_MAX_SIDE || h > BITMAP_MAX_SIDE) return FALSE;
    uint32_t owned = 0;
    if (bits) {
        // The smallest pitch that holds a row. With w 100 and 2 bytes per pixel it is 200: a given
        // pitch of 0 becomes 200, 150 is refused and 256 is kept.
        const uint32_t row = w * f->BytesPerPixel;
        if (!pitch)
            pitch = row;
        else if (pitch < row)
            return FALSE;
    } else {
        const size_t size = BitmapPitchAndSize(f, &pitch, w, h);
        bits = size ? static_cast<uint8_t*>(std::calloc(1, size)) : nullptr;
        if (!bits) return FALSE;
        owned = BMP_OWNS_BITS;
    }
    *bmp = Bitmap{};
    bmp->bmBits = bits;
    bmp->bmPitch = pitch;
    bmp->bmOwned = owned;
    bmp->bmWidth = w;
    bmp->bmHeight = h;
    bmp->bmBitsPerPixel = f->BitsPerPixel;
    bmp->bmBytesPerPixel = f->BytesPerPixel;
    return TRUE;
}

// Converts raw pixels to a 32-bit Bitmap with its own buffer. The source's pixel size is not
// passed but worked out from size, w and h.
BOOL InitBitmapFromMem(HDC hdc, uint32_t w, uint32_t h, uint32_t size, const void* data, Bitmap* bmp) {
    if (!w || !h || !size || !bmp) {
        std::printf("######## return 1\n");
        return FALSE;
    }
    if (!data) {
        std::printf("######## return 2\n");
        return FALSE;
    }
    // With w 10, h 10 and size 320 a row is 32 bytes and a pixel 3. The 2 bytes left over are
    // padding, skipped because each row's start is computed from row. The zero checks above must
    // come first, for these divisions.
    const uint32_t row = size / h;
    const uint32_t spp = row / w;
    // Rows that do not divide evenly, pixels of other than 2 to 4 bytes, and
    // pictures over the size cap have no conversion.
    if (size % h || spp < 2 || spp > 4 || w > BITMAP_MAX_SIDE || h > BITMAP_MAX_SIDE) {
        std::printf("######## return 3\n");
        return FALSE;
    }
    const GalPixelFormat* f = BitmapDCFormat(hdc);
    *bmp = Bitmap{};
    bmp->bmBitsPerPixel = 32;
    bmp->bmBytesPerPixel = 4;
    bmp->bmPitch = 4 * w;
    bmp->bmWidth = w;
    bmp->bmHeight = h;
    if (!AllocBits(bmp, size_t(bmp->bmPitch) * h)) {
        std::printf("######## return 4\n");
        return FALSE;
    }
    const auto* src = static_cast<const uint8_t*>(data);
    for (uint32_t y = 0; y < h; ++y) {
        const uint8_t* s = src + size_t(y) * row;
        auto* d = bmp->bmBits + size_t(y) * bmp->bmPitch;
        for (uint32_t x = 0; x < w; ++x, s += spp, d += 4) {
            const uint32_t v = LoadPixel(s, int(spp));
            uint32_t pixel;
            // Four-byte pixels are taken over as they are, without regard to the DC's format.
            if (spp == 4) {
                pixel = v;
            } else if (spp == 2) {
                // Takes 5 bits per channel, red highest, moves them to the top of a byte and fills
                // the low 3 bits with ones. 0x7C00 gives red 255 and green and blue 7, so black
                // comes out as 7, 7, 7.
                pixel = GalRGBA2Pixel(f, uint8_t((v >> 7) | 7), uint8_t((v >> 2) | 7), uint8_t((v << 3) | 7), 255);
            } else {
                // Blue is the first byte in memory and red the third.
                pixel = GalRGBA2Pixel(f, uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v), 255);
            }
            StorePixel(d, 4, pixel);
        }
    }
    return TRUE;
}

BOOL InitBitmapPixelFormat(HDC hdc, Bitmap* bmp) {
    const GalPixelFormat* f = BitmapDCFormat(hdc);
    if (!bmp || !f) return FALSE;
    bmp->bmBitsPerPixel = f->BitsPerPixel;
    bmp->bmBytesPerPixel = f->BytesPerPixel;
    // The old format goes first, while its flag still tells whether it was the Bitmap's own.
    // BMP_TYPE_ALPHA is left alone and decides what follows.
    DeleteBitmapAlphaPixel(bmp);
    if (!(bmp->bmType & BMP_TYPE_ALPHA)) {
        bmp->bmAlphaPixelFormat = nullptr;
        return TRUE;
    }
    if (f->BitsPerPixel <= 8) {
        // Borrowed from the DC: BMP_TYPE_ALPHA_MASK stays clear, so DeleteBitmapAlphaPixel will
        // not free it.
        bmp->bmAlphaPixelFormat = const_cast<GalPixelFormat*>(f);
        return TRUE;
    }
    bmp->bmAlphaPixelFormat = MakeBitmapAlphaFormat(f);
    if (!bmp->bmAlphaPixelFormat) return FALSE;
    // Marks the format as the Bitmap's own, to be freed with it.
    bmp->bmType |= BMP_TYPE_ALPHA_MASK;
    return TRUE;
}

BOOL CopyBitmap(Bitmap* dst, const Bitmap* src) {
    if (!dst || !src || !src->bmBits || dst == src) return FALSE;
    Bitmap copy;
    TakeRecord(&copy, *src, src->bmWidth, src->bmHeight);
    const size_t size = size_t(src->bmPitch) * src->bmHeight;
    if (!AllocBits(&copy, size)) return FALSE;
    // Packed runs cannot be copied as bytes of pitch times height, so each row is unpacked; the
    // copy is plain pixels and can be written to.
    if (IsPixelRuns(src->bmBits))
        for (uint32_t y = 0; y < src->bmHeight; ++y)
            ReadPixelRunsRow(src->bmBits, y, 0, src->bmWidth, copy.bmBits + size_t(y) * copy.bmPitch);
    else
        std::memcpy(copy.bmBits, src->bmBits, size);
    if (!CopyAlphaFormat(&copy, *src)) {
        UnloadBitmap(&copy);
        return FALSE;
    }
    *dst = copy;
    return TRUE;
}

// The flag, not the pointer, tells whether the format is owned. Clearing both makes a second call
// do nothing.
void DeleteBitmapAlphaPixel(Bitmap* bmp) {
    if (!bmp) return;
    if (!(bmp->bmType & BMP_TYPE_ALPHA_MASK)) return;
    FreeGalPixelFormat(bmp->bmAlphaPixelFormat);
    bmp->bmAlphaPixelFormat = nullptr;
    bmp->bmType &= uint8_t(~BMP_TYPE_ALPHA_MASK);
}

// Frees what the record owns and leaves its size and pixel depth in place. Pointers and ownership
// are cleared, so a second call frees nothing.
void UnloadBitmap(Bitmap* bmp) {
    if (!bmp) return;
    DeleteBitmapAlphaPixel(bmp);
    // Runs belong to the store that packed them.
    if ((bmp->bmOwned & BMP_OWNS_BITS) && !IsPixelRuns(bmp->bmBits)) std::free(bmp->bmBits);
    if (bmp->bmOwned & BMP_OWNS_RESERVED) std::free(bmp->bmReserved);
    bmp->bmBits = nullptr;
    bmp->bmReserved = nullptr;
    bmp->bmOwned = 0;
}

// Starts the decoder, which fills my and the palette, sets up bmp to match, then lets ExpandOneRow
// store rows as they arrive. The decoder is cleaned up on every path once it has started.
int LoadBitmapEx(HDC hdc, Bitmap* bmp, DaveRW* area, const char* ext) {
    if (!bmp || !area) return ERR_BMP_ERROR_SOURCE;
    GalColor pal[256] = {};
    MyBitmap my{};
    MyBitmapSLContext* ctx = InitMyBitmapSL(area, ext, &my, pal);
    if (!ctx) return ERR_BMP_IMAGE_TYPE;
    // Each row is written once, as it decodes: the buffer is not cleared first.
    int result = PrepareBitmapForMyBitmap(hdc, &my, bmp, pal, true, true);
    if (result == ERR_BMP_OK) {
        LoadRows rows{hdc, bmp, pal, {}};
        try {
            // Allocated before decoding, and a failure is caught here so that the decoder and the
            // new pixels are released instead of being left behind by the exception.
            rows.written.resize(bmp->bmHeight);
        } catch (const std::bad_alloc&) {
            CleanupMyBitmapSL(&my, ctx);
            UnloadBitmap(bmp);
            return ERR_BMP_MEM;
        }
        result = LoadMyBitmapSL(area, ctx, &my, ExpandOneRow, &rows);
        // Done even when decoding failed, because bmp keeps its buffer then and its missing rows
        // would hold whatever the memory held before.
        ClearRowsNotWritten(rows);
        if (result == ERR_BMP_OK) NoteOpaqueAlpha(bmp);
    }
    CleanupMyBitmapSL(&my, ctx);
    return result;
}

namespace {
// 16 MiB, that is 16 * 1048576 = 16777216 bytes.
constexpr size_t kWholeFileLimit = size_t{16} << 20;
}  // namespace

// The text after the last dot is passed on as the image type; a name without a dot is refused
// before the file is opened.
int LoadBitmapFromFile(HDC hdc, Bitmap* bmp, const char* file_name) {
    if (!bmp || !file_name) return ERR_BMP_ERROR_SOURCE;
    const char* dot = std::strrchr(file_name, '.');
    if (!dot) return ERR_BMP_UNKNOWN_TYPE;
    // Read whole and decoded from memory: one read instead of a stream's
    // set-up and its reads, for pictures read by the hundred. A file past
    // the limit is streamed.
    FileBytes bytes;
    if (!ReadRegularFile(file_name, kWholeFileLimit, &bytes, nullptr)) return ERR_BMP_FILEIO;
    if (bytes.Whole()) {
        DaveRW memory;
        // bytes must outlive the decoding, since the stream is set up over its buffer; it is
        // released on return.
        return LoadBitmapEx(hdc, bmp, DAVE_InitMemRW(&memory, bytes.data.get(), bytes.size), dot + 1);
    }
    FILE* fp = OpenRegularFile(file_name, false, nullptr);
    if (!fp) return ERR_BMP_FILEIO;
    DaveRW* area = DAVE_RWFromFP(fp, 1);
    if (!area) {
        // Without a stream over it, fp is still to be closed here; on the normal path only
        // area->close is called.
        std::fclose(fp);
        return ERR_BMP_FILEIO;
    }
    const int result = LoadBitmapEx(hdc, bmp, area, dot + 1);
    area->close(area);
    return result;
}

int LoadBitmapFromMem(HDC hdc, Bitmap* bmp, const void* mem, size_t size, const char* ext) {
    if (!bmp) return ERR_BMP_ERROR_SOURCE;
    DaveRW* area = DAVE_RWFromMem(const_cast<void*>(mem), size);
    if (!area) return ERR_BMP_MEM;
    const int result = LoadBitmapEx(hdc, bmp, area, ext);
    area->close(area);
    return result;
}

// Scales src into a new buffer of w by h pixels, keeping its pixel depth. dst must be another
// record than src.
int ZoomBitmapFromBmp(HDC hdc, Bitmap* dst, const Bitmap* src, uint32_t w, uint32_t h) {
    if (!dst || !src || !src->bmBits || !w || !h || dst == src) return ERR_BMP_ERROR_SOURCE;
    const GalPixelFormat* f = BitmapDCFormat(hdc);
    Bitmap out;
    TakeRecord(&out, *src, w, h);
    // The pitch follows the source's pixels, which may not be in the DC's format.
    GalPixelFormat row_format{};
    row_format.BitsPerPixel = src->bmBitsPerPixel;
    row_format.BytesPerPixel = src->bmBytesPerPixel;
    const size_t size = BitmapPitchAndSize(f && f->BytesPerPixel == src->bmBytesPerPixel ? f : &row_format,
                                           &out.bmPitch, w, h);
    // Any of the three steps may fail. TakeRecord left nothing owned, so UnloadBitmap frees just
    // what had been made by then.
    if (!size || !AllocBits(&out, size) || !CopyAlphaFormat(&out, *src)) {
        UnloadBitmap(&out);
        return ERR_BMP_MEM;
    }
    ScaleBitmap(&out, src);
    *dst = out;
    return ERR_BMP_OK;
}

// Decodes the image at its own size into tmp, then scales it to w by h, either into a new buffer
// or, with allocate false, into the one dst already has.
int ZoomBitmapFromMem(HDC hdc, Bitmap* dst, const void* mem, size_t size, const char* ext,
                      uint32_t w, uint32_t h, BOOL allocate, uint32_t* out_w, uint32_t* out_h) {
    if (!dst || !w || !h || w > BITMAP_MAX_SIDE || h > BITMAP_MAX_SIDE) return ERR_BMP_ERROR_SOURCE;
    DaveRW* area = DAVE_RWFromMem(const_cast<void*>(mem), size);
    if (!area) return ERR_BMP_MEM;
    Bitmap tmp{};
    int result = LoadBitmapEx(hdc, &tmp, area, ext);
    area->close(area);
    if (result != ERR_BMP_OK) {
        // A failed decode can leave pixels in tmp, so it is unloaded here as well.
        UnloadBitmap(&tmp);
        return result;
    }
    // The image's own size, before scaling; it is set even if a later step fails.
    if (out_w) *out_w = tmp.bmWidth;
    if (out_h) *out_h = tmp.bmHeight;
    GalPixelFormat row_format{};
    row_format.BitsPerPixel = tmp.bmBitsPerPixel;
    row_format.BytesPerPixel = tmp.bmBytesPerPixel;
    uint32_t pitch = 0;
    const size_t bytes = BitmapPitchAndSize(&row_format, &pitch, w, h);
    Bitmap out = tmp;
    out.bmWidth = w;
    out.bmHeight = h;
    out.bmPitch = pitch;
    // out began as a plain copy of tmp, whose reserved buffer, if owned, is freed with tmp.
    out.bmReserved = nullptr;
    if (allocate) {
        out.bmOwned = 0;
        if (!AllocBits(&out, bytes)) {
            UnloadBitmap(&tmp);
            return ERR_BMP_MEM;
        }
    } else {
        // The caller's buffer, which must hold the new size.
        out.bmBits = dst->bmBits;
        // Whoever owned dst's pixels still does. The reserved flag is dropped because that pointer
        // was cleared.
        out.bmOwned = dst->bmOwned & BMP_OWNS_BITS;
        if (!out.bmBits) {
            UnloadBitmap(&tmp);
            return ERR_BMP_ERROR_SOURCE;
        }
    }
    ScaleBitmap(&out, &tmp);
    // The alpha format moves to the destination with the record.
    tmp.bmType &= uint8_t(~BMP_TYPE_ALPHA_MASK);
    UnloadBitmap(&tmp);
    *dst = out;
    return result;
}

int LoadBitmapPartFromBitmap(HDC, Bitmap* dst, int x, int y, uint32_t w, uint32_t h, Bitmap src) {
    // The sums are made in 64 bits. With x 10 and w 4294967295, a 32-bit sum would wrap to 9 and
    // pass for a picture 100 wide.
    if (!dst || !src.bmBits || !w || !h || x < 0 || y < 0 || uint32_t(x) >= src.bmWidth ||
        uint32_t(y) >= src.bmHeight || uint64_t(x) + w > src.bmWidth || uint64_t(y) + h > src.bmHeight)
        return ERR_BMP_ERROR_SOURCE;
    Bitmap out;
    TakeRecord(&out, src, w, h);
    GalPixelFormat row_format{};
    row_format.BitsPerPixel = src.bmBitsPerPixel;
    row_format.BytesPerPixel = src.bmBytesPerPixel;
    const size_t size = BitmapPitchAndSize(&row_format, &out.bmPitch, w, h);
    if (!AllocBits(&out, size) || !CopyAlphaFormat(&out, src)) {
        UnloadBitmap(&out);
        return ERR_BMP_MEM;
    }
    // Row y + i of the source becomes row i of the part: with y 5 and h 3, rows 5 to 7 become 0 to
    // 2.
    for (uint32_t i = 0; i < h; ++i)
        ReadBitmapRow(&src, uint32_t(y) + i, uint32_t(x), w, out.bmBits + size_t(i) * out.bmPitch);
    *dst = out;
    return ERR_BMP_OK;
}

int SaveBitmapToFile(HDC hdc, Bitmap* bmp, const char* file_name) {
    if (!bmp || !bmp->bmBits) return ERR_BMP_ERROR_SOURCE;
    MyBitmap my{};
    my.flags = 0;
    my.frames = 1;
    my.depth = bmp->bmBitsPerPixel;
    my.w = bmp->bmWidth;
    my.h = bmp->bmHeight;
    my.pitch = bmp->bmPitch;
    my.size = bmp->bmPitch * bmp->bmHeight;
    // Taken through BitmapPixels instead of bmBits, since a picture kept as runs has no plain rows
    // to save.
    my.bits = BitmapPixels(bmp);
    if (!my.bits) return ERR_BMP_MEM;
    GalColor pal[256] = {};
    const GalPixelFormat* f = BitmapDCFormat(hdc);
    if (f && f->palette && f->palette->colors && (f->BitsPerPixel == 4 || f->BitsPerPixel == 8)) {
        const int n = f->BitsPerPixel == 4 ? 16 : 256;
        // The palette is the DC's, not the Bitmap's. At most ncolors entries are copied; with 16
        // colours on an 8-bit DC the other 240 stay zero.
        std::memcpy(pal, f->palette->colors, sizeof(GalColor) * size_t(n < f->palette->ncolors ? n : f->palette->ncolors));
    }
    return SaveMyBitmapToFile(&my, pal, file_name);
}

// Returns 0 for a point outside the picture too, so the result alone does not tell that from a
// pixel of value 0.
uint32_t GetPixelInBitmap(const Bitmap* bmp, int x, int y) {
    if (!bmp || !bmp->bmBits || x < 0 || y < 0 || uint32_t(x) >= bmp->bmWidth ||
        uint32_t(y) >= bmp->bmHeight || bmp->bmBytesPerPixel < 1 || bmp->bmBytesPerPixel > 4)
        return 0;
    if (IsPixelRuns(bmp->bmBits)) return PixelRunsValueAt(bmp->bmBits, uint32_t(x), uint32_t(y));
    // With a pitch of 400 and 4 bytes per pixel, the point (3, 2) is at byte 2 * 400 + 3 * 4 =
    // 812.
    return LoadPixel(bmp->bmBits + size_t(y) * bmp->bmPitch + size_t(x) * bmp->bmBytesPerPixel,
                     bmp->bmBytesPerPixel);
}

BOOL SetPixelInBitmap(Bitmap* bmp, int x, int y, uint32_t pixel) {
    // A picture kept as runs is the resource store's, shared and not written.
    if (!bmp || !bmp->bmBits || IsPixelRuns(bmp->bmBits) || x < 0 || y < 0 || uint32_t(x) >= bmp->bmWidth ||
        uint32_t(y) >= bmp->bmHeight || bmp->bmBytesPerPixel < 1 || bmp->bmBytesPerPixel > 4)
        return FALSE;
    // Writes only the pixel's own bytes; higher bits of the value are lost.
    StorePixel(bmp->bmBits + size_t(y) * bmp->bmPitch + size_t(x) * bmp->bmBytesPerPixel,
               bmp->bmBytesPerPixel, pixel);
    return TRUE;
}

// Both values are raw pixels in the DC's format and must match exactly. On 2-byte pixels an
// old_pixel with bits set above the low 16 matches nothing.
void ReplaceBitmapColor(HDC hdc, Bitmap* bmp, uint32_t old_pixel, uint32_t new_pixel) {
    const GalPixelFormat* f = BitmapDCFormat(hdc);
    if (!bmp || !bmp->bmBits || IsPixelRuns(bmp->bmBits) || !f) return;
    // The DC's pixel size, but never past the Bitmap's own rows.
    const int bpp = f->BytesPerPixel;
    // A Bitmap with smaller pixels than the DC's is left unchanged: 100 pixels at 4 bytes need
    // 400, more than a pitch of 200.
    if (bpp < 1 || bpp > 4 || uint64_t(bmp->bmWidth) * bpp > bmp->bmPitch) return;
    for (uint32_t y = 0; y < bmp->bmHeight; ++y) {
        // Each row starts again from the pitch, so padding at a row's end is neither compared nor
        // changed.
        uint8_t* p = bmp->bmBits + size_t(y) * bmp->bmPitch;
        for (uint32_t x = 0; x < bmp->bmWidth; ++x, p += bpp)
            if (LoadPixel(p, bpp) == old_pixel) StorePixel(p, bpp, new_pixel);
    }
}
