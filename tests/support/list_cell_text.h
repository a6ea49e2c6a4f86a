// The text a list view holds in one cell of a row.
#pragma once

#include <string>

#include "listview.h"
#include "message.h"
#include "mg_types.h"
#include "window.h"

// The text of cell column of row (the row's handle), up to 63 bytes.
inline std::string ListCellText(HWND list, LRESULT row, int column = 0) {
    char text[64] = "";
    ListViewSubItemInfo cell{};
    cell.subItem = column;
    cell.pszText = text;
    cell.nTextMax = sizeof text;
    mg_SendMessage(list, LISTVIEW_GETSUBITEMTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&cell));
    return text;
}
