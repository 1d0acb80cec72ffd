// UIViewManager: the one view stack of the game: view pools, layers numbered from 20, focus, closing and release, and the per-frame screen check.
#pragma once

#include "engine/device/Screen.h"
#include "engine/math/Math.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Mesh.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "ui/toolkit/views/IUIViewManager.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace OmbrelUI {

class UICamera;
class UIView;
class UIViewLayer;

// Lifetime: one manager per run, a behaviour on the persistent object "_ViewManager" made by
// CreateInstance; Instance() reads as none once that object is gone (a new engine, say). Pooled
// views wait inactive under "_ViewPool"; each shown view sits on a layer object "ViewLayer {n}"
// below "_ViewManager". Main thread only; the show and close calls run synchronously, the
// animations on the layers' fibers.
class UIViewManager : public engine::Behaviour, public IUIViewManager, public IViewStack {
public:
    using LocalizationFunction = std::function<std::string(const std::string&)>;

    static constexpr int LOWEST_LAYER_NUMBER = 20;
    static constexpr int HIGHEST_LAYER_NUMBER = 30;
    static constexpr float defaultFadeDuration = 0.3f;
    // After the UI camera's input handling, so that views see this frame's size before laying out.
    static constexpr int kExecutionOrder = 60;

    // The instances of one view template. A pool that its manager drops (RemoveViewFromPooling, or
    // the release after deleteOnUsedOnce was set) destroys its instances.
    class ViewPool {
    public:
        // Makes template.poolingAmount instances at once.
        ViewPool(UIView& templateView, engine::Transform* root);
        // A waiting instance, made first when none waits; it is active when returned.
        UIView* Obtain();
        // False (and nothing happens) for a view this pool did not hand out.
        bool Release(UIView& view);
        void DestroyAll();
        UIView* Template() const { return templateView.Get(); }
        // Instances made from now on come from `view`; those made already stay.
        void SetTemplate(UIView& view) { templateView = &view; }
        int AvailableCount() const { return static_cast<int>(available.size()); }
        int UsedCount() const { return static_cast<int>(used.size()); }
        bool IsUsed(const UIView* view) const;

        bool deleteOnUsedOnce = false;

    private:
        void CreateInstance();

        engine::Ref<UIView> templateView;
        std::deque<engine::Ref<UIView>> available;
        std::vector<engine::Ref<UIView>> used;
        engine::Ref<engine::Transform> root;
    };

    UIViewManager();
    int ExecutionOrder() const override { return kExecutionOrder; }

    // Makes the manager on "_ViewManager" (surviving scene loads) and makes it the Instance.
    static UIViewManager* CreateInstance(LocalizationFunction localizationFunction, bool recordDebugData, int actionQueueSize,
                                         float backQuadAlpha);
    static UIViewManager* Instance();
    // The text through the localisation function given at creation, else through L (the key itself
    // while L has no runtime).
    static std::string Localize(const std::string& key);
    // The material every layer's backfill shares, made on first use.
    static std::shared_ptr<engine::Material> BackfillMaterial();

    // Events.
    engine::EventView<> OnScreenChanged() { return onScreenChanged; }
    engine::EventView<> OnScreenOrientationChanged() { return onScreenOrientationChanged; }
    // Called with a view loaded for a showing, and with a view about to be released.
    engine::EventView<IUIView*> OnViewWillAppear() { return onViewWillAppear; }
    engine::EventView<IUIView*> OnViewWillRelease() { return onViewWillRelease; }
    engine::EventView<> OnFadedToBlack() { return onFadedToBlack; }
    engine::EventView<> OnSwitchView() { return onSwitchView; }
    engine::EventView<IUIView*> ViewWillAppear() override { return viewWillAppear; }
    engine::EventView<IUIView*> ViewDidDisappear() override { return viewDidDisappear; }
    engine::EventView<IUIView*> ViewWillDisappear() override { return viewWillDisappear; }
    engine::EventView<IUIView*> OnViewStackPush() override { return onViewStackPush; }
    engine::EventView<IUIView*> OnViewStackPop() override { return onViewStackPop; }

    float CurrentScreenWidth = 0.0f;
    float CurrentScreenHeight = 0.0f;
    engine::ScreenOrientation CurrentScreenOrientation = engine::ScreenOrientation::Unknown;
    float BottomViewZoneHeight = 0.0f;
    float BackQuadAlpha = 0.0f;

    // Taking views from their pools and loading them, without a layer.
    IUIView* GetView(std::type_index viewType, OptionalViewParameters parameters = std::nullopt);
    IUIView* GetView(const std::string& viewName, OptionalViewParameters parameters = std::nullopt);
    template <class T>
    T* GetView(OptionalViewParameters parameters = std::nullopt) {
        return dynamic_cast<T*>(GetView(std::type_index(typeid(T)), std::move(parameters)));
    }

    // Pools.
    void AddViewFromResources(const std::string& path, bool removeWhenUsed);
    void AddNewViewToPool(UIView& viewTemplate);
    void AddOrReplaceView(UIView& viewTemplate);
    void RemoveViewFromPooling(std::type_index viewType);
    bool HasViewInStaticPool(std::type_index viewType) const { return pools.count(viewType) != 0; }
    bool HasViewInDynamicPool(const std::string& viewName) const { return dynamicPools.count(viewName) != 0; }
    bool HasDynamicView(const std::string& viewName) const { return HasViewInDynamicPool(viewName); }
    std::vector<UIView*> GetViewsInDynamicPool() const;
    // None when there is no such pool.
    ViewPool* GetPool(std::type_index viewType) const;
    ViewPool* GetDynamicPool(const std::string& viewName) const;
    engine::Transform* PoolRoot() const { return poolRoot.Get(); }

