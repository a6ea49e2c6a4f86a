// The schedule tab: the week's cells, their painting and the pointer's
// drawing, moving and resizing of segments.
#include "app/widgets/schedule_tab.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "app/kit/draw_helpers.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/widgets/copy_week_dialog.h"
#include "app/widgets/layout_keys.h"
#include "app/widgets/schedule_edit_dialog.h"
#include "bitmap.h"
#include "button.h"
#include "cursor.h"
#include "dc.h"
#include "font.h"
#include "gal.h"
#include "memdc.h"
#include "message.h"
#include "message_numbers.h"
#include "outputs.h"
#include "page_proc.h"
#include "paint.h"
#include "resource.h"
#include "text.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"

ScheduleTabCell g_scheduletab_cells[SCHEDULE_ROWS][SCHEDULE_SEGMENTS];
Rect g_scheduletab_rows[SCHEDULE_ROWS];
uint32_t g_scheduletab_sel_row, g_scheduletab_sel_seg;
int32_t g_scheduletab_drag;
int32_t g_scheduletab_anchor_x, g_scheduletab_anchor_y;
int32_t g_scheduletab_mode = 1;
int32_t g_scheduletab_newtype;

namespace {

using K = layout::scheduletab;

// The buttons' faces, read as the tab is made.
enum { kCopyDay, kCopyDayHover, kDel, kDelHover, kDelAll, kDelAllHover };
const SheetPicture kPictureKeys[] = {K::copyday_bmp, K::copyday_hov_bmp, K::del_bmp,
                                     K::del_hov_bmp, K::delall_bmp,      K::delall_hov_bmp};
Bitmap g_pictures[6];

// The grid (1152x388, 1.8 MB decoded) and the selection's edge are drawn by
// the tab's own paint only: they are looked up there, so that they are
// decoded when a schedule is first shown rather than when the pages that
// hold one are made at start-up. The resource table keeps the small edge
// once read, so later paints only find it.
Bitmap PaintPicture(const SheetPicture& key) {
    Bitmap picture{};
    GetResBitmap(key.section, key.name, &picture);
    return picture;
}

// The grid's pixels are wholly opaque or wholly clear and its rows repeat
// (the scale's ticks, the bands), so it is drawn as the few dozen boxes of
// one colour that make it up: the picture's file is read row by row once,
// at the first paint, to find them, and none of it is kept, so that no show
// decodes the whole picture (1.8 MB of fresh pixels) nor blends it pixel by
// pixel. A grid that does not split so (a pixel partly clear, too many
// boxes) is held by each tab from its first paint while shown until it is
// hidden or ends, and freed when no tab holds it: the pages that hold a
// schedule are seldom open, and it is the largest picture they draw.
struct GridBox {
    int x, y, w, h;
    uint8_t r, g, b;
};
struct GridPlan {
    bool boxes = false;  // the picture splits into `parts`
    int width = 0;
    std::vector<GridBox> parts;
};
constexpr size_t kMaxGridBoxes = 4096;

std::mutex g_grid_lock;
std::shared_ptr<const GridPlan> g_grid_plan;  // null: not read yet
std::vector<std::pair<HWND, Bitmap>> g_grid_holders;

// The opaque runs of the rows as they come, top down, as boxes; a row that
// repeats the row above adds to the height of that row's boxes. Fails when a
// pixel is neither opaque nor clear, the rows come out of order, or the
// boxes would be too many to be worth it.
struct GridSplit {
    std::vector<GridBox>* boxes = nullptr;
    std::vector<uint8_t> above;  // the last row's pixels
    size_t bandFirst = 0;        // the first box of the last row's band
    int next = 0;                // the row expected next
    int width = 0;
    bool failed = false;
};

void SplitRow(void* context, const Bitmap* row, int y) {
    auto* split = static_cast<GridSplit*>(context);
    if (split->failed) return;
    const GalPixelFormat* alpha = row->bmAlphaPixelFormat;
    if (y != split->next || !row->bmBits || !alpha || !(row->bmType & BMP_TYPE_ALPHA) ||
        (row->bmType & BMP_TYPE_COLORKEY) || row->bmBytesPerPixel != 4) {
        split->failed = true;
        return;
    }
    split->next++;
    const int w = static_cast<int>(row->bmWidth);
    const size_t bytes = size_t(w) * 4;
    split->width = w;
    if (y > 0 && std::memcmp(split->above.data(), row->bmBits, bytes) == 0) {
        for (size_t i = split->bandFirst; i < split->boxes->size(); i++) (*split->boxes)[i].h++;
        return;
    }
    split->above.assign(row->bmBits, row->bmBits + bytes);
    split->bandFirst = split->boxes->size();
    const auto* px = reinterpret_cast<const uint32_t*>(row->bmBits);
    for (int x = 0; x < w;) {
        int n = 1;
        while (x + n < w && px[x + n] == px[x]) n++;
        uint8_t r, g, b, a;
        GalPixel2RGBA(alpha, px[x], &r, &g, &b, &a);
        // Pure magenta is the screen's transparent colour: no brush makes it.
        if ((a != 0 && a != 255) || (a == 255 && r == 255 && g == 0 && b == 255)) {
            split->failed = true;
            return;
        }
        if (a == 255) split->boxes->push_back(GridBox{x, y, n, 1, r, g, b});
        if (split->boxes->size() > kMaxGridBoxes) {
            split->failed = true;
            return;
        }
        x += n;
    }
}

// The grid's boxes, read from the picture's file at the first call.
std::shared_ptr<const GridPlan> Plan() {
    std::lock_guard<std::mutex> lock(g_grid_lock);
    if (g_grid_plan) return g_grid_plan;
    auto plan = std::make_shared<GridPlan>();
    GridSplit split;
    split.boxes = &plan->parts;
    plan->boxes = ScanResBitmapRows(K::schedule_bmp.section, K::schedule_bmp.name, SplitRow, &split) &&
                  !split.failed;
    plan->width = split.width;
    if (!plan->boxes) plan->parts.clear();  // drawn from the held picture
    plan->parts.shrink_to_fit();
    g_grid_plan = plan;
    return plan;
}

// A tab made afresh (the resources may have been read again for another
// screen) reads the grid again.
void ForgetPlan() {
    std::lock_guard<std::mutex> lock(g_grid_lock);
    g_grid_plan.reset();
}

// The grid is read once the window is up, not at the first paint of a tab.
void ReadPlanAhead() { Plan(); }

Bitmap HeldGrid(HWND page) {
    std::lock_guard<std::mutex> lock(g_grid_lock);
    for (const auto& [tab, grid] : g_grid_holders)
        if (tab == page) return grid;
    Bitmap grid{};
    if (!HoldResBitmap(K::schedule_bmp.section, K::schedule_bmp.name, &grid)) return grid;
    g_grid_holders.emplace_back(page, grid);
    return grid;
}

void DropGrid(HWND page) {
    std::lock_guard<std::mutex> lock(g_grid_lock);
    for (auto it = g_grid_holders.begin(); it != g_grid_holders.end(); ++it) {
        if (it->first != page) continue;
        g_grid_holders.erase(it);
        ReleaseResBitmap(K::schedule_bmp.section, K::schedule_bmp.name);
        return;
    }
}

// The grid at x, y; its width (0: none).
int PaintGrid(HWND page, HDC hdc, int x, int y) {
    const std::shared_ptr<const GridPlan> plan = Plan();
    if (plan && plan->boxes) {
        for (const GridBox& box : plan->parts) {
            SetBrushColor(hdc, RGB2Pixel(hdc, box.r, box.g, box.b));
            FillBox(hdc, x + box.x, y + box.y, box.w, box.h);
        }
        return plan->width;
    }
    const Bitmap grid = HeldGrid(page);
    FillBoxWithBitmapEx(hdc, x, y, 0, 0, &grid, 0);
    return static_cast<int>(grid.bmWidth);
}

constexpr int kEdge = 2;          // pixels round an edge that take it
constexpr int kCopyReach = 66;    // the copy button shows this far right of a row
constexpr int kCursorArrow = 0, kCursorResize = 7;

constexpr SheetFaces kCopyFaces{kCopyDay, kCopyDayHover, kCopyDay};
constexpr SheetFaces kDelFaces{kDel, kDelHover, kDel};
constexpr SheetFaces kDelAllFaces{kDelAll, kDelAllHover, kDelAll};

const SheetCtrl kRows[] = {
    {K::scheduletip, SCHEDULETAB_TIP, "static", ST_TIP_HIDDEN_CENTRED, EX_NONE},
    {K::rect_mon, SCHEDULETAB_DAY_LABEL + 0, "static", ST_DAY_LABEL, EXSTYLE_TRANSPARENT},
    {K::copyday1, SCHEDULETAB_COPY + 0, "button", ST_SWITCH_BUTTON_HIDDEN, EX_NONE, LOOK_PLAIN, kCopyFaces, {}, -1, true},
    {K::rect_tue, SCHEDULETAB_DAY_LABEL + 1, "static", ST_DAY_LABEL, EXSTYLE_TRANSPARENT},
    {K::copyday2, SCHEDULETAB_COPY + 1, "button", ST_SWITCH_BUTTON_HIDDEN, EX_NONE, LOOK_PLAIN, kCopyFaces, {}, -1, true},
    {K::rect_wed, SCHEDULETAB_DAY_LABEL + 2, "static", ST_DAY_LABEL, EXSTYLE_TRANSPARENT},
    {K::copyday3, SCHEDULETAB_COPY + 2, "button", ST_SWITCH_BUTTON_HIDDEN, EX_NONE, LOOK_PLAIN, kCopyFaces, {}, -1, true},
    {K::rect_thu, SCHEDULETAB_DAY_LABEL + 3, "static", ST_DAY_LABEL, EXSTYLE_TRANSPARENT},
    {K::copyday4, SCHEDULETAB_COPY + 3, "button", ST_SWITCH_BUTTON_HIDDEN, EX_NONE, LOOK_PLAIN, kCopyFaces, {}, -1, true},
    {K::rect_fri, SCHEDULETAB_DAY_LABEL + 4, "static", ST_DAY_LABEL, EXSTYLE_TRANSPARENT},
    {K::copyday5, SCHEDULETAB_COPY + 4, "button", ST_SWITCH_BUTTON_HIDDEN, EX_NONE, LOOK_PLAIN, kCopyFaces, {}, -1, true},
    {K::rect_sat, SCHEDULETAB_DAY_LABEL + 5, "static", ST_DAY_LABEL, EXSTYLE_TRANSPARENT},
    {K::copyday6, SCHEDULETAB_COPY + 5, "button", ST_SWITCH_BUTTON_HIDDEN, EX_NONE, LOOK_PLAIN, kCopyFaces, {}, -1, true},
    {K::rect_sun, SCHEDULETAB_DAY_LABEL + 6, "static", ST_DAY_LABEL, EXSTYLE_TRANSPARENT},
    {K::copyday7, SCHEDULETAB_COPY + 6, "button", ST_SWITCH_BUTTON_HIDDEN, EX_NONE, LOOK_PLAIN, kCopyFaces, {}, -1, true},
    {K::rect_hol, SCHEDULETAB_DAY_LABEL + 7, "static", ST_DAY_LABEL, EXSTYLE_TRANSPARENT},
    {K::copyday8, SCHEDULETAB_COPY + 7, "button", ST_SWITCH_BUTTON_HIDDEN, EX_NONE, LOOK_PLAIN, kCopyFaces, {}, -1, true},
    {K::delete_, SCHEDULETAB_DELETE, "button", ST_PICTURE_TOOL, EX_NONE, LOOK_PLAIN, kDelFaces, {}, -1, true},
    {K::delete_all, SCHEDULETAB_DELETE_ALL, "button", ST_PICTURE_TOOL, EX_NONE, LOOK_PLAIN, kDelAllFaces, {}, -1, true},
};
const SheetKey kDayRects[SCHEDULE_ROWS] = {K::rect_day1, K::rect_day2, K::rect_day3, K::rect_day4,
                                           K::rect_day5, K::rect_day6, K::rect_day7, K::rect_day8};

bool HasCell(uint32_t row, uint32_t seg) { return row < SCHEDULE_ROWS && seg < SCHEDULE_SEGMENTS; }
ScheduleTabCell& Selected() { return g_scheduletab_cells[g_scheduletab_sel_row][g_scheduletab_sel_seg]; }
bool SelectionValid() { return HasCell(g_scheduletab_sel_row, g_scheduletab_sel_seg); }

int StartOf(const ScheduleTabCell& c) { return c.start_hour * 60 + c.start_min; }
int EndOf(const ScheduleTabCell& c) { return c.end_hour * 60 + c.end_min; }
void SetStart(ScheduleTabCell& c, int m) { c.start_hour = static_cast<uint8_t>(m / 60), c.start_min = static_cast<uint8_t>(m % 60); }
void SetEnd(ScheduleTabCell& c, int m) { c.end_hour = static_cast<uint8_t>(m / 60), c.end_min = static_cast<uint8_t>(m % 60); }
bool Contains(const Rect& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }
bool CellContains(const ScheduleTabCell& c, int x, int y) {
    return c.type != -1 && Contains(Rect{c.left, c.top, c.right, c.bottom}, x, y);
}
void EmptyCell(ScheduleTabCell& c) { c = ScheduleTabCell{-1, 0, 0, 0, 0, 0, 0, 0, 0, 0}; }

void Invalidate(HWND page, const Rect& r, int grow) {
    if (!gui_window_valid(page)) return;
    const Rect g{r.left - grow, r.top - grow, r.right + grow, r.bottom + grow};
    mg_InvalidateRect(page, &g, FALSE);
}
void InvalidateCell(HWND page, const ScheduleTabCell& c) { Invalidate(page, Rect{c.left, c.top, c.right, c.bottom}, kEdge); }
void InvalidateRow(HWND page, uint32_t row) {
    if (row < SCHEDULE_ROWS) Invalidate(page, g_scheduletab_rows[row], kEdge);
}
void InvalidateGrid(HWND page) {
    Rect r{};
    int x, y, w, h;
    if (!gui_res_rect(K::rect_schedule.section, K::rect_schedule.name, &x, &y, &w, &h)) return;
    r = Rect{x, y, x + w, y + h};
    Invalidate(page, r, 0);
}

void SetPointer(int cursor) { SetCursor(GetSystemCursor(cursor)); }

// The week as its host stores it: a gesture changed the schedule when it
// differs after the gesture (a click that only selects, a drawn segment
// that vanished or a dialog left as it was change nothing).
ScheduleWeek Week() {
    ScheduleWeek week{};
    gui_scheduletab_save(&week);
    return week;
}
ScheduleWeek g_week_at_press;

// A change of the week is the host's to save: its Apply arms.
void TellIfChanged(HWND page, const ScheduleWeek& before) {
    const ScheduleWeek now = Week();
    if (std::memcmp(&now, &before, sizeof now) != 0) gui_sheet_edited(page);
}

// The tip above cell c showing its times.
void PlaceTip(HWND page, const ScheduleTabCell& c) {
    const HWND tip = gui_sheet_ctrl(page, SCHEDULETAB_TIP);
    if (!gui_window_valid(tip)) return;
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d-%02d:%02d", c.start_hour, c.start_min, c.end_hour, c.end_min);
    mg_SendMessage(tip, MSG_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
    Rect tr{};
    mg_GetWindowRect(tip, &tr);
    const int tw = tr.right - tr.left, th = tr.bottom - tr.top;
    mg_MoveWindow(tip, c.left + (c.right - c.left - tw) / 2, c.top - th - 1, tw, th, TRUE);
    if (!mg_IsWindowVisible(tip)) mg_ShowWindow(tip, MG_SW_SHOW);
}

void ShowControl(HWND page, int id, bool show) {
    const HWND h = gui_sheet_ctrl(page, id);
    if (!gui_window_valid(h)) return;
    const bool visible = (GetWindowStyle(h) & STYLE_VISIBLE) != 0;
    if (show != visible) mg_ShowWindow(h, show ? MG_SW_SHOW : MG_SW_HIDE);
}

// A drag step of an edge: the cell takes the new span when the row has room.
bool TrySpan(HWND page, ScheduleTabCell& c, int row, int seg, int start, int end) {
    if (!gui_scheduletab_check_segment(start, end, row, seg)) return false;
    SetStart(c, start);
    SetEnd(c, end);
    InvalidateRow(page, static_cast<uint32_t>(row));
    return true;
}

void gui_scheduletab_create_controls(HWND page) {
    ForgetPlan();
    gui_sheet_read_ahead_call(ReadPlanAhead);
    std::memset(g_scheduletab_cells, 0, sizeof g_scheduletab_cells);
    for (int r = 0; r < SCHEDULE_ROWS; r++) {
        int x, y, w, h;
        gui_res_rect(kDayRects[r].section, kDayRects[r].name, &x, &y, &w, &h);
        g_scheduletab_rows[r] = Rect{x, y, x + w, y + h};
    }
    gui_sheet_create_rows(page);
    // The small screen's rows are 23 pixels apart: the day names take its
    // small font there, as the rows' 12-pixel bars take its scale.
    if (IsCvbsOutput(g_CurOutput))
        for (int r = 0; r < SCHEDULE_ROWS; r++)
            IncludeWindowExStyle(gui_sheet_ctrl(page, SCHEDULETAB_DAY_LABEL + r), EXSTYLE_USEFONT13);
}

namespace {

void PaintHourFigures(HDC hdc, int x, int y, int w, int right);

// The hour figures over the grid's scale, centred on its ticks: every hour
// that leaves room between two figures, none where the page has no room
// above the scale.
void PaintHours(HDC hdc, int x, int y, int w, int right) {
    // The small screen's figures take its small font, as the day names do:
    // the body font is higher than the room over the scale there.
    LogFont* small = IsCvbsOutput(g_CurOutput) ? g_SysLogFont[13] : nullptr;
    LogFont* const old = small ? SelectFont(hdc, small) : nullptr;
    PaintHourFigures(hdc, x, y, w, right);
    if (old) SelectFont(hdc, old);
}

void PaintHourFigures(HDC hdc, int x, int y, int w, int right) {
    Size widest{};
    GetTextExtent(hdc, "24", -1, &widest);
    if (w <= 0 || y - widest.cy - 2 < 0) return;
    int step = 12;
    for (int s : {1, 2, 3, 6}) {
        if (s * w / 24 >= widest.cx + 8) {
            step = s;
            break;
        }
    }
    SetBkMode(hdc, BM_TRANSPARENT);
    SetTextColor(hdc, gui_look_dc_pixel(hdc, COLOR_TEXT));
    struct Figure {
        int left, width;
        char text[12];
    };
    std::vector<Figure> figures;
    for (int hour = 0; hour <= 24; hour += step) {
        Figure f{};
        std::snprintf(f.text, sizeof f.text, "%d", hour);
        Size size{};
        GetTextExtent(hdc, f.text, -1, &size);
        const int tick = hour == 24 ? w - 1 : hour * w / 24;
        // The last figure ends at the scale's end (or the page's, where the
        // scale runs under its edge), as the day bar's end labels stand
        // inside it: centred, "24" would be cut there.
        f.left = std::min(x + tick - size.cx / 2, std::min(x + w, right) - size.cx);
        f.width = size.cx;
        figures.push_back(f);
    }
    // Moved in, the end's figure keeps the spacing of the others: the one
    // before it gives way where the two would meet.
    if (figures.size() >= 2) {
        const Figure& last = figures.back();
        const Figure& before = figures[figures.size() - 2];
        if (before.left + before.width + 8 > last.left) figures.erase(figures.end() - 2);
    }
    for (const Figure& f : figures) TextOut(hdc, f.left, y - widest.cy - 2, f.text);
}

}  // namespace

void gui_scheduletab_on_paint(HWND page, HDC hdc) {
    // The pages holding a schedule are painted once while still hidden as
    // they are made; that paint shows nothing and would only decode the grid.
    if (!mg_IsWindowVisible(page)) return;
    int x, y;
    if (gui_res_rect(K::rect_schedule.section, K::rect_schedule.name, &x, &y, nullptr, nullptr)) {
        Rect client{};
        mg_GetClientRect(page, &client);
        PaintHours(hdc, x, y, PaintGrid(page, hdc, x, y), client.right);
    }
    const Bitmap border = PaintPicture(K::border_bmp);
    const int bw = static_cast<int>(border.bmWidth);
    for (int r = 0; r < SCHEDULE_HOLIDAY_ROW; r++) {
        for (const ScheduleTabCell& c : g_scheduletab_cells[r]) {
            if (c.type == -1) continue;
            SetBrushColor(hdc, gui_schedule_type_color(c.type));
            FillBox(hdc, (c.left + 1) & ~1, c.top, (c.right - c.left) & ~1, c.bottom - c.top);
            if (!c.selected) continue;
            SetBrushColor(hdc, gui_look_dc_pixel(hdc, COLOR_TEXT_BLACK));
            FillBox(hdc, c.left, c.top, c.right - c.left, 1);
            FillBox(hdc, c.left, c.bottom - 1, c.right - c.left, 1);
            FillBoxWithBitmapEx(hdc, c.left - bw / 2, c.top, 0, 0, &border, 0);
            FillBoxWithBitmapEx(hdc, c.right - bw / 2 - 1, c.top, 0, 0, &border, 0);
        }
    }
}


void OnCopy(HWND page, int id) { gui_scheduletab_copyweek(static_cast<WPARAM>(id), page); }
void OnDelete(HWND page, int) { gui_scheduletab_clear_selected(page); }
void OnDeleteAll(HWND page, int) { gui_scheduletab_clear_all(page); }

void gui_scheduletab_on_pointer(HWND page, UINT message, int x, int y, WPARAM) {
    switch (message) {
    case MSG_LBUTTONDOWN: gui_scheduletab_on_press(page, x, y); break;
    case MSG_MOUSEMOVE: gui_scheduletab_on_move(page, x, y); break;
    case MSG_LBUTTONUP: gui_scheduletab_on_release(page, x, y); break;
    default: break;
    }
}

// A release outside the client area ends a drag as one inside does.
LRESULT OnReleaseOutside(HWND page, WPARAM wParam, LPARAM lParam) {
    gui_scheduletab_on_release(page, static_cast<int16_t>(lParam & 0xFFFF), static_cast<int16_t>((lParam >> 16) & 0xFFFF));
    return DefaultPageProc(page, MSG_NCLBUTTONUP, wParam, lParam);
}

// Hidden, the page lets its grid picture go.
void OnShowOrHide(HWND page, bool shown) {
    if (!shown) DropGrid(page);
}

// However the page ends, its grid picture goes with it.
void ReleaseGrid(HWND page) { DropGrid(page); }

const SheetMessage kMessages[] = {
    {MSG_NCLBUTTONUP, OnReleaseOutside},
};

const SheetCommand kCommands[] = {
    {SCHEDULETAB_COPY, BUTTON_N_CLICKED, OnCopy, SCHEDULETAB_COPY + SCHEDULE_ROWS - 1},
    {SCHEDULETAB_DELETE, NOTIFY_ANY, OnDelete},
    {SCHEDULETAB_DELETE_ALL, NOTIFY_ANY, OnDeleteAll},
};

const SheetDef kSheet = SheetDef(K::scheduletab_, SHEET_PAGE, SHEET_AT_LAYOUT)
                            .bitmaps(kPictureKeys, g_pictures)
                            .rows(kRows)
                            .rows_by_step()
                            .commands(kCommands)
                            .create_controls(gui_scheduletab_create_controls)
                            .painted_fill(COLOR_PAGE)
                            .on_release(ReleaseGrid)
                            .on_paint(gui_scheduletab_on_paint)
                            .on_pointer(gui_scheduletab_on_pointer)
                            .messages(kMessages)
                            .on_show(OnShowOrHide).showpage_answer(0);

}  // namespace

const SheetDef& gui_scheduletab_sheet(void) { return kSheet; }

LRESULT gui_scheduletab_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, page, message, wParam, lParam);
}

