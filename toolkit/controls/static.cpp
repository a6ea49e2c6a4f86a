// The "static" control. Its private record holds the picture, the painted
// flag pointer and the owner's extra word; the text is the caption.
#include "static.h"

#include <algorithm>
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
#include "font.h"
#include "toolkit/control_core/control_font.h"
#include "gal.h"
#include "icon.h"
#include "input_hook.h"
#include "memdc.h"
#include "paint.h"
#include "text.h"
#include "toolkit/controls/plain_control.h"
#include "toolkit/window/window_internal.h"
#include "window.h"
#include "window_attributes.h"

namespace {

// The air between a titled rule's text and its line, on either side (two
// spacing units).
constexpr int kSeparatorGap = 8;

// Allocated zeroed in OnCreate and freed on MSG_DESTROY. The picture is only borrowed: replacing
// it or destroying the control does not free it.
struct StaticData {
    DWORD_PTR picture;       // an HICON (SS_ICON) or a Bitmap* (SS_BITMAP); the caller's
    uint32_t* paintedFlag;   // SS_BITMAP with SS_OWNCLICKS: set to 0 after each paint
    DWORD_PTR extra;         // SS_OWNCLICKS: the owner's word
};

StaticData* DataOf(HWND hwnd) { return reinterpret_cast<StaticData*>(GetWindowAdditionalData2(hwnd)); }

// The kind is one number inside the mask, not a set of flags, so it is compared with == and never
// tested bit by bit.
DWORD KindOf(DWORD style) { return style & SS_TYPEMASK; }

// These are the kinds that OnPaint hands to PaintText; the two label kinds have their own painter.
bool IsTextKind(DWORD kind) {
    return kind == SS_LEFT || kind == SS_CENTER || kind == SS_RIGHT || kind == SS_SIMPLE || kind == SS_FRAMEDTEXT ||
           kind == SS_LEFTALT;
}

// A DC with the control's font for measuring outside a paint.
class MeasureDC {
public:
    explicit MeasureDC(HWND hwnd) : hdc_(GetClientDC(hwnd)) { old_ = SelectFont(hdc_, GetWindowFont(hwnd)); }
    ~MeasureDC() {
        if (hdc_)
            mg_ReleaseDC(hdc_);
        else
            SelectFont(hdc_, old_);  // the screen DC keeps its font
    }
    MeasureDC(const MeasureDC&) = delete;
    MeasureDC& operator=(const MeasureDC&) = delete;
    HDC dc() const { return hdc_; }

private:
    HDC hdc_;
    LogFont* old_;
};

// Null and empty text measure 0 by 0 without asking the DC.
Size TextSize(HDC hdc, const char* text) {
    Size size{0, 0};
    if (text && *text) GetTextExtent(hdc, text, -1, &size);
    return size;
}

Size CaptionSize(HWND hwnd) {
    MeasureDC m(hwnd);
    return TextSize(m.dc(), GetWindowCaption(hwnd));
}

// The height of the font a DC of the window would take, without making one:
// every static is measured as it is made.
int FontHeight(HWND hwnd) {
    const LogFont* font = WindowFontOrSystem(hwnd);
    return font ? font->size : 0;
}

using plain_control::ClientOf;

int Width(const Rect& rc) { return rc.right - rc.left; }
int Height(const Rect& rc) { return rc.bottom - rc.top; }

// The group box's caption box in client coordinates: what its paint leaves
// out of the border and what takes the mouse.
Rect GroupCaptionBox(HWND hwnd, int fontHeight, const Size& text) {
    const int w = Width(ClientOf(hwnd)), h = fontHeight;
    const int right = text.cx > w - 2 * h ? w - h + 1 : h + 1 + text.cx;
    return Rect{h - 1, 0, right, text.cy};
}

// Stores the creation parameter as the picture, then completes the style from the kind and the
// size. These additions happen once, at creation; a later change of size or font does not redo
// them.
LRESULT OnCreate(HWND hwnd, LPARAM addData) {
    auto* data = static_cast<StaticData*>(calloc(1, sizeof(StaticData)));
    if (!data) return -1;
    data->picture = static_cast<DWORD_PTR>(addData);
    SetWindowAdditionalData2(hwnd, reinterpret_cast<DWORD_PTR>(data));

    const DWORD kind = KindOf(GetWindowStyle(hwnd));
    if (kind == SS_MENUITEMRECT) SetWindowBkColor(hwnd, WinElementColors[WEC_BKC_MENUITEM_NORMAL]);
    // A framed label keeps the normal text colour: the framed background
    // ("bkc_static") is a light one, on which light blue or white text
    // cannot be read.
    if (kind == SS_SELECTEDRECT) SetWindowBkColor(hwnd, WinElementColors[WEC_BKC_CONTROL_SELECTED]);
    // Room for two lines makes the label multi-line: with a 16-pixel font a height of 40 does, a
    // height of 24 does not. Group boxes are left out, since their height says nothing about their
    // caption.
    if (kind != SS_GROUPBOX && Height(ClientOf(hwnd)) >= 2 * FontHeight(hwnd))
        IncludeWindowStyle(hwnd, SS_MULTILINE);
    // Every one-line label takes the mouse and cuts long text.
    if (!(GetWindowStyle(hwnd) & SS_MULTILINE) || kind == SS_FRAMEDLABEL) {
        IncludeWindowStyle(hwnd, SS_NOTIFY);
        IncludeWindowExStyle(hwnd, SS_EX_ELLIPSIS);
    }
    return 0;
}

// Only the default branch respects the transparent style; the two framed kinds draw their
// background in any case.
void OnErase(HWND hwnd, HDC hdc, const Rect* rc) {
    switch (KindOf(GetWindowStyle(hwnd))) {
        case SS_FRAMEDLABEL:
            FillStaticBackgroundFramed(hwnd, hdc, rc);
            break;
        case SS_FRAMEDTEXT:
            FillCtrlBackgroundFramed(hwnd, hdc, rc);
            break;
        default:
            if (!(GetWindowExStyle(hwnd) & EXSTYLE_TRANSPARENT)) EraseCtrlPlainBackground(hwnd, hdc, rc);
            break;
    }
}

// The first match wins: the disabled colour hides any chosen text colour, and light blue goes
// before white if both are set.
DWORD TextColor(HWND hwnd, HDC hdc, DWORD style) {
    if (style & STYLE_DISABLED) return GetWindowElementColorEx(hwnd, WEC_FC_CONTROL_DISABLED);
    if (style & SS_LIGHTBLUETEXT) return RGB2Pixel(hdc, 181, 210, 255);
    if (style & SS_WHITETEXT) return SysPixelIndex[15];
    return GetWindowElementColorEx(hwnd, WEC_FC_CONTROL_NORMAL);
}

void PaintText(HWND hwnd, HDC hdc, DWORD style, DWORD exStyle, const Rect& client) {
    const DWORD kind = KindOf(style);
    const char* caption = GetWindowCaption(hwnd);
    if (!caption) caption = "";
    uint32_t format = kind == SS_CENTER ? 17 : kind == SS_RIGHT ? 18 : kind == SS_SIMPLE ? 96 : 16;
    Rect box = client;
    bool vcenter = style & SS_VCENTER;
    // Keeps the text 8 pixels off the frame on both sides. OnTipQuery subtracts the same 16
    // pixels, so the two must change together.
    if (kind == SS_FRAMEDTEXT) {
        box.left += 8;
        box.right -= 8;
        vcenter = true;
    }
    const Size text = TextSize(hdc, caption);
    // Vertical centring is tied to a single line, so it is asked for only when the text fits the
    // width. Longer text keeps the plain format and can take more lines.
    if (text.cx <= Width(box) && vcenter) format |= DT_SINGLELINE | DT_VCENTER;
    SetBkMode(hdc, BM_TRANSPARENT);
    SetBkColor(hdc, GetWindowBkColor(hwnd));
    if (style & SS_NOPREFIX) format |= 0x800;
    // With the ellipsis style the text is forced onto one centred line, even if SS_VCENTER is not
    // set, and cut to the box width.
    if (exStyle & SS_EX_ELLIPSIS)
        DrawTextOmitted(hdc, caption, -1, &box, format | DT_SINGLELINE | DT_VCENTER, Width(box));
    else
        DrawTextEx2(hdc, caption, -1, &box, 0, format, nullptr);

    // Fills the space beside the caption with a line one pixel high. In a box from 0 to 200 with
    // text 60 wide, a left caption gets a line from 68 to 200 and a right caption one from 0 to
    // 132. When text and gap use up the width, no line is drawn. Centred text gets none either,
    // having no single free side.
    if ((style & SS_SEPARATOR) && (kind == SS_LEFT || kind == SS_RIGHT)) {
        SetBrushColor(hdc, SysPixelIndex[8]);
        const int y = box.top + Height(box) / 2 - 1;
        if (kind == SS_LEFT) {
            const int from = box.left + std::min(text.cx, Width(box)) + kSeparatorGap;
            if (from < box.right) FillBox(hdc, from, y, box.right - from, 1);
        } else {
            const int to = box.right - std::min(text.cx, Width(box)) - kSeparatorGap;
            if (to > box.left) FillBox(hdc, box.left, y, to - box.left, 1);
        }
    }
}

// Draws a caption on one line for both label kinds; they differ in the background colour passed
// in.
void PaintLabel(HWND hwnd, HDC hdc, DWORD exStyle, const Rect& client, DWORD bkColor) {
    const char* caption = GetWindowCaption(hwnd);
    if (!caption) caption = "";
    SetBkMode(hdc, BM_TRANSPARENT);
    SetBkColor(hdc, bkColor);
    const Size text = TextSize(hdc, caption);
    const int w = Width(client);
    const int y = client.top + (Height(client) - text.cy) / 2;
    if (exStyle & SS_EX_ELLIPSIS) {
        // The text starts 8 pixels in and may be w - 12 wide, which leaves 4 pixels at the right.
        // OnTipQuery uses the same 12 for framed labels to tell whether text was cut.
        TextOutOmitted(hdc, 8, y, caption, -1, w - 12);
    } else if (text.cx > w) {
        // Text wider than the label starts at the top left corner, so its beginning stays visible
        // and only the end is lost.
        TextOutLen(hdc, 0, 0, caption, -1);
    } else {
        // The indent of 8 shrinks when the text would otherwise run over the edge: at w = 100,
        // text 80 wide starts at 8, but text 96 wide starts at 4 and ends exactly at the right
        // edge.
        TextOutLen(hdc, text.cx + 8 <= w ? 8 : w - text.cx, y, caption, -1);
    }
}

// The order matters: the caption is drawn first, then its box is taken out of the clip region, and
// the border comes last, so its top line breaks around the text. Excluding the box earlier would
// clip the caption away. Without a caption the border is unbroken.
void PaintGroupBox(HWND hwnd, HDC hdc, DWORD exStyle, const Rect& client) {
    const char* caption = GetWindowCaption(hwnd);
    const int h = GetFontHeight(hdc);
    if (caption && *caption) {
        SetBkMode(hdc, (exStyle & EXSTYLE_TRANSPARENT) ? BM_TRANSPARENT : BM_OPAQUE);
        SetBkColor(hdc, GetWindowBkColor(hwnd));
        if (exStyle & SS_EX_ELLIPSIS)
            TextOutOmitted(hdc, h, 2, caption, -1, Width(client) - 2 * h);
        else
            TextOutLen(hdc, h, 2, caption, -1);
        const Rect cut = GroupCaptionBox(hwnd, h, TextSize(hdc, caption));
        mg_ExcludeClipRect(hdc, &cut);
    }
    // Starting half a font height down puts the top line level with the middle of the caption.
    Draw3DBorderEx(hdc, hwnd, 0, h / 2, Width(client), Height(client));
}

// Where a picture of size (w, h) goes: its own size (centred with
// SS_CENTERIMAGE) or stretched over the client area.
Rect PicturePlace(DWORD style, const Rect& client, int w, int h) {
    if (!(style & SS_REALSIZEIMAGE)) return client;
    if (style & SS_CENTERIMAGE) {
        const int x = (Width(client) - w) >> 1, y = (Height(client) - h) >> 1;
        return Rect{x, y, x + w, y + h};
    }
    return Rect{0, 0, w, h};
}

void PaintPicture(HWND hwnd, HDC hdc, DWORD style, DWORD exStyle, const Rect& client) {
    StaticData* data = DataOf(hwnd);
    // With no picture set nothing is drawn, and the painted flag keeps its value too.
    if (!data || !data->picture) return;
    if (KindOf(style) == SS_ICON) {
        auto icon = static_cast<HICON>(data->picture);
        int w = 0, h = 0;
        GetIconSize(icon, &w, &h);
        const Rect at = PicturePlace(style, client, w, h);
        mg_DrawIcon(hdc, at.left, at.top, Width(at), Height(at), icon);
        // The outline and the painted flag below belong to bitmaps only.
        return;
    }
    const auto* bmp = reinterpret_cast<const Bitmap*>(data->picture);
    const Rect at = PicturePlace(style, client, static_cast<int>(bmp->bmWidth), static_cast<int>(bmp->bmHeight));
    FillBoxWithBitmapEx(hdc, at.left, at.top, Width(at), Height(at), bmp, 0);
    if (exStyle & SS_EX_OUTLINE) {
        SetPenColor(hdc, SysPixelIndex[15]);
        mg_Rectangle(hdc, at.left, at.top, at.right - 1, at.bottom - 1);
    }
    // Cleared after the drawing, so an owner that sees 0 knows its bitmap has been put out. The
    // pointer is the owner's and must stay valid for as long as it is set.
    if ((style & SS_OWNCLICKS) && data->paintedFlag) *data->paintedFlag = 0;
}

// Selects the font before anything else because every painter measures its text with this DC.
// Kinds without a branch, such as SS_MENUITEMRECT and SS_SELECTEDRECT, paint nothing here and show
// only their background.
void OnPaint(HWND hwnd) {
    HDC hdc = mg_BeginPaint(hwnd);
    if (!hdc) return;
    SelectCtrlFontByStyle(hwnd, hdc);
    const Rect client = ClientOf(hwnd);
    const DWORD style = GetWindowStyle(hwnd), exStyle = GetWindowExStyle(hwnd);
    if (exStyle & SS_EX_SKIPLISTSCROLL) ExcludeListScrolledArea(hwnd, hdc);
    SetTextColor(hdc, TextColor(hwnd, hdc, style));
    const DWORD kind = KindOf(style);
    if (IsTextKind(kind)) {
        PaintText(hwnd, hdc, style, exStyle, client);
    } else if (kind == SS_FRAMEDLABEL) {
        PaintLabel(hwnd, hdc, exStyle, client, WinElementColors[WEC_BKC_CONTROL_NORMAL]);
    } else if (kind == SS_LABEL) {
        PaintLabel(hwnd, hdc, exStyle, client, GetWindowBkColor(hwnd));
    } else if (kind == SS_GROUPBOX) {
        PaintGroupBox(hwnd, hdc, exStyle, client);
    } else if (kind == SS_ICON || kind == SS_BITMAP) {
        PaintPicture(hwnd, hdc, style, exStyle, client);
    } else if (kind == SS_BLACKFRAME || kind == SS_GRAYFRAME || kind == SS_WHITEFRAME) {
        SetPenColor(hdc, SysPixelIndex[kind == SS_BLACKFRAME ? 16 : kind == SS_GRAYFRAME ? 8 : 15]);
        mg_Rectangle(hdc, 0, 0, Width(client) - 1, Height(client) - 1);
    }
    EndPaint(hwnd, hdc);
}

// Outside group boxes, SS_NOTIFY alone decides whether the control takes the mouse. A group box
// takes it on its caption only and reports the rest as transparent, so that controls placed inside
// the frame can be reached.
LRESULT OnHitTest(HWND hwnd, int x, int y) {
    const DWORD style = GetWindowStyle(hwnd);
    if (KindOf(style) != SS_GROUPBOX) return (style & SS_NOTIFY) ? HT_CLIENT : HT_OUT;
    const char* caption = GetWindowCaption(hwnd);
    MeasureDC m(hwnd);
    Rect box = GroupCaptionBox(hwnd, GetFontHeight(m.dc()), TextSize(m.dc(), caption ? caption : ""));
    Rect at{0, 0, 0, 0};
    mg_GetWindowRect(hwnd, &at);
    // The caption box is in client coordinates while x and y are compared with the window
    // rectangle's, so the box is shifted by the window's position. An empty caption gives a box of
    // zero height.
    const Rect inParent{box.left + at.left, box.top + at.top, box.right + at.left, box.bottom + at.top};
    return PtInRectXY(&inParent, x, y) ? HT_CLIENT : HT_TRANSPARENT;
}

// Returns 2 when the caption is wider than its space, which means that painting cut it, and 0
// otherwise. In a framed label 100 wide, 88 pixels are free, so text of 90 gives 2. The framed
// label is answered before the ellipsis test, so it does not depend on that style.
LRESULT OnTipQuery(HWND hwnd) {
    const DWORD style = GetWindowStyle(hwnd);
    const int w = Width(ClientOf(hwnd));
    const int textWidth = CaptionSize(hwnd).cx;
    if (KindOf(style) == SS_FRAMEDLABEL) return textWidth > w - 12 ? 2 : 0;
    if (!(GetWindowExStyle(hwnd) & SS_EX_ELLIPSIS)) return 0;
    return textWidth > (KindOf(style) == SS_FRAMEDTEXT ? w - 16 : w) ? 2 : 0;
}

// Copies the caption into the caller's buffer and returns the number of bytes copied. Capacity
// counts the terminating zero: with 8, at most 7 bytes are copied, and the cleared buffer supplies
// the end. A capacity below 1 is refused first, as capacity - 1 would turn into a huge size.
LRESULT OnTipGetText(HWND hwnd, TipTextRequest* request) {
    const char* caption = GetWindowCaption(hwnd);
    if (!request || !caption || request->capacity < 1) return 0;
    memset(request->text, 0, static_cast<size_t>(request->capacity));
    size_t n = strlen(caption);
    if (n > static_cast<size_t>(request->capacity - 1)) n = static_cast<size_t>(request->capacity - 1);
    memcpy(request->text, caption, n);
    // Exactly one placement is left set: the other three bits are cleared as this one is added.
    request->flags = (request->flags | TIP_PLACE_POINTER_X) & ~(TIP_PLACE_CENTERED | TIP_PLACE_POINTER | TIP_PLACE_OTHER);
    return static_cast<LRESULT>(n);
}

void Notify(HWND hwnd, int code) {
    NotifyParentEx(hwnd, WinRecord(hwnd)->id, code, 0);
}

}  // namespace

