/*
 * Describes the map-streaming components to the engine's registry, then adds two classes to the
 * override property table that Of returns for that same registry. Calls to Describe are the whole
 * of it: no component is created here.
 */
#include "game/map/streaming/RegisterMapStreamingTypes.h"

#include "game/map/streaming/avatars/PlayerAvatarMapLocation.h"
#include "game/map/streaming/content/MapInstantiator.h"
#include "game/map/streaming/dots/GateDot.h"
#include "game/map/streaming/dots/GateKeyHoles.h"
#include "game/map/streaming/dots/GateUnlockedView.h"
#include "game/map/streaming/dots/GateViewExtension.h"
#include "game/map/streaming/dots/LevelDot.h"
#include "game/map/streaming/dots/MapDotStars.h"
#include "game/map/streaming/dots/MapProgressionEnabler.h"
#include "game/map/streaming/dots/MapViewButtonUtility.h"
#include "game/map/streaming/segments/MapSegment.h"
#include "game/map/streaming/streamer/MapStreamer.h"
#include "ui/toolkit/elements/templates/OverrideProperties.h"

namespace VantrelModules::PuzzleGame::MapStreaming {

// The registry passed in serves both steps, so components and override properties end up with the
// same owner. A class is described here by its type alone; names and fields are not repeated in
// this function.
void RegisterMapStreamingComponents(engine::ComponentRegistry& registry) {
    registry.Describe<MapDotStars>();
    registry.Describe<LevelDot>();
    registry.Describe<GateDot>();
    registry.Describe<GateRewardDot>();
    registry.Describe<MapProgressionEnabler>();
    registry.Describe<Keyhole>();
    registry.Describe<GateKeyHoles>();
    registry.Describe<GateUnlockedView>();
    registry.Describe<GateVictoryBackgroundView>();
    registry.Describe<GateViewExtension>();
    registry.Describe<MapViewButtonUtility>();
    registry.Describe<MapInstantiator>();
    registry.Describe<MapBuilderPuzzle>();
    registry.Describe<MapStreamer>();
    registry.Describe<MapRuntimeRoot>();
    registry.Describe<RuntimeEndPiece>();
    registry.Describe<EndPiece>();
    registry.Describe<MapSegment>();
    registry.Describe<UserImageWidget>();
    registry.Describe<MapAvatar>();
    registry.Describe<MapAvatarController>();
    registry.Describe<PlayerAvatarMapLocation>();
    registry.Describe<FlashAtCurrentLevel>();
    // Override properties are a separate entry from the component itself: MapProgressionEnabler is
    // described in both places, while MapDot is described for its properties without a line of its
    // own in the list above.
    auto& properties = OmbrelUI::OverridePropertyTable::Of(registry);
    properties.Describe<MapDot>();
    properties.Describe<MapProgressionEnabler>();
}

}  // namespace VantrelModules::PuzzleGame::MapStreaming
