// The PinYin keyboard: typed letters in a stroke window, their candidates a
// page at a time in a candidate view, and the English keyboard's empty twins
// of both windows.
#include <cctype>
#include <initializer_list>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "control_helpers.h"
#include "dc.h"
#include "element_colors.h"
#include "font.h"
#include "message.h"
#include "paint.h"
#include "text.h"
#include "toolkit/composite/soft_keyboard_internal.h"
#include "window_attributes.h"

namespace {

// Turns presses, pointer moves and arrow keys into typed letters, pages of candidates and finally
// text for the application. PinYinKbdInputHandler sends clicks on the view to ViewClick and offers
// keys to CandidateRowKey first; what they leave goes through SoftKbdCommonInput with
// ViewKbdKeyAction as its key handler. The letters live in the stroke window, a lower-case copy in
// g_SoftKbdInput feeds the engine, and that same state holds the page position and highlight. A
// new page is fetched, laid out, flagged and painted in that order, because layout reads the
// fetched text and painting uses the rectangles from layout. Results leave through kbd->action.
constexpr Rect kViewRect = {2, 0, 272, 18};
constexpr Rect kPrevRect = {276, 4, 300, 16};
constexpr Rect kNextRect = {276, 20, 300, 32};
constexpr Rect kStrokeRect = {2, 18, 272, 34};
constexpr int kPageLimit = 32;

// Static because the action keeps a pointer to this text after the handler has returned; the next
// text sent overwrites it.
char s_SendText[SKS_LETTERS + 1];  // the text of the last action, until it is sent

bool Empty(const Rect& r) { return r.right <= r.left || r.bottom <= r.top; }
// The signed 16-bit cast keeps coordinates negative when the pointer lies left of or above the
// window.
int16_t LowWord(LPARAM lp) { return static_cast<int16_t>(lp & 0xFFFF); }
int16_t HighWord(LPARAM lp) { return static_cast<int16_t>((lp >> 16) & 0xFFFF); }
// Packs a point the way LowWord and HighWord unpack it, x low and y high: a rectangle from (10, 0)
// to (30, 18) gives x 20 and y 9.
LPARAM CentreOf(const Rect& rc) {
    return static_cast<LPARAM>(((rc.top + rc.bottom) / 2) << 16 | ((rc.left + rc.right) / 2));
}

LogFont* FontOr(LogFont* font) {
    if (font) return font;
    return g_SysLogFont[1] ? g_SysLogFont[1] : g_SysLogFont[0];
}

// Empties the items and their rectangles but leaves the candidates text alone, which
// LayoutCandidates is about to walk through.
void ClearItems(SoftKbdViewWindow* view) {
    memset(view->items, 0, sizeof view->items);
    view->count = 0;
}

CandidateItem* HitItem(SoftKbdViewWindow* view, int x, int y, int* index) {
    if (index) *index = -1;
    for (int i = 0; i < view->count; ++i) {
        if (!PtInRectXY(&view->items[i].rc, x, y)) continue;
        if (index) *index = i;
        return &view->items[i];
    }
    return nullptr;
}

int TextWidth(HDC hdc, const char* text, int len) {
    if (len <= 0) return 0;
    Size size{};
    GetTextExtent(hdc, text, len, &size);
    return size.cx;
}

// The window the view belongs to, for measuring; set while a keyboard acts.
HWND s_MeasureWindow;

void LayoutCandidates(SoftKbdViewWindow* view) {
    int spaces = 0;
    // The lookup puts a space after each candidate, so the number of spaces is the number of
    // candidates; text without a space counts as none.
    for (const char* p = view->candidates; *p; ++p) spaces += *p == ' ';
    if (spaces == 0) {
        view->clear(view);
        return;
    }
    ClearItems(view);
    HDC hdc = s_MeasureWindow ? GetClientDC(s_MeasureWindow) : 0;
    LogFont* old = hdc ? SelectFont(hdc, FontOr(view->font)) : nullptr;
    const char* word = view->candidates;
    for (int i = 0; i < spaces && i < SKV_ITEMS && *word; ++i) {
        const char* end = strchr(word, ' ');
        const int len = end ? static_cast<int>(end - word) : static_cast<int>(strlen(word));
        CandidateItem& item = view->items[i];
        // The item keeps at most 15 bytes for drawing and sending, while the rectangle below is
        // measured over the whole word.
        const int keep = len < 15 ? len : 15;
        memcpy(item.text, word, static_cast<size_t>(keep));
        item.text[keep] = '\0';
        item.length = keep;
        // Points into the view's candidates text, so it holds only until the next Fetch overwrites
        // that.
        item.word = word;
        // Measures the whole text before the word, which counts the spaces in as well. Without a
        // drawing context the rectangles get zero width at the view's left edge.
        const int x = view->rc.left + (hdc ? TextWidth(hdc, view->candidates, static_cast<int>(word - view->candidates)) : 0);
        item.rc = {x, view->rc.top, x + (hdc ? TextWidth(hdc, word, len) : 0), view->rc.bottom};
        view->count = i + 1;
        if (!end) break;
        word = end + 1;
    }
    if (hdc) {
        SelectFont(hdc, old);
        mg_ReleaseDC(hdc);
    }
}

void ClearView(SoftKbdViewWindow* view) { ClearItems(view); }

void DrawItemText(HDC hdc, const CandidateItem& item) { TextOutLen(hdc, item.rc.left, item.rc.top, item.text, item.length); }

void PaintCandidateView(SoftKbdViewWindow* view, HWND hwnd, CandidateItem* item) {
    // The English keyboard's view keeps the empty rectangle from calloc and so draws nothing.
    if (Empty(view->rc)) return;
    SoftKeyboard* kbd = g_SoftKeyboards[SKB_PINYIN];
    HDC hdc = GetClientDC(hwnd);
    if (!hdc) return;
    LogFont* old = SelectFont(hdc, FontOr(view->font));
    SetBkMode(hdc, 1);
    // With SKV_REDRAW and no item the whole row is redrawn; with an item just that one changes,
    // highlighted or plain according to SKV_CAND_DOWN. Without the flag the row is wiped if the
    // last painting drew it, which is what lastFlags is for.
    if (view->flags & SKV_REDRAW) {
        if (!item) {
            PaintSoftKeyboardUnder(kbd, hwnd, view->rc);
            SetTextColor(hdc, GetWindowElementColorEx(hwnd, WEC_FC_CONTROL_NORMAL));
            for (int i = 0; i < view->count; ++i) DrawItemText(hdc, view->items[i]);
        } else if (view->flags & SKV_CAND_DOWN) {
            SetBrushColor(hdc, GetWindowElementColorEx(hwnd, WEC_BKC_CONTROL_HILITE));
            FillBox(hdc, item->rc.left, item->rc.top, item->rc.right - item->rc.left, item->rc.bottom - item->rc.top);
            SetTextColor(hdc, GetWindowElementColorEx(hwnd, WEC_FC_CONTROL_HILITE));
            DrawItemText(hdc, *item);
        } else {
            // Only this item goes back to plain: the others keep their text.
            PaintSoftKeyboardUnder(kbd, hwnd, item->rc);
            SetTextColor(hdc, GetWindowElementColorEx(hwnd, WEC_FC_CONTROL_NORMAL));
            DrawItemText(hdc, *item);
        }
    } else if (view->lastFlags & SKV_REDRAW) {
        PaintSoftKeyboardUnder(kbd, hwnd, view->rc);
    }
    auto arrow = [&](const Rect& rc, int which) {
        const Bitmap* b = &view->arrows[which];
        if (b->bmBits) FillBoxWithBitmapEx(hdc, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, b, 0);
    };
    PaintSoftKeyboardUnder(kbd, hwnd, view->rcPrev);
    // Images 0 and 1 are the previous arrow, 2 and 3 the next arrow; the second of each pair
    // serves both as pressed and as unavailable. When there is no page either way, both places
    // stay bare.
    if (view->flags & SKV_HAS_PREV)
        arrow(view->rcPrev, view->flags & SKV_PREV_DOWN ? 1 : 0);
    else if (view->flags & SKV_HAS_NEXT)
        arrow(view->rcPrev, 1);
    PaintSoftKeyboardUnder(kbd, hwnd, view->rcNext);
    if (view->flags & (SKV_HAS_PREV | SKV_HAS_NEXT))
        arrow(view->rcNext, (view->flags & SKV_HAS_NEXT) && !(view->flags & SKV_NEXT_DOWN) ? 2 : 3);
    view->lastFlags = view->flags;
    SelectFont(hdc, old);
    mg_ReleaseDC(hdc);
    // Joins the row and both arrows into one area to update: (2, 0) to (300, 32) with the PinYin
    // rectangles.
    Rect all = view->rc;
    for (const Rect* r : {&view->rcPrev, &view->rcNext}) {
        if (r->left < all.left) all.left = r->left;
        if (r->top < all.top) all.top = r->top;
        if (r->right > all.right) all.right = r->right;
        if (r->bottom > all.bottom) all.bottom = r->bottom;
    }
    mg_InvalidateRect(hwnd, &all, FALSE);
}

void PaintStrokeWindow(SoftKbdStrokeWindow* stroke, HWND hwnd) {
    if (Empty(stroke->rc)) return;
    // The background goes down first, which removes the previous letters; with no letters left,
    // this is the whole painting.
    PaintSoftKeyboardUnder(g_SoftKeyboards[SKB_PINYIN], hwnd, stroke->rc);
    if (stroke->letters[0]) {
        if (HDC hdc = GetClientDC(hwnd)) {
            LogFont* old = SelectFont(hdc, FontOr(stroke->font));
            SetBkMode(hdc, 1);
            SetTextColor(hdc, GetWindowElementColorEx(hwnd, WEC_FC_CONTROL_HILITE));
            Rect rc = stroke->rc;
            DrawTextEx2(hdc, stroke->letters, -1, &rc, 0, DT_SINGLELINE | DT_VCENTER, nullptr);
            SelectFont(hdc, old);
            mg_ReleaseDC(hdc);
        }
    }
    mg_InvalidateRect(hwnd, &stroke->rc, FALSE);
}

// ---- the PinYin keyboard's steps ---------------------------------------------------

SoftKbdViewWindow* View() { return g_SoftKeyboards[SKB_PINYIN]->view; }
// Follows the keyboard slot directly, as View does, so the PinYin keyboard and its windows must
// have been created first.
SoftKbdStrokeWindow* Stroke() { return g_SoftKeyboards[SKB_PINYIN]->stroke; }

int Fetch(int start) {
    SoftKbdInputState& g = g_SoftKbdInput;
    SoftKbdViewWindow* view = View();
    // Blanked before the source is asked, so that without a source the page is empty rather than
    // the previous one.
    view->candidates[0] = '\0';
    if (!g.fetch) return -1;
    return g.fetch(g.input, view->candidates, view->limit, start, g_SoftKbdCapsState);
}

// A next page is offered when it holds at least one candidate, and only
// while the page history can remember where it starts.
bool HasNextCandidatePage() {
    SoftKbdInputState& g = g_SoftKbdInput;
    // A nextStart of 0 or less means there is no following page: -1 comes from an exhausted
    // lookup, 0 is set when a candidate is chosen.
    if (g.nextStart <= 0 || !g.fetch || g.page + 1 >= SKB_HISTORY) return false;
    // The page is really fetched, because a returned start is no proof of more: after 31 bytes an
    // empty candidate still brings the lookup's total to its limit of 32. The scratch buffer
    // leaves the page on show untouched.
    char scratch[SKV_CANDIDATES];
    g.fetch(g.input, scratch, View()->limit, g.nextStart, g_SoftKbdCapsState);
    return scratch[0] != '\0';
}

void SetNextFlag() {
    if (g_SoftKbdInput.nextStart != -1 && HasNextCandidatePage())
        View()->flags |= SKV_HAS_NEXT;
    else
        View()->flags &= ~SKV_HAS_NEXT;
}

// Copies the letters in lower case for the lookup, while the stroke window keeps the case it
// displays. It has to follow any change to the letters, before the next Fetch.
void RebuildInput() {
    SoftKbdInputState& g = g_SoftKbdInput;
    const char* letters = Stroke()->letters;
    size_t i = 0;
    for (; letters[i] && i < SKS_LETTERS; ++i) g.input[i] = static_cast<char>(tolower(static_cast<uint8_t>(letters[i])));
    g.input[i] = '\0';
}

void ClearViewAndPaint(HWND hwnd) {
    SoftKbdViewWindow* view = View();
    // Redraw alone, without the page flags, makes the painting remove both arrows along with the
    // emptied row.
    view->flags = SKV_REDRAW;
    view->clear(view);
    view->paint(view, hwnd, nullptr);
    view->candidates[0] = '\0';
    view->flags = 0;
}

// Clears the shown letters and the lookup copy together, so that a later fetch cannot use input
// that is no longer visible.
void EmptyStroke(HWND hwnd) {
    Stroke()->letters[0] = '\0';
    g_SoftKbdInput.input[0] = '\0';
    Stroke()->paint(Stroke(), hwnd);
}

void FirstPage(HWND hwnd, uint32_t flags) {
    SoftKbdInputState& g = g_SoftKbdInput;
    SoftKbdViewWindow* view = View();
    g.page = 0;
    g.pageStart = 0;
    g.nextStart = Fetch(0);
    // Replaces all the flags, which also drops SKV_HAS_PREV: the first page has nothing before it.
    view->flags = flags;
    view->layout(view);
    view->flags |= SKV_REDRAW;
    SetNextFlag();
    view->paint(view, hwnd, nullptr);
    // The redraw flag serves a single painting; left set, it would force the row to be drawn again
    // with the next one.
    view->flags &= ~SKV_REDRAW;
    g.candFocus = -1;
}

void NextPage(HWND hwnd) {
    SoftKbdInputState& g = g_SoftKbdInput;
    SoftKbdViewWindow* view = View();
    view->flags = (view->flags & ~SKV_NEXT_DOWN) | SKV_HAS_PREV;
    // Saves where this page starts before moving on, since pages differ in length and the start
    // cannot be computed backwards. From page 0 with start 0 and next start 10, history[0] becomes
    // 0, pageStart 10 and page 1.
    if (g.page < SKB_HISTORY) g.history[g.page] = g.pageStart;
    g.pageStart = g.nextStart;
    g.nextStart = Fetch(g.pageStart);
    view->layout(view);
    view->flags |= SKV_REDRAW;
    // Asked before the page number goes up, so the history limit is tested against the page just
    // left.
    const bool more = HasNextCandidatePage();
    ++g.page;
    if (more) {
        view->flags |= SKV_HAS_NEXT;
    } else {
        if (g.page < SKB_HISTORY) g.history[g.page] = g.pageStart;
        view->flags &= ~SKV_HAS_NEXT;
    }
    view->paint(view, hwnd, nullptr);
    view->flags &= ~SKV_REDRAW;
    g.candFocus = -1;
}

void PrevPage(HWND hwnd) {
    SoftKbdInputState& g = g_SoftKbdInput;
    SoftKbdViewWindow* view = View();
    // Counted down first, so that history[page] is the start of the page to return to: from page 2
    // it reads history[1].
    --g.page;
    // No probe is needed for the next page, as it is the one being left.
    view->flags = (view->flags & ~SKV_PREV_DOWN) | SKV_HAS_NEXT;
    if (g.page < 0) {
        g.page = 0;
        view->flags &= ~SKV_HAS_PREV;
    } else {
        g.pageStart = g.history[g.page < SKB_HISTORY ? g.page : SKB_HISTORY - 1];
        g.nextStart = Fetch(g.pageStart);
        view->layout(view);
        view->flags |= SKV_REDRAW;
        if (g.page == 0) view->flags &= ~SKV_HAS_PREV;
    }
    view->paint(view, hwnd, nullptr);
    view->flags &= ~SKV_REDRAW;
    g.candFocus = -1;
}

// Stores the text pointer without copying, so the text must outlive the handler; callers here pass
// s_SendText.
void SetAction(SoftKeyboard* kbd, int code, UINT message = 0, WPARAM wParam = 0, const char* text = nullptr) {
    kbd->action = {code, message, wParam, 0, text};
}

bool IsLetterKey(const SoftKey* key) { return (key->flags & SKF_CHAR) && isalpha(static_cast<uint8_t>(key->ch)); }

// Press and release on the PinYin keyboard; keys it does not take over act as
// on the other keyboards.
int ViewKbdKeyAction(SoftKeyboard* kbd, SoftKey* key, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    SoftKbdInputState& g = g_SoftKbdInput;
    SoftKbdViewWindow* view = kbd->view;
    SoftKbdStrokeWindow* stroke = kbd->stroke;
    const size_t typed = strlen(stroke->letters);
    if (message == MSG_LBUTTONDOWN) {
        // Backspace is the one key that edits on the press, which lets it repeat; the others get
        // the common press handling and act on release.
        if (key->code != SKEY_BACKSPACE) return SoftKbdKeyAction(kbd, key, hwnd, message, wParam, lParam);
        SoftKbdKeyAction(kbd, key, hwnd, message, wParam, lParam);  // pressed, repeating
        if (typed) {
            stroke->letters[typed - 1] = '\0';
            stroke->paint(stroke, hwnd);
            RebuildInput();
            FirstPage(hwnd, 0);
            // Replaces the action the common handler has just set, so the deletion stays within
            // the typed letters. With no letters and no candidates, that action stands and goes
            // out.
            SetAction(kbd, SKA_NONE);
        } else if (view->candidates[0]) {
            view->candidates[0] = '\0';
            view->flags = 0;
            view->layout(view);
            view->paint(view, hwnd, nullptr);
            SetAction(kbd, SKA_NONE);
        }
        return kbd->action.code;
    }
    if (IsLetterKey(key)) {
        // After a candidate has been chosen the source is the association lookup; a new letter
        // starts a new word, so the letters are cleared and the candidate source comes back.
        if (!g.fetch || g.fetch == kbd->engine->association) {
            stroke->letters[0] = '\0';
            g.fetch = kbd->engine->candidates;
        }
        SoftKbdUnpress(key, hwnd);
        const size_t n = strlen(stroke->letters);
        // A full stroke window ignores further letters; the test also leaves room for the
        // terminator at n + 1.
        if (n < SKS_LETTERS) {
            const int c = static_cast<uint8_t>(key->ch);
            stroke->letters[n] = static_cast<char>(g_SoftKbdCapsState == 1 ? toupper(c) : c);
            stroke->letters[n + 1] = '\0';
        }
        stroke->paint(stroke, hwnd);
        RebuildInput();
        FirstPage(hwnd, 0);
        SetAction(kbd, SKA_NONE);
        return SKA_NONE;
    }
    switch (key->code) {
        case SKEY_SPACE:
            SoftKbdUnpress(key, hwnd);
            if (!typed) {
                SetAction(kbd, SKA_POST, MSG_INPUTCHAR, ' ');
                return SKA_POST;
            }
            // Takes the first candidate of the page on show, or the raw letters when there is
            // none. It must be copied before ClearViewAndPaint, which empties the items.
            snprintf(s_SendText, sizeof s_SendText, "%s", view->count ? view->items[0].text : stroke->letters);
            ClearViewAndPaint(hwnd);
            EmptyStroke(hwnd);
            SetAction(kbd, SKA_CANDIDATE, 0, 0, s_SendText);
            return SKA_CANDIDATE;
        case SKEY_ENTER:
            SoftKbdUnpress(key, hwnd);
            if (!typed) {
                SetAction(kbd, SKA_HIDE);
                return SKA_HIDE;
            }
            // Enter sends the letters just as they are displayed, passing over the candidates.
            // They are copied before EmptyStroke clears them.
            ClearViewAndPaint(hwnd);
            snprintf(s_SendText, sizeof s_SendText, "%s", stroke->letters);
            EmptyStroke(hwnd);
            SetAction(kbd, SKA_TEXT, 0, 0, s_SendText);
            return SKA_TEXT;
        case SKEY_PAGEDOWN:
        case SKEY_PAGEUP: {
            SoftKbdUnpress(key, hwnd);
            const bool next = key->code == SKEY_PAGEDOWN;
            SetAction(kbd, SKA_NONE);
            if (!(view->flags & (next ? SKV_HAS_NEXT : SKV_HAS_PREV))) {
                // Without letters and without such a page the key is passed on as a key press;
                // with letters typed it does nothing.
                if (!typed) SetAction(kbd, SKA_POST, MSG_KEYDOWN, next ? 106 : 105);
                return kbd->action.code;
            }
            if (next)
                NextPage(hwnd);
            else
                PrevPage(hwnd);
            return SKA_NONE;
        }
        default:
            return SoftKbdKeyAction(kbd, key, hwnd, message, wParam, lParam);
    }
}

// Highlights candidate index (-1: none); the previous one goes back to plain.
void HighlightCandidate(SoftKbdViewWindow* view, HWND hwnd, int index) {
    SoftKbdInputState& g = g_SoftKbdInput;
    // Returning here spares a repaint for each pointer move within the same candidate.
    if (index == g.candFocus) return;
    // A new layout may hold fewer candidates than the old highlight number, so it is checked
    // before it is used as an index.
    if (g.candFocus >= 0 && g.candFocus < view->count) {
        view->flags = (view->flags & ~SKV_CAND_DOWN) | SKV_REDRAW;
        view->paint(view, hwnd, &view->items[g.candFocus]);
    }
    g.candFocus = index >= 0 && index < view->count ? index : -1;
    if (g.candFocus >= 0) {
        view->flags |= SKV_CAND_DOWN | SKV_REDRAW;
        view->paint(view, hwnd, &view->items[g.candFocus]);
    } else {
        view->flags &= ~SKV_CAND_DOWN;
    }
    view->flags &= ~SKV_REDRAW;
}

// A press or release in the candidate view or on its arrows.
int ViewClick(SoftKeyboard* kbd, HWND hwnd, UINT message, int x, int y) {
    SoftKbdInputState& g = g_SoftKbdInput;
    SoftKbdViewWindow* view = kbd->view;
    const bool press = message == MSG_LBUTTONDOWN;
    SetAction(kbd, SKA_NONE);
    if (press) g.mouseDown = 0;  // the keys do not follow a drag that began here
    if (PtInRectXY(&view->rcNext, x, y)) {
        // An arrow without a page behind it swallows the click. Otherwise the press just shows it
        // pushed in, and the page turns on release.
        if (!(view->flags & SKV_HAS_NEXT)) return SKA_NONE;
        if (press) {
            view->flags |= SKV_REDRAW | SKV_NEXT_DOWN;
            view->paint(view, hwnd, nullptr);
            view->flags &= ~SKV_REDRAW;
        } else {
            NextPage(hwnd);
        }
        return SKA_NONE;
    }
    if (PtInRectXY(&view->rcPrev, x, y)) {
        if (!(view->flags & SKV_HAS_PREV)) return SKA_NONE;
        if (press) {
            view->flags |= SKV_REDRAW | SKV_PREV_DOWN;
            view->paint(view, hwnd, nullptr);
            view->flags &= ~SKV_REDRAW;
        } else {
            PrevPage(hwnd);
        }
        return SKA_NONE;
    }
    int index = -1;
    CandidateItem* item = view->hitTest(view, x, y, &index);
    if (!item) return SKA_NONE;
    if (press) {
        g.candPressed = index;
        // Forgetting the highlight makes HighlightCandidate paint even when the pointer had
        // already lit this candidate; otherwise it would return at once.
        g.candFocus = -1;
        HighlightCandidate(view, hwnd, index);
        return SKA_NONE;
    }
    // Copied now because item points into the view, whose contents the fetch and layout below
    // replace.
    snprintf(s_SendText, sizeof s_SendText, "%s", item->text);
    g.candPressed = -1;
    g.candFocus = -1;
    view->flags = (view->flags & ~SKV_CAND_DOWN) | SKV_REDRAW;
    g.page = g.pageStart = g.nextStart = 0;
    view->paint(view, hwnd, nullptr);
    SetAction(kbd, SKA_CANDIDATE, 0, 0, s_SendText);
    kbd->stroke->letters[0] = '\0';
    kbd->stroke->paint(kbd->stroke, hwnd);
    // The chosen character is what an association would start from.
    const size_t len = strlen(s_SendText);
    if (len >= 2) memcpy(g.input, s_SendText + len - 2, 2);
    g.fetch = kbd->engine->association;
    // The page on show is replaced by whatever follows the chosen text. The PinYin engine's
    // association returns no text, so the layout then clears the row.
    g.nextStart = Fetch(0);
    view->layout(view);
    // Drops the page flags as well, so the painting takes both arrows away.
    view->flags = SKV_REDRAW;
    view->paint(view, hwnd, nullptr);
    view->flags = 0;
    return SKA_CANDIDATE;
}

// Arrow keys and Enter with the candidate row between the top and bottom key rows.
bool CandidateRowKey(SoftKeyboard* kbd, HWND hwnd, int key) {
    SoftKbdInputState& g = g_SoftKbdInput;
    SoftKbdViewWindow* view = kbd->view;
    SoftKeyWindow* win = kbd->keyWin;
    if (g.candFocus >= 0) {
        switch (key) {
            case 105:
            case 106: {
                const int n = view->count;
                // Adding n - 1 steps back by one without going negative, so both ends wrap: from 0
                // of 5, (0 + 4) % 5 = 4.
                HighlightCandidate(view, hwnd, (g.candFocus + (key == 106 ? 1 : n - 1)) % n);
                return true;
            }
            case 103:
            case 108: {
                HighlightCandidate(view, hwnd, -1);
                const int at = g.focusIndex[SKB_PINYIN];
                int next;
                // With no key to come back to, 108 starts at the first key and 103 at the last.
                if (at < 0 || at >= win->count)
                    next = key == 108 ? 0 : win->count - 1;
                else if (win->keys[at].rowMark == (key == 108 ? 1 : 2))
                    next = at;
                else
                    next = key == 108 ? win->keys[at].down : win->keys[at].up;
                SoftKbdFocusKey(kbd, hwnd, next);
                return true;
            }
            case 28: {
                // Choosing by key is played as a click on the candidate's centre, so ViewClick
                // does the work in one place for both.
                const LPARAM pt = CentreOf(view->items[g.candFocus].rc);
                mg_SendNotifyMessage(hwnd, MSG_LBUTTONDOWN, 0, pt);
                mg_SendNotifyMessage(hwnd, MSG_LBUTTONUP, 0, pt);
                return true;
            }
            default:
                return false;
        }
    }
    const int at = g.focusIndex[SKB_PINYIN];
    if ((key == 103 || key == 108) && at >= 0 && at < win->count && view->count > 0 &&
        win->keys[at].rowMark == (key == 103 ? 1 : 2)) {
        // The key focus index is left unchanged, and it is what the way out of the row starts
        // from.
        HighlightCandidate(view, hwnd, 0);
        return true;
    }
    return false;
}

}  // namespace

