// The file management tests' running GUI: the full-screen window opened
// over the frame's test owner with the file management page shown (top-bar
// button 2), and the steps a user takes on it.
#pragma once

#include <functional>
#include <string>

#include "app_support/frame_gui_support.h"
#include "mg_types.h"

// The full-screen window's top-bar button of slot, clicked.
void PressFilesTopBar(int slot);

class FilesGuiSuite : public FrameGuiSuite {
protected:
    void SetUp() override;
    void TearDown() override;
    // Opens the full-screen window, shows the file management page, runs
    // body on it and on its record-file result page, then closes the window.
    void OnFilesPage(const std::function<void(HWND page, HWND files)>& body);
    // MSG_COMMAND of control id with code to window, then the queue.
    static void Command(HWND window, int id, int code = 0);
    // The text of the open hint box, "" when none is open.
    static std::string HintText();
    static bool Visible(HWND w);
    static std::string Text(HWND w);
};
