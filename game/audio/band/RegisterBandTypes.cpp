#include "game/audio/band/RegisterBandTypes.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/audio/RegisterGameAudioTypes.h"
#include "game/audio/band/SingingBand.h"
#include "game/audio/band/SingingCharacter.h"
#include "game/audio/band/SkeletonColorer.h"

namespace band {

void RegisterBandComponents(engine::ComponentRegistry& registry) {
    // The band's templates carry audio sources; nothing else in a composed game names them.
    audio::RegisterGameAudioComponents(registry);
    if (!registry.Has(SingingCharacter::ClassName)) registry.Describe<SingingCharacter>();
    if (!registry.Has(SingingBand::ClassName)) registry.Describe<SingingBand>();
    if (!registry.Has(SkeletonColorer::ClassName)) registry.Describe<SkeletonColorer>();
}

}  // namespace band
