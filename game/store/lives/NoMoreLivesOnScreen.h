// The out-of-lives view as the play of a level shows it when the lives have run out: the store's
// NoMoreLivesView (game/store/lives/views, which names its class here as it registers), shown with
// whether a tournament level is played, and waited for until it closes.
#pragma once

#include "core/fibers/Coroutine.h"
#include "core/fibers/EnumeratorResult.h"
#include "game/flow/level/PlayLevelPorts.h"

#include <optional>
#include <string_view>
#include <typeindex>

namespace Fablewick::Lives {

class NoMoreLivesOnScreen final : public VantrelModules::PuzzleCore::LevelPlaying::INoMoreLivesView {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Lives.NoMoreLivesOnScreen";
    // The view's class; none until the views register.
    static void SetViewType(std::optional<std::type_index> viewType);
    // Its result (1 when lives were got); 0 without a view manager or a view, or for another result.
    Fibers::Coroutine Show(bool isTournament, Fibers::EnumeratorResult<int> closedWith) override;
};

}  // namespace Fablewick::Lives
