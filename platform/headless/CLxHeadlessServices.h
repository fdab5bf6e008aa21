/** @file CLxHeadlessServices.h
 ** The headless alert, file dialog, clipboard and drag: scripted answers and flavours kept in
 ** memory. **/
#pragma once

#include <string>
#include <vector>

#include "HeadlessWorld.h"
#include "ILxAlertImp.h"
#include "ILxDragImp.h"
#include "ILxFileDialogImp.h"
#include "ILxScrapImp.h"

class CLxHeadlessAlertImp : public ILxAlertImp {
public:
    LxAlertAnswer Run(const LxAlertRequest& request) override;
};

class CLxHeadlessFileDialogImp : public ILxFileDialogImp {
public:
    bool Run(const LxFileDialogRequest& request, std::string* path) override;
};

class CLxHeadlessScrapImp : public ILxScrapImp {
public:
    bool Open() override;
    void Close() override;
    void Empty() override;
    void* NativeHandle() const override { return nullptr; }
    bool IsAvailable(uint32_t format) const override;
    bool Put(uint32_t format, const void* data, uint32_t size) override;
    std::unique_ptr<ILxImageImp> GetImage() const override;
    bool Get(uint32_t format, CMemBuffer& data) const override;
    uint32_t RegisterFormat(const CLxString& name) override;
};

class CLxHeadlessDragImp : public ILxDragImp {
public:
    CLxHeadlessDragImp() = default;
    CLxHeadlessDragImp(std::vector<std::string> files, HeadlessFlavours flavours, int32_t allowed);

    int32_t FileCount() const override { return static_cast<int32_t>(m_files.size()); }
    bool IsAvailable(uint32_t format) const override;
    bool Put(uint32_t format, const void* data, uint32_t size) override;
    std::string FilePath(int32_t index) const override;
    std::unique_ptr<ILxImageImp> GetImage() const override;
    bool Get(uint32_t format, CMemBuffer& data) const override;
    int32_t AllowedEffects() const override { return m_allowed; }
    void SetAllowedEffects(int32_t effects) override { m_allowed = effects; }
    int32_t Effect() const override { return m_effect; }
    LxPoint Position() const override { return m_position; }
    int32_t Start() override;

    void SetPosition(LxPoint position) { m_position = position; }
    void SetEffect(int32_t effect) { m_effect = effect; }
    const HeadlessFlavours& Flavours() const { return m_flavours; }

private:
    std::vector<std::string> m_files;
    HeadlessFlavours m_flavours;
    int32_t m_allowed = kLxDropCopy | kLxDropMove;
    int32_t m_effect = kLxDropNone;
    LxPoint m_position;
};

// Offers a drag to a drop target as the system does: enter, over, then drop when the target
// accepted, or leave when it did not. Returns the effect (kLxDropNone when refused).
int32_t LxHeadlessDropOn(CLxHeadlessComponentImp& target, CLxHeadlessDragImp& drag, LxPoint point);
