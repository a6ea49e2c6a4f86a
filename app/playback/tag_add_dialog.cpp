// The tag dialog: a name field with OK and cancel, in add or rename mode.
#include "app/playback/tag_add_dialog.h"

#include <cstdio>
#include <cstring>

#include "app/frame/hint_box.h"
#include "app/frame/output_context.h"
#include "app/frame/sheet_widgets.h"
#include "app/playback/dialog_background.h"
#include "app/playback/playback_state.h"
#include "app/playback/thumbnail_bar.h"
#include "dialog.h"
#include "edit.h"
#include "message.h"
#include "message_numbers.h"
#include "resource.h"
#include "trackbar.h"
#include "window.h"
#include "window_attributes.h"

int32_t g_tagadd_mode;
int32_t g_tagadd_index;

namespace {

constexpr const char* kSection = "playback_tagadd";
constexpr DWORD kDialogStyle = 0x38400000u;
constexpr DWORD kDialogExStyle = 0x20F00000u;
constexpr DWORD kTitleStyle = 0x48000002u;
constexpr DWORD kNameStyle = 0x48000000u;
constexpr int kHintTicks = 10;
constexpr int kTimeBar = 16447;

// The button of key on the button row: x, width and height from the key,
// its top the client height less the layout's button offset.
void CreateButton(HWND dlg, const char* key, int id, bool primary) {
    int x = 0, w = 0, h = 0;
    if (!gui_res_rect(kSection, key, &x, nullptr, &w, &h)) return;
    Rect client{};
    mg_GetClientRect(dlg, &client);
    const int y = client.bottom - gui_btn_offset_height();
    const char* caption = gui_res_caption(kSection, key);
    if (primary)
        gui_pushbtn_primary_create(caption, h, dlg, id, x, y, w);
    else
        gui_pushbtn_secondary_create(caption, h, dlg, id, x, y, w);
}

void CreateControls(HWND dlg) {
    CreateButton(dlg, "tag_ok", TAGADD_OK, true);
    CreateButton(dlg, "tag_cancel", TAGADD_CANCEL, false);
    int x, y, w, h;
    if (gui_res_rect(kSection, "tag_name_title", &x, &y, &w, &h))
        mg_CreateWindowEx("static", gui_res_caption(kSection, "tag_name_title"), kTitleStyle, 0x20,
                          TAGADD_NAME_TITLE, x, y, w, h, dlg, 0);
    if (gui_res_rect(kSection, "tag_name", &x, &y, &w, &h)) {
        const HWND name = mg_CreateWindowEx("sledit", "", kNameStyle, 0, TAGADD_NAME, x, y, w, h, dlg, 0);
        if (gui_playback_valid(name)) mg_SendMessage(name, SLEDIT_SETMAXLEN, TAG_NAME_MAX, 0);
    }
}

void OnInit(HWND dlg) {
    gui_sheet_modal_enter();
    CreateControls(dlg);
    if (g_tagadd_mode != TAGADD_MODE_EDIT) return;
    PlaybackTag tag{};
    const HWND name = gui_playback_ctrl(dlg, TAGADD_NAME);
    if (gui_playback_tag_copy(&tag) == 0 && gui_playback_valid(name))
        mg_SendMessage(name, MSG_SETTEXT, 0, reinterpret_cast<LPARAM>(tag.name));
}

void OnOk(HWND dlg) {
    char name[TAG_NAME_MAX + 1] = "";
    const HWND field = gui_playback_ctrl(dlg, TAGADD_NAME);
    if (gui_playback_valid(field)) mg_SendMessage(field, MSG_GETTEXT, sizeof name, reinterpret_cast<LPARAM>(name));
    switch (g_tagadd_mode) {
    case TAGADD_MODE_ADD: {
        if (name[0] == '\0') {
            Rect area{};
            if (gui_playback_valid(field)) mg_GetWindowRect(field, &area);
            gui_hintbox_show(dlg, &area, kSection, "tagname_empty", kHintTicks);
            return;
        }
        // The tag goes to the back end at the time bar's time; this back end
        // keeps no tags, so the list stays as it is.
        const HWND bar = gui_playback_bar(g_playback_page_hwnd, PLAYBACK_BTBAR);
        const HWND timebar = gui_playback_ctrl(bar, kTimeBar);
        int64_t now = 0;
        if (gui_playback_valid(timebar)) mg_SendMessage(timebar, TRACKBAR_GETTIME, 0, reinterpret_cast<LPARAM>(&now));
        printf("*********iWindowIdx=%d szTagName=%s iRet=0x%x*****************\n",
               g_playback_state.current_window, name, 0);
        fflush(stdout);
        mg_SendMessage(dlg, MSG_CLOSE, 1, 0);
        return;
    }
    case TAGADD_MODE_EDIT: {
        PlaybackTag tag{};
        if (gui_playback_tag_copy(&tag) == 0) {
            snprintf(tag.name, sizeof tag.name, "%.*s", TAG_NAME_MAX, name);
            gui_playback_tag_store(&tag);
        }
        mg_SendMessage(dlg, MSG_CLOSE, 1, 0);
        return;
    }
    default:
        mg_SendMessage(dlg, MSG_CLOSE, 0, 0);
        return;
    }
}

}  // namespace

int gui_playback_tagadd_open(int mode, int index, HWND owner) {
    g_tagadd_mode = mode;
    g_tagadd_index = index;
    DialogTemplate tmpl;
    gui_sheet_template(&tmpl, kDialogStyle, kDialogExStyle, kSection, "win_playback_tagadd", SHEET_CENTRED);
    if (mode == TAGADD_MODE_EDIT) tmpl.caption = gui_res_caption(kSection, "tagedit");
    return mg_DialogBoxIndirectParam(&tmpl, owner, gui_playback_tagadd_proc, 0);
}

LRESULT gui_playback_tagadd_proc(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case MSG_INITDIALOG:
        OnInit(dlg);
        break;
    case MSG_COMMAND: {
        const int id = gui_cmd_id(wParam), code = gui_cmd_code(wParam);
        if (id == TAGADD_OK && code == 0) OnOk(dlg);
        else if (id == TAGADD_CANCEL && code == 0) mg_SendMessage(dlg, MSG_CLOSE, 0, 0);
        break;
    }
    case MSG_ERASEBKGND:
        gui_dialog_erase_bk(reinterpret_cast<const Rect*>(lParam), dlg, reinterpret_cast<HDC>(wParam));
        return 0;
    case MSG_CLOSE:
        gui_sheet_modal_leave();
        mg_EndDialog(dlg, static_cast<int>(wParam));
        return 0;
    case MSG_DESTROY:
        DestroyAllControls(dlg);
        return 0;
    default:
        break;
    }
    return DefaultDialogProc(dlg, message, wParam, lParam);
}

int gui_playback_tag_find(int64_t time) {
    const PlaybackState& s = g_playback_state;
    if (!s.tags) return -1;
    for (int i = 0; i < s.tag_count; i++)
        if (s.tags[i].time == time) return i;
    return -1;
}

int gui_playback_tag_copy(PlaybackTag* out) {
    const PlaybackState& s = g_playback_state;
    if (!out || !s.tags || g_tagadd_index < 0 || g_tagadd_index >= s.tag_count) return -1;
    *out = s.tags[g_tagadd_index];
    return 0;
}
