// The single-line edit's geometry and look: the text rectangle, alignment
// and horizontal scroll, caret placement, positions from points, the
// backgrounds, icons, focus frame, text, password level meter and the
// numeric range check of digits-only edits.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app_services.h"
#include "caret.h"
#include "control_helpers.h"
#include "dc.h"
#include "draw.h"
#include "edit_internal.h"
#include "element_colors.h"
#include "font.h"
#include "memdc.h"
#include "message_box.h"
#include "outputs.h"
#include "paint.h"
#include "resource.h"
#include "text.h"
#include "window.h"
#include "window_attributes.h"
#include "window_frame.h"
#include "toolkit/control_core/control_font.h"

// Filled by LoadEditBitmaps and read here and by the mouse code. The widths of the clear and eye
// bitmaps decide the room taken from the text rectangle, where the icons are painted and which
// area answers a click, so those sums must change together. Entries may be null and are tested
// before use.
EditBitmaps g_EditBitmaps;
// Raised by ShowRangeBox before its message box opens and lowered once the focus is back on the
// edit, so focus handling in between can tell a return from the box from an ordinary focus.
int g_RangeBoxShown;

namespace {

bool Cvbs() { return IsCvbsOutput(g_CurOutput); }

const Bitmap* Stock(const char* name, int key) {
    return GetStockBitmapOfOutput(name, g_CurOutput, key, key);
}

int BmpWidth(const Bitmap* b) { return b ? static_cast<int>(b->bmWidth) : 0; }

const Bitmap* EyeBitmap(const SLEditData* d) {
    return d->showPassword ? g_EditBitmaps.pwdVisible : g_EditBitmaps.pwdInvisible;
}

bool HiddenPassword(const SLEditData* d) { return EditIsPassword(d) && !d->showPassword; }

// A DC to measure in: the edit's client DC, or the screen DC when the pool
// has none free.
class MeasureDC {
public:
    MeasureDC(HWND hwnd, LogFont* font) : dc_(GetClientDC(hwnd)), pooled_(dc_ != 0) {
        old_ = SelectFont(dc_, font);
    }
    // The old font goes back before the DC does. The screen DC is not from the pool, so it gets
    // its font back but is not released.
    ~MeasureDC() {
        SelectFont(dc_, old_);
        if (pooled_) mg_ReleaseDC(dc_);
    }
    HDC get() const { return dc_; }

private:
    // Must stay declared above pooled_, whose initialiser tests it: members are initialised in
    // declaration order, whatever the order in the constructor's list.
    HDC dc_;
    bool pooled_;
    LogFont* old_;
};


// The string drawn for the text: the text, or for a hidden password the
// password character once per byte. Caller frees.
char* DisplayString(const SLEditData* d) {
    auto* s = static_cast<char*>(malloc(static_cast<size_t>(d->length) + 1));
    if (!s) return nullptr;
    // One mask character per byte keeps the result as long as the text, so byte offsets such as
    // selStart and selEnd index either string alike.
    if (HiddenPassword(d))
        memset(s, d->pwdChar, static_cast<size_t>(d->length));
    else if (d->length)
        memcpy(s, d->text, static_cast<size_t>(d->length));
    s[d->length] = '\0';
    return s;
}

int StarWidth(SLEditData* d) { return EditTextWidth(d->hwnd, EditFont(), "*", 1); }

}  // namespace

void LoadEditBitmaps(void) {
    // Corners and icons take their top-left pixel as the transparent colour;
    // the backgrounds are opaque.
    g_EditBitmaps.corner = Stock("editcorner", 0);
    g_EditBitmaps.cornerDis = Stock("editcorner_dis", 0);
    g_EditBitmaps.search = Stock("editsearch", 0);
    g_EditBitmaps.clear = Stock("editclear", 0);
    g_EditBitmaps.pwdVisible = Stock("edit_pwd_vsbl", 0);
    g_EditBitmaps.pwdInvisible = Stock("edit_pwd_invsbl", 0);
    g_EditBitmaps.bk = Stock("edit_bk", -1);
    g_EditBitmaps.bkDis = Stock("edit_bk_dis", -1);
    g_EditBitmaps.circle = Stock("edit_circlecorner", 0);
    g_EditBitmaps.circleHover = Stock("edit_circlecorner_hov", 0);
    g_EditBitmaps.circleDis = Stock("edit_circlecorner_dis", 0);
}

