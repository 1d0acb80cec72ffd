// Stand-in until the out-of-lives screen is built (the store's lives screens: subsystem 14): the
// no-more-lives view that the play of a level shows when the lives have run out closes at once,
// no life got.
#pragma once

#include "core/fibers/Coroutine.h"
#include "core/fibers/EnumeratorResult.h"
#include "game/flow/level/PlayLevelPorts.h"

#include <string_view>

namespace Fablewick::Lives {

class NoLivesOnSale final : public VantrelModules::PuzzleCore::LevelPlaying::INoMoreLivesView {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Lives.NoLivesOnSale";
    Fibers::Coroutine Show(bool isTournament, Fibers::EnumeratorResult<int> closedWith) override;
};

}  // namespace Fablewick::Lives
