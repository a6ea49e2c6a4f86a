// The tag dialog "playback_tagadd": adds a named tag at the playback time or
// renames a tag of the tag list; and the tag record the list holds.
#pragma once

#include <cstdint>

#include "mg_types.h"

enum {
    TAG_NAME_MAX = 40,        // characters of a tag's name
    TAGADD_MODE_ADD = 0,
    TAGADD_MODE_EDIT = 1,
    TAGADD_OK = 0x4000,
    TAGADD_CANCEL = 16385,
    TAGADD_NAME_TITLE = 16386,
    TAGADD_NAME = 16387,
};

// A named mark at a playback time; the tag list of PlaybackState is an
// array of them.
struct PlaybackTag {
    int64_t time;  // seconds since 1970; the key a tag is found by
    char name[48];
};
static_assert(sizeof(PlaybackTag) == 56, "a tag is 56 bytes");

// The dialog's mode (TAGADD_MODE_*) and, when editing, the tag's index in
// the tag list; kept from one opening to the next.
extern int32_t g_tagadd_mode;
extern int32_t g_tagadd_index;

// Runs the dialog modally over owner: 1 after OK, 0 after cancel.
int gui_playback_tagadd_open(int mode, int index, HWND owner);
LRESULT gui_playback_tagadd_proc(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam);
// The index of the first tag at time; -1 when none or the list is empty.
int gui_playback_tag_find(int64_t time);
// A copy of the dialog's tag: 0, or -1 when its index is outside the list.
int gui_playback_tag_copy(PlaybackTag* out);
