// What each storage page answers its property sheet when it is shown and
// hidden, the storage menu page's own answer among them.
#include "storage/storage_suite.h"

#include "app/storage/storemanage_page.h"
#include "backend/device_ability.h"
#include "page_proc.h"
#include "property_sheet.h"
#include "support/backend_fixture.h"

namespace {

// The test visits the storage page once and walks a table of its inner pages, making each active
// in the sheet and then sending it the show and hide messages directly, so the answers compared
// are the page's own.
class StoragePagesTest : public StorageSuite {};

TEST_F(StoragePagesTest, EachPageAnswersItsShowAndHide) {
    FixtureBackend backend;
    const struct {
        int index;
        // Compared exactly: the adapter, storage mode and advanced pages answer 1 to both
        // messages, the other five 0.
        LRESULT shown, hidden;
    } pages[] = {
        {STOREMANAGE_RECORD, 0, 0},        {STOREMANAGE_CAPTURE, 0, 0},    {STOREMANAGE_DEVICE, 0, 0},
        {STOREMANAGE_RAID_DISKS, 0, 0},    {STOREMANAGE_RAID_ARRAYS, 0, 0}, {STOREMANAGE_RAID_ADAPTER, 1, 1},
        {STOREMANAGE_STOREMODE, 1, 1},     {STOREMANAGE_ADVANCE, 1, 1},
    };
    OnStoragePage(STOREMANAGE_RECORD, [&](HWND) {
        const HWND menu = StoragePage();
        EXPECT_EQ(mg_SendMessage(menu, MSG_SHOWPAGE, 0, PAGE_SHOWN), 1) << "the storage menu page";
        const HWND sheet = mg_GetDlgItem(menu, STOREMANAGE_SHEET);
        for (const auto& p : pages) {
            mg_SendMessage(sheet, PROPSHEET_SETACTIVEINDEX, static_cast<WPARAM>(p.index), 0);
            Pump();
            const auto page = static_cast<HWND>(mg_SendMessage(sheet, PROPSHEET_GETPAGE, static_cast<WPARAM>(p.index), 0));
            // A failed assertion returns from this lambda only, so the pages after it in the table
            // go unchecked.
            ASSERT_TRUE(gui_window_valid(page)) << p.index;
            EXPECT_EQ(mg_SendMessage(page, MSG_SHOWPAGE, 0, PAGE_SHOWN), p.shown) << "page " << p.index << " shown";
            // Without PAGE_SHOWN in the last parameter the same message means hidden; the sheet's
            // active page does not change.
            EXPECT_EQ(mg_SendMessage(page, MSG_SHOWPAGE, 0, 0), p.hidden) << "page " << p.index << " hidden";
        }
    });
}

}  // namespace