LogFont* EditFont(void) {
    LogFont* f = g_SysLogFont[Cvbs() ? 6 : 3];
    if (!f) f = g_SysLogFont[1];
    if (!f) f = g_SysLogFont[0];
    return f;
}

// Outside composite output this reads slot 0, where EditFont prefers slot 3. Both the text row
// (textY) and the caret height come from this size: a size of 24 gives a caret 20 pixels high.
int EditCaretFontSize(void) {
    const LogFont* f = g_SysLogFont[Cvbs() ? 6 : 0];
    return f ? f->size : 0;
}

// The length is in bytes. Nothing to measure returns 0 without taking a DC, and a null font means
// EditFont.
int EditTextWidth(HWND hwnd, LogFont* font, const char* text, int len) {
    if (len <= 0) return 0;
    MeasureDC dc(hwnd, font ? font : EditFont());
    Size size{};
    GetTextExtent(dc.get(), text, len, &size);
    return size.cx;
}

// ---- layout -----------------------------------------------------------------

void EditCalcTextRect(SLEditData* d, const Rect* client) {
    // Works inwards from the client area, using a passed rectangle for its size alone. With a
    // client 300 wide, leftMargin 8, sideMargin 4 and a clear icon 24 wide, an ordinary edit gets
    // left 8, right 300 - 16 - 24 = 260 and a visible width of 252.
    HWND hwnd = d->hwnd;
    const DWORD style = EditStyle(d);
    Rect rc{};
    if (client)
        rc = Rect{0, 0, client->right - client->left, client->bottom - client->top};
    else
        mg_GetClientRect(hwnd, &rc);
    rc.left += d->leftMargin;
    rc.top += d->topMargin;
    rc.right -= d->sideMargin * ((style & (ES_READONLY | ES_DIGITSONLY)) ? 1 : 4);
    // The 100 or 120 pixels are the strip DrawLevelMeter fills and EditEraseBackground adds to the
    // frame; the three places must agree.
    if (EditIsPassword(d) && d->levelMeter) rc.right -= d->sideMargin + (Cvbs() ? 100 : 120);
    if ((style & ES_SEARCHICON) && g_EditBitmaps.search) {
        // The 16 is the gap EditPaint leaves to the right of the search icon. An edit with this
        // icon reserves no room for the clear icon or the eye.
        rc.right -= 16 + BmpWidth(g_EditBitmaps.search);
    } else if (GetEditHostKind(hwnd) == 0 && !(style & ES_READONLY) && g_EditBitmaps.clear) {
        rc.right -= BmpWidth(g_EditBitmaps.clear);
        // The two eye bitmaps may differ in width, so the rectangle has to be computed again
        // whenever showPassword is toggled.
        if (style & ES_PASSWORD) rc.right -= BmpWidth(EyeBitmap(d));
    }
    rc.bottom -= d->bottomMargin;
    d->textRect = rc;
    d->visibleWidth = rc.right - rc.left;
}

void EditRelayout(SLEditData* d, bool reset, const Rect* client) {
    EditCalcTextRect(d, client);
    if (reset || d->leftMargin + d->sideMargin >= d->scroll) d->scroll = 0;
    // EditAlign moves the scroll by the growth over the old content width. Starting from the
    // visible width with scroll 0 makes that growth exactly the overflow of the text. Without
    // reset, the text origin keeps its old value until EditAlign is next called.
    d->contentWidth = d->visibleWidth;
    if (reset) EditAlign(d);
    const int height = d->textRect.bottom - d->textRect.top;
    // Centres the caret font's height in the rectangle: 36 pixels of height, size 24 and topMargin
    // 2 give (36 - 24 - 1) / 2 + 2 = 7.
    d->textY = (height - EditCaretFontSize() - 1) / 2 + d->topMargin;
}

