// The sheet walk: each sheet is opened the way a user reaches it, pictured
// (into NVR_GALLERY_DIR when set; tools/gallery.sh), checked for layout keys
// it looked up in vain, and closed, leaving no window behind.
//
// A sheet is one row: its picture's name, how it is opened (a call that
// returns when the sheet has closed), the user's steps inside it to the view
// pictured, and the state it is opened in. An area's walk is a parameterised
// suite over its rows:
//
//   class MyWalk : public SheetWalkSuite, public ::testing::WithParamInterface<SheetRow> {};
//   TEST_P(MyWalk, OpensWithEveryKeyAndClosesCleanly) { Walk(GetParam()); }
//   INSTANTIATE_TEST_SUITE_P(Sheets, MyWalk, ::testing::ValuesIn(kRows), SheetRowName);
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "mg_types.h"
#include "support/frame_gui_support.h"

struct SheetRow {
    const char* name;
    std::function<int(HWND owner)> open;
    std::function<void(HWND sheet)> reach;         // may be empty
    std::function<std::shared_ptr<void>()> given;  // may be empty; lives while the sheet is open
};

// The test name of a row.
std::string SheetRowName(const ::testing::TestParamInfo<SheetRow>& info);

// The full-screen window's top-bar button of slot, clicked.
void PressTopBarPage(int slot);
// A reach step that shows top-level page slot.
std::function<void(HWND)> TopBarPage(int slot);

class SheetWalkSuite : public FrameGuiSuite {
protected:
    // Opens, reaches, pictures and closes the row's sheet, then checks that
    // no key was missing and no window stayed open.
    void Walk(const SheetRow& row);
};
