// The "button" control class. One procedure serves every kind; the kind
// (style & 0xF) chooses the stock bitmaps, the click behaviour, the dialog
// code and the drawing. Buttons own neither their images nor the stock
// bitmaps: those belong to the creator and to the toolkit.
#include "button.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bitmap.h"
#include "bubble_tip.h"
#include "control_class.h"
#include "control_helpers.h"
#include "cursor.h"
#include "dc.h"
#include "dialog.h"
#include "draw.h"
#include "element_colors.h"
#include "gal.h"
#include "heap.h"
#include "input_hook.h"
#include "outputs.h"
#include "paint.h"
#include "resource.h"
#include "text.h"
#include "toolkit/controls/button_internal.h"
#include "window_attributes.h"

using namespace button_detail;

const Bitmap* ButtonGlyph = nullptr;

namespace {

inline DWORD Kind(HWND hwnd) { return Style(hwnd) & BS_TYPEMASK; }
inline DWORD CapMode(HWND hwnd) { return Style(hwnd) & BS_CAPMASK; }
inline DWORD LayoutOf(HWND hwnd) { return Style(hwnd) & BS_LAYOUTMASK; }

bool IsGlyphKind(DWORD kind) {
    return (kind >= 2 && kind <= 6) || kind == 9 || kind == 11 || kind == 12;
}
bool IsToggleKind(DWORD kind) { return kind == 3 || kind == 9 || kind == 12; }
bool IsCheckKind(DWORD kind) { return kind == 2 || kind == 3 || kind == 4 || kind == 9 || kind == 12; }
bool IsThreeStateKind(DWORD kind) { return kind == 5 || kind == 6 || kind == 11; }
bool IsFaceKind(DWORD kind) { return kind == 0 || kind == 14; }
bool IsCenteredImageLayout(DWORD layout) {
    return layout == BS_LAYOUT_IMAGE_A || layout == BS_LAYOUT_IMAGE_B || layout == BS_LAYOUT_IMAGE_C;
}

// ---- stock bitmaps ----------------------------------------------------------

struct KindBitmaps {
    const Bitmap* face = nullptr;    // "pushbutton", "framebutton" or the glyph sheet
    const Bitmap* hilite = nullptr;  // "pushbutton_hilite", "framebutton_hilite", "onoffSel"
    const Bitmap* disabled = nullptr;
    const Bitmap* newFlag = nullptr;
};

const Bitmap* Stock(const char* name, bool keyed) {
    return keyed ? GetStockBitmapOfOutput(name, g_CurOutput, 0, 0) : GetStockBitmapOfOutput(name, g_CurOutput, -1, -1);
}

// The kind's stock bitmaps of the current output; false when one is missing.
bool LoadKindBitmaps(DWORD kind, KindBitmaps* b) {
    switch (kind) {
        case 0:
        case 7:
        case 14:
            b->face = Stock("pushbutton", true);
            b->hilite = Stock("pushbutton_hilite", true);
            b->newFlag = Stock("new_flag", true);
            return b->face && b->hilite && b->newFlag;
        case 2:
        case 3:
            return (b->face = Stock("checkbox", false)) != nullptr;
        case 4:
        case 9:
            return (b->face = Stock("radiobutton", false)) != nullptr;
        case 5:
        case 6:
            return (b->face = Stock("button", true)) != nullptr;
        case 8:
            b->face = Stock("framebutton", true);
            b->hilite = Stock("framebutton_hilite", true);
            b->disabled = Stock("framebutton_disable", true);
            b->newFlag = Stock("new_flag", true);
            return b->face && b->hilite && b->disabled && b->newFlag;
        case 11:
            return (b->face = Stock("onoff3state", false)) != nullptr;
        case 12:
            b->face = Stock("onoff", false);
            b->hilite = Stock("onoffSel", false);
            return b->face && b->hilite;
        case 13:
            return (b->face = Stock("button_arrow", true)) != nullptr;
        default:
            return true;
    }
}

// Columns and rows of a kind's glyph sheet.
void SheetGrid(DWORD kind, int* cols, int* rows) {
    switch (kind) {
        case 2:
        case 3:
        case 12:
            *cols = 2, *rows = 2;
            return;
        case 4:
        case 9:
            *cols = 2, *rows = 3;
            return;
        case 11:
            *cols = 3, *rows = 3;
            return;
        case 13:
            *cols = 3, *rows = 2;
            return;
        default:
            *cols = 1, *rows = 1;
            return;
    }
}

// The size of one glyph cell; 0 x 0 without the sheet.
void CellSize(DWORD kind, const Bitmap* sheet, int* w, int* h) {
    *w = *h = 0;
    if (!sheet) return;
    if (kind == 5 || kind == 6) {
        *w = *h = 16;
        return;
    }
    int cols, rows;
    SheetGrid(kind, &cols, &rows);
    *w = static_cast<int>(sheet->bmWidth) / cols;
    *h = static_cast<int>(sheet->bmHeight) / rows;
}

// The room a glyph takes before its caption. The three-state box's cells are
// exactly as wide as the box; the other glyph sheets carry their clear room
// in the cell, so only it gets 6 pixels more to keep its caption off the box.
int GlyphRoom(DWORD kind, int cw) { return (kind == 5 || kind == 6) ? cw + 6 : cw; }

// ---- the glyph ----------------------------------------------------------------

// "+" transparent, "." drawn: a right-pointing chevron.
constexpr const char* kGlyphRows[12] = {
    "++++++++++++++++", "++++++++++++++++", "++++....++++++++", "+++++....+++++++",
    "++++++....++++++", "+++++++....+++++", "+++++++....+++++", "++++++....++++++",
    "+++++....+++++++", "++++....++++++++", "++++++++++++++++", "++++++++++++++++",
};

Bitmap g_GlyphStore;

void BuildButtonGlyph() {
    if (ButtonGlyph) return;
    Bitmap bmp{};
    if (!InitBitmap(HDC_SCREEN, 16, 12, 0, nullptr, &bmp)) return;
    const int bpp = bmp.bmBytesPerPixel;
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 16; ++x) {
            const uint32_t pixel = kGlyphRows[y][x] == '+' ? SysPixelIndex[0] : SysPixelIndex[16];
            std::memcpy(bmp.bmBits + static_cast<size_t>(y) * bmp.bmPitch + static_cast<size_t>(x) * bpp, &pixel,
                        static_cast<size_t>(bpp));
        }
    bmp.bmType |= BMP_TYPE_COLORKEY;
    bmp.bmColorKey = SysPixelIndex[0];
    g_GlyphStore = bmp;
    ButtonGlyph = &g_GlyphStore;
}

