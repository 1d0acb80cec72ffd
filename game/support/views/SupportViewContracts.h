// What every support screen shares: the contract of a screen's controller and the small alert
// view that controllers use for error texts.
#pragma once

#include "engine/scene/Event.h"

#include <string>

namespace VantrelModules::UserSupport {

// A caller creates a controller, may subscribe to ViewClosed, and calls ShowView once; a caller that
// must wait reacts to ViewClosed or polls IsShowing once per frame, whichever the controller keeps.
class IUIViewController {
public:
    virtual ~IUIViewController() = default;
    virtual engine::EventView<> ViewClosed() = 0;
    virtual void ShowView() = 0;
    virtual bool IsShowing() const = 0;
};

class IAlertView {
public:
    virtual ~IAlertView() = default;
    virtual bool IsShowing() const = 0;
    virtual engine::EventView<> Closed() = 0;
    // The message as given: callers pass texts already translated, or a request's error text.
    virtual void Show(const std::string& message) = 0;
};

}  // namespace VantrelModules::UserSupport
