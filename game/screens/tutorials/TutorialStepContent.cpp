/*
 * Plays one tutorial step from start to end. The controller's coroutine waits for the step's view,
 * then has a loader switch off that view's buttons, put up the mask and overlay view, and
 * instantiate the step content. It fills and sets up the content's elements, waits for the
 * completion conditions, runs the teardown elements and unloads in reverse. Loaders from one
 * factory share a single overlay object, which carries the mask, the cutouts and the camera's
 * saved blocking flag from creation to destruction. Views are held as a raw pointer beside a
 * component handle, and the handle is tested before the pointer is used.
 */
#include "game/screens/tutorials/TutorialStepContent.h"

#include "engine/console/Debug.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TemplateAssets.h"
#include "engine/storage/AssetJson.h"
#include "game/screens/tutorials/MaskOverlayExtensions.h"
#include "ui/toolkit/elements/camera/UICamera.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/views/UIView.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "ui/toolkit/widgets/UIButton.h"

#include <any>

namespace VantrelModules::ViewTutorials {

using OmbrelUI::IUIView;
using OmbrelUI::UICamera;

namespace {

// Views are components in this toolkit; a handle tells when one has gone.
engine::Ref<engine::Component> HandleOf(IUIView* view) { return engine::Ref<engine::Component>(dynamic_cast<engine::Component*>(view)); }

// Compares squared lengths, so the tolerance is a distance of 0.00001: an offset of 0.00002 on one
// axis gives 4e-10 and counts as a change.
bool SameWithin(engine::Vector3 a, engine::Vector3 b) {
    const engine::Vector3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z < 1e-10f;
}

}  // namespace

// ---- content ----

void TutorialStepContent::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterSetter<TutorialStepContent, int>(className, "conditionType", [](TutorialStepContent& c, int value) {
        // Only 1 selects All; 0 or any other number falls back to Any, so the enum never holds an
        // undeclared value.
        c.conditionType = value == 1 ? RequiredCompletedConditions::All : RequiredCompletedConditions::Any;
    });
}

// WaitForStepCompletion reads this list, so the component must have woken first; with an empty
// list that wait ends at once.
void TutorialStepContent::Awake() { tutorialCompleteSteps = engine::Behaviour::gameObject()->GetComponents<ITutorialCompleteStep>(); }

void TutorialStepContent::Destroy() {
    // The qualified call is needed because a plain Destroy would name this member function.
    if (engine::GameObject* root = gameObject()) engine::Object::Destroy(root);
}

Fibers::Coroutine TutorialStepContent::WaitForStepCompletion(ITutorialViewQuery& tutorialViewQuery) {
    stepConditionsFinished = 0;
    if (tutorialCompleteSteps.empty()) co_return;
    // With three conditions, All needs 3 endings and Any needs 1.
    const int required = conditionType == RequiredCompletedConditions::All ? static_cast<int>(tutorialCompleteSteps.size()) : 1;

    // One fiber per condition, advanced side by side by this coroutine; whatever has not ended
    // when the step is complete (or this wait is terminated) is terminated, so exit handlers run.
    auto waits = std::make_shared<std::vector<std::unique_ptr<Fibers::Fiber>>>();
    for (ITutorialCompleteStep* condition : tutorialCompleteSteps) {
        auto fiber = std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Manual);
        fiber->Start(condition->WaitForCompleteStepCondition(tutorialViewQuery));
        waits->push_back(std::move(fiber));
    }
    // The handler shares ownership of the fibers, so they still exist when it runs, whatever has
    // become of the coroutine's locals.
    Fibers::OnExitHandler stopWaits = [waits] {
        for (auto& fiber : *waits) fiber->Terminate();
    };
    co_yield Fibers::OnExit(std::move(stopWaits));

    std::vector<bool> ended(waits->size(), false);
    for (;;) {
        // Tested once per pass, hence >=: under Any, two conditions ending in the same pass bring
        // the count to 2. If one ends while another still runs, the loop yields one frame and
        // leaves here without stepping the other again.
        if (stepConditionsFinished >= required) break;
        bool anyRunning = false;
        for (std::size_t i = 0; i < waits->size(); ++i) {
            // An ended fiber is neither stepped nor counted a second time.
            if (ended[i]) continue;
            Fibers::Fiber& fiber = *(*waits)[i];
            fiber.Step();
            if (fiber.IsTerminated()) {
                ended[i] = true;
                ++stepConditionsFinished;
            } else {
                anyRunning = true;
            }
        }
        // When the last condition ends in this pass, the wait finishes without a further frame.
        if (!anyRunning) break;
        co_yield nullptr;
    }
}