int gui_scheduletab_minutes_at(const Rect& row, int x) {
    const int width = row.right - row.left;
    return width > 0 ? (x - row.left) * SCHEDULE_DAY_MINUTES / width : 0;
}

int gui_scheduletab_pixel_of(const Rect& row, int minutes) {
    return row.left + minutes * (row.right - row.left) / SCHEDULE_DAY_MINUTES;
}

void gui_scheduletab_load(const ScheduleWeek* week) {
    if (!week) return;
    for (int r = 0; r < SCHEDULE_ROWS; r++) {
        const Rect& row = g_scheduletab_rows[r];
        const int width = row.right - row.left;
        for (int s = 0; s < SCHEDULE_SEGMENTS; s++) {
            const ScheduleSegment& seg = week->seg[r][s];
            ScheduleTabCell& c = g_scheduletab_cells[r][s];
            c.type = -1;
            c.left = c.top = c.right = c.bottom = 0;
            c.start_hour = seg.start_hour, c.start_min = seg.start_min;
            c.end_hour = seg.end_hour, c.end_min = seg.end_min;
            const int start = StartOf(c), end = EndOf(c);
            if (start >= end) continue;
            c.type = seg.type;
            c.top = row.top, c.bottom = row.bottom;
            c.left = row.left + start * width / SCHEDULE_DAY_MINUTES;
            c.right = c.left + (end - start) * width / SCHEDULE_DAY_MINUTES;
        }
    }
}

