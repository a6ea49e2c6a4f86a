// The ten system texts and their look-up in the current language.
#include "system_texts.h"

#include <cstring>

const char* const SysText[SYSTEXT_COUNT] = {"Close", "OK", "Next", "Cancel", "Previous",
                                            "Yes",   "No", "Abort", "Retry", "Ignore"};
const char* const* local_SysText = SysText;

const char* GetSysText(const char* text) {
    if (!text || !local_SysText || local_SysText == SysText) return text;
    for (int i = 0; i < SYSTEXT_COUNT; i++) {
        if (strcmp(text, SysText[i]) == 0) return local_SysText[i] ? local_SysText[i] : text;
    }
    return text;
}
