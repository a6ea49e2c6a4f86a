// The result grid's rows: which rows of which groups are live, where their
// controls stand, folding, and the pinned group header. Row numbers below
// are live rows (0 at the top of the live window); y values are content
// coordinates of the grid's inner container.
#include "app/playback/playback_searchresult_grid.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/files/result_list_model.h"
#include "app/files/search_records.h"
#include "app/frame/message_hints.h"
#include "app/frame/sheet_widgets.h"
#include "app/frame/value_formats.h"
#include "app/playback/playback_search_request.h"
#include "app/playback/playback_searchresult_page.h"
#include "app/playback/playback_state.h"
#include "button.h"
#include "gal.h"
#include "container.h"
#include "crt_time.h"
#include "message.h"
#include "paint.h"
#include "scrolled_window.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"

// Keeps a small set of live rows standing in for a long grouped result list and moves them as the
// grid scrolls. The layout functions choose which group rows are live and write them to the shared
// g_result_list, place_rows turns them into control positions, texts and pictures, and pin_header
// then decides which group header stands at the top. Folding changes the row and height totals
// first, so layout, sizes, scroll position and placing have to follow in that order. Group numbers
// and item numbers both start at 1.
SearchResultPage g_searchresult = [] {
    SearchResultPage p{};
    p.page = HWND_INVALID;
    return p;
}();

