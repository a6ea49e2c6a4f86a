// Formatted text in a rectangle (DrawTextEx2: alignment, word and character
// breaking, tabs, a first-line indent, right-to-left lines, measuring only)
// and text shortened with "..." to fit a width.
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "app_services.h"
#include "charset.h"
#include "text.h"
#include "text_internal.h"

namespace {

// These four characters separate words both forwards and backwards, so Line and LineBack agree on
// where a word ends at white space.
bool IsBreak(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The settings of one DrawTextEx2 call. Line and LineBack measure and choose how many bytes a line
// takes; Draw puts those bytes out. The DC and font are borrowed for the duration of the call.
struct Layout {
    DeviceContext* dc;
    LogFont* font;
    uint32_t format;
    int tab_width;

    int Width(const char* s, int n) const {
        int cx = 0, cy = 0;
        if (n <= 0) return 0;
        GetLogFontTextExtent(font, dc, s, n, &cx, &cy);
        return cx;
    }
    int TabbedWidth(const char* s, int n) const {
        int cx = 0, cy = 0;
        if (n <= 0) return 0;
        GetTabbedLogFontTextExtent(dc, font, tab_width, s, n, &cx, &cy, nullptr);
        return cx;
    }
    // Bytes of the first character (multibyte first); 0 at the end.
    int CharLen(const char* s, int n) const {
        int len = 0;
        // Called for the length it stores in len; the device font it returns is not needed here.
        CharDevFont(font, reinterpret_cast<const unsigned char*>(s), n, &len);
        return len;
    }
    // Bytes of the last character of s[0, n).
    int LastCharLen(const char* s, int n) const {
        return GetLastMCharLenCs(GetLogFontTextCharsets(font), s, n);
    }

    // The next word at s (left to right).
    int WordLen(const char* s, int n) const {
        const auto* u = reinterpret_cast<const unsigned char*>(s);
        DevFont* mbc = font->mbc_devfont;
        int limit = n;
        if (mbc) {
            // Where the first multibyte character stands decides the word. At 0 the charset's own
            // next_word splits the multibyte run; further on, the word stops there at the latest,
            // so two single-byte letters before a multibyte character form a word of 2 bytes.
            int first = mbc->charset_ops->first_char_pos(u, n);
            if (first == 0) {
                int run = mbc->charset_ops->first_run_len(u, n);
                WordInfo wi{};
                mbc->charset_ops->next_word(u, run, &wi);
                return wi.len > 0 ? wi.len : 0;
            }
            if (first > 0) limit = first;
        }
        // A zero byte ends the word too. At a break or a zero byte the result is 0, and Line
        // handles that character by itself.
        int i = 0;
        while (i < limit && !IsBreak(u[i]) && u[i]) ++i;
        return i;
    }

    // Lays one line out from s (left to right): bytes taken, width in *w.
    int Line(const char* s, int n, int avail, int* w) const {
        // A single line takes all n bytes, line ends included, however wide they are.
        if (format & DT_SINGLELINE) {
            *w = (format & DT_EXPANDTABS) ? TabbedWidth(s, n) : Width(s, n);
            return n;
        }
        int used = 0, width = 0;
        while (used < n) {
            const char* p = s + used;
            int left = n - used;
            bool took = false;
            if (!(format & DT_CHARBREAK)) {
                int wl = WordLen(p, left);
                if (wl > 0) {
                    int ww = Width(p, wl);
                    if (format & DT_WORDBREAK) {
                        if (ww > avail) {
                            // A word wider than a whole line fills the rest of
                            // this one (at least its first character) and goes
                            // on on the next.
                            Size sz{};
                            HDC h = reinterpret_cast<HDC>(dc);
                            int fit = mg_GetTextExtentPoint(h, p, wl, avail - width, nullptr, nullptr, nullptr, &sz);
                            // Taking at least one character keeps the line from coming back with 0
                            // bytes, which would end the caller's loop with text left over.
                            if (fit <= 0) fit = CharLen(p, wl);
                            *w = width + Width(p, fit);
                            return used + fit;
                        }
                        // The word fits a whole line but not the rest of this one: with avail 100,
                        // width 70 and a word of 40 the line ends at 70. The word is not counted
                        // in used, so it opens the next line.
                        if (width + ww > avail && width > 0) break;
                    }
                    used += wl;
                    width += ww;
                    took = true;
                    // Step past the word, so that a space, tab or line end right after it joins
                    // this line in the same pass.
                    p = s + used;
                    left = n - used;
                }
            }
            if (left > 0) {
                unsigned char c = static_cast<unsigned char>(*p);
                if (c == '\t') {
                    // An expanded tab adds a fixed tab_width, not the distance to the next tab
                    // stop; Draw advances by the same amount.
                    width += (format & DT_EXPANDTABS) ? tab_width : Width(p, 1);
                    if (format & DT_EXPANDTABS) StartFontsOutput(font);
                    ++used;
                    took = true;
                } else if (c == '\n' || c == '\r') {
                    // The line end counts as a byte taken but adds no width.
                    ++used;
                    break;
                } else if (c == ' ') {
                    width += Width(p, 1);
                    ++used;
                    took = true;
                } else if (!took) {
                    // Reached when this pass took no word: under DT_CHARBREAK, or where WordLen
                    // gave 0, as at a zero byte. After a word, any other character waits for the
                    // next pass, which measures it as the start of a new word.
                    int cl = CharLen(p, left);
                    if (cl <= 0) break;
                    int cw = Width(p, cl);
                    // Breaking between characters: one that would overflow
                    // starts the next line, unless the line is still empty.
                    if ((format & DT_CHARBREAK) && used > 0 && width + cw > avail) break;
                    width += cw;
                    used += cl;
                }
            }
            // Without a break flag the line ends after the word that crosses the edge: avail 100,
            // width 90 and a word of 30 give a line of 120. With DT_WORDBREAK a trailing space can
            // still carry it past the edge.
            if (width > avail) break;
        }
        *w = width;
        return used;
    }

    // The same laid out backwards from the end of s[0, n): bytes taken from the end.
    int LineBack(const char* s, int n, int avail, int* w) const {
        if (format & DT_SINGLELINE) return Line(s, n, avail, w);
        const auto* u = reinterpret_cast<const unsigned char*>(s);
        int used = 0, width = 0;
        while (used < n) {
            // s[end, n) is already on the line; what is still to be laid out lies before end.
            int end = n - used;
            bool took = false;
            if (!(format & DT_CHARBREAK)) {
                // Looks back for white space alone, without asking the charset as WordLen does, so
                // multibyte text between two spaces counts as one word here.
                int i = end;
                while (i > 0 && !IsBreak(u[i - 1])) --i;
                int wl = end - i;
                if (wl > 0) {
                    int ww = Width(s + i, wl);
                    if ((format & DT_WORDBREAK) && ww > avail) {
                        // The word's last characters that fit the rest of the
                        // line (at least one) end it.
                        int take = 0, tw = 0;
                        while (take < wl) {
                            // Moves by whole characters, so that a multibyte character is not
                            // split between two lines.
                            int cl = LastCharLen(s + i, wl - take);
                            if (cl <= 0) break;
                            // Measures the whole tail again with one more character in front. With
                            // avail 100, an empty line and characters of 30, three are taken (90)
                            // and the fourth (120) is refused.
                            int nw = Width(s + i + wl - take - cl, take + cl);
                            if (width + nw > avail && take > 0) break;
                            take += cl;
                            tw = nw;
                        }
                        *w = width + tw;
                        return used + take;
                    }
                    if ((format & DT_WORDBREAK) && width + ww > avail && width > 0) break;
                    used += wl;
                    width += ww;
                    took = true;
                    // Now the separator to the left of the word is the next to be looked at, in
                    // the same pass.
                    end = n - used;
                }
            }
            if (end > 0) {
                unsigned char c = u[end - 1];
                if (c == '\t') {
                    width += (format & DT_EXPANDTABS) ? tab_width : Width(s + end - 1, 1);
                    ++used;
                } else if (c == '\n' || c == '\r') {
                    ++used;
                    break;
                } else if (c == ' ') {
                    width += Width(s + end - 1, 1);
                    ++used;
                } else if (!took) {
                    // As in Line, reached when no word was taken; a length of 0 ends the line,
                    // since the loop could not move on.
                    int cl = LastCharLen(s, end);
                    if (cl <= 0) break;
                    int cw = Width(s + end - cl, cl);
                    if ((format & DT_CHARBREAK) && used > 0 && width + cw > avail) break;
                    width += cw;
                    used += cl;
                }
            }
            if (width > avail) break;
        }
        *w = width;
        return used;
    }

    // Without DT_EXPANDTABS the text goes out in one piece, tabs included. With it the text is cut
    // at tabs and x moves on by the width TextOutCore returns plus tab_width for each tab: in
    // "a\t\tb" the b starts two tab widths after the a.
    void Draw(int x, int y, const char* s, int n) const {
        if (!(format & DT_EXPANDTABS)) {
            TextOutCore(dc, x, y, s, n);
            return;
        }
        int i = 0;
        while (i < n) {
            int j = i;
            while (j < n && s[j] != '\t') ++j;
            int w = TextOutCore(dc, x, y, s + i, j - i);
            x += w;
            while (j < n && s[j] == '\t') {
                x += tab_width;
                ++j;
            }
            i = j;
        }
    }
};

}  // namespace

// Lays the text out line by line and draws it, measures it into *rect (DT_CALCRECT) or reports its
// first line (first_line not null). Returns the height of all lines, 0 once first_line is filled,
// or -1 for null or empty text, no rectangle, no font or an empty rectangle. If PrepareDC fails,
// the layout still runs and gives the height, but nothing is drawn.
int DrawTextEx2(HDC hdc, const char* text, int len, Rect* rect, int indent, uint32_t format,
                TextFirstLineInfo* first_line) {
    DeviceContext* rec = hdc ? DCRecord(hdc) : &g_ScreenDC;
    if (!text || !rect || len == 0 || !rec->font) return -1;
    if (len < 0) len = int(std::strlen(text));
    // This holds for DT_CALCRECT too: the caller must pass a rectangle with some width and height
    // even when it is about to be replaced.
    if (rect->right == rect->left || rect->bottom == rect->top) return -1;
    if (indent < 0) indent = 0;
    LogFont* font = rec->font;
    const int descent = FontsDescent(font);
    MutexLock lock(&TextOutMutex);
    const int above = int(rec->attrs[DC_ATTR_ABOVE_LINE_EXTRA]), below = int(rec->attrs[DC_ATTR_BELOW_LINE_EXTRA]);
    // A font of size 16 with extras of 2 and 2 and a descent of 4 gives lines of 24.
    const int line_height = font->size + below + above + descent;
    // With DT_TABSTOP the upper 16 bits of format carry the tab stop; otherwise the DC's attribute
    // is used.
    const int tab_stop = (format & DT_TABSTOP) ? int(format >> 16) : int(rec->attrs[DC_ATTR_TAB_STOP]);
    Layout lay{rec, font, format, DCTabWidth(rec, font, tab_stop)};

    DeviceContext* dc = nullptr;
    // When only measuring, dc stays null and PrepareDC is not called; rec serves for the
    // coordinate conversions. Once PrepareDC has succeeded, the way out must go through
    // ReleaseDCClip.
    bool draw = !(format & DT_CALCRECT) && !first_line;
    if (draw) {
        dc = PrepareDC(hdc);
        if (!dc) draw = false;
    }
    // The layout works on a copy in screen coordinates, so the caller's rectangle changes under
    // DT_CALCRECT alone. The mapping may swap edges, which NormalizeRect puts back in order.
    Rect r{rect->left, rect->top, rect->right, rect->bottom};
    DCLogicalToScreen(rec, &r.left, &r.top);
    DCLogicalToScreen(rec, &r.right, &r.bottom);
    NormalizeRect(&r);

    // Left-aligned text is laid out forwards even when the interface language runs right to left.
    const bool rtl = gui_app_services().gui_lang_is_rtl() && (format & (DT_CENTER | DT_RIGHT));
    int y = r.top;
    if (format & DT_SINGLELINE) {
        // Both use the font size, not line_height: from 10 to 50 with size 16, centring gives y =
        // 10 + 24 / 2 = 22.
        if (format & DT_BOTTOM)
            y = r.bottom - font->size;
        else if (format & DT_VCENTER)
            y = r.top + (r.bottom - font->size - r.top) / 2;
    }
    // rcOutput is overwritten for the lines drawn below, so it is kept here and put back after the
    // loop.
    const Rect saved = dc ? dc->rcOutput : Rect{};
    const char* rest = text;
    int left = len, lines = 0;
    bool first = true;
    Rect bounds{};
    bool have_bounds = false;
    Point last{r.left, r.top};
    while (left > 0) {
        int avail = r.right - r.left - (first ? indent : 0);
        if (avail <= 0) {
            // An indent wider than the rectangle leaves the first line empty.
            y += line_height;
            // No text is taken, but the empty line counts in the height; clearing first gives the
            // next pass the full width.
            ++lines;
            first = false;
            continue;
        }
        StartFontsOutput(font);
        int width = 0;
        int n = rtl ? lay.LineBack(rest, left, avail, &width) : lay.Line(rest, left, avail, &width);
        if (n <= 0) break;
        // Laid out backwards, the line is the tail of what is left, and rest stays at the start:
        // with 20 bytes left and n = 6 the piece starts at byte 14.
        const char* piece = rtl ? rest + left - n : rest;
        // All the text fits on the first line, so it is centred vertically like a single line.
        if (first && (format & DT_WORDBREAK) && (format & DT_VCENTER) && n == left)
            y = r.top + (r.bottom - font->size - r.top) / 2;
        if ((format & DT_SINGLELINE) && (piece[n - 1] == '\n' || piece[n - 1] == '\r'))
            width += lay.Width(piece + n - 1, 1);
        // Right alignment leaves two pixels free at the edge: right 200 and width 50 put x at 148.
        int x = (format & DT_RIGHT) ? r.right - width - 2
                : (format & DT_CENTER) ? r.left + (r.right - r.left - width) / 2
                                       : r.left;
        if (first) x += indent;
        // The caller wants just the first line that holds text: bytes taken, logical position,
        // width and line height. If the indent left a line empty, y is already one line further
        // down.
        if (first_line) {
            int fx = x, fy = y;
            DCDeviceToLogical(rec, &fx, &fy);
            *first_line = TextFirstLineInfo{n, fx, fy, width, line_height};
            if (dc) ReleaseDCClip(dc);
            return 0;
        }
        Rect line{x, y, x + width, y + line_height};
        if (format & DT_CALCRECT) {
            // The first line sets the bounds, because a union with the zeroed rectangle would
            // stretch them to the origin.
            if (!have_bounds)
                bounds = line, have_bounds = true;
            else
                GetBoundRect(&bounds, &bounds, &line);
        }
        if (draw && width > 0) {
            // Each drawn line gets its own rcOutput: its box, cut to the rectangle unless
            // DT_NOCLIP is set.
            Rect clip = line;
            if (!(format & DT_NOCLIP) && !mg_IntersectRect(&clip, &line, &r)) clip = line;
            dc->rcOutput = clip;
            const char* dp = piece;
            int dn = n;
            // Laid out backwards, the line end that closed this line stands at its front; it is
            // skipped so that it is not drawn.
            if (rtl && dn > 0 && (dp[0] == '\n' || dp[0] == '\r')) ++dp, --dn;
            lay.Draw(x, y, dp, dn);
        }
        last = Point{x + width, y};
        y += line_height;
        ++lines;
        first = false;
        if (rtl)
            left -= n;
        else
            rest += n, left -= n;
    }
    if (dc) {
        dc->rcOutput = saved;
        ReleaseDCClip(dc);
    }
    // Measuring replaces the caller's rectangle and leaves the DC's text position alone. Otherwise
    // the end of the last line becomes that position, in logical coordinates like the rectangle.
    if (format & DT_CALCRECT) {
        DCDeviceToLogical(rec, &bounds.left, &bounds.top);
        DCDeviceToLogical(rec, &bounds.right, &bounds.bottom);
        *rect = bounds;
    } else {
        DCDeviceToLogical(rec, &last.x, &last.y);
        rec->lastTextPos = last;
    }
    return line_height * lines;
}

namespace {

// Atomic, so that the hook can be replaced while another thread is shortening text.
std::atomic<TextOmittedHook> g_TextOmittedHook{nullptr};

// What an omitted draw shows: the whole text (0), fit bytes + "..." (1),
// "..." alone (2) or nothing (3).
int ChooseOmission(HDC hdc, const char* text, int len, int max_width, int* fit) {
    Size all{}, first{}, dots{};
    GetTextExtent(hdc, text, len, &all);
    if (all.cx <= max_width) return 0;
    DeviceContext* dc = hdc ? DCRecord(hdc) : &g_ScreenDC;
    // Loaded once into a local, so that the pointer tested is the pointer called. The hook runs
    // only for text that is too wide, and gets window 0 when the DC is not a window's.
    if (const TextOmittedHook hook = g_TextOmittedHook.load())
        hook(dc->kind == DC_KIND_WINDOW ? dc->hwnd : 0, text, len, max_width, all.cx);
    // Eight bytes at most are examined for the first character; if no length is found, one byte is
    // measured instead.
    int cl = GetFirstMCharLen(dc->font, text, std::min(len, 8));
    GetTextExtent(hdc, text, cl > 0 ? cl : 1, &first);
    GetTextExtent(hdc, "...", 3, &dots);
    // With max_width 100 and dots 12 wide, the text gets the remaining 88. If not even the first
    // character fits beside the dots, the dots stand alone.
    if (first.cx + dots.cx <= max_width) {
        *fit = mg_GetTextExtentPoint(hdc, text, len, max_width - dots.cx, nullptr, nullptr, nullptr, nullptr);
        return 1;
    }
    // The dots must be strictly narrower than max_width: at exactly their width nothing is shown.
    return dots.cx < max_width ? 2 : 3;
}

// The first fit bytes and "..."; false when memory is short (nothing is drawn).
bool Shortened(const char* text, int fit, std::string* out) {
    try {
        out->assign(text, size_t(fit));
        out->append("...");
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

}  // namespace

// Returns the previous hook, so that a caller can put it back later.
TextOmittedHook SetTextOmittedHook(TextOmittedHook hook) { return g_TextOmittedHook.exchange(hook); }

// Returns what TextOutLen gives for the text actually drawn, or 0 when nothing is drawn.
int TextOutOmitted(HDC hdc, int x, int y, const char* text, int len, int max_width) {
    DeviceContext* dc = hdc ? DCRecord(hdc) : &g_ScreenDC;
    if (!text || !len || !dc->font) return 0;
    if (len < 0) len = int(std::strlen(text));
    int fit = 0;
    switch (ChooseOmission(hdc, text, len, max_width, &fit)) {
        case 0: return TextOutLen(hdc, x, y, text, len);
        case 1: {
            std::string s;
            if (!Shortened(text, fit, &s)) return 0;
            return TextOutLen(hdc, x, y, s.data(), int(s.size()));
        }
        case 2: return TextOutLen(hdc, x, y, "...", 3);
        default: return 0;
    }
}

// Text of several lines: each line shortened on its own, as the lines are
// drawn one under the other.
static int DrawLinesOmitted(HDC hdc, const char* text, int len, Rect* rect, uint32_t format, int max_width) {
    std::string all;
    int cut = 0;
    try {
        // start may equal len: after a final line end one more, empty, line is handled, and the
        // missing '\n' ends the loop.
        for (int start = 0; start <= len;) {
            const void* nl = std::memchr(text + start, '\n', size_t(len - start));
            const int end = nl ? int(static_cast<const char*>(nl) - text) : len;
            int fit = 0;
            // An empty line is not measured; it falls to case 0, which appends nothing.
            switch (end > start ? ChooseOmission(hdc, text + start, end - start, max_width, &fit) : 0) {
                case 0: all.append(text + start, size_t(end - start)); break;
                case 1: all.append(text + start, size_t(fit)).append("..."), cut = 1; break;
                case 2: all.append("..."), cut = 1; break;
                // A line with no room even for the dots becomes empty, but its '\n' is still added
                // below, so the lines after it keep their places.
                default: cut = 1; break;
            }
            if (!nl) break;
            all.push_back('\n');
            start = end + 1;
        }
    } catch (const std::bad_alloc&) {
        return 0;
    }
    DrawTextEx2(hdc, all.data(), int(all.size()), rect, 0, format, nullptr);
    return cut;
}

// Returns 1 when shortened text was drawn, and 0 when the text fitted or nothing was drawn. With
// several lines the result is 1 as soon as one of them was cut, even to nothing.
int DrawTextOmitted(HDC hdc, const char* text, int len, Rect* rect, uint32_t format, int max_width) {
    DeviceContext* dc = hdc ? DCRecord(hdc) : &g_ScreenDC;
    if (!text || !len || !rect || !dc->font) return 0;
    if (len < 0) len = int(std::strlen(text));
    // Under DT_SINGLELINE a '\n' does not split the text; it is measured and shortened as one
    // piece.
    if (!(format & DT_SINGLELINE) && std::memchr(text, '\n', size_t(len)))
        return DrawLinesOmitted(hdc, text, len, rect, format, max_width);
    int fit = 0;
    switch (ChooseOmission(hdc, text, len, max_width, &fit)) {
        case 0: DrawTextEx2(hdc, text, len, rect, 0, format, nullptr); return 0;
        case 1: {
            std::string s;
            if (!Shortened(text, fit, &s)) return 0;
            DrawTextEx2(hdc, s.data(), int(s.size()), rect, 0, format, nullptr);
            return 1;
        }
        case 2: DrawTextEx2(hdc, "...", 3, rect, 0, format, nullptr); return 1;
        default: return 0;
    }
}
