// Checks of what a window drew: see drawn_look.h.
#include "support/drawn_look.h"

#include <strings.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>
#include <vector>

#include "bitmap.h"
#include "button.h"
#include "dc.h"
#include "font.h"
#include "gal.h"
#include "message.h"
#include "outputs.h"
#include "paint.h"
#include "property_sheet.h"
#include "resource.h"
#include "static.h"
#include "support/screen_pixels.h"
#include "text.h"
#include "toolkit/controls/listbox_internal.h"
#include "toolkit/controls/listview_internal.h"
#include "toolkit/window/window_internal.h"
#include "window.h"
#include "window_attributes.h"

namespace {

double Channel(int v) {
    const double c = v / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(uint32_t rgb) {
    return 0.2126 * Channel((rgb >> 16) & 0xFF) + 0.7152 * Channel((rgb >> 8) & 0xFF) + 0.0722 * Channel(rgb & 0xFF);
}

std::string Text(HWND control) {
    char text[512] = "";
    mg_GetWindowText(control, text, sizeof text);
    return text;
}

std::string Hex(uint32_t rgb) {
    char s[16];
    std::snprintf(s, sizeof s, "#%06X", rgb);
    return s;
}

// A short name of the control for a failure: its class, id and text.
std::string Describe(HWND control) {
    std::ostringstream out;
    const char* cls = mg_GetClassName(control);
    out << (cls ? cls : "?") << " " << mg_GetDlgCtrlID(control) << " \"" << Text(control) << "\"";
    return out.str();
}

// Every visible window under top, depth first, parents before children.
void Descendants(HWND parent, std::vector<HWND>& out) {
    for (HWND c = GetNextChild(parent, 0); c && c != HWND_INVALID; c = GetNextChild(parent, c)) {
        if (!mg_IsWindowVisible(c)) continue;
        out.push_back(c);
        Descendants(c, out);
    }
}

bool Intersect(const Rect& a, const Rect& b, Rect* out) {
    *out = Rect{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
    return out->left < out->right && out->top < out->bottom;
}

// Text colours fixed for a control, on a ground fixed with them:
// a focused caption in its own colours, the login's lock tip (system red),
// the live view's page number, the playback speed, and the grey of the
// hints and tag tips on their translucent band. And pairs fixed whole: the
// channel lists' selected row, white on their orange; the playback time
// line's blue labels on the bottom bar's info row. A fixed text colour
// drawn on a ground of our own is measured: the ground is ours to choose
// so that it reads (the download panel's red amount on its head band).
bool Prescribed(uint32_t text, uint32_t back) {
    for (uint32_t fixed : {0x467DD3u, 0xFF0000u, 0x677285u, 0x8F9CB2u, 0xA0A0A0u})
        if (text == fixed) return true;
    struct Pair {
        uint32_t text, back;
    };
    for (const Pair& fixed : {Pair{0xFFFFFFu, 0xE79051u}, Pair{0x458BFFu, 0x282932u}})
        if (text == fixed.text && back == fixed.back) return true;
    return false;
}

// Whether the picture shows the control at every point of a grid over box
// (screen coordinates): no other main window (a dialog, a pop-up) lies over
// it there. A covered control's text is not where the control stands.
bool ShownAt(HWND control, const Rect& box) {
    const HWND main = GetMainWindowHandle(control);
    for (int j = 0; j < 3; j++)
        for (int i = 0; i < 3; i++) {
            const int x = box.left + (box.right - box.left - 1) * i / 2, y = box.top + (box.bottom - box.top - 1) * j / 2;
            if (GetWindowAtPoint(x, y) != main) return false;
        }
    return true;
}

// The height of a line of the control's text: a box cut lower than that
// shows no whole line to measure.
int LineHeight(HWND control) {
    const LogFont* font = GetWindowFont(control);
    return font && font->size > 0 ? font->size : 12;
}

// Paints at once what the control's change left to paint (its own area, or
// its parent's under it when it lets that show through).
void RepaintNow(HWND control) {
    mg_InvalidateRect(control, nullptr, TRUE);
    MessageRecord msg;
    while (mg_PeekMessage(&msg, GetMainWindowHandle(control), MSG_PAINT, MSG_PAINT, PM_REMOVE)) mg_DispatchMessage(&msg);
}

uint32_t At(const GalleryPicture& p, size_t i) {
    return (uint32_t{p.rgb[i * 3]} << 16) | (uint32_t{p.rgb[i * 3 + 1]} << 8) | p.rgb[i * 3 + 2];
}

// A text's colour and the background it is drawn on.
struct Measured {
    uint32_t text = 0, back = 0;
    double ratio = 21.0;
};

// A text's box as it shows, where the text's pixels are not known: its
// most common colour the background, the most contrasting colour of a fair
// share of it the text's core (an anti-aliased edge or a stray dot is not
// the text). A text drawn in its background's colour stands at 1:1.
Measured MeasureShown(const GalleryPicture& shown) {
    Measured m;
    const size_t n = shown.rgb.size() / 3;
    std::map<uint32_t, int> counts;
    for (size_t i = 0; i < n; i++) counts[At(shown, i)]++;
    m.back = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                 return a.second < b.second;
             })->first;
    m.text = m.back;
    m.ratio = 1.0;
    const int share = std::max(4, static_cast<int>(n / 400));
    for (const auto& [colour, count] : counts)
        if (count >= share && ContrastRatio(colour, m.back) > m.ratio) {
            m.ratio = ContrastRatio(colour, m.back);
            m.text = colour;
        }
    return m;
}

// The screen's bytes over an area, to be put back as they were.
class SavedScreen {
public:
    // Kept in a picture's bytes (TakePictureBytes) and copied with memcpy:
    // the sanitizers' memmove, under insert, goes a byte at a time.
    explicit SavedScreen(const Rect& area) : area_(area) {
        const size_t n = RowBytes();
        bytes_ = TakePictureBytes(static_cast<size_t>(std::max(area_.bottom - area_.top, 0)) * n);
        for (int y = area_.top; y < area_.bottom; y++)
            std::memcpy(&bytes_[static_cast<size_t>(y - area_.top) * n], Row(y), n);
    }
    ~SavedScreen() {
        const size_t n = RowBytes();
        for (int y = area_.top; y < area_.bottom; y++)
            std::memcpy(Row(y), &bytes_[static_cast<size_t>(y - area_.top) * n], n);
        KeepPictureBytes(std::move(bytes_));
    }

private:
    size_t RowBytes() const {
        return static_cast<size_t>(area_.right - area_.left) * g_ScreenSurface->format->BytesPerPixel;
    }
    uint8_t* Row(int y) const {
        const GalSurface* s = g_ScreenSurface;
        const bool main = g_CurOutput == g_MainOutput;
        uint8_t* buffer = main ? s->pixels : s->aux_pixels;
        const size_t pitch = main ? s->pitch : s->aux_pitch;
        return buffer + static_cast<size_t>(y) * pitch + static_cast<size_t>(area_.left) * s->format->BytesPerPixel;
    }
    Rect area_;
    std::vector<uint8_t> bytes_;
};

// The control's rectangle (in its parent's client coordinates) on the
// screen within area: what its paints may touch (inside when it lies
// outside area).
Rect TouchedOnScreen(HWND control, const Rect& inside, const Rect& area) {
    Rect whole{}, touched{};
    mg_GetWindowRect(control, &whole);
    const HWND parent = mg_GetParent(control);
    mg_ClientToScreen(parent, &whole.left, &whole.top);
    mg_ClientToScreen(parent, &whole.right, &whole.bottom);
    if (!Intersect(whole, area, &touched)) touched = inside;
    return touched;
}

// The control as it shows, drawn again without its text and again with it:
// the pixels that differ are where its text is drawn. The text's colour is
// the one most of them take (its core: an anti-aliased edge is not the
// text), the background what those core pixels show without it; of
// backgrounds under a fair part of the text (a text running off its face
// onto another), the worst counts. A face, a frame or a picture of the
// control is drawn alike every time and is not mistaken for its text. The
// screen is put back as it was after. A control whose own paint does not
// draw what shows (a result list's header that an earlier paint of the list
// left there) is measured as it shows.
Measured MeasureText(HWND control, const Rect& inside, const Rect& area) {
    const Rect touched = TouchedOnScreen(control, inside, area);
    const SavedScreen saved(touched);
    const GalleryPicture shown = ScreenPicture(inside);
    Measured m;
    const size_t n = shown.rgb.size() / 3;
    if (n == 0) return m;
    const std::string caption = GetWindowCaption(control) ? GetWindowCaption(control) : "";
    // A blank caption, not none: a control lays itself out for a caption it
    // has (a picture over its caption stays at the top).
    SetWindowCaption(control, " ");
    RepaintNow(control);
    const GalleryPicture without = ScreenPicture(inside);
    SetWindowCaption(control, caption.c_str());
    RepaintNow(control);
    const GalleryPicture with = ScreenPicture(inside);
    if (without.rgb.size() != with.rgb.size()) return m;
    std::map<uint32_t, int> drawn;
    if (with.rgb == shown.rgb)
        for (size_t i = 0; i < n; i++)
            if (At(with, i) != At(without, i)) drawn[At(with, i)]++;
    // Nothing of the text changes (drawn in its background's colour, or
    // not drawn at all), or the control's paint is not what shows.
    if (drawn.empty()) return MeasureShown(shown);
    m.text = std::max_element(drawn.begin(), drawn.end(), [](const auto& a, const auto& b) {
                 return a.second < b.second;
             })->first;
    std::map<uint32_t, int> under;
    int core = 0;
    for (size_t i = 0; i < n; i++)
        if (At(with, i) == m.text && At(without, i) != m.text) under[At(without, i)]++, core++;
    const auto most = std::max_element(under.begin(), under.end(), [](const auto& a, const auto& b) {
        return a.second < b.second;
    });
    m.back = most->first;
    m.ratio = ContrastRatio(m.text, m.back);
    for (const auto& [colour, count] : under)
        if (count * 10 >= core && ContrastRatio(m.text, colour) < m.ratio) {
            m.back = colour;
            m.ratio = ContrastRatio(m.text, colour);
        }
    return m;
}

// Classes whose texts are measured run by run as the toolkit draws them
// (items, cells, an edit's content): their own text is not their caption,
// nor at one place.
bool MeasuredByRuns(HWND control) {
    const char* cls = mg_GetClassName(control);
    if (!cls) return false;
    for (const char* measured : {"sledit", "listbox", "TreeView", "ListView"})
        if (strcasecmp(cls, measured) == 0) return true;
    return false;
}

// A run of text as drawn on the screen: the DC's window, its box, its
// colour, and the pixels of the box before and after it was drawn.
struct DrawnRun {
    HWND hwnd = 0;
    Rect box{};
    Rect whole{};  // the run from its start to its pen's end, uncut
    Rect room{};   // what the call drawing it could touch (a cell, a line's box)
    Rect shown{};  // that within the DC's clip: where the run can show
    uint32_t text = 0;
    GalleryPicture before, after;
};

std::vector<DrawnRun>* g_Runs = nullptr;
GalleryPicture g_Before;
Rect g_Band{};

uint32_t Rgb(uint32_t pixel) {
    uint8_t r = 0, g = 0, b = 0;
    GalPixel2RGB(g_ScreenSurface->format, pixel, &r, &g, &b);
    return (uint32_t{r} << 16) | (uint32_t{g} << 8) | b;
}

// The part of a picture of area that lies in box (inside area).
GalleryPicture Cut(const GalleryPicture& p, const Rect& area, const Rect& box) {
    GalleryPicture out;
    out.width = box.right - box.left;
    out.height = box.bottom - box.top;
    // Copied row by row with memcpy: the sanitizers' memmove, under insert,
    // goes a byte at a time.
    const size_t row = static_cast<size_t>(out.width) * 3;
    out.rgb = TakePictureBytes(row * static_cast<size_t>(out.height));
    for (int y = box.top; y < box.bottom; y++) {
        const size_t from = (static_cast<size_t>(y - area.top) * p.width + (box.left - area.left)) * 3;
        std::memcpy(out.rgb.data() + static_cast<size_t>(y - box.top) * row, p.rgb.data() + from, row);
    }
    return out;
}

// Texts drawn on the screen only: what a memory surface holds shows
// elsewhere, if at all.
void RecordRun(const DeviceContext* dc, const Rect* box, int drawn) {
    if (!g_Runs || dc->surface != g_ScreenSurface) return;
    const Rect screen{0, 0, g_ScreenSurface->w, g_ScreenSurface->h};
    if (!drawn) {
        Rect band{};
        Rect room{};
        if (!Intersect(*box, dc->rcOutput, &room) || !Intersect(room, screen, &band)) band = Rect{};
        g_Band = band;
        g_Before = ScreenPicture(band);
        return;
    }
    Rect took{};
    if (g_Before.rgb.empty() || !Intersect(*box, g_Band, &took)) return;
    DrawnRun run;
    run.hwnd = dc->hwnd;
    run.box = took;
    run.whole = *box;
    // What the call could touch, within the window's own area (device
    // coordinates, as the run's box).
    if (!Intersect(dc->rcOutput, dc->devRect, &run.room)) run.room = Rect{box->left, box->top, box->left, box->top};
    // A text drawn twice under two clips (a progress bar's figure, light over
    // the bar and dark beside it) shows once.
    if (!Intersect(run.room, dc->ecrgn.rcBound, &run.shown)) run.shown = Rect{};
    run.text = Rgb(dc->attrs[DC_ATTR_TEXT_COLOR]);
    run.before = Cut(g_Before, g_Band, took);
    run.after = ScreenPicture(took);
    g_Runs->push_back(std::move(run));
    g_Before = GalleryPicture{};
}

// A run's text is the pixels it turned to its colour (its core: an
// anti-aliased edge is not the text), its background what they were before
// it; of backgrounds under a fair part of the text, the worst counts. It is
// measured where it still shows after the paint, and only where the paint
// shows what the picture showed (a paint that does not draw what shows says
// nothing of it); a run that turned no pixel is not measured (21:1).
// NVR_LOOK_RUNS set lists every run measured, and every run passed over, on
// stderr.
Measured MeasureRun(const DrawnRun& run, const GalleryPicture& shown, const GalleryPicture& repainted,
                    const Rect& inside) {
    Measured m;
    Rect seen{};
    if (!Intersect(run.box, inside, &seen)) return m;
    if (Cut(shown, inside, seen).rgb != Cut(repainted, inside, seen).rgb) {
        if (std::getenv("NVR_LOOK_RUNS"))
            std::fprintf(stderr, "look run not as shown: %s\n", Describe(run.hwnd).c_str());
        return m;
    }
    const GalleryPicture before = Cut(run.before, run.box, seen), after = Cut(run.after, run.box, seen),
                         now = Cut(repainted, inside, seen);
    std::map<uint32_t, int> under;
    int core = 0;
    for (size_t i = 0; i < after.rgb.size() / 3; i++)
        if (At(after, i) == run.text && At(before, i) != run.text && At(now, i) == run.text)
            under[At(before, i)]++, core++;
    if (!core) return m;
    m.text = run.text;
    m.ratio = 22.0;
    for (const auto& [colour, count] : under)
        if (count * 10 >= core && ContrastRatio(m.text, colour) < m.ratio) {
            m.back = colour;
            m.ratio = ContrastRatio(m.text, colour);
        }
    if (std::getenv("NVR_LOOK_RUNS"))
        std::fprintf(stderr, "look run: %s %s on %s %.2f:1\n", Describe(run.hwnd).c_str(), Hex(m.text).c_str(),
                     Hex(m.back).c_str(), m.ratio);
    return m;
}

// Every run of text window and its children draw as they are painted again
// now.
std::vector<DrawnRun> RecordRuns(HWND window) {
    std::vector<DrawnRun> runs;
    g_Runs = &runs;
    const TextDrawnHook before = SetTextDrawnHook(RecordRun);
    RepaintNow(window);
    SetTextDrawnHook(before);
    g_Runs = nullptr;
    return runs;
}

// The control drawn again with every run of its text recorded, each run
// measured (MeasureRun); the worst run of the control is the control's
// figure. The screen is put back as it was after.
Measured MeasureRuns(HWND control, const Rect& inside, const Rect& area) {
    const Rect touched = TouchedOnScreen(control, inside, area);
    const SavedScreen saved(touched);
    const GalleryPicture shown = ScreenPicture(inside);
    const std::vector<DrawnRun> runs = RecordRuns(control);
    const GalleryPicture repainted = ScreenPicture(inside);
    Measured worst;
    for (const DrawnRun& run : runs) {
        if (run.hwnd != control) continue;
        const Measured m = MeasureRun(run, shown, repainted, inside);
        if (m.ratio < worst.ratio && !Prescribed(m.text, m.back)) worst = m;
    }
    return worst;
}

// Whether a window's text is measured control by control above.
bool MeasuredByControl(HWND window) {
    const char* cls = mg_GetClassName(window);
    Rect box{};
    return MeasuredByRuns(window) ||
           (cls && (strcasecmp(cls, "static") == 0 || strcasecmp(cls, "button") == 0) && ControlTextBox(window, &box));
}

// The whole window drawn again with every run of text recorded: the runs of
// windows not measured control by control (calendars, time bars, tab
// heads, containers' captions, a parent's own labels), each where it shows
// and its window is not passed over; a disabled window's against the
// disabled minimum, as a disabled control's. The screen is put back.
void MeasureOtherRuns(HWND top, const Rect& area, double minimum, const SkipControl& skip, std::ostream& out) {
    const SavedScreen saved(area);
    const GalleryPicture shown = ScreenPicture(area);
    const std::vector<DrawnRun> runs = RecordRuns(top);
    const GalleryPicture repainted = ScreenPicture(area);
    for (const DrawnRun& run : runs) {
        const HWND w = run.hwnd;
        Rect seen{};
        if (!w || w == HWND_INVALID || MeasuredByControl(w) || (skip && skip(w)) ||
            !Intersect(run.box, area, &seen) || !ShownAt(w, seen))
            continue;
        const double need = mg_IsWindowEnabled(w) ? minimum : std::min(minimum, kDisabledMinimum);
        const Measured m = MeasureRun(run, shown, repainted, area);
        if (m.ratio < need && !Prescribed(m.text, m.back))
            out << " " << Describe(w) << " " << Hex(m.text) << " on " << Hex(m.back) << " at "
                << std::round(m.ratio * 100) / 100 << ":1 in " << seen.right - seen.left << "x"
                << seen.bottom - seen.top << "+" << seen.left << "+" << seen.top << ";";
    }
}

bool ClassIs(HWND w, const char* name) {
    const char* cls = mg_GetClassName(w);
    return cls && strcasecmp(cls, name) == 0;
}

// The window's client area on the screen, cut to its ancestors: what of it
// can show.
Rect ShownClient(HWND w) {
    Rect r{};
    mg_GetClientRect(w, &r);
    mg_ClientToScreen(w, &r.left, &r.top);
    mg_ClientToScreen(w, &r.right, &r.bottom);
    ClipRectToAncestors(w, &r);
    return r;
}

// The window's whole rectangle on the screen.
Rect OnScreenRect(HWND w) {
    Rect r{};
    mg_GetWindowRect(w, &r);
    const HWND parent = mg_GetParent(w);
    if (parent && parent != HWND_INVALID && !IsMainWindow(w)) {
        mg_ClientToScreen(parent, &r.left, &r.top);
        mg_ClientToScreen(parent, &r.right, &r.bottom);
    }
    return r;
}

// The window's whole rectangle on the screen, cut to its ancestors.
Rect ShownWindow(HWND w) {
    Rect r = OnScreenRect(w);
    ClipRectToAncestors(w, &r);
    return r;
}

// A window that draws a label: a static's text, a button's caption.
bool DrawsLabels(HWND w) { return ClassIs(w, "static") || ClassIs(w, "button"); }

// Windows that other controls stand on, whose box a label may lie in:
// frames, pictures, strips, group boxes, and the windows that hold
// controls (scrolled windows, containers, property sheets).
bool StandsUnder(HWND w) {
    if (ClassIs(w, "static")) {
        const DWORD kind = GetWindowStyle(w) & SS_TYPEMASK;
        Rect box{};
        return kind == SS_GROUPBOX || !ControlTextBox(w, &box);
    }
    if (ClassIs(w, "button")) {
        const DWORD style = GetWindowStyle(w);
        return (style & BS_TYPEMASK) == BS_FRAMEBUTTON && GetNextChild(w, 0) != 0;
    }
    for (const char* holder : {"scrollwnd", "scrollview", "container", "propsheet"})
        if (ClassIs(w, holder)) return true;
    return false;
}

}  // namespace