// Measures the text as displayed, widens the content to hold it, shifts and clamps the scroll,
// then sets the text origin. Call it after any change to the text, the mask or the visible width;
// it neither redraws nor moves the caret.
void EditAlign(SLEditData* d) {
    const DWORD style = EditStyle(d);
    // A hidden password is measured as it is drawn.
    char* shown = DisplayString(d);
    const int w = shown ? EditTextWidth(d->hwnd, WindowFontOrSystem(d->hwnd), shown, d->length) : 0;
    free(shown);
    const int old = d->contentWidth;
    d->contentWidth = w > d->visibleWidth ? w : d->visibleWidth;
    // Growth from 200 to 230 scrolls a right-aligned edit by 30, keeping the end of the text in
    // place, and a centred one by 15. Odd shrinkage is rounded up, so -5 scrolls a centred edit by
    // -3 while +5 scrolls it by 2.
    const int grow = d->contentWidth - old;
    if (style & ES_RIGHT)
        d->scroll += grow;
    else if (style & ES_CENTER)
        d->scroll += grow >= 0 ? grow / 2 : -((-grow + 1) / 2);
    // Keeps the scroll between 0 and contentWidth - visibleWidth. The content is at least as wide
    // as the view here, so the first branch cannot yield a negative scroll.
    if (d->contentWidth < d->visibleWidth + d->scroll)
        d->scroll = d->contentWidth - d->visibleWidth;
    else if (d->scroll < 0)
        d->scroll = 0;
    const bool framedText = (style & ES_FRAMED) && !(style & (ES_READONLY | ES_DIGITSONLY));
    // Text wider than the view starts at the left and is positioned by the scroll. Otherwise the
    // spare width places it: text of 80 in a view of 200 starts at 120 when right-aligned and at
    // 60 when centred.
    if (w > d->visibleWidth) {
        d->textOrigin = framedText ? d->leftMargin + 2 : 0;
    } else {
        const int free_ = d->visibleWidth - w;
        if (style & ES_RIGHT)
            d->textOrigin = free_;
        else if (style & ES_CENTER)
            d->textOrigin = free_ / 2;
        else
            d->textOrigin = framedText ? d->leftMargin : 0;
    }
}

// Returns the x of a byte offset before scrolling and without the left margin; the client x is
// this value - scroll + leftMargin. A result of 90 with scroll 30 and margin 8 lies at client x
// 68.
int EditPosX(SLEditData* d, int offset) {
    if (offset <= 0) return d->textOrigin;
    if (HiddenPassword(d)) return StarWidth(d) * offset + d->textOrigin;
    return EditTextWidth(d->hwnd, EditFont(), d->text, offset) + d->textOrigin;
}

// Scrolls by the least that brings the offset into view. With a view of 200 and scroll 0, x 250
// sets the scroll to 50, and a later x of 40 sets it to 40. The result says whether the scroll
// changed; redrawing and caret placement are left to the caller.
bool EditScrollToPos(SLEditData* d, int offset) {
    const int x = EditPosX(d, offset);
    if (x - d->scroll > d->visibleWidth) {
        d->scroll = x - d->visibleWidth;
        return true;
    }
    if (x < d->scroll) {
        d->scroll = x;
        return true;
    }
    return false;
}

// Takes an x as EditPosX returns it. A caret outside the view is hidden, and coming back into view
// does not show it again here: callers do that themselves.
void EditPlaceCaret(SLEditData* d, int x) {
    const int shown = x - d->scroll;
    if (shown < 0 || shown > d->visibleWidth) {
        mg_HideCaret(d->hwnd);
        return;
    }
    if (!EditReadOnly(d)) mg_SetCaretPos(d->hwnd, shown + d->leftMargin, d->textY);
}

// A true result means the edit has already been invalidated, which lets callers such as MoveTail
// ask for a text redraw only on false.
bool EditScrollToCaret(SLEditData* d) {
    const bool changed = EditScrollToPos(d, d->caret);
    EditPlaceCaret(d, EditPosX(d, d->caret));
    if (changed) EditInvalidate(d, true);
    return changed;
}

