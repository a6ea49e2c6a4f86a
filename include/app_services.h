// What the toolkit asks of the application above it: output sizes, modes
// and login contexts, the language direction and character set, the date
// rules, the dialog button row, the shutdown question and the
// defaults-restore state. The toolkit never links the application: the
// application registers its table once at start-up, before InitGUI, and
// until then every entry has a default of the toolkit's own, so toolkit
// programs and tests run without the application.
//
// The state both layers read and write lives here too: the display
// configuration, the output modes and modal levels, and the date order.
// Per-output globals hold two slots: [0] the main output (g_MainOutput),
// [1] every other output.
#pragma once

#include <atomic>
#include <cstdint>

#include "backend/records_device.h"

// One per output index 0..3; the first word is the login handle of the
// output's user, selected before every back-end call.
struct OutputContext {
    int32_t loginHandle;
    int32_t reserved[3];
};

struct OutputSize {
    int32_t width, height;
};

// The application's copy of the display configuration; InitGUI reads it
// from the back end and the application keeps it current. It is written on
// the application's thread only, and only through VoutCfgStore; other
// threads (the desktop, the pop-up threads) read it with the VoutCfg
// readers below. Both move whole 32-bit words, so the record keeps the
// back end's layout and no word is ever seen half written.
extern VoutCfg g_vout_cfg;
void VoutCfgStore(const VoutCfg& cfg);
// The interface language code and the operation-password switch.
int32_t VoutCfgLanguage(void);
uint32_t VoutCfgOperationPasswd(void);
// Byte index of output's display record (0 the video standard, 1 the menu
// transparency); 0 for an output outside 0..3.
uint8_t VoutCfgDisplayByte(int output, int index);
// The idle time-out code of output's display record (0 outside 0..3).
int VoutCfgIdleCode(int output);
// What each output is busy with (0 normal, 1 wizard or resolution
// confirmation, 2 PTZ, 9 instant playback, 11 idle logout, 12 shutdown,
// 20 activation); [1] belongs to g_AuxOutput only. The desktop thread
// writes it at an idle logout; every thread reads it.
extern std::atomic<int> g_output_mode[2];
// Negative while application modal sheets run on the output; read by the
// desktop thread.
extern std::atomic<int> g_modal_level[2];
// The date order of every date text: 0 year-month-day, 1 month-day-year,
// 2 day-month-year. The date controls read it at every use.
extern uint8_t g_date_format;

// The application's side of the contract, one entry per call.
struct GuiAppServices {
    // Refills the per-output size table from g_vout_cfg.
    void (*gui_output_sizes_init)(void);
    // Fills size for outputs 1..4: 0, or -1 (size untouched).
    int (*gui_output_size_lookup)(OutputSize* size, int output);
    // Mode of g_MainOutput or g_AuxOutput, 0 for any other output.
    int (*gui_output_mode_get)(int output);
    // Indexes 0..3: the entry with the output's login handle stored; any
    // other index: the current output's entry unchanged.
    OutputContext* (*gui_output_ctx_select)(int output);
    // The size cfg gives the output: 0, or -1 for a null size.
    int (*gui_output_size_default)(VoutCfg cfg, int output, OutputSize* size);
    // Logs the output's user out after an idle close when the operation
    // password is on; 1 when so, else 0.
    int (*gui_output_force_logout)(int output);
    // Non-zero for the right-to-left interface languages.
    int (*gui_lang_is_rtl)(void);
    // Converts the first character of a UTF-8 text to the interface
    // language's character set: the bytes written, -1 when it cannot.
    int (*gui_lang_convert_char)(const char* text);
    // The character-set id of a language id.
    int (*gui_lang_charset_id)(int language_id);
    int (*gui_is_leap_year)(int year);
    // 28..31 for months 1..12, -1 for any other month.
    int (*gui_days_in_month)(int month, int year);
    // The distance of a dialog's button row above its client bottom.
    int (*gui_btn_offset_height)(void);
    // The yes/no shutdown question over owner: 6 for yes, -1 and no box
    // when its text is missing.
    int (*gui_msgbox_shutdown_confirm)(uintptr_t owner);
    // 1 while a confirmed defaults restore is pending (the display
    // configuration saved then is copied to *saved), else 0.
    int (*gui_defaults_restore_pending)(VoutCfg* saved);
};

// Installs the application's table; a null entry, or a null table, keeps
// the toolkit's default. Call it before InitGUI, while no GUI thread runs.
void gui_app_services_register(const GuiAppServices* services);
// The table in force: every entry is set.
const GuiAppServices& gui_app_services(void);
// The toolkit's own table (tests override one entry from it).
const GuiAppServices& gui_app_services_defaults(void);
