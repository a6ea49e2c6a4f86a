// What the kit's sources share between them and no sheet uses: the open
// sheets' loading flag, the table row of an id, the steps of a sheet's life
// that its opener and its procedure both run, the kept sheets' state and
// the picture policy's hooks in the procedure.
#pragma once

#include <strings.h>

#include "app/kit/sheet.h"

namespace sheet_internal {

// Marks the load of an open sheet's fields as running or done.
void SetLoading(HWND sheet, bool loading);
// Counts one of the sheet's own loads as running (+1) or arrived (-1);
// *last: that was the last still on its way.
void CountOwnLoad(HWND sheet, int step, bool* last);
// Either kind of load is on its way.
bool Loading(HWND sheet);
// The def's row of control id, or null.
const SheetCtrl* RowOf(const SheetDef& def, int id);

// A class name, case aside.
inline bool ClassIs(const char* cls, const char* name) { return cls && strcasecmp(cls, name) == 0; }
// A picture put off to the page's first draw has its size and no pixels yet.
inline bool Loaded(const Bitmap* b) { return b && (b->bmBits || b->bmWidth); }

// Gives each bound edit of the def its longest text (see SheetBinding).
void LimitEdits(const SheetDef& def, HWND sheet);

// ---- life cycle (sheet.cpp)
// A sheet's steps as it opens. A kept sheet opened again (again) runs its
// on_reopen step in place of reading its pictures and making its controls.
void Init(const SheetDef& def, HWND sheet, LPARAM param, bool again = false);
// What the sheet holds is given back, once, however it ends.
void Release(HWND sheet);

// ---- placement and kept sheets (sheet_open.cpp)
bool OnMainOutput();
// Whether the def shows anything on the current output (else: an empty sheet).
bool Opens(const SheetDef& def);
// A kept sheet's close: ends as a destruction would end it, but hidden.
void PutAway(HWND sheet);
// Whether the sheet is a kept one put away now (it acts on nothing).
bool PutAwayNow(HWND sheet);
// Forgets a kept sheet's window as it is destroyed.
void ForgetKept(HWND sheet);

// ---- the picture policy (sheet_pictures.cpp)
// Run first for every message of a sheet: the pixels put off to the first
// draw decoded, the shown-only pictures held or given back.
void PicturesOnMessage(const SheetDef& def, HWND sheet, UINT message, LPARAM lParam);
// The sheet ends: its pictures no longer wait for a first draw.
void PicturesEnd(const SheetDef& def);

}  // namespace sheet_internal
