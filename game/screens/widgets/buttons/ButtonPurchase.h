// ButtonPurchase: an icon button that shows a title and a coin price and buys a shop item with coins.
#pragma once

#include "core/fibers/Fiber.h"
#include "game/screens/widgets/buttons/ButtonWithIcon.h"

#include <functional>
#include <string>

namespace widgets {

// With a shop item set, the title and price come from the shop (the game's metadata's buy-button
// text and the item's coin price). The label reads the title alone at a price below 1, else
// "{title}   {price}[C]". A click always animates; it buys only with a success handler, which is
// called when the purchase succeeds.
class ButtonPurchase : public ButtonWithIcon {
public:
    static constexpr std::string_view ClassName = "ButtonPurchase";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    engine::Ref<OmbrelUI::UILabel> label;
    int price = 70;
    std::string title;
    std::string shopItemIdentifier;
    std::function<void()> purchaseSuccessHandler;

    int Price() const { return price; }
    void SetPrice(int value);
    const std::string& Title() const { return title; }
    void SetTitle(const std::string& value);
    void SetByShopItemIdentifier(const std::string& identifier, std::function<void()> successHandler);
    bool IsPurchasing() const { return !purchaseFiber.IsTerminated(); }

    void HandleButtonClicked(OmbrelUI::UIButton* button) override;
    void ReflectState() override;

    // "{0}   {1}[C]", or the title alone at a price below 1.
    static std::string LabelText(const std::string& title, int price);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // Runs on purchaseFiber, a member, so `this` outlives it.
    Fibers::Coroutine Purchase(engine::GameObject* origin);

    Fibers::Fiber purchaseFiber;
};

}  // namespace widgets
