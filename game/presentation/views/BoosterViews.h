// The three small booster dialogs: the confirmation before an owned booster is used, the notice
// that a booster is still locked, and the boosters suggested after a failed attempt.
#pragma once

#include "engine/scene/Object.h"
#include "services/economy/ports/IInventoryManager.h"
#include "ui/toolkit/views/UIView.h"

#include <string>
#include <vector>

namespace engine {
class ComponentRegistry;
}
namespace OmbrelUI {
class UILabel;
class UISprite;
}  // namespace OmbrelUI
namespace rewards {
class SagaRewardGrid;
}

namespace leveldialogs {

// Parameter [0]: the booster's id (a std::string). Its buttons call ButtonClicked with their
// payload, which is the closing result: 0 uses the booster, anything else cancels.
class BoosterConfirmUseView : public OmbrelUI::UIView {
public:
    static constexpr const char* ClassName = "BoosterConfirmUseView";
    static void Describe(engine::ComponentRegistry& registry);
    // The payloads of the template's "Buttons/Use" and "Buttons/Cancel".
    static constexpr int kUsePayload = 0, kCancelPayload = 1;

    BoosterConfirmUseView();

    engine::Ref<OmbrelUI::UILabel> text;

    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;
    void ButtonClicked(int payload) { Close(payload); }
    // "Activate {0}" with the booster's title.
    const std::string& Text() const { return text_; }

protected:
    // A template fills what it was not given by name: "Text", and the buttons "Buttons/Use" and
    // "Buttons/Cancel", bound to ButtonClicked with their payloads.
    void Awake() override;

private:
    std::string text_;
};

// Parameter [0]: the booster's icon sprite name. DismissClicked closes with 0.
class BoosterLockedView : public OmbrelUI::UIView {
public:
    static constexpr const char* ClassName = "BoosterLockedView";
    static void Describe(engine::ComponentRegistry& registry);

    engine::Ref<OmbrelUI::UISprite> boosterIcon;

    BoosterLockedView();
    // The template's "Icon" sprite and "DismissButton".
    void Awake() override;
    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;
    void DismissClicked() { Close(0); }
    const std::string& IconSpriteName() const { return iconSpriteName_; }

private:
    std::string iconSpriteName_;
};

// Parameters: [0] the level session (not read), [1] the suggested boosters (a vector of ids).
// DismissButton closes with 0; UseBoosterButton with the list itself.
class BoosterSuggestionView : public OmbrelUI::UIView {
public:
    static constexpr const char* ClassName = "BoosterSuggestionView";
    static void Describe(engine::ComponentRegistry& registry);

    engine::Ref<rewards::SagaRewardGrid> boosterGrid;

    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;
    void DismissButton() { Close(0); }
    void UseBoosterButton() { Close(boosterItems); }
    // One per suggested booster, each with amount 0, as the grid shows them.
    const std::vector<economy::ItemAmount>& GridItems() const { return gridItems_; }

private:
    std::vector<std::string> boosterItems;
    std::vector<economy::ItemAmount> gridItems_;
};

}  // namespace leveldialogs
