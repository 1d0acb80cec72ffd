// Labels: drawing only with a valid font, the text property, localisation at start, auto size
// with caps, the wrapped label growing downwards, shadow and outline copies, colour-only
// rebuilds, the typewriter, the rebuild notices of dynamic and bitmap fonts (in the order the
// labels were enabled), fills shared between labels that fit the same text alike, and refills
// left out while the mesh holds what they would make.
#include "LabelTestSupport.h"

#include "engine/text/SyntheticFont.h"
#include "ui/toolkit/elements/UIMath.h"
#include "ui/toolkit/text/UIBitmapFont.h"
#include "ui/toolkit/text/UIDynamicFont.h"
#include "ui/toolkit/text/labels/UIFontStyle.h"
#include "ui/toolkit/views/UIView.h"
#include "ui/toolkit/views/UIViewManager.h"

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace toolkit_test {
namespace {

using namespace OmbrelUI;
using engine::Color;
using engine::Vector2;
using engine::Vector3;

// A label's mesh as drawn.
struct Drawn {
    std::vector<Vector3> vertices;
    std::vector<Vector2> uvs;
    std::vector<Color> colors;
    std::vector<int> triangles;
    bool operator==(const Drawn&) const = default;
};

Drawn DrawnOf(const UIWidget& widget) {
    if (!widget.mesh()) return {};
    const engine::Mesh& mesh = *widget.mesh();
    return {mesh.vertices(), mesh.uv(), mesh.colors(), mesh.triangles()};
}

TEST_F(LabelTest, DrawsNothingWithoutAValidFont) {
    TestLabel* label = MakeLabel("AB");
    ASSERT_EQ(VertexCount(*label), 8);
    label->SetFont(nullptr);
    engine.Step();
    EXPECT_EQ(VertexCount(*label), 0) << "no font";
    EXPECT_FALSE(label->GetMaterial());
    font->valid = false;
    label->SetFont(font);
    engine.Step();
    EXPECT_EQ(VertexCount(*label), 0) << "a font that is not valid";
}

TEST_F(LabelTest, TextNoneKeepsTheTextAndTheSameTextDoesNotRebuild) {
    TestLabel* label = MakeLabel("AB");
    const int fills = label->fills;
    label->SetText(std::nullopt);
    EXPECT_EQ(label->Text(), "AB");
    label->SetText("AB");
    EXPECT_FALSE(label->IsMarkedForChange());
    engine.Step();
    EXPECT_EQ(label->fills, fills);
    label->SetText("ABC");
    EXPECT_TRUE(label->IsMarkedForChange());
    engine.Step();
    EXPECT_EQ(label->fills, fills + 1);
    EXPECT_EQ(VertexCount(*label), 12);
}

TEST_F(LabelTest, InitializeLocalisesOnceUnlessTold) {
    UIViewManager::CreateInstance([](const std::string& key) { return "<" + key + ">"; }, false, 0, 0.5f);
    struct Case {
        bool dontLocalize;
        const char* shown;
    };
    for (const Case c : {Case{false, "<Play>"}, Case{true, "Play"}}) {
        // Fields are set before the object wakes, as a template sets them.
        engine::GameObject* go = Make("label");
        go->SetActive(false);
        go->AddComponent<UIElement>()->SetSize({200, 20});
        auto* label = go->AddComponent<UILabel>();
        label->SetDontLocalize(c.dontLocalize);
        label->SetText("Play");
        go->SetActive(true);
        EXPECT_EQ(label->Text(), c.shown);
        // Texts set later, and enabling again, are left as they are.
        label->SetText("Next");
        label->SetEnabled(false);
        label->SetEnabled(true);
        engine.Step();
        EXPECT_EQ(label->Text(), "Next");
    }
    UIViewManager::CreateInstance(nullptr, false, 0, 0.5f);
}

TEST_F(LabelTest, AutoSizeFollowsTheTextWithinItsCaps) {
    struct Case {
        const char* text;
        Vector2 maxSize;
        Vector2 measured;  // at once, at the text height
        Vector2 filled;    // after the fill, which fits the text into the capped size
    };
    const Case cases[] = {
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", {200, 0}, {200, 20}, {200, 20 * 200 / 260.0f}},  // 260 wide: capped, then fitted
        {"AB", {200, 0}, {20, 20}, {20, 20}},
        {"A\nB\nC\nD", {200, 0}, {10, 80}, {10, 80}},  // no cap on the height
        {"A\nB\nC\nD", {0, 50}, {10, 50}, {6.25f, 50}},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", {0, 0}, {260, 20}, {260, 20}},
    };
    for (const Case& c : cases) {
        TestLabel* label = MakeLabel("", {50, 50});
        label->SetTextHeight(20);
        label->SetMaxSize(c.maxSize);
        label->SetAutoSize(true);
        label->SetText(c.text);
        EXPECT_EQ(label->Size(), c.measured) << c.text << " at once";
        engine.StepFrames(2);
        EXPECT_NEAR(label->Size().x, c.filled.x, 1e-3f) << c.text;
        EXPECT_NEAR(label->Size().y, c.filled.y, 1e-3f) << c.text;
        EXPECT_LE(label->Size().x, c.maxSize.x > 0 ? c.maxSize.x : 1e9f) << c.text;
    }
}

TEST_F(LabelTest, AWrappedLabelOfFixedSizeGrowsDownwardsKeepingItsTop) {
    TestLabel* label = MakeLabel("", {100, 20});  // centre pivot: the lines are centred in the grown label
    label->SetFitText(false);
    label->SetMultiLine(true);
    label->SetTextHeight(20);
    label->SetText("AAAA BBBB CCCC");  // "AAAA BBBB" is 90 wide; "CCCC" goes to a second line
    engine.Step();
    EXPECT_EQ(label->Size(), Vector2(100, 40));
    const Vector3 p = label->transform()->localPosition();
    EXPECT_FLOAT_EQ(p.y + label->Size().y / 2, 10) << "the top edge stays";
    EXPECT_FLOAT_EQ(p.x, 0);
    // The print fills the new rectangle: its top line touches the top edge, its last the bottom.
    float top = -1e9f, bottom = 1e9f;
    for (Vector3 v : label->mesh()->vertices()) top = std::max(top, v.y), bottom = std::min(bottom, v.y);
    EXPECT_FLOAT_EQ(top, 20);
    EXPECT_FLOAT_EQ(bottom, -20);
    engine.StepFrames(2);
    EXPECT_EQ(label->Size(), Vector2(100, 40)) << "a second fill does not grow it again";
    EXPECT_FLOAT_EQ(label->transform()->localPosition().y, p.y);
}

TEST_F(LabelTest, EffectsCopyTheTextOncePerLayer) {
    struct Case {
        UILabel::Effect effect;
        int copies;  // including the text itself
    };
    const Case cases[] = {
        {UILabel::Effect::None, 1}, {UILabel::Effect::Shadow, 2}, {UILabel::Effect::Outline, 9}, {UILabel::Effect::ShadowAndOutline, 10}};
    for (const Case& c : cases) {
        TestLabel* label = MakeLabel("AB");
        label->SetEffectStyle(c.effect);
        engine.Step();
        EXPECT_EQ(VertexCount(*label), 8 * c.copies) << static_cast<int>(c.effect);
        EXPECT_EQ(label->mesh()->GetTriangles(0).size(), 12u * c.copies) << static_cast<int>(c.effect);
    }
}

TEST_F(LabelTest, EffectLayersAreOffsetAndColouredAndTheTextIsDrawnLast) {
    TestLabel* label = MakeLabel("A", {200, 20});
    label->SetEffectStyle(UILabel::Effect::ShadowAndOutline);
    label->SetEffectColor(Color(0, 0, 1, 1));
    label->SetStrokeColor(Color(1, 0, 0, 1));
    label->effectSize = {1, 2};
    label->strokeSize = {3, 4};
    label->MarkAsChanged();
    engine.Step();
    const auto& v = label->mesh()->vertices();
    const auto& colors = label->mesh()->colors();
    ASSERT_EQ(v.size(), 40u);
    // Font size 20: one hundredth is 0.2.
    const float c = 0.6f, p = 0.8f;
    const Vector2 offsets[10] = {{0.2f, -0.4f}, {c, -p}, {-c, -p}, {c, p}, {-c, p}, {-c, 0}, {c, 0}, {0, -p}, {0, p}, {0, 0}};
    const Vector3 text = v[36];
    for (int layer = 0; layer < 10; ++layer) {
        EXPECT_NEAR(v[4 * layer].x - text.x, offsets[layer].x, 1e-4f) << layer;
        EXPECT_NEAR(v[4 * layer].y - text.y, offsets[layer].y, 1e-4f) << layer;
        const Color expected = layer == 0 ? Color(0, 0, 1, 1) : layer < 9 ? Color(1, 0, 0, 1) : Color::white();
        EXPECT_EQ(colors[4 * layer], expected) << layer;
    }
    // Layers are drawn in vertex order: the last triangles are the text's.
    const auto& triangles = label->mesh()->GetTriangles(0);
    EXPECT_EQ(*std::min_element(triangles.end() - 6, triangles.end()), 36);
}

TEST_F(LabelTest, TheEffectAlphaCountsTwiceOverTheVertexAlpha) {
    TestLabel* label = MakeLabel("A");
    label->SetEffectStyle(UILabel::Effect::Shadow);
    label->SetEffectColor(Color(0, 1, 0, 0.5f));
    MeshData data;
    data.AddQuad({0, 0, 0}, {1, 1}, engine::Rect(0, 0, 1, 1), Color(1, 1, 1, 0.5f));  // half faded by the typewriter
    label->ApplyEffects(data, 1);
    ASSERT_EQ(data.colors.size(), 8u);
    EXPECT_EQ(data.colors[0], Color(0, 1, 0, 0.125f));
    EXPECT_EQ(data.colors[4], Color(1, 1, 1, 0.5f));
}

TEST_F(LabelTest, EmbeddedSpritesExcludedFromEffectsAreDrawnOnce) {
    font->embeddedSprites.push_back({"IconCoin", "[C]", 0});
    for (bool applyToSprites : {true, false}) {
        TestLabel* label = MakeLabel("A[C]");
        label->SetEffectStyle(UILabel::Effect::Outline);
        label->SetApplyEffectsToEmbeddedSprites(applyToSprites);
        engine.Step();
        ASSERT_EQ(VertexCount(*label), 8 * 9);
        EXPECT_EQ(label->mesh()->GetTriangles(0).size(), 6u * 9);
        const auto& sprite = label->mesh()->GetTriangles(1);
        if (applyToSprites) {
            EXPECT_EQ(sprite.size(), 6u * 9);
            continue;
        }
        ASSERT_EQ(sprite.size(), 6u);
        // From the last copy: the untouched one, drawn on top of the outlines.
        for (int index : sprite) EXPECT_GE(index, 8 * 8);
        EXPECT_EQ(label->mesh()->colors()[sprite[0]], Color::white());
    }
}

TEST_F(LabelTest, ColourChangesRebuildOnlyTheColours) {
    TestLabel* label = MakeLabel("AB");
    label->SetEffectStyle(UILabel::Effect::ShadowAndOutline);
    label->SetEffectColor(Color(0, 0, 1, 1));
    label->SetStrokeColor(Color(1, 0, 0, 0.5f));
    engine.Step();
    const std::vector<Vector3> vertices = label->mesh()->vertices();
    const int fills = label->fills;

    label->SetColor(Color(0, 1, 0, 0.5f));
    engine.Step();
    EXPECT_EQ(label->fills, fills);
    EXPECT_EQ(label->mesh()->vertices(), vertices);
    const auto& colors = label->mesh()->colors();
    ASSERT_EQ(colors.size(), 80u);
    EXPECT_EQ(colors[0], Color(0, 0, 1, 0.5f));    // shadow: its alpha times the widget's
    EXPECT_EQ(colors[8], Color(1, 0, 0, 0.25f));   // outlines
    EXPECT_EQ(colors[71], Color(1, 0, 0, 0.25f));
    EXPECT_EQ(colors[72], Color(0, 1, 0, 0.5f));   // text

    // With the gradient every text quad runs bottom, top, top, bottom.
    label->SetUseGradient(true);
    label->SetGradientColorEnd(Color(1, 1, 0, 1));
    engine.Step();
    label->SetColor(Color(0, 1, 1, 0.5f));
    engine.Step();
    const auto& graded = label->mesh()->colors();
    const Color end(1, 1, 0, 0.5f), top(0, 1, 1, 0.5f);
    const Color expected[4] = {end, top, top, end};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(graded[72 + i], expected[i % 4]) << i;
}

TEST_F(LabelTest, TypingRunsAtTheStyleSpeedAndAnEmptyTextFinishesAtOnce) {
    auto fast = std::make_shared<UIFontStyle>(), still = std::make_shared<UIFontStyle>();
    fast->typingSpeed = 60;
    still->typingSpeed = 0;
    struct Case {
        std::shared_ptr<UIFontStyle> style;
        const char* text;
        float seconds;
        float progress;
    };
    const Case cases[] = {
        {nullptr, "ABCDEFGHIJKLMNOPQRSTUVWXYZABCD", 0.5f, 0.5f},  // 30 characters at 30 a second
        {fast, "ABCDEFGHIJKLMNOPQRSTUVWXYZABCD", 0.25f, 0.5f},
        {nullptr, "ABC", 1.0f, 1.0f},                                // never past the end
        {nullptr, "", 0.01f, 1.0f},
        {still, "ABC", 0.01f, 1.0f},  // no speed: shown at once rather than never
    };
    for (const Case& c : cases) {
        TestLabel* label = MakeLabel(c.text, {400, 20});
        label->SetFontStyle(c.style);
        label->SetTypingProgress(0);
        engine.Step(c.seconds);
        EXPECT_FLOAT_EQ(label->TypingProgress(), c.progress) << c.text;
    }
    // A label typed out rests; a new reveal starts it typing again.
    TestLabel* again = MakeLabel("ABCDEFGHIJKLMNOPQRSTUVWXYZABCD");
    again->SetTypingProgress(0);
    engine.Step(1.5f);
    engine.Step(0.1f);
    ASSERT_FLOAT_EQ(again->TypingProgress(), 1.0f);
    again->SetTypingProgress(0);
    engine.Step(0.5f);
    EXPECT_FLOAT_EQ(again->TypingProgress(), 0.5f);
    // At the start of the reveal nothing shows, without a soft edge too (lookahead -1).
    TestLabel* label = MakeLabel("ABCD");
    ASSERT_EQ(label->TypingLookahead(), -1);
    label->SetTypingProgress(0);
    label->UpdateGeometry();
    EXPECT_EQ(VertexCount(*label), 0);
    label->SetTypingProgress(0.5f);
    label->UpdateGeometry();
    ASSERT_EQ(VertexCount(*label), 8);
    for (Vector3 v : label->mesh()->vertices()) EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
}

TEST_F(LabelTest, TypingRestartsOnEnableOnlyWithALookahead) {
    for (int lookahead : {-1, 0, 3}) {
        TestLabel* label = MakeLabel("ABC");
        label->SetTypingOnStart(true);
        label->SetTypingLookahead(lookahead);
        label->SetEnabled(false);
        label->SetEnabled(true);
        EXPECT_EQ(label->TypingProgress(), lookahead < 0 ? 1.0f : 0.0f) << lookahead;
    }
}

TEST_F(LabelTest, ADynamicFontTextureRebuildRebuildsEveryEnabledLabelInTheLatePass) {
    TestLabel* shown = MakeLabel("AB");
    TestLabel* hidden = MakeLabel("AB");
    hidden->SetEnabled(false);
    const int fills = shown->fills;
    auto synthetic = std::make_shared<engine::SyntheticFont>(20);
    // 26 glyphs at 64 overflow the first texture, which is repacked.
    synthetic->RequestCharactersInTexture(u"ABCDEFGHIJKLMNOPQRSTUVWXYZ", 64);
    EXPECT_TRUE(UIWidget::IsQueuedForLateUpdate(shown));
    EXPECT_FALSE(UIWidget::IsQueuedForLateUpdate(hidden));
    engine.Step();
    EXPECT_EQ(shown->fills, fills + 1);
    EXPECT_FALSE(UIWidget::IsQueuedForLateUpdate(shown));
    // A destroyed label leaves the queue.
    synthetic->RequestCharactersInTexture(u"abcdefghijklmnopqrstuvwxyz0123456789", 64);
    EXPECT_TRUE(UIWidget::IsQueuedForLateUpdate(shown));
    engine::Object::DestroyImmediate(shown->gameObject());
    EXPECT_FALSE(UIWidget::IsQueuedForLateUpdate(shown));
}

// Logs its name when a font change reaches it (the change sets the font to none and back; the
// first mark sees none), and when it fills. `during` runs at the first font change that reaches it.
class NoticedLabel : public TestLabel {
public:
    std::vector<std::string>* changes = nullptr;
    std::vector<std::string>* filled = nullptr;
    std::function<void()> during;
    void MarkAsChanged() override {
        TestLabel::MarkAsChanged();
        if (Font() || !changes) return;
        changes->push_back(gameObject()->name());
        if (during) std::exchange(during, {})();
    }

protected:
    void OnFill(MeshData& meshData) override {
        if (filled) filled->push_back(gameObject()->name());
        TestLabel::OnFill(meshData);
    }
};

class LabelNoticeTest : public LabelTest {
protected:
    NoticedLabel* Make(const std::string& name, const std::shared_ptr<UIFont>& labelFont) {
        auto* label = MakeElement(name, {200, 20})->gameObject()->AddComponent<NoticedLabel>();
        label->SetDontLocalize(true);
        label->SetFont(labelFont);
        label->SetText("AB");
        label->changes = &changes;
        label->filled = &filled;
        return label;
    }
    // The labels a font change reaches, in order.
    std::vector<std::string> Reached(UIFont& changed) {
        changes.clear();
        changed.MarkAsDirty();
        engine.Step();
        return changes;
    }
    // The labels that fill again after `repack`, in order: the late pass rebuilds them as queued.
    std::vector<std::string> Refilled(const std::function<void()>& repack) {
        filled.clear();
        repack();
        engine.Step();
        return filled;
    }
    std::vector<std::string> changes, filled;
};

TEST_F(LabelNoticeTest, NoticesReachTheEnabledLabelsInTheOrderTheyWereEnabled) {
    auto bitmap = std::make_shared<UIBitmapFont>();
    auto synthetic = std::make_shared<engine::SyntheticFont>(20);
    std::vector<NoticedLabel*> labels;
    for (const char* name : {"a", "b", "c", "d"}) labels.push_back(Make(name, bitmap));
    engine.Step();
    labels[3]->SetEnabled(false);
    labels[0]->SetEnabled(false);
    labels[0]->SetEnabled(true);
    engine.Step();
    const std::vector<std::string> order{"b", "c", "a"};
    EXPECT_EQ(Reached(*bitmap), order) << "a font change";
    // 26 glyphs at 64 overflow the first texture, which is repacked; then 36 more.
    EXPECT_EQ(Refilled([&] { synthetic->RequestCharactersInTexture(u"ABCDEFGHIJKLMNOPQRSTUVWXYZ", 64); }), order) << "a repack";
    EXPECT_EQ(Refilled([&] { synthetic->RequestCharactersInTexture(u"abcdefghijklmnopqrstuvwxyz0123456789", 64); }), order)
        << "a second repack";
}

// Whatever a label's notice does to the others, the notice reaches those listed when it came and
// still listed at their turn, as each label's own subscription would.
TEST_F(LabelNoticeTest, ALabelsNoticeMayEnableDisableOrDestroyTheOthers) {
    // By handle: one case destroys a label.
    using Labels = std::vector<engine::Ref<NoticedLabel>>;
    struct Case {
        const char* what;
        std::function<void(const Labels&)> during;
        std::vector<std::string> reached, reachedNext;
    };
    auto bitmap = std::make_shared<UIBitmapFont>();
    const std::vector<Case> cases{
        {"nothing", [](const Labels&) {}, {"a", "b", "c"}, {"a", "b", "c"}},
        {"a later one leaves", [](const Labels& l) { l[1]->SetEnabled(false); }, {"a", "c"}, {"a", "c"}},
        {"one joins", [](const Labels& l) { l[3]->SetEnabled(true); }, {"a", "b", "c"}, {"a", "b", "c", "d"}},
        {"a later one leaves and joins again",
         [](const Labels& l) {
             l[1]->SetEnabled(false);
             l[1]->SetEnabled(true);
         },
         {"a", "c"},
         {"a", "c", "b"}},
        {"a later one is destroyed", [](const Labels& l) { engine::Object::DestroyImmediate(l[1]->gameObject()); }, {"a", "c"}, {"a", "c"}},
        // The nested change finds a's font none and passes it over.
        {"the change comes again", [&bitmap](const Labels&) { bitmap->MarkAsDirty(); }, {"a", "b", "c", "b", "c"}, {"a", "b", "c"}},
    };
    for (const Case& c : cases) {
        Labels labels;
        for (const char* name : {"a", "b", "c", "d"}) labels.push_back(Make(name, bitmap));
        engine.Step();
        labels[3]->SetEnabled(false);
        labels[0]->during = [&] { c.during(labels); };
        EXPECT_EQ(Reached(*bitmap), c.reached) << c.what;
        EXPECT_EQ(Reached(*bitmap), c.reachedNext) << c.what << ", the next change";
        for (const engine::Ref<NoticedLabel>& label : labels)
            if (label) engine::Object::DestroyImmediate(label->gameObject());
    }
}

// A label that did not change its text still draws from the repacked texture, not the old one.
TEST_F(LabelTest, ALabelDrawsFromTheDynamicFontsRepackedTexture) {
    auto synthetic = std::make_shared<engine::SyntheticFont>(20);
    auto dynamic = std::make_shared<UIDynamicFont>();
    dynamic->engineFont = synthetic;
    dynamic->renderSizes = {64};
    TestLabel* unchanged = MakeLabel("AB");
    unchanged->SetFont(dynamic);
    engine.Step();
    const auto drawnTexture = [&] {
        const std::vector<std::shared_ptr<engine::Material>>& materials = unchanged->renderer()->sharedMaterials();
        return materials.empty() || !materials.front() ? nullptr : materials.front()->mainTexture();
    };
    ASSERT_EQ(drawnTexture(), synthetic->material()->mainTexture());
    const std::shared_ptr<engine::Texture> before = synthetic->material()->mainTexture();
    synthetic->RequestCharactersInTexture(u"CDEFGHIJKLMNOPQRSTUVWXYZ", 64);
    ASSERT_NE(synthetic->material()->mainTexture(), before) << "repacked into a new texture";
    engine.Step();
    EXPECT_EQ(drawnTexture(), synthetic->material()->mainTexture());
}

TEST_F(LabelTest, ABitmapFontMarkedDirtyReachesItsOwnLabels) {
    auto bitmap = std::make_shared<UIBitmapFont>();
    TestLabel* own = MakeLabel("AB");
    own->SetFont(bitmap);
    TestLabel* other = MakeLabel("AB");
    engine.Step();
    const int ownFills = own->fills, otherFills = other->fills;
    bitmap->SetHorizontalSpacing(2);
    EXPECT_TRUE(own->IsMarkedForChange());
    EXPECT_FALSE(other->IsMarkedForChange());
    engine.Step();
    EXPECT_EQ(own->fills, ownFills + 1);
    EXPECT_EQ(other->fills, otherFills);
    EXPECT_EQ(own->Font(), bitmap);
}

TEST_F(LabelTest, AStyleSetsTheLookAndTheScale) {
    auto style = std::make_shared<UIFontStyle>();
    style->effect = UIFontStyle::StyleEffect::Outline;
    style->strokeColor = Color(0, 0, 1, 1);
    style->strokeSize = {2, 3};
    style->shadowSize = {4, 5};
    style->gradient = true;
    style->startColor = Color(1, 0, 0, 1);
    style->endColor = Color(0, 1, 0, 1);
    style->sizing = UIFontStyle::Sizing::LocalSpace;
    style->fontSize = 2;
    TestLabel* label = MakeLabel("AB");
    label->SetFontStyle(style);
    EXPECT_EQ(label->EffectStyle(), UILabel::Effect::Outline);
    EXPECT_EQ(label->StrokeColor(), Color(0, 0, 1, 1));
    EXPECT_EQ(label->strokeSize, Vector2(2, 3));
    EXPECT_EQ(label->effectSize, Vector2(4, 5));
    EXPECT_TRUE(label->UseGradient());
    EXPECT_EQ(label->Color(), Color(1, 0, 0, 1));
    EXPECT_EQ(label->GradientColorEnd(), Color(0, 1, 0, 1));
    EXPECT_EQ(label->transform()->localScale(), Vector3(2, 2, 2));

    // In world space the parent's scale is divided out.
    engine::GameObject* parent = Make("parent");
    parent->transform()->SetLocalScale({2, 4, 1});
    TestLabel* child = MakeLabel("AB", {200, 20}, parent);
    style->sizing = UIFontStyle::Sizing::WorldSpace;
    child->SetFontStyle(style);
    EXPECT_EQ(child->transform()->localScale(), Vector3(1, 0.5f, 2));

    // Without a font the style is kept but not applied.
    TestLabel* bare = MakeLabel("AB");
    bare->SetFont(nullptr);
    bare->SetFontStyle(style);
    EXPECT_EQ(bare->FontStyle(), style);
    EXPECT_EQ(bare->EffectStyle(), UILabel::Effect::None);
}

TEST(UIFontStyleJson, ReadsItsFieldsAndRefusesBadOnes) {
    auto style = UIFontStyle::FromJson(R"({"name": "Title", "effect": 3, "strokeColor": [0, 1, 0, 1], "fontSize": 1.5,
        "typingSpeed": 12, "gradient": true})");
    ASSERT_TRUE(style);
    EXPECT_EQ(style->name(), "Title");
    EXPECT_EQ(style->effect, UIFontStyle::StyleEffect::ShadowAndOutline);
    EXPECT_EQ(style->strokeColor, engine::Color(0, 1, 0, 1));
    EXPECT_FLOAT_EQ(style->fontSize, 1.5f);
    EXPECT_FLOAT_EQ(style->typingSpeed, 12);
    EXPECT_TRUE(style->gradient);
    EXPECT_EQ(style->shadowSize, engine::Vector2(1, 1)) << "defaults stay";
    struct Bad {
        const char* json;
        const char* error;
    };
    const Bad bad[] = {
        {"[1]", "not a JSON object"},
        {R"({"effect": 4})", "\"effect\" is out of range"},
        {R"({"italic": "yes"})", "\"italic\" has the wrong kind of value"},
        {R"({"fontSize": )", ""},
    };
    for (const Bad& b : bad) {
        std::string error;
        EXPECT_FALSE(UIFontStyle::FromJson(b.json, &error)) << b.json;
        EXPECT_FALSE(error.empty()) << b.json;
        if (*b.error) {
            EXPECT_EQ(error, b.error);
        }
    }
}

TEST_F(LabelTest, ALabelAwokenEnabledBuildsAsAFullRebuildWould) {
    // Made on an inactive object and shown, a label awakes and is enabled at once: whether its
    // awake builds too or leaves that to the enable, the mesh is the one a later rebuild makes.
    struct Case {
        const char* name;
        bool autoSize, multiline, fitText, enabled;
        int fillsWhenShown;
    };
    const Case cases[] = {
        {"fitted", false, false, true, true, 1},
        {"fitted multi-line", false, true, true, true, 1},
        {"sized to its text", true, false, true, true, 2},
        {"resized to its wrapped text", false, true, false, true, 2},
        {"disabled until later", false, false, true, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* holder = Make(std::string("holder ") + c.name);
        holder->SetActive(false);
        OmbrelUI::UIElement* e = MakeElement("label", {200, 40}, holder);
        auto* label = e->gameObject()->AddComponent<TestLabel>();
        label->SetEnabled(c.enabled);
        label->SetDontLocalize(true);
        label->SetFont(font);
        label->SetText("AB CD");
        label->SetAutoSize(c.autoSize);
        label->SetMultiLine(c.multiline);
        label->SetFitText(c.fitText);
        holder->SetActive(true);
        EXPECT_EQ(label->fills, c.fillsWhenShown);
        if (!c.enabled) label->SetEnabled(true);
        engine.Step();
        ASSERT_TRUE(label->mesh());
        const engine::Mesh& mesh = *label->mesh();
        const auto vertices = mesh.vertices();
        const auto uvs = mesh.uv();
        const auto colors = mesh.colors();
        const auto triangles = mesh.triangles();
        const engine::Vector2 size = e->Size();
        label->MarkAsChanged();
        engine.Step();
        EXPECT_GT(mesh.vertexCount(), 0);
        EXPECT_EQ(vertices, mesh.vertices());
        EXPECT_EQ(uvs, mesh.uv());
        EXPECT_EQ(colors, mesh.colors());
        EXPECT_EQ(triangles, mesh.triangles());
        EXPECT_EQ(e->Size(), size);
    }
}

// Two labels fitting the same text with the same inputs draw alike, whichever printed first; one
// input apart, they differ. The varied label prints first, so that a base label wrongly taking its
// print would draw the variation.
TEST_F(LabelTest, LabelsDrawAlikeOnlyWhenEveryInputOfTheirFitIsTheSame) {
    using Change = std::function<void(TestLabel&)>;
    struct Case {
        const char* name;
        Change base, vary;
    };
    const Change plain = [](TestLabel&) {};
    const Change shadow = [](TestLabel& l) { l.SetEffectStyle(UILabel::Effect::Shadow); };
    const Change outline = [](TestLabel& l) { l.SetEffectStyle(UILabel::Effect::Outline); };
    const Case cases[] = {
        {"text", plain, [](TestLabel& l) { l.SetText("ABD"); }},
        {"colour", plain, [](TestLabel& l) { l.SetColor(Color(1, 0, 0, 1)); }},
        {"pivot", plain, [](TestLabel& l) { l.SetPivot(UIPivot::TopLeft); }},
        {"area", plain, [](TestLabel& l) { l.SetSize({120, 30}); }},
        {"text height", plain, [](TestLabel& l) { l.SetTextHeight(10); }},
        {"multi-line",
         [](TestLabel& l) {
             l.SetText("AB CD EF GH");
             l.SetSize({60, 60});
         },
         [](TestLabel& l) { l.SetMultiLine(true); }},
        {"gradient", plain,
         [](TestLabel& l) {
             l.SetGradientColorEnd(Color(0, 0, 1, 1));
             l.SetUseGradient(true);
         }},
        {"effect", plain, shadow},
        {"shadow colour", shadow, [](TestLabel& l) { l.SetEffectColor(Color(0, 1, 0, 1)); }},
        {"outline colour", outline, [](TestLabel& l) { l.SetStrokeColor(Color(0, 1, 0, 1)); }},
        {"shadow offset", shadow,
         [](TestLabel& l) {
             l.effectSize = {3, 3};
             l.MarkAsChanged();
         }},
        {"outline offset", outline,
         [](TestLabel& l) {
             l.strokeSize = {3, 3};
             l.MarkAsChanged();
         }},
        {"flattened, which draws no effect", shadow,
         [](TestLabel& l) {
             l.transform()->SetLocalScale({0, 1, 1});
             l.MarkAsChanged();
         }},
        {"font", plain,
         [](TestLabel& l) {
             auto other = std::make_shared<FixedFont>();
             other->fixedAdvance = 3;
             l.SetFont(other);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A font of its own: no print of an earlier case can be taken.
        font = std::make_shared<FixedFont>();
        TestLabel* varied = MakeLabel("ABC");
        c.base(*varied);
        c.vary(*varied);
        engine.Step();
        const Drawn variation = DrawnOf(*varied);
        TestLabel* base = MakeLabel("ABC");
        c.base(*base);
        engine.Step();
        EXPECT_FALSE(variation.vertices.empty());
        EXPECT_NE(DrawnOf(*base), variation);
        c.vary(*base);
        engine.Step();
        EXPECT_EQ(DrawnOf(*base), variation);
    }
}

// A label marked, noticed or shown again with nothing changed keeps its mesh without a fill;
// anything its last fill no longer shows (an input, colours rewritten alone, materials to hand
// over, a post-fill handler) makes it fill again. Either way it then draws what a fill makes.
TEST_F(LabelTest, ALabelSkipsARefillOnlyWhileItsMeshHoldsWhatTheFillWouldMake) {
    using Change = std::function<void(TestLabel&)>;
    struct Case {
        const char* name;
        Change change;
        bool fills;
    };
    engine::Subscription handler;
    const Case cases[] = {
        {"marked with nothing changed", [](TestLabel& l) { l.MarkAsChanged(); }, false},
        {"noticed at the size it has", [](TestLabel& l) { l.ElementSizeNoticed(); }, false},
        {"disabled and enabled again",
         [](TestLabel& l) {
             l.SetEnabled(false);
             l.SetEnabled(true);
         },
         false},
        {"another text", [](TestLabel& l) { l.SetText("ABD"); }, true},
        {"an effect offset written directly",
         [](TestLabel& l) {
             l.effectSize = {3, 3};
             l.MarkAsChanged();
         },
         true},
        {"flattened",
         [](TestLabel& l) {
             l.transform()->SetLocalScale({0, 1, 1});
             l.MarkAsChanged();
         },
         true},
        {"colours rewritten alone and set back",
         [this](TestLabel& l) {
             l.SetColor(Color(1, 0, 0, 1));
             engine.Step();
             l.SetColor(Color::white());
             engine.Step();
             l.MarkAsChanged();
         },
         true},
        {"materials to hand over again",
         [](TestLabel& l) {
             l.renderer()->SetSharedMaterials({});
             l.MarkMaterialsDirty();
             l.MarkAsChanged();
         },
         true},
        {"a post-fill handler",
         [&handler](TestLabel& l) {
             handler = l.OnPostFill().Subscribe([](MeshData&) {});
             l.MarkAsChanged();
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestLabel* label = MakeLabel("ABC");
        label->SetEffectStyle(UILabel::Effect::Shadow);
        engine.Step();
        const int fills = label->fills;
        c.change(*label);
        engine.Step();
        EXPECT_EQ(label->fills - fills, c.fills ? 1 : 0);
        EXPECT_FALSE(label->renderer()->sharedMaterials().empty());
        const Drawn shown = DrawnOf(*label);
        EXPECT_FALSE(shown.vertices.empty());
        // Materials to hand over always make a fill.
        label->MarkMaterialsDirty();
        label->MarkAsChanged();
        engine.Step();
        EXPECT_EQ(DrawnOf(*label), shown);
        handler = {};
    }
}

// A label hidden while its dynamic font repacks hears nothing of it: shown again it draws the
// glyphs where they are now, as does a label printing the same text for the first time.
TEST_F(LabelTest, ALabelShownAfterItsFontRepackedDrawsTheNewUvs) {
    auto synthetic = std::make_shared<engine::SyntheticFont>(20);
    auto dynamic = std::make_shared<UIDynamicFont>();
    dynamic->engineFont = synthetic;
    dynamic->renderSizes = {64};
    const auto make = [&] {
        TestLabel* label = MakeLabel("AB");
        label->SetFont(dynamic);
        engine.Step();
        return label;
    };
    TestLabel* shown = make();
    TestLabel* hidden = make();
    const Drawn before = DrawnOf(*hidden);
    ASSERT_EQ(DrawnOf(*shown), before);
    hidden->SetEnabled(false);
    synthetic->RequestCharactersInTexture(u"CDEFGHIJKLMNOPQRSTUVWXYZ", 64);
    engine.Step();
    const Drawn repacked = DrawnOf(*shown);
    ASSERT_NE(repacked.uvs, before.uvs) << "the repack moved the glyphs";
    hidden->SetEnabled(true);
    engine.Step();
    EXPECT_EQ(DrawnOf(*hidden), repacked);
    EXPECT_EQ(DrawnOf(*make()), repacked);
}

}  // namespace
}  // namespace toolkit_test
