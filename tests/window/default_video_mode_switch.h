// Makes the toolkit's default-mode query fail while set (window tests only).
#pragma once

#include <atomic>

extern std::atomic<bool> g_FailDefaultVideoMode;
