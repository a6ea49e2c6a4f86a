// The device brought back after a shutdown or restart a test played: the
// program stops there (modal levels held, the outputs switched off, the
// power key taken, a restore marked done) and nothing of its own brings it
// back, so a test does before the next one starts.
#pragma once

void BringTheDeviceBackUp();
