/*
 * Picks one variation of a sound by weight, plays it on a fresh audio source, and builds
 * definitions from parsed asset data. Play draws the variation, checks the cool-down, obtains a
 * source, sets volume, pitch and loop, and starts it unless the disabler says no. The random
 * stream, source pool, pitch mode and disabler are shared by the whole engine run, while the
 * lottery, cool-down stamp and sequence step belong to each definition. As the draws come from one
 * seeded stream, an added or removed draw changes the picks after it.
 */
#include "game/audio/SoundDefinition.h"

#include "engine/scene/Engine.h"
#include "engine/storage/AssetJson.h"
#include "runtime/util/random/SeededRandom.h"

#include <algorithm>
#include <cmath>

namespace audio {

namespace {
// The sounds' own stream starts from a fixed seed, so a run plays the same sounds every time.
constexpr int kSoundStreamSeed = 0x50D;
}  // namespace

SoundDefinitionState::SoundDefinitionState() : random(std::make_shared<VantrelModules::Random::SeededRandom>(kSoundStreamSeed)) {}

SoundDefinitionState& SoundDefinition::State() { return engine::Engine::Current().RunState<SoundDefinitionState>(); }

void SoundDefinition::SetSoundDisablerFunction(std::function<bool()> func) { State().soundDisableFunction = std::move(func); }
PitchMode SoundDefinition::Mode() { return State().Mode; }
void SoundDefinition::SetMode(PitchMode mode) { State().Mode = mode; }

// A tonal pitch of 1 is the unchanged sound, and each whole step above it multiplies by kSemitone
// once more: 3 gives kSemitone squared.
float SoundDefinition::FromTonalPitch(float tonalPitch) { return std::pow(kSemitone, tonalPitch - 1.0f); }

// Draws in proportion to the weights. With weights 1 and 3 the total is 4, so a draw of 0.5 looks
// for 2: the running sum 1 is too small, 4 is enough, and the first additional variation wins.
// Without variations no random number is used. The pointer leads into this definition, so it must
// not outlive it or a change to Additional.
const SoundData* SoundDefinition::GetRandomSoundData() {
    if (Additional.empty()) return &sound;
    if (!lotteryBuilt) {
        // Built once: later changes to the variations are not seen.
        lotteryBuilt = true;
        // Index 0 stands for the main sound, and index i + 1 for Additional[i].
        cachedLottery.emplace_back(sound.Probability, 0);
        for (std::size_t i = 0; i < Additional.size(); ++i) cachedLottery.emplace_back(Additional[i].Probability, static_cast<int>(i) + 1);
    }
    float total = 0.0f;
    for (const auto& [weight, index] : cachedLottery) total += weight;
    const float r = State().random->GetNextFloat();
    float sum = 0.0f;
    for (const auto& [weight, index] : cachedLottery) {
        sum += weight;
        // The comparison includes equality, so if all weights are 0 the main sound is picked.
        if (r * total <= sum) {
            if (index == 0) return &sound;
            const auto at = static_cast<std::size_t>(index - 1);
            // The lottery may be older than the list, so an index past a shortened Additional
            // gives null.
            return at < Additional.size() ? &Additional[at] : nullptr;
        }
    }
    return nullptr;
}

// Returns null when the variation has no clip or the cool-down still runs. With sound effects
// disabled it still returns a fully set up source that was not started, so a non-null result does
// not mean that something is heard.
engine::AudioSource* SoundDefinition::Play(float pitch, bool forceLoop) {
    const SoundData* data = GetRandomSoundData();
    if (!data || !data->Clip) return nullptr;
    if (cooldownTime > 0.0f) {
        // With a cool-down of 0.5 s, a sound played at 2.0 is refused at 2.4 and allowed at 2.5. A
        // refused call leaves the stamp alone and so does not prolong the wait. A stamp later than
        // the current time does not block.
        const auto t = static_cast<float>(engine::Engine::Current().time().time);
        // A definition that never played is not in its cool-down (its stamp would read 0).
        if (playedOnce && t - lastPlayedTimestamp >= 0.0f && t - lastPlayedTimestamp < cooldownTime) return nullptr;
        lastPlayedTimestamp = t;
        playedOnce = true;
    }
    SoundDefinitionState& state = State();
    engine::AudioSource* source = nullptr;
    if (sharedPool) {
        source = CreateOrGetAudioSource(data->Clip);
    } else {
        source = engine::Engine::Current().CreateGameObject(data->Clip->name())->AddComponent<engine::AudioSource>();
    }
    source->clip = data->Clip;
    source->volume = data->Volume;
    // The main sound's volume acts as a master for the variations: 0.5 under a main volume of 0.8
    // plays at 0.4. The main sound itself is excluded, or its volume would count twice.
    if (data != &sound) source->volume *= sound.Volume;
    if (pitchVariance > 0.0f) {
        const float draw = std::clamp(state.random->GetNextFloat(), 0.0f, 1.0f);
        // A variance of 0.1 turns draws of 0, 0.5 and 1 into factors of 0.9, 1 and 1.1.
        pitch *= (1.0f - pitchVariance) + (2.0f * pitchVariance) * draw;
    }
    const float scaled = pitch * pitchForAllVariations;
    // The common factor applies before the conversion, so outside Multiplier mode it scales the
    // tonal pitch and not the resulting factor: pitch 3 with a factor of 2 becomes 6, which is
    // kSemitone to the fifth.
    source->pitch = state.Mode == PitchMode::Multiplier ? scaled : std::pow(kSemitone, scaled - 1.0f);
    source->loop = forceLoop || data->Loop;
    if (!(state.soundDisableFunction && state.soundDisableFunction())) source->Play();
    // A one-shot object outside the pool is removed when its clip has run out: 2 s at pitch 2
    // lasts 1 s. A looping source has no end and is not scheduled, and the pitch test also guards
    // the division.
    if (!sharedPool && !source->loop && source->pitch > 0.0f)
        engine::Engine::Current().Destroy(source->gameObject(), data->Clip->length() / source->pitch);
    return source;
}

void SoundDefinition::PlaySequential(int sequenceStep) {
    sequentialStep = sequenceStep;
    PlaySequential();
}

// With sequentialPitch 0.5, steps 0, 1 and 2 play at 1, 1.5 and 2. The step advances even when
// Play returns null.
void SoundDefinition::PlaySequential() {
    Play(sequentialPitch * static_cast<float>(sequentialStep) + 1.0f, false);
    ++sequentialStep;
}

bool SoundDefinition::ReferencesAudioClip(const engine::AudioClip* clip) const {
    // Without this test a null would match a variation that has no clip.
    if (!clip) return false;
    if (sound.Clip.get() == clip) return true;
    return std::any_of(Additional.begin(), Additional.end(), [&](const SoundData& d) { return d.Clip.get() == clip; });
}

// Creates a new object on every call; the pool does not recycle sources but limits how many exist
// at once.
engine::AudioSource* SoundDefinition::CreateOrGetAudioSource(const std::shared_ptr<engine::AudioClip>& clip) {
    auto& pool = State().pool;
    // Dropping sources that are gone or have lost their clip first lets the loop below use each
    // entry without checks.
    std::erase_if(pool, [](const engine::Ref<engine::AudioSource>& s) { return !s || !s->clip; });
    if (static_cast<int>(pool.size()) >= MAX_POOL) {
        std::size_t candidate = 0;
        float best = 0.0f;
        // The source that has played the largest share of its clip gives way: 1.5 s of 2 s (0.75)
        // goes before 3 s of 10 s (0.3). If no share is above 0, entry 0 goes, which is the oldest
        // because new sources are appended.
        for (std::size_t i = 0; i < pool.size(); ++i) {
            const float length = pool[i]->clip->length();
            const float share = length > 0.0f ? pool[i]->time() / length : 0.0f;
            if (share > best) {
                best = share;
                candidate = i;
            }
        }
        engine::AudioSource* evicted = pool[candidate].Get();
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(candidate));
        evicted->Stop();
        engine::Engine::Current().Destroy(evicted->gameObject());
    }
    auto* source = engine::Engine::Current().CreateGameObject(clip ? clip->name() : std::string("pooled sound"))->AddComponent<engine::AudioSource>();
    source->clip = clip;
    engine::Engine::Current().Destroy(source->gameObject(), clip ? clip->length() : 0.0f);
    pool.emplace_back(source);
    return source;
}

