// The result grid view. Row numbers below are live rows (0 at the top of
// the live window); y values are content coordinates of the scroll window's
// inner container.
#include "app/search/result_grid_view.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>

#include "app/kit/channel_lists.h"
#include "app/kit/message_hints.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_looks.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/kit/value_formats.h"
#include "app/search/search_records.h"
#include "button.h"
#include "container.h"
#include "dc.h"
#include "input_hook.h"
#include "crt_time.h"
#include "message.h"
#include "paint.h"
#include "rect.h"
#include "scrolled_window.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"

namespace {

constexpr int kHeader = RESULT_HEADER_H;

ResultListModel& M() { return g_result_list; }
int P() { return std::max(1, M().items_per_row); }
int R() { return std::clamp(M().rows_in_view, 0, static_cast<int>(RESULT_LIVE_ROWS_MAX)); }
int RowH() { return gui_result_row_height(); }
int Groups() { return static_cast<int>(M().groups.size()); }
const ResultGroupInfo& Group(int g) { return M().groups[static_cast<size_t>(g - 1)]; }
bool Folded(int g) { return gui_result_group_is_folded(g); }

// A control of the page by the kit's look-up; id 0 names none.
HWND PageCtrl(HWND page, int id) { return id ? gui_sheet_ctrl(page, id) : HWND_INVALID; }
HWND Grid(const ResultGridView& v, HWND page) { return PageCtrl(page, v.ids.scroll); }

void Show(HWND w, bool show) {
    if (gui_window_valid(w)) mg_ShowWindow(w, show ? MG_SW_SHOW : MG_SW_HIDE);
}
void Place(HWND w, int x, int y, int width, int height) {
    if (gui_window_valid(w)) mg_MoveWindow(w, x, y, width, height, FALSE);
}
bool Shown(HWND w) { return GetWindowStyle(w) & STYLE_VISIBLE; }
// The header texts are statics, whose new text only asks for a repaint. A
// hidden one takes it without: showing it paints it, and the repaint of a
// transparent one would redraw the page under it for nothing.
void SetText(HWND w, const char* text) {
    if (!gui_window_valid(w)) return;
    if (Shown(w))
        mg_SetWindowText(w, text);
    else
        SetWindowCaption(w, text);
}

// A fold button shows its group's fold state (a hidden one as it shows).
void SetFoldImage(const ResultGridView& v, HWND button, bool folded) {
    if (!gui_window_valid(button)) return;
    Bitmap* b = folded ? v.pictures.fold : v.pictures.unfold;
    SetWindowAdditionalData(button, reinterpret_cast<DWORD_PTR>(b));
    SetWindowStateBitmap(button, b, 0, 1);
    SetWindowStateBitmap(button, b, 0, 2);
    if (Shown(button)) mg_InvalidateRect(button, nullptr, TRUE);
}

// Made hidden: the rows' fill shows what it places. A control made shown
// would be hidden there again, and each hiding repaints the grid under it
// past every control beside it.
void AddToGrid(HWND grid, const char* cls, DWORD style, DWORD exStyle, int id, DWORD_PTR data) {
    CtrlTemplate t{};
    t.class_name = cls;
    t.dwStyle = style & ~STYLE_VISIBLE;
    t.id = id;
    t.caption = "";
    t.dwAddData = data;
    t.dwExStyle = exStyle;
    mg_SendMessage(grid, SCROLLWND_ADDCTRLS, 1, reinterpret_cast<LPARAM>(&t));
}

// The grid's own procedure (its class's), under the one below.
std::atomic<WNDPROC> g_grid_class_proc{nullptr};

// The floating header lies over the grid, which was made first and so is
// asked first where the pointer is: while the header shows, the grid gives
// up its band (as it paints nothing there), so that a press on the floating
// fold button reaches the button and not the tile under it.
LRESULT GridProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const WNDPROC cls = g_grid_class_proc.load();
    if (message == MSG_HITTEST && g_list_header_excl) {
        int x = static_cast<int>(wParam), y = static_cast<int>(lParam);
        mg_ClientToScreen(mg_GetParent(hwnd), &x, &y);
        const Rect& band = g_list_header_rect;
        if (x >= band.left && x < band.right && y >= band.top && y < band.bottom) return HT_TRANSPARENT;
    }
    return cls ? cls(hwnd, message, wParam, lParam) : 0;
}