void EditPosFromPoint(SLEditData* d, int x, bool selecting) {
    // Undoes the mapping of EditPosX, turning a client x into a distance from the first character.
    const int xt = x + d->scroll - d->leftMargin - d->textOrigin;
    int offset = 0, width = 0;
    if (xt > 0 && d->length > 0) {
        if (HiddenPassword(d)) {
            const int star = StarWidth(d);
            // Rounds down to the star's left edge: with stars 10 wide, a distance of 37 gives
            // offset 3 and width 30. A star of no width puts the position at the end instead of
            // dividing by zero.
            offset = star > 0 ? xt / star : d->length;
            if (offset > d->length) offset = d->length;
            width = star * offset;
        } else {
            MeasureDC dc(d->hwnd, EditFont());
            Size size{};
            int fit = 0;
            offset = mg_GetTextExtentPoint(dc.get(), d->text, d->length, xt, &fit, nullptr, nullptr, &size);
            if (offset < 0) offset = 0;
            if (offset > d->length) offset = d->length;
            width = EditTextWidth(d->hwnd, EditFont(), d->text, offset);
        }
    }
    // A plain click moves the caret and empties the selection. While selecting, the caret stays
    // put as the anchor: with the caret at 5, a point at offset 2 selects 2 to 5 and one at offset
    // 9 selects 5 to 9.
    if (!selecting) {
        d->selStart = d->selEnd = 0;
        d->caret = offset;
        EditPlaceCaret(d, width + d->textOrigin);
    } else {
        d->selStart = offset < d->caret ? offset : d->caret;
        d->selEnd = offset < d->caret ? d->caret : offset;
    }
}

void EditRecreateCaret(SLEditData* d) {
    mg_DestroyCaret(d->hwnd);
    mg_CreateCaret(d->hwnd, nullptr, 1, EditCaretFontSize() - 4);
    // This places the caret at the start of the text whatever d->caret holds; EditScrollToCaret
    // puts it back at the real offset.
    EditPlaceCaret(d, d->textOrigin);
}

// ---- background --------------------------------------------------------------

namespace {

void DrawLevelMeter(SLEditData* d, HDC hdc) {
    HWND hwnd = d->hwnd;
    const int x0 = d->leftMargin + d->textRect.right;
    const int pitch = Cvbs() ? 32 : 39;
    const int top = d->textRect.top + 4;
    const int height = d->textRect.bottom - d->textRect.top - 8;
    int i = 0;
    // Lit cells share one colour chosen by the level, not by the cell. At level 2 outside
    // composite output, cells at x0 + 2 and x0 + 41 are lit and the one at x0 + 80 is grey; 37
    // wide, it ends at x0 + 117, inside the 120-pixel strip.
    for (; i < d->pwdLevel; ++i) {
        uint32_t colour;
        switch (d->pwdLevel) {
            case 1: colour = RGB2Pixel(hdc, 252, 101, 126); break;
            case 2: colour = RGB2Pixel(hdc, 255, 200, 93); break;
            case 3: colour = RGB2Pixel(hdc, 101, 210, 93); break;
            default: colour = GetWindowElementColorEx(hwnd, WEC_BKC_RECTTRACKBAR_HILITE); break;
        }
        SetBrushColor(hdc, colour);
        FillBox(hdc, x0 + 2 + i * pitch, top, pitch - 2, height);
    }
    SetBrushColor(hdc, GetWindowElementColorEx(hwnd, WEC_BKC_RECTTRACKBAR_DISABLED));
    for (; i < 3; ++i) FillBox(hdc, x0 + 2 + i * pitch, top, pitch - 2, height);
    if (d->levelCaption && d->levelCaption[0]) {
        const int stripWidth = Cvbs() ? 100 : 120;
        Rect rc{x0, d->textRect.top, x0 + stripWidth, d->textRect.bottom};
        SetTextColor(hdc, GetWindowElementColorEx(hwnd, WEC_FC_CONTROL_NORMAL));
        SetBkMode(hdc, BM_TRANSPARENT);
        DrawTextOmitted(hdc, d->levelCaption, -1, &rc, 37, stripWidth);
    }
}

}  // namespace

