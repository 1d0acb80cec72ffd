// The view that tells the player a gate has opened, and the backdrop of the gate's victory.
#pragma once

#include "ui/toolkit/views/UIView.h"

#include <string>
#include <string_view>

namespace OmbrelUI {
class UIInstantiator;
class UILabel;
}  // namespace OmbrelUI

namespace VantrelModules::PuzzleGame::MapStreaming {

// Template fields (child paths): "OKButton" (a UI instantiator of a ButtonWithTitle), "Title",
// "Description". Its buttons send "OkClicked" (closes with 0) and "CloseClicked" (closes with 1).
class GateUnlockedView : public OmbrelUI::UIView {
public:
    static constexpr std::string_view ClassName = "GateUnlockedView";
    static constexpr int kResultOk = 0;
    static constexpr int kResultClose = 1;
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    GateUnlockedView();

    engine::Ref<OmbrelUI::UIInstantiator> OKButton;
    engine::Ref<OmbrelUI::UILabel> Title;
    engine::Ref<OmbrelUI::UILabel> Description;

    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;
    void OkClicked() { Close(std::any(kResultOk)); }
    void CloseClicked() { Close(std::any(kResultClose)); }

protected:
    void Awake() override;

private:
    std::string okPath, titlePath, descriptionPath;
};

// Shown behind the gate's victory sequence; nothing of its own.
class GateVictoryBackgroundView : public OmbrelUI::UIView {
public:
    static constexpr std::string_view ClassName = "GateVictoryBackgroundView";
};

}  // namespace VantrelModules::PuzzleGame::MapStreaming
