// The ten system texts of buttons and boxes, in English and in the current
// language; the desktop puts the English table back on a language reset.
#pragma once

#define SYSTEXT_COUNT 10
// "Close", "OK", "Next", "Cancel", "Previous", "Yes", "No", "Abort", "Retry",
// "Ignore": the English texts, and the same ten in the current language.
extern const char* const SysText[SYSTEXT_COUNT];
extern const char* const* local_SysText;
// The current language's form of one of the ten texts; any other text (or
// with the English table installed) the text itself.
const char* GetSysText(const char* text);
