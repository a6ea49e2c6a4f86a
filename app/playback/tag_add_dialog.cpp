// The tag dialog: a name field with OK and cancel, in add or rename mode.
#include "app/playback/tag_add_dialog.h"

#include <cstdio>
#include <cstring>

#include "app/kit/hint_box.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/playback/layout_keys.h"
#include "app/playback/playback_btbar.h"
#include "app/playback/playback_state.h"
#include "app/playback/thumbnail_bar.h"
#include "edit.h"
#include "message.h"
#include "message_numbers.h"
#include "trackbar.h"
#include "window.h"
#include "window_attributes.h"

// Runs one modal dialog that either names a new tag or renames an existing one. The opener leaves
// its mode and tag index in two globals, which the init step, the OK handler and the tag copy read
// back, so both must be set before the sheet opens. A rename copies the tag out of the playback
// state, changes the name in the copy and stores it back through the thumbnail bar's code. An
// accepted OK closes with 1, the value the rename caller waits for.
int32_t g_tagadd_mode;
int32_t g_tagadd_index;

namespace {

using K = layout::playback_tagadd;

constexpr int kHintTicks = 10;

const SheetCtrl kRows[] = {
    {K::tag_ok, TAGADD_OK, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_PRIMARY},
    {K::tag_cancel, TAGADD_CANCEL, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_SECONDARY},
    {K::tag_name_title, TAGADD_NAME_TITLE, "static", ST_TEXT_RIGHT, EX_TRANSPARENT},
    gui_limited(gui_field(K::tag_name, TAGADD_NAME, "sledit", ST_EDIT, EX_NONE), TAG_NAME_MAX),
};

// The name field takes 40 characters; in edit mode it shows the tag's name
// under the edit caption.
void gui_playback_tagadd_on_init(HWND dlg) {
    if (g_tagadd_mode != TAGADD_MODE_EDIT) return;
    mg_SetWindowText(dlg, gui_res_caption(K::SECTION, K::tagedit.name));
    PlaybackTag tag{};
    // A failed copy, from an index outside the list, leaves the field's text as it was.
    if (gui_playback_tag_copy(&tag) == 0) gui_ctrl_set_text(dlg, TAGADD_NAME, tag.name);
}

void gui_playback_tagadd_on_ok(HWND dlg, int) {
    // Forty characters and the terminator, the same limit the field itself has.
    char name[TAG_NAME_MAX + 1] = "";
    gui_ctrl_get_text(dlg, TAGADD_NAME, name, sizeof name);
    switch (g_tagadd_mode) {
    case TAGADD_MODE_ADD: {
        if (name[0] == '\0') {
            Rect area{};
            const HWND field = gui_sheet_ctrl(dlg, TAGADD_NAME);
            // Without a valid field the hint still shows, given an all-zero rectangle.
            if (gui_window_valid(field)) mg_GetWindowRect(field, &area);
            gui_hintbox_show(dlg, &area, K::SECTION, K::tagname_empty.name, kHintTicks);
            // The user types the name next: the field keeps the focus.
            gui_ctrl_focus(dlg, TAGADD_NAME);
            // Returning without MSG_CLOSE keeps the dialog open for another try.
            return;
        }
        // The tag goes to the back end at the time bar's time; this back end
        // keeps no tags, so the list stays as it is.
        const HWND bar = gui_playback_bar(g_playback_page_hwnd, PLAYBACK_BTBAR);
        int64_t now = 0;
        gui_ctrl_send(bar, BTBAR_TIMEBAR, TRACKBAR_GETTIME, 0, reinterpret_cast<LPARAM>(&now));
        printf("*********iWindowIdx=%d szTagName=%s iRet=0x%x*****************\n",
               g_playback_state.current_window, name, 0);
        fflush(stdout);
        mg_SendMessage(dlg, MSG_CLOSE, 1, 0);
        return;
    }
    case TAGADD_MODE_EDIT: {
        PlaybackTag tag{};
        // The whole tag is copied first so that its time, the key it is found by, survives the
        // rename. If the copy fails nothing is stored, yet the dialog still closes with 1.
        if (gui_playback_tag_copy(&tag) == 0) {
            snprintf(tag.name, sizeof tag.name, "%.*s", TAG_NAME_MAX, name);
            gui_playback_tag_store(&tag);
        }
        mg_SendMessage(dlg, MSG_CLOSE, 1, 0);
        return;
    }
    default:
        gui_sheet_close(dlg, TAGADD_OK);
        return;
    }
}

const SheetCommand kCommands[] = {
    {TAGADD_OK, BUTTON_N_CLICKED, gui_playback_tagadd_on_ok},
    {TAGADD_CANCEL, BUTTON_N_CLICKED, gui_sheet_close},
};

const SheetDef kSheet = SheetDef(K::win_playback_tagadd, SHEET_MODAL, SHEET_CENTRED)
                            .styled(ST_DIALOG, EX_DIALOG_FRAMED)
                            .painted(BACK_DIALOG)
                            .rows(kRows)
                            .commands(kCommands)
                            .on_init(gui_playback_tagadd_on_init);

}  // namespace

int gui_playback_tagadd_open(int mode, int index, HWND owner) {
    // Both globals are set before the sheet opens, because the init step already reads them to
    // choose the caption and fill the field.
    g_tagadd_mode = mode;
    g_tagadd_index = index;
    return gui_sheet_open(kSheet, gui_playback_tagadd_proc, owner);
}

LRESULT gui_playback_tagadd_proc(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, dlg, message, wParam, lParam);
}

// Scans from the front and compares for exact equality, so the list needs no order and a tag one
// second away does not match.
int gui_playback_tag_find(int64_t time) {
    const PlaybackState& s = g_playback_state;
    if (!s.tags) return -1;
    for (int i = 0; i < s.tag_count; i++)
        if (s.tags[i].time == time) return i;
    return -1;
}

// Takes its index from g_tagadd_index, not from the caller. On failure out is left untouched, so
// callers must test the result before using it.
int gui_playback_tag_copy(PlaybackTag* out) {
    const PlaybackState& s = g_playback_state;
    if (!out || !s.tags || g_tagadd_index < 0 || g_tagadd_index >= s.tag_count) return -1;
    *out = s.tags[g_tagadd_index];
    return 0;
}