namespace {

constexpr const char* kSection = "playback_searchresult";
constexpr DWORD kTileStyle = 0x48004001u;
constexpr DWORD kInGrid = 0x8000000u;  // moved by pixel copy with the list
constexpr DWORD kItemExStyle = 0x8020000u;
constexpr int kHeader = RESULT_HEADER_H;

ResultListModel& M() { return g_result_list; }
// At least 1, because row counts and the start of a group's last row are found by dividing by it.
int P() { return std::max(1, M().items_per_row); }
// Capped because live rows index the fixed rows array; a larger configured value would write past
// its end.
int R() { return std::clamp(M().rows_in_view, 0, static_cast<int>(RESULT_LIVE_ROWS_MAX)); }
int RowH() { return g_result_item_gap + g_result_pic_height + 64; }
int Groups() { return static_cast<int>(g_searchresult.groups.size()); }

// No range check here: g must be 1 to Groups(), which callers make sure of before asking.
const ResultGroupInfo& Group(int g) { return g_searchresult.groups[static_cast<size_t>(g - 1)]; }
int First(int g) { return Group(g).first_item; }
int Count(int g) { return Group(g).item_count; }
// A group with no entry in the folded list counts as unfolded, so a short list does no harm when
// reading.
bool Folded(int g) {
    return g >= 1 && static_cast<size_t>(g) <= g_searchresult.folded.size() && g_searchresult.folded[static_cast<size_t>(g - 1)];
}
// A group's rows unfolded; a group always has its header row.
int FullRows(int g) { return std::max(1, (Count(g) + P() - 1) / P()); }
int GroupRows(int g) { return Folded(g) ? 1 : FullRows(g); }
int GroupHeight(int g) { return kHeader + GroupRows(g) * RowH(); }

ResultLiveRow FirstRow(int g) { return ResultLiveRow{g, First(g), std::min(P(), Count(g)), 1}; }

// The last visible row of a group, used when filling upwards. A folded or empty group has only its
// header row, so that row is first and last at once.
ResultLiveRow LastRow(int g) {
    if (Folded(g) || Count(g) < 1) return FirstRow(g);
    // Rounds down to a whole row: with 10 items from item 11 and 4 per row, (10 - 1) / 4 * 4 is 8,
    // so the last row starts at item 19 and holds 2.
    const int start = First(g) + (Count(g) - 1) / P() * P();
    return ResultLiveRow{g, start, First(g) + Count(g) - start, start == First(g) ? 1 : 0};
}

// Steps to the following row, crossing into the next group when this one is folded or used up. At
// the end of the last group it returns false and leaves out untouched.
bool Next(const ResultLiveRow& row, ResultLiveRow* out) {
    const int g = row.group;
    const int next = row.first_item + P();
    if (!Folded(g) && next < First(g) + Count(g)) {
        *out = ResultLiveRow{g, next, std::min(P(), First(g) + Count(g) - next), 0};
        return true;
    }
    if (g >= Groups()) return false;
    *out = FirstRow(g + 1);
    return true;
}

// The reverse of Next. It relies on the header flag, not on item numbers, to tell that a row is
// the first of its group.
bool Prev(const ResultLiveRow& row, ResultLiveRow* out) {
    const int g = row.group;
    if (!row.header) {
        // A row without a header is never the first of its group, so the one before it is always
        // full and P() items can be assumed.
        const int first = row.first_item - P();
        *out = ResultLiveRow{g, first, P(), first == First(g) ? 1 : 0};
        return true;
    }
    if (g <= 1) return false;
    *out = LastRow(g - 1);
    return true;
}

// The top of live row k and the header rows above it.
int RowTop(int k) {
    int h = 0;
    // The row's own header is not counted: for a header row the result is the top of the header,
    // and its items start kHeader lower.
    for (int i = 0; i < k && i < M().live_rows; i++) h += M().rows[i].header ? kHeader : 0;
    return RowH() * k + h;
}
int LiveHeaders() {
    int n = 0;
    for (int k = 0; k < M().live_rows; k++) n += M().rows[k].header ? 1 : 0;
    return n;
}

void Show(HWND w, bool show) {
    if (gui_playback_valid(w)) mg_ShowWindow(w, show ? MG_SW_SHOW : MG_SW_HIDE);
}
void Place(HWND w, int x, int y, int width, int height) {
    if (gui_playback_valid(w)) mg_MoveWindow(w, x, y, width, height, FALSE);
}
void SetText(HWND w, const char* text) {
    if (gui_playback_valid(w)) mg_SetWindowText(w, text);
}

// A fold button shows the group's fold state.
void SetFoldImage(HWND button, bool folded) {
    if (!gui_playback_valid(button)) return;
    Bitmap* b = &g_searchresult.bitmaps[folded ? RBMP_FOLD : RBMP_UNFOLD];
    SetWindowAdditionalData(button, reinterpret_cast<DWORD_PTR>(b));
    SetWindowStateBitmap(button, b, 0, 1);
    SetWindowStateBitmap(button, b, 0, 2);
    mg_InvalidateRect(button, nullptr, TRUE);
}

void AddToGrid(HWND grid, const char* cls, DWORD style, DWORD exStyle, int id, DWORD_PTR data) {
    CtrlTemplate t{};
    t.class_name = cls;
    t.dwStyle = style;
    t.id = id;
    t.caption = "";
    t.dwAddData = data;
    t.dwExStyle = exStyle;
    mg_SendMessage(grid, SCROLLWND_ADDCTRLS, 1, reinterpret_cast<LPARAM>(&t));
}

void SetWhite(HWND w) {
    if (gui_playback_valid(w)) SetWindowBkColor(w, SysPixelIndex[15]);
}

void DateText(char* out, int64_t seconds) {
    const struct tm* t = _gmtime64(&seconds);
    if (!t) {
        out[0] = 0;
        return;
    }
    gui_date_to_text(out, t->tm_year + 1900, t->tm_mon + 1, t->tm_mday);
}

void StampText(char* out, size_t size, int64_t seconds) {
    char date[32];
    DateText(date, seconds);
    const struct tm* t = _gmtime64(&seconds);
    // A time that cannot be converted gives an empty date and 00:00:00 instead of reading through
    // a null pointer.
    std::snprintf(out, size, "%s %02d:%02d:%02d", date, t ? t->tm_hour : 0, t ? t->tm_min : 0, t ? t->tm_sec : 0);
}

// The vertical virtual position: 0 is written as -1, which the scroll
// window takes as 0 (a 0 would leave the position as it was).
void SetVirtualY(HWND grid, int y) { mg_SendMessage(grid, SCROLLED_SETSCROLLPOS, 0, y > 0 ? y : -1); }

int GridWidth(HWND page) {
    Rect client{};
    mg_GetClientRect(page, &client);
    return client.right - 30;
}

// Tells the scroll window two heights: the virtual one of the whole list, and that of the
// container holding just the live rows. Call it after a layout, since it uses live_rows.
void SetSizes(HWND page, HWND grid) {
    const int w = GridWidth(page);
    mg_SendMessage(grid, SCROLLED_SETVIEWSIZE, static_cast<WPARAM>(w), M().content_height);
    // Reckons as if every live row had a header, so the container is never too short; PlaceRows
    // afterwards sends the real height as the maximum.
    mg_SendMessage(grid, SCROLLED_SETCONTSIZE, static_cast<WPARAM>(w), (RowH() + kHeader) * M().live_rows);
}

// Folding or unfolding group g changes the total rows and the virtual
// height by all its rows but the first.
void FlipFold(int g) {
    if (g < 1 || g > Groups() || static_cast<size_t>(g) > g_searchresult.folded.size()) return;
    int32_t& flag = g_searchresult.folded[static_cast<size_t>(g - 1)];
    // With 10 items and 4 per row a group has 3 rows, so folding takes 2 off total_rows and 2 *
    // RowH() off content_height, and unfolding adds the same back. The totals are adjusted, not
    // recounted, so each flip of a flag must go through here.
    const int extra = FullRows(g) - 1;
    flag = !flag;
    const int sign = flag ? -1 : 1;
    M().total_rows += sign * extra;
    M().content_height += sign * extra * RowH();
}

// Brings the controls of rows from onwards in line with the live rows; rows above from keep what
// they show, so they must not have changed.
void PlaceRows(HWND grid, int from) {
    const int pitch = M().item_pitch;
    // Runs to R(), not live_rows, so controls of rows that are no longer live get hidden too.
    for (int k = from; k < R(); k++) {
        const int y = RowTop(k);
        const bool header = k < M().live_rows && M().rows[k].header;
        const HWND fold = gui_playback_searchresult_grid_ctrl(grid, RESULT_ROW_FOLD + k);
        const HWND text = gui_playback_searchresult_grid_ctrl(grid, RESULT_ROW_TEXT + 2 * k);
        const HWND count = gui_playback_searchresult_grid_ctrl(grid, RESULT_ROW_TEXT + 2 * k + 1);
        if (header) {
            const int g = M().rows[k].group;
            char line[128], number[64] = "";
            SetFoldImage(fold, Folded(g));
            Place(fold, 10, y + 3, 24, 24);
            Show(fold, true);
            gui_playback_searchresult_group_text(line, g, false);
            SetText(text, line);
            // The text starts at 34, right of the fold button (10 + 24), and the 24 taken off its
            // width makes it end at (P() - 2) * pitch + 10, exactly where the count begins.
            Place(text, 34, y, (P() - 2) * pitch - 24, kHeader);
            Show(text, true);
            gui_playback_searchresult_count_text(number, g);
            SetText(count, number);
            Place(count, (P() - 2) * pitch + 10, y, g_result_item_width + pitch, kHeader);
            Show(count, true);
        } else {
            Show(fold, false);
            Show(text, false);
            Show(count, false);
        }
        for (int i = 0; i < P(); i++) gui_playback_searchresult_fill_item(grid, k, i, y);
    }
    // The true height, with headers counted only where they occur. It is known only once the live
    // rows are settled, so it is sent last.
    M().live_height = RowH() * M().live_rows + kHeader * LiveHeaders();
    mg_SendMessage(grid, SCROLLED_SETMAXHEIGHT, 0, M().live_height);
}

}  // namespace

