// List-view columns, rows and sort comparisons.
#include "app/kit/list_columns.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/kit/output_context.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_looks.h"
#include "app/kit/sheet_widgets.h"
#include "dialog.h"
#include "font.h"
#include "gal.h"
#include "message.h"
#include "outputs.h"

namespace {

// Builds list views from static column tables, fills their rows and orders the rows by cell text.
// A row is added empty, and its cells are then filled through the handle the list gave back. The
// comparisons store nothing between calls: those that order by content fetch both texts through
// CellText and compare them as text, byte counts, numbers or addresses.
constexpr uint32_t kRightToLeft = 5;
constexpr size_t kTextStride = 128;

// The text of a cell of the column; "" when the cell is missing.
std::string CellText(HWND list, ListViewRow* row, const ListViewSortInfo* info) {
    // Two messages are needed: the first gives the length that sizes the buffer, the second copies
    // the text. Without sort info column 0 is read.
    ListViewSubItemInfo cell{};
    cell.subItem = info ? info->column : 0;
    const LRESULT length = mg_SendMessage(list, LISTVIEW_GETSUBITEMLEN, reinterpret_cast<WPARAM>(row),
                                          reinterpret_cast<LPARAM>(&cell));
    // An empty text reads as 0 in the size and number comparisons and as no address in the address
    // one.
    if (length <= 0) return "";
    // The list view copies the whole text: the buffer is made to fit it.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    cell.pszText = &text[0];
    cell.nTextMax = static_cast<int32_t>(text.size());
    if (mg_SendMessage(list, LISTVIEW_GETSUBITEMTEXT, reinterpret_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&cell)) != 0)
        return "";
    // Drops the terminator's extra byte, so that size() is the text length the comparisons use as
    // their bound.
    text.resize(std::strlen(text.c_str()));
    return text;
}

// Reduces a 64-bit difference to an int by its sign. A plain cast would lose the high bits: sizes
// 4GB apart differ by 2^32, which would become 0 and sort as equal.
int Sign(int64_t v) { return v < 0 ? -1 : v > 0 ? 1 : 0; }

}  // namespace

LRESULT gui_listview_add_columns(const ListColumnDef* table, HWND dialog, int id, const char* section, int count) {
    LRESULT answer = 0;
    if (!table) return -1;
    const uint32_t extra = gui_lang_is_rtl() ? kRightToLeft : 0;
    for (int i = 0; i < count; i++) {
        int width = 0;
        gui_res_rect(section, table[i].key, nullptr, nullptr, &width, nullptr);
        ListViewColumnInfo column{};
        column.nCols = i;
        column.width = width;
        column.pszHeadText = const_cast<char*>(gui_res_caption(section, table[i].key));
        column.pfnCompare = table[i].compare;
        column.colFlags = table[i].flags | extra;
        answer = mg_SendDlgItemMessage(dialog, id, LISTVIEW_ADDCOLUMN, 0, reinterpret_cast<LPARAM>(&column));
    }
    return answer;
}

int gui_list_row_height(void) { return gui_list_row_height(g_CurOutput); }

int gui_list_row_height(int output) {
    const int font = gui_output_font_height(output);
    // Multiplying before halving keeps the half: a font of 15 gives 45 / 2 = 22, or 30 on the
    // other outputs. A missing font counts as 0, and so does the height.
    return IsCvbsOutput(output) ? font * 3 / 2 : font * 2;
}

LRESULT gui_listview_add_row(HWND list, int position, DWORD flags, DWORD_PTR data) {
    ListViewItemInfo item{};
    item.nItem = position;
    // The height follows g_CurOutput, so that must already be the output the list is shown on.
    item.nItemHeight = gui_list_row_height();
    item.dwFlags = flags;
    item.itemData = data;
    return mg_SendMessage(list, LISTVIEW_ADDITEM, 0, reinterpret_cast<LPARAM>(&item));
}

ListViewRow* gui_listview_fill_rows(HWND list, int position, int count, const char* texts) {
    auto* row = reinterpret_cast<ListViewRow*>(gui_listview_add_row(list, position));
    if (!row || !texts) return row;
    for (int i = 0; i < count; i++) {
        ListViewSubItemInfo cell{};
        cell.subItem = i;
        // Cell 2 is read from byte 256: the caller's block must hold count slots of 128 bytes,
        // each with a zero-terminated text.
        cell.pszText = const_cast<char*>(texts + kTextStride * static_cast<size_t>(i));
        cell.nTextColor = SysPixelIndex[15];
        mg_SendMessage(list, LISTVIEW_FILLSUBITEM, reinterpret_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&cell));
    }
    return row;
}

