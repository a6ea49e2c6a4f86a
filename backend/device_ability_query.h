// Questions answered from the device ability record: the lists the menus
// offer (resolutions, baud rates, transports) and yes/no abilities. They
// read g_device_ability; before it is built every field reads 0.
#pragma once

#include "backend/option_list.h"

#include <cstdint>

// Output kinds of the resolution lists.
enum { VOUT_KIND_HDMI = 1, VOUT_KIND_VGA = 2 };

// Clears all entries, then fills the VGA (kind 2) or HDMI (kind 1) list;
// 0, or -1 for another kind (the list stays cleared) or a null list.
int sc_get_vout_resolution_list(ResolutionList* list, int kind);
// Fill the free entries (value -1) in bit order without clearing first;
// 0, or -1 for a null list.
int sc_get_vga_resolution_list(ResolutionList* list);
int sc_get_hdmi_resolution_list(ResolutionList* list);
// Clears the list, then one entry {bit, rate} per bit of the baud mask.
int sc_get_rs232_baud_list(ResolutionList* list);
// Stream 0 or 1: clears the list, then {1, "RTSP"} per transport bit;
// -1 for another stream (list untouched) or a null list.
int sc_get_custom_proto_list(ResolutionList* list, int stream);

// 1 when NIC nic (0 or 1) allows link type type (1..6), else 0.
int sc_check_nic_type_abi(int type, int nic);
// 1 when a layout of count windows is offered on output output.
int sc_check_split_mode_abi(int count, int output);
int sc_get_gui_abi_bit0(void);
// Writes the local-GUI byte; 0, or -1 for a null pointer.
int sc_get_local_gui_abi(uint8_t* local);
int sc_check_exception_abi(int type, int flag);
int sc_get_hd_load_abi(int storageType);

enum { RAID_ABILITY_SIZE = 72 };
// Copies the 72-byte RAID ability block; 0, or -1 for a null record.
int sc_get_raid_abi(uint8_t* block);

int sc_get_show_align(void);
int sc_get_refresh_align(void);
int sc_get_vout_split_num(int kind);

// {x, y, width, height} of window 1..4 of the fixed 2 x 2 layout, in a
// 1920 x 1080 space whatever the output (the call names none); other
// windows (and a null record) leave it alone. Always 0.
enum { DISP_WIN_SPACE_W = 1920, DISP_WIN_SPACE_H = 1080 };
struct DispWinRect {
    int32_t x, y, width, height;
};
int sc_get_disp_win_rect(DispWinRect* rect, int window);

enum { DEVID_SIZE = 20, DEVID_NAME_SIZE = 64 };
// Splits "id(name)": the id (at most DEVID_SIZE characters, the rest of the
// field zeroed; a full-length id has no terminator) into id, the text between
// "(" and the next ")" (at most DEVID_NAME_SIZE - 1, terminated) into name
// when both are there. The text is not changed.
// 0, or -1 for a null argument.
int sc_split_devid_text(char* id, char* name, const char* text);
