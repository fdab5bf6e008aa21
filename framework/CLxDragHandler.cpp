/** @file CLxDragHandler.cpp
 ** The drag handler base passes every message on. **/
#include "CLxDragHandler.h"

bool CLxDragHandler::HandleMessage(int16_t, CLxMessage*, CLxMessageHandlerChain&) { return false; }
