// What the views at a level's start and end reach beyond the level: rewarded videos and their
// analytics, the account, the season pass, the level collections of the tournament and the endless
// challenge, lives, the crash care of bought items, the piggy bank, the extra-moves video, music,
// sounds and the singing band. Set once by the composition (or a test) before a view loads; every
// port may be none, which reads as "not there" (no video, no pass, no lives at stake).
#pragma once

#include "core/fibers/Coroutine.h"
#include "core/fibers/EnumeratorResult.h"
#include "game/board/session/IExtraMovesClaimer.h"
#include "game/board/tutorial/GameEventType.h"
#include "services/economy/ports/IShopManager.h"

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Transform;
}
namespace VantrelModules::Random {
class IRandom;
}
namespace board {
class LevelSession;
}

namespace leveldialogs {

struct RewardedVideoParameters {
    std::string adGroupContext;
    std::string rewardType;
    int rewardAmount = 0;
};

// Port: filled by game/ads/AdsSystemBuilders.h (EndLevelVideos, lent at boot); stand-in: tests/game/presentation/views/EndLevelFakes.h (ScriptedVideos).
class IRewardedVideoPresenter {
public:
    virtual ~IRewardedVideoPresenter() = default;
    virtual bool MeetsRequirements(const std::string& context) const = 0;
    virtual bool IsRequestingVideo(const std::string& context) const = 0;
    virtual bool CanShowRewardedVideo(const std::string& context) const = 0;
    virtual void RequestVideo(const std::string& context) = 0;
    // Fetches (waiting at most `fetchTimeout` s) and shows a video, then calls `onCompleted` with
    // whether it was watched to its end. The presenter outlives the coroutine (the composition
    // holds it); the callback is called at most once, before the coroutine ends.
    [[nodiscard]] virtual Fibers::Coroutine FetchAndShow(RewardedVideoParameters parameters,
                                                         std::function<void(bool)> onCompleted, float fetchTimeout) = 0;
};

// Port: filled by game/ads/AdsSystemBuilders.h (EndLevelVideos, lent at boot); stand-in: EndLevelFakes.h (ScriptedVideos).
class IRewardedVideoAnalytics {
public:
    virtual ~IRewardedVideoAnalytics() = default;
    virtual void LogVideoPlacementDisplayed(const RewardedVideoParameters& parameters) = 0;
};

// The out-of-moves video, the same port the play flow's offer reaches.
using VantrelModules::PuzzleCore::LevelPlaying::IExtraMovesClaimer;
using VantrelModules::PuzzleCore::LevelPlaying::RewardContinueClaimResult;

// Port: filled by the account facade through ScreenAccount (game/accounts/AccountPorts.h); stand-in:
// EndLevelFakes.h (FakeAccount).
class IAccount {
public:
    virtual ~IAccount() = default;
    virtual bool HasValidCloudUser() const = 0;
};

// The season pass's view of the level being played.
// Port: filled by game/seasonpass/points/EndLevelSeasonPass.h (EndLevelSeasonPass, lent by
// game/boot/SeasonPassAdapters.cpp); stand-in: EndLevelFakes.h (FakeSeasonPass).
class ISeasonPass {
public:
    virtual ~ISeasonPass() = default;
    virtual bool IsActive() const = 0;
    // A later attempt at this level earns fewer points than this one.
    virtual bool WillWorsePointsBeObtained() const = 0;
    virtual int PointsForCurrentAttempt() const = 0;
    virtual int PointsForNextAttempt() const = 0;
};

// Which collection a level belongs to.
// Port: filled by game/boot/liveevents/TournamentAdapters.h (TournamentLevelCollections) and
// game/boot/liveevents/EndlessChallengeAdapters.h (EndlessChallengeLevelCollections), each asking the
// other's half of the one it wraps; stand-in: EndLevelFakes.h (FakeCollections).
class ILevelCollections {
public:
    virtual ~ILevelCollections() = default;
    virtual bool IsTournamentLevel(const board::LevelSession& session) const = 0;
    virtual bool IsEndlessChallengeLevel(const board::LevelSession& session) const = 0;
};

// Lives as the consequence pages show them.
// Port: filled by game/boot/economy/LivesAdapters.h (EndLevelLives, set by the boot); stand-in: EndLevelFakes.h (FakeLives).
class ILives {
public:
    virtual ~ILives() = default;
    virtual int GetAmount(const std::string& item) const = 0;
    virtual bool HasUnlimitedLives() const = 0;
    // The heart picture of the item's inventory metadata.
    virtual std::string HeartSpriteName(const std::string& item) const = 0;
};

// The crash care of an item: what gives a purchase back when the game dies before it is used.
// Port: filled by game/boot/economy/CareAdapters.h (UserCarePorts over game/inventory/care/UserCareManager.h, set by the boot);
// stand-in: EndLevelFakes.h (RecordingCare).
class IUserCare {
public:
    virtual ~IUserCare() = default;
    virtual void StartCare(const std::string& item) = 0;
    virtual void StopCare(const std::string& item) = 0;
};

// Port: filled by the boot (game/boot/economy/PiggyBankAdapters.h); stand-in: EndLevelFakes.h (FakePiggyBank).
class IPiggyBankManager {
public:
    virtual ~IPiggyBankManager() = default;
    virtual bool IsActive() const = 0;
};

// Music, the sound database's sounds by member name ("goalAchieved") and the rising sequence of
// the result stars.
// Port: filled by game/boot/economy/EndLevelAudioAdapters.h (DatabaseEndLevelAudio, over the run's audio manager), which the
// boot gives the endless end view; the end-level dialogs' services still hold none; stand-in: EndLevelFakes.h (RecordingAudio).
class IEndLevelAudio {
public:
    virtual ~IEndLevelAudio() = default;
    virtual void SilenceMusic() = 0;
    virtual void PlaySound(const std::string& sound) = 0;
    virtual void RestartSequence(const std::string& sound) = 0;
    // The sequence's next step, each a little higher.
    virtual void PlayNextInSequence(const std::string& sound) = 0;
};

// The band that sings on the victory screen, with the singer and multi-track databases.
// Port: filled by game/boot/liveevents/BandAdapters.h (ResultScreenBand); stand-in: EndLevelFakes.h (RecordingBand).
class ISingingBand {
public:
    virtual ~ISingingBand() = default;
    // The band stands at the result screen's anchor while it shows, and is put away (null) after.
    virtual void StandAt(engine::Transform* anchor) = 0;
    // The singer database's default band.
    virtual std::vector<std::string> DefaultBand() const = 0;
    // A random victory song of the multi-track database.
    virtual std::string RandomVictorySong() = 0;
    virtual void Configure(const std::vector<std::string>& lineUp, bool randomise) = 0;
    virtual void SetSong(const std::string& song) = 0;
    virtual void StartSinging(bool loop) = 0;
};

struct EndLevelServices {
    std::shared_ptr<economy::IShopManager> shop;
    std::shared_ptr<economy::IShopSystemHelper> shopHelper;
    std::shared_ptr<IRewardedVideoPresenter> videos;
    std::shared_ptr<IRewardedVideoAnalytics> videoAnalytics;
    std::shared_ptr<IExtraMovesClaimer> extraMoves;
    std::shared_ptr<IAccount> account;
    std::shared_ptr<ISeasonPass> seasonPass;
    std::shared_ptr<ILevelCollections> collections;
    std::shared_ptr<ILives> lives;
    std::shared_ptr<IUserCare> care;
    std::shared_ptr<IPiggyBankManager> piggyBank;
    std::shared_ptr<IEndLevelAudio> audio;
    std::shared_ptr<ISingingBand> band;
    std::shared_ptr<board::GameEventBus> gameEvents;
    // Looks (kittens, band shuffles); none takes the level effects' cosmetic stream.
    std::shared_ptr<VantrelModules::Random::IRandom> cosmetic;
    // Opens the shop view with its one parameter 0; none does nothing.
    std::function<void()> openShop;
    // Shows the quit dialog for the session and puts its raw closing result into `result` (empty
    // when it closed without one); none shows QuitLevelView through the view manager.
    std::function<Fibers::Coroutine(board::LevelSession*, Fibers::EnumeratorResult<std::any>)> showQuitDialog;
    // Whether the session's level is the daily quest's current level; none: never.
    std::function<bool(const board::LevelSession&)> isDailyQuestLevel;

    static void Set(std::shared_ptr<EndLevelServices> services);
    // The services set, or an empty set (every port none).
    static const EndLevelServices& Current();
    VantrelModules::Random::IRandom& Cosmetic() const;
};

}  // namespace leveldialogs
