#include "game/flow/continues/RegisterGameFlowContinuesTypes.h"

#include "game/flow/continues/OutOfMovesView.h"
#include "game/flow/continues/SpecialContinueOfferConfig.h"

namespace VantrelModules::PuzzleCore::LevelPlaying {

void RegisterGameFlowContinuesTypes(core::reflection::Registry& registry) { SpecialContinueOfferConfig::Describe(registry); }

void RegisterGameFlowContinuesComponents(engine::ComponentRegistry& registry) {
    OutOfMovesView::Describe(registry);
    OutOfMovesViewExtension::Describe(registry);
}

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
