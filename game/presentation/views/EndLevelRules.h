// The rules of the views at a level's start and end, apart from the scene: the victory screen's
// count-up, band and kittens, the walking kittens' hop, and what the consequence pages show.
#pragma once

#include "engine/math/Math.h"

#include <optional>
#include <string>
#include <vector>

namespace VantrelModules::Random {
class IRandom;
}

namespace leveldialogs {

// A linear animation given no positive duration runs this long.
inline constexpr float kDefaultAnimationSeconds = 0.25f;
constexpr float EffectiveDuration(float seconds) { return seconds > 0.0f ? seconds : kDefaultAnimationSeconds; }

// ---- the victory screen ----

// starHitDelay + starAnimationDuration x (stars - 1); 0 when skipped. Not yet made effective.
float CountUpSeconds(float starHitDelay, float starAnimationDuration, int stars, bool skip);
// target x t rounded to the nearest whole number, halves to even.
long long CountedScore(int target, float t);
// The whole number with "," between groups of three digits (the localisation's form when it runs).
std::string ThousandsSeparated(long long number);
// The level's stars for its points: 3 from the third threshold, 2 from the second, 1 from the
// first, else 0; a missing threshold is never reached.
int StarsFromPoints(int points, const std::vector<int>& thresholds);
// Singers for a result: 1 below two stars, 2 for two, 4 for three.
int BandSize(int stars);
// The default band shuffled, cut from its end to BandSize, shuffled again.
std::vector<std::string> BandLineUp(std::vector<std::string> defaultBand, int stars, VantrelModules::Random::IRandom& random);
// The entry of numberOfKittensPerStar a result uses: zero stars count as one.
constexpr int KittenEntryIndex(int stars) { return (stars < 1 ? 1 : stars > 3 ? 3 : stars) - 1; }
// Fisher-Yates with the given stream.
void Shuffle(std::vector<std::string>& items, VantrelModules::Random::IRandom& random);

// ---- walking kittens ----

struct KittenHop {
    float duration = kDefaultAnimationSeconds;  // seconds, already effective
    int bounces = 0;
};
// r = distance / stepLength, bounces = r rounded up, over r x 0.3 s (0.25 s when that is not
// positive). A step length of 0 or less would make the hops endless: no hops, 0.25 s.
KittenHop PlanKittenHop(engine::Vector3 from, engine::Vector3 to, float stepLength);
struct KittenHopPose {
    engine::Vector3 position;      // the kitten's own local position
    engine::Vector3 feetPosition;  // the feet pivot's local position
    engine::Vector3 feetScale;     // the feet pivot's local scale
};
// The pose at progress v in [0, 1]. The stretch trails the hop by 0.4 radians, so a walk without
// hops still shows |sin(-0.4)| of it until the walk resets the scale.
KittenHopPose KittenHopPoseAt(const KittenHop& hop, engine::Vector3 from, engine::Vector3 to, float hopHeight, float v);

// ---- consequence pages ----

inline constexpr const char* kLifeItem = "Life";
inline constexpr const char* kTournamentLifeItem = "TournamentLife";
inline constexpr const char* kCoinItem = "Coin";

constexpr const char* LifeItemFor(bool tournamentLevel) { return tournamentLevel ? kTournamentLifeItem : kLifeItem; }
// What a lives page shows before and after giving up: never below 0, so a player with no life
// left does not read -1.
constexpr int LivesShownBefore(int amount) { return amount < 0 ? 0 : amount; }
constexpr int LivesShownAfter(int amount) { return amount < 1 ? 0 : amount - 1; }
// The season-pass page shows when the pass is active and a later attempt earns less; never on
// endless-challenge levels.
constexpr bool ShowsSeasonPassPage(bool endlessChallengeLevel, bool passActive, bool laterAttemptEarnsLess) {
    return !endlessChallengeLevel && passActive && laterAttemptEarnsLess;
}
// A life is at stake (so the lives page follows the season-pass page) without unlimited lives and
// off the daily quest's current level.
constexpr bool LifeAtStake(bool unlimitedLives, bool dailyQuestLevel) { return !unlimitedLives && !dailyQuestLevel; }

// The coin price as the buy buttons show it, followed by the coin icon's code.
std::string CoinPriceTitle(int coins);

}  // namespace leveldialogs