// Turns the scroll window's 0 for an unknown id into HWND_INVALID, which the helpers above skip,
// so callers need not check each control.
HWND gui_playback_searchresult_grid_ctrl(HWND grid, int id) {
    if (!gui_playback_valid(grid)) return HWND_INVALID;
    const HWND w = static_cast<HWND>(mg_SendMessage(grid, SCROLLWND_GETCTRL, static_cast<WPARAM>(id), 0));
    return w ? w : HWND_INVALID;
}

// Writes the header text of group g into out, which must hold 128 bytes. Kind 0 gives channel and
// time span, kind 1 the date; any other kind gives the date in the grid but an empty text when
// pinned. An unknown group gives an empty text.
void gui_playback_searchresult_group_text(char* out, int g, bool pinned) {
    out[0] = 0;
    if (g < 1 || g > Groups()) return;
    const ResultGroupInfo& info = Group(g);
    if (info.kind == 0) {
        char start[48], end[48];
        StampText(start, sizeof start, info.start);
        StampText(end, sizeof end, info.end);
        std::snprintf(out, 128, "D%d %s~%s", info.channel, start, end);
    } else if (info.kind == 1 || !pinned) {
        DateText(out, info.start);
    }
}

// Writes the file count of group g into out, which must hold 64 bytes. False means the caption is
// missing and out is untouched, so callers start with an empty string. An unknown group counts as
// 0.
bool gui_playback_searchresult_count_text(char* out, int g) {
    const char* format = gui_res_caption_found(kSection, "filenum");
    if (!format) return false;
    const int count = g >= 1 && g <= Groups() ? Count(g) : 0;
    const std::string text = gui_caption_format(format, {std::to_string(count)}, 64);
    std::snprintf(out, 64, "%s", text.c_str());
    return true;
}

