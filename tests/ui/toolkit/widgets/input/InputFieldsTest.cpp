// Input fields and their form: placeholders, selection through a button, typing into the selected
// field, the limit, sanitizers, validators with their messages, and the values collected.
#include "tests/ui/toolkit/ToolkitTestSupport.h"

#include "engine/device/TouchScreenKeyboard.h"
#include "ui/toolkit/ToolkitRegistration.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/views/UIView.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "ui/toolkit/widgets/UIButton.h"
#include "ui/toolkit/widgets/input/InputDefaultOrEmptyValidator.h"
#include "ui/toolkit/widgets/input/InputEmailValidator.h"
#include "ui/toolkit/widgets/input/InputEmojiSanitizer.h"
#include "ui/toolkit/widgets/input/InputField.h"
#include "ui/toolkit/widgets/input/InputFieldsForm.h"
#include "ui/toolkit/widgets/input/KeyboardHandler.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace toolkit_test {
namespace {

using ::testing::ElementsAre;
using engine::TouchScreenKeyboard;
using OmbrelUI::InputDefaultOrEmptyValidator;
using OmbrelUI::InputEmailValidator;
using OmbrelUI::InputEmojiSanitizer;
using OmbrelUI::InputField;
using OmbrelUI::InputFieldsForm;
using OmbrelUI::UILabel;

// U+1F600 (two UTF-16 units) and U+00E9 and U+2605 (one each).
const std::string kEmoji = "\xF0\x9F\x98\x80";
const std::string kEAcute = "\xC3\xA9";
const std::string kStar = "\xE2\x98\x85";

// Tests build fields by hand from plain objects, each with a label, and read the on-screen
// keyboard through its global state.
class InputFieldsTest : public ToolkitTest {
protected:
    // Localised texts show as "<key>".
    InputFieldsTest() {
        // The angle brackets show which part of a message went through the localisation and which
        // was put in as it was.
        OmbrelUI::UIViewManager::CreateInstance([](const std::string& key) { return "<" + key + ">"; }, false, 0, 0.5f);
    }
    // The view manager is a global instance. Replacing it drops the bracketing function, so later
    // tests do not get texts in brackets.
    ~InputFieldsTest() override { OmbrelUI::UIViewManager::CreateInstance(nullptr, false, 0, 0.5f); }

