// The interface language as a setting of the main configuration: changing
// "menuinfo"/"language" reloads the system fonts and every control caption
// in the new language. Nothing is written to a file.
#include <strings.h>

#include <cstdlib>

#include "cursor.h"
#include "dc.h"
#include "etc_file.h"
#include "font.h"
#include "resource.h"
#include "text.h"

namespace {

constexpr int kBusyCursor = 12;

// The screen DC draws in the first system font (the second when the first
// is missing); selecting it rebuilds the text colour ramps.
void SelectSystemFontOnScreen() {
    LogFont* font = g_SysLogFont[0] ? g_SysLogFont[0] : g_SysLogFont[1];
    SelectFont(HDC_SCREEN, font);
}

}  // namespace

int SetValueToMgEtc(const char* section, const char* key, const char* value) {
    if (!section || !key || strcasecmp(section, "menuinfo") != 0 || strcasecmp(key, "language") != 0) return 0;
    SystemInfo.language = value ? static_cast<int32_t>(strtol(value, nullptr, 0)) : 0;
    SetLangSwitchState(1);
    SetCursorEx(GetSystemCursor(kBusyCursor), FALSE);
    FreeSystemFonts();
    LoadSystemFonts();
    SelectSystemFontOnScreen();
    if (!ReloadCtrlCaptions()) {
        // Input is dropped while the switch flag is set: a switch that could
        // not finish gives the pointer and the keys back.
        SetCursorEx(GetSystemCursor(0), FALSE);
        SetLangSwitchState(0);
        return -1;
    }
    SetCursorEx(GetSystemCursor(0), FALSE);
    SelectSystemFontOnScreen();
    return 0;
}
