// What the star tournament's views ask of the rest of the game: the factory that makes each view
// and row from its template, the presentation of items already granted, the store of the active
// instance's record, and the run's holder of the last two for the game's extensions.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/fibers/Coroutine.h"
#include "core/game/ItemAmount.h"
#include "game/screens/rewards/presenter/RewardPresentation.h"

namespace economy {
class IInventoryManager;
}
namespace engine {
class GameObject;
}
namespace VantrelModules::PuzzleGame::MapStreaming {
class UserImageWidget;
}

namespace VantrelModules::StarTournament {

class IStarTournamentStartView;
class IStarTournamentEndedView;
class IStarTournamentRewardView;
class IStarTournamentStar;
class IStarTournamentLeaderboardView;
class StarTournamentLeaderboardItem;

// Every call makes a new instance from its template; null when the template is missing or does
// not carry its view.
class IStarTournamentViewFactory {
public:
    virtual ~IStarTournamentViewFactory() = default;
    virtual IStarTournamentStartView* CreateStartView() = 0;
    virtual IStarTournamentEndedView* CreateEndedView(bool currentFeature) = 0;
    virtual IStarTournamentLeaderboardView* CreateLeaderboardView() = 0;
    virtual IStarTournamentLeaderboardView* CreateGroupRewardsLeaderboardView() = 0;
    virtual StarTournamentLeaderboardItem* CreateLeaderboardViewItem() = 0;
    virtual IStarTournamentRewardView* CreateRewardView(int rank) = 0;
    // The side map button's root object (its view comes with the side button).
    virtual engine::GameObject* CreateSideMapButton() = 0;
    virtual IStarTournamentStar* CreateStar(bool isHard) = 0;
};

// Shows a present or gift of items that are in the inventory already; nothing is granted here.
// Port: filled by RewardFlowsPresents (over the run's reward flows manager) at composition;
// stand-in: tests/game/tournaments/star/views/StarTournamentViewsFakes.h
class IStarTournamentPresents {
public:
    virtual ~IStarTournamentPresents() = default;
    struct Present {
        std::vector<game::ItemAmount> items;
        std::string title;
        std::string text;
        bool tapToOpen = false;
        rewards::GiftRewardTier tier = rewards::GiftRewardTier::BRONZE;
        rewards::RewardContainerType container = rewards::RewardContainerType::GIFT;
    };
    // Ends once the present has been shown.
    [[nodiscard]] virtual Fibers::Coroutine ShowGranted(Present present) = 0;
};

// Writes the active instance's record (kept by the feature manager in the local settings).
// Port: filled by the star tournament's composition with the local settings' save; stand-in:
// tests/game/tournaments/star/views/StarTournamentViewsFakes.h
class IStarTournamentRecordSave {
public:
    virtual ~IStarTournamentRecordSave() = default;
    virtual void Save() = 0;
};

// Puts a player's picture into a row's user-image widget.
// Port: filled at composition by the boot's user-image helpers (UserImageExtensions), which reach
// the run's user-images updater; stand-in: tests/game/tournaments/star/views/StarTournamentViewsFakes.h.
// Without one, rows of players with a picture of their own show the widget as the template has it.
class IStarTournamentUserImages {
public:
    virtual ~IStarTournamentUserImages() = default;
    virtual void SetCurrentUser(PuzzleGame::MapStreaming::UserImageWidget& widget) = 0;
    virtual void SetUser(PuzzleGame::MapStreaming::UserImageWidget& widget, const std::string& deviceId, const std::string& accountType,
                         const std::string& userId) = 0;
};

// The services that the views and the game's extensions on the templates read, one holder per
// engine run.
struct StarTournamentViewServices {
    std::shared_ptr<IStarTournamentPresents> presents;
    std::shared_ptr<economy::IInventoryManager> inventory;  // the items' icons
    std::shared_ptr<IStarTournamentUserImages> userImages;
    static StarTournamentViewServices& Current();
};

}  // namespace VantrelModules::StarTournament
