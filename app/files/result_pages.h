// What the record-file, face and plate result pages share: their keys and
// the refill of the result page of a search kind.
#pragma once

#include "app/kit/sheet.h"
#include "mg_types.h"

// The keys of the three result pages: Left gives the focus back to the
// file management page's tree, Right is swallowed (0); others -1.
int gui_result_page_on_key(HWND page, int key);
// Refills the result page of kind (0 record files, 1 faces, 2 plates)
// shown in page after a search.
void gui_filemanage_result_refill(int kind, HWND page);
