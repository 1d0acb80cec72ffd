// The registrations of the out-of-moves offer.
#pragma once

#include "core/reflection/fwd.h"

namespace engine {
class ComponentRegistry;
}

namespace VantrelModules::PuzzleCore::LevelPlaying {

// The offers' service interfaces, then the "SpecialContinueOfferConfig" section.
void RegisterGameFlowContinuesTypes(core::reflection::Registry& registry);
// The out-of-moves and death-triggered views and their extensions, under their class names; call after the toolkit's and the quit
// consequences' components.
void RegisterGameFlowContinuesComponents(engine::ComponentRegistry& registry);

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
