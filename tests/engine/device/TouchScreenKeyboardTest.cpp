// The on-screen keyboard: openings as asked, typing under the limit, and the statuses the user's part leaves.
#include "engine/device/TouchScreenKeyboard.h"

#include "engine/scene/Engine.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

using Status = TouchScreenKeyboard::Status;

// Each opening keeps the hide-input setting that held when it was opened, so switching it off
// later leaves the first record true. Opening a second keyboard takes focus from the first, which
// ends as LostFocus and not Canceled, and `first` can still be queried.
TEST(TouchScreenKeyboard, OpeningIsRecordedAsAskedAndTheOlderKeyboardLosesFocus) {
    Engine engine;
    TouchScreenKeyboard::SetHideInput(true);
    auto first = TouchScreenKeyboard::Open("abc", TouchScreenKeyboardType::EmailAddress, false, true);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->text(), "abc");
    EXPECT_EQ(first->type(), TouchScreenKeyboardType::EmailAddress);
    EXPECT_FALSE(first->autocorrection());
    EXPECT_TRUE(first->multiline());
    // Hiding the input field does not hide the keyboard: it is still Visible.
    EXPECT_EQ(first->status(), Status::Visible);
    EXPECT_TRUE(TouchScreenKeyboard::visible());

    TouchScreenKeyboard::SetHideInput(false);
    auto second = TouchScreenKeyboard::Open("");
    EXPECT_FALSE(first->active());
    EXPECT_EQ(first->status(), Status::LostFocus);
    EXPECT_EQ(TouchScreenKeyboard::State().current, second);
    const auto& openings = TouchScreenKeyboard::State().openings;
    ASSERT_EQ(openings.size(), 2u);
    EXPECT_TRUE(openings[0].hideInput);
    EXPECT_FALSE(openings[1].hideInput);
    // The second call passes only a text, so these are the defaults: the Default type,
    // autocorrection on and a single line.
    EXPECT_EQ(openings[1].type, TouchScreenKeyboardType::Default);
    EXPECT_TRUE(openings[1].autocorrection);
    EXPECT_FALSE(openings[1].multiline);
}

TEST(TouchScreenKeyboard, EachEngineHasItsOwnKeyboard) {
    {
        // The inner scope ends this engine before the next is built. The static calls act on the
        // current engine's state, so neither the setting nor the open keyboard may carry over.
        Engine engine;
        TouchScreenKeyboard::SetHideInput(true);
        (void)TouchScreenKeyboard::Open("x");
    }
    Engine engine;
    EXPECT_FALSE(TouchScreenKeyboard::hideInput());
    EXPECT_FALSE(TouchScreenKeyboard::visible());
    EXPECT_TRUE(TouchScreenKeyboard::State().openings.empty());
}

TEST(TouchScreenKeyboard, APlatformWithoutOneOpensNone) {
    Engine engine;
    // Support is a plain flag in the engine's state. With it off, Open returns null, so callers
    // have to check the result before using it.
    TouchScreenKeyboard::State().supported = false;
    EXPECT_FALSE(TouchScreenKeyboard::isSupported());
    EXPECT_EQ(TouchScreenKeyboard::Open("abc"), nullptr);
    EXPECT_FALSE(TouchScreenKeyboard::visible());
}

// One typing case: `start` is the text at opening, `typed` what the user enters, with \b as
// backspace and \n as the return key, and `text` the result. A `limit` of 0 means none; otherwise
// it counts UTF-16 units. `name` becomes part of the test's name, so it must be unique and
// alphanumeric.
struct Typing {
    const char* name;
    std::string start;
    int limit;
    bool multiline;
    std::string typed;
    std::string text;
    Status status;
};

class TouchScreenKeyboardTyping : public ::testing::TestWithParam<Typing> {};

TEST_P(TouchScreenKeyboardTyping, LeavesTheTextAndStatus) {
    const Typing& t = GetParam();
    Engine engine;
    auto keyboard = TouchScreenKeyboard::Open(t.start, TouchScreenKeyboardType::Default, true, t.multiline);
    // The limit is set after opening, so setting it must itself cut the text already there:
    // "abcdef" under 4 becomes "abcd".
    keyboard->SetCharacterLimit(t.limit);
    // A character that does not fit is dropped whole: "abc" under 4 has one unit left, too few for
    // a pair, and stays "abc". On a single line "c\nd" adds the c, the break closes the keyboard
    // as Done, and the d is ignored.
    keyboard->Type(t.typed);
    EXPECT_EQ(keyboard->text(), t.text);
    EXPECT_EQ(keyboard->status(), t.status);
    EXPECT_EQ(keyboard->active(), t.status == Status::Visible);
}