// ---- redraws ---------------------------------------------------------------------

void Redraw(HWND hwnd, BOOL erase) { mg_InvalidateRect(hwnd, nullptr, erase); }

struct Geometry {
    Rect glyph{0, 0, 0, 0};
    Rect caption{0, 0, 0, 0};
};

Geometry ComputeLayout(HWND hwnd, const KindBitmaps& b) {
    Geometry l;
    Rect client;
    mg_GetClientRect(hwnd, &client);
    const int w = client.right, h = client.bottom;
    l.caption = Rect{2, 2, w - 1, h - 1};
    if (CapMode(hwnd) == BS_CAP_RIGHTGAP) l.caption.right = w - 18;
    const DWORD kind = Kind(hwnd);
    int cw = 0, ch = 0;
    CellSize(kind, b.face, &cw, &ch);
    if (IsGlyphKind(kind) && !(Style(hwnd) & BS_PLAINFACE)) {
        if (LayoutOf(hwnd) == BS_LAYOUT_GLYPHBELOW) {
            const int top = GetSysFontHeight(IsCvbsOutput(g_CurOutput) ? 6 : 5) + 4;
            l.glyph = Rect{2, top, 2 + cw, top + ch};
            return l;
        }
        const int gy = ch > h ? 0 : (h - ch) / 2;
        const int gx = (Style(hwnd) & BS_FRAMED) ? 6 : 0;
        l.glyph = Rect{gx, gy, gx + cw, gy + ch};
        l.caption.left = (Style(hwnd) & BS_FRAMED) ? gx + GlyphRoom(kind, cw) + 2 : 2 + GlyphRoom(kind, cw);
    } else if (kind == 13) {
        l.glyph = Rect{(w - cw) / 2, (h - ch) / 2, (w - cw) / 2 + cw, (h - ch) / 2 + ch};
    }
    return l;
}

void RedrawFocus(HWND hwnd) {
    if (Style(hwnd) & BS_FRAMED) {
        Redraw(hwnd, TRUE);
    } else if (Kind(hwnd) == 3) {
        KindBitmaps b;
        LoadKindBitmaps(3, &b);
        Rect rc = ComputeLayout(hwnd, b).glyph;
        rc.left -= 2, rc.top -= 2, rc.right += 2, rc.bottom += 2;
        mg_InvalidateRect(hwnd, &rc, FALSE);
    } else {
        Redraw(hwnd, FALSE);
    }
}

// ---- painting ---------------------------------------------------------------------

// The face without bitmaps: a vertical gradient framed by an outline whose
// corners are cut by 2 pixels.
void DrawGradientFace(HWND hwnd, HDC hdc, const Rect& rc, bool pressed) {
    const DWORD top = GetWindowElementColorEx(hwnd, pressed ? WEC_BKC_PUSHBUTTON_START_PUSHED : WEC_BKC_PUSHBUTTON_START_NORMAL);
    const DWORD bottom = GetWindowElementColorEx(hwnd, pressed ? WEC_BKC_PUSHBUTTON_END_PUSHED : WEC_BKC_PUSHBUTTON_END_NORMAL);
    DrawVertGradientBox(hdc, bottom, top, rc.left, rc.top, rc.right, rc.bottom);
    DrawFlatControlFrameEx(hdc, hwnd, rc.left, rc.top, rc.right - 1, rc.bottom - 1, 2, 1, 0);
}

void DrawCell(HDC hdc, const Bitmap* sheet, const Rect& at, int cw, int ch, int col, int row) {
    FillBoxWithBitmapPiece(hdc, at.left, at.top, cw, ch, 0, 0, col * cw, row * ch, sheet, 0);
}

