// The storage management page's sheets in the sheet walk, at both screens:
// its pages opened from the top bar (the test back end's schedules, the
// simulated device's empty ones, the RAID group with the test controller's
// four disks and its array, and the capture schedule of a device that has
// them), the one-touch configuration and array creation dialogs, the copy-to-cameras and advanced record dialogs
// over the record schedule of camera 1, the holiday edit dialog in each mode, each pictured, compared with its
// reference, checked for layout keys looked up in vain, surveyed and closed
// without a window left behind.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "app/frame/all_window.h"
#include "app/frame/main_window.h"
#include "app/frame/top_bar.h"
#include "app/storage/copy_channels_dialog.h"
#include "app/search/format_dialog.h"
#include "app/storage/holiday_edit_dialog.h"
#include "app/storage/local_disk_dialog.h"
#include "app/storage/record_advance_dialog.h"
#include "app/storage/raid_ability.h"
#include "app/storage/raid_create_dialog.h"
#include "app/storage/raid_onetouch_dialog.h"
#include "app/storage/record_schedule_page.h"
#include "app/storage/storedev_page.h"
#include "app/storage/storemanage_page.h"
#include "app_support/control_sweep.h"
#include "app_support/sheet_walk.h"
#include "backend/device_ability.h"
#include "message.h"
#include "message_numbers.h"
#include "listview.h"
#include "property_sheet.h"
#include "treeview.h"
#include "support/backend_fixture.h"
#include "window.h"
#include "window_attributes.h"