// The small screen's items and group headers take its small font: a
// file's caption (channel, date, times) then stands on one line under its
// picture, and a record group's caption on one line before its count.
DWORD ItemFont() { return gui_small_screen_font(); }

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
    std::snprintf(out, size, "%s %02d:%02d:%02d", date, t ? t->tm_hour : 0, t ? t->tm_min : 0, t ? t->tm_sec : 0);
}

void GroupText(const ResultGridView& v, char* out, int g, bool pinned) {
    out[0] = 0;
    if (g >= 1 && g <= Groups() && v.group_text) v.group_text(out, Group(g), pinned);
}

// The group's item count text (64 bytes); false when "filenum" is missing.
bool CountText(const ResultGridView& v, char* out, int g) {
    const char* format = gui_res_caption_found(v.section, "filenum");
    if (!format) return false;
    const int count = g >= 1 && g <= Groups() ? Group(g).item_count : 0;
    const std::string text = gui_caption_format(format, {std::to_string(count)}, 64);
    std::snprintf(out, 64, "%s", text.c_str());
    return true;
}

// The scroll bar over the virtual grid. Its positions are the virtual
// grid's pixels while the grid fits the bar's count; a taller grid (some
// 10^11 pixels for two billion items) is mapped onto kBarRange positions:
// a jump (the thumb dragged, the ends) lands in proportion, and a step the
// size of a view or less (a line, a page, the wheel) moves the grid by the
// pixels it moves the content, from the last place a jump anchored.
constexpr int32_t kBarRange = 1 << 30;

int64_t VirtualRange() { return std::max<int64_t>(0, M().content_height - M().view_height); }
bool Mapped() { return VirtualRange() > kBarRange; }

int64_t Proportional(int32_t pos) {
    if (pos <= 0) return 0;
    if (pos >= kBarRange) return VirtualRange();
    return static_cast<int64_t>(static_cast<long double>(pos) * VirtualRange() / kBarRange);
}

void Anchor(int32_t pos, int64_t top) {
    M().scroll_anchor = pos;
    M().scroll_anchor_top = top;
    M().scroll_last = pos;
}

// The virtual top at bar position pos, seen from the anchor.
int64_t VirtualAt(int32_t pos) {
    if (!Mapped()) return pos;
    return std::clamp<int64_t>(M().scroll_anchor_top + (pos - M().scroll_anchor), 0, VirtualRange());
}

// Where the view stands in the virtual grid.
int64_t VirtualY(HWND grid) { return VirtualAt(static_cast<int32_t>(mg_SendMessage(grid, SCROLLED_GETVSCROLLPOS, 0, 0))); }

// Sets the vertical virtual position: 0 is written as -1, which the scroll
// window takes as 0 (a 0 would leave the position as it was).
void SetVirtualY(HWND grid, int64_t y) {
    const int32_t pos = Mapped() ? static_cast<int32_t>(static_cast<long double>(y) * kBarRange / VirtualRange())
                                 : static_cast<int32_t>(y);
    Anchor(pos, y);
    mg_SendMessage(grid, SCROLLED_SETSCROLLPOS, 0, pos > 0 ? pos : -1);
}

int GridWidth(HWND page) {
    Rect client{};
    mg_GetClientRect(page, &client);
    return client.right - 30;
}

void SetSizes(HWND page, HWND grid) {
    const int w = GridWidth(page);
    const int64_t view = Mapped() ? int64_t{kBarRange} + M().view_height : M().content_height;
    mg_SendMessage(grid, SCROLLED_SETVIEWSIZE, static_cast<WPARAM>(w), static_cast<LPARAM>(view));
    mg_SendMessage(grid, SCROLLED_SETCONTSIZE, static_cast<WPARAM>(w), (RowH() + kHeader) * M().live_rows);
}

// A group's header: its text from the fold button to the count, which
// takes the last two columns. Where a row holds two items (the small
// screen) the count takes the last item's right half, so that a record
// group's caption (its camera, start and end) keeps one line before it.
bool TwoColumns() { return P() <= 2; }
int CountWidth(int pitch) { return TwoColumns() ? g_result_item_width / 2 : g_result_item_width + pitch; }
int CountLeft(int pitch) {
    return TwoColumns() ? 10 + (P() - 1) * pitch + g_result_item_width - CountWidth(pitch) : (P() - 2) * pitch + 10;
}
int TextWidth(int pitch) { return std::max(0, TwoColumns() ? CountLeft(pitch) - 34 : (P() - 2) * pitch - 24); }