void DrawGlyph(HWND hwnd, HDC hdc, const KindBitmaps& b, const Geometry& l, DWORD status) {
    const DWORD kind = Kind(hwnd);
    const bool disabled = IsDisabled(hwnd);
    // Pushed comes before focused: a pressed glyph shows its normal row.
    const bool focused = (status & BST_FOCUS) && !(status & BST_PUSHED);
    const bool framed = Style(hwnd) & BS_FRAMED;
    int cw, ch;
    CellSize(kind, b.face, &cw, &ch);
    const int checked = status & BST_CHECKED;
    switch (kind) {
        case 2:
        case 3:
            DrawCell(hdc, b.face, l.glyph, cw, ch, checked, disabled ? 1 : 0);
            if (focused && !framed && !disabled) {
                // Round the square box, not the room the cell keeps right of it.
                const int right = l.glyph.left + (cw < ch ? cw : ch);
                SetPenColor(hdc, GetWindowElementColorEx(hwnd, WEC_WEC_FRAME_CONTROL_HILITE));
                mg_Rectangle(hdc, l.glyph.left, l.glyph.top, right - 1, l.glyph.bottom - 1);
                mg_Rectangle(hdc, l.glyph.left + 1, l.glyph.top + 1, right - 2, l.glyph.bottom - 2);
            }
            return;
        case 4:
        case 9:
            DrawCell(hdc, b.face, l.glyph, cw, ch, checked, disabled ? 2 : (focused && !framed ? 0 : 1));
            return;
        case 5:
        case 6: {
            const DWORD v = status & BST_CHECKMASK;
            DrawCell(hdc, b.face, l.glyph, cw, ch, v > 2 ? 0 : static_cast<int>(v), 0);
            return;
        }
        case 11: {
            const DWORD v = status & BST_CHECKMASK;
            DrawCell(hdc, b.face, l.glyph, cw, ch, v > 2 ? 0 : static_cast<int>(v), disabled ? 2 : (focused ? 1 : 0));
            return;
        }
        case 12:
            if (focused && !disabled && b.hilite) {
                int sw = static_cast<int>(b.hilite->bmWidth) / 2, sh = static_cast<int>(b.hilite->bmHeight);
                DrawCell(hdc, b.hilite, l.glyph, sw, sh, checked, 0);
            } else {
                DrawCell(hdc, b.face, l.glyph, cw, ch, checked, disabled ? 1 : 0);
            }
            return;
        default:
            return;
    }
}

void DrawArrow(HWND hwnd, HDC hdc, const KindBitmaps& b, const Geometry& l, DWORD status) {
    int cw, ch;
    CellSize(13, b.face, &cw, &ch);
    const bool second = LayoutOf(hwnd) == BS_LAYOUT_SECONDARROW;
    if (IsDisabled(hwnd))
        DrawCell(hdc, b.face, l.glyph, cw, ch, 2, second ? 0 : 1);
    else
        DrawCell(hdc, b.face, l.glyph, cw, ch, second ? 1 : 0, (status & BST_FOCUS) && !(status & BST_PUSHED) ? 1 : 0);
}

// A bitmap at its own size centred in the box, or stretched over it.
void DrawImageIn(HDC hdc, const Bitmap* image, const Rect& box, bool ownSize) {
    if (!image) return;
    if (ownSize) {
        const int iw = static_cast<int>(image->bmWidth), ih = static_cast<int>(image->bmHeight);
        FillBoxWithBitmapEx(hdc, box.left + (box.right - box.left - iw) / 2, box.top + (box.bottom - box.top - ih) / 2,
                            iw, ih, image, 0);
    } else {
        FillBoxWithBitmapEx(hdc, box.left, box.top, box.right - box.left, box.bottom - box.top, image, 0);
    }
}

bool DrawsCaption(HWND hwnd);

// The primary image a kind 7, 8 or 10 button shows in its state.
const Bitmap* PrimaryImage(HWND hwnd, DWORD status) {
    const bool disabled = IsDisabled(hwnd);
    const bool focused = status & (BST_FOCUS | BST_PUSHED);
    const WindowStateBitmap* slots = WinRecord(hwnd)->stateBitmaps;
    const WindowStateBitmap& set = disabled && slots[2].bitmap ? slots[2] : (focused && slots[1].bitmap ? slots[1] : slots[0]);
    const auto* primary = static_cast<const Bitmap*>(set.bitmap);
    return primary ? primary : Data(hwnd)->image;
}

// A plain image button taller than its picture by a caption line shows the
// picture at its top and the caption in the band under it, as a tile does:
// centred both on one line, the caption would lie over the picture or
// leave the band empty. Returns the picture's height, 0 for other buttons.
int PictureOverCaption(HWND hwnd, HDC hdc, const Rect& client, DWORD status) {
    if (Kind(hwnd) != BS_IMAGEBUTTON || LayoutOf(hwnd) != 0 || !DrawsCaption(hwnd)) return 0;
    const char* caption = WinRecord(hwnd)->caption;
    const Bitmap* primary = PrimaryImage(hwnd, status);
    if (!caption || !*caption || !primary) return 0;
    const int ih = static_cast<int>(primary->bmHeight);
    return client.bottom - ih >= GetFontHeight(hdc) ? ih : 0;
}

