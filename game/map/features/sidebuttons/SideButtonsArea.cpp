/*
 * Stacks map buttons from the top down along the sides of an area and slides them in and out as
 * their visibility changes. Each registered button has a record in a slot, and slot order is
 * stacking order. A check loop started by Init asks the ticking records once a second whether they
 * should show; it, Show, Hide and Destroy all go through UpdateButtonState, which activates the
 * object, starts the slide and lays the column out again. Slides run on a fiber owned by the
 * record, so a removed record hands its fiber to a retired list that Update empties.
 */
#include "game/map/features/sidebuttons/SideButtonsArea.h"

#include "core/fibers/FiberAnimation.h"
#include "core/fibers/FiberHelper.h"
#include "engine/scene/Engine.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/views/UIView.h"
#include "ui/toolkit/views/UIViewManager.h"

#include <algorithm>

namespace VantrelModules::SideMapButtons {

void SideButtonsArea::Start() {
    if (OmbrelUI::UIViewManager* manager = OmbrelUI::UIViewManager::Instance())
        screenChanged = manager->OnScreenChanged().Subscribe([this] { LayoutAllButtons(); });
    LifecycleBroadcaster::Start();
}

void SideButtonsArea::OnDestroy() {
    screenChanged = {};
    Clear();
    LifecycleBroadcaster::OnDestroy();
}

// Retired fibers are freed here, outside their own coroutines, and only once they have ended.
void SideButtonsArea::Update() {
    std::erase_if(retiredFibers, [](const std::unique_ptr<Fibers::Fiber>& fiber) { return fiber->IsTerminated(); });
}

OmbrelUI::UIElement* SideButtonsArea::AreaParentElement() {
    if (!cachedAreaParentElement) cachedAreaParentElement = GetComponent<OmbrelUI::UIElement>();
    return cachedAreaParentElement.Get();
}

// A copy that shares ownership: a callback may add or remove buttons during a loop over it without
// invalidating the iteration or freeing a record in use.
std::vector<std::shared_ptr<SideButtonsArea::ButtonData>> SideButtonsArea::Records() const {
    std::vector<std::shared_ptr<ButtonData>> records;
    for (const auto& slot : slots)
        if (slot) records.push_back(slot);
    return records;
}

std::shared_ptr<SideButtonsArea::ButtonData> SideButtonsArea::Find(const engine::Transform* transform) const {
    if (!transform) return nullptr;
    for (const auto& slot : slots)
        if (slot && slot->Transform.Get() == transform) return slot;
    return nullptr;
}

// The slot keeps the record alive after the local pointer is gone, so the reference is good only
// while the button stays registered.
SideButtonsArea::ButtonData& SideButtonsArea::Require(const engine::Transform* transform) const {
    auto record = Find(transform);
    if (!record) throw std::invalid_argument("SideButtonsArea: the button is not registered");
    return *record;
}

// Null for a button registered by transform alone, without a SideMapButton component, so callers
// test the result.
SideMapButton* SideButtonsArea::ButtonOf(const ButtonData& record) {
    return record.Transform ? record.Transform->gameObject()->GetComponent<SideMapButton>() : nullptr;
}

void SideButtonsArea::Init() { updateButtonsFiber.Start(CheckLoop(this)); }

// Runs until its fiber is terminated, which Clear does; Init has to be called again after that.
// The records are checked first and the wait follows.
Fibers::Coroutine SideButtonsArea::CheckLoop(SideButtonsArea* self) {
    while (true) {
        for (const auto& record : self->Records()) {
            // A checker may have removed a later record meanwhile.
            if (!record->IsTicking || !self->Find(record->Transform.Get())) continue;
            self->UpdateButtonState(*record, Visible(*record), true, nullptr);
        }
        Fibers::Coroutine wait = Fibers::FiberHelper::Wait(1.0f);
        co_yield std::move(wait);
    }
}

void SideButtonsArea::InitButton(engine::Transform* transform, AreaSide side, engine::Vector2 size, Checker checker) {
    InitButton(transform, side, size, std::any{}, std::move(checker));
}

// For a transform already registered, the first side, size, data and checker stay in the record;
// the checker passed now only decides the visibility set by this call. Without a checker the
// button starts hidden. Neither outcome is animated.
void SideButtonsArea::InitButton(engine::Transform* transform, AreaSide side, engine::Vector2 size, std::any data, Checker checker) {
    if (!transform) throw std::invalid_argument("SideButtonsArea: a button needs a transform");
    std::shared_ptr<ButtonData> record = Find(transform);
    if (!record) {
        if (OmbrelUI::UIElement* area = AreaParentElement()) {
            transform->SetParent(area->transform(), true);
            transform->gameObject()->SetLayerRecursively(area->gameObject()->layer());
        }
        record = std::make_shared<ButtonData>();
        record->Side = static_cast<int>(side);
        record->Size = size;
        record->Transform = transform;
        record->Data = data;
        record->VisibilityChecker = checker;
        // A freed slot is filled before the list grows, the last one freed first. With A, B, C in
        // slots 0 to 2, removing B frees slot 1, and the next new button goes there, between A and
        // C.
        if (freedSlots.empty()) {
            slots.push_back(record);
        } else {
            slots[freedSlots.back()] = record;
            freedSlots.pop_back();
        }
    }
    UpdateButtonState(*record, checker ? checker(data) : false, false, nullptr);
    LayoutAllButtons();
}

void SideButtonsArea::InitButton(SideMapButton& button) {
    SideMapButton* self = &button;
    InitButton(button.transform(), button.Side(), button.Size(), button.Data(),
               [self](const std::any& data) { return self->VisibilityChecker(data); });
}

void SideButtonsArea::SetTicking(engine::Transform* transform, bool isTicking) { Require(transform).IsTicking = isTicking; }

// With isTicking true the choice lasts only until the next pass of CheckLoop, which sets the
// visibility again; pass false to keep it.
void SideButtonsArea::Show(engine::Transform* transform, bool animate, bool isTicking) {
    ButtonData& record = Require(transform);
    record.IsTicking = isTicking;
    UpdateButtonState(record, true, animate, nullptr);
}

void SideButtonsArea::Hide(engine::Transform* transform, bool animate, bool isTicking) {
    ButtonData& record = Require(transform);
    record.IsTicking = isTicking;
    UpdateButtonState(record, false, animate, nullptr);
}

bool SideButtonsArea::IsButtonVisible(SideMapButton& button) const {
    auto record = Find(button.transform());
    return record ? Visible(*record) : false;
}

// Sums the heights of the active buttons on the same side that come earlier in slot order,
// measuring from the area's centre. In an area of 200 by 600, two buttons of height 100 with Side
// 1 land at x = 100 and y = 300 - 0 - 50 = 250, then 300 - 100 - 50 = 150. A hidden button gets a
// place too but takes no height from those below it.
void SideButtonsArea::PositionButton(ButtonData& record) {
    OmbrelUI::UIElement* area = AreaParentElement();
    if (!area || !record.Transform) return;
    float above = 0.0f;
    for (const auto& slot : slots) {
        if (!slot) continue;
        if (slot.get() == &record) break;
        if (slot->Side == record.Side && slot->Transform && slot->Transform->gameObject()->activeSelf()) above += slot->Size.y;
    }
    const engine::Vector2 areaSize = area->Size();
    const engine::Vector3 position{areaSize.x * static_cast<float>(record.Side) * 0.5f, areaSize.y * 0.5f - above - record.Size.y * 0.5f,
                                   0.0f};
    record.Transform->SetLocalPosition(position);
    record.LocalPos = position;
}

void SideButtonsArea::LayoutAllButtons() {
    for (const auto& record : Records()) PositionButton(*record);
}

void SideButtonsArea::UpdateButtonState(ButtonData& record, bool visible, bool animate, Callback callback) {
    if (!record.Transform) return;
    engine::GameObject* object = record.Transform->gameObject();
    if (visible) {
        if (object->activeSelf()) return;
        object->SetActive(true);
        // Must come after the activation, so that this button's height counts for those below, and
        // before SlideIn, which takes its target from record.LocalPos.
        LayoutAllButtons();
        if (animate) SlideIn(record, std::move(callback));
        if (SideMapButton* button = ButtonOf(record)) button->OnButtonShown();
        return;
    }
    if (!object->activeSelf() || !Find(record.Transform.Get())) return;
    if (animate) {
        // The callback holds the transform's Ref instead of the record, since it runs later and
        // the object may be gone by then.
        engine::Ref<engine::Transform> transform = record.Transform;
        SlideOut(record, [this, transform, callback] {
            if (transform) transform->gameObject()->SetActive(false);
            if (callback) callback();
            LayoutAllButtons();
        });
    } else {
        record.animFiber->Terminate();
        object->SetActive(false);
        if (callback) callback();
    }
    // When animated, this tells the button as its slide out starts, not when it ends.
    if (SideMapButton* button = ButtonOf(record)) button->OnButtonHidden();
}

// The start lies two button widths outward from the resting place: at x = 100 with width 80, Side
// 1 gives 100 + 160 = 260, and Side -1 mirrors it from -100 to -260.
void SideButtonsArea::SlideIn(ButtonData& record, Callback callback) {
    const engine::Vector3 offScreen{record.LocalPos.x + record.Size.x * 2.0f * static_cast<float>(record.Side), record.LocalPos.y,
                                    record.LocalPos.z};
    // The lambda captures nothing on purpose: its closure dies when SlideIn returns, while the
    // coroutine's parameters are copied into its frame and live as long as the slide.
    auto run = [](SideButtonsArea* self, engine::Ref<engine::Transform> transform, engine::Vector3 from, engine::Vector3 to,
                  engine::AnimationCurve curve, float duration, Callback whenEnded) -> Fibers::Coroutine {
        Fibers::Coroutine move = Fibers::FiberAnimation::MoveLocalTransform(transform, from, to, curve, duration);
        co_yield std::move(move);
        // The target was fixed when the slide began; if the column changed meanwhile, this moves
        // the button to its current place.
        self->LayoutAllButtons();
        if (whenEnded) whenEnded();
    };
    record.animFiber->Start(run(this, record.Transform, offScreen, record.LocalPos, animCurve, animTime, std::move(callback)));
}

void SideButtonsArea::SlideOut(ButtonData& record, Callback callback) {
    const engine::Vector3 offScreen{record.LocalPos.x + record.Size.x * 2.0f * static_cast<float>(record.Side), record.LocalPos.y,
                                    record.LocalPos.z};
    auto run = [](engine::Ref<engine::Transform> transform, engine::Vector3 to, engine::AnimationCurve curve, float duration,
                  Callback whenEnded) -> Fibers::Coroutine {
        // Leaves from wherever the button is now, so one caught halfway through a slide does not
        // jump back to its resting place first.
        const engine::Vector3 from = transform ? transform->localPosition() : to;
        Fibers::Coroutine move = Fibers::FiberAnimation::MoveLocalTransform(transform, from, to, curve, duration);
        co_yield std::move(move);
        if (whenEnded) whenEnded();
    };
    record.animFiber->Start(run(record.Transform, offScreen, animCurve, animTime, std::move(callback)));
}

void SideButtonsArea::Destroy(engine::GameObject* buttonObject, bool animated, Callback callback) {
    if (!buttonObject) throw std::invalid_argument("SideButtonsArea: no button to destroy");
    std::shared_ptr<ButtonData> record = Find(buttonObject->transform());
    if (!record) throw std::invalid_argument("SideButtonsArea: the button is not registered");
    // Ticking stops first, or CheckLoop could act on the button again while it slides out.
    record->IsTicking = false;
    auto finish = [this, record, callback](bool fromOwnFiber) {
        Remove(record, fromOwnFiber);
        if (callback) callback();
    };
    // UpdateButtonState returns early for an inactive object and would drop the callback, so the
    // removal is done directly here.
    if (!buttonObject->activeSelf()) {
        finish(false);
        return;
    }
    // An animated hide calls back from inside the record's own slide, hence the flag; an immediate
    // one calls back from this call.
    UpdateButtonState(*record, false, animated, [finish, animated] { finish(animated); });
}

void SideButtonsArea::Destroy(const std::vector<engine::GameObject*>& buttonObjects, bool animated) {
    for (engine::GameObject* object : buttonObjects) Destroy(object, animated);
}

void SideButtonsArea::Remove(const std::shared_ptr<ButtonData>& record, bool fromOwnFiber) {
    // A record removed from inside its own slide keeps its fiber alive until the step is over.
    if (!fromOwnFiber) record->animFiber->Terminate();
    retiredFibers.push_back(std::move(record->animFiber));
    // A fresh fiber keeps animFiber non-null for code that still holds the record.
    record->animFiber = std::make_unique<Fibers::Fiber>();
    const auto found = std::find(slots.begin(), slots.end(), record);
    if (found != slots.end()) {
        *found = nullptr;
        // The slot is emptied, not erased: erasing would shift the indices already kept in
        // freedSlots.
        freedSlots.push_back(static_cast<std::size_t>(found - slots.begin()));
    }
    if (record->Transform) engine::Engine::Current().Destroy(record->Transform->gameObject());
    LayoutAllButtons();
}

void SideButtonsArea::AnimateAllButtonsIn() {
    for (const auto& record : Records()) SlideIn(*record, nullptr);
}

// The objects stay active and registered, so AnimateAllButtonsIn can bring them back.
void SideButtonsArea::AnimateAllButtonsOut() {
    for (const auto& record : Records()) SlideOut(*record, nullptr);
}

// Forgets the buttons without destroying their objects or running callbacks of slides still under
// way.
void SideButtonsArea::Clear() {
    for (const auto& slot : slots)
        if (slot) slot->animFiber->Terminate();
    updateButtonsFiber.Terminate();
    slots.clear();
    freedSlots.clear();
}

}  // namespace VantrelModules::SideMapButtons
