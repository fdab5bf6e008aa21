/** @file TestFolder.h
 ** Test fixture: a fresh temporary folder per test, removed afterwards, and file helpers that do
 ** not go through the code under test. **/
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "TempFolder.h"

class TestFolder : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_folder.Made());
        m_root = m_folder.Path();
    }

    // A second temporary folder under `base` (e.g. on another file system), removed afterwards.
    std::string ExtraFolder(const std::filesystem::path& base) {
        m_extraFolders.push_back(std::make_unique<TempFolder>(base.string()));
        return m_extraFolders.back()->Path();
    }

    std::string PathOf(const std::string& name) const { return m_root + "/" + name; }

    static void WriteText(const std::string& path, const std::string& bytes) {
        ASSERT_TRUE(TempFolder::WriteAt(path, bytes)) << path;
    }

    static std::string ReadText(const std::string& path) { return TempFolder::ReadAt(path); }

    static bool PathExists(const std::string& path) {
        struct stat st;
        return lstat(path.c_str(), &st) == 0;
    }

    static unsigned PermissionsOf(const std::string& path) {
        struct stat st;
        if (stat(path.c_str(), &st) != 0) return 0;
        return st.st_mode & 07777;
    }

    // Sorted names in a folder, to show that no temporary file was left behind.
    static std::vector<std::string> EntriesOf(const std::string& folder) {
        std::vector<std::string> names;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    static bool SameFileSystem(const std::string& a, const std::string& b) {
        struct stat sa, sb;
        return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev;
    }

    std::string m_root;

private:
    TempFolder m_folder;
    std::vector<std::unique_ptr<TempFolder>> m_extraFolders;
};
