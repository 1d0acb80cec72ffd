// The view manager: pools, showing on numbered layers, focus, moving and closing views, release, and the screen watch.
#include "ui/toolkit/views/UIViewManager.h"

#include "engine/device/Input.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Messages.h"
#include "engine/scene/TemplateAssets.h"
#include "runtime/util/assets/AssetPathUtility.h"
#include "services/localisation/L.h"
#include "ui/toolkit/elements/camera/UICamera.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/elements/quads/UITextureQuad.h"
#include "ui/toolkit/views/OmbrelUIDebugData.h"
#include "ui/toolkit/views/UIProjectSettings.h"
#include "ui/toolkit/views/UIView.h"
#include "ui/toolkit/views/UIViewLayer.h"
#include "ui/toolkit/views/UIViewTypeNames.h"

#include <algorithm>
#include <stdexcept>

namespace OmbrelUI {

namespace {
// Holds a handle rather than a raw pointer, so Instance() gives null once the manager object has
// been destroyed.
engine::Ref<UIViewManager>& InstanceRef() {
    static engine::Ref<UIViewManager> instance;
    return instance;
}
UIViewManager::LocalizationFunction& LocalizationRef() {
    static UIViewManager::LocalizationFunction function;
    return function;
}

// Callers pass views as const interfaces, while pools and layers work on the mutable concrete
// view; this is the one bridge between the two.
UIView* ViewOf(const IUIView* view) { return const_cast<UIView*>(engine::ObjectCast<UIView>(view)); }

// A view loaded without parameters receives a list holding one empty value, not an empty list. A
// list the caller did supply, even an empty one, is passed on as it is.
ViewParameters OrSingleNone(OptionalViewParameters parameters) {
    if (parameters) return std::move(*parameters);
    return ViewParameters{std::any{}};
}

// A 1 x 1 white texture under the toolkit's generated name.
std::shared_ptr<engine::Material> WhiteMaterial() {
    // A new texture and material are built on each call, so the fade quad and the shared backfill
    // material can be changed independently.
    auto texture = std::make_shared<engine::Texture2D>(1, 1);
    texture->SetName("[Generated] white");
    texture->filterMode = engine::FilterMode::Bilinear;
    texture->SetPixel(0, 0, engine::Color32(255, 255, 255, 255));
    auto material = std::make_shared<engine::Material>(engine::Shader::Find(UIProjectSettings::DEFAULT_SHADER));
    material->SetMainTexture(texture);
    return material;
}
}  // namespace

UIView* IViewPresenter::AsView(const IUIView& view) { return ViewOf(&view); }

// ---- ViewPool ----

UIViewManager::ViewPool::ViewPool(UIView& view, engine::Transform* poolRoot) : templateView(&view), root(poolRoot) {
    // Fills the pool up front with the number of copies the view itself asks for; with 0, the
    // first Obtain makes the copy.
    for (int i = 0; i < view.PoolingAmount(); ++i) CreateInstance();
}

// Adds one inactive copy to the available list. It adds nothing when the template is gone or the
// copy has no view component, so callers must check the list afterwards.
void UIViewManager::ViewPool::CreateInstance() {
    UIView* source = templateView.Get();
    if (!source) return;
    engine::GameObject* copy = engine::Clone(*source->gameObject(), root.Get(), false);
    UIView* view = copy ? copy->GetComponent<UIView>() : nullptr;
    if (!view) {
        if (copy) engine::Object::Destroy(copy);
        return;
    }
    // ReleaseView finds a name-keyed pool through the view's name, so the copy has to carry the
    // template's name.
    copy->SetName(source->gameObject()->name());
    copy->SetActive(false);
    copy->transform()->SetLocalPosition(engine::Vector3::zero());
    available.emplace_back(view);
}

UIView* UIViewManager::ViewPool::Obtain() {
    // Instances destroyed behind the pool's back are skipped.
    while (!available.empty() && !available.front()) available.pop_front();
    // The pool grows on demand: when the spare copies run out, one more is made. If that fails
    // too, the caller gets null.
    if (available.empty()) CreateInstance();
    if (available.empty()) return nullptr;
    UIView* view = available.front().Get();
    available.pop_front();
    // Recording the view as used is what lets Release recognise it later as one of this pool's
    // own.
    used.emplace_back(view);
    view->gameObject()->SetActive(true);
    return view;
}

bool UIViewManager::ViewPool::IsUsed(const UIView* view) const {
    return std::any_of(used.begin(), used.end(), [view](const engine::Ref<UIView>& u) { return u.Get() == view; });
}

// Returns false, changing nothing, for a view this pool did not hand out. Otherwise the view is
// told, hidden and moved back under the pool root, away from the layer that showed it.
bool UIViewManager::ViewPool::Release(UIView& view) {
    auto found = std::find_if(used.begin(), used.end(), [&view](const engine::Ref<UIView>& u) { return u.Get() == &view; });
    if (found == used.end()) return false;
    used.erase(found);
    view.ReleasedToPool();
    view.gameObject()->SetActive(false);
    view.transform()->SetParent(root.Get(), false);
    UIView* source = templateView.Get();
    // A pooling amount of 0 means copies are not kept, so the view is destroyed instead of being
    // queued. The same happens when the template no longer exists.
    if (source && source->PoolingAmount() != 0) available.emplace_back(&view);
    else engine::Object::Destroy(view.gameObject());
    return true;
}

void UIViewManager::ViewPool::DestroyAll() {
    for (auto& view : available)
        if (UIView* v = view.Get()) engine::Object::Destroy(v->gameObject());
    for (auto& view : used)
        if (UIView* v = view.Get()) engine::Object::Destroy(v->gameObject());
    available.clear();
    used.clear();
    // Without a template CreateInstance does nothing, so a pool that has been emptied cannot fill
    // itself again.
    templateView.Reset();
    root.Reset();
}

// ---- creation ----

UIViewManager::UIViewManager() = default;

// Creates the manager on an object that survives scene loads and makes it the current instance. A
// later call replaces both the instance and the localization function, but does not destroy the
// earlier manager.
UIViewManager* UIViewManager::CreateInstance(LocalizationFunction localizationFunction, bool recordDebugData, int actionQueueSize,
                                             float backQuadAlpha) {
    if (recordDebugData) OmbrelUIDebugData::Init(actionQueueSize);
    LocalizationRef() = std::move(localizationFunction);
    engine::GameObject* go = engine::Engine::Current().CreateGameObject("_ViewManager");
    auto* manager = go->AddComponent<UIViewManager>();
    InstanceRef() = manager;
    manager->BackQuadAlpha = backQuadAlpha;
    engine::Object::DontDestroyOnLoad(go);
    // The debug data may call this source after the manager is gone, so the lambda holds a weak
    // handle and then reports an empty stack.
    engine::Ref<UIViewManager> weak(manager);
    OmbrelUIDebugData::SetViewStackSource([weak] {
        UIViewManager* m = weak.Get();
        return m ? m->GetViewNameStack() : std::vector<std::string>{};
    });
    return manager;
}

UIViewManager* UIViewManager::Instance() { return InstanceRef().Get(); }

std::string UIViewManager::Localize(const std::string& key) {
    auto& function = LocalizationRef();
    // The function belongs to the manager it came with: once that manager is gone (an earlier
    // run's engine), it may reach services that run reset, so it is no longer used.
    if (function && InstanceRef().Get()) return function(key);
    // The game's texts go through L; before composition has set its runtime (tools, toolkit tests)
    // a text stands as it is.
    return VantrelModules::Localization::L::HasRuntime() ? VantrelModules::Localization::L::Get(key) : key;
}

std::shared_ptr<engine::Material> UIViewManager::BackfillMaterial() {
    // Built on first use and then shared by the backfill quads made in CreateBackfillQuad; a
    // change to it shows on all of them.
    static std::shared_ptr<engine::Material> material;
    if (!material) {
        material = WhiteMaterial();
        material->renderQueue = 0;
    }
    return material;
}

void UIViewManager::Awake() {
    const engine::ScreenState& screen = engine().screen();
    // The screen size must be set before BuildFrontFill, which scales the fade quad by it. This is
    // the full height; Update later compares against the height less the bottom zone.
    CurrentScreenWidth = static_cast<float>(screen.width);
    CurrentScreenHeight = static_cast<float>(screen.height);
    engine::GameObject* pool = engine().CreateGameObject("_ViewPool");
    pool->transform()->SetParent(transform(), false);
    poolRoot = pool->transform();
    BuildFrontFill();
}

// Builds the full-screen fade: a camera that looks at one black quad. The camera spans -1 to 1
// vertically, which the quad's corners match, so only the width needs fitting to the screen.
void UIViewManager::BuildFrontFill() {
    engine::GameObject* fade = engine().CreateGameObject("FadeObject");
    fade->transform()->SetParent(transform(), false);
    auto* camera = fade->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 1.0f;
    camera->nearClipPlane = 0.5f;
    camera->farClipPlane = 1.5f;
    // Clearing depth alone keeps the picture of the cameras below, so the fade is drawn over the
    // views instead of replacing them.
    camera->clearFlags = engine::CameraClearFlags::Depth;
    fadeObject = fade;
    fadeCamera = camera;

    engine::GameObject* quad = engine().CreateGameObject("quad");
    quad->transform()->SetParent(fade->transform(), false);
    // Distance 1 lies between the clip planes at 0.5 and 1.5; outside that range the quad would
    // not be drawn.
    quad->transform()->SetLocalPosition({0.0f, 0.0f, 1.0f});
    fadeMesh = std::make_shared<engine::Mesh>();
    fadeMesh->SetVertices({{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}});
    fadeMesh->SetColors(std::vector<engine::Color>(4, engine::Color(0, 0, 0, 1)));
    fadeMesh->SetUVs(0, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    fadeMesh->SetTriangles({0, 2, 1, 0, 3, 2}, 0);
    quad->AddComponent<engine::MeshFilter>()->SetSharedMesh(fadeMesh);
    fadeMaterial = WhiteMaterial();
    quad->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(fadeMaterial);
    fadeQuad = quad;
    FitFadeQuad();
    // The fade stays inactive until it is needed, otherwise its opaque quad would cover the screen
    // from the start.
    fade->SetActive(false);
}

void UIViewManager::FitFadeQuad() {
    engine::GameObject* quad = fadeQuad.Get();
    // The scale is the aspect ratio: 1920 by 1080 gives about 1.78. A height of 0 is skipped to
    // avoid dividing by it, leaving the previous scale.
    if (quad && CurrentScreenHeight != 0.0f) quad->transform()->SetLocalScale({CurrentScreenWidth / CurrentScreenHeight, 1.0f, 0.0f});
}

// Camera mask, camera depth and quad layer have to change together: the camera sees just this
// layer, and its depth places it among the view cameras. Callers pass a layer above the view that
// the fade should cover.
void UIViewManager::MoveFadeCamera(int layer) {
    if (engine::Camera* camera = fadeCamera.Get()) {
        camera->cullingMask = engine::LayerMask::Of(layer);
        camera->depth = static_cast<float>(layer);
    }
    if (engine::GameObject* quad = fadeQuad.Get()) quad->SetLayer(layer);
}

// ---- getting views ----

IUIView* UIViewManager::LoadFromPool(ViewPool* pool, OptionalViewParameters parameters) {
    UIView* view = pool ? pool->Obtain() : nullptr;
    if (!view) return nullptr;
    // The view takes its parameters before the event goes out, so handlers of the appear event
    // meet a view that is already set up.
    view->LoadedFromPool(OrSingleNone(std::move(parameters)));
    DispatchViewWillAppear(view);
    return view;
}

// Creates the pool on first request: if the type has none, its asset path is looked up in the
// project settings. When no pool results, LoadFromPool turns the null into a null view.
IUIView* UIViewManager::GetView(std::type_index viewType, OptionalViewParameters parameters) {
    if (!pools.count(viewType))
        if (auto settings = UIProjectSettings::Get())
            if (auto* info = settings->SettingsData().FindInfoWithType(UIViewTypeNames::FullTypeName(viewType)))
                AddViewFromResources(VantrelModules::RuntimeTools::AssetPathUtility::AssetPathToResourcePath(info->AssetPath), false);
    return LoadFromPool(GetPool(viewType), std::move(parameters));
}

IUIView* UIViewManager::GetView(const std::string& viewName, OptionalViewParameters parameters) {
    // Names are looked up among the dynamic pools alone; unlike the type overload, nothing is
    // loaded when the name is unknown.
    return LoadFromPool(GetDynamicPool(viewName), std::move(parameters));
}

UIViewManager::ViewPool* UIViewManager::GetPool(std::type_index viewType) const {
    auto found = pools.find(viewType);
    return found == pools.end() ? nullptr : found->second.get();
}

UIViewManager::ViewPool* UIViewManager::GetDynamicPool(const std::string& viewName) const {
    auto found = dynamicPools.find(viewName);
    return found == dynamicPools.end() ? nullptr : found->second.get();
}

// ---- pools ----

void UIViewManager::AddViewFromResources(const std::string& path, bool removeWhenUsed) {
    if (!engine().HasTemplate(path)) return;
    engine::GameObject* source = engine::LoadTemplateAsset(path);
    UIView* view = source ? source->GetComponent<UIView>() : nullptr;
    if (!view) return;
    // The key is the actual class of the component on the template, not its declared type or the
    // path. A second template of the same class is ignored, along with its removeWhenUsed value.
    std::type_index key(typeid(*view));
    if (pools.count(key)) return;
    auto pool = std::make_shared<ViewPool>(*view, poolRoot.Get());
    pool->deleteOnUsedOnce = removeWhenUsed;
    pools.emplace(key, std::move(pool));
}

void UIViewManager::AddNewViewToPool(UIView& viewTemplate) {
    const std::string& name = viewTemplate.gameObject()->name();
    // The first template under a name wins here; AddOrReplaceView is the call that swaps the
    // template of an existing pool.
    if (dynamicPools.count(name)) return;
    dynamicPools.emplace(name, std::make_shared<ViewPool>(viewTemplate, poolRoot.Get()));
}

void UIViewManager::AddOrReplaceView(UIView& viewTemplate) {
    auto found = dynamicPools.find(viewTemplate.gameObject()->name());
    if (found == dynamicPools.end()) AddNewViewToPool(viewTemplate);
    else found->second->SetTemplate(viewTemplate);
}

void UIViewManager::RemoveViewFromPooling(std::type_index viewType) {
    auto found = pools.find(viewType);
    if (found == pools.end()) return;
    // While a view of this type is still shown, the pool is just marked; ReleaseView destroys it
    // when its last used view comes back. With none shown it goes at once.
    if (FindView(viewType)) {
        found->second->deleteOnUsedOnce = true;
        return;
    }
    found->second->DestroyAll();
    pools.erase(found);
}

std::vector<UIView*> UIViewManager::GetViewsInDynamicPool() const {
    std::vector<UIView*> templates;
    for (auto& [name, pool] : dynamicPools)
        if (UIView* t = pool->Template()) templates.push_back(t);
    return templates;
}

void UIViewManager::DropPool(const ViewPool* pool) {
    for (auto it = pools.begin(); it != pools.end(); ++it)
        if (it->second.get() == pool) {
            pools.erase(it);
            return;
        }
}

// ---- showing ----

void UIViewManager::ShowLoadedView(const std::shared_ptr<UIViewState>& state, UIView& view) {
    // The order matters: the layer must exist before the state can track the view, and tracking
    // must be in place before ShowView, whose first step runs immediately. The push event comes
    // last, when the view is on the stack.
    UIViewLayer* layer = ObtainLayer(view);
    UIViewState::Track(state, *this, &view);
    layer->ShowView();
    onViewStackPush.Invoke(&view);
}

bool UIViewManager::ShowTypeWith(std::shared_ptr<UIViewState> state, std::type_index viewType, OptionalViewParameters parameters) {
    UIView* view = ViewOf(GetView(viewType, std::move(parameters)));
    // On failure the state is left untracked and no layer is made.
    if (!view) return false;
    ShowLoadedView(state, *view);
    return true;
}

bool UIViewManager::ShowNameWith(std::shared_ptr<UIViewState> state, const std::string& viewName, OptionalViewParameters parameters) {
    UIView* view = ViewOf(GetView(viewName, std::move(parameters)));
    if (!view) return false;
    ShowLoadedView(state, *view);
    return true;
}

// Shows a view the caller already has. Unlike LoadFromPool, which raises the appear event before a
// layer exists, this raises it after the layer has been shown.
bool UIViewManager::ShowInstanceWith(std::shared_ptr<UIViewState> state, UIView* view, OptionalViewParameters parameters) {
    if (!view) return false;
    view->LoadedFromPool(OrSingleNone(std::move(parameters)));
    ShowLoadedView(state, *view);
    DispatchViewWillAppear(view);
    return true;
}

bool UIViewManager::ShowTemplateWith(std::shared_ptr<UIViewState> state, const UIView* viewTemplate, OptionalViewParameters parameters) {
    if (!viewTemplate) return false;
    // The copy is made outside the pools, without a parent, and passed on as a plain instance. A
    // copy that turns out to have no view is destroyed, so nothing stays behind in the scene.
    engine::GameObject* copy = engine::Clone(*viewTemplate->gameObject(), nullptr, false);
    UIView* view = copy ? copy->GetComponent<UIView>() : nullptr;
    if (!view) {
        if (copy) engine::Object::Destroy(copy);
        return false;
    }
    return ShowInstanceWith(std::move(state), view, std::move(parameters));
}

UIViewLayer* UIViewManager::ObtainLayer(UIView& view) {
    OmbrelUIDebugData::LogAction("Obtain:" + view.name());
    // Taken before the new layer joins the stack, so it is the view about to be covered. TopLayer
    // skips bottom zone views, so numbering continues from the topmost ordinary view.
    UIViewLayer* top = TopLayer();
    int n;
    if (view.UseBottomViewZone()) {
        n = HIGHEST_LAYER_NUMBER;
    } else if (!top) {
        n = LOWEST_LAYER_NUMBER;
    } else {
        n = top->CameraLayer + 1;
        if (n > HIGHEST_LAYER_NUMBER) {
            // Closing views leaves gaps in the numbers. Renumbering closes them and updates top in
            // place: layers at LOWEST, LOWEST + 4 and HIGHEST become LOWEST to LOWEST + 2, and the
            // new view gets LOWEST + 3.
            SortAndUpdateCurrentLayers();
            n = top->CameraLayer + 1;
        }
    }
    engine::GameObject* go = engine().CreateGameObject("ViewLayer " + std::to_string(n));
    go->transform()->SetParent(transform(), false);
    auto* layer = go->AddComponent<UIViewLayer>();
    layer->Initialize(*this, view, n, view.BackgroundColor());
    // A bottom zone view sits beside the main views, so opening one does not take the focus from
    // the current top view.
    if (top && !top->View->IgnoreFocus() && !view.UseBottomViewZone())
        engine::BroadcastMessage(top->View->gameObject(), UIView::kViewLostFocus);
    layerStack.emplace_back(layer);
    MoveFadeCamera(n + 1);
    return layer;
}

// ---- stack queries ----

std::vector<UIViewLayer*> UIViewManager::Layers() const {
    std::vector<UIViewLayer*> layers;
    for (auto& layer : layerStack)
        if (UIViewLayer* l = layer.Get()) layers.push_back(l);
    return layers;
}

int UIViewManager::StackCount() const { return static_cast<int>(Layers().size()); }

// Index 0 is the lowest live layer. An index out of range gives null, and so does a layer whose
// view has been destroyed.
IUIView* UIViewManager::GetAtIndex(int index) const {
    auto layers = Layers();
    if (index < 0 || index >= static_cast<int>(layers.size())) return nullptr;
    return layers[static_cast<std::size_t>(index)]->View.Get();
}

int UIViewManager::GetLayerIndexFromObjectLayer(const engine::GameObject* sceneObject) const {
    // Returns -1 for a null object as well as for an object layer that no shown view uses.
    if (!sceneObject) return -1;
    auto layers = Layers();
    for (std::size_t i = 0; i < layers.size(); ++i)
        if (layers[i]->CameraLayer == sceneObject->layer()) return static_cast<int>(i);
    return -1;
}

UIViewLayer* UIViewManager::GetViewLayerWithView(const IUIView* view) const {
    const UIView* target = ViewOf(view);
    if (!target) return nullptr;
    // Read in place: views ask for their camera while they are built, and nothing here runs code
    // that could change the stack.
    for (const engine::Ref<UIViewLayer>& ref : layerStack)
        if (UIViewLayer* layer = ref.Get(); layer && layer->View.Get() == target) return layer;
    return nullptr;
}

IUIViewLayer* UIViewManager::GetViewLayer(const IUIView* view) const { return GetViewLayerWithView(view); }

int UIViewManager::IndexOfView(const IUIView* view) const {
    const UIView* target = ViewOf(view);
    auto layers = Layers();
    // The null check on the target keeps a null argument from matching a layer that has lost its
    // view.
    for (std::size_t i = 0; i < layers.size(); ++i)
        if (target && layers[i]->View.Get() == target) return static_cast<int>(i);
    return -1;
}

namespace {
struct TopOfStack {
    UIViewLayer* layer = nullptr;
    UIView* view = nullptr;
};

// Read in place: the scripted player and the flows ask for the top view every frame, and the
// view found is handed back with its layer so that it is not looked up twice.
TopOfStack FindTop(const std::vector<engine::Ref<UIViewLayer>>& stack) {
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        UIViewLayer* layer = it->Get();
        // Bottom zone views and layers without a live view are passed over, so a result with a
        // layer always has a view too. Callers rely on this when they use top->View unchecked.
        if (UIView* view = layer ? layer->View.Get() : nullptr; view && !view->UseBottomViewZone()) return {layer, view};
    }
    return {};
}
}  // namespace

UIViewLayer* UIViewManager::TopLayer() const { return FindTop(layerStack).layer; }

IUIView* UIViewManager::GetTopLayerView() const { return FindTop(layerStack).view; }

engine::Camera* UIViewManager::GetCamera() const {
    UIViewLayer* top = TopLayer();
    UICamera* camera = top ? top->GetUICamera() : nullptr;
    // Null when no ordinary view is shown or when its layer has no UI camera.
    return camera ? camera->cachedCamera() : nullptr;
}

namespace {
// The top view for which `find` gives a component, read straight off the layer stack: the
// scripted player and the flows look for views on every frame.
template <class Find>
IUIView* TopViewWhere(const std::vector<engine::Ref<UIViewLayer>>& stack, const Find& find) {
    // The unsigned index is tested before it is decremented, so a stack of 3 visits 2, 1, 0 and an
    // empty one visits nothing.
    for (std::size_t i = stack.size(); i-- > 0;) {
        if (i >= stack.size()) continue;  // a finder that closed views
        UIViewLayer* layer = stack[i].Get();
        UIView* view = layer ? layer->View.Get() : nullptr;
        if (!view) continue;
        if (engine::Component* found = find(*view->gameObject())) return engine::ObjectCast<IUIView>(found);
    }
    return nullptr;
}
}  // namespace

IUIView* UIViewManager::FindViewWhere(const std::function<engine::Component*(const engine::GameObject&)>& find) const {
    return TopViewWhere(layerStack, find);
}

// Matches the exact class: a view derived from the requested type is not found. The topmost match
// wins when several are shown.
IUIView* UIViewManager::FindView(std::type_index viewType) const {
    return TopViewWhere(layerStack, [viewType](const engine::GameObject& go) -> engine::Component* {
        for (auto& component : go.components()) {
            const engine::Component& held = *component;
            // Only a view can be the answer, and the cast is answered from its table: the type
            // names, compared character by character when they differ, are read for views alone.
            if (!held.IsDestroyed() && engine::ObjectCast<IUIView>(&held) && std::type_index(typeid(held)) == viewType)
                return component.get();
        }
        return nullptr;
    });
}

// Unlike TopLayer, this takes the last live layer whatever its kind, bottom zone views included.
UICamera* UIViewManager::FindTopMostCameraWithViews() const {
    auto layers = Layers();
    return layers.empty() ? nullptr : layers.back()->GetUICamera();
}

UICamera* UIViewManager::FindCameraFromObjectLayer(int objectLayer) const {
    for (UIViewLayer* layer : Layers())
        if (layer->CameraLayer == objectLayer) return layer->GetUICamera();
    return nullptr;
}

bool UIViewManager::AnyViewsAnimating() const {
    auto layers = Layers();
    return std::any_of(layers.begin(), layers.end(),
                       [](UIViewLayer* l) { return l->animationStateValue() != UIViewLayer::AnimationState::None; });
}

bool UIViewManager::IsEscapeKeyDownAndAvailable(int objectLayer) const {
    if (UICamera::InputDisabled() || !engine::Input::GetKeyDown(engine::KeyCode::Escape)) return false;
    // The key counts only for the object layer whose camera is also the topmost one, so a covered
    // view does not react to Escape.
    return UICamera::FindCameraForLayer(objectLayer) == FindTopMostCameraWithViews();
}

std::vector<std::string> UIViewManager::GetViewNameStack() const {
    // Read in place: the action log asks for it on every view that opens or closes.
    std::vector<std::string> names;
    for (const engine::Ref<UIViewLayer>& ref : layerStack)
        if (UIViewLayer* layer = ref.Get()) {
            UIView* view = layer->View.Get();
            // A layer that has lost its view still gets an entry, so the names line up with the
            // live layers.
            names.push_back(view ? view->name() : "null");
        }
    return names;
}

// ---- stack changes ----

void UIViewManager::SortAndUpdateCurrentLayers() {
    // Dead handles must go first, because the comparison and the renumbering below dereference
    // each entry.
    std::erase_if(layerStack, [](const engine::Ref<UIViewLayer>& l) { return !l; });
    std::stable_sort(layerStack.begin(), layerStack.end(),
                     [](const engine::Ref<UIViewLayer>& a, const engine::Ref<UIViewLayer>& b) { return a->CameraLayer < b->CameraLayer; });
    // Numbers become consecutive from LOWEST_LAYER_NUMBER: offsets 0, 2 and 5 turn into 0, 1 and
    // 2, with the order kept.
    for (std::size_t i = 0; i < layerStack.size(); ++i) layerStack[i]->ChangeLayer(LOWEST_LAYER_NUMBER + static_cast<int>(i));
}

void UIViewManager::MoveLayerToTop(UIViewLayer& layer) {
    UIView* view = layer.View.Get();
    OmbrelUIDebugData::LogAction("MoveToTop:" + (view ? view->name() : std::string("null")));
    UIViewLayer* top = TopLayer();
    // A layer that is already on top gets no second focus message and keeps its number.
    if (top == &layer) return;
    const int n = top ? top->CameraLayer + 1 : LOWEST_LAYER_NUMBER;
    if (top && !top->View->IgnoreFocus()) engine::BroadcastMessage(top->View->gameObject(), UIView::kViewLostFocus);
    if (view) engine::BroadcastMessage(view->gameObject(), UIView::kViewGotFocus);
    // The layer first takes a number above the current top; the sort then moves it to the end of
    // the stack and closes the gap it left.
    layer.ChangeLayer(n);
    SortAndUpdateCurrentLayers();
    MoveFadeCamera(n + 1);
}

void UIViewManager::MoveViewToTop(const IUIView& view) {
    if (UIViewLayer* layer = GetViewLayerWithView(&view)) MoveLayerToTop(*layer);
}

void UIViewManager::ShiftLayersToTop(int index) {
    OmbrelUIDebugData::LogAction("Shift Layers, from index " + std::to_string(index) + ".");
    auto layers = Layers();
    // Runs from the top down so that two neighbours do not share a number on the way: offsets 1,
    // 2, 3 go 3 to 4, 2 to 3, 1 to 2.
    for (int i = static_cast<int>(layers.size()) - 1; i >= index; --i)
        layers[static_cast<std::size_t>(i)]->ChangeLayer(layers[static_cast<std::size_t>(i)]->CameraLayer + 1);
}

void UIViewManager::MoveViewBelowOtherView(const IUIView& viewToMove, const IUIView& otherView) {
    const int i = IndexOfView(&otherView);
    if (i < 0) throw std::invalid_argument("Provided view was not found in layer stack.");
    UIViewLayer* moving = GetViewLayerWithView(&viewToMove);
    if (!moving) throw std::invalid_argument("View to move was not found in layer stack.");
    // The number is read before the shift frees it. With A, B, C at offsets 0, 1, 2, moving C
    // below A shifts them to 1, 2, 3, puts C at 0, and the sort leaves C, A, B at 0, 1, 2.
    const int n = Layers()[static_cast<std::size_t>(i)]->CameraLayer;
    ShiftLayersToTop(i);
    moving->ChangeLayer(n);
    SortAndUpdateCurrentLayers();
    UIViewLayer* top = TopLayer();
    // With no ordinary view on the stack the sum comes to LOWEST_LAYER_NUMBER.
    MoveFadeCamera((top ? top->CameraLayer : LOWEST_LAYER_NUMBER - 1) + 1);
}

// Closes from the top down without animations. Bottom zone views and the listed exceptions stay
// open; a layer whose view is gone is closed as well.
void UIViewManager::CloseAll(const std::vector<const IUIView*>& exceptTheseViews) {
    OmbrelUIDebugData::LogAction("CloseAll");
    auto layers = Layers();
    for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
        engine::Ref<UIViewLayer> layer(*it);
        // A hook of a view closed earlier in this walk may have closed this one already.
        if (!layer || std::none_of(layerStack.begin(), layerStack.end(), [&](const engine::Ref<UIViewLayer>& l) { return l == layer; }))
            continue;
        UIView* view = layer->View.Get();
        const bool kept =
            view && std::any_of(exceptTheseViews.begin(), exceptTheseViews.end(), [view](const IUIView* v) { return ViewOf(v) == view; });
        if (kept || (view && view->UseBottomViewZone())) continue;
        layer->CloseInstantly();
    }
}

