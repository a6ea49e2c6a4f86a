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
    // A dialog's place is in the output's UI coordinates: the small screen
    // lays out 704 pixels across whatever size the output is drawn at.
    int uiW = 0, uiH = 0;
    GetCurResWandH(g_CurOutput, &uiW, &uiH);
    const int w = uiW > 0 ? std::min(uiW, static_cast<int>(screen.cx)) : static_cast<int>(screen.cx);
    const int h = uiH > 0 ? std::min(uiH, static_cast<int>(screen.cy)) : static_cast<int>(screen.cy);
    tmpl->x = std::max(0, std::min(tmpl->x, w - tmpl->w));
    tmpl->y = std::max(0, std::min(tmpl->y, h - tmpl->h));
}