void gui_scheduletab_save(ScheduleWeek* week) {
    if (!week) return;
    for (int r = 0; r < SCHEDULE_ROWS; r++) {
        for (int s = 0; s < SCHEDULE_SEGMENTS; s++) {
            const ScheduleTabCell& c = g_scheduletab_cells[r][s];
            if (c.type == -1) continue;
            ScheduleSegment& seg = week->seg[r][s];
            seg.type = static_cast<uint8_t>(c.type & 0xFF);
            seg.start_hour = c.start_hour, seg.start_min = c.start_min;
            seg.end_hour = c.end_hour, seg.end_min = c.end_min;
        }
    }
}

void gui_scheduletab_hide_holiday(HWND page) { gui_ctrl_show(page, SCHEDULETAB_HOLIDAY_LABEL, false); }

// The hosts' and the tab's delete buttons and the copy dialog call these:
// what they change is the person's, for the host to save.
void gui_scheduletab_clear_all(HWND page) {
    const ScheduleWeek before = Week();
    for (auto& row : g_scheduletab_cells)
        for (ScheduleTabCell& c : row) EmptyCell(c);
    InvalidateGrid(page);
    TellIfChanged(page, before);
}

void gui_scheduletab_clear_selected(HWND page) {
    if (!SelectionValid()) return;
    ScheduleTabCell& c = Selected();
    if (c.type == -1 || !c.selected) return;
    EmptyCell(c);
    InvalidateRow(page, g_scheduletab_sel_row);
    gui_sheet_edited(page);
}