int CreateSoftKbdViewWindows(SoftKeyboard* kbd, bool pinyin) {
    auto* view = static_cast<SoftKbdViewWindow*>(calloc(1, sizeof(SoftKbdViewWindow)));
    if (!view) {
        printf("no memory for view window.\n");
        return -1;
    }
    // Attached at once, so that after a failure further down DestroySoftKbdViewWindows can still
    // free what was made. The same goes for the stroke window.
    kbd->view = view;
    if (pinyin) {
        view->rc = kViewRect;
        view->rcPrev = kPrevRect;
        view->rcNext = kNextRect;
    }
    // A missing font fails the creation here, although FontOr could fall back on another when
    // drawing.
    view->font = g_SysLogFont[pinyin ? 13 : 0];
    if (!view->font) {
        printf("create logfont for view window error.\n");
        return -1;
    }
    view->limit = kPageLimit;
    view->layout = LayoutCandidates;
    view->clear = ClearView;
    view->hitTest = HitItem;
    view->paint = PaintCandidateView;
    // Four images, two for each arrow, filled in by ShareSoftKbdArrows. Just this array belongs to
    // the view, and an image without pixels is skipped when painting.
    view->arrows = static_cast<Bitmap*>(calloc(4, sizeof(Bitmap)));
    if (!view->arrows) {
        printf("error for initalizing view window.\n");
        return -1;
    }
    ShareSoftKbdArrows(view);
    auto* stroke = static_cast<SoftKbdStrokeWindow*>(calloc(1, sizeof(SoftKbdStrokeWindow)));
    if (!stroke) {
        printf("no memory for stroke window.\n");
        return -1;
    }
    kbd->stroke = stroke;
    if (pinyin) stroke->rc = kStrokeRect;
    stroke->font = g_SysLogFont[pinyin ? 13 : 0];
    if (!stroke->font) {
        printf("create logfont for stroke window error.\n");
        return -1;
    }
    stroke->paint = PaintStrokeWindow;
    return 0;
}

