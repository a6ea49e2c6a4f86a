// Why a start-up step failed, in words for whoever starts the program: which
// file, section or key is missing or unreadable. The steps record a cause
// only where their failure ends InitGUI; InitGUI clears it when it begins,
// and the first cause recorded after that is the one kept.
#pragma once

#include <string>

void ClearStartupCause(void);
bool HasStartupCause(void);
void SetStartupCause(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The cause kept, "" when none was recorded.
const char* StartupCause(void);

// What keeps a file from being read, in a few words ("No such file or
// directory", "not a regular file", ...); "" when it can be read.
std::string FileProblem(const char* path);

// Records why a required key of the main configuration (or of file) could
// not be had, from the lookup's result: the file unreadable, the section or
// the key missing. Returns 0, so that a failing step can return it.
int StartupKeyMissing(int lookupResult, const char* section, const char* key, const char* file = nullptr);
// Records that a required key has a value the step cannot use, and why when
// the value alone does not show it. Returns 0.
int StartupBadValue(const char* section, const char* key, const char* value, const char* why = nullptr);
// Records that a file named by the configuration could not be loaded. Returns 0.
int StartupFileFailed(const char* what, const char* path);
// Records why the stock bitmap of key name in [bitmapinfo] could not be
// loaded (toolkit/window/stock_bitmaps.cpp). Returns 0.
int StartupStockBitmapFailed(const char* name);
