// Icons: loading icon files and memory images, creating icons from mask and
// colour rows, sizes and release.
//
// Icon data is untrusted: every read is checked against the data's size,
// and an image whose colour table or rows reach past the data is refused
// rather than expanded from bytes that are not there.
#include "icon.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bitmap.h"
#include "gal.h"
#include "platform/host_tools.h"
#include "toolkit/draw/bitmap_internal.h"

namespace {

// Icon files hold a few small images; anything larger is not an icon file.
constexpr long kMaxIconFile = 16L << 20;
// The colour table is taken to start this many bytes into an image.
constexpr size_t kImageHeader = 40;

// Little-endian value of n bytes, up to 4, built from the last byte down: 28 00 gives 0x0028, or
// 40. It checks no bounds, so callers first prove that the bytes exist.
uint32_t Le(const uint8_t* p, int n) {
    uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = v << 8 | p[i];
    return v;
}

// Bytes in one row, padded to a multiple of 4. A 1-bit row of 48 pixels needs 6 bytes and takes 8.
// Depths other than 1 and 4 count as one byte per pixel.
inline uint32_t RowBytes(uint32_t w, int bpp) {
    const uint32_t bytes = bpp == 1 ? (w + 7) / 8 : bpp == 4 ? (w + 1) / 2 : w;
    return (bytes + 3) & ~3u;
}

Icon* IconOf(HICON icon) { return reinterpret_cast<Icon*>(icon); }

}  // namespace

// Follows the directory entry at index to its image, then passes pointers into area to
// CreateIconEx. An index out of range is clamped to the nearest entry, not refused.
HICON LoadIconFromMem(HDC hdc, const void* area, size_t size, int index) {
    const auto* data = static_cast<const uint8_t*>(area);
    if (!data || size < 6 || Le(data + 2, 2) != 1) return 0;
    const int count = int(Le(data + 4, 2));
    if (count < 1) return 0;
    if (index >= count) index = count - 1;
    if (index < 0) index = 0;
    // The 16-byte entries follow a 6-byte header: index 2 starts at 38 and needs 54 bytes of data.
    const size_t entry_at = 6 + 16 * size_t(index);
    if (entry_at + 16 > size) return 0;
    const uint8_t* entry = data + entry_at;
    // A side of 0 stands for 256, as in every icon file.
    const uint32_t w = entry[0] ? entry[0] : 256, h = entry[1] ? entry[1] : 256;
    const uint32_t colours = entry[2], planes = Le(entry + 4, 2), entry_bpp = Le(entry + 6, 2);
    if (w % 16 || h % 16 || (colours != 0 && colours != 2 && colours != 16) || planes > 1 || entry_bpp > 8)
        return 0;
    const size_t image_at = Le(entry + 12, 4);
    // Comparing by subtraction cannot wrap, and it keeps the subtraction in the size check below
    // from going under zero.
    if (image_at > size || size - image_at < kImageHeader) return 0;
    const uint8_t* image = data + image_at;
    const int bpp = int(Le(image + 14, 2));
    if (Le(image + 12, 2) != 1 || (bpp != 1 && bpp != 4 && bpp != 8)) return 0;
    const size_t table = size_t(4) << bpp;
    const size_t colour_bytes = size_t(RowBytes(w, bpp)) * h, mask_bytes = size_t(RowBytes(w, 1)) * h;
    // A 32 x 32 image at 4 bits needs 64 bytes of table, 512 of colour and 128 of mask: 704 past
    // the header.
    if (size - image_at - kImageHeader < table + colour_bytes + mask_bytes) return 0;
    GalColor pal[256];
    const uint8_t* t = image + kImageHeader;
    // Table entries are stored blue, green, red. Only the first 2^bpp slots are filled, which is
    // as far as a bpp-bit pixel can index.
    for (int i = 0; i < (1 << bpp); ++i, t += 4) pal[i] = GalColor{t[2], t[1], t[0], 0};
    const uint8_t* colour = image + kImageHeader + table;
    // The mask rows lie after the colour rows.
    return CreateIconEx(hdc, int(w), int(h), colour + colour_bytes, colour, bpp, pal);
}

