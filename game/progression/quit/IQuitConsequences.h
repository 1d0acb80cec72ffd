// The quit consequences' contract: features plug in what quitting a level costs them, and the
// level's dialogs show the first willing plugin's display in a reserved area of the view.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/fibers/Coroutine.h"

namespace OmbrelUI {
class UIElement;
}

namespace VantrelModules::PlayLevel {

// What a consequence looks like on the dialog; made by its plugin for each showing.
class IQuitConsequencesDisplay {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PlayLevel.IQuitConsequencesDisplay";
    virtual ~IQuitConsequencesDisplay() = default;
    // The display's root element; it stays alive while the display does.
    virtual OmbrelUI::UIElement* UIElement() = 0;
    // The display must outlive both coroutines (the controller holds it until Close ends).
    virtual Fibers::Coroutine Show() = 0;
    // `willKeepPlaying`: the player chose to go on rather than quit.
    virtual Fibers::Coroutine Hide(bool willKeepPlaying) = 0;
};

class IQuitConsequencesPlugin {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PlayLevel.IQuitConsequencesPlugin";
    virtual ~IQuitConsequencesPlugin() = default;
    // Quitting now would cost something this plugin tells about.
    virtual bool WillShowConsequence() = 0;
    virtual std::shared_ptr<IQuitConsequencesDisplay> CreateConsequencesDisplay() = 0;
    virtual std::string GetConsequenceInfoForAnalytics() = 0;
};

class IQuitConsequencesContainer {
public:
    virtual ~IQuitConsequencesContainer() = default;
    // Parents the display's element here, fitted to the container.
    virtual void AddConsequenceDisplay(IQuitConsequencesDisplay& display) = 0;
};

// A dialog that hosts a consequence.
class IViewWithConsequences {
public:
    virtual ~IViewWithConsequences() = default;
    // Null when the view has none set.
    virtual IQuitConsequencesContainer* ConsequencesContainer() = 0;
    virtual void HandleConsequencesShown() = 0;
    virtual void HandleConsequencesHidden() = 0;
};

// The game's side of such a dialog (hiding its level-information panel while a consequence shows).
class IViewWithConsequencesExtension {
public:
    virtual ~IViewWithConsequencesExtension() = default;
    virtual void HandleConsequencesShown() = 0;
    virtual void HandleConsequencesHidden() = 0;
};

class IQuitConsequencesController {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PlayLevel.IQuitConsequencesController";
    virtual ~IQuitConsequencesController() = default;
    // Appends; no check for duplicates. Plugins stay registered for the run.
    virtual void RegisterPlugin(std::shared_ptr<IQuitConsequencesPlugin> plugin) = 0;
    // Shows the first willing plugin's consequence on the view; nothing when none is willing.
    // The view and the controller must outlive the coroutine (the dialog's controller holds both).
    virtual Fibers::Coroutine Show(IViewWithConsequences& view) = 0;
    // Hides the shown consequence; nothing when none is shown. Same lifetimes as Show.
    virtual Fibers::Coroutine Close(IViewWithConsequences& view, bool willKeepPlaying) = 0;
    virtual bool WillAnyShow() = 0;
    // The first willing plugin's full class name (namespace and class, from the type registry),
    // or "".
    virtual std::string GetShownConsequenceTypeForAnalytics() = 0;
    // That plugin's GetConsequenceInfoForAnalytics(), or "".
    virtual std::string GetShownConsequenceInfoForAnalytics() = 0;
};

}  // namespace VantrelModules::PlayLevel
