// Nested-template hosts: the instance and its placement, embedded sources, every form of override, and the UI host's sizing.
#include "../../ToolkitTestSupport.h"

#include "engine/storage/AssetJson.h"
#include "ui/toolkit/ToolkitRegistration.h"
#include "ui/toolkit/elements/templates/UIInstantiator.h"
#include "ui/toolkit/views/UIView.h"
#include "ui/toolkit/views/UIViewManager.h"

namespace toolkit_test {
namespace {

using namespace OmbrelUI;
using engine::Color;
using engine::Vector2;
using engine::Vector3;

// Checks how a host component creates an instance of a template beneath itself and writes override
// values into the components on that instance's root. The fixture registers the components and two
// templates, then Host() builds a host whose JSON overrides are in place before it wakes, and
// Card() fetches the GiftCard that received them. GiftCard describes its properties in a table of
// setters, and its fields start at marker values, so a test can tell a property that was written
// from one left alone. Other tests cover references to scene objects, the parsing of override
// text, and the sizes passed between a UI host and its instance.
enum class GiftKind { Small = 0, Big = 1 };

// A template root component with one override property of each form.
class GiftCard : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "GiftCard";
    // The table pairs a property name with a setter and, where given, a default. The default is
    // used when an override is missing, not when its text cannot be read. The number of entries is
    // checked by ATraitsReferenceMakesAHostWithoutInstanceCreateItFirst, so a new property here
    // changes the count there.
    static void DescribeProperties(OverridePropertyTable& t) {
        t.Property<GiftCard, std::string>("Title", nullptr, [](GiftCard& g, const std::string& v) { g.title = v; }, SerializeLocalizableProperty());
        t.Property<GiftCard, std::string>("Caption", nullptr, [](GiftCard& g, const std::string& v) { g.caption = v; }, SerializeProperty("none"));
        t.Property<GiftCard, float>("Scale", nullptr, [](GiftCard& g, float v) { g.scale = v; }, SerializeProperty(1.5f));
        t.Property<GiftCard, std::int32_t>("Count", nullptr, [](GiftCard& g, std::int32_t v) { g.count = v; }, SerializeProperty(std::int32_t(3)));
        t.Property<GiftCard, bool>("Shiny", nullptr, [](GiftCard& g, bool v) { g.shiny = v; });
        t.Property<GiftCard, Color>("Tint", nullptr, [](GiftCard& g, Color v) { g.tint = v; });
        t.EnumProperty<GiftCard, GiftKind>("Kind", nullptr, [](GiftCard& g, GiftKind v) { g.kind = v; },
                                           {{"Small", GiftKind::Small}, {"Big", GiftKind::Big}});
        t.Property<GiftCard, MethodReference>("OnOpen", nullptr, [](GiftCard& g, MethodReference v) { g.onOpen = v; }, SerializeProperty("Opened"));
        t.Property<GiftCard, UIElement*>("Anchor", nullptr, [](GiftCard& g, UIElement* v) { g.anchor = v; });
        t.Property<GiftCard, InstantiatorTraits*>("Partner", nullptr, [](GiftCard& g, InstantiatorTraits* v) { g.partner = v; });
        t.Property<GiftCard, InstantiatorColor>("Shade", nullptr, [](GiftCard& g, InstantiatorColor v) { g.shade = v; });
    }
    // Starting values differ from the declared defaults, so 3 in count means the default was
    // applied and -1 means nothing was written. shiny and kind have no such marker: false and
    // Small may be either.
    std::string title = "untouched", caption = "untouched";
    float scale = -1;
    std::int32_t count = -1;
    bool shiny = false;
    Color tint{9, 9, 9, 9};
    GiftKind kind = GiftKind::Small;
    MethodReference onOpen;
    // A Ref reads as null once its object is destroyed, where a plain pointer would dangle.
    engine::Ref<UIElement> anchor;
    engine::Ref<InstantiatorTraits> partner;
    Color shade{9, 9, 9, 9};
};

class InstantiatorTest : public ToolkitTest {
protected:
    // GiftCard is described twice: the engine registry lets templates name it as a class, and the
    // override table lets hosts find its properties. Both come before a template that uses it is
    // instantiated.
    InstantiatorTest() {
        RegisterUIToolkitComponents(engine.registry());
        engine.registry().Describe<GiftCard>();
        OverridePropertyTable::Of(engine.registry()).Describe<GiftCard>();
        // The Ribbon child carries a second GiftCard so that tests can show overrides stop at the
        // root.
        Template("Gift", R"({"name": "Gift", "components": [{"class": "GiftCard"}, {"class": "InstantiatorTraits"}],
                             "children": [{"name": "Ribbon", "components": [{"class": "GiftCard"}]}]})");
        Template("Panels/Card", R"({"components": [{"class": "UIElement", "fields": {"mSize": [300, 200]}}],
                                    "children": [{"name": "Inner", "components": [{"class": "UIElement", "fields": {"mSize": [300, 200], "autoSizing": 60}}]}]})");
    }
    void Template(const std::string& name, const std::string& json) {
        auto description = engine::AssetValue::Parse(json);
        // ASSERT_TRUE returns from this function only. After broken JSON nothing is registered
        // under the name, but the caller carries on.
        ASSERT_TRUE(description) << json;
        engine.RegisterTemplate(name, *description);
    }
    // A host of `templateName` with overrides `json`, built from a template so its fields are set before it wakes.
    Instantiator* Host(const std::string& json, const std::string& templateName = "Gift") {
        // The counter gives each host a template name of its own, so a later call does not
        // register over an earlier one.
        static int made = 0;
        const std::string name = "Host" + std::to_string(made++);
        // The overrides are JSON kept as text inside JSON, so they have to be quoted. templateName
        // is inserted as it is and must not contain quotes or backslashes.
        Template(name, R"({"name": "host", "layer": 22, "components": [{"class": "Instantiator", "fields": {"template": ")" + templateName +
                           R"(", "jsonString": )" + Quote(json) + "}}]}");
        engine::GameObject* go = engine.Instantiate(name);
        return go ? go->GetComponent<Instantiator>() : nullptr;
    }
    // Turns {"a": 1} into "{\"a\": 1}". Only quotes and backslashes are escaped, so text with line
    // breaks or other control characters would not give valid JSON.
    static std::string Quote(const std::string& text) {
        std::string out = "\"";
        for (char c : text) {
            if (c == '"' || c == '\\') out += '\\';
            out += c;
        }
        return out + "\"";
    }
    GiftCard* Card(Instantiator* host) { return host->GetInstance<GiftCard>(); }
};

