/** @file CLxGtkScrapImp.h
 ** The GTK backend's clipboard: flavours offered as MIME targets on GTK's CLIPBOARD selection. **/
#pragma once

#include "ILxScrapImp.h"

// Put() makes this program the clipboard's owner and offers every flavour put since Empty();
// the bytes are kept here and converted only when another program asks for a target (text is
// offered in all of GTK's text targets, so that any client can paste it). Reading from another
// owner waits for its answer (GTK runs its main loop meanwhile); reading while this program
// owns the clipboard takes the kept bytes directly. Open() only guards against nested use, as
// GTK's clipboard needs no lock.
class CLxGtkScrapImp : public ILxScrapImp {
public:
    bool Open() override;
    void Close() override;
    void Empty() override;
    void* NativeHandle() const override;
    bool IsAvailable(uint32_t format) const override;
    bool Put(uint32_t format, const void* data, uint32_t size) override;
    std::unique_ptr<ILxImageImp> GetImage() const override;
    bool Get(uint32_t format, CMemBuffer& data) const override;
    uint32_t RegisterFormat(const CLxString& name) override;

    // Whether this program owns the clipboard now (tests, and the editor's paste checks).
    static bool OwnsClipboard();
};