// The live rows' bottom less the view: where the view stands at the end.
int BottomY() { return RowH() * M().live_rows + kHeader * gui_result_live_headers(&M()) - M().view_height; }

void FillRows(const ResultGridView& v, HWND grid, int from) {
    const int pitch = M().item_pitch;
    for (int k = from; k < R(); k++) {
        const int y = gui_result_live_top(&M(), k);
        const bool header = k < M().live_rows && M().rows[k].header;
        const HWND fold = gui_result_grid_ctrl(grid, v.ids.row_fold + k);
        const HWND text = gui_result_grid_ctrl(grid, v.ids.row_text + 2 * k);
        const HWND count = gui_result_grid_ctrl(grid, v.ids.row_text + 2 * k + 1);
        if (header) {
            const int g = M().rows[k].group;
            char line[128], number[64] = "";
            SetFoldImage(v, fold, Folded(g));
            Place(fold, 10, y + 3, 24, 24);
            Show(fold, true);
            GroupText(v, line, g, false);
            SetText(text, line);
            Place(text, 34, y, TextWidth(pitch), kHeader);
            Show(text, true);
            CountText(v, number, g);
            SetText(count, number);
            Place(count, CountLeft(pitch), y, CountWidth(pitch), kHeader);
            Show(count, true);
        } else {
            Show(fold, false);
            Show(text, false);
            Show(count, false);
        }
        for (int i = 0; i < P(); i++) gui_result_grid_fill_item(v, grid, k, i, y);
    }
    M().live_height = RowH() * M().live_rows + kHeader * gui_result_live_headers(&M());
    mg_SendMessage(grid, SCROLLED_SETMAXHEIGHT, 0, M().live_height);
}

void SetItemPictures(const ResultGridView& v, HWND button, Bitmap* picture) {
    SetWindowSelectionImage(button, v.pictures.item_selected);
    SetWindowAdditionalData(button, reinterpret_cast<DWORD_PTR>(v.pictures.item_normal));
    SetWindowStateBitmap(button, picture, reinterpret_cast<uintptr_t>(v.pictures.item_normal), 1);
    SetWindowStateBitmap(button, picture, reinterpret_cast<uintptr_t>(v.pictures.item_hover), 2);
}

// A fold or a refill lays the rows out anew, which is no scroll of what the
// screen shows. While it lasts the grid's moves copy no pixels, and a copy
// that a scroll step left pending is given up: a copied rectangle is kept
// out of the erase until it has been painted, and after a relayout it holds
// rows that are gone (a folded group's tiles stayed in the gaps between the
// new tiles and below the last row).
class Relayout {
public:
    explicit Relayout(HWND grid) : grid_(grid) {
        g_fastscroll_state = Rect{};
        added_ = gui_window_valid(grid) && !(GetWindowStyle(grid) & SCROLLED_NOPIXELMOVE);
        if (added_) IncludeWindowStyle(grid, SCROLLED_NOPIXELMOVE);
    }
    ~Relayout() {
        if (added_ && gui_window_valid(grid_)) ExcludeWindowStyle(grid_, SCROLLED_NOPIXELMOVE);
    }
    Relayout(const Relayout&) = delete;
    Relayout& operator=(const Relayout&) = delete;

private:
    HWND grid_;
    bool added_ = false;
};

// The jump-or-bottom step after group g folded or unfolded from a header:
// its header comes to the top of the view, or the grid's end to the bottom.
void JumpToGroup(const ResultGridView& v, HWND page, HWND grid, int g) {
    const int64_t before = M().group_top[static_cast<size_t>(g - 1)];
    const int64_t after = M().content_height - before;
    if (after < M().view_height) {
        gui_result_layout(&M(), RESULT_LAYOUT_BOTTOM, 0);
        SetSizes(page, grid);
        mg_SendMessage(grid, SCROLLED_SETCONTPOS, 0, BottomY());
        SetVirtualY(grid, M().content_height - M().view_height);
    } else {
        const int64_t y = gui_result_layout(&M(), RESULT_LAYOUT_AT, before);
        SetSizes(page, grid);
        mg_SendMessage(grid, SCROLLED_SETCONTPOS, 0, static_cast<LPARAM>(before - y));
        SetVirtualY(grid, before);
    }
    FillRows(v, grid, 0);
}

}  // namespace

