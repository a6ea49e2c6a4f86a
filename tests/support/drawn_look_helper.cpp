// Checks of what a window drew: see drawn_look.h.
#include "support/drawn_look.h"

#include <strings.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <vector>

#include "button.h"
#include "font.h"
#include "outputs.h"
#include "resource.h"
#include "static.h"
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

// Text colours the description of a control fixes: a focused caption in its
// own colours, the login's lock tip (system red), the live view's page
// number and the playback speed.
bool Prescribed(uint32_t text) {
    for (uint32_t fixed : {0x467DD3u, 0xFF0000u, 0x677285u, 0x8F9CB2u})
        if (text == fixed) return true;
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
            const Bitmap* sheet = GetStockBitmapOfOutput(kind == 4 || kind == 9 ? "radiobutton" : "checkbox",
                                                         g_CurOutput, -1, -1);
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
        if ((skip && skip(c)) || !mg_IsWindowEnabled(c) || !ControlTextBox(c, &box)) continue;
        // What the picture shows of the box: within the control's ancestors
        // (a row scrolled partly out of its view) and the window looked at.
        const int whole = box.bottom - box.top;
        ClipRectToAncestors(c, &box);
        if (!Intersect(box, area, &inside) || !ShownAt(c, inside)) continue;
        if (inside.bottom - inside.top < whole && inside.bottom - inside.top < LineHeight(c)) continue;
        const GalleryPicture p = ScreenPicture(inside);
        if (p.rgb.empty()) continue;
        std::map<uint32_t, int> counts;
        for (size_t i = 0; i + 2 < p.rgb.size(); i += 3)
            counts[(uint32_t{p.rgb[i]} << 16) | (uint32_t{p.rgb[i + 1]} << 8) | p.rgb[i + 2]]++;
        const auto back = std::max_element(counts.begin(), counts.end(),
                                           [](const auto& a, const auto& b) { return a.second < b.second; });
        // The text's core: the most contrasting colour of a fair share of
        // the pixels (an anti-aliased edge or a stray dot is not the text).
        const int total = p.width * p.height, share = std::max(4, total / 400);
        double best = 1.0;
        uint32_t text = back->first;
        for (const auto& [colour, n] : counts)
            if (n >= share && ContrastRatio(colour, back->first) > best) {
                best = ContrastRatio(colour, back->first);
                text = colour;
            }
        if (best < minimum && !Prescribed(text))
            out << " " << Describe(c) << " " << Hex(text) << " on " << Hex(back->first) << " at "
                << std::round(best * 100) / 100 << ":1 in " << inside.right - inside.left << "x"
                << inside.bottom - inside.top << "+" << inside.left << "+" << inside.top << ";";
    }
    const std::string bad = out.str();
    if (bad.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "text drawn below " << minimum << ":1:" << bad;
}

::testing::AssertionResult StatesDiffer(const GalleryPicture& a, const GalleryPicture& b, const std::string& what) {
    if (a.rgb.empty() || b.rgb.empty()) return ::testing::AssertionFailure() << what << ": nothing drawn";
    if (a.width == b.width && a.height == b.height && a.rgb == b.rgb)
        return ::testing::AssertionFailure() << what << ": the two states draw the same pixels";
    return ::testing::AssertionSuccess();
}
