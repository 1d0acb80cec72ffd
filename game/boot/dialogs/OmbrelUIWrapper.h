// The view framework's presentation services over the toolkit's view manager, and the start-up
// builder that offers the one wrapper under all three interfaces.
#pragma once

#include "core/bootstrap/ISystem.h"
#include "core/bootstrap/ISystemBuilder.h"
#include "ui/toolkit/views/IUIViewManager.h"
#include "ui/viewframework/IViewPresentation.h"

#include <memory>
#include <string_view>

namespace core::reflection {
class Registry;
}

namespace VantrelModules::ViewFrameworkForOmbrelUI {

// Only toolkit views can be shown or closed here; any other view is ignored. The toolkit has no
// did-appear notification, so ViewDidShow is raised on will-appear, right after ViewWillShow.
class OmbrelUIWrapper final : public ViewFramework::IViewPresentation,
                              public ViewFramework::IViewLayerQuery,
                              public ViewFramework::IViewPresentationEvents {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.ViewFrameworkForOmbrelUI.OmbrelUIWrapper";

    // std::invalid_argument without a view manager.
    explicit OmbrelUIWrapper(std::shared_ptr<OmbrelUI::IUIViewManager> viewManager);

    // Shown as an instance, with the empty parameter list.
    void ShowView(ViewFramework::IView& view) override;
    // Closes with the result 0; there is no instant close here, so `animate` is not read.
    void CloseAndDestroyView(ViewFramework::IView& view, bool animate) override;
    // Holds the view manager, so it may outlive the wrapper.
    Fibers::Coroutine WaitForAnimatingViews() override;

    ViewFramework::IView* TopView() const override;

    engine::EventView<ViewFramework::IView*> ViewWillShow() override { return viewWillShow_; }
    engine::EventView<ViewFramework::IView*> ViewDidShow() override { return viewDidShow_; }
    engine::EventView<ViewFramework::IView*> ViewWillHide() override { return viewWillHide_; }
    engine::EventView<ViewFramework::IView*> ViewDidHide() override { return viewDidHide_; }

private:
    std::shared_ptr<OmbrelUI::IUIViewManager> viewManager_;
    engine::Event<ViewFramework::IView*> viewWillShow_;
    engine::Event<ViewFramework::IView*> viewDidShow_;
    engine::Event<ViewFramework::IView*> viewWillHide_;
    engine::Event<ViewFramework::IView*> viewDidHide_;
    engine::Subscription didDisappear_;
    engine::Subscription willAppearShow_;
    engine::Subscription willAppearDidShow_;
    engine::Subscription willDisappear_;
};

struct ViewFrameworkForOmbrelUISystem : Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "VantrelModules.ViewFrameworkForOmbrelUI.ViewFrameworkForOmbrelUISystem";
    // All three hold the same wrapper.
    std::shared_ptr<ViewFramework::IViewPresentation> ViewPresentation;
    std::shared_ptr<ViewFramework::IViewLayerQuery> ViewLayerQuery;
    std::shared_ptr<ViewFramework::IViewPresentationEvents> ViewPresentationEvents;
};

class ViewFrameworkForOmbrelUISystemBuilder : public Foundation::SystemBuilderFor<ViewFrameworkForOmbrelUISystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.ViewFrameworkForOmbrelUI.ViewFrameworkForOmbrelUISystemBuilder";
    static void Describe(core::reflection::Registry& registry);

    explicit ViewFrameworkForOmbrelUISystemBuilder(std::shared_ptr<OmbrelUI::IUIViewManager> viewManager)
        : viewManager_(std::move(viewManager)) {}
    // std::invalid_argument without a view manager.
    std::shared_ptr<Foundation::ISystem> Build() override;

private:
    std::shared_ptr<OmbrelUI::IUIViewManager> viewManager_;
};

// The type-registry entries of the game's dialog library: the wrapper's system and builder, then the
// shared view controllers with their system and builder.
void RegisterBootDialogsTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::ViewFrameworkForOmbrelUI
