// The message box: a modal dialog of up to three buttons, an icon and a
// text, sized around the text from the layout of the resource database and
// captioned in the configured language. mg_MessageBox returns the id of the
// chosen button.
#pragma once

#include "dialog.h"
#include "mg_types.h"

struct DialogTemplate;

// ---- type word: button sets (type & MB_TYPEMASK) ------------------------------
#define MB_TYPEMASK 0x00000007u
#define MB_OK 0x0u
#define MB_OKCANCEL 0x1u
#define MB_YESNO 0x2u
#define MB_RETRYCANCEL 0x3u
#define MB_ABORTRETRYIGNORE 0x4u
#define MB_YESNOCANCEL 0x5u
#define MB_NOBUTTONS 0x6u
#define MB_CANCELASPREVIOUS 0x8u  // the cancel button reads "Previous"

// ---- caption and icon (type & MB_ICONMASK) --------------------------------------
#define MB_ICONMASK 0x000000F0u
#define MB_ICONSTOP 0x10u         // "mb_err", "icon_failed"
#define MB_ICONQUESTION 0x20u     // "mb_question", "icon_help"
#define MB_ICONEXCLAMATION 0x30u  // "mb_attention", "icon_warning"
#define MB_ICONINFORMATION 0x40u  // "mb_info", "icon_excalmatory"

// ---- position (type & MB_ALIGNMASK) ------------------------------------------------
#define MB_ALIGNMASK 0x00070000u
#define MB_ALIGNCENTER 0x00000u
#define MB_ALIGNTOPLEFT 0x10000u
#define MB_ALIGNBTMLEFT 0x20000u
#define MB_ALIGNTOPRIGHT 0x30000u
#define MB_ALIGNBTMRIGHT 0x40000u
#define MB_BASEDONPARENT 0x80000u  // relative to the owner's rectangle

// ---- button ids (the results) ---------------------------------------------------------
#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7

// The chosen button's id, 2 when the box ends without one, -1 when it
// cannot be created. A null caption takes the type's caption.
int mg_MessageBox(HWND owner, const char* text, const char* caption, DWORD type);
LRESULT MessageBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// GetMsgBoxState and SetMsgBoxState (1 while a message box is up): dialog.h.
// Writes the bell character to standard output; the flush result.
int mg_MessageBeep(DWORD type);
// Places the box of the template by the type's position bits.
void PlaceMessageBox(HWND owner, DialogTemplate* dlgTemplate, DWORD type);
// Flag 0: disables the redirecting container of the box's owner (once per
// box that found it enabled); flag 1: enables it again when a box did so.
void DisableMsgBoxContainer(HWND box, int flag);
