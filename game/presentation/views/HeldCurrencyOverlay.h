// The currency overlay a dialog holds while it is shown, with its coin counter's click while the
// dialog has focus: the lines every level dialog with a coin counter would repeat.
#pragma once

#include "engine/scene/Event.h"
#include "engine/scene/Object.h"

#include <functional>

namespace OmbrelUI {
class UIView;
}
namespace widgets {
class CurrencyOverlay;
}

namespace leveldialogs {

class HeldCurrencyOverlay {
public:
    // The overlay on `view`'s layer, fitted to the safe area; none without a view manager or
    // while `view` is not shown.
    void Obtain(OmbrelUI::UIView& view);
    // Stops listening and releases `view` as a user of the overlay it obtained.
    void Release(const OmbrelUI::UIView& view);
    // Calls `onClick` on each click of the coin counter, until StopListening or Release; nothing
    // without an overlay.
    void ListenToCoinButton(std::function<void()> onClick);
    void StopListening() { coinButton_.Unsubscribe(); }

    widgets::CurrencyOverlay* Get() const;

private:
    engine::Ref<widgets::CurrencyOverlay> overlay_;
    engine::Subscription coinButton_;
};

}  // namespace leveldialogs
