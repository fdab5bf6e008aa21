/** @file LxControlKeys.h
 ** Which keys a focused native control keeps for itself, and the character message that follows
 ** a key press: one table for every backend. **/
#pragma once

#include <cstdint>

struct LxKeyEvent;

// Whether a focused control of `kind` (LxControlProperties.h) acts on `key` (a framework key
// code) itself: a text field's caret keys, a multi-line field's Return and line keys, a list's
// keys that move its selection. Such a key stays with the native control and never reaches the
// framework as a key message; every other key does, first, and reaches the control only when no
// handler took it. The same answer is the control's reply when a dialog offers it a key.
bool LxControlKeepsKey(int32_t kind, int32_t key);

// The typed character's message that follows a key press on every backend: for a key without a
// framework code its character with key 0, for Tab and Return '\t' or '\r' with their keys,
// modifiers kept. False for the keys whose press carries their character alone (Escape,
// Backspace, Delete, Space, Clear, movement and function keys) and for a press with no character.
bool LxCharacterAfterKey(const LxKeyEvent& press, LxKeyEvent* typed);
