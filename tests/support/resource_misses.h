// The check a sheet test makes after opening its sheet: every layout key the
// sheet looked up exists in the configuration.
//
//   ClearResourceMisses();                 // before opening (resource.h)
//   ... open the sheet, drive it ...
//   EXPECT_TRUE(NoMissingResourceKeys());  // fails naming each (section, key)
//
// Keys that a sheet probes on purpose (a control created only when its key
// exists) are allowed by name; "*" as the key allows a whole section:
//   EXPECT_TRUE(NoMissingResourceKeys({{"login", "help"}}));
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

struct ResourceKey {
    std::string section;
    std::string key;
};

// The misses noted since the last ClearResourceMisses(), "bitmap " before
// the section for bitmap look-ups: "section/key".
std::vector<std::string> MissingResourceKeys(std::initializer_list<ResourceKey> allowed = {});

::testing::AssertionResult NoMissingResourceKeys(std::initializer_list<ResourceKey> allowed = {});
