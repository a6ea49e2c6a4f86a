// What the kit's sources share between them and no sheet uses: the open
// sheets' loading flag and the table row of an id.
#pragma once

#include "app/kit/sheet.h"

namespace sheet_internal {

// Marks the load of an open sheet's fields as running or done.
void SetLoading(HWND sheet, bool loading);
bool Loading(HWND sheet);
// The def's row of control id, or null.
const SheetCtrl* RowOf(const SheetDef& def, int id);

}  // namespace sheet_internal
