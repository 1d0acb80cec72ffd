#include "game/audio/band/RegisterBandTypes.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/audio/band/SingingBand.h"
#include "game/audio/band/SingingCharacter.h"
#include "game/audio/band/SkeletonColorer.h"

namespace band {

void RegisterBandComponents(engine::ComponentRegistry& registry) {
    if (!registry.Has(SingingCharacter::ClassName)) registry.Describe<SingingCharacter>();
    if (!registry.Has(SingingBand::ClassName)) registry.Describe<SingingBand>();
    if (!registry.Has(SkeletonColorer::ClassName)) registry.Describe<SkeletonColorer>();
}

}  // namespace band
