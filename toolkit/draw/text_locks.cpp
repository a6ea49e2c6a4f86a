// The locks of text drawing and measuring, and the languages whose fonts
// load; start-up creates the locks and narrows the mask.
#include <pthread.h>

#include <cstdint>

#include "toolkit/draw/font_internal.h"
#include "toolkit/draw/text_internal.h"

// Every language's fonts load until InitGUI narrows the mask to the device's.
uint64_t g_LanguageMask = ~0ull;

pthread_mutex_t TextOutMutex;
pthread_mutex_t TextExtentMutex;
pthread_mutex_t GlyphMutex;
