// System fonts and the maps between the device's language codes and the
// toolkit's language ids.
//
// To be grown: the system fonts; the language maps are complete.
#include "toolkit/window/startup_steps.h"

namespace {

// Code of each language id; 0 where the id has no code of its own.
constexpr int kLanguageCodes[38] = {
    0,  2,  20, 21, 25, 32, 33, 34, 39, 59, 41, 42, 52, 53, 54, 50, 28, 4,  16,
    46, 38, 51, 5,  3,  10, 45, 8,  22, 40, 29, 37, 48, 0,  0,  0,  0,  0,  31,
};

}  // namespace

int LanguageIdToCode(int id) {
    if (id < 0 || id >= 38 || kLanguageCodes[id] == 0) return 1;
    return kLanguageCodes[id];
}

int LanguageCodeToId(int code) {
    for (int id = 1; id < 38; id++) {
        if (kLanguageCodes[id] != 0 && kLanguageCodes[id] == code) return id;
    }
    return 0;
}
