// Blit selection, the software blit entry, plain row copies, and the
// run-length encoding and decoding of keyed and per-pixel-alpha surfaces.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "gal.h"
#include "outputs.h"
#include "toolkit/graphics/blit_internal.h"

using namespace gal;

namespace {

void OutOfMemory() { fputs("Out of memory\n", stderr); }

// The result is a two-bit case number: bit 0 for a colour key, bit 1 for alpha. Alpha counts only
// if it can change a pixel, so GAL_SRCALPHA with surface alpha 255 and no alpha mask gives 0,
// while a keyed surface with alpha 128 gives 3.
int BlitIndex(const GalSurface* s) {
    int index = (s->flags & GAL_SRCCOLORKEY) ? 1 : 0;
    if ((s->flags & GAL_SRCALPHA) && (s->format->alpha != 255 || s->format->Amask)) index |= 2;
    return index;
}

// Asks the device's own hook only after its capability bits cover the key and alpha that this blit
// needs. Each early return leaves GAL_HWACCEL as ChooseGalSurfaceBlit cleared it, which means a
// software blit.
void CheckHardwareBlit(GalSurface* src, GalSurface* dst) {
    uint32_t needCC = (src->flags & GAL_SRCCOLORKEY) != 0;
    uint32_t needA = (src->flags & GAL_SRCALPHA) != 0;
    if (src->flags & GAL_HWSURFACE) {
        // A hardware source is judged by its own device and needs a hardware destination; a
        // software source, in the other branch, is judged by the destination's device.
        GalVideoDevice* d = src->video;
        if (!(dst->flags & GAL_HWSURFACE) || !d) return;
        uint32_t caps = d->caps;
        if (!(caps & GAL_CAP_BLIT_HW)) return;
        if (needCC && !(caps & GAL_CAP_BLIT_HW_CC)) return;
        if (needA && !(caps & GAL_CAP_BLIT_HW_A)) return;
        if (d->CheckHwBlit) d->CheckHwBlit(d, src, dst);
    } else {
        GalVideoDevice* d = dst->video;
        if (!(dst->flags & GAL_HWSURFACE) || !d) return;
        uint32_t caps = d->caps;
        if (!(caps & GAL_CAP_BLIT_SW)) return;
        if (needCC && !(caps & GAL_CAP_BLIT_SW_CC)) return;
        if (needA && !(caps & GAL_CAP_BLIT_SW_A)) return;
        if (d->CheckHwBlit) d->CheckHwBlit(d, src, dst);
    }
}

// Writes run data into a buffer allocated at its upper bound.
struct Writer {
    uint8_t* p;
    void Byte(uint32_t v) { *p++ = static_cast<uint8_t>(v); }
    // Stores the low byte first. The alpha-run decoder reads counts back with LoadPixel<2>, in
    // host order, so the two agree on a little-endian host.
    void Word(uint32_t v) {
        p[0] = static_cast<uint8_t>(v);
        p[1] = static_cast<uint8_t>(v >> 8);
        p += 2;
    }
    void Dword(uint32_t v) {
        memcpy(p, &v, 4);
        p += 4;
    }
    // A width of 1 writes two byte counts and 2 writes two 16-bit counts. Callers must keep both
    // counts within that size, since the high bits are cut off.
    void Pair(uint32_t skip, uint32_t run, int width) {
        if (width == 1) {
            Byte(skip);
            Byte(run);
        } else {
            Word(skip);
            Word(run);
        }
    }
};

// Stores the run data in the source's map, shrunk to its used length, and
// frees the pixels it replaces.
void StoreRuns(GalSurface* s, uint8_t* buffer, size_t used) {
    // Hardware and preallocated surfaces keep their pixels next to the runs, which is why decoding
    // them later needs no rebuild.
    if (!(s->flags & (GAL_HWSURFACE | GAL_PREALLOC))) {
        free(s->pixels);
        s->pixels = nullptr;
    }
    // A failed shrink leaves the old block valid, so the larger buffer is kept. The size is at
    // least 1 because realloc with size 0 may free the block.
    if (void* shrunk = realloc(buffer, used ? used : 1)) buffer = static_cast<uint8_t*>(shrunk);
    s->map->sw_data->aux_data = buffer;
}

// Writes the pairs of one skip and one run, splitting counts above max.
template <class CopyRun>
void WriteSkipRun(Writer& w, uint32_t skip, uint32_t run, uint32_t max, int pairWidth,
                  CopyRun copy) {
    // With skip 600, run 300 and max 255 the output is (255,0), (255,0), (90,255) with 255 pixels,
    // then (0,45) with the last 45. The copy callback receives the offset within the run and the
    // count.
    while (skip > max) {
        w.Pair(max, 0, pairWidth);
        skip -= max;
    }
    uint32_t n = run < max ? run : max;
    w.Pair(skip, n, pairWidth);
    copy(0u, n);
    for (uint32_t done = n; done < run; done += n) {
        n = run - done < max ? run - done : max;
        w.Pair(0, n, pairWidth);
        copy(done, n);
    }
}

// Tests the shape of the layout and not the channel order: all 16 bits are used and one channel
// owns the six middle bits. Red and blue may be either way round.
inline bool Is565(const GalPixelFormat* f) {
    return (f->Rmask | f->Gmask | f->Bmask) == 0xFFFF &&
           (f->Rmask == 0x7E0 || f->Gmask == 0x7E0 || f->Bmask == 0x7E0);
}
inline bool Is555(const GalPixelFormat* f) {
    return (f->Rmask | f->Gmask | f->Bmask) == 0x7FFF &&
           (f->Rmask == 0x3E0 || f->Gmask == 0x3E0 || f->Bmask == 0x3E0);
}

// Alpha-run header: the destination format the entries were converted to.
struct RunHeader {
    uint8_t bpp;
    uint8_t loss[3];
    uint8_t shift[4];
    uint32_t mask[4];
};
static_assert(sizeof(RunHeader) == 24, "alpha-run header is 24 bytes");

}  // namespace

