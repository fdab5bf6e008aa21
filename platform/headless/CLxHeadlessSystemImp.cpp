/** @file CLxHeadlessSystemImp.cpp
 ** The display's system slots on the headless screen. **/
#include "CLxHeadlessSystemImp.h"

#include "HeadlessWorld.h"

LxRect CLxHeadlessSystemImp::WorkArea() const { return CLxHeadlessWorld::Get().workArea; }

void CLxHeadlessSystemImp::SetCursor(int32_t cursorId) {
    CLxHeadlessWorld::Get().cursor = cursorId;
}

void CLxHeadlessSystemImp::Beep() { ++CLxHeadlessWorld::Get().beeps; }

// Each call consumes the front of colourAnswers. A scripted empty optional means the user
// cancelled, so false is returned and colour is left untouched. An empty queue is a script fault,
// reported through Fail.
bool CLxHeadlessSystemImp::ChooseColour(CLxColor& colour) {
    CLxHeadlessWorld& world = CLxHeadlessWorld::Get();
    if (world.colourAnswers.empty()) {
        world.Fail("a colour chooser was shown with no scripted answer");
        return false;
    }
    const bool chosen = world.colourAnswers.front().has_value();
    if (chosen) colour = *world.colourAnswers.front();
    world.colourAnswers.pop_front();
    return chosen;
}

// This is the world's virtual clock, which moves only through SetNow or when DeliverNextTick
// delivers a tick, so elapsed time is the same in every run.
uint64_t CLxHeadlessSystemImp::MillisecondsSinceStart() const {
    return CLxHeadlessWorld::Get().Now();
}

LxPoint CLxHeadlessSystemImp::MousePosition() const { return CLxHeadlessWorld::Get().mouse; }
