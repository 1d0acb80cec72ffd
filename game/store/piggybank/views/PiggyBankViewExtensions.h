// The game's extensions of the piggy bank's views: the labels, the piggy's animation per state,
// the emptying with its coins flying to the coin counter, the tutorial's texts and the offer's
// item list.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "core/fibers/Fiber.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "game/store/piggybank/views/PiggyBankViews.h"

namespace engine {
class ComponentRegistry;
}
namespace widgets {
class CoinsButton;
}

namespace VantrelModules::PiggyBank {

class PiggyBankViewExtension final : public engine::Behaviour, public IPiggyBankViewExtension {
public:
    static constexpr std::string_view ClassName = "PiggyBank.PiggyBankViewExtension";
    static constexpr int kMostCoinSprites = 10;
    static constexpr float kOpenedWait = 3.0f;
    static constexpr float kContainerDrop = 25.0f;

    void Initialize(std::shared_ptr<PiggyBankManager> manager) override;
    void ShowState(PiggyBankState state) override;
    // Input is off until it ends; the view closes with 0 when the emptying animation ends.
    Fibers::Coroutine AnimateEmptying(int amount) override;

    // The coin sprites sent to the counter, once per emptying.
    engine::EventView<int> CoinsFlown() { return coinsFlown; }
    // The name of the piggy's animation playing; set by ShowState and the emptying.
    const std::string& Playing() const { return playing; }

    // Template parts; looked up under the view by name when left unset.
    engine::Ref<OmbrelUI::UILabel> freeOpenAtLabel, collectToBuyLabel, nextFreeOpenLabel;
    engine::Ref<engine::GameObject> piggyContainer, coinOrigin;
    // The emptying animation's length, in seconds (the skeleton's "PiggieBankEmpty").
    float emptyingDuration = 2.0f;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static Fibers::Coroutine Emptying(PiggyBankViewExtension* self, engine::Ref<PiggyBankViewExtension> alive, int amount);
    static Fibers::Coroutine Opening(PiggyBankViewExtension* self);
    void Play(std::string animation) { playing = std::move(animation); }
    void PauseCoinRefresh(bool pause);

    std::shared_ptr<PiggyBankManager> manager;
    engine::Ref<widgets::CoinsButton> coinButton;
    engine::Event<int> coinsFlown;
    std::string playing;
    Fibers::Fiber fiber;
};

class PiggyBankTutorialViewExtension final : public engine::Behaviour, public IPiggyBankTutorialViewExtension {
public:
    static constexpr std::string_view ClassName = "PiggyBank.PiggyBankTutorialViewExtension";
    void Initialize(std::shared_ptr<PiggyBankManager> manager) override;
    engine::Ref<OmbrelUI::UILabel> nextFreeOpenLabel, intervalLabel, paidOpeningLabel;

protected:
    void Awake() override;
};

class PiggyBankOfferViewExtension final : public engine::Behaviour, public IPiggyBankOfferViewExtension {
public:
    static constexpr std::string_view ClassName = "PiggyBank.PiggyBankOfferViewExtension";
    void Initialize(std::shared_ptr<PiggyBankManager> manager) override;
    Fibers::Coroutine AnimateItemsToInventory(std::vector<game::ItemAmount> items) override;
    engine::Ref<OmbrelUI::UILabel> itemsLabel;

protected:
    void Awake() override;
};

void RegisterPiggyBankViewExtensionComponents(engine::ComponentRegistry& registry);

}  // namespace VantrelModules::PiggyBank
