// The star tournament's passive screens: the start view, the ended view, the reward view with the
// game's gift by rank, and the star that flies on the map. Each takes its data through its
// initialise call and raises an event for each of its buttons; the controllers and flows decide.
//
// Template parts, when not set on the template: labels "Timer" and "Description"; objects
// "EndedDescription", "PreviousEndedDescription", "NormalStar" and "HardStar"; the resource quad
// "TrophyIcon"; buttons "CloseButton", "OkButton" and "ClaimButton", bound to the view's handlers.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/fibers/Coroutine.h"
#include "core/game/ItemAmount.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "game/screens/widgets/views/ExtensibleView.h"
#include "game/tournaments/star/views/StarTournamentViewPorts.h"
#include "ui/toolkit/views/UIView.h"

namespace engine {
class ComponentRegistry;
}
namespace OmbrelUI {
class UILabel;
class UISprite;
class UIResourceQuad;
}  // namespace OmbrelUI

namespace VantrelModules::StarTournament {

using game::ItemAmount;

// What a controller needs of any of the views: the object its timers are bound to, and closing.
class IStarTournamentView {
public:
    virtual ~IStarTournamentView() = default;
    virtual OmbrelUI::UIView& View() = 0;
};

class IStarTournamentStartView : public virtual IStarTournamentView {
public:
    virtual void SetTimerText(const std::string& text) = 0;
    virtual engine::EventView<> CloseClicked() = 0;
};

class IStarTournamentEndedView : public virtual IStarTournamentView {
public:
    // Shows the description of the instance that just ended, or of an earlier one.
    virtual void Initialize(bool currentFeature) = 0;
    virtual engine::EventView<> OkClicked() = 0;
    virtual engine::EventView<> CloseClicked() = 0;
};

class IStarTournamentRewardView : public virtual IStarTournamentView {
public:
    virtual void Initialize(int rank) = 0;
    // Presents the items, which the caller has granted; ends at once without the game's extension.
    [[nodiscard]] virtual Fibers::Coroutine AnimateRewards(std::vector<ItemAmount> rewards) = 0;
    virtual engine::EventView<> ClaimClicked() = 0;
};

class IStarTournamentStar {
public:
    virtual ~IStarTournamentStar() = default;
    virtual void Initialize(bool isHard) = 0;
};

class StarTournamentStartView : public OmbrelUI::UIView, public IStarTournamentStartView {
public:
    static constexpr std::string_view ClassName = "StarTournamentStartView";
    engine::Ref<OmbrelUI::UILabel> timerLabel;

    OmbrelUI::UIView& View() override { return *this; }
    void SetTimerText(const std::string& text) override;
    engine::EventView<> CloseClicked() override { return closeClicked; }
    void OnCloseClicked() { closeClicked.Invoke(); }

protected:
    void Awake() override;

private:
    engine::Event<> closeClicked;
};

class StarTournamentEndedView : public OmbrelUI::UIView, public IStarTournamentEndedView {
public:
    static constexpr std::string_view ClassName = "StarTournamentEndedView";
    engine::Ref<engine::GameObject> endedDescription, previousEndedDescription;

    OmbrelUI::UIView& View() override { return *this; }
    void Initialize(bool currentFeature) override;
    engine::EventView<> OkClicked() override { return okClicked; }
    engine::EventView<> CloseClicked() override { return closeClicked; }
    void OnOkClicked() { okClicked.Invoke(); }
    void OnCloseClicked() { closeClicked.Invoke(); }

protected:
    void Awake() override;

private:
    engine::Event<> okClicked, closeClicked;
};

// The game's look of the reward view.
class IStarTournamentRewardViewExtension {
public:
    virtual ~IStarTournamentRewardViewExtension() = default;
    virtual void Initialize(int rank) = 0;
    [[nodiscard]] virtual Fibers::Coroutine AnimateRewards(std::vector<ItemAmount> rewards) = 0;
};

class StarTournamentRewardView : public widgets::ExtensibleView<IStarTournamentRewardViewExtension>, public IStarTournamentRewardView {
public:
    static constexpr std::string_view ClassName = "StarTournamentRewardView";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);
    std::string rankText = "Fantastic! You achieved rank {0} in the Star Tournament!";
    engine::Ref<OmbrelUI::UILabel> descriptionLabel;

    OmbrelUI::UIView& View() override { return *this; }
    void Initialize(int rank) override;
    Fibers::Coroutine AnimateRewards(std::vector<ItemAmount> rewards) override;
    engine::EventView<> ClaimClicked() override { return claimClicked; }
    void OnClaimClicked() { claimClicked.Invoke(); }

protected:
    void Awake() override;

private:
    engine::Event<> claimClicked;
};

// The trophy of the rank and the gift of its tier: gold for the first, silver for the second,
// bronze for every other rank.
class StarTournamentRewardViewExtension : public engine::Behaviour, public IStarTournamentRewardViewExtension {
public:
    static constexpr std::string_view ClassName = "StarTournamentRewardViewExtension";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);
    engine::Ref<OmbrelUI::UIResourceQuad> trophyIcon;
    std::vector<std::string> prizeTextureNames;
    int rank = 0;

    void Initialize(int rank) override;
    Fibers::Coroutine AnimateRewards(std::vector<ItemAmount> rewards) override;
    static rewards::GiftRewardTier TierOf(int rank);

protected:
    void Awake() override;
};

class StarTournamentStar : public engine::Behaviour, public IStarTournamentStar {
public:
    static constexpr std::string_view ClassName = "StarTournamentStar";
    engine::Ref<OmbrelUI::UISprite> normalStar, hardStar;
    void Initialize(bool isHard) override;

protected:
    void Awake() override;
};

// The views, rows, widget and the game's extensions, by their class names.
void RegisterStarTournamentViews(engine::ComponentRegistry& registry);

}  // namespace VantrelModules::StarTournament