// ---- alpha-run converters ---------------------------------------------------

int PackOpaque16(void* out, const void* in, int count, const GalPixelFormat* sf,
                 const GalPixelFormat* df) {
    auto* o = static_cast<uint8_t*>(out);
    auto* i = static_cast<const uint8_t*>(in);
    Channels s(sf), d(df);
    for (int k = 0; k < count; ++k) {
        uint32_t p = LoadPixel<4>(i + 4 * k);
        // Each channel is widened to 8 bits and then cut to the destination's size, so red 200
        // with a loss of 3 is stored as 25. Alpha is dropped, since these runs hold only pixels
        // whose alpha is 255.
        uint32_t v = d.r.Narrow(s.r.Widen(p)) | d.g.Narrow(s.g.Widen(p)) | d.b.Narrow(s.b.Widen(p));
        StorePixel<2>(o + 2 * k, v);
    }
    return count * 2;
}

namespace {
// Source fields are used as they are, without applying the source loss, so the result is right for
// source channels of 8 bits. The destination loss then drops the low bits.
uint32_t ToDest(uint32_t p, const Channels& s, const Channels& d) {
    return ((((p & s.r.mask) >> s.r.shift) >> d.r.loss) << d.r.shift) |
           ((((p & s.g.mask) >> s.g.shift) >> d.g.loss) << d.g.shift) |
           ((((p & s.b.mask) >> s.b.shift) >> d.b.loss) << d.b.shift);
}
uint32_t SourceAlpha(uint32_t p, const Channels& s) { return (p & s.a.mask) >> s.a.shift; }
}  // namespace

namespace {
// A 16-bit colour with its green bits (Green) moved to the upper half and the
// source alpha's top five bits put in their place.
template <uint32_t Green>
int PackTranslucent16(void* out, const void* in, int count, const GalPixelFormat* sf, const GalPixelFormat* df) {
    auto* o = static_cast<uint8_t*>(out);
    auto* i = static_cast<const uint8_t*>(in);
    Channels s(sf), d(df);
    for (int k = 0; k < count; ++k) {
        uint32_t p = LoadPixel<4>(i + 4 * k);
        uint32_t c = ToDest(p, s, d);
        uint32_t a = SourceAlpha(p, s);
        // White at alpha 128 in 565 packs to 0x07E0FA1F: green 0x07E0 in the upper half, red and
        // blue 0xF81F below, and 128 >> 3 = 16 in bits 5 to 9. Those bits lie inside the gap left
        // by green in both 565 and 555.
        StorePixel<4>(o + 4 * k, (c & (0xFFFF & ~Green)) | ((c & Green) << 16) | ((a >> 3) << 5));
    }
    return count * 4;
}
}  // namespace

