// Drawing text: single lines, lines with tabs and line breaks, and tab
// stops from a caller's table. Every drawing holds TextOutMutex (the glyph
// work buffer is shared); a window DC's clip mutex is taken inside it.
#include <algorithm>
#include <atomic>
#include <cstring>

#include "app_services.h"
#include "text.h"
#include "text_internal.h"

namespace {

// Draws text in a DC's font. TextOutLen and TabbedTextOutLen hold TextOutMutex while they measure
// the text, store the position after it, prepare the DC, convert to device coordinates and draw
// through the cores. Both cores lead to DrawRun, which tells an installed hook before and after,
// and DrawRunLines, which places the glyphs on the baseline and adds the decorations.
// TabbedTextOutEx instead splits its text at tabs and newlines and gives each segment to
// TextOutLen, so the mutex is taken for each segment and not for the whole text.
std::atomic<TextDrawnHook> g_TextDrawnHook{nullptr};

// Turns device pixels into logical units: 100 pixels with a window extent of 200 and a viewport
// extent of 400 give 50. A zero viewport extent leaves the width as it is, avoiding a division by
// zero.
int ScaledWidth(const DeviceContext* dc, int width) {
    if (dc->attrs[DC_ATTR_MAP_MODE] == 0 || dc->viewportExt.x == 0) return width;
    return width * dc->windowExt.x / dc->viewportExt.x;
}

int DrawRunLines(DeviceContext* dc, int x, int y, const char* text, int len, bool tabbed);

// Draws text with or without tabs; the drawn run's widest line. A hook
// that watches is told of the run before and after.
int DrawRun(DeviceContext* dc, int x, int y, const char* text, int len, bool tabbed) {
    // Loaded once, so the calls before and after the drawing reach the same hook even if another
    // is installed meanwhile.
    const TextDrawnHook hook = g_TextDrawnHook.load(std::memory_order_relaxed);
    if (!hook) return DrawRunLines(dc, x, y, text, len, tabbed);
    const int line =
        int(dc->attrs[DC_ATTR_ABOVE_LINE_EXTRA]) + dc->font->size + int(dc->attrs[DC_ATTR_BELOW_LINE_EXTRA]);
    const int lines = tabbed ? 1 + int(std::count(text, text + len, '\n')) : 1;
    // The width is not known before drawing, so the first call gets the full width of the output;
    // the second gets the box narrowed to what was laid out.
    Rect box{dc->rcOutput.left, y, dc->rcOutput.right, y + line * lines};
    hook(dc, &box, 0);
    const int widest = DrawRunLines(dc, x, y, text, len, tabbed);
    box.left = x;
    box.right = x + widest;
    // A line's closing newline is laid out but shows nothing: the box ends
    // where the ink can.
    if (!tabbed && len > 1 && (text[len - 1] == '\n' || text[len - 1] == '\r')) {
        int cx = 0, cy = 0;
        GetLogFontTextExtentForDrawing(dc->font, dc, text, len - 1, &cx, &cy);
        box.right = std::min(box.right, x + cx);
    }
    hook(dc, &box, 1);
    return widest;
}

int DrawRunLines(DeviceContext* dc, int x, int y, const char* text, int len, bool tabbed) {
    LogFont* font = dc->font;
    const int above = int(dc->attrs[DC_ATTR_ABOVE_LINE_EXTRA]), below = int(dc->attrs[DC_ATTR_BELOW_LINE_EXTRA]);
    const int extra = int(dc->attrs[DC_ATTR_CHAR_EXTRA]);
    const int tab = DCTabWidth(dc, font, int(dc->attrs[DC_ATTR_TAB_STOP]));
    const bool rtl = gui_app_services().gui_lang_is_rtl() != 0;
    // The colour ramps follow the colours and mode set since the text colour.
    UpdateDCTextColorRamp(dc);
    UpdateDCTextAlphaRamp(dc);
    // y is the top of the line but glyphs are placed by their baseline: y 10, extra 2 and ascent
    // 12 put it at 24. The larger ascent of the two fonts lets mixed characters share it.
    int base = y + above + FontsAscent(font);
    StartFontsOutput(font);
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    int pen_x = x, pen_y = base, line_start = base, widest = 0;
    GlyphRunOutput run(dc);
    while (len > 0) {
        int n = 0;
        DevFont* df = CharDevFont(font, p, len, &n);
        if (n <= 0) break;
        const bool single = df == font->sbc_devfont && n == 1;
        if (tabbed && single && (*p == '\t' || *p == '\n' || *p == '\r')) {
            if (*p == '\t') {
                pen_x += tab;
            } else {
                // The held output must be given up before the decorations draw on the same DC. The
                // next line's first glyph takes it again.
                run.End();
                DrawTextDecorations(dc, font, x, line_start, pen_x, pen_y);
                widest = std::max(widest, pen_x - x);
                // Only a newline moves down; after a carriage return the following characters are
                // drawn over the same line.
                if (*p == '\n') pen_y += font->size + below + above;
                pen_x = x;
                line_start = pen_y;
                DevFont* sbc = font->sbc_devfont;
                if (sbc->font_ops->start_str_output) sbc->font_ops->start_str_output(font, sbc);
            }
        } else if (!(single && *p == '\n' && rtl)) {
            DrawGlyph(&pen_x, df, dc, font, &pen_y, df->font_ops->get_font_height(font, df),
                      df->font_ops->get_font_ascent(font, df), p, n, &run);
            pen_x += extra;
        }
        p += n;
        len -= n;
    }
    // Ended by hand because the destructor would run only after the decorations below.
    run.End();
    DrawTextDecorations(dc, font, x, line_start, pen_x, pen_y);
    return std::max(widest, pen_x - x);
}

}  // namespace

