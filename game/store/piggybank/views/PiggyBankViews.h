// The piggy bank's screens: the piggy bank view (its contents, the open button, free or paid), the
// tutorial view and the offer view shown after a free opening. Each is made from its template
// under "PiggyBank/" and holds the game's extension on the same object, when there is one.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "core/fibers/Coroutine.h"
#include "core/game/ItemAmount.h"
#include "engine/scene/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/store/piggybank/model/PiggyBankManager.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/views/UIView.h"
#include "ui/toolkit/widgets/UIButton.h"

namespace engine {
class ComponentRegistry;
}

namespace VantrelModules::PiggyBank {

class IPiggyBankViewExtension {
public:
    virtual ~IPiggyBankViewExtension() = default;
    virtual void Initialize(std::shared_ptr<PiggyBankManager> manager) = 0;
    virtual void ShowState(PiggyBankState state) = 0;
    virtual Fibers::Coroutine AnimateEmptying(int amount) = 0;
};
class IPiggyBankTutorialViewExtension {
public:
    virtual ~IPiggyBankTutorialViewExtension() = default;
    virtual void Initialize(std::shared_ptr<PiggyBankManager> manager) = 0;
};
class IPiggyBankOfferViewExtension {
public:
    virtual ~IPiggyBankOfferViewExtension() = default;
    virtual void Initialize(std::shared_ptr<PiggyBankManager> manager) = 0;
    virtual Fibers::Coroutine AnimateItemsToInventory(std::vector<game::ItemAmount> items) = 0;
};

// Its parts are the template's children of the same names.
class PiggyBankView final : public OmbrelUI::UIView {
public:
    static constexpr std::string_view ClassName = "PiggyBank.PiggyBankView";
    static constexpr std::string_view kTemplate = "PiggyBank/PiggyBankView";

    engine::EventView<> OpenButtonClicked() { return openButtonClicked; }
    engine::EventView<> TutorialButtonClicked() { return tutorialButtonClicked; }

    void Initialize(std::shared_ptr<PiggyBankManager> manager);
    void ShowState(PiggyBankState state);
    // Shows the open button again and takes its next tap.
    void PurchaseCancelled();
    Fibers::Coroutine ShowPiggyBankBought(int coins);
    Fibers::Coroutine ShowPiggyBankFreeOpened(int coins);

    engine::Ref<OmbrelUI::UIButton> openButton, closeButton, tutorialButton;
    engine::Ref<engine::GameObject> disabledOpenSprite, notAvailableSprite, capacityBadge;
    engine::Ref<OmbrelUI::UILabel> disabledOpenLabel, amountLabel, capacityIncreaseLabel;

protected:
    void Awake() override;
    void ViewWillDisappear() override;

private:
    void SetOpenText(const std::string& text);
    void SubscribeOpen();
    IPiggyBankViewExtension* Extension() const;

    std::shared_ptr<PiggyBankManager> manager;
    engine::Event<> openButtonClicked, tutorialButtonClicked;
    engine::Subscription openClicked, closeClicked, tutorialClicked;
};

class PiggyBankTutorialView final : public OmbrelUI::UIView {
public:
    static constexpr std::string_view ClassName = "PiggyBank.PiggyBankTutorialView";
    static constexpr std::string_view kTemplate = "PiggyBank/PiggyBankTutorialView";
    void Initialize(std::shared_ptr<PiggyBankManager> manager);
    engine::Ref<OmbrelUI::UIButton> closeButton, okButton;

protected:
    void Awake() override;

private:
    engine::Subscription closeClicked, okClicked;
};

class PiggyBankOfferView final : public OmbrelUI::UIView {
public:
    static constexpr std::string_view ClassName = "PiggyBank.PiggyBankOfferView";
    static constexpr std::string_view kTemplate = "PiggyBank/PiggyBankOfferView";
    engine::EventView<> BuyOfferClicked() { return buyOfferClicked; }
    void Initialize(std::shared_ptr<PiggyBankManager> manager);
    void PurchaseCancelled();
    Fibers::Coroutine AnimateItemsToInventory(std::vector<game::ItemAmount> items);
    engine::Ref<OmbrelUI::UIButton> closeButton, buyButton;
    engine::Ref<engine::GameObject> disabledBuySprite;

protected:
    void Awake() override;

private:
    void EnableBuy(bool enabled);
    engine::Event<> buyOfferClicked;
    engine::Subscription closeClicked, buyClicked;
};

// The three views, with the game's extensions of piggy_views/.
void RegisterPiggyBankViewComponents(engine::ComponentRegistry& registry);

}  // namespace VantrelModules::PiggyBank