int PackTranslucent565(void* out, const void* in, int count, const GalPixelFormat* sf,
                       const GalPixelFormat* df) {
    return PackTranslucent16<0x07E0>(out, in, count, sf, df);
}

int PackTranslucent555(void* out, const void* in, int count, const GalPixelFormat* sf,
                       const GalPixelFormat* df) {
    return PackTranslucent16<0x03E0>(out, in, count, sf, df);
}

int PackRunPixel32(void* out, const void* in, int count, const GalPixelFormat* sf,
                   const GalPixelFormat* df) {
    auto* o = static_cast<uint8_t*>(out);
    auto* i = static_cast<const uint8_t*>(in);
    Channels s(sf), d(df);
    for (int k = 0; k < count; ++k) {
        uint32_t p = LoadPixel<4>(i + 4 * k);
        // Alpha goes into the top byte whatever the destination's own layout is. This relies on
        // the destination colours filling just the low 24 bits, which EncodeAlphaRuns checks
        // before it picks this packer.
        StorePixel<4>(o + 4 * k, ToDest(p, s, d) | (SourceAlpha(p, s) << 24));
    }
    return count * 4;
}

namespace {
// One stored colour (in the header's layout) placed into the surface format.
uint32_t FromHeader(uint32_t c, const RunHeader& h, const Channels& sf) {
    uint32_t r = ((c & h.mask[0]) >> h.shift[0]) << h.loss[0];
    uint32_t g = ((c & h.mask[1]) >> h.shift[1]) << h.loss[1];
    uint32_t b = ((c & h.mask[2]) >> h.shift[2]) << h.loss[2];
    return ((r & 0xFF) >> sf.r.loss << sf.r.shift) | ((g & 0xFF) >> sf.g.loss << sf.g.shift) |
           ((b & 0xFF) >> sf.b.loss << sf.b.shift);
}
uint32_t PlaceAlpha(uint32_t a, const Channels& sf) {
    return ((a >> sf.a.loss) << sf.a.shift) & sf.a.mask;
}
}  // namespace

int UnpackOpaque16(void* out, const void* in, int count, const void* header,
                   const GalPixelFormat* sf) {
    const RunHeader& h = *static_cast<const RunHeader*>(header);
    Channels s(sf);
    // Opaque 16-bit entries carry no alpha, so full alpha is put back here if the surface format
    // has a field for it.
    uint32_t alpha = sf->Amask ? PlaceAlpha(255, s) : 0;
    auto* o = static_cast<uint8_t*>(out);
    auto* i = static_cast<const uint8_t*>(in);
    for (int k = 0; k < count; ++k)
        StorePixel<4>(o + 4 * k, FromHeader(LoadPixel<2>(i + 2 * k), h, s) | alpha);
    return count * 2;
}

int UnpackTranslucent16(void* out, const void* in, int count, const void* header,
                        const GalPixelFormat* sf) {
    const RunHeader& h = *static_cast<const RunHeader*>(header);
    Channels s(sf);
    auto* o = static_cast<uint8_t*>(out);
    auto* i = static_cast<const uint8_t*>(in);
    for (int k = 0; k < count; ++k) {
        uint32_t e = LoadPixel<4>(i + 4 * k);
        // Undoes the packing: green returns from the upper half and the alpha bits are cleared.
        // 0x07E0FA1F becomes 0x07E0FFFF, of which the 16-bit masks see 0xFFFF; the leftover upper
        // half does no harm.
        uint32_t c = (e >> 16) | (e & ~0x3E0u);
        // Bits 5 to 9 move to bits 3 to 7, giving alpha in steps of 8. An original alpha of 131
        // therefore comes back as 128, and one below 8 as 0.
        StorePixel<4>(o + 4 * k, FromHeader(c, h, s) | PlaceAlpha((e >> 2) & 0xF8, s));
    }
    return count * 4;
}

