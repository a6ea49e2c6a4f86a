/*
 * Checks handle and message parameter sizes at compile time; running it merely succeeds.
 */
#include <gtest/gtest.h>

#include "mg_types.h"

TEST(Types, HandlesArePointerSized) {
    static_assert(sizeof(HWND) == sizeof(void*));
    static_assert(sizeof(WPARAM) == sizeof(void*));
    static_assert(sizeof(LPARAM) == sizeof(void*));
    SUCCEED();
}
