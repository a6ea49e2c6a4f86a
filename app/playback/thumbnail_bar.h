// The thumbnail bar over the time bar (sheet 4104 of the playback page) and
// its tag list.
#pragma once

#include "mg_types.h"

struct PlaybackTag;

LRESULT gui_thumbbar_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// 1 when (x, y), relative to the sheet, lies on a shown thumbnail.
int gui_thumbbar_hit_test(HWND sheet, int x, int y);
// Hides the sheet when it is visible and frees its pictures.
void gui_thumbbar_hide(HWND sheet);
// The sheet's place above the bottom bar in full screen and beside the side
// bar otherwise.
void gui_thumbbar_layout_full(HWND btbar, HWND page, HWND sheet);
void gui_thumbbar_layout_normal(HWND btbar, HWND page, HWND sidebar, HWND sheet);
// The pointer at x, y over the thumbnails of the bar's page.
void gui_thumbbar_hover(HWND page, int x, int y);
// The tags of the time span under the pointer at x of a row width wide.
void gui_thumbbar_tags_at(HWND page, int64_t start, int64_t end, int width, int x);
// Writes tag into the tag list at g_tagadd_index when that index is below
// the tag count.
void gui_playback_tag_store(const PlaybackTag* tag);
