// The thumbnail bar: its places and their layout, the pop-up and follow
// timers, and the tag list with its rename and delete cells.
#include "app/playback/thumbnail_bar.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "app/kit/channel_set.h"
#include "app/kit/draw_helpers.h"
#include "app/kit/list_columns.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_looks.h"
#include "app/kit/sheet_widgets.h"
#include "app/playback/layout_keys.h"
#include "app/playback/playback_btbar.h"
#include "app/playback/playback_state.h"
#include "app/playback/playback_timebar_rows.h"
#include "app/playback/playback_toolbars.h"
#include "app/playback/playback_windows.h"
#include "app/playback/tag_add_dialog.h"
#include "bitmap.h"
#include "control_helpers.h"
#include "cursor.h"
#include "dc.h"
#include "listview.h"
#include "message.h"
#include "message_box.h"
#include "message_numbers.h"
#include "outputs.h"
#include "page_proc.h"
#include "paint.h"
#include "property_sheet.h"
#include "rect.h"
#include "resource.h"
#include "timer.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"

// Shows a row of thumbnail places above the playback bar, one of them big, and moves the big place
// under the pointer. Creation makes the places and their picture slots once for the container's
// width; each later layout shows as many as fit the current width. The pop-up timer places the
// row, looks for tags near the pointer and shows the sheet, the follow timer tracks the pointer,
// and the hide timer or a press outside the tag list takes it down. The tag list edits the tags in
// the shared playback state, and its rename runs through the tag dialog.
HWND g_thumbbar_page = HWND_INVALID;
// Places in use by the present layout, counted from place 0. It does not exceed the number of
// picture slots, so it bounds the loops over both.
int g_thumb_count;