    // A field whose label shows `placeholder` as the template would.
    InputField* MakeField(const std::string& id, const std::string& placeholder, int limit = -1) {
        engine::GameObject* go = Make(id);
        // The label gets its text before the field is used, because the field takes the text it
        // finds there as its placeholder.
        go->AddComponent<UILabel>()->SetText(placeholder);
        auto* field = go->AddComponent<InputField>();
        field->Id = id;
        field->characterLimit = limit;
        return field;
    }
    // Only for fields that have a label, since the pointer is followed unchecked.
    static UILabel& LabelOf(InputField* field) { return *field->Label(); }
    // The keyboard opened last. A field must have been tapped first, or there is no current
    // keyboard to refer to.
    TouchScreenKeyboard& Keyboard() { return *TouchScreenKeyboard::State().current; }
};

TEST_F(InputFieldsTest, TheLabelsTextIsThePlaceholderThatSelectionClearsAndDeselectionRestores) {
    InputField* field = MakeField("Name", "Your name");
    EXPECT_EQ(field->DefaultValue(), "Your name");
    field->Select();
    EXPECT_EQ(field->Text(), "");
    field->Deselect();
    EXPECT_EQ(field->Text(), "Your name");
    // Entered text stays either way.
    field->SetText("Bob");
    field->Select();
    field->Deselect();
    // The placeholder comes back only when the text is empty at deselection, so "Bob" is neither
    // cleared by Select nor replaced by Deselect.
    EXPECT_EQ(field->Text(), "Bob");
}

TEST_F(InputFieldsTest, AFieldWithoutALabelHasNoText) {
    auto* field = Make("Bare")->AddComponent<InputField>();
    // There is no label to hold the text, so it is dropped and not kept for later: the label added
    // below shows "Later" and not "x".
    field->SetText("x");
    field->Select();
    EXPECT_EQ(field->Label(), nullptr);
    EXPECT_EQ(field->Text(), "");
    // A label added later is taken then.
    field->gameObject()->AddComponent<UILabel>()->SetText("Later");
    EXPECT_EQ(field->Text(), "Later");
    EXPECT_EQ(field->DefaultValue(), "Later");
}

// A limit, the text that is set and the text that must be left of it.
struct Cut {
    const char* name;
    int limit;
    std::string value;
    std::string shown;
};

class InputFieldLimit : public InputFieldsTest, public ::testing::WithParamInterface<Cut> {};

// The limit counts UTF-16 units and a cut never leaves half of a pair.
TEST_P(InputFieldLimit, TextIsCutToTheLimit) {
    const Cut& c = GetParam();
    InputField* field = MakeField("Name", "", c.limit);
    field->SetText(c.value);
    EXPECT_EQ(field->Text(), c.shown);
}

// "abc" takes 3 units and the emoji 2. A limit of 4 would split the pair, so the cut moves back to
// 3 and the emoji goes as a whole; a limit of 5 fits it exactly. In UTF-8 the accented letters
// take two bytes each but count as one unit, so a limit of 2 keeps two of them.
INSTANTIATE_TEST_SUITE_P(Cases, InputFieldLimit,
                         ::testing::Values(Cut{"TenOfFifteen", 10, "abcdefghijklmno", "abcdefghij"},
                                           Cut{"ShorterStays", 10, "abc", "abc"},
                                           Cut{"ZeroIsNoLimit", 0, "abcdefghijklmno", "abcdefghijklmno"},
                                           Cut{"NegativeIsNoLimit", -1, "abcdefghijklmno", "abcdefghijklmno"},
                                           Cut{"APairAcrossTheLimitGoesWhole", 4, "abc" + kEmoji + "d", "abc"},
                                           Cut{"APairWithinTheLimitStays", 5, "abc" + kEmoji + "d", "abc" + kEmoji},
                                           Cut{"BasicPlaneCharactersCountOne", 2, kEAcute + kEAcute + kEAcute, kEAcute + kEAcute}),
                         [](const auto& info) { return std::string(info.param.name); });

// Shared by the tables of both validators: a text and whether it should pass.
struct Check {
    const char* name;
    std::string text;
    bool valid;
};

class EmailValidator : public InputFieldsTest, public ::testing::WithParamInterface<Check> {};

TEST_P(EmailValidator, NeedsAnAtAndADotAnywhere) {
    InputField* field = MakeField("Email", "E-mail");
    auto* validator = field->gameObject()->AddComponent<InputEmailValidator>();
    field->SetText(GetParam().text);
    EXPECT_EQ(validator->IsValid(), GetParam().valid);
}

// The rule is looser than real mail syntax: "b.ob@example" passes although its dot stands before
// the at sign.
INSTANTIATE_TEST_SUITE_P(Cases, EmailValidator,
                         ::testing::Values(Check{"AtWithoutDot", "bob@example", false}, Check{"DotWithoutAt", "bob.example", false},
                                           Check{"Both", "bob@example.com", true}, Check{"DotBeforeAt", "b.ob@example", true},
                                           Check{"SpacesAround", "  a@b.c\t", true}, Check{"Empty", "", false},
                                           Check{"SpacesOnly", "   ", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputFieldsTest, TheEmailMessageQuotesTheTrimmedInput) {
    InputField* field = MakeField("Email", "E-mail");
    auto* validator = field->gameObject()->AddComponent<InputEmailValidator>();
    field->SetText("  bob@example \n");
    // The quoted part is the trimmed input and the bracketed part the localised text, so user
    // input never goes through the localisation.
    EXPECT_EQ(validator->GetErrorMessage(), "'bob@example' <Is not a valid email address>");
}

class DefaultOrEmptyValidator : public InputFieldsTest, public ::testing::WithParamInterface<Check> {};

TEST_P(DefaultOrEmptyValidator, FailsEmptyAndPlaceholderTexts) {
    InputField* field = MakeField("Name", "Your name");
    auto* validator = field->gameObject()->AddComponent<InputDefaultOrEmptyValidator>();
    field->SetText(GetParam().text);
    EXPECT_EQ(validator->IsValid(), GetParam().valid);
    // Built from the placeholder and not from the typed text. It is returned for valid texts too,
    // so a caller has to ask IsValid before showing it.
    EXPECT_EQ(validator->GetErrorMessage(), "Your name< cannot be empty>");
}

// "\xC2\xA0" and "\xE3\x80\x80" are the no-break and ideographic spaces.
INSTANTIATE_TEST_SUITE_P(Cases, DefaultOrEmptyValidator,
                         ::testing::Values(Check{"Empty", "", false}, Check{"WhiteSpace", " \t\n", false},
                                           Check{"UnicodeSpaces", "\xC2\xA0\xE3\x80\x80", false},
                                           Check{"Placeholder", "Your name", false}, Check{"PlaceholderInSpaces", " Your name ", false},
                                           Check{"Entered", "Bob", true}, Check{"PlaceholderInOtherCase", "your name", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputFieldsTest, TheEmojiSanitizerStripsCharactersOutsideTheBasicPlaneAndStoresTheTrimmedText) {
    InputField* field = MakeField("Name", "Your name");
    auto* sanitizer = field->gameObject()->AddComponent<InputEmojiSanitizer>();
    field->SetText(" a" + kEmoji + "b" + kStar + kEAcute + " ");
    engine.Step();
    // The label must be at rest here, or the mark checked at the end could come from the SetText
    // above and not from Sanitize.
    ASSERT_FALSE(LabelOf(field).IsMarkedForChange());
    sanitizer->Sanitize();
    // The star and the accented letter lie in the basic plane and stay. The emoji goes, and so do
    // the spaces at both ends.
    EXPECT_EQ(field->Text(), "ab" + kStar + kEAcute);
    // Written back even when nothing changed, the label still rebuilds.
    engine.Step();
    sanitizer->Sanitize();
    EXPECT_TRUE(LabelOf(field).IsMarkedForChange());
}

TEST_F(InputFieldsTest, ATemplateSetsTheFieldTheHandlerAndTheValidatorsBesideThem) {
    // The template names its components by class name, so they must be registered before it is
    // instantiated.
    OmbrelUI::RegisterUIToolkitComponents(engine.registry());
    auto description = engine::AssetValue::Parse(R"({"name": "Form", "components": [
        {"class": "KeyboardHandler", "fields": {"multiline": false, "characterLimit": 12}}, {"class": "InputFieldsForm"}],
        "children": [{"name": "Email", "components": [
            {"class": "UILabel", "fields": {"mText": "E-mail", "mDontLocalize": true}},
            {"class": "InputField", "fields": {"Id": "Email", "characterLimit": 40}},
            {"class": "InputEmojiSanitizer"}, {"class": "InputDefaultOrEmptyValidator"}, {"class": "InputEmailValidator"}]}]})");
    // Stops the test here on a parse error, because the description is dereferenced next.
    ASSERT_TRUE(description);
    engine.RegisterTemplate("Form", *description);
    engine::GameObject* go = engine.Instantiate("Form");
    ASSERT_NE(go, nullptr);
    auto* handler = go->GetComponent<OmbrelUI::KeyboardHandler>();
    EXPECT_FALSE(handler->Multiline());
    EXPECT_EQ(handler->CharacterLimit(), 12);
    auto* field = go->GetComponentInChildren<InputField>();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->Id, "Email");
    EXPECT_EQ(field->CharacterLimit(), 40);
    // The placeholder is the text the template gave the label. With mDontLocalize set it stays
    // "E-mail" and does not become "<E-mail>".
    EXPECT_EQ(field->DefaultValue(), "E-mail");
    EXPECT_EQ(field->GetComponents<OmbrelUI::IInputSanitizer>().size(), 1u);
    // Both validators are found through their shared interface, so a field can carry several and
    // the form need not know their types.
    EXPECT_EQ(field->GetComponents<OmbrelUI::IInputValidator>().size(), 2u);
}

// A form of a name and an e-mail field on one object with its keyboard handler; each field is
// selected by a button on it.
class InputFieldsFormTest : public InputFieldsTest {
protected:
    InputFieldsFormTest() {
        name = MakeField("Name", "Your name");
        name->gameObject()->AddComponent<InputDefaultOrEmptyValidator>();
        // The limit of 10 matters in the tests below, where it caps both the keyboard and the
        // values that are set.
        email = MakeField("Email", "E-mail", 10);
        email->gameObject()->AddComponent<InputEmojiSanitizer>();
        email->gameObject()->AddComponent<InputDefaultOrEmptyValidator>();
        email->gameObject()->AddComponent<InputEmailValidator>();
        for (InputField* field : {name, email}) {
            auto* button = field->gameObject()->AddComponent<OmbrelUI::UIButton>();
            // The button sends its message to its own object, where the field receives it as
            // "OnSelected".
            button->SetReceiver(OmbrelUI::MethodReference(field->gameObject(), "OnSelected"));
        }
        engine::GameObject* go = Make("Form");
        // The form and its keyboard handler share one object.
        go->AddComponent<OmbrelUI::KeyboardHandler>();
        form = go->AddComponent<InputFieldsForm>();
        // Set before the step in which the form starts. The order counts: validation and error
        // messages go through the fields from first to last.
        form->fields = {name, email};
        subscriptions += form->Selected().Subscribe([this] { log.push_back("Selected"); });
        subscriptions += form->InputChanged().Subscribe([this](const std::string& t) { log.push_back("InputChanged(" + t + ")"); });
        subscriptions += form->Submit().Subscribe([this](const std::string& t) { log.push_back("Submit(" + t + ")"); });
        engine.Step();  // the form starts
    }
    // Clicks the button on the field, so the selection takes the same way as a real tap: button,
    // field, form.
    void Tap(InputField* field) { engine::SendMessage(field->gameObject(), "OnClick"); }
    // The mark goes in after the step, so an entry just before a "|" was raised in that frame.
    void Frame() {
        engine.Step();
        log.push_back("|");
    }

    InputField* name = nullptr;
    InputField* email = nullptr;
    InputFieldsForm* form = nullptr;
    std::vector<std::string> log;
    engine::Subscriptions subscriptions;
};

TEST_F(InputFieldsFormTest, SelectingAPlaceholderFieldClearsItAndOpensTheKeyboardEmpty) {
    Tap(name);
    EXPECT_EQ(form->CurrentSelected(), name);
    EXPECT_EQ(name->Text(), "");
    // A reference to the live list, so openings.back() further down sees the keyboards opened
    // later.
    const auto& openings = TouchScreenKeyboard::State().openings;
    ASSERT_EQ(openings.size(), 1u);
    EXPECT_EQ(openings[0].text, "");
    EXPECT_FALSE(openings[0].multiline);
    // The name field was made without a limit, and its -1 is handed on to the keyboard unchanged.
    EXPECT_EQ(Keyboard().characterLimit(), -1);
    EXPECT_THAT(log, ElementsAre("Selected"));

    // The next field: the empty one gets its placeholder back, the keyboard takes the new limit.
    Tap(email);
    EXPECT_EQ(name->Text(), "Your name");
    EXPECT_EQ(Keyboard().characterLimit(), 10);
    // A field with text opens the keyboard with it.
    name->SetText("Bob");
    Tap(name);
    EXPECT_EQ(openings.back().text, "Bob");
    // The e-mail field was left empty when the name field was tapped, so its placeholder is back
    // too.
    EXPECT_EQ(email->Text(), "E-mail");
}

// A keystroke reaches the label with the next frame's poll (the GUI pass reads it after the update).
TEST_F(InputFieldsFormTest, TypingUpdatesTheLabelAndRaisesInputChangedOnlyInFramesWithAChange) {
    Tap(name);
    log.clear();
    // Shows up in the second frame: the first logs only its mark, the next raises InputChanged(B),
    // and the third, with nothing new, stays silent.
    Keyboard().Type("B");
    Frame();
    Frame();
    EXPECT_EQ(name->Text(), "B");
    Frame();
    Keyboard().Type("ob");
    Frame();
    Frame();
    Frame();
    EXPECT_EQ(name->Text(), "Bob");
    // Typing adds to the text, so the second change carries all of "Bob" and not only the new
    // letters. Six marks stand for six frames, two of them with a change.
    EXPECT_THAT(log, ElementsAre("|", "InputChanged(B)", "|", "|", "|", "InputChanged(Bob)", "|", "|"));
}

TEST_F(InputFieldsFormTest, DoneRaisesSubmitOnceAndTheFieldKeepsTheFinalText) {
    Tap(name);
    log.clear();
    // Typed and done within one frame: no Input carried the text before the done.
    Keyboard().Type("Bob");
    Keyboard().PressDone();
    Frame();
    Frame();
    Frame();
    // The change is raised before the submit and in the same frame, so a listener of Submit finds
    // the field up to date. The two frames after it repeat neither.
    EXPECT_THAT(log, ElementsAre("InputChanged(Bob)", "Submit(Bob)", "|", "|", "|"));
    EXPECT_EQ(name->Text(), "Bob");
}

TEST_F(InputFieldsFormTest, ACancelledKeyboardLeavesItsTextInTheFieldOnce) {
    Tap(name);
    Keyboard().Type("Al");
    // Cancelling does not take back the typed text, but unlike Done it raises no Submit.
    Keyboard().Cancel();
    log.clear();
    Frame();
    Frame();
    EXPECT_EQ(name->Text(), "Al");
    EXPECT_THAT(log, ElementsAre("InputChanged(Al)", "|", "|"));
}

TEST_F(InputFieldsFormTest, ATouchClosesTheKeyboardInThatFrame) {
    Tap(email);
    Frame();
    engine.input().PressMouseButton(0);
    // A single step, since the keyboard has to be closed in the frame of the touch and not in the
    // one after it.
    engine.Step();
    EXPECT_FALSE(Keyboard().active());
}

TEST_F(InputFieldsFormTest, ValidationSanitizesFirstAndStopsAtTheFirstFailingField) {
    // The placeholders fail both fields.
    EXPECT_FALSE(form->IsInputValid());
    EXPECT_FALSE(form->IsInputValid("Name"));
    name->SetText("Bob");
    EXPECT_TRUE(form->IsInputValid("Name"));
    // The name passes now, but the e-mail field still shows its placeholder, and one failing field
    // fails the form.
    EXPECT_FALSE(form->IsInputValid());
    email->SetText(" b" + kEmoji + "@x.io ");
    EXPECT_TRUE(form->IsInputValid());
    EXPECT_EQ(email->Text(), "b@x.io");
    // An id that no field has counts as invalid, so a misspelt id cannot pass as valid input.
    EXPECT_FALSE(form->IsInputValid("Phone"));
}

TEST_F(InputFieldsFormTest, TheErrorMessageHasALinePerFailingValidatorAndDoesNotSanitize) {
    // A lone emoji is neither empty nor the placeholder, so only the e-mail validator fails.
    // Sanitizing first would leave an empty text and add the "cannot be empty" line.
    email->SetText(kEmoji);
    EXPECT_EQ(form->GetErrorMessage(),
              "Your name< cannot be empty>\n"
              "'" + kEmoji + "' <Is not a valid email address>\n");
    EXPECT_EQ(email->Text(), kEmoji);
    // Both of one field's validators fail.
    name->SetText("Bob");
    // A space is trimmed to nothing, so both validators fail, in the order they were added, and
    // the quotes in the second line enclose an empty text.
    email->SetText(" ");
    EXPECT_EQ(form->GetErrorMessage(),
              "E-mail< cannot be empty>\n"
              "'' <Is not a valid email address>\n");
    email->SetText("bob@x.io");
    // An empty message means that no validator failed.
    EXPECT_EQ(form->GetErrorMessage(), "");
}

TEST_F(InputFieldsFormTest, ValuesAreSetAndCollectedByIdUntrimmed) {
    form->SetFieldValues({{"Email", "  bob@example.com"}, {"Phone", "123"}});
    EXPECT_EQ(email->Text(), "  bob@exam");  // its limit is 10
    EXPECT_EQ(name->Text(), "Your name");
    // "Phone" matches no field and is left out of the result. An untouched field yields its
    // placeholder as its value, so validate before using the values.
    EXPECT_EQ(form->GetValues(), (OmbrelUI::InputFieldValues{{"Name", "Your name"}, {"Email", "  bob@exam"}}));
    // A later field with the same id wins.
    InputField* second = MakeField("Name", "Second");
    // Values are collected in the order of the list, and a later entry overwrites an earlier one
    // under the same id.
    form->fields.push_back(second);
    EXPECT_EQ(form->GetValues().at("Name"), "Second");
}

TEST_F(InputFieldsFormTest, AFieldThatIsGoneIsSkipped) {
    Tap(name);
    // The field goes while it is selected and the keyboard is open, and the form still lists it.
    // The fixture's name pointer must not be followed from here on.
    engine.DestroyImmediate(name->gameObject());
    // The keyboard still takes input, but its text has no field to go to, and the next two frames
    // must pass without touching the destroyed one.
    Keyboard().Type("x");
    Frame();
    Frame();
    EXPECT_EQ(form->GetValues(), (OmbrelUI::InputFieldValues{{"Email", "E-mail"}}));
    // A destroyed field is treated like an unknown id, so it does not count as valid.
    EXPECT_FALSE(form->IsInputValid("Name"));
    Tap(email);
    // Losing the selected field must not block the form: the next tap selects another as usual.
    EXPECT_EQ(form->CurrentSelected(), email);
}

}  // namespace
}  // namespace toolkit_test