// Kinds 7, 8 and 10: the face, the secondary image at the left, the primary one
// centred, or, when kinds 7 and 8 show a caption too, at the left before the
// caption. Returns the x the caption starts from (0 when the images leave it).
int DrawImageKind(HWND hwnd, HDC hdc, const KindBitmaps& b, const Rect& client, DWORD status) {
    const DWORD kind = Kind(hwnd);
    const bool disabled = IsDisabled(hwnd);
    const bool focused = status & (BST_FOCUS | BST_PUSHED);
    const int w = client.right, h = client.bottom;
    if (kind == 7 && b.face) {
        FillBoxWithBitampCombineEx(hdc, 0, 0, w, h, b.face, TRUE, TRUE, FALSE, 0);
    } else if (kind == 8) {
        if (!disabled && !focused) {
            SetBrushColor(hdc, GalRGB2Pixel(g_ScreenSurface->format, 245, 245, 245));
            FillBox(hdc, 0, 0, w, h);
        } else if (const Bitmap* face = disabled ? b.disabled : b.face) {
            FillBoxWithBitampCombineEx(hdc, 0, 0, w, h, face, TRUE, TRUE, FALSE, 0);
        }
    }
    const WindowStateBitmap* slots = WinRecord(hwnd)->stateBitmaps;
    const WindowStateBitmap& set = disabled && slots[2].bitmap ? slots[2] : (focused && slots[1].bitmap ? slots[1] : slots[0]);
    const Bitmap* primary = PrimaryImage(hwnd, status);
    const auto* secondary = reinterpret_cast<const Bitmap*>(set.data);
    int x = 0;
    if (secondary && static_cast<int>(secondary->bmWidth) + 6 <= w) {
        FillBoxWithBitmapEx(hdc, 6, (h - static_cast<int>(secondary->bmHeight)) / 2, 0, 0, secondary, 0);
        x = 6 + static_cast<int>(secondary->bmWidth);
    }
    const char* caption = WinRecord(hwnd)->caption;
    if (kind != 10 && primary && caption && *caption) {
        // Image and caption side by side: the image must not cover the text.
        const int left = x + 6;
        FillBoxWithBitmapEx(hdc, left, (h - static_cast<int>(primary->bmHeight)) / 2, 0, 0, primary, 0);
        return left + static_cast<int>(primary->bmWidth) + 4;
    }
    if (const int band = PictureOverCaption(hwnd, hdc, client, status)) {
        // The secondary image lies behind both: the caption keeps its width.
        DrawImageIn(hdc, primary, Rect{0, 0, w, band}, true);
        return 0;
    }
    DrawImageIn(hdc, primary, client, true);
    return x ? x + 4 : 0;
}

// The face of push buttons: the three-slice skin, or the gradient. Returns
// the height the face was drawn (the client's for the gradient).
int DrawPushFace(HWND hwnd, HDC hdc, const KindBitmaps& b, const Rect& client, DWORD status) {
    const DWORD kind = Kind(hwnd);
    const bool pushed = status & BST_PUSHED, focused = status & BST_FOCUS;
    const WindowStateBitmap* slots = WinRecord(hwnd)->stateBitmaps;
    const Bitmap* normal = kind == 0 && slots[0].data ? reinterpret_cast<const Bitmap*>(slots[0].data) : b.face;
    const Bitmap* hilite = kind == 0 && slots[1].data ? reinterpret_cast<const Bitmap*>(slots[1].data) : b.hilite;
    // Creation leaves the focus face in the disabled slot, where a disabled
    // button (which has no focus) never shows it; a face of its own that the
    // owner put there is the disabled face, so that a button that takes no
    // click does not look like one that does.
    const Bitmap* disabled = kind == 0 && slots[2].data && slots[2].data != slots[1].data
                                 ? reinterpret_cast<const Bitmap*>(slots[2].data)
                                 : nullptr;
    const Bitmap* face = kind == 0 ? (disabled && IsDisabled(hwnd) ? disabled : focused && !pushed ? hilite : normal)
                                   : (pushed || focused ? hilite : normal);
    if (!face || (Style(hwnd) & BS_PLAINFACE)) {
        DrawGradientFace(hwnd, hdc, client, pushed);
        return client.bottom;
    }
    const int faceH = static_cast<int>(face->bmHeight);
    if (kind == 0 && faceH > client.bottom && client.bottom > 0) {
        // A face taller than its button keeps both its edges (the outline,
        // a tab's bar under its caption): its upper half from the top, its
        // lower half from the bottom, the plain middle rows left out.
        const int upper = client.bottom / 2;
        const Rect top{0, 0, client.right, upper}, bottom{0, upper, client.right, client.bottom};
        SelectClipRect(hdc, &top);
        FillBoxWithBitampCombineEx(hdc, 0, 0, client.right, faceH, face, TRUE, TRUE, FALSE, 0);
        SelectClipRect(hdc, &bottom);
        FillBoxWithBitampCombineEx(hdc, 0, client.bottom - faceH, client.right, faceH, face, TRUE, TRUE, FALSE, 0);
        SelectClipRect(hdc, nullptr);
        return client.bottom;
    }
    const bool stretch = kind == 0 && g_CurOutput != g_MainOutput;
    const int h = stretch ? client.bottom : faceH;
    FillBoxWithBitampCombineEx(hdc, 0, 0, client.right, h, face, TRUE, TRUE, FALSE, 0);
    return h;
}

// The rows of the client area a push button's face covers (its client's
// rows but for a face shorter than the button, which the skin centres):
// outside them the button shows nothing and takes no pointer.
void FaceRows(HWND hwnd, int* top, int* bottom) {
    Rect client;
    mg_GetClientRect(hwnd, &client);
    *top = 0;
    *bottom = client.bottom;
    const DWORD kind = Kind(hwnd);
    if (!IsFaceKind(kind) || (Style(hwnd) & BS_PLAINFACE)) return;
    KindBitmaps b;
    LoadKindBitmaps(kind, &b);
    const WindowStateBitmap* slots = WinRecord(hwnd)->stateBitmaps;
    const Bitmap* face = kind == 0 && slots[0].data ? reinterpret_cast<const Bitmap*>(slots[0].data) : b.face;
    if (!face) return;
    const int faceH = static_cast<int>(face->bmHeight);
    if (faceH >= client.bottom) return;
    // As DrawPushFace draws it: the box the client's height off the main
    // output, the face's own height on it; the skin centres the face across.
    const int box = kind == 0 && g_CurOutput != g_MainOutput ? client.bottom : faceH;
    *top = (box - faceH) / 2;
    *bottom = *top + faceH;
}

