// SingingCharacter: one cat of the band. It plays its voice, squashes and stretches with the
// voice's loudness, and opens its mouth above the song's threshold.
#pragma once

#include "core/fibers/Fiber.h"
#include "engine/scene/Object.h"
#include "game/audio/AudioAnalyser.h"
#include "game/audio/band/MultiTrack.h"
#include "game/audio/band/SingerDatabase.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {
class ComponentRegistry;
class Transform;
}  // namespace engine
namespace effects {
class SkeletonAnimation;
}
namespace OmbrelUI {
class UIWidget;
}

namespace band {

class SingingCharacter : public audio::AudioAnalyser {
public:
    static constexpr std::string_view ClassName = "SingingCharacter";
    // Besides the analyser's: "openCloseAnimName" and the paths (from this object) of
    // "squashStretchPivot", "dropPivot" and "shadow".
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    std::string openCloseAnimName = "Singing";
    std::string squashStretchPivotPath;
    std::string dropPivotPath;
    std::string shadowPath;
    SmoothingValue bodyReactionValue{5.0f, 20.0f, 0.0f, 0.0f};
    SmoothingValue mouthReactionValue{200.0f, 0.0f, 0.1f, 0.05f};
    float lastTime = 0.0f;

    // Keeps the id; with a template for it, replaces the skeleton under the squash pivot. An
    // unknown id keeps the previous skeleton.
    void SetSinger(const std::string& id);
    // The voice (or none) on this cat's source, its bins, and the song's mouth threshold.
    void SetVoice(const MultiTrack& song, std::optional<MultiTrack::Voice> voice, int lowBand, int highBand);
    const SingerInfo* Info() const;
    const std::string& SingerId() const { return singerId; }
    effects::SkeletonAnimation* Spine() const { return spine.Get(); }
    OmbrelUI::UIWidget* Shadow();
    engine::Transform* SquashStretchPivot();
    engine::Transform* DropPivot();
    const std::optional<MultiTrack::Voice>& Voice() const { return voice; }
    bool IsSingingStarted() const { return isSingingStarted; }
    void HideShadow();

protected:
    void SingingStarted() override { isSingingStarted = true; }
    void SingingStopped() override { isSingingStarted = false; }
    void SingingUpdated(float level) override;
    bool IsAudioEnabled() const override;
    void Update() override;
    void OnDisable() override;

private:
    // The mouth pose at `time` seconds of the open-close animation; false without one.
    bool PoseMouth(float time);

    std::string singerId;
    bool isSingingStarted = false;
    engine::Ref<effects::SkeletonAnimation> spine;
    std::optional<MultiTrack::Voice> voice;
    engine::Ref<engine::Transform> squashStretchPivot, dropPivot;
    engine::Ref<OmbrelUI::UIWidget> shadow;
    Fibers::Fiber basicAnimFiber{Fibers::FiberBucket::Update};
    Fibers::Fiber animationFiber{Fibers::FiberBucket::Manual};
};

}  // namespace band
