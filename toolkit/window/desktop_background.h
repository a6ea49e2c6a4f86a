// The desktop's creation, close and background picture
// (desktop_background.cpp); desktop thread only.
#pragma once

#include "mg_types.h"
#include "rect.h"

// Where a picture of w x h goes on a screen of screenW x screenH for a
// "bgpicture" position ("center", "upleft", ... "vcenterright"): 1, or 0 for
// "none" and any text it does not know.
int DesktopPicturePosition(const char* position, int screenW, int screenH, int w, int h, int* x, int* y);
// Replaces the background picture by the file placed at position; 1 when a
// picture is loaded, 0 when none is (the old one is gone either way).
int LoadDesktopPicture(const char* position, const char* file);
void UnloadDesktopPicture(void);
// The picture's screen rectangle; 0 without a picture.
int DesktopPictureRect(Rect* rc);
// MSG_DESKTOP_CREATE: the private DC and the configured picture.
void DesktopCreate(void);
// The close: the picture and the DC are given up.
void DesktopRelease(void);
// MSG_DESKTOP_ERASE: draws the picture inside rc (null: the screen) where no
// window lies.
void DesktopErase(const Rect* rc);
