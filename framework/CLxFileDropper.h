/** @file CLxFileDropper.h
 ** Makes a component accept files dropped on it when their names end with one of a list of
 ** extensions, and hands each such file to its owner. **/
#pragma once

#include <string>
#include <vector>

#include "CLxDragHandler.h"
#include "ILxMessageTarget.h"

// Held by a component as its drag handler. On drag enter (31) and over (33) it answers copy
// when at least one dropped file's name ends with an accepted extension (compared without
// regard to ASCII case), and no effect otherwise; on drop (34) it hands each such file, in the
// drop's order, to HandFile.
class CLxFileDropper : public CLxDragHandler {
public:
    // `owner` receives the files (see HandFile); it must outlive the dropper's component.
    explicit CLxFileDropper(ILxMessageTarget* owner);

    // Extensions with their dot: ".oml", ".txt".
    void AddExtension(const std::string& extension);
    const std::vector<std::string>& Extensions() const { return m_extensions; }
    bool Accepts(const std::string& path) const;

    bool AcceptsDrops() const override { return true; }
    bool HandleMessage(int16_t type, CLxMessage* message, CLxMessageHandlerChain& rest) override;

protected:
    ~CLxFileDropper() override = default;
    // Sends the file to the owner as an open-file message (type 18).
    virtual void HandFile(const std::string& path);

    ILxMessageTarget* Owner() const { return m_owner; }

private:
    ILxMessageTarget* m_owner;
    std::vector<std::string> m_extensions;
};
