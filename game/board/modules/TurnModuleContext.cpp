// The current turn-module context.
#include "game/board/modules/TurnModuleContext.h"

namespace board {

namespace {
TurnModuleContext* g_current = nullptr;
}

TurnModuleContext& TurnModuleContext::Current() {
    // Callers get a valid, empty context when none is installed.
    static TurnModuleContext fallback;
    return g_current ? *g_current : fallback;
}

TurnModuleContext::Scope::Scope(TurnModuleContext& context) : previous_(g_current) { g_current = &context; }
// Scopes must end in reverse order, or a finished context becomes current again.
TurnModuleContext::Scope::~Scope() { g_current = previous_; }

}  // namespace board
