// LifeBar: the lives bar inside the lives overlay: the lives counter, the picture shown while lives
// are unlimited, and which lives it counts.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "services/economy/ports/IInventoryManager.h"

#include <string>
#include <string_view>

namespace OmbrelUI {
class UILabel;
}

namespace engine {
class ComponentRegistry;
}

namespace widgets {

// Port: the least of the store's lives bar, filled out by the store and lives screens
// (game/store/lives/views/LifeWidgets.h); stand-in: this component, whose fields tests and templates set.
class LifeBar : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "LifeBar";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    engine::Ref<OmbrelUI::UILabel> lifeCounterLabel;
    engine::Ref<engine::GameObject> unlimitedLivesImage;
    // "Life" or "TournamentLife".
    economy::InventoryItem LivesType = economy::kLife;
    // Template field "unlimitedLivesImage": the image's path below the bar.
    std::string unlimitedLivesImagePath;

    // Takes what is unset from the bar's children: the first label as the counter, the image by its path.
    void ResolveParts();
};

// Port: filled by game/boot/liveevents/TournamentAdapters.h (LifeBarTournament); stand-in:
// tests/game/screens/widgets/lives/.
class ITournament {
public:
    virtual ~ITournament() = default;
    // The player's tournament lives.
    virtual int Lives() const = 0;
};

}  // namespace widgets
