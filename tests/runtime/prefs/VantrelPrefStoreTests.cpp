// Tests of the hashed and signed preference store, its text stores and its flush policy.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Constants.h"
#include "core/reflection/RegisterCoreReflectionTypes.h"
#include "engine/encoding/Hashes.h"
#include "engine/scene/Engine.h"
#include "runtime/prefs/JsonTableCodec.h"
#include "runtime/prefs/LocalStorageJSONObject.h"
#include "runtime/prefs/SignedPrefString.h"
#include "runtime/prefs/UnsignedPrefString.h"
#include "runtime/prefs/VantrelPrefStore.h"
#include "runtime/prefs/VantrelPrefStoreLifecycle.h"
#include "runtime/prefs/VantrelPrefsExtensions.h"
#include "tests/support/UniqueTestFolder.h"

namespace fs = std::filesystem;
using namespace VantrelModules::VantrelPrefs;
namespace JSON = VantrelModules::JSON;

namespace {

// A fixed secret makes the signatures in these tests repeatable, including the ones written out as
// literal hex.
constexpr const char* kTestSecret = "01234567-89ab-cdef-0123-456789abcdef";

class PrefStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The store is used through static calls, so its state outlives a test. Resetting here and
        // in TearDown keeps pending saves and configuration from crossing over.
        VantrelPrefStore::ResetForNewRun();
        VantrelPrefsExtensions::SetGameSecretSource([] { return std::string(kTestSecret); });
    }
    void TearDown() override {
        // The secret source is static as well; an empty one removes the lambda, so later tests do
        // not sign with this secret by accident.
        VantrelPrefsExtensions::SetGameSecretSource({});
        VantrelPrefStore::ResetForNewRun();
    }

    // Gives the engine's own store beneath the facade, where names appear hashed and unsaved
    // changes show in dirty().
    engine::PlayerPrefsStore& Raw() { return engine.prefs(); }

    engine::Engine engine;
};

TEST_F(PrefStoreTest, NamesAreStoredAsTheLowerHexMd5OfTheirUtf8Bytes) {
    VantrelPrefStore::SetInt("abc", 5);
    // The raw store holds the hash and nothing else, so the plain name is never written. Lookup
    // and deletion hash the name again to find the entry.
    EXPECT_EQ(Raw().keys(), std::vector<std::string>{"900150983cd24fb0d6963f7d28e17f72"});
    // The name has 5 characters but 7 bytes in UTF-8, and the digest is taken over the bytes.
    // Hashing another encoding would lose existing entries.
    EXPECT_EQ(VantrelPrefStore::HashName("Größe"), "d248453369cf82a6a64617f1357089c5");

    EXPECT_TRUE(VantrelPrefStore::HasKey("abc"));
    VantrelPrefStore::DeleteKey("abc");
    EXPECT_FALSE(VantrelPrefStore::HasKey("abc"));
    EXPECT_TRUE(Raw().keys().empty());
}

TEST_F(PrefStoreTest, ValueKindsAndTheirDefaults) {
    // Booleans share the integer kind: true is stored as 1 and can be read back with GetInt.
    VantrelPrefStore::SetBool("flag", true);
    EXPECT_EQ(VantrelPrefStore::GetInt("flag"), 1);
    VantrelPrefStore::SetInt("two", 2);
    EXPECT_FALSE(VantrelPrefStore::GetBool("two"));  // only exactly 1 reads as true
    // The default is for missing names only. A stored 2 is present and not 1, so it reads as false
    // even with a default of true.
    EXPECT_FALSE(VantrelPrefStore::GetBool("two", true));

    EXPECT_TRUE(VantrelPrefStore::GetBool("missing", true));
    EXPECT_FALSE(VantrelPrefStore::GetBool("missing"));
    EXPECT_EQ(VantrelPrefStore::GetInt("missing"), 0);
    EXPECT_EQ(VantrelPrefStore::GetInt("missing", 7), 7);
    EXPECT_EQ(VantrelPrefStore::GetFloat("missing"), 0.0f);
    EXPECT_EQ(VantrelPrefStore::GetString("missing"), "");
    EXPECT_EQ(VantrelPrefStore::GetString("missing", "d"), "d");

    VantrelPrefStore::SetFloat("f", 0.25f);
    VantrelPrefStore::SetString("s", "text");
    EXPECT_EQ(VantrelPrefStore::GetFloat("f"), 0.25f);
    EXPECT_EQ(VantrelPrefStore::GetString("s"), "text");
}