int UnpackRunPixel32(void* out, const void* in, int count, const void* header,
                     const GalPixelFormat* sf) {
    const RunHeader& h = *static_cast<const RunHeader*>(header);
    Channels s(sf);
    auto* o = static_cast<uint8_t*>(out);
    auto* i = static_cast<const uint8_t*>(in);
    for (int k = 0; k < count; ++k) {
        uint32_t e = LoadPixel<4>(i + 4 * k);
        StorePixel<4>(o + 4 * k, FromHeader(e, h, s) | PlaceAlpha(e >> 24, s));
    }
    return count * 4;
}

// ---- selection ----------------------------------------------------------------

int ChooseGalSurfaceBlit(GalSurface* src) {
    // Runs encoded for the former mapping are turned back into pixels before anything else is
    // chosen, because alpha runs are stored in the destination's layout.
    if ((src->flags & GAL_RLEACCEL) && DecodeGalSurfaceRuns(src, 1) < 0) return -1;
    GalBlitInfo* map = src->map;
    map->sw_data->blit = nullptr;
    map->sw_blit = nullptr;
    src->flags &= ~GAL_HWACCEL;
    GalSurface* dst = map->dst;
    // The hardware path is offered only for identical formats, and not when the two surfaces
    // belong to different devices.
    if (map->identity && dst && !(src->video && dst->video && src->video != dst->video))
        CheckHardwareBlit(src, dst);
    int index = BlitIndex(src);
    GalSwBlitRoutine routine = nullptr;
    if (map->identity && index == 0) {
        // A surface copied onto itself may have overlapping rectangles, which the memcpy version
        // cannot handle.
        routine = src == dst ? GalCopyRowsOverlap : GalCopyRows;
    } else if (src->format->BitsPerPixel < 8) {
        routine = ChooseMonoBlit(src, index);
    } else if (src->format->BytesPerPixel == 1) {
        routine = ChooseIndex8Blit(src, index);
    } else if (src->format->BytesPerPixel <= 4) {
        routine = ChooseTrueBlit(src, index);
    }
    map->sw_data->blit = routine;
    // No routine fits this pair of formats, so the map is invalidated instead of being left half
    // set up.
    if (!routine) {
        InvalidateGalBlitInfo(map);
        return -1;
    }
    if ((src->flags & GAL_RLEACCELOK) && !(src->flags & GAL_HWACCEL)) {
        // Keyed runs hold raw source pixels, so they need identical formats, and with surface
        // alpha also a format without an alpha mask. Alpha runs are converted while encoding and
        // so need no identity.
        if (map->identity && (index == 1 || (index == 3 && !src->format->Amask))) {
            if (EncodeGalSurfaceRuns(src) == 0) map->sw_blit = BlitKeyedRuns;
        } else if (index == 2 && src->format->Amask) {
            if (EncodeGalSurfaceRuns(src) == 0) map->sw_blit = BlitAlphaRuns;
        }
    }
    // Also reached when encoding was tried and failed: the pixels are still in place then, and the
    // routine chosen above serves them.
    if (!map->sw_blit) map->sw_blit = GalSoftwareBlit;
    return 0;
}

int GalSoftwareBlit(GalSurface* src, GalRect* srcrect, GalSurface* dst, GalRect* dstrect) {
    bool dstEncoded = (dst->flags & GAL_RLEACCEL) != 0;
    if (dstEncoded) {
        if (DecodeGalSurfaceRuns(dst, 1) < 0) return -1;
        // Decoding cleared the flag. It is set again purely as a reminder to encode at the end; in
        // between, the destination holds plain pixels.
        dst->flags |= GAL_RLEACCEL;
    }
    // Empty rectangles and surfaces without pixels draw nothing, yet the function still goes on to
    // the re-encoding step and returns 0.
    if (srcrect->w > 0 && srcrect->h > 0 && src->pixels && dst->pixels && src->map->sw_data->blit) {
        const GalPixelFormat* sf = src->format;
        const GalPixelFormat* df = dst->format;
        int sb = sf->BytesPerPixel, db = df->BytesPerPixel;
        GalBlitParams p;
        // Sources below 8 bits keep several pixels in a byte: their rows
        // start at the byte holding the rectangle's first column.
        size_t sxBytes = sf->BitsPerPixel < 8
                             ? static_cast<size_t>(srcrect->x) * sf->BitsPerPixel / 8
                             : static_cast<size_t>(srcrect->x) * sb;
        p.s_pixels = src->pixels + static_cast<size_t>(srcrect->y) * src->pitch + sxBytes;
        p.s_width = srcrect->w;
        p.s_height = srcrect->h;
        // The skip is the distance from the end of one copied row to the start of the next. With
        // pitch 256 and 50 pixels of 4 bytes it is 256 - 200 = 56.
        p.s_skip = static_cast<int32_t>(src->pitch) - srcrect->w * sb;
        p.d_pixels = dst->pixels + static_cast<size_t>(dstrect->y) * dst->pitch +
                     static_cast<size_t>(dstrect->x) * db;
        p.d_width = dstrect->w;
        p.d_height = dstrect->h;
        p.d_skip = static_cast<int32_t>(dst->pitch) - dstrect->w * db;
        p.aux_data = src->map->sw_data->aux_data;
        p.src = src->format;
        p.table = src->map->table;
        p.dst = dst->format;
        src->map->sw_data->blit(&p);
    }
    if (dst->flags & GAL_RLEACCEL) {
        // The flag has to come off first. Otherwise EncodeGalSurfaceRuns would start by decoding
        // runs that are already freed and replace the freshly drawn pixels. If encoding fails, the
        // surface just stays plain.
        dst->flags &= ~GAL_RLEACCEL;
        EncodeGalSurfaceRuns(dst);
    }
    return 0;
}