LRESULT EditEraseBackground(SLEditData* d, HDC hdc, const Rect* clip) {
    HWND hwnd = d->hwnd;
    const DWORD style = EditStyle(d);
    const bool meter = EditIsPassword(d) && d->levelMeter;
    Rect client{};
    mg_GetClientRect(hwnd, &client);
    if (style & ES_FRAMED) {
        Rect wide = client;
        if (meter) wide.right += Cvbs() ? 100 : 120;
        DrawEditBackground(hwnd, hdc, clip, meter ? &wide : nullptr);
    } else if (style & ES_ROUNDCORNER) {
        // Disabled wins over focused when both are set.
        const Bitmap* bmp = (style & STYLE_DISABLED) ? g_EditBitmaps.circleDis
                            : (d->status & EST_FOCUSED) ? g_EditBitmaps.circleHover
                                                        : g_EditBitmaps.circle;
        if (bmp) {
            // Without a caller's DC the function takes one of its own and releases just that one.
            HDC dc = hdc ? hdc : GetClientDC(hwnd);
            if (clip) ClipRectIntersect(dc, clip);
            FillBoxWithBitampCombineEx(dc, 0, 0, client.right, static_cast<int>(bmp->bmHeight), bmp, TRUE, TRUE,
                                       FALSE, 0);
            if (!hdc) mg_ReleaseDC(dc);
        }
    } else if (GetEditHostKind(hwnd) == 0) {
        // The caret is taken down while the background is filled under it and put back only when
        // hiding it answered 1, so an erase does not by itself bring up a caret.
        const int shown = mg_HideCaret(hwnd);
        FillCtrlBackgroundFramed(hwnd, hdc, clip);
        if (shown == 1) mg_ShowCaret(hwnd);
    } else {
        DrawEditBackground(hwnd, hdc, clip, nullptr);
    }
    // Drawn last, because each background branch above may paint over the strip.
    if (meter) {
        HDC dc = hdc ? hdc : GetClientDC(hwnd);
        DrawLevelMeter(d, dc);
        if (!hdc) mg_ReleaseDC(dc);
    }
    return 0;
}

void EditInvalidateMeter(SLEditData* d, bool withLeftMargin) {
    // Eight more than the strip width, since the strip starts leftMargin past the text rectangle
    // while the right edge here is counted from the rectangle itself. With textRect.right 260 and
    // a margin of 8, the strip runs from 268 to 388, and so does this area.
    const int extent = Cvbs() ? 108 : 128;
    Rect rc{d->textRect.right + (withLeftMargin ? d->leftMargin : 0), d->textRect.top, d->textRect.right + extent,
            d->textRect.bottom};
    mg_InvalidateRect(d->hwnd, &rc, TRUE);
}

// ---- range check ----------------------------------------------------------------

namespace {

// Corrects the text of a digits-only edit to its range; true when it did.
bool CorrectToRange(SLEditData* d, int* value) {
    // A negative bound switches the check off, and an empty field is left empty rather than filled
    // with the minimum.
    if (d->rangeMin < 0 || d->rangeMax < 0 || d->length == 0) return false;
    long v = 0;
    for (const char* p = d->text; *p >= '0' && *p <= '9'; ++p) {
        v = v * 10 + (*p - '0');
        if (v > 0x7FFFFFFF) v = 0x7FFFFFFF;  // keeps a long row of digits above every range
    }
    // With a range of 0 to 255, the text "300" becomes "255" while *value receives 300 for the
    // message. Inside the range *value is not written.
    int bound;
    if (v < d->rangeMin)
        bound = d->rangeMin;
    else if (v > d->rangeMax)
        bound = d->rangeMax;
    else
        return false;
    char buf[16];
    snprintf(buf, sizeof buf, "%d", bound);
    EditSetText(d, buf);
    d->caret = d->selStart = d->selEnd = d->length;
    *value = static_cast<int>(v);
    return true;
}

// Tells the user the value was corrected, when the configuration has the words.
void ShowRangeBox(SLEditData* d, int value) {
    CtrlResInfo* caption = nullptr;
    CtrlResInfo* format = nullptr;
    // Without both texts no box opens and the flag stays down; the corrected text remains in the
    // field.
    if (!GetCtrlResInfo("preview", "error", &caption) || !caption || !caption->caption) return;
    if (!GetCtrlResInfo("preview", "errorip", &format) || !format || !format->caption) return;
    HWND hwnd = d->hwnd;
    HWND parent = mg_GetParent(hwnd);
    // The box needs a main window as owner. When the edit sits inside another control, such as an
    // address field, that is one level further up.
    HWND owner = IsMainWindow(parent) ? parent : mg_GetParent(parent);
    char text[256];
    // The format takes three integers, and a right-to-left language gets them in reverse: for 300
    // in a range of 0 to 255 the order is 255, 0, 300 instead of 300, 0, 255.
    if (gui_app_services().gui_lang_is_rtl())
        snprintf(text, sizeof text, format->caption, d->rangeMax, d->rangeMin, value);
    else
        snprintf(text, sizeof text, format->caption, value, d->rangeMin, d->rangeMax);
    if (SoftKeyboardVisible()) HideImeWindow();
    g_RangeBoxShown = 1;
    mg_MessageBox(owner, text, caption->caption, 0x30);
    SetFocusChild(hwnd);
    // An address edit holding the field took the flag back as its focus
    // returned; a field of no address edit leaves it to none, and a flag
    // left up would make the next address edit focused take its focus for
    // the return from a box.
    g_RangeBoxShown = 0;
}

}  // namespace

