// The name form: an invalid form stays open and says why, a valid name is stored before the form
// reports itself closed, and dismissing changes nothing.
#include "tests/game/support/views/ControllerTestSupport.h"

#include "engine/device/TouchScreenKeyboard.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/widgets/input/InputField.h"
#include "ui/toolkit/widgets/input/InputFieldsForm.h"

namespace support_views_test {
namespace {

namespace parts = widgets::template_parts;
using namespace VantrelModules::UserSupport;

// Opens the form in its constructor, so each test starts with the form on screen.
class NameFormTest : public ControllersTest {
protected:
    NameFormTest() {
        controller = MakeFactory()->CreateUserInformationInputViewController();
        // Records the stored name at the moment of closing. A name written only after the event
        // would appear here as the old value, which is how the tests check the order. Subscribing
        // comes before ShowView so that no close can be missed.
        subscription = controller->ViewClosed().Subscribe([this] { namesAtClose.push_back(user->name.value_or("(none)")); });
        controller->ShowView();
        view = shows->Last<UserInformationInputView>("NameForm");
        engine.Step();
    }
    // Can only report a missing field, since a fatal assertion is not allowed in a function that
    // returns a value. Callers that must not go on with null assert it themselves.
    OmbrelUI::InputField* Field() {
        auto* field = parts::ChildComponent<OmbrelUI::InputField>(*view, "Form/Name");
        EXPECT_NE(field, nullptr);
        return field;
    }
    std::string Error() { return parts::ChildComponent<OmbrelUI::UILabel>(*view, "ErrorMessage")->Text(); }
    // The player taps the field, types and presses done.
    void Type(const std::string& text) {
        Click(view, "Form/Name");
        engine::TouchScreenKeyboard::State().current->Type(text);
        engine::TouchScreenKeyboard::State().current->PressDone();
        engine.Step();
    }

    ViewControllerPtr controller;
    engine::Subscription subscription;
    // One entry for each close, so its size also tells whether the form closed at all.
    std::vector<std::string> namesAtClose;
    UserInformationInputView* view = nullptr;
};

TEST_F(NameFormTest, TheTemplatesFormHasANameFieldThatRejectsBlanksAndDropsEmoji) {
    ASSERT_NE(view, nullptr);
    OmbrelUI::InputField* field = Field();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->Id, "Name");
    // The four escaped bytes are a single UTF-8 character between "An" and "n". The last escape
    // ends before the n, which is not a hex digit, so "Ann" remains.
    Type("An\xF0\x9F\x98\x80n");
    EXPECT_EQ(user->name, "Ann") << "the emoji went before the check";
}

struct Entry {
    const char* name;
    std::string typed;
    bool valid;
};

class NameFormEntry : public NameFormTest, public ::testing::WithParamInterface<Entry> {};

TEST_P(NameFormEntry, OnlyAValidNameIsStoredAndClosesTheForm) {
    const Entry& entry = GetParam();
    // "(default)" is a marker, replaced by the field's own default text. Typing that text counts
    // as leaving the name blank.
    Type(entry.typed == "(default)" ? Field()->DefaultValue() : entry.typed);
    if (entry.valid) {
        EXPECT_EQ(namesAtClose, std::vector<std::string>{entry.typed}) << "stored before ViewClosed";
        EXPECT_TRUE(view->IsClosing());
        return;
    }
    EXPECT_TRUE(namesAtClose.empty());
    // Counts the writes, so storing the same name again would be noticed too.
    EXPECT_EQ(user->namesSet, 0);
    EXPECT_FALSE(view->IsClosing());
    // Every failing validator's message, each followed by a line break: the default text, then the
    // translated complaint.
    EXPECT_EQ(Error(), "<Your name>< cannot be empty>\n");
    Click(view, "Form/Name");
    EXPECT_EQ(Error(), "") << "selecting the field clears the error";
}

INSTANTIATE_TEST_SUITE_P(Cases, NameFormEntry,
                         ::testing::Values(Entry{"Blank", "", false}, Entry{"OnlySpaces", "   ", false}, Entry{"TheDefaultText", "(default)", false},
                                           Entry{"AName", "Ann", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NameFormTest, TheSendButtonChecksLikeTheKeyboardsDone) {
    Click(view, "SubmitButton");
    EXPECT_EQ(Error(), "<Your name>< cannot be empty>\n");
    // Sets the text without the keyboard, so only the button can trigger the check.
    Field()->SetText("Ben");
    Click(view, "SubmitButton");
    // A single entry also shows that the first, invalid click did not close the form.
    EXPECT_EQ(namesAtClose, std::vector<std::string>{"Ben"});
}

TEST_F(NameFormTest, DismissingClosesWithTheNameUnchanged) {
    // Clears the name so that the closing event records "(none)", which no typed name in these
    // tests could produce.
    user->name = std::nullopt;
    Click(view, "DismissButton");
    EXPECT_EQ(namesAtClose, std::vector<std::string>{"(none)"});
    EXPECT_EQ(user->namesSet, 0);
    ASSERT_TRUE(view->IsClosing());
    EXPECT_EQ(std::any_cast<int>(view->ClosingResult()), 0);
}

}  // namespace
}  // namespace support_views_test
