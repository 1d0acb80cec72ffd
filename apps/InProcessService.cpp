#include "apps/InProcessService.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <vector>

#include "core/reflection/Constants.h"
#include "engine/math/EntropySeed.h"
#include "engine/rendering/ImageConversion.h"
#include "engine/rendering/Material.h"
#include "apps/Commands.h"
#include "apps/OfferArtwork.h"
#include "peers/ContentPeer.h"
#include "peers/GameWebServicePeer.h"
#include "peers/gameweb/EngagementRewards.h"
#include "peers/gameweb/RankedTournaments.h"
#include "peers/gameweb/UserSupport.h"
#include "peers/StateFile.h"
#include "runtime/json/MiniJSON.h"

namespace apps {

namespace {

namespace JSON = VantrelModules::JSON;

constexpr const char* kServiceFolder = "game-web-service";
constexpr const char* kRecordName = "user-settings.json";
// Without a named player: every user's record, by user id.
constexpr const char* kRecordsName = "user-settings-by-user.json";
constexpr std::int64_t kTournamentPeriod = 3 * 86400;
constexpr std::int64_t kTournamentJoinsCloseBefore = 86400;

// The level index of a main-map level key "0_N".
std::optional<int> LevelIndexOfKey(const std::string& key) {
    if (key.size() < 3 || key.compare(0, 2, "0_") != 0) return std::nullopt;
    int dot = 0;
    for (std::size_t i = 2; i < key.size(); ++i) {
        if (key[i] < '0' || key[i] > '9') return std::nullopt;
        dot = dot * 10 + (key[i] - '0');
    }
    return dot;
}

// A secret for the run, drawn as a device draws its ids: from the entropy the run may fix.
std::string NewSecret() {
    std::mt19937_64 random(engine::EntropySeed());
    std::string secret;
    for (int i = 0; i < 4; ++i) {
        char part[17];
        std::snprintf(part, sizeof part, "%016llx", static_cast<unsigned long long>(random()));
        secret += part;
    }
    return secret;
}

// The automatic bundles' shipped host, which the content host stands for: what it serves is named
// there, since the names are kept in the player's stored state and the loopback port differs each run.
const std::string& ShippedContentHost() {
    static const std::string host = Constants::AUTOMATIC_ASSETBUNDLES_HOST;
    return host;
}

}  // namespace

void InProcessService::ScheduleFirstStartOffers(std::int64_t nowSeconds) {
    if (!peer_) return;
    const std::string artwork = content_ ? ShippedContentHost() + std::string(kOfferArtworkPath).substr(1) : std::string();
    const std::string buttonArtwork = content_ ? ShippedContentHost() + std::string(kOfferButtonArtworkPath).substr(1) : std::string();
    const std::string specialMeta =
        R"({"Overview":{"SpecialOfferType":0,"SpecialOfferTemplate":0,"ShowDismissButton":true,"priority":1,"levelRequired":1,)"
        R"("analyticsId":"first-start","notificationDisplayName":"Welcome Sale","textureURL":")" + artwork +
        R"(","buttonTextureURL":")" + buttonArtwork + R"("},)"
        R"("NewPrice":{"IapPriceNow":"SpecialOffer1","CoinPriceNow":""},"OldPrice":{},"Discount":{"PriceReduction":"40"},)"
        R"("Timer":{"ShowLabel":true},"BuyNow":{"ShowLabel":true},)"
        R"("Rewards":{"automaticRewardLayout":true,"reward":[{"Type":"Coin","Amount":1000},{"Type":"BoosterShield","Amount":2}]}})";
    const char* endlessMeta =
        R"({"offerId":"first-start-endless","defaultTiers":[)"
        R"({"iapIdentifier":"","reward":[{"Type":"Coin","Amount":50}],"rewardChest":0},)"
        R"({"iapIdentifier":"EndlessOffer","reward":[{"Type":"Coin","Amount":300},{"Type":"BoosterShield","Amount":1}],"rewardChest":0}],)"
        R"("loopingTiers":[{"iapIdentifier":"","reward":[{"Type":"Coin","Amount":20}],"rewardChest":0}]})";
    const char* seasonMeta =
        R"({"seasonId":"first-start-season","seasonName":"First Season","rewards":[)"
        R"({"stage":1,"points":0,"stageBadge":0,"freeReward":[{"itemId":"Coin","amount":10}]},)"
        R"({"stage":2,"points":100,"stageBadge":1,"freeReward":[{"itemId":"Coin","amount":20}],"premiumReward":[{"itemId":"BoosterShield","amount":1}]},)"
        R"({"stage":3,"points":250,"stageBadge":2,"freeReward":[{"itemId":"Coin","amount":30}]},)"
        R"({"stage":4,"points":500,"stageBadge":2,"freeReward":[{"itemId":"Coin","amount":40}],"premiumReward":[{"itemId":"BoosterPaintbrush","amount":1}]},)"
        R"({"stage":5,"points":1000,"stageBadge":3,"freeReward":[{"itemId":"Coin","amount":50}]}]})";
    const char* huntMeta = R"({"levelSetOverrideIndex":1,"ThemedTreasureHuntAssetBundleName":""})";
    const char* starMeta =
        R"({"GroupRewardsEnabled":true,"GroupRewards":[{"RequiredStars":100,"Rewards":[{"Type":"Coin","Amount":50}]},)"
        R"({"RequiredStars":200,"Rewards":[{"Type":"Coin","Amount":100}]}]})";
    const auto feature = [nowSeconds](const char* id, const char* type, const char* name, const char* meta, int metaVersion, int days = 30) {
        return JSON::JsonValue(JSON::Hashtable::Make({{"id", id},
                                                      {"type", type},
                                                      {"name", name},
                                                      {"startAt", nowSeconds - 3600},
                                                      {"endAt", nowSeconds + days * 86400},
                                                      {"maxDuration", 0},
                                                      {"minDuration", 0},
                                                      {"meta", JSON::MiniJSON::jsonDecode(meta)},
                                                      {"metaVersion", metaVersion}}));
    };
    peer_->SetSchedule(JSON::Hashtable::Make(
        {{"available", JSON::ArrayList::Make({feature(kFirstStartOfferId, "special-offer", "first-start", specialMeta.c_str(), 8),
                                              feature(kFirstStartEndlessOfferId, "endless-offer", "first-start-endless", endlessMeta, 1),
                                              feature(kFirstStartSeasonId, "season-pass", "first-start-season", seasonMeta, 7),
                                              feature(kFirstStartHuntId, "treasure-hunt", "first-start-hunt", huntMeta, 3, 7),
                                              feature(kFirstStartStarTournamentId, "star-tournament", "first-start-stars", starMeta, 1, 7)})}}));
}