int gui_scheduletab_check_segment(int start, int end, int row, int skip) {
    if (start >= end || start < 0 || end > SCHEDULE_DAY_MINUTES) return 0;
    if (row < 0 || row >= SCHEDULE_ROWS) return 0;
    for (int s = 0; s < SCHEDULE_SEGMENTS; s++) {
        const ScheduleTabCell& c = g_scheduletab_cells[row][s];
        if (s == skip || c.type == -1) continue;
        const int cs = StartOf(c), ce = EndOf(c);
        if ((start > cs ? start : cs) < (end < ce ? end : ce)) return 0;
    }
    return 1;
}

void gui_scheduletab_copy_rows(HWND page, int source, uint64_t mask) {
    if (source < 0 || source >= SCHEDULE_ROWS || !mask) return;
    const ScheduleWeek before = Week();
    for (int r = 0; r < SCHEDULE_ROWS; r++) {
        if (r == source || !(mask & (uint64_t{1} << r))) continue;
        for (int s = 0; s < SCHEDULE_SEGMENTS; s++) {
            ScheduleTabCell& to = g_scheduletab_cells[r][s];
            const ScheduleTabCell& from = g_scheduletab_cells[source][s];
            EmptyCell(to);
            if (from.type == -1) continue;
            to = from;
            to.selected = 0;
            to.top = g_scheduletab_rows[r].top, to.bottom = g_scheduletab_rows[r].bottom;
        }
    }
    InvalidateGrid(page);
    TellIfChanged(page, before);
}

