// Recording and scripted stand-ins for what the end-of-level views reach: videos, the extra-moves
// claimer, the account, the season pass, level collections, lives, crash care, the piggy bank,
// audio and the singing band.
#pragma once

#include "game/presentation/views/EndLevelServices.h"

#include "core/fibers/Coroutine.h"

#include <map>
#include <string>
#include <vector>

namespace leveldialogs::testing {

// Requests last `requestFrames` frames; a shown video completes (or not) after `showFrames`.
class ScriptedVideos final : public IRewardedVideoPresenter, public IRewardedVideoAnalytics {
public:
    // Both conditions must hold, so a view that asks with another context is refused even while
    // the flag is set.
    bool MeetsRequirements(const std::string& context) const override { return meets && context == "LevelObjective"; }
    // Driven by the frame counter alone. RequestVideo does not touch it, so a test sets the
    // counter itself to put a request in progress.
    bool IsRequestingVideo(const std::string&) const override { return requestingFramesLeft > 0; }
    bool CanShowRewardedVideo(const std::string&) const override { return available; }
    void RequestVideo(const std::string& context) override { requests.push_back(context); }
    // The parameters are taken by value and so stay valid across the yields. With the default of 3
    // frames it yields three times and then reports; with 0 it reports without yielding.
    Fibers::Coroutine FetchAndShow(RewardedVideoParameters parameters, std::function<void(bool)> onCompleted, float timeout) override {
        shown.push_back(parameters);
        fetchTimeouts.push_back(timeout);
        for (int i = 0; i < showFrames; ++i) co_yield nullptr;
        // A missing callback is allowed; the showing is recorded all the same.
        if (onCompleted) onCompleted(completes);
    }
    void LogVideoPlacementDisplayed(const RewardedVideoParameters& parameters) override { displayed.push_back(parameters); }
    // One frame of the request passes (the test calls it as the presenter's own update would).
    void Tick() {
        // Stops at zero, so extra ticks after the request has ended do no harm.
        if (requestingFramesLeft > 0) --requestingFramesLeft;
    }

    bool meets = true, available = true, completes = true;
    int requestingFramesLeft = 0;
    int showFrames = 3;
    std::vector<std::string> requests;
    std::vector<RewardedVideoParameters> shown, displayed;
    std::vector<float> fetchTimeouts;
};

// Every answer comes from its own field and none is worked out from another. A test can therefore
// combine states freely, such as claiming allowed while a cooldown is still running.
class ScriptedClaimer final : public IExtraMovesClaimer {
public:
    bool Enabled() const override { return enabled; }
    int GetRewardedMoves() const override { return moves; }
    bool IsAvailableForContext(board::LevelSession&) override { return availableForContext; }
    bool CanClaim() const override { return canClaim; }
    bool IsInCooldown() const override { return cooldownLeft > 0; }
    bool IsRequesting() const override { return requesting; }
    // Includes the raw counter, so a cooldown of 2 reads "2 [NW]", the text the video button test
    // expects.
    std::string GetTimeLeft() const override { return std::to_string(cooldownLeft) + " [NW]"; }
    // Counts the claim before yielding, so a refused claim is counted too. The answer arrives
    // after one yield, and callers must step the engine to receive it.
    Fibers::Coroutine Claim(Fibers::EnumeratorResult<RewardContinueClaimResult> result) override {
        ++claims;
        co_yield nullptr;
        // A successful claim reports 5 moves by default; a refused one reports 0 with the flag
        // false.
        result.Set(RewardContinueClaimResult{claimed ? moves : 0, claimed});
    }
    bool enabled = true, availableForContext = true, canClaim = true, requesting = false, claimed = true;
    int moves = 5, cooldownLeft = 0, claims = 0;
};

struct FakeAccount final : IAccount {
    bool HasValidCloudUser() const override { return cloudUser; }
    bool cloudUser = false;
};

// The worse flag is set by hand and is not compared from the points, so changing the two numbers
// does not change the answer.
struct FakeSeasonPass final : ISeasonPass {
    bool IsActive() const override { return active; }
    bool WillWorsePointsBeObtained() const override { return worse; }
    int PointsForCurrentAttempt() const override { return current; }
    int PointsForNextAttempt() const override { return next; }
    bool active = false, worse = false;
    int current = 30, next = 10;
};

// The session passed in is ignored: the flags hold for whichever level is asked about.
struct FakeCollections final : ILevelCollections {
    bool IsTournamentLevel(const board::LevelSession&) const override { return tournament; }
    bool IsEndlessChallengeLevel(const board::LevelSession&) const override { return endlessChallenge; }
    bool tournament = false, endlessChallenge = false;
};

struct FakeLives final : ILives {
    int GetAmount(const std::string& item) const override {
        // Looks the item up without inserting it, so an unknown item reads 0 and the map stays as
        // the test set it.
        const auto found = amounts.find(item);
        return found == amounts.end() ? 0 : found->second;
    }
    // Independent of the amounts: with unlimited lives GetAmount still returns the stored count.
    bool HasUnlimitedLives() const override { return unlimited; }
    std::string HeartSpriteName(const std::string& item) const override { return "heart_" + item; }
    std::map<std::string, int> amounts{{"Life", 3}, {"TournamentLife", 1}};
    bool unlimited = false;
};

// Starts and stops go into one list, so tests can check their order and not just their number.
struct RecordingCare final : IUserCare {
    void StartCare(const std::string& item) override { calls.push_back("start " + item); }
    void StopCare(const std::string& item) override { calls.push_back("stop " + item); }
    std::vector<std::string> calls;
};

struct FakePiggyBank final : IPiggyBankManager {
    bool IsActive() const override { return active; }
    bool active = true;
};

// Each call is stored as a verb and the sound name in one shared list, which keeps the order
// across the different kinds of call.
struct RecordingAudio final : IEndLevelAudio {
    void SilenceMusic() override { calls.push_back("silence"); }
    void PlaySound(const std::string& sound) override { calls.push_back("play " + sound); }
    void RestartSequence(const std::string& sound) override { calls.push_back("restart " + sound); }
    void PlayNextInSequence(const std::string& sound) override { calls.push_back("next " + sound); }
    // Compares the whole entry, verb included: playing "x" is found as "play x", not as "x".
    int Count(const std::string& call) const {
        int n = 0;
        for (const auto& c : calls) n += c == call ? 1 : 0;
        return n;
    }
    std::vector<std::string> calls;
};

struct RecordingBand final : ISingingBand {
    std::vector<std::string> DefaultBand() const override { return band; }
    // A fixed song makes the name passed on to SetSong predictable.
    std::string RandomVictorySong() override { return "victory-1"; }
    // Keeps a plain pointer without owning it, so it may be read only while the object it belongs
    // to still exists.
    void StandAt(engine::Transform* at) override { anchor = at; }
    void Configure(const std::vector<std::string>& lineUp, bool randomise) override {
        configured = lineUp;
        randomised = randomise;
    }
    void SetSong(const std::string& value) override { song = value; }
    void StartSinging(bool loop) override {
        ++sings;
        looping = loop;
    }
    std::vector<std::string> band{"Ada", "Bo", "Cy", "Di", "Ed"};
    engine::Transform* anchor = nullptr;
    std::vector<std::string> configured;
    std::string song;
    // Both start as true, so a test that finds false knows that Configure or StartSinging really
    // passed it.
    bool randomised = true, looping = true;
    int sings = 0;
};

}  // namespace leveldialogs::testing
