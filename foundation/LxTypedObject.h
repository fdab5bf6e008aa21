/** @file LxTypedObject.h
 ** Writing and reading type objects framed as "BTyp" type serial body "ETyp" type serial. **/
#pragma once

#include <cstdint>

#include "CLxRef.h"
#include "LxStatus.h"

class CLxStream;

// Typed objects nested deeper than this (arrays in arrays, ...) are refused with 54 on reading,
// so hostile input cannot exhaust the stack.
inline constexpr uint32_t kLxMaxTypedObjectDepth = 256;

// Writes the object with the next serial number of CLxGlobalVars; 1 for a null object or
// stream, else the first failing step's status.
LxStatus LxWriteTypedObject(const CLxType* object, CLxStream* stream);

// Reads one typed object, created by the first registered factory that knows its type number.
// On success `*object` holds one reference for the caller; on failure it is null. An unknown
// type number leaves the stream at the start of the block.
LxStatus LxReadTypedObject(CLxStream* stream, CLxType** object);
// The same, with the caller's reference held by `object`.
LxStatus LxReadTypedObject(CLxStream* stream, CLxRef<CLxType>& object);
