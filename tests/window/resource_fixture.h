// A screen configuration written to a temporary directory and made the main
// configuration, held in memory or read by path, for the resource tests.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "backend/device_ability.h"
#include "backend/records_device.h"
#include "etc_file.h"
#include "gal.h"
#include "outputs.h"
#include "resource.h"
#include "support/source_tree.h"
#include "toolkit/window/resource_internal.h"

class ResourceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char tmpl[] = "/tmp/resource_test_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        xelto_get_dev_ability();  // a device with local GUI
        savedScreen_ = g_ScreenRealSize;
        g_ScreenRealSize = GalSize{1920, 1080};
        g_vout_cfg.language = 1;
        g_CurOutput = g_MainOutput.load();
    }
    void TearDown() override
    {
        FreeWindowResources();
        FreeStockBitmaps();
        FreeSystemBitmapsAndIcons();
        UseConfig("", false);
        AUXSETCFILEPATH[0] = '\0';
        g_ScreenRealSize = savedScreen_;
        g_vout_cfg.language = 0;
        g_CurOutput = g_MainOutput.load();
        std::snprintf(g_LangStringDir, sizeof g_LangStringDir, "%s", "/home/app/string/");
        ASSERT_EQ(std::system(("rm -rf '" + dir_ + "'").c_str()), 0);
    }
    std::string Write(const std::string& name, const std::string& text) const
    {
        std::ofstream(dir_ + "/" + name, std::ios::binary) << text;
        return dir_ + "/" + name;
    }
    // Makes path the main configuration: held in memory, or read by path.
    static void UseConfig(const std::string& path, bool held)
    {
        if (hMgEtc)
            UnloadEtcFile(hMgEtc);
        hMgEtc = nullptr;
        std::snprintf(ETCFILEPATH, sizeof ETCFILEPATH, "%s", path.c_str());
        if (held && !path.empty())
            hMgEtc = LoadEtcFile(path.c_str());
    }
    void UseText(const std::string& text, bool held = true)
    {
        UseConfig(Write("screen.cfg", text), held);
    }
    // A file of the repository, and one of its resource tree.
    static std::string RepoFile(const std::string& relative) { return SourcePath(relative); }
    static std::string RepoRes(const std::string& relative) { return SourcePath("guiRes/40Res/" + relative); }

    std::string dir_;
    GalSize savedScreen_{};
};
