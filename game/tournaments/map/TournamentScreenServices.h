// What the tournament's screens and map objects read of the rest of the game: the model, the
// rank set-up, the inventory, the shop, and the font styles by name. Set once by the composition
// (or a test) before a screen shows; a port left none is skipped.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "services/economy/ports/IInventoryManager.h"
#include "services/economy/ports/IShopManager.h"

namespace OmbrelUI {
class UIFontStyle;
class UILabel;
}  // namespace OmbrelUI
namespace VantrelModules::InAppPurchase {
class IProducts;
}
namespace VantrelModules::PuzzleGame::MapStreaming {
class UserImageWidget;
}
namespace VantrelModules::Tournament {
class ITournament;
class ITournamentAccount;
class ITournamentCloud;
class TournamentSetup;
struct TournamentConfig;
}  // namespace VantrelModules::Tournament

namespace Fablewick::Tournament {

// Puts a player's picture into a user-image widget.
// Port: filled at composition by the boot's user-image helpers (UserImageExtensions); stand-in:
// tests/game/tournaments/TournamentStubs.h. Without one, such widgets keep the template's picture.
class ITournamentUserImages {
public:
    virtual ~ITournamentUserImages() = default;
    virtual void SetCurrentUser(VantrelModules::PuzzleGame::MapStreaming::UserImageWidget& widget) = 0;
    virtual void SetUser(VantrelModules::PuzzleGame::MapStreaming::UserImageWidget& widget, const std::string& deviceId,
                         const std::string& accountType, const std::string& externalId) = 0;
};

struct TournamentScreenServices {
    std::shared_ptr<VantrelModules::Tournament::ITournament> tournament;
    std::shared_ptr<const VantrelModules::Tournament::TournamentSetup> setup;
    std::shared_ptr<economy::IInventoryManager> inventory;
    std::shared_ptr<economy::IShopManager> shop;
    std::shared_ptr<economy::IShopSystemHelper> shopHelper;
    std::shared_ptr<VantrelModules::InAppPurchase::IProducts> products;
    // The tournament's configuration section (the levels that unlock the ranks).
    std::shared_ptr<const VantrelModules::Tournament::TournamentConfig> config;
    // The local player (tells the player's rows apart).
    std::shared_ptr<VantrelModules::Tournament::ITournamentAccount> account;
    std::shared_ptr<ITournamentUserImages> userImages;
    // The font style of that name; none without one.
    std::function<std::shared_ptr<OmbrelUI::UIFontStyle>(const std::string& name)> fontStyle;

    static void Set(std::shared_ptr<TournamentScreenServices> services);
    // The services set, or an empty set (every port none).
    static const TournamentScreenServices& Current();

    // The tournament's cloud; none without the tournament.
    std::shared_ptr<VantrelModules::Tournament::ITournamentCloud> Cloud() const;
    // Gives the label the named style, when it has a name and the style is known.
    void ApplyFontStyle(OmbrelUI::UILabel* label, const std::string& styleName) const;
    // The placeholder portrait of the set-up seeded with the device id's stable hash; nothing
    // without a set-up, portraits or a texture at the path.
    void ShowPortraitOf(VantrelModules::PuzzleGame::MapStreaming::UserImageWidget* widget, const std::string& deviceId) const;
};

}  // namespace Fablewick::Tournament