// ---- painting -----------------------------------------------------------------

namespace {

// A read-only edit draws in its host's font, whose glyphs (ascent and
// descent) may not fit the text rectangle of a low field (a combo box's value
// in a small-screen row): there the glyphs get the client's whole height,
// centred by the font's real height, and a font taller than the client keeps
// its descenders (the leading above the capitals is blank) so "g" and "y"
// are not cut. Text that already fits stays where it is.
void ReadOnlyTextRow(SLEditData* d, const Rect& client, int* y, Rect* clip) {
    LogFont* f = WindowFontOrSystem(d->hwnd);
    if (!f) return;
    FontMetrics m{};
    GetFontMetrics(f, &m);
    const int height = m.ascent + m.descent;
    // Comes before the fit test, because a smaller host font may fit once it is centred by its own
    // size.
    if (f->size < EditCaretFontSize())  // centred by its own size, not the caret's
        *y = (d->textRect.bottom - d->textRect.top - f->size - 1) / 2 + d->topMargin;
    if (*y >= d->textRect.top && *y + height <= d->textRect.bottom) return;
    // For a client 32 high and glyphs 28 high, y becomes 2 and the clip opens to the full 32.
    const int room = client.bottom - client.top;
    *y = client.top + (room - height) / 2;
    // Glyphs 36 high in the same client would start at -2 and end at 34; moving y to -4 loses the
    // overflow at the top and keeps the bottom.
    if (*y + height > client.bottom) *y = client.bottom - height;
    clip->top = client.top;
    clip->bottom = client.bottom;
}

}  // namespace