TEST_F(InstantiatorTest, TheInstanceIsAChildAtTheOriginOnTheHostsLayerAndNeverSaved) {
    Instantiator* host = Host("{}");
    ASSERT_TRUE(host);
    engine::GameObject* instance = host->GetInstance();
    ASSERT_TRUE(instance);
    EXPECT_EQ(instance->name(), "Gift_instance");
    EXPECT_EQ(instance->transform()->parent(), host->transform());
    EXPECT_EQ(instance->transform()->localPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(instance->transform()->localScale(), Vector3(1, 1, 1));
    // The template sets no layer; 22 comes from the host and is passed down to children such as
    // Ribbon as well.
    EXPECT_EQ(instance->layer(), 22);
    engine::GameObject* ribbon = instance->transform()->Find("Ribbon")->gameObject();
    EXPECT_EQ(ribbon->layer(), 22);
    EXPECT_EQ(instance->hideFlags(), engine::HideFlags::DontSave);
    EXPECT_EQ(ribbon->hideFlags(), engine::HideFlags::DontSave);
    EXPECT_EQ(host->InstanceTraits()->Instantiator(), host);
    EXPECT_EQ(host->GetInstance<InstantiatorTraits>(), host->InstanceTraits());

    // Creating again replaces the instance; destroying the host takes it along.
    engine::Ref<engine::GameObject> first = instance;
    host->CreateInstance();
    // The old instance is checked after a step, which gives its destruction a frame to take
    // effect.
    engine.Step();
    EXPECT_FALSE(first.Get());
    ASSERT_TRUE(host->GetInstance());
    engine::Ref<engine::GameObject> second = host->GetInstance();
    engine::Object::Destroy(host->gameObject());
    engine.Step();
    EXPECT_FALSE(second.Get());
}

TEST_F(InstantiatorTest, AHostUnderEmbeddedTemplatesMakesNothing) {
    Template("Sources", R"({"components": [{"class": "EmbeddedTemplates"}],
                           "children": [{"name": "host", "components": [{"class": "Instantiator", "fields": {"template": "Gift"}}]}]})");
    engine::GameObject* sources = engine.Instantiate("Sources");
    ASSERT_TRUE(sources);
    // An object with EmbeddedTemplates is switched off when instantiated. Its hosts serve as
    // sources to copy from, so even the direct CreateInstance() call below must leave them without
    // an instance.
    EXPECT_FALSE(sources->activeSelf());
    auto* host = sources->transform()->Find("host")->gameObject()->GetComponent<Instantiator>();
    host->CreateInstance();
    EXPECT_EQ(host->GetInstance(), nullptr);
}

