// Which outputs the calling thread has drawn on: NoteScreenDrawn records
// them per thread as well, so that the end of a drawing knows whether it
// touched the host window's picture (any output but the main one) or only
// the main picture, which reaches the host window through the refresh.
#pragma once

enum : int {
    kDrawnOnMain = 1,   // the main output
    kDrawnOnOther = 2,  // any other output
};

// The kDrawnOn* bits of the outputs this thread noted drawings on since its
// last call; they are cleared.
int TakeThreadDrawnOutputs(void);
