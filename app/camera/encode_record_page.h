// The record stream encoding page: page 3 of the camera page's sheet. The
// continuous and event recording streams of one camera in two columns,
// their lists following each other, and the enhanced-codec switches.
#pragma once

#include "mg_types.h"

struct SheetDef;

const SheetDef& gui_encode_record_page_def(void);
LRESULT gui_sheet_encodeset_record_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// Each showing: the camera list (which names no channel), then the channel's settings.
void gui_encode_record_on_show(HWND page, int output);
// Reads channel's encode and record configuration into the cache; 0, or
// -1 ("getrecordhint" shown for a channel whose settings cannot be read).
int gui_encode_load(int channel, HWND page, int output);
// Shows the cached channel by its stream mode.
void gui_encode_show_channel(HWND page, int channel);
void gui_encode_show_pliso(int encode, HWND page, int channel);
void gui_encode_enable_event_fields(HWND page, int channel);
void gui_encode_record_on_channel(HWND page, int id);
// Collects the columns into the cached setting and hands it to the back end: its answer.
int gui_encode_save(HWND page, int output);
// Apply: the save, its failure shown (the answer; 0 lets Apply go out).
int gui_encode_on_apply(HWND page, int output);
void gui_encode_collect(int channel);
// Shows channel on an open page, as a channel the camera list could name
// would be shown (the list names none on this device).
void gui_encode_record_open_channel(HWND page, int channel);