namespace {

struct Pumping : FrameGuiSuite {
    using FrameGuiSuite::Pump;
};

// The storage page from the top bar, at the page of index chosen in its
// tree as a user chooses it (a RAID page's group unfolds onto it); the tree
// then names the page shown.
std::function<void(HWND)> Page(int index) {
    return [index](HWND) {
        const int id = TOPBAR_PAGE_BUTTON + 5;
        mg_SendMessage(g_topbar_hwnd, MSG_COMMAND, static_cast<WPARAM>(id),
                       static_cast<LPARAM>(mg_GetDlgItem(g_topbar_hwnd, id)));
        Pumping::Pump();
        const auto page = static_cast<HWND>(
            mg_SendMessage(mg_GetDlgItem(g_allwin_hwnd, PAGE_CONTAINER_ID), PROPSHEET_GETPAGE, 5, 0));
        const HWND tree = mg_GetDlgItem(page, STOREMANAGE_TREE);
        const HWND sheet = mg_GetDlgItem(page, STOREMANAGE_SHEET);
        const LRESULT node = TreeNodeOf(tree, STOREMANAGE_NODE_DATA + static_cast<DWORD_PTR>(index));
        ASSERT_NE(node, 0) << "page " << index << " has no item in the tree";
        mg_SendMessage(tree, TREEVIEW_SETSELECTED, static_cast<WPARAM>(node), 0);
        Pumping::Pump();
        ASSERT_EQ(mg_SendMessage(sheet, PROPSHEET_GETACTIVEINDEX, 0, 0), index);
        EXPECT_TRUE(TreeNamesShownPage(tree, sheet, STOREMANAGE_NODE_DATA));
    };
}

// The test back end, with RAID on and the capture schedule offered when asked.
std::function<std::shared_ptr<void>()> Device(bool raid, bool capture) {
    return [raid, capture] {
        auto backend = std::make_shared<FixtureBackend>();
        backend->records().raid_enabled = raid ? 1 : 0;
        struct State {
            std::shared_ptr<FixtureBackend> backend;
            uint32_t flags;
            uint8_t raidBlock[sizeof(DeviceAbility::raid_ability)];
            ~State() {
                if (!g_device_ability) return;
                g_device_ability->storage_flags = flags;
                std::memcpy(g_device_ability->raid_ability, raidBlock, sizeof raidBlock);
            }
        };
        auto state = std::make_shared<State>(State{backend, g_device_ability ? g_device_ability->storage_flags : 0, {}});
        if (g_device_ability) {
            std::memcpy(state->raidBlock, g_device_ability->raid_ability, sizeof state->raidBlock);
            // A controller of four disks that can rescan them, whose arrays
            // are made on the array page too, with every array action and
            // the three initialisation types, whose adapter's rebuild and speed can
// be set and its firmware updated.
            RaidAbility ability = gui_raid_ability();
            ability.maxDisks = raid ? FIXTURE_RAID_PDS : 0;
            ability.rescan = raid ? 1 : 0;
            ability.kind = raid ? 1 : 0;
            ability.maxArrays = raid ? FIXTURE_RAID_VDS : 0;
            ability.rebuild = ability.migrate = ability.stop = raid ? 1 : 0;
            ability.initMask = raid ? 7 : 0;
            ability.adapterFlags = raid ? 3 : 0;
            ability.update = raid ? 1 : 0;
            std::memcpy(g_device_ability->raid_ability, &ability, sizeof ability);
        }
        if (capture && g_device_ability) g_device_ability->storage_flags |= 1u << 24;
        return std::shared_ptr<void>(state);
    };
}

// A device's ability changed while a row is open, over the test back end
// made by base: the capture schedule with timed capture, the disk mode
// page with disk encryption (the administrator logged in).
std::function<std::shared_ptr<void>()> WithAbility(std::function<std::shared_ptr<void>()> base,
                                                   std::function<void(DeviceAbility&)> change) {
    return [base, change] {
        struct State {
            std::shared_ptr<void> base;
            DeviceAbility saved;
            ~State() {
                if (g_device_ability) *g_device_ability = saved;
            }
        };
        auto state = std::make_shared<State>();
        state->base = base();
        if (g_device_ability) {
            state->saved = *g_device_ability;
            change(*g_device_ability);
        }
        return std::shared_ptr<void>(state);
    };
}

// The test back end with the storage mode stored as mode (disk groups offered).
std::function<std::shared_ptr<void>()> StoredMode(int mode) {
    return [mode] {
        auto backend = std::make_shared<FixtureBackend>();
        backend->records().storage_mode.mode = mode;
        return std::shared_ptr<void>(backend);
    };
}

// Camera 1's record as the test back end gives it, for the dialogs.
std::shared_ptr<void> CameraOne() {
    auto backend = std::make_shared<FixtureBackend>();
    g_recsched_cur_chan = 1;
    g_recsched_cache[0].cfg = backend->records().record[0];
    return backend;
}

int OpenAdvanced(HWND owner) {
    int32_t result = 0;
    return gui_sechduleadvance_open(&result, &g_recsched_cache[0].cfg, owner);
}

// The holiday edit dialog over slot of the test back end's holidays.
std::function<int(HWND)> Holiday(int slot) {
    return [slot](HWND owner) {
        g_holiday_edit_index = slot;
        return gui_holidayedit_open(owner);
    };
}
std::shared_ptr<void> TestBackEnd() { return std::make_shared<FixtureBackend>(); }

// The format dialog in mode over the test back end's two disks.
std::function<int(HWND)> Format(int mode) {
    return [mode](HWND owner) {
        g_format_mode = mode;
        g_format_owner = owner;
        g_format_disklist = FormatDiskList{2, {1, 2}, {1, 1}};
        const int code = gui_format_open(owner);
        g_format_mode = FORMAT_MODE_INIT;
        return code;
    };
}

// A long disk operation held at its back-end call while its progress window
// is pictured: the row waits until the worker is in the call; when the row
// ends the call returns and the worker is joined (before the test back end
// goes).
struct HeldOperation {
    FixtureBackend backend;
    std::mutex lock;
    std::condition_variable changed;
    bool released = false;
    void (*join)(void) = nullptr;
    static inline std::atomic<bool> inside{false};
    void Hold() {
        inside.store(true);
        std::unique_lock<std::mutex> held(lock);
        changed.wait(held, [this] { return released; });
    }
    ~HeldOperation() {
        {
            std::lock_guard<std::mutex> held(lock);
            released = true;
        }
        changed.notify_all();
        if (join) join();
        inside.store(false);
    }
};
struct WorkerWait : FrameGuiSuite {
    static void UntilHeld(HWND) { EXPECT_TRUE(PumpUntil([] { return HeldOperation::inside.load(); })); }
};

// One disk initialised, held: the formatting window with its first step.
std::shared_ptr<void> HeldFormat() {
    auto held = std::make_shared<HeldOperation>();
    HeldOperation* h = held.get();
    h->backend.Override(sc_hd_init, [h](uint32_t) {
        h->Hold();
        return 0;
    });
    h->join = gui_formating_join;
    return held;
}
int OpenFormating(HWND owner) {
    g_format_mode = FORMAT_MODE_INIT;
    g_format_disklist = FormatDiskList{1, {1}, {1}};
    const int code = gui_formating_open(owner);
    g_format_disklist = FormatDiskList{};
    return code;
}

// The one-touch array creation, held: its progress window.
std::shared_ptr<void> HeldOnetouch() {
    auto held = std::make_shared<HeldOperation>();
    HeldOperation* h = held.get();
    h->backend.records().raid_enabled = 1;
    h->backend.Override(sc_raid_onetouch_create, [h](const char*) {
        h->Hold();
        return 0;
    });
    h->join = gui_array_onecfging_join;
    return held;
}

// The array creation dialog as the physical disk page opens it: no disk chosen.
int OpenArrayCreate(HWND owner) {
    g_format_disklist = FormatDiskList{};
    return gui_array_create_open(owner);
}

// An unloaded eSATA disk as disk 2, its row selected: its Load tick on the
// selection.
std::shared_ptr<void> UnloadedDisk() {
    auto backend = std::make_shared<FixtureBackend>();
    backend->records().disks.disk[1].type = DISK_TYPE_ESATA;
    backend->records().disks.disk[1].state = DISK_STATE_UNLOADED;
    return backend;
}
void SecondDiskChosen(HWND owner) {
    Page(STOREMANAGE_DEVICE)(owner);
    const auto page = static_cast<HWND>(
        mg_SendMessage(mg_GetDlgItem(g_allwin_hwnd, PAGE_CONTAINER_ID), PROPSHEET_GETPAGE, 5, 0));
    const auto device = static_cast<HWND>(
        mg_SendDlgItemMessage(page, STOREMANAGE_SHEET, PROPSHEET_GETPAGE, STOREMANAGE_DEVICE, 0));
    mg_SendDlgItemMessage(device, STOREDEV_LIST, LISTVIEW_SELECTITEM, 1, 0);
    Pumping::Pump();
}

// The local disk settings of the test back end's first disk.
int OpenLocalDisk(HWND owner) {
    g_storedev_disk_count = sc_get_hd_list(&g_storedev_disklist);
    return gui_localhdset_open(owner, 0);
}

const SheetRow kSheets[] = {
    {"storemanage_record", gui_allwin_open, Page(STOREMANAGE_RECORD), Device(false, false)},
    {"storemanage_record_simulated", gui_allwin_open, Page(STOREMANAGE_RECORD), nullptr},
    {"storemanage_record_zh", gui_allwin_open, Page(STOREMANAGE_RECORD), Device(false, false)},
    {"storemanage_capture", gui_allwin_open, Page(STOREMANAGE_CAPTURE), Device(true, true)},
    {"storemanage_capture_timed", gui_allwin_open, Page(STOREMANAGE_CAPTURE),
     WithAbility(Device(true, true), [](DeviceAbility& a) { a.capture_flags |= 1; })},
    {"storemanage_raid", gui_allwin_open, Page(STOREMANAGE_RAID_DISKS), Device(true, false)},
    {"storemanage_raid_arrays", gui_allwin_open, Page(STOREMANAGE_RAID_ARRAYS), Device(true, false)},
    {"storemanage_raid_adapter", gui_allwin_open, Page(STOREMANAGE_RAID_ADAPTER), Device(true, false)},
    {"storemanage_advance", gui_allwin_open, Page(STOREMANAGE_ADVANCE), Device(false, false)},
    {"storemanage_advance_encrypted", gui_allwin_open, Page(STOREMANAGE_ADVANCE),
     WithAbility(Device(false, false), [](DeviceAbility& a) { a.disk_encryption = 1; })},
    {"storemanage_advance_simulated", gui_allwin_open, Page(STOREMANAGE_ADVANCE), nullptr},
    {"storemanage_storemode", gui_allwin_open, Page(STOREMANAGE_STOREMODE), Device(false, false)},
    {"storemanage_storemode_groups", gui_allwin_open, Page(STOREMANAGE_STOREMODE), StoredMode(1)},
    {"storemanage_storemode_planning", gui_allwin_open, Page(STOREMANAGE_STOREMODE), StoredMode(3)},
    {"storemanage_storemode_frames", gui_allwin_open, Page(STOREMANAGE_STOREMODE), StoredMode(2)},
    {"storemanage_storemode_simulated", gui_allwin_open, Page(STOREMANAGE_STOREMODE), nullptr},
    {"storemanage_device", gui_allwin_open, Page(STOREMANAGE_DEVICE), Device(false, false)},
    {"storemanage_device_simulated", gui_allwin_open, Page(STOREMANAGE_DEVICE), nullptr},
    {"storemanage_device_unloaded", gui_allwin_open, SecondDiskChosen, UnloadedDisk},
    {"format_expand", Format(FORMAT_MODE_EXPAND), nullptr, TestBackEnd},
    {"format_device", Format(FORMAT_MODE_DEVICE), nullptr, TestBackEnd},
    {"format_init", Format(FORMAT_MODE_INIT), nullptr, TestBackEnd},
    {"formating_init", OpenFormating, WorkerWait::UntilHeld, HeldFormat},
    {"array_onecfging", gui_array_onecfging_open, WorkerWait::UntilHeld, HeldOnetouch},
    {"localhdset", OpenLocalDisk, nullptr, TestBackEnd},
    {"array_onecfg", gui_array_onecfg_open, nullptr, TestBackEnd},
    {"array_create", OpenArrayCreate, nullptr, Device(true, false)},
    {"copychan", [](HWND owner) { return gui_copychan_open(owner, 1); }, nullptr, CameraOne},
    {"sechduleadvance", OpenAdvanced, nullptr, CameraOne},
    {"holidayedit_date", Holiday(0), nullptr, TestBackEnd},
    {"holidayedit_month", Holiday(1), nullptr, TestBackEnd},
    {"holidayedit_week", Holiday(2), nullptr, TestBackEnd},
    {"holidayedit_simulated", Holiday(0), nullptr, nullptr},
};

class StorageSheetGallery : public SheetWalkTest, public ::testing::WithParamInterface<SheetRow> {};

TEST_P(StorageSheetGallery, OpensWithEveryKeyAndClosesCleanly) { Walk(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Sheets, StorageSheetGallery, ::testing::ValuesIn(kSheets), SheetRowName);

// Every control of these views used by pointer and keys (control_sweep.h).
class StorageSweep : public SheetSweepTest {};

TEST_F(StorageSweep, EveryControlAnswersItsGestures) {
    Sweep(kSheets);
}

}  // namespace