namespace {

using K = layout::playback_thumbbar;
constexpr const char* kSection = K::SECTION;
constexpr int kFollowTicks = 2;
constexpr int kHideTicks = 30;
constexpr int kTagReach = 2;        // pixels on each side of a tag mark
// The height the list gets while it waits, hidden, over a newly enlarged place;
// gui_thumbbar_tags_at sets another one before showing it.
constexpr int kMovedListHeight = 40;
constexpr int kListRename = 3;      // "listv_bmp_set" in the common list icons
constexpr int kListDelete = 4;      // "listv_bmp_delete"

// The order here fixes the subitem numbers: gui_thumbbar_tag_row_add puts the name in 0, the
// rename icon in 1 and the delete icon in 2.
const ListColumnDef kTagColumns[] = {
    {"tag_name", 0, nullptr},
    {"tag_edit", 0, nullptr},
    {"tag_delete", 0, nullptr},
};

const SheetCtrl kTagList{K::tag_listv, THUMBBAR_TAG_LIST, "ListView", ST_LIST_VIEW_PLAIN, EX_TRANSPARENT};

struct Sizes {
    int smallW, smallH, bigW, bigH;
};

// One picture slot per place; nothing in this system fills them.
std::vector<Bitmap> g_thumb_pictures;
// Screen x of the pointer at the last picture request, -1 before the first. The follow timer
// compares against it so that a resting pointer makes no new requests.
int g_followed_x = -1;

// Starts from built-in sizes and replaces each pair only when its layout key is found, so one
// missing key does not disturb the other size.
Sizes ThumbSizes() {
    Sizes s{160, 128, 268, 216};
    int w, h;
    if (gui_res_rect(kSection, "thumb_small", nullptr, nullptr, &w, &h)) s.smallW = w, s.smallH = h;
    if (gui_res_rect(kSection, "thumb_big", nullptr, nullptr, &w, &h)) s.bigW = w, s.bigH = h;
    // A zero small width would leave no count of places.
    if (s.smallW <= 0) s.smallW = 1;
    return s;
}

// An invalid window gives an all-zero rectangle, so Width returns 0 for it and callers can go on
// calculating without a test of their own.
Rect WindowRect(HWND hwnd) {
    Rect r{};
    if (gui_window_valid(hwnd)) mg_GetWindowRect(hwnd, &r);
    return r;
}

int Width(HWND hwnd) {
    const Rect r = WindowRect(hwnd);
    return r.right - r.left;
}

HWND Thumb(HWND page, int place) { return gui_sheet_ctrl(page, THUMBBAR_FIRST_THUMB + place); }

HWND TagList(HWND page) { return gui_sheet_ctrl(page, THUMBBAR_TAG_LIST); }

bool Visible(HWND hwnd) { return gui_window_valid(hwnd) && mg_IsWindowVisible(hwnd); }

// Places from..to laid side by side from x: place big is the big one.
void PlaceRow(HWND page, const Sizes& s, int from, int to, int x, int big) {
    for (int i = from; i <= to; i++) {
        const HWND thumb = Thumb(page, i);
        // A missing place takes no room: x is not advanced for it.
        if (!gui_window_valid(thumb)) continue;
        const bool isBig = i == big;
        const int w = isBig ? s.bigW : s.smallW, h = isBig ? s.bigH : s.smallH;
        // Small places are pushed down so that all bottoms line up: with heights of 216 and 128 a
        // small one starts at y 88.
        mg_MoveWindow(thumb, x, isBig ? 0 : s.bigH - s.smallH, w, h, TRUE);
        x += w;
    }
}

// Adds one tag as a row with its name and two icon cells. The list is frozen while the cells are
// filled, so it is not redrawn for each of them.
void gui_thumbbar_tag_row_add(HWND list, int index, const PlaybackTag& tag) {
    mg_SendMessage(list, LISTVIEW_FREEZE, 1, 0);
    const LRESULT row = gui_listview_add_row(list, index);
    // Both 0 and -1 count as a failed add; the cells are then skipped.
    if (row != 0 && row != -1) {
        char name[TAG_NAME_MAX + 1];
        snprintf(name, sizeof name, "%.*s", TAG_NAME_MAX, tag.name);
        ListViewSubItemInfo cell{};
        cell.nItem = index;
        cell.subItem = 0;
        cell.pszText = name;
        cell.nTextColor = gui_look_pixel(COLOR_TEXT_LIGHT);
        mg_SendMessage(list, LISTVIEW_FILLSUBITEM, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&cell));
        for (int column : {1, 2}) {
            cell = ListViewSubItemInfo{};
            cell.nItem = index;
            cell.subItem = column;
            cell.flags = LVFLAG_BITMAP;
            Bitmap* icon = &g_listv_bitmaps[column == 1 ? kListRename : kListDelete];
            cell.image = icon;
            cell.hilightImage = gui_listv_selected_picture(icon);
            mg_SendMessage(list, LISTVIEW_FILLSUBITEM, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&cell));
        }
    }
    // Outside the test above, so that a failed add does not leave the list frozen.
    mg_SendMessage(list, LISTVIEW_THAW, 0, 0);
}

void gui_thumbbar_popup(HWND page) {
    // The timer is stopped before any of the early returns, which makes the pop-up a single
    // attempt.
    mg_KillTimer(page, THUMBBAR_TIMER_POPUP);
    Point cursor{};
    mg_GetCursorPos(&cursor);
    // The pointer must still be at the recorded hover point; if it has moved at all, nothing pops
    // up.
    if (cursor.x != g_playback_hover_pt.x || cursor.y != g_playback_hover_pt.y) return;
    const HWND playback = gui_playback_page_find();
    const HWND bar = gui_playback_bar(playback, PLAYBACK_BTBAR);
    const HWND sheet = gui_playback_sheet(playback, PLAYBACK_THUMBBAR);
    if (!gui_window_valid(bar) || !gui_window_valid(sheet)) return;
    // Runs until gui_thumbbar_free_pictures stops it, which happens when the bar hides or is
    // released.
    mg_SetTimer(page, THUMBBAR_TIMER_FOLLOW, kFollowTicks);
    int x = cursor.x, y = cursor.y;
    mg_ScreenToClient(bar, &x, &y);
    const Rect r = WindowRect(sheet);
    // Half the sheet's height stands in for y, since the pointer is over the playback bar and not
    // over the row. Only x then chooses the place to enlarge.
    gui_thumbbar_hover(page, x, (r.bottom - r.top) / 2);
    g_followed_x = cursor.x;
    gui_thumbbar_request_pictures();
    gui_playback_btbar_hover_tags(x, bar, page);
    // Shown last, after the places and the tag list have been arranged for the pointer.
    mg_ShowWindow(sheet, MG_SW_SHOW);
}

