// Work made ready while the GUI waits for its user, so that a burst the
// program knows is coming costs less when it comes: the full-screen
// window's build as the set-up wizard ends (some 3 MB of the heap, some
// 3,000 control records, a few hundred picture files measured or decoded
// at once), then what its pages' first shows read. One idle driver, a timer
// of the window given, runs it a step at a time on that window's thread:
// steps of a few milliseconds at most, a tenth of a second and more apart.
// Nobody else prepares memory or files for another window.
#pragma once

#include <cstddef>

#include "mg_types.h"

// What a burst of building to come will take.
struct BurstNeeds {
    size_t heapBytes;  // more of the heap at once
    int controls;      // control records made
};

// The burst's owner asks, as window's thread starts waiting for its user
// (its build follows the user's answer): once the thread has waited a few
// tenths of a second, the heap's top is made resident and kept through
// frees and the control records are made ready (the picture files the
// resource tables name were read with the tables). A later ask replaces an
// earlier one.
void ReadyAheadOfBurst(HWND window, const BurstNeeds& needs);

// The burst is built (window: a window of the built ones, whose thread
// draws them): what the pages' first shows would read is read ahead, a
// little at each step, then what the burst left of the heap made ready
// goes back to the system. A window destroyed meanwhile ends the read
// ahead, and gives the heap back too.
void ReadAheadAfterBuild(HWND window);

// What the read ahead after a build reads, each noted once: a picture that
// a page holds only while it is shown (read, then given back: the resource
// store keeps it, or its runs, for the first show); other reading a first
// show would do (a grid read from a picture, say); and a step of reading
// that a layer above owns, run a piece at a time (budgetUs 0) until it
// answers that none is left, and again once noted again.
void ReadAheadPicture(const char* window, const char* name);
void ReadAheadCall(void (*read)(void));
void ReadAheadSteps(bool (*step)(int budgetUs));

// One step of the read ahead after a build, for about budgetUs microseconds
// (at least one piece of work): the steps, then the pictures, then the
// calls. True while some remain. The idle driver's step; tests call it.
bool ReadAheadStep(int budgetUs);
