/** @file GtkShared.h
 ** What the GTK backend's objects share: text conversion, the posted-message queue, key
 ** translation, and the window that has the keyboard focus. **/
#pragma once

#include <gtk/gtk.h>

#include <cstdint>
#include <string>

#include "CLxRef.h"
#include "CLxString.h"
#include "ILxEventSink.h"

class CLxGtkComponentImp;
class CLxGtkWindowImp;

// UTF-16 framework text to UTF-8 and back (invalid input gives an empty string).
std::string LxGtkUtf8(const CLxString& text);
CLxString LxGtkString(const char* utf8);

// Queues a posted message for a component (or, with a null component, for `sink`, the
// application). The queue is drained in order from one idle source.
void LxGtkPost(CLxGtkComponentImp* component, ILxEventSink* sink, int16_t type,
               CLxMessage* message);
// Discards the messages queued for a component, or for `sink` when component is null,
// through the sink's DiscardMessage.
void LxGtkDiscardPosts(CLxGtkComponentImp* component, ILxEventSink* sink);

// A GDK key press as a framework key event (character, key code, modifiers).
LxKeyEvent LxGtkKeyEvent(const GdkEventKey* event);
uint8_t LxGtkModifiers(guint state);
// The accelerator key of a key event: a key code, or an upper-case character.
int32_t LxGtkAcceleratorKey(const LxKeyEvent& key);
