// The hard levels' four views (started, reminder, completed, expired: one view class, four
// templates), what creates them, and the controller that shows one until it is dismissed.
#pragma once

#include <memory>
#include <string_view>

#include "core/fibers/Coroutine.h"
#include "engine/scene/Event.h"
#include "ui/toolkit/views/IUIViewManager.h"
#include "ui/toolkit/views/UIView.h"

namespace engine {
class ComponentRegistry;
}

namespace VantrelModules::HardLevels {

class IHardLevelsView {
public:
    virtual ~IHardLevelsView() = default;
    // (Spelled as the templates' receivers know it.)
    virtual engine::EventView<> DissmissClicked() = 0;
    virtual void CloseView() = 0;
    // The view to show; none for a view that is not a toolkit view.
    virtual OmbrelUI::UIView* AsUIView() = 0;
};

// The dismiss button ("DismissButton") sends "DismissButton" to the view; it closes with result 0.
class HardLevelsView final : public OmbrelUI::UIView, public IHardLevelsView {
public:
    static constexpr std::string_view ClassName = "HardLevelsView";
    static constexpr std::string_view FullTypeName = "VantrelModules.HardLevels.HardLevelsView";
    static void Describe(engine::ComponentRegistry& registry);

    HardLevelsView();
    void DismissButton() { dissmissClicked.Invoke(); }

    engine::EventView<> DissmissClicked() override { return dissmissClicked; }
    void CloseView() override;
    OmbrelUI::UIView* AsUIView() override { return this; }

protected:
    void Awake() override;

private:
    engine::Event<> dissmissClicked;
};

class IAssetModel {
public:
    virtual ~IAssetModel() = default;
    // A new instance of the template's view; none when the template is missing or has no view.
    virtual std::shared_ptr<IHardLevelsView> CreateHardLevelsCompletedView() = 0;
    virtual std::shared_ptr<IHardLevelsView> CreateHardLevelsExpiredView() = 0;
    virtual std::shared_ptr<IHardLevelsView> CreateHardLevelsReminderView() = 0;
    virtual std::shared_ptr<IHardLevelsView> CreateHardLevelsStartedView() = 0;
};

// From the templates "HardLevels/HardLevelsCompletedView", "…ExpiredView", "…ReminderView" and
// "…StartedView". The handle it answers reads as the view while the scene object lives.
class AssetModel final : public IAssetModel {
public:
    static constexpr std::string_view CompletedViewPath = "HardLevels/HardLevelsCompletedView";
    static constexpr std::string_view ExpiredViewPath = "HardLevels/HardLevelsExpiredView";
    static constexpr std::string_view ReminderViewPath = "HardLevels/HardLevelsReminderView";
    static constexpr std::string_view StartedViewPath = "HardLevels/HardLevelsStartedView";

    std::shared_ptr<IHardLevelsView> CreateHardLevelsCompletedView() override { return Create(CompletedViewPath); }
    std::shared_ptr<IHardLevelsView> CreateHardLevelsExpiredView() override { return Create(ExpiredViewPath); }
    std::shared_ptr<IHardLevelsView> CreateHardLevelsReminderView() override { return Create(ReminderViewPath); }
    std::shared_ptr<IHardLevelsView> CreateHardLevelsStartedView() override { return Create(StartedViewPath); }

private:
    static std::shared_ptr<IHardLevelsView> Create(std::string_view path);
};

class IHardLevelsViewController {
public:
    virtual ~IHardLevelsViewController() = default;
    // Ends once the view has been dismissed. The controller must outlive the coroutine.
    virtual Fibers::Coroutine Run() = 0;
};

class HardLevelsViewController final : public IHardLevelsViewController, public std::enable_shared_from_this<HardLevelsViewController> {
public:
    HardLevelsViewController(std::shared_ptr<IHardLevelsView> view, std::shared_ptr<OmbrelUI::IViewPresenter> viewPresenter)
        : view(std::move(view)), viewPresenter(std::move(viewPresenter)) {}
    // Keeps the controller alive while it runs. A missing view (a content error) ends at once.
    Fibers::Coroutine Run() override;

private:
    static Fibers::Coroutine RunBody(std::shared_ptr<HardLevelsViewController> self);

    std::shared_ptr<IHardLevelsView> view;
    std::shared_ptr<OmbrelUI::IViewPresenter> viewPresenter;
    bool didCloseView = false;
    engine::Subscription dismissed;
};

class IControllersFactory {
public:
    virtual ~IControllersFactory() = default;
    virtual std::shared_ptr<IHardLevelsViewController> CreateHardLevelsCompletedViewController() = 0;
    virtual std::shared_ptr<IHardLevelsViewController> CreateHardLevelsExpiredViewController() = 0;
    virtual std::shared_ptr<IHardLevelsViewController> CreateHardLevelsReminderViewController() = 0;
    virtual std::shared_ptr<IHardLevelsViewController> CreateHardLevelsStartedViewController() = 0;
};

class ControllersFactory final : public IControllersFactory {
public:
    ControllersFactory(std::shared_ptr<OmbrelUI::IViewPresenter> viewPresenter, std::shared_ptr<IAssetModel> assetModel)
        : viewPresenter(std::move(viewPresenter)), assetModel(std::move(assetModel)) {}
    std::shared_ptr<IHardLevelsViewController> CreateHardLevelsCompletedViewController() override {
        return Make(assetModel->CreateHardLevelsCompletedView());
    }
    std::shared_ptr<IHardLevelsViewController> CreateHardLevelsExpiredViewController() override {
        return Make(assetModel->CreateHardLevelsExpiredView());
    }
    std::shared_ptr<IHardLevelsViewController> CreateHardLevelsReminderViewController() override {
        return Make(assetModel->CreateHardLevelsReminderView());
    }
    std::shared_ptr<IHardLevelsViewController> CreateHardLevelsStartedViewController() override {
        return Make(assetModel->CreateHardLevelsStartedView());
    }

private:
    std::shared_ptr<IHardLevelsViewController> Make(std::shared_ptr<IHardLevelsView> view) {
        return std::make_shared<HardLevelsViewController>(std::move(view), viewPresenter);
    }

    std::shared_ptr<OmbrelUI::IViewPresenter> viewPresenter;
    std::shared_ptr<IAssetModel> assetModel;
};

}  // namespace VantrelModules::HardLevels