void gui_scheduletab_copyweek(WPARAM wParam, HWND page) {
    const int id = static_cast<int>(wParam & 0xFFFF);
    const int row = id - SCHEDULETAB_COPY;
    if (row < 0 || row >= SCHEDULE_ROWS) return;
    int x = 0, y = 0;
    const HWND button = gui_sheet_ctrl(page, id);
    if (gui_window_valid(button)) {
        Rect br{};
        mg_GetWindowRect(button, &br);
        x = br.left, y = br.top;
        mg_ClientToScreen(page, &x, &y);
    }
    int w = 0, h = 0;
    gui_res_rect(layout::copyweek::win_copyweek.section, layout::copyweek::win_copyweek.name, nullptr, nullptr, &w,
                 &h);
    gui_scheduletab_copy_rows(page, row, gui_copyweek_open(page, row, x - w, y - h / 2));
}

void gui_scheduletab_on_press(HWND page, int x, int y) {
    g_week_at_press = Week();
    Rect del{}, delAll{};
    const HWND hDel = gui_sheet_ctrl(page, SCHEDULETAB_DELETE), hDelAll = gui_sheet_ctrl(page, SCHEDULETAB_DELETE_ALL);
    if (gui_window_valid(hDel)) mg_GetWindowRect(hDel, &del);
    if (gui_window_valid(hDelAll)) mg_GetWindowRect(hDelAll, &delAll);

    if (SelectionValid()) {
        const ScheduleTabCell& c = Selected();
        if (c.selected && CellContains(c, x, y)) {
            g_scheduletab_drag = SCHEDULE_PRESSED;
            g_scheduletab_anchor_x = x, g_scheduletab_anchor_y = y;
            if (x <= c.left + kEdge) g_scheduletab_drag = SCHEDULE_DRAG_START;
            else if (x >= c.right - kEdge) g_scheduletab_drag = SCHEDULE_DRAG_END;
            if (g_scheduletab_drag != SCHEDULE_PRESSED) SetPointer(kCursorArrow);
            return;
        }
    }
    const bool onDelete = Contains(del, x, y) || Contains(delAll, x, y);
    bool hit = false;
    for (uint32_t r = 0; r < SCHEDULE_ROWS; r++) {
        for (uint32_t s = 0; s < SCHEDULE_SEGMENTS; s++) {
            ScheduleTabCell& c = g_scheduletab_cells[r][s];
            if (!hit && CellContains(c, x, y)) {
                hit = true;
                c.selected = 1;
                g_scheduletab_sel_row = r, g_scheduletab_sel_seg = s;
                g_scheduletab_anchor_x = x, g_scheduletab_anchor_y = y;
                g_scheduletab_drag = SCHEDULE_PRESSED;
                InvalidateCell(page, c);
            } else if (c.selected && !onDelete) {
                c.selected = 0;
                InvalidateCell(page, c);
            }
        }
    }
    if (hit) return;
    for (int r = 0; r < SCHEDULE_HOLIDAY_ROW; r++) {
        const Rect& row = g_scheduletab_rows[r];
        if (!Contains(row, x, y)) continue;
        const int start = gui_scheduletab_minutes_at(row, x);
        const int end = gui_scheduletab_minutes_at(row, x + SCHEDULE_NEW_WIDTH);
        int empty = -1;
        for (int s = 0; s < SCHEDULE_SEGMENTS; s++) {
            const ScheduleTabCell& c = g_scheduletab_cells[r][s];
            if (c.type == -1) {
                if (empty < 0) empty = s;
                continue;
            }
            const int cs = StartOf(c), ce = EndOf(c);
            if ((start > cs ? start : cs) < (end < ce ? end : ce)) return;  // would overlap: nothing
        }
        if (empty < 0) return;  // the row is full
        ScheduleTabCell& c = g_scheduletab_cells[r][empty];
        c = ScheduleTabCell{g_scheduletab_newtype, 0, x, row.top, x + SCHEDULE_NEW_WIDTH, row.bottom, 0, 0, 0, 0};
        SetStart(c, start);
        g_scheduletab_sel_row = static_cast<uint32_t>(r), g_scheduletab_sel_seg = static_cast<uint32_t>(empty);
        g_scheduletab_drag = SCHEDULE_DRAWING;
        return;
    }
}