// Creates the controls once for the largest live window and leaves them hidden; scrolling only
// refills them. R() and P() must be set before, and P() must not change afterwards, because item
// ids are RESULT_ITEM + row * P() + column.
void gui_playback_searchresult_create_grid(HWND page, HWND grid) {
    Bitmap* b = g_searchresult.bitmaps;
    const auto unfold = reinterpret_cast<DWORD_PTR>(&b[RBMP_UNFOLD]);
    if (gui_playback_valid(grid)) {
        AddToGrid(grid, "containerbts", kTileStyle, kInGrid, RESULT_PUSH_FOLD, unfold);
        AddToGrid(grid, "static", 0x48000020u, kInGrid, RESULT_PUSH_TEXT, 0);
        AddToGrid(grid, "static", 0x48000022u, kInGrid, RESULT_PUSH_COUNT, 0);
        for (int n = 0; n < R(); n++) {
            AddToGrid(grid, "containerbts", kTileStyle, kInGrid, RESULT_ROW_FOLD + n, unfold);
            AddToGrid(grid, "static", 0x48000020u, kInGrid, RESULT_ROW_TEXT + 2 * n, 0);
            AddToGrid(grid, "static", 0x48000022u, kInGrid, RESULT_ROW_TEXT + 2 * n + 1, 0);
            for (int i = 0; i < P(); i++)
                AddToGrid(grid, "containerbts", kTileStyle, kItemExStyle, RESULT_ITEM + n * P() + i,
                          reinterpret_cast<DWORD_PTR>(&b[RBMP_ITEM_NORMAL]));
        }
        // Sweeps the whole id range, including ids that were never created; those come back as
        // HWND_INVALID and are skipped. Fold buttons carry a bitmap and keep their background.
        for (int id = RESULT_PUSH_FOLD; id <= RESULT_ROW_TEXT + 2 * RESULT_LIVE_ROWS_MAX; id++) {
            const HWND w = gui_playback_searchresult_grid_ctrl(grid, id);
            if (id != RESULT_PUSH_FOLD && (id < RESULT_ROW_FOLD || id >= RESULT_ROW_FOLD + RESULT_LIVE_ROWS_MAX))
                SetWhite(w);
            Show(w, false);
        }
    }
    int x, y;
    if (!gui_res_rect(kSection, "scroll_info", &x, &y, nullptr, nullptr)) return;
    const int pitch = M().item_pitch;
    // The pinned header belongs to the page, not the grid, so it stays put while the content
    // scrolls. pin_header shows it when there is a group to name.
    mg_CreateWindowEx("button", "", 0x4000400Au, 0, RESULT_PIN_FOLD, x + 10, y + 3, 24, 24, page, unfold);
    mg_CreateWindowEx("static", "", 0x40000020u, 0x20, RESULT_PIN_TEXT, x + 34, y, (P() - 2) * pitch - 24, kHeader, page, 0);
    mg_CreateWindowEx("static", "", 0x40000022u, 0x20, RESULT_PIN_COUNT, x + (P() - 2) * pitch + 10, y,
                      g_result_item_width + pitch, kHeader, page, 0);
    SetFoldImage(mg_GetDlgItem(page, RESULT_PIN_FOLD), false);
}

