// Captions in either language the device speaks.
//
// The sheet walk pictures a row in English and opens it again in Chinese
// (sheet_walk.h): in each language every caption of every open kit sheet
// must fit its control, whether the control shows it whole by its size or
// shortens it with "..." as it paints (a column head, a tab, a tile). A list
// view's cell counts as a caption when it holds the device's own words: a
// caption of the configuration, or a value it formats (a date, a time, a
// number, an address, a size); names a user gives are data of any length.
#pragma once

#include <gtest/gtest.h>

#include <string>

// Every caption of every kit sheet open now fits its control, in the
// language and with the fonts of the screen now current.
::testing::AssertionResult OpenSheetsCaptionsFit();

// Whether text is the device's own words, not a name a user gave: one of the
// configurations' captions (in any language), or a value made of digits and
// signs (with a size's unit).
bool DeviceWords(const std::string& text);

// The text as UTF-8, for a message: captions of the device's Chinese are
// GB2312.
std::string Readable(const std::string& text);