TEST_F(PrefStoreTest, ASignedValueIsTheValueFollowedByItsHmacOverTheLengthPrefixedNameAndValue) {
    VantrelPrefStore::SetSecuredString("greeting", "hello");
    // HMAC-SHA256(key = hex HMAC-SHA256(secret, "VantrelPrefStore signed entry v2"), "8:greeting" + "hello"),
    // computed independently.
    EXPECT_EQ(VantrelPrefStore::GetString("greeting"),
              "hellofa1bd22c4b6d66085d779753f6a5d7c9bb8ce59ecc41db022a6abe1b45ea0650");
    EXPECT_EQ(VantrelPrefStore::GetSecuredString("greeting", "default"), "hello");

    // An empty value leaves just the 64 signature digits. It must read back as empty and not as
    // the default, or a stored empty text could not be told from a missing one.
    VantrelPrefStore::SetSecuredString("greeting", "");
    EXPECT_EQ(VantrelPrefStore::GetString("greeting"), "0aa9d7d6c2f97e88b93fd064d877da6a7b3777c715ac83ee38e7250c497ee94e");
    EXPECT_EQ(VantrelPrefStore::GetSecuredString("greeting", "default"), "");
}

// The older form: HMAC-SHA256(key = secret, value + name), as builds before the name-bound form wrote it.
std::string OldFormEntry(const std::string& name, const std::string& value) {
    // The name and value have no boundary here: value 5High with name Score signs 5HighScore, and
    // so does value 5 with name HighScore. The secret is used directly as the key, without
    // deriving one first.
    return value + engine::Hashes::HmacSha256Hex(kTestSecret, value + name);
}

