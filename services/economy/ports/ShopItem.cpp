// The catalogue item's derived values and the named identifiers.
#include "services/economy/ports/IShopManager.h"

namespace economy {

// These constants are ordinary statics of this source file, and initialisation order across source
// files is not specified. A global elsewhere should not copy one during its own start-up. The
// text, not the constant's name, is what a catalogue entry's identifier is compared with.
const ShopItemIdentifier ShopItemIdentifier::Continue{"ShopItemContinue"};
const ShopItemIdentifier ShopItemIdentifier::ContinueSpecial{"ShopItemContinueSpecial"};
// This text and the next carry no "ShopItem" prefix, so the texts cannot be derived from the
// constants' names by rule.
const ShopItemIdentifier ShopItemIdentifier::ContinueAfterDeath{"ContinueAfterDeath"};
const ShopItemIdentifier ShopItemIdentifier::ContinueAfterDeathWithBooster{"ContinueAfterDeathWithBooster"};
const ShopItemIdentifier ShopItemIdentifier::CoinPack1{"ShopItemCoinPack1"};
const ShopItemIdentifier ShopItemIdentifier::CoinPack2{"ShopItemCoinPack2"};
const ShopItemIdentifier ShopItemIdentifier::CoinPack3{"ShopItemCoinPack3"};
const ShopItemIdentifier ShopItemIdentifier::CoinPack4{"ShopItemCoinPack4"};
const ShopItemIdentifier ShopItemIdentifier::CoinPack5{"ShopItemCoinPack5"};
const ShopItemIdentifier ShopItemIdentifier::ExtraLives{"ShopItemExtraLives"};
const ShopItemIdentifier ShopItemIdentifier::UnlockGate{"ShopItemUnlockGate"};
const ShopItemIdentifier ShopItemIdentifier::SkipWaitDailyQuest{"ShopItemSkipWaitDailyQuest"};
const ShopItemIdentifier ShopItemIdentifier::SkipPlayDailyQuest{"ShopItemSkipPlayDailyQuest"};
const ShopItemIdentifier ShopItemIdentifier::Freebie{"ShopItemFreebie"};
const ShopItemIdentifier ShopItemIdentifier::WelcomePack{"ShopItemWelcomePack"};
const ShopItemIdentifier ShopItemIdentifier::SpecialOffer_1_1{"ShopItemSpecialOffer_1_1"};
const ShopItemIdentifier ShopItemIdentifier::RecommendedPack{"ShopItemRecommendedPack"};
const ShopItemIdentifier ShopItemIdentifier::AdFreePeriodEndPack{"ShopItemAdFreePeriodEndPack"};
// The booster texts drop the word "Booster", and this one also drops "Bubble".
// InventoryItem::BoosterRainbowBubble has yet another text, "BoosterRainbow": a shop identifier
// names what is sold, an inventory id what is granted.
const ShopItemIdentifier ShopItemIdentifier::BoosterRainbowBubble{"ShopItemRainbow"};
const ShopItemIdentifier ShopItemIdentifier::BoosterSuperQueue{"ShopItemSuperQueue"};
const ShopItemIdentifier ShopItemIdentifier::BoosterShield{"ShopItemShield"};
const ShopItemIdentifier ShopItemIdentifier::BoosterSuperAim{"ShopItemSuperAim"};
const ShopItemIdentifier ShopItemIdentifier::BoosterExtraMoves{"ShopItemExtraMoves"};
const ShopItemIdentifier ShopItemIdentifier::BoosterPaintbrush{"ShopItemPaintbrush"};
const ShopItemIdentifier ShopItemIdentifier::BoosterPreGameShield{"ShopItemPreGameShield"};
const ShopItemIdentifier ShopItemIdentifier::BoosterPreGameSuperAim{"ShopItemPreGameSuperAim"};
const ShopItemIdentifier ShopItemIdentifier::BoosterPreGameSuperQueue{"ShopItemPreGameSuperQueue"};
const ShopItemIdentifier ShopItemIdentifier::BoosterPreGameShield_Unlimited{"ShopItemPreGameShield_Unlimited"};
const ShopItemIdentifier ShopItemIdentifier::BoosterPreGameSuperAim_Unlimited{"ShopItemPreGameSuperAim_Unlimited"};
const ShopItemIdentifier ShopItemIdentifier::BoosterPreGameSuperQueue_Unlimited{"ShopItemPreGameSuperQueue_Unlimited"};
const ShopItemIdentifier ShopItemIdentifier::FillBlue{"ShopItemFillBlue"};
const ShopItemIdentifier ShopItemIdentifier::FillRed{"ShopItemFillRed"};
const ShopItemIdentifier ShopItemIdentifier::FillGreen{"ShopItemFillGreen"};
const ShopItemIdentifier ShopItemIdentifier::FillYellow{"ShopItemFillYellow"};
const ShopItemIdentifier ShopItemIdentifier::FillBeehive{"ShopItemFillBeehive"};
const ShopItemIdentifier ShopItemIdentifier::Vip{"ShopItemVip"};
// The two piggy bank texts also stand without the prefix.
const ShopItemIdentifier ShopItemIdentifier::PiggyBankOpen{"PiggyBankOpen"};
const ShopItemIdentifier ShopItemIdentifier::PiggyBankOffer{"PiggyBankOffer"};
const ShopItemIdentifier ShopItemIdentifier::QuickRefill{"ShopItemQuickRefill"};
const ShopItemIdentifier ShopItemIdentifier::BoosterFinalPower{"ShopItemFinalPower"};

namespace {
// Holds the one prefix source shared by all shop items. It returns a reference so that the setter
// replaces the very object the readers call. As a function-local static it is created on first
// use, so it can be set even during start-up.
std::function<std::string()>& PrefixSource() {
    static std::function<std::string()> source;
    return source;
}
}  // namespace

// Replaces any earlier source; passing an empty function removes it.
void ShopItem::SetIdentifierPrefixSource(std::function<std::string()> source) { PrefixSource() = std::move(source); }

std::string ShopItem::FullIAPIdentifier() const {
    // The empty check keeps coin and free items from ending up with a bare prefix that looks like
    // a store product. The source check matters because calling an empty std::function throws.
    if (IAPIdentifier.empty() || !PrefixSource()) return IAPIdentifier;
    // The source is asked on every call and its answer is not stored, so a changed prefix takes
    // effect at once. With the prefix "pre." and the identifier "coins1" the result is
    // "pre.coins1".
    return PrefixSource()() + IAPIdentifier;
}

// Repeated rewards are not summed: with Coin 100 followed by Coin 50, asking for "Coin" gives 100.
// The comparison is exact, so "coin" gives 0.
int ShopItem::Amount(std::string_view itemId) const {
    for (const game::ItemAmount& reward : Rewards)
        if (reward.ItemId == itemId) return reward.Amount;
    return 0;
}

// Calls FullIAPIdentifier, so logging an item also runs the prefix source.
std::string ShopItem::ToString() const {
    std::string rewards;
    // Rewards of 100 Coin and 2 Life become "Coinx100,Lifex2". The comma goes in front of every
    // piece but the first, and no rewards leave the text empty.
    for (const game::ItemAmount& reward : Rewards) rewards += (rewards.empty() ? "" : ",") + reward.ItemId + "x" + std::to_string(reward.Amount);
    return "[ShopItem: Type=" + Type.ToString() + ", IAPIdentifier=" + IAPIdentifier + ", CurrencyPrice=" + std::to_string(CurrencyPrice) +
           ", CustomTag=" + CustomTag + ", Rewards=" + rewards + ", PartialIAPIdentifier=" + PartialIAPIdentifier() +
           ", FullIAPIdentifier=" + FullIAPIdentifier() + ", CoinAmount=" + std::to_string(CoinAmount()) + "]";
}

}  // namespace economy
