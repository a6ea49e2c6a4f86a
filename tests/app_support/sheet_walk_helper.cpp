// The sheet walk of every application area: see sheet_walk.h.
#include "app_support/sheet_walk.h"

#include <cstdio>

#include "app_support/sheet_survey.h"

#include "app/frame/all_window.h"
#include "app/kit/hint_box.h"
#include "app/frame/top_bar.h"
#include "app/kit/sheet_widgets.h"
#include "etc_file.h"
#include "message.h"
#include "message_numbers.h"
#include "resource.h"
#include "support/gallery_picture.h"
#include "support/resource_misses.h"
#include "window_attributes.h"

SmallScreenSections::SmallScreenSections() : old_(ETCFILEPATH) {
    std::snprintf(ETCFILEPATH, sizeof ETCFILEPATH, "%s", AUXSETCFILEPATH);
    if (hMgEtc) {
        UnloadEtcFile(hMgEtc);
        hMgEtc = LoadEtcFile(ETCFILEPATH);
    }
    LoadWindowResources();
    gui_load_listv_bitmaps();
    gui_load_listv_page_bitmaps();
    gui_load_pushbtn_bitmaps();
}

SmallScreenSections::~SmallScreenSections() {
    std::snprintf(ETCFILEPATH, sizeof ETCFILEPATH, "%s", old_.c_str());
    if (hMgEtc) {
        UnloadEtcFile(hMgEtc);
        hMgEtc = LoadEtcFile(ETCFILEPATH);
    }
    LoadWindowResources();
    gui_load_listv_bitmaps();
    gui_load_listv_page_bitmaps();
    gui_load_pushbtn_bitmaps();
}

std::vector<const SheetDef*> SheetWalkTest::Survey(const SheetRow& row, bool fitCaptions) {
    const std::shared_ptr<void> given = row.given ? row.given() : nullptr;
    ClearResourceMisses();
    std::vector<const SheetDef*> surveyed;
    Inside([&] {
        const HWND sheet = mg_GetActiveWindow();
        if (row.reach) row.reach(sheet);
        Pump();
        surveyed = SurveyOpenSheets(fitCaptions);
        if (g_hintbox_hwnd != HWND_INVALID) mg_SendMessage(g_hintbox_hwnd, MSG_CLOSE, 0, 0);
        EndSheet(sheet);
    });
    row.open(Owner());
    EXPECT_TRUE(NoMissingResourceKeys());
    Pump();
    return surveyed;
}

std::string SheetRowName(const ::testing::TestParamInfo<SheetRow>& info) { return info.param.name; }

void SheetWalkTest::Walk(const SheetRow& row) {
    const HoldGalleryClock clock;
    const std::shared_ptr<void> given = row.given ? row.given() : nullptr;
    ClearResourceMisses();
    bool inside = false;
    Inside([&] {
        const HWND sheet = mg_GetActiveWindow();
        ASSERT_TRUE(sheet && sheet != HWND_INVALID && sheet != Owner());
        inside = true;
        if (row.reach) row.reach(sheet);
        Pump();
        Rect area{};
        mg_GetWindowRect(sheet, &area);
        EXPECT_TRUE(MatchesReference(PictureNameAtScreen(std::string("sheet_") + row.name), ScreenPicture(area)));
        // After the picture: the survey types into the fields.
        SurveyOpenSheets();
        if (g_hintbox_hwnd != HWND_INVALID) mg_SendMessage(g_hintbox_hwnd, MSG_CLOSE, 0, 0);
        EndSheet(sheet);
    });
    row.open(Owner());
    EXPECT_TRUE(inside);
    EXPECT_TRUE(NoMissingResourceKeys());
    Pump();
    EXPECT_EQ(g_allwin_hwnd, HWND_INVALID);
    EXPECT_EQ(g_topbar_hwnd, HWND_INVALID);
    EXPECT_EQ(g_hintbox_hwnd, HWND_INVALID);
    EXPECT_EQ(GetFirstHosted(Owner()), 0u) << "a window of the sheet stayed open";
}
