// The desktop's own life and background: its creation (a private DC and the
// configured background picture), its close when no main window is left,
// and the erase of the screen where no window lies. The erase draws the
// picture, clipped to what the desktop shows, so that a configured picture
// is seen wherever windows uncover it; with none configured it draws nothing.
#include <cstring>

#include "bitmap.h"
#include "dc.h"
#include "etc_file.h"
#include "toolkit/window/desktop_background.h"
#include "toolkit/window/window_internal.h"

namespace {

struct Background {
    HDC dc;          // the desktop's private DC, 0 before creation and after close
    Bitmap picture;  // bmBits null: no picture
    int x, y;
} g_BgPicture;

struct Place {
    const char* name;
    int code;
};
// "none" and any other text: no picture.
constexpr Place kPlaces[] = {
    {"center", 0},      {"upleft", 1},     {"downleft", 2},    {"upright", 3},     {"downright", 4},
    {"upcenter", 5},    {"downcenter", 6}, {"vcenterleft", 7}, {"vcenterright", 8},
};

bool HasPicture() { return g_BgPicture.picture.bmBits != nullptr; }

}  // namespace

int DesktopPicturePosition(const char* position, int screenW, int screenH, int w, int h, int* x, int* y) {
    if (!position || !x || !y) return 0;
    int code = -1;
    for (const Place& p : kPlaces) {
        if (strcmp(position, p.name) == 0) code = p.code;
    }
    const int cx = (screenW - w) >> 1, cy = (screenH - h) >> 1;
    const int right = screenW - w, bottom = screenH - h;
    switch (code) {
        case 0: *x = cx; *y = cy; return 1;
        case 1: *x = 0; *y = 0; return 1;
        case 2: *x = 0; *y = bottom; return 1;
        case 3: *x = right; *y = 0; return 1;
        case 4: *x = right; *y = bottom; return 1;
        case 5: *x = cx; *y = 0; return 1;
        case 6: *x = cx; *y = bottom; return 1;
        case 7: *x = 0; *y = cy; return 1;
        case 8: *x = right; *y = cy; return 1;
        default: return 0;
    }
}

int LoadDesktopPicture(const char* position, const char* file) {
    UnloadDesktopPicture();
    if (!position || !file || !*file) return 0;
    Bitmap bmp{};
    if (LoadBitmapFromFile(g_BgPicture.dc, &bmp, file) != 0 || !bmp.bmBits) {
        UnloadBitmap(&bmp);
        return 0;
    }
    int x = 0, y = 0;
    const int w = g_rcScr.right - g_rcScr.left, h = g_rcScr.bottom - g_rcScr.top;
    if (!DesktopPicturePosition(position, w, h, static_cast<int>(bmp.bmWidth), static_cast<int>(bmp.bmHeight), &x,
                                &y)) {
        UnloadBitmap(&bmp);
        return 0;
    }
    g_BgPicture.picture = bmp;
    g_BgPicture.x = x;
    g_BgPicture.y = y;
    return 1;
}

void UnloadDesktopPicture(void) {
    if (HasPicture()) UnloadBitmap(&g_BgPicture.picture);
    g_BgPicture.picture = Bitmap{};
}

int DesktopPictureRect(Rect* rc) {
    if (!rc || !HasPicture()) return 0;
    *rc = Rect{g_BgPicture.x, g_BgPicture.y, g_BgPicture.x + static_cast<int>(g_BgPicture.picture.bmWidth),
               g_BgPicture.y + static_cast<int>(g_BgPicture.picture.bmHeight)};
    return 1;
}

void DesktopCreate(void) {
    if (!g_BgPicture.dc) g_BgPicture.dc = CreatePrivateDC(__mg_hwnd_desktop);
    // The section is read from the configuration in memory while start-up
    // holds it, else from the file.
    char position[21] = "center";
    char file[129] = "";
    if (GetMgEtcValue("bgpicture", "position", position, sizeof position) != 0) strcpy(position, "center");
    if (GetMgEtcValue("bgpicture", "file", file, sizeof file) != 0) file[0] = 0;
    LoadDesktopPicture(position, file);
}

void DesktopRelease(void) {
    UnloadDesktopPicture();
    if (g_BgPicture.dc) DeletePrivateDC(g_BgPicture.dc);
    g_BgPicture.dc = 0;
}

void DesktopErase(const Rect* rc) {
    // Only the desktop's own DC knows where windows lie.
    if (!HasPicture() || !g_BgPicture.dc) return;
    HDC hdc = g_BgPicture.dc;
    Rect area = rc ? *rc : g_rcScr;
    Rect pic;
    DesktopPictureRect(&pic);
    if (!mg_IntersectRect(&area, &area, &pic)) return;
    // The desktop DC is clipped to the screen the windows leave free.
    SelectClipRect(hdc, &area);
    FillBoxWithBitmapEx(hdc, g_BgPicture.x, g_BgPicture.y, 0, 0, &g_BgPicture.picture, 0);
    SelectClipRect(hdc, nullptr);
}