namespace {

// A missing or null key counts as success and leaves the default in place; only a value of the
// wrong kind, or a number that is not finite, fails.
bool ReadFloat(const engine::AssetValue& object, const char* key, float& out, std::string* error) {
    const engine::AssetValue* v = object.Find(key);
    if (!v || v->isNull()) return true;
    auto n = v->AsNumber();
    if (!n || !std::isfinite(*n)) {
        if (error) *error = std::string("\"") + key + "\" is not a number";
        return false;
    }
    out = static_cast<float>(*n);
    return true;
}

bool ReadBool(const engine::AssetValue& object, const char* key, bool& out, std::string* error) {
    const engine::AssetValue* v = object.Find(key);
    if (!v || v->isNull()) return true;
    auto b = v->AsBool();
    if (!b) {
        if (error) *error = std::string("\"") + key + "\" is not true or false";
        return false;
    }
    out = *b;
    return true;
}

bool ReadSoundData(const engine::AssetValue& value, const SoundDefinition::ClipLookup& clipLookup, SoundData& out, std::string* error) {
    if (!value.isObject()) {
        if (error) *error = "a variation is not an object";
        return false;
    }
    if (const engine::AssetValue* clip = value.Find("clip"); clip && !clip->isNull()) {
        const std::string* name = clip->AsString();
        if (!name) {
            if (error) *error = "\"clip\" is not a text";
            return false;
        }
        // A clip that cannot be found leaves the variation silent, as a missing clip does.
        if (!name->empty() && clipLookup) out.Clip = clipLookup(*name);
    }
    // The chain stops at the first failure, so the error names the first bad key. By then out may
    // be partly filled, and the callers discard it.
    return ReadFloat(value, "volume", out.Volume, error) && ReadFloat(value, "probability", out.Probability, error) &&
           ReadBool(value, "loop", out.Loop, error);
}

}  // namespace