// While the bar is up: the pictures follow the pointer along the rows.
void gui_thumbbar_follow(HWND page) {
    const HWND bar = gui_playback_bar(gui_playback_page_find(), PLAYBACK_BTBAR);
    if (!gui_window_valid(bar)) return;
    // The two corners span both time bar rows: left, top and right come from the first row, bottom
    // from the second.
    int left = g_playback_rows[0].left, top = g_playback_rows[0].top;
    int right = g_playback_rows[0].right, bottom = g_playback_rows[1].bottom;
    mg_ClientToScreen(bar, &left, &top);
    mg_ClientToScreen(bar, &right, &bottom);
    Point cursor{};
    mg_GetCursorPos(&cursor);
    const Rect rows{left, top, right, bottom};
    // Only a change in x counts; moving straight up or down within the rows asks for nothing.
    if (!PtInRectXY(&rows, cursor.x, cursor.y) || cursor.x == g_followed_x) return;
    g_followed_x = cursor.x;
    gui_thumbbar_request_pictures();
}

// The tag list's row of the tag removed, and the tag with it.
void RemoveTag(int index) {
    PlaybackState& s = g_playback_state;
    if (!s.tags || index < 0 || index >= s.tag_count) return;
    // Closes the gap by moving the later tags down one. With 5 tags and index 1, three move; for
    // the last tag the count is zero. The array itself is not shrunk.
    std::memmove(&s.tags[index], &s.tags[index + 1], sizeof(PlaybackTag) * static_cast<size_t>(s.tag_count - index - 1));
    s.tag_count--;
}

}  // namespace