// Rebuilds the live rows from the top, from the bottom or around a virtual position. Returns the
// virtual y of the first live row, which callers subtract from a virtual position to get one
// inside the container; top and bottom layouts return 0.
int gui_playback_searchresult_layout_rows(int mode, int position) {
    ResultListModel& m = M();
    m.live_rows = std::min(R(), m.total_rows);
    std::memset(m.rows, 0, sizeof m.rows);
    if (Groups() == 0) return 0;
    const int L = m.live_rows;
    if (L <= 0) return 0;
    if (mode == RESULT_LAYOUT_BOTTOM) {
        // Filled backwards from the very last row, so the list's end is always live however the
        // groups are folded.
        m.rows[L - 1] = LastRow(Groups());
        for (int k = L - 2; k >= 0; k--)
            if (!Prev(m.rows[k + 1], &m.rows[k])) break;
        return 0;
    }
    ResultLiveRow row = FirstRow(1);
    int y = 0;
    if (mode != RESULT_LAYOUT_TOP) {
        // Skips rows until the first live one stands no more than a view height above position,
        // leaving room to scroll back. With a view of 400, position 1000 and row tops at 0, 230,
        // 430 and 630, it stops at 630. The left > R() test keeps enough rows for a full window:
        // of 20 rows with R() 8, at most 12 are skipped.
        for (int left = m.total_rows; left > R() && position > m.view_height + y && y < m.content_height; left--) {
            y += row.header ? RowH() + kHeader : RowH();
            if (!Next(row, &row)) break;
        }
    }
    m.rows[0] = row;
    int filled = 1;
    while (filled < L && Next(m.rows[filled - 1], &m.rows[filled])) filled++;
    // Later code trusts live_rows as the number of valid entries, so it drops to what was really
    // filled.
    m.live_rows = filled;
    return mode == RESULT_LAYOUT_TOP ? 0 : y;
}

// Rebuilds row n and those below after its group was folded or unfolded, keeping the rows above.
// Row n must be a header row, as it is rewritten as one with its first item kept. Returns -1
// without groups, otherwise 0.
int gui_playback_searchresult_layout_from_row(int n) {
    ResultListModel& m = M();
    if (Groups() == 0) return -1;
    m.live_rows = std::min(R(), m.total_rows);
    if (n < 0 || n >= m.live_rows) return 0;
    const int g = m.rows[n].group;
    m.rows[n] = ResultLiveRow{g, m.rows[n].first_item, std::min(P(), Count(g)), 1};
    int k = n + 1;
    for (; k < m.live_rows; k++)
        if (!Next(m.rows[k - 1], &m.rows[k])) break;
    // Clears entries left from the longer layout, as folding near the end can leave fewer rows
    // than before.
    for (int i = k; i < RESULT_LIVE_ROWS_MAX; i++) m.rows[i] = ResultLiveRow{};
    m.live_rows = k;
    return 0;
}

void gui_playback_searchresult_place_rows(HWND grid) { PlaceRows(grid, 0); }
void gui_playback_searchresult_place_rows_from(HWND grid, int n) { PlaceRows(grid, std::max(0, n)); }