// ---- overlay ----

IUIView* TutorialStepContentOverlay::OverlayView() const { return overlayViewComponent ? overlayView : nullptr; }

// Looks the element up by address and gives null for one that is not highlighted.
std::shared_ptr<Vantrel::MaskOverlayCutout> TutorialStepContentOverlay::HighlightOf(const engine::GameObject& element) const {
    auto found = highlights.find(&element);
    return found == highlights.end() ? nullptr : found->second;
}

// The mask goes up before the overlay view is attempted and stays if that fails, so DestroyOverlay
// is needed even after a null result. Without a camera for the step view, the camera steps are
// skipped and the rest still happens.
IUIView* TutorialStepContentOverlay::CreateOverlay(IUIView& stepView, bool hasDarkOverlay) {
    UICamera* camera = viewQuery.GetCameraForView(stepView);
    stepViewCamera = camera;
    if (camera) {
        // Read before the flag is overwritten, since DestroyOverlay writes this value back.
        originalBLockCameraState = camera->BlockOtherCameras;
        camera->BlockOtherCameras = true;
    }

    // A step cut short may have left the previous overlay; start from none.
    maskOverlay.Destroy();
    highlights.clear();
    maskOverlay.Initialize(OmbrelUI::UIViewManager::Instance());
    if (camera && camera->cachedCamera()) Vantrel::MaskOverlayExtensions::SetDepthAboveCamera(maskOverlay, *camera->cachedCamera());
    // Without the dark overlay the mask is still enabled, at alpha 0, so highlights can be added
    // either way.
    maskOverlay.SetAlpha(hasDarkOverlay ? kDarkOverlayAlpha : 0.0f);
    maskOverlay.Enable();

    // The view records its original size when it wakes, so the element has it first. The manager
    // copies views from their template, so the template object is a template asset, made afresh
    // for each step (the step views differ in size) and destroyed once shown.
    const engine::Vector2 originalSize = stepView.OriginalSize();
    // std::to_string writes six decimals, so a 100 by 50 view gives "mSize": [100.000000,
    // 50.000000].
    const std::string description = R"({"name": "StepView", "components": [{"class": "UIElement", "fields": {"mSize": [)" +
                                    std::to_string(originalSize.x) + ", " + std::to_string(originalSize.y) +
                                    R"(]}}, {"class": "TutorialStepOverlayView", "fields": {"blockOtherViews": false}}]})";
    engine::Engine::Current().RegisterTemplate(std::string(kOverlayViewTemplate), *engine::AssetValue::Parse(description));
    engine::GameObject* templateObject = engine::LoadTemplateAsset(kOverlayViewTemplate);
    auto* viewTemplate = templateObject ? templateObject->GetComponent<TutorialStepOverlayView>() : nullptr;
    IUIView* shown = nullptr;
    if (viewTemplate) {
        // The description carries the original size; this applies the step view's current one. A
        // view designed at 100 wide and now laid out at 200 gets a template 200 wide.
        if (OmbrelUI::UIElement* element = viewTemplate->GetElement()) element->SetSizeAndDoLayout(stepView.GetElementSize());
        shown = viewQuery.CreateOverlayViewInstance(*viewTemplate);
    } else {
        engine::Debug::LogError("The tutorial step's overlay view could not be made; is TutorialStepOverlayView registered?");
    }
    // The copy starts from the description; it covers the step view as it is now.
    if (shown)
        if (OmbrelUI::UIElement* element = shown->GetElement()) element->SetSizeAndDoLayout(stepView.GetElementSize());
    overlayView = shown;
    // Set together with the raw pointer: once the component is gone, OverlayView answers null
    // instead of a dangling address.
    overlayViewComponent = HandleOf(shown);
    if (shown && camera) {
        if (UICamera* overlayCamera = viewQuery.GetCameraForView(*shown)) {
            // The same position and orthographic size frame the overlay view like the step view
            // beneath it.
            overlayCamera->transform()->SetPosition(camera->transform()->position());
            engine::Camera* from = camera->cachedCamera();
            engine::Camera* to = overlayCamera->cachedCamera();
            if (from && to) to->orthographicSize = from->orthographicSize;
        }
    }
    // Has to follow CreateOverlayViewInstance, because viewTemplate is a component of this object.
    if (templateObject) engine::Object::DestroyImmediate(templateObject);
    return OverlayView();
}