// Makes the places, lays them out for the sheet's present width, then adds the hidden tag list.
// The number of places is settled here from the container's width, and later layouts can only use
// that many or fewer.
void gui_thumbbar_create(HWND page) {
    const Sizes s = ThumbSizes();
    // The page container: the playback page's parent (the full-screen window
    // is still being made, so it is not found by its id yet).
    const HWND playback = mg_GetParent(mg_GetParent(page));
    const int container = Width(gui_window_valid(playback) ? mg_GetParent(playback) : HWND_INVALID);
    // One big place plus as many small ones as fit beside it. For a container of 1920 with widths
    // 268 and 160, 1652 / 160 gives 10 small places, 11 in all. A container narrower than the big
    // place still gets one.
    const int places = std::max(0, (container - s.bigW) / s.smallW) + 1;
    // Sized before the loop because each place is handed the address of its slot; growing the
    // vector later could move the slots in memory.
    g_thumb_pictures.assign(static_cast<size_t>(places), Bitmap{});
    // Half of what the places leave over, to centre the row: 1652 % 160 is 52, so it starts at 26.
    int x = std::max(0, (container - s.bigW) % s.smallW) / 2;
    for (int i = 0; i < places; i++) {
        const bool big = i == 0;
        const int w = big ? s.bigW : s.smallW, h = big ? s.bigH : s.smallH;
        // Each place shows its own picture slot (placed here, not by its key).
        const SheetCtrl row{big ? K::thumb_big : K::thumb_small, THUMBBAR_FIRST_THUMB + i, "static", ST_PICTURE, EX_THUMB,
                            LOOK_PLAIN, {0}, {}, -1, true};
        const HWND thumb = gui_sheet_create_row(page, row, &g_thumb_pictures[static_cast<size_t>(i)]);
        if (gui_window_valid(thumb)) mg_MoveWindow(thumb, x, big ? 0 : s.bigH - s.smallH, w, h, FALSE);
        x += w;
    }
    // The page takes its sheet's size once shown: lay out for the sheet's.
    gui_thumbbar_layout(page, Width(mg_GetParent(page)));
    // The tag list over the big thumbnail's place.
    const HWND list = gui_sheet_create_row(page, kTagList, nullptr);
    if (!gui_window_valid(list)) return;
    mg_MoveWindow(list, 0, 0, s.bigW, s.bigH, FALSE);
    // The small screen's list is 200 wide: its names take the small font.
    gui_use_small_screen_font(list);
    SetNotificationCallback(list, gui_thumbbar_tag_notify);
    gui_listview_add_columns(kTagColumns, page, THUMBBAR_TAG_LIST, kSection, 3);
    // A head height of 0 leaves only the tag rows in view.
    mg_SendMessage(list, LISTVIEW_SETHEADHEIGHT, 0, 0);
    SetWindowBkColor(list, gui_look_pixel(COLOR_THUMB_STRIP));
    // Stays hidden until gui_thumbbar_tags_at finds a tag near the pointer.
    mg_ShowWindow(list, MG_SW_HIDE);
}

// Hides every place, works out how many fit in w, and shows that many in a centred row. The big
// place returns to the left end, wherever hovering had moved it.
void gui_thumbbar_layout(HWND page, int w) {
    const Sizes s = ThumbSizes();
    const int pageWidth = Width(gui_playback_page_find());
    const int all = std::max(0, (pageWidth - s.bigW) / s.smallW + 1);
    for (int i = 0; i < std::max(all, static_cast<int>(g_thumb_pictures.size())); i++) {
        const HWND thumb = Thumb(page, i);
        if (gui_window_valid(thumb)) mg_ShowWindow(thumb, MG_SW_HIDE);
    }
    // The division truncates toward zero: a width below the big one still
    // gives one place, and none once it is a small width short of it.
    int n = (w - s.bigW) / s.smallW + 1;
    // Capped by the slots made at creation, since a wider window does not create more places.
    n = std::max(0, std::min(n, static_cast<int>(g_thumb_pictures.size())));
    g_thumb_count = n;
    if (n == 0) return;
    // For w 1000 and 5 places, 732 - 640 leaves 92, so the row starts at 46. In a w below the big
    // width x turns negative and the single place overhangs both sides equally.
    const int x = ((w - s.bigW) - (n - 1) * s.smallW) / 2;
    PlaceRow(page, s, 0, n - 1, x, 0);
    for (int i = 0; i < n; i++) {
        const HWND thumb = Thumb(page, i);
        if (gui_window_valid(thumb)) mg_ShowWindow(thumb, MG_SW_SHOW);
    }
}

// Tells whether a point in the sheet's client coordinates lies on a place of the present layout.
// The point goes through screen coordinates into the page's own, the ones the places are measured
// in. Gaps beside the row, or a sheet without a page, give 0.
int gui_thumbbar_hit_test(HWND sheet, int x, int y) {
    const HWND page = gui_window_valid(sheet) ? static_cast<HWND>(mg_SendMessage(sheet, PROPSHEET_GETPAGE, 0, 0))
                                                : HWND_INVALID;
    if (!gui_window_valid(page)) return 0;
    mg_ClientToScreen(sheet, &x, &y);
    mg_ScreenToClient(page, &x, &y);
    for (int i = 0; i < g_thumb_count; i++) {
        const Rect r = WindowRect(Thumb(page, i));
        if (PtInRectXY(&r, x, y)) return 1;
    }
    return 0;
}