void DestroySoftKbdViewWindows(SoftKeyboard* kbd) {
    if (kbd->view) {
        free(kbd->view->arrows);  // the pixels are the shared images
        free(kbd->view);
        // Cleared after freeing, so that a second call finds nothing left to free.
        kbd->view = nullptr;
    }
    free(kbd->stroke);
    kbd->stroke = nullptr;
}

// Resets the contents without painting and leaves the page position in g_SoftKbdInput alone.
// Either window may be absent.
void ResetSoftKbdView(SoftKeyboard* kbd) {
    if (kbd->view) {
        kbd->view->candidates[0] = '\0';
        kbd->view->flags = 0;
        kbd->view->clear(kbd->view);
    }
    if (kbd->stroke) kbd->stroke->letters[0] = '\0';
}

int EnglishKbdInputHandler(SoftKeyboard* kbd, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return SoftKbdCommonInput(kbd, hwnd, message, wParam, lParam, SoftKbdKeyAction);
}

int PinYinKbdInputHandler(SoftKeyboard* kbd, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    SoftKbdInputState& g = g_SoftKbdInput;
    SoftKbdViewWindow* view = kbd->view;
    // Set before any action, because the layout callback gets no window and needs one for
    // measuring text.
    s_MeasureWindow = hwnd;
    const int x = LowWord(lParam), y = HighWord(lParam);
    const bool inView =
        PtInRectXY(&view->rc, x, y) || PtInRectXY(&view->rcPrev, x, y) || PtInRectXY(&view->rcNext, x, y);
    switch (message) {
        case MSG_LBUTTONDOWN:
        case MSG_LBUTTONUP:
            if (inView) return ViewClick(kbd, hwnd, message, x, y);
            // Letting go away from the candidates cancels the choice; the release then still goes
            // through the common handling below.
            if (message == MSG_LBUTTONUP && g.candPressed >= 0) {  // released off the candidates
                g.candPressed = -1;
                HighlightCandidate(view, hwnd, -1);
            }
            break;
        case MSG_MOUSEMOVE:
            if (PtInRectXY(&view->rc, x, y)) {
                int index = -1;
                view->hitTest(view, x, y, &index);
                // Between candidates the index is -1, which takes the highlight off.
                HighlightCandidate(view, hwnd, index);
                // The pressed candidate follows the drag. Once it reaches a gap it becomes -1 and
                // later moves no longer set it, though a release over a candidate still chooses
                // that one.
                if (g.candPressed >= 0) g.candPressed = index;
            } else if (g.candFocus >= 0) {
                HighlightCandidate(view, hwnd, -1);
            }
            break;
        case MSG_KEYDOWN:
            if (CandidateRowKey(kbd, hwnd, static_cast<int>(wParam))) {
                // The key was used up within the row, so an action left from earlier is cleared
                // and nothing goes out.
                kbd->action = {};
                return SKA_NONE;
            }
            break;
        default:
            break;
    }
    return SoftKbdCommonInput(kbd, hwnd, message, wParam, lParam, ViewKbdKeyAction);
}
