// The support alert: one label and a dismiss button ("Dismiss").
#pragma once

#include "engine/scene/Object.h"
#include "game/support/views/SupportViewContracts.h"
#include "ui/toolkit/views/UIView.h"

#include <string_view>

namespace OmbrelUI {
class UILabel;
}

namespace VantrelModules::UserSupport {

class AlertView : public OmbrelUI::UIView, public IAlertView {
public:
    static constexpr std::string_view ClassName = "AlertView";

    AlertView();

    engine::Ref<OmbrelUI::UILabel> label;

    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;
    bool IsShowing() const override { return isShowing; }
    engine::EventView<> Closed() override { return closed; }
    void Show(const std::string& message) override;
    // IsShowing reads false before the view closes and before Closed runs, so a handler that asks
    // sees the alert gone.
    void Dismiss();

private:
    bool isShowing = false;
    engine::Event<> closed;
};

}  // namespace VantrelModules::UserSupport
