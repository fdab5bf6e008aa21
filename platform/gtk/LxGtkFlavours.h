/** @file LxGtkFlavours.h
 ** Clipboard and drag flavours as MIME targets, and the text conversions between them. **/
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "CLxString.h"

// The id of a named flavour, the same for the same name for the life of the process; ids of
// named flavours start at 0xC000, above the fixed ones (ILxScrapImp.h).
uint32_t LxGtkRegisterFlavour(const CLxString& name);

// The MIME target a flavour travels as: "text/plain;charset=utf-8" for both text flavours,
// "image/png" for pictures (the clipboard offers them in every image format gdk-pixbuf writes
// as well), "text/rtf" for the flavour named "Rich Text Format", and
// "application/x-folian-NAME" for any other named one (NAME in lower case, characters other
// than letters, digits, "-", "+" and "." as "-"). Empty for an unknown id.
std::string LxGtkFlavourTarget(uint32_t flavour);
// The flavour a target brings in: the text flavours' targets give kLxScrapUnicodeText; 0 for a
// target no flavour uses.
uint32_t LxGtkFlavourOfTarget(const std::string& target);
// The named flavours registered so far.
std::vector<uint32_t> LxGtkNamedFlavours();

// Text flavour bytes as UTF-8: device bytes (kLxScrapText) or UTF-16 code units
// (kLxScrapUnicodeText); a trailing NUL ends the text.
std::string LxGtkTextToUtf8(uint32_t flavour, const std::vector<uint8_t>& bytes);
// UTF-8 text as the bytes of a text flavour (no NUL added); characters without a device byte
// become "-" in kLxScrapText.
std::vector<uint8_t> LxGtkTextFromUtf8(uint32_t flavour, const std::string& utf8);

// The local paths of a text/uri-list; lines that are comments or not file URIs are skipped.
std::vector<std::string> LxGtkPathsOfUriList(const std::string& uriList);
