#include "teskarnstate.h"
#include "formregistry.h"
#include "hotkeys.h"
#include "programstate.h"

namespace Teskarn {
State& State::instance()
{
    static State state;
    return state;
}

void State::reset()
{
    HotKeys::unregisterAll();
    ProgramState::instance().reset();
    FormRegistry::clear();
    // Copied from a kept start state: moving a fresh temporary in makes GCC
    // warn of its empty optional's unset list.
    static const State start;
    *this = start;
}
}
