// The button subclasses: translated titles, the toggle, the spinner, the badge and the purchase button.
#include "tests/game/screens/widgets/WidgetsTestSupport.h"

#include "engine/scene/Messages.h"
#include "game/screens/widgets/buttons/ButtonPurchase.h"
#include "game/screens/widgets/buttons/ButtonWithIcon.h"
#include "game/screens/widgets/buttons/ButtonWithSpinner.h"
#include "game/screens/widgets/buttons/ButtonWithTitle.h"
#include "services/economy/ports/StandInShop.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/widgets/UIButton.h"

namespace widgets_test {
namespace {

using OmbrelUI::UIButton;
using OmbrelUI::UILabel;

// Records what the toggle reads when the view's receiver method runs.
class ToggleReceiver : public engine::Behaviour, public engine::MessageReceiver {
public:
    // The handler reads IsOn() while the message is being delivered, so each entry holds the state
    // a view would see at that moment. The toggle pointer is used without a check and must be set
    // before the first "OnToggle" arrives.
    ToggleReceiver() {
        OnMessage<OmbrelUI::UIEvent>("OnToggle", [this](const OmbrelUI::UIEvent&) { seen.push_back(toggle->IsOn()); });
    }
    widgets::ButtonToggle* toggle = nullptr;
    std::vector<bool> seen;
};

class ButtonSubclassesTest : public WidgetsTest {
protected:
    // Writes the text at once, even when it is blank, so a label built here has its final starting
    // text before the test runs the button's first frame.
    UILabel* Label(const std::string& name, engine::GameObject* parent, const std::string& text = {}) {
        auto* label = Make(name, parent)->AddComponent<UILabel>();
        label->SetText(text);
        return label;
    }
    engine::GameObject* Pivot(const std::string& name, engine::GameObject* parent) { return Make(name, parent); }
    // Sends the click message straight to the button's game object. No touch or hit test is
    // involved, so a test needs no camera, collider or frame for the tap to arrive.
    static void Tap(engine::Component* button) { engine::SendMessage(button->gameObject(), "OnClick"); }
};

TEST_F(ButtonSubclassesTest, TitlesAreTranslatedWhenTheButtonStarts) {
    // The table goes in before the first frame because the titles are looked up when the button
    // starts. Installed later, it would leave the keys on the labels.
    VantrelModules::Localization::L::SetRuntime(
        std::make_shared<TableLocalization>(std::map<std::string, std::string>{{"Play", "Spielen"}, {"Later", "Später"}, {"Buy", "Kaufen"}}));
    auto* two = MakeWith<widgets::ButtonWithTwoTitles, UIButton>("Two");
    two->title = Label("Title", two->gameObject(), "Play");
    two->subTitle = Label("Sub", two->gameObject(), "Later");
    auto* purchase = MakeWith<widgets::ButtonPurchase, UIButton>("Purchase");
    // The purchase button gets its key through its title field and not through the label, which
    // stays blank until the button composes its text.
    purchase->label = Label("Label", purchase->gameObject());
    purchase->title = "Buy";
    // Still the key: creating the button and assigning its label translates nothing. The lookup
    // happens in the frame that follows.
    EXPECT_EQ(two->Title(), "Play");
    Frames(1);
    EXPECT_EQ(two->Title(), "Spielen");
    EXPECT_EQ(two->SubTitle(), "Später");
    // The label joins the translated title, three spaces, the price and the "[C]" marker. The test
    // sets no price, so the 70 is the one the button has by default.
    EXPECT_EQ(purchase->label->Text(), "Kaufen   70[C]");
    // A template cannot name the label: the button writes on the label it carries.
    auto* shipped = MakeWith<widgets::ButtonPurchase, UIButton>("Shipped");
    // Deliberately not assigned to the button's label field. The text can reach this label only if
    // the button finds it among its own children when it starts.
    UILabel* carried = Label("Label", shipped->gameObject());
    shipped->title = "Buy";
    Frames(1);
    EXPECT_EQ(carried->Text(), "Kaufen   70[C]");
}

// A view that sets a translated title as it loads, before the button starts: translating it
// again would look the translation up as a key.
TEST_F(ButtonSubclassesTest, ATitleSetBeforeTheButtonStartsIsShownAsGiven) {
    // The second entry is a trap: its key is the first entry's translation. One lookup turns
    // "Begin!" into "Los!", while a second at start would turn that into "Wrong".
    VantrelModules::Localization::L::SetRuntime(
        std::make_shared<TableLocalization>(std::map<std::string, std::string>{{"Begin!", "Los!"}, {"Los!", "Wrong"}}));
    auto* button = MakeWith<widgets::ButtonWithTitle, UIButton>("Button");
    button->title = Label("Title", button->gameObject(), "Template");
    // Runs before the first frame, so the start step has to notice that a title was already given
    // and leave it alone. It also replaces the "Template" text the label was built with.
    button->SetTitle(VantrelModules::Localization::L::Get("Begin!"));
    Frames(1);
    EXPECT_EQ(button->Title(), "Los!");
}

TEST_F(ButtonSubclassesTest, AToggleRepeatsItsTranslatedTitleOnItsOffFace) {
    VantrelModules::Localization::L::SetRuntime(
        std::make_shared<TableLocalization>(std::map<std::string, std::string>{{"Music", "Musik"}}));
    auto* toggle = MakeWith<widgets::ButtonToggle, UIButton>("Music");
    toggle->title = Label("Title", toggle->gameObject(), "Music");
    // The off label has no text of its own, so "Musik" can appear on it only by being copied from
    // the title, and only after translation. Copying earlier would leave "Music" on the off face.
    toggle->offLabel = Label("OffTitle", toggle->gameObject());
    Frames(1);
    EXPECT_EQ(toggle->Title(), "Musik");
    EXPECT_EQ(toggle->offLabel->Text(), "Musik");
}

TEST_F(ButtonSubclassesTest, TitleOffsetsMoveTheTitleOrTheTitlesPivot) {
    auto* one = MakeWith<widgets::ButtonWithTitle, UIButton>("One");
    // With no label assigned, the getter answers an empty title and the setter does nothing, so a
    // view may call both on a button whose template has no title.
    EXPECT_EQ(one->Title(), "");
    one->SetTitle("ignored without a label");
    one->title = Label("Title", one->gameObject());
    one->SetTitleOffsetX(12.0f);
    EXPECT_FLOAT_EQ(one->title->transform()->localPosition().x, 12.0f);

    auto* two = MakeWith<widgets::ButtonWithTwoTitles, UIButton>("Two");
    two->title = Label("Title", two->gameObject());
    two->titlesPivot = Pivot("Titles", two->gameObject());
    // With a titles pivot present, the offset is written to the pivot instead of the title. The
    // title's own local x staying 0 shows that the offset is not applied to both.
    two->SetTitleOffsetX(-5.0f);
    EXPECT_FLOAT_EQ(two->titlesPivot->transform()->localPosition().x, -5.0f);
    EXPECT_FLOAT_EQ(two->title->transform()->localPosition().x, 0.0f);
}

class ToggleTest : public ButtonSubclassesTest {
protected:
    // The parts are attached after the toggle has been created, so ReflectState() is called by
    // hand once they are all there. It brings the pivots and the off face in line with the
    // toggle's state before a test body begins.
    ToggleTest() {
        toggle = MakeWith<widgets::ButtonToggle, UIButton>("Music");
        toggle->title = Label("Title", toggle->gameObject(), "Music");
        toggle->offLabel = Label("OffTitle", toggle->gameObject());
        toggle->onPivot = Pivot("On", toggle->gameObject());
        toggle->offPivot = Pivot("Off", toggle->gameObject());
        // Each icon hangs under the pivot of its own face, so switching a pivot off takes its icon
        // along. The two labels hang on the toggle itself instead.
        toggle->icon = Make("Icon", toggle->onPivot.Get())->AddComponent<OmbrelUI::UISprite>();
        toggle->offIcon = Make("OffIcon", toggle->offPivot.Get())->AddComponent<OmbrelUI::UISprite>();
        toggle->ReflectState();
    }
    bool OnShown() const { return toggle->onPivot->activeSelf(); }
    bool OffShown() const { return toggle->offPivot->activeSelf(); }

