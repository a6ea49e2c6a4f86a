// The user rights dialog's local and remote tabs: a box per right of the
// rights word.
#include <memory>

#include "app/frame/main_window.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_verbs.h"
#include "app/settings/layout_keys.h"
#include "app/settings/user_rights_dialog.h"
#include "backend/sc_interface.h"
#include "button.h"
#include "outputs.h"

namespace {

using K = layout::userright;

// Turns the rights word into check boxes and back for two tabs that share one load and one store
// step. RightsOf picks the tab's TabRights from the page's sheet definition; the load then rereads
// the table and sets one byte per right, and the bindings carry the bytes to the boxes. Store goes
// the other way: boxes to bytes, bytes to bits in a copy of the user table, and the copy to
// gui_userright_write. The bit arrays and the byte numbers in the bindings must keep the same
// order, or a box would change another right.
constexpr int kMostBoxes = 9;

// What a tab's boxes show: one byte per box, in the order of its rights.
struct RightBoxes {
    // Sized for the remote tab's nine rights; the local tab uses the first five and leaves the
    // rest 0.
    uint8_t ticked[kMostBoxes];
};

// Ties a tab's rights to its bytes: bits[i] is the right that boxes->ticked[i] stands for. count
// must match the bit array and not exceed kMostBoxes, as the loops in the load and in Store run up
// to it.
struct TabRights {
    const int* ids;
    const UserRightBits* bits;
    int count;
    RightBoxes* boxes;
};

// A right's box: its caption drawn as text beside it.
constexpr SheetCtrl Box(SheetKey key, int id) { return {key, id, "button", ST_CHECK_NOTIFY | BS_CAP_TEXT, EX_FRAME}; }
constexpr SheetCtrl Button(SheetKey key, int id, SheetLook look) { return {key, id, "button", ST_PUSH, EX_PUSH, look}; }
constexpr SheetCtrl kDivline{K::divline, USERRIGHT_DIVLINE, "static", ST_TEXT, EX_NONE, LOOK_SPLIT_LINE, {}, {}, -1, true};

const SheetCtrl kLocalRows[] = {
    Box(K::locallog, USERRIGHT_LOCAL_LOG),
    Box(K::localparam, USERRIGHT_LOCAL_PARAM),
    Box(K::localcamera, USERRIGHT_LOCAL_CAMERA),
    Box(K::localadvance, USERRIGHT_LOCAL_ADVANCE),
    Box(K::localshutdown, USERRIGHT_LOCAL_SHUTDOWN),
    kDivline,
    Button(K::local_ok, USERRIGHT_OK, LOOK_PUSH_PRIMARY),
    Button(K::local_cancel, USERRIGHT_CANCEL, LOOK_PUSH_SECONDARY),
    Button(K::local_apply, USERRIGHT_APPLY, LOOK_PUSH_SECONDARY),
};
const int kLocalIds[] = {USERRIGHT_LOCAL_LOG, USERRIGHT_LOCAL_PARAM, USERRIGHT_LOCAL_CAMERA, USERRIGHT_LOCAL_ADVANCE,
                         USERRIGHT_LOCAL_SHUTDOWN};
const UserRightBits kLocalBits[] = {RIGHT_LOCAL_LOG, RIGHT_LOCAL_PARAM, RIGHT_LOCAL_CAMERA, RIGHT_LOCAL_ADVANCE,
                                    RIGHT_LOCAL_SHUTDOWN};

const SheetCtrl kRemoteRows[] = {
    Box(K::remotelog, USERRIGHT_REMOTE_LOG),
    Box(K::remoteparam, USERRIGHT_REMOTE_PARAM),
    Box(K::remotecamera, USERRIGHT_REMOTE_CAMERA),
    Box(K::remoters232, USERRIGHT_REMOTE_RS232),
    Box(K::remoteout, USERRIGHT_REMOTE_OUT),
    Box(K::remoteaudio, USERRIGHT_REMOTE_AUDIO),
    Box(K::remotealarm, USERRIGHT_REMOTE_ALARM),
    Box(K::remoteadvance, USERRIGHT_REMOTE_ADVANCE),
    Box(K::remoteshutdown, USERRIGHT_REMOTE_SHUTDOWN),
    kDivline,
    Button(K::remote_ok, USERRIGHT_OK, LOOK_PUSH_PRIMARY),
    Button(K::remote_cancel, USERRIGHT_CANCEL, LOOK_PUSH_SECONDARY),
    Button(K::remote_apply, USERRIGHT_APPLY, LOOK_PUSH_SECONDARY),
};
const int kRemoteIds[] = {USERRIGHT_REMOTE_LOG,   USERRIGHT_REMOTE_PARAM, USERRIGHT_REMOTE_CAMERA,
                          USERRIGHT_REMOTE_RS232, USERRIGHT_REMOTE_OUT,   USERRIGHT_REMOTE_AUDIO,
                          USERRIGHT_REMOTE_ALARM, USERRIGHT_REMOTE_ADVANCE, USERRIGHT_REMOTE_SHUTDOWN};
const UserRightBits kRemoteBits[] = {RIGHT_REMOTE_LOG,   RIGHT_REMOTE_PARAM, RIGHT_REMOTE_CAMERA,
                                     RIGHT_REMOTE_RS232, RIGHT_REMOTE_OUT,   RIGHT_REMOTE_AUDIO,
                                     RIGHT_REMOTE_ALARM, RIGHT_REMOTE_ADVANCE, RIGHT_REMOTE_SHUTDOWN};

#define BOX(id, n) {id, gui_field_at<uint8_t>(n), SHOW_CHECK}
const SheetBinding kLocalFields[] = {
    BOX(USERRIGHT_LOCAL_LOG, 0),     BOX(USERRIGHT_LOCAL_PARAM, 1),    BOX(USERRIGHT_LOCAL_CAMERA, 2),
    BOX(USERRIGHT_LOCAL_ADVANCE, 3), BOX(USERRIGHT_LOCAL_SHUTDOWN, 4),
};
// Byte 3 is RS232 here and in kRemoteBits, where entry 3 is 0x400000; a new right needs the same
// place in both, and a higher count in kRemote.
const SheetBinding kRemoteFields[] = {
    BOX(USERRIGHT_REMOTE_LOG, 0),   BOX(USERRIGHT_REMOTE_PARAM, 1), BOX(USERRIGHT_REMOTE_CAMERA, 2),
    BOX(USERRIGHT_REMOTE_RS232, 3), BOX(USERRIGHT_REMOTE_OUT, 4),   BOX(USERRIGHT_REMOTE_AUDIO, 5),
    BOX(USERRIGHT_REMOTE_ALARM, 6), BOX(USERRIGHT_REMOTE_ADVANCE, 7), BOX(USERRIGHT_REMOTE_SHUTDOWN, 8),
};
#undef BOX

// One set of bytes per tab, so loading or storing one tab leaves the other's alone.
RightBoxes g_local_boxes, g_remote_boxes;
const TabRights kLocal{kLocalIds, kLocalBits, 5, &g_local_boxes};
const TabRights kRemote{kRemoteIds, kRemoteBits, 9, &g_remote_boxes};

// The sheet definition's address tells the tabs apart; a page with any definition other than the
// remote one is treated as the local tab.
const TabRights& RightsOf(HWND page) {
    return gui_sheet_def_of(page) == &g_userright_remote_tab ? kRemote : kLocal;
}

// The boxes from the user's rights word as the back end has it.
void gui_userright_tab_load(HWND page) {
    gui_userright_rule_colour(page);
    const TabRights& tab = RightsOf(page);
    gui_userright_reread();
    const UserRightBits word = g_user_table.user[g_userright_index].rights;
    *tab.boxes = RightBoxes{};
    // On the local tab a word of 0x18 ticks log (0x10) and param (0x8) and clears the other three;
    // bits of the other tab are ignored.
    for (int i = 0; i < tab.count; i++) tab.boxes->ticked[i] = (word & tab.bits[i]) ? 1 : 0;
    gui_sheet_load(page, tab.boxes);
    gui_sheet_arm_apply(*gui_sheet_def_of(page), page, 0);
    gui_ctrl_focus(page, USERRIGHT_CANCEL);
}

// The tab's bits set from its boxes in a copy of the table, written.
int Store(HWND page) {
    const TabRights& tab = RightsOf(page);
    // Nothing is written when the boxes cannot be stored into the bytes; the nonzero answer also
    // keeps OnOk from closing the dialog.
    if (gui_sheet_store(page, tab.boxes) != 0) return -1;
    auto table = std::make_unique<UserTable>(g_user_table);
    UserRightBits& word = table->user[g_userright_index].rights;
    // Just this tab's bits change. With a word of 0x8018, a local tab with log alone ticked gives
    // 0x8010: 0x8 is cleared and the remote bit 0x8000 stays.
    for (int i = 0; i < tab.count; i++) word = tab.boxes->ticked[i] ? (word | tab.bits[i]) : (word & ~tab.bits[i]);
    return gui_userright_write(page, *table);
}

using Tab = UserRightTab<Store>;
// The last row covers the ids from 20528 to 20532 as a range, so the box ids must stay consecutive
// with log first and shutdown last.
const SheetCommand kLocalCommands[] = {
    Tab::kOk, Tab::kApply, Tab::kCancel,
    {USERRIGHT_LOCAL_LOG, NOTIFY_ANY_CHANGE, SheetAction{}, USERRIGHT_LOCAL_SHUTDOWN},
};
const SheetCommand kRemoteCommands[] = {
    Tab::kOk, Tab::kApply, Tab::kCancel,
    {USERRIGHT_REMOTE_LOG, NOTIFY_ANY_CHANGE, SheetAction{}, USERRIGHT_REMOTE_SHUTDOWN},
};

// The two tabs differ in their boxes alone; a show keeps the boxes as they
// were left.
template <size_t R, size_t C, size_t F>
constexpr SheetDef RightsTab(SheetKey key, const SheetCtrl (&rows)[R], const SheetCommand (&commands)[C],
                             const SheetBinding (&fields)[F]) {
    return SheetDef(key, SHEET_PAGE, SHEET_AT_LAYOUT)
        .painted(BACK_PAGE)
        .apply_button(USERRIGHT_APPLY)
        .rows(rows)
        .commands(commands)
        .bindings(fields)
        .on_init(gui_userright_tab_load)
        .keys(Tab::kKeys)
        .answers_showpage();
}

}  // namespace

const SheetDef g_userright_local_tab = RightsTab(K::tab_userright_local, kLocalRows, kLocalCommands, kLocalFields);
// RightsOf compares with this object's address, so the remote page must run on this definition and
// not on a copy.
const SheetDef g_userright_remote_tab = RightsTab(K::tab_userright_remote, kRemoteRows, kRemoteCommands, kRemoteFields);

LRESULT gui_userright_local_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(g_userright_local_tab, page, message, wParam, lParam);
}
LRESULT gui_userright_remote_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(g_userright_remote_tab, page, message, wParam, lParam);
}
