// The file management page's result records, as the other pages read them.
#pragma once

#include <cstdint>

// The 232-byte file record of the current result item into out (zeros when
// the item has none); its type word, 7 for a null out.
int gui_filemanage_get_file_record(uint8_t* out);
