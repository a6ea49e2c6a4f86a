// The bad-sector test page.
#include "app/storage/badsector_page.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>

#include "app/disks/disk_pages.h"
#include "app/disks/disk_tool_list.h"
#include "app/kit/draw_helpers.h"
#include "app/kit/message_hints.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet_page.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/kit/value_formats.h"
#include "app/storage/badsector_block_map.h"
#include "app/storage/layout_keys.h"
#include "backend/device_ability_query.h"
#include "backend/sc_interface.h"
#include "button.h"
#include "combobox.h"
#include "dc.h"
#include "draw.h"
#include "memdc.h"
#include "outputs.h"
#include "paint.h"
#include "progressbar.h"

namespace {

using K = layout::systemmaintenance_hdddetect_bad;

// Runs a bad-sector test on one disk and follows it on a block map. Each handler takes the chosen
// disk's number, asks the device for the run's state with ReadState and passes both to Show, which
// updates the texts and the map, invalidates the map's area and sets the buttons; painting then
// works only from the shared g_bad_blockmap. While a test runs, a timer repeats that path, and the
// poll's start and stop must stay paired because they also lower and raise the main output's modal
// level. A disk's block size has to be set before its sectors are placed on the map, so the disk's
// figures are shown before its known bad ranges are marked.
constexpr uint16_t kRaidModeAdapter = 2;  // the disks are the RAID adapter's physical disks
constexpr int kSwatch = 16;               // the legend's squares

// ShowStateText finds the caption key of a run's state here and takes its text from the page's
// layout section.
const OptionRow kStates[] = {
    {"detect_status_none", BAD_STATE_NONE},         {"detect_status_running", BAD_STATE_RUNNING},
    {"detect_status_pause", BAD_STATE_PAUSED},      {"detect_status_complete", BAD_STATE_COMPLETE},
    {"detect_status_exceed", BAD_STATE_EXCEED},     {"detect_status_abort", BAD_STATE_ABORT},
};

// Rows with id 0 are texts that no handler addresses. The disk list is a split row, so its caption
// is a control of its own at the list's id + 256 (21888 + 256 = 22144), and code that enables or
// disables the list has to do the same to that caption.
const SheetCtrl kRows[] = {
    {K::btn_alldetect_static, 0, "static", ST_TEXT_VCENTER, EX_FRAMED},
    gui_field(K::btn_alldetect, BAD_WHOLE, "button", ST_RADIO_MANUAL, EX_FRAMED),
    {K::btn_keyareadetect_static, 0, "static", ST_TEXT_VCENTER, EX_FRAMED},
    gui_field(K::btn_keyareadetect, BAD_KEY_AREA, "button", ST_RADIO_MANUAL, EX_FRAMED),
    {K::btn_detect, BAD_DETECT, "button", ST_PUSH_FIT, EX_FRAME_SIDES, LOOK_PUSH_SECONDARY},
    {K::btn_pause, BAD_PAUSE, "button", ST_PUSH_FIT, EX_FRAME_SIDES, LOOK_PUSH_SECONDARY},
    {K::btn_resume, BAD_RESUME, "button", ST_PUSH_FIT, EX_FRAME_SIDES, LOOK_PUSH_SECONDARY},  // hidden by the create step
    {K::btn_cancel, BAD_CANCEL, "button", ST_PUSH_FIT, EX_FRAME_SIDES, LOOK_PUSH_SECONDARY},
    {K::btn_errorinfo, BAD_ERRORS, "button", ST_PUSH_FIT, EX_FRAME_SIDES, LOOK_PUSH_SECONDARY},
    // The swatches wear their colours as their backgrounds (set by the create step).
    gui_field(K::colorwell, BAD_SWATCH_GOOD, "static", ST_TEXT, EX_FRAME),
    gui_field(K::colorbad, BAD_SWATCH_BAD, "static", ST_TEXT, EX_FRAME),
    gui_field(K::colorshield, BAD_SWATCH_SHIELDED, "static", ST_TEXT, EX_FRAME),
    {K::wellinfo, 0, "static", ST_TEXT_VCENTER, EX_FRAMED},
    {K::badinfo, 0, "static", ST_TEXT_VCENTER, EX_FRAMED},
    {K::shieldinfo, 0, "static", ST_TEXT_VCENTER, EX_FRAMED},
    {K::hddcapacity, BAD_CAPACITY, "static", ST_TEXT_LINE_BORDERED, EX_FRAME},
    {K::blockcapacity, BAD_BLOCK_SIZE, "static", ST_TEXT_LINE_BORDERED, EX_FRAME},
    {K::errornum, BAD_ERROR_COUNT, "static", ST_TEXT_LINE_BORDERED, EX_FRAME},
    {K::hddcapacity_static, 0, "static", ST_TEXT_LINE_NOFRAME, EX_FRAMED},
    {K::blockcapacity_static, 0, "static", ST_TEXT_LINE_NOFRAME, EX_FRAMED},
    {K::errornum_static, 0, "static", ST_TEXT_LINE_NOFRAME, EX_FRAMED},
    {K::detectschedule_static, 0, "static", ST_TEXT_LINE_NOFRAME, EX_FRAMED},
    {K::detectschedule_tipstatic, BAD_STATE, "static", ST_TEXT_LINE_CENTRED, EX_FRAMED},
    gui_split_row({K::disknum, BAD_DISK, "combobox", ST_COMBO_LIST, EX_FRAME}, 4),
    {K::detectschedule, BAD_PROGRESS, "progressbar", ST_PROGRESS, EX_NONE},
};

// ---- the disks ---------------------------------------------------------------------------

bool RaidAdapterDisks(uint16_t* maxDisks) {
    // The block starts zeroed, so if the call fills nothing in, the mode reads 0 and the answer is
    // "not the adapter's disks". The mode is the first 16-bit word and the disk limit the second,
    // both in the CPU's byte order: on a little-endian CPU the bytes 02 00 08 00 mean mode 2 with
    // up to 8 disks. memcpy avoids an unaligned read.
    uint8_t block[RAID_ABILITY_SIZE] = {};
    sc_get_raid_abi(block);
    uint16_t mode = 0;
    std::memcpy(&mode, block, sizeof mode);
    std::memcpy(maxDisks, block + 2, sizeof *maxDisks);
    return mode == kRaidModeAdapter;
}

// Visits every disk the test can take, by its number with its capacity in
// MB: the RAID adapter's physical disks (number = the controller's index
// + 1) where the device's disks are the adapter's, else the disk tools' list.
template <class Visit>
void WalkDisks(Visit visit) {
    // RaidAdapterDisks writes the limit whatever it answers, but the limit is used only when the
    // disks are the adapter's.
    uint16_t maxDisks = 0;
    if (RaidAdapterDisks(&maxDisks)) {
        for (int i = 0; i < maxDisks && i < DISK_LIST_MAX; i++) {
            RaidPdInfo pd{};
            // The number goes in with the request and names the disk asked for, counted from 0,
            // while the visitor gets it counted from 1.
            pd.number = static_cast<uint16_t>(i);
            // Slots that fail to answer or have no capacity are passed over without renumbering
            // the rest. With disks at indexes 0 and 2 only, the visitor sees the numbers 1 and 3,
            // so a disk's number is not its position in the list.
            if (sc_raid_get_pd_info(&pd) == 0 && pd.capacity) visit(i + 1, pd.capacity);
        }
        // The two sources are never mixed: with adapter disks the tools' list is not visited, even
        // if no physical disk answered.
        return;
    }
    // The count is held to the array's size, so a larger reported count cannot read past the end
    // of g_hdd_disklist.
    const int count = std::min<int>(g_hdd_disk_count, DISK_LIST_MAX);
    for (int i = 0; i < count; i++) {
        const DiskEntry& disk = g_hdd_disklist.disk[i];
        if (gui_hdddetect_disk_testable(disk)) visit(gui_disk_number(disk), disk.capacity);
    }
}

// The chosen disk's number; below 1: none.
int ChosenRow(HWND page) { return gui_ctrl_selected(page, BAD_DISK); }

// Empties the list first, so that showing the page again does not add the disks twice. Each item
// carries the disk's number as its value next to its text, and it is this number that ChosenRow
// hands back and that WalkDisks, DiskUnderTest and the start call work with.
void gui_hdddetect_bad_fill_disks(HWND page) {
    gui_ctrl_send(page, BAD_DISK, COMBOBOX_REMOVEALL, 0, 0);
    WalkDisks([page](int number, uint32_t) {
        char text[16];
        std::snprintf(text, sizeof text, "%d", number);
        gui_ctrl_send(page, BAD_DISK, COMBOBOX_ADDITEM, static_cast<WPARAM>(number), reinterpret_cast<LPARAM>(text));
    });
}

// ---- the test ----------------------------------------------------------------------------

BadSectorStatus ReadState() {
    // The status starts zeroed because the call's result is not looked at: a call that fills
    // nothing in leaves zeros instead of stray memory.
    BadSectorStatus st{};
    // The output is selected before the device is asked; the handlers that start, pause, resume or
    // cancel do the same before their own calls.
    gui_output_ctx_select(g_MainOutput);
    sc_get_hd_badsector_status(&st);
    return st;
}

// Turns the device's port and sub-index into the page's disk number: port 3, sub-index 1 gives 2 x
// 3 + 1 + 1 = 8. Starting a test and reading the bad ranges go the other way, with (8 - 1) / 2 = 3
// and (8 - 1) % 2 = 1, so the three formulas must change together. A zeroed status also names a
// disk, number 1, so a match says nothing about a test being active until the state is checked
// too.
int DiskUnderTest(const BadSectorStatus& st) { return static_cast<int>(2 * st.port + st.sub_index + 1); }

bool g_poll_on;  // the poll runs and holds the main output's modal level lowered

void StartPoll(HWND page);

// May be called at any time, as often as wanted: the timer is stopped each time, but the modal
// level is raised only if StartPoll lowered it. Without the flag, a pause followed by hiding the
// page would raise the level twice for one lowering.
void gui_hdddetect_bad_stop_poll(HWND page) {
    gui_sheet_timer_stop(page, BAD_POLL_TIMER);
    if (!g_poll_on) return;
    g_poll_on = false;
    gui_modal_level_raise(g_MainOutput);
}

void SetText(HWND page, int id, const char* text) { gui_ctrl_set_text(page, id, text); }

// The percentage is used only when withPercent is set, so callers that show a bare state pass 0
// for it.
void ShowStateText(HWND page, uint32_t state, int percent, bool withPercent) {
    char caption[128];
    gui_option_caption(kStates, static_cast<int>(std::size(kStates)), K::SECTION, static_cast<int>(state), caption,
                       sizeof caption);
    char text[160];
    if (withPercent) std::snprintf(text, sizeof text, "%s %d%%", caption, percent);
    else std::snprintf(text, sizeof text, "%s", caption);
    SetText(page, BAD_STATE, text);
}

// Shows the run only if it belongs to the chosen disk. For another disk the page shows no test, an
// empty bar and no errors, even while a test runs elsewhere, and leaves the map alone.
void gui_hdddetect_bad_refresh(HWND page, int row, const BadSectorStatus& st) {
    const bool underTest = row == DiskUnderTest(st);
    if (underTest) {
        const int percent = gui_hdddetect_bad_percent(st);
        if (st.state == BAD_STATE_RUNNING) {
            // The poll comes round more often than the percentage moves, so text and bar are
            // redrawn only on a change. Whoever puts another text there must set
            // g_bad_last_percent to -1, or a run still at the same percentage would not get its
            // text back.
            if (percent != g_bad_last_percent) {
                g_bad_last_percent = percent;
                ShowStateText(page, st.state, percent, true);
                gui_ctrl_send(page, BAD_PROGRESS, PROGRESSBAR_SETPOS, static_cast<WPARAM>(percent), 0);
            }
        } else {
            ShowStateText(page, st.state, 0, false);
            gui_ctrl_send(page, BAD_PROGRESS, PROGRESSBAR_SETPOS, static_cast<WPARAM>(percent), 0);
        }
        // Compared before gui_hdddetect_bad_map_run draws the new errors, since g_bad_err_shown
        // counts the ones already drawn. After that call the difference that triggers the new text
        // could be gone.
        if (static_cast<uint32_t>(g_bad_err_shown) != st.error_count) {
            char text[16];
            std::snprintf(text, sizeof text, "%u", st.error_count);
            SetText(page, BAD_ERROR_COUNT, text);
        }
        gui_hdddetect_bad_map_run(st);
    } else {
        ShowStateText(page, BAD_STATE_NONE, 0, false);
        gui_ctrl_send(page, BAD_PROGRESS, PROGRESSBAR_SETPOS, 0, 0);
        SetText(page, BAD_ERROR_COUNT, "0");
    }
}

// Looks up the disk's capacity and shows its figures, then its part of the run. The walk has no
// way to stop early, so the found flag makes it keep the first match and ignore the rest.
void gui_hdddetect_bad_show_disk(HWND page, int row, const BadSectorStatus& st) {
    bool found = false;
    uint32_t capacity = 0;
    WalkDisks([&](int number, uint32_t mb) {
        if (found || number != row) return;
        found = true;
        capacity = mb;
    });
    if (!found) {
        // Nothing known of the disk: no figures, the map in sectors.
        SetText(page, BAD_CAPACITY, "");
        SetText(page, BAD_BLOCK_SIZE, "");
        // With 512-byte blocks the block number equals the sector number: sector 5 lies at byte
        // 2560, and 2560 / 512 is 5.
        g_bad_block_size = BAD_SECTOR_BYTES;
        return;
    }
    char text[16];
    gui_size_to_text(text, sizeof text, capacity, "MB");
    SetText(page, BAD_CAPACITY, text);
    // This sets g_bad_block_size, which the next text shows and by which the refresh below places
    // the run's sectors. Called later, both would use the block size of the disk shown before.
    gui_hdddetect_bad_set_capacity(capacity);
    gui_size_to_text(text, sizeof text, g_bad_block_size, "B");
    SetText(page, BAD_BLOCK_SIZE, text);
    gui_hdddetect_bad_refresh(page, row, st);
}

// Marks the disk's known bad ranges on the map, and leaves the map as it is if the device gives
// none. The block size must already be that of this disk.
void gui_hdddetect_bad_mark_data(int row) {
    // Without this check row 0 would ask for sub-index -1, because (0 - 1) % 2 is -1 in C++.
    if (row < 1) return;
    auto data = std::make_unique<BadSectorData>();
    gui_output_ctx_select(g_MainOutput);
    if (sc_get_hd_badsector_data(data.get(), (row - 1) / 2, (row - 1) % 2) != 0) return;
    gui_hdddetect_bad_map_ranges(*data);
}

// Sets the buttons from two questions: is the chosen disk the one under test, and is that test
// running or paused. Busy needs both, so a finished or cancelled run frees the page although the
// status still names its disk.
void gui_hdddetect_bad_update_buttons(HWND page, int row, const BadSectorStatus& st) {
    if (row < 1) return;
    const bool underTest = row == DiskUnderTest(st);
    const bool running = st.state == BAD_STATE_RUNNING, paused = st.state == BAD_STATE_PAUSED;
    const bool busy = underTest && (running || paused);
    // Depends on the error count and not on the state, so the errors can be listed during the run
    // as well as after it.
    gui_ctrl_enable(page, BAD_ERRORS, underTest && st.error_count != 0);
    // BAD_DISK + 256 is the disk list's own caption. Disk and kind are locked while the chosen
    // disk's test runs or is paused, so the selection keeps naming the disk that pause, resume and
    // cancel act on.
    for (int id : {int{BAD_DISK}, BAD_DISK + 256, int{BAD_WHOLE}, int{BAD_KEY_AREA}}) gui_ctrl_enable(page, id, !busy);
    // Another disk waits while a test runs: one test at a time.
    gui_ctrl_enable(page, BAD_DETECT, !busy && !(!underTest && running));
    // This condition and the next are exact opposites, so one of the two buttons that share the
    // place is visible at any time.
    gui_ctrl_show(page, BAD_PAUSE, !(busy && paused));
    gui_ctrl_show(page, BAD_RESUME, busy && paused);
    gui_ctrl_enable(page, BAD_PAUSE, busy && running);
    gui_ctrl_enable(page, BAD_RESUME, busy && paused);
    gui_ctrl_enable(page, BAD_CANCEL, busy);
}

// Does nothing if the layout has no map area. The right and bottom edges are x + w and y + h, and
// FALSE leaves the background unerased, as the paint step fills the blocks itself.
void InvalidateArea(HWND page) {
    int x = 0, y = 0, w = 0, h = 0;
    if (!gui_res_rect(K::SECTION, K::area.name, &x, &y, &w, &h)) return;
    const Rect r{x, y, x + w, y + h};
    mg_InvalidateRect(page, &r, FALSE);
}

// What every action ends with: the state shown, the map drawn, the buttons set.
void Show(HWND page, int row, const BadSectorStatus& st) {
    gui_hdddetect_bad_refresh(page, row, st);
    InvalidateArea(page);
    gui_hdddetect_bad_update_buttons(page, row, st);
}

// Keeps the choice in g_bad_test_kind, which outlives the page's showing, and sets both radio
// buttons by hand. A value other than the whole disk counts as the key area, so exactly one of
// them is checked.
void SelectKind(HWND page, int kind) {
    g_bad_test_kind = kind;
    gui_ctrl_set_check(page, BAD_WHOLE, kind == BAD_KIND_WHOLE);
    gui_ctrl_set_check(page, BAD_KEY_AREA, kind != BAD_KIND_WHOLE);
}

// ---- steps ---------------------------------------------------------------------------------

// Pause and resume share a place: pause shows first.
void gui_hdddetect_bad_create(HWND page) {
    gui_hdddetect_bad_reset();
    gui_ctrl_show(page, BAD_RESUME, false);
    const struct {
        int id, block;
    } swatches[] = {{BAD_SWATCH_GOOD, BAD_BLOCK_GOOD}, {BAD_SWATCH_BAD, BAD_BLOCK_BAD}, {BAD_SWATCH_SHIELDED, BAD_BLOCK_SHIELDED}};
    for (const auto& s : swatches) {
        const HWND swatch = gui_sheet_ctrl(page, s.id);
        // A swatch the layout did not create is skipped, and the others still get their colours.
        if (!gui_window_valid(swatch)) continue;
        uint8_t r = 0, g = 0, b = 0;
        gui_hdddetect_bad_block_rgb(s.block, &r, &g, &b);
        mg_SendMessage(swatch, MSG_SETBKCOLOR, 0, static_cast<LPARAM>(gui_screen_pixel(r, g, b)));
    }
}

// Brings the page up to date with the device, which may have been testing all along. A running or
// paused test decides the disk and the kind shown; otherwise the last chosen kind is restored and
// the function ends without choosing a disk.
void gui_hdddetect_bad_on_show(HWND page) {
    // The list is loaded first because filling the combobox walks g_hdd_disklist.
    gui_hdddetect_load_disklist();
    const BadSectorStatus st = ReadState();
    gui_hdddetect_bad_fill_disks(page);
    int row = -1;
    if (st.state == BAD_STATE_RUNNING || st.state == BAD_STATE_PAUSED) row = DiskUnderTest(st);
    SelectKind(page, g_bad_test_kind);
    if (row < 1) return;
    gui_ctrl_select(page, BAD_DISK, row);
    SelectKind(page, st.kind == BAD_KIND_WHOLE ? BAD_KIND_WHOLE : BAD_KIND_KEY_AREA);
    SetText(page, BAD_ERROR_COUNT, "0");
    gui_hdddetect_bad_show_disk(page, row, st);
    gui_hdddetect_bad_update_buttons(page, row, st);
    // A paused test is shown without polling, since nothing moves until Resume, which starts the
    // poll itself.
    if (st.state == BAD_STATE_RUNNING) StartPoll(page);
    gui_hdddetect_bad_mark_data(row);
    InvalidateArea(page);
}

void gui_hdddetect_bad_on_hide(HWND page) {
    gui_hdddetect_bad_stop_poll(page);
    // The next showing then draws the run's text and bar even if the percentage has not changed in
    // the meantime.
    g_bad_last_percent = -1;
}

// The old disk's map is cleared before anything of the new one is drawn. The known bad ranges come
// after gui_hdddetect_bad_show_disk, which sets the block size that places them.
void gui_hdddetect_bad_on_disk(HWND page, int) {
    const int row = ChosenRow(page);
    if (row < 1) return;
    gui_hdddetect_bad_reset();
    const BadSectorStatus st = ReadState();
    gui_hdddetect_bad_show_disk(page, row, st);
    gui_hdddetect_bad_update_buttons(page, row, st);
    gui_hdddetect_bad_mark_data(row);
    InvalidateArea(page);
}

// The list closed over the map: the map again where it lay.
void OnListHidden(HWND page, int) { InvalidateArea(page); }

void gui_hdddetect_bad_on_kind(HWND page, int id) { SelectKind(page, id == BAD_WHOLE ? BAD_KIND_WHOLE : BAD_KIND_KEY_AREA); }

// Starts the test and shows what came of it, whether it started or not. The state is read back
// after the start call, and polling begins only if the call succeeded and the device reports the
// test as running.
void gui_hdddetect_bad_detect(HWND page, int) {
    const int row = ChosenRow(page);
    if (row < 1) return;
    const int kind = gui_ctrl_checked(page, BAD_WHOLE) ? BAD_KIND_WHOLE : BAD_KIND_KEY_AREA;
    gui_hdddetect_bad_reset();
    // The known bad blocks are marked on the cleared map before the run begins, so that they are
    // there when its progress is drawn, which does not paint green over orange.
    gui_hdddetect_bad_mark_data(row);
    gui_output_ctx_select(g_MainOutput);
    const int result = sc_hd_badsector_start(static_cast<uint32_t>((row - 1) / 2), static_cast<uint32_t>((row - 1) % 2), kind);
    const BadSectorStatus st = ReadState();
    if (result == 0 && st.state == BAD_STATE_RUNNING) StartPoll(page);
    Show(page, row, st);
    // The message comes last, so the page already shows the real state behind it.
    if (result != 0) gui_msgbox_key(K::start_failed.name, page, K::SECTION, BOX_INFO);
}

void gui_hdddetect_bad_pause(HWND page, int) {
    const int row = ChosenRow(page);
    if (row < 1) return;
    gui_hdddetect_bad_stop_poll(page);
    gui_output_ctx_select(g_MainOutput);
    sc_hd_badsector_pause();
    const BadSectorStatus st = ReadState();
    // The paused caption replaces the running text. If the test resumed at the same percentage,
    // say 42, the refresh would see no change and leave the paused caption standing; -1 matches no
    // percentage from 0 to 100.
    g_bad_last_percent = -1;
    Show(page, row, st);
}

void gui_hdddetect_bad_resume(HWND page, int) {
    const int row = ChosenRow(page);
    if (row < 1) return;
    gui_output_ctx_select(g_MainOutput);
    sc_hd_badsector_resume();
    // The poll is started before the state is known and taken back below if the test is not
    // running after all.
    StartPoll(page);
    const BadSectorStatus st = ReadState();
    Show(page, row, st);
    if (st.state != BAD_STATE_RUNNING) gui_hdddetect_bad_stop_poll(page);
}

void gui_hdddetect_bad_cancel(HWND page, int) {
    const int row = ChosenRow(page);
    if (row < 1) return;
    gui_hdddetect_bad_stop_poll(page);
    gui_output_ctx_select(g_MainOutput);
    sc_hd_badsector_cancel();
    const BadSectorStatus st = ReadState();
    Show(page, row, st);
}

// Repeats what an action does, and ends the poll once the run is complete, aborted or otherwise no
// longer running. Show comes first, so the final state is drawn before the polling stops.
void gui_hdddetect_bad_on_timer(HWND page, int) {
    const int row = ChosenRow(page);
    if (row < 1) return;
    const BadSectorStatus st = ReadState();
    Show(page, row, st);
    if (st.state != BAD_STATE_RUNNING) gui_hdddetect_bad_stop_poll(page);
}

void gui_hdddetect_bad_show_errors(HWND page, int) {
    const int row = ChosenRow(page);
    if (row < 1) return;
    const BadSectorStatus st = ReadState();
    // The page is refreshed from the same status that the list is made from, so the count shown
    // and the sectors listed agree.
    gui_hdddetect_bad_refresh(page, row, st);
    InvalidateArea(page);
    if (st.error_count == 0) {
        gui_msgbox_key(K::test_ok.name, page, K::SECTION, BOX_INFO);
    } else {
        // The record keeps the first errors; how many more there are is said after them.
        const uint32_t listed = std::min<uint32_t>(st.error_count, BAD_SECTOR_ERRORS);
        std::string list;
        for (uint32_t k = 0; k < listed; k++) {
            char number[32];
            // The cast matches %lld whatever type the record uses. The longest 64-bit number has
            // 20 characters, which with two spaces and the end mark fits the 32 bytes.
            std::snprintf(number, sizeof number, "%lld  ", static_cast<long long>(st.error[k]));
            list += number;
        }
        std::string text;
        if (const char* format = gui_res_caption_found(K::SECTION, K::err_info.name)) {
            text = gui_caption_format(format, {"\n", list}, 0);
            // Only a run with more errors than the record holds gets the second line. If the
            // record held 100 and the run had counted 130, the line would say 30.
            if (st.error_count > listed) {
                if (const char* more = gui_res_caption_found(K::SECTION, K::err_more.name))
                    text += "\n" + gui_caption_format(more, {std::to_string(st.error_count - listed)}, 0);
            }
        }
        gui_msgbox_text(text.c_str(), page, BOX_INFO);
    }
    InvalidateArea(page);
}

// ---- drawing -----------------------------------------------------------------------------

void gui_hdddetect_bad_paint(HWND, HDC hdc) {
    int x = 0, y = 0, w = 0, h = 0;
    const uint32_t grid = gui_look_dc_pixel(hdc, COLOR_GRID_LINE);
    if (gui_res_rect(K::SECTION, K::disknum_line.name, &x, &y, &w, &h)) {
        SetPenColor(hdc, grid);
        DrawHVDotLine(hdc, x, y, w, 1, 1);
    }
    if (!gui_res_rect(K::SECTION, K::area.name, &x, &y, &w, &h)) return;
    const int side = gui_hdddetect_bad_side();
    // Whole pixels per block, the remainder left unused: an area 650 wide with 64 blocks a side
    // gives blocks of 10 and leaves 10 pixels free at the right. The grid lines below therefore
    // end at side x cw and not at w.
    const int cw = w / side, ch = h / side;
    // Blocks run row by row from the top left. On a side of 64, block 130 lies in column 130 % 64
    // = 2 and row 130 / 64 = 2.
    for (int i = 0; i < side * side; i++) {
        uint8_t r = 0, g = 0, b = 0;
        gui_hdddetect_bad_block_rgb(g_bad_blockmap[i], &r, &g, &b);
        SetBrushColor(hdc, RGB2Pixel(hdc, r, g, b));
        FillBox(hdc, x + (i % side) * cw, y + (i / side) * ch, cw, ch);
    }
    // The lines are drawn after the blocks, which would otherwise cover them. One line more than
    // there are blocks closes the grid on its far edges.
    SetPenColor(hdc, grid);
    for (int k = 0; k <= side; k++) {
        MoveTo(hdc, x + k * cw, y);
        mg_LineTo(hdc, x + k * cw, y + side * ch);
        MoveTo(hdc, x, y + k * ch);
        mg_LineTo(hdc, x + side * cw, y + k * ch);
    }
}

void gui_hdddetect_bad_erase_bk(HWND page, HDC hdc, const Rect* rect) {
    // Noted before hdc is replaced, because only a context obtained here may be released here; one
    // passed in belongs to the caller.
    const bool own = !hdc;
    if (own) hdc = GetClientDC(page);
    if (!hdc) return;
    // The background goes first, as the swatches are painted on top of it.
    gui_sheet_page_paint_bk(hdc, rect, page);
    const SheetKey swatches[] = {K::colorwell, K::colorbad, K::colorshield};
    const int colours[] = {BAD_BLOCK_GOOD, BAD_BLOCK_BAD, BAD_BLOCK_SHIELDED};
    for (int i = 0; i < 3; i++) {
        int x = 0, y = 0, w = 0, h = 0;
        if (!gui_res_rect(K::SECTION, swatches[i].name, &x, &y, &w, &h)) continue;
        uint8_t r = 0, g = 0, b = 0;
        gui_hdddetect_bad_block_rgb(colours[i], &r, &g, &b);
        SetBrushColor(hdc, RGB2Pixel(hdc, r, g, b));
        // The square is centred in its row's height: a row 30 high starts it (30 - 16) / 2 = 7
        // pixels down.
        FillBox(hdc, x, y + (h - kSwatch) / 2, kSwatch, kSwatch);
    }
    if (own) mg_ReleaseDC(hdc);
}

// Declared ahead because the references form a ring: the sheet names the command table, the table
// names the handlers, and these reach StartPoll, which needs the sheet.
extern const SheetDef& Def();

// The counterpart of gui_hdddetect_bad_stop_poll. The timer is started on each call, but the level
// is lowered only on the first, so that one stop restores it.
void StartPoll(HWND page) {
    gui_sheet_timer_start(Def(), page, BAD_POLL_TIMER);
    if (g_poll_on) return;
    g_poll_on = true;
    gui_modal_level_lower(g_MainOutput);
}

// However the page ends, a running poll gives the level back.
void OnRelease(HWND page) { gui_hdddetect_bad_stop_poll(page); }

// Commands are matched by control and notification. The disk list has two entries, one for a
// choice and one for its closing, and of the handlers here only gui_hdddetect_bad_on_kind uses the
// id it is given, to tell the two radio buttons apart.
const SheetCommand kCommands[] = {
    {BAD_DISK, COMBOBOX_N_SELECTED, gui_hdddetect_bad_on_disk},
    {BAD_DISK, COMBOBOX_N_LISTHIDDEN, OnListHidden},
    {BAD_WHOLE, BUTTON_N_CLICKED, gui_hdddetect_bad_on_kind},
    {BAD_KEY_AREA, BUTTON_N_CLICKED, gui_hdddetect_bad_on_kind},
    {BAD_DETECT, NOTIFY_ANY, gui_hdddetect_bad_detect},
    {BAD_PAUSE, NOTIFY_ANY, gui_hdddetect_bad_pause},
    {BAD_RESUME, NOTIFY_ANY, gui_hdddetect_bad_resume},
    {BAD_CANCEL, NOTIFY_ANY, gui_hdddetect_bad_cancel},
    {BAD_ERRORS, NOTIFY_ANY, gui_hdddetect_bad_show_errors},
};
// StartPoll starts this timer by its id, and the handler stops it itself when the run is over.
const SheetTimer kTimers[] = {{BAD_POLL_TIMER, 50, gui_hdddetect_bad_on_timer, false}};

}  // namespace

// A const object at namespace scope is private to its file by default; the extern declaration in
// the header makes this one visible to others.
const SheetDef g_hdddetect_bad_sheet = SheetDef(K::win_hdddetect_bad, SHEET_PAGE, SHEET_AT_LAYOUT)
                                           .answers_shown()
                                           .page_keys()
                                           .rows(kRows)
                                           .commands(kCommands)
                                           .timers(kTimers)
                                           .create_controls(gui_hdddetect_bad_create)
                                           .on_show(gui_hdddetect_bad_on_show)
                                           .on_hide(gui_hdddetect_bad_on_hide)
                                           .on_release(OnRelease)
                                           .on_erase(gui_hdddetect_bad_erase_bk)
                                           .on_paint(gui_hdddetect_bad_paint);

namespace {
const SheetDef& Def() { return g_hdddetect_bad_sheet; }
}  // namespace

LRESULT gui_sheet_systemmaintenance_hdddetect_bad_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(g_hdddetect_bad_sheet, page, message, wParam, lParam);
}
