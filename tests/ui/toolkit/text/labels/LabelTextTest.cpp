// LabelText reads and writes its label's text, taking the label beside it when none was given.
#include "LabelTestSupport.h"

#include "ui/toolkit/text/labels/LabelText.h"

namespace toolkit_test {
namespace {

using namespace OmbrelUI;

TEST_F(LabelTest, LabelTextGoesThroughTheLabelsTextProperty) {
    TestLabel* label = MakeLabel("AB");
    auto* text = label->gameObject()->AddComponent<LabelText>();
    EXPECT_EQ(text->Text(), "AB");
    EXPECT_EQ(text->Label(), label);
    const int fills = label->fills;
    text->SetText("CD");
    EXPECT_EQ(label->Text(), "CD");
    engine.Step();
    EXPECT_EQ(label->fills, fills + 1);

    // Another object's label, set by code; and none at all.
    TestLabel* other = MakeLabel("EF");
    text->SetLabel(other);
    EXPECT_EQ(text->Text(), "EF");
    auto* alone = Make("alone")->AddComponent<LabelText>();
    EXPECT_EQ(alone->Text(), "");
    alone->SetText("ignored");
    EXPECT_EQ(alone->Text(), "");
}

}  // namespace
}  // namespace toolkit_test