void EditPaint(SLEditData* d) {
    HWND hwnd = d->hwnd;
    const DWORD style = EditStyle(d);
    // A read-only edit inside a control shows its host's font.
    if (style & ES_READONLY) {
        HWND parent = mg_GetParent(hwnd);
        if (IsControl(parent)) {
            // Setting the font only when it differs keeps repeated paints from setting it again.
            LogFont* pf = GetWindowFont(parent);
            if (pf && pf != GetWindowFont(hwnd)) SetWindowFont(hwnd, pf);
        }
    }
    int rangeValue = 0;
    bool corrected = false;
    HDC hdc = mg_BeginPaint(hwnd);
    SelectFont(hdc, (style & ES_READONLY) ? WindowFontOrSystem(hwnd) : EditFont());
    Rect client{};
    mg_GetClientRect(hwnd, &client);
    const bool disabled = style & STYLE_DISABLED;
    const DWORD bk = GetWindowBkColor(hwnd);

    // Runs once; a break skips the remaining drawing but still reaches EndPaint.
    do {
        if (GetWindowExStyle(hwnd) & ES_EX_COLORSWATCH) {
            SetBrushColor(hdc, d->colorValue);
            FillBox(hdc, client.left + 4, client.top + 4, 60, client.bottom - client.top - 8);
            SetPenColor(hdc, GetWindowElementColorEx(hwnd, WEC_BKC_CONTROL_SELECTED));
            mg_Rectangle(hdc, client.left + 4, client.top + 4, client.left + 64, client.bottom - 4);
            break;
        }
        // The hint stands in for all that follows: an empty edit with this style gets no icons,
        // focus frame or range check.
        if ((style & ES_TIP) && d->length == 0) {
            SetTextColor(hdc, GetWindowElementColorEx(hwnd, WEC_FC_CONTROL_DISABLED));
            SetBkMode(hdc, BM_TRANSPARENT);
            SetBkColor(hdc, bk);
            if (d->tip) TextOutLen(hdc, d->leftMargin, d->textY, d->tip, -1);
            break;
        }
        if (GetEditHostKind(hwnd) == 0 && !(style & ES_READONLY)) {
            const int height = client.bottom - client.top;
            auto centred = [&](const Bitmap* b, int right) {
                FillBoxWithBitmapEx(hdc, right - static_cast<int>(b->bmWidth),
                                    client.top + (height - static_cast<int>(b->bmHeight)) / 2, 0, 0, b, 0);
            };
            if (style & ES_SEARCHICON) {
                // The clear icon shows only in a focused edit with text, though its room stays
                // reserved, so the text does not shift as it comes and goes. The eye keeps its
                // place to the left of that room for the same reason.
                if (g_EditBitmaps.search) centred(g_EditBitmaps.search, client.right - 16);
            } else if (g_EditBitmaps.clear && (d->status & EST_FOCUSED) && d->length > 0) {
                centred(g_EditBitmaps.clear, client.right);
            }
            if ((style & ES_PASSWORD) && EyeBitmap(d))
                centred(EyeBitmap(d), client.right - BmpWidth(g_EditBitmaps.clear));
        }
        if (IsStandaloneEdit(hwnd) && !(style & (ES_FRAMED | ES_READONLY | ES_ROUNDCORNER)) &&
            (d->status & EST_FOCUSED)) {
            SetPenColor(hdc, GetWindowElementColorEx(hwnd, WEC_WEC_FRAME_CONTROL_HILITE));
            if (GetMainWinMetric(WMM_BORDER) > 1)
                Rectangle2(hdc, client.left, client.top, client.right, client.bottom);
            else
                mg_Rectangle(hdc, client.left, client.top, client.right - 1, client.bottom - 1);
        }
        // Correction waits until nothing is selected. It precedes DisplayString so that the copy
        // holds the new text, and the changed width needs a fresh alignment before x is computed.
        if (d->selStart == d->selEnd && (style & ES_DIGITSONLY)) corrected = CorrectToRange(d, &rangeValue);
        if (corrected) EditAlign(d);
        char* shown = DisplayString(d);
        if (!shown) break;
        int x = d->textOrigin - d->scroll + d->leftMargin;
        int y = d->textY;
        Rect clipRect = d->textRect;
        if (style & ES_READONLY) ReadOnlyTextRow(d, client, &y, &clipRect);
        // Clipping starts here because the icons and the focus frame drawn above lie outside the
        // text rectangle.
        ClipRectIntersect(hdc, &clipRect);
        const DWORD normal = GetWindowElementColorEx(hwnd, disabled ? WEC_FC_CONTROL_DISABLED : WEC_FC_CONTROL_NORMAL);
        SetBkMode(hdc, BM_TRANSPARENT);
        SetBkColor(hdc, bk);
        SetTextColor(hdc, normal);
        // A disabled field takes no input, so it shows no selection either.
        if (d->selStart != d->selEnd && !disabled) {
            // Draws three runs, advancing x by the width of each: in "abcdef" with 2 to 4
            // selected, "ab", then "cd" on the filled box, then "ef".
            x += TextOutLen(hdc, x, y, shown, d->selStart);
            const int selLen = d->selEnd - d->selStart;
            Size ext{};
            GetTextExtent(hdc, shown + d->selStart, selLen, &ext);
            SetBrushColor(hdc, GetWindowElementColorEx(hwnd, WEC_BKC_DEFCONTROL_SELECTED));
            FillBox(hdc, x, y, ext.cx, ext.cy);
            SetTextColor(hdc, GetWindowElementColorEx(hwnd, WEC_FC_CONTROL_SELECTED));
            x += TextOutLen(hdc, x, y, shown + d->selStart, selLen);
            SetTextColor(hdc, normal);
            TextOutLen(hdc, x, y, shown + d->selEnd, d->length - d->selEnd);
        } else {
            TextOutLen(hdc, x, y, shown, d->length);
        }
        free(shown);
    } while (false);
    EndPaint(hwnd, hdc);

    if (corrected) {
        // The box runs its own loop, so it opens after this paint has ended.
        ShowRangeBox(d, rangeValue);
        EditInvalidate(d, true);
    }
}
