// The "containerbts" control: an image tile that behaves like a button (a
// picture with a caption under it) on which small icons appear as overlays.
// A click on an icon sends the parent MSG_COMMAND with the control id as
// first and the item code as second parameter; a click elsewhere toggles
// the selection. Its private record, messages and notifications are the
// button's (button.h) with the meanings below.
#pragma once

#include "mg_types.h"

// Kinds (style & 0xF).
#define CBTS_TILE 0x1u     // the image tile with overlays
#define CBTS_TWOIMAGE 0x2u // secondary image, then primary image

// Extended style bits.
#define CBTS_EX_SELOVERLAY 0x00020000u
#define CBTS_EX_CLEARICON 0x00040000u
#define CBTS_EX_CAMERABAR 0x00080000u  // the tile also starts at the top
#define CBTS_EX_SCROLLLIST 0x08000000u // inside a list scrolled by pixel copy

// State bits (BUTTON_GETSTATE / BUTTON_SETSTATE with a mask in lParam).
#define CBTS_SELECTED 0x40u
#define CBTS_SHOWPLAY 0x80u
#define CBTS_SHOWCLEAR 0x100u
#define CBTS_SHOWCAMBAR 0x400u
#define CBTS_SHOWLOCKED 0x2000u
#define CBTS_SHOWUNLOCKED 0x4000u

// Item codes: the second parameter of the command a click on an icon sends.
#define CBTS_ITEM_PLAY 128
#define CBTS_ITEM_CLEAR 256
#define CBTS_ITEM_UPGRADE 1024
#define CBTS_ITEM_DELETE 2048
#define CBTS_ITEM_EDIT 4096
#define CBTS_ITEM_LOCKED 8192
#define CBTS_ITEM_UNLOCKED 16384

LRESULT ContainerBtsCtrlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL RegisterContainerBtsControl(void);