// Fills the button in column i of live row k, whose top is y. It is hidden first and shown last,
// so each early return leaves an empty place in the grid.
void gui_playback_searchresult_fill_item(HWND grid, int k, int i, int y) {
    const HWND button = gui_playback_searchresult_grid_ctrl(grid, RESULT_ITEM + k * P() + i);
    if (!gui_playback_valid(button)) return;
    Show(button, false);
    if (k >= M().live_rows) return;
    const ResultLiveRow& row = M().rows[k];
    const int item = row.first_item + i;
    if (row.group < 1 || row.group > Groups() || i >= row.item_count || item >= First(row.group) + Count(row.group))
        return;
    FileResultEntry entry{};
    gui_result_get_entry(item, &entry);
    char caption[64];
    const bool record = gui_filemanage_file_time_text(caption, &entry) != 0;
    mg_SetWindowText(button, caption);
    mg_SendMessage(button, BUTTON_SETSTATE, record ? 1 : 0, 0x80);
    // Buttons are reused for other items as the list scrolls, so states are sent as off as well as
    // on; otherwise the former item's marks would stay.
    mg_SendMessage(button, BUTTON_SETSTATE, 0, 0x6000);
    const int lock = g_result_lockable == 1 ? gui_filemanage_file_lock_state(&entry) : 0;
    if (lock) mg_SendMessage(button, BUTTON_SETSTATE, 1, lock);
    Bitmap* b = g_searchresult.bitmaps;
    Bitmap* picture = nullptr;
    // An item whose picture is not found gets the placeholder bitmap.
    if (gui_result_find_item(&M(), item, &picture) != 0 || !picture) picture = &b[RBMP_UNLOADED];
    SetWindowSelectionImage(button, &b[RBMP_ITEM_SELECTED]);
    SetWindowAdditionalData(button, reinterpret_cast<DWORD_PTR>(&b[RBMP_ITEM_NORMAL]));
    SetWindowStateBitmap(button, picture, reinterpret_cast<uintptr_t>(&b[RBMP_ITEM_NORMAL]), 1);
    SetWindowStateBitmap(button, picture, reinterpret_cast<uintptr_t>(&b[RBMP_ITEM_HOVER]), 2);
    const std::vector<uint8_t>& checks = g_searchresult.checks;
    // Items count from 1 and checks from 0; an item beyond the end of checks shows as unchecked.
    const bool checked = item >= 1 && static_cast<size_t>(item) <= checks.size() && checks[static_cast<size_t>(item - 1)];
    mg_SendMessage(button, BUTTON_SETCHECK, checked ? 0x40 : 0, 0);
    Place(button, 10 + i * M().item_pitch, y + 5 + (row.header ? kHeader : 0), g_result_item_width,
          g_result_pic_height + 64);
    Show(button, true);
}

// Answers the grid's scroll notification. The notification code doubles as the layout mode and
// lParam is the virtual position; the y returned is that of the first live row.
LRESULT gui_playback_searchresult_scroll_notify(WPARAM wParam, HWND page, LPARAM lParam) {
    const int code = gui_cmd_code(wParam);
    const HWND grid = mg_GetDlgItem(page, RESULT_GRID);
    int y = 0;
    // A step inside the live rows needs no new layout, only a look at which header is on top.
    if (code != SCROLLED_STEP_INSIDE) {
        y = gui_playback_searchresult_layout_rows(code, static_cast<int>(lParam));
        gui_playback_searchresult_place_rows(grid);
    }
    if (code != SCROLLED_STEP_REBASE) gui_playback_searchresult_pin_header(page, grid);
    return y;
}

// Folds or unfolds the group whose header is live row n, keeping that header in place where the
// remaining content allows it.
void gui_playback_searchresult_toggle_row(HWND page, int n) {
    const HWND grid = mg_GetDlgItem(page, RESULT_GRID);
    if (n < 0 || n >= M().live_rows || !gui_playback_valid(grid)) return;
    // Read before the fold changes the sizes, since it is compared with the new content height
    // below.
    const int v = static_cast<int>(mg_SendMessage(grid, SCROLLED_GETVSCROLLPOS, 0, 0));
    const int g = M().rows[n].group;
    FlipFold(g);
    SetFoldImage(gui_playback_searchresult_grid_ctrl(grid, RESULT_ROW_FOLD + n), Folded(g));
    if (g == M().pinned_group) SetFoldImage(mg_GetDlgItem(page, RESULT_PIN_FOLD), Folded(g));
    // The view would now reach past the end: with a view of 400 at 550, content shrinking from
    // 1000 to 900 ends before 950. The list is then laid out from its end and the container
    // scrolled to its bottom.
    if (M().content_height < M().view_height + v) {
        gui_playback_searchresult_layout_rows(RESULT_LAYOUT_BOTTOM, 0);
        SetSizes(page, grid);
        mg_SendMessage(grid, SCROLLED_SETCONTPOS, 0, RowH() * M().live_rows + kHeader * LiveHeaders() - M().view_height);
        gui_playback_searchresult_place_rows(grid);
    } else {
        gui_playback_searchresult_layout_from_row(n);
        SetSizes(page, grid);
        gui_playback_searchresult_place_rows_from(grid, n);
    }
}