// Needs equal source and destination formats, as the row length comes from the destination alone,
// and buffers that do not overlap.
void GalCopyRows(GalBlitParams* p) {
    size_t len = static_cast<size_t>(p->d_width) * p->dst->BytesPerPixel;
    const uint8_t* s = p->s_pixels;
    uint8_t* d = p->d_pixels;
    for (int y = 0; y < p->d_height; ++y) {
        memcpy(d, s, len);
        s += static_cast<ptrdiff_t>(len) + p->s_skip;
        d += static_cast<ptrdiff_t>(len) + p->d_skip;
    }
}

void GalCopyRowsOverlap(GalBlitParams* p) {
    size_t len = static_cast<size_t>(p->d_width) * p->dst->BytesPerPixel;
    ptrdiff_t sstride = static_cast<ptrdiff_t>(len) + p->s_skip;
    ptrdiff_t dstride = static_cast<ptrdiff_t>(len) + p->d_skip;
    int h = p->d_height;
    // Must precede the bottom-up branch, whose start addresses are computed from h - 1.
    if (h <= 0) return;
    // When the destination lies later in memory, rows go from last to first. Scrolling down by one
    // row from the top would overwrite row 1 before it had been copied to row 2. Overlap inside a
    // row is left to memmove.
    if (p->d_pixels >= p->s_pixels) {
        const uint8_t* s = p->s_pixels + sstride * (h - 1);
        uint8_t* d = p->d_pixels + dstride * (h - 1);
        for (int y = 0; y < h; ++y, s -= sstride, d -= dstride) memmove(d, s, len);
    } else {
        const uint8_t* s = p->s_pixels;
        uint8_t* d = p->d_pixels;
        for (int y = 0; y < h; ++y, s += sstride, d += dstride) memmove(d, s, len);
    }
}

// ---- encoding -----------------------------------------------------------------

int EncodeGalSurfaceRuns(GalSurface* s) {
    if ((s->flags & GAL_RLEACCEL) && DecodeGalSurfaceRuns(s, 1) < 0) return -1;
    // The encoders address whole bytes per pixel, which formats below 8 bits do not have.
    if (s->format->BitsPerPixel < 8 || !s->pixels) return -1;
    int result;
    if (s->flags & GAL_SRCCOLORKEY)
        result = EncodeKeyedRuns(s);
    else if ((s->flags & GAL_SRCALPHA) && s->format->Amask)
        result = EncodeAlphaRuns(s);
    else
        return -1;
    if (result < 0) return -1;
    s->flags |= GAL_RLEACCEL;
    return 0;
}

