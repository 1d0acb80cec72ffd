// SagaGateView: the gate screen with three key holes, the replay timer and the purchase that opens
// the gate. It closes with a Result.
#pragma once

#include "core/fibers/Fiber.h"
#include "game/progression/gates/IGateManager.h"
#include "game/progression/mainlevels/IMainProgression.h"
#include "game/screens/widgets/views/ExtensibleView.h"
#include "ui/toolkit/text/labels/UILabel.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace VantrelModules::SagaCore {

class ISagaGateViewExtension {
public:
    virtual ~ISagaGateViewExtension() = default;
    virtual void Initialze() = 0;
};

// The shop's purchase of one item; `onPurchaseCompleted` hears whether it succeeded.
// Port: filled by the store subsystem; stand-in: tests/game/map/core/SagaGateViewTests.cpp
class IShopViewHelper {
public:
    virtual ~IShopViewHelper() = default;
    [[nodiscard]] virtual Fibers::Coroutine ShowBuyItemViewAndWait(std::string shopItemIdentifier, std::function<void(bool)> onPurchaseCompleted) = 0;
};

class SagaGateView final : public widgets::ExtensibleView<ISagaGateViewExtension> {
public:
    enum class Result : std::int32_t { Dismiss = 0, PlayLevel = 1, CloseWithProgression = 2 };

    // Set before the view loads; they outlive it.
    struct Services {
        std::shared_ptr<PuzzleGame::Gates::IGateManager> gateManager;
        std::shared_ptr<PuzzleGame::MainLevels::IMainProgression> mainProgression;
        std::shared_ptr<IShopViewHelper> shop;
        // The analytics master context ("Gate", "Main"). Port of the analytics subsystem.
        std::function<void(const std::string&)> setMasterContext;
        // A message box with a title, a text and a button text. Port of the screens subsystem.
        std::function<void(const std::string&, const std::string&, const std::string&)> showMessageBox;
    };

    static std::string DescriptionFor(int keys);

    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;
    void ViewDidAppear() override;
    void ViewDidDisappear() override { Fibers::Fiber::TerminateIfAble(&animFiber); }
    void Update() override;

    void BuyButton();
    void PlayButton() { CloseWith(Result::PlayLevel); }
    void QuestCooldownButton();
    void DismissButton();
    void CheatClicked() {}
    void UpdateUI(int overrideKeyAmount);
    void SetCheckmarks(int amount);
    void CloseWithProgression() { CloseWith(Result::CloseWithProgression); }
    bool IsAnimating() const { return !animFiber.IsTerminated(); }

    Services services;
    std::vector<engine::Ref<engine::GameObject>> hideUntilAnimated;
    engine::Ref<OmbrelUI::UILabel> description;
    engine::Ref<engine::GameObject> playButton;
    engine::Ref<engine::GameObject> playCooldownButton;
    engine::Ref<OmbrelUI::UILabel> cooldownCounter;
    std::array<engine::Ref<engine::GameObject>, 3> checkmarks;
    std::string KeyHoleUnchecked;
    std::string KeyHoleChecked;
    std::string cooldownMessageTitle = "The bees are out buzzing";
    std::string cooldownMessageText = "The bees are out buzzing. Try again when they get back.";

private:
    void CloseWith(Result result) { Close(std::any(result)); }
    void ShowHidden(bool shown);
    static Fibers::Coroutine AnimateKey(SagaGateView* self);
    static Fibers::Coroutine Buy(SagaGateView* self);

    Fibers::Fiber animFiber{Fibers::FiberBucket::Update};
};

}  // namespace VantrelModules::SagaCore