// Returns the hook that was installed, so a caller can put it back; null turns the reports off.
TextDrawnHook SetTextDrawnHook(TextDrawnHook hook) { return g_TextDrawnHook.exchange(hook); }

// Undoes the DC's origin first and its mapping second. With a left edge of 100, extents of 1
// (window) and 2 (viewport), a viewport origin of 0 and a window origin of 5, device x 140 becomes
// 40 and then 25.
void DCDeviceToLogical(const DeviceContext* dc, int* x, int* y) {
    if (dc == &g_ScreenDC) return;
    *x -= dc->devRect.left;
    *y -= dc->devRect.top;
    if (dc->attrs[DC_ATTR_MAP_MODE] == 0) return;
    int vx = dc->viewportExt.x ? dc->viewportExt.x : 1, vy = dc->viewportExt.y ? dc->viewportExt.y : 1;
    *x = (*x - dc->viewportOrg.x) * dc->windowExt.x / vx + dc->windowOrg.x;
    *y = (*y - dc->viewportOrg.y) * dc->windowExt.y / vy + dc->windowOrg.y;
}

int TextOutCore(DeviceContext* dc, int x, int y, const char* text, int len) {
    return DrawRun(dc, x, y, text, len, false);
}

int TabbedTextOutCore(DeviceContext* dc, int x, int y, const char* text, int len) {
    return DrawRun(dc, x, y, text, len, true);
}

// Returns the width in device pixels, although x, y and the stored text position are logical. A
// negative len means text ends at its terminator.
int TextOutLen(HDC hdc, int x, int y, const char* text, int len) {
    DeviceContext* rec = hdc ? DCRecord(hdc) : &g_ScreenDC;
    if (!text || !len || !rec->font) return 0;
    if (len < 0) len = int(std::strlen(text));
    MutexLock lock(&TextOutMutex);
    int cx = 0, cy = 0;
    // Measuring with rendering fills the glyph cache, where glyphs can be cached, before they are
    // drawn; it needs TextOutMutex, taken just above.
    GetLogFontTextExtentForDrawing(rec->font, rec, text, len, &cx, &cy);
    // Stored before the DC is prepared, so the position moves on even when there is nothing to
    // draw on.
    rec->lastTextPos = Point{x + ScaledWidth(rec, cx), y};
    DeviceContext* dc = PrepareDC(hdc);
    if (!dc) return cx;
    DCLogicalToScreen(dc, &x, &y);
    const Rect saved = dc->rcOutput;
    // The cores draw inside rcOutput, so it is opened to the whole device rectangle for this call
    // and put back afterwards.
    dc->rcOutput = dc->devRect;
    TextOutCore(dc, x, y, text, len);
    dc->rcOutput = saved;
    ReleaseDCClip(dc);
    return cx;
}

