// The layout keys of app/search/layout.txt, one struct per window section.
// Written by tools/gen_layout.py from that source: do not edit, run the tool.
#pragma once

#include "app/kit/sheet_key.h"

namespace layout {

struct exportpathset {
    static constexpr const char* SECTION = "exportpathset";
    static constexpr SheetKey win_exportpathset{SECTION, "win_exportpathset", PLACE_KEY};
    static constexpr SheetKey title{SECTION, "title", PLACE_KEY};
    static constexpr SheetKey close{SECTION, "close", PLACE_FACE_SIZE};
    static constexpr SheetKey device_title{SECTION, "device_title", PLACE_KEY};
    static constexpr SheetKey device{SECTION, "device", PLACE_KEY};
    static constexpr SheetKey filter{SECTION, "filter", PLACE_KEY};
    static constexpr SheetKey refresh{SECTION, "refresh", PLACE_FACE_SIZE};
    static constexpr SheetKey listv_dev{SECTION, "listv_dev", PLACE_KEY};
    static constexpr SheetKey listv_filename{SECTION, "listv_filename", PLACE_KEY};
    static constexpr SheetKey listv_filesize{SECTION, "listv_filesize", PLACE_KEY};
    static constexpr SheetKey listv_filetype{SECTION, "listv_filetype", PLACE_KEY};
    static constexpr SheetKey listv_modify{SECTION, "listv_modify", PLACE_KEY};
    static constexpr SheetKey listv_delete{SECTION, "listv_delete", PLACE_KEY};
    static constexpr SheetKey new_{SECTION, "new", PLACE_FACE_SIZE};
    static constexpr SheetKey erase{SECTION, "erase", PLACE_FACE_SIZE};
    static constexpr SheetKey format{SECTION, "format", PLACE_FACE_SIZE};
    static constexpr SheetKey free_title{SECTION, "free_title", PLACE_KEY};
    static constexpr SheetKey free{SECTION, "free", PLACE_KEY};
    static constexpr SheetKey ok{SECTION, "ok", PLACE_BUTTON_ROW};
    static constexpr SheetKey cancel{SECTION, "cancel", PLACE_BUTTON_ROW};
    static constexpr SheetPicture exportpath_bg_bmp{SECTION, "exportpath_bg_bmp"};
    static constexpr SheetPicture exportpath_close_bmp{SECTION, "exportpath_close_bmp"};
    static constexpr SheetPicture exportpath_close_hov_bmp{SECTION, "exportpath_close_hov_bmp"};
    static constexpr SheetPicture exportpath_refresh_bmp{SECTION, "exportpath_refresh_bmp"};
    static constexpr SheetPicture exportpath_refresh_hov_bmp{SECTION, "exportpath_refresh_hov_bmp"};
    static constexpr SheetPicture exportpath_refresh_sel_bmp{SECTION, "exportpath_refresh_sel_bmp"};
    static constexpr SheetPicture exportpath_newfold_bmp{SECTION, "exportpath_newfold_bmp"};
    static constexpr SheetPicture exportpath_newfold_hov_bmp{SECTION, "exportpath_newfold_hov_bmp"};
    static constexpr SheetPicture exportpath_newfold_sel_bmp{SECTION, "exportpath_newfold_sel_bmp"};
    static constexpr SheetPicture exportpath_fomat_bmp{SECTION, "exportpath_fomat_bmp"};
    static constexpr SheetPicture exportpath_fomat_hov_bmp{SECTION, "exportpath_fomat_hov_bmp"};
    static constexpr SheetPicture exportpath_fomat_sel_bmp{SECTION, "exportpath_fomat_sel_bmp"};
};

struct newfolder {
    static constexpr const char* SECTION = "newfolder";
    static constexpr SheetKey win_newfolder{SECTION, "win_newfolder", PLACE_KEY};
    static constexpr SheetKey name{SECTION, "name", PLACE_KEY};
    static constexpr SheetKey ok{SECTION, "ok", PLACE_BUTTON_ROW};
    static constexpr SheetKey cancel{SECTION, "cancel", PLACE_BUTTON_ROW};
};

struct format {
    static constexpr const char* SECTION = "format";
    static constexpr SheetKey win_format{SECTION, "win_format", PLACE_KEY};
    static constexpr SheetKey warn_bmp_pos{SECTION, "warn_bmp_pos", PLACE_KEY};
    static constexpr SheetKey warn{SECTION, "warn", PLACE_KEY};
    static constexpr SheetKey ok{SECTION, "ok", PLACE_BUTTON_ROW};
    static constexpr SheetKey cancel{SECTION, "cancel", PLACE_BUTTON_ROW};
    static constexpr SheetKey format_type_format{SECTION, "format_type_format", PLACE_KEY};
    static constexpr SheetKey format_type_erase{SECTION, "format_type_erase", PLACE_KEY};
    static constexpr SheetKey format_type_expand{SECTION, "format_type_expand", PLACE_KEY};
    static constexpr SheetKey format_warn_format{SECTION, "format_warn_format", PLACE_KEY};
    static constexpr SheetKey format_warn_erase{SECTION, "format_warn_erase", PLACE_KEY};
    static constexpr SheetKey format_warn_expand{SECTION, "format_warn_expand", PLACE_KEY};
    static constexpr SheetKey part_expand{SECTION, "part_expand", PLACE_KEY};
    static constexpr SheetPicture format_warn_bmp{SECTION, "format_warn_bmp"};
};

struct formating {
    static constexpr const char* SECTION = "formating";
    static constexpr SheetKey win_formating{SECTION, "win_formating", PLACE_KEY};
    static constexpr SheetKey initing{SECTION, "initing", PLACE_KEY};
    static constexpr SheetKey prog{SECTION, "prog", PLACE_KEY};
    static constexpr SheetKey ok_cancel{SECTION, "ok_cancel", PLACE_BUTTON_ROW};
    static constexpr SheetKey formating_hint_format{SECTION, "formating_hint_format", PLACE_KEY};
    static constexpr SheetKey formating_hint_erase{SECTION, "formating_hint_erase", PLACE_KEY};
    static constexpr SheetKey formating_hint_expand{SECTION, "formating_hint_expand", PLACE_KEY};
    static constexpr SheetKey disk{SECTION, "disk", PLACE_KEY};
    static constexpr SheetKey format_success{SECTION, "format_success", PLACE_KEY};
    static constexpr SheetKey format_fail{SECTION, "format_fail", PLACE_KEY};
    static constexpr SheetKey expand_success{SECTION, "expand_success", PLACE_KEY};
    static constexpr SheetKey expand_fail{SECTION, "expand_fail", PLACE_KEY};
    static constexpr SheetKey format_err_notsupport{SECTION, "format_err_notsupport", PLACE_KEY};
    static constexpr SheetKey format_err_cd{SECTION, "format_err_cd", PLACE_KEY};
    static constexpr SheetKey format_err_usb{SECTION, "format_err_usb", PLACE_KEY};
    static constexpr SheetKey format_success_cd{SECTION, "format_success_cd", PLACE_KEY};
    static constexpr SheetKey format_success_usb{SECTION, "format_success_usb", PLACE_KEY};
};

struct export_win {
    static constexpr const char* SECTION = "export_win";
    static constexpr SheetKey win_ipc_upgrade{SECTION, "win_ipc_upgrade", PLACE_KEY};
    static constexpr SheetKey ipc_imex{SECTION, "ipc_imex", PLACE_KEY};
    static constexpr SheetKey log_export{SECTION, "log_export", PLACE_KEY};
    static constexpr SheetKey bw_list_imex{SECTION, "bw_list_imex", PLACE_KEY};
    static constexpr SheetKey export_{SECTION, "export", PLACE_KEY};
    static constexpr SheetKey devname{SECTION, "devname", PLACE_KEY};
    static constexpr SheetKey refresh{SECTION, "refresh", PLACE_FACE_SIZE};
    static constexpr SheetKey filter{SECTION, "filter", PLACE_KEY};
    static constexpr SheetKey devlistv{SECTION, "devlistv", PLACE_KEY};
    static constexpr SheetKey listv_filename{SECTION, "listv_filename", PLACE_KEY};
    static constexpr SheetKey listv_filesize{SECTION, "listv_filesize", PLACE_KEY};
    static constexpr SheetKey listv_filetype{SECTION, "listv_filetype", PLACE_KEY};
    static constexpr SheetKey listv_modify{SECTION, "listv_modify", PLACE_KEY};
    static constexpr SheetKey listv_delete{SECTION, "listv_delete", PLACE_KEY};
    static constexpr SheetKey listv_play{SECTION, "listv_play", PLACE_KEY};
    static constexpr SheetKey free_title{SECTION, "free_title", PLACE_KEY};
    static constexpr SheetKey ipc_free{SECTION, "ipc_free", PLACE_KEY};
    static constexpr SheetKey ipc_new{SECTION, "ipc_new", PLACE_KEY};
    static constexpr SheetKey format{SECTION, "format", PLACE_KEY};
    static constexpr SheetKey import_with_export{SECTION, "import_with_export", PLACE_BUTTON_ROW};
    static constexpr SheetKey upgrade{SECTION, "upgrade", PLACE_BUTTON_ROW};
    static constexpr SheetKey ipc_import{SECTION, "ipc_import", PLACE_BUTTON_ROW};
    static constexpr SheetKey ipc_export{SECTION, "ipc_export", PLACE_BUTTON_ROW};
    static constexpr SheetKey close{SECTION, "close", PLACE_BUTTON_ROW};
    static constexpr SheetPicture exportpath_refresh_bmp{SECTION, "exportpath_refresh_bmp"};
    static constexpr SheetPicture exportpath_refresh_hov_bmp{SECTION, "exportpath_refresh_hov_bmp"};
    static constexpr SheetPicture exportpath_refresh_sel_bmp{SECTION, "exportpath_refresh_sel_bmp"};
    static constexpr SheetPicture exportpath_newfold_bmp{SECTION, "exportpath_newfold_bmp"};
    static constexpr SheetPicture exportpath_newfold_hov_bmp{SECTION, "exportpath_newfold_hov_bmp"};
    static constexpr SheetPicture exportpath_newfold_sel_bmp{SECTION, "exportpath_newfold_sel_bmp"};
    static constexpr SheetPicture exportpath_fomat_bmp{SECTION, "exportpath_fomat_bmp"};
    static constexpr SheetPicture exportpath_fomat_hov_bmp{SECTION, "exportpath_fomat_hov_bmp"};
    static constexpr SheetPicture exportpath_fomat_sel_bmp{SECTION, "exportpath_fomat_sel_bmp"};
};

}  // namespace layout
