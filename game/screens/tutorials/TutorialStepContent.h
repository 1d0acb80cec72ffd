// One step of a view tutorial on screen: the step content (a template of small element components)
// laid on an overlay view above the step's view, which is dimmed around the highlighted elements
// while its own buttons are off, and everything removed again once the step's conditions are met.
#pragma once

#include "core/fibers/Coroutine.h"
#include "core/fibers/Fiber.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/GameObject.h"
#include "game/screens/tutorials/MaskOverlay.h"
#include "game/screens/tutorials/TutorialDefinition.h"
#include "game/screens/tutorials/TutorialRegistries.h"
#include "game/screens/tutorials/TutorialViewQuery.h"
#include "ui/toolkit/views/UIView.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {
class ComponentRegistry;
}
namespace OmbrelUI {
class UIButton;
class UICamera;
}  // namespace OmbrelUI

namespace VantrelModules::ViewTutorials {

enum class HighlightShape { Square = 0, Oval = 1 };

// The element contracts of a step content's components, found by type on the content's tree.
// Data providers fill this one (the registry's providers take it by this name).
class TutorialDataProviderElement {
public:
    virtual ~TutorialDataProviderElement() = default;
    virtual std::string GetID() const = 0;
};
using ITutorialDataProviderElement = TutorialDataProviderElement;

class ITutorialSetupElement {
public:
    virtual ~ITutorialSetupElement() = default;
    // The view stays alive while the step runs; keep it by handle past this call.
    virtual void SetupElement(OmbrelUI::IUIView& stepView) = 0;
};
class ITutorialTeardownElement {
public:
    virtual ~ITutorialTeardownElement() = default;
    virtual void Teardown() = 0;
};
class ITutorialCompleteStep {
public:
    virtual ~ITutorialCompleteStep() = default;
    // Ends when the condition is met; may be terminated first. The query outlives the coroutine
    // (the controller keeps it); the component must not go while it runs (the content outlives the wait).
    virtual Fibers::Coroutine WaitForCompleteStepCondition(ITutorialViewQuery& tutorialViewQuery) = 0;
};
class ITutorialElementViewPath {
public:
    virtual ~ITutorialElementViewPath() = default;
    virtual const TutorialViewElementPath& ViewElementPath() const = 0;
};

class ITutorialStepContent {
public:
    virtual ~ITutorialStepContent() = default;
    virtual engine::GameObject* gameObject() const = 0;
    // Ends when one (Any) or all (All) of the content's conditions are met; at once without any.
    // The query and the content outlive the coroutine.
    virtual Fibers::Coroutine WaitForStepCompletion(ITutorialViewQuery& tutorialViewQuery) = 0;
    virtual void Destroy() = 0;

    // Every T on the content's root and its descendants, inactive ones included, depth first.
    template <class T>
    std::vector<T*> GetTutorialElements() const {
        engine::GameObject* root = gameObject();
        return root ? root->GetComponentsInChildren<T>(true) : std::vector<T*>{};
    }
};

// On the root of a step-content template.
class TutorialStepContent final : public engine::Behaviour, public ITutorialStepContent {
public:
    static constexpr std::string_view ClassName = "TutorialStepContent";
    enum class RequiredCompletedConditions { Any = 0, All = 1 };
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    RequiredCompletedConditions conditionType = RequiredCompletedConditions::Any;

    engine::GameObject* gameObject() const override { return engine::Behaviour::gameObject(); }
    Fibers::Coroutine WaitForStepCompletion(ITutorialViewQuery& tutorialViewQuery) override;
    void Destroy() override;
    int StepConditionsFinished() const { return stepConditionsFinished; }

protected:
    void Awake() override;

private:
    // The conditions on the root object only, as the template lists them.
    std::vector<ITutorialCompleteStep*> tutorialCompleteSteps;
    int stepConditionsFinished = 0;
};

// The view a step shows over its view: a plain view made from a description, so that the view
// manager can make its own instance of it.
class TutorialStepOverlayView final : public OmbrelUI::UIView {
public:
    static constexpr std::string_view ClassName = "TutorialStepOverlayView";
};

class ITutorialStepContentOverlay {
public:
    virtual ~ITutorialStepContentOverlay() = default;
    // The overlay view, or none when the view manager could not show one.
    virtual OmbrelUI::IUIView* CreateOverlay(OmbrelUI::IUIView& stepView, bool hasDarkOverlay) = 0;
    virtual void AddHighlight(engine::GameObject& elementToHighlight, HighlightShape shape) = 0;
    virtual void UpdateHighlight(engine::GameObject& highlightedElement) = 0;
    // The overlay must outlive the coroutine.
    virtual Fibers::Coroutine DestroyOverlay() = 0;
};

// One per module; its own mask overlay, apart from the shared one other features use.
class TutorialStepContentOverlay final : public ITutorialStepContentOverlay {
public:
    static constexpr float kDarkOverlayAlpha = 0.66f;
    // The in-memory template of the overlay view.
    static constexpr std::string_view kOverlayViewTemplate = "TutorialStepContentOverlay/StepView";