void gui_scheduletab_on_move(HWND page, int x, int y) {
    bool tipPlaced = false;
    const int row = static_cast<int>(g_scheduletab_sel_row), seg = static_cast<int>(g_scheduletab_sel_seg);
    const bool sel = SelectionValid();
    switch (g_scheduletab_drag) {
    case SCHEDULE_DRAG_START:
        if (sel) {
            ScheduleTabCell& c = Selected();
            const Rect& r = g_scheduletab_rows[row];
            if (TrySpan(page, c, row, seg, gui_scheduletab_minutes_at(r, x), gui_scheduletab_minutes_at(r, c.right))) {
                c.left = x;
                PlaceTip(page, c);
                tipPlaced = true;
            }
        }
        break;
    case SCHEDULE_DRAG_END:
    case SCHEDULE_DRAWING:
        if (sel) {
            ScheduleTabCell& c = Selected();
            const Rect& r = g_scheduletab_rows[row];
            if (TrySpan(page, c, row, seg, gui_scheduletab_minutes_at(r, c.left), gui_scheduletab_minutes_at(r, x))) {
                c.right = x;
                if (g_scheduletab_drag == SCHEDULE_DRAG_END) {
                    PlaceTip(page, c);
                    tipPlaced = true;
                }
            }
        }
        break;
    case SCHEDULE_PRESSED:
    case SCHEDULE_MOVING:
        g_scheduletab_drag = SCHEDULE_MOVING;
        if (sel) {
            ScheduleTabCell& c = Selected();
            const Rect& r = g_scheduletab_rows[row];
            const int d = x - g_scheduletab_anchor_x;
            const int start = gui_scheduletab_minutes_at(r, c.left + d), end = gui_scheduletab_minutes_at(r, c.right + d);
            if (gui_scheduletab_check_segment(start, end, row, seg)) {
                c.left += d, c.right += d;
                g_scheduletab_anchor_x = x;
                InvalidateRow(page, static_cast<uint32_t>(row));
                SetStart(c, gui_scheduletab_minutes_at(r, c.left));
                SetEnd(c, gui_scheduletab_minutes_at(r, c.right));
            }
        }
        break;
    default: {
        bool edge = false;
        if (sel) {
            const ScheduleTabCell& c = Selected();
            edge = c.selected && CellContains(c, x, y) &&
                   ((x >= c.left && x <= c.left + kEdge) || (x >= c.right - kEdge && x <= c.right));
        }
        SetPointer(edge ? kCursorResize : kCursorArrow);
        break;
    }
    }
    for (int r = 0; r < SCHEDULE_HOLIDAY_ROW; r++) {
        const Rect& rr = g_scheduletab_rows[r];
        const bool near = x >= rr.left && x < rr.right + kCopyReach && y >= rr.top && y < rr.bottom;
        ShowControl(page, SCHEDULETAB_COPY + r, near);
        if (!near || g_scheduletab_drag != SCHEDULE_IDLE) continue;
        for (const ScheduleTabCell& c : g_scheduletab_cells[r]) {
            if (!CellContains(c, x, y)) continue;
            PlaceTip(page, c);
            tipPlaced = true;
            break;
        }
    }
    if (!tipPlaced) ShowControl(page, SCHEDULETAB_TIP, false);
}