    widgets::ButtonToggle* toggle = nullptr;
};

TEST_F(ToggleTest, AClickFlipsIsOnBeforeTheViewsReceiverRuns) {
    auto* receiver = Make("View")->AddComponent<ToggleReceiver>();
    receiver->toggle = toggle;
    // The receiver is a pair of game object and method name. The name must match the string that
    // ToggleReceiver registered, or the click would record nothing.
    toggle->UIButton()->SetReceiver(OmbrelUI::MethodReference(receiver->gameObject(), "OnToggle"));
    Tap(toggle);
    Tap(toggle);
    // The toggle starts off, so the first tap is read as true and the second as false. If the
    // receiver ran before the flip, the list would be false, true.
    EXPECT_EQ(receiver->seen, (std::vector<bool>{true, false}));
    // One sound per tap, so having a receiver neither silences the button nor makes it play twice.
    EXPECT_EQ(Played().size(), 2u);
}

TEST_F(ToggleTest, OnlyAnEnabledToggleThatIsOnShowsItsOnPivot) {
    struct Case {
        bool on, disabled, onShown, offShown;
    };
    // The on face needs both conditions: on and not disabled. The third row is the telling one,
    // since a toggle that is on but disabled shows the off face. Exactly one pivot is visible in
    // each row.
    for (const Case& c : {Case{true, false, true, false}, Case{false, false, false, true}, Case{true, true, false, true},
                          Case{false, true, false, true}}) {
        // The same toggle serves all rows, so both flags are set every time and no row depends on
        // what the previous one left behind.
        toggle->SetIsOn(c.on);
        toggle->SetDisabled(c.disabled);
        EXPECT_EQ(OnShown(), c.onShown) << c.on << c.disabled;
        EXPECT_EQ(OffShown(), c.offShown) << c.on << c.disabled;
    }
}

TEST_F(ToggleTest, TheOffFaceRepeatsTheTitleAndTheIcon) {
    EXPECT_EQ(toggle->offLabel->Text(), "Music");
    toggle->SetTitle("Sound");
    EXPECT_EQ(toggle->offLabel->Text(), "Sound");
    toggle->SetIcon("speaker");
    EXPECT_EQ(toggle->icon->SpriteName(), "speaker");
    EXPECT_EQ(toggle->offIcon->SpriteName(), "speaker");
    // Moves the toggle away from the origin before the offset is applied, so the labels are
    // compared at a place that is not zero. The comparison uses world positions, which must agree
    // whatever parent each label has.
    toggle->transform()->SetPosition({100.0f, 0.0f, 0.0f});
    toggle->SetTitleOffsetX(7.0f);
    ExpectVector(toggle->offLabel->transform()->position(), toggle->title->transform()->position());
}

TEST_F(ButtonSubclassesTest, TheSpinnerButtonShowsTheFaceOfItsState) {
    auto* button = MakeWith<widgets::ButtonWithSpinner, UIButton>("Connect");
    button->primaryButton = Pivot("Primary", button->gameObject());
    button->loadingButton = Pivot("Loading", button->gameObject());
    button->spinner = Pivot("Spinner", button->gameObject());
    struct Case {
        bool disabled, spinning, primary, loading, spinner;
    };
    // The disabled flag alone picks between the primary and the loading face, and the spinning
    // flag alone drives the spinner. The last row shows they are independent: an enabled, spinning
    // button keeps its primary face with the spinner visible.
    for (const Case& c : {Case{false, false, true, false, false}, Case{true, false, false, true, false},
                          Case{true, true, false, true, true}, Case{false, true, true, false, true}}) {
        button->SetSpinning(c.spinning);
        button->SetDisabled(c.disabled);
        EXPECT_EQ(button->primaryButton->activeSelf(), c.primary) << c.disabled << c.spinning;
        EXPECT_EQ(button->loadingButton->activeSelf(), c.loading) << c.disabled << c.spinning;
        EXPECT_EQ(button->spinner->activeSelf(), c.spinner) << c.disabled << c.spinning;
    }
}

TEST_F(ButtonSubclassesTest, AnEmptyBadgeTextHidesTheBadge) {
    auto* button = MakeWith<widgets::ButtonWithBadge, UIButton>("Inbox");
    button->badge = Pivot("Badge", button->gameObject());
    // The count label is a child of the badge, so hiding the badge object hides the number with
    // it.
    button->badgeLabel = Label("Count", button->badge.Get());
    // A visible badge comes first, so the later check sees a real change from shown to hidden and
    // not a badge that was never on.
    button->SetBadgeText("3");
    EXPECT_TRUE(button->badge->activeSelf());
    EXPECT_EQ(button->BadgeText(), "3");
    button->SetBadgeText("");
    EXPECT_FALSE(button->badge->activeSelf());
}

TEST_F(ButtonSubclassesTest, IconButtonsAnswerEmptyWithoutASprite) {
    auto* button = MakeWith<widgets::ButtonWithIcon, UIButton>("Icon");
    EXPECT_EQ(button->Icon(), "");
    button->SetIconOffsetX(3.0f);  // nothing to move
    button->icon = Make("Sprite", button->gameObject())->AddComponent<OmbrelUI::UISprite>();
    // From here on a sprite exists, so the setters take effect. Both offsets are read back after
    // the second one is written, which shows that setting y leaves x at 3.
    button->SetIcon("coin");
    button->SetIconOffsetX(3.0f);
    button->SetIconOffsetY(-2.0f);
    EXPECT_EQ(button->Icon(), "coin");
    EXPECT_FLOAT_EQ(button->IconOffsetX(), 3.0f);
    EXPECT_FLOAT_EQ(button->IconOffsetY(), -2.0f);
}

class PurchaseButtonTest : public ButtonSubclassesTest {
protected:
    // The shop is built on the same inventory the widgets read, so a purchase lowers the balance
    // that the tests check. The services are installed before the button is created, so it never
    // runs against those of another test.
    PurchaseButtonTest() {
        inventory = std::make_shared<economy::InMemoryInventory>();
        inventory->SetAmount(economy::kCoin, 500);
        shop = std::make_shared<economy::StandInShop>(inventory);
        shop->AddItem("ContinueAfterDeathWithBooster", 90, "Continue");
        shop->AddItem("FreeGift", 0, "Open");
        // Known to the shop at a price of 40 but without a title, unlike the two items above. This
        // is the item that separates "not in the shop" from "in the shop without display data".
        shop->AddItem("NoMetadata", 40);
        widgets::WidgetServices::Current() = {inventory, shop, shop};
        button = MakeWith<widgets::ButtonPurchase, UIButton>("Buy");
        button->label = Label("Label", button->gameObject());
        button->title = "Buy";
    }
    std::string Shown() const { return button->label->Text(); }