void gui_result_file_group_text(char* out, const ResultGroupInfo& info, bool pinned) {
    out[0] = 0;
    if (info.kind == 0) {
        char start[48], end[48];
        StampText(start, sizeof start, info.start);
        StampText(end, sizeof end, info.end);
        std::snprintf(out, 128, "D%d %s~%s", info.channel, start, end);
    } else if (info.kind == 1 || !pinned) {
        DateText(out, info.start);
    }
}

HWND gui_result_grid_ctrl(HWND grid, int id) {
    if (!gui_window_valid(grid)) return HWND_INVALID;
    const HWND w = static_cast<HWND>(mg_SendMessage(grid, SCROLLWND_GETCTRL, static_cast<WPARAM>(id), 0));
    return w ? w : HWND_INVALID;
}

void gui_result_grid_create(const ResultGridView& v, HWND page, HWND grid) {
    const auto unfold = reinterpret_cast<DWORD_PTR>(v.pictures.unfold);
    if (gui_window_valid(grid)) {
        if (const WNDPROC cls = GetWindowCallbackProc(grid); cls && cls != GridProc) {
            g_grid_class_proc = cls;
            SetWindowCallbackProc(grid, GridProc);
        }
        AddToGrid(grid, "containerbts", ST_TILE_PLAIN, EX_IN_GRID, v.ids.push_fold, unfold);
        AddToGrid(grid, "static", ST_HEADER_TEXT, EX_IN_GRID | ItemFont(), v.ids.push_fold + 1, 0);
        AddToGrid(grid, "static", ST_HEADER_COUNT, EX_IN_GRID | ItemFont(), v.ids.push_fold + 2, 0);
        for (int n = 0; n < R(); n++) {
            AddToGrid(grid, "containerbts", ST_TILE_PLAIN, EX_IN_GRID, v.ids.row_fold + n, unfold);
            AddToGrid(grid, "static", ST_HEADER_TEXT, EX_IN_GRID | ItemFont(), v.ids.row_text + 2 * n, 0);
            AddToGrid(grid, "static", ST_HEADER_COUNT, EX_IN_GRID | ItemFont(), v.ids.row_text + 2 * n + 1, 0);
            for (int i = 0; i < P(); i++)
                AddToGrid(grid, "containerbts", ST_TILE_PLAIN, EX_GRID_ITEM | ItemFont(), v.ids.item + n * P() + i,
                          reinterpret_cast<DWORD_PTR>(v.pictures.item_normal));
        }
        const int texts[] = {v.ids.push_fold + 1, v.ids.push_fold + 2};
        for (int id : texts) SetWindowBkColor(gui_result_grid_ctrl(grid, id), gui_look_pixel(COLOR_PAGE));
        for (int n = 0; n < R(); n++)
            for (int id : {v.ids.row_text + 2 * n, v.ids.row_text + 2 * n + 1})
                SetWindowBkColor(gui_result_grid_ctrl(grid, id), gui_look_pixel(COLOR_PAGE));
    }
    int x, y;
    if (!gui_res_rect(v.section, "scroll_info", &x, &y, nullptr, nullptr)) return;
    const int pitch = M().item_pitch;
    const SheetKey key{v.section, "scroll_info", PLACE_KEY};
    const SheetCtrl rows[] = {
        gui_field(key, v.ids.pin_fold, "button", ST_PICTURE_TEXT_BUTTON_HIDDEN, EX_NONE),
        gui_field(key, v.ids.pin_fold + 1, "static", ST_HEADER_TEXT_HIDDEN, EX_TRANSPARENT),
        gui_field(key, v.ids.pin_fold + 2, "static", ST_HEADER_COUNT_HIDDEN, EX_TRANSPARENT),
    };
    const Rect places[] = {
        {x + 10, y + 3, x + 34, y + 27},
        {x + 34, y, x + 34 + TextWidth(pitch), y + kHeader},
        {x + CountLeft(pitch), y, x + CountLeft(pitch) + CountWidth(pitch), y + kHeader},
    };
    for (int i = 0; i < 3; i++) {
        const HWND w = gui_sheet_create_row(page, rows[i], nullptr);
        if (i > 0) gui_use_small_screen_font(w);
        const Rect& r = places[i];
        Place(w, r.left, r.top, r.right - r.left, r.bottom - r.top);
    }
    SetFoldImage(v, PageCtrl(page, v.ids.pin_fold), false);
}