// Each case stores a ready-made text, starts a new run, and then checks the value read, whether
// the entry stayed, whether it was rewritten and whether a warning came out.
TEST_F(PrefStoreTest, SignaturesAreBoundToOneNameAndOldFormEntriesMoveToTheCurrentForm) {
    // "5High" signed under "Score" spells the same text as "5" under "HighScore" when value and name
    // run together; the length prefix keeps them apart.
    struct Case {
        const char* what;
        const char* name;
        std::string stored;  // written as a plain string under the name
        const char* expected;
        bool keptAfterRead;
        bool rewritten;      // stored again in the current form
        bool warned;
    };
    // Lets the store itself produce a signed text. It leaves the entry behind under the name it
    // signed, so the callers have to overwrite or delete it.
    const auto currentForm = [](const std::string& name, const std::string& value) {
        VantrelPrefStore::SetSecuredString(name, value);
        return VantrelPrefStore::GetString(name);
    };
    const std::string score = currentForm("Score", "5High");
    VantrelPrefStore::DeleteKey("Score");
    const std::string oldNameColon = OldFormEntry("a:b", "c");
    const Case cases[] = {
        {"signature moved from Score=\"5High\" to HighScore=\"5\"", "HighScore",
         score.substr(4), "default", false, false, true},
        {"signature moved from HighScore=\"5\" to Score=\"5High\"", "Score",
         "5High" + currentForm("HighScore", "5").substr(1), "default", false, false, true},
        {"old-form entry", "Score", OldFormEntry("Score", "5High"), "5High", true, true, false},
        {"old-form empty value", "Score", OldFormEntry("Score", ""), "", true, true, false},
        {"old-form entry with an edited value", "Score", "6" + OldFormEntry("Score", "5High").substr(1), "default",
         false, false, true},
        {"old-form entry under another secret", "Score",
         "5High" + engine::Hashes::HmacSha256Hex("another-secret", "5HighScore"), "default", false, false, true},
        {"old-form entry whose name holds the separator", "a:b", oldNameColon, "c", true, true, false},
        {"current form with the separator and a length in the value", "Score", currentForm("Score", "9:HighScore:5:"),
         "9:HighScore:5:", true, false, false},
        {"current form with a value ending in hex digits", "Score",
         currentForm("Score", "7:" + std::string(64, 'e')), nullptr, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VantrelPrefStore::SetString(c.name, c.stored);
        // Starts a new run with the entry already stored. This also clears a pending save left by
        // the case before, without which the SavePending check below would see that one.
        VantrelPrefStore::ResetForNewRun();
        engine.console().Clear();
        // A null expected text stands for the long value with 64 e's, which is built at run time
        // and so cannot be a literal in the table.
        const std::string expected = c.expected ? c.expected : "7:" + std::string(64, 'e');

        EXPECT_EQ(VantrelPrefStore::GetSecuredString(c.name, "default"), expected);
        EXPECT_EQ(VantrelPrefStore::HasKey(c.name), c.keptAfterRead);
        if (c.keptAfterRead) {
            const std::string now = VantrelPrefStore::GetString(c.name);
            EXPECT_EQ(now != c.stored, c.rewritten);
            // Whichever form was stored, after the read the entry is in the current form: an old
            // one has been rewritten, a current one left as it was.
            EXPECT_EQ(now, expected + VantrelPrefsExtensions::SignedEntryHash(expected, c.name));
            // A rewrite asks for a save, so the new form reaches the disk without a further write
            // by the caller. An entry already in the current form must not cause one.
            EXPECT_EQ(VantrelPrefStore::SavePending(), c.rewritten);
            EXPECT_EQ(VantrelPrefStore::GetSecuredString(c.name, "default"), expected);  // and again, unchanged
            EXPECT_EQ(VantrelPrefStore::GetString(c.name), now);
        }
        EXPECT_EQ(engine.console().entries().size(), c.warned ? 1u : 0u);
        if (c.warned && !engine.console().entries().empty()) {
            EXPECT_NE(engine.console().entries()[0].text.find("failed its signature check"), std::string::npos);
        }
        VantrelPrefStore::DeleteKey(c.name);
        // Building the table signed a value under HighScore too; removing it keeps that entry out
        // of the later cases.
        VantrelPrefStore::DeleteKey("HighScore");
    }
}

TEST_F(PrefStoreTest, SignedReadsOfEditedEntries) {
    const std::string hexTail(64, 'a');
    struct Case {
        const char* what;
        std::string value;
        // The edit works on value plus signature. In coins=10, index 6 is the 1, so the edited
        // entry claims coins=90 with the signature of the original value.
        std::function<std::string(const std::string& stored)> edit;  // applied to the stored text
        const char* expected;
        bool keptAfterRead;
    };
    const Case cases[] = {
        {"intact", "v", [](const std::string& s) { return s; }, "v", true},
        {"value ending in hex digits", "abc" + hexTail, [](const std::string& s) { return s; }, nullptr, true},
        {"edited value", "coins=10", [](std::string s) { s[6] = '9'; return s; }, "default", false},
        {"edited signature", "coins=10", [](std::string s) { s.back() = s.back() == '0' ? '1' : '0'; return s; },
         "default", false},
        {"upper-case signature", "coins=10",
         [](std::string s) { for (std::size_t i = s.size() - 64; i < s.size(); ++i) s[i] = static_cast<char>(std::toupper(s[i])); return s; },
         "default", false},
        {"shorter than a signature", "", [](const std::string& s) { return s.substr(1); }, "default", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Signs the value properly first, then writes the edited text back as a plain string, so
        // only the edit can make the read fail.
        VantrelPrefStore::SetSecuredString("entry", c.value);
        VantrelPrefStore::SetString("entry", c.edit(VantrelPrefStore::GetString("entry")));
        // A null expected text means the value itself should come back. That covers the value
        // ending in 64 a's, where the reader must take its signature from the very end.
        EXPECT_EQ(VantrelPrefStore::GetSecuredString("entry", "default"), c.expected ? c.expected : c.value);
        // The short case drops one digit from a bare signature, leaving 63 characters. Such a text
        // cannot hold a signature, so it reads as the default but is kept; a text long enough that
        // fails the check is deleted.
        EXPECT_EQ(VantrelPrefStore::HasKey("entry"), c.keptAfterRead);
        VantrelPrefStore::DeleteKey("entry");
    }
}

TEST_F(PrefStoreTest, ADiscardedSignedEntryIsReportedByNameOnly) {
    const std::string value = "{\"email\":\"ada@example.org\"}";
    VantrelPrefStore::SetSecuredString("personal-datapersonal-properties", value);
    std::string stored = VantrelPrefStore::GetString("personal-datapersonal-properties");
    // Index 2 is the first letter of the field name, so the stored value now contains Ema, a
    // fragment that occurs nowhere else and is searched for in the log below.
    stored[2] = 'E';
    VantrelPrefStore::SetString("personal-datapersonal-properties", stored);
    engine.console().Clear();

    EXPECT_EQ(VantrelPrefStore::GetSecuredString("personal-datapersonal-properties", "default"), "default");
    const auto entries = engine.console().entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].type, engine::LogType::Warning);
    EXPECT_NE(entries[0].text.find("\"personal-datapersonal-properties\" failed its signature check"), std::string::npos)
        << entries[0].text;
    // The warning may name the entry but must not carry the value, the edited part, the signature
    // or the secret, since this value holds personal data.
    for (const std::string& secretPart : {std::string("ada@example"), std::string("Ema"), stored.substr(stored.size() - 64),
                                          std::string(kTestSecret)})
        EXPECT_EQ(entries[0].text.find(secretPart), std::string::npos) << secretPart;

    // Intact, missing and too-short entries read without a word.
    VantrelPrefStore::SetSecuredString("intact", "v");
    VantrelPrefStore::GetSecuredString("intact", "default");
    VantrelPrefStore::GetSecuredString("never-stored", "default");
    VantrelPrefStore::SetString("short", "abc");
    VantrelPrefStore::GetSecuredString("short", "default");
    // The console was not cleared after the first warning, so a count of 1 shows that the three
    // reads above added nothing.
    EXPECT_EQ(engine.console().entries().size(), 1u);
}

