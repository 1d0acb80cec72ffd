// The hard levels' four map popups (completed, expired, reached, reminder), registered with the
// map popup manager in that order; their class names are the popups' configuration keys.
#pragma once

#include <memory>
#include <string_view>

#include "game/progression/liveops/hardlevels/HardLevels.h"
#include "game/progression/liveops/hardlevels/HardLevelsViews.h"
#include "game/presentation/views/LevelStartDialog.h"
#include "game/screens/placements/MapPopupManager.h"
#include "runtime/config/configuration/ConfigGetter.h"

namespace VantrelModules::HardLevels {

using DifficultyConfigGetter = PuzzleGames::Configuration::IConfigGetter<leveldialogs::DifficultyConfig>;

// Lets other code ask about the information views without knowing the popups or their services.
class IHardLevelsPopups {
public:
    virtual ~IHardLevelsPopups() = default;
    // The information views are on, an instance covers the level under the filter and it shows
    // its information views.
    virtual bool CanShowPopups(const levels::LevelProxy& levelProxy, RangeMatchFilter filter) = 0;
};

// The services the four popups share, kept by each of them (the manager keeps the popups).
struct HardLevelsPopupServices {
    std::shared_ptr<PuzzleGame::MainLevels::IMainProgression> mainProgression;
    // Used without a null check by CanShowPopups and by the popups, so it must be set.
    std::shared_ptr<IHardLevelsActivation> activation;
    // May be null, as may the configuration it returns; CanShowPopups answers false in both cases.
    std::shared_ptr<DifficultyConfigGetter> difficultyConfig;
    std::shared_ptr<IControllersFactory> controllersFactory;

    bool CanShowPopups(const levels::LevelProxy& levelProxy, RangeMatchFilter filter);
};

// Announces that the player finished the range, then ends the instance. It has to be owned by a
// std::shared_ptr, since TryShowPopup calls shared_from_this.
class MainMapHardLevelsCompletedPopup final : public placements::IMapPopup, public std::enable_shared_from_this<MainMapHardLevelsCompletedPopup> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.HardLevels.Popups.MainMapHardLevelsCompletedPopup";
    explicit MainMapHardLevelsCompletedPopup(std::shared_ptr<HardLevelsPopupServices> services) : services(std::move(services)) {}
    // The index argument is ignored by the implementation, which asks the main progression for the
    // level instead.
    void TryShowPopup(int unlockedLevelIndex, placements::PopupFlow& popupFlow) override;

private:
    static Fibers::Coroutine Show(std::shared_ptr<MainMapHardLevelsCompletedPopup> self);
    std::shared_ptr<HardLevelsPopupServices> services;
    // Written at the start of TryShowPopup and read again when Show finishes, so the instance that
    // ends is looked up by the level the popup was queued for.
    levels::LevelProxy levelProxy;
};

// Ends an instance that is due while the player stands inside its range: with a view if the
// information views are on, otherwise through a silent action.
class MainMapHardLevelsExpiredPopup final : public placements::IMapPopup, public std::enable_shared_from_this<MainMapHardLevelsExpiredPopup> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.HardLevels.Popups.MainMapHardLevelsExpiredPopup";
    explicit MainMapHardLevelsExpiredPopup(std::shared_ptr<HardLevelsPopupServices> services) : services(std::move(services)) {}
    void TryShowPopup(int unlockedLevelIndex, placements::PopupFlow& popupFlow) override;

private:
    static Fibers::Coroutine Show(std::shared_ptr<MainMapHardLevelsExpiredPopup> self);
    std::shared_ptr<HardLevelsPopupServices> services;
    // The view path reads this member after the view has run; the silent path takes its own copy.
    levels::LevelProxy levelProxy;
};

// Greets the player once per instance: it is queued while the started flag is unset, and its Show
// sets that flag through the activation.
class MainMapHardLevelsReachedPopup final : public placements::IMapPopup, public std::enable_shared_from_this<MainMapHardLevelsReachedPopup> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.HardLevels.Popups.MainMapHardLevelsReachedPopup";
    explicit MainMapHardLevelsReachedPopup(std::shared_ptr<HardLevelsPopupServices> services) : services(std::move(services)) {}
    void TryShowPopup(int unlockedLevelIndex, placements::PopupFlow& popupFlow) override;

private:
    // Takes the popup by shared pointer so that the coroutine itself keeps it alive; the same
    // holds for the Show of the other popups.
    static Fibers::Coroutine Show(std::shared_ptr<MainMapHardLevelsReachedPopup> self);
    std::shared_ptr<HardLevelsPopupServices> services;
    levels::LevelProxy levelProxy;
};

// Reminds a player who has already seen the started popup and is still inside a running range. It
// is not queued once the instance is due to end.
class MainMapHardLevelsReminderPopup final : public placements::IMapPopup, public std::enable_shared_from_this<MainMapHardLevelsReminderPopup> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.HardLevels.Popups.MainMapHardLevelsReminderPopup";
    explicit MainMapHardLevelsReminderPopup(std::shared_ptr<HardLevelsPopupServices> services) : services(std::move(services)) {}
    void TryShowPopup(int unlockedLevelIndex, placements::PopupFlow& popupFlow) override;

private:
    static Fibers::Coroutine Show(std::shared_ptr<MainMapHardLevelsReminderPopup> self);
    std::shared_ptr<HardLevelsPopupServices> services;
    levels::LevelProxy levelProxy;
};

// Creates the popups and their shared services. The popups hold the services themselves, so they
// keep working if this object is destroyed first.
class HardLevelsPopups final : public IHardLevelsPopups {
public:
    // Registers the four popups with the manager (completed, expired, reached, reminder). A
    // missing configuration reads as the information views off.
    HardLevelsPopups(std::shared_ptr<placements::IMapPopupManager> mapPopupManager,
                     std::shared_ptr<PuzzleGame::MainLevels::IMainProgression> mainProgression, std::shared_ptr<IHardLevelsActivation> activation,
                     std::shared_ptr<DifficultyConfigGetter> difficultyConfig, std::shared_ptr<IControllersFactory> controllersFactory);
    bool CanShowPopups(const levels::LevelProxy& levelProxy, RangeMatchFilter filter) override;

    // Registers the four popup classes as IMapPopup implementations; a new popup class needs an
    // entry here as well as a registration in the constructor.
    static void Describe(core::reflection::Registry& registry);

private:
    // The same object the popups hold, not a copy, so a change to one of its fields would reach
    // all of them.
    std::shared_ptr<HardLevelsPopupServices> services;
};

}  // namespace VantrelModules::HardLevels
