// What the view tutorials ask of the view manager: view changes, whether a view is on top, the
// waits for a step's view and for any input, and the authored path of an element inside a view.
#pragma once

#include "core/fibers/Coroutine.h"
#include "core/fibers/EnumeratorResult.h"
#include "engine/scene/Event.h"
#include "ui/toolkit/views/IUIViewManager.h"

#include <memory>
#include <string>
#include <vector>

namespace OmbrelUI {
class UIButton;
class UICamera;
class UIView;
}  // namespace OmbrelUI

namespace VantrelModules::ViewTutorials {

// Views are passed as the manager passes them: they may be released at the end of the frame, so
// handlers keep no raw pointer to them.
class ITutorialViewQuery {
public:
    virtual ~ITutorialViewQuery() = default;
    // Raised after the view manager has shown a view on its new layer.
    virtual engine::EventView<OmbrelUI::IUIView*> OnViewCreated() = 0;
    // Raised after a popped view's layer has left the stack: the next view is already on top.
    virtual engine::EventView<OmbrelUI::IUIView*> OnViewDestroyed() = 0;
    // Ends once a view whose name contains `viewName` is on top and no view animates, with that
    // view in `result`; within its first frame when both hold at once. Input is off while it waits
    // for the animations, and back on however the wait ends (also when terminated).
    // Keeps the view manager alive itself.
    virtual Fibers::Coroutine WaitForStepViewToShowOnTop(std::string viewName, Fibers::EnumeratorResult<OmbrelUI::IUIView*> result) = 0;
    // Ordinal, case-sensitive substring of the topmost view's name; false without a view.
    virtual bool IsViewNameOnTop(const std::string& viewName) const = 0;
    // The manager's own instance of `viewOverlay`, shown without parameters; none when it cannot show it.
    virtual OmbrelUI::IUIView* CreateOverlayViewInstance(const OmbrelUI::UIView& viewOverlay) = 0;
    // The UI camera of the view's layer, or none.
    virtual OmbrelUI::UICamera* GetCameraForView(const OmbrelUI::IUIView& view) = 0;
    // Ends one frame after a key or touch went down (a press in the first frame counts). With
    // `ignoreInput`, UI input is off meanwhile and switched back on once however the wait ends.
    virtual Fibers::Coroutine WaitForAnyInput(bool ignoreInput) = 0;
};

class TutorialViewQuery : public ITutorialViewQuery {
public:
    // Throws std::invalid_argument for no view manager.
    explicit TutorialViewQuery(std::shared_ptr<OmbrelUI::IUIViewManager> viewManager);
    // The stack subscriptions forward to this object.
    TutorialViewQuery(const TutorialViewQuery&) = delete;
    TutorialViewQuery& operator=(const TutorialViewQuery&) = delete;

    engine::EventView<OmbrelUI::IUIView*> OnViewCreated() override { return onViewCreated; }
    engine::EventView<OmbrelUI::IUIView*> OnViewDestroyed() override { return onViewDestroyed; }
    Fibers::Coroutine WaitForStepViewToShowOnTop(std::string viewName, Fibers::EnumeratorResult<OmbrelUI::IUIView*> result) override;
    bool IsViewNameOnTop(const std::string& viewName) const override;
    OmbrelUI::IUIView* CreateOverlayViewInstance(const OmbrelUI::UIView& viewOverlay) override;
    OmbrelUI::UICamera* GetCameraForView(const OmbrelUI::IUIView& view) override;
    Fibers::Coroutine WaitForAnyInput(bool ignoreInput) override;

    // Whether a key, mouse button or touch went down in this frame.
    static bool AnyInputDownThisFrame();

private:
    std::shared_ptr<OmbrelUI::IUIViewManager> viewManager;
    engine::Event<OmbrelUI::IUIView*> onViewCreated;
    engine::Event<OmbrelUI::IUIView*> onViewDestroyed;
    engine::Subscription pushSubscription;
    engine::Subscription popSubscription;
};

// The authored path of an element below a view's root object.
struct TutorialViewElementPath {
    std::string elementPath;
    // Authoring only.
    bool isDynamicPath = false;

    // The child reached by the "/"-separated names below the view's root; none for an empty path,
    // a view without an object, or a name not found.
    engine::GameObject* FindChild(const OmbrelUI::IUIView& view) const;
    // Every button at or under the view's root whose quoted hierarchy path contains the path, in
    // hierarchy order: the named element's buttons, and any other whose path holds the same text.
    std::vector<OmbrelUI::UIButton*> FilterButtons(const OmbrelUI::IUIView& view) const;
    bool MatchesHierarchyPath(const std::string& hierarchyPath) const { return hierarchyPath.find(elementPath) != std::string::npos; }
};

}  // namespace VantrelModules::ViewTutorials