int gal::EncodeKeyedRuns(GalSurface* s) {
    const int bpp = s->format->BytesPerPixel;
    const size_t w = static_cast<size_t>(s->w), h = static_cast<size_t>(s->h);
    // The worst row alternates opaque and transparent pixels. At one byte per pixel and width 10,
    // that is five (skip, run) pairs with a pixel each, 15 bytes, plus a closing pair of 2, within
    // the 3 * 6 = 18 reserved. The constant at the end pays for the end pair.
    size_t bound;
    if (bpp == 1)
        bound = 3 * (w / 2 + 1) * h + 2;
    else if (bpp < 4)
        bound = (w * bpp + (w / 255) * 2 + 2) * h + 2;
    else
        bound = (w + w / 65535 + 1) * h * 4 + 4;
    auto* buffer = static_cast<uint8_t*>(malloc(bound));
    if (!buffer) {
        OutOfMemory();
        return -1;
    }
    const uint32_t amask = s->format->Amask;
    // Alpha bits are removed from both the key and each pixel, so a pixel matches the key whatever
    // its alpha.
    const uint32_t key = s->format->colorkey & ~amask;
    const uint32_t max = bpp == 4 ? 65535 : 255;
    const int pairWidth = bpp == 4 ? 2 : 1;
    const PixelBytesReader read = kPixelBytesReaders[bpp];
    Writer out{buffer};
    uint8_t* lastRowEnd = buffer;
    for (size_t y = 0; y < h; ++y) {
        const uint8_t* row = s->pixels + y * s->pitch;
        auto transparent = [&](size_t x) { return (read(row + x * bpp) & ~amask) == key; };
        size_t x = 0;
        bool opaqueRow = false;
        // Each pass consumes at least one pixel, so no pair inside a row is (0,0). That leaves
        // (0,0) free to mark the end of the data.
        while (x < w) {
            size_t start = x;
            while (x < w && transparent(x)) ++x;
            uint32_t skip = static_cast<uint32_t>(x - start);
            size_t runStart = x;
            while (x < w && !transparent(x)) ++x;
            uint32_t run = static_cast<uint32_t>(x - runStart);
            if (run) opaqueRow = true;
            WriteSkipRun(out, skip, run, max, pairWidth, [&](uint32_t from, uint32_t n) {
                memcpy(out.p, row + (runStart + from) * bpp, static_cast<size_t>(n) * bpp);
                out.p += static_cast<size_t>(n) * bpp;
            });
        }
        if (opaqueRow) lastRowEnd = out.p;
    }
    // Rewinds over the transparent rows at the bottom, so they take no space. If only the first 3
    // of 10 rows hold opaque pixels, the end pair follows row 3; a fully transparent surface is
    // stored as the end pair alone.
    out.p = lastRowEnd;
    out.Pair(0, 0, pairWidth);
    StoreRuns(s, buffer, static_cast<size_t>(out.p - buffer));
    return 0;
}

