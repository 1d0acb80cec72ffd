// The cheats module: the cheat switch (always off in this build), its system and builder, and a
// button that asks for a view to be shown when clicked, with the controller that shows it.
#pragma once

#include "core/bootstrap/ISystemBuilder.h"
#include "engine/scene/Event.h"
#include "engine/scene/Messages.h"
#include "game/screens/widgets/lifecycle/LifecycleBroadcasting.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class ComponentRegistry;
}
namespace OmbrelUI {
class IViewPresenter;
class UIView;
}  // namespace OmbrelUI

namespace Fablewick::ClientCheats {

class ICheatsEnabled {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.ClientCheats.ICheatsEnabled";
    virtual ~ICheatsEnabled() = default;
    virtual bool AreCheatsEnabled() const = 0;
};

class CheatsEnabled final : public ICheatsEnabled {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.ClientCheats.CheatsEnabled";
    bool AreCheatsEnabled() const override { return false; }
};

struct ClientCheatsSystem : VantrelModules::Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "Fablewick.ClientCheats.ClientCheatsSystem";
    std::shared_ptr<ICheatsEnabled> cheatsEnabled;
};

// Takes the view presenter as its composition asks, and does not use it.
class ClientCheatsSystemBuilder final : public VantrelModules::Foundation::SystemBuilderFor<ClientCheatsSystem> {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.ClientCheats.ClientCheatsSystemBuilder";
    explicit ClientCheatsSystemBuilder(std::shared_ptr<OmbrelUI::IViewPresenter> viewPresenter);
    std::shared_ptr<VantrelModules::Foundation::ISystem> Build() override;

private:
    std::shared_ptr<OmbrelUI::IViewPresenter> viewPresenter;
};

// On a button's object: its click (the receiver "ButtonClicked") raises Clicked with the template
// of `view`, or with none when that path names no view template.
class ShowViewCheatButton : public widgets::LifecycleBroadcaster, public engine::MessageReceiver {
public:
    static constexpr std::string_view ClassName = "ShowViewCheatButton";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    ShowViewCheatButton();

    // The resource path of the view template.
    std::string view;
    engine::EventView<const OmbrelUI::UIView*> Clicked() { return clicked; }
    void ButtonClicked();

private:
    engine::Event<const OmbrelUI::UIView*> clicked;
};

// Shows the clicked button's view template, without parameters, through the presenter.
class ShowViewCheatButtonController final : public widgets::ComponentLifecycleHandler<ShowViewCheatButton> {
public:
    explicit ShowViewCheatButtonController(std::shared_ptr<OmbrelUI::IViewPresenter> viewPresenter);

protected:
    void InitializeComponent(ShowViewCheatButton* component) override;
    void TeardownComponent(ShowViewCheatButton* component) override;

private:
    std::shared_ptr<OmbrelUI::IViewPresenter> viewPresenter;
    std::map<const ShowViewCheatButton*, engine::Subscription> subscriptions;
};

}  // namespace Fablewick::ClientCheats
