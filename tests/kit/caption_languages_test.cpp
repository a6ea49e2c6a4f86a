// The walk's look checks that a kit sheet meets in either language and in
// every window its picture shows: a caption that fits in English and is cut
// in Chinese fails, and so does a list cell of the device's own words cut
// where a name a user gave may be; a pop-up over the sheet is read as the
// sheet is.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/kit/sheet.h"
#include "app/kit/sheet_styles.h"
#include "app_support/caption_languages.h"
#include "app_support/frame_gui_support.h"
#include "app_support/shown_windows.h"
#include "element_colors.h"
#include "gal.h"
#include "listview.h"
#include "message.h"
#include "paint.h"
#include "support/drawn_look.h"
#include "support/gallery_picture.h"
#include "support/gui_window_support.h"
#include "window.h"
#include "window_attributes.h"

namespace {

constexpr const char* kSection = "kit_language_test";
constexpr SheetKey Key(const char* name) { return {kSection, name, PLACE_KEY}; }

enum { kState = 300, kList = 301 };

const SheetCtrl kRows[] = {
    {Key("state"), kState, "static", ST_TEXT, EX_NONE},
    {Key("list"), kList, "ListView", ST_LIST_VIEW, EX_NONE},
};
const SheetDef kSheet = SheetDef(Key("win"), SHEET_MODAL, SHEET_CENTRED).rows(kRows);
LRESULT SheetProc(HWND h, UINT m, WPARAM w, LPARAM l) { return gui_sheet_proc(kSheet, h, m, w, l); }

// "State" in English; in Chinese a caption twice as wide as its control.
const char kLongChinese[] = "\xd2\xd1\xc6\xf4\xd3\xc3\xb5\xc4\xb1\xa8\xbe\xaf\xca\xe4\xc8\xeb\xd7\xb4\xcc\xac";

class CaptionLanguagesTest : public FrameGuiSuite {
protected:
    static void SetUpTestSuite() {
        FrameGuiSuite::SetUpTestSuite();
        if (HasFatalFailure()) return;
        overlay_ = new LayoutOverlay(LayoutSection(kSection,
                                                   {
                                                       {"win", 100, 100, 640, 420, "Languages"},
                                                       {"state", 20, 20, 120, 36, "State", kLongChinese},
                                                       {"list", 20, 80, 600, 300, ""},
                                                   }),
                                     1);
        ASSERT_TRUE(overlay_->ok());
    }
    static void TearDownTestSuite() {
        delete overlay_;
        overlay_ = nullptr;
        FrameGuiSuite::TearDownTestSuite();
    }
    // Opens the sheet, runs inside while it shows, and closes it.
    static void WithSheet(const std::function<void(HWND sheet)>& inside) {
        Inside([&] {
            const HWND sheet = mg_GetActiveWindow();
            inside(sheet);
            mg_SendMessage(sheet, MSG_CLOSE, 0, 0);
        });
        gui_sheet_open(kSheet, SheetProc, Owner());
    }
    static inline LayoutOverlay* overlay_ = nullptr;
};

TEST_F(CaptionLanguagesTest, ACaptionThatFitsInEnglishAndIsCutInChineseFails) {
    WithSheet([](HWND) { EXPECT_TRUE(OpenSheetsCaptionsFit()); });
    ASSERT_TRUE(SpeakLanguage(kLanguageChinese));
    WithSheet([](HWND) {
        const ::testing::AssertionResult fit = OpenSheetsCaptionsFit();
        EXPECT_FALSE(fit);
        EXPECT_NE(std::string(fit.message()).find("kit_language_test/state"), std::string::npos) << fit.message();
        // Named as the user reads it.
        EXPECT_NE(std::string(fit.message()).find("已启用的报警输入状态"), std::string::npos) << fit.message();
    });
    ASSERT_TRUE(SpeakLanguage(kLanguageEnglish));
}

// A narrow column cuts each cell; only the device's own words count.
struct CutCell {
    const char* text;
    bool counts;
};
const CutCell kCells[] = {
    {"2025-01-01 00:00:00", true},       // a time the device formats
    {"192.168.100.200", true},           // an address
    {"1863.02GB", true},                 // a size
    {"Continuous", true},                // a caption of the configuration
    {"Warehouse loading bay north", false},  // a name a user gave
    {"34020000001320000007(192.168.1.65)", false},  // a device's own name for itself
};

TEST_F(CaptionLanguagesTest, ACellOfTheDevicesOwnWordsCutFailsAndANameCutDoesNot) {
    for (const CutCell& c : kCells) {
        SCOPED_TRACE(c.text);
        WithSheet([&](HWND sheet) {
            const HWND list = gui_sheet_ctrl(sheet, kList);
            ListViewColumnInfo column{0, 80, const_cast<char*>("No."), 0, 0, nullptr, 0};
            mg_SendMessage(list, LISTVIEW_ADDCOLUMN, 0, reinterpret_cast<LPARAM>(&column));
            ListViewItemInfo row{0, 0, 0, 0};
            const LRESULT item = mg_SendMessage(list, LISTVIEW_ADDITEM, 0, reinterpret_cast<LPARAM>(&row));
            ListViewSubItemInfo cell{};
            cell.pszText = const_cast<char*>(c.text);
            mg_SendMessage(list, LISTVIEW_FILLSUBITEM, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&cell));
            const ::testing::AssertionResult fit = OpenSheetsCaptionsFit();
            EXPECT_EQ(static_cast<bool>(fit), !c.counts) << fit.message();
        });
    }
}

// A pop-up the sheet shows over itself is among the windows its picture
// shows, and its text is read as the sheet's is: too pale, it fails.
TEST_F(CaptionLanguagesTest, APopUpOverTheSheetIsReadAsTheSheetIs) {
    WithSheet([](HWND sheet) {
        Rect at{};
        mg_GetWindowRect(sheet, &at);
        MainWindowCreateInfo info{};
        info.dwStyle = STYLE_VISIBLE;
        info.spCaption = "pop-up";
        info.hHosting = sheet;
        info.MainWindowProc = PlainProc;
        info.lx = at.left + 200, info.ty = at.top + 20, info.rx = at.left + 520, info.by = at.top + 120;
        info.iBkColor = WinElementColors[WEC_BKC_WIN_NORMAL];
        const HWND popUp = CreateMainWindow(&info);
        ASSERT_NE(popUp, HWND_INVALID);
        const HWND text = mg_CreateWindowEx("static", "2,048", STYLE_VISIBLE | SS_LEFT, 0, 500, 20, 20, 200, 36,
                                            popUp, 0);
        const DWORD back = GetWindowBkColor(text);
        uint8_t r = 0, g = 0, b = 0;
        GalPixel2RGB(g_ScreenSurface->format, back, &r, &g, &b);
        SetWindowElementColorEx(text, WEC_FC_CONTROL_NORMAL,
                                GalRGB2Pixel(g_ScreenSurface->format, r > 40 ? r - 30 : r + 30,
                                             g > 40 ? g - 30 : g + 30, b > 40 ? b - 30 : b + 30));
        UpdateWindowNow(popUp);
        bool found = false;
        for (const HWND over : WindowsShownOver(Owner(), sheet)) {
            EXPECT_NE(over, sheet);
            if (over != popUp) continue;
            found = true;
            const ::testing::AssertionResult read = TextContrastDrawn(over);
            EXPECT_FALSE(read);
            EXPECT_NE(std::string(read.message()).find("2,048"), std::string::npos) << read.message();
        }
        EXPECT_TRUE(found) << "the pop-up is not among the windows shown";
        DestroyAndCleanUp(popUp);
    });
}

}  // namespace
