// The views of a purchase: the progress view that covers the screen while a purchase runs, the
// controller that shows and closes it, a short acknowledgement that closes on its own, and the
// view of a purchase that waits for approval.
#pragma once

#include "core/fibers/Coroutine.h"
#include "engine/scene/Object.h"
#include "ui/toolkit/views/UIView.h"

#include <memory>
#include <string>
#include <string_view>

namespace OmbrelUI {
class IUIViewManager;
class UILabel;
struct UIEvent;
}  // namespace OmbrelUI
namespace engine {
class ComponentRegistry;
}
namespace rewards {
class SagaRewardGrid;
}

namespace VantrelModules::InAppPurchase {

class IProgressView {
public:
    virtual ~IProgressView() = default;
    // Sets the label's text.
    virtual void Initialize(const std::string& text) = 0;
    // Closes the view with the result 0.
    virtual void Close() = 0;
    virtual OmbrelUI::UIView& View() = 0;
};

class ProgressView final : public OmbrelUI::UIView, public IProgressView {
public:
    static constexpr std::string_view ClassName = "InAppPurchase.ProgressView";
    // The view's first label.
    engine::Ref<OmbrelUI::UILabel> label;

    void Initialize(const std::string& text) override;
    // The view's closes with a result stay in reach.
    using OmbrelUI::UIView::Close;
    void Close() override { UIView::Close(std::any(0)); }
    OmbrelUI::UIView& View() override { return *this; }

protected:
    void Awake() override;
};

class IAssetModel {
public:
    virtual ~IAssetModel() = default;
    // A new instance of the progress view's template; none without the template or its view.
    virtual IProgressView* CreateProgressView() = 0;
};

// The template "InAppPurchase/ProgressView" of the game's resources.
class AssetModel final : public IAssetModel {
public:
    static constexpr std::string_view kProgressViewTemplate = "InAppPurchase/ProgressView";
    IProgressView* CreateProgressView() override;
};

class IProgressViewController {
public:
    virtual ~IProgressViewController() = default;
    virtual void ShowView() = 0;
    // Nothing when no view was shown.
    virtual void CloseView() = 0;
};

// Shows one progress view saying the translation of "Please wait..."; it closes only when told.
class ProgressViewController final : public IProgressViewController {
public:
    static constexpr std::string_view kPleaseWait = "Please wait...";
    ProgressViewController(std::shared_ptr<IAssetModel> assets, std::shared_ptr<OmbrelUI::IUIViewManager> viewManager);
    void ShowView() override;
    void CloseView() override;

private:
    std::shared_ptr<IAssetModel> assets_;
    std::shared_ptr<OmbrelUI::IUIViewManager> viewManager_;
    engine::Ref<OmbrelUI::UIView> shown_;
};

class IViewControllerFactory {
public:
    virtual ~IViewControllerFactory() = default;
    virtual std::shared_ptr<IProgressViewController> CreateProgressViewController() = 0;
};

class ViewControllerFactory final : public IViewControllerFactory {
public:
    // std::invalid_argument without the asset model or the view manager.
    ViewControllerFactory(std::shared_ptr<IAssetModel> assets, std::shared_ptr<OmbrelUI::IUIViewManager> viewManager);
    std::shared_ptr<IProgressViewController> CreateProgressViewController() override;

private:
    std::shared_ptr<IAssetModel> assets_;
    std::shared_ptr<OmbrelUI::IUIViewManager> viewManager_;
};

// Kept ready for the game, which opens it nowhere yet: once it has appeared it closes itself,
// with no result, after a short while; its button closes it earlier with 0.
class PurchaseAcknowledgementView final : public OmbrelUI::UIView {
public:
    static constexpr std::string_view ClassName = "InAppPurchase.PurchaseAcknowledgementView";
    static constexpr float kSecondsShown = 0.75f;
    void ViewDidAppear() override;
    // The button's handler.
    void CloseFromButton() { UIView::Close(std::any(0)); }

private:
    static Fibers::Coroutine CloseAfterAWhile(engine::Ref<PurchaseAcknowledgementView> view);
};

// Kept ready for the game, which opens it nowhere yet: a purchase that waits for approval (a
// parent's, say), with the rewards it will bring. Parts: "Title", "Description", "RewardGrid";
// the "CloseButton" sends kCloseMethod.
class DeferredPurchaseView final : public OmbrelUI::UIView {
public:
    static constexpr std::string_view ClassName = "InAppPurchase.DeferredPurchaseView";
    static constexpr std::string_view kTemplate = "InAppPurchase/DeferredPurchaseView";
    static constexpr const char* kCloseMethod = "CloseView";
    DeferredPurchaseView();

    void ShowView() { IsViewClosed = false; }
    // The close button's handler: closes with 0.
    void CloseView(const OmbrelUI::UIEvent& event);

    engine::Ref<OmbrelUI::UILabel> title, description;
    engine::Ref<rewards::SagaRewardGrid> rewardGrid;
    bool IsViewClosed = false;

protected:
    void Awake() override;
};

// The views' classes, for their templates.
void RegisterPurchaseViewComponents(engine::ComponentRegistry& registry);

}  // namespace VantrelModules::InAppPurchase
