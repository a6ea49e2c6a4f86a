// Keeping the playback's small dialogs on the screen.
#include "app/kit/dialog_placement.h"

#include <algorithm>

#include "outputs.h"
#include "window_attributes.h"

void gui_playback_keep_on_screen(DialogTemplate* tmpl) {
    if (!tmpl) return;
    ScreenSize screen{};
    GetScreenExtentEx(g_CurOutput, &screen);
    if (screen.cx <= 0 || screen.cy <= 0) return;
    tmpl->x = std::max(0, std::min(tmpl->x, static_cast<int>(screen.cx) - tmpl->w));
    tmpl->y = std::max(0, std::min(tmpl->y, static_cast<int>(screen.cy) - tmpl->h));
}