void UIViewManager::ReleaseView(UIView& view) {
    ReleaseViewFromOverlays(view);
    DispatchViewWillRelease(&view);
    // Handlers of the release event may destroy the view, so a handle is taken to check afterwards
    // that it still exists.
    engine::Ref<UIView> alive(&view);
    // The shared pointer keeps the pool alive while DropPool removes the map's own reference to
    // it.
    std::shared_ptr<ViewPool> pool;
    if (auto found = pools.find(std::type_index(typeid(view))); found != pools.end()) pool = found->second;
    else if (auto named = dynamicPools.find(view.name()); named != dynamicPools.end()) pool = named->second;
    if (!pool || !alive) return;
    // A pool marked for one-time use is torn down after its last used view returns. For a view the
    // pool does not own, Release gives false and the pool stays.
    if (pool->Release(view) && pool->deleteOnUsedOnce && pool->UsedCount() == 0) {
        pool->DestroyAll();
        DropPool(pool.get());
    }
}

void UIViewManager::ReleaseLayer(UIViewLayer& layer) {
    UIView* view = layer.View.Get();
    OmbrelUIDebugData::LogAction("Release:" + (view ? view->name() : std::string("null")));
    if (view) ReleaseViewFromOverlays(*view);
    // The layer leaves the stack before TopLayer is asked; otherwise the closing view could be
    // picked as the one to get the focus.
    std::erase_if(layerStack, [&layer](const engine::Ref<UIViewLayer>& l) { return !l || l.Get() == &layer; });
    UIViewLayer* top = TopLayer();
    if (top && !top->View->IgnoreFocus() && !(view && view->UseBottomViewZone()))
        engine::BroadcastMessage(top->View->gameObject(), UIView::kViewGotFocus);
    // Handlers see the stack without this layer, while the layer object still exists. The view
    // passed may be null if it was destroyed earlier.
    onViewStackPop.Invoke(view);
    engine::Object::Destroy(layer.gameObject());
}