void gui_listview_fill_cell(HWND list, LRESULT row, int number, int column, const char* text, Bitmap* icon,
                            Bitmap* selectedIcon) {
    ListViewSubItemInfo cell{};
    cell.nItem = number;
    cell.subItem = column;
    if (icon) {
        cell.flags = LVFLAG_BITMAP;
        cell.image = icon;
        cell.hilightImage = gui_sheet_picture_found(selectedIcon) ? selectedIcon : gui_listv_selected_picture(icon);
        cell.pszText = const_cast<char*>("");
    } else {
        cell.pszText = const_cast<char*>(text);
        cell.nTextColor = gui_look_pixel(COLOR_TEXT);
        cell.nSelTextColor = gui_look_pixel(COLOR_TEXT_BLACK);
    }
    mg_SendMessage(list, LISTVIEW_FILLSUBITEM, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&cell));
}

int gui_listsort_text(HWND list, ListViewRow* a, ListViewRow* b, ListViewSortInfo* info) {
    const std::string x = CellText(list, a, info), y = CellText(list, b, info);
    // The longer length is the bound, so "ab" and "abc" still differ at the third byte. The order
    // is by bytes: "10" comes before "9".
    return std::strncmp(x.c_str(), y.c_str(), std::max(x.size(), y.size()));
}

int64_t gui_size_text_bytes(const char* text) {
    if (!text) return 0;
    std::string digits;
    for (const char* p = text; *p; p++)
        if (*p != ',') digits += *p;
    if (digits.size() <= 2) return 0;
    // With the commas gone, the last two characters are the unit, in capitals only: "1,234KB"
    // splits into 1234 and KB and gives 1234 * 1024 = 1263616.
    const std::string unit = digits.substr(digits.size() - 2);
    int shift = 0;
    if (unit == "KB")
        shift = 10;
    else if (unit == "MB")
        shift = 20;
    else if (unit == "GB")
        shift = 30;
    else
        return 0;
    const int64_t number = std::strtoll(digits.substr(0, digits.size() - 2).c_str(), nullptr, 10);
    // Past the largest count a 64-bit number holds, sizes compare as equal.
    const int64_t limit = INT64_MAX >> shift;
    // The clamp comes before the multiplication, which could otherwise overflow. For GB the limit
    // is 8589934591.
    if (number > limit) return limit << shift;
    if (number < -limit) return -(limit << shift);
    return number * (int64_t{1} << shift);
}

int gui_listsort_size(HWND list, ListViewRow* a, ListViewRow* b, ListViewSortInfo* info) {
    return Sign(gui_size_text_bytes(CellText(list, a, info).c_str()) -
                gui_size_text_bytes(CellText(list, b, info).c_str()));
}

int gui_listsort_none(HWND list, ListViewRow* a, ListViewRow* b, ListViewSortInfo* info) {
    (void)list;
    (void)a;
    (void)b;
    (void)info;
    return 0;
}

int gui_listsort_number(HWND list, ListViewRow* a, ListViewRow* b, ListViewSortInfo* info) {
    // One side is widened to 64 bits first, since the difference of two ints may not fit an int.
    return Sign(int64_t{std::atoi(CellText(list, a, info).c_str())} - std::atoi(CellText(list, b, info).c_str()));
}

namespace {
// The address of a cell as one number, -1 when it holds none.
int64_t AddressValue(const std::string& text) {
    // The last "(" counts, so a device name may hold brackets of its own.
    const size_t open = text.rfind('(');
    const char* from = text.c_str() + (open == std::string::npos ? 0 : open + 1);
    unsigned part[4] = {};
    char end = 0;
    const int read = std::sscanf(from, "%u.%u.%u.%u%c", &part[0], &part[1], &part[2], &part[3], &end);
    if (read < 4 || (read == 5 && end != ')')) return -1;
    int64_t value = 0;
    for (unsigned p : part) {
        if (p > 255) return -1;
        value = value << 8 | p;
    }
    return value;
}
}  // namespace

int gui_listsort_address(HWND list, ListViewRow* a, ListViewRow* b, ListViewSortInfo* info) {
    const std::string x = CellText(list, a, info), y = CellText(list, b, info);
    const int64_t u = AddressValue(x), v = AddressValue(y);
    if (u >= 0 && v >= 0 && u != v) return Sign(u - v);
    // Just one of the two has an address here, and it goes first. Equal addresses, or two cells
    // without one, fall through to the text.
    if ((u < 0) != (v < 0)) return u < 0 ? 1 : -1;
    return std::strncmp(x.c_str(), y.c_str(), std::max(x.size(), y.size()));
}
