/** @file LxPlatformEvents.h
 ** Turns a platform event record into the framework message it stands for and sends it to a
 ** target; every ILxEventSink of the framework (application, component, window) uses it. **/
#pragma once

#include "ILxEventSink.h"

class ILxMessageTarget;

// Builds the message of `event`'s kind, sends it to `target` under event.type and returns
// whether it was handled. Writes back what the record asks for: a status query's enabled,
// checked, marked and text (the fields are cleared before the query), a quit request's
// mayQuit. A Posted event's message is deleted after sending. Drag and Paint events are not
// messages this function knows: it returns false for them and leaves them to the sink.
bool LxDeliverPlatformEvent(ILxMessageTarget& target, LxPlatformEvent& event);