int gal::EncodeAlphaRuns(GalSurface* s) {
    // Unlike keyed runs, these are packed for one destination format, so the surface must already
    // be mapped to a destination.
    GalSurface* dst = s->map->dst;
    if (!dst || s->format->BytesPerPixel != 4) return -1;
    const GalPixelFormat* df = dst->format;
    typedef int (*Packer)(void*, const void*, int, const GalPixelFormat*, const GalPixelFormat*);
    Packer opaque, translucent;
    int dbpp = df->BytesPerPixel;
    if (dbpp == 2 && Is555(df)) {
        opaque = PackOpaque16;
        translucent = PackTranslucent555;
    } else if (dbpp == 2 && Is565(df)) {
        opaque = PackOpaque16;
        translucent = PackTranslucent565;
    } else if (dbpp == 4 && (df->Rmask | df->Gmask | df->Bmask) == 0xFFFFFF) {
        opaque = translucent = PackRunPixel32;
    } else {
        return -1;
    }
    const size_t w = static_cast<size_t>(s->w), h = static_cast<size_t>(s->h);
    // The worst row alternates opaque and translucent pixels. For 16-bit output two such pixels
    // take 4 bytes in the first part and 8 in the second, hence 6 per pixel; for 32-bit output
    // they take 8 and 8. The rest covers closing pairs, padding, the end pair and the header.
    size_t bound = dbpp == 2 ? (w * 6 + 8) * h + 2 + 24 : (w + 1) * h * 8 + 4 + 24;
    auto* buffer = static_cast<uint8_t*>(malloc(bound));
    if (!buffer) {
        OutOfMemory();
        return -1;
    }
    RunHeader hdr{};
    hdr.bpp = static_cast<uint8_t>(dbpp);
    hdr.loss[0] = df->Rloss;
    hdr.loss[1] = df->Gloss;
    hdr.loss[2] = df->Bloss;
    hdr.shift[0] = df->Rshift;
    hdr.shift[1] = df->Gshift;
    hdr.shift[2] = df->Bshift;
    hdr.shift[3] = df->Ashift;
    hdr.mask[0] = df->Rmask;
    hdr.mask[1] = df->Gmask;
    hdr.mask[2] = df->Bmask;
    hdr.mask[3] = df->Amask;
    memcpy(buffer, &hdr, sizeof hdr);
    const GalPixelFormat* sf = s->format;
    const uint32_t amask = sf->Amask, ashift = sf->Ashift;
    // UnpackAlphaRuns must use the same widths: byte pairs for the opaque part of 16-bit data,
    // 16-bit pairs everywhere else.
    const int opaquePair = dbpp == 2 ? 1 : 2;
    Writer out{buffer + sizeof hdr};
    uint8_t* lastRowEnd = out.p;
    // Each row is scanned twice and written as two complete parts, opaque then translucent. Each
    // part covers the full width, skipping the pixels that belong to the other.
    for (size_t y = 0; y < h; ++y) {
        const uint8_t* row = s->pixels + y * s->pitch;
        auto alpha = [&](size_t x) { return (LoadPixel<4>(row + 4 * x) & amask) >> ashift; };
        bool stored = false;
        // Opaque part.
        size_t x = 0;
        while (x < w) {
            size_t start = x;
            while (x < w && alpha(x) != 255) ++x;
            uint32_t skip = static_cast<uint32_t>(x - start);
            size_t runStart = x;
            while (x < w && alpha(x) == 255) ++x;
            uint32_t run = static_cast<uint32_t>(x - runStart);
            if (run) stored = true;
            WriteSkipRun(out, skip, run, 255, opaquePair, [&](uint32_t from, uint32_t n) {
                out.p += opaque(out.p, row + 4 * (runStart + from), static_cast<int>(n), sf, df);
            });
        }
        // Byte pairs and 16-bit pixels can leave the opaque part 2 bytes off a multiple of 4. The
        // padding aligns the 4-byte entries that follow, and the decoder repeats the same test
        // from the same base address.
        if (dbpp == 2 && ((out.p - buffer) & 3) == 2) out.Word(0);
        // Translucent part.
        x = 0;
        while (x < w) {
            size_t start = x;
            auto clear = [&](size_t i) {
                uint32_t a = alpha(i);
                // Opaque pixels count as skipped here because the first part has already stored
                // them.
                return a == 0 || a == 255;
            };
            while (x < w && clear(x)) ++x;
            uint32_t skip = static_cast<uint32_t>(x - start);
            size_t runStart = x;
            while (x < w && !clear(x)) ++x;
            uint32_t run = static_cast<uint32_t>(x - runStart);
            if (run) stored = true;
            WriteSkipRun(out, skip, run, 65535, 2, [&](uint32_t from, uint32_t n) {
                out.p +=
                    translucent(out.p, row + 4 * (runStart + from), static_cast<int>(n), sf, df);
            });
        }
        if (stored) lastRowEnd = out.p;
    }
    out.p = lastRowEnd;
    // The end pair stands where the next row's opaque part would begin, so it has that part's pair
    // width.
    out.Pair(0, 0, opaquePair);
    StoreRuns(s, buffer, static_cast<size_t>(out.p - buffer));
    return 0;
}

// ---- decoding -----------------------------------------------------------------

