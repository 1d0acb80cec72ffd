// MainMapButtonsView: the view over the main map that carries its buttons. The view itself only
// reports the back key; the buttons and their behaviour come from the game's extension on the
// same object.
#pragma once

#include "engine/scene/Event.h"
#include "ui/toolkit/views/UIView.h"

#include <string_view>

namespace engine {
class ComponentRegistry;
}

namespace VantrelModules::SagaCore {

class MainMapButtonsView : public OmbrelUI::UIView {
public:
    static constexpr std::string_view ClassName = "MainMapButtonsView";

    // Raised at most once a frame, when the back key went down and this view's layer may take it.
    engine::EventView<> DidEscape() { return didEscape; }

protected:
    void Update() override;

private:
    engine::Event<> didEscape;
};

void RegisterMainMapButtonsView(engine::ComponentRegistry& registry);

}  // namespace VantrelModules::SagaCore
