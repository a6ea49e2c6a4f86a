// The layout keys of app/settings/layout.txt, one struct per window section.
// Written by tools/gen_layout.py from that source: do not edit, run the tool.
#pragma once

#include "app/kit/sheet_key.h"

namespace layout {

struct displayset {
    static constexpr const char* SECTION = "displayset";
    static constexpr SheetKey lang_english{SECTION, "lang_english", PLACE_KEY};
    static constexpr SheetKey lang_simp_cn{SECTION, "lang_simp_cn", PLACE_KEY};
    static constexpr SheetKey resolution_label{SECTION, "resolution_label", PLACE_KEY};
};

}  // namespace layout
