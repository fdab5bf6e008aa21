/** @file CFolianState.h
 ** The base of the document's command objects: a handler that ends by leaving its chain and
 ** telling the chain's owner how it went. **/
#pragma once

#include <cstdint>

#include "ILxMessageHandler.h"

class ILxMessageTarget;

// Put into the chain of `owner` (which owns it) on construction. Finish removes it, sends 75
// (done) or 76 (cancelled or failed) to the owner, and the chain deletes it: after Finish the
// object must not be touched.
class CFolianState : public ILxMessageHandler {
public:
    explicit CFolianState(ILxMessageTarget& owner);
    ~CFolianState() override;
    CFolianState(const CFolianState&) = delete;
    CFolianState& operator=(const CFolianState&) = delete;

    ILxMessageTarget& Owner() const { return m_owner; }

protected:
    void Finish(bool done);

private:
    ILxMessageTarget& m_owner;
    bool m_finished = false;
};
