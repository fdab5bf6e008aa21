/** @file CLxOpfPackage.h
 ** The package (".opf") reader: the book's metadata and the reading order of its HTML files. **/
#pragma once

#include <string>
#include <vector>

#include "IFileImp.h"
#include "LxImportStatus.h"

class CLxOpfPackage {
public:
    // Reads the package file. 0 on success (also when metadata or reading order are missing:
    // the fields stay empty); the file layer's status when it cannot be read; kLxNotAPackage
    // when it was read but is not XML that libxml2 could make a tree of.
    LxFileStatus Read(const std::string& path);
    // The same from the package's bytes; `folder` is where its references are resolved.
    LxFileStatus ReadBuffer(const std::string& bytes, const std::string& folder);

    // Metadata in UTF-8, entities decoded, CR and LF as spaces, spaces trimmed and collapsed.
    const std::string& Title() const { return m_title; }
    const std::string& Creator() const { return m_creator; }
    const std::string& Publisher() const { return m_publisher; }
    const std::string& Rights() const { return m_rights; }
    const std::string& Isbn() const {
        return m_isbn;
    }  // the identifier whose scheme is isbn (or isbn-13, isbn-10)

    // The folder of the package file, against which the references are resolved.
    const std::string& Folder() const { return m_folder; }
    // The spine's files in reading order, as the manifest references them (percent escapes
    // decoded, any "#" part removed). An itemref naming no manifest item is left out.
    const std::vector<std::string>& Files() const { return m_files; }

    // CR and LF to spaces, leading and trailing spaces removed, runs of spaces made one.
    static std::string NormaliseValue(const std::string& value);

private:
    void Clear();

    std::string m_title;
    std::string m_creator;
    std::string m_publisher;
    std::string m_rights;
    std::string m_isbn;
    std::string m_folder;
    std::vector<std::string> m_files;
};