// Fills a local definition and returns it only when every part was read, so a caller never
// receives half of one. Keys that are not asked for are ignored.
std::optional<SoundDefinition> SoundDefinition::FromAsset(const engine::AssetValue& value, const ClipLookup& clipLookup, std::string* error) {
    if (!value.isObject()) {
        if (error) *error = "a sound definition is an object";
        return std::nullopt;
    }
    SoundDefinition d;
    if (const engine::AssetValue* main = value.Find("sound"); main && !main->isNull())
        if (!ReadSoundData(*main, clipLookup, d.sound, error)) return std::nullopt;
    if (const engine::AssetValue* extra = value.Find("additional"); extra && !extra->isNull()) {
        const auto* list = extra->AsArray();
        if (!list) {
            if (error) *error = "\"additional\" is not a list";
            return std::nullopt;
        }
        for (const engine::AssetValue& entry : *list) {
            SoundData data;
            if (!ReadSoundData(entry, clipLookup, data, error)) return std::nullopt;
            d.Additional.push_back(std::move(data));
        }
    }
    if (!ReadFloat(value, "cooldownTime", d.cooldownTime, error) || !ReadFloat(value, "pitchVariance", d.pitchVariance, error) ||
        !ReadFloat(value, "pitchForAllVariations", d.pitchForAllVariations, error) || !ReadBool(value, "sharedPool", d.sharedPool, error) ||
        !ReadFloat(value, "sequentialPitch", d.sequentialPitch, error))
        return std::nullopt;
    return d;
}

}  // namespace audio
