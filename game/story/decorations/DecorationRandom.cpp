// The decorations' cosmetic stream: a seeded source of its own, replaceable per scope.
#include "game/story/decorations/DecorationRandom.h"

#include "runtime/util/random/SeededRandom.h"

#include <utility>

namespace story {

namespace {

// Returned by reference so that Reset and Scope can replace the stream in place.
std::shared_ptr<VantrelModules::Random::IRandom>& Slot() {
    static std::shared_ptr<VantrelModules::Random::IRandom> current;
    return current;
}

}  // namespace

std::shared_ptr<VantrelModules::Random::IRandom> DecorationRandom::Shared() {
    auto& current = Slot();
    // Made on first demand, so after Reset the default sequence begins again from kSeed.
    if (!current) current = std::make_shared<VantrelModules::Random::SeededRandom>(kSeed);
    return current;
}

// The reference does not keep the stream alive; a holder across frames needs Shared.
VantrelModules::Random::IRandom& DecorationRandom::Current() { return *Shared(); }

void DecorationRandom::Reset() { Slot().reset(); }

// Scopes must end in reverse order of creation, as each puts back the stream it found.
DecorationRandom::Scope::Scope(std::shared_ptr<VantrelModules::Random::IRandom> random)
    : previous_(std::exchange(Slot(), std::move(random))) {}

DecorationRandom::Scope::~Scope() { Slot() = std::move(previous_); }

}  // namespace story