void InProcessService::SeedLeaderboardRivals(int seed) {
    if (!peer_) return;
    // Scores around what the scripted player makes of a level, so that it passes some rivals and
    // not others; drawn by hand so that every standard library draws the same.
    std::mt19937 random(static_cast<std::uint32_t>(seed));
    JSON::ArrayListPtr rows = JSON::ArrayList::Make();
    for (int level = 0; level < kRivalLevels; ++level)
        for (int rival = 1; rival <= kRivalsPerLevel; ++rival)
            rows->push_back(JSON::JsonValue(JSON::Hashtable::Make({{"userId", "rival-" + std::to_string(rival)},
                                                                   {"leaderboard", level},
                                                                   {"score", static_cast<int>(9000 + random() % 7000)}})));
    peer_->SetLeaderboardRivals(rows);
    // The star tournament's group: four rivals with a few stars each.
    JSON::ArrayListPtr group = JSON::ArrayList::Make();
    for (int rival = 1; rival <= kStarTournamentRivals; ++rival) {
        const std::string user = "star-rival-" + std::to_string(rival);
        const int stars = static_cast<int>(random() % 13);
        group->push_back(JSON::JsonValue(JSON::Hashtable::Make({{"_id", user},
                                                                {"user", user},
                                                                {"device", "device-" + user},
                                                                {"score", JSON::Hashtable::Make({{"stars", stars}, {"maxLevel", stars / 3 + 1}})}})));
    }
    peer_->SetGenericTournamentGroup(kFirstStartStarTournamentId, group, JSON::ArrayList::Make());
    // Bronze's rivals, with scores on dot 0 around the player's, as on the main levels.
    if (!ranked_) return;
    JSON::ArrayListPtr entries = JSON::ArrayList::Make();
    JSON::ArrayListPtr users = JSON::ArrayList::Make();
    for (int rival = 1; rival <= kBronzeRivals; ++rival) {
        const std::string user = "bronze-rival-" + std::to_string(rival);
        const int score = static_cast<int>(9000 + random() % 7000);
        entries->push_back(JSON::JsonValue(
            JSON::Hashtable::Make({{"userId", user}, {"deviceId", "device-" + user}, {"scores", JSON::Hashtable::Make({{"0", score}})}})));
        users->push_back(JSON::JsonValue(JSON::Hashtable::Make({{"_id", user}, {"displayName", "Bronze Rival " + std::to_string(rival)}})));
    }
    ranked_->SetTournamentRivals(1, entries, users);
}

