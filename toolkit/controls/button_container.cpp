// The "containerbts" control: an image tile with a caption and overlay
// icons, pressed, focused and released as a button is. The tile is the
// secondary image of the control record's state slots, the primary image
// the creation data (or the slot's foreground).
#include "button_container.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <mutex>
#include <string>
#include <unordered_map>

#include "bitmap.h"
#include "control_class.h"
#include "control_helpers.h"
#include "cursor.h"
#include "dc.h"
#include "draw.h"
#include "element_colors.h"
#include "font.h"
#include "gal.h"
#include "outputs.h"
#include "paint.h"
#include "rect.h"
#include "resource.h"
#include "text.h"
#include "toolkit/controls/button_internal.h"
#include "toolkit/window/window_internal.h"
#include "window_attributes.h"

using namespace button_detail;

namespace {

DWORD Kind(HWND hwnd) { return Style(hwnd) & BS_TYPEMASK; }
DWORD LayoutOf(HWND hwnd) { return Style(hwnd) & BS_LAYOUTMASK; }

struct Icons {
    const Bitmap* play = nullptr;
    const Bitmap* clear = nullptr;
    const Bitmap* upgrade = nullptr;
    const Bitmap* remove = nullptr;
    const Bitmap* edit = nullptr;
    const Bitmap* lock = nullptr;
    const Bitmap* unlock = nullptr;
    bool CameraBar() const { return upgrade && remove && edit; }
};

Icons LoadIcons(HWND hwnd) {
    Icons i;
    if (Kind(hwnd) != CBTS_TILE) return i;
    auto load = [](const char* name) { return GetStockBitmapOfOutput(name, g_CurOutput, 0, 0); };
    i.play = load("file_play");
    i.clear = load("editclear");
    i.upgrade = load("ipc_upgrade");
    i.remove = load("ipc_delete");
    i.edit = load("ipc_edit");
    i.lock = load("file_lock");
    i.unlock = load("file_unlock");
    return i;
}

int W(const Bitmap* b) { return b ? static_cast<int>(b->bmWidth) : 0; }
int H(const Bitmap* b) { return b ? static_cast<int>(b->bmHeight) : 0; }

struct Images {
    const Bitmap* primary;
    const Bitmap* tile;
};

// The images of the current drawing: focus variants when focused (falling
// back to the normal ones), disabled variants when disabled.
Images ImagesFor(HWND hwnd, bool focused) {
    const WindowStateBitmap* s = WinRecord(hwnd)->stateBitmaps;
    Images normal{s[0].bitmap ? static_cast<const Bitmap*>(s[0].bitmap) : Data(hwnd)->image,
                  reinterpret_cast<const Bitmap*>(s[0].data)};
    const WindowStateBitmap& variant = IsDisabled(hwnd) ? s[2] : s[1];
    if (!focused && !IsDisabled(hwnd)) return normal;
    Images out = normal;
    if (variant.bitmap) out.primary = static_cast<const Bitmap*>(variant.bitmap);
    if (variant.data) out.tile = reinterpret_cast<const Bitmap*>(variant.data);
    return out;
}

struct Geometry {
    Rect tile{0, 0, 0, 0};
    Rect primary{0, 0, 0, 0};
    Rect caption{0, 0, 0, 0};
};

Geometry ComputeLayout(HWND hwnd, const Images& img) {
    Geometry g;
    Rect client;
    mg_GetClientRect(hwnd, &client);
    const int w = client.right, h = client.bottom;
    const int tw = W(img.tile), th = H(img.tile), pw = W(img.primary), ph = H(img.primary);
    if (img.tile && tw >= pw && th >= ph) {
        g.tile = Rect{(w - tw) / 2, 0, (w - tw) / 2 + tw, th};
        g.primary = Rect{g.tile.left + (tw - pw) / 2, (th - ph) / 2, g.tile.left + (tw - pw) / 2 + pw, (th - ph) / 2 + ph};
    } else if (img.tile) {
        const int top = (ExStyle(hwnd) & CBTS_EX_CAMERABAR) ? 0 : 10;
        g.tile = Rect{(w - tw) / 2, top, (w - tw) / 2 + tw, top + th};
        g.primary = Rect{(w - pw) / 2, (h - ph) / 2, (w - pw) / 2 + pw, (h - ph) / 2 + ph};
    } else {
        g.primary = Rect{(w - pw) / 2, 0, (w - pw) / 2 + pw, ph};
    }
    const int below = img.tile ? g.tile.bottom : g.primary.bottom;
    g.caption = Rect{0, below + 2, w, h};
    if (Kind(hwnd) == CBTS_TWOIMAGE && std::max(th, ph) * 2 >= h) {
        // A plain button whose face fills it: the face centred and the
        // caption on it, not under it as a picture tile's. A thin face (a
        // choice's bar) keeps its caption below it.
        g.tile = Rect{(w - tw) / 2, (h - th) / 2, (w - tw) / 2 + tw, (h - th) / 2 + th};
        g.primary = Rect{(w - pw) / 2, (h - ph) / 2, (w - pw) / 2 + pw, (h - ph) / 2 + ph};
        g.caption = Rect{0, 0, w, h};
    }
    return g;
}

// A band of one colour at an alpha over what lies below it: the camera bar
// lets the thumbnail show through.
void FillTranslucent(HDC hdc, const Rect& rc, uint8_t r, uint8_t g, uint8_t b, uint8_t alpha) {
    const int w = rc.right - rc.left, h = rc.bottom - rc.top;
    Bitmap band{};
    if (w <= 0 || h <= 0 || !InitBitmap(hdc, static_cast<uint32_t>(w), static_cast<uint32_t>(h), 0, nullptr, &band))
        return;
    const uint32_t pixel = GalRGB2Pixel(g_ScreenSurface->format, r, g, b);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            std::memcpy(band.bmBits + static_cast<size_t>(y) * band.bmPitch + static_cast<size_t>(x) * band.bmBytesPerPixel,
                        &pixel, band.bmBytesPerPixel);
    band.bmType |= BMP_TYPE_ALPHACHANNEL;
    band.bmAlpha = alpha;
    FillBoxWithBitmapEx(hdc, rc.left, rc.top, w, h, &band, 0);
    UnloadBitmap(&band);
}

void Draw(HDC hdc, const Bitmap* b, int x, int y, bool flagged) {
    if (b) FillBoxWithBitmapEx(hdc, x, y, 0, 0, b, flagged ? 1 : 0);
}

// A picture that, drawn, leaves no pixel under it showing: no alpha, no
// colour key, or per-pixel alpha that was found opaque throughout.
bool HidesWhatIsUnder(const Bitmap* b) {
    if (!b || !b->bmBits || !b->bmWidth || !b->bmHeight) return false;
    if (b->bmType & (BMP_TYPE_RLE | BMP_TYPE_ALPHACHANNEL | BMP_TYPE_COLORKEY)) return false;
    return !(b->bmType & BMP_TYPE_ALPHA) || (b->bmOwned & BMP_OPAQUE_ALPHA);
}

// The tile picture at `at`, where the primary picture, drawn next at `face`,
// may hide its middle: then only the tile's edges around it are copied (a
// result tile's picture covers all but a thin frame of it, and copying the
// tile whole wrote most of its pixels twice).
void DrawTileUnder(HDC hdc, const Bitmap* tile, const Rect& at, const Bitmap* face, const Rect& faceAt, bool flagged) {
    if (!tile) return;
    Rect in{};
    const bool hidden = face && HidesWhatIsUnder(face) && !(tile->bmType & BMP_TYPE_RLE) &&
                        GetRasterOperation(hdc) == ROP_SET && GetDCAttr(hdc, DC_ATTR_MAP_MODE) == 0 &&
                        mg_IntersectRect(&in, &at, &faceAt) && mg_EqualRect(&in, &faceAt);
    if (!hidden) {
        Draw(hdc, tile, at.left, at.top, flagged);
        return;
    }
    auto piece = [&](int left, int top, int right, int bottom) {
        if (right > left && bottom > top)
            FillBoxWithBitmapPiece(hdc, left, top, right - left, bottom - top, 0, 0, left - at.left, top - at.top, tile,
                                   flagged ? 1 : 0);
    };
    piece(at.left, at.top, at.right, in.top);
    piece(at.left, in.top, in.left, in.bottom);
    piece(in.right, in.top, at.right, in.bottom);
    piece(at.left, in.bottom, at.right, at.bottom);
}

// One line of a tile's caption too wide for its room, broken at blanks at
// most breaks times, each piece as long as fits; false when no break helps.
bool BreakLine(HDC hdc, const std::string& line, int room, int breaks, std::string* out, int* lines) {
    bool broken = false;
    size_t start = 0;
    for (;;) {
        Size all{};
        GetTextExtent(hdc, line.c_str() + start, static_cast<int>(line.size() - start), &all);
        size_t cut = std::string::npos;
        if (all.cx > room && breaks > 0)
            for (size_t blank = line.rfind(' '); blank != std::string::npos && blank > start;
                 blank = line.rfind(' ', blank - 1)) {
                Size first{};
                GetTextExtent(hdc, line.c_str() + start, static_cast<int>(blank - start), &first);
                if (first.cx <= room) {
                    cut = blank;
                    break;
                }
            }
        if (cut == std::string::npos) {
            *out += line.substr(start);
            if (start < line.size()) (*lines)++;
            return broken;
        }
        *out += line.substr(start, cut - start) + "\n";
        (*lines)++;
        broken = true;
        breaks--;
        start = cut + 1;
    }
}

// A tile's caption whose lines do not all fit its width, each such line
// broken at blanks at most breaks times, where the caption's place holds
// the lines that makes (a file's time span under its picture, a camera's
// state); empty when every line fits or they cannot.
std::string Wrapped(HDC hdc, const char* caption, const Rect& rc, int breaks) {
    const int room = rc.right - rc.left, lineHeight = GetFontHeight(hdc);
    const std::string text(caption);
    std::string out;
    int lines = 0;
    bool broken = false;
    for (size_t start = 0; start <= text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        if (BreakLine(hdc, text.substr(start, end - start), room, breaks, &out, &lines)) broken = true;
        if (end == text.size()) break;
        out += '\n';
        start = end + 1;
    }
    if (!broken || lines * lineHeight > rc.bottom - rc.top) return {};
    return out;
}

// Each line as many times as it takes (a picture's label in a narrow
// column in three), or, where the place is too low for that, once.
std::string Wrapped(HDC hdc, const char* caption, const Rect& rc) {
    std::string all = Wrapped(hdc, caption, rc, INT_MAX);
    return all.empty() ? Wrapped(hdc, caption, rc, 1) : all;
}

// A tile's caption as it was last wrapped: the same caption in a place of
// the same size and the same font wraps the same, and a grid's tiles paint
// again with their captions unchanged (a page shown again, a hover), where
// measuring every break cost more than the rest of the caption's drawing.
struct KeptWrap {
    std::string caption;
    int width = 0, height = 0, extra = 0;
    const LogFont* font = nullptr;
    const DevFont* sbc = nullptr;
    const DevFont* mbc = nullptr;
    int size = 0;
    uint32_t style = 0;
    std::string lines;