TEST_F(PrefStoreTest, ASignedTextCopiedToAnotherNameIsDiscardedThere) {
    VantrelPrefStore::SetSecuredString("mine", "value");
    // Copies the complete signed text unchanged. It fails under the new name because the name is
    // part of what was signed.
    VantrelPrefStore::SetString("other", VantrelPrefStore::GetString("mine"));
    EXPECT_EQ(VantrelPrefStore::GetSecuredString("other", "default"), "default");
    // The failed check removes just the copy; the entry it was taken from still verifies.
    EXPECT_FALSE(VantrelPrefStore::HasKey("other"));
    EXPECT_EQ(VantrelPrefStore::GetSecuredString("mine", "default"), "value");
}

TEST_F(PrefStoreTest, AnotherSecretInvalidatesEntries) {
    VantrelPrefStore::SetSecuredString("entry", "value");
    VantrelPrefsExtensions::SetGameSecretSource([] { return std::string("another-secret"); });
    // The entry was signed under the previous secret, so changing the secret makes it fail the
    // check and be removed, like an edited one.
    EXPECT_EQ(VantrelPrefStore::GetSecuredString("entry", "default"), "default");
    EXPECT_FALSE(VantrelPrefStore::HasKey("entry"));
    // Each change of secret signs and checks with its own key, back and forth.
    VantrelPrefStore::SetSecuredString("entry", "other");
    EXPECT_EQ(VantrelPrefStore::GetSecuredString("entry", "default"), "other");
    VantrelPrefsExtensions::SetGameSecretSource([] { return std::string(kTestSecret); });
    EXPECT_EQ(VantrelPrefStore::GetSecuredString("entry", "default"), "default");
}

// Texts written again keep their signatures from before: in any order of writes, under any secret,
// each stored signature is the one computed afresh for its own name, value and secret.
TEST_F(PrefStoreTest, SignaturesOfRepeatedWritesMatchFreshOnes) {
    // Computes the signature without going through the store's write path, as an independent
    // answer to compare against. The length in front keeps the splits apart: a with bc signs
    // 1:abc, ab with c signs 2:abc, and the empty name signs 0:abc.
    const auto fresh = [](const std::string& secret, const std::string& name, const std::string& value) {
        return engine::Hashes::HmacSha256Hex(VantrelPrefsExtensions::EntryKey(secret),
                                             std::to_string(name.size()) + ":" + name + value);
    };
    struct Write {
        std::string name, value;
    };
    std::vector<Write> writes = {
        {"Packages", "[]"}, {"Packages", "[1]"}, {"Packages", "[]"}, {"Packages", "[]"},  // again, and back
        {"a", "bc"}, {"ab", "c"}, {"", "abc"},                                           // same text, other splits
        {"Packages", "[] "}, {"Packages", "["}, {"Packages", ""}, {"Other", "[]"},         // near the remembered one
        {"Big", std::string(70000, 'x')}, {"Big", std::string(70000, 'x')},              // too large to remember
    };
    for (int i = 0; i < 40; ++i) writes.push_back({"Counts", std::to_string(i)});  // pushes the early ones out
    for (int i = 0; i < 300; ++i) writes.push_back({"Name" + std::to_string(i), "[]"});  // more names than are remembered
    for (int i = 0; i < 20; ++i) writes.push_back({"Wide" + std::to_string(i), std::string(60000, static_cast<char>('a' + i))});  // more bytes
    // Repeats the first 11 writes, which are the rows before the two Big ones, after the loops
    // above have added many newer names and bytes. push_back copes with a reference into the same
    // vector even when it reallocates.
    for (std::size_t i = 0; i < 11; ++i) writes.push_back(writes[i]);
    // Returning to the first secret in the third round shows that signatures remembered under one
    // secret are not handed out under another.
    for (const std::string secret : {kTestSecret, "another-secret", kTestSecret}) {
        VantrelPrefsExtensions::SetGameSecretSource([secret] { return secret; });
        for (const Write& w : writes) {
            SCOPED_TRACE(secret + " " + w.name + "=" + w.value.substr(0, 8));
            VantrelPrefStore::SetSecuredString(w.name, w.value);
            // Compares the complete stored text, so both the value and its signature must be right
            // after each single write.
            EXPECT_EQ(VantrelPrefStore::GetString(w.name), w.value + fresh(secret, w.name, w.value));
            EXPECT_EQ(VantrelPrefStore::GetSecuredString(w.name, "default"), w.value);
        }
    }
}

