// SideButtonsArea: the main map's two columns of feature buttons. Buttons of a side stack from the
// top edge down; only those whose checker says so are shown, re-checked once per second; a button
// slides in from two widths beyond its edge and out again, and the column closes the gap it leaves.
#pragma once

#include "core/fibers/Fiber.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Math.h"
#include "engine/scene/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/map/features/sidebuttons/SideMapButton.h"
#include "game/screens/widgets/lifecycle/LifecycleBroadcasting.h"

#include <any>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace OmbrelUI {
class UIElement;
}

namespace VantrelModules::SideMapButtons {

// Lifetime: every fiber is the area's own (a member or inside a record it owns), so `this` and the
// records outlive every slide and check; a record's fiber that is removed mid-step is kept until
// the next frame.
class SideButtonsArea : public widgets::LifecycleBroadcaster {
public:
    static constexpr std::string_view ClassName = "SideButtonsArea";
    using Checker = std::function<bool(const std::any&)>;
    using Callback = std::function<void()>;

    struct ButtonData {
        int Side = 0;
        engine::Vector2 Size;
        engine::Ref<engine::Transform> Transform;
        std::any Data;
        Checker VisibilityChecker;
        bool IsTicking = true;
        engine::Vector3 LocalPos;
        std::unique_ptr<Fibers::Fiber> animFiber = std::make_unique<Fibers::Fiber>();
    };

    float animTime = 0.3f;
    engine::AnimationCurve animCurve;

    void Init();
    void InitButton(engine::Transform* transform, AreaSide side, engine::Vector2 size, Checker checker);
    void InitButton(engine::Transform* transform, AreaSide side, engine::Vector2 size, std::any data, Checker checker);
    void InitButton(SideMapButton& button);
    void SetTicking(engine::Transform* transform, bool isTicking);
    void Show(engine::Transform* transform, bool animate, bool isTicking);
    void Show(SideMapButton& button, bool animate, bool isTicking) { Show(button.transform(), animate, isTicking); }
    void Hide(engine::Transform* transform, bool animate, bool isTicking);
    void Hide(SideMapButton& button, bool animate, bool isTicking) { Hide(button.transform(), animate, isTicking); }
    bool IsButtonVisible(SideMapButton& button) const;
    template <class T>
    bool IsButtonVisible() const {
        for (const auto& record : Records())
            if (record->Transform && record->Transform->gameObject()->GetComponent<T>()) return Visible(*record);
        return false;
    }
    template <class T>
    T* FindButton() const {
        for (const auto& record : Records())
            if (record->Transform)
                if (T* found = record->Transform->gameObject()->GetComponent<T>()) return found;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindButtons() const {
        std::vector<T*> found;
        for (const auto& record : Records())
            if (record->Transform)
                if (T* one = record->Transform->gameObject()->GetComponent<T>()) found.push_back(one);
        return found;
    }
    void Destroy(engine::GameObject* buttonObject, bool animated, Callback callback = nullptr);
    void Destroy(const std::vector<engine::GameObject*>& buttonObjects, bool animated);
    void AnimateAllButtonsIn();
    void AnimateAllButtonsOut();
    // Stops every animation and the check and forgets every button without destroying it.
    void Clear();
    OmbrelUI::UIElement* AreaParentElement();

    // The registered records in layout order.
    std::vector<std::shared_ptr<ButtonData>> Records() const;
    bool IsRegistered(const engine::Transform* transform) const { return Find(transform) != nullptr; }
    bool IsTicking(engine::Transform* transform) const { return Require(transform).IsTicking; }
    void LayoutAllButtons();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::shared_ptr<ButtonData> Find(const engine::Transform* transform) const;
    ButtonData& Require(const engine::Transform* transform) const;
    static bool Visible(const ButtonData& record) { return record.VisibilityChecker ? record.VisibilityChecker(record.Data) : false; }
    void PositionButton(ButtonData& record);
    void UpdateButtonState(ButtonData& record, bool visible, bool animate, Callback callback);
    void SlideIn(ButtonData& record, Callback callback);
    void SlideOut(ButtonData& record, Callback callback);
    void Remove(const std::shared_ptr<ButtonData>& record, bool fromOwnFiber);
    static SideMapButton* ButtonOf(const ButtonData& record);
    static Fibers::Coroutine CheckLoop(SideButtonsArea* self);

    // Insertion order with freed places: a removed record leaves a hole that the next new record
    // takes, the most recently freed first.
    std::vector<std::shared_ptr<ButtonData>> slots;
    std::vector<std::size_t> freedSlots;
    std::vector<std::unique_ptr<Fibers::Fiber>> retiredFibers;
    engine::Ref<OmbrelUI::UIElement> cachedAreaParentElement;
    Fibers::Fiber updateButtonsFiber;
    engine::Subscription screenChanged;
};

}  // namespace VantrelModules::SideMapButtons
