// Helpers for checking records byte by byte against images written from
// known values.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// One value at a byte offset of a record, little-endian.
struct FieldValue {
    size_t offset;
    int width;  // 1, 2 or 4 bytes
    uint32_t value;
};

class ByteImage {
public:
    explicit ByteImage(size_t size, uint8_t fill = 0) : bytes_(size, fill) {}
    ByteImage& Put(size_t offset, int width, uint32_t value) {
        for (int i = 0; i < width; ++i) bytes_.at(offset + i) = uint8_t(value >> (8 * i));
        return *this;
    }
    ByteImage& Put(const FieldValue& f) { return Put(f.offset, f.width, f.value); }
    ByteImage& PutText(size_t offset, const char* text) {
        std::memcpy(&bytes_.at(offset), text, std::strlen(text));
        return *this;
    }
    const uint8_t* data() const { return bytes_.data(); }
    size_t size() const { return bytes_.size(); }

private:
    std::vector<uint8_t> bytes_;
};

// Compares a record with an image and names the first differing offset.
inline ::testing::AssertionResult SameBytes(const void* record, const ByteImage& image) {
    const uint8_t* p = static_cast<const uint8_t*>(record);
    for (size_t i = 0; i < image.size(); ++i) {
        if (p[i] != image.data()[i]) {
            char msg[96];
            std::snprintf(msg, sizeof msg, "byte 0x%zx is 0x%02x, expected 0x%02x", i, p[i],
                          image.data()[i]);
            return ::testing::AssertionFailure() << msg;
        }
    }
    return ::testing::AssertionSuccess();
}
