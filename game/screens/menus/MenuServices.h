// The services the menus call: the account and its controllers, user support, the audio manager and
// the singing band, the tournament and the daily quest with their popups and flows, and the two
// configuration sections the menus read.
#pragma once

#include "core/fibers/Coroutine.h"
#include "core/fibers/EnumeratorResult.h"
#include "engine/scene/Event.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Transform;
}
namespace screens {
class IFlow;
class IFlowStack;
class IFullScreenManager;
}  // namespace screens
namespace VantrelModules::PuzzleCore::LevelPlaying {
class IRequestHold;
}
namespace levels {
class ILevelDatabaseCollection;
}

namespace menus {

// Port: filled by the account facade through ScreenAccount (game/accounts/AccountPorts.h); stand-in:
// tests/game/screens/menus/MenuFakes.h.
class IAccount {
public:
    virtual ~IAccount() = default;
    virtual bool HasValidCloudUser() const = 0;
    virtual bool IsUserLoggedIn() const = 0;
    virtual engine::EventView<> LoggedIn() = 0;
    virtual engine::EventView<> LoggedOut() = 0;
};

// One authentication: ends with true in `succeeded` when the player signed in.
// Port: filled by the account screens (game/accounts/screens/PlatformAuthenticationSystem.h,
// MenuAuthenticationControllerFactory); stand-in: tests/game/screens/menus/MenuFakes.h.
class IAuthenticationController {
public:
    virtual ~IAuthenticationController() = default;
    // The controller is kept alive by whoever runs the coroutine (it holds its shared_ptr).
    [[nodiscard]] virtual Fibers::Coroutine AuthenticateBasedOnLoginState(Fibers::EnumeratorResult<bool> succeeded) = 0;
};

class ILoginViewController {
public:
    virtual ~ILoginViewController() = default;
    [[nodiscard]] virtual Fibers::Coroutine Login(Fibers::EnumeratorResult<bool> succeeded) = 0;
};

// Port: filled by the account screens (game/accounts/screens/PlatformAuthenticationSystem.h,
// MenuAuthenticationControllerFactory); stand-in: tests/game/screens/menus/MenuFakes.h.
class IAuthenticationControllerFactory {
public:
    virtual ~IAuthenticationControllerFactory() = default;
    virtual std::shared_ptr<IAuthenticationController> CreateAuthenticationController() = 0;
    virtual std::shared_ptr<ILoginViewController> CreateLoginViewController() = 0;
};

// Port: filled by game/accounts/screens/AccountScreen.h (AccountViewControllerFactory, set at the first
// registration step); stand-in: tests/game/screens/menus/MenuFakes.h.
class IAccountViewControllerFactory {
public:
    virtual ~IAccountViewControllerFactory() = default;
    // Creates the account view controller and initialises it, which shows the account screens.
    virtual void CreateAndInitialize() = 0;
};

// Port: filled by game/boot (SupportInboxForMenus, over the support module's view-controller
// factory); stand-in: tests/game/screens/menus/MenuFakes.h.
class ISupportConversationControllerFactory {
public:
    virtual ~ISupportConversationControllerFactory() = default;
    // Creates the conversation view controller and shows its view (the support inbox).
    virtual void CreateAndShowView() = 0;
};

// Port: filled by game/audio/client (MenuAudio); stand-in: StoredAudioManager here, which keeps the two
// flags in the device's stored preferences.
class IAudioManager {
public:
    virtual ~IAudioManager() = default;
    // None stops the music.
    virtual void SetMusic(const std::optional<std::string>& music) = 0;
    virtual bool MusicActive() const = 0;
    virtual void SetMusicActive(bool active) = 0;
    virtual bool SoundEffectsActive() const = 0;
    virtual void SetSoundEffectsActive(bool active) = 0;
};

// The band that sings over the title screen.
// Port: filled by game/boot/liveevents/BandAdapters.h (TitleScreenBand); stand-in:
// tests/game/screens/menus/MenuFakes.h.
class ISingingBand {
public:
    virtual ~ISingingBand() = default;
    // The band is one object for the run, shared with the result screen: it stands at the title's
    // anchor while the title shows, and is put away (null) when the title is gone.
    virtual void StandAt(engine::Transform* anchor) = 0;
    // None: no given line-up.
    virtual void ConfigureSingers(bool randomize, const std::optional<std::vector<std::string>>& lineUp) = 0;
    virtual void SetMultiTrack(const std::string& multiTrack) = 0;
    virtual void PrepareForDrop(float height) = 0;
    virtual void StartSinging(bool loop) = 0;
    // The band is kept alive by the view that yields it (it holds the shared_ptr).
    [[nodiscard]] virtual Fibers::Coroutine AnimateDropFromAbove() = 0;
};

// The multi-track and singer databases' answers that the title screen needs.
// Port: filled by game/boot/liveevents/BandAdapters.h (BandDatabases); stand-in:
// tests/game/screens/menus/MenuFakes.h.
class IBandDatabases {
public:
    virtual ~IBandDatabases() = default;
    virtual std::string TitleMultiTrack() const = 0;
    virtual std::string GetMissingBandMember() const = 0;
};

// The ranked tournament's ranks, with its values (VantrelModules::Tournament::TournamentRank).
enum class TournamentRank { None = 0, Bronze = 1, Silver = 2, Gold = 3 };

// Port: filled by game/boot/liveevents/TournamentAdapters.h (EventsViewTournament); stand-in:
// tests/game/screens/menus/MenuFakes.h.
class ITournament {
public:
    virtual ~ITournament() = default;
    virtual bool IsRankUnlocked(TournamentRank rank) const = 0;
    virtual int LevelRequiredForRank(TournamentRank rank) const = 0;
    virtual bool HasJoinedCurrentTournament() const = 0;
    virtual bool HasEnded() const = 0;
    virtual bool IsResultReady() const = 0;
    virtual std::string RemainingTimeText() const = 0;
};

// Port: filled by game/boot/liveevents/TournamentAdapters.h (EventsViewTournament); stand-in:
// tests/game/screens/menus/MenuFakes.h.
class ITournamentCloud {
public:
    virtual ~ITournamentCloud() = default;
    virtual engine::EventView<> TournamentEndedEvent() = 0;
};

// Port: filled by game/boot/liveevents/TournamentAdapters.h (EventsViewTournamentControllers); stand-in:
// tests/game/screens/menus/MenuFakes.h.
class ITournamentControllerFactory {
public:
    virtual ~ITournamentControllerFactory() = default;
    virtual void CreateAndPushMapFlow() = 0;
    // TournamentLockedView, shown and initialised with the tournament and the rank.
    virtual void ShowTournamentLockedView(ITournament& tournament, TournamentRank rank) = 0;
};

// Port: filled by game/boot/liveevents/DailyQuestAdapters.cpp (over the daily quest); stand-in: tests/game/screens/menus/MenuFakes.h.
class IDailyQuest {
public:
    virtual ~IDailyQuest() = default;
    virtual bool IsChallengeAvailable() const = 0;
    virtual bool IsCooldownRunning() const = 0;
    virtual std::string CooldownTimeLeftText() const = 0;
    // CooldownTimeLeftText while IsCooldownRunning, else none: one question where the two would
    // each read the clock.
    virtual std::optional<std::string> RunningCooldownText() const {
        return IsCooldownRunning() ? std::optional<std::string>(CooldownTimeLeftText()) : std::nullopt;
    }
    virtual std::string TimeLeftText() const = 0;
    virtual bool WantsAttention() const = 0;
};

class IDailyQuestFactory {
public:
    virtual ~IDailyQuestFactory() = default;
    virtual std::shared_ptr<screens::IFlow> CreateMapFlow() = 0;
    // DailyQuestLockedView.
    virtual void ShowDailyQuestLockedView() = 0;
};

// The section "AgeInfoConfig".
struct AgeInfoConfig {
    std::string TermsOfServiceURL;  // "termsOfServiceURL"
    std::string PrivacyPolicyURL;   // "privacyPolicyURL"
};

// The section "DailyQuestConfig".
struct DailyQuestConfig {
    int LevelRequiredForDailyQuests = 0;
};

// The facts the settings popup shows about the build.
struct BuildFacts {
    std::string shortVersion;
    std::string buildVersion;
    int configurationVersion = 0;
};

// Port: filled by the boot's registration (game/boot/BootRegistration.cpp); tests set it. A menu that needs a service
// that is not set does without it (no band on the title screen, no account buttons, no link).
struct MenuServices {
    std::shared_ptr<IAccount> account;
    std::shared_ptr<IAuthenticationControllerFactory> authentication;
    std::shared_ptr<IAccountViewControllerFactory> accountViews;
    std::shared_ptr<ISupportConversationControllerFactory> support;
    std::shared_ptr<IAudioManager> audio;
    std::shared_ptr<ISingingBand> singingBand;
    std::shared_ptr<IBandDatabases> bandDatabases;
    std::shared_ptr<ITournament> tournament;
    std::shared_ptr<ITournamentCloud> tournamentCloud;
    std::shared_ptr<ITournamentControllerFactory> tournamentControllers;
    std::shared_ptr<IDailyQuest> dailyQuest;
    std::shared_ptr<IDailyQuestFactory> dailyQuestFactory;
    std::shared_ptr<VantrelModules::PuzzleCore::LevelPlaying::IRequestHold> requestHold;
    std::shared_ptr<screens::IFlowStack> flowStack;
    std::shared_ptr<screens::IFullScreenManager> fullScreenManager;
    std::shared_ptr<levels::ILevelDatabaseCollection> levelDatabases;
    AgeInfoConfig ageInfo;
    DailyQuestConfig dailyQuestConfig;
    BuildFacts build;

    static MenuServices& Current();
    // Clears every service (a test, or a new run in one process).
    static void Reset() { Current() = {}; }
};

}  // namespace menus
