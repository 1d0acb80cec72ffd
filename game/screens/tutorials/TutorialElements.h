// The small components a step content is made of: each does one thing against the step's view
// (cut a highlight hole, lift an element above the dark overlay, follow an element, switch buttons
// back on, scroll a list, fill keywords into a label) or decides when the step is complete.
#pragma once

#include "core/fibers/Fiber.h"
#include "engine/math/AnimationCurve.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "game/screens/tutorials/TutorialStepContent.h"
#include "game/screens/widgets/lifecycle/LifecycleBroadcasting.h"
#include "game/screens/widgets/views/ExtensibleView.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class ComponentRegistry;
}
namespace OmbrelUI {
class UIButton;
class UIElement;
class UILabel;
class UIListPanel;
}  // namespace OmbrelUI

namespace VantrelModules::ViewTutorials {

// The view's buttons whose hierarchy path holds the path's text; none for an empty path or one
// that names no child of the view.
std::vector<OmbrelUI::UIButton*> ButtonsUnderPath(const OmbrelUI::IUIView& view, const TutorialViewElementPath& path,
                                                  bool includeInactive);

class TutorialElementHighlight : public widgets::LifecycleBroadcaster, public ITutorialSetupElement, public ITutorialElementViewPath {
public:
    static constexpr std::string_view ClassName = "TutorialElementHighlight";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    TutorialViewElementPath elementPathToHighlight;
    HighlightShape highlightShape = HighlightShape::Square;
    bool freezePosition = false;

    void SetupElement(OmbrelUI::IUIView& stepView) override;
    const TutorialViewElementPath& ViewElementPath() const override { return elementPathToHighlight; }
    // Called just before the object's first frame; the overlay outlives the content.
    void HighlightElement(ITutorialStepContentOverlay& overlay);
    OmbrelUI::UIElement* FoundElement() const { return foundElementToHighlight.Get(); }

protected:
    void Update() override;

private:
    void PlaceOnElement();
    engine::Ref<OmbrelUI::UIElement> foundElementToHighlight;
    ITutorialStepContentOverlay* tutorialStepContentOverlay = nullptr;
};

// Hands every highlight the module's overlay just before its object's first frame.
class TutorialElementHighlightLifecycleHandler final : public widgets::ComponentLifecycleHandler<TutorialElementHighlight> {
public:
    // The overlay outlives the handler.
    explicit TutorialElementHighlightLifecycleHandler(ITutorialStepContentOverlay& overlay)
        : ComponentLifecycleHandler(widgets::InitializationTiming::Started), overlay(overlay) {}

protected:
    void InitializeComponent(TutorialElementHighlight* component) override { component->HighlightElement(overlay); }

private:
    ITutorialStepContentOverlay& overlay;
};

class TutorialElementLayerChanger : public widgets::LifecycleBroadcaster, public ITutorialSetupElement, public ITutorialElementViewPath {
public:
    static constexpr std::string_view ClassName = "TutorialElementLayerChanger";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    TutorialViewElementPath elementPathToChangeLayer;

    void SetupElement(OmbrelUI::IUIView& stepView) override;
    const TutorialViewElementPath& ViewElementPath() const override { return elementPathToChangeLayer; }

protected:
    // Also runs when the content is destroyed.
    void OnDisable() override;

private:
    engine::Ref<engine::GameObject> foundElementToChangeLayer;
    int originalLayer = 0;
};

class TutorialElementFollower : public engine::Behaviour, public ITutorialSetupElement, public ITutorialElementViewPath {
public:
    static constexpr std::string_view ClassName = "TutorialElementFollower";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    TutorialViewElementPath followTutorialViewElementPath;

    void SetupElement(OmbrelUI::IUIView& stepView) override;
    const TutorialViewElementPath& ViewElementPath() const override { return followTutorialViewElementPath; }

protected:
    void Update() override { Follow(); }

private:
    void Follow();
    engine::Ref<engine::GameObject> transformToFollow;
};

class TutorialElementEnableButtons : public engine::Behaviour, public ITutorialSetupElement, public ITutorialElementViewPath {
public:
    static constexpr std::string_view ClassName = "TutorialElementEnableButtons";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    TutorialViewElementPath enableButtonsViewElementPath;