    // The query must outlive the overlay.
    explicit TutorialStepContentOverlay(ITutorialViewQuery& tutorialViewQuery) : viewQuery(tutorialViewQuery) {}
    TutorialStepContentOverlay(const TutorialStepContentOverlay&) = delete;
    TutorialStepContentOverlay& operator=(const TutorialStepContentOverlay&) = delete;

    OmbrelUI::IUIView* CreateOverlay(OmbrelUI::IUIView& stepView, bool hasDarkOverlay) override;
    void AddHighlight(engine::GameObject& elementToHighlight, HighlightShape shape) override;
    void UpdateHighlight(engine::GameObject& highlightedElement) override;
    Fibers::Coroutine DestroyOverlay() override;

    Vantrel::MaskOverlay& Overlay() { return maskOverlay; }
    std::shared_ptr<Vantrel::MaskOverlayCutout> HighlightOf(const engine::GameObject& element) const;
    OmbrelUI::IUIView* OverlayView() const;

private:
    ITutorialViewQuery& viewQuery;
    Vantrel::MaskOverlay maskOverlay;
    std::unordered_map<const engine::GameObject*, std::shared_ptr<Vantrel::MaskOverlayCutout>> highlights;
    engine::Ref<OmbrelUI::UICamera> stepViewCamera;
    bool originalBLockCameraState = false;
    engine::Ref<engine::Component> overlayViewComponent;
    OmbrelUI::IUIView* overlayView = nullptr;
};

class ITutorialStepContentLoader {
public:
    virtual ~ITutorialStepContentLoader() = default;
    // None when the template is missing (reported with its name); the view is then left as it was.
    virtual ITutorialStepContent* LoadTutorialStepContent(const std::string& tutorialStepContentName, bool hasDarkOverlay) = 0;
    // The loader must outlive the coroutine.
    virtual Fibers::Coroutine UnloadTutorialStepContent(ITutorialStepContent* tutorialStepContent) = 0;
};

class TutorialStepContentLoader final : public ITutorialStepContentLoader {
public:
    // The overlay outlives the loader (the module keeps both).
    TutorialStepContentLoader(OmbrelUI::IUIView& view, ITutorialStepContentOverlay& overlay);
    ITutorialStepContent* LoadTutorialStepContent(const std::string& tutorialStepContentName, bool hasDarkOverlay) override;
    Fibers::Coroutine UnloadTutorialStepContent(ITutorialStepContent* tutorialStepContent) override;
    // Puts the buttons it switched off back on (those still there); the unload does it too.
    void RestoreViewButtons();

private:
    engine::Ref<engine::Component> viewComponent;
    OmbrelUI::IUIView* view;
    ITutorialStepContentOverlay& overlay;
    std::vector<engine::Ref<OmbrelUI::UIButton>> previouslyEnabledViewButtons;
};

class TutorialStepContentLoaderFactory {
public:
    explicit TutorialStepContentLoaderFactory(ITutorialStepContentOverlay& overlay) : overlay(overlay) {}
    virtual ~TutorialStepContentLoaderFactory() = default;
    virtual std::unique_ptr<ITutorialStepContentLoader> CreateTutorialStepContentLoader(OmbrelUI::IUIView& view) {
        return std::make_unique<TutorialStepContentLoader>(view, overlay);
    }

private:
    ITutorialStepContentOverlay& overlay;
};

class ITutorialStepContentController {
public:
    virtual ~ITutorialStepContentController() = default;
    // Plays one step; the step is kept by the coroutine, the controller must outlive it.
    virtual Fibers::Coroutine Run(std::shared_ptr<ITutorialStep> tutorialStep) = 0;
};

// Shared by all runs of the module.
class TutorialStepContentController final : public ITutorialStepContentController {
public:
    // All three outlive the controller.
    TutorialStepContentController(ITutorialViewQuery& viewQuery, TutorialStepContentLoaderFactory& loaderFactory,
                                  ITutorialDataProviderRegistry& dataProviders)
        : viewQuery(viewQuery), loaderFactory(loaderFactory), dataProviders(dataProviders) {}
    Fibers::Coroutine Run(std::shared_ptr<ITutorialStep> tutorialStep) override;

private:
    ITutorialViewQuery& viewQuery;
    TutorialStepContentLoaderFactory& loaderFactory;
    ITutorialDataProviderRegistry& dataProviders;
};

}  // namespace VantrelModules::ViewTutorials
