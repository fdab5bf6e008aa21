/** @file ConvertKillTest.cpp
 ** convert killed at every write, sync and rename of a run: each output is left either old or
 ** new, never partial, and what a killed run leaves behind does not disturb the next one. **/
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "ConvertCommand.h"
#include "LxFaultPlatform.h"
#include "TempFolder.h"

namespace {
namespace fs = std::filesystem;

// A document from a word processor, with two pictures.
const std::string kInput = std::string(FOLIAN_TEST_DATA) + "/importers/rtf/lo_styles.rtf";
const std::string kPng = std::string(FOLIAN_TEST_DATA) + "/importers/rtf/red.png";

using Files = std::map<std::string, std::string>;  // name in the folder -> content

bool IsTemporary(const std::string& name) {
    return name.size() > 1 && name[0] == '.' && name.find(".tmp-") != std::string::npos;
}

// The files of a folder that are not temporary files, and the names of those that are.
Files FilesOf(const std::string& folder, std::vector<std::string>* temporaries = nullptr) {
    Files files;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (IsTemporary(name)) {
            if (temporaries != nullptr) temporaries->push_back(name);
        } else if (entry.is_regular_file()) {
            files[name] = TempFolder::ReadAt(entry.path().string());
        }
    }
    return files;
}

int Convert(const std::string& input, const std::string& output) {
    CliOptions options;
    std::string error;
    EXPECT_TRUE(ParseCommandLine({"convert", input, "-o", output}, options, error)) << error;
    return RunConvertCommand(options.convert);
}

class ConvertKillTest : public ::testing::Test {
protected:
    void SetUp() override {
        LxFileFaults().Reset();
        ASSERT_TRUE(m_folder.Made());
    }
    void TearDown() override { LxFileFaults().Reset(); }

    std::string Path(const std::string& name) const { return m_folder.File(name); }

    // The outputs of an earlier conversion: other bytes under the same names, and a picture
    // this conversion does not write. Temporary files of earlier runs are removed when `clean`.
    void WriteOldOutputs(bool clean) {
        if (clean) {
            std::vector<std::string> temporaries;
            FilesOf(m_folder.Path(), &temporaries);
            for (const std::string& name : temporaries) fs::remove(Path(name));
        }
        fs::remove_all(Path("out_img"));
        fs::create_directory(Path("out_img"));
        ASSERT_TRUE(TempFolder::WriteAt(Path("out.oml"), "old OML"));
        for (const auto& [name, content] : m_newImages) {
            ASSERT_TRUE(TempFolder::WriteAt(Path("out_img/" + name), "old " + name));
        }
        ASSERT_TRUE(TempFolder::WriteAt(Path("out_img/kept.png"), m_keptPng));
    }

    // Runs convert in a child process that is killed at the n-th write, sync or rename; the
    // child's wait status.
    int ConvertKilledAt(uint32_t n) {
        fflush(stdout);
        fflush(stderr);
        const pid_t child = fork();
        if (child == 0) {
            freopen("/dev/null", "w", stderr);
            LxFileFaults().Reset();
            LxFileFaults().KillAt(n);
            _exit(Convert(kInput, Path("out.oml")) == 0 ? 0 : 1);
        }
        int status = 0;
        EXPECT_EQ(waitpid(child, &status, 0), child);
        return status;
    }

    TempFolder m_folder;
    const std::string m_keptPng = TempFolder::ReadAt(kPng);
    std::string m_newOml;
    Files m_newImages;
};

TEST_F(ConvertKillTest, EachOutputIsOldOrNewWhereverTheRunIsKilled) {
    // The new outputs, and how many writes, syncs and renames a run makes.
    ASSERT_EQ(Convert(kInput, Path("out.oml")), 0);
    const uint32_t operations = LxFileFaults().Operations();
    m_newOml = TempFolder::ReadAt(Path("out.oml"));
    m_newImages = FilesOf(Path("out_img"));
    ASSERT_EQ(m_newImages.size(), 2u);
    ASSERT_GE(operations, 6u);

    bool sawAllOld = false;
    bool sawMixed = false;
    bool sawAllNew = false;
    // One more than the run makes: that run is not killed and finishes.
    for (uint32_t n = 1; n <= operations + 1; ++n) {
        SCOPED_TRACE("killed at operation " + std::to_string(n) + " of " +
                     std::to_string(operations));
        WriteOldOutputs(true);
        const int status = ConvertKilledAt(n);
        const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        const bool finished = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        ASSERT_TRUE(n <= operations ? killed : finished) << status;

        size_t newOutputs = 0;
        const std::string oml = TempFolder::ReadAt(Path("out.oml"));
        EXPECT_TRUE(oml == "old OML" || oml == m_newOml) << oml.substr(0, 80);
        newOutputs += oml == m_newOml;
        std::vector<std::string> temporaries;
        const Files images = FilesOf(Path("out_img"), &temporaries);
        ASSERT_EQ(images.size(), 3u);
        EXPECT_EQ(images.at("kept.png"), m_keptPng);
        for (const auto& [name, content] : m_newImages) {
            SCOPED_TRACE(name);
            ASSERT_EQ(images.count(name), 1u);
            EXPECT_TRUE(images.at(name) == "old " + name || images.at(name) == content);
            newOutputs += images.at(name) == content;
        }
        FilesOf(m_folder.Path(), &temporaries);
        // A run that finished leaves none; a killed one may leave its own, which is all it can.
        if (n > operations) {
            EXPECT_TRUE(temporaries.empty());
        }
        sawAllOld |= newOutputs == 0;
        sawMixed |= newOutputs != 0 && newOutputs != 3;
        sawAllNew |= newOutputs == 3;
    }
    // The kills fell before, during and after the renames.
    EXPECT_TRUE(sawAllOld);
    EXPECT_TRUE(sawMixed);
    EXPECT_TRUE(sawAllNew);
}

TEST_F(ConvertKillTest, WhatAKilledRunLeavesDoesNotDisturbTheNext) {
    ASSERT_EQ(Convert(kInput, Path("out.oml")), 0);
    const uint32_t operations = LxFileFaults().Operations();
    m_newOml = TempFolder::ReadAt(Path("out.oml"));
    m_newImages = FilesOf(Path("out_img"));
    WriteOldOutputs(false);
    // Killed in the middle of writing each file in turn, the stale temporary files pile up.
    for (uint32_t n = 1; n <= operations; ++n) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(WIFSIGNALED(ConvertKilledAt(n)));
    }
    std::vector<std::string> temporaries;
    FilesOf(Path("out_img"), &temporaries);
    FilesOf(m_folder.Path(), &temporaries);
    ASSERT_FALSE(temporaries.empty());

    // The next conversion writes every output whole, beside the stale temporary files.
    LxFileFaults().Reset();
    ASSERT_EQ(Convert(kInput, Path("out.oml")), 0);
    EXPECT_EQ(TempFolder::ReadAt(Path("out.oml")), m_newOml);
    Files expected = m_newImages;
    expected["kept.png"] = m_keptPng;
    EXPECT_EQ(FilesOf(Path("out_img")), expected);

    // Converting the result takes the image folder's pictures, and no temporary file for one.
    ASSERT_EQ(Convert(Path("out.oml"), Path("again.oml")), 0);
    std::vector<std::string> copied;
    const Files again = FilesOf(Path("again_img"), &copied);
    EXPECT_TRUE(copied.empty());
    std::vector<std::string> names;
    for (const auto& entry : again) names.push_back(entry.first);
    EXPECT_EQ(names, (std::vector<std::string>{"kept.png", "rtf_image1.png", "rtf_image2.png"}));
}

}  // namespace
