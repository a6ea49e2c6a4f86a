// The layout keys of app/files/layout.txt, one struct per window section.
// Written by tools/gen_layout.py from that source: do not edit, run the tool.
#pragma once

#include "app/kit/sheet_key.h"

namespace layout {

struct filemanagewin {
    static constexpr const char* SECTION = "filemanagewin";
    static constexpr SheetKey filemanage_frm_btn{SECTION, "filemanage_frm_btn", PLACE_KEY};
    static constexpr SheetKey filemanage_frm_pic{SECTION, "filemanage_frm_pic", PLACE_KEY};
    static constexpr SheetKey lockexpired{SECTION, "lockexpired", PLACE_KEY};
    static constexpr SheetKey file_lock_err_cannot{SECTION, "file_lock_err_cannot", PLACE_KEY};
    static constexpr SheetKey file_unlock_err_cannot{SECTION, "file_unlock_err_cannot", PLACE_KEY};
    static constexpr SheetKey file_opt_err{SECTION, "file_opt_err", PLACE_KEY};
};

struct filemanage_searchwin {
    static constexpr const char* SECTION = "filemanage_searchwin";
    static constexpr SheetKey condition_num_full{SECTION, "condition_num_full", PLACE_KEY};
};

}  // namespace layout