    std::shared_ptr<economy::InMemoryInventory> inventory;
    std::shared_ptr<economy::StandInShop> shop;
    widgets::ButtonPurchase* button = nullptr;
    int successes = 0;
};

TEST_F(PurchaseButtonTest, TheLabelShowsTheShopItemsTitleAndCoinPrice) {
    struct Case {
        const char* item;
        const char* shown;
    };
    for (const Case& c : {Case{"ContinueAfterDeathWithBooster", "Continue   90[C]"}, Case{"FreeGift", "Open"},
                          // Without the game's metadata the button keeps its own title and price.
                          Case{"NoMetadata", "Buy   70[C]"}, Case{"Unknown", "Buy   70[C]"}}) {
        // Both fields are put back before each row. Otherwise a title or price left by an earlier
        // item could decide what "NoMetadata" and "Unknown" show.
        button->title = "Buy";
        button->price = 70;
        button->SetByShopItemIdentifier(c.item, nullptr);
        EXPECT_EQ(Shown(), c.shown) << c.item;
    }
    // Without an item identifier the button works from its own title and price. A price of zero
    // drops the spaces and the coin marker too, leaving the bare title, as with the free gift.
    button->shopItemIdentifier.clear();
    button->SetPrice(0);
    EXPECT_EQ(Shown(), "Buy");
}

TEST_F(PurchaseButtonTest, ItBuysOnlyWithASuccessHandler) {
    // A null handler still sets the title and price but makes the button display only: the tap
    // below never reaches the shop.
    button->SetByShopItemIdentifier("ContinueAfterDeathWithBooster", nullptr);
    Tap(button);
    EXPECT_TRUE(shop->Purchases().empty());
    EXPECT_EQ(Played().size(), 1u);  // it still animates and sounds

    button->SetByShopItemIdentifier("ContinueAfterDeathWithBooster", [this] { ++successes; });
    Tap(button);
    // Stops the test here if nothing was bought, since the lines below index the first entry. The
    // purchase is recorded during the tap itself, before any frame has run.
    ASSERT_EQ(shop->Purchases().size(), 1u);
    EXPECT_EQ(shop->Purchases()[0].item, "ContinueAfterDeathWithBooster");
    EXPECT_EQ(shop->Purchases()[0].analyticsTag, "ContinueAfterDeathWithBooster");
    EXPECT_EQ(shop->Purchases()[0].contextName, "Buy");
    // The success handler is checked only after a frame, because the result is picked up by the
    // running purchase and not inside the tap. The balance then reads 500 - 90 = 410.
    Frames(1);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(inventory->Coins(), 410);
}

TEST_F(PurchaseButtonTest, TheHandlerRunsOnlyWhenThePurchaseSucceeds) {
    button->SetByShopItemIdentifier("ContinueAfterDeathWithBooster", [this] { ++successes; });
    shop->outcome = economy::StandInShop::Outcome::Fail;
    Tap(button);
    Frames(2);
    EXPECT_EQ(successes, 0);

    // The same button is tapped again after the failure, so a failed purchase must leave it able
    // to start another one.
    shop->outcome = economy::StandInShop::Outcome::Pending;
    Tap(button);
    // A pending purchase has no result yet, so the button keeps reporting that it is purchasing
    // for as long as the shop does not answer, here five frames.
    Frames(5);
    EXPECT_TRUE(button->IsPurchasing());
    EXPECT_EQ(successes, 0);
    shop->ResolvePending(true);
    Frames(2);
    EXPECT_EQ(successes, 1);
    EXPECT_FALSE(button->IsPurchasing());
}

TEST_F(PurchaseButtonTest, APurchaseThePlayerCannotPayForFails) {
    // Ten coins cannot cover the price of 90. The shop must refuse without taking a part payment,
    // so the balance stays at 10 and the handler does not run.
    inventory->SetAmount(economy::kCoin, 10);
    button->SetByShopItemIdentifier("ContinueAfterDeathWithBooster", [this] { ++successes; });
    Tap(button);
    Frames(2);
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(inventory->Coins(), 10);
}

}  // namespace
}  // namespace widgets_test
