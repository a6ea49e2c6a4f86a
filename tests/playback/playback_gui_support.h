// The playback tests' running GUI: the full-screen window opened over the
// frame's test owner with the playback page shown, and the small steps a
// user takes on it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "mg_types.h"
#include "rect.h"
#include "app_support/frame_gui_support.h"

// The full-screen window's top-bar button of slot, clicked; and that click
// as a sheet walk's step.
void PressTopBarPage(int slot);
std::function<void(HWND)> TopBarPage(int slot);
// The playback page as a user has it when taking the next step: shown, what
// its showing posted (a failed start's hint among it) run, and that hint
// closed, as the next press in the full-screen window closes it.
void PlaybackPageSettled();
// The live view starts in full screen on its first showing; the playback
// tests start from the top bar.
void SkipLiveViewFullScreen();

class PlaybackGuiSuite : public FrameGuiSuite {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens the full-screen window, shows the playback page (top-bar button
    // 1), runs body on the page, then closes the window.
    void OnPlaybackPage(const std::function<void(HWND page)>& body);

    // A control of a bar page; HWND_INVALID when missing.
    static HWND Ctrl(HWND bar, int id);
    // MSG_COMMAND of control id with code to its bar page, then the queue.
    static void Command(HWND bar, int id, int code = 0);
    // The text of the open hint box, "" when none is open.
    static std::string HintText();
    // The screen pixel at page client (x, y) and an RGB colour in the
    // screen's format.
    static uint32_t PagePixel(HWND window, int x, int y);
    static uint32_t Rgb(uint8_t r, uint8_t g, uint8_t b);
    // A click on the check box of the channel list's row at position.
    static void ClickCheckBox(HWND list, int position);
    // The side bar's channel list.
    static HWND ChannelList(HWND page);
    // Pretends a playback engine runs: the play state is playing.
    static void Playing();
};
