// The sheet walk of every application area: see sheet_walk.h.
#include "app_support/sheet_walk.h"

#include <cstdio>
#include <cstdlib>

#include "app_support/caption_languages.h"
#include "app_support/created_words.h"
#include "app_support/control_dump.h"
#include "app_support/look_survey.h"
#include "app_support/sheet_survey.h"
#include "app_support/shown_windows.h"

#include <utility>

#include "app/events/traffic_page.h"
#include "app/frame/all_window.h"
#include "app/maintenance/net_detect_page.h"
#include "app_services.h"
#include "app/kit/hint_box.h"
#include "app/frame/top_bar.h"
#include "app/kit/sheet_widgets.h"
#include "app/liveview/preview_page.h"
#include "cursor.h"
#include "dc.h"
#include "font.h"
#include "etc_file.h"
#include "keyboard_layout.h"
#include "dialog.h"
#include "message.h"
#include "message_numbers.h"
#include "outputs.h"
#include "property_sheet.h"
#include "resource.h"
#include "support/drawn_look.h"
#include "support/gallery_picture.h"
#include "support/gui_window_support.h"
#include "support/list_room.h"
#include "support/resource_misses.h"
#include "support/source_tree.h"
#include "text.h"
#include "treeview.h"
#include "window_attributes.h"

namespace {

// The live view's selection as the program starts with it: the first
// window, no frame, no tool bar. The selection outlives the page (the
// program keeps it while it runs), so each row starts from here, not from
// what an earlier row or test left.
void StartFromTheFirstLiveSelection() {
    g_preview_sel_window = 0;
    g_preview_sel_channel = 0;
    g_preview_frame = Rect{};
    g_preview_frame_channel = -1;
    g_cambar_window = -1;
}

// The live view takes the whole screen, the top bar hidden, only the first
// time it shows in the program: whichever test came first would have it.
// Every row starts from the top bar; a row that pictures the first showing
// asks for it in its given state.
void StartFromTheTopBar() { g_preview_first_show = 0; }

// What a page keeps from one showing to the next while the program runs
// (the user's last report type, the address last typed), as the program
// starts with it: a sweep or walk that used the page earlier in the same
// process leaves its own, and the row is pictured as a new user meets it.
void StartFromWhatThePagesStartWith() {
    g_traffic_report_type = TRAFFIC_MONTH;
    g_netdetect_request = NetDetectRequest{"", -1};
}

// The pointer where the program starts it, at the middle of the screen:
// a sheet that follows the pointer (the playback thumbnails) would
// otherwise be drawn as an earlier row or test left it.
void PointerAtTheMiddle() {
    int w = 0, h = 0;
    GetCurResWandH(g_CurOutput, &w, &h);
    mg_SetCursorPos(w / 2, h / 2);
}

bool NotMeasuredHere(HWND control) { return NotYetLaidOutSmall(control); }

bool NamedChinese(const std::string& row) { return row.size() > 3 && row.compare(row.size() - 3, 3, "_zh") == 0; }

// Every row walked in Chinese, for a review of the pictures in that
// language (NVR_GALLERY_LANGUAGE=zh with NVR_GALLERY_DIR): each picture is
// named as a "_zh" row's would be, and has no reference unless it is one.
bool AllInChinese() {
    const char* language = std::getenv("NVR_GALLERY_LANGUAGE");
    return language && std::string(language) == "zh";
}

// Under the sanitizers (NVR_SANITIZED, set by the build for its sanitized
// suites) a walk draws every row and matches its picture, types into its
// fields and closes it, which is what the sanitizers watch; what only reads
// the picture (the look's measures, the captions opened again in Chinese,
// the control dump) is the same in both builds and is left to the normal one.
bool LooksMeasuredElsewhere() {
    const char* sanitized = std::getenv("NVR_SANITIZED");
    return sanitized && *sanitized && std::string(sanitized) != "0";
}

std::string RowPicture(const char* name) {
    const std::string row(name);
    return "sheet_" + row + (AllInChinese() && !NamedChinese(row) ? "_zh" : "");
}

// A row named "..._zh" is walked with the device speaking Chinese: the
// captions of that language loaded while it lives, English after.
class CaptionsOfRow {
public:
    explicit CaptionsOfRow(const char* name, bool chinese = false) {
        const std::string row(name);
        chinese_ = chinese || NamedChinese(row) || AllInChinese();
        if (chinese_) Speak(kLanguageChinese);
    }
    ~CaptionsOfRow() {
        if (chinese_) Speak(kLanguageEnglish);
    }
    CaptionsOfRow(const CaptionsOfRow&) = delete;
    CaptionsOfRow& operator=(const CaptionsOfRow&) = delete;

private:
    static void Speak(int code) {
        EXPECT_TRUE(SpeakLanguage(code));
        // The sheets' list and button pictures, loaded again with them.
        gui_load_listv_bitmaps();
        gui_load_listv_page_bitmaps();
        gui_load_pushbtn_bitmaps();
    }
    bool chinese_ = false;
};

}  // namespace