void gui_result_grid_header_rect(const ResultGridView& v, HWND page, const char* title) {
    ResultListModel& m = M();
    int x, y, h;
    if (!gui_res_rect(v.section, title, &x, &y, nullptr, &h)) return;
    int left = x + 10, top = y;
    mg_ClientToScreen(page, &left, &top);
    m.header_rect = Rect{left, top, left + (P() - 1) * m.item_pitch + g_result_item_width, top + h};
    m.pinned_group = -1;
    m.pinned = 0;
}

void gui_result_grid_fill_rows(const ResultGridView& v, HWND grid) { FillRows(v, grid, 0); }
void gui_result_grid_fill_rows_from(const ResultGridView& v, HWND grid, int n) { FillRows(v, grid, std::max(0, n)); }

void gui_result_grid_fill_item(const ResultGridView& v, HWND grid, int k, int i, int y) {
    const HWND button = gui_result_grid_ctrl(grid, v.ids.item + k * P() + i);
    if (!gui_window_valid(button)) return;
    const ResultLiveRow* row = k < M().live_rows ? &M().rows[k] : nullptr;
    if (!row || row->group < 1 || row->group > Groups() || i >= row->item_count ||
        int64_t{row->first_item} + i >= int64_t{Group(row->group).first_item} + Group(row->group).item_count) {
        Show(button, false);
        return;
    }
    const int32_t item = row->first_item + i;
    // A tile that stays where it is shows its new item without being hidden
    // first: hiding it would repaint the grid under it and every tile beside.
    // One with the focus is hidden still, which takes the focus from it.
    const Rect place{10 + i * M().item_pitch, y + 5 + (row->header ? kHeader : 0), 0, 0};
    Rect was{};
    mg_GetWindowRect(button, &was);
    const bool stays = (GetWindowStyle(button) & STYLE_VISIBLE) && GetFocusChild(mg_GetParent(button)) != button &&
                       was.left == place.left && was.top == place.top && was.right - was.left == g_result_item_width &&
                       was.bottom - was.top == g_result_pic_height + 64;
    if (!stays) Show(button, false);
    FileResultEntry entry{};
    gui_result_get_entry(item, &entry);
    char caption[64];
    const bool record = gui_filemanage_file_time_text(caption, &entry) != 0;
    mg_SetWindowText(button, caption);
    mg_SendMessage(button, BUTTON_SETSTATE, record ? 1 : 0, 0x80);
    mg_SendMessage(button, BUTTON_SETSTATE, 0, 0x6000);
    const int lock = v.show_locks && *v.show_locks == 1 ? gui_filemanage_file_lock_state(&entry) : 0;
    if (lock) mg_SendMessage(button, BUTTON_SETSTATE, 1, lock);
    Bitmap* picture = nullptr;
    if (gui_result_find_item(&M(), item, &picture) != 0 || !picture) picture = v.pictures.unloaded;
    SetItemPictures(v, button, picture);
    mg_SendMessage(button, BUTTON_SETCHECK, g_result_checks.get(item) ? 0x40 : 0, 0);
    if (stays) {
        mg_InvalidateRect(button, nullptr, TRUE);
        return;
    }
    Place(button, place.left, place.top, g_result_item_width, g_result_pic_height + 64);
    Show(button, true);
}

LRESULT gui_result_grid_on_scroll(const ResultGridView& v, WPARAM wParam, HWND page, LPARAM lParam) {
    const int code = gui_cmd_code(wParam);
    const HWND grid = Grid(v, page);
    LRESULT answer = 0;
    if (code == SCROLLED_STEP_INSIDE) {
        M().scroll_last = static_cast<int32_t>(mg_SendMessage(grid, SCROLLED_GETVSCROLLPOS, 0, 0));
    } else if (code == SCROLLED_STEP_REBASE) {
        // The bar's new position; the answer is the position at which the
        // live rows' top stands, so that the view lies as far into them as
        // the virtual position lies below their top.
        const auto pos = static_cast<int32_t>(lParam);
        const bool jump = Mapped() && std::abs(static_cast<int64_t>(pos) - M().scroll_last) > M().view_height;
        const int64_t at = jump ? Proportional(pos) : VirtualAt(pos);
        Anchor(pos, at);
        const int64_t y = gui_result_layout(&M(), RESULT_LAYOUT_AT, at);
        answer = static_cast<LRESULT>(pos - (at - y));
        FillRows(v, grid, 0);
    } else {
        const bool end = code == SCROLLED_STEP_AT_END;
        Anchor(end ? static_cast<int32_t>(std::min<int64_t>(VirtualRange(), kBarRange)) : 0, end ? VirtualRange() : 0);
        gui_result_layout(&M(), code, 0);
        FillRows(v, grid, 0);
    }
    if (code != SCROLLED_STEP_REBASE) gui_result_grid_update_header(v, page, grid);
    return answer;
}

