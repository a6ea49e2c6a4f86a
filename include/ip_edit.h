// The IP-address edit, control class "ipedit": four decimal fields joined by
// "." (IPv4) or six two-digit hexadecimal fields joined by ":" (MAC), each a
// single-line edit, with read-only edits as separators. The control routes
// keys, characters and the mouse to one current field and reads and writes
// the whole address through MSG_GETTEXT and MSG_SETTEXT.
#pragma once

#include "mg_types.h"

#define CTRL_IPEDIT "ipedit"

// ---- style bits ----------------------------------------------------------------
#define IPS_KIND_MASK 0x0003u  // the kind
#define IPS_IPV4 0x0001u
#define IPS_MAC 0x0002u
#define IPS_READONLY 0x0004u
#define IPS_NOTIFY 0x0008u       // send IPEDIT_N_DBLCLK and IPEDIT_N_CHANGE
#define IPS_JOINED 0x0010u       // no gaps, round outer corners, no erase, no focus frame
#define IPS_FIRST_MASK 0x00F0u   // 0x20 or 0x80 here: the first IPv4 field takes 1..223
#define IPS_MAX_FIELDS 6
#define IPS_SLOTS 11             // fields in even slots, separators in odd ones

// A field asks its "ipedit" to move the input: lParam 1 next, 0 previous.
#define MSG_IPEDIT_MOVEFIELD 182

// ---- private messages -----------------------------------------------------------
#define IPEDIT_GETLASTFIELD 0xF140  // the last field's handle, -1 for other kinds
#define IPEDIT_GETFIELDTEXT 0xF141  // slot, buffer of 5 bytes
#define IPEDIT_SHOWCARET 0xF142

// ---- notification codes ---------------------------------------------------------
#define IPEDIT_N_DBLCLK 1
#define IPEDIT_N_CHANGE 4
#define IPEDIT_N_CLICKED 6
#define IPEDIT_N_ENTER 1792

// Shared by every IP-address edit (one is active at a time).
extern int g_IPEditCurField;      // slot of the current field
extern int g_IPEditClickedField;  // field last hit by a click, -1 none yet
extern DWORD g_IPEditDlgCode;

LRESULT IPEditCtrlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Adds the class "ipedit"; TRUE when it was added.
BOOL RegisterIPEditControl(void);
