// Inspection helpers of the fixed-string heap for tests and diagnostics.
#pragma once

// The pool (0..9) whose block holds str, or -1 when str is not inside the
// fixed-string heap's block.
int FixStrPoolOf(const char* str);
// Number of strings currently held from the general heap.
int FixStrGeneralCount(void);
