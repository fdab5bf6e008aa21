/** @file NotedString.h
 ** Test helper: a string type object that notes its own deletion, to see when a reference count
 ** reaches zero. **/
#pragma once

#include <string>
#include <vector>

#include "CLxString.h"

// Texts of the NotedStrings deleted so far; a test clears it in SetUp.
inline std::vector<std::string> g_deleted;

class NotedString : public CLxString {
public:
    explicit NotedString(const char16_t* text) : CLxString(text) {}
    ~NotedString() override { g_deleted.push_back(Narrow()); }
};