// A case that returns keeps its message from the default procedure; one that breaks lets it go on
// there after its own work. The style is read once at the top, so each case sees it as it was
// before the message.
LRESULT StaticCtrlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const DWORD style = GetWindowStyle(hwnd);
    switch (message) {
        case MSG_LBUTTONDOWN:
            // The parent is told before SS_OWNCLICKS ends the handling, so a control with both
            // styles still sends its notification.
            if (style & SS_NOTIFY) Notify(hwnd, STATIC_N_CLICKED);
            if (style & SS_OWNCLICKS) return 0;
            break;
        case MSG_LBUTTONUP:
            if (style & SS_OWNCLICKS) return 0;
            break;
        case MSG_LBUTTONDBLCLK:
            if (style & SS_NOTIFY) Notify(hwnd, STATIC_N_DOUBLECLICK);
            if (style & SS_OWNCLICKS) return 0;
            break;
        case MSG_HITTEST:
            return OnHitTest(hwnd, static_cast<int>(static_cast<intptr_t>(wParam)), static_cast<int>(lParam));
        case MSG_MOUSELEAVE:
            // One message serves both directions: a nonzero wParam means the mouse came in, zero
            // that it left.
            if (style & SS_NOTIFY) Notify(hwnd, wParam ? STATIC_N_MOUSEIN : STATIC_N_MOUSEOUT);
            break;
        case MSG_CREATE:
            return OnCreate(hwnd, lParam);
        case MSG_DESTROY:
            // Default processing still follows, so nothing after this point may use the record.
            plain_control::FreeRecord(hwnd);
            break;
        case MSG_ERASEBKGND:
            OnErase(hwnd, static_cast<HDC>(wParam), reinterpret_cast<const Rect*>(lParam));
            return 0;
        case MSG_PAINT:
            OnPaint(hwnd);
            return 0;
        case MSG_GETDLGCODE:
            return DLGCODE_STATIC;
        case MSG_FONTCHANGED:
            mg_InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case MSG_SETTEXT:
            SetWindowCaption(hwnd, reinterpret_cast<const char*>(lParam));
            mg_InvalidateRect(hwnd, nullptr, TRUE);
            break;
        case MSG_ENABLE: {
            // Compares the request with the present state, so repeated calls cause no flicker.
            const bool disabled = style & STYLE_DISABLED;
            if (wParam && disabled)
                ExcludeWindowStyle(hwnd, STYLE_DISABLED);
            else if (!wParam && !disabled)
                IncludeWindowStyle(hwnd, STYLE_DISABLED);
            else
                return 0;  // already in that state: no repaint
            mg_InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        }
        case MSG_SETBKCOLOR:
            SetWindowBkColor(hwnd, static_cast<DWORD>(lParam));
            break;
        case MSG_TIP_QUERY:
            return OnTipQuery(hwnd);
        case MSG_TIP_GETTEXT:
            return OnTipGetText(hwnd, reinterpret_cast<TipTextRequest*>(wParam));
        case STATIC_SETIMAGE: {
            StaticData* data = DataOf(hwnd);
            if (!data) return 0;
            // The old picture goes back to the caller, who owns it and may free it once it is no
            // longer shown here.
            const DWORD_PTR old = data->picture;
            data->picture = static_cast<DWORD_PTR>(wParam);
            // Only a bitmap control with SS_OWNCLICKS takes lParam as the flag pointer; for others
            // it is ignored. Null is accepted and switches the flag off, as PaintPicture tests it.
            if (KindOf(style) == SS_BITMAP && (style & SS_OWNCLICKS))
                data->paintedFlag = reinterpret_cast<uint32_t*>(lParam);
            // An icon can have see-through pixels, so the background is erased first or the old
            // icon would show through. A bitmap is painted over the old one without erasing.
            mg_InvalidateRect(hwnd, nullptr, KindOf(style) == SS_ICON);
            return static_cast<LRESULT>(old);
        }
        case STATIC_GETIMAGE:
            return DataOf(hwnd) ? static_cast<LRESULT>(DataOf(hwnd)->picture) : 0;
        case STATIC_SETEXTRA:
            // Without SS_OWNCLICKS the word is dropped and nothing is repainted.
            if ((style & SS_OWNCLICKS) && DataOf(hwnd)) {
                DataOf(hwnd)->extra = static_cast<DWORD_PTR>(lParam);
                mg_InvalidateRect(hwnd, nullptr, FALSE);
            }
            return 0;
        default:
            break;
    }
    return __mg_def_proc[2](hwnd, message, wParam, lParam);
}

BOOL RegisterStaticControl(void) {
    return plain_control::RegisterPlainControl("static", StaticCtrlProc);
}
