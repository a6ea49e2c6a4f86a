// Shared inside toolkit/window by the resource database, the element colours
// and the stock bitmaps.
#pragma once

#include <cstdint>

#include "element_colors.h"
#include "mg_types.h"

struct GalPixelFormat;
struct VoutCfg;

// The screen's pixel format; before the engine has a screen, the 32-bit
// 8-8-8 format the engine will choose by default.
const GalPixelFormat* ScreenPixelFormat(void);
uint32_t ScreenPixelOfRGB(uint8_t r, uint8_t g, uint8_t b);

// Reads a key of the main configuration (held handle, else by path) or, for
// an output other than the main one, of the auxiliary configuration.
int GetOutputEtcValue(int output, const char* section, const char* key, char* buffer, int length);

// The directory of the language string files ("/home/app/string/"); tests
// point it elsewhere.
extern char g_LangStringDir[1024];

// ---- calls into parts of the toolkit and the application built elsewhere ----
// Each has a stand-in in resource_seams.cpp (a weak definition) that the real
// one replaces; the stand-ins are listed there.
extern VoutCfg g_vout_cfg;
int LanguageCodeToId(int code);
HICON LoadIconFromFile(HDC hdc, const char* file_name, int index);
BOOL mg_DestroyIcon(HICON icon);
// The slot of a window record that holds its override list, null when the
// handle is not a window.
WindowElementAttr** GetWindowElementAttrSlot(HWND hwnd);
