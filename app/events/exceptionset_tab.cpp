// The exceptions tab: the exception type's actions and alarm outputs, the
// on-screen event hint and the event selection it opens.
#include "app/events/exceptionset_tab.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "app/events/alarm_io.h"
#include "app/events/eventset_dialog.h"
#include "app/events/layout_keys.h"
#include "app/kit/draw_helpers.h"
#include "app/kit/list_columns.h"
#include "app/kit/message_hints.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_looks.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/kit/value_formats.h"
#include "backend/device_ability.h"
#include "backend/device_ability_query.h"
#include "backend/sc_interface.h"
#include "button.h"
#include "combobox.h"
#include "dc.h"
#include "draw.h"
#include "listview.h"
#include "message.h"
#include "message_numbers.h"
#include "outputs.h"
#include "paint.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"

// Edits, for one exception type at a time, the actions and alarm outputs that an exception sets
// off, keeping every type's record in a table that goes to the device as a whole. ReadAll fills
// the table, the event flags and the view; the bindings carry the view to and from the boxes,
// while the output list is filled and read by hand. Choosing another type first puts the shown
// controls into the table, so edits to several types collect until WriteAll. g_exception_type must
// therefore name the type the controls show, because the save picks its slot by it.
ExceptionLink g_exception_table[EXCEPTION_TYPES + 1];
int32_t g_exception_type = 1;

