/** @file CLxDrag.h
 ** A drag source: data collected in several formats, then dragged with the platform's drag. **/
#pragma once

#include <cstdint>
#include <memory>

#include "CLxDragHandler.h"
#include "ILxDragImp.h"

// The data is put in every format the receiver may want (ILxScrapImp's formats) before Start,
// which blocks until the user drops or cancels. A component that starts drags may hold its
// source as its drag handler.
class CLxDrag : public CLxDragHandler {
public:
    CLxDrag();

    // Adds or replaces the data of `format`; false when the platform refused it.
    bool Put(uint32_t format, const void* data, uint32_t size);
    bool Has(uint32_t format) const;
    // The effects the receiver may choose (kLxDropCopy, kLxDropMove), copy by default.
    void SetAllowedEffects(int32_t effects);
    // Drags the data and returns the effect the receiver chose, kLxDropNone when the drag was
    // cancelled.
    int32_t Start();

    ILxDragImp* Imp() const { return m_imp.get(); }

protected:
    ~CLxDrag() override;

private:
    std::unique_ptr<ILxDragImp> m_imp;
};
