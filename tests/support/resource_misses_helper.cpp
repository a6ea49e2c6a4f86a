// The missing-key check of the sheet tests.
#include "support/resource_misses.h"

#include <strings.h>

#include "resource.h"

namespace {

// Section names compare without regard to case, and "*" then passes a miss of either kind. An
// entry {"login", "help"} passes a control miss on login/HELP, but a bitmap miss only when its key
// is spelled "help".
bool Allowed(const ResMiss& miss, std::initializer_list<ResourceKey> allowed) {
    for (const ResourceKey& a : allowed) {
        if (strcasecmp(a.section.c_str(), miss.section) != 0) continue;
        if (a.key == "*") return true;
        // Control names compare without regard to case, bitmap names exactly.
        if (miss.kind == RES_MISS_CONTROL ? strcasecmp(a.key.c_str(), miss.key) == 0 : a.key == miss.key)
            return true;
    }
    return false;
}

}  // namespace

std::vector<std::string> MissingResourceKeys(std::initializer_list<ResourceKey> allowed) {
    std::vector<ResMiss> misses(RES_MISS_MAX);
    // Only the first n entries were filled in; the rest of the vector stays zeroed and is not
    // read.
    const int n = GetResourceMisses(misses.data(), RES_MISS_MAX);
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) {
        const ResMiss& m = misses[i];
        if (Allowed(m, allowed)) continue;
        out.push_back(std::string(m.kind == RES_MISS_BITMAP ? "bitmap " : "") + m.section + "/" + m.key);
    }
    return out;
}

::testing::AssertionResult NoMissingResourceKeys(std::initializer_list<ResourceKey> allowed) {
    const std::vector<std::string> missing = MissingResourceKeys(allowed);
    // A dropped look-up has no name to hold against the allowed list, so a single one fails the
    // check even when every recorded miss is allowed.
    const int dropped = GetResourceMissesDropped();
    if (missing.empty() && dropped == 0) return ::testing::AssertionSuccess();
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    failure << missing.size() << " resource key(s) missing:";
    for (const std::string& key : missing) failure << "\n  " << key;
    if (dropped) failure << "\n  and " << dropped << " more look-up(s) past the record's limit";
    return failure;
}
