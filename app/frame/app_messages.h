// Private messages of the application's windows. Numbers from 2048 mean
// something only to the window that receives them, so one number may serve
// two windows.
#pragma once

enum {
    MSG_PICTURE_ARRIVED = 2062,  // the PTZ preset page, the playback result page
    MSG_PTZ_NOTIFY = 2062,       // the PTZ window
    MSG_PLAY_PROGRESS = 2066,    // the small player
    MSG_PLAYBACK_RESULT = 2076,  // the playback page: wParam the code, lParam window << 16 | ticks
    MSG_PAGE_REFRESH = 2081,     // a page: refresh what it shows
};
