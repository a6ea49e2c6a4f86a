// The "static" control: text labels in several layouts, group boxes,
// coloured blocks, frames, icons and bitmaps. A one-line label takes the
// mouse, reports clicks and hovering, draws long text cut with "..." and
// offers its whole text to the bubble tip.
#pragma once

#include "mg_types.h"

// ---- kinds (style & SS_TYPEMASK) -----------------------------------------------
#define SS_TYPEMASK 0x0000000Fu
#define SS_LEFT 0x0u          // text, left aligned, word-wrapped
#define SS_CENTER 0x1u        // centred, word-wrapped
#define SS_RIGHT 0x2u         // right aligned, word-wrapped
#define SS_ICON 0x3u          // the picture as an icon
#define SS_MENUITEMRECT 0x4u  // a block in "bkc_menuitem_normal"
#define SS_FRAMEDLABEL 0x5u   // one-line white label on a framed background
#define SS_SELECTEDRECT 0x6u  // a block in "bkc_control_selected"
#define SS_BLACKFRAME 0x7u
#define SS_GRAYFRAME 0x8u
#define SS_WHITEFRAME 0x9u
#define SS_GROUPBOX 0xAu      // caption on the top edge of a 3D border
#define SS_LABEL 0xBu         // one-line label on the control's own background
#define SS_SIMPLE 0xCu        // one line, tabs expanded
#define SS_FRAMEDTEXT 0xDu    // text inset 8 pixels on a framed background
#define SS_BITMAP 0xEu        // the picture as a bitmap
#define SS_LEFTALT 0xFu       // as SS_LEFT

// ---- style bits -------------------------------------------------------------------
#define SS_SEPARATOR 0x00000020u     // a light-grey line beside the text (SS_LEFT, SS_RIGHT)
#define SS_OWNCLICKS 0x00000040u     // left-button messages stop here; painted flag and extra word
#define SS_NOPREFIX 0x00000080u      // text format 0x800
#define SS_NOTIFY 0x00000100u        // takes the mouse and notifies the parent
#define SS_CENTERIMAGE 0x00000200u   // with SS_REALSIZEIMAGE: the picture centred
#define SS_VCENTER 0x00000400u       // one line vertically centred when it fits
#define SS_REALSIZEIMAGE 0x00000800u // the picture at its own size, else stretched
#define SS_LIGHTBLUETEXT 0x00001000u
#define SS_WHITETEXT 0x00002000u
#define SS_MULTILINE 0x00010000u     // set at creation: at least two font heights high

// ---- extended style bits ---------------------------------------------------------
#define SS_EX_OUTLINE 0x00000001u         // SS_BITMAP: a white outline round the picture
#define SS_EX_ELLIPSIS 0x00001000u        // text that does not fit ends with "..."
#define SS_EX_SKIPLISTSCROLL 0x08000000u  // paint leaves out an already moved list area

// ---- messages ---------------------------------------------------------------------
#define STATIC_SETIMAGE 0xF172  // wParam the picture, lParam the painted flag word; the old picture
#define STATIC_GETIMAGE 0xF173
#define STATIC_SETEXTRA 0xF174  // SS_OWNCLICKS: lParam the owner's word

// ---- notification codes (SS_NOTIFY) -----------------------------------------------
#define STATIC_N_DOUBLECLICK 1
#define STATIC_N_MOUSEIN 2
#define STATIC_N_MOUSEOUT 3
#define STATIC_N_CLICKED 4

// Registers "static": system cursor 0, background "bkc_control_normal".
BOOL RegisterStaticControl(void);
LRESULT StaticCtrlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
