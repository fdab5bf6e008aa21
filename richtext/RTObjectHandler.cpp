/** @file RTObjectHandler.cpp
 ** The do-nothing behaviour of object handlers and flavour translators. **/
#include "RTObjectHandler.h"

#include "CLxObjectList.h"

// Reports success without touching the sizes, so the object keeps the width, height and depth it
// already had.
LxStatus RTObjectHandler::MeasureObject(int32_t&, int32_t&, int32_t&, LxObjectRecord&) {
    return kLxOk;
}

void RTObjectHandler::DisposeObject(LxObjectRecord&) {}

void RTObjectHandler::DrawObject(ILxGraphicsContextImp&, const LxRect&, const LxObjectRecord&) {}

// Declines, so LxExportObject falls back to the record's own kind and a copy of its data.
LxStatus RTObjectHandler::ExportObject(uint32_t, uint32_t&, CMemBuffer&, const LxObjectRecord&) {
    return kLxRtHandlerDeclines;
}

// Every base translation offers nothing and leaves kind and data as they were.
bool RTFlavorTranslator::FromFiles(const CLxString&, uint32_t&, CMemBuffer&) { return false; }

bool RTFlavorTranslator::FromImage(const ILxImageImp&, uint32_t&, CMemBuffer&) { return false; }

bool RTFlavorTranslator::FromData(uint32_t, const CMemBuffer&, uint32_t&, CMemBuffer&) {
    return false;
}
