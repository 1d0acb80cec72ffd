/*
 * Works out the numbers behind the end-of-level views from plain inputs: the score count-up and
 * its text, the stars, the band's line-up and the pose of a hopping kitten. Nothing is kept
 * between calls, and chance comes in only through the random stream handed over. A walk is planned
 * once with PlanKittenHop, and that plan then goes to KittenHopPoseAt for each progress value.
 */
#include "game/presentation/views/EndLevelRules.h"

#include "runtime/util/random/IRandom.h"
#include "services/localisation/L.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cmath>
#include <numbers>

namespace leveldialogs {

float CountUpSeconds(float starHitDelay, float starAnimationDuration, int stars, bool skip) {
    if (skip) return 0.0f;
    return starHitDelay + starAnimationDuration * static_cast<float>(stars - 1);
}

long long CountedScore(int target, float t) {
    const double value = static_cast<double>(target) * static_cast<double>(t);
    // Converting an infinite or NaN double to an integer is undefined, so such progress counts as
    // 0.
    if (!std::isfinite(value)) return 0;
    return static_cast<long long>(std::nearbyint(value));
}

std::string ThousandsSeparated(long long number) {
    using VantrelModules::Localization::L;
    // FormatNumber gets a 32-bit value, so larger numbers take the grouping below even when
    // localisation runs.
    if (L::HasRuntime() && number >= INT32_MIN && number <= INT32_MAX) return L::FormatNumber(static_cast<std::int32_t>(number));
    const bool negative = number < 0;
    // Negating in unsigned arithmetic also covers the smallest long long, whose positive value
    // does not fit the signed type.
    const unsigned long long magnitude = negative ? 0ull - static_cast<unsigned long long>(number) : static_cast<unsigned long long>(number);
    const std::string digits = std::to_string(magnitude);
    std::string out;
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        // With 1234567, n is 7 and commas go in before i = 1 and i = 4, giving 1,234,567.
        if (i > 0 && (n - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    return negative ? "-" + out : out;
}

// The last threshold reached wins, so the list should ascend: 250 points against 100, 200, 300
// give 2.
int StarsFromPoints(int points, const std::vector<int>& thresholds) {
    int stars = 0;
    for (std::size_t i = 0; i < 3 && i < thresholds.size(); ++i)
        if (points >= thresholds[i]) stars = static_cast<int>(i) + 1;
    return stars;
}

int BandSize(int stars) { return stars < 2 ? 1 : stars == 2 ? 2 : 4; }

void Shuffle(std::vector<std::string>& items, VantrelModules::Random::IRandom& random) {
    for (std::size_t i = items.size(); i > 1; --i) {
        const int j = random.Range(0, static_cast<int>(i));
        // The clamp keeps the index within the part still to be shuffled.
        std::swap(items[i - 1], items[static_cast<std::size_t>(std::clamp(j, 0, static_cast<int>(i) - 1))]);
    }
}

std::vector<std::string> BandLineUp(std::vector<std::string> band, int stars, VantrelModules::Random::IRandom& random) {
    // This shuffle decides who stays after the cut, the second one the order they stand in.
    Shuffle(band, random);
    const std::size_t size = static_cast<std::size_t>(BandSize(stars));
    if (band.size() > size) band.resize(size);
    Shuffle(band, random);
    return band;
}

KittenHop PlanKittenHop(engine::Vector3 from, engine::Vector3 to, float stepLength) {
    KittenHop hop;
    // Written as a negation so that a NaN step is turned away too.
    if (!(stepLength > 0.0f)) return hop;
    const float r = engine::Vector3::Distance(from, to) / stepLength;
    if (!std::isfinite(r) || r <= 0.0f) return hop;
    // A distance of 2.5 with step 1 gives r = 2.5: 3 bounces in 0.75 s.
    hop.bounces = static_cast<int>(std::ceil(r));
    hop.duration = EffectiveDuration(r * 0.3f);
    return hop;
}

KittenHopPose KittenHopPoseAt(const KittenHop& hop, engine::Vector3 from, engine::Vector3 to, float hopHeight, float v) {
    // Each bounce spans pi, and bounces are whole, so the feet are down at both ends of the walk.
    const float angle = v * std::numbers::pi_v<float> * static_cast<float>(hop.bounces);
    KittenHopPose pose;
    pose.position = from + (to - from) * v;
    pose.feetPosition = engine::Vector3(0.0f, std::fabs(std::sin(angle)) * hopHeight, 0.0f);
    const float stretch = std::min(std::fabs(std::sin(angle - 0.4f)), 1.0f);
    pose.feetScale = engine::Vector3(1, 1, 1) + (engine::Vector3(0.8f, 1.2f, 1.0f) - engine::Vector3(1, 1, 1)) * stretch;
    return pose;
}

std::string CoinPriceTitle(int coins) { return std::to_string(coins) + " [C]"; }

}  // namespace leveldialogs
