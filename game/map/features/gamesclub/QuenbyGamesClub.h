// The games club of the phone maker Marlov: its phones' owners get a one-time gift of boosters, a
// map popup that grants it before the gift view shows, where the player claims it with an
// animation. At start the manager also works out whether the installed package is the club edition.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/fibers/Coroutine.h"
#include "game/screens/placements/MapPopupManager.h"
#include "services/economy/ports/IInventoryManager.h"

namespace VantrelModules::QuenbyGamesClub {

class QuenbyGamesClubManager {
public:
    static constexpr std::string_view QualifiedName = "QuenbyGamesClubManager";
    // The club edition's marker in its package's assets: a build setting of that edition.
    static constexpr std::string_view kDefaultMarkerFileName = "quenby_games_club";

    struct Settings {
        std::string markerFileName = std::string(kDefaultMarkerFileName);
        // The package path of the "jar:file://" address; the application's data path when empty.
        std::string dataPath;
        // The device maker as the platform reports it (empty when it reports none);
        // SystemInfoHelper::Manufacturer when unset.
        std::function<std::string()> manufacturer;
    };

    QuenbyGamesClubManager() : QuenbyGamesClubManager(Settings{}) {}
    // Starts the edition check on the fiber pool: it reads the marker through the engine's web
    // request and sets IsQuenbyGamesClubBuild when the marker has any text.
    explicit QuenbyGamesClubManager(Settings settings);

    bool IsQuenbyGamesClubBuild() const { return *clubBuild; }
    void SetIsQuenbyGamesClubBuild(bool value) { *clubBuild = value; }
    // The maker's name anywhere in the manufacturer string, in any case; read anew every time.
    bool IsMarlovDevice() const;
    // "jar:file://<data path>!/assets/<marker>".
    const std::string& MarkerUrl() const { return markerUrl; }

private:
    static Fibers::Coroutine CheckEdition(std::shared_ptr<bool> clubBuild, std::string url);

    std::function<std::string()> manufacturer;
    std::string markerUrl;
    // Shared with the check, which may end after the manager is gone.
    std::shared_ptr<bool> clubBuild = std::make_shared<bool>(false);
};

// The popup's view of the gift.
class IDataProvider {
public:
    virtual ~IDataProvider() = default;
    virtual void GiveRewards() = 0;
    // Shows the gift view and ends when it has closed. The provider must outlive it.
    virtual Fibers::Coroutine ShowGiftView() = 0;
};

// Its entry in "PopupConfig" is "QuenbyGiftPopupManager".
class QuenbyGiftPopupManager final : public placements::IMapPopup, public std::enable_shared_from_this<QuenbyGiftPopupManager> {
public:
    static constexpr std::string_view QualifiedName = "Vantrel.QuenbyGamesClub.QuenbyGiftPopupManager";
    // The stored preference (not signed) that the gift was given on this device.
    static constexpr std::string_view kUserRewardedPreference = "QuenbyUserRewarded";

    // Registers the popup with the map popup manager. Without the games-club manager or the
    // provider: std::invalid_argument.
    static std::shared_ptr<QuenbyGiftPopupManager> Create(std::shared_ptr<QuenbyGamesClubManager> gamesClubManager,
                                                          std::shared_ptr<IDataProvider> provider, placements::IMapPopupManager& mapPopupManager);

    // A Marlov phone that has not had the gift; the club edition is not asked.
    bool ShouldShowPopup() const;
    void TryShowPopup(int unlockedLevelIndex, placements::PopupFlow& popupFlow) override;
    // Records the gift, grants it, then shows it: closing the game during the view loses nothing
    // and gives nothing twice. The popup must outlive it (the popup manager keeps it).
    Fibers::Coroutine ShowPopup();

    // Use Create; public for make_shared.
    QuenbyGiftPopupManager(std::shared_ptr<QuenbyGamesClubManager> gamesClubManager, std::shared_ptr<IDataProvider> provider);

private:
    static Fibers::Coroutine Gift(std::shared_ptr<QuenbyGiftPopupManager> self);

    std::shared_ptr<QuenbyGamesClubManager> gamesClubManager;
    std::shared_ptr<IDataProvider> provider;
};

// Adds an amount of an item to the inventory with an analytics source, and saves.
// Port: filled by game/boot/economy/InventoryAdapters.h (InventoryGrants); stand-in:
// tests/game/map/features/mapmodules/GamesClubTests.cpp (RecordingInventory).
class IClubInventory {
public:
    virtual ~IClubInventory() = default;
    virtual void Add(const std::string& item, int amount, const std::string& source) = 0;
};

// Shows the gift view with the rewards and ends when it has closed.
// Port: filled by GiftViewOnScreen (QuenbyGiftRewardView.h); stand-in:
// tests/game/map/features/mapmodules/GamesClubTests.cpp (RecordingGiftView).
class IGiftView {
public:
    virtual ~IGiftView() = default;
    virtual Fibers::Coroutine ShowAndWait(std::vector<economy::ItemAmount> rewards) = 0;
};

class QuenbyClubProvider final : public IDataProvider {
public:
    static constexpr std::string_view kRewardSource = "quenbyClub";

    // Without either: std::invalid_argument.
    QuenbyClubProvider(std::shared_ptr<IClubInventory> inventory, std::shared_ptr<IGiftView> giftView);

    void GiveRewards() override;
    Fibers::Coroutine ShowGiftView() override;
    const std::vector<economy::ItemAmount>& Rewards() const { return rewards; }

private:
    std::vector<economy::ItemAmount> rewards;
    std::shared_ptr<IClubInventory> inventory;
    std::shared_ptr<IGiftView> giftView;
};

}  // namespace VantrelModules::QuenbyGamesClub
