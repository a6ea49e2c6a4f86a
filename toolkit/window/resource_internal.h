// Shared inside toolkit/window by the resource database, the element colours
// and the stock bitmaps.
#pragma once

#include <cstddef>
#include <cstdint>

#include "app_services.h"
#include "element_colors.h"
#include "icon.h"
#include "mg_types.h"
#include "toolkit/window/startup_steps.h"  // LanguageCodeToId

struct GalPixelFormat;


// Reads a key of the main configuration (held handle, else by path) or, for
// an output other than the main one, of the auxiliary configuration.
int GetOutputEtcValue(int output, const char* section, const char* key, char* buffer, int length);

// The directory of the language string files ("/home/app/string/"); tests
// point it elsewhere.
extern char g_LangStringDir[1024];

// Notes a look-up of section/key that missed (resource_misses.cpp).
void ResRecordMiss(const char* section, const char* key, int kind);

// The bytes of pixels that images given back by their last holder may keep
// for their next hold (least recently given back go first); returns the
// budget before. Tests shrink it.
size_t SetSpareBitmapBudget(size_t bytes);
// The bytes those images keep now.
size_t SpareBitmapBytes(void);