// Stops the follow timer and empties the slots of the places in use. The pictures are freed even
// when page is invalid; only the timer needs a window.
void gui_thumbbar_free_pictures(HWND page) {
    if (gui_window_valid(page) && IsTimerInstalled(page, THUMBBAR_TIMER_FOLLOW)) mg_KillTimer(page, THUMBBAR_TIMER_FOLLOW);
    for (int i = 0; i < g_thumb_count && i < static_cast<int>(g_thumb_pictures.size()); i++) {
        Bitmap& picture = g_thumb_pictures[static_cast<size_t>(i)];
        UnloadBitmap(&picture);
        // Blanking the slot drops the old pixel pointer, so a second call, as on hide and then
        // release, does not free it twice.
        picture = Bitmap{};
    }
}

// A hidden sheet returns at once, so the timer and a press may both ask for it. The page is looked
// up first because the hide timer and the follow timer belong to it, not to the sheet.
void gui_thumbbar_hide(HWND sheet) {
    if (!Visible(sheet)) return;
    const auto page = static_cast<HWND>(mg_SendMessage(sheet, PROPSHEET_GETPAGE, 0, 0));
    if (gui_window_valid(page) && IsTimerInstalled(page, THUMBBAR_TIMER_HIDE)) mg_KillTimer(page, THUMBBAR_TIMER_HIDE);
    mg_ShowWindow(sheet, MG_SW_HIDE);
    gui_thumbbar_free_pictures(page);
}

// Here page is the window the sheet lies in, not the thumbnail page, which is fetched from the
// sheet below.
void gui_thumbbar_layout_full(HWND btbar, HWND page, HWND sheet) {
    if (!gui_window_valid(sheet) || !gui_window_valid(page)) return;
    Rect client{};
    mg_GetClientRect(page, &client);
    const Rect bar = WindowRect(btbar), own = WindowRect(sheet);
    const int height = own.bottom - own.top;
    // The sheet sits directly on top of the playback bar. With a client bottom of 1080, a bar 60
    // high and a sheet 216 high, it starts at y 804.
    mg_MoveWindow(sheet, 0, client.bottom - (bar.bottom - bar.top) - height, client.right, height, TRUE);
    // The new width may hold a different number of places, so the row is laid out again after the
    // move.
    gui_thumbbar_layout(static_cast<HWND>(mg_SendMessage(sheet, PROPSHEET_GETPAGE, 0, 0)), client.right);
}

// As gui_thumbbar_layout_full, but the sheet starts right of the sidebar and is narrower by its
// width. An invalid sidebar counts as 0 wide, which gives the full-width placement.
void gui_thumbbar_layout_normal(HWND btbar, HWND page, HWND sidebar, HWND sheet) {
    if (!gui_window_valid(sheet) || !gui_window_valid(page)) return;
    Rect client{};
    mg_GetClientRect(page, &client);
    const Rect bar = WindowRect(btbar), own = WindowRect(sheet);
    const int side = Width(sidebar), height = own.bottom - own.top;
    mg_MoveWindow(sheet, side, client.bottom - (bar.bottom - bar.top) - height, client.right - side, height, TRUE);
    gui_thumbbar_layout(static_cast<HWND>(mg_SendMessage(sheet, PROPSHEET_GETPAGE, 0, 0)), client.right - side);
}