InProcessService::InProcessService(std::optional<std::string> folder, std::optional<std::string> serviceUrl, std::string command,
                                   std::optional<std::string> stateFolder)
    : command_(std::move(command)), folder_(std::move(folder)), serviceUrl_(std::move(serviceUrl)), stateFolder_(std::move(stateFolder)) {}

std::string InProcessService::StateFolder() const {
    if (stateFolder_) return *stateFolder_;
    return folder_ ? (std::filesystem::path(*folder_) / kServiceFolder).string() : std::string();
}

InProcessService::~InProcessService() { Close(); }

bool InProcessService::Start(std::function<std::int64_t()> clock) {
    if (peer_) return true;
    // A service of the run's own knows nothing of the player: the requests signed with this secret
    // are refused by it, as they would be by a service that never issued it.
    if (playerSecret_.empty()) playerSecret_ = NewSecret();
    if (serviceUrl_) return true;
    std::string serviceFolder;
    if (folder_) {
        serviceFolder = StateFolder();
        std::filesystem::create_directories(serviceFolder);
    }
    const std::function<std::int64_t()> tournamentClock = clock;
    peer_ = std::make_unique<peers::GameWebServicePeer>(Constants::SHARED_GAME_SECRET, serviceFolder, std::move(clock));
    if (!peer_->StateReport().empty()) std::fprintf(stderr, "%s: the game web service's %s\n", command_.c_str(), peer_->StateReport().c_str());
    peer_->ServeUsersAndFriends();
    peer_->ServeUserSettings();
    // The player's public profile, fetched (or created) once a session.
    peer_->ServeProfiles();
    // The level leaderboards: the player's bests and the rivals kept in its folder.
    peer_->ServeLeaderboards();
    // The live features the service schedules (kept in its folder) start and end by its clock,
    // which is the run's device clock.
    peer_->ServeScheduledFeatures(peers::GameWebServicePeer::ScheduleLists::ByClock);
    // The generic tournaments of the scheduled instances (the endless challenge's leaderboard),
    // kept in the folder.
    peer_->ServeGenericTournaments();
    // The campaign rewards it hands out, kept for the run: "welcome" is what `--deep-link
    // scheme://engagement-reward/welcome` opens.
    engagementRewards_ = std::make_shared<peers::EngagementRewardsService>();
    engagementRewards_->Add({kWelcomeReward, "welcome-campaign", "in-house", {{kWelcomeCoins, "Inventory", "Coin"}}});
    engagementRewards_->ServeOn(*peer_);
    support_ = std::make_shared<peers::UserSupportService>();
    support_->ServeOn(*peer_);
    // The ranked tournament's five paths, kept in the folder. A period kept there that still runs
    // stays (a test may have set its own); otherwise one starts now and runs three days, with
    // joins closing a day before its end, numbered by the day it started.
    ranked_ = std::make_shared<peers::RankedTournamentsService>(tournamentClock, serviceFolder);
    peers::RankedTournamentsService* ranked = ranked_.get();
    if (!ranked->PeriodRunning()) {
        const std::int64_t now = tournamentClock ? tournamentClock() : peers::GameWebServicePeer::kDefaultTime;
        ranked->SetTournamentPeriod(static_cast<int>(now / 86400), now + kTournamentPeriod, now + kTournamentPeriod - kTournamentJoinsCloseBefore);
    }
    ranked->ServeOn(*peer_);
    if (namedPlayer_) peer_->IssueAuthSecret(kPlayerId, playerSecret_);
    if (folder_) {
        // A damaged record is set aside and the service starts without one: the next
        // synchronisation uploads the player's settings again.
        std::string damage;
        if (namedPlayer_) {
            if (auto record = peers::ReadStateFileOrSetAside(serviceFolder, kRecordName, damage, keepRecord_))
                peer_->SetUserSettingsRecord(kPlayerId, record);
        } else if (auto records = peers::ReadStateFileOrSetAside(serviceFolder, kRecordsName, damage, keepRecord_)) {
            for (const auto& [userId, record] : *records)
                if (const JSON::HashtablePtr table = record.tryHashtable()) peer_->SetUserSettingsRecord(userId, table);
        }
        if (!damage.empty()) std::fprintf(stderr, "%s: the game web service's %s\n", command_.c_str(), damage.c_str());
    }
    // The service's other files (its users, profiles, schedule, leaderboards and tournaments).
    for (const std::string& line : peers::TakeStateFileReports()) std::fprintf(stderr, "%s: the game web service's %s\n", command_.c_str(), line.c_str());
    if (peer_->Start() <= 0) {
        std::fprintf(stderr, "%s: the game web service cannot listen on 127.0.0.1\n", command_.c_str());
        peer_.reset();
        return false;
    }
    StartContent();
    return true;
}

