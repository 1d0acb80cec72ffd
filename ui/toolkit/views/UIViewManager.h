// UIViewManager: the one view stack of the game: view pools, layers numbered from 20, focus, closing and release, and the per-frame screen check.
#pragma once

#include "core/fibers/Fiber.h"
#include "engine/device/Screen.h"
#include "engine/math/Math.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Mesh.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "ui/toolkit/views/IUIViewManager.h"

#include <array>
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

    // One view that several views show at once (a coin bar, say): it sits on the layer of its last
    // user and is released with its last user.
    class UIOverlay {
    public:
        explicit UIOverlay(UIView& overlayView);
        // None once the overlay view is gone.
        IUIView* View() const;
        UIView* OverlayView() const { return view.Get(); }
        void PushLayer(const IUIView& user);
        // Nothing when there is no user.
        void PopLayer();
        // Removes the first occurrence.
        void RemoveFromOverlayStack(const IUIView& user);
        IUIView* TopLayer() const;
        IUIView* BottomLayer() const;
        bool IsViewUsingOverlay(const IUIView& user) const;
        std::size_t UserCount() const { return layers.size(); }

    private:
        engine::Ref<UIView> view;
        // The users in the order they obtained the overlay; the last is the top.
        std::vector<engine::Ref<UIView>> layers;
    };

    UIViewManager();
    int ExecutionOrder() const override { return kExecutionOrder; }

    // Makes the manager on "_ViewManager" (surviving scene loads) and makes it the Instance.
    static UIViewManager* CreateInstance(LocalizationFunction localizationFunction, bool recordDebugData, int actionQueueSize,
                                         float backQuadAlpha);
    static UIViewManager* Instance();
    // The text through the localisation function given at creation while that manager lives, else
    // through L (the key itself while L has no runtime).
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
        return engine::ObjectCast<T>(GetView(std::type_index(typeid(T)), std::move(parameters)));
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

    // ---- Front fill ----
    // The fill's alpha. Above 0 the quad takes it and "FadeObject" shows; at 0 or below the quad
    // keeps its last colours and "FadeObject" stays active only while the stack is empty.
    float FrontFill() const { return fadeColors[0].a; }
    void SetFrontFill(float value);
    engine::Color FrontFillColor() const { return fadeColors[0]; }
    // Red, green and blue of the fill; its alpha stays.
    void SetFrontFillColor(engine::Color color);
    // A fade up runs, or a fade-and-switch has not yet given its view a layer.
    bool IsFading() const { return !fadeFiber.IsTerminated() || fadingToNewView; }
    // Waits `pauseFrames` frames, then takes the fill to `target` over `duration` seconds (the
    // default fade at 0 or less), counting at most 0.033 s a frame. UI input is off meanwhile, also
    // when the routine is terminated. Run it on a fiber of the caller's; the manager must outlive it.
    Fibers::Coroutine FadeCameraFrontFill(float target, float duration, int pauseFrames);
    // Fades the fill to 0 after one frame, on the manager's fade fiber (replacing a fade there).
    void StartFadeUp(float duration);
    // These wait a frame at a time: while the fade up runs, while a fade-and-switch has not yet
    // given its view a layer, while a switch runs. The manager must outlive them.
    Fibers::Coroutine WaitForFadeUp();
    Fibers::Coroutine WaitForFadeDown();
    Fibers::Coroutine WaitForFadeAndSwitch();

    // ---- Switching ----
    // Each runs on the manager's switch fiber, ending a switch that still runs there. A switched
    // view has no state handle and raises no OnViewStackPush. A view that cannot be had is logged
    // as an error and the fill fades back up.
    // Shows the view behind a fill the caller has already made black, without animation.
    void SwitchView(std::type_index viewType, OptionalViewParameters initialParameters = std::nullopt);
    void SwitchView(const std::string& viewName, OptionalViewParameters initialParameters = std::nullopt);
    template <class T>
    void SwitchView(OptionalViewParameters initialParameters = std::nullopt) {
        SwitchView(std::type_index(typeid(T)), std::move(initialParameters));
    }
    // Fades to black (at once on an empty stack), closes every view, shows the new one, fades up.
    void FadeAndSwitchView(std::type_index viewType, OptionalViewParameters initialParameters = std::nullopt);
    // The same without raising OnSwitchView.
    void FadeAndSwitchView(const std::string& viewName, OptionalViewParameters initialParameters = std::nullopt);
    template <class T>
    void FadeAndSwitchView(OptionalViewParameters initialParameters = std::nullopt) {
        FadeAndSwitchView(std::type_index(typeid(T)), std::move(initialParameters));
    }
    // The new view appears with its animations while the fill fades up.
    template <class T>
    void FadeAndSwitchViewWithAnimation(OptionalViewParameters initialParameters = std::nullopt) {
        FadeAndSwitchViewWithAnimation(std::type_index(typeid(T)), std::move(initialParameters));
    }
    void FadeAndSwitchViewWithAnimation(std::type_index viewType, OptionalViewParameters initialParameters = std::nullopt);
    // Fades to black, takes and loads a view of T and ends a frame later; the view gets no layer
    // and the fill stays black.
    template <class T>
    void SwitchViewWithNoFadeOut(OptionalViewParameters initialParameters = std::nullopt) {
        SwitchViewWithNoFadeOut(std::type_index(typeid(T)), std::move(initialParameters));
    }
    void SwitchViewWithNoFadeOut(std::type_index viewType, OptionalViewParameters initialParameters = std::nullopt);

    // ---- Overlays ----
    // The overlay view of that class put on `layerView`'s layer (made from its pool on first use),
    // or none when `layerView` is not shown or no such view can be had.
    IUIView* ObtainOverlay(std::type_index type, const IUIView& layerView);
    template <class T>
    T* ObtainOverlay(const IUIView& layerView) {
        return engine::ObjectCast<T>(ObtainOverlay(std::type_index(typeid(T)), layerView));
    }
    // Releases `viewToRemove` as a user (the top user when none); the last user's release
    // releases the overlay view. Nothing without such an overlay.
    void ReleaseOverlay(std::type_index type, const IUIView* viewToRemove = nullptr);
    template <class T>
    void ReleaseOverlay() {
        ReleaseOverlay(std::type_index(typeid(T)), nullptr);
    }
    IUIView* FindOverlay(std::type_index type) const;
    template <class T>
    T* FindOverlay() const {
        return engine::ObjectCast<T>(FindOverlay(std::type_index(typeid(T))));
    }
    void ReleaseViewFromOverlays(const IUIView& view);
    // Scales the overlay by the ratio of its top and bottom users' camera sizes.
    void AdjustOverlaySize(UIOverlay& overlay);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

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
    void ApplyFrontFillToQuad();
    void RefitOverlays();
    // Starts a switch on `fiber`: `take` gives the loaded view (none when it cannot), `label` names
    // it in the error.
    void StartSwitch(std::function<IUIView*()> take, std::string label, bool fadeDown, bool withAnimation);
    Fibers::Coroutine SwitchRoutine(std::function<IUIView*()> take, std::string label, bool fadeDown, bool withAnimation);
    Fibers::Coroutine FinishSwitch(UIView* view, bool withAnimation);
    Fibers::Coroutine NoFadeOutRoutine(std::type_index viewType, OptionalViewParameters parameters);
    // The class's name as the settings' view table writes it.
    static std::string ViewLabel(std::type_index viewType);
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
    std::array<engine::Color, 4> fadeColors{engine::Color(0, 0, 0, 0), engine::Color(0, 0, 0, 0), engine::Color(0, 0, 0, 0),
                                            engine::Color(0, 0, 0, 0)};
    bool fadingToNewView = false;
    std::map<std::type_index, std::shared_ptr<UIOverlay>> overlays;
    // Last, so that they go first: their routines' exit handlers touch the members above.
    Fibers::Fiber fiber{Fibers::FiberBucket::Update};
    Fibers::Fiber fadeFiber{Fibers::FiberBucket::Update};
};

}  // namespace OmbrelUI