namespace {

// The release's own steps: the new segment kept or dropped, the dialog of
// a segment clicked.
void ReleaseAt(HWND page, int x, int y, int32_t state) {
    const bool sel = SelectionValid();
    auto drop = [&] {
        if (sel) EmptyCell(Selected());
        InvalidateRow(page, g_scheduletab_sel_row);
    };
    for (uint32_t r = 0; r < SCHEDULE_ROWS; r++) {
        for (const ScheduleTabCell& c : g_scheduletab_cells[r]) {
            if (!CellContains(c, x, y)) continue;
            if (state == SCHEDULE_DRAWING && sel && x - Selected().left <= SCHEDULE_NEW_WIDTH) {
                drop();
                return;
            }
            int sx = (c.left + c.right) / 2, sy = c.top;
            if (gui_window_valid(page)) mg_ClientToScreen(page, &sx, &sy);
            gui_scheduleedit_open(page, sx, sy);
            InvalidateRow(page, r);
            return;
        }
    }
    if (state == SCHEDULE_DRAWING && sel && x - Selected().left <= SCHEDULE_NEW_WIDTH) drop();
}

}  // namespace

void gui_scheduletab_on_release(HWND page, int x, int y) {
    const int32_t state = g_scheduletab_drag;
    g_scheduletab_drag = SCHEDULE_IDLE;
    if (state == SCHEDULE_IDLE) return;
    if (state != SCHEDULE_MOVING) ReleaseAt(page, x, y, state);
    // Drawn, moved, resized, edited or deleted in the dialog.
    TellIfChanged(page, g_week_at_press);
}