// The secret comes from the build constants published in the type registry.
TEST_F(PrefStoreTest, TheSecretIsReadFromTheBuildConstants) {
    // SetUp installed a fixed secret, which would hide the lookup under test; clearing it sends
    // the store to the registered constants.
    VantrelPrefsExtensions::SetGameSecretSource({});
    // Starts with nothing registered, and the test then adds one missing piece at a time,
    // expecting a different message at each stage.
    core::reflection::ScopedRegistry registry;

    // Runs a signed write that must throw, checks the exact message, and then that nothing was
    // stored: the secret has to be obtained before the entry is written.
    auto expectError = [](const std::string& message) {
        try {
            VantrelPrefStore::SetSecuredString("entry", "value");
            ADD_FAILURE() << "expected: " << message;
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(error.what(), message);
        }
        EXPECT_FALSE(VantrelPrefStore::HasKey("entry"));
    };
    expectError(VantrelPrefsExtensions::MissingConstantsMessage);

    {
        // A nested registry holds a class with the right name but without the secret, to separate
        // a missing field from a missing class. Its scope ends before the real types are
        // registered in the outer one.
        core::reflection::ScopedRegistry withoutField;
        struct FakeConstants {};
        withoutField->Class<FakeConstants>("Constants");
        expectError(VantrelPrefsExtensions::MissingSecretMessage);
    }

    core::reflection::RegisterCoreReflectionTypes(registry.Get());
    // The field is now registered but its value is back at the default, which has to be reported
    // as not loaded and not used as a key.
    Constants::ResetToDefaults();
    expectError(VantrelPrefsExtensions::SecretNotLoadedMessage);

    Constants::LoadSettings(BUBBLES_DATA_DIR, [](const std::string&) { return std::nullopt; });
    VantrelPrefStore::SetSecuredString("entry", "value");
    const std::string stored = VantrelPrefStore::GetString("entry");
    // Rebuilds the signature by hand: the secret and the label give the entry key, and that key
    // signs the name's length, the name and the value. The 5 is the length of entry.
    EXPECT_EQ(stored, "value" + engine::Hashes::HmacSha256Hex(
                                    engine::Hashes::HmacSha256Hex(Constants::SHARED_GAME_SECRET,
                                                                  VantrelPrefsExtensions::EntryKeyLabel),
                                    "5:entryvalue"));
    EXPECT_EQ(VantrelPrefStore::GetSecuredString("entry", "default"), "value");
    // The constants are static, so the loaded values are dropped again before other tests run.
    Constants::ResetToDefaults();
}

TEST_F(PrefStoreTest, HexAndBase64Helpers) {
    EXPECT_EQ(VantrelPrefStore::BytesToHex({0x00, 0x0a, 0xff}), "000aff");
    // Reading accepts either letter case, while writing gives lower case. An odd number of digits
    // or a non-hex character yields no result at all, not a partial one; an empty text is valid
    // and gives no bytes.
    EXPECT_EQ(VantrelPrefStore::HexToBytes("000aFF"), (std::vector<std::uint8_t>{0x00, 0x0a, 0xff}));
    EXPECT_EQ(VantrelPrefStore::HexToBytes(""), std::vector<std::uint8_t>{});
    EXPECT_FALSE(VantrelPrefStore::HexToBytes("abc").has_value());
    EXPECT_FALSE(VantrelPrefStore::HexToBytes("zz").has_value());
    EXPECT_TRUE(VantrelPrefStore::IsBase64("QUJD+/=="));
    EXPECT_FALSE(VantrelPrefStore::IsBase64("QUJD-_"));
    EXPECT_TRUE(VantrelPrefStore::IsBase64(""));
}