namespace {

using K = layout::exceptionset;

constexpr uint32_t kDisplayRows = 1u << 1;      // exception-display word
constexpr uint32_t kNoAudioOut = 0x4000;         // network flag word
constexpr uint32_t kRecordPictures = 0x80;       // storage flag word
constexpr int kKeyToggle = 154, kKeyRedrawHead = 155;
constexpr int kRowGap = 13;  // between the display rows, as they are left out
// The outputs of a type are one 32-bit word. A row whose bit would be 32 or more is skipped in
// both directions, since shifting 1u that far is undefined.
constexpr int kMaskBits = 32;
// The types "all" sets, in the order they are listed.
const int kAllTypes[] = {1, 2, 3, 4, 5, 6, 7, 22, 13, 16, 18, 43};

// What the controls show of the type: the switches as bytes for the bindings.
struct ExceptionView {
    uint8_t hint;    // the on-screen exception display
    uint8_t audio;
    uint8_t upload;  // report to the centre
    uint8_t email;
    // The item value given by FillTypes, 1..43 or 255, not a position in the list.
    int32_t type;
};
// The one view the sheet loads, stores and reads into. The checked outputs are not part of it;
// CheckedMask takes them from the list.
ExceptionView g_exception_view;

// These index kPictureKeys and g_pictures alike, and the event selection row names its pictures by
// them, so all must keep the same order.
enum { kIcon, kIconHover, kIconDisabled };
const SheetPicture kPictureKeys[] = {K::handle_bmp, K::handle_hov_bmp, K::handle_dis_bmp};
Bitmap g_pictures[3];

// A labelled row carries two ids, its own and its label's. The creation loop looks at both when it
// leaves out or moves a row.
const SheetCtrl kRows[] = {
    {K::base_apply, EXCEPTION_APPLY, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_PRIMARY},
    gui_labelled_row(K::eventhint_title, EXCEPTION_EVENTHINT_TITLE,
                     gui_field(K::eventhint, EXCEPTION_EVENTHINT, "button", ST_CHECK, EX_FRAME)),
    gui_labelled_row(K::eventset_title, EXCEPTION_EVENTSET_TITLE,
                     {K::eventset, EXCEPTION_EVENTSET, "button", ST_IMAGE_BUTTON, EX_NONE, LOOK_PLAIN,
                      {kIcon, kIconHover, kIconDisabled}, {}, -1, true}),
    gui_labelled_row(K::type_title, EXCEPTION_TYPE_TITLE,
                     gui_field(K::type, EXCEPTION_TYPE, "combobox", ST_COMBO_LIST, EX_FRAME)),
    {K::link, EXCEPTION_LINK, "button", ST_CHECK, EX_FRAMED},
    {K::audio, EXCEPTION_AUDIO, "button", ST_CHECK, EX_FRAME},
    {K::exupload, EXCEPTION_UPLOAD, "button", ST_CHECK, EX_FRAME},
    {K::email, EXCEPTION_EMAIL, "button", ST_CHECK, EX_FRAME},
    {K::alarmout, EXCEPTION_ALARMOUT, "button", ST_CHECK, EX_FRAME},
    {K::outputlist, EXCEPTION_OUTPUTS, "ListView", ST_CHECK_LIST_WIDE, EX_FRAME},
};
// The display rows, left out on devices without them.
const int kDisplayIds[] = {EXCEPTION_EVENTHINT_TITLE, EXCEPTION_EVENTHINT, EXCEPTION_EVENTSET_TITLE,
                           EXCEPTION_EVENTSET};
const ListColumnDef kOutputColumns[] = {{"list_ipaddr", 0x10, nullptr}};

// ---- the device -------------------------------------------------------------------------
bool DisplayRows() { return g_device_ability && (g_device_ability->word_504 & kDisplayRows); }
bool NoAudio() { return g_device_ability && (g_device_ability->net_flags & kNoAudioOut); }
bool RecordPictures() { return g_device_ability && (g_device_ability->storage_flags & kRecordPictures); }
bool ExtensionBoard() { return g_device_ability && (g_device_ability->word_52c || g_device_ability->word_94c); }
bool VideoInputExceptions() { return g_device_ability && g_device_ability->video_in_error != 0; }

void FillTypes(HWND, HWND combo) {
    struct Type {
        const char* key;
        int value;
        bool listed;
    };
    // Built anew on each fill, because some rows depend on the device's abilities. An entry that
    // is not listed cannot be chosen by itself; 7 and 16 are such entries, yet "all" still writes
    // their slots through kAllTypes.
    const Type types[] = {
        {"typeall", EXCEPTION_TYPE_ALL, true},
        {"hdfull", 1, true},
        {"hderror", 2, true},
        {"netbroken", 3, true},
        {"ipconflict", 4, true},
        {"illegalaccess", 5, true},
        {"viexception", 6, VideoInputExceptions()},
        {"vidismatch", 7, false},
        {"viresdismatch", 22, sc_check_exception_abi(255, 0) != 0},
        {RecordPictures() ? "recerror" : "recerror_nopic", 13, true},
        {"exception_raid", 16, false},
        {"exception_spareclient", 18, true},
        {"extend_board_except", EXCEPTION_TYPE_BOARD, ExtensionBoard()},
    };
    for (const Type& t : types)
        if (t.listed)
            mg_SendMessage(combo, COMBOBOX_ADDITEM, static_cast<WPARAM>(t.value),
                           reinterpret_cast<LPARAM>(gui_res_caption(K::SECTION, t.key)));
}

const SheetBinding kFields[] = {
    {EXCEPTION_EVENTHINT, SHEET_FIELD(ExceptionView, hint), SHOW_CHECK},
    {EXCEPTION_AUDIO, SHEET_FIELD(ExceptionView, audio), SHOW_CHECK},
    {EXCEPTION_UPLOAD, SHEET_FIELD(ExceptionView, upload), SHOW_CHECK},
    {EXCEPTION_EMAIL, SHEET_FIELD(ExceptionView, email), SHOW_CHECK},
    {EXCEPTION_TYPE, SHEET_FIELD(ExceptionView, type), SHOW_ITEM_VALUE, {}, {}, FillTypes},
};

// Declared ahead because the handlers pass the definition to the sheet calls, while the
// definition, at the end of the namespace, names the handlers.
extern const SheetDef kSheet;

// ---- the table and the view -----------------------------------------------------------
ExceptionLink* Slot(int type) {
    // Null for 255 ("all") and for anything else outside the table's types, so callers must test
    // the result. Slot 0 is never handed out.
    return type >= 1 && type <= EXCEPTION_TYPES ? &g_exception_table[type] : nullptr;
}

void ViewFromType(int type) {
    // A type without a slot shows all three actions off. The hint is left alone, since the
    // on-screen display is one switch for the device and not part of a type's record.
    const ExceptionLink* link = Slot(type);
    const uint32_t flags = link ? link->flags : 0;
    g_exception_view.audio = (flags & EXCEPTION_LINK_AUDIO) != 0;
    g_exception_view.upload = (flags & EXCEPTION_LINK_CENTER) != 0;
    g_exception_view.email = (flags & EXCEPTION_LINK_EMAIL) != 0;
    g_exception_view.type = type;
}

HWND OutputList(HWND page) { return gui_sheet_ctrl(page, EXCEPTION_OUTPUTS); }

// Every row checked; an empty list is not.
bool AllRowsChecked(HWND list) {
    // The head box "all outputs" is never stored; this answer is worked out again whenever rows
    // are filled or changed.
    const int rows = static_cast<int>(mg_SendMessage(list, LISTVIEW_GETITEMCOUNT, 0, 0));
    if (rows <= 0) return false;
    for (int i = 0; i < rows; i++)
        if (mg_SendMessage(list, LISTVIEW_GETCHECKBYINDEX, static_cast<WPARAM>(i), 0) != 1) return false;
    return true;
}

// The mask bit of list row i: a local output its own, every analog one the
// bit after the local ones.
int RowBit(int row) {
    // With 4 local outputs, rows 0 to 3 have bits 0 to 3, and rows 4, 5 and on all share bit 4.
    // The analog outputs are therefore stored as one: checking any of them sets the bit, and the
    // next fill shows them all checked.
    const int local = gui_alarmio_local_count(ALARMIO_OUTPUTS);
    return row < local ? row : local;
}

// The outputs' rows, checked by the type's mask.
void FillOutputs(HWND page, uint32_t mask) {
    const HWND list = OutputList(page);
    if (!gui_window_valid(list)) return;
    // The list is refilled for each type shown, so the old rows must go first or they would pile
    // up.
    mg_SendMessage(list, LISTVIEW_DELALLITEM, 0, 0);
    const int count = gui_alarmio_count(ALARMIO_OUTPUTS);
    for (int row = 0; row < count; row++) {
        char text[128] = "";
        // Outputs are numbered from 1 here, list rows from 0.
        gui_alarmio_name(ALARMIO_OUTPUTS, row + 1, text, sizeof text);
        ListViewItemInfo item{};
        item.nItem = row;
        item.dwFlags = LVIF_CHECKBOX;
        // The answer identifies the new row, and the text fill below needs it, so the row has to
        // be added before its text.
        const auto added = static_cast<uintptr_t>(mg_SendMessage(list, LISTVIEW_ADDITEM, 0, reinterpret_cast<LPARAM>(&item)));
        ListViewSubItemInfo sub{};
        sub.flags = LVFLAG_CHECKBOX;
        sub.nTextColor = gui_look_pixel(COLOR_TEXT_BLACK);
        sub.nItem = row, sub.subItem = 0, sub.pszText = text;
        mg_SendMessage(list, LISTVIEW_FILLSUBITEM, added, reinterpret_cast<LPARAM>(&sub));
        const int bit = RowBit(row);
        // With 4 local outputs a mask of 0x11 checks row 0 and every row from 4 on.
        if (bit < kMaskBits && (mask & (1u << bit))) mg_SendMessage(list, LISTVIEW_CHECKBYINDEX, static_cast<WPARAM>(row), 0);
    }
    // Taken from the finished rows, so the head box agrees with them; with no outputs it is off.
    gui_ctrl_set_check(page, EXCEPTION_ALARMOUT, AllRowsChecked(list));
}

// The checked rows as a mask.
uint32_t CheckedMask(HWND page) {
    const HWND list = OutputList(page);
    // Without a list the mask is 0, which LinkFromControls turns into a record with no output
    // action.
    if (!gui_window_valid(list)) return 0;
    const int rows = static_cast<int>(mg_SendMessage(list, LISTVIEW_GETITEMCOUNT, 0, 0));
    uint32_t mask = 0;
    for (int row = 0; row < rows; row++) {
        const int bit = RowBit(row);
        // The reverse of FillOutputs: with 4 local outputs, rows 1 and 5 checked give 0x02 | 0x10
        // = 0x12.
        if (bit < kMaskBits && mg_SendMessage(list, LISTVIEW_GETCHECKBYINDEX, static_cast<WPARAM>(row), 0) == 1)
            mask |= 1u << bit;
    }
    return mask;
}

// The view (stored from the controls) and the checked outputs as a record.
ExceptionLink LinkFromControls(HWND page) {
    // The three switches come from the view, so gui_sheet_store must have run just before;
    // otherwise the record mixes old switches with the current rows.
    ExceptionLink link{};
    link.outputs = CheckedMask(page);
    if (g_exception_view.audio) link.flags |= EXCEPTION_LINK_AUDIO;
    if (g_exception_view.upload) link.flags |= EXCEPTION_LINK_CENTER;
    if (g_exception_view.email) link.flags |= EXCEPTION_LINK_EMAIL;
    // The output action has no box of its own in the record: it is on exactly when the mask is not
    // 0, so unchecking the last row also turns the action off.
    if (link.outputs) link.flags |= EXCEPTION_LINK_OUTPUTS;
    return link;
}

void UpdateLink(HWND page) {
    // The link box is only a summary of the three action boxes and is not bound to the view. It
    // looks at check marks alone, so a disabled box counts with the mark it still has.
    gui_ctrl_set_check(page, EXCEPTION_LINK,
                       gui_ctrl_checked(page, EXCEPTION_AUDIO) && gui_ctrl_checked(page, EXCEPTION_UPLOAD) &&
                           gui_ctrl_checked(page, EXCEPTION_EMAIL));
}

// The controls a type allows: no report for network exceptions; the
// extension board only sounds.
void ShowTypeRules(HWND page, int type) {
    const bool board = type == EXCEPTION_TYPE_BOARD;
    // Disabling a control does not clear it, and the save reads check marks, not the enabled
    // state. The marks and rows are therefore cleared here, so that a store for this type yields
    // mask 0 and no report or e-mail.
    if (board) {
        for (int id : {EXCEPTION_UPLOAD, EXCEPTION_EMAIL, EXCEPTION_ALARMOUT}) gui_ctrl_set_check(page, id, false);
        const HWND list = OutputList(page);
        const int rows = gui_window_valid(list) ? static_cast<int>(mg_SendMessage(list, LISTVIEW_GETITEMCOUNT, 0, 0)) : 0;
        for (int row = 0; row < rows; row++) mg_SendMessage(list, LISTVIEW_UNCHECKBYINDEX, static_cast<WPARAM>(row), 0);
    }
    // Types 3 and 4 are the "netbroken" and "ipconflict" entries. For 255 neither test holds, so
    // the report box is enabled.
    gui_ctrl_enable(page, EXCEPTION_UPLOAD, !board && type != 3 && type != 4);
    for (int id : {EXCEPTION_EMAIL, EXCEPTION_ALARMOUT, EXCEPTION_OUTPUTS}) gui_ctrl_enable(page, id, !board);
    // Depends on the device alone, not on the type.
    gui_ctrl_enable(page, EXCEPTION_AUDIO, !NoAudio());
    // Comes last because the board's branch may have cleared boxes the summary is made from.
    UpdateLink(page);
}

void ShowDisplayRows(HWND page) {
    // The event selection is reachable only while the on-screen hint is checked.
    const bool on = gui_ctrl_checked(page, EXCEPTION_EVENTHINT);
    gui_ctrl_enable(page, EXCEPTION_EVENTSET_TITLE, on);
    gui_ctrl_enable(page, EXCEPTION_EVENTSET, on);
}

// The type's boxes and rows from its record.
void ShowType(HWND page, int type) {
    // The order matters: the view must hold the type before it is loaded into the boxes, and the
    // rows must be filled before the type's rules run, since for the board the rules uncheck rows
    // the fill may have checked.
    ViewFromType(type);
    gui_sheet_load(kSheet, page, &g_exception_view);
    const ExceptionLink* link = Slot(type);
    FillOutputs(page, link ? link->outputs : 0);
    ShowTypeRules(page, type);
}

// ---- the record's read --------------------------------------------------------------------
// The event selection, the exception table and (with the display rows) the
// display switch; type 1 shown. The exception read's code.
int ReadAll(ExceptionView*) {
    EventSelectCfg selection{};
    // A failed read keeps the flags as they were and does not stop the rest of the load.
    if (sc_if_get_eventset_cfg(&selection) == 0)
        std::memcpy(g_eventset_flags, selection.hidden, sizeof g_eventset_flags);
    gui_output_ctx_select(g_CurOutput);
    auto cfg = std::make_unique<ExceptionCfg>();
    const int read = sc_if_get_exception_cfg(cfg.get());
    // Cleared whatever the read gave, so after a failure the tab shows empty records and not those
    // of an earlier load.
    std::memset(g_exception_table, 0, sizeof g_exception_table);
    // The device's array starts with type 1 and the table with the unused slot 0, hence the shift
    // by one: cfg->link[0] lands in g_exception_table[1]. The save undoes it in the same way.
    if (read == 0) std::memcpy(&g_exception_table[1], cfg->link, sizeof cfg->link);
    g_exception_type = 1;
    // The reset has to precede the hint and ViewFromType, which each fill only their own part of
    // the view.
    g_exception_view = ExceptionView{};
    if (DisplayRows()) {
        VoutCfg vout{};
        gui_output_ctx_select(g_CurOutput);
        // If this read fails the hint stays off; the failure is not passed on.
        if (sc_if_get_vout_cfg(&vout) == 0) g_exception_view.hint = vout.exception_display != 0;
    }
    ViewFromType(g_exception_type);
    return read;
}

// ---- the tab ------------------------------------------------------------------------------
// A row's box or the head's box (every row at once) turned over.
void OnOutputRow(HWND list, int, int code, DWORD_PTR) {
    // The list also sends codes that change no check, and those must not arm the apply button.
    if (!gui_ctrl_changed(list, code)) return;
    const HWND page = mg_GetParent(list);
    gui_ctrl_set_check(page, EXCEPTION_ALARMOUT, AllRowsChecked(list));
    gui_sheet_arm_apply(kSheet, page, 1);
}

// Without the display rows the rows below take their place: how far up.
int DisplayShift() {
    // With both display rows 30 high the shift is 2 * (30 + 13) = 86. A row without a layout
    // rectangle adds nothing.
    if (DisplayRows()) return 0;
    int shift = 0, x, y, w, h;
    if (gui_res_rect(K::eventhint.section, K::eventhint.name, &x, &y, &w, &h)) shift += h + kRowGap;
    if (gui_res_rect(K::eventset.section, K::eventset.name, &x, &y, &w, &h)) shift += h + kRowGap;
    return shift;
}

void gui_exceptionset_create_controls(HWND page) {
    const bool display = DisplayRows();
    const int shift = DisplayShift();
    for (const SheetCtrl& row : kRows) {
        bool displayRow = false;
        // Matches the row's own id as well as its label's, so a labelled row is left out whole.
        for (int id : kDisplayIds) displayRow = displayRow || row.id == id || row.labelId == id;
        if (displayRow && !display) continue;
        gui_sheet_create_row(page, row, g_pictures);
        // The apply button keeps its place, as it is not one of the rows that close the gap.
        if (!shift || row.id == EXCEPTION_APPLY) continue;
        for (int id : {row.labelId, row.id}) {
            // An id of 0 means the row has no label, and is passed over.
            const HWND h = id ? gui_sheet_ctrl(page, id) : HWND_INVALID;
            if (!gui_window_valid(h)) continue;
            Rect r{};
            if (mg_GetWindowRect(h, &r)) mg_MoveWindow(h, r.left, r.top - shift, r.right - r.left, r.bottom - r.top, FALSE);
        }
    }
    gui_listview_add_columns(kOutputColumns, page, EXCEPTION_OUTPUTS, K::SECTION, 1);
    const HWND list = OutputList(page);
    if (gui_window_valid(list)) {
        // The background and callback are set on the list itself, so they wait until the rows
        // above have created it.
        SetWindowBkColor(list, gui_look_pixel(COLOR_PAGE));
        SetNotificationCallback(list, OnOutputRow);
    }
}

void gui_exceptionset_on_show(HWND page) {
    // The output list has no binding, so it is filled here from the table; the type's rules follow
    // the fill because they may clear rows again.
    ShowDisplayRows(page);
    const ExceptionLink* link = Slot(g_exception_type);
    FillOutputs(page, link ? link->outputs : 0);
    ShowTypeRules(page, g_exception_type);
}

void OnHint(HWND page, int) { ShowDisplayRows(page); }

void OnEventSet(HWND page, int) {
    // Set before the dialog runs and without regard to how it ends; the tab's save looks at this
    // mark to decide whether to store the flags. The range test keeps the index within the four
    // words.
    if (g_CurOutput >= 0 && g_CurOutput <= 3) g_eventset_pending[g_CurOutput] = 1;
    gui_eventset_open(page, EVENTSET_MODE_EXCEPTIONS);
    gui_sheet_arm_apply(kSheet, page, 1);
}

// The shown type's edits into the table (none for "all": its edits are
// its apply's), then the chosen type's record shown.
void OnType(HWND page, int) {
    const int chosen = gui_ctrl_selected(page, EXCEPTION_TYPE);
    // Choosing the shown type again must not go on: ShowType would reload its record from the
    // table and lose edits not yet put there.
    if (chosen == g_exception_type) return;
    // Has to run while g_exception_type still names the old type. Going from 1 to 5, the boxes are
    // put into slot 1, then the type becomes 5 and slot 5 is shown; with the assignment first,
    // type 1's settings would overwrite slot 5.
    if (g_exception_type != EXCEPTION_TYPE_ALL)
        gui_systemmanagewin_exceptionset_base_save_exp(g_CurOutput, page, 1);
    else
        gui_sheet_store(kSheet, page, &g_exception_view);
    g_exception_type = chosen;
    if (chosen == EXCEPTION_TYPE_ALL) {
        // No type's record to show, but the actions "all" allows: every one,
        // whatever the type shown before had disabled.
        ShowTypeRules(page, chosen);
        // Choosing "all" is a change in itself: an apply now would give the settings on screen to
        // every type in kAllTypes.
        gui_sheet_arm_apply(kSheet, page, 1);
        return;
    }
    ShowType(page, chosen);
}

void OnLink(HWND page, int) {
    // Only enabled boxes follow the link box, so for types 3 and 4 the report box keeps its mark.
    const bool on = gui_ctrl_checked(page, EXCEPTION_LINK);
    for (int id : {EXCEPTION_AUDIO, EXCEPTION_UPLOAD, EXCEPTION_EMAIL})
        if (mg_IsWindowEnabled(gui_sheet_ctrl(page, id))) gui_ctrl_set_check(page, id, on);
}

void OnBox(HWND page, int) { UpdateLink(page); }

void OnAllOutputs(HWND page, int) {
    // Carries the head box to the rows, the opposite direction to AllRowsChecked.
    const HWND list = OutputList(page);
    if (!gui_window_valid(list)) return;
    const bool on = gui_ctrl_checked(page, EXCEPTION_ALARMOUT);
    const int rows = static_cast<int>(mg_SendMessage(list, LISTVIEW_GETITEMCOUNT, 0, 0));
    for (int row = 0; row < rows; row++)
        mg_SendMessage(list, on ? LISTVIEW_CHECKBYINDEX : LISTVIEW_UNCHECKBYINDEX, static_cast<WPARAM>(row), 0);
}

// Keys while the output list has the focus: a row's check, the head redrawn.
int OnKey(HWND page, int key) {
    const HWND list = OutputList(page);
    // Answers -1 for what it leaves alone and 0 for a key it has dealt with, so keys meant for
    // other controls are not swallowed.
    if (!gui_window_valid(list) || GetFocusChild(page) != list) return -1;
    if (key == kKeyToggle) {
        const LRESULT row = mg_SendMessage(list, LISTVIEW_GETSELECTED, 0, 0);
        // No row is selected, so there is nothing to toggle; the user is told and the key counts
        // as handled.
        if (!row) {
            gui_msgbox_key("itemselect", page, "commons", BOX_INFO);
            return 0;
        }
        const bool checked = mg_SendMessage(list, LISTVIEW_ISITEMCHECKED, 0, row) == 1;
        mg_SendMessage(list, checked ? LISTVIEW_UNCHECKITEM : LISTVIEW_CHECKITEM, 0, row);
        // The same two steps as in OnOutputRow: the head box follows the rows, and the apply
        // button is armed.
        gui_ctrl_set_check(page, EXCEPTION_ALARMOUT, AllRowsChecked(list));
        gui_sheet_arm_apply(kSheet, page, 1);
        return 0;
    }
    if (key == kKeyRedrawHead) {
        mg_InvalidateRect(list, nullptr, FALSE);
        return 0;
    }
    return -1;
}

// The record passed in is not needed, as the save stores the controls into g_exception_view
// itself.
int WriteAll(HWND page, const ExceptionView*) { return gui_systemmanagewin_exceptionset_base_save(g_CurOutput, page); }

// White, the actions' and the outputs' header strips grey, each area framed.
void gui_exceptionset_on_erase(HWND page, HDC hdc, const Rect* rect) {
    gui_look_fill(hdc, rect, page, COLOR_PAGE);
    const EraseDC erase(page, hdc, rect);
    const HDC dc = erase.hdc();
    if (!dc) return;
    // The areas follow their controls when the display rows are left out.
    const int shift = DisplayShift();
    // The rectangles come from the layout, not from the moved controls, so the same shift has to
    // be taken off here or the frames would stay behind.
    auto box = [dc, shift](const SheetKey& key, bool head) {
        int bx, by, bw, bh;
        if (!gui_res_rect(key.section, key.name, &bx, &by, &bw, &bh)) return;
        by -= shift;
        if (head) {
            SetBrushColor(dc, gui_look_dc_pixel(dc, COLOR_HEAD_STRIP));
            FillBox(dc, bx, by, bw, bh);
        }
        SetPenColor(dc, gui_look_dc_pixel(dc, COLOR_GRID_LINE));
        // The frame lies one pixel outside the area at the left and top. A head strip at y 50 with
        // height 30 ends its frame at 79 and not 80; an area starting at 80 draws its top edge at
        // 79, so the two share one line.
        mg_Rectangle(dc, bx - 1, by - 1, bx + bw, head ? by + bh - 1 : by + bh);
    };
    box(K::rect_link_headbg, true);
    box(K::alarmoutlist_headbg, true);
    box(K::rect_linkbg, false);
    box(K::outputlist, false);
}

// The output list has no entry here: its changes arrive through the callback set at creation.
const SheetCommand kCommands[] = {
    {EXCEPTION_APPLY, BUTTON_N_CLICKED, gui_sheet_apply},
    {EXCEPTION_EVENTHINT, NOTIFY_ANY_CHANGE, OnHint},
    {EXCEPTION_EVENTSET, BUTTON_N_CLICKED, OnEventSet},
    {EXCEPTION_TYPE, COMBOBOX_N_SELECTED, OnType},
    {EXCEPTION_LINK, NOTIFY_ANY_CHANGE, OnLink},
    {EXCEPTION_AUDIO, NOTIFY_ANY_CHANGE, OnBox},
    {EXCEPTION_UPLOAD, NOTIFY_ANY_CHANGE, OnBox},
    {EXCEPTION_EMAIL, NOTIFY_ANY_CHANGE, OnBox},
    {EXCEPTION_ALARMOUT, NOTIFY_ANY_CHANGE, OnAllOutputs},
};
const SheetKeyRow kKeys[] = {{SHEET_KEY_ANY, KEY_ASKS, nullptr, OnKey}};

// form_record joins ReadAll with g_exception_view, the same object the handlers work on, and
// write_asking makes WriteAll the sheet's store.
const SheetDef kSheet = SheetDef(K::exceptionset_, SHEET_PAGE, SHEET_AT_LAYOUT)
                            .page_keys()
                            .apply_button(EXCEPTION_APPLY)
                            .bitmaps(kPictureKeys, g_pictures)
                            .rows(kRows)
                            .rows_by_step()
                            .commands(kCommands)
                            .bindings(kFields)
                            .form_record<ReadAll>(&g_exception_view)
                            .write_asking<WriteAll>()
                            .create_controls(gui_exceptionset_create_controls)
                            .on_erase(gui_exceptionset_on_erase)
                            .on_show(gui_exceptionset_on_show)
                            .keys(kKeys).showpage_answer(0);

}  // namespace

