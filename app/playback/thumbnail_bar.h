// The thumbnail bar over the time bar (sheet 4104 of the playback page): a
// row of picture places, one big, that pops up while the pointer rests on
// the record rows, and the tag list that names the tags near the pointer
// with a rename and a delete cell per tag.
#pragma once

#include <cstdint>

#include "mg_types.h"

struct PlaybackTag;

enum {
    THUMBBAR_TAG_LIST = 16384,
    THUMBBAR_FIRST_THUMB = 16385,
    THUMBBAR_TIMER_FOLLOW = 8218,  // every 0.2 s while the bar is up
    THUMBBAR_TAG_RENAME = 21,      // a click on a tag row's rename cell
    THUMBBAR_TAG_DELETE = 22,      // on its delete cell
};

// The thumbnail page (the page of sheet 4104), kept when it is made.
extern HWND g_thumbbar_page;
// Thumbnails shown by the last layout: ids 16385 .. 16385 + count - 1.
extern int g_thumb_count;

LRESULT gui_thumbbar_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
void gui_thumbbar_create(HWND page);
// The row of thumbnails centred in width w: the first big, the rest small.
void gui_thumbbar_layout(HWND page, int w);
// 1 when (x, y), relative to the sheet, lies on a shown thumbnail.
int gui_thumbbar_hit_test(HWND sheet, int x, int y);
// Hides the sheet when it is visible and frees its pictures.
void gui_thumbbar_hide(HWND sheet);
// The follow timer ends and the shown thumbnails' pictures are freed.
void gui_thumbbar_free_pictures(HWND page);
// The sheet's place above the bottom bar in full screen and beside the side
// bar otherwise.
void gui_thumbbar_layout_full(HWND btbar, HWND page, HWND sheet);
void gui_thumbbar_layout_normal(HWND btbar, HWND page, HWND sidebar, HWND sheet);
// The pointer at x, y over the thumbnails of the bar's page: the one under
// it becomes the big one.
void gui_thumbbar_hover(HWND page, int x, int y);
// The tags of the span start..end within 2 pixels of x in a row width wide
// fill the tag list.
void gui_thumbbar_tags_at(HWND page, int64_t start, int64_t end, int width, int x);
// A press on the bar at point (y << 16 | x): hides it unless it is on the
// shown tag list.
void gui_thumbbar_on_press(HWND page, LPARAM point);
// The pointer came onto the bar (in) or left it: the hide timer stops, or
// starts for three seconds.
void gui_thumbbar_on_inout(HWND page, int in);
// The timers of the page: pop-up, follow and hide.
void gui_thumbbar_on_timer(HWND page, int id);
// Asks for the pictures of the big place: the channel (0-based) whose
// pictures they would be, -1 none.
int gui_thumbbar_request_pictures(void);
// The tag list's notifications: rename (21) and delete (22) of the row at
// position.
void gui_thumbbar_tag_notify(HWND list, int id, int code, DWORD_PTR position);
// The selected row's tag into *tag and its index into *index: 0; -1 when
// no row is selected or its tag is gone.
int gui_thumbbar_tag_selected(PlaybackTag* tag, int* index);
// Writes tag into the tag list at g_tagadd_index when that index is below
// the tag count.
void gui_playback_tag_store(const PlaybackTag* tag);
