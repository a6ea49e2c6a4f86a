// Live-video layers: per output, three rectangles of the screen where the
// video hardware shows live video through the menus, each with an on/off
// flag and an alpha value. An entry is free when its width or height is 0.
#pragma once

#include <cstdint>

#include "mg_types.h"

#define VIDEO_LAYER_COUNT 3

struct VideoLayerSet {
    int32_t changed;
    int32_t fullScreen;  // 1 when an active entry covers the whole output
    int32_t active[VIDEO_LAYER_COUNT];
    int32_t alpha[VIDEO_LAYER_COUNT];
    int32_t rect[VIDEO_LAYER_COUNT][4];  // x, y, width, height
};
static_assert(sizeof(VideoLayerSet) == 80, "VideoLayerSet is 20 words");

// [0] the main output, [1] the auxiliary output.
extern VideoLayerSet g_VideoLayerSets[2];
// Set when an entry was claimed for the live-view area of a full-screen window.
extern int32_t g_PreviewClaimed[2][VIDEO_LAYER_COUNT];
extern HWND g_PreviewVideoWindow;  // HWND_INVALID when none
extern int g_DispSwitchEnabled;
// The same flag as the idle logout holds it down while it closes windows.
inline int& g_SwitchDispDevFlag = g_DispSwitchEnabled;

// The set of the current output; null when the current output is neither.
VideoLayerSet* CurrentVideoLayerSet(void);

// Rounds the rectangle out to step (x, width) and to even (y, height) and
// cuts it to the output; 1 when the result is not empty.
int AlignRectToScreen(int output, int* x, int* y, int* width, int* height, int step, int useScreen);
void RefreshMenuAlpha(int alpha);
void SetPreviewVideoWindow(HWND hwnd, int flag);
// The preview video window's video-area flag: set once that window shows its
// video through an entry. Sheets over the live picture clear it when they
// take the window on a device without its own video area (GUI flag 0x8).
int GetPreviewVideoArea(void);
void SetPreviewVideoArea(int flag);
// Paints the rectangle in the key colour (SysPixelIndex[0]) through which
// the live video shows; with the device ability flag, only while the
// preview window's video area is set.
void SetPreviewVideoRect(int x, int y, int width, int height, HDC hdc);
void ClosePrevScrShow(void);
void EnableSwitchDispDev(int value);
void SwitchDispDev(void);
// Clears all three entries of the current set (the logout reset and the
// idle close), or of the given output's set.
void ClearVideoLayerSet(int output);