TEST_F(InstantiatorTest, OverridesFollowTheTextRules) {
    Instantiator* host = Host(R"({"Scale": "0,5", "Count": "lots", "Shiny": " TRUE ", "Tint": "#80FF00", "Kind": "Big", "Caption": "Hi"})");
    GiftCard* card = Card(host);
    ASSERT_TRUE(card);
    // In a float override the comma is a decimal mark, while OverrideText::ParseDouble takes it as
    // a thousands separator.
    EXPECT_FLOAT_EQ(card->scale, 0.5f);
    EXPECT_EQ(card->count, -1);  // letters leave the value as it was
    // Surrounding spaces and letter case do not matter for a boolean.
    EXPECT_TRUE(card->shiny);
    // Hexadecimal 80 is 128 of 255. With only six digits given, alpha becomes 1.
    EXPECT_FLOAT_EQ(card->tint.r, 128.0f / 255.0f);
    EXPECT_EQ(card->tint.g, 1.0f);
    EXPECT_EQ(card->tint.b, 0.0f);
    EXPECT_EQ(card->tint.a, 1.0f);
    EXPECT_EQ(card->kind, GiftKind::Big);
    EXPECT_EQ(card->caption, "Hi");
    // Only the root's components take part.
    auto* ribbon = host->GetInstance()->transform()->Find("Ribbon")->gameObject()->GetComponent<GiftCard>();
    EXPECT_EQ(ribbon->caption, "untouched");
    EXPECT_EQ(ribbon->scale, -1.0f);
}

TEST_F(InstantiatorTest, ColourTextIsReadAndWrittenAsHexadecimalBytes) {
    struct Case {
        const char* text;
        Color expected;
    };
    // Eight digits include alpha, so the final 40 gives 64 / 255. Text that is too short or has a
    // digit outside 0-F yields transparent black instead of an error.
    const Case cases[] = {
        {"#80FF00", {128 / 255.0f, 1, 0, 1}},
        {"0x80FF0040", {128 / 255.0f, 1, 0, 64 / 255.0f}},
        {"AB", {0, 0, 0, 0}},
        {"#GG0000", {0, 0, 0, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(OverrideText::ParseColor(c.text), c.expected) << c.text;
    // Writing adds no prefix and always includes alpha. Channels are clamped first, so -2 becomes
    // 00.
    EXPECT_EQ(OverrideText::FormatColor({128 / 255.0f, 1, -2, 64 / 255.0f}), "80FF0040");
}

TEST_F(InstantiatorTest, NumbersAcceptEveryStandardStyle) {
    // Spaces are trimmed, the comma is skipped, and the exponent applies last: 1000.5 * 10 =
    // 10005.
    EXPECT_EQ(OverrideText::ParseDouble(" 1,000.5e1 "), 10005.0);
    EXPECT_EQ(OverrideText::ParseDouble("-.25"), -0.25);
    // Parentheses mean a negative number, as in bookkeeping, and a trailing minus sign works too.
    EXPECT_EQ(OverrideText::ParseInt32("(12)"), -12);
    EXPECT_EQ(OverrideText::ParseInt32("7-"), -7);
    // Decimals are accepted for an integer if they are all zero; 1.5 is refused, not rounded.
    EXPECT_EQ(OverrideText::ParseInt32("1.00"), 1);
    EXPECT_EQ(OverrideText::ParseInt32("1.5"), std::nullopt);
    // The value is above the signed limit of 2147483647 but below the unsigned one of 4294967295,
    // so only the unsigned parser takes it.
    EXPECT_EQ(OverrideText::ParseInt32("3000000000"), std::nullopt);
    EXPECT_EQ(OverrideText::ParseUInt32("3000000000"), 3000000000u);
    EXPECT_EQ(OverrideText::ParseUInt32("-1"), std::nullopt);
    EXPECT_EQ(OverrideText::ParseInt64("2e3"), 2000);
    EXPECT_EQ(OverrideText::ParseDouble("1e"), std::nullopt);
    EXPECT_EQ(OverrideText::ParseDouble("abc"), std::nullopt);
    // The result is an optional, so a parsed false differs from nullopt, which means the text was
    // not a boolean.
    EXPECT_EQ(OverrideText::ParseBool("False"), false);
    EXPECT_EQ(OverrideText::ParseBool("yes"), std::nullopt);
}

TEST_F(InstantiatorTest, MissingOrBrokenOverridesGiveEveryPropertyItsDefault) {
    // Text that does not parse, or parses to something other than an object, acts like an object
    // without entries: the host still creates its instance and applies the defaults.
    for (const std::string json : {"", "not json", "[1, 2]", "{}"}) {
        GiftCard* card = Card(Host(json));
        ASSERT_TRUE(card) << json;
        EXPECT_EQ(card->title, "") << json;
        EXPECT_EQ(card->caption, "none") << json;
        EXPECT_FLOAT_EQ(card->scale, 1.5f) << json;
        EXPECT_EQ(card->count, 3) << json;
        // Tint has no declared default, so it is set to the zero colour; its marker value of nines
        // must not survive.
        EXPECT_EQ(card->tint, Color(0, 0, 0, 0)) << json;
        EXPECT_EQ(card->onOpen.message, "Opened") << json;
        EXPECT_EQ(card->shade, Color(0, 0, 0, 0)) << json;
    }
}

TEST_F(InstantiatorTest, LocalizableTextIsTranslatedAndPlainTextIsNot) {
    // The translator has to be in place before Host(), because the overrides are applied while the
    // host is being instantiated. It wraps the key in angle brackets to make a translation
    // visible.
    UIViewManager::CreateInstance([](const std::string& key) { return "<" + key + ">"; }, false, 10, 0.75f);
    // Both properties get the same text, so the different results come from how they were
    // declared: Title as localizable, Caption as plain.
    GiftCard* card = Card(Host(R"({"Title": "gift.title", "Caption": "gift.title"})"));
    EXPECT_EQ(card->title, "<gift.title>");
    EXPECT_EQ(card->caption, "gift.title");
}

TEST_F(InstantiatorTest, ReferencesFillObjectMethodAndTraitsProperties) {
    // referenceNames and references are matched by position, and the paths start at the host.
    // OnOpen appears both in the JSON and among the references, since a method reference needs a
    // name and a target.
    Template("Scene", R"({"name": "scene", "children": [
        {"name": "button", "components": [{"class": "UIElement", "fields": {"mSize": [10, 10]}}]},
        {"name": "partner", "components": [{"class": "Instantiator", "fields": {"template": "Gift"}}]},
        {"name": "host", "components": [{"class": "Instantiator", "fields": {
            "template": "Gift",
            "jsonString": "{\"OnOpen\": \"Unwrap\", \"Shade\": {\"R\": 0.5, \"A\": 1}}",
            "referenceNames": ["OnOpen", "Anchor", "Partner"],
            "references": ["../button", "../button", "../partner"]}}]}]})");
    engine::GameObject* scene = engine.Instantiate("Scene");
    ASSERT_TRUE(scene);
    auto* host = scene->transform()->Find("host")->gameObject()->GetComponent<Instantiator>();
    auto* partner = scene->transform()->Find("partner")->gameObject()->GetComponent<Instantiator>();
    engine::GameObject* button = scene->transform()->Find("button")->gameObject();
    GiftCard* card = Card(host);
    ASSERT_TRUE(card);
    // The JSON supplies the method name and the reference supplies the object it is called on.
    EXPECT_EQ(card->onOpen, MethodReference(button, "Unwrap"));
    // The reference points to a game object, but the property wants a UIElement, so the component
    // is looked up on it.
    EXPECT_EQ(card->anchor.Get(), button->GetComponent<UIElement>());
    // A reference to another host leads to the traits of that host's instance, not to the host
    // itself.
    EXPECT_EQ(card->partner.Get(), partner->InstanceTraits());
    // Channels missing from the JSON object, here G and B, count as 0.
    EXPECT_EQ(card->shade, Color(0.5f, 0, 0, 1));
    // GetReference returns the object as it was listed, without the component lookup done for
    // properties.
    EXPECT_EQ(host->GetReference("Anchor"), button);
    EXPECT_EQ(host->GetReference("Nothing"), nullptr);
}

TEST_F(InstantiatorTest, ATraitsReferenceMakesAHostWithoutInstanceCreateItFirst) {
    Instantiator* host = Host("{}");
    engine::GameObject* lazy = Make("lazy");
    auto* other = lazy->AddComponent<Instantiator>();  // no template yet: no instance
    ASSERT_FALSE(other->GetInstance());
    other->SetTemplate("Gift");
    host->referenceNames = {"Partner", "Anchor"};
    host->references = {engine::Ref<engine::Object>(other), engine::Ref<engine::Object>(lazy)};
    // The host applied its overrides when it woke, before the lists above were filled, so they
    // have to be applied again. Resolving Partner then needs the other host's traits, which exist
    // only once that host has an instance.
    host->ApplyParametersAsHashtable(nullptr, true);
    ASSERT_TRUE(other->GetInstance());
    EXPECT_EQ(Card(host)->partner.Get(), other->InstanceTraits());
    // An object without the element the property wants counts as none.
    EXPECT_EQ(Card(host)->anchor.Get(), nullptr);
    // The cached property list is the same list each time.
    EXPECT_EQ(InstantiatorBase::GetCachedSerializedProperties(*host->GetInstance()),
              InstantiatorBase::GetCachedSerializedProperties(*host->GetInstance()));
    // One entry for each property in GiftCard's table; InstantiatorTraits on the same root adds
    // none.
    EXPECT_EQ(InstantiatorBase::GetSerializedProperties(*host->GetInstance()).size(), 11u);
}

TEST_F(InstantiatorTest, AUIHostTakesItsInstancesSizeOrGivesItsOwn) {
    Template("SizedHost", R"({"components": [{"class": "UIElement", "fields": {"mSize": [400, 300]}},
                                             {"class": "UIInstantiator", "fields": {"template": "Panels/Card"}}]})");
    Template("UnsizedHost", R"({"components": [{"class": "UIInstantiator", "fields": {"template": "Panels/Card", "shouldStartDisabled": true}}]})");
    // No engine.Step() runs in this test, so the sizes below must be settled during Instantiate
    // itself.
    auto* sized = engine.Instantiate("SizedHost")->GetComponent<UIInstantiator>();
    auto* inner = sized->GetInstance<UIElement>();
    ASSERT_TRUE(inner);
    // The host has an element of its own, so its 400 x 300 replaces the 300 x 200 from the
    // template, and the instance is anchored to all corners.
    EXPECT_EQ(inner->Size(), Vector2(400, 300));
    EXPECT_EQ(inner->autoSizing, UIAutoSizing::AllCorners);
    // Laid out at once: the child that follows the instance already has its new size.
    EXPECT_EQ(UIElementExtensions::GetElementSize(sized->GetInstance()->transform()->Find("Inner")->gameObject()), Vector2(400, 300));
    EXPECT_TRUE(sized->GetInstance()->activeSelf());

    auto* unsized = engine.Instantiate("UnsizedHost")->GetComponent<UIInstantiator>();
    // This host's template has no UIElement. One is added, and it takes the instance's size of 300
    // x 200.
    ASSERT_TRUE(unsized->Element());
    EXPECT_EQ(unsized->Size(), Vector2(300, 200));
    // The name uses only the last part of the template path: Panels/Card gives Card_instance.
    EXPECT_EQ(unsized->GetInstance()->name(), "Card_instance");
    // With shouldStartDisabled the instance is still created, and can be measured, but stays
    // inactive.
    EXPECT_FALSE(unsized->GetInstance()->activeSelf());
}

}  // namespace
}  // namespace toolkit_test
