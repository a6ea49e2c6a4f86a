// The window manager's side of the live-video layers (video_layers.cpp).
#pragma once

#include "mg_types.h"
#include "rect.h"
#include "video_layer.h"

// Every entry of both sets free (start-up).
void ClearVideoLayerSets(void);
// Hiding a main window gives up the entries it shows video through.
void ReleaseMainWindowVideoLayerOnHide(HWND hwnd);
// A moved main window gives up its entry.
void ReleaseMainWindowVideoLayerOnMove(HWND hwnd);
// A destroyed main window gives up its entry.
void ReleaseMainWindowVideoLayer(HWND hwnd);
// A shown top-level control claims an entry for its rectangle.
void ClaimControlVideoLayer(HWND control);
// A hidden or destroyed top-level control gives its entry back.
void ClearControlVideoLayer(HWND control);
// The live-view area of a full-screen window (rc in screen coordinates, or
// null for the whole window) claims an entry.
void ClaimPreviewArea(HWND hwnd, const Rect* rc);
// The default paint of a main window claims or gives up entries.
void PaintVideoLayerRule(HWND hwnd);
// The control holding the control layer, and the entry (-1 none).
HWND GetControlVideoLayer(int* index);
