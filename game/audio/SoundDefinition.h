// SoundDefinition: one sound effect or music track: a main clip with weighted variations, a volume,
// a pitch rule, a cool-down, and a throw-away player or the small shared pool of players.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Object.h"
#include "runtime/util/random/IRandom.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class AssetValue;
class Engine;
}

namespace audio {

enum class PitchMode { Multiplier = 0, Tonal = 1 };

class ISoundDefinition;

// One playable variation; without a clip it plays nothing.
struct SoundData {
    std::shared_ptr<engine::AudioClip> Clip;
    float Volume = 1.0f;
    float Probability = 1.0f;
    bool Loop = false;
};

class ISoundDefinition {
public:
    virtual ~ISoundDefinition() = default;
    // The main variation when there are no others; none when the draw reaches no entry.
    virtual const SoundData* GetRandomSoundData() = 0;
    virtual void PlaySequential(int sequenceStep) = 0;
    virtual void PlaySequential() = 0;
    virtual void PlaySound() = 0;
    virtual void PlaySoundLooped() = 0;
};

// What all definitions of one engine run share: the disabler, the pool, the pitch mode and the
// stream the variation, pitch and analyser draws come from. The stream is the sounds' own, so the
// game's draws are the same whether sound is on or off.
struct SoundDefinitionState {
    SoundDefinitionState();
    std::function<bool()> soundDisableFunction;
    std::vector<engine::Ref<engine::AudioSource>> pool;
    PitchMode Mode = PitchMode::Multiplier;
    std::shared_ptr<VantrelModules::Random::IRandom> random;
};

class SoundDefinition : public ISoundDefinition {
public:
    static constexpr int MAX_POOL = 2;
    static constexpr float kSemitone = 1.0594631f;

    SoundData sound;
    std::vector<SoundData> Additional;
    float cooldownTime = 0.0f;
    float pitchVariance = 0.0f;
    float pitchForAllVariations = 1.0f;
    bool sharedPool = false;
    float sequentialPitch = 0.0f;

    // The core: the source that plays (set up and returned even while sound effects are off), or
    // null with no usable variation or inside the cool-down.
    engine::AudioSource* Play(float pitch, bool forceLoop);
    engine::AudioSource* Play() { return Play(1.0f, false); }
    engine::AudioSource* Play(bool forceLoop) { return Play(1.0f, forceLoop); }

    const SoundData* GetRandomSoundData() override;
    void PlaySequential(int sequenceStep) override;
    void PlaySequential() override;
    void PlaySound() override { Play(1.0f, false); }
    void PlaySoundLooped() override { Play(1.0f, true); }
    void ResetSequential() { sequentialStep = 0; }
    int SequentialStep() const { return sequentialStep; }

    bool ReferencesAudioClip(const engine::AudioClip* clip) const;

    static float FromTonalPitch(float tonalPitch);
    static void SetSoundDisablerFunction(std::function<bool()> func);
    static PitchMode Mode();
    static void SetMode(PitchMode mode);
    // The shared pool's player for `clip`: evicts the player furthest through its clip when
    // MAX_POOL are alive, then makes a new one that ends after one clip length.
    static engine::AudioSource* CreateOrGetAudioSource(const std::shared_ptr<engine::AudioClip>& clip);
    // The current engine's shared state.
    static SoundDefinitionState& State();

    // Reads a definition from its JSON form; clips are named and found through `clipLookup`. A
    // malformed field gives an error text (and no definition).
    using ClipLookup = std::function<std::shared_ptr<engine::AudioClip>(const std::string& name)>;
    static std::optional<SoundDefinition> FromAsset(const engine::AssetValue& value, const ClipLookup& clipLookup, std::string* error);

private:
    int sequentialStep = 0;
    float lastPlayedTimestamp = 0.0f;
    bool playedOnce = false;
    bool lotteryBuilt = false;
    // Entries of the built lottery: index 0 is the main sound, i + 1 is Additional[i].
    std::vector<std::pair<float, int>> cachedLottery;
};

}  // namespace audio
