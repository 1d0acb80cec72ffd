// The reward presenter's and the gift's tier settings, the title's ornaments and the visual
// transaction.
#include "tests/game/screens/rewards/RewardsTestSupport.h"

#include "engine/rendering/Mesh.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/storage/AssetJson.h"
#include "game/screens/rewards/presenter/SagaRewardsPresenterSettings.h"
#include "game/screens/rewards/presenter/SagaVisualGiftSettings.h"
#include "game/screens/rewards/presenter/TitleWithOrnaments.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/text/labels/UIFontStyle.h"
#include "ui/toolkit/text/labels/UILabel.h"

namespace rewards_test {
namespace {

using rewards::GiftRewardTier;
using rewards::RewardContainerType;

// Sets the four fields these tests vary and leaves the rest of the record at its defaults. An
// empty title or text is a case of its own for the appliers, so the callers pass "" on purpose.
rewards::SagaRewardData Record(std::string title, std::string text, GiftRewardTier tier, RewardContainerType container) {
    rewards::SagaRewardData data;
    data.Title = std::move(title);
    data.RewardText = std::move(text);
    data.RewardTier = tier;
    data.RewardContainerType = container;
    return data;
}

// Adds the two widget kinds a presenter works on, labels and decorations, each on a game object of
// its own so that its active flag can be checked apart from the others.
class PresenterSettingsTest : public RewardsTest {
protected:
    // Without a text argument the label's text is set to the empty string, so any text found on it
    // later came from the code under test.
    OmbrelUI::UILabel* Label(const std::string& name, const std::string& text = {}) {
        auto* label = Make(name)->AddComponent<OmbrelUI::UILabel>();
        label->SetText(text);
        return label;
    }
    // The sprite goes on the same object as the sized element and is handed back as the base
    // widget, the type a tier's decoration list is filled with.
    OmbrelUI::UIWidget* Decoration(const std::string& name) {
        return MakeElement(name, {10.0f, 10.0f})->gameObject()->AddComponent<OmbrelUI::UISprite>();
    }
};

// Both settings blocks pick a tier's entry by the tier's value, clamped to the tiers and then to
// the entries there are: a block with fewer entries than tiers gives its high tiers the last one.
TEST_F(PresenterSettingsTest, ATiersEntryIsTheTierClampedToTheTiersAndToTheLastEntry) {
    // One lookup: how many entries both blocks get, the raw tier number asked for, which may lie
    // outside the enum, and the index of the entry that must come back.
    struct Case {
        std::size_t entries;
        int tier;
        int expected;  // -1: none
    };
    // Tier 9 becomes 4 and tier -3 becomes 0 before any entry is looked at. The row {7, 6, 4}
    // fixes the order of the two clamps: entry 6 exists, but tier 6 is first cut to 4, so entry 4
    // is the answer. In {1, 4, 0} the second clamp does the work and leaves index 0.
    const Case cases[] = {{5, 0, 0}, {5, 2, 2}, {5, 4, 4}, {5, 9, 4}, {5, -3, 0},
                          {2, static_cast<int>(GiftRewardTier::GOLD), 1}, {2, static_cast<int>(GiftRewardTier::BRONZE), 1},
                          {2, static_cast<int>(GiftRewardTier::DEFAULT), 0}, {1, 4, 0}, {7, 6, 4}, {0, 2, -1}};
    for (const Case& c : cases) {
        rewards::SagaRewardsPresenterSettingsApplier presenter;
        rewards::SagaVisualGiftSettingsApplier gift;
        for (std::size_t i = 0; i < c.entries; ++i) {
            // The entry's own tier is only a label to the lookup. With two entries the labels stop
            // at the second tier, yet GOLD must still find index 1, so the choice goes by
            // position. The remainder keeps the labels of entries 5 and 6 inside the five tiers.
            presenter.tierSettings.push_back({static_cast<GiftRewardTier>(i % 5), nullptr, {}});
            gift.tierSettings.push_back({static_cast<GiftRewardTier>(i % 5), {}, {}, "skin" + std::to_string(i)});
        }
        // The cast lets 9 and -3 through unchanged, which leaves the clamping to GetTierSettings.
        const auto tier = static_cast<GiftRewardTier>(c.tier);
        const auto* fromPresenter = presenter.GetTierSettings(tier);
        const auto* fromGift = gift.GetTierSettings(tier);
        // An empty block must answer with null, and the loop moves on here because there is no
        // element to take the address of below.
        if (c.expected < 0) {
            EXPECT_EQ(fromPresenter, nullptr);
            EXPECT_EQ(fromGift, nullptr);
            continue;
        }
        // Addresses are compared, not contents: the result has to point into the block's own
        // vector. Such a pointer is valid only as long as that vector is not reassigned or grown.
        EXPECT_EQ(fromPresenter, &presenter.tierSettings[static_cast<std::size_t>(c.expected)]) << c.entries << " entries, tier " << c.tier;
        EXPECT_EQ(fromGift, &gift.tierSettings[static_cast<std::size_t>(c.expected)]) << c.entries << " entries, tier " << c.tier;
    }
}

// Three records are applied to one presenter in turn, so each step also checks what the step
// before left behind.
TEST_F(PresenterSettingsTest, ApplyingATierShowsItsDecorationsItsTextsAndKeepsAnEmptyTitlesTextAndStyle) {
    auto oldStyle = std::make_shared<OmbrelUI::UIFontStyle>();
    auto silverStyle = std::make_shared<OmbrelUI::UIFontStyle>();
    rewards::SagaRewardsPresenterSettingsApplier presenter;
    auto& elements = presenter.Elements();
    // The title starts with a text, a style and an inactive object. The first apply can then be
    // seen to change only the last of the three.
    elements.title = Label("Title", "Well done");
    elements.title->SetFontStyle(oldStyle);
    elements.title->gameObject()->SetActive(false);
    elements.rewardCustomLabel = Label("Custom");
    elements.tapToOpenText = Label("TapToOpen", "Tap to open");
    OmbrelUI::UIWidget* bronzeStar = Decoration("BronzeStar");
    OmbrelUI::UIWidget* silverStar = Decoration("SilverStar");
    OmbrelUI::UIWidget* silverRibbon = Decoration("SilverRibbon");
    // The list follows the order of the tiers because entries are found by position: SILVER has to
    // sit at index 2. It is the one entry with a style, which makes any later style change
    // traceable to it.
    presenter.tierSettings = {{GiftRewardTier::DEFAULT, nullptr, {}},
                              {GiftRewardTier::BRONZE, nullptr, {bronzeStar}},
                              {GiftRewardTier::SILVER, silverStyle, {silverStar, silverRibbon}},
                              {GiftRewardTier::GOLD, nullptr, {}},
                              {GiftRewardTier::DIAMOND, nullptr, {}}};

    // Both strings are empty but are treated differently: the title is shown as it stands, while
    // the custom label is hidden.
    presenter.ApplyTierSettings(Record("", "", GiftRewardTier::SILVER, RewardContainerType::GIFT));
    EXPECT_EQ(presenter.CurrentTierSettings(), &presenter.tierSettings[2]);
    EXPECT_TRUE(elements.title->gameObject()->activeSelf()) << "shown";
    EXPECT_EQ(elements.title->Text(), "Well done") << "an empty title keeps the text";
    EXPECT_EQ(elements.title->FontStyle(), oldStyle) << "and the style";
    EXPECT_FALSE(elements.rewardCustomLabel->gameObject()->activeSelf());
    // The tap-to-open label takes the tier's style even though this record brought no text at all.
    EXPECT_EQ(elements.tapToOpenText->FontStyle(), silverStyle);
    EXPECT_FALSE(bronzeStar->gameObject()->activeSelf());
    EXPECT_TRUE(silverStar->gameObject()->activeSelf());
    EXPECT_TRUE(silverRibbon->gameObject()->activeSelf());
    // The two are SilverStar and SilverRibbon; the list follows the tier applied last.
    EXPECT_EQ(presenter.GetDecorationsToAnimate().size(), 2u);
    EXPECT_EQ(presenter.GetLabelStyle(), silverStyle);

    // The same tier again, now with both strings filled. The title gives up its old text and style
    // together, and the custom label hidden a moment ago comes back.
    presenter.ApplyTierSettings(Record("A gift!", "For ten levels", GiftRewardTier::SILVER, RewardContainerType::GIFT));
    EXPECT_EQ(elements.title->Text(), "A gift!");
    EXPECT_EQ(elements.title->FontStyle(), silverStyle);
    EXPECT_TRUE(elements.rewardCustomLabel->gameObject()->activeSelf());
    EXPECT_EQ(elements.rewardCustomLabel->Text(), "For ten levels");
    EXPECT_EQ(elements.rewardCustomLabel->FontStyle(), silverStyle);

    // Cleared before the next apply so that the presenter has to cope with a missing optional
    // label while it still sets the custom one.
    elements.tapToOpenText = nullptr;
    presenter.ApplyTierSettings(Record("", "Still shown", GiftRewardTier::BRONZE, RewardContainerType::GIFT));
    EXPECT_TRUE(elements.rewardCustomLabel->gameObject()->activeSelf()) << "the custom text needs no tap-to-open label";
    EXPECT_TRUE(bronzeStar->gameObject()->activeSelf());
    // Changing tiers has to switch the previous tier's decorations off as well as the new tier's
    // on; otherwise stars of two tiers would show at once.
    EXPECT_FALSE(silverStar->gameObject()->activeSelf());
    EXPECT_EQ(elements.title->FontStyle(), silverStyle) << "a tier without a style leaves the title's";
}

// Follows the container from the record to the spawned object: the apply picks the settings by
// container type, and the spawn uses the prefab name they hold.
TEST_F(PresenterSettingsTest, OfTwoChestSettingsTheLaterOnesGiftIsMadeAtThePivot) {
    // The template below names its component by the string "SagaVisualGift", so the class is
    // described to the registry first.
    engine.registry().Describe<rewards::SagaVisualGift>();
    engine.RegisterTemplate("Gifts/Chest", *engine::AssetValue::Parse(R"({"name": "Chest", "components": [{"class": "SagaVisualGift"}]})"));
    rewards::SagaRewardsPresenterSettingsApplier presenter;
    // Two entries match CHEST and the later one must win. The earlier one names a template this
    // test does not register.
    presenter.containerSettings = {{RewardContainerType::GIFT, "Gifts/Box"},
                                   {RewardContainerType::CHEST, "Gifts/OldChest"},
                                   {RewardContainerType::CHEST, "Gifts/Chest"}};
    EXPECT_EQ(presenter.GetGiftPrefab(), "");
    // The container is chosen independently of the tier: this presenter has no tier entries, yet
    // the prefab must be found.
    presenter.ApplyTierSettings(Record("", "", GiftRewardTier::GOLD, RewardContainerType::CHEST));
    EXPECT_EQ(presenter.CurrentTierSettings(), nullptr) << "no tier entries: no tier";
    EXPECT_EQ(presenter.GetGiftPrefab(), "Gifts/Chest");
    EXPECT_EQ(presenter.CurrentContainerSettings().rewardContainerType, RewardContainerType::CHEST);
    // Asked for before the pivot is set, while the prefab name is already known, so the missing
    // pivot alone accounts for the null.
    EXPECT_EQ(presenter.SpawnVisualGift(), nullptr) << "no pivot";

    engine::GameObject* pivot = Make("GiftPivot");
    // A place away from the origin, so that a gift left at a default position would fail the
    // check.
    pivot->transform()->SetPosition({5.0f, 60.0f, -2.0f});
    presenter.Elements().giftSpawnPivot = pivot->transform();
    rewards::SagaVisualGift* gift = presenter.SpawnVisualGift();
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(gift->gameObject()->name(), "Chest");
    EXPECT_EQ(gift->transform()->position(), engine::Vector3(5.0f, 60.0f, -2.0f));

    // Replacing the list discards the entry chosen before, and its prefab name must still be
    // readable. The current container therefore cannot depend on the vector's old elements, unlike
    // the current tier, which points into its vector.
    presenter.containerSettings = {{RewardContainerType::GIFT, "Gifts/Box"}};
    presenter.ApplyTierSettings(Record("", "", GiftRewardTier::GOLD, RewardContainerType::CHEST));
    EXPECT_EQ(presenter.GetGiftPrefab(), "Gifts/Chest") << "no match keeps the container";
}

// Covers the gift's side of the tier settings: the skin name, and the particle systems whose
// objects are switched on and off with the tier.
TEST_F(PresenterSettingsTest, AGiftWithTwoEntriesShowsGoldWithTheSecondAndItsParticlesAlone) {
    rewards::SagaVisualGiftSettingsApplier gift;
    // These are the names a gift has before anything configures it. The comparison is exact,
    // including the mixed upper and lower case.
    EXPECT_EQ(gift.parameters.appearAnimationName, "locked");
    EXPECT_EQ(gift.parameters.idleAnimationName, "Claim");
    EXPECT_EQ(gift.parameters.openAnimationName, "opening");
    EXPECT_EQ(gift.parameters.openIdleAnimationName, "Still_Open");
    auto* plainOpen = Make("PlainOpen")->AddComponent<engine::ParticleSystem>();
    auto* plainAppear = Make("PlainAppear")->AddComponent<engine::ParticleSystem>();
    auto* shinyOpen = Make("ShinyOpen")->AddComponent<engine::ParticleSystem>();
    // Starts inactive, so finding it active later proves that the apply switched it on.
    shinyOpen->gameObject()->SetActive(false);
    gift.tierSettings = {{GiftRewardTier::DEFAULT, {plainOpen}, {plainAppear}, "plain"},
                         {GiftRewardTier::SILVER, {shinyOpen}, {}, "shiny"}};
    EXPECT_EQ(gift.GetGiftSkinName(), "plain") << "the first entry until a tier is applied";

    // Neither entry is labelled GOLD. The tier is past the end of the list and falls back to index
    // 1, whose own label is SILVER.
    gift.ApplyTierSettings(Record("", "", GiftRewardTier::GOLD, RewardContainerType::GIFT));
    EXPECT_EQ(gift.CurrentTierSettings(), &gift.tierSettings[1]);
    EXPECT_EQ(gift.GetGiftSkinName(), "shiny");
    EXPECT_FALSE(plainOpen->gameObject()->activeSelf());
    EXPECT_FALSE(plainAppear->gameObject()->activeSelf());
    EXPECT_TRUE(shinyOpen->gameObject()->activeSelf());
    // The size is asserted first because the next line reads element 0.
    ASSERT_EQ(gift.GetGiftOpenParticles().size(), 1u);
    EXPECT_EQ(gift.GetGiftOpenParticles()[0].Get(), shinyOpen);
    EXPECT_TRUE(gift.GetGiftAppearParticles().empty());

    // With no entries an apply must leave the current tier null, and the skin name must then come
    // back empty instead of being read through that null.
    rewards::SagaVisualGiftSettingsApplier empty;
    empty.ApplyTierSettings(Record("", "", GiftRewardTier::GOLD, RewardContainerType::GIFT));
    EXPECT_EQ(empty.CurrentTierSettings(), nullptr);
    EXPECT_EQ(empty.GetGiftSkinName(), "");
}

// Each ornament is placed by its centre, so its distance from the title's centre is half the
// title, plus the offset, plus half the ornament.
TEST_F(PresenterSettingsTest, TheOrnamentsStayOffsetAwayFromTheTitlesRenderedEdgesAtAnyWidth) {
    engine.registry().Describe<rewards::TitleWithOrnaments>();
    // Width 0 is the edge case of an empty title: both edges fall on x = 12, and the ornaments
    // land at 12 - 8 - 10 = -6 and 12 + 8 + 15 = 35.
    for (float width : {0.0f, 40.0f, 333.0f}) {
        engine::GameObject* title = Make("Title");
        // Kept inactive while it is put together. The placing on enable needs the mesh, the offset
        // and both ornaments, which are set only further down.
        title->SetActive(false);
        title->transform()->SetLocalPosition({12.0f, 7.0f, 0.0f});
        title->AddComponent<OmbrelUI::UIElement>()->SetSize({width, 30.0f});
        auto mesh = std::make_shared<engine::Mesh>();
        // The vertices reach half the width to each side of the title's own origin, so the
        // rendered edges lie at 12 - width / 2 and 12 + width / 2.
        mesh->SetVertices({{-width / 2.0f, -15.0f, 0.0f}, {width / 2.0f, 15.0f, 0.0f}});
        title->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
        title->AddComponent<engine::MeshRenderer>();
        auto* ornaments = title->AddComponent<rewards::TitleWithOrnaments>();
        ornaments->offset = 8.0f;
        // The ornaments differ in width and in height above the title, so swapped sides, a shared
        // half width or a changed y would show up in the checks.
        ornaments->leftSideOrnament = MakeElement("Left", {20.0f, 20.0f}, nullptr, {0.0f, 3.0f});
        ornaments->rightSideOrnament = MakeElement("Right", {30.0f, 20.0f}, nullptr, {0.0f, -4.0f});
        title->SetActive(true);  // placed when enabled

        const float left = ornaments->leftSideOrnament->transform()->localPosition().x;
        const float right = ornaments->rightSideOrnament->transform()->localPosition().x;
        // The gap between each ornament's inner edge and the title's edge is the offset.
        EXPECT_FLOAT_EQ((12.0f - width / 2.0f) - (left + 10.0f), 8.0f) << width;
        // For width 40 the title's right edge is at 32, and the right ornament, 30 wide, must be
        // centred at 32 + 8 + 15 = 55. On the other side the edge is at -8 and the centre at -26.
        EXPECT_FLOAT_EQ((right - 15.0f) - (12.0f + width / 2.0f), 8.0f) << width;
        EXPECT_FLOAT_EQ(ornaments->leftSideOrnament->transform()->localPosition().y, 3.0f);
        EXPECT_FLOAT_EQ(ornaments->rightSideOrnament->transform()->localPosition().y, -4.0f);
    }
}

// Runs the animation by hand and checks that it ends without asking for a start position and
// without using up its items.
TEST_F(PresenterSettingsTest, AVisualTransactionWaitsOneFrameAndFliesNothing) {
    rewards::VisualTransaction transaction;
    transaction.Add(economy::ItemAmount{"Coin", 40}, "tag");
    int asked = 0;
    // In the manual bucket the fiber moves only when Step is called, which lets the test count its
    // frames exactly.
    Fibers::Fiber fiber{Fibers::FiberBucket::Manual};
    // The callback would supply an item's start position; here it only counts how often it is
    // asked. It captures the counter by reference, so the counter is declared before the fiber and
    // outlives it.
    fiber.Start(transaction.Animate([&](const economy::InventoryItem&) {
        ++asked;
        return engine::Vector3{};
    }));
    EXPECT_TRUE(fiber.Step()) << "waits a frame";
    // False means that the fiber has finished, so the one wait above was all there was.
    EXPECT_FALSE(fiber.Step());
    EXPECT_EQ(asked, 0) << "no item is placed to fly from";
    // Animating does not consume the list: the added item is still there with its full amount.
    ASSERT_EQ(transaction.GetItems().size(), 1u);
    EXPECT_EQ(transaction.GetItems()[0].Amount, 40);
}

}  // namespace
}  // namespace rewards_test