    bool Matches(const std::string& c, const KeptWrap& k) const {
        return width == k.width && height == k.height && extra == k.extra && font == k.font && sbc == k.sbc &&
               mbc == k.mbc && size == k.size && style == k.style && caption == c;
    }
};
std::mutex g_KeptMutex;
std::unordered_map<HWND, KeptWrap> g_Kept;  // guarded by g_KeptMutex

std::string WrappedKept(HWND hwnd, HDC hdc, const char* caption, const Rect& rc) {
    const LogFont* font = DCRecord(hdc)->font;
    if (!font) return Wrapped(hdc, caption, rc);
    KeptWrap key;
    key.width = rc.right - rc.left;
    key.height = rc.bottom - rc.top;
    key.extra = static_cast<int>(GetDCAttr(hdc, DC_ATTR_CHAR_EXTRA));
    key.font = font;
    key.sbc = font->sbc_devfont;
    key.mbc = font->mbc_devfont;
    key.size = font->size;
    key.style = font->style;
    const std::string text(caption);
    {
        std::lock_guard<std::mutex> lock(g_KeptMutex);
        const auto it = g_Kept.find(hwnd);
        if (it != g_Kept.end() && it->second.Matches(text, key)) return it->second.lines;
    }
    key.lines = Wrapped(hdc, caption, rc);
    key.caption = text;
    std::lock_guard<std::mutex> lock(g_KeptMutex);
    KeptWrap& kept = g_Kept[hwnd];
    kept = key;
    return kept.lines;
}

void ForgetWrap(HWND hwnd) {
    std::lock_guard<std::mutex> lock(g_KeptMutex);
    g_Kept.erase(hwnd);
}

void PaintCaption(HWND hwnd, HDC hdc, Rect rc, DWORD status, const Icons& icons) {
    const char* caption = WinRecord(hwnd)->caption;
    if (LayoutOf(hwnd) == BS_LAYOUT_NOCAPTION || !caption || !*caption) return;
    const DWORD kind = Kind(hwnd), layout = LayoutOf(hwnd);
    const bool multi = Style(hwnd) & BS_MULTLINE;
    uint32_t format;
    if ((Style(hwnd) & BS_CAPMASK) == BS_CAP_OWNCOLORS)
        format = multi ? 20 : 36;
    else if (kind == CBTS_TILE || kind == CBTS_TWOIMAGE)
        format = layout == BS_LAYOUT_IMAGE_A ? (multi ? 20 : 36) : layout == BS_LAYOUT_IMAGE_B ? (multi ? 25 : 41) : (multi ? 21 : 37);
    else
        format = multi ? 16 : 32;
    const bool pushed = status & BST_PUSHED, focused = status & BST_FOCUS;
    DWORD color;
    if (IsDisabled(hwnd))
        color = layout == BS_LAYOUT_IMAGE_A ? SysPixelIndex[15] : GetWindowElementColorEx(hwnd, WEC_FC_CONTROL_DISABLED);
    else if ((kind == CBTS_TILE || kind == CBTS_TWOIMAGE) && !pushed && !(status & 1) && focused)
        color = GetWindowElementColorEx(hwnd, WEC_FC_CONTROL_HILITE);
    else
        color = GetWindowElementColorEx(hwnd, WEC_FC_CONTROL_NORMAL);
    if (layout == BS_LAYOUT_IMAGE_B && (ExStyle(hwnd) & CBTS_EX_CLEARICON) && icons.clear && !pushed && !focused) {
        SetBrushColor(hdc, (status & CBTS_SHOWCLEAR) ? GalRGB2Pixel(g_ScreenSurface->format, 125, 125, 124) : SysPixelIndex[15]);
        FillBox(hdc, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
    }
    SetBkMode(hdc, BM_TRANSPARENT);
    SetTextColor(hdc, color);
    const std::string lines = kind == CBTS_TILE ? WrappedKept(hwnd, hdc, caption, rc) : std::string();
    if (!lines.empty())
        DrawTextOmitted(hdc, lines.c_str(), -1, &rc, multi ? format : format & DT_CENTER, rc.right - rc.left);
    else
        DrawTextOmitted(hdc, caption, -1, &rc, format, rc.right - rc.left);
}

// Wholly outside the client areas of the windows above it: a tile in a row
// of its grid beyond the view, whose DC would clip everything away.
bool OutOfView(HWND hwnd) {
    Rect rc;
    GetClientScreenRect(hwnd, &rc);
    ClipRectToAncestors(hwnd, &rc);
    return rc.right <= rc.left || rc.bottom <= rc.top;
}

void Paint(HWND hwnd) {
    // A tile scrolled out of its grid's view (the grid keeps tiles for rows
    // beyond it) has nothing to show: its invalid region goes as a paint
    // would take it, without a DC, and its text and pictures are not laid out.
    if (OutOfView(hwnd)) {
        DefaultControlProc(hwnd, MSG_PAINT, 0, 0);
        return;
    }
    HDC hdc = mg_BeginPaint(hwnd);
    if (!hdc) return;
    if (IsEmptyClipRgn(&DCRecord(hdc)->ecrgn)) {
        EndPaint(hwnd, hdc);
        return;
    }
    const Icons icons = LoadIcons(hwnd);
    const DWORD status = Data(hwnd)->status;
    const bool pushed = status & BST_PUSHED, focused = status & BST_FOCUS;
    const Images img = ImagesFor(hwnd, focused && !pushed);
    const Geometry g = ComputeLayout(hwnd, img);
    if (ExStyle(hwnd) & CBTS_EX_SCROLLLIST) ExcludeListScrolledArea(hwnd, hdc);
    LogFont* oldFont = SelectCtrlFontByStyle(hwnd, hdc);
    const bool flagged = (Style(hwnd) & BS_CAPMASK) == BS_CAP_IMAGEFLAG;
    const DWORD kind = Kind(hwnd);
    Rect client;
    mg_GetClientRect(hwnd, &client);
    if (kind == CBTS_TILE && img.tile) {
        // White around the tile: above, left, right and below it.
        SetBrushColor(hdc, SysPixelIndex[15]);
        FillBox(hdc, 0, 0, client.right, g.tile.top);
        FillBox(hdc, 0, g.tile.top, g.tile.left, g.tile.bottom - g.tile.top);
        FillBox(hdc, g.tile.right, g.tile.top, client.right - g.tile.right, g.tile.bottom - g.tile.top);
        FillBox(hdc, 0, g.tile.bottom, client.right, client.bottom - g.tile.bottom);
    }
    // A selected tile shows its selection image over the picture, or in its
    // place while focused.
    const auto* overlay = kind == CBTS_TILE && !pushed && (ExStyle(hwnd) & CBTS_EX_SELOVERLAY) && (status & CBTS_SELECTED)
                              ? static_cast<const Bitmap*>(WinRecord(hwnd)->selectionImage)
                              : nullptr;
    if (kind == CBTS_TILE || kind == CBTS_TWOIMAGE) {
        const bool face = !(overlay && focused);
        DrawTileUnder(hdc, img.tile, Rect{g.tile.left, g.tile.top, g.tile.left + W(img.tile), g.tile.top + H(img.tile)},
                      face ? img.primary : nullptr,
                      Rect{g.primary.left, g.primary.top, g.primary.left + W(img.primary), g.primary.top + H(img.primary)},
                      flagged);
        if (face) Draw(hdc, img.primary, g.primary.left, g.primary.top, flagged);
    }
    if (kind == CBTS_TILE) {
        if (!pushed) {
            Draw(hdc, overlay, g.primary.left, g.primary.top, flagged);
            if ((status & CBTS_SHOWPLAY) && icons.play && img.tile)
                Draw(hdc, icons.play, g.tile.left + (W(img.tile) - W(icons.play)) / 2,
                     g.tile.top + (H(img.tile) - H(icons.play)) / 2, false);
            if (focused && (ExStyle(hwnd) & CBTS_EX_CLEARICON) && (status & CBTS_SHOWCLEAR) && icons.clear)
                Draw(hdc, icons.clear, g.primary.right - W(icons.clear), g.primary.top, false);
            if (focused && (ExStyle(hwnd) & CBTS_EX_CAMERABAR) && (status & CBTS_SHOWCAMBAR) && icons.CameraBar() && img.tile) {
                const int bottom = g.primary.top + H(img.tile), top = bottom - 42, right = g.primary.right;
                FillTranslucent(hdc, Rect{g.primary.left, top, g.primary.right, bottom}, 68, 69, 84, 177);
                const int w = W(icons.upgrade);
                Draw(hdc, icons.upgrade, right - 3 * w - 30, top + (42 - H(icons.upgrade)) / 2, false);
                Draw(hdc, icons.remove, right - 2 * w - 20, top + (42 - H(icons.remove)) / 2, false);
                Draw(hdc, icons.edit, right - w - 10, top + (42 - H(icons.edit)) / 2, false);
            }
        }
        if ((status & CBTS_SHOWLOCKED) && icons.lock)
            Draw(hdc, icons.lock, client.right - W(icons.lock), 0, false);
        else if ((status & CBTS_SHOWUNLOCKED) && icons.unlock)
            Draw(hdc, icons.unlock, client.right - W(icons.unlock), 0, false);
    }
    Rect captionRect = g.caption;
    if (kind == CBTS_TILE && !img.tile && !img.primary) {
        // No picture yet: the tile's place is framed (in the highlight
        // colour with the focus) and the caption goes below it, so that the
        // tile still reads as one.
        const int textHeight = GetFontHeight(hdc) + 4;
        if (client.bottom > 2 * textHeight) {
            const Rect frame{0, 0, client.right, client.bottom - textHeight};
            SetPenColor(hdc, GetWindowElementColorEx(hwnd, focused && !IsDisabled(hwnd) ? WEC_WEC_FRAME_CONTROL_HILITE
                                                                                       : WEC_WEC_FRAME_CONTROL_NORMAL));
            mg_Rectangle(hdc, frame.left, frame.top, frame.right - 1, frame.bottom - 1);
            captionRect = Rect{0, frame.bottom, client.right, client.bottom};
        }
    }
    // A tile's caption keeps half a line's height clear of each side of its
    // tile, wrapped or shortened there: a caption as wide as the tile meets
    // the next tile's caption and reads as one line with it.
    if (kind == CBTS_TILE && img.tile) {
        const int margin = std::max(4, GetFontHeight(hdc) / 2);
        if (captionRect.right - captionRect.left > 4 * margin) {
            captionRect.left += margin;
            captionRect.right -= margin;
        }
    }
    PaintCaption(hwnd, hdc, captionRect, status, icons);
    if (oldFont) SelectFont(hdc, oldFont);
    EndPaint(hwnd, hdc);
}

void RedrawNoErase(HWND hwnd) { mg_InvalidateRect(hwnd, nullptr, FALSE); }

// A tile whose secondary image and focus secondary image are both set, or
// both missing, is drawn opaque.
void TransparencyRule(HWND hwnd) {
    if (Kind(hwnd) != CBTS_TILE) return;
    const WindowStateBitmap* s = WinRecord(hwnd)->stateBitmaps;
    if ((s[0].data != 0) == (s[1].data != 0)) WinRecord(hwnd)->exStyle &= ~EXSTYLE_TRANSPARENT;
}

bool In(int x, int y, int l, int t, const Bitmap* b) { return x >= l && y >= t && x < l + W(b) && y < t + H(b); }

// The item under a release inside the window rectangle (parent coordinates);
// 0 for the tile's body.
int ItemAt(HWND hwnd, int x, int y, const Icons& icons, bool* lockArea) {
    const Rect wr = WinRecord(hwnd)->rcWindow;
    const DWORD status = Data(hwnd)->status;
    const bool focused = status & BST_FOCUS;
    const Bitmap* tile = ImagesFor(hwnd, false).tile;
    *lockArea = false;
    if ((status & CBTS_SHOWPLAY) && tile && icons.play) {
        const int l = wr.left + (wr.right - wr.left - W(icons.play)) / 2;
        const int t = wr.top + (H(tile) - H(icons.play) - 10) / 2 + 10;
        if (In(x, y, l, t, icons.play)) return CBTS_ITEM_PLAY;
    }
    if ((ExStyle(hwnd) & CBTS_EX_CLEARICON) && focused && icons.clear && tile) {
        if (In(x, y, wr.left + W(tile) - W(icons.clear), wr.top, icons.clear)) return CBTS_ITEM_CLEAR;
    }
    if ((ExStyle(hwnd) & CBTS_EX_CAMERABAR) && focused && icons.CameraBar() && tile) {
        const int top = wr.top + H(tile) - 42, w = W(icons.upgrade);
        const struct {
            const Bitmap* b;
            int x;
            int item;
        } bar[3] = {{icons.upgrade, wr.right - 3 * w - 30, CBTS_ITEM_UPGRADE},
                    {icons.remove, wr.right - 2 * w - 20, CBTS_ITEM_DELETE},
                    {icons.edit, wr.right - w - 10, CBTS_ITEM_EDIT}};
        for (const auto& i : bar)
            if (In(x, y, i.x, top + (42 - H(i.b)) / 2, i.b)) return i.item;
    }
    if (icons.lock && In(x, y, wr.right - W(icons.lock), wr.top, icons.lock)) {
        *lockArea = true;
        if (status & CBTS_SHOWLOCKED) return CBTS_ITEM_LOCKED;
        if (status & CBTS_SHOWUNLOCKED) return CBTS_ITEM_UNLOCKED;
    }
    return 0;
}

void SendItem(HWND hwnd, int item) {
    mg_SendNotifyMessage(WinRecord(hwnd)->parent, MSG_COMMAND, static_cast<WPARAM>(WinRecord(hwnd)->id & 0xFFFF), item);
}

LRESULT SetCheck(HWND hwnd, WPARAM value) {
    ButtonData* d = Data(hwnd);
    const DWORD old = d->status;
    if (Kind(hwnd) != CBTS_TILE || IsDisabled(hwnd)) return old;
    d->status = (value & CBTS_SELECTED) ? (d->status | CBTS_SELECTED) : (d->status & ~CBTS_SELECTED);
    if (d->status != old) RedrawNoErase(hwnd);
    return old;
}

void MouseUp(HWND hwnd, WPARAM wParam, LPARAM lParam) {
    int x, y;
    if (!TakeRelease(hwnd, wParam, lParam, &x, &y)) return;
    ButtonData* d = Data(hwnd);
    if (!PtInRectXY(&WinRecord(hwnd)->rcWindow, x, y)) {
        Unpush(hwnd);
        return;
    }
    if (Kind(hwnd) == CBTS_TILE) {
        bool lockArea = false;
        const int item = ItemAt(hwnd, x, y, LoadIcons(hwnd), &lockArea);
        if (item && item < CBTS_ITEM_LOCKED) {
            d->status &= ~BST_PUSHED;
            Notify(hwnd, BUTTON_N_UNPUSHED);
            SendItem(hwnd, item);
            RedrawNoErase(hwnd);
            return;
        }
        if (item) SendItem(hwnd, item);
        if (!lockArea) SetCheck(hwnd, (d->status & CBTS_SELECTED) ^ CBTS_SELECTED);
    }
    ReleaseClicked(hwnd);
    RedrawNoErase(hwnd);
}

bool IsPressKey(HWND, WPARAM key) { return key == kKeyEnter || key == kKeySpace; }

LRESULT Create(HWND hwnd) {
    if (!AllocData(hwnd, WinRecord(hwnd)->addData)) return -1;
    LoadIcons(hwnd);  // a missing icon leaves its overlay out
    const DWORD kind = Kind(hwnd), layout = LayoutOf(hwnd);
    if ((kind == CBTS_TILE || kind == CBTS_TWOIMAGE) && layout != BS_LAYOUT_IMAGE_A && layout != BS_LAYOUT_IMAGE_B &&
        layout != BS_LAYOUT_IMAGE_C)
        WinRecord(hwnd)->exStyle |= EXSTYLE_TRANSPARENT;
    WinRecord(hwnd)->exStyle |= BS_EX_TIPONCUT;
    return 0;
}

// The tile and the two-image kinds take the proposed rectangle as it is.
LRESULT KeepProposal(HWND hwnd, const Rect* proposal, Rect* result) {
    if ((Kind(hwnd) == CBTS_TILE || Kind(hwnd) == CBTS_TWOIMAGE) && proposal && result) *result = *proposal;
    return 0;
}

bool PressRedraws(HWND hwnd) { return Kind(hwnd) != CBTS_TILE && Kind(hwnd) != CBTS_TWOIMAGE; }

LRESULT TipQuery(HWND hwnd) {
    const Geometry g = ComputeLayout(hwnd, ImagesFor(hwnd, false));
    if (TipForCutCaption(hwnd, g.caption)) return 3;
    return Kind(hwnd) == CBTS_TILE && LayoutOf(hwnd) == BS_LAYOUT_NOCAPTION ? 1 : 0;
}

LRESULT GetCheck(HWND hwnd) { return Kind(hwnd) == CBTS_TILE ? (Data(hwnd)->status & CBTS_SELECTED) : 0; }

// Sets (wParam non-zero) or clears the status bits of lParam.
LRESULT SetState(HWND hwnd, WPARAM wParam, LPARAM lParam) {
    ButtonData* d = Data(hwnd);
    const DWORD old = d->status;
    d->status = wParam ? (d->status | static_cast<DWORD>(lParam)) : (d->status & ~static_cast<DWORD>(lParam));
    mg_InvalidateRect(hwnd, nullptr, TRUE);
    return old;
}

const ButtonClass kContainer{
    Create,      Paint,
    nullptr,     // nothing erased
    nullptr,     // dialog code 0
    PressRedraws, MouseUp,
    false,       // the release ends here
    IsPressKey,
    nullptr,     // a key click changes no check
    nullptr,     // nor does BUTTON_CLICK
    RedrawNoErase, KeepProposal, KeepProposal, TipQuery, GetCheck, SetCheck, SetState,
    TransparencyRule,
    nullptr,     // no messages of its own
};

}  // namespace

LRESULT ContainerBtsCtrlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == MSG_DESTROY) ForgetWrap(hwnd);
    return ButtonClassProc(kContainer, hwnd, message, wParam, lParam);
}

BOOL RegisterContainerBtsControl(void) {
    WindowClassInfo info{};
    info.spClassName = "containerbts";
    info.hCursor = GetSystemCursor(0);
    info.iBkColor = WinElementColors[WEC_BKC_CONTROL_NORMAL];
    info.WinProc = ContainerBtsCtrlProc;
    return AddNewControlClass(&info) == 0;
}