void gui_thumbbar_hover(HWND page, int x, int y) {
    if (g_thumb_count <= 0 || !gui_window_valid(page)) return;
    const Sizes s = ThumbSizes();
    int big = -1, under = -1;
    for (int i = 0; i < g_thumb_count; i++) {
        const Rect r = WindowRect(Thumb(page, i));
        // The big place is recognised by its width alone, so no separate index has to be kept. It
        // is not considered for under, so a pointer already on it ends in the return below.
        if (r.right - r.left == s.bigW) big = i;
        else if (PtInRectXY(&r, x, y)) under = i;
    }
    if (big < 0 || under < 0) return;
    const int from = std::min(big, under), to = std::max(big, under);
    // Only the places between the old and the new big one move, because their total width stays
    // the same. With place 0 big at 46 and the pointer on place 3, the row becomes 46, 206, 366
    // and 526, and still ends at 794.
    PlaceRow(page, s, from, to, WindowRect(Thumb(page, from)).left, under);
    const HWND list = TagList(page);
    if (!Visible(list)) return;
    // The list belonged to the old big place; it is hidden and moved over the new one, to be shown
    // again when tags are found there.
    mg_ShowWindow(list, MG_SW_HIDE);
    const Rect r = WindowRect(Thumb(page, under));
    mg_MoveWindow(list, r.left, r.top, r.right - r.left, kMovedListHeight, TRUE);
}

// Fills the list with the tags whose marks lie near x on a time bar that shows start to end over
// width pixels, and hides the list when there are none.
void gui_thumbbar_tags_at(HWND page, int64_t start, int64_t end, int width, int x) {
    const HWND list = TagList(page);
    const PlaybackState& s = g_playback_state;
    // Equal ends would make the division below divide by zero.
    if (!gui_window_valid(list) || end == start) return;
    int matched = 0;
    for (int i = 0; s.tags && i < s.tag_count; i++) {
        // Scales the tag's time to a pixel, multiplying first to keep the fraction. In a span of
        // 3600 seconds over 720 pixels, a tag 1800 seconds in falls at 360 and is matched by x
        // from 358 to 362.
        const int64_t at = (s.tags[i].time - start) * width / (end - start);
        if (x < at - kTagReach || x > at + kTagReach) continue;
        // The old rows go only when the first match arrives; without a match they stay in the
        // list, which is then hidden.
        if (matched++ == 0) mg_SendMessage(list, LISTVIEW_DELALLITEM, 0, 0);
        gui_thumbbar_tag_row_add(list, i, s.tags[i]);
    }
    const Rect r = WindowRect(list);
    mg_MoveWindow(list, r.left, r.top, r.right - r.left, gui_list_row_height() * s.tag_count, TRUE);
    mg_ShowWindow(list, matched > 0 ? MG_SW_SHOW : MG_SW_HIDE);
}

void gui_thumbbar_on_press(HWND page, LPARAM point) {
    // Each half is read as a signed 16-bit number, so that a coordinate left of or above the page
    // stays negative.
    const int x = static_cast<int16_t>(point & 0xFFFF), y = static_cast<int16_t>((point >> 16) & 0xFFFF);
    const HWND list = TagList(page);
    if (Visible(list)) {
        const Rect r = WindowRect(list);
        // A press inside the visible list is meant for its rows, so the bar must stay up for it.
        if (PtInRectXY(&r, x, y)) return;
    }
    gui_thumbbar_hide(mg_GetParent(page));
}

// Starts the hide timer when the pointer leaves and stops it when the pointer returns. A second
// leave while the timer runs does not restart it, so the wait counts from the first one.
void gui_thumbbar_on_inout(HWND page, int in) {
    const bool installed = IsTimerInstalled(page, THUMBBAR_TIMER_HIDE);
    if (in && installed) mg_KillTimer(page, THUMBBAR_TIMER_HIDE);
    else if (!in && !installed) mg_SetTimer(page, THUMBBAR_TIMER_HIDE, kHideTicks);
}

void gui_thumbbar_on_timer(HWND page, int id) {
    switch (id) {
    case THUMBBAR_TIMER_POPUP: gui_thumbbar_popup(page); break;
    case THUMBBAR_TIMER_FOLLOW: gui_thumbbar_follow(page); break;
    case THUMBBAR_TIMER_HIDE: gui_thumbbar_hide(mg_GetParent(page)); break;
    default: break;
    }
}

