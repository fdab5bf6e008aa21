/** @file PosixUserFolders.h
 ** The user's folders after the XDG base-directory rules, read afresh from the environment on
 ** every call (tests change it between cases). **/
#pragma once

#include <string>

#include "LxStatus.h"

// $HOME, or the user's home from the password database when it is unset.
std::string LxPosixHomeFolder();
// $XDG_CONFIG_HOME when it is an absolute path, else ~/.config.
std::string LxPosixConfigFolder();
// $XDG_DATA_HOME when it is an absolute path, else ~/.local/share.
std::string LxPosixDataFolder();
// Makes `folder` and every missing folder above it, through the platform's file objects.
LxStatus LxPosixMakeFolders(const std::string& folder);
