/*
 * Tells whether a play flow is barred for want of lives; a flow without a context counts as not
 * having run out.
 */
#include "game/flow/core/NormalLivesChecker.h"

#include "game/flow/api/ICorePlayFlow.h"

namespace VantrelModules::PuzzleCore::LevelPlaying {

bool NormalLivesChecker::HasRunOutOfNormalLives(const ICorePlayFlow& flow) const {
    const auto context = flow.PlayFlowContext();
    return context && context->ConsumesNormalLives() && livesManager_->IsOutOfLives() && !livesManager_->HasUnlimitedLives();
}

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