uint32_t CaptionFormat(HWND hwnd) {
    const DWORD kind = Kind(hwnd), layout = LayoutOf(hwnd);
    const bool multi = Style(hwnd) & BS_MULTLINE;
    if (IsGlyphKind(kind) && !(Style(hwnd) & BS_PLAINFACE)) {
        uint32_t f = multi ? 16 : 32;
        if (layout == BS_LAYOUT_RIGHT) f += 2;
        if (layout == BS_LAYOUT_CENTER) f += 1;
        if (layout == BS_LAYOUT_GLYPHBELOW)
            f += 1;
        else if (layout == BS_LAYOUT_BOTTOM)
            f += 8;
        else
            f += 4;
        return f;
    }
    if (kind == 10 && layout == BS_LAYOUT_IMAGE_B) return multi ? 25 : 41;
    uint32_t f = multi ? 20 : 36;
    const bool centred = IsFaceKind(kind) || (Style(hwnd) & BS_PLAINFACE) || (kind == 1 && layout != BS_LAYOUT_NOOUTLINE) ||
                         (kind == 10 && layout != BS_LAYOUT_IMAGE_A);
    return centred ? f + 1 : f;
}

DWORD CaptionColor(HWND hwnd, DWORD status) {
    const DWORD kind = Kind(hwnd), layout = LayoutOf(hwnd);
    const bool focused = status & BST_FOCUS, pushed = status & BST_PUSHED, checked = status & BST_CHECKED;
    if (IsDisabled(hwnd)) return GetWindowElementColorEx(hwnd, kind == 8 ? WEC_FC_CONTROL_SELECTED : WEC_FC_CONTROL_DISABLED);
    if (CapMode(hwnd) == BS_CAP_OWNCOLORS && focused) return GalRGB2Pixel(g_ScreenSurface->format, 70, 125, 211);
    if (kind == 0) return GetWindowElementColorEx(hwnd, focused ? WEC_FC_CONTROL_HILITE : WEC_FC_CONTROL_NORMAL);
    if (kind == 7 || kind == 8) return GetWindowElementColorEx(hwnd, focused ? WEC_FC_CONTROL_HILITE : WEC_FC_CONTROL_NORMAL);
    if (kind == 10 && (layout == BS_LAYOUT_IMAGE_A || layout == BS_LAYOUT_IMAGE_C))
        return focused ? SysPixelIndex[16] : Data(hwnd)->captionColor;
    const bool hiliteKind = kind == 1 || kind == 14 || (Style(hwnd) & BS_PLAINFACE);
    if (hiliteKind && focused && !pushed && !checked) return GetWindowElementColorEx(hwnd, WEC_FC_CONTROL_HILITE);
    return GetWindowElementColorEx(hwnd, WEC_FC_CONTROL_NORMAL);
}

bool DrawsCaption(HWND hwnd) {
    const DWORD mode = CapMode(hwnd);
    if (LayoutOf(hwnd) == BS_LAYOUT_NOCAPTION) return false;
    return mode == 0x00 || mode == BS_CAP_RIGHTGAP || mode == BS_CAP_TEXT || mode == BS_CAP_OWNCOLORS;
}

void DrawCaption(HWND hwnd, HDC hdc, Rect rc, DWORD status) {
    const char* caption = WinRecord(hwnd)->caption;
    const DWORD kind = Kind(hwnd);
    if (CapMode(hwnd) == BS_CAP_IMAGE) {
        DrawImageIn(hdc, Data(hwnd)->image, rc, Style(hwnd) & BS_SIZETOCONTENT);
        return;
    }
    if (!DrawsCaption(hwnd) || !caption || !*caption) return;
    if ((IsFaceKind(kind) || (Style(hwnd) & BS_PLAINFACE)) && (status & (BST_PUSHED | BST_FOCUS))) {
        rc.left += 1, rc.top += 1, rc.right += 1, rc.bottom += 1;
    }
    SetBkMode(hdc, BM_TRANSPARENT);
    SetBkColor(hdc, WinRecord(hwnd)->bkColor);
    SetTextColor(hdc, CaptionColor(hwnd, status));
    DrawTextOmitted(hdc, caption, -1, &rc, CaptionFormat(hwnd), rc.right - rc.left);
}

// The count badge of an image button: "new_flag" in the top-right corner
// with the count centred on it.
void DrawBadge(HWND hwnd, HDC hdc, const Rect& client) {
    const int count = WinRecord(hwnd)->badgeCount;
    if (!(ExStyle(hwnd) & BS_EX_BADGE) || count == 0) return;
    const Bitmap* flag = Stock("new_flag", true);
    if (!flag || client.right - 6 < static_cast<int>(flag->bmWidth)) return;
    const int fw = static_cast<int>(flag->bmWidth), fh = static_cast<int>(flag->bmHeight);
    Rect rc{client.right - fw, 0, client.right, fh};
    FillBoxWithBitmapEx(hdc, rc.left, rc.top, fw, fh, flag, 0);
    char text[16];
    if (count >= 1 && count <= 99)
        std::snprintf(text, sizeof text, "%d", count);
    else
        std::snprintf(text, sizeof text, "%s", count == -1 ? "!" : "99+");
    LogFont* old = SelectFont(hdc, GetSystemFontByWnd(hwnd, 13));
    SetBkMode(hdc, BM_TRANSPARENT);
    SetTextColor(hdc, SysPixelIndex[15]);
    DrawText(hdc, text, -1, &rc, 33);
    if (old) SelectFont(hdc, old);
}