// Serves both the page's pinned fold button and the grid's pushed copy, told apart by control id.
// While the copy is up pinned_group is -1, so the group has to come from the live headers instead.
void gui_playback_searchresult_toggle_pinned_group(HWND page, WPARAM wParam) {
    const HWND grid = mg_GetDlgItem(page, RESULT_GRID);
    if (!gui_playback_valid(grid)) return;
    int g = M().pinned_group;
    if (gui_cmd_id(wParam) == RESULT_PUSH_FOLD) {
        for (int id = RESULT_PUSH_FOLD; id <= RESULT_PUSH_COUNT; id++)
            Show(gui_playback_searchresult_grid_ctrl(grid, id), false);
        // The group before the first live header well below the view's top:
        // the one whose copy was being pushed away.
        const int c = static_cast<int>(mg_SendMessage(grid, SCROLLED_GETCONTY, 0, 0));
        int first = -1, below = -1;
        for (int k = 0; k < M().live_rows; k++) {
            if (!M().rows[k].header) continue;
            if (first < 0) first = M().rows[k].group;
            if (RowTop(k) - c >= kHeader) {
                below = M().rows[k].group;
                break;
            }
        }
        const int incoming = below > 0 ? below : first;
        g = std::max(1, incoming - 1);
    }
    if (g < 1 || g > Groups()) return;
    FlipFold(g);
    SetFoldImage(mg_GetDlgItem(page, RESULT_PIN_FOLD), Folded(g));
    int after = 0, before = 0;
    // Summed after the flip, so the heights are the new ones. before is the virtual y of group g's
    // header; after includes group g itself.
    for (int i = 1; i <= Groups(); i++) (i < g ? before : after) += GroupHeight(i);
    // Too little is left to fill the view from group g down, so the list is shown from its end
    // instead.
    if (after < M().view_height) {
        gui_playback_searchresult_layout_rows(RESULT_LAYOUT_BOTTOM, 0);
        SetSizes(page, grid);
        mg_SendMessage(grid, SCROLLED_SETCONTPOS, 0, RowH() * M().live_rows + kHeader * LiveHeaders() - M().view_height);
        SetVirtualY(grid, M().content_height - M().view_height);
    } else {
        const int y = gui_playback_searchresult_layout_rows(RESULT_LAYOUT_AT, before);
        SetSizes(page, grid);
        // Brings the group's header to the view's top: if before is 1200 and the first live row
        // stands at 830, the container scrolls to 370 while the virtual position becomes 1200.
        mg_SendMessage(grid, SCROLLED_SETCONTPOS, 0, before - y);
        SetVirtualY(grid, before);
    }
    gui_playback_searchresult_place_rows(grid);
    gui_playback_searchresult_pin_header(page, grid);
}

