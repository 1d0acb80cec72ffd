// Registration of the map-streaming components and their override properties with the engine's
// class table.
#pragma once

#include "engine/scene/ComponentRegistry.h"

namespace VantrelModules::PuzzleGame::MapStreaming {

// The dots, the star row, the progression enabler, the key holes, the gate views and their
// extension, and the button utility of feature maps.
void RegisterMapStreamingComponents(engine::ComponentRegistry& registry);

}  // namespace VantrelModules::PuzzleGame::MapStreaming
