// The shipped UI set-up and common curves assets, and the JSON form of curves and sounds.
#include "tests/game/screens/widgets/WidgetsTestSupport.h"

#include "engine/storage/AssetJson.h"
#include "game/screens/widgets/frames/HideableTooltip.h"
#include "game/screens/widgets/setup/AssetEncoders.h"
#include "game/screens/widgets/setup/CommonCurves.h"
#include "game/screens/widgets/setup/UISetup.h"
#include "runtime/json/MiniJSON.h"
#include "tests/support/UniqueTestFolder.h"

#include <filesystem>
#include <fstream>

namespace widgets_test {
namespace {

using widgets::CommonCurves;
using widgets::UISetup;

// Adds nothing to WidgetsTest. The tests work through its engine member, and two of them change
// that engine's data path before they ask for the set-up.
class AssetsTest : public WidgetsTest {};

TEST_F(AssetsTest, TheShippedUISetupNamesEverySoundCurveAndRewardItem) {
    const std::shared_ptr<UISetup> setup = UISetup::Instance();
    ASSERT_TRUE(setup);
    EXPECT_EQ(setup->soundButtonConfirm.asset, "Sounds/buttonConfirm");
    EXPECT_EQ(setup->soundButtonNormal.asset, "Sounds/buttonNormal");
    EXPECT_EQ(setup->soundButtonDismiss.asset, "Sounds/buttonDismiss");
    EXPECT_FALSE(setup->purchaseSuccessful.IsEmpty());
    EXPECT_FALSE(setup->itemPutIntoInventory.IsEmpty());
    // Both button curves settle at 1, the full size.
    for (const engine::AnimationCurve* curve : {&setup->buttonWobblyScaleIn, &setup->buttonWobblyPress}) {
        // Asserted rather than expected: a curve with fewer than two keys has no span, so the
        // duration and end value below would mean nothing.
        ASSERT_GE(curve->length(), 2);
        EXPECT_GT(curve->Duration(), 0.0f);
        // Sampled at the curve's own duration instead of a fixed time, so a shipped curve can be
        // made longer or shorter as long as its last value stays 1.
        EXPECT_FLOAT_EQ(curve->Evaluate(curve->Duration()), 1.0f);
    }
    EXPECT_FALSE(setup->defaultRewardItem.empty());
    EXPECT_FALSE(setup->defaultRewardUnlimitedItem.empty());
    // Compared by address: with the asset present, the reference form hands out the same loaded
    // object, neither a copy nor the fallback.
    EXPECT_EQ(&UISetup::InstanceOrDefault(), setup.get());
}

TEST_F(AssetsTest, TheShippedCommonCurvesHaveKeys) {
    const std::shared_ptr<CommonCurves> curves = CommonCurves::Instance();
    ASSERT_TRUE(curves);
    for (const engine::AnimationCurve* curve :
         {&curves->easeInOut, &curves->quickPopSlowOut, &curves->itemDropCurve, &curves->itemDropScaleCurve})
        EXPECT_GE(curve->length(), 2);
    // Read at time 1 and not at the curve's duration, so this curve has to reach 1 by then. The
    // other three are checked for keys alone.
    EXPECT_FLOAT_EQ(curves->easeInOut.Evaluate(1.0f), 1.0f);
}

TEST_F(AssetsTest, WithoutTheAssetButtonsGetASilentCurvelessDefault) {
    // Set before the first lookup in this test, so the set-up is looked for in a folder that the
    // test does not create.
    engine.application().dataPath = ::testing::TempDir() + "/no-such-widgets-data";
    EXPECT_FALSE(UISetup::Instance());
    // The reference form has an object to return even when Instance() gives null. Its sounds are
    // empty and its curves have no keys, which callers can read without a null check.
    const UISetup& fallback = UISetup::InstanceOrDefault();
    EXPECT_TRUE(fallback.soundButtonNormal.IsEmpty());
    EXPECT_EQ(fallback.buttonWobblyPress.length(), 0);
}

TEST(AssetEncodersTest, CurvesReadBackAsWritten) {
    // The first key is built from time and value alone, the second with both tangents. The second
    // has four different numbers (0.25, 1.5, 2, -1), so two fields swapped in writing or reading
    // would show.
    const engine::AnimationCurve curve({engine::Keyframe(0.0f, 0.5f), engine::Keyframe(0.25f, 1.5f, 2.0f, -1.0f)});
    std::string error;
    const engine::AnimationCurve back = widgets::CurveFromJson(widgets::CurveToJson(curve), &error);
    EXPECT_EQ(error, "");
    ASSERT_EQ(back.length(), 2);
    EXPECT_FLOAT_EQ(back[1].time, 0.25f);
    EXPECT_FLOAT_EQ(back[1].value, 1.5f);
    EXPECT_FLOAT_EQ(back[1].inTangent, 2.0f);
    EXPECT_FLOAT_EQ(back[1].outTangent, -1.0f);
}

// Each case breaks a different level: the whole value is an object, a key has three numbers
// instead of two or four, or a key holds a string. Each gives a curve without keys, plus its own
// reason.
TEST(AssetEncodersTest, AMalformedCurveReadsAsNoCurveWithItsReason) {
    struct Case {
        const char* json;
        const char* reason;
    };
    for (const Case& c : {Case{R"({"a": 1})", "a curve is a list of keys"},
                          Case{R"([[0, 1, 2]])", "a curve key is [time, value] or [time, value, in, out]"},
                          Case{R"([[0, "one"]])", "a curve key holds numbers only"}}) {
        // Declared inside the loop, so a reason left over from the case before cannot satisfy this
        // one.
        std::string error;
        // All three texts are well-formed JSON, so the refusal comes from CurveFromJson and not
        // from the decoder.
        const auto value = VantrelModules::JSON::MiniJSON::jsonDecode(c.json);
        EXPECT_EQ(widgets::CurveFromJson(value, &error).length(), 0) << c.json;
        EXPECT_EQ(error, c.reason) << c.json;
    }
}

// One bad key in one curve is enough to refuse the whole set-up: Instance() gives null and the
// reference form falls back to the silent default.
TEST_F(AssetsTest, ADamagedAssetIsReportedAndLeftUnloaded) {
    const std::string folder = test_support::UniqueTestFolder("widgets-damaged-data").string();
    std::filesystem::create_directories(folder);
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the set-up is read.
    std::ofstream(folder + "/UISetup.json") << R"({"buttonWobblyPress": [[0, "x"]]})";
    engine.application().dataPath = folder;
    EXPECT_FALSE(UISetup::Instance());
    EXPECT_TRUE(UISetup::InstanceOrDefault().soundButtonNormal.IsEmpty());
    // Reached even when a check above fails, because EXPECT does not leave the test as ASSERT
    // would.
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace widgets_test

namespace widgets_test {
namespace {

// Instantiates a parent and a child that both carry the tooltip component, the parent with a valid
// key list and the child with a string where a number belongs.
TEST_F(AssetsTest, TemplatesSetTheWidgetsCurvesAsKeyLists) {
    auto text = engine::AssetValue::Parse(R"({"name": "Tip", "components": [{"class": "HideableTooltip",
        "fields": {"tooltipTime": 0.3, "tooltipCurve": [[0, 0], [0.3, 1, 2, 0]]}}],
        "children": [{"name": "Bad", "components": [{"class": "HideableTooltip", "fields": {"tooltipCurve": [[0, "x"]]}}]}]})");
    ASSERT_TRUE(text);
    engine::GameObject* made = engine.InstantiateDescription(*text, "Tip");
    ASSERT_NE(made, nullptr);
    auto* tip = made->GetComponent<widgets::HideableTooltip>();
    EXPECT_FLOAT_EQ(tip->tooltipTime, 0.3f);
    ASSERT_EQ(tip->tooltipCurve.length(), 2);
    // The second key is [0.3, 1, 2, 0], in the order time, value, in, out, so the 2 has to arrive
    // as the in tangent.
    EXPECT_FLOAT_EQ(tip->tooltipCurve[1].inTangent, 2.0f);
    // A value that is no key list leaves the field as it was.
    auto* bad = made->transform()->GetChild(0)->gameObject()->GetComponent<widgets::HideableTooltip>();
    // The refused list does not stop the child or its component from being made. The curve simply
    // keeps the zero keys it started with.
    EXPECT_EQ(bad->tooltipCurve.length(), 0);
}

}  // namespace
}  // namespace widgets_test
