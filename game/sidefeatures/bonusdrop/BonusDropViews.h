// The Fortune Cat's views: the info view, which shows the progress towards the prize and, once it
// is ready, opens the machine; and the start view, which announces the feature. Both come from
// the templates under data/Templates/BonusDrop/ and read the run's manager from the repository.
#pragma once

#include "core/fibers/Coroutine.h"
#include "core/fibers/Fiber.h"
#include "core/game/ItemAmount.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/sidefeatures/bonusdrop/BonusDropManager.h"
#include "ui/toolkit/views/UIView.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class ComponentRegistry;
}
namespace OmbrelUI {
class UIFillModifier;
class UILabel;
class UISprite;
}  // namespace OmbrelUI
namespace widgets {
class DialogFrame;
}
namespace effects {
class SkeletonAnimation;
}

namespace VantrelModules::BonusDrop {

// "{0}" in a translated text, filled.
std::string FillPlaceholder(const std::string& text, const std::string& value);

// Its "MachineButton" sends "UseMachine", its "CloseButton" sends "CloseView"; the dialog's own
// close button closes it as well. Parts left unset are looked up by their names under the view.
class BonusDropInfoView : public OmbrelUI::UIView {
public:
    static constexpr std::string_view ClassName = "BonusDropInfoView";
    static constexpr std::string_view TemplatePath = "BonusDrop/BonusDropInfoView";
    static constexpr float kOpeningSeconds = 1.0f;

    BonusDropInfoView();
    ~BonusDropInfoView() override;

    engine::Ref<widgets::DialogFrame> dialog;
    engine::Ref<OmbrelUI::UILabel> collectLabel, infoLabel, prizeName, boosterName;
    engine::Ref<OmbrelUI::UIFillModifier> bar;
    engine::Ref<engine::GameObject> readyPivot, notReadyPivot, prizePivot, coinPrize, prizePanel, machine;
    engine::Ref<OmbrelUI::UISprite> boosterSprite;
    engine::Ref<effects::SkeletonAnimation> fortuneCat;
    std::vector<engine::Ref<engine::GameObject>> objectsToHideOnTap;
    Fibers::Fiber fiber{Fibers::FiberBucket::Update};

    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;
    void ViewWillAppear() override;
    void UpdateUI();
    // Claims the prize and opens the machine for it; closes with 0 when nothing was given.
    void UseMachine();
    void CloseView();
    bool Opening() const { return !fiber.IsTerminated(); }
    // The prize the machine gave, once it gave one.
    const std::optional<game::ItemAmount>& Prize() const { return prize_; }

private:
    void FillInParts();
    void HideObjectsOnTap();
    void ShowPrize(const economy::InventoryItem& item);
    // The view owns the fiber that runs it and outlives it.
    Fibers::Coroutine OpenMachine(economy::InventoryItem item);

    std::shared_ptr<BonusDropManager> manager_;
    std::optional<game::ItemAmount> prize_;
    // The machine as the template placed it: a pooled view shown again starts from it, not from
    // where the last opening left it.
    std::optional<std::pair<engine::Vector3, engine::Vector3>> machineRest_;
};

// Its "DismissButton" sends "Dismiss", which closes it with 0.
class BonusDropStartView : public OmbrelUI::UIView {
public:
    static constexpr std::string_view ClassName = "BonusDropStartView";
    static constexpr std::string_view TemplatePath = "BonusDrop/BonusDropStartView";
    BonusDropStartView();
    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;
    void Dismiss() { Close(0); }
};

// The views over the view manager of the run; each template joins the view pool on first use.
class BonusDropViewsOnScreen final : public IBonusDropViews {
public:
    Fibers::Coroutine ShowInfoView() override;
    Fibers::Coroutine ShowStartView() override;
    // Shows the info view and does not wait (the map button's tap); false when it cannot be shown.
    static bool OpenInfoView();
};

void RegisterBonusDropComponents(engine::ComponentRegistry& registry);

}  // namespace VantrelModules::BonusDrop