LRESULT gui_sheet_exceptionset_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, page, message, wParam, lParam);
}

int gui_systemmanagewin_exceptionset_base_save_exp(int output, HWND page, int cacheOnly) {
    // A refused store returns before the table is touched. On success the view holds the boxes'
    // current state, which LinkFromControls needs.
    if (gui_sheet_store(kSheet, page, &g_exception_view) != 0) return -1;
    const ExceptionLink link = LinkFromControls(page);
    if (g_exception_type == EXCEPTION_TYPE_ALL) {
        // One record goes into each type of kAllTypes; the other slots keep what they held.
        for (int type : kAllTypes) g_exception_table[type] = link;
    } else if (ExceptionLink* slot = Slot(g_exception_type)) {
        *slot = link;
    }
    // OnType stops here: the edit is kept in the table only and reaches the device with a later
    // apply.
    if (cacheOnly) return 0;
    auto cfg = std::make_unique<ExceptionCfg>();
    // The whole table is sent, so edits made to types shown earlier are stored along with the
    // current one.
    std::memcpy(cfg->link, &g_exception_table[1], sizeof cfg->link);
    std::printf("\n  gui_systemmanagewin_exceptionset_base_save_exp set_exceptionCfg \n");
    gui_output_ctx_select(output);
    const int stored = sc_if_set_exception_cfg(cfg.get());
    if (stored == 0) std::printf("\n  gui_systemmanagewin_exceptionset_base_save_exp ok \n");
    return stored;
}

