// ButtonAreaController: pushes the button areas of every view the UI controller creates to the
// model and pops them when it destroys the view, and puts each button where the model sends it.
// ButtonAreaSystemBuilder composes the module; nothing in the game's composition builds it.
#pragma once

#include "core/bootstrap/ISystemBuilder.h"
#include "core/fibers/Coroutine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/scene/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/screens/flows/IUIController.h"
#include "game/screens/widgets/buttonarea/ButtonAreaModel.h"
#include "game/screens/widgets/buttonarea/ButtonImpactAnimator.h"
#include "runtime/util/assets/SingletonAsset.h"

#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace core::reflection {
class Registry;
}

namespace VantrelModules::GameCore::ButtonArea {

// The "ButtonArea/Setup" asset; nothing asks for it yet.
class ButtonAreaSetup : public runtime::util::SingletonAsset<ButtonAreaSetup> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.GameCore.ButtonArea.ButtonAreaSetup";
    static constexpr const char* AssetPath = "Assets/Resources/ButtonArea/Setup.asset";
    static void Describe(core::reflection::Registry& registry);

    engine::AnimationCurve FadeInCurve;
    engine::AnimationCurve FadeOutCurve;
};

class IAssetModel {
public:
    virtual ~IAssetModel() = default;
    // None when the asset cannot be read.
    virtual std::shared_ptr<ButtonAreaSetup> GetSetup() = 0;
};

class ButtonAreaAssetModel final : public IAssetModel {
public:
    std::shared_ptr<ButtonAreaSetup> GetSetup() override { return ButtonAreaSetup::Instance(); }
};

template <class T>
class IButtonAreaControllerButton {
public:
    virtual ~IButtonAreaControllerButton() = default;
    // Looked up on every read: the first T in the button's tree; none once the button is gone.
    virtual T* Component() const = 0;
};

class IButtonAreaController {
public:
    virtual ~IButtonAreaController() = default;
    // The live instances, in the order they were created.
    virtual std::vector<ButtonAreaButton*> Buttons() const = 0;

    // A handle over the first button whose first T exists and satisfies the predicate; none when
    // no button's does.
    template <class T>
    std::unique_ptr<IButtonAreaControllerButton<T>> GetButton(const std::function<bool(T*)>& predicate) const;
};

namespace detail {

template <class T>
class Button final : public IButtonAreaControllerButton<T> {
public:
    explicit Button(ButtonAreaButton* button) : button(button) {}
    T* Component() const override {
        ButtonAreaButton* b = button.Get();
        return b ? b->gameObject()->template GetComponentInChildren<T>(true) : nullptr;
    }

private:
    engine::Ref<ButtonAreaButton> button;
};

}  // namespace detail

template <class T>
std::unique_ptr<IButtonAreaControllerButton<T>> IButtonAreaController::GetButton(const std::function<bool(T*)>& predicate) const {
    for (ButtonAreaButton* button : Buttons()) {
        T* component = button->gameObject()->template GetComponentInChildren<T>(true);
        if (component && (!predicate || predicate(component))) return std::make_unique<detail::Button<T>>(button);
    }
    return nullptr;
}

// Lifetime: the model and the UI controller must outlive the controller (the system holds all
// three). Main thread only.
class ButtonAreaController final : public IButtonAreaController {
public:
    // One button instance as the controller moves it.
    class AnimatingButton {
    public:
        explicit AnimatingButton(ButtonAreaButton* button) : Button(button) {}
        void MoveToArea(ButtonArea& area);
        // There is no fade: `finished` is called at once.
        void FadeAndDestroy(const std::function<void()>& finished) {
            if (finished) finished();
        }
        static Fibers::Coroutine FadeAndDestroyAnimation();

        engine::Ref<ButtonAreaButton> Button;
    };

    ButtonAreaController(std::shared_ptr<IButtonAreaModel> model, std::shared_ptr<screens::IUIController> uiController,
                         std::shared_ptr<IAssetModel> assetModel);
    ~ButtonAreaController() override;
    ButtonAreaController(const ButtonAreaController&) = delete;
    ButtonAreaController& operator=(const ButtonAreaController&) = delete;

    std::vector<ButtonAreaButton*> Buttons() const override;

private:
    void ViewCreated(OmbrelUI::IUIView* view);
    void ViewDestroyed(OmbrelUI::IUIView* view);
    AnimatingButton* Find(const ButtonAreaButton* button);

    std::shared_ptr<IButtonAreaModel> model;
    std::shared_ptr<screens::IUIController> uiController;
    std::shared_ptr<IAssetModel> assetModel;
    std::vector<std::pair<const ButtonAreaButton*, AnimatingButton>> instances;
    // Last: dropped first.
    engine::Subscriptions subscriptions;
};

struct ButtonAreaSystem : Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "VantrelModules.GameCore.ButtonArea.ButtonAreaSystem";

    std::shared_ptr<IButtonAreaModel> model;
    std::shared_ptr<IButtonAreaController> controller;
};

class ButtonAreaSystemBuilder : public Foundation::SystemBuilderFor<ButtonAreaSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.GameCore.ButtonArea.ButtonAreaSystemBuilder";
    static void Describe(core::reflection::Registry& registry);

    ButtonAreaSystemBuilder(std::shared_ptr<screens::IUIController> uiController,
                            std::shared_ptr<PuzzleGames::Configuration::IConfigurationManager> configurationManager);
    // std::invalid_argument when the UI controller is missing.
    std::shared_ptr<Foundation::ISystem> Build() override;

private:
    std::shared_ptr<screens::IUIController> uiController;
    std::shared_ptr<PuzzleGames::Configuration::IConfigurationManager> configurationManager;
};

// The button area's registry entries: the configuration section, the set-up asset and the builder.
void RegisterButtonAreaTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::GameCore::ButtonArea