// Returns the zero-based channel whose pictures the bar would show, or -1 if the current window is
// out of range or has no channel.
int gui_thumbbar_request_pictures(void) {
    const PlaybackState& s = g_playback_state;
    const int w = s.current_window;
    if (w < 0 || w >= PLAYBACK_WINDOWS) return -1;
    int channel = 0;
    // Window channels count from 1 with 0 for none, so channel 5 becomes 4 and an empty window
    // becomes -1. Multi mode takes the first window's channel whichever window is current; other
    // modes keep channel 0.
    if (g_play_mode == PLAY_MODE_NORMAL) channel = s.window_chans[w] - 1;
    else if (g_play_mode == PLAY_MODE_MULTI) channel = s.window_chans[0] - 1;
    // The request of the big place's pictures for that channel: no picture
    // request reaches this back end, so the places stay empty.
    ChannelSet set{};
    // A channel of -1 must not get here: the cast would turn it into a huge bit number.
    if (channel >= 0) big_bit_set(&set, static_cast<uint32_t>(channel));
    return channel;
}

void gui_thumbbar_tag_notify(HWND list, int id, int code, DWORD_PTR position) {
    const HWND playback = gui_playback_page_find();
    const HWND bar = gui_playback_bar(playback, PLAYBACK_BTBAR);
    PlaybackTag tag{};
    int index = -1;
    if (code == THUMBBAR_TAG_RENAME) {
        if (gui_thumbbar_tag_selected(&tag, &index) != 0) return;
        // The dialog is modal, so this waits for the user; anything but 1 leaves the row and the
        // time bar alone.
        if (gui_playback_tagadd_open(TAGADD_MODE_EDIT, index, playback) != 1) return;
        // The new name, taken before the refresh reloads the list.
        if (index < g_playback_state.tag_count && g_playback_state.tags) tag = g_playback_state.tags[index];
        gui_playback_timebar_refresh(bar, g_CurOutput, 0, 0);
        // The row is looked up after the refresh, since a row fetched earlier might not outlive
        // the reload.
        const LRESULT row = mg_SendMessage(list, LISTVIEW_GETITEM, static_cast<WPARAM>(position), 0);
        if (row == 0 || row == -1) return;
        ListViewSubItemInfo cell{};
        cell.nItem = index;
        cell.subItem = 0;
        cell.pszText = tag.name;
        cell.nTextColor = gui_look_pixel(COLOR_TEXT_LIGHT);
        mg_SendMessage(list, LISTVIEW_FILLSUBITEM, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&cell));
    } else if (code == THUMBBAR_TAG_DELETE) {
        const char* question = gui_res_caption_found(kSection, "tag_delete_query");
        // Without a question text to show nothing is deleted, just as when the answer is not yes.
        if (!question || mg_MessageBox(playback, question, nullptr, 34) != IDYES) return;
        // Read before the row is deleted, because the selection names the tag to remove.
        const bool selected = gui_thumbbar_tag_selected(&tag, &index) == 0;
        mg_SendMessage(list, LISTVIEW_DELITEM, static_cast<WPARAM>(position), 0);
        // The mark goes with its row, also while the tags are not reloaded.
        if (selected) RemoveTag(index);
        gui_playback_timebar_refresh(bar, g_CurOutput, 0, 1);
    }
}

// Both outputs are optional and are written only on success. The selected row number is used as
// the index into the tag array and checked against its bounds first.
int gui_thumbbar_tag_selected(PlaybackTag* tag, int* index) {
    const HWND list = TagList(g_thumbbar_page);
    int selected = -1;
    if (!gui_window_valid(list) || !mg_SendMessage(list, LISTVIEW_GETSELECTED, 0, reinterpret_cast<LPARAM>(&selected)))
        return -1;
    const PlaybackState& s = g_playback_state;
    if (!s.tags || selected < 0 || selected >= s.tag_count) return -1;
    if (index) *index = selected;
    if (tag) *tag = s.tags[selected];
    return 0;
}