HICON LoadIconFromFile(HDC hdc, const char* file_name, int index) {
    FILE* fp = file_name ? OpenRegularFile(file_name, false, nullptr) : nullptr;
    if (!fp) return 0;
    HICON icon = 0;
    long size = -1;
    if (std::fseek(fp, 0, SEEK_END) == 0) size = std::ftell(fp);
    // A failed seek or tell leaves size negative, so it is refused here with empty and oversized
    // files.
    if (size > 0 && size <= kMaxIconFile && std::fseek(fp, 0, SEEK_SET) == 0) {
        std::vector<uint8_t> data(static_cast<size_t>(size));
        if (std::fread(data.data(), 1, data.size(), fp) == data.size())
            icon = LoadIconFromMem(hdc, data.data(), data.size(), index);
    }
    std::fclose(fp);
    return icon;
}

// Expands both images into buffers the icon owns, in the pixel format of hdc, so the caller may
// release its rows afterwards.
HICON CreateIconEx(HDC hdc, int width, int height, const uint8_t* AndBits, const uint8_t* XorBits,
                   int bpp, const GalColor* pal) {
    if (width <= 0 || height <= 0 || width % 16 || height % 16 || !AndBits || !XorBits) return 0;
    if (bpp != 1 && bpp != 4 && bpp != 8) return 0;  // no expander for other depths
    const GalPixelFormat* f = BitmapDCFormat(hdc);
    if (!f) return 0;
    const uint32_t w = uint32_t(width), h = uint32_t(height);
    uint32_t pitch = 0;
    const size_t size = BitmapPitchAndSizeFor(f->BitsPerPixel, f->BytesPerPixel, &pitch, w, h);
    if (!size) return 0;
    auto* icon = static_cast<Icon*>(std::calloc(1, sizeof(Icon)));
    uint8_t* mask = static_cast<uint8_t*>(std::calloc(1, size));
    uint8_t* colour = static_cast<uint8_t*>(std::calloc(1, size));
    // Any of the three may have failed; free accepts null for those that did.
    if (!icon || !mask || !colour) {
        std::free(icon);
        std::free(mask);
        std::free(colour);
        return 0;
    }
    icon->width = w;
    icon->height = h;
    icon->pitch = pitch;
    icon->AndBits = mask;
    icon->XorBits = colour;
    const uint32_t ones = 0xFFFFFFFFu;
    // A 1 bit becomes an all-ones pixel, which keeps the screen when mg_DrawIcon ANDs it; a 0 bit
    // clears it.
    Expand1BitBitmap(hdc, AndBits, h, mask, pitch, RowBytes(w, 1), w, EXPAND_FLOW_UP, 0, ones);
    switch (bpp) {
    case 1:  // the palette is not used: 1 bits are all ones, as the mask's
        Expand1BitBitmap(hdc, XorBits, h, colour, pitch, RowBytes(w, 1), w, EXPAND_FLOW_UP, 0, ones);
        break;
    case 4:
        Expand4BitBitmap(hdc, XorBits, h, colour, pitch, RowBytes(w, 4), w, EXPAND_FLOW_UP, pal);
        break;
    default:
        Expand8BitBitmap(hdc, XorBits, h, colour, pitch, RowBytes(w, 8), w, EXPAND_FLOW_UP, pal);
        break;
    }
    return reinterpret_cast<HICON>(icon);
}

// The handle is the Icon's own address, so it must not be used again after this.
BOOL mg_DestroyIcon(HICON handle) {
    Icon* icon = IconOf(handle);
    if (!icon) return FALSE;
    std::free(icon->AndBits);
    std::free(icon->XorBits);
    std::free(icon);
    return TRUE;
}

BOOL GetIconSize(HICON handle, int* width, int* height) {
    const Icon* icon = IconOf(handle);
    if (!icon) return FALSE;
    // Either output may be null when the caller wants only one side.
    if (width) *width = int(icon->width);
    if (height) *height = int(icon->height);
    return TRUE;
}