SmallScreenSections::SmallScreenSections() : old_(ETCFILEPATH) {
    std::snprintf(ETCFILEPATH, sizeof ETCFILEPATH, "%s", AUXSETCFILEPATH);
    Load();
}

SmallScreenSections::~SmallScreenSections() {
    std::snprintf(ETCFILEPATH, sizeof ETCFILEPATH, "%s", old_.c_str());
    Load();
}

void SmallScreenSections::Load() {
    if (hMgEtc) {
        UnloadEtcFile(hMgEtc);
        hMgEtc = LoadEtcFile(ETCFILEPATH);
    }
    FreeSystemFonts();
    EXPECT_EQ(LoadSystemFonts(), 1);
    SelectFont(HDC_SCREEN, g_SysLogFont[0]);
    LoadWindowResources();
    gui_load_listv_bitmaps();
    gui_load_listv_page_bitmaps();
    gui_load_pushbtn_bitmaps();
}

std::vector<const SheetDef*> SheetWalkTest::Survey(const SheetRow& row, bool fitCaptions) {
    StartFromTheTopBar();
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

namespace {

// The node of data under parent: a leaf first, else a group carrying it.
LRESULT NodeUnder(HWND tree, LRESULT parent, DWORD_PTR data, bool leaves) {
    for (LRESULT n = mg_SendMessage(tree, TREEVIEW_GETRELATED, TVR_FIRSTCHILD, parent); n;
         n = mg_SendMessage(tree, TREEVIEW_GETRELATED, TVR_NEXTSIBLING, n)) {
        TreeViewItemInfo info{};
        mg_SendMessage(tree, TREEVIEW_GETITEMINFO, static_cast<WPARAM>(n), reinterpret_cast<LPARAM>(&info));
        const bool group = mg_SendMessage(tree, TREEVIEW_GETRELATED, TVR_FIRSTCHILD, n) != 0;
        if (info.dwAddData == data && group != leaves) return n;
        if (group)
            if (const LRESULT found = NodeUnder(tree, n, data, leaves)) return found;
    }
    return 0;
}

std::string NodeText(HWND tree, LRESULT node) {
    char text[128] = {};
    if (node && mg_SendMessage(tree, TREEVIEW_GETTEXTLEN, static_cast<WPARAM>(node), 0) < LRESULT{sizeof text})
        mg_SendMessage(tree, TREEVIEW_GETTEXT, static_cast<WPARAM>(node), reinterpret_cast<LPARAM>(text));
    return text;
}

}  // namespace

LRESULT TreeNodeOf(HWND tree, DWORD_PTR data) {
    const LRESULT root = mg_SendMessage(tree, TREEVIEW_GETROOT, 0, 0);
    const LRESULT leaf = NodeUnder(tree, root, data, true);
    return leaf ? leaf : NodeUnder(tree, root, data, false);
}

::testing::AssertionResult TreeNamesShownPage(HWND tree, HWND sheet, DWORD_PTR base) {
    const LRESULT shown = mg_SendMessage(sheet, PROPSHEET_GETACTIVEINDEX, 0, 0);
    const LRESULT selected = mg_SendMessage(tree, TREEVIEW_GETSELECTED, 0, 0);
    TreeViewItemInfo info{};
    if (selected)
        mg_SendMessage(tree, TREEVIEW_GETITEMINFO, static_cast<WPARAM>(selected), reinterpret_cast<LPARAM>(&info));
    if (selected && shown >= 0 && info.dwAddData == base + static_cast<DWORD_PTR>(shown))
        return ::testing::AssertionSuccess();
    const LRESULT wanted = shown >= 0 ? TreeNodeOf(tree, base + static_cast<DWORD_PTR>(shown)) : 0;
    return ::testing::AssertionFailure() << "the tree highlights \"" << NodeText(tree, selected)
                                         << "\" while the sheet shows page " << shown << " (\""
                                         << NodeText(tree, wanted) << "\")";
}

namespace {

// What the picture shows, measured: on the grid, texts apart, clear of the
// controls, inside their room and readable, lists with room for two rows,
// the chosen tab or period marked; and the controls as
// made, for the control-table check.
void MeasureTheLook(const std::string& picture, HWND owner, HWND sheet, const GalleryPicture& drawn) {
    EXPECT_TRUE(LooksOnTheGrid(picture, sheet, drawn));
    DumpControls(picture, sheet);
    // What the picture shows: texts apart, clear of the controls, inside
    // their room and readable, lists with room for two rows, choices with
    // the chosen one marked.
    EXPECT_TRUE(TextBoxesApart(sheet, NotYetLaidOutSmall));
    if (!KnownLookFault(picture, "labels")) {
        EXPECT_TRUE(LabelsClearOfControls(sheet, NotYetLaidOutSmall));
    }
    if (!KnownLookFault(picture, "lists")) {
        EXPECT_TRUE(ListsShowTwoRows(sheet, NotYetLaidOutSmall));
    }
    EXPECT_TRUE(TextsKeepToTheirRoom(sheet, NotYetLaidOutSmall));
    EXPECT_TRUE(ChoicesShowTheChosen(sheet, NotYetLaidOutSmall));
    if (!KnownLookFault(picture, "contrast")) {
        EXPECT_TRUE(TextContrastDrawn(sheet, 4.5, NotMeasuredHere));
    }
    EXPECT_TRUE(ListsFillTheirRoom(sheet, NotYetLaidOutSmall));
    EXPECT_TRUE(ListsReachTheirRows(sheet));
    // The windows the row shows over its sheet (a pop-up the page opens,
    // a panel the top bar drops) are read as the sheet is.
    for (const HWND over : WindowsShownOver(owner, sheet)) {
        SCOPED_TRACE(std::string(GetWindowCaption(over) ? GetWindowCaption(over) : ""));
        EXPECT_TRUE(TextContrastDrawn(over, 4.5, NotMeasuredHere));
        EXPECT_TRUE(ListsFillTheirRoom(over, NotYetLaidOutSmall));
    }
}

}  // namespace

void SheetWalkTest::Walk(const SheetRow& row) {
    for (const int output : {g_MainOutput.load(), g_AuxOutput.load()}) {
        SCOPED_TRACE(IsCvbsOutput(output) ? "on the 720x576 screen" : "on the 1920x1080 screen");
        UseScreenOf(output);
        WalkOnThisScreen(row);
        // A row pictured in English is opened again in Chinese, whose
        // captions are measured too: a caption cut in either language is a
        // fault of its layout.
        if (!NamedChinese(row.name) && !AllInChinese() && !LooksMeasuredElsewhere()) CaptionsInChinese(row);
    }
    UseScreenOf(g_MainOutput);
}

void SheetWalkTest::CaptionsInChinese(const SheetRow& row) {
    SCOPED_TRACE("in Chinese");
    const HoldGalleryClock clock;
    const CaptionsOfRow captions(row.name, true);
    StartFromTheFirstLiveSelection();
    StartFromTheTopBar();
    StartFromWhatThePagesStartWith();
    PointerAtTheMiddle();
    const std::shared_ptr<void> given = row.given ? row.given() : nullptr;
    Inside([&] {
        const HWND sheet = mg_GetActiveWindow();
        ASSERT_TRUE(sheet && sheet != HWND_INVALID && sheet != Owner());
        if (row.reach) row.reach(sheet);
        PumpWithoutTimers(Owner());
        EXPECT_TRUE(OpenSheetsCaptionsFit());
        // What the picture shows in this language too: its texts inside
        // their room (a wider date over its neighbours), its lists and its
        // chosen tab or period as in English.
        EXPECT_TRUE(TextsKeepToTheirRoom(sheet, NotYetLaidOutSmall));
        if (!KnownLookFault(PictureNameAtScreen(RowPicture(row.name)), "lists")) {
            EXPECT_TRUE(ListsShowTwoRows(sheet, NotYetLaidOutSmall));
        }
        EXPECT_TRUE(ChoicesShowTheChosen(sheet, NotYetLaidOutSmall));
        if (g_hintbox_hwnd != HWND_INVALID) mg_SendMessage(g_hintbox_hwnd, MSG_CLOSE, 0, 0);
        EndSheet(sheet);
    });
    row.open(Owner());
    Pump();
}

void SheetWalkTest::WalkOnThisScreen(const SheetRow& row) {
    const HoldGalleryClock clock;
    const CaptionsOfRow captions(row.name);
    StartFromTheFirstLiveSelection();
    StartFromTheTopBar();
    StartFromWhatThePagesStartWith();
    PointerAtTheMiddle();
    const std::shared_ptr<void> given = row.given ? row.given() : nullptr;
    ClearResourceMisses();
    bool inside = false;
    Inside([&] {
        const HWND sheet = mg_GetActiveWindow();
        ASSERT_TRUE(sheet && sheet != HWND_INVALID && sheet != Owner());
        inside = true;
        BeginViewSteps(PictureNameAtScreen(RowPicture(row.name)));
        if (row.reach) row.reach(sheet);
        EndViewSteps();
        PumpWithoutTimers(Owner());
        CaretsInTheirShownPhase(sheet);
        Rect area{};
        mg_GetWindowRect(sheet, &area);
        const std::string picture = PictureNameAtScreen(RowPicture(row.name));
        const GalleryPicture drawn = ScreenPicture(area);
        // A review of every row in Chinese pictures rows that have no
        // reference in that language: only what they show is checked.
        const ::testing::AssertionResult matched = MatchesReference(picture, drawn);
        if (!AllInChinese() || NamedChinese(row.name)) {
            EXPECT_TRUE(matched);
        }
        if (!LooksMeasuredElsewhere()) MeasureTheLook(picture, Owner(), sheet, drawn);
        // After the picture: the survey types into the fields, and measures
        // the captions with this screen's own fonts.
        SurveyOpenSheets(!LooksMeasuredElsewhere());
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