int gui_systemmanagewin_exceptionset_base_save(int output, HWND page) {
    if (gui_sheet_store(kSheet, page, &g_exception_view) != 0) return -1;
    // Keeps the first failure. A refused step does not stop the later ones, so one setting's
    // failure does not hold back the others.
    int result = 0;
    if (DisplayRows()) {
        gui_output_ctx_select(output);
        VoutCfg vout{};
        // Read first because only one field is changed here and the whole record is then written
        // back.
        sc_if_get_vout_cfg(&vout);
        vout.exception_display = g_exception_view.hint ? 1 : 0;
        std::printf(" gui_systemmanagewin_exceptionset_base_save sc_if_set_vout_cfg start \n");
        gui_output_ctx_select(output);
        result = sc_if_set_vout_cfg(&vout);
        if (result == 0) std::printf(" gui_systemmanagewin_exceptionset_base_save sc_if_set_vout_cfg ok \n");
        // A selection made from this tab is stored with it.
        if (output >= 0 && output <= 3 && g_eventset_pending[output]) {
            EventSelectCfg selection{};
            gui_output_ctx_select(output);
            sc_if_get_eventset_cfg(&selection);
            // Copies as many bytes as the device record holds, while ReadAll copies as many as
            // g_eventset_flags has; the two arrays must stay the same size.
            std::memcpy(selection.hidden, g_eventset_flags, sizeof selection.hidden);
            gui_output_ctx_select(output);
            const int stored = sc_if_set_eventset_cfg(&selection);
            if (result == 0) result = stored;
        }
    }
    // The exception table is stored on both paths: with the display rows it
    // was left behind, and the user's edits were lost.
    const int stored = gui_systemmanagewin_exceptionset_base_save_exp(output, page, 0);
    // If the display switch is refused with 5 and the table is stored, the answer is 5; with no
    // earlier failure it is the table's own code.
    return result == 0 ? stored : result;
}
