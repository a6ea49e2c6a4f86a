// The main configuration replaced, while an object lives, by one held in
// memory with the given section, key and value triples.
#pragma once

#include <array>
#include <cstdio>
#include <vector>

#include "etc_file.h"

class EtcInMemory {
public:
    explicit EtcInMemory(const std::vector<std::array<const char*, 3>>& keys)
        : saved_(hMgEtc), etc_(LoadEtcFile(nullptr)) {
        for (const auto& k : keys) {
            char value[256];
            snprintf(value, sizeof value, "%s", k[2]);
            GetValueFromEtc(etc_, k[0], k[1], value, 0);
        }
        hMgEtc = etc_;
    }
    ~EtcInMemory() {
        hMgEtc = saved_;
        UnloadEtcFile(etc_);
    }
    EtcInMemory(const EtcInMemory&) = delete;
    EtcInMemory& operator=(const EtcInMemory&) = delete;

private:
    EtcHandle* saved_;
    EtcHandle* etc_;
};
