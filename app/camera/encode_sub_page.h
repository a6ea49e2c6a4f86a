// The sub stream encoding page: page 4 of the camera page's sheet. One
// camera's network stream, with the rows of a record stream column.
#pragma once

#include "mg_types.h"

struct SheetDef;

const SheetDef& gui_encode_sub_page_def(void);
LRESULT gui_sheet_encodeset_sub_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// The camera list; -1 (no channel chosen), as the channel list helper answers.
void gui_encode_sub_create(HWND page);
int gui_encode_sub_fill_channels(HWND page);
void gui_encode_sub_on_show(HWND page, int output);
void gui_encode_sub_on_ratetype(HWND page, int id);
// Hands the sub stream setting to the back end: its answer, a refusal shown.
int gui_encode_sub_save(HWND page, int output);
// Shows channel on an open page, as a channel the camera list could name would be.
void gui_encode_sub_open_channel(HWND page, int channel);
