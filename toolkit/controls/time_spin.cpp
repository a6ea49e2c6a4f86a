// The "spintime" control: numeric fields with arrows, stepped by the mouse,
// the wheel and its owner's messages.
#include "time_spin.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "control_helpers.h"
#include "cursor.h"
#include "dc.h"
#include "element_colors.h"
#include "font.h"
#include "input_hook.h"
#include "outputs.h"
#include "paint.h"
#include "resource.h"
#include "text.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"
#include "toolkit/controls/spins_common.h"

// The field under the mouse, counted from 1, with 0 for none. One variable serves all controls of
// this class; TrackMouse sets it, and clicks, wheel and step messages act on the field it names.
int g_SpinTimeHotField = 0;
// Pixels between two fields, set by Layout and read by Paint to place the separators.
int g_SpinTimeGap = 0;
// The factor SpinTimeFieldWidth applies to its nominal widths; below 1 when the fields have to
// shrink to fit the window.
float g_SpinTimeScale = 1.0f;

namespace {

constexpr int kDefaultMin = 0;
constexpr int kDefaultMax = 100;

SpinTimeData* Data(HWND hwnd) { return reinterpret_cast<SpinTimeData*>(GetWindowAdditionalData2(hwnd)); }

bool Inside(const Rect& rc, int x, int y) { return PtInRectXY(&rc, x, y) != 0; }

using spins::PointX;
using spins::PointY;

const Bitmap* ArrowBitmap(DWORD style) {
    return GetStockBitmap(style & SPINTIME_HORZ ? "spinbox_horz" : "spinbox_vert", -1, -1);
}

// The same string serves for both printing and scanning, so one that is unterminated or fails the
// single-integer check is replaced by "%02d" before it can reach either.
const char* FieldFormat(const SpinTimeField* field) {
    if (memchr(field->format, '\0', sizeof field->format) && spins::IsSingleIntFormat(field->format)) return field->format;
    return "%02d";
}

// The text is where a field's value is kept, so it has to be filled in along with the limits and
// steps.
void SetFieldDefaults(SpinTimeField* f) {
    *f = SpinTimeField{};
    f->min = kDefaultMin;
    f->max = kDefaultMax;
    f->lineStep = 1;
    f->pageStep = 5;
    strcpy(f->format, "%02d");
    strcpy(f->text, "00");  // the value 0 in the field's format
}

// The gap a separator needs: its widest character in the control's font,
// with a spacing unit clear on each side (half of one on the small screen,
// whose fields are narrow already). Measured in the font painting selects.
int SeparatorRoom(HWND hwnd, const char* separators) {
    const bool sd = IsCvbsOutput(g_CurOutput.load());
    const int clear = sd ? 2 : 4;
    HDC hdc = GetClientDC(hwnd);
    // Without a device context nothing can be measured; 0 makes Layout keep the gap it has.
    if (!hdc) return 0;
    LogFont* old = SelectFont(hdc, g_SysLogFont[sd ? 6 : 1]);
    int widest = 0;
    for (const char* c = separators; *c; c++) {
        Size size{0, 0};
        GetTextExtent(hdc, c, 1, &size);
        if (size.cx > widest) widest = size.cx;
    }
    // The old font goes back before the context is released, as the context may be handed out
    // again. A widest character of 7 pixels then gives 7 + 2 * 4 = 15 on a large screen.
    SelectFont(hdc, old);
    mg_ReleaseDC(hdc);
    return widest + 2 * clear;
}

// Works out the separators, the scale, the gap and the rectangles that painting and hit testing
// rely on. It depends on the field count, the style and the client size, so a change in any of
// them needs another run.
void Layout(HWND hwnd, SpinTimeData* d) {
    Rect client;
    mg_GetClientRect(hwnd, &client);
    const int W = client.right - client.left, L = client.left, H = client.bottom - client.top;
    const int n = d->fieldCount;
    const DWORD style = GetWindowStyle(hwnd);

    // Must come before the first SpinTimeFieldWidth call, which would otherwise return a width
    // shrunk by an earlier layout.
    g_SpinTimeScale = 1.0f;
    d->separatorKind = n == 3 ? 2 : n == 4 ? 3 : 1;
    // Cleared first so that unused places hold 0, which Paint takes as no separator. Entry i
    // stands between fields i and i + 1; four fields read as two times with a dash between.
    memset(d->separators, 0, sizeof d->separators);
    strcpy(d->separators, d->separatorKind == 1 ? ":" : d->separatorKind == 2 ? "::" : ":-:");

    int w = SpinTimeFieldWidth(n);
    const int total = n * w;
    int gap;
    // No fields means no width to divide by; the branches below can count on total being positive.
    if (n < 1) {
        gap = W / 2;
    } else if (total < W) {
        // The free width is shared among the gaps: three fields of 150 in 600 pixels leave 150, so
        // 75 for each of two gaps.
        gap = n == 1 ? 0 : (W - total) / (n - 1);
    } else {
        // Shrinks the fields to the window: three of 150 in 400 pixels give a scale of 400 / 450
        // and a width of 133, which leaves a gap of 0.
        g_SpinTimeScale = static_cast<float>(W) / static_cast<float>(total);
        w = SpinTimeFieldWidth(n);
        gap = n == 1 ? 0 : (W - n * w) / (n - 1);
    }
    // A separator squeezed into a narrower gap would touch the arrows on
    // its left and the next field on its right: the fields give up the
    // width it needs.
    const int room = n > 1 ? SeparatorRoom(hwnd, d->separators) : 0;
    // Skipped when the window can't even hold the separators, because the fields would get no
    // width at all.
    if (gap < room && W > (n - 1) * room) {
        // Back to 1 first, since the next line needs the nominal width. In the example of 400
        // pixels with a room of 15, the scale becomes 370 / 450, the width 123 and the gap (400 -
        // 369) / 2 = 15. Rounding the width down can only widen the gap.
        g_SpinTimeScale = 1.0f;
        g_SpinTimeScale = static_cast<float>(W - (n - 1) * room) / static_cast<float>(SpinTimeFieldWidth(n) * n);
        w = SpinTimeFieldWidth(n);
        gap = (W - n * w) / (n - 1);
    }
    g_SpinTimeGap = gap;

    const Bitmap* horz = GetStockBitmap("spinbox_horz", -1, -1);
    const Bitmap* vert = GetStockBitmap("spinbox_vert", -1, -1);
    const Bitmap* arrow = style & SPINTIME_HORZ ? horz : vert;
    d->arrowBitmap = arrow;
    // The horizontal bitmap holds its four cells side by side, so a cell has its full height. The
    // vertical one stacks them, and a field shows two, up above down: half the height.
    const int boxHeight = style & SPINTIME_HORZ ? (horz ? static_cast<int>(horz->bmHeight) : 0)
                                                : (vert ? static_cast<int>(vert->bmHeight) / 2 : 0);
    const int aw = arrow ? static_cast<int>(arrow->bmWidth) : 0;
    const int ah = arrow ? static_cast<int>(arrow->bmHeight) : 0;
    const int m = H / 2;
    for (int i = 0; i < n && i < SPINTIME_MAXFIELDS; i++) {
        SpinTimeField& f = d->fields[i];
        // Each field starts one width and one gap after the previous: with 150 and 75, field 1
        // covers 225 to 375 from the left edge.
        f.box = {L + i * (w + gap), m - boxHeight / 2, L + (i + 1) * w + i * gap, m - boxHeight / 2 + boxHeight};
        const int left = f.box.left, right = f.box.right;
        if (style & SPINTIME_HORZ) {
            // Down stands at the left end and up at the right, each a quarter of the bitmap wide.
            // In the vertical style both stand at the right edge and meet at the middle.
            f.upRect = {right - aw / 4, m - ah / 2, right, m + ah / 2};
            f.downRect = {left, m - ah / 2, left + aw / 4, m + ah / 2};
        } else {
            f.upRect = {right - aw, m - ah / 4, right, m};
            f.downRect = {right - aw, m, right, m + ah / 4};
        }
    }
}

// The rectangle between the arrows where the text and the "ed" bar go.
Rect TextArea(const SpinTimeField& f, DWORD style) {
    if (style & SPINTIME_HORZ) return {f.downRect.right, f.box.top, f.upRect.left, f.box.bottom};
    return {f.box.left, f.box.top, f.upRect.left, f.box.bottom};
}

// Copies one of the four cells of an arrow bitmap, laid out in columns or in rows. Cell 2 of a
// bitmap 80 wide in columns starts at 40. A bitmap too small to have four cells draws nothing.
void DrawArrowCell(HDC hdc, const Bitmap* bmp, const Rect& at, int cell, bool columns) {
    const int cw = columns ? static_cast<int>(bmp->bmWidth) / 4 : static_cast<int>(bmp->bmWidth);
    const int ch = columns ? static_cast<int>(bmp->bmHeight) : static_cast<int>(bmp->bmHeight) / 4;
    if (cw <= 0 || ch <= 0) return;
    FillBoxWithBitmapPiece(hdc, at.left, at.top, cw, ch, 0, 0, columns ? cell * cw : 0, columns ? 0 : cell * ch, bmp,
                           0);
}

// Draws from the rectangles and the bitmap that Layout stored, and from the highlight bits that
// TrackMouse keeps in each field's state.
void Paint(HWND hwnd, SpinTimeData* d) {
    HDC hdc = mg_BeginPaint(hwnd);
    if (!hdc) return;
    const DWORD style = GetWindowStyle(hwnd);
    const bool disabled = (style & STYLE_DISABLED) != 0;
    const Bitmap* arrow = d->arrowBitmap;
    const Bitmap* ed = GetStockBitmap("ed", -1, -1);
    const int edHeight = ed ? static_cast<int>(ed->bmHeight) : 0;
    Rect client;
    mg_GetClientRect(hwnd, &client);
    const int m = (client.bottom - client.top) / 2;
    SetBkMode(hdc, BM_TRANSPARENT);
    for (int i = 0; i < d->fieldCount && i < SPINTIME_MAXFIELDS; i++) {
        const SpinTimeField& f = d->fields[i];
        if (arrow) {
            const bool upHi = f.state & SPINTIME_UPHILITE, downHi = f.state & SPINTIME_DOWNHILITE;
            if (style & SPINTIME_HORZ) {
                // The first two cells belong to one arrow and the last two to the other,
                // highlighted before normal. The horizontal bitmap begins with down, the vertical
                // one with up.
                DrawArrowCell(hdc, arrow, f.downRect, downHi ? 0 : 1, true);
                DrawArrowCell(hdc, arrow, f.upRect, upHi ? 2 : 3, true);
            } else {
                DrawArrowCell(hdc, arrow, f.upRect, upHi ? 0 : 1, false);
                DrawArrowCell(hdc, arrow, f.downRect, downHi ? 2 : 3, false);
            }
        }
        const Rect area = TextArea(f, style);
        if (ed) {
            if (style & SPINTIME_HORZ) {
                FillBoxWithBitampCombineEx(hdc, area.left, f.box.top, area.right - area.left, 0, ed, TRUE, TRUE,
                                           FALSE, 0);
            } else {
                const int aw = arrow ? static_cast<int>(arrow->bmWidth) : 0;
                FillBoxWithBitampCombineEx(hdc, f.box.left, f.upRect.top, f.box.right - f.box.left - aw, 0, ed, TRUE,
                                           TRUE, FALSE, 0);
            }
        }
        if (i >= 1 && d->separators[i - 1]) {
            // The separator is centred in the gap to the left of its field, hence the start at i =
            // 1.
            Rect sep = {f.box.left - g_SpinTimeGap, m - edHeight / 2, f.box.left, m - edHeight / 2 + edHeight};
            SetTextColor(hdc, GetWindowElementColorEx(hwnd, disabled ? WEC_FC_CONTROL_DISABLED : WEC_FC_CONTROL_HILITE));
            DrawText(hdc, &d->separators[i - 1], 1, &sep, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        }
        Rect textRect = area;
        SetTextColor(hdc, GetWindowElementColorEx(hwnd, disabled ? WEC_FC_CONTROL_DISABLED : WEC_FC_CONTROL_NORMAL));
        DrawText(hdc, f.text, -1, &textRect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    EndPaint(hwnd, hdc);
}

// Updates the arrow highlights and finds the hot field in one pass. The arrows lie inside the
// field's box, so a mouse on an arrow makes that field hot too.
void TrackMouse(HWND hwnd, SpinTimeData* d, int x, int y) {
    int hot = 0;
    for (int i = 0; i < SPINTIME_MAXFIELDS; i++) {
        SpinTimeField& f = d->fields[i];
        uint16_t state = f.state & ~(SPINTIME_UPHILITE | SPINTIME_DOWNHILITE);
        if (Inside(f.upRect, x, y)) {
            state |= SPINTIME_UPHILITE;
        } else if (Inside(f.downRect, x, y)) {
            state |= SPINTIME_DOWNHILITE;
        }
        // Only the arrows whose highlight really changed are repainted, so moving about within one
        // arrow causes no drawing.
        const uint16_t changed = (state ^ f.state) & (SPINTIME_UPHILITE | SPINTIME_DOWNHILITE);
        f.state = state;
        if (changed & SPINTIME_UPHILITE) mg_InvalidateRect(hwnd, &f.upRect, FALSE);
        if (changed & SPINTIME_DOWNHILITE) mg_InvalidateRect(hwnd, &f.downRect, FALSE);
        if (!hot && Inside(f.box, x, y)) hot = i + 1;
    }
    g_SpinTimeHotField = hot;
}

// Also drops the hot field, so that step messages do nothing once the mouse has gone.
void ClearHighlights(HWND hwnd, SpinTimeData* d) {
    for (SpinTimeField& f : d->fields) {
        if (f.state & SPINTIME_UPHILITE) mg_InvalidateRect(hwnd, &f.upRect, FALSE);
        if (f.state & SPINTIME_DOWNHILITE) mg_InvalidateRect(hwnd, &f.downRect, FALSE);
        f.state &= ~(SPINTIME_UPHILITE | SPINTIME_DOWNHILITE);
    }
    g_SpinTimeHotField = 0;
}

// Null when the mouse is over no field; the range check keeps the index inside the array.
SpinTimeField* HotField(SpinTimeData* d) {
    if (g_SpinTimeHotField < 1 || g_SpinTimeHotField > SPINTIME_MAXFIELDS) return nullptr;
    return &d->fields[g_SpinTimeHotField - 1];
}

// Steps the field under the mouse, since the message names none. Without a hot field nothing
// happens.
void Step(HWND hwnd, SpinTimeData* d, bool page, bool subtract) {
    SpinTimeField* f = HotField(d);
    if (!f) return;
    const int step = page ? f->pageStep : f->lineStep;
    // A field already at its limit reports no change, and then there is neither a repaint nor a
    // notification.
    if (!SpinTimeStepField(f, subtract ? -step : step, (GetWindowStyle(hwnd) & SPINTIME_WRAP) != 0)) return;
    mg_InvalidateRect(hwnd, &f->box, TRUE);
    HWND parent = mg_GetParent(hwnd);
    // Asked for by a style bit of the parent, not of this control, and passed on with the parent's
    // own window and id.
    if (parent != HWND_INVALID && parent && (GetWindowStyle(parent) & SPINTIME_NOTIFYPARENT))
        NotifyParentEx(parent, spins::ControlId(parent), 1, 0);
}

// The edit of the combo box that owns this time spin: the part it hands
// out, else its first edit child.
HWND ComboEdit(HWND combo) {
    // Starts at 0 so that a combo box that leaves it unfilled leads to the search through its
    // children.
    HWND part = 0;
    mg_SendMessage(combo, CB_GETCHILDREN, reinterpret_cast<WPARAM>(&part), 0);
    if (part && part != HWND_INVALID && IsControlOfClass(part, "sledit")) return part;
    for (HWND child = GetNextChild(combo, 0); child && child != HWND_INVALID; child = GetNextChild(combo, child)) {
        if (IsControlOfClass(child, "sledit")) return child;
    }
    return 0;
}

// Joins the fields' texts and sets them as the text of the combo box's edit. Does nothing under
// another kind of parent or without an edit.
void UpdateEdit(HWND hwnd, SpinTimeData* d) {
    HWND combo = mg_GetParent(hwnd);
    if (!IsControlOfClass(combo, "combobox")) return;
    HWND edit = ComboEdit(combo);
    if (!edit) return;
    const SpinTimeField* f = d->fields;
    char text[64];
    // The separators match those Layout chooses, so four fields give for example "08:00-17:30".
    // Other counts leave the edit as it is.
    switch (d->fieldCount) {
        case 1: snprintf(text, sizeof text, "%s", f[0].text); break;
        case 2: snprintf(text, sizeof text, "%s:%s", f[0].text, f[1].text); break;
        case 3: snprintf(text, sizeof text, "%s:%s:%s", f[0].text, f[1].text, f[2].text); break;
        case 4: snprintf(text, sizeof text, "%s:%s-%s:%s", f[0].text, f[1].text, f[2].text, f[3].text); break;
        default: return;
    }
    mg_SendMessage(edit, MSG_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}

}  // namespace

// The width of one field for n fields, scaled by g_SpinTimeScale and rounded down; with a scale of
// 1 it is the nominal width. Counts outside 1 to 4 give 0.
int SpinTimeFieldWidth(int n) {
    const bool sd = IsCvbsOutput(g_CurOutput);
    int w;
    switch (n) {
        case 1: w = 300; break;
        case 2: w = sd ? 150 : 180; break;
        case 3: w = sd ? 100 : 150; break;
        case 4: w = sd ? 80 : 120; break;
        default: return 0;
    }
    return static_cast<int>(static_cast<float>(w) * g_SpinTimeScale);
}

// Parses the value out of the field's text with the field's own format. A null field, an
// unterminated text or one that doesn't match counts as 0.
int SpinTimeFieldValue(const SpinTimeField* field) {
    if (!field || !memchr(field->text, '\0', sizeof field->text)) return 0;
    int v = 0;
    if (sscanf(field->text, FieldFormat(field), &v) != 1) return 0;
    return v;
}

// Returns 1 only if the value changed, which Step uses to decide whether to repaint and notify.
int SpinTimeStepField(SpinTimeField* field, int delta, BOOL wrap) {
    if (!field) return 0;
    const int v = SpinTimeFieldValue(field);
    // Added in 64 bits, so that a value near the limits of int can't overflow.
    long long q = static_cast<long long>(v) + delta;
    if (wrap) {
        // Wrapping goes to the opposite limit and drops the excess: with limits 0 and 23, 22 + 5
        // gives 0 and not 4, and 2 - 5 gives 23. Without wrapping the same steps stop at 23 and 0.
        if (q > field->max) q = field->min;
        if (q < field->min) q = field->max;
    } else {
        if (q > field->max) q = field->max;
        if (q < field->min) q = field->min;
    }
    if (q == v) return 0;
    SpinTimeSetFieldValue(field, static_cast<int>(q));
    return 1;
}

// Writes the value as it is, without checking min and max; SpinTimeStepField limits it beforehand,
// and other callers have to do the same.
void SpinTimeSetFieldValue(SpinTimeField* field, int value) {
    if (!field) return;
    char text[11];  // the value is written with at most 10 bytes
    snprintf(text, sizeof text, FieldFormat(field), value);
    // Copies the whole buffer, so the field's text must have room for 11 bytes.
    memcpy(field->text, text, sizeof text);
}

// Checks the class first, because another control's additional data would be read as a
// SpinTimeData.
SpinTimeData* GetSpinTimeData(HWND hwnd) {
    return IsControlOfClass(hwnd, SPINTIME_CLASS) ? Data(hwnd) : nullptr;
}

// Works in two stages: the first switch creates and frees the control's data, the second handles
// the messages that need it. Cases that break there go on to the default procedure, those that
// return 0 do not.
LRESULT SpinTimeCtrlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    SpinTimeData* d = message == MSG_CREATE ? nullptr : Data(hwnd);
    switch (message) {
        case MSG_CREATE: {
            d = static_cast<SpinTimeData*>(calloc(1, sizeof(SpinTimeData)));
            // A result of -1 from MSG_CREATE makes the creation of the window fail.
            if (!d) return -1;
            d->separatorKind = 1;
            for (SpinTimeField& f : d->fields) SetFieldDefaults(&f);
            SetWindowAdditionalData2(hwnd, reinterpret_cast<DWORD_PTR>(d));
            // Added to each new control whatever style it was created with, so stepping wraps
            // unless the style is removed later.
            IncludeWindowStyle(hwnd, SPINTIME_WRAP);
            g_SpinTimeScale = 1.0f;
            d->arrowBitmap = ArrowBitmap(GetWindowStyle(hwnd));
            GetStockBitmap("ed", -1, -1);
            break;
        }
        case MSG_DESTROY:
            // Clearing the stored pointer makes later messages find no data. The second switch has
            // no case for MSG_DESTROY and must not get one that uses d, which is freed by then.
            free(d);
            SetWindowAdditionalData2(hwnd, 0);
            break;
        default:
            break;
    }
    // Messages that arrive before the data exists or after it is gone get the default treatment
    // only.
    if (!d) return DefaultWindowProc(hwnd, message, wParam, lParam);

    switch (message) {
        case MSG_SIZECHANGING: {
            const auto* proposal = reinterpret_cast<const Rect*>(wParam);
            auto* result = reinterpret_cast<Rect*>(lParam);
            // Accepts the proposed size unchanged.
            if (proposal && result) *result = *proposal;
            return 0;
        }
        case MSG_ADJUSTCLIENTRECT:
            Layout(hwnd, d);
            return 0;
        case MSG_PAINT:
            Paint(hwnd, d);
            return 0;
        case MSG_ENABLE:
            // Shown at once in its new state.
            ShowEnabledState(hwnd, wParam, TRUE);
            return 0;
        case MSG_MOUSEMOVE:
            TrackMouse(hwnd, d, PointX(lParam), PointY(lParam));
            break;
        case MSG_MOUSELEAVE:
            // With wParam set, the highlights are worked out again from where the mouse is now,
            // converted from screen to client coordinates; without it they are all cleared.
            if (wParam) {
                Point pt;
                mg_GetCursorPos(&pt);
                int x = pt.x, y = pt.y;
                mg_ScreenToClient(hwnd, &x, &y);
                TrackMouse(hwnd, d, x, y);
            } else {
                ClearHighlights(hwnd, d);
            }
            break;
        case MSG_LBUTTONDOWN: {
            spins::ResetImeInputTarget();
            if (spins::IsDisabled(hwnd)) break;
            // Depends on an earlier mouse move having made the field hot; the click itself doesn't
            // look for one.
            SpinTimeField* f = HotField(d);
            if (!f) break;
            const int x = PointX(lParam), y = PointY(lParam);
            if (Inside(f->upRect, x, y)) {
                // One small step at once, then page steps for as long as the button is held: with
                // the default steps, up from 10 goes to 11, 16, 21. A wParam of 1 subtracts.
                mg_SendMessage(hwnd, SPINTIME_STEP, 0, 0);
                SetAutoRepeatMessage(hwnd, SPINTIME_PAGESTEP, 0, 0);
            } else if (Inside(f->downRect, x, y)) {
                mg_SendMessage(hwnd, SPINTIME_STEP, 1, 0);
                SetAutoRepeatMessage(hwnd, SPINTIME_PAGESTEP, 1, 0);
            } else if (Inside(f->box, x, y)) {
                f->state ^= SPINTIME_TOGGLED;
                mg_InvalidateRect(hwnd, &f->upRect, FALSE);
            }
            return 0;
        }
        case MSG_LBUTTONUP: {
            if (spins::IsDisabled(hwnd)) break;
            SpinTimeField* f = HotField(d);
            if (f && Inside(f->box, PointX(lParam), PointY(lParam))) SetAutoRepeatMessage(0, 0, 0, 0);
            break;
        }
        case MSG_WHEELBACK:
        case MSG_WHEELFORWARD: {
            SpinTimeField* f = HotField(d);
            if (f && Inside(f->box, PointX(lParam), PointY(lParam))) {
                HideImeWindow();
                // Wheel back steps down and forward steps up, by the small step. The message is
                // used up even when no field is hot.
                mg_SendMessage(hwnd, SPINTIME_STEP, message == MSG_WHEELBACK ? 1 : 0, 0);
            }
            return 0;
        }
        case SPINTIME_STEP:
        case SPINTIME_PAGESTEP:
            Step(hwnd, d, message == SPINTIME_PAGESTEP, wParam != 0);
            break;
        case SPINTIME_UPDATEEDIT:
            UpdateEdit(hwnd, d);
            break;
        default:
            break;
    }
    return DefaultWindowProc(hwnd, message, wParam, lParam);
}

// True when the class was added; AddNewControlClass reports success as 0.
BOOL RegisterSpinTimeControl(void) {
    WindowClassInfo info{};
    info.spClassName = SPINTIME_CLASS;
    info.hCursor = GetSystemCursor(0);
    info.iBkColor = szExtraColors[EXC_LISTBOX_BKGND_FILL];
    info.WinProc = SpinTimeCtrlProc;
    return AddNewControlClass(&info) == 0;
}
