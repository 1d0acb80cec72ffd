// IMainMapFlow: the main map's flow as an owner of the full screen; the map music and others tell
// it from other owners by this type.
// Port: filled by game/map (the main map flow, not built yet); stand-in: tests/game/audio/client/MusicSystemTests.cpp.
#pragma once

#include "game/screens/flows/hooks/IFullScreenOwner.h"

namespace map {

class IMainMapFlow : public screens::IFullScreenOwner {};

}  // namespace map
