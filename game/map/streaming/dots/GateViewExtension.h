// The gate view's own part on this map: the button that asks friends for keys (when the account
// can log in there) and the inbox button.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentRegistry.h"

#include <memory>
#include <string>
#include <string_view>

namespace OmbrelUI {
class UIElement;
class UIInstantiator;
}  // namespace OmbrelUI

namespace widgets {
class ButtonWithBadge;
}

namespace VantrelModules::PuzzleGame::MapStreaming {

class IGateAccount;

// The extension the gate view calls once it is set up.
// Port: filled here; called by the gate view (game/map/core/SagaGateView.h).
class ISagaGateViewExtension {
public:
    virtual ~ISagaGateViewExtension() = default;
    virtual void Initialze() = 0;
    virtual bool IsAskForKeysAvailable() = 0;
};

// Template fields (child paths): "facebookButton", "facebookLoggedInPivot", "inboxButton".
class GateViewExtension : public engine::Behaviour, public ISagaGateViewExtension {
public:
    static constexpr std::string_view ClassName = "GateViewExtension";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    engine::Ref<OmbrelUI::UIInstantiator> facebookButton;
    engine::Ref<OmbrelUI::UIElement> facebookLoggedInPivot;
    engine::Ref<OmbrelUI::UIInstantiator> inboxButton;

    // The inbox button's instance; null without one.
    widgets::ButtonWithBadge* inboxButtonRef() const;
    std::shared_ptr<IGateAccount> Account() const;

    // The ask button shows when asking is available, then hides wherever the account offers
    // "apple" (that last rule decides); the logged-in pivot hides.
    void Initialze() override;
    // With "apple" offered: only when logged in to "facebook"; otherwise always.
    bool IsAskForKeysAvailable() override;

protected:
    void Awake() override;

private:
    std::string facebookPath, pivotPath, inboxPath;
};

}  // namespace VantrelModules::PuzzleGame::MapStreaming
