// The current piece context and its defaults.
#include "game/board/pieces/PieceContext.h"

#include "game/board/pieces/PiecePresentation.h"
#include "game/board/setup/LevelVisuals.h"
#include "runtime/util/random/SeededRandom.h"

namespace board {

// Holds the context that pieces read, starting from the defaults; Reset also recreates the
// cosmetic stream from its fixed seed, so its sequence starts over.
PieceContext::PieceContext() { Reset(); }
PieceContext::~PieceContext() = default;

const LevelVisuals& PieceContext::DefaultVisuals() {
    static const LevelVisuals defaults;
    return defaults;
}

void PieceContext::Reset() {
    levelVisuals.reset();
    effects.reset();
    cosmeticRandom = std::make_shared<VantrelModules::Random::SeededRandom>(kCosmeticSeed);
}

PieceContext& PieceContext::Process() {
    static PieceContext process;
    return process;
}

// Remembers the context it replaces, so scopes nest; they must end in reverse order, and the
// context must outlive its scope.
PieceContext::Scope::Scope(PieceContext& context) : previous_(current_) { current_ = &context; }
PieceContext::Scope::~Scope() { current_ = previous_; }

}  // namespace board
