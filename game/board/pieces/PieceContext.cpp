// The current piece context and its defaults.
#include "game/board/pieces/PieceContext.h"

#include "game/board/pieces/PiecePresentation.h"
#include "game/board/setup/LevelVisuals.h"
#include "runtime/util/random/SeededRandom.h"

namespace board {

namespace {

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
    cosmeticRandom = std::make_shared<VantrelModules::Random::SeededRandom>(kCosmeticSeed);
}

PieceContext& PieceContext::Current() { return *CurrentSlot(); }

PieceContext::Scope::Scope(PieceContext& context) : previous_(CurrentSlot()) { CurrentSlot() = &context; }
PieceContext::Scope::~Scope() { CurrentSlot() = previous_; }

}  // namespace board
