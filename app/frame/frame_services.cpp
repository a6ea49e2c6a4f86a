/*
 * Gathers output, language, calendar, button, message-box and restore-defaults functions into one
 * constant table and hands its address to the toolkit.
 */
#include "app/frame/frame_services.h"

#include "app/frame/main_window.h"
#include "app/kit/message_hints.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet_widgets.h"
#include "app/kit/value_formats.h"
#include "app/maintenance/restore_defaults.h"
#include "app_services.h"

void gui_frame_services_register(void) {
    // Entries are matched to members by position, so their order must follow GuiAppServices;
    // static storage keeps the table's address valid after this function returns.
    static constexpr GuiAppServices kFrame = {
        gui_output_sizes_init,
        gui_output_size_lookup,
        gui_output_mode_get,
        gui_output_ctx_select,
        gui_output_size_default,
        gui_output_force_logout,
        gui_lang_is_rtl,
        gui_lang_convert_char,
        gui_lang_charset_id,
        gui_is_leap_year,
        gui_days_in_month,
        gui_btn_offset_height,
        gui_msgbox_shutdown_confirm,
        gui_defaults_restore_pending,
    };
    gui_app_services_register(&kFrame);
}
