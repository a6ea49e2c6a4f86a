// Stand-in until the result pages exist: the device's reply is all zeros.
#include "app/files/filemanage_records.h"

#include <cstring>

#include "backend/records_play.h"

int gui_filemanage_get_file_record(uint8_t* out) {
    if (!out) return 7;
    std::memset(out, 0, PLAY_FILE_RECORD_SIZE);
    return 0;
}