void InProcessService::StartContent() {
    std::ifstream in(SeasonPassBundleFile(), std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: the season-pass bundle %s is missing; the content host does not start\n", command_.c_str(), SeasonPassBundleFile());
        return;
    }
    const std::string archive((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    content_ = std::make_unique<peers::ContentPeer>();
    content_->ServeAutomaticBundle(Constants::AUTOMATIC_ASSETBUNDLES_GAME_NAME, kSeasonPassBundleFile, archive);
    if (content_->Start() <= 0) {
        std::fprintf(stderr, "%s: the content host cannot listen on 127.0.0.1\n", command_.c_str());
        content_.reset();
        return;
    }
    ServePicture(kOfferArtworkPath, *DrawOfferArtwork());
    ServePicture(kOfferButtonArtworkPath, *DrawOfferButtonArtwork());
    const std::string url = ShippedContentHost() + peers::ContentPeer::AutomaticBundlePath(Constants::AUTOMATIC_ASSETBUNDLES_GAME_NAME, kSeasonPassBundleFile).substr(1);
    peer_->ServeAssetBundles(1, JSON::Hashtable::Make({{"season-pass", JSON::Hashtable::Make({{"URL", url},
                                                                                              {"Filename", kSeasonPassBundleFile},
                                                                                              {"UpdatedAt", "2026-01-01T00:00:00Z"},
                                                                                              {"ExternalId", "season-pass"}})}}));
}

void InProcessService::ServePortrait(const std::string& path) {
    engine::Texture2D portrait(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) portrait.SetPixel(x, y, engine::Color32{242, 191, 140, 255});
    ServePicture(path, portrait);
}

void InProcessService::ServePicture(const std::string& path, const engine::Texture2D& picture) {
    if (!content_) return;
    // Written fast and unfiltered: the game decodes these pictures on its main thread, while they show.
    const std::vector<std::uint8_t> png = engine::ImageConversion::EncodeToPNG(picture, engine::PngEffort::Fast);
    content_->Serve(path, std::string(png.begin(), png.end()));
}

std::string InProcessService::ContentUrl() const { return content_ ? content_->BaseUrl() + "/" : std::string(); }

int InProcessService::SeasonPassBundleFetches() const {
    return content_ ? content_->Hits(peers::ContentPeer::AutomaticBundlePath(Constants::AUTOMATIC_ASSETBUNDLES_GAME_NAME, kSeasonPassBundleFile)) : 0;
}

std::string InProcessService::EngagementRewardSummary() const {
    if (!engagementRewards_) return {};
    const bool claimed = engagementRewards_->ClaimedBy(kWelcomeReward).has_value();
    return std::string(kWelcomeReward) + "  " + std::to_string(kWelcomeCoins) + "xCoin  " + (claimed ? "claimed" : "not claimed");
}

std::string InProcessService::Url() const {
    if (serviceUrl_) return serviceUrl_->empty() || serviceUrl_->back() != '/' ? *serviceUrl_ + "/" : *serviceUrl_;
    return peer_ ? peer_->BaseUrl() + "/" : std::string();
}

std::optional<int> InProcessService::RecordVersion() const {
    const JSON::HashtablePtr record = peer_ && !recordOwner_.empty() ? peer_->UserSettingsRecord(recordOwner_) : nullptr;
    const JSON::JsonValue* version = record ? record->find("version") : nullptr;
    if (!version) return std::nullopt;
    return version->tryInt();
}

std::string InProcessService::ProgressionSummary() const {
    const JSON::HashtablePtr record = peer_ && !recordOwner_.empty() ? peer_->UserSettingsRecord(recordOwner_) : nullptr;
    const JSON::HashtablePtr privateSettings = record ? record->getHashtable("privateSettings") : nullptr;
    const JSON::HashtablePtr progression = privateSettings ? privateSettings->getHashtable("le") : nullptr;
    const JSON::HashtablePtr levels = progression ? progression->getHashtable("levels") : nullptr;
    if (!levels) return "cloud le  none";
    std::map<int, int> stars;
    for (const auto& [key, value] : *levels)
        if (const auto index = LevelIndexOfKey(key))
            if (const JSON::HashtablePtr entry = value.tryHashtable()) {
                const JSON::JsonValue* count = entry->find("stars");
                stars[*index] = count ? count->tryInt().value_or(0) : 0;
            }
    std::string line = "cloud le";
    for (const auto& [index, count] : stars) line += "  0_" + std::to_string(index) + " stars " + std::to_string(count);
    return line;
}

void InProcessService::Close() {
    if (content_) content_->Stop();
    if (!peer_) return;
    const auto notStored = [this](const std::string& file, const std::string& reason) {
        if (storeFailure_)
            storeFailure_(file, reason);
        else
            std::fprintf(stderr, "%s: the service's state could not be kept in %s: %s\n", command_.c_str(), file.c_str(), reason.c_str());
    };
    if (folder_ && keepRecord_) {
        JSON::HashtablePtr kept;
        if (namedPlayer_) {
            kept = peer_->UserSettingsRecord(kPlayerId);
        } else if (const std::vector<std::string> owners = peer_->UserSettingsOwners(); !owners.empty()) {
            kept = JSON::Hashtable::Make();
            for (const std::string& userId : owners) kept->set(userId, peer_->UserSettingsRecord(userId));
        }
        if (kept) {
            // Synced and renamed over the old, so a failed write keeps the last record.
            const std::filesystem::path folder = StateFolder();
            const char* name = namedPlayer_ ? kRecordName : kRecordsName;
            std::string reason;
            if (!peers::WriteStateText(folder.string(), name, JSON::MiniJsonExtensions::toJson(JSON::JsonValue(kept)), reason))
                notStored((folder / name).string(), reason);
        }
    }
    peer_->Stop();
    // The state the service saved while the run played is written by the peers' own writer; the
    // run tells it stored only once it is on disk.
    for (const peers::StateFileFailure& failure : peers::FlushStateFiles()) notStored(failure.file, failure.reason);
    peer_.reset();
}

}  // namespace apps