void gui_result_grid_on_picture(const ResultGridView& v, int32_t item, HWND page) {
    const ResultListModel& m = M();
    int row = -1;
    for (int k = std::min(m.live_rows, R()) - 1; k >= 0; k--)
        if (m.rows[k].first_item <= item) {
            row = k;
            break;
        }
    Bitmap* picture = nullptr;
    if (row < 0 || gui_result_find_item(&g_result_list, item, &picture) != 0 || !picture) return;
    const int slot = item - m.rows[row].first_item;
    if (slot < 0 || slot >= P()) return;
    const HWND button = gui_result_grid_ctrl(Grid(v, page), v.ids.item + row * P() + slot);
    if (!gui_window_valid(button)) return;
    SetItemPictures(v, button, picture);
    mg_InvalidateRect(button, nullptr, FALSE);
}

void gui_result_grid_fold_row(const ResultGridView& v, HWND page, int n) {
    const HWND grid = Grid(v, page);
    if (n < 0 || n >= M().live_rows || !gui_window_valid(grid)) return;
    const Relayout relayout(grid);
    const int64_t pos = VirtualY(grid);
    const int g = M().rows[n].group;
    const bool allFolded = g_result_all_folded;
    gui_result_toggle_group(&M(), g);
    if (allFolded && !g_result_all_folded) SetFoldImage(v, PageCtrl(page, v.ids.fold_all), false);
    SetFoldImage(v, gui_result_grid_ctrl(grid, v.ids.row_fold + n), Folded(g));
    if (g == M().pinned_group) SetFoldImage(v, PageCtrl(page, v.ids.pin_fold), Folded(g));
    if (M().content_height < M().view_height + pos) {
        gui_result_layout(&M(), RESULT_LAYOUT_BOTTOM, 0);
        SetSizes(page, grid);
        mg_SendMessage(grid, SCROLLED_SETCONTPOS, 0, BottomY());
        FillRows(v, grid, 0);
    } else {
        gui_result_relayout_from(&M(), n);
        SetSizes(page, grid);
        FillRows(v, grid, n);
    }
    // The rows laid out again repaint the grid under the floating header,
    // whose transparent texts would be lost: they are set and drawn again.
    M().pinned_group = -1;
    gui_result_grid_update_header(v, page, grid);
}

void gui_result_grid_fold_header(const ResultGridView& v, HWND page, WPARAM wParam) {
    const HWND grid = Grid(v, page);
    if (!gui_window_valid(grid)) return;
    const Relayout relayout(grid);
    int g = M().pinned_group;
    if (gui_cmd_id(wParam) == v.ids.push_fold) {
        for (int id = v.ids.push_fold; id <= v.ids.push_fold + 2; id++) Show(gui_result_grid_ctrl(grid, id), false);
        // The group before the first live header well below the view's top:
        // the one whose copy was being pushed away.
        const int c = static_cast<int>(mg_SendMessage(grid, SCROLLED_GETCONTY, 0, 0));
        int first = -1, below = -1;
        for (int k = 0; k < M().live_rows; k++) {
            if (!M().rows[k].header) continue;
            if (first < 0) first = M().rows[k].group;
            if (gui_result_live_top(&M(), k) - c >= kHeader) {
                below = M().rows[k].group;
                break;
            }
        }
        const int incoming = below > 0 ? below : first;
        g = std::max(1, incoming - 1);
    }
    if (g >= 1 && g <= Groups()) {
        const bool allFolded = g_result_all_folded;
        gui_result_toggle_group(&M(), g);
        if (allFolded && !g_result_all_folded) SetFoldImage(v, PageCtrl(page, v.ids.fold_all), false);
        SetFoldImage(v, PageCtrl(page, v.ids.pin_fold), Folded(g));
        JumpToGroup(v, page, grid, g);
    }
    // As after a row's fold: the floating header's texts are set and drawn
    // again over the grid repainted under them.
    M().pinned_group = -1;
    gui_result_grid_update_header(v, page, grid);
}