void Paint(HWND hwnd) {
    HDC hdc = mg_BeginPaint(hwnd);
    if (!hdc) return;
    KindBitmaps b;
    LoadKindBitmaps(Kind(hwnd), &b);
    Rect client;
    mg_GetClientRect(hwnd, &client);
    const Geometry l = ComputeLayout(hwnd, b);
    LogFont* oldFont = SelectCtrlFontByStyle(hwnd, hdc);
    const DWORD status = Data(hwnd)->status;
    const DWORD kind = Kind(hwnd);
    const bool transparent = ExStyle(hwnd) & EXSTYLE_TRANSPARENT;
    int captionLeft = 0, faceHeight = client.bottom;
    // Kinds that do not cover their client area start from the background.
    if (!transparent && !(Style(hwnd) & BS_FRAMED) && !IsFaceKind(kind) && kind != 7 && kind != 8) {
        SetBrushColor(hdc, WinRecord(hwnd)->bkColor);
        FillBox(hdc, 0, 0, client.right, client.bottom);
    }
    if (IsFaceKind(kind) || ((Style(hwnd) & BS_PLAINFACE) && (IsGlyphKind(kind) || kind == 13))) {
        faceHeight = DrawPushFace(hwnd, hdc, b, client, status);
    } else if (kind == 1) {
        if (LayoutOf(hwnd) != BS_LAYOUT_NOOUTLINE) {
            // The outline is the button's face on a light page: white would
            // vanish there, so it takes the control frame colours (the
            // highlighted one with the focus).
            const bool focused = status & BST_FOCUS;
            SetPenColor(hdc, LayoutOf(hwnd) == BS_LAYOUT_TAB && !focused
                                 ? GalRGB2Pixel(g_ScreenSurface->format, 204, 204, 204)
                                 : GetWindowElementColorEx(hwnd, focused && !IsDisabled(hwnd) ? WEC_WEC_FRAME_CONTROL_HILITE
                                                                                            : WEC_WEC_FRAME_CONTROL_NORMAL));
            mg_Rectangle(hdc, 0, 0, client.right - 1, client.bottom - 1);
        }
    } else if (IsGlyphKind(kind)) {
        if (b.face)
            DrawGlyph(hwnd, hdc, b, l, status);
        else
            DrawGradientFace(hwnd, hdc, client, status & (BST_PUSHED | BST_CHECKED));
    } else if (kind == 7 || kind == 8 || kind == 10) {
        captionLeft = DrawImageKind(hwnd, hdc, b, client, status);
    } else if (kind == 13) {
        if (b.face) DrawArrow(hwnd, hdc, b, l, status);
    }
    Rect caption = l.caption;
    if (captionLeft > caption.left) caption.left = captionLeft;
    // A face that keeps its own height in a taller button: the caption is
    // centred on the face, not on the empty band under it.
    if (faceHeight < client.bottom) caption.bottom = faceHeight - 1;
    if (const int band = PictureOverCaption(hwnd, hdc, client, status)) caption.top = band;
    if (kind != 13) DrawCaption(hwnd, hdc, caption, status);
    if (kind == BS_IMAGEBUTTON) DrawBadge(hwnd, hdc, client);
    if (oldFont) SelectFont(hdc, oldFont);
    EndPaint(hwnd, hdc);
}

// ---- state changes -----------------------------------------------------------------

// BUTTON_SETCHECK: the old state word.
LRESULT SetCheck(HWND hwnd, WPARAM value) {
    ButtonData* d = Data(hwnd);
    const DWORD old = d->status, kind = Kind(hwnd);
    if (IsCheckKind(kind)) {
        if (IsDisabled(hwnd)) return old;
        d->status = (value & 1) ? (d->status | BST_CHECKED) : (d->status & ~BST_CHECKED);
    } else if (IsThreeStateKind(kind)) {
        if (value > 2) return old;
        d->status = (d->status & ~BST_CHECKMASK) | static_cast<DWORD>(value);
    }
    if (d->status != old) Redraw(hwnd, FALSE);
    return old;
}

LRESULT GetCheck(HWND hwnd) {
    const DWORD kind = Kind(hwnd), status = Data(hwnd)->status;
    if (IsCheckKind(kind)) return status & BST_CHECKED;
    if (IsThreeStateKind(kind)) return (status & BST_INDETERMINATE) ? 2 : (status & BST_CHECKED);
    return 0;
}

// The click behaviour of the toggling kinds.
void ClickBehaviour(HWND hwnd) {
    const DWORD kind = Kind(hwnd), v = Data(hwnd)->status & BST_CHECKMASK;
    if (IsToggleKind(kind))
        SetCheck(hwnd, (v & BST_CHECKED) ^ 1);
    else if (kind == 6)
        SetCheck(hwnd, (v + 1) % 3);
    else if (kind == 11)
        SetCheck(hwnd, v == 0 ? 1 : 0);
}

void MouseUp(HWND hwnd, WPARAM wParam, LPARAM lParam) {
    int x, y;
    if (!TakeRelease(hwnd, wParam, lParam, &x, &y)) return;
    if (PtInRectXY(&WinRecord(hwnd)->rcWindow, x, y)) {
        ClickBehaviour(hwnd);
        ReleaseClicked(hwnd);
    } else if (!Unpush(hwnd)) {
        return;
    }
    if (Kind(hwnd) != 10) Redraw(hwnd, FALSE);
}

bool PressRedraws(HWND hwnd) { return Kind(hwnd) != 10; }

bool IsPressKey(HWND hwnd, WPARAM key) {
    const DWORD kind = Kind(hwnd);
    return key == kKeyEnter || key == kKeySpace || (key == kKeyToggle && (IsToggleKind(kind) || kind == 11));
}

void InputChar(HWND hwnd, WPARAM ch) {
    const DWORD kind = Kind(hwnd);
    if ((ch & 0xFF00) || !(kind == 2 || kind == 3 || kind == 9 || kind == 12)) return;
    ButtonData* d = Data(hwnd);
    const DWORD old = d->status;
    if (ch == '+' || ch == '=') d->status |= BST_CHECKED;
    if (ch == '-') d->status &= ~BST_CHECKED;
    if (d->status != old) Redraw(hwnd, FALSE);
}