void gui_schedule_week_from_spans(ScheduleWeek* week, const TimeSegment days[7][SCHEDULE_SEGMENTS],
                                  const TimeSegment holiday[SCHEDULE_SEGMENTS]) {
    std::memset(week, 0, sizeof *week);
    for (int r = 0; r < SCHEDULE_ROWS; r++) {
        for (int s = 0; s < SCHEDULE_SEGMENTS; s++) {
            const TimeSegment& t = r < SCHEDULE_HOLIDAY_ROW ? days[r][s] : holiday[s];
            ScheduleSegment& seg = week->seg[r][s];
            seg.type = 255;
            if (t.start_hour * 60 + t.start_minute >= t.end_hour * 60 + t.end_minute) continue;
            seg.start_hour = t.start_hour, seg.start_min = t.start_minute;
            seg.end_hour = t.end_hour, seg.end_min = t.end_minute;
            seg.type = 0;
        }
    }
}

void gui_schedule_week_to_spans(const ScheduleWeek* week, TimeSegment days[7][SCHEDULE_SEGMENTS],
                                TimeSegment holiday[SCHEDULE_SEGMENTS]) {
    for (int r = 0; r < SCHEDULE_ROWS; r++) {
        for (int s = 0; s < SCHEDULE_SEGMENTS; s++) {
            const ScheduleSegment& seg = week->seg[r][s];
            TimeSegment& t = r < SCHEDULE_HOLIDAY_ROW ? days[r][s] : holiday[s];
            t = TimeSegment{seg.start_hour, seg.start_min, seg.end_hour, seg.end_min};
        }
    }
}
