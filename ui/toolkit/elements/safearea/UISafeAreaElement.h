// UISafeAreaElement: an element that places itself over the safe part of the screen inside its view.
#pragma once

#include <string_view>

#include "ui/toolkit/elements/UIElement.h"

namespace OmbrelUI {

// Its parent's layout calls SetNewSize, which ignores the size passed in and takes the safe
// rectangle, converted to view units. Outside a view the call is remembered until it is enabled
// inside one.
class UISafeAreaElement : public UIElement {
public:
    static constexpr std::string_view ClassName = "UISafeAreaElement";

    struct SizeChangeParams {
        engine::Vector2 Size;
        bool MarkForLayout = false;
    };

    engine::Rect ScreenRect;
    engine::Rect SafeAreaRect;

    // Both in screen pixels, already cut to the view's zone; nothing else happens.
    void SetScreenAndSafeAreaRects(const engine::Rect& screenRect, const engine::Rect& safeAreaRect) {
        ScreenRect = screenRect;
        SafeAreaRect = safeAreaRect;
    }
    void SetNewSize(engine::Vector2 ignored, bool markForLayout) override;
    bool HasPendingSizeChange() const { return pendingSizeChange; }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    bool pendingSizeChange = false;
    SizeChangeParams pendingSizeChangeParams;
};

}  // namespace OmbrelUI
