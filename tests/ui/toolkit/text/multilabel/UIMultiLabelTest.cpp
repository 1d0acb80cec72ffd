// Multi-labels: the tag syntax and its errors, runs carrying their tags with the innermost style
// winning, the container shrinking to fit, positions by pivot, and the run labels reused, made
// and destroyed.
#include "../labels/LabelTestSupport.h"

#include "ui/toolkit/text/labels/UIFontStyle.h"
#include "ui/toolkit/text/multilabel/UIMultiLabel.h"
#include "ui/toolkit/views/UIView.h"
#include "ui/toolkit/views/UIViewManager.h"

#include <sstream>

namespace toolkit_test {
namespace {

using namespace VantrelModules::OmbrelUI::UI::MultiLabel;
using OmbrelUI::UIElement;
using OmbrelUI::UIPivot;
using engine::Vector2;

// Lines split by " / ", runs by "|", each run's tags after it in angle brackets.
std::string Describe(const std::vector<std::vector<SplitTextEntry>>& lines) {
    std::ostringstream out;
    // Separators go in front of an element and are skipped for the first, so nothing trails. The
    // text "a\nb<b>c</b>" reads 'a' / 'b'|'c'<b>|''. Runs are quoted so that empty ones stay
    // visible.
    for (std::size_t l = 0; l < lines.size(); ++l) {
        if (l) out << " / ";
        for (std::size_t r = 0; r < lines[l].size(); ++r) {
            if (r) out << "|";
            out << "'" << lines[l][r].Text << "'";
            // Tags are written in their stored order, which lets the expected strings check
            // nesting: 'y'<b><i> means b was opened outside i.
            for (const SplitTextTag& tag : lines[l][r].Tags) out << "<" << tag.text << ">";
        }
    }
    return out.str();
}

TEST(TextSplitter, SplitsAtTagsAndLineBreaks) {
    struct Case {
        const char* text;
        const char* split;
        bool errors;
    };
    // A recognised tag ends the current run even when that run is empty, so "<b_2>x</b_2>" gives
    // three runs: an empty one, x, and another empty one. The label counts in the tests further
    // down rest on this. A closing tag that matches nothing still splits the text but leaves the
    // open tags alone, as the last case shows.
    const Case cases[] = {
        {"plain", "'plain'", false},
        {"a<b>c</b>d", "'a'|'c'<b>|'d'", false},
        {"<b>x<i>y</i></b>", "''|'x'<b>|'y'<b><i>|''<b>|''", false},  // every open tag, outermost first
        {"<b_2>x</b_2>", "''|'x'<b_2>|''", false},
        {"a\nb<b>c\nd</b>", "'a' / 'b'|'c'<b> / 'd'<b>|''", false},
        {"<b>x<i>y</b>z</i>", "''|'x'<b>|'y'<b><i>|'z'<i>|''", false},  // the last open tag of the word closes
        // Nothing else is markup.
        {"a < b > c", "'a < b > c'", false},
        {"<b c>x</b c>", "'<b c>x</b c>'", false},
        {"<>x</>", "'<>x</>'", false},
        {"<b", "'<b'", false},
        // Unbalanced tags: still split.
        {"a</b>c", "'a'|'c'", true},
        {"<b>open", "''|'open'<b>", true},
        {"<b>x</i></b>", "''|'x'<b>|''<b>|''", true},
    };
    for (const Case& c : cases) {
        // A fresh splitter per case keeps the error flag of one text from reaching the next.
        TextSplitter splitter;
        EXPECT_EQ(Describe(splitter.GetSplitText(c.text)), c.split) << c.text;
        // The flag describes the text just split, so it is read after GetSplitText.
        EXPECT_EQ(splitter.DoesTextHaveErrors, c.errors) << c.text;
    }
}

// Builds on the label fixture, which supplies the engine, the font and Make. The helpers look at
// the runs from two sides: the multi-label's own lines, and the scene objects under its container.
class MultiLabelTest : public LabelTest {
protected:
    // On an element of `size`, started.
    UIMultiLabel* MakeMultiLabel(Vector2 size = {100, 100}) {
        engine::GameObject* go = Make("multi");
        // The object stays inactive until size, font and localisation are set, so that the
        // component wakes with its settings in place; the step then lets it start.
        go->SetActive(false);
        go->AddComponent<UIElement>()->SetSize(size);
        auto* multi = go->AddComponent<UIMultiLabel>();
        multi->SetDoNotLocalize(true);
        multi->SetDefaultFont(font);
        go->SetActive(true);
        engine.Step();
        return multi;
    }
    // Flattens the lines into reading order. The pointers refer to the entries held by the
    // multi-label, so fetch them again after a SetText that may rebuild the lines.
    static std::vector<SingleLabel*> Labels(UIMultiLabel& multi) {
        std::vector<SingleLabel*> out;
        for (LabelLine& line : multi.LabelLines())
            for (SingleLabel& label : line.labels) out.push_back(&label);
        return out;
    }
    // Passing true counts inactive labels too, so a surplus label that was merely hidden would
    // still show up here.
    static std::size_t RunLabelsUnder(UIMultiLabel& multi) {
        return multi.Container()->gameObject()->GetComponentsInChildren<UISingleLabel>(true).size();
    }
};

TEST_F(MultiLabelTest, RunsCarryTheirTagsAndTheInnermostStyleWins) {
    UIMultiLabel* multi = MakeMultiLabel();
    multi->SetText("<b>x<i>y</i></b>z");
    ASSERT_EQ(multi->TagStyles().size(), 2u);
    EXPECT_EQ(multi->TagStyles()[0].tag.text, "b");
    EXPECT_EQ(multi->TagStyles()[1].tag.text, "i");
    EXPECT_FALSE(multi->DoesTextHaveErrors());

    auto bold = std::make_shared<OmbrelUI::UIFontStyle>(), italic = std::make_shared<OmbrelUI::UIFontStyle>();
    bold->startColor = engine::Color(1, 0, 0, 1);
    italic->startColor = engine::Color(0, 0, 1, 1);
    // Assigning the style through the reference changes no label by itself; RefreshStyles applies
    // it.
    multi->TagStyles()[0].fontStyle = bold;
    multi->RefreshStyles();
    std::vector<SingleLabel*> labels = Labels(*multi);
    // The five runs are an empty one, x, y, another empty one and z, which puts x at index 1, y at
    // 2 and z at 4.
    ASSERT_EQ(labels.size(), 5u);
    EXPECT_EQ(labels[1]->UILabel()->Text(), "x");
    EXPECT_EQ(labels[1]->UILabel()->FontStyle(), bold);
    EXPECT_EQ(labels[2]->UILabel()->FontStyle(), bold) << "a tag without a chosen style leaves the outer one";
    EXPECT_EQ(labels[4]->UILabel()->FontStyle(), nullptr) << "a run without tags is styled by nothing";

    multi->TagStyles()[1].fontStyle = italic;
    multi->RefreshStyles();
    // Read through the pointers gathered before the second refresh: restyling has to keep the
    // existing run labels.
    EXPECT_EQ(labels[2]->UILabel()->FontStyle(), italic);
    EXPECT_EQ(labels[2]->UILabel()->Color(), engine::Color(0, 0, 1, 1));
    EXPECT_EQ(labels[1]->UILabel()->FontStyle(), bold);

    // Styles of tags that remain are kept; those of tags gone are dropped.
    multi->SetText("<i>only</i>");
    ASSERT_EQ(multi->TagStyles().size(), 1u);
    EXPECT_EQ(multi->TagStyles()[0].fontStyle, italic);
}

TEST_F(MultiLabelTest, UnbalancedTagsAreReportedAndTheTextStillShows) {
    UIMultiLabel* multi = MakeMultiLabel();
    for (const char* text : {"a</b>c", "<b>open"}) {
        multi->SetText(text);
        EXPECT_TRUE(multi->DoesTextHaveErrors()) << text;
        EXPECT_EQ(Labels(*multi).size(), 2u) << text;
    }
    // A balanced text has to clear the flag left by the unbalanced ones.
    multi->SetText("<b>fine</b>");
    EXPECT_FALSE(multi->DoesTextHaveErrors());
}

TEST_F(MultiLabelTest, ATextTwiceTooWideShrinksTheContainerToHalf) {
    UIMultiLabel* multi = MakeMultiLabel();
    ASSERT_EQ(multi->Size(), Vector2(100, 100));
    multi->SetText("ABCDEFGHIJ<b>KLMNOPQRST</b>");  // 200 wide at text size 20
    EXPECT_EQ(multi->Container()->Size(), Vector2(50, 50));
    std::vector<SingleLabel*> labels = Labels(*multi);
    ASSERT_EQ(labels.size(), 3u);
    // Unscaled, ten characters take 100 x 20; the factor 100 / 200 halves both sides.
    EXPECT_EQ(labels[0]->Size(), Vector2(50, 10)) << "the flexible run labels scale with the container";
    // Positions are label centres, so half the width of 50 is taken off to get the left edge, and
    // added below to get the right one.
    EXPECT_FLOAT_EQ(labels[0]->LocalPosition().x - 25, -50) << "the line fills the width";
    EXPECT_FLOAT_EQ(labels[1]->LocalPosition().x + 25, 50);

    // A text that fits leaves the container at its default size; a narrower element shrinks it again.
    multi->SetText("AB");
    EXPECT_EQ(multi->Container()->Size(), Vector2(100, 100));
    // "AB" is 20 wide against 10 available, so the factor is again one half, this time without a
    // new SetText.
    multi->Element()->SetSize({10, 100});
    EXPECT_EQ(multi->Container()->Size(), Vector2(50, 50));
    // Too tall: the height decides.
    multi->Element()->SetSize({100, 30});
    // Three lines of 20 need 60 against a height of 30, while the width of 10 fits easily.
    multi->SetText("A\nB\nC");
    EXPECT_EQ(multi->Container()->Size(), Vector2(50, 50));
}

TEST_F(MultiLabelTest, LabelsTouchLinesShareBottomsAndThePivotAlignsTheBlock) {
    UIMultiLabel* multi = MakeMultiLabel();
    multi->SetText("AB<b>CD</b>E\nF");
    std::vector<SingleLabel*> labels = Labels(*multi);
    ASSERT_EQ(labels.size(), 4u);  // "AB", "CD", "E" and "F"
    // Expected values are label centres. With the centre pivot the first line is 50 wide and
    // starts at -25, so "AB", 20 wide, is centred at -15. With the top left pivot it starts at
    // -50, giving -40, and its 20 high line below the top edge at 50 is centred at 40.
    struct Case {
        UIPivot pivot;
        Vector2 ab, cd, e, f;
    };
    // Text 20 high per line, 10 wide per character; the element is 100 x 100.
    const Case cases[] = {
        {UIPivot::Center, {-15, 10}, {5, 10}, {20, 10}, {0, -10}},
        {UIPivot::TopLeft, {-40, 40}, {-20, 40}, {-5, 40}, {-45, 20}},
        {UIPivot::BottomRight, {10, -20}, {30, -20}, {45, -20}, {45, -40}},
    };
    for (const Case& c : cases) {
        // Stepping first works off changes still pending from SetText, so a mark found after
        // SetPivot would come from the pivot change.
        engine.Step();
        multi->SetPivot(c.pivot);
        EXPECT_EQ(labels[0]->LocalPosition(), c.ab) << static_cast<int>(c.pivot);
        EXPECT_EQ(labels[1]->LocalPosition(), c.cd) << static_cast<int>(c.pivot);
        EXPECT_EQ(labels[2]->LocalPosition(), c.e) << static_cast<int>(c.pivot);
        EXPECT_EQ(labels[3]->LocalPosition(), c.f) << static_cast<int>(c.pivot);
        // Positions only: no label was given its text again.
        for (SingleLabel* label : labels) EXPECT_FALSE(label->UILabel()->IsMarkedForChange());
    }
    EXPECT_EQ(Labels(*multi)[0], labels[0]) << "the same lines";
}

TEST_F(MultiLabelTest, RunLabelsAreReusedMadeAndDestroyed) {
    UIMultiLabel* multi = MakeMultiLabel();
    multi->SetText("a\nb\nc");
    ASSERT_EQ(Labels(*multi).size(), 3u);
    // Kept across the later SetText calls, which is valid because the first run label is reused
    // rather than replaced.
    UISingleLabel* first = Labels(*multi)[0]->UILabel();
    EXPECT_EQ(first->gameObject()->name(), "a") << "named for its run";
    EXPECT_EQ(first->Font(), font);
    EXPECT_EQ(first->Pivot(), UIPivot::BottomLeft);
    EXPECT_TRUE(first->DontLocalize());
    EXPECT_FALSE(first->AutoSize());
    EXPECT_FLOAT_EQ(first->TextHeight(), 20);

    multi->SetText("x");
    ASSERT_EQ(Labels(*multi).size(), 1u);
    EXPECT_EQ(Labels(*multi)[0]->UILabel(), first) << "reused";
    // Checked before the step as well as after it, so removal from the container may not wait for
    // the next frame.
    EXPECT_EQ(RunLabelsUnder(*multi), 1u) << "the surplus leave the container at once";
    engine.Step();
    EXPECT_EQ(RunLabelsUnder(*multi), 1u);

    multi->SetTextSize(30);
    EXPECT_FLOAT_EQ(first->TextHeight(), 30);
    multi->SetText("x<b>y</b>");
    EXPECT_EQ(RunLabelsUnder(*multi), 3u);

    // A fresh run label before any text.
    SingleLabel made = SingleLabel::CreateLabel(multi->Container()->gameObject(), font);
    EXPECT_EQ(made.SceneObject()->name(), "label");
    EXPECT_EQ(made.UILabel()->TextHeight(), 20);
    EXPECT_TRUE(made.UILabel()->Element()->HasSizeFlag(OmbrelUI::UIAutoSizing::FlexibleWidth));
    EXPECT_TRUE(made.UILabel()->Element()->HasSizeFlag(OmbrelUI::UIAutoSizing::FlexibleHeight));
}

TEST_F(MultiLabelTest, TheTextIsLocalisedWhenMadeUnlessTold) {
    // The lookup returns markup for "Hi", so the count below also shows that localising happens
    // before splitting: "<b>Hallo</b>" yields three runs, the plain key one.
    OmbrelUI::UIViewManager::CreateInstance([](const std::string& key) { return key == "Hi" ? "<b>Hallo</b>" : key; }, false, 0, 0.5f);
    for (bool doNotLocalize : {false, true}) {
        // Set up before it wakes, as a template would.
        engine::GameObject* go = Make("multi");
        go->SetActive(false);
        go->AddComponent<UIElement>()->SetSize({100, 100});
        auto* multi = go->AddComponent<UIMultiLabel>();
        multi->SetDefaultFont(font);
        multi->SetDoNotLocalize(doNotLocalize);
        multi->SetText("Hi");
        go->SetActive(true);
        EXPECT_EQ(multi->Text(), doNotLocalize ? "Hi" : "<b>Hallo</b>");
        EXPECT_EQ(Labels(*multi).size(), doNotLocalize ? 1u : 3u);
    }
    // The view manager instance is shared, so the lookup is replaced to keep it from translating
    // texts in later tests.
    OmbrelUI::UIViewManager::CreateInstance(nullptr, false, 0, 0.5f);
}

}  // namespace
}  // namespace toolkit_test