TEST_F(PrefStoreTest, TextStoresJoinDomainAndKeyAndReadAsEmptyWhenUnusable) {
    SignedPrefString signedText("Configuration", "PersistentConfiguration");
    UnsignedPrefString plainText("GameSession", "Manager");
    // Domain and key are joined with nothing in between, so the pair is not recoverable from the
    // name, and two pairs that join to the same text share one entry.
    EXPECT_EQ(signedText.Name(), "ConfigurationPersistentConfiguration");
    EXPECT_FALSE(signedText.Exists());
    EXPECT_EQ(signedText.Load(), "");

    signedText.Save("payload");
    plainText.Save("plain");
    EXPECT_EQ(VantrelPrefStore::GetSecuredString("ConfigurationPersistentConfiguration", ""), "payload");
    EXPECT_EQ(VantrelPrefStore::GetString("GameSessionManager"), "plain");
    EXPECT_EQ(plainText.Load(), "plain");

    // Exists() does not check the signature; the next Load() drops the entry.
    VantrelPrefStore::SetString("ConfigurationPersistentConfiguration", "tampered" + std::string(64, '0'));
    EXPECT_TRUE(signedText.Exists());
    EXPECT_EQ(signedText.Load(), "");
    // The Load above had a side effect: it removed the entry that failed, so Exists() now gives
    // another answer than two lines earlier.
    EXPECT_FALSE(signedText.Exists());

    plainText.Delete();
    EXPECT_FALSE(plainText.Exists());
}

struct Point {
    // The codec below accepts digits only and so can never produce a negative number; reading -1
    // therefore means a fresh object and not a decoded one.
    int x = -1;
};

}  // namespace

// A specialisation must be declared in a namespace that encloses the template, so the unnamed
// namespace is closed around it. It also has to come before the first use with Point.
template <>
struct VantrelModules::VantrelPrefs::JsonObjectCodec<Point> {
    static std::string Encode(const Point& p) { return std::to_string(p.x); }
    static std::optional<Point> Decode(const std::string& text) {
        // The empty text is refused as well: it is what a text store returns when nothing is
        // there, and std::stoi would throw on it.
        if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
        return Point{std::stoi(text)};
    }
};

namespace {

TEST_F(PrefStoreTest, JsonObjectsLoadAFreshObjectWhenNothingUsableIsStored) {
    // The test keeps its own pointer to the text store, to put text beneath the object that the
    // object would not write itself.
    auto text = std::make_shared<SignedPrefString>("Domain", "Point");
    LocalStorageJSONObject<Point> object(text);
    EXPECT_FALSE(object.Exists());
    EXPECT_EQ(object.Load().x, -1);

    object.Save(Point{42});
    EXPECT_TRUE(object.Exists());
    EXPECT_EQ(object.Load().x, 42);

    // Saved through the signed store, so the signature is good and it is the codec that refuses
    // the text. The caller still gets a usable default object.
    text->Save("not a point");
    EXPECT_EQ(object.Load().x, -1);
    object.Delete();
    EXPECT_FALSE(object.Exists());
}

// Writes reach the file only when the store flushes; the engine's store says whether it has unsaved changes.
class PrefFlushTest : public PrefStoreTest {
protected:
    void SetUp() override {
        PrefStoreTest::SetUp();
        folder = test_support::UniqueTestFolder("prefs-flush").string();
        fs::remove_all(folder);
        fs::create_directories(folder);
        // Points the engine's persistent data at the test's folder. The base SetUp runs first, so
        // the store is already reset at this point.
        engine.application().persistentDataPath = folder;
    }
    void TearDown() override {
        PrefStoreTest::TearDown();
        fs::remove_all(folder);
    }

    // Judges by the dirty flag and does not read the file. It is therefore also true when nothing
    // has been changed, so a test has to make a change before the answer means something.
    bool OnDisk() { return !Raw().dirty(); }

