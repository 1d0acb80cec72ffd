// The level rush's views, from the templates under data/Templates/LevelRush/: the start view (also
// its reminder of a running rush), the ended view, the contents of a present still ahead, and the
// reward view of the module's default hand-out; and their showing for the popups and presents.
#pragma once

#include <string>
#include <string_view>

#include "core/fibers/Fiber.h"
#include "engine/scene/Object.h"
#include "game/mapevents/levelrush/popups/LevelRushPopupPorts.h"
#include "game/mapevents/levelrush/presents/MainMapPlugin.h"
#include "game/screens/widgets/views/ExtensibleView.h"
#include "ui/toolkit/views/UIView.h"

namespace engine {
class ComponentRegistry;
}
namespace OmbrelUI {
class UILabel;
}

namespace VantrelModules::PuzzleGames::LevelRush {

// Its "DismissButton" sends "Dismiss", which closes it with 0. Shown with the one parameter true,
// the description and the button's label read the reminder texts; otherwise the template's stay.
class LevelRushStartView : public OmbrelUI::UIView {
public:
    static constexpr std::string_view ClassName = "LevelRushStartView";
    static constexpr std::string_view TemplatePath = "LevelRush/LevelRushStartView";

    LevelRushStartView();
    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;
    void Dismiss() { Close(0); }

    // Left unset, found by name: "Description" and the button's "DismissButton/Label".
    engine::Ref<OmbrelUI::UILabel> descriptionLabel;
    engine::Ref<OmbrelUI::UILabel> buttonLabel;
    std::string reminderDescriptionLocalized = "The LEVEL RUSH is still active! Complete the levels to earn buzztastic rewards!";
    std::string reminderButtonText = "Continue";
};

// Its "DismissButton" sends "Dismiss", which closes it with 0.
class LevelRushEndedView : public OmbrelUI::UIView {
public:
    static constexpr std::string_view ClassName = "LevelRushEndedView";
    static constexpr std::string_view TemplatePath = "LevelRush/LevelRushEndedView";
    LevelRushEndedView();
    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;
    void Dismiss() { Close(0); }
};

// A view of one present's contents: the present and its place in the list, handed to the game's
// extension once they are known.
template <class Self, class ExtensionInterface>
class PresentContentsView : public widgets::ExtensibleView<ExtensionInterface> {
public:
    using IExtension = ExtensionInterface;
    void Initialize(Reward shown, int rewardIndex) {
        reward = std::move(shown);
        RewardIndex = rewardIndex;
        if (IExtension* extension = this->Extension()) extension->Initialize(static_cast<Self&>(*this));
    }

    Reward reward;
    int RewardIndex = -1;
};

class LevelRushPresentInfoView;

class ILevelRushPresentInfoViewExtension {
public:
    virtual ~ILevelRushPresentInfoViewExtension() = default;
    virtual void Initialize(LevelRushPresentInfoView& view) = 0;
};

// What a present still ahead holds. Its "DismissButton" sends "Dismiss", which closes it with 0.
class LevelRushPresentInfoView : public PresentContentsView<LevelRushPresentInfoView, ILevelRushPresentInfoViewExtension> {
public:
    static constexpr std::string_view ClassName = "LevelRushPresentInfoView";
    static constexpr std::string_view TemplatePath = "LevelRush/LevelRushPresentInfoView";

    LevelRushPresentInfoView();
    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;
    void Dismiss() { Close(0); }
};

class LevelRushRewardView;

class ILevelRushRewardViewExtension {
public:
    virtual ~ILevelRushRewardViewExtension() = default;
    virtual void Initialize(LevelRushRewardView& view) = 0;
    // Ends when the claimed items have been shown going to the player.
    virtual Fibers::Coroutine AnimateClaim(Reward reward) = 0;
};

// A claimed present's contents. Its "ClaimButton" sends "Claim": the extension's claim animation
// runs, then the view closes with 0; its "DismissButton" sends "Dismiss", which closes it at once.
class LevelRushRewardView : public PresentContentsView<LevelRushRewardView, ILevelRushRewardViewExtension> {
public:
    static constexpr std::string_view ClassName = "LevelRushRewardView";
    static constexpr std::string_view TemplatePath = "LevelRush/LevelRushRewardView";

    LevelRushRewardView();
    ~LevelRushRewardView() override { claimFiber.Terminate(); }
    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;
    void ViewDidDisappear() override { claimFiber.Terminate(); }
    // A second tap while the animation runs is ignored.
    void Claim();
    void Dismiss() { Close(0); }

    Fibers::Fiber claimFiber{Fibers::FiberBucket::Manual};

protected:
    void Update() override;

private:
    static Fibers::Coroutine ClaimRoutine(engine::Ref<LevelRushRewardView> self, Reward reward);
};

// The views over the run's view manager; each template joins the view pool on first use. Without
// a view manager nothing shows and the routines end at once.
class LevelRushViewsOnScreen final : public ILevelRushViews {
public:
    Fibers::Coroutine ShowStartView(bool reminder) override;
    Fibers::Coroutine ShowEndedView() override;
    Fibers::Coroutine ShowRewardView(Reward reward, int rewardIndex) override;
};

// The information view over the run's view manager; nothing without one.
class LevelRushPresentInfoViewOnScreen final : public IPresentInfo {
public:
    void ShowInfo(const Reward& reward, int rewardIndex) override;
};

void RegisterLevelRushViewComponents(engine::ComponentRegistry& registry);

}  // namespace VantrelModules::PuzzleGames::LevelRush