// ---- screen ----

float UIViewManager::AvailableScreenWidth() const { return static_cast<float>(engine::Screen::width()); }

// The bottom zone is taken off the height: a screen 1920 high with a zone of 200 leaves 1720 for
// the main views.
float UIViewManager::AvailableScreenHeight() const { return static_cast<float>(engine::Screen::height()) - BottomViewZoneHeight; }

void UIViewManager::SetBottomViewZoneHeight(float modifier) {
    // Changing the zone also changes AvailableScreenHeight, so the next Update notices it and
    // raises the screen change for the layers.
    BottomViewZoneHeight = modifier;
    if (engine::Camera* camera = fadeCamera.Get()) camera->SetRect(GetMainViewZoneRenderRect());
}

engine::Rect UIViewManager::GetMainViewZoneRenderRect() const {
    const float height = static_cast<float>(engine::Screen::height());
    // The bottom edge is a fraction of the screen: a zone of 200 on a height of 1000 starts the
    // rect at y 0.2. A height of 0 gives 0 instead of a division by zero.
    return engine::Rect(0.0f, height > 0.0f ? BottomViewZoneHeight / height : 0.0f, 1.0f, 1.0f);
}

void UIViewManager::Update() {
    const float width = AvailableScreenWidth();
    const float height = AvailableScreenHeight();
    if (CurrentScreenHeight != height || CurrentScreenWidth != width) {
        // The new size is stored before the event, so handlers that read it get current values and
        // the next frame does not report the same change again.
        CurrentScreenWidth = width;
        CurrentScreenHeight = height;
        FitFadeQuad();
        if (!onScreenChanged.empty()) onScreenChanged.Invoke();
        // Overlays are refitted after the event, because they take their size from other views,
        // whose layers respond to it first.
        RefitOverlays();
    }
    // Checked apart from the size, since turning a device by 180 degrees changes the orientation
    // while width and height stay the same.
    const engine::ScreenOrientation orientation = engine::Screen::orientation();
    if (CurrentScreenOrientation != orientation) {
        CurrentScreenOrientation = orientation;
        if (!onScreenOrientationChanged.empty()) onScreenOrientationChanged.Invoke();
        RefitOverlays();
    }
}

void UIViewManager::OnDestroy() {
    // Both fibers are ended with the manager, so no running sequence resumes on a destroyed
    // object.
    fiber.Terminate();
    fadeFiber.Terminate();
}

void UIViewManager::DispatchViewWillAppear(IUIView* view) {
    if (!onViewWillAppear.empty()) onViewWillAppear.Invoke(view);
}

void UIViewManager::DispatchViewWillRelease(IUIView* view) {
    if (!onViewWillRelease.empty()) onViewWillRelease.Invoke(view);
}

engine::GameObject* UIViewManager::CreateBackfillQuad() {
    engine::GameObject* go = engine().CreateGameObject("[BackFillQuad]");
    go->AddComponent<UIElement>();
    auto* quad = go->AddComponent<UITextureQuad>();
    // Starts fully transparent, so adding the quad does not darken anything until its alpha is
    // raised.
    quad->SetColor(engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
    quad->SetMaterial(BackfillMaterial());
    return go;
}

}  // namespace OmbrelUI