double ContrastRatio(uint32_t a, uint32_t b) {
    double la = Luminance(a), lb = Luminance(b);
    if (la < lb) std::swap(la, lb);
    return (la + 0.05) / (lb + 0.05);
}

bool ControlTextBox(HWND control, Rect* box) {
    const char* cls = mg_GetClassName(control);
    if (!cls || Text(control).empty()) return false;
    Rect client{};
    mg_GetClientRect(control, &client);
    Rect room = client;
    const DWORD style = GetWindowStyle(control);
    if (strcasecmp(cls, "static") == 0) {
        const DWORD kind = style & SS_TYPEMASK;
        if (kind == SS_FRAMEDTEXT) {
            room.left += 8, room.right -= 8;
        } else if (!(kind == SS_SIMPLE || kind == SS_LABEL || kind == SS_FRAMEDLABEL || kind == SS_LEFT ||
                     kind == SS_CENTER || kind == SS_RIGHT || kind == SS_LEFTALT)) {
            return false;  // pictures, frames, blocks
        }
    } else if (strcasecmp(cls, "button") == 0) {
        const DWORD kind = style & BS_TYPEMASK, cap = style & BS_CAPMASK;
        if (cap == BS_CAP_IMAGE || cap == BS_CAP_IMAGEFLAG || (style & BS_LAYOUTMASK) == BS_LAYOUT_NOCAPTION ||
            kind == BS_ARROWBUTTON)
            return false;
        room = Rect{2, 2, client.right - 1, client.bottom - 1};
        int cell = 0;
        if (kind == 2 || kind == 3 || kind == 12 || kind == 4 || kind == 9) {
            const Bitmap* sheet =
                GetStockBitmapOfOutput(kind == 4 || kind == 9 ? "radiobutton" : "checkbox", g_CurOutput, -1, -1);
            cell = sheet ? static_cast<int>(sheet->bmWidth) / 2 : 0;
        } else if (kind == 5 || kind == 6) {
            cell = 16;
        }
        if (cell) room.left = (style & BS_FRAMED) ? 6 + cell + 2 : 2 + cell;
    } else {
        return false;
    }
    if (room.right <= room.left || room.bottom <= room.top) return false;
    mg_ClientToScreen(control, &room.left, &room.top);
    mg_ClientToScreen(control, &room.right, &room.bottom);
    *box = room;
    return true;
}

