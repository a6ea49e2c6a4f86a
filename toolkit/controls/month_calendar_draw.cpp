// The month calendar's geometry and painting.
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "bitmap.h"

#include "app_services.h"
#include "dc.h"
#include "element_colors.h"
#include "font.h"
#include "outputs.h"
#include "paint.h"
#include "resource.h"
#include "text.h"
#include "toolkit/controls/month_calendar_internal.h"
#include "window_attributes.h"
#include "window_frame.h"
#include "crt_time.h"

namespace monthcal {

namespace {

constexpr const char* kMonthKeys[12] = {"Jan", "Feb", "Mar", "Apr", "May", "June",
                                        "July", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr const char* kDayKeys[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

constexpr int kCaptionGap = 4;        // the least room between two week-day captions
constexpr int kSmallestCaption = 9;   // below this size a caption is no longer read
constexpr int kDayGap = 8;            // the least room between two day numbers of a row

// The widest of some texts in the DC's font.
int Widest(HDC hdc, const char* const* texts, int n) {
    int widest = 0;
    for (int i = 0; i < n; i++) {
        Size size{0, 0};
        GetTextExtent(hdc, texts[i], -1, &size);
        if (size.cx > widest) widest = size.cx;
    }
    return widest;
}

// Texts that would not fit their room (a narrow calendar: week-day captions
// running into each other, a year under its arrows) are drawn in a smaller
// size of the same font while this lives.
class FittedFont {
public:
    FittedFont(HDC hdc, const char* const* texts, int n, int room) : hdc_(hdc) {
        const LogFont* current = GetCurFont(hdc);
        if (!current || room <= 0) return;
        // A font's size reads back as its height, larger than the size asked
        // for: the size asked for steps down on its own until the texts fit.
        int request = current->size;
        for (int tries = 0; tries < 16; tries++) {
            const int widest = Widest(hdc, texts, n);
            if (widest <= room) break;
            const int scaled = request * room / widest;
            request = scaled < request - 1 ? scaled : request - 1;
            if (request < kSmallestCaption) break;
            LogFont wanted = *current;
            wanted.size = request;
            // The smaller sizes are the font system's shared ones: a
            // calendar asks for the same sizes on every paint.
            LogFont* next = GetSharedLogFont(&wanted);
            const bool own = next == nullptr;
            if (own) next = CreateLogFontIndirect(&wanted);
            if (!next) break;
            LogFont* was = SelectFont(hdc, next);
            if (!selected_) old_ = was;
            selected_ = true;
            if (made_) DestroyLogFont(made_);
            made_ = own ? next : nullptr;
        }
    }
    ~FittedFont() {
        if (!selected_) return;
        SelectFont(hdc_, old_);
        DestroyLogFont(made_);
    }
    FittedFont(const FittedFont&) = delete;
    FittedFont& operator=(const FittedFont&) = delete;

private:
    HDC hdc_;
    LogFont* old_ = nullptr;
    LogFont* made_ = nullptr;  // a font of its own when the shared store had none
    bool selected_ = false;
};

int Height(const Bitmap* b) { return b ? static_cast<int>(b->bmHeight) : 0; }
int Width(const Bitmap* b) { return b ? static_cast<int>(b->bmWidth) : 0; }

// A caption of the resource database; empty when the key is missing.
const char* Caption(const char* section, const char* key) {
    CtrlResInfo* info = nullptr;
    if (GetCtrlResInfo(section, key, &info) && info && info->caption) return info->caption;
    return "";
}

bool Sd() { return IsCvbsOutput(g_CurOutput) != 0; }

// A triangle of vertical lines, pointing right (next) or left (previous).
void DrawArrow(HDC hdc, const Rect& rc, bool next, uint32_t colour) {
    const int first = Sd() ? 7 : 24;
    const int width = rc.right - rc.left, height = rc.bottom - rc.top;
    const int inset = Sd() ? (width - 4) / 2 : (width - 12) / 2;
    const int y0 = rc.top + (height - first) / 2;
    SetBrushColor(hdc, colour);
    for (int i = 0, len = first; len > 0; i++, len -= 2) {
        const int x = next ? rc.left + inset + i : rc.right - 1 - inset - i;
        FillBox(hdc, x, y0 + i, 1, len);
    }
}

void DrawCentred(HDC hdc, const Bitmap* bmp, const Rect& rc) {
    if (!bmp) return;
    FillBoxWithBitmapEx(hdc, rc.left + (rc.right - rc.left - Width(bmp)) / 2,
                        rc.top + (rc.bottom - rc.top - Height(bmp)) / 2, 0, 0, bmp, 0);
}

int LanguageId() { return LanguageCodeToId(VoutCfgLanguage()); }

// One of the colour record's colours; a disabled calendar draws all its
// texts and arrows in the disabled text colour, so that it reads as disabled.
uint32_t Ink(HWND hwnd, const MonthCalData* d, int index) {
    if (GetWindowStyle(hwnd) & STYLE_DISABLED) return static_cast<uint32_t>(GetWindowElementColorEx(hwnd, WEC_FC_CONTROL_DISABLED));
    return static_cast<uint32_t>(d->colours[index]);
}

void PaintTitle(HWND hwnd, HDC hdc, const MonthCalData* d, const Geometry& g, DWORD style) {
    const int band = 7 * g.cellWidth;
    // The focus band is the selection colour: its texts and arrows take the
    // highlighted day's text colour, which is made to read on it.
    const bool focusBand = d->keyMode != MCKEY_NONE && !(style & MCS_COMPACT);
    if (focusBand) {
        SetBrushColor(hdc, static_cast<uint32_t>(GetExtraColorEx(EXC_BKC_CONTROL_HILIGHT_LV)));
        FillBox(hdc, g.grid.left, g.title.top, band, g.yearRect.bottom - g.yearRect.top);
    } else if (const Bitmap* t = TitleBitmap(style)) {
        FillBoxWithBitampCombineEx(hdc, g.grid.left, g.title.top, band, 0, t, TRUE, TRUE, FALSE, 0);
    }
    if (const Bitmap* w = WeekBitmap(style))
        FillBoxWithBitampCombineEx(hdc, g.grid.left, g.title.top + g.titleHeight, band, 0, w, TRUE, TRUE, FALSE, 0);

    const int month = d->month >= 1 && d->month <= 12 ? d->month : 1;
    SetBkMode(hdc, BM_TRANSPARENT);
    SetTextColor(hdc, Ink(hwnd, d, focusBand ? MCCLR_DAY_HILITE : MCCLR_DAY));
    if (style & MCS_COMPACT) {
        DrawCentred(hdc, GetStockBitmap("calendar_arrow_ml", 0, 0), g.prevMonth);
        DrawCentred(hdc, GetStockBitmap("calendar_arrow_mr", 0, 0), g.nextMonth);
        char text[128];
        const int lang = LanguageId();
        if (lang == 1 || lang == 23)
            snprintf(text, sizeof text, "%d%s %s", d->year, Caption("commons", "year"), Caption("commons", kMonthKeys[month - 1]));
        else
            snprintf(text, sizeof text, "%d %s", d->year, Caption("commons", kMonthKeys[month - 1]));
        // The title keeps between its arrows: a narrow calendar draws it smaller.
        Rect rc = g.title;
        const char* texts[1] = {text};
        const FittedFont fitted(hdc, texts, 1, rc.right - rc.left);
        DrawText(hdc, text, -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        return;
    }
    const uint32_t arrow = Ink(hwnd, d, focusBand ? MCCLR_DAY_HILITE : MCCLR_ARROW);
    DrawArrow(hdc, g.prevMonth, false, arrow);
    DrawArrow(hdc, g.nextMonth, true, arrow);
    Rect rc = g.monthRect;
    {
        const char* texts[1] = {Caption("commons", kMonthKeys[month - 1])};
        const FittedFont fitted(hdc, texts, 1, rc.right - rc.left);
        DrawText(hdc, texts[0], -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    if (d->firstYear != d->lastYear) {
        DrawArrow(hdc, g.prevYear, false, arrow);
        DrawArrow(hdc, g.nextYear, true, arrow);
        char year[16];
        snprintf(year, sizeof year, "%d", d->year);
        rc = g.yearRect;
        const char* texts[1] = {year};
        const FittedFont fitted(hdc, texts, 1, rc.right - rc.left);
        DrawText(hdc, year, -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
}

void PaintWeekCaptions(HWND hwnd, HDC hdc, const MonthCalData* d, const Geometry& g) {
    SetBkColor(hdc, static_cast<uint32_t>(d->colours[MCCLR_WEEKCAPT_BK]));
    SetBkMode(hdc, BM_TRANSPARENT);
    SetTextColor(hdc, Ink(hwnd, d, MCCLR_WEEKCAPT));
    const int top = g.title.top + (g.titleHeight ? g.titleHeight : g.r);
    const char* captions[7];
    for (int c = 0; c < 7; c++) captions[c] = Caption("commons", kDayKeys[c]);
    const FittedFont fitted(hdc, captions, 7, g.cellWidth - kCaptionGap);
    for (int c = 0; c < 7; c++) {
        Rect rc = {g.grid.left + c * g.cellWidth, top, g.grid.left + (c + 1) * g.cellWidth, g.grid.top};
        DrawText(hdc, captions[c], -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
}

const Bitmap* MarkBitmap(const MonthCalData* d, int kind) {
    switch (kind) {
        case MCMARK_ALARM: return d->alarmBitmap;
        case MCMARK_PLAN: return d->planBitmap;
        case MCMARK_RECORD: return d->recordBitmap;
        case MCMARK_LILY_NORMAL: return d->lilyNormalBitmap;
        case MCMARK_LILY_FILTER: return d->lilyFilterBitmap;
        default: return nullptr;
    }
}

// The day numbers with their marks, focus and today pictures. Two-digit
// days of neighbouring cells must not read as one number: a narrow calendar
// draws its days smaller.
void PaintDayNumbers(HWND hwnd, HDC hdc, const MonthCalData* d, const Geometry& g, int month) {
    const char* widest[] = {"20", "28", "30"};
    const FittedFont fitted(hdc, widest, 3, g.cellWidth - kDayGap);
    for (int day = 1; day <= d->monthDays; day++) {
        Rect cell = DayCell(d, g, day);
        uint32_t colour = Ink(hwnd, d, MCCLR_DAY);
        const int mark = d->marks[month - 1][day - 1];
        if (const Bitmap* m = MarkBitmap(d, mark)) {
            colour = Ink(hwnd, d, MCCLR_MARKED_DAY);
            if (mark == MCMARK_LILY_NORMAL || mark == MCMARK_LILY_FILTER)
                FillBoxWithBitmapEx(hdc, cell.right - Width(m), cell.top, 0, 0, m, 0);
            else
                FillBoxWithBitmapEx(hdc, cell.left, cell.top, cell.right - cell.left, cell.bottom - cell.top, m, 0);
        }
        if (day == d->selDay && d->month == d->selMonth && d->year == d->selYear) DrawCentred(hdc, d->focusBitmap, cell);
        if (day == d->todayDay && d->month == d->todayMonth && d->year == d->todayYear)
            DrawCentred(hdc, GetStockBitmap("calendar_today", 0, 0), cell);
        if ((d->colouredDays & (1u << day)) && !(GetWindowStyle(hwnd) & STYLE_DISABLED)) colour = static_cast<uint32_t>(d->dayColours[day - 1]);
        char text[8];
        snprintf(text, sizeof text, day < 10 ? " %d" : "%d", day);
        SetTextColor(hdc, colour);
        DrawText(hdc, text, -1, &cell, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
    }
}

// A bitmap scaled once to a box for the paint that draws it in many boxes
// of that size: drawn at its own size it puts the same pixels as the
// original scaled on each draw. The original where it needs no scaling or
// cannot be scaled here.
class ScaledOnce {
public:
    ScaledOnce(const Bitmap* original, int w, int h) : shown_(original) {
        if (!original || w <= 0 || h <= 0 || (uint32_t(w) == original->bmWidth && uint32_t(h) == original->bmHeight) ||
            original->bmBitsPerPixel != 8 * original->bmBytesPerPixel)
            return;
        scaled_ = *original;
        scaled_.bmWidth = uint32_t(w);
        scaled_.bmHeight = uint32_t(h);
        scaled_.bmReserved = nullptr;
        scaled_.bmOwned = 0;
        const size_t size =
            BitmapPitchAndSizeFor(original->bmBitsPerPixel, original->bmBytesPerPixel, &scaled_.bmPitch, scaled_.bmWidth,
                                  scaled_.bmHeight);
        scaled_.bmBits = size ? static_cast<uint8_t*>(std::malloc(size)) : nullptr;
        if (scaled_.bmBits && ScaleBitmap(&scaled_, original)) shown_ = &scaled_;
    }
    ~ScaledOnce() { std::free(scaled_.bmBits); }
    ScaledOnce(const ScaledOnce&) = delete;
    ScaledOnce& operator=(const ScaledOnce&) = delete;
    const Bitmap* get() const { return shown_; }

private:
    const Bitmap* shown_;
    Bitmap scaled_{};
};

void PaintDays(HWND hwnd, HDC hdc, MonthCalData* d, const Geometry& g, DWORD style) {
    if (const Bitmap* day = DayBitmap(style)) {
        // Forty-two cells of one size: the tile is scaled once, not per cell.
        const ScaledOnce tile(day, g.cellWidth, g.cellHeight);
        for (int row = 0; row < 6; row++)
            for (int col = 0; col < 7; col++)
                FillBoxWithBitmapEx(hdc, g.grid.left + col * g.cellWidth, g.grid.top + row * g.cellHeight, g.cellWidth,
                                    g.cellHeight, tile.get(), 0);
    }
    SetBkMode(hdc, BM_TRANSPARENT);
    const int month = d->month >= 1 && d->month <= 12 ? d->month : 1;
    PaintDayNumbers(hwnd, hdc, d, g, month);
    if (style & MCS_NONECELL) {
        int first, cells;
        d->noneCells = VoutCfgLanguage() == 2 ? 1 : 2;
        NoneCell(d, &first, &cells);
        d->noneCells = cells;
        Rect rc = {g.grid.left + (first % 7) * g.cellWidth, g.grid.top + (first / 7) * g.cellHeight,
                   g.grid.left + (first % 7 + cells) * g.cellWidth, g.grid.top + (first / 7 + 1) * g.cellHeight};
        SetTextColor(hdc, Ink(hwnd, d, MCCLR_WEEKCAPT));
        DrawText(hdc, Caption("preview", "mc_none_static"), -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    (void)hwnd;
}

}  // namespace

const Bitmap* TitleBitmap(DWORD style) {
    return GetStockBitmap(style & MCS_PLAINBITMAPS ? "calendar_year" : "calendar_bk_year", -1, -1);
}
const Bitmap* WeekBitmap(DWORD style) {
    return GetStockBitmap(style & MCS_PLAINBITMAPS ? "calendar_week" : "calendar_bk_week", -1, -1);
}
const Bitmap* DayBitmap(DWORD style) {
    return GetStockBitmap(style & MCS_PLAINBITMAPS ? "calendar_day" : "calendar_bk_day", -1, -1);
}

void ComputeGeometry(HWND hwnd, const MonthCalData* d, Geometry* g) {
    (void)d;
    *g = Geometry{};
    Rect client;
    mg_GetClientRect(hwnd, &client);
    const DWORD style = GetWindowStyle(hwnd);
    const int L = client.left, T = client.top, W = client.right - client.left, H = client.bottom - client.top;
    const bool sd = Sd();
    const Bitmap* title = TitleBitmap(style);
    const Bitmap* week = WeekBitmap(style);
    const Bitmap* day = DayBitmap(style);
    g->r = style & MCS_NOTITLEROW ? 0 : H / 8 - 1;
    g->cellWidth = W / 7;
    if (week) {
        g->leftMargin = (W % 7) / 2;
        g->rightMargin = W % 7 - g->leftMargin;
    }
    g->titleHeight = Height(title);
    g->weekHeight = Height(week);
    if (style & MCS_COMPACT) {
        g->title = {L + 66, T, W - 66, T + g->r};
        const Bitmap* ml = GetStockBitmap("calendar_arrow_ml", 0, 0);
        const Bitmap* mr = GetStockBitmap("calendar_arrow_mr", 0, 0);
        const int mlw = ml ? Width(ml) : (sd ? 8 : 24), mrw = mr ? Width(mr) : (sd ? 8 : 24);
        g->prevMonth = {g->title.left - 2 - mlw, T, g->title.left - 2, T + g->r};
        g->nextMonth = {g->title.right + 2, T, g->title.right + 2 + mrw, T + g->r};
    } else {
        const int th = title ? g->titleHeight : g->r;
        g->title = {L, T, L + W, T + th};
        g->monthRect = sd ? Rect{L + 15, T, L + 75, T + th} : Rect{L + 30, T, L + 80, T + th};
        g->yearRect = sd ? Rect{W - 65, T, W - 15, T + th} : Rect{W - 80, T, W - 30, T + th};
        const int aw = sd ? 8 : 24;
        g->prevMonth = {g->monthRect.left - 2 - aw, T, g->monthRect.left - 2, T + th};
        g->nextMonth = {g->monthRect.right + 2, T, g->monthRect.right + 2 + aw, T + th};
        g->prevYear = {g->yearRect.left - 2 - aw, T, g->yearRect.left - 2, T + th};
        g->nextYear = {g->yearRect.right + 2, T, g->yearRect.right + 2 + aw, T + th};
    }
    g->grid.left = L + g->leftMargin;
    g->grid.right = W - g->rightMargin;
    if (title && week) {
        g->grid.top = T + g->titleHeight + g->weekHeight;
    } else {
        const LogFont* font = GetWindowFont(hwnd);
        g->grid.top = T + g->r + (font ? font->size : 0);
    }
    g->grid.bottom = day ? g->grid.top + 6 * Height(day) : client.bottom;
    g->cellHeight = (g->grid.bottom - g->grid.top) / 6;
}

Rect DayCell(const MonthCalData* d, const Geometry& g, int day) {
    const int k = day + (d->firstWeekday > 0 ? d->firstWeekday : 0) - 1;
    const int col = k % 7, row = k / 7;
    return {g.grid.left + col * g.cellWidth, g.grid.top + row * g.cellHeight, g.grid.left + (col + 1) * g.cellWidth,
            g.grid.top + (row + 1) * g.cellHeight};
}

void NoneCell(const MonthCalData* d, int* firstCell, int* cells) {
    int first = (d->firstWeekday > 0 ? d->firstWeekday : 0) + d->monthDays;
    int n = d->noneCells;
    if (first % 7 + n > 7) {
        first = (first / 7 + 1) * 7;
        n++;
    }
    *firstCell = first;
    *cells = n;
}

void Paint(HWND hwnd, MonthCalData* d) {
    HDC hdc = mg_BeginPaint(hwnd);
    if (!hdc) return;
    const DWORD style = GetWindowStyle(hwnd);
    // The day shown as today follows the clock while the calendar stays open.
    const time_t now = static_cast<time_t>(_time64(nullptr));
    struct tm local;
    if (localtime_r(&now, &local)) d->todayDay = local.tm_mday;
    LogFont* font = g_SysLogFont[IsCvbsOutput(g_CurOutput) ? 6 : 3];
    LogFont* old = font ? SelectFont(hdc, font) : nullptr;
    Geometry g;
    ComputeGeometry(hwnd, d, &g);
    d->cellWidth = g.cellWidth;
    d->cellHeight = g.cellHeight;
    PaintTitle(hwnd, hdc, d, g, style);
    PaintWeekCaptions(hwnd, hdc, d, g);
    PaintDays(hwnd, hdc, d, g, style);
    if (old) SelectFont(hdc, old);
    EndPaint(hwnd, hdc);
}

}  // namespace monthcal