int TabbedTextOutLen(HDC hdc, int x, int y, const char* text, int len) {
    DeviceContext* rec = hdc ? DCRecord(hdc) : &g_ScreenDC;
    if (!text || !len || !rec->font) return 0;
    if (len < 0) len = int(std::strlen(text));
    MutexLock lock(&TextOutMutex);
    Point last = rec->lastTextPos;
    // The tabbed extent moves this point in pixels, so it is taken to device coordinates first and
    // back to logical ones after.
    DCLogicalToScreen(rec, &last.x, &last.y);
    int cx = 0, cy = 0;
    GetTabbedLogFontTextExtent(rec, rec->font, DCTabWidth(rec, rec->font, int(rec->attrs[DC_ATTR_TAB_STOP])), text,
                               len, &cx, &cy, &last);
    DCDeviceToLogical(rec, &last.x, &last.y);
    rec->lastTextPos = last;
    DeviceContext* dc = PrepareDC(hdc);
    if (!dc) return cx;
    DCLogicalToScreen(dc, &x, &y);
    const Rect saved = dc->rcOutput;
    dc->rcOutput = dc->devRect;
    TabbedTextOutCore(dc, x, y, text, len);
    dc->rcOutput = saved;
    ReleaseDCClip(dc);
    return cx;
}

int TabbedTextOutEx(HDC hdc, int x, int y, const char* text, int len, int tab_count, const int* tab_widths,
                    int tab_origin) {
    DeviceContext* dc = hdc ? DCRecord(hdc) : &g_ScreenDC;
    if (!text || !len || !dc->font) return 0;
    if (len < 0) len = int(std::strlen(text));
    LogFont* font = dc->font;
    const int above = int(dc->attrs[DC_ATTR_ABOVE_LINE_EXTRA]), below = int(dc->attrs[DC_ATTR_BELOW_LINE_EXTRA]);
    const bool table = tab_widths && tab_count > 0;
    // The last width in the table repeats once the table is used up: widths 40 and 60 from origin
    // 0 give stops at 40, 100, 160 and so on.
    const int def_tab = table ? tab_widths[tab_count - 1]
                              : DCTabWidth(dc, font, int(dc->attrs[DC_ATTR_TAB_STOP]));
    const int step = def_tab > 0 ? def_tab : 1;  // a zero stop width would never pass x
    y += above;
    int widest = x;
    int i = 0;
    while (i < len) {
        // one line: segments split at runs of tabs
        int stop = tab_origin, used = 0;
        auto next_stop = [&]() {
            // At least 1 is added each time, so the search for a stop past the segment must end.
            stop += table && used < tab_count ? std::max(tab_widths[used], 1) : step;
            ++used;
        };
        // The stops are counted afresh for each line, starting from tab_origin and not from x.
        next_stop();
        int cur = x;
        while (i < len && text[i] != '\n') {
            int j = i;
            while (j < len && text[j] != '\t' && text[j] != '\n') ++j;
            int w = j > i ? TextOutLen(hdc, cur, y, text + i, j - i) : 0;
            int end = cur + w;
            widest = std::max(widest, end);
            int tabs = 0;
            while (j < len && text[j] == '\t') ++tabs, ++j;
            if (tabs) {
                // The first tab goes to the first stop past the segment, each
                // further tab one stop on.
                while (stop <= end) next_stop();
                // With stops at 40, 100 and 160 and a segment ending at 50, one tab leads to 100
                // and two lead to 160.
                for (int t = 1; t < tabs; ++t) next_stop();
                cur = stop;
                // A tab at the end of a line counts towards the returned width though nothing
                // follows it.
                widest = std::max(widest, cur);
            } else {
                cur = end;
            }
            i = j;
        }
        int newlines = 0;
        while (i < len && text[i] == '\n') ++newlines, ++i;
        // Newlines in a row are taken together, each moving down a full line, so blank lines keep
        // their height.
        y += (font->size + below + above) * newlines;
    }
    return widest - x;
}
