// The live view page: top-level page 0, over the video layer.
// Until its sheets exist the page shows its background and title, and has
// no bars to show.
#include "app/liveview/preview_page.h"

#include <memory>

#include "app/frame/output_context.h"
#include "app/frame/page_frame.h"
#include "backend/sc_interface.h"
#include "outputs.h"

LRESULT gui_sheet_preview_ctrlwin_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_toplevel_page_default(page, message, wParam, lParam, 0);
}

void gui_preview_show_bars(HWND page) { (void)page; }

int gui_preview_get_quad_chans(int32_t out[4]) {
    if (!out) return 4;
    gui_output_ctx_select(g_CurOutput);
    auto cfg = std::make_unique<PreviewCfg>();
    sc_if_get_preview_cfg(cfg.get());
    constexpr int kQuadLayout = 1;  // block 1: the four-window layout
    for (int i = 0; i < 4; i++) {
        const uint8_t channel = cfg->layout[kQuadLayout][i];
        if (channel < 16) out[i] = channel + 1;
    }
    for (int i = 0; i < 4; i++) {
        if (out[i] != 0) continue;
        for (int candidate = 1; candidate <= 4; candidate++) {
            bool taken = false;
            for (int j = 0; j < 4; j++) taken = taken || out[j] == candidate;
            if (!taken) {
                out[i] = candidate;
                break;
            }
        }
    }
    return 4;
}
