// Measuring text: widths and heights of runs in a logical font, with tabs
// and line breaks, and how much of a text fits a width. Every measuring
// holds TextExtentMutex (taken after TextOutMutex when drawing measures).
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "charset.h"
#include "text.h"
#include "text_internal.h"
#include "toolkit/draw/font_internal.h"

namespace {

// Measures text by walking it one character at a time: each step picks the multibyte or
// single-byte device font, adds that character's advance and then the DC's extra character
// spacing. Plain runs go through Extent, which takes advances from the glyph cache where it can,
// while text with tabs and line breaks goes through TabbedWalk, which can also stop at a width
// limit. The functions that take an HDC use the screen DC for a null handle and give up early when
// the DC has no font. A walk starts with StartFontsOutput, so that nothing is kerned against an
// earlier run. TabbedWalk takes no lock itself; its callers hold TextExtentMutex around it.
DeviceContext* DCOf(HDC hdc) { return hdc ? DCRecord(hdc) : &g_ScreenDC; }
int TextLen(const char* text, int len) { return len < 0 ? int(std::strlen(text)) : len; }

// The height comes from the logical font's size, not from the device fonts' ascent and descent:
// size 16 with extras 2 and 1 gives 19.
int LineHeight(const DeviceContext* dc, const LogFont* font) {
    return font->size + int(dc->attrs[DC_ATTR_ABOVE_LINE_EXTRA]) + int(dc->attrs[DC_ATTR_BELOW_LINE_EXTRA]);
}

}  // namespace

// The multibyte font is asked first, and the single-byte font takes whatever it does not recognise
// as a character. The single-byte length is passed on unchecked, so a caller must stop when it is
// 0 or less, or its loop would never advance.
DevFont* CharDevFont(LogFont* font, const unsigned char* text, int len, int* char_len) {
    DevFont* mbc = font->mbc_devfont;
    if (mbc) {
        int n = mbc->charset_ops->first_char_len(text, len);
        if (n > 0) {
            *char_len = n;
            return MbcDevFontForChar(font, text, n);
        }
    }
    *char_len = font->sbc_devfont->charset_ops->first_char_len(text, len);
    return font->sbc_devfont;
}

// The operation is optional for a font. For TrueType it forgets this thread's previous glyph,
// which would otherwise kern the first character of the new run.
void StartFontsOutput(LogFont* font) {
    for (DevFont* d : {font->mbc_devfont, font->sbc_devfont})
        if (d && d->font_ops->start_str_output) d->font_ops->start_str_output(font, d);
}

int FontsAscent(LogFont* font) {
    int a = font->sbc_devfont->font_ops->get_font_ascent(font, font->sbc_devfont);
    if (font->mbc_devfont) a = std::max(a, font->mbc_devfont->font_ops->get_font_ascent(font, font->mbc_devfont));
    return a;
}

int FontsDescent(LogFont* font) {
    if (!font->mbc_devfont) return 0;
    return std::max(font->sbc_devfont->font_ops->get_font_descent(font, font->sbc_devfont),
                    font->mbc_devfont->font_ops->get_font_descent(font, font->mbc_devfont));
}

namespace {

// GetCharAdvance, with the advance of a glyph that was drawn before taken
// from the glyph cache (rendered into it first when render is set).
void CharAdvance(int* pen_x, DevFont* devfont, LogFont* logfont, const unsigned char* mchar, int len, bool render) {
    const FontOps* ops = devfont->font_ops;
    int x0 = *pen_x;
    int adv = 0;
    if (ops->get_char_bbox && ops->get_char_advance && GlyphAdvanceOf(devfont, logfont, mchar, len, render, &adv)) {
        *pen_x = x0 + adv;
    } else if (ops->get_char_bbox && ops->get_char_advance) {
        // The box and the vertical movement are dropped; only the advance operation moves the pen.
        // For TrueType that call also records this glyph as the previous one, so it must come once
        // for each character and in text order.
        int bx = *pen_x, by = 0, bw = 0, bh = 0, y = 0;
        ops->get_char_bbox(logfont, devfont, mchar, len, &bx, &by, &bw, &bh);
        ops->get_char_advance(logfont, devfont, mchar, len, pen_x, &y);
    } else {
        *pen_x = x0 + ops->get_char_width(logfont, devfont, mchar, len);
    }
    // Bold asked of a device font that is not bold costs one more pixel, but only for characters
    // of more than one byte: an advance of 16 becomes 17. It applies whichever way the advance was
    // found.
    if ((logfont->style & FS_WEIGHT_BOLD) && !(devfont->style & FS_WEIGHT_BOLD) && len > 1) *pen_x += 1;
}

// The advances of the ASCII characters met so far in one run: a run of
// digits, dates and times repeats few characters, and each look-up of the
// face and the cached advance takes locks. Only advances the glyph cache
// gave are kept: those do not depend on the character before (a kerned
// font's are never cached).
struct AsciiAdvances {
    // One bit for each character says whether its advance is filled in; advance itself starts
    // uninitialised, so it may be read only after this test. Character 65 is bit 1 of word 1.
    uint64_t known[2] = {0, 0};
    int advance[128];

