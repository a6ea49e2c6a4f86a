// Starting and stopping playback in each play mode of the page: the channels,
// times and target are collected from the bars, handed to the request side,
// and the bars take their playing or stopped look.
#pragma once

#include <cstdint>

#include "mg_types.h"

// Starts the current mode (first: 1 when the page was just shown) and posts
// a failure to the page; 0, or what the summary start answers.
int gui_playback_start_current_mode(HWND page, int first);
int gui_playback_normal_start(HWND page, int first);
int gui_playback_multi_start(HWND page);
void gui_playback_summary_start(HWND page);
void gui_playback_file_start(HWND page);
void gui_playback_normal_stop(HWND page);
void gui_playback_multi_stop(HWND page);
void gui_playback_summary_stop(HWND page);
void gui_playback_file_stop(HWND page);
// Window marks, drawing, cut mode and thumbnails end, then the mode's stop.
void gui_playback_stop_all(HWND page);
// The multi-channel side bar takes the normal mode's channel and day.
void gui_playback_multi_prepare(HWND page);
void gui_playback_summary_prepare(HWND page);
// Local midnight of the day chosen in the side bar's calendar.
void gui_playback_sidebar_day_start(HWND page, int64_t* out);
void gui_playback_summary_dblclick(HWND page);