// Call after CreateOverlay, which clears all highlights. The element's local scale is taken as the
// world size, so a scale of (30, 20, 1) cuts a 30 by 20 hole; the scale of its parents is not
// counted.
void TutorialStepContentOverlay::AddHighlight(engine::GameObject& elementToHighlight, HighlightShape shape) {
    std::shared_ptr<Vantrel::MaskOverlayCutout> cutout = maskOverlay.AddCutout();
    cutout->SetCamera(stepViewCamera ? stepViewCamera->cachedCamera() : nullptr);
    const engine::Vector3 scale = elementToHighlight.transform()->localScale();
    cutout->SetWorldPosition(elementToHighlight.transform()->position());
    cutout->SetWorldSize({scale.x, scale.y});
    cutout->SetOval(shape == HighlightShape::Oval);
    highlights[&elementToHighlight] = std::move(cutout);
}

void TutorialStepContentOverlay::UpdateHighlight(engine::GameObject& highlightedElement) {
    std::shared_ptr<Vantrel::MaskOverlayCutout> cutout = HighlightOf(highlightedElement);
    if (!cutout) return;
    const engine::Vector3 position = highlightedElement.transform()->position();
    const engine::Vector3 scale = highlightedElement.transform()->localScale();
    const engine::Vector2 size = cutout->WorldSize();
    // Leaves an unmoved cutout untouched. Depth plays no part in the size, so both z values are
    // set to 0.
    if (SameWithin(position, cutout->WorldPosition()) && SameWithin({scale.x, scale.y, 0.0f}, {size.x, size.y, 0.0f})) return;
    cutout->SetWorldPosition(position);
    cutout->SetWorldSize({scale.x, scale.y});
}

// The camera, mask and members are reset before the first yield, so a wait terminated half-way
// leaves only the closing view behind. A second call finds no camera or view and ends at once.
Fibers::Coroutine TutorialStepContentOverlay::DestroyOverlay() {
    if (UICamera* camera = stepViewCamera.Get()) camera->BlockOtherCameras = originalBLockCameraState;
    stepViewCamera.Reset();
    maskOverlay.Destroy();
    // The overlay dropped every cutout; the keys would only be stale addresses.
    highlights.clear();

    IUIView* view = OverlayView();
    engine::Ref<engine::Component> viewHandle = overlayViewComponent;
    overlayView = nullptr;
    overlayViewComponent.Reset();
    if (!view) co_return;

    // Shared with the callback, which therefore never writes into a coroutine frame that has gone.
    auto popped = std::make_shared<bool>(false);
    // Subscribed before Close, so a pop raised during that call is noticed too. The callback only
    // compares addresses and does not touch the view.
    engine::Subscription destroyed = viewQuery.OnViewDestroyed().Subscribe([popped, view](IUIView* gone) {
        if (gone == view) *popped = true;
    });
    view->Close(std::any(0));
    // A view destroyed without a pop is not waited for.
    while (!*popped && viewHandle) co_yield nullptr;
}

// ---- loader ----

TutorialStepContentLoader::TutorialStepContentLoader(IUIView& view, ITutorialStepContentOverlay& overlay)
    : viewComponent(HandleOf(&view)), view(&view), overlay(overlay) {}

