// Look-ups and draws of the smaller tuning assets.
#include "game/board/setup/TuningAssets.h"

#include "runtime/util/collections/CollectionExtensions.h"
#include "runtime/util/random/IRandom.h"

namespace board {

// Picks experience timings by level, finds named curves, and draws cat messages and victory songs
// at random. Both draws keep a pool in their object between calls and refill it from the full list
// once it is empty. Level thresholds are exclusive: with HighSpeedAtLevel at 30, level 31 is the
// first to get fast.
const ExperienceSettings::Timings& ExperienceSettings::GetActive(int level, const ExperienceConfig& config) const {
    if (level > config.HighSpeedAtLevel) return fast;
    if (level > config.MediumSpeedAtLevel) return medium;
    return slow;
}

// Messages are taken from a shuffled copy, so each entry is used once before the pool is refilled.
std::string FortuneCatSettings::GetRandomMessage(VantrelModules::Random::IRandom& random) {
    if (currentPool.empty()) {
        currentPool = messages;
        runtime::util::CollectionExtensions::Shuffle(currentPool, random);
    }
    // Still empty after the refill means there are no messages at all.
    if (currentPool.empty()) return std::string();
    std::string message = std::move(currentPool.back());
    currentPool.pop_back();
    return message;
}

// The first record wins when names repeat.
const ViewAnimatorCurves::NamedCurves* ViewAnimatorCurves::GetCurve(const std::string& name) const {
    for (const NamedCurves& record : curves)
        if (record.name == name) return &record;
    return nullptr;
}

namespace {

// Draws the pool's tickets from the given stream rather than the engine's (the rules' stream).
class StreamLottery : public VantrelModules::Random::Lottery<std::string> {
public:
    explicit StreamLottery(VantrelModules::Random::IRandom& random) : random_(random) {}
    float GetNextRandomFloat() override { return random_.GetNextFloat(); }

private:
    VantrelModules::Random::IRandom& random_;
};

}  // namespace

std::string MultiTrackDatabase::GetRandomVictorySong(VantrelModules::Random::IRandom& random) {
    if (victorySongPool.Count() == 0)
        for (const VictoryTrack& entry : victoryMultiTracks) victorySongPool.Add(entry.probability, entry.track);
    StreamLottery draw(random);
    draw.CopyFromOther(victorySongPool);
    std::string song = draw.PickRandomItem(true);
    // The draw worked on a local copy, so its changes to the pool must be copied back.
    victorySongPool.CopyFromOther(draw);
    return song;
}

}  // namespace board
