// Conversion of a host local time into the back end's time record, private
// to the back end so that the conversion can be checked without the host.
#pragma once

#include "backend/board_support.h"
#include "backend/records_device.h"
#include "platform/win32.h"

// Seconds since 1970 of the local time (daylight saving left to the C
// runtime), cut to 32 bits; microseconds are the milliseconds times 1000.
CurTime CurTimeFromLocal(const SYSTEMTIME& local);

// The device's clock: the host's local time moved by the last time set.
// Read fills the date and time fields alone; set answers -1 for fields
// that give no time and keeps the clock as it was.
void ScDeviceClockRead(TimeCfg* cfg);
int ScDeviceClockSet(const TimeCfg& cfg);
void ScDeviceClockReset(void);

// The simulated device as it starts: the display, GUI and time records it
// was given forgotten, its clock the host's again. Tests run it before each
// test, so that a store in one test is not what the next one reads.
void ScSimulatedSettingsForget(void);
// A restore of what the simulated device keeps: the display and GUI records
// and the time zone back to its defaults; with clock, its clock the host's
// again too.
void ScSimulatedSettingsRestore(bool clock);