LRESULT DialogCode(HWND hwnd) {
    switch (Kind(hwnd)) {
        case 0:
        case 13:
        case 14:
            return DLGCODE_PUSHBUTTON;
        case 1:
            if (LayoutOf(hwnd) == BS_LAYOUT_NOOUTLINE) return DLGCODE_STATIC;
            if (LayoutOf(hwnd) == BS_LAYOUT_TAB) return DLGCODE_PUSHBUTTON;
            return DLGCODE_DEFPUSHBUTTON;
        case 2:
        case 3:
        case 11:
        case 12:
            return DLGCODE_RADIO | 0x8;
        case 4:
        case 9:
            return DLGCODE_RADIO | 0x400;
        case 5:
        case 6:
            return DLGCODE_CHECKBOX;
        default:
            return 0;
    }
}

// ---- sizing --------------------------------------------------------------------------

// The size a glyph kind needs for its glyph and caption.
void MeasureGlyphKind(HWND hwnd, const Bitmap* sheet, const Rect& proposal, Rect* result) {
    int cw, ch;
    CellSize(Kind(hwnd), sheet, &cw, &ch);
    const char* caption = WinRecord(hwnd)->caption;
    const int room = GlyphRoom(Kind(hwnd), cw);
    *result = proposal;
    if (!caption || !*caption) {
        result->right = result->left + cw;
        result->bottom = result->top + ch;
        return;
    }
    HDC hdc = GetClientDC(hwnd);
    if (!hdc) return;
    LogFont* old = SelectCtrlFontByStyle(hwnd, hdc);
    if (Style(hwnd) & BS_MULTLINE) {
        Rect rc{0, 0, proposal.right - proposal.left - room - 2, 0};
        DrawTextEx2(hdc, caption, -1, &rc, 0, 1104, nullptr);
        result->right = result->left + room + 2 + (rc.right - rc.left);
        const int th = rc.bottom - rc.top;
        result->bottom = result->top + (th > ch ? th : ch);
    } else {
        Size size{0, 0};
        GetTextExtent(hdc, caption, -1, &size);
        result->right = result->left + room + 2 + size.cx;
        result->bottom = result->top + ch;
    }
    if (old) SelectFont(hdc, old);
    mg_ReleaseDC(hdc);
}

LRESULT SizeChanging(HWND hwnd, const Rect* proposal, Rect* result) {
    if (!proposal || !result) return 0;
    const DWORD kind = Kind(hwnd);
    KindBitmaps b;
    LoadKindBitmaps(kind, &b);
    const bool fit = Style(hwnd) & BS_SIZETOCONTENT;
    switch (kind) {
        case 0:
        case 1:
        case 14: {
            *result = *proposal;
            // As high as the focus face it draws: on the main output, where
            // the face keeps its own height, its own face when it was given
            // faces (a taller one would be cut at the bottom), else the class's.
            const WindowStateBitmap* slots = WinRecord(hwnd)->stateBitmaps;
            const bool own = kind == 0 && slots[1].data && g_CurOutput == g_MainOutput;
            const Bitmap* hilite = own ? reinterpret_cast<const Bitmap*>(slots[1].data) : b.hilite;
            if (kind != 1 && fit && hilite) result->bottom = result->top + static_cast<int>(hilite->bmHeight);
            return 0;
        }
        case 7:
        case 8: {
            if (!Data(hwnd)->image && !WinRecord(hwnd)->stateBitmaps[0].bitmap) return -1;
            *result = *proposal;
            if (fit && b.hilite) {
                const int hh = static_cast<int>(b.hilite->bmHeight);
                if (hh > proposal->bottom - proposal->top) result->bottom = result->top + hh;
            }
            return 0;
        }
        case 10:
            if (!Data(hwnd)->image && !WinRecord(hwnd)->stateBitmaps[0].bitmap) return -1;
            *result = *proposal;
            return 0;
        case 13:
            *result = *proposal;
            if (b.face) {
                result->right = result->left + static_cast<int>(b.face->bmWidth) / 3;
                result->bottom = result->top + static_cast<int>(b.face->bmHeight) / 2;
            }
            return 0;
        case 15:
            return 0;
        default:
            if (!fit || (Style(hwnd) & BS_FRAMED)) {
                *result = *proposal;
                return 0;
            }
            MeasureGlyphKind(hwnd, b.face, *proposal, result);
            return 0;
    }
}

// Fits the proposed client rectangle per kind but answers 0, so the window
// manager keeps the client rectangle it computed; -1 for an image button
// without an image.
LRESULT CalcClientRect(HWND hwnd, const Rect* window, Rect* client) {
    if (!window || !client) return 0;
    const DWORD kind = Kind(hwnd);
    switch (kind) {
        case 4:
        case 5:
        case 6:
        case 9:
        case 15:
            return 0;
        case 10:
            if (!Data(hwnd)->image && !WinRecord(hwnd)->stateBitmaps[0].bitmap) return -1;
            *client = *window;
            return 0;
        case 0:
        case 14:
            SizeChanging(hwnd, window, client);
            return 0;
        default:
            break;
    }
    KindBitmaps b;
    LoadKindBitmaps(kind, &b);
    *client = *window;
    if ((kind == 2 || kind == 3) && (Style(hwnd) & BS_SIZETOCONTENT) && b.face) {
        client->right = client->left + static_cast<int>(b.face->bmWidth) / 2;
        client->bottom = client->top + static_cast<int>(b.face->bmHeight) / 2;
    } else if (kind == 13 && b.face) {
        client->right = client->left + static_cast<int>(b.face->bmWidth) / 3;
        client->bottom = client->top + static_cast<int>(b.face->bmHeight) / 2;
    }
    return 0;
}