    std::string folder;
};

// A device's file from a build that signed value + name: one start reads each entry, rewrites it in the
// current form and flushes; the next start reads the rewritten file.
TEST_F(PrefFlushTest, AnOldFormEntryIsRewrittenOnItsFirstReadAndReadsAfterARestart) {
    // Stands in for a new process: a new engine store is read from the file, dropping what was
    // only in memory, and the static state is reset. Configure must follow, since the reset also
    // forgets the configuration and with it the deferred flush.
    const auto restart = [this] {
        engine.SetPlayerPrefs(std::make_shared<engine::PlayerPrefsStore>(folder + "/" +
                                                                          engine::Engine::kPlayerPrefsFileName));
        VantrelPrefStore::ResetForNewRun();
        VantrelPrefStore::Configure(nullptr, 10);
    };
    const std::string value = "{\"coins\":120}";
    VantrelPrefStore::SetString("WalletState", OldFormEntry("WalletState", value));
    // Without this flush the old entry would exist in memory only and be gone after the restart.
    VantrelPrefStore::SaveNow();

    restart();
    EXPECT_EQ(VantrelPrefStore::GetSecuredString("WalletState", "default"), value);
    EXPECT_TRUE(VantrelPrefStore::SavePending());
    // One frame is enough, because the first flush of a run does not wait for the interval.
    engine.Step(0.5f);
    EXPECT_TRUE(OnDisk());

    restart();
    // Read as a plain string before the signed read, so this sees the form that came from the file
    // and not one rewritten by the check itself.
    EXPECT_EQ(VantrelPrefStore::GetString("WalletState"),
              value + VantrelPrefsExtensions::SignedEntryHash(value, "WalletState"));
    EXPECT_EQ(VantrelPrefStore::GetSecuredString("WalletState", "default"), value);
    EXPECT_FALSE(VantrelPrefStore::SavePending());
}

TEST_F(PrefFlushTest, SaveOnlyAsksWithoutTheLifecycleObject) {
    VantrelPrefStore::SetInt("n", 1);
    // Save() just marks a request. Nothing was configured here, so no object is there to act on it
    // during the frames below, and the request stays open.
    VantrelPrefStore::Save();
    engine.StepFrames(3);
    EXPECT_FALSE(OnDisk());
    EXPECT_TRUE(VantrelPrefStore::SavePending());
    EXPECT_FALSE(VantrelPrefStore::IsConfigured());
}

TEST_F(PrefFlushTest, DeferredFlushesKeepTheirIntervalStrictly) {
    // The 10 is the least number of seconds between two deferred flushes.
    VantrelPrefStore::Configure(nullptr, 10);
    ASSERT_NE(engine.Find(VantrelPrefStoreLifecycle::ObjectName), nullptr);

    VantrelPrefStore::SetInt("n", 1);
    VantrelPrefStore::Save();
    engine.Step(0.5f);  // t = 0.5: the first flush may run at once
    EXPECT_TRUE(OnDisk());
    EXPECT_FALSE(VantrelPrefStore::SavePending());

    VantrelPrefStore::SetInt("n", 2);
    VantrelPrefStore::Save();
    // Twenty steps of 0.5 s add 10 s to the 0.5 s of the first flush. Halves are exact in binary,
    // so the sum lands precisely on the limit, and a flush must wait until the limit is passed,
    // not just reached.
    for (int frame = 0; frame < 20; ++frame) engine.Step(0.5f);  // t = 10.5: exactly 10 s since the flush
    EXPECT_FALSE(OnDisk());
    engine.Step(0.5f);  // t = 11
    EXPECT_TRUE(OnDisk());

    // Without a request nothing is written, however much time passes.
    VantrelPrefStore::SetInt("n", 3);
    engine.Step(30.0f);
    EXPECT_FALSE(OnDisk());
}

TEST_F(PrefFlushTest, APausePredicateHoldsDeferredFlushesBack) {
    bool hold = true;
    // The predicate is asked while frames run, so flipping the local variable later changes the
    // outcome. The held request is not lost and goes through on the next frame once released.
    VantrelPrefStore::Configure([&] { return hold; }, 10);
    VantrelPrefStore::SetInt("n", 1);
    VantrelPrefStore::Save();
    engine.StepFrames(2);
    EXPECT_FALSE(OnDisk());
    hold = false;
    engine.Step();
    EXPECT_TRUE(OnDisk());
}

TEST_F(PrefFlushTest, PauseAndQuitWriteAtOnce) {
    VantrelPrefStore::EnsureConfigured();
    engine.Step();
    // This first flush starts the interval, so the writes checked below cannot pass as ordinary
    // deferred flushes: they come 0.5 s after one another.
    VantrelPrefStore::SetInt("n", 1);
    VantrelPrefStore::Save();
    engine.Step(0.5f);  // flushed, and the interval starts
    VantrelPrefStore::SetInt("n", 2);
    // There was no Save() after the last change, yet a pause has to write it, since a paused
    // application may never get another frame.
    engine.SetApplicationPause(true);
    engine.Step(0.5f);
    EXPECT_TRUE(OnDisk());
    EXPECT_TRUE(engine.console().Contains("OnApplicationPause saved the stored preferences to disk"));

    VantrelPrefStore::SetInt("n", 3);
    VantrelPrefStore::Save();
    engine.RequestQuit();
    engine.Step(0.5f);
    EXPECT_TRUE(OnDisk());
    // The write on quit also settles the open request.
    EXPECT_FALSE(VantrelPrefStore::SavePending());
}

TEST_F(PrefFlushTest, ImmediateStoresWriteBeforeReturning) {
    VantrelPrefStore::EnsureConfigured();
    // With this policy both saving and deleting reach the file inside the call. No frame is
    // stepped in between, so the lifecycle object cannot have done it.
    SignedPrefString record("ApplicationLifeCycle", "BootSession", FlushPolicy::Immediate);
    record.Save("{}");
    EXPECT_TRUE(OnDisk());
    record.Delete();
    EXPECT_TRUE(OnDisk());

    // A store made again from the file (a new process) sees what was written.
    SignedPrefString deferred("Some", "Entry");
    deferred.Save("later");
    EXPECT_FALSE(OnDisk());
    VantrelPrefStore::SaveNow();
    // A second store reads the same file from scratch, so it finds only what was really written.
    // It knows nothing of the facade, hence the lookup by hashed name.
    engine::PlayerPrefsStore reread(folder + "/" + engine::Engine::kPlayerPrefsFileName);
    EXPECT_TRUE(reread.HasKey(VantrelPrefStore::HashName("SomeEntry")));
}

TEST_F(PrefFlushTest, ConfiguringTwiceMakesOneLifecycleObject) {
    VantrelPrefStore::Configure(nullptr, 10);
    // A repeated call must reuse the object that is there. Two of them would each act on frames,
    // pauses and quitting.
    VantrelPrefStore::Configure(nullptr, 5);
    VantrelPrefStore::EnsureConfigured();
    EXPECT_EQ(engine.FindObjectsOfType<VantrelPrefStoreLifecycle>(true).size(), 1u);
}

}  // namespace

