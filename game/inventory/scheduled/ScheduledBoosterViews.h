// The scheduled boosters' views: the toggle inside the level start view's scheduled-booster
// dialog, the instant-purchase button, the booster's information view, and the information view
// as the controls open it through the view manager. Each control finds the booster system in the
// manager repository and keeps its countdown label current with a one-second safe timer.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Messages.h"
#include "engine/scene/Object.h"
#include "game/inventory/scheduled/ScheduledBoosterControls.h"
#include "ui/toolkit/views/UIView.h"

namespace engine {
class ComponentRegistry;
class GameObject;
}  // namespace engine
namespace OmbrelUI {
class IUIViewManager;
class UILabel;
class UISprite;
}  // namespace OmbrelUI

namespace VantrelModules::ScheduledBoosters {

// Parameter [0]: the booster's type id. OK closes with 1, cancel and dismiss with 0. The template's
// "Pivot" receives the definition's information template; "Time" shows the time left.
class ScheduledBoosterInfoView : public OmbrelUI::UIView {
public:
    static constexpr const char* ClassName = "ScheduledBoosterInfoView";
    static void Describe(engine::ComponentRegistry& registry);

    ScheduledBoosterInfoView();
    void Awake() override;
    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;
    void OkButtonClicked() { Close(1); }
    void CancelClicked() { Close(0); }
    void DismissClicked() { Close(0); }
    const std::string& Type() const { return type_; }

    engine::Ref<OmbrelUI::UILabel> timeLabel;
    engine::Ref<engine::GameObject> pivot;

private:
    void RefreshTime();
    std::string type_;
};

// The information view through a view manager (the run's when none is given); with none the view
// counts as cancelled.
class InfoViewsOnManager final : public IScheduledBoosterInfoViews {
public:
    explicit InfoViewsOnManager(OmbrelUI::IUIViewManager* manager = nullptr) : manager_(manager) {}
    Fibers::Coroutine ShowInfo(std::string type, Fibers::EnumeratorResult<int> result) override;

private:
    OmbrelUI::IUIViewManager* manager_;
};

// What both controls find of their template: "Button", "Icon", "CheckMark", "Price" with its
// "Price/Label", "Free" and "Time".
struct ControlParts {
    engine::Ref<engine::GameObject> button;
    engine::Ref<OmbrelUI::UISprite> icon;
    engine::Ref<engine::GameObject> checkMark;
    engine::Ref<engine::GameObject> price;
    engine::Ref<OmbrelUI::UILabel> priceLabel;
    engine::Ref<engine::GameObject> free;
    engine::Ref<OmbrelUI::UILabel> timeLabel;
    void Find(const engine::Component& owner);
    void Show(const ScheduledBoosterDisplay& display) const;
};

// In the level start view's scheduled-booster dialog. Without the system in the repository it
// does nothing.
class ScheduledBoosterTogglePurchase : public engine::Behaviour, public engine::MessageReceiver {
public:
    static constexpr std::string_view ClassName = "ScheduledBoosterTogglePurchase";
    static void Describe(engine::ComponentRegistry& registry);

    ScheduledBoosterTogglePurchase();
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void ButtonClicked();
    // None before Start or without the system.
    ScheduledBoosterToggle* Toggle() { return toggle_.get(); }

private:
    ControlPlace Place() const;
    void Show();

    ControlParts parts_;
    std::unique_ptr<ScheduledBoosterToggle> toggle_;
    engine::Ref<OmbrelUI::UIView> parentView_;
    engine::Subscriptions subscriptions_;
};

// A button for any view that switches its place's booster on at once and closes the view; its
// template's parts are the toggle's, with an "IconPivot" for the definition's larger icon.
class ScheduledBoosterButtonInstantPurchase : public engine::Behaviour, public engine::MessageReceiver {
public:
    static constexpr std::string_view ClassName = "ScheduledBoosterButtonInstantPurchase";
    static void Describe(engine::ComponentRegistry& registry);

    ScheduledBoosterButtonInstantPurchase();
    void Start() override;
    void OnDestroy() override;
    void ButtonClicked();

    // Set in the template: 0 before, 1 during, 2 after a level.
    int location = 0;

private:
    ControlParts parts_;
    std::unique_ptr<ScheduledBoosterInstantPurchase> button_;
    engine::Ref<OmbrelUI::UIView> parentView_;
};

void RegisterScheduledBoosterComponents(engine::ComponentRegistry& registry);

}  // namespace VantrelModules::ScheduledBoosters