void gui_result_grid_fold_all(const ResultGridView& v, HWND page) {
    const HWND grid = Grid(v, page);
    g_result_all_folded = !g_result_all_folded;
    SetFoldImage(v, PageCtrl(page, v.ids.fold_all), g_result_all_folded);
    SetFoldImage(v, PageCtrl(page, v.ids.pin_fold), g_result_all_folded);
    std::fill(g_result_group_folded.begin(), g_result_group_folded.end(), g_result_all_folded);
    gui_result_recount(&M());
    gui_result_free_pictures(&M());
    gui_result_layout(&M(), RESULT_LAYOUT_TOP, 0);
    if (!gui_window_valid(grid)) return;
    const Relayout relayout(grid);
    SetSizes(page, grid);
    mg_SendMessage(grid, SCROLLED_SETCONTPOS, 0, 0);
    SetVirtualY(grid, 0);
    FillRows(v, grid, 0);
    M().pinned_group = -1;
    gui_result_grid_update_header(v, page, grid);
}

void gui_result_grid_check_all(const ResultGridView& v, HWND page, bool on) {
    g_result_checks.fill(on);
    const HWND grid = Grid(v, page);
    for (int id = v.ids.item; id < v.ids.item + P() * R(); id++) {
        const HWND w = gui_result_grid_ctrl(grid, id);
        if (gui_window_valid(w)) mg_SendMessage(w, BUTTON_SETCHECK, on ? 0x40 : 0, 0);
    }
}

int32_t gui_result_grid_item_of(const ResultGridView& v, int id) {
    const int slot = id - v.ids.item;
    const int row = slot / P();
    if (slot < 0 || row >= RESULT_LIVE_ROWS_MAX) return 0;
    if (slot % P() >= M().rows[row].item_count) return 0;
    return M().rows[row].first_item + slot % P();
}

void gui_result_grid_take_tick(const ResultGridView& v, HWND page, int id) {
    const int32_t item = gui_result_grid_item_of(v, id);
    if (item < 1 || item > g_result_checks.size()) return;
    // The item's tick (state 0x40) as its button in the grid shows it now.
    const bool checked = gui_ctrl_check_state(page, id) == 0x40;
    g_result_checks.set(item, checked);
    if (!checked && v.ids.check_all) gui_ctrl_set_check(page, v.ids.check_all, false);
}

void gui_result_grid_update_header(const ResultGridView& v, HWND page, HWND grid) {
    ResultListModel& m = M();
    auto hideFloating = [&] {
        g_list_header_excl = 0;
        for (int id = v.ids.pin_fold; id <= v.ids.pin_fold + 2; id++) Show(PageCtrl(page, id), false);
        m.pinned_group = -1;
        m.pinned = 0;
    };
    auto hidePushed = [&] {
        for (int id = v.ids.push_fold; id <= v.ids.push_fold + 2; id++) Show(gui_result_grid_ctrl(grid, id), false);
    };
    char number[64] = "";
    const bool counted = CountText(v, number, 1);
    if (Groups() == 0 || !counted) {
        if (m.pinned) hideFloating();
        hidePushed();
        return;
    }
    const int c = static_cast<int>(mg_SendMessage(grid, SCROLLED_GETCONTY, 0, 0));
    int pushing = -1, pushingTop = 0, atTop = -1;
    for (int k = 0; k < m.live_rows; k++) {
        if (!m.rows[k].header) continue;
        const int top = gui_result_live_top(&m, k);
        if (top - c >= 1 && top - c <= kHeader - 1) pushing = m.rows[k].group, pushingTop = top;
        if (top - c <= kHeader - 1) atTop = m.rows[k].group;
    }
    const int pitch = m.item_pitch;
    if (pushing > 0) {
        if (!m.pinned) return;
        hideFloating();
        const int g = pushing < 2 ? 1 : pushing - 1;
        char line[128];
        GroupText(v, line, g, false);
        CountText(v, number, g);
        const HWND fold = gui_result_grid_ctrl(grid, v.ids.push_fold);
        const HWND text = gui_result_grid_ctrl(grid, v.ids.push_fold + 1);
        const HWND count = gui_result_grid_ctrl(grid, v.ids.push_fold + 2);
        SetFoldImage(v, fold, Folded(g));
        Place(fold, 10, pushingTop - 27, 24, 24);
        SetText(text, line);
        Place(text, 34, pushingTop - kHeader, TextWidth(pitch), kHeader);
        SetText(count, number);
        Place(count, CountLeft(pitch), pushingTop - kHeader, CountWidth(pitch), kHeader);
        for (HWND w : {fold, text, count}) Show(w, true);
        return;
    }
    const int g = atTop > 0 ? atTop : m.rows[0].group;
    if (g == m.pinned_group) return;
    char line[128];
    GroupText(v, line, g, true);
    CountText(v, number, g);
    SetFoldImage(v, PageCtrl(page, v.ids.pin_fold), Folded(g));
    SetText(PageCtrl(page, v.ids.pin_fold + 1), line);
    SetText(PageCtrl(page, v.ids.pin_fold + 2), number);
    g_list_header_rect = m.header_rect;
    g_list_header_excl = 1;
    for (int id = v.ids.pin_fold; id <= v.ids.pin_fold + 2; id++) Show(PageCtrl(page, id), true);
    m.pinned_group = g;
    m.pinned = 1;
    hidePushed();
}

