/*
 * Holds the implementor list and the view provider in function-local statics, which are built on
 * first use, whatever the order of static initialisation.
 */
#include "game/map/core/GameImplementors.h"

#include <algorithm>

namespace VantrelModules::SagaCore {

// Compares exact types only: a base interface that was not listed in Of is not matched.
bool GameImplementor::IsAssignableTo(std::type_index wanted) const {
    return std::find(interfaces.begin(), interfaces.end(), wanted) != interfaces.end();
}

std::vector<GameImplementor>& GameImplementors::Registered() {
    static std::vector<GameImplementor> registered;
    return registered;
}

void GameImplementors::Initialize(std::vector<GameImplementor> implementors) { Registered() = std::move(implementors); }

// Registration order decides between several matches. The pointer aims into the list, so
// Initialize or Reset invalidates it.
const GameImplementor* GameImplementors::Find(std::type_index wanted) {
    for (const GameImplementor& implementor : Registered())
        if (implementor.IsAssignableTo(wanted)) return &implementor;
    return nullptr;
}

std::shared_ptr<IGameViewProvider>& GameViews::Provider() {
    static std::shared_ptr<IGameViewProvider> provider;
    return provider;
}

IGameViewProvider& GameViews::Required() {
    if (!Provider()) throw std::logic_error("GameViews needs a view provider: call GameViews::Initialize first");
    return *Provider();
}

}  // namespace VantrelModules::SagaCore
