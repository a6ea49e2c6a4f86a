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

}  // namespace layout
