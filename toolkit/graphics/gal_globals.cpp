// The engine's shared state: the current device, the screen surface, the
// picture sizes and the system colours. Kept apart from the engine's code so
// that surfaces and blits link without the video driver.
#include "gal.h"

GalVideoDevice* g_CurVideoDevice = nullptr;
GalSurface* g_ScreenSurface = nullptr;
GalSize g_ScreenRealSize = {0, 0};
GalSize g_HostClientSize = {0, 0};

const GalColor SysPixelColor[17] = {
    {255, 0, 255, 0}, {0, 0, 128, 0},   {0, 128, 0, 0},     {0, 128, 128, 0},
    {128, 0, 0, 0},   {128, 0, 128, 0}, {128, 128, 0, 0},   {128, 128, 128, 0},
    {192, 192, 192, 0}, {0, 0, 255, 0}, {0, 255, 0, 0},     {0, 255, 255, 0},
    {255, 0, 0, 0},   {255, 0, 255, 0}, {255, 255, 0, 0},   {255, 255, 255, 0},
    {0, 0, 0, 0},
};
uint32_t SysPixelIndex[17];