::testing::AssertionResult TextBoxesApart(HWND top, const SkipControl& skip) {
    std::vector<HWND> all;
    Descendants(top, all);
    std::map<HWND, std::vector<std::pair<HWND, Rect>>> byParent;
    for (HWND c : all) {
        Rect box{};
        if ((!skip || !skip(c)) && ControlTextBox(c, &box)) byParent[mg_GetParent(c)].push_back({c, box});
    }
    std::ostringstream out;
    for (const auto& [parent, boxes] : byParent)
        for (size_t i = 0; i < boxes.size(); i++)
            for (size_t j = i + 1; j < boxes.size(); j++) {
                Rect both{};
                if (Intersect(boxes[i].second, boxes[j].second, &both))
                    out << " " << Describe(boxes[i].first) << " and " << Describe(boxes[j].first) << " share "
                        << both.right - both.left << "x" << both.bottom - both.top << " at (" << both.left << ","
                        << both.top << ");";
            }
    const std::string bad = out.str();
    if (bad.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "text boxes that overlap:" << bad;
}

::testing::AssertionResult TextContrastDrawn(HWND top, double minimum, const SkipControl& skip) {
    Rect area{};
    mg_GetWindowRect(top, &area);
    std::vector<HWND> all;
    Descendants(top, all);
    std::ostringstream out;
    for (HWND c : all) {
        Rect box{}, inside{};
        if (skip && skip(c)) continue;
        const bool runs = MeasuredByRuns(c);
        if (runs) {
            mg_GetClientRect(c, &box);
            mg_ClientToScreen(c, &box.left, &box.top);
            mg_ClientToScreen(c, &box.right, &box.bottom);
        } else if (!ControlTextBox(c, &box)) {
            continue;
        }
        // Disabled text is dimmed on purpose, but must still read on what
        // it is drawn on (a disabled choice on a coloured face).
        const double need = mg_IsWindowEnabled(c) ? minimum : std::min(minimum, kDisabledMinimum);
        // What the picture shows of the box: within the control's ancestors
        // (a row scrolled partly out of its view) and the window looked at.
        const int whole = box.bottom - box.top;
        ClipRectToAncestors(c, &box);
        if (!Intersect(box, area, &inside) || !ShownAt(c, inside)) continue;
        if (inside.bottom - inside.top < whole && inside.bottom - inside.top < LineHeight(c)) continue;
        const Measured m = runs ? MeasureRuns(c, inside, area) : MeasureText(c, inside, area);
        if (m.ratio < need && !Prescribed(m.text, m.back))
            out << " " << Describe(c) << " " << Hex(m.text) << " on " << Hex(m.back) << " at "
                << std::round(m.ratio * 100) / 100 << ":1 in " << inside.right - inside.left << "x"
                << inside.bottom - inside.top << "+" << inside.left << "+" << inside.top << ";";
    }
    MeasureOtherRuns(top, area, minimum, skip, out);
    const std::string bad = out.str();
    if (bad.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "text drawn below " << minimum << ":1 (" << kDisabledMinimum
                                         << ":1 disabled):" << bad;
}

::testing::AssertionResult LabelsClearOfControls(HWND top, const SkipControl& skip) {
    Rect area{};
    mg_GetWindowRect(top, &area);
    std::vector<HWND> all;
    Descendants(top, all);
    std::vector<DrawnRun> runs;
    {
        const SavedScreen saved(area);
        runs = RecordRuns(top);
    }
    std::ostringstream out;
    std::vector<std::pair<HWND, HWND>> told;
    for (const DrawnRun& run : runs) {
        const HWND w = run.hwnd;
        if (!w || w == HWND_INVALID || (skip && skip(w))) continue;
        // A label's text, or a text a window draws over its own children.
        const bool label = DrawsLabels(w);
        if (!label && GetNextChild(w, 0) == 0) continue;
        Rect box{}, client = ShownClient(w), onScreen{};
        if (!Intersect(run.box, client, &box) || !Intersect(box, area, &onScreen) || !ShownAt(w, onScreen)) continue;
        for (HWND other : all) {
            // A label keeps clear of its siblings; a window's own texts of
            // its children. Windows of another layer (a pinned row over a
            // scrolled grid's rows) are not the label's neighbours.
            const HWND parent = mg_GetParent(other);
            if (other == w || (skip && skip(other)) || StandsUnder(other)) continue;
            if (parent != mg_GetParent(w) && (label || parent != w)) continue;
            Rect both{};
            if (!Intersect(onScreen, ShownWindow(other), &both) || both.right - both.left < 2 ||
                both.bottom - both.top < 2)
                continue;
            if (std::find(told.begin(), told.end(), std::make_pair(w, other)) != told.end()) continue;
            told.push_back({w, other});
            out << " " << Describe(w) << " runs into " << Describe(other) << " over " << both.right - both.left
                << "x" << both.bottom - both.top << " at (" << both.left << "," << both.top << ");";
        }
    }
    const std::string bad = out.str();
    if (bad.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "labels that run into a control:" << bad;
}

namespace {

// The width the check box's glyph shows: its picture's unchecked quarter
// less the key-coloured columns the picture leaves at its right.
int CheckGlyphWidth(const Bitmap* box) {
    if (!box) return 0;
    const int w = static_cast<int>(box->bmWidth) / 2, h = static_cast<int>(box->bmHeight) / 2;
    if (!(box->bmType & BMP_TYPE_COLORKEY)) return w;
    for (int x = w - 1; x >= 0; x--)
        for (int y = 0; y < h; y++)
            if (GetPixelInBitmap(box, x, y) != box->bmColorKey) return x + 1;
    return 0;
}

}  // namespace

::testing::AssertionResult ListsShowTwoRows(HWND top, const SkipControl& skip) {
    std::vector<HWND> all;
    Descendants(top, all);
    std::ostringstream out;
    for (HWND c : all) {
        const bool view = ClassIs(c, "ListView");
        if ((!view && !ClassIs(c, "listbox")) || (skip && skip(c))) continue;
        // Inside a scrolled window the user scrolls to the rest of it: the
        // list's own room counts, not what shows now.
        bool scrolled = false;
        for (HWND a = mg_GetParent(c); a && a != HWND_INVALID && a != top; a = mg_GetParent(a))
            scrolled = scrolled || ClassIs(a, "scrollwnd") || ClassIs(a, "scrollview");
        Rect own{};
        mg_GetClientRect(c, &own);
        const Rect shown = ShownClient(c);
        const int height = scrolled ? own.bottom - own.top : std::max(0, shown.bottom - shown.top);
        if (!scrolled && shown.right <= shown.left) continue;
        int head = 0, row = LineHeight(c);
        if (view) {
            const ListViewRecord* rec = LvRecord(c);
            if (!rec) continue;
            head = rec->headHeight;
            if (const ListViewRow* first = rec->root.firstChild) row = std::max(row, static_cast<int>(first->height));
        } else if (const ListBoxRecord* rec = LbRecord(c)) {
            row = std::max(row, static_cast<int>(rec->itemHeight));
        }
        if (height - head < 2 * row)
            out << " " << Describe(c) << " shows " << height << " pixels: its head " << head << " and "
                << std::max(0, height - head) << " for " << row << "-pixel rows;";
        // The check-all box stands 16 pixels into its column and is cut
        // 2 pixels before the column's end.
        const Bitmap* box = view ? LvCheckboxBitmap() : nullptr;
        const int boxWidth = box ? static_cast<int>(box->bmWidth) / 2 : 0;
        for (const ListViewColumn* col = view ? LvRecord(c)->columnsFirst : nullptr; col; col = col->next)
            if ((col->flags & LVCF_CHECKBOX) && col->width - 18 < boxWidth)
                out << " " << Describe(c) << "'s check-all column is " << col->width << " pixels wide: its "
                    << boxWidth << "-pixel box shows " << std::max(0, col->width - 18) << ";";
        // A row's check box stands 32 pixels into its cell (16 into the
        // text area) and the next cell's ground is drawn over what passes
        // the column: the box then shows without its right side. The first
        // row with a check box tells (its columns are every row's).
        const ListViewRow* boxed = view ? LvRecord(c)->root.firstChild : nullptr;
        for (int n = 0; boxed && n < 64 && !(boxed->flags & LVIF_CHECKBOX); n++) boxed = boxed->nextSibling;
        if (!boxed || !(boxed->flags & LVIF_CHECKBOX)) continue;
        const int glyph = CheckGlyphWidth(box);
        const ListViewCell* cell = boxed->cellsFirst;
        for (const ListViewColumn* col = LvRecord(c)->columnsFirst; col && cell; col = col->next, cell = cell->next)
            if ((cell->flags & LVFLAG_CHECKBOX) && col->width < 32 + glyph)
                out << " " << Describe(c) << "'s rows hold their check box in a column " << col->width
                    << " pixels wide: its " << glyph << "-pixel box shows " << std::max(0, col->width - 32) << ";";
    }
    const std::string bad = out.str();
    if (bad.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "lists with no room for two rows or for their check boxes:" << bad;
}

namespace {

// Where a run shows: the part of its band its window's ancestors let show
// is at least half of it (a row scrolled half out of its view is the
// view's to show).
bool RunShows(const DrawnRun& run, const Rect& area) {
    Rect shown{}, seen{};
    if (!Intersect(ShownClient(run.hwnd), area, &shown) || !Intersect(run.whole, shown, &seen)) return false;
    return (seen.bottom - seen.top) * 2 >= run.whole.bottom - run.whole.top;
}

// The run cut to what its call and its window's own area let it touch
// (not its ancestors: a window scrolled partly out of view is cut by its
// view, on purpose).
Rect RunRoom(const DrawnRun& run) { return run.room; }

// An edit scrolls its text under its box as the caret moves: its runs
// pass its box on purpose.
bool ScrollsItsText(HWND w) { return ClassIs(w, "sledit") || ClassIs(w, "ipedit"); }

}  // namespace

::testing::AssertionResult TextsKeepToTheirRoom(HWND top, const SkipControl& skip) {
    Rect area{};
    mg_GetWindowRect(top, &area);
    std::vector<DrawnRun> runs;
    {
        const SavedScreen saved(area);
        runs = RecordRuns(top);
    }
    std::ostringstream out;
    struct Kept {
        HWND hwnd;
        Rect box;
    };
    std::vector<Kept> kept;
    for (const DrawnRun& run : runs) {
        const HWND w = run.hwnd;
        if (!w || w == HWND_INVALID || (skip && skip(w)) || ScrollsItsText(w) || !RunShows(run, area)) continue;
        const Rect room = RunRoom(run);
        // A pixel of slack: a glyph's advance may pass its ink by one.
        const int before = room.left - run.whole.left, after = run.whole.right - room.right;
        if (room.right > room.left && (before > 1 || after > 1))
            out << " " << Describe(w) << " draws a text " << run.whole.right - run.whole.left << " pixels wide at ("
                << run.whole.left << "," << run.whole.top << ") in a room " << room.right - room.left
                << " wide: cut by " << std::max(before, 0) + std::max(after, 0) << " pixels without \"...\";";
        Rect box{};
        if (!Intersect(run.whole, run.shown, &box)) continue;
        for (const Kept& k : kept) {
            Rect both{};
            if (k.hwnd == w && Intersect(k.box, box, &both) && both.right - both.left >= 2 &&
                both.bottom - both.top >= 2)
                out << " " << Describe(w) << " draws two texts over each other over " << both.right - both.left << "x"
                    << both.bottom - both.top << " at (" << both.left << "," << both.top << ");";
        }
        kept.push_back({w, box});
    }
    const std::string bad = out.str();
    if (bad.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "texts drawn past their room or over each other:" << bad;
}

namespace {

// The colour most of a box of the screen shows: a face's colour.
uint32_t FaceColour(const Rect& box) {
    const GalleryPicture p = ScreenPicture(box);
    std::map<uint32_t, int> counts;
    for (size_t i = 0; i < p.rgb.size() / 3; i++) counts[At(p, i)]++;
    if (counts.empty()) return 0;
    return std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
               return a.second < b.second;
           })->first;
}


// A captioned push button (not a box or a switch): a head of a row of
// choices (tabs, periods) when it stands against others of its kind.
bool ChoiceHead(HWND w) {
    if (!ClassIs(w, "button") && !ClassIs(w, "containerbts")) return false;
    if (ClassIs(w, "button")) {
        const DWORD kind = GetWindowStyle(w) & BS_TYPEMASK;
        if (kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON ||
            kind == BS_3STATE || kind == BS_AUTO3STATE || kind == BS_ONOFF || kind == BS_ONOFF3STATE)
            return false;
    }
    // Its caption drawn as text (not a picture's tip): what tells the heads apart.
    Rect box{};
    return ControlTextBox(w, &box);
}

}  // namespace

::testing::AssertionResult ChoicesShowTheChosen(HWND top, const SkipControl& skip) {
    Rect area{};
    mg_GetWindowRect(top, &area);
    std::vector<HWND> all;
    Descendants(top, all);
    all.insert(all.begin(), top);
    std::ostringstream out;
    // A property sheet's tab row: the shown page's head wears another face
    // than the heads of the pages that do not show.
    for (HWND c : all) {
        if (!ClassIs(c, "propsheet") || (skip && skip(c)) || (GetWindowStyle(c) & PSS_NOTAB)) continue;
        const LRESULT count = mg_SendMessage(c, PROPSHEET_GETPAGECOUNT, 0, 0);
        const LRESULT active = mg_SendMessage(c, PROPSHEET_GETACTIVEINDEX, 0, 0);
        std::map<uint32_t, int> others;
        uint32_t chosen = 0;
        bool chosenShown = false;
        for (LRESULT i = 0; i < count; i++) {
            Rect r{};
            if (mg_SendMessage(c, PROPSHEET_GETTABRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r)) != 0 ||
                r.right <= r.left || r.bottom <= r.top)
                continue;
            mg_ClientToScreen(c, &r.left, &r.top);
            mg_ClientToScreen(c, &r.right, &r.bottom);
            Rect seen{};
            if (!Intersect(r, area, &seen) || !ShownAt(c, seen)) continue;
            const uint32_t face = FaceColour(seen);
            if (i == active) chosen = face, chosenShown = true;
            else others[face]++;
        }
        if (!chosenShown || others.empty()) continue;
        const uint32_t usual = std::max_element(others.begin(), others.end(), [](const auto& a, const auto& b) {
                                   return a.second < b.second;
                               })->first;
        if (chosen == usual)
            out << " " << Describe(c) << "'s shown tab " << active << " wears the other tabs' face " << Hex(usual)
                << ";";
    }
    // A row of choices: three or more captioned buttons of one height side
    // by side, each against the next (a row of tab heads, the periods of a
    // chart). One of them is the current choice and must look it: a row
    // whose heads all wear one face shows none chosen.
    std::map<HWND, std::vector<HWND>> byParent;
    for (HWND c : all)
        if (c != top && ChoiceHead(c) && (!skip || !skip(c))) byParent[mg_GetParent(c)].push_back(c);
    for (auto& [parent, heads] : byParent) {
        std::sort(heads.begin(), heads.end(), [](HWND a, HWND b) {
            const Rect ra = OnScreenRect(a), rb = OnScreenRect(b);
            return ra.top != rb.top ? ra.top < rb.top : ra.left < rb.left;
        });
        for (size_t i = 0; i < heads.size();) {
            size_t j = i + 1;
            for (; j < heads.size(); j++) {
                const Rect a = OnScreenRect(heads[j - 1]), b = OnScreenRect(heads[j]);
                if (std::abs(a.top - b.top) > 1 || std::abs(a.bottom - b.bottom) > 1 || b.left - a.right > 2 ||
                    b.left - a.right < -1)
                    break;
            }
            // Three heads or more: two side by side are as often a pair of
            // commands (a bar's Alarms and Downloads) as a pair of choices.
            if (j - i >= 3) {
                std::map<uint32_t, int> faces;
                bool shown = true;
                for (size_t k = i; k < j; k++) {
                    Rect seen{};
                    const Rect r = OnScreenRect(heads[k]);
                    shown = shown && Intersect(r, area, &seen) && ShownAt(heads[k], seen);
                    if (shown) faces[FaceColour(seen)]++;
                }
                if (shown && faces.size() == 1) {
                    out << " the row";
                    for (size_t k = i; k < j; k++) out << (k == i ? " " : ", ") << "\"" << Text(heads[k]) << "\"";
                    out << " wears one face " << Hex(faces.begin()->first) << ": none shows as chosen;";
                }
            }
            i = j;
        }
    }
    const std::string bad = out.str();
    if (bad.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "choices without the chosen look:" << bad;
}

::testing::AssertionResult StatesDiffer(const GalleryPicture& a, const GalleryPicture& b, const std::string& what) {
    if (a.rgb.empty() || b.rgb.empty()) return ::testing::AssertionFailure() << what << ": nothing drawn";
    if (a.width == b.width && a.height == b.height && a.rgb == b.rgb)
        return ::testing::AssertionFailure() << what << ": the two states draw the same pixels";
    return ::testing::AssertionSuccess();
}
