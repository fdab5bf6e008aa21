/** @file LxControlKeys.h
 ** Which keys a focused native control keeps for itself, one table for every backend. **/
#pragma once

#include <cstdint>

// Whether a focused control of `kind` (LxControlProperties.h) acts on `key` (a framework key
// code) itself: a text field's caret keys, a multi-line field's Return and line keys, a list's
// keys that move its selection. Such a key stays with the native control and never reaches the
// framework as a key message; every other key does, first, and reaches the control only when no
// handler took it. The same answer is the control's reply when a dialog offers it a key.
bool LxControlKeepsKey(int32_t kind, int32_t key);