    bool Find(unsigned char c, int* adv) const {
        // The range test has to come first, since a larger byte would index past the two words.
        if (c >= 128 || !(known[c >> 6] >> (c & 63) & 1)) return false;
        *adv = advance[c];
        return true;
    }
    void Keep(unsigned char c, int adv) {
        known[c >> 6] |= uint64_t(1) << (c & 63);
        advance[c] = adv;
    }
};

// The height is set before the walk, so empty text still gets one line height with width 0. The
// extra spacing follows every character, the last included: three advances of 8 with extra 1 give
// 27.
void Extent(LogFont* font, DeviceContext* dc, const char* text, int len, int* cx, int* cy, bool render) {
    MutexLock lock(&TextExtentMutex);
    StartFontsOutput(font);
    *cy = LineHeight(dc, font);
    const int extra = int(dc->attrs[DC_ATTR_CHAR_EXTRA]);
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    AsciiAdvances seen;
    int x = 0;
    while (len > 0) {
        int adv = 0;
        // A hit skips the choice of font as well as the advance, so it relies on a byte that
        // begins a character choosing the same font throughout the run.
        if (seen.Find(*p, &adv)) {
            x += adv + extra;
            ++p;
            --len;
            continue;
        }
        int n = 0;
        DevFont* df = CharDevFont(font, p, len, &n);
        // Without a character length the walk cannot go on; the width so far is the result.
        if (n <= 0) break;
        const FontOps* ops = df->font_ops;
        // Going round CharAdvance is right here because its additional bold pixel never applies to
        // a single byte.
        if (n == 1 && *p < 128 && ops->get_char_bbox && ops->get_char_advance &&
            GlyphAdvanceOf(df, font, p, 1, render, &adv)) {
            seen.Keep(*p, adv);
            x += adv;
        } else {
            CharAdvance(&x, df, font, p, n, render);
        }
        x += extra;
        p += n;
        len -= n;
    }
    *cx = x;
}

}  // namespace

// Never renders, so the caller need not hold TextOutMutex; a glyph missing from the cache is
// measured through the font's operations instead.
void GetCharAdvance(int* pen_x, DevFont* devfont, LogFont* logfont, const unsigned char* mchar, int len) {
    CharAdvance(pen_x, devfont, logfont, mchar, len, false);
}

// Tab stops count average characters of the single-byte font: an average width of 7 and a tab stop
// of 8 give 56 pixels.
int DCTabWidth(DeviceContext* dc, LogFont* font, int tab_stop) {
    (void)dc;
    return font->sbc_devfont->font_ops->get_ave_width(font, font->sbc_devfont) * tab_stop;
}

void GetLogFontTextExtent(LogFont* font, DeviceContext* dc, const char* text, int len, int* cx, int* cy) {
    Extent(font, dc, text, len, cx, cy, false);
}

void GetLogFontTextExtentForDrawing(LogFont* font, DeviceContext* dc, const char* text, int len, int* cx, int* cy) {
    Extent(font, dc, text, len, cx, cy, true);
}

namespace {

// The tab-aware walk shared by the tabbed extent and the tabbed fit test.
// Returns the bytes consumed; fit counts characters, each reported to the
// callbacks before it is added.
struct TabbedWalk {
    DeviceContext* dc;
    LogFont* font;
    int tab_width;
    int max_extent;  // 0 or less: no limit
    // Caller's arrays, either of which may be null, with one entry for each character counted;
    // they need room for as many characters as can fit.
    int* pos_chars = nullptr;
    int* dx_chars = nullptr;
    int width = 0, height = 0, line = 0, count = 0;

    int Run(const char* text, int len) {
        StartFontsOutput(font);
        const int extra = int(dc->attrs[DC_ATTR_CHAR_EXTRA]);
        const int lh = LineHeight(dc, font);
        const auto* start = reinterpret_cast<const unsigned char*>(text);
        const auto* p = start;
        while (len > 0) {
            int n = 0;
            DevFont* df = CharDevFont(font, p, len, &n);
            if (n <= 0) break;
            // The new pen position is kept apart from line until the limit has been checked, so a
            // character that does not fit leaves the walk's state untouched.
            int next = line;
            bool restart = false;
            if (df == font->sbc_devfont && n == 1 && (*p == '\t' || *p == '\n' || *p == '\r')) {
                restart = true;
                // A tab adds the full width from wherever the pen is and does not align to a stop:
                // at 10 with a tab of 56 it goes to 66. It gets no extra character spacing.
                if (*p == '\t') next = line + tab_width;
            } else {
                GetCharAdvance(&next, df, font, p, n);
                next += extra;
            }
            // A line break leaves next equal to line, which has already passed this test, so it
            // never ends the walk.
            if (max_extent > 0 && next > max_extent) break;
            if (pos_chars) pos_chars[count] = int(p - start);
            // Positions are relative to the current line and begin again at 0 after a break, while
            // pos_chars keeps counting bytes from the start of the text.
            if (dx_chars) dx_chars[count] = line;
            ++count;
            if (restart && *p != '\t') {
                if (*p == '\n') height += lh;
                // The finished line must be folded into the maximum before the pen returns to 0. A
                // carriage return does this too, but adds no height.
                width = std::max(width, line);
                next = 0;
            }
            line = next;
            if (restart) StartFontsOutput(font);
            p += n;
            len -= n;
        }
        width = std::max(width, line);
        return int(p - start);
    }
};

}  // namespace

