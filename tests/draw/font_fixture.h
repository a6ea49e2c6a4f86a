// Shared by the font tests: a configuration held in memory, raw-bitmap glyph
// files in a temporary directory and the repository's font files.
#pragma once

#include "toolkit/draw/font_internal.h"
#include "support/source_tree.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace fonttest {

inline std::string RepoPath(const std::string& rel) { return SourcePath(rel); }

inline std::string ArialFile() { return RepoPath("guiRes/40Res/font/arial.ttf"); }
inline std::string MsyhFile() { return RepoPath("guiRes/40Res/font/msyh.ttc"); }

constexpr uint64_t kAllLanguages = ~0ull;

// Configuration sections held in memory, answered like the etc readers.
class MemoryConfig {
public:
    void Set(const std::string& section, const std::string& key, const std::string& value)
    {
        values_[{section, key}] = value;
    }
    // A section of fonts: font_number, name%d and fontfile%d.
    void SetFonts(const std::string& section, const std::vector<std::pair<std::string, std::string>>& fonts)
    {
        Set(section, "font_number", std::to_string(fonts.size()));
        for (size_t i = 0; i < fonts.size(); ++i) {
            Set(section, "name" + std::to_string(i), fonts[i].first);
            if (!fonts[i].second.empty())
                Set(section, "fontfile" + std::to_string(i), fonts[i].second);
        }
    }
    FontConfigReader Reader() const
    {
        return [this](const char* section, const char* key, char* buf, int len) {
            auto it = values_.find({section, key});
            if (it == values_.end())
                return -3;
            std::snprintf(buf, static_cast<size_t>(len), "%s", it->second.c_str());
            return 0;
        };
    }

private:
    std::map<std::pair<std::string, std::string>, std::string> values_;
};

// A temporary directory removed with its files.
class TempDir {
public:
    TempDir()
    {
        char templ[] = "/tmp/fonttestXXXXXX";
        path_ = mkdtemp(templ);
    }
    ~TempDir()
    {
        for (const auto& f : files_)
            std::remove(f.c_str());
        rmdir(path_.c_str());
    }
    // Writes bytes to a new file and returns its path.
    std::string Write(const std::string& name, const std::vector<unsigned char>& bytes)
    {
        std::string p = path_ + "/" + name;
        FILE* f = std::fopen(p.c_str(), "wb");
        if (f) {
            std::fwrite(bytes.data(), 1, bytes.size(), f);
            std::fclose(f);
        }
        files_.push_back(p);
        return p;
    }

private:
    std::string path_;
    std::vector<std::string> files_;
};

// A raw glyph file whose glyph g has every byte equal to g & 0xFF.
inline std::vector<unsigned char> NumberedGlyphs(int count, int width, int height)
{
    size_t per = static_cast<size_t>(height) * ((width + 7) / 8);
    std::vector<unsigned char> bytes(per * count);
    for (int g = 0; g < count; ++g)
        std::memset(bytes.data() + per * g, g & 0xFF, per);
    return bytes;
}

// Unloads every device font and the system font table after each test.
class FontTest : public ::testing::Test {
protected:
    void TearDown() override { TermGDIFonts(); }
};

}  // namespace fonttest