// Replaces the whole record, time included, so the caller must start from gui_playback_tag_copy
// and change only what it means to. A bad index or an empty list is ignored without a report.
void gui_playback_tag_store(const PlaybackTag* tag) {
    PlaybackState& s = g_playback_state;
    if (!tag || !s.tags || g_tagadd_index < 0 || g_tagadd_index >= s.tag_count) return;
    s.tags[g_tagadd_index] = *tag;
}

namespace {

// Over the video, with the marks, areas and frames the bar covered drawn again.
void OnErase(HWND page, HDC hdc, const Rect* rect) {
    // The background goes first; drawn after the others it would cover them.
    gui_playback_fill_transparent(hdc, rect, page);
    const HWND sheet = mg_GetParent(page);
    gui_playback_bar_redraw_marks(g_playback_page_hwnd, rect, sheet);
    gui_playback_bar_redraw_areas(g_playback_page_hwnd, rect, sheet);
    gui_playback_bar_redraw_frames(g_playback_page_hwnd, rect, sheet);
}

void OnRelease(HWND page) {
    // Must come before the slots are cleared and the count is zeroed, as it walks both to unload
    // the pictures. It also stops the follow timer, which is why the loop below names only the
    // other two.
    gui_thumbbar_free_pictures(page);
    for (const int id : {THUMBBAR_TIMER_HIDE, THUMBBAR_TIMER_POPUP})
        if (IsTimerInstalled(page, id)) mg_KillTimer(page, id);
    // Leaves the global alone if another page has registered itself in the meantime.
    if (g_thumbbar_page == page) g_thumbbar_page = HWND_INVALID;
    g_thumb_pictures.clear();
    g_thumb_count = 0;
}

void OnCreate(HWND page) {
    // Lets gui_thumbbar_tag_selected reach the tag list later without being given a page.
    g_thumbbar_page = page;
    gui_thumbbar_create(page);
}

// A press picks, a move follows the pointer; the default procedure sees both after.
void OnPointer(HWND page, UINT message, int x, int y, WPARAM) {
    if (message == MSG_LBUTTONDOWN)
        gui_thumbbar_on_press(page, static_cast<LPARAM>((static_cast<uint32_t>(y) & 0xFFFF) << 16 |
                                                        (static_cast<uint32_t>(x) & 0xFFFF)));
    else if (message == MSG_MOUSEMOVE)
        gui_thumbbar_hover(page, x, y);
}

// The pointer came in or left: the hide timer follows, then the default procedure.
LRESULT OnInOut(HWND page, WPARAM wParam, LPARAM lParam) {
    gui_thumbbar_on_inout(page, wParam != 0);
    return DefaultPageProc(page, MSG_MOUSEINOUT, wParam, lParam);
}

// The bar's timers are set at run time by their own ids.
LRESULT OnTimer(HWND page, WPARAM wParam, LPARAM) {
    gui_thumbbar_on_timer(page, static_cast<int>(wParam));
    // The timer message ends here and does not go on to the default page procedure, unlike the in
    // and out message above.
    return 0;
}

// These two messages are handled by the bar itself; presses and moves reach it through the sheet's
// pointer hook instead.
const SheetMessage kMessages[] = {{MSG_MOUSEINOUT, OnInOut}, {MSG_TIMER, OnTimer}};

const SheetDef kSheet = SheetDef(layout::playbackwin::tab_thumbbar, SHEET_PAGE, SHEET_AT_LAYOUT)
                            .create_controls(OnCreate)
                            .on_release(OnRelease)
                            .on_erase(OnErase)
                            .on_pointer(OnPointer)
                            .messages(kMessages);

}  // namespace

LRESULT gui_thumbbar_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, page, message, wParam, lParam);
}