void GetTabbedLogFontTextExtent(DeviceContext* dc, LogFont* font, int tab_width, const char* text, int len,
                                int* cx, int* cy, Point* last_pos) {
    MutexLock lock(&TextExtentMutex);
    TabbedWalk w{dc, font, tab_width, 0};
    w.Run(text, len);
    *cx = w.width;
    *cy = w.height;
    // last_pos is moved rather than set, and its x grows by the width of the last line, not of the
    // widest.
    if (last_pos) {
        last_pos->x += w.line;
        last_pos->y += w.height - LineHeight(dc, font);
    }
}

int GetFontHeight(HDC hdc) {
    LogFont* f = DCOf(hdc)->font;
    return f ? f->size : 0;
}

int GetFontMaxHeight(HDC hdc) {
    LogFont* f = DCOf(hdc)->font;
    if (!f) return 0;
    // Without a multibyte font FontsDescent gives 0, so this equals GetFontHeight.
    return f->size + FontsDescent(f);
}

int GetMaxFontWidth(HDC hdc) {
    LogFont* f = DCOf(hdc)->font;
    if (!f) return 0;
    int w = f->sbc_devfont->font_ops->get_max_width(f, f->sbc_devfont);
    if (f->mbc_devfont) w = std::max(w, f->mbc_devfont->font_ops->get_max_width(f, f->mbc_devfont));
    return w;
}

void GetTextExtent(HDC hdc, const char* text, int len, Size* size) {
    DeviceContext* dc = DCOf(hdc);
    // When there is nothing to measure, size keeps whatever the caller had in it.
    if (!text || !size || !dc->font) return;
    GetLogFontTextExtent(dc->font, dc, text, TextLen(text, len), &size->cx, &size->cy);
}

void mg_GetTabbedTextExtent(HDC hdc, const char* text, int len, Size* size) {
    DeviceContext* dc = DCOf(hdc);
    if (!text || !size || !dc->font) return;
    GetTabbedLogFontTextExtent(dc, dc->font, DCTabWidth(dc, dc->font, int(dc->attrs[DC_ATTR_TAB_STOP])), text,
                               TextLen(text, len), &size->cx, &size->cy, nullptr);
}

void GetLastTextOutPos(HDC hdc, Point* pt) {
    if (pt) *pt = DCOf(hdc)->lastTextPos;
}

// Returns the bytes that fit, while fit_chars gets the characters; the two differ for multibyte
// text. Tabs and line breaks have no special meaning here and are measured like other characters.
int mg_GetTextExtentPoint(HDC hdc, const char* text, int len, int max_extent, int* fit_chars, int* pos_chars,
                          int* dx_chars, Size* size) {
    DeviceContext* dc = DCOf(hdc);
    LogFont* font = dc->font;
    if (!text || !font) return 0;
    len = TextLen(text, len);
    MutexLock lock(&TextExtentMutex);
    StartFontsOutput(font);
    const int extra = int(dc->attrs[DC_ATTR_CHAR_EXTRA]);
    const auto* start = reinterpret_cast<const unsigned char*>(text);
    const auto* p = start;
    int width = 0, count = 0;
    while (len > 0) {
        int n = 0;
        DevFont* df = CharDevFont(font, p, len, &n);
        if (n <= 0) break;
        // Both entries are written before the limit test, unlike in TabbedWalk, so the character
        // that ends the walk has one too. With advances of 10 and a limit of 25, two characters
        // fit, but dx_chars receives 0, 10 and 20.
        if (pos_chars) pos_chars[count] = int(p - start);
        if (dx_chars) dx_chars[count] = width;
        int next = width;
        GetCharAdvance(&next, df, font, p, n);
        next += extra;
        if (max_extent > 0 && next > max_extent) break;
        width = next;
        ++count;
        p += n;
        len -= n;
    }
    if (fit_chars) *fit_chars = count;
    if (size) {
        size->cx = width;
        size->cy = LineHeight(dc, font);
    }
    return int(p - start);
}

int GetTabbedTextExtentPoint(HDC hdc, const char* text, int len, int max_extent, int* fit_chars, int* pos_chars,
                             int* dx_chars, Size* size) {
    DeviceContext* dc = DCOf(hdc);
    LogFont* font = dc->font;
    if (!text || !font) return 0;
    MutexLock lock(&TextExtentMutex);
    TabbedWalk w{dc, font, DCTabWidth(dc, font, int(dc->attrs[DC_ATTR_TAB_STOP])), max_extent};
    w.pos_chars = pos_chars;
    w.dx_chars = dx_chars;
    int used = w.Run(text, TextLen(text, len));
    if (fit_chars) *fit_chars = w.count;
    if (size) {
        size->cx = w.width;
        size->cy = w.height;
    }
    return used;
}