    void SetupElement(OmbrelUI::IUIView& stepView) override;
    const TutorialViewElementPath& ViewElementPath() const override { return enableButtonsViewElementPath; }
};

struct TutorialScrollData {
    int indexToScroll = 0;
    float scrollDuration = 0.0f;
    float delayAfterScroll = 0.0f;
    engine::AnimationCurve animationCurve;
};

// Extension of the scroller; a data provider may fill it before set-up.
class TutorialElementScrollerExtension : public TutorialDataProviderElement {
public:
    // None: the scroller's own definitions.
    virtual std::optional<std::vector<TutorialScrollData>> GetScrollDefinition() = 0;
};

class TutorialElementScroller : public widgets::ExtensibleVisual<TutorialElementScrollerExtension>,
                                public ITutorialSetupElement,
                                public ITutorialElementViewPath {
public:
    static constexpr std::string_view ClassName = "TutorialElementScroller";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    float delayBeforeStart = 0.0f;
    std::vector<TutorialScrollData> scrollDefinitions;
    TutorialViewElementPath scrollTutorialViewElementPath;

    void SetupElement(OmbrelUI::IUIView& stepView) override;
    const TutorialViewElementPath& ViewElementPath() const override { return scrollTutorialViewElementPath; }
    bool IsScrolling() const { return !scrollFiber.IsTerminated(); }

protected:
    // The scrolling belongs to the content: it stops with it, not on a panel that may be gone.
    void OnDestroy() override { scrollFiber.Terminate(); }

private:
    // `this` outlives the coroutine: it runs on scrollFiber, a member stopped in OnDestroy.
    Fibers::Coroutine Scroll(std::vector<TutorialScrollData> definitions);
    engine::Ref<OmbrelUI::UIListPanel> listPanel;
    Fibers::Fiber scrollFiber{Fibers::FiberBucket::Update};
};

// Extension of the keyword replacer; a data provider may fill it before set-up.
class TutorialElementKeywordReplacerExtension : public TutorialDataProviderElement {
public:
    // Keyword and replacement pairs, applied in this order; none leaves the label alone.
    virtual std::optional<std::vector<std::pair<std::string, std::string>>> GetKeywordReplacements() = 0;
};

class TutorialElementKeywordReplacer : public widgets::ExtensibleVisual<TutorialElementKeywordReplacerExtension>,
                                       public ITutorialSetupElement {
public:
    static constexpr std::string_view ClassName = "TutorialElementKeywordReplacer";

    engine::Ref<OmbrelUI::UILabel> label;

    void SetupElement(OmbrelUI::IUIView& stepView) override;
    // Every "{keyword}" replaced, keyword after keyword.
    static std::string ReplaceKeywords(std::string text, const std::vector<std::pair<std::string, std::string>>& replacements);
};

class TutorialCompleteStepOnAnyPress : public engine::Behaviour, public ITutorialCompleteStep {
public:
    static constexpr std::string_view ClassName = "TutorialCompleteStepOnAnyPress";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    bool shouldIgnoreInput = true;

    Fibers::Coroutine WaitForCompleteStepCondition(ITutorialViewQuery& tutorialViewQuery) override {
        return tutorialViewQuery.WaitForAnyInput(shouldIgnoreInput);
    }
};

class TutorialCompleteOnPressAndHold : public engine::Behaviour, public ITutorialCompleteStep {
public:
    static constexpr std::string_view ClassName = "TutorialCompleteOnPressAndHold";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    float holdDuration = 1.0f;

    // UI input is off while it waits and back on however the wait ends, also when another
    // condition completes the step first.
    Fibers::Coroutine WaitForCompleteStepCondition(ITutorialViewQuery& tutorialViewQuery) override;
    float HeldFor() const { return timer; }

private:
    float timer = 0.0f;
};

class TutorialCompleteStepOnElement : public engine::Behaviour,
                                      public ITutorialCompleteStep,
                                      public ITutorialSetupElement,
                                      public ITutorialTeardownElement,
                                      public ITutorialElementViewPath {
public:
    static constexpr std::string_view ClassName = "TutorialCompleteStepOnElement";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    TutorialViewElementPath triggerStepCompleteViewElementPath;
    bool includeHiddenButtons = false;

    void SetupElement(OmbrelUI::IUIView& stepView) override;
    Fibers::Coroutine WaitForCompleteStepCondition(ITutorialViewQuery& tutorialViewQuery) override;
    void Teardown() override { clickSubscriptions = engine::Subscriptions(); }
    const TutorialViewElementPath& ViewElementPath() const override { return triggerStepCompleteViewElementPath; }
    bool ButtonClicked() const { return buttonClicked; }
    std::size_t ButtonCount() const { return uiButtons.size(); }

private:
    bool buttonClicked = false;
    std::vector<engine::Ref<OmbrelUI::UIButton>> uiButtons;
    engine::Subscriptions clickSubscriptions;
};

class TutorialCompleteStepOnTimeoutExtension {
public:
    virtual ~TutorialCompleteStepOnTimeoutExtension() = default;
    virtual float GetWaitTime() = 0;
};

class TutorialCompleteStepOnTimeout : public widgets::ExtensibleVisual<TutorialCompleteStepOnTimeoutExtension>,
                                      public ITutorialCompleteStep {
public:
    static constexpr std::string_view ClassName = "TutorialCompleteStepOnTimeout";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    float waitTime = 0.0f;

    Fibers::Coroutine WaitForCompleteStepCondition(ITutorialViewQuery& tutorialViewQuery) override;
    float WaitTime() const;
};

class TutorialCompleteStepOnBooleanExtension {
public:
    virtual ~TutorialCompleteStepOnBooleanExtension() = default;
    virtual bool GetBoolean() = 0;
};

// Completes once its extension answers true, asked once a frame; without an extension the step
// waits on, so a step that completes this way needs one beside it.
class TutorialCompleteStepOnBoolean : public widgets::ExtensibleVisual<TutorialCompleteStepOnBooleanExtension>,
                                      public ITutorialCompleteStep {
public:
    static constexpr std::string_view ClassName = "TutorialCompleteStepOnBoolean";

    bool isCompleted = false;

    Fibers::Coroutine WaitForCompleteStepCondition(ITutorialViewQuery& tutorialViewQuery) override;
};

// The step's components under their class names, for the step-content templates.
void RegisterScreenTutorialsComponents(engine::ComponentRegistry& registry);

}  // namespace VantrelModules::ViewTutorials
