/** @file CFolianState.cpp
 ** The command objects' common end. **/
#include "CFolianState.h"

#include "FolianDocumentMessages.h"
#include "ILxMessageTarget.h"

CFolianState::CFolianState(ILxMessageTarget& owner) : m_owner(owner) {
    m_owner.AddHandler(this, true);
}

CFolianState::~CFolianState() = default;

void CFolianState::Finish(bool done) {
    if (m_finished) return;
    m_finished = true;
    // Removing the handler may delete it at once (outside any delivery to the chain): only
    // locals are used afterwards.
    ILxMessageTarget& owner = m_owner;
    owner.RemoveHandler(this);
    owner.SendMessage(done ? kFolianMsgStateDone : kFolianMsgStateCancelled, nullptr);
}
