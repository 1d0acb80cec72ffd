// Tests of the game's configuration sections: the shipped document, defaults of missing sections,
// nested rewards and the lives maximum by log-in state.
#include <gtest/gtest.h>

#include <memory>

#include "core/bootstrap/ManagerRepository.h"
#include "core/game/ExperienceConfig.h"
#include "core/game/GameSessionConfig.h"
#include "core/game/LivesConfig.h"
#include "core/game/PushNotificationConfig.h"
#include "core/game/RegisterCoreGameTypes.h"
#include "core/game/SocialConfig.h"
#include "platform/android/ActivityPlugin.h"
#include "runtime/config/configuration/ConfigurationSystemBuilder.h"
#include "runtime/json/JsonSerializer.h"
#include "runtime/json/MiniJSON.h"
#include "tests/runtime/config/TestSupport.h"

using namespace VantrelModules;
using core::reflection::ScopedRegistry;

namespace {

class GameConfigSectionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        JsonSerializer::Reset();
        game::RegisterCoreGameTypes(registry.Get());
        device.Start(BUBBLES_DATA_DIR);
        platform::android::ActivityPlugin& plugin = platform::android::ActivityPlugin::Current();
        plugin.Answer("getPackageVersionCode", std::int32_t{120});
        plugin.Answer("getPackageVersionName", std::string("1.2.3"));
        plugin.Answer("getPackageName", std::string("com.vantrel.bubbles"));
        auto info = std::make_shared<SystemInfoHelperModule::SystemInfo>();
        system = std::static_pointer_cast<Configuration::ConfigurationSystem>(
            Configuration::ConfigurationSystemBuilder(info, std::make_shared<config_test::FakeLifeCycle>()).Build());
    }
    void TearDown() override {
        Foundation::ManagerRepository::Reset();
        system.reset();
        JsonSerializer::Reset();
    }
    template <class T> std::shared_ptr<T> Section() { return system->configurationManager->GetConfig<T>(); }
    void Download(const char* json) {
        system->configurationUpdateController->UpdateRepository(JSON::MiniJsonExtensions::hashtableFromJson(json));
    }

    ScopedRegistry registry;
    config_test::Device device;
    std::shared_ptr<Configuration::ConfigurationSystem> system;
};

TEST_F(GameConfigSectionsTest, ShippedDocumentFillsEveryGameSection) {
    EXPECT_EQ(system->configurationRepository->GetVersion(), 1);
    EXPECT_TRUE(Section<game::ExperienceConfig>()->FixedFirstFreebies);
    EXPECT_EQ(Section<game::LivesConfig>()->LifeRegenerationTime, 1800);
    EXPECT_EQ(Section<game::LivesConfig>()->NotLoggedInMaxlives, 5);
    EXPECT_EQ(Section<game::PushNotificationConfig>()->LevelRequiredForRegistration, 10);
    EXPECT_EQ(Section<game::SocialConfig>()->RequiredLevel, 5);
    EXPECT_EQ(Section<game::SocialConfig>()->FacebookAppUrl, std::nullopt);
    EXPECT_EQ(Section<game::GameSessionConfig>()->PlayPauseForNewSession, 1800);
}

TEST_F(GameConfigSectionsTest, MissingSectionsKeepTheirClassDefaults) {
    Download(R"({"Version":3,"LivesConfig":{"LoggedInMaxlives":9}})");
    auto experience = Section<game::ExperienceConfig>();
    ASSERT_NE(experience, nullptr);
    EXPECT_EQ(experience->MediumSpeedAtLevel, 15);
    EXPECT_EQ(experience->HighSpeedAtLevel, 100);
    EXPECT_FALSE(experience->FixedFirstFreebies);
    EXPECT_EQ(Section<game::LivesConfig>()->LoggedInMaxlives, 9);
    EXPECT_EQ(Section<game::LivesConfig>()->LifeRegenerationTime, 0);
    auto social = Section<game::SocialConfig>();
    EXPECT_EQ(social->TwitterTrackUrl, std::nullopt);
    EXPECT_EQ(social->FacebookRewards, nullptr);
    EXPECT_EQ(Section<game::GameSessionConfig>()->PlayPauseForNewSession, 0);
}

TEST_F(GameConfigSectionsTest, SocialRewardsDecodeAsItemAmounts) {
    Download(R"({"Version":4,"SocialConfig":{"YouTubeNormalUrl":"https://video.vantrel.example/bubbles",)"
             R"("FacebookRewards":{"Rewards":[{"Type":"Coin","Amount":50},{"Type":"BoosterShield","Amount":1}]},)"
             R"("TwitterRewards":{}}})");
    auto social = Section<game::SocialConfig>();
    EXPECT_EQ(social->YouTubeNormalUrl, "https://video.vantrel.example/bubbles");
    ASSERT_NE(social->FacebookRewards, nullptr);
    ASSERT_TRUE(social->FacebookRewards->Rewards.has_value());
    EXPECT_EQ(*social->FacebookRewards->Rewards,
              (std::vector<game::ItemAmount>{{"Coin", 50}, {"BoosterShield", 1}}));
    ASSERT_NE(social->TwitterRewards, nullptr);
    EXPECT_EQ(social->TwitterRewards->Rewards, std::nullopt);
    EXPECT_EQ(social->InstagramRewards, nullptr);
}

class SwitchableLogin : public game::IExternalAccountLoginState {
public:
    bool IsLoggedInToExternalAccount() const override { return loggedIn; }
    bool loggedIn = false;
};

TEST_F(GameConfigSectionsTest, LivesMaximumFollowsTheLogInStateOnEveryRead) {
    auto lives = Section<game::LivesConfig>();
    EXPECT_EQ(lives->LifeRegenerationMaxCount(), 5) << "no lives manager yet: not logged in";

    auto login = std::make_shared<SwitchableLogin>();
    Foundation::ManagerRepository::Register<game::IExternalAccountLoginState>(
        login, core::reflection::TypeOf<game::IExternalAccountLoginState>());
    EXPECT_EQ(lives->LifeRegenerationMaxCount(), 5);
    login->loggedIn = true;
    EXPECT_EQ(lives->LifeRegenerationMaxCount(), 8);
    login->loggedIn = false;
    EXPECT_EQ(lives->LifeRegenerationMaxCount(), 5);
}

}  // namespace
