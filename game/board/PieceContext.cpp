// The current piece context and its defaults.
#include "game/board/PieceContext.h"

#include "game/board/LevelVisuals.h"
#include "game/board/PiecePresentation.h"
#include "runtime/util/SeededRandom.h"

namespace board {

namespace {

// Keeps a pointer to the current piece context, which starts at a process-wide default and is
// redirected for the lifetime of a Scope.
PieceContext*& CurrentSlot() {
    static PieceContext process;
    static PieceContext* current = &process;
    return current;
}

}  // namespace

PieceContext::PieceContext() { Reset(); }
PieceContext::~PieceContext() = default;

const LevelVisuals& PieceContext::Visuals() const {
    static const LevelVisuals defaults;
    return levelVisuals ? *levelVisuals : defaults;
}

void PieceContext::Reset() {
    levelVisuals.reset();
    effects.reset();
    // The seed is fixed, so a reset starts the same sequence again.
    cosmeticRandom = std::make_shared<VantrelModules::Random::SeededRandom>(kCosmeticSeed);
}

PieceContext& PieceContext::Current() { return *CurrentSlot(); }

// Nested scopes must end in reverse order, since each puts back the pointer it found.
PieceContext::Scope::Scope(PieceContext& context) : previous_(CurrentSlot()) { CurrentSlot() = &context; }
PieceContext::Scope::~Scope() { CurrentSlot() = previous_; }

}  // namespace board