void gui_result_grid_reset_view(const ResultGridView& v, HWND page, HWND grid) {
    ResultListModel& m = M();
    gui_result_layout(&m, RESULT_LAYOUT_TOP, 0);
    if (!gui_window_valid(grid)) return;
    const Relayout relayout(grid);
    m.view_height = static_cast<int>(mg_SendMessage(grid, SCROLLED_GETVISIBLEHEIGHT, 0, 0));
    SetSizes(page, grid);
    mg_SendMessage(grid, SCROLLED_SETCONTPOS, 0, 0);
    SetVirtualY(grid, 0);
    FillRows(v, grid, 0);
    m.pinned_group = -1;
    gui_result_grid_update_header(v, page, grid);
}

void gui_result_grid_hide(const ResultGridView& v, HWND page) {
    ResultListModel& m = M();
    g_list_header_excl = 0;
    for (int id = v.ids.pin_fold; id <= v.ids.pin_fold + 2; id++) Show(PageCtrl(page, id), false);
    m.pinned = 0;
    m.page = HWND_INVALID;
    m.pinned_group = -1;
}

void gui_result_grid_exclude(HWND page, HWND grid, HDC hdc) {
    if (!gui_window_valid(grid) || !(GetWindowStyle(grid) & STYLE_VISIBLE) || mg_GetParent(grid) != page) return;
    Rect r{};
    mg_GetWindowRect(grid, &r);
    mg_ExcludeClipRect(hdc, &r);
}

LRESULT gui_result_grid_container_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != MSG_ERASEBKGND || wParam) return gui_default_container_proc(hwnd, message, wParam, lParam);
    // Out of sight its own DC draws nothing: no DC and no tiles to leave out.
    if (!mg_IsWindowVisible(hwnd)) return 0;
    const HDC hdc = GetClientDC(hwnd);
    if (!hdc) return gui_default_container_proc(hwnd, message, wParam, lParam);
    // The erase fills the part asked for only: tiles outside it need not be
    // left out (the grid holds rows beyond the view), and the region they
    // are taken from is the smaller for being cut to it first.
    const auto* part = reinterpret_cast<const Rect*>(lParam);
    if (part) ClipRectIntersect(hdc, part);
    for (HWND c = GetNextChild(hwnd, 0); c && c != HWND_INVALID; c = GetNextChild(hwnd, c)) {
        Rect r{};
        if ((GetWindowExStyle(c) & EX_GRID_ITEM) == EX_GRID_ITEM && (GetWindowStyle(c) & STYLE_VISIBLE) &&
            mg_GetWindowRect(c, &r) && (!part || DoesIntersect(&r, part)))
            mg_ExcludeClipRect(hdc, &r);
    }
    const LRESULT result = gui_default_container_proc(hwnd, message, reinterpret_cast<WPARAM>(hdc), lParam);
    mg_ReleaseDC(hdc);
    return result;
}
