// The "button" control class: push buttons, check boxes, radio buttons,
// three-state boxes, on/off switches, arrow buttons and image buttons, all
// served by ButtonCtrlProc. The kind is the low four bits of the style.
#pragma once

#include "dialog.h"
#include "mg_types.h"

// ---- kinds (style & BS_TYPEMASK) -------------------------------------------
#define BS_TYPEMASK 0x0000000Fu
#define BS_PUSHBUTTON 0x0u
#define BS_FLATBUTTON 0x1u
#define BS_CHECKBOX 0x2u
#define BS_AUTOCHECKBOX 0x3u
#define BS_RADIOBUTTON 0x4u
#define BS_3STATE 0x5u
#define BS_AUTO3STATE 0x6u
#define BS_IMAGEPUSHBUTTON 0x7u
#define BS_FRAMEBUTTON 0x8u
#define BS_AUTORADIOBUTTON 0x9u
#define BS_IMAGEBUTTON 0xAu
#define BS_ONOFF3STATE 0xBu
#define BS_ONOFF 0xCu
#define BS_ARROWBUTTON 0xDu
#define BS_FACEPUSHBUTTON 0xEu
#define BS_CAPTIONONLY 0xFu

// ---- caption modes (style & BS_CAPMASK) -------------------------------------
#define BS_CAPMASK 0x000000F0u
#define BS_CAP_IMAGEFLAG 0x10u  // kind 10: images drawn with the flag argument, no caption
#define BS_CAP_RIGHTGAP 0x20u   // caption leaves 18 pixels free at the right
#define BS_CAP_IMAGE 0x40u      // the button's image instead of text
#define BS_CAP_OWNCOLORS 0x60u  // caption in its own colours
#define BS_CAP_TEXT 0x70u

// ---- layout variants (style & BS_LAYOUTMASK) ---------------------------------
#define BS_LAYOUTMASK 0x00000F00u
#define BS_LAYOUT_RIGHT 0x200u
#define BS_LAYOUT_CENTER 0x300u
#define BS_LAYOUT_GLYPHBELOW 0x400u
#define BS_LAYOUT_SECONDARROW 0x700u
#define BS_LAYOUT_BOTTOM 0x800u
#define BS_LAYOUT_NOOUTLINE 0x900u
#define BS_LAYOUT_IMAGE_A 0xA00u
#define BS_LAYOUT_IMAGE_B 0xB00u
#define BS_LAYOUT_IMAGE_C 0xC00u
#define BS_LAYOUT_NOCAPTION 0xD00u
#define BS_LAYOUT_TAB 0xE00u

// ---- other style bits ---------------------------------------------------------
#define BS_DEFPUSHBUTTON 0x00000001u  // the dialog's default push button (kind 0 with bit 0)
#define BS_PLAINFACE 0x00001000u
#define BS_MULTLINE 0x00002000u
#define BS_NOTIFY 0x00004000u
#define BS_SIZETOCONTENT 0x00008000u
#define BS_FRAMED 0x01000000u

// Extended style: a cut caption shows a bubble tip.
#define BS_EX_TIPONCUT 0x00001000u
// Extended style of image buttons (kind 10): draw the count badge
// (SetWindowBadgeCount) in the top-right corner.
#define BS_EX_BADGE 0x08000000u

// ---- state word (BUTTON_GETSTATE) --------------------------------------------
#define BST_UNCHECKED 0x0u
#define BST_CHECKED 0x1u
#define BST_INDETERMINATE 0x2u
#define BST_CHECKMASK 0x3u
#define BST_PUSHED 0x4u
#define BST_FOCUS 0x8u
#define BST_FOCUSMARK 0x10u  // set after a mouse-in or mouse-out changed the focus
#define BST_GREYED 0x20u

// ---- messages ------------------------------------------------------------------
// BUTTON_GETCHECK and BUTTON_SETCHECK: dialog.h (the dialog item functions send them)
#define BUTTON_GETSTATE 0xF0F2
#define BUTTON_SETSTATE 0xF0F3
#define BUTTON_SETSTYLE 0xF0F4
#define BUTTON_CLICK 0xF0F5
#define BUTTON_GETIMAGE 0xF0F6
#define BUTTON_SETIMAGE 0xF0F7
#define BUTTON_SETVALUE 0xF0F8

// BUTTON_SETIMAGE's first parameter.
#define BUTTON_IMAGEMODE_SET 1
#define BUTTON_IMAGEMODE_CLEAR 2

// ---- notification codes -----------------------------------------------------------
#define BUTTON_N_CLICKED 0
#define BUTTON_N_PUSHED 2
#define BUTTON_N_UNPUSHED 3
#define BUTTON_N_DOUBLECLICK 5
#define BUTTON_N_FOCUSIN 6
#define BUTTON_N_FOCUSOUT 7

struct Bitmap;

// The private record of every "button" and "containerbts" control, kept in
// the control's second additional data word from MSG_CREATE to MSG_DESTROY.
struct ButtonData {
    DWORD status;         // BST_* bits
    const Bitmap* image;  // the creation's additional data: the image of image mode
    DWORD captionColor;   // pixel value; kind 10's caption in layouts 0xA00 and 0xC00
};

// The 16 x 12 chevron glyph built at registration (colour key: entry 0 of
// SysPixelIndex); null when it could not be made.
extern const Bitmap* ButtonGlyph;

LRESULT ButtonCtrlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Builds the glyph, then registers "button"; non-zero on success.
BOOL RegisterButtonControl(void);