namespace {

TEST_F(PrefStoreTest, JsonTablesRoundTripAndRefusePartialText) {
    auto text = std::make_shared<SignedPrefString>("Domain", "Table");
    LocalStorageJSONObject<JSON::HashtablePtr> object(text);
    JSON::HashtablePtr fresh = object.Load();
    // With nothing stored, the caller gets an empty table and not a null pointer, so it can be
    // used without a check.
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->empty());

    object.Save(JSON::Hashtable::Make({{"a", 1}, {"b", "two"}}));
    EXPECT_EQ(text->Load(), R"({"a":1,"b":"two"})");
    EXPECT_EQ(object.Load()->getString("b"), "two");

    // The first text is cut off inside the array, after a complete entry for a; the other two are
    // valid JSON but not tables. In each case the result is empty, so the entry for a must not
    // slip through.
    for (const char* bad : {R"({"a":1,"b":[1,})", "[1,2]", "12"}) {
        text->Save(bad);
        EXPECT_TRUE(object.Load()->empty()) << bad;
    }
}

}  // namespace

namespace {

// The defaults are chosen to be recognisable: a label of none or 0 days means a fresh object
// rather than a stored one.
struct Streak {
    int days = 0;
    std::string label = "none";
};

// Registered classes go through the JSON serializer by their JSON names.
TEST_F(PrefStoreTest, RegisteredObjectsAreStoredByTheSerializer) {
    // The registration lasts for this test only; the registry that was current before is back
    // afterwards.
    core::reflection::ScopedRegistry registry;
    registry->Class<Streak>("Game.Streak")
        .Constructor<>()
        .Property("Days", &Streak::days, JsonSerializable("d"))
        .Property("Label", &Streak::label, JsonSerializable("l"));
    // Called after registering and again at the end, so that nothing the serializer worked out for
    // another registry is carried into this test or out of it.
    JsonSerializer::Reset();

    auto text = std::make_shared<SignedPrefString>("Streaks", "Current");
    LocalStorageJSONObject<std::shared_ptr<Streak>> object(text);
    auto fresh = object.Load();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->label, "none");

    auto streak = std::make_shared<Streak>();
    streak->days = 3;
    streak->label = "hot";
    object.Save(streak);
    // The stored names are the short ones given at registration, not the member names or Days and
    // Label. Changing them would make existing entries unreadable.
    EXPECT_EQ(text->Load(), R"({"d":3,"l":"hot"})");
    EXPECT_EQ(object.Load()->days, 3);
    EXPECT_EQ(object.Load()->label, "hot");

    text->Save(R"({"d":4,"l":)");  // cut short: refused as a whole
    // The text held a complete 4 for d, so 0 shows that the value read before the cut was thrown
    // away.
    EXPECT_EQ(object.Load()->days, 0);
    JsonSerializer::Reset();
}

}  // namespace