namespace {

// Unpacks alpha runs into zeroed 32-bit rows until the end pair.
void UnpackAlphaRuns(const uint8_t* runs, GalSurface* s, uint8_t* pixels) {
    RunHeader hdr;
    memcpy(&hdr, runs, sizeof hdr);
    const uint8_t* p = runs + sizeof hdr;
    const int dbpp = hdr.bpp;
    auto readPair = [&p](int width, uint32_t* skip, uint32_t* run) {
        if (width == 1) {
            *skip = p[0];
            *run = p[1];
            p += 2;
        } else {
            *skip = LoadPixel<2>(p);
            *run = LoadPixel<2>(p + 2);
            p += 4;
        }
    };
    for (int y = 0; y < s->h; ++y) {
        uint8_t* row = pixels + static_cast<size_t>(y) * s->pitch;
        int col = 0;
        bool first = true;
        do {
            uint32_t skip, run;
            readPair(dbpp == 2 ? 1 : 2, &skip, &run);
            // Only the first pair of a row can be the end mark. Rows after it were dropped as
            // fully transparent and stay zero in the new buffer.
            if (first && skip == 0 && run == 0) return;
            first = false;
            col += static_cast<int>(skip);
            if (dbpp == 2)
                p += UnpackOpaque16(row + 4 * col, p, static_cast<int>(run), &hdr, s->format);
            else
                p += UnpackRunPixel32(row + 4 * col, p, static_cast<int>(run), &hdr, s->format);
            col += static_cast<int>(run);
        } while (col < s->w);
        // Steps over the padding written by EncodeAlphaRuns; without it every later pair would be
        // read 2 bytes too early.
        if (dbpp == 2 && ((p - runs) & 3) == 2) p += 2;
        // The translucent part counts its columns from the left edge again, filling the gaps that
        // the opaque part skipped.
        col = 0;
        do {
            uint32_t skip, run;
            readPair(2, &skip, &run);
            col += static_cast<int>(skip);
            if (dbpp == 2)
                p += UnpackTranslucent16(row + 4 * col, p, static_cast<int>(run), &hdr, s->format);
            else
                p += UnpackRunPixel32(row + 4 * col, p, static_cast<int>(run), &hdr, s->format);
            col += static_cast<int>(run);
        } while (col < s->w);
    }
}

// Memory is zeroed because the alpha unpacker writes only stored pixels. Sizes are raised to at
// least 1, so a null result means that memory ran out, not that the surface is empty.
uint8_t* AllocPixels(const GalSurface* s) {
    auto* pixels = static_cast<uint8_t*>(
        calloc(s->h > 0 ? static_cast<size_t>(s->h) : 1, s->pitch ? s->pitch : 1));
    if (!pixels) OutOfMemory();
    return pixels;
}

}  // namespace

int gal::DecodeAlphaRuns(GalSurface* s) {
    uint8_t* pixels = AllocPixels(s);
    if (!pixels) return -1;
    if (const auto* runs = static_cast<const uint8_t*>(s->map->sw_data->aux_data))
        UnpackAlphaRuns(runs, s, pixels);
    // The old pointer is replaced without being freed, so this is meant for surfaces whose pixels
    // StoreRuns has already released. Fully transparent pixels return as zero, their former colour
    // gone.
    s->pixels = pixels;
    return 0;
}

// With rebuild 0 the runs are dropped and no pixels are recreated. If allocation fails, -1 is
// returned with the flag and the runs untouched.
int DecodeGalSurfaceRuns(GalSurface* s, int rebuild) {
    if (!(s->flags & GAL_RLEACCEL)) return 0;
    if (rebuild && !(s->flags & (GAL_HWSURFACE | GAL_PREALLOC))) {
        if (s->flags & GAL_SRCCOLORKEY) {
            uint8_t* pixels = AllocPixels(s);
            if (!pixels) return -1;
            s->flags &= ~GAL_RLEACCEL;
            s->pixels = pixels;
            // Runs record only opaque pixels, so the buffer is first filled with the key, and
            // whatever the runs skip reads as transparent again.
            FillGalSurfaceRect(0, s, nullptr, s->format->colorkey, g_MainOutput);
            uint32_t alpha = s->flags & GAL_SRCALPHA;
            // Surface alpha is switched off for this blit, since the stored pixels must return
            // unchanged and not blended with the key colour; the flag is restored afterwards.
            s->flags &= ~GAL_SRCALPHA;
            GalRect full{0, 0, s->w, s->h};
            GalRect dfull = full;
            BlitKeyedRuns(s, &full, s, &dfull);
            s->flags |= alpha;
        } else {
            if (DecodeAlphaRuns(s) < 0) return -1;
        }
    }
    s->flags &= ~GAL_RLEACCEL;
    // Freed last, because both rebuild paths above still read the runs.
    if (s->map && s->map->sw_data->aux_data) {
        free(s->map->sw_data->aux_data);
        s->map->sw_data->aux_data = nullptr;
    }
    return 0;
}
