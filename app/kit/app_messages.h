// Private messages of the application's windows. Numbers from 2048 mean
// something only to the window that receives them, so one number may serve
// two windows.
#pragma once

enum {
    MSG_PICTURE_ARRIVED = 2062,  // the PTZ preset page, the playback result page
    MSG_PTZ_NOTIFY = 2062,       // the PTZ window
    MSG_RESULT_PICTURE = 2062,   // a result page: wParam the item whose thumbnail was stored
    MSG_IPC_STATUS = 2062,       // the IP camera list: wParam status << 16 | channel
    MSG_TROV_DEVICE = 2062,      // the LAN discovery window: wParam 0 lParam a found device, 1 the list changed
    MSG_PLAY_PROGRESS = 2066,    // the small player
    MSG_PLAYBACK_RESULT = 2076,  // the playback page: wParam the code, lParam window << 16 | ticks
    MSG_IPC_PICTURE = 2076,      // the IP camera list: wParam the list position whose picture arrived
    MSG_PAGE_REFRESH = 2081,     // a page: refresh what it shows
    MSG_PLAYBACK_TAG_TIME = 2081,  // the playback page: lParam a time whose tags show their tips
    MSG_IPC_CHANNO = 2083,       // the IP camera list, the add dialog: wParam mode << 16 | channel
    MSG_PLAYBACK_BTBAR_REFRESH = 2085,  // the playback page: the search window closed
    // Every sheet the kit runs: the notifications its fields' load queued
    // have been dispatched (they arm no Apply button).
    MSG_SHEET_LOADED = 3000,
};
