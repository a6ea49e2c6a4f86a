// The RS-232 page: page 9 of the system management page. It shows and
// edits the serial port's rate, framing, flow control and usage; a new
// usage asks for a reboot first.
#pragma once

#include "app/kit/sheet.h"
#include "backend/records_device.h"
#include "mg_types.h"

enum Rs232Id {
    RS232_APPLY = 4098,
    RS232_GROUP = 20432,
    RS232_SPEED = 20433,
    RS232_DATA = 20434,
    RS232_STOP = 20435,
    RS232_CHECK = 20436,
    RS232_CONTROL = 20437,
    RS232_USED = 20438,
    RS232_TITLE = SHEET_CAPTION_ID,  // a field's caption: gui_caption_id(its id)
    RS232_REFUSED = 0x200226,
};

// The page's copy of the record: filled when shown, updated by the save.
extern Rs232Cfg g_rs232_cfg;

extern const SheetDef g_rs232_sheet;
LRESULT gui_sheet_systemmanage_rs232_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// The show's load: the lists filled, the record read and shown.
int gui_sheet_systemmanage_rs232_load(HWND page);
// The selections stored into g_rs232_cfg, a new usage asked for, the record
// handed over: 0, RS232_REFUSED (declined) or the back end's answer.
int gui_sheet_systemmanage_rs232_save(HWND page);
// Apply: the save; 0 turns Apply off, a refusal says nothing more, any other
// answer is reported.
void gui_sheet_systemmanage_rs232_apply(HWND page, int id);
