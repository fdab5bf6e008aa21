/** @file TempFolder.h
 ** A fresh temporary folder for a test, removed with everything in it. **/
#pragma once

#include <string>
#include <string_view>

class TempFolder {
public:
    // Makes a new folder under $TMPDIR, or the system's temporary folder without it.
    TempFolder();
    // Makes a new folder under `base` (another file system, say).
    explicit TempFolder(const std::string& base);
    // Gives the owner back every right on the folders inside, which a test may have taken away,
    // and removes the folder with everything in it.
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // False when the folder could not be made; Path() is then empty.
    bool Made() const { return !m_path.empty(); }
    const std::string& Path() const { return m_path; }
    // The path of `name` inside the folder.
    std::string File(const std::string& name) const { return m_path + "/" + name; }
    // Writes `bytes` to the file `name` inside the folder, replacing it; the folder the file goes
    // into must exist. False when the file could not be written whole.
    bool Write(const std::string& name, std::string_view bytes) const { return WriteAt(File(name), bytes); }
    // The bytes of the file `name` inside the folder; empty when it cannot be read.
    std::string Read(const std::string& name) const { return ReadAt(File(name)); }

    // The same for any path, in or out of a temporary folder: plain file access that does not go
    // through the code under test.
    static bool WriteAt(const std::string& path, std::string_view bytes);
    static std::string ReadAt(const std::string& path);

private:
    std::string m_path;
};