    // Stack queries.
    int StackCount() const override;
    IUIView* GetAtIndex(int index) const override;
    int GetLayerIndexFromObjectLayer(const engine::GameObject* sceneObject) const override;
    IUIViewLayer* GetViewLayer(const IUIView* view) const override;
    UIViewLayer* GetViewLayerWithView(const IUIView* view) const;
    // The last layer whose view is set and does not use the bottom zone.
    UIViewLayer* TopLayer() const;
    IUIView* GetTopLayerView() const override;
    engine::Camera* GetCamera() const;
    IUIView* FindView(std::type_index viewType) const;
    using IUIViewManager::FindView;
    UICamera* FindTopMostCameraWithViews() const;
    UICamera* FindCameraFromObjectLayer(int objectLayer) const override;
    bool AnyViewsAnimating() const override;
    // Whether the back key was pressed this frame and the object layer belongs to the top-most view.
    bool IsEscapeKeyDownAndAvailable(int objectLayer) const;
    std::vector<std::string> GetViewNameStack() const;
    // The shown layers, bottom first.
    std::vector<UIViewLayer*> Layers() const;

    // Stack changes.
    UIViewLayer* ObtainLayer(UIView& view) override;
    void MoveLayerToTop(UIViewLayer& layer) override;
    // Nothing for a view that is not shown.
    void MoveViewToTop(const IUIView& view) override;
    void MoveViewBelowOtherView(const IUIView& viewToMove, const IUIView& otherView) override;
    // Closes every view at once except those listed and bottom-zone views.
    void CloseAll(const std::vector<const IUIView*>& exceptTheseViews = {});
    void ReleaseView(UIView& view);
    void ReleaseLayer(UIViewLayer& layer);
    void SortAndUpdateCurrentLayers();

    // Screen.
    float AvailableScreenWidth() const;
    float AvailableScreenHeight() const;
    // Height over width.
    float CurrentAspectRatio() const { return CurrentScreenWidth == 0.0f ? 0.0f : CurrentScreenHeight / CurrentScreenWidth; }
    void SetBottomViewZoneHeight(float modifier);
    engine::Rect GetMainViewZoneRenderRect() const;

    void InvokeViewWillAppear(IUIView* view) { viewWillAppear.Invoke(view); }
    void InvokeViewWillDisappear(IUIView* view) { viewWillDisappear.Invoke(view); }
    void InvokeViewDidDisappear(IUIView* view) { viewDidDisappear.Invoke(view); }
    void DispatchViewWillAppear(IUIView* view);
    void DispatchViewWillRelease(IUIView* view);

    // "[BackFillQuad]": an element with a clear quad of the shared backfill material.
    engine::GameObject* CreateBackfillQuad();

    // The full-screen front fill's objects: "FadeObject" with its camera, and its "quad".
    engine::GameObject* FadeObject() const { return fadeObject.Get(); }
    engine::Camera* FadeCamera() const { return fadeCamera.Get(); }
    engine::GameObject* FadeQuad() const { return fadeQuad.Get(); }

protected:
    void Awake() override;
    void Update() override;

    bool ShowTypeWith(std::shared_ptr<UIViewState> state, std::type_index viewType, OptionalViewParameters parameters) override;
    bool ShowNameWith(std::shared_ptr<UIViewState> state, const std::string& viewName, OptionalViewParameters parameters) override;
    bool ShowTemplateWith(std::shared_ptr<UIViewState> state, const UIView* viewTemplate, OptionalViewParameters parameters) override;
    bool ShowInstanceWith(std::shared_ptr<UIViewState> state, UIView* view, OptionalViewParameters parameters) override;
    IUIView* FindViewWhere(const std::function<engine::Component*(const engine::GameObject&)>& find) const override;

private:
    IUIView* LoadFromPool(ViewPool* pool, OptionalViewParameters parameters);
    // Layer, handle and the start of the appear, for a loaded view.
    void ShowLoadedView(const std::shared_ptr<UIViewState>& state, UIView& view);
    void BuildFrontFill();
    void FitFadeQuad();
    void MoveFadeCamera(int layer);
    void ShiftLayersToTop(int index);
    void DropPool(const ViewPool* pool);
    int IndexOfView(const IUIView* view) const;

    engine::Event<> onScreenChanged;
    engine::Event<> onScreenOrientationChanged;
    engine::Event<IUIView*> onViewWillAppear;
    engine::Event<IUIView*> onViewWillRelease;
    engine::Event<> onFadedToBlack;
    engine::Event<> onSwitchView;
    engine::Event<IUIView*> viewWillAppear;
    engine::Event<IUIView*> viewDidDisappear;
    engine::Event<IUIView*> viewWillDisappear;
    engine::Event<IUIView*> onViewStackPush;
    engine::Event<IUIView*> onViewStackPop;

    std::vector<engine::Ref<UIViewLayer>> layerStack;
    engine::Ref<engine::Transform> poolRoot;
    std::map<std::type_index, std::shared_ptr<ViewPool>> pools;
    std::map<std::string, std::shared_ptr<ViewPool>> dynamicPools;

    engine::Ref<engine::GameObject> fadeObject;
    engine::Ref<engine::Camera> fadeCamera;
    engine::Ref<engine::GameObject> fadeQuad;
    std::shared_ptr<engine::Material> fadeMaterial;
    std::shared_ptr<engine::Mesh> fadeMesh;
};

}  // namespace OmbrelUI