// "\xF0\x9F\x98\x80" is U+1F600, two UTF-16 units; "\xC3\xA9" is U+00E9, one.
INSTANTIATE_TEST_SUITE_P(
    Cases, TouchScreenKeyboardTyping,
    ::testing::Values(Typing{"Appends", "ab", 0, false, "cd", "abcd", Status::Visible},
                      Typing{"StopsAtTheLimit", "", 3, false, "abcdef", "abc", Status::Visible},
                      Typing{"CutsTheStartTextToANewLimit", "abcdef", 4, false, "", "abcd", Status::Visible},
                      Typing{"CountsAPairAsTwoUnits", "ab", 4, false, "\xF0\x9F\x98\x80z", "ab\xF0\x9F\x98\x80", Status::Visible},
                      Typing{"NeverSplitsAPairAtTheLimit", "abc", 4, false, "\xF0\x9F\x98\x80", "abc", Status::Visible},
                      Typing{"CountsBasicPlaneCharactersAsOne", "", 2, false, "\xC3\xA9\xC3\xA9\xC3\xA9", "\xC3\xA9\xC3\xA9", Status::Visible},
                      Typing{"BackspaceTakesAWholeCharacter", "a\xF0\x9F\x98\x80", 0, false, "\b", "a", Status::Visible},
                      Typing{"BackspaceOnEmptyDoesNothing", "", 0, false, "\b\bx", "x", Status::Visible},
                      Typing{"LineBreakOnSingleLineIsDone", "ab", 0, false, "c\nd", "abc", Status::Done},
                      Typing{"LineBreakOnMultiLineIsText", "ab", 0, true, "c\nd", "abc\nd", Status::Visible}),
    [](const auto& info) { return std::string(info.param.name); });

// Losing focus and being deactivated by the game both end as LostFocus; only the user's own done
// and cancel have statuses of their own.
TEST(TouchScreenKeyboard, TheUserClosesItWithTheStatusOfHowAndTheTextStays) {
    struct Case {
        void (*close)(TouchScreenKeyboard&);
        Status status;
    };
    const Case cases[] = {
        {[](TouchScreenKeyboard& k) { k.PressDone(); }, Status::Done},
        {[](TouchScreenKeyboard& k) { k.Cancel(); }, Status::Canceled},
        {[](TouchScreenKeyboard& k) { k.LoseFocus(); }, Status::LostFocus},
        {[](TouchScreenKeyboard& k) { k.SetActive(false); }, Status::LostFocus},
    };
    for (const Case& c : cases) {
        // A new engine per case, so visible() speaks of this case's keyboard alone.
        Engine engine;
        auto keyboard = TouchScreenKeyboard::Open("hi");
        c.close(*keyboard);
        EXPECT_EQ(keyboard->status(), c.status);
        EXPECT_FALSE(keyboard->active());
        EXPECT_FALSE(TouchScreenKeyboard::visible());
        // Closed: the user's part does nothing more, and the first closing stands.
        keyboard->Type("x");
        keyboard->Cancel();
        EXPECT_EQ(keyboard->text(), "hi");
        EXPECT_EQ(keyboard->status(), c.status);
        // Shown again, it takes typing.
        keyboard->SetActive(true);
        // Reactivating works from each of the closed statuses and keeps the text, so the next key
        // is appended to "hi".
        EXPECT_EQ(keyboard->status(), Status::Visible);
        keyboard->Type("!");
        EXPECT_EQ(keyboard->text(), "hi!");
    }
}

TEST(TouchScreenKeyboard, TheGamesTextWriteKeepsTheLimit) {
    Engine engine;
    auto keyboard = TouchScreenKeyboard::Open("");
    keyboard->SetCharacterLimit(3);
    // The last character takes two units, so the text would be 4 units against a limit of 3. It is
    // left out whole, giving "ab" with one unit unused, never half a pair.
    keyboard->SetText("ab\xF0\x9F\x98\x80");
    EXPECT_EQ(keyboard->text(), "ab");
    // Setting 0 lifts the limit again, so the six characters are kept in full.
    keyboard->SetCharacterLimit(0);
    keyboard->SetText("abcdef");
    EXPECT_EQ(keyboard->text(), "abcdef");
}

}  // namespace
}  // namespace engine
