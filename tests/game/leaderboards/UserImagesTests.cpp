// The user images: the provider chosen by image type, one update at a time per widget, removal,
// and the default provider's seeded portrait.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/fibers/Fiber.h"
#include "engine/rendering/Material.h"
#include "engine/scene/Engine.h"
#include "game/leaderboards/images/UserImagesUpdater.h"
#include "game/leaderboards/placeholders/StableTextHash.h"
#include "runtime/util/random/RandomHelper.h"

namespace {

using namespace VantrelModules::PuzzleCloud;
using VantrelModules::Random::RandomHelper;

// What a widget was last told to show.
class RecordingWidget final : public IUserImageWidget {
public:
    // Logs whether a texture came at all, and keeps the pointer so that a test can tell which one
    // it was.
    void ShowTexture(std::shared_ptr<engine::Texture> texture) override { shown.push_back(texture ? "texture" : "no texture"); last = texture; }
    void ShowLoading() override { shown.push_back("loading"); }
    void ShowDefault() override { shown.push_back("default"); }
    // Only the sprite's name is logged; the first argument is ignored.
    void ShowSprite(const std::string&, const std::string& sprite) override { shown.push_back("sprite " + sprite); }
    std::vector<std::string> shown;
    std::shared_ptr<engine::Texture> last;
};

// Shows loading, then its picture one frame later.
class SlowProvider final : public IUserImageProvider {
public:
    explicit SlowProvider(std::string type) : type(std::move(type)) {}
    std::string Type() const override { return type; }
    // The id is taken by value, so it lives in the coroutine's frame across the yield. The widget
    // is only a reference and must outlive the update. A run that is stopped at the yield leaves
    // "loading" as its last entry, which is how the tests recognise a cancelled update.
    Fibers::Coroutine UpdateUserImage(std::optional<std::string> id, IUserImageWidget& widget) override {
        asked.push_back(id.value_or("<none>"));
        widget.ShowLoading();
        co_yield nullptr;
        widget.ShowSprite("Avatars", type + " " + id.value_or("<none>"));
    }
    // Serves as the key the provider is registered under and as part of the sprite name, so a log
    // entry shows which provider drew it.
    std::string type;
    std::vector<std::string> asked;
};

// Builds the real image system and talks to its updater directly, with a recording widget in place
// of a visible one. Tests add their own providers to the registry and step the engine to let the
// updates advance.
class UserImagesTest : public ::testing::Test {
protected:
    UserImagesTest() {
        system = std::static_pointer_cast<UserImagesSystem>(UserImagesSystemBuilder().Build());
        updater = std::static_pointer_cast<UserImagesUpdater>(system->userImagesUpdater);
        // The portrait list is static and is emptied before and after each test, so the default
        // provider has no portrait unless a test sets some.
        RandomHelper::SetPortraitList({});
    }
    ~UserImagesTest() override { RandomHelper::SetPortraitList({}); }
    void Update(IUserImageWidget& widget, std::optional<std::string> type, std::optional<std::string> id) {
        updater->UpdateUserImageWidget(UserImageUpdateParameters{std::move(type), std::move(id), std::nullopt}, widget);
    }

    engine::Engine engine;
    std::shared_ptr<UserImagesSystem> system;
    std::shared_ptr<UserImagesUpdater> updater;
    RecordingWidget widget;
};

TEST_F(UserImagesTest, AnAbsentTypeOrIdSelectsTheDefaultProviderAndASecondDefaultIsNeverChosen) {
    // Registers under the default provider's own type. It would log "loading" and record the id if
    // it were ever picked.
    auto impostor = std::make_shared<SlowProvider>("default");
    system->userImageProviderRegistry->Register(impostor);
    struct Case {
        const char* what;
        std::optional<std::string> type;
        std::optional<std::string> id;
    };
    // A known id without a type, a type without an id, and the default asked for by name all have
    // to end at the same provider.
    for (const Case& c : {Case{"no type", std::nullopt, "device-1"}, Case{"no id", "google", std::nullopt}, Case{"default", "default", "d"}}) {
        widget.shown.clear();
        Update(widget, c.type, c.id);
        EXPECT_EQ(widget.shown, std::vector<std::string>{"default"}) << c.what;  // no portraits: the default avatar
    }
    EXPECT_TRUE(impostor->asked.empty());
}

TEST_F(UserImagesTest, ATypeWithoutAProviderShowsTheDefaultAtOnceAndLeavesARunningUpdateAlone) {
    auto google = std::make_shared<SlowProvider>("google");
    system->userImageProviderRegistry->Register(google);
    Update(widget, "google", "g-1");
    // No provider is registered for "apple", so "default" is logged within this call. The google
    // update started just before is waiting at its yield and still delivers its sprite on the next
    // step.
    Update(widget, "apple", "a-1");
    EXPECT_EQ(widget.shown, (std::vector<std::string>{"loading", "default"}));
    engine.Step();
    EXPECT_EQ(widget.shown.back(), "sprite google g-1");
}

TEST_F(UserImagesTest, TwoUpdatesInARowLeaveTheSecondPictureAndWidgetsRunSideBySide) {
    auto google = std::make_shared<SlowProvider>("google");
    system->userImageProviderRegistry->Register(google);
    RecordingWidget other;
    Update(widget, "google", "first");
    Update(other, "google", "beside");
    // Replaces the update of the same widget while that one waits at its yield. Its "loading" is
    // already logged, hence two of them, but "sprite google first" never follows. The other widget
    // has its own update and is not disturbed.
    Update(widget, "google", "second");
    // One step is enough for the pictures; the extra ones would bring out a late picture from the
    // replaced update.
    for (int i = 0; i < 3; ++i) engine.Step();
    EXPECT_EQ(widget.shown, (std::vector<std::string>{"loading", "loading", "sprite google second"}));
    EXPECT_EQ(other.shown, (std::vector<std::string>{"loading", "sprite google beside"}));
}

TEST_F(UserImagesTest, ARemovedWidgetIsToldNothingMoreAndRemovingAnUnknownOneDoesNothing) {
    auto google = std::make_shared<SlowProvider>("google");
    system->userImageProviderRegistry->Register(google);
    RecordingWidget never;
    // This widget never had an update, so there is nothing to stop and the call must pass quietly.
    updater->NotifyUserImageWidgetRemoved(never);
    Update(widget, "google", "g-1");
    // "loading" was logged during the update call itself, so it stays; the removal comes before
    // the step that would have shown the sprite.
    updater->NotifyUserImageWidgetRemoved(widget);
    for (int i = 0; i < 3; ++i) engine.Step();
    EXPECT_EQ(widget.shown, std::vector<std::string>{"loading"});
    EXPECT_TRUE(never.shown.empty());
}

TEST_F(UserImagesTest, TheDefaultProviderSeedsItsPortraitByTheIdsTextHash) {
    std::vector<std::shared_ptr<engine::Texture>> portraits;
    // Five separate textures, so comparing pointers tells exactly which index was picked.
    for (int i = 0; i < 5; ++i) portraits.push_back(std::make_shared<engine::Texture2D>(2, 2));
    RandomHelper::SetPortraitList(portraits);
    Update(widget, "default", "device-7");
    EXPECT_EQ(widget.last, portraits[IndexForSeed(StableTextHash("device-7"), portraits.size())]);
    // A missing id has the fixed seed -1, which IndexForSeed turns into index 1 for five
    // portraits.
    EXPECT_EQ(DefaultUserImageProvider::SeedOf(std::nullopt), -1);
}

}  // namespace
