// The main windows a picture shows: see shown_windows.h.
#include "app_support/shown_windows.h"

#include "window.h"
#include "window_attributes.h"

namespace {

// Walks depth first: a window comes before those it hosts, and a hidden, empty or skipped one is
// still searched, so a pop-up hosted by the sheet itself is found.
void Hosted(HWND host, HWND sheet, std::vector<HWND>& out) {
    for (HWND w = GetFirstHosted(host); w && w != HWND_INVALID; w = GetNextHosted(host, w)) {
        Rect r{};
        mg_GetWindowRect(w, &r);
        if (w != sheet && mg_IsWindowVisible(w) && r.right > r.left && r.bottom > r.top) out.push_back(w);
        Hosted(w, sheet, out);
    }
}

}  // namespace

std::vector<HWND> WindowsShownOver(HWND owner, HWND sheet) {
    std::vector<HWND> out;
    Hosted(owner, sheet, out);
    return out;
}
