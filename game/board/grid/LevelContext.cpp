// The current level context and its reset.
#include "game/board/grid/LevelContext.h"

namespace board {

namespace {

// Current() answers with the context of the latest Scope, or a default built on first use. Scopes
// must end in reverse order, as each puts back the pointer it found.
LevelContext& DefaultContext() {
    static LevelContext context;
    return context;
}

LevelContext* current = nullptr;

}  // namespace

void LevelContext::Reset() {
    staticBoard = nullptr;
    ignoreTiles.clear();
    groupTiles.clear();
    FloorWorldPositionFunction = nullptr;
}

LevelContext& LevelContext::Current() { return current ? *current : DefaultContext(); }

LevelContext::Scope::Scope(LevelContext& context) : previous_(current) { current = &context; }

LevelContext::Scope::~Scope() { current = previous_; }

}  // namespace board
