// The sheet walk of every application area: see sheet_walk.h.
#include "app_support/sheet_walk.h"

#include "app_support/sheet_survey.h"

#include "app/frame/all_window.h"
#include "app/frame/hint_box.h"
#include "app/frame/top_bar.h"
#include "message.h"
#include "message_numbers.h"
#include "resource.h"
#include "support/gallery_picture.h"
#include "support/resource_misses.h"
#include "window_attributes.h"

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