// When the content is missing, this returns null with the overlay up and the buttons off;
// UnloadTutorialStepContent accepts that null and undoes both.
ITutorialStepContent* TutorialStepContentLoader::LoadTutorialStepContent(const std::string& tutorialStepContentName, bool hasDarkOverlay) {
    IUIView* stepView = viewComponent ? view : nullptr;
    if (!stepView) return nullptr;
    if (engine::GameObject* root = stepView->gameObject())
        for (OmbrelUI::UIButton* button : root->GetComponentsInChildren<OmbrelUI::UIButton>(true)) {
            // A button that was already off is not recorded, so restoring cannot switch it on.
            if (!button->enabled()) continue;
            previouslyEnabledViewButtons.emplace_back(button);
            button->SetEnabled(false);
        }

    IUIView* overlayView = overlay.CreateOverlay(*stepView, hasDarkOverlay);

    engine::Engine& engine = engine::Engine::Current();
    engine::GameObject* contentObject =
        engine.HasTemplate(tutorialStepContentName) ? engine.Instantiate(tutorialStepContentName) : nullptr;
    TutorialStepContent* content = contentObject ? contentObject->GetComponent<TutorialStepContent>() : nullptr;
    if (!content) {
        engine::Debug::LogError("Tutorial step content \"" + tutorialStepContentName + "\" was not found; the step is skipped");
        if (contentObject) engine::Object::DestroyImmediate(contentObject);
        return nullptr;
    }
    // GetCameraForView finds cameras by layer, so the whole content tree takes the overlay view's
    // layer to belong to the same camera.
    if (overlayView && overlayView->gameObject()) contentObject->SetLayerRecursively(overlayView->gameObject()->layer());
    return content;
}

// Clearing the list makes a second call harmless, which matters because both the unload and the
// controller's exit handler call this.
void TutorialStepContentLoader::RestoreViewButtons() {
    for (auto& button : previouslyEnabledViewButtons)
        if (OmbrelUI::UIButton* live = button.Get()) live->SetEnabled(true);
    previouslyEnabledViewButtons.clear();
}

Fibers::Coroutine TutorialStepContentLoader::UnloadTutorialStepContent(ITutorialStepContent* tutorialStepContent) {
    if (tutorialStepContent) tutorialStepContent->Destroy();
    // The buttons come back only after the overlay view has closed, so they stay off while it
    // goes.
    co_yield overlay.DestroyOverlay();
    RestoreViewButtons();
}

// ---- controller ----

Fibers::Coroutine TutorialStepContentController::Run(std::shared_ptr<ITutorialStep> tutorialStep) {
    if (!tutorialStep) co_return;
    Fibers::EnumeratorResult<IUIView*> found;
    co_yield viewQuery.WaitForStepViewToShowOnTop(tutorialStep->ViewName(), found);
    IUIView* stepView = found.value();
    if (!stepView) co_return;

    std::shared_ptr<ITutorialStepContentLoader> loader = loaderFactory.CreateTutorialStepContentLoader(*stepView);
    // A step stopped half-way still gives the view its buttons back.
    Fibers::OnExitHandler restore = [loader] {
        if (auto* own = dynamic_cast<TutorialStepContentLoader*>(loader.get())) own->RestoreViewButtons();
    };
    // Registered before the load switches any button off, so a termination at any later yield
    // restores them.
    co_yield Fibers::OnExit(std::move(restore));

    ITutorialStepContent* content = loader->LoadTutorialStepContent(tutorialStep->TutorialStepContentName(), tutorialStep->HasDarkOverlay());
    // The raw content pointer cannot tell whether the object was destroyed during the wait; this
    // handle can.
    engine::Ref<engine::GameObject> contentObject(content ? content->gameObject() : nullptr);
    if (content) {
        for (TutorialDataProviderElement* element : content->GetTutorialElements<TutorialDataProviderElement>())
            if (std::shared_ptr<ITutorialDataProvider> provider = dataProviders.GetDataProviderById(element->GetID()))
                provider->InitializeElement(*element);
        // Runs after the providers have filled their elements, so setup can rely on that data.
        for (ITutorialSetupElement* element : content->GetTutorialElements<ITutorialSetupElement>()) element->SetupElement(*stepView);
        co_yield content->WaitForStepCompletion(viewQuery);
        // Content that vanished during the wait gets no teardown and no Destroy call.
        if (!contentObject) content = nullptr;
        if (content)
            for (ITutorialTeardownElement* element : content->GetTutorialElements<ITutorialTeardownElement>()) element->Teardown();
    }
    // Also runs with null content, to remove the overlay that the load put up.
    co_yield loader->UnloadTutorialStepContent(content);
}

}  // namespace VantrelModules::ViewTutorials