LRESULT Create(HWND hwnd) {
    WindowRecord* w = WinRecord(hwnd);
    if (!AllocData(hwnd, w->addData)) return -1;
    const DWORD kind = Kind(hwnd);
    KindBitmaps b;
    LoadKindBitmaps(kind, &b);  // a missing bitmap only leaves its drawing out
    if (kind == 0) {
        w->stateBitmaps[0].data = reinterpret_cast<uintptr_t>(b.face);
        w->stateBitmaps[1].data = reinterpret_cast<uintptr_t>(b.hilite);
        w->stateBitmaps[2].data = reinterpret_cast<uintptr_t>(b.hilite);
    }
    if (kind == 0 || kind == 7 || kind == 8) w->style = (w->style & ~0xF0u) | BS_CAP_TEXT;
    const bool glyphLike = (kind >= 2 && kind <= 4) || (kind >= 9 && kind <= 13);
    if (glyphLike && !(w->style & BS_FRAMED) && !IsCenteredImageLayout(LayoutOf(hwnd))) w->exStyle |= EXSTYLE_TRANSPARENT;
    w->exStyle |= BS_EX_TIPONCUT;
    return 0;
}

void EraseFramed(HWND hwnd, HDC hdc, const Rect* rc) {
    if (Style(hwnd) & BS_FRAMED) FillCtrlBackgroundFramed(hwnd, hdc, rc);
}

LRESULT TipQuery(HWND hwnd) {
    KindBitmaps b;
    LoadKindBitmaps(Kind(hwnd), &b);
    if (TipForCutCaption(hwnd, ComputeLayout(hwnd, b).caption)) return 3;
    return Kind(hwnd) == BS_IMAGEBUTTON && LayoutOf(hwnd) == BS_LAYOUT_NOCAPTION ? 1 : 0;
}

LRESULT SetState(HWND hwnd, WPARAM wParam, LPARAM) {
    ButtonData* d = Data(hwnd);
    const DWORD old = d->status & BST_PUSHED;
    d->status = wParam ? (d->status | BST_PUSHED) : (d->status & ~BST_PUSHED);
    if ((d->status & BST_PUSHED) != old) Redraw(hwnd, FALSE);
    return old;
}

void ClickCheck(HWND hwnd) {
    const DWORD kind = Kind(hwnd), v = Data(hwnd)->status & BST_CHECKMASK;
    if (IsToggleKind(kind))
        SetCheck(hwnd, (v & BST_CHECKED) ^ 1);
    else if (kind == 6 || kind == 11)
        SetCheck(hwnd, 2 - (v > 2 ? 2 : v));
}

// The input characters and the image and caption-colour messages.
bool OwnMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    switch (message) {
        case MSG_INPUTCHAR:
            InputChar(hwnd, wParam);
            return false;
        case BUTTON_GETIMAGE:
            if (CapMode(hwnd) != BS_CAP_IMAGE) return true;
            if (auto* flag = reinterpret_cast<int*>(wParam)) *flag = 1;
            *result = reinterpret_cast<LRESULT>(Data(hwnd)->image);
            return true;
        case BUTTON_SETIMAGE: {
            ButtonData* d = Data(hwnd);
            const Bitmap* old = d->image;
            WindowRecord* w = WinRecord(hwnd);
            if (wParam == BUTTON_IMAGEMODE_SET) w->style = (w->style & ~BS_CAPMASK) | BS_CAP_IMAGE;
            if (wParam == BUTTON_IMAGEMODE_CLEAR && CapMode(hwnd) == BS_CAP_IMAGE) w->style &= ~BS_CAPMASK;
            if (lParam) {
                d->image = reinterpret_cast<const Bitmap*>(lParam);
                Redraw(hwnd, FALSE);
            }
            *result = reinterpret_cast<LRESULT>(old);
            return true;
        }
        case BUTTON_SETVALUE:
            Data(hwnd)->captionColor = static_cast<DWORD>(wParam);
            return true;
        default:
            return false;
    }
}

const ButtonClass kButton{
    Create,       Paint,          EraseFramed,  DialogCode, PressRedraws, MouseUp,
    true,  // the release goes on to the default procedure
    IsPressKey,   ClickBehaviour, ClickCheck,   RedrawFocus, SizeChanging, CalcClientRect,
    TipQuery,     GetCheck,       SetCheck,     SetState,
    nullptr,  // nothing to settle
    OwnMessage,
};

}  // namespace

LRESULT ButtonCtrlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == MSG_HITTEST && IsValidHandle(hwnd)) {
        // A click beside the drawn face (the small screen's faces are
        // shorter than their buttons) is not on the button.
        int top, bottom;
        FaceRows(hwnd, &top, &bottom);
        const int y = static_cast<int>(lParam) - WinRecord(hwnd)->rcClient.top;
        if (y < top || y >= bottom) return HT_OUT;
    }
    return ButtonClassProc(kButton, hwnd, message, wParam, lParam);
}

BOOL RegisterButtonControl(void) {
    BuildButtonGlyph();
    WindowClassInfo info{};
    info.spClassName = "button";
    info.hCursor = GetSystemCursor(0);
    info.iBkColor = WinElementColors[WEC_BKC_CONTROL_NORMAL];
    info.WinProc = ButtonCtrlProc;
    return AddNewControlClass(&info) == 0;
}
