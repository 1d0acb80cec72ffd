// A view manager stand-in shared by the tests of the screens that ask one.
#pragma once

#include "engine/scene/Event.h"
#include "ui/toolkit/views/IUIViewManager.h"

#include <functional>
#include <memory>
#include <string>
#include <typeindex>

namespace view_fakes {

// Answers every show as shown and counts the shows, and answers `top` as the top view; the rest
// of the manager does nothing.
class CountingViewManager : public OmbrelUI::IUIViewManager {
public:
    // Rises only in ShowTemplateWith. A test reads it after driving the screen to see how often a
    // template was shown.
    int templateShows = 0;
    int instanceShows = 0;
    // Not owned: the test that sets it keeps the view alive for as long as the screen may ask for
    // the top view. Left null, it stands for a stack without a top view.
    OmbrelUI::IUIView* top = nullptr;

    // The five event accessors hand out the same private event, which nothing in this class
    // raises. A screen can subscribe through them, but its handlers are not called from here.
    engine::EventView<OmbrelUI::IUIView*> ViewWillAppear() override { return event; }
    engine::EventView<OmbrelUI::IUIView*> ViewDidDisappear() override { return event; }
    engine::EventView<OmbrelUI::IUIView*> ViewWillDisappear() override { return event; }
    engine::EventView<OmbrelUI::IUIView*> OnViewStackPop() override { return event; }
    engine::EventView<OmbrelUI::IUIView*> OnViewStackPush() override { return event; }
    bool AnyViewsAnimating() const override { return false; }
    OmbrelUI::UICamera* FindCameraFromObjectLayer(int) const override { return nullptr; }
    OmbrelUI::IUIView* GetTopLayerView() const override { return top; }
    void MoveLayerToTop(OmbrelUI::UIViewLayer&) override {}
    void MoveViewToTop(const OmbrelUI::IUIView&) override {}
    void MoveViewBelowOtherView(const OmbrelUI::IUIView&, const OmbrelUI::IUIView&) override {}
    OmbrelUI::UIViewLayer* ObtainLayer(OmbrelUI::UIView&) override { return nullptr; }

protected:
    // The state is left untouched and no view is made, so the caller is told of success while
    // there is no view behind it.
    bool ShowTemplateWith(std::shared_ptr<OmbrelUI::UIViewState>, const OmbrelUI::UIView*, OmbrelUI::OptionalViewParameters) override {
        ++templateShows;
        return true;
    }
    bool ShowInstanceWith(std::shared_ptr<OmbrelUI::UIViewState>, OmbrelUI::UIView*, OmbrelUI::OptionalViewParameters) override {
        ++instanceShows;
        return true;
    }
    // Shows by type or by name also report success but leave both counters as they are.
    bool ShowTypeWith(std::shared_ptr<OmbrelUI::UIViewState>, std::type_index, OmbrelUI::OptionalViewParameters) override { return true; }
    bool ShowNameWith(std::shared_ptr<OmbrelUI::UIViewState>, const std::string&, OmbrelUI::OptionalViewParameters) override { return true; }
    OmbrelUI::IUIView* FindViewWhere(const std::function<engine::Component*(const engine::GameObject&)>&) const override { return nullptr; }

private:
    engine::Event<OmbrelUI::IUIView*> event;
};

}  // namespace view_fakes
