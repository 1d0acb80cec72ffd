// UIController: shows views for module code, relays three view events, and closes every view in
// the middle of each full-screen change.
#pragma once

#include "engine/scene/Event.h"
#include "game/screens/flows/IUIController.h"
#include "game/screens/flows/hooks/IFullScreenManager.h"
// The manager header uses the view class whole.
#include "ui/toolkit/views/UIView.h"
#include "ui/toolkit/views/UIViewManager.h"

#include <memory>

namespace screens {

// Lifetime: one per run, built at composition. The view manager must outlive it (it lives for the
// run); its MidChange registration is taken out again when it goes.
class UIController final : public IUIController {
public:
    UIController(OmbrelUI::UIViewManager& viewManager, std::shared_ptr<IFullScreenManager> fullScreenManager);
    ~UIController() override;
    UIController(const UIController&) = delete;
    UIController& operator=(const UIController&) = delete;

    using IUIController::ShowViewInstance;
    OmbrelUI::UIView* ShowViewFromTemplate(const OmbrelUI::UIView& viewTemplate) override;
    OmbrelUI::UIView* ShowViewInstance(OmbrelUI::UIView& viewInstance) override;
    engine::EventView<OmbrelUI::IUIView*> ViewCreated() override { return viewCreated_; }
    engine::EventView<OmbrelUI::IUIView*> ViewDestroyed() override { return viewDestroyed_; }
    engine::EventView<OmbrelUI::IUIView*> ViewWillDisappear() override { return viewWillDisappear_; }
    Fibers::Coroutine ShowAndWaitForViewTemplate(const OmbrelUI::UIView& viewTemplate, ViewShown viewShown,
                                                 Result result) override;
    Fibers::Coroutine ShowAndWaitForViewObject(OmbrelUI::UIView& viewInstance, ViewShown viewShown, Result result) override;
    Fibers::Coroutine FadeCameraFrontFill(float target, float duration) override;
    float FrontFill() const override { return viewManager_.FrontFill(); }
    void SetFrontFill(float value) override { viewManager_.SetFrontFill(value); }
    OmbrelUI::UICamera* GetCameraFromView(const OmbrelUI::IUIView& view) const override;
    OmbrelUI::IUIView* TopView() const override { return viewManager_.GetTopLayerView(); }
    OmbrelUI::UICamera* TopLayerCamera() const override { return viewManager_.FindTopMostCameraWithViews(); }
    bool AnyViewsAnimating() const override { return viewManager_.AnyViewsAnimating(); }

private:
    // Closes every view at once and ends without waiting.
    Fibers::Coroutine CloseAllViews(std::shared_ptr<ChangeInfo> change);
    static Fibers::Coroutine WaitAndHandOver(std::shared_ptr<OmbrelUI::UIViewState> state, Result result);

    OmbrelUI::UIViewManager& viewManager_;
    std::shared_ptr<IFullScreenManager> fullScreenManager_;
    engine::Event<OmbrelUI::IUIView*> viewCreated_;
    engine::Event<OmbrelUI::IUIView*> viewDestroyed_;
    engine::Event<OmbrelUI::IUIView*> viewWillDisappear_;
    engine::Subscriptions subscriptions_;
};

} // namespace screens
