// SingingBand: four singer slots that choose their cats, share out a song's parts by preferred
// voice, start every track in sync, and can drop the cats in from above as their parts begin.
#pragma once

#include "core/fibers/Coroutine.h"
#include "core/fibers/FiberRunner.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "game/audio/band/MultiTrack.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class AudioSource;
class ComponentRegistry;
}  // namespace engine
namespace OmbrelUI {
class InstantiatorBase;
}
namespace VantrelModules::Random {
class IRandom;
}

namespace band {

class SingingCharacter;

class SingingBand : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "SingingBand";
    static constexpr int kSlotCount = 4;
    // "dropCurve", "landCurve" (curve keys), "slotInstantiators" (paths from this object),
    // "lowBand" and "highBand".
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    engine::AnimationCurve dropCurve;
    engine::AnimationCurve landCurve;
    std::vector<std::string> slotInstantiatorPaths;
    // The spectrum bins every voice is measured over (the song database's).
    int lowBand = 2;
    int highBand = 12;
    // Draws the shuffle of a randomised line-up; none: the shared default stream.
    VantrelModules::Random::IRandom* random = nullptr;

    std::vector<OmbrelUI::InstantiatorBase*> SlotInstantiators();
    // The four characters, taken from the instantiators in order on first use; a slot whose
    // instance has no character is null.
    const std::vector<SingingCharacter*>& Slots();
    engine::AudioSource* BackgroundSource() const { return audioSource.Get(); }
    const std::shared_ptr<MultiTrack>& CurrentMultiTrack() const { return multiTrack; }

    // Without a line-up, the singer database's default band; shuffled when asked.
    void ConfigureSingers(bool randomize, const std::optional<std::vector<std::string>>& lineup);
    void SetMultiTrack(std::shared_ptr<MultiTrack> track);
    void StartSinging(bool looping);
    void StopSinging();
    // Slots 1 to 3 and the background to slot 0's sample position.
    void SynchronizeTracks();
    bool AnySinging() const;
    void PrepareForDrop(float worldSpaceY);
    [[nodiscard]] Fibers::Coroutine AnimateDropFromAbove();

protected:
    void Awake() override;
    void Update() override;

private:
    Fibers::Coroutine SingleDrop(int index);

    std::vector<SingingCharacter*> cachedSlots;
    bool slotsCached = false;
    engine::Ref<engine::AudioSource> audioSource;
    Fibers::FiberRunner delayedRunner{Fibers::FiberBucket::Manual};
    std::vector<engine::Vector3> orgLocalPos;
    std::shared_ptr<MultiTrack> multiTrack;
};

}  // namespace band