// Switches between three states: no header without groups or caption, a pinned header on the page,
// or a copy inside the grid that the next header pushes out. Call it after rows are placed and the
// container is scrolled, as it compares live row tops with the container's position.
void gui_playback_searchresult_pin_header(HWND page, HWND grid) {
    ResultListModel& m = M();
    auto hidePinned = [&] {
        g_list_header_rect_on = 0;
        for (int id = RESULT_PIN_FOLD; id <= RESULT_PIN_COUNT; id++) Show(mg_GetDlgItem(page, id), false);
        m.pinned_group = -1;
        m.pinned = 0;
    };
    auto hidePushed = [&] {
        for (int id = RESULT_PUSH_FOLD; id <= RESULT_PUSH_COUNT; id++)
            Show(gui_playback_searchresult_grid_ctrl(grid, id), false);
    };
    char number[64] = "";
    const bool counted = gui_playback_searchresult_count_text(number, 1);
    if (Groups() == 0 || !counted) {
        if (m.pinned) hidePinned();
        hidePushed();
        return;
    }
    const int c = static_cast<int>(mg_SendMessage(grid, SCROLLED_GETCONTY, 0, 0));
    int pushing = -1, pushingTop = 0, atTop = -1;
    for (int k = 0; k < m.live_rows; k++) {
        if (!m.rows[k].header) continue;
        const int top = RowTop(k);
        // A header less than one header height below the view's top would overlap the pinned one,
        // so it is pushing. One exactly at the top is not: it simply becomes the pinned group.
        if (top - c >= 1 && top - c <= kHeader - 1) pushing = m.rows[k].group, pushingTop = top;
        if (top - c <= kHeader - 1) atTop = m.rows[k].group;
    }
    const int pitch = m.item_pitch;
    if (pushing > 0) {
        // The copy is placed once, on leaving the pinned state; being part of the content, it then
        // moves with the scrolling by itself.
        if (!m.pinned) return;
        hidePinned();
        const int g = pushing < 2 ? 1 : pushing - 1;
        char line[128];
        gui_playback_searchresult_group_text(line, g, false);
        gui_playback_searchresult_count_text(number, g);
        const HWND fold = gui_playback_searchresult_grid_ctrl(grid, RESULT_PUSH_FOLD);
        const HWND text = gui_playback_searchresult_grid_ctrl(grid, RESULT_PUSH_TEXT);
        const HWND count = gui_playback_searchresult_grid_ctrl(grid, RESULT_PUSH_COUNT);
        SetFoldImage(fold, Folded(g));
        Place(fold, 10, pushingTop - 27, 24, 24);
        SetText(text, line);
        Place(text, 34, pushingTop - kHeader, (P() - 2) * pitch - 24, kHeader);
        SetText(count, number);
        Place(count, (P() - 2) * pitch + 10, pushingTop - kHeader, g_result_item_width + pitch, kHeader);
        for (HWND w : {fold, text, count}) Show(w, true);
        return;
    }
    // With no header at or above the view's top among the live rows, the first live row still
    // tells which group the view is in.
    const int g = atTop > 0 ? atTop : m.rows[0].group;
    // Nothing is redrawn while the group stays the same, so a caller that changes the texts must
    // first set pinned_group to -1.
    if (g == m.pinned_group) return;
    char line[128];
    gui_playback_searchresult_group_text(line, g, true);
    gui_playback_searchresult_count_text(number, g);
    SetFoldImage(mg_GetDlgItem(page, RESULT_PIN_FOLD), Folded(g));
    SetText(mg_GetDlgItem(page, RESULT_PIN_TEXT), line);
    SetText(mg_GetDlgItem(page, RESULT_PIN_COUNT), number);
    g_list_header_rect = m.header_rect;
    g_list_header_rect_on = 1;
    for (int id = RESULT_PIN_FOLD; id <= RESULT_PIN_COUNT; id++) Show(mg_GetDlgItem(page, id), true);
    m.pinned_group = g;
    m.pinned = 1;
    hidePushed();
}

// Shows the list from the top, for example after new results. Groups, folds and totals must be set
// already; without a valid grid only the live rows are laid out.
void gui_playback_searchresult_reset_view(HWND page, HWND grid) {
    ResultListModel& m = M();
    gui_playback_searchresult_layout_rows(RESULT_LAYOUT_TOP, 0);
    if (!gui_playback_valid(grid)) return;
    m.view_height = static_cast<int>(mg_SendMessage(grid, SCROLLED_GETVISIBLEHEIGHT, 0, 0));
    SetSizes(page, grid);
    mg_SendMessage(grid, SCROLLED_SETCONTPOS, 0, 0);
    gui_playback_searchresult_place_rows(grid);
    // Forces pin_header to write the header anew, even when the same group number was pinned
    // before.
    m.pinned_group = -1;
    gui_playback_searchresult_pin_header(page, grid);
}
