// The sheet walk: each sheet opened the way a user reaches it, on the
// 1920x1080 screen and then on the 720x576 one (its configuration's
// sections), pictured and compared with the picture's reference
// (support/gallery_picture.h; written into NVR_GALLERY_DIR when set,
// tools/gallery.sh), checked for layout keys it looked up in vain, every
// sheet of the kit then open surveyed (sheet_survey.h), and closed, leaving
// no window behind; a row pictured in English is then opened once more at
// each screen in Chinese, its captions measured in that language
// (caption_languages.h).
//
// An area lists its sheets as rows and runs them through SheetWalkTest:
//
//   const SheetRow kSheets[] = {{"alarm_list", gui_warnlistwin_open, nullptr, nullptr}};
//   class MySheets : public SheetWalkTest, public ::testing::WithParamInterface<SheetRow> {};
//   TEST_P(MySheets, OpensWithEveryKeyAndClosesCleanly) { Walk(GetParam()); }
//   INSTANTIATE_TEST_SUITE_P(Sheets, MySheets, ::testing::ValuesIn(kSheets), SheetRowName);
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/kit/sheet.h"
#include "app_support/frame_gui_support.h"
#include "mg_types.h"

struct SheetRow {
    const char* name;  // the picture's name: sheet_<name>.png; one ending in "_zh" is walked in Chinese
    std::function<int(HWND owner)> open;           // returns when the sheet has closed
    std::function<void(HWND sheet)> reach;         // the user's steps inside it; may be empty
    std::function<std::shared_ptr<void>()> given;  // the state it opens in, kept while open; may be empty
};

std::string SheetRowName(const ::testing::TestParamInfo<SheetRow>& info);

// A menu page's tree, as a row reaches a page through it: the node whose
// additional data is data, a leaf before a group that carries the same, or 0.
LRESULT TreeNodeOf(HWND tree, DWORD_PTR data);
// Whether the tree highlights the item of the page its sheet shows (the
// selected node's additional data less base is the sheet's active index):
// a picture of one page under another page's item is never seen.
::testing::AssertionResult TreeNamesShownPage(HWND tree, HWND sheet, DWORD_PTR base);

// The small screen: the layout of 720x576.cfg loaded in place of the main
// screen's while it lives (the sheets then open with that screen's
// sections and fonts, over the main output).
class SmallScreenSections {
public:
    SmallScreenSections();
    ~SmallScreenSections();
    SmallScreenSections(const SmallScreenSections&) = delete;
    SmallScreenSections& operator=(const SmallScreenSections&) = delete;

private:
    static void Load();
    std::string old_;
};

class SheetWalkTest : public FrameGuiSuite {
protected:
    // Opens the row's sheet, takes it to its view, surveys every kit sheet
    // then open (sheet_survey.h) and closes it; the sheets surveyed. No
    // picture: for a walk at another screen.
    static std::vector<const SheetDef*> Survey(const SheetRow& row, bool fitCaptions = true);
    // Opens the row's sheet, takes it to its view, pictures it, closes it
    // and checks what it looked up and what it left: on the 1920x1080
    // screen, then again on the 720x576 one.
    static void Walk(const SheetRow& row);

private:
    static void WalkOnThisScreen(const SheetRow& row);
    // The row opened again with the device speaking Chinese, every kit
    // sheet then open measured for captions that do not fit.
    static void CaptionsInChinese(const SheetRow& row);
};
