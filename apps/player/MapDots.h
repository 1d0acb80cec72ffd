// The dots of a streamed map (the main map, an event's or the tournament's) as the scripted player
// taps them.
#pragma once

namespace VantrelModules::SagaCore {
class MapFlow;
}

namespace apps::player {

// Taps the placed dot of level `dot` as the map's streamer passes a finger's tap on; false when
// the map places no such dot (yet).
bool TapStreamedDot(VantrelModules::SagaCore::MapFlow& map, int dot);

}  // namespace apps::player
