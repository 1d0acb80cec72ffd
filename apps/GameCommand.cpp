// `bubbles game`: the whole game booted headless from its first scene (GameRun.h), the scripted
// player answering the boot's flows and playing the main map's levels, then a summary, a line each.
#include "apps/Commands.h"

#include "apps/BillingSteering.h"
#include "apps/CompositionLines.h"
#include "apps/GameCommand.h"
#include "apps/GameRun.h"
#include "apps/InProcessService.h"
#include "apps/player/EconomyPlayer.h"
#include "apps/player/TurnLines.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "game/board/headless/ShotScript.h"
#include "engine/scene/Engine.h"
#include "game/boot/Boot.h"
#include "game/boot/ComposerList.h"
#include "platform/ads/MediationSdk.h"
#include "platform/billing/BillingPlugin.h"
#include "platform/android/ActivityPlugin.h"
#include "apps/AdsSteering.h"

namespace apps {

namespace {

// What the run still stands in for beside the boot's stand-ins, each with the subsystem that will replace it.
constexpr const char* kRunStandIns[] = {
    "the platform's billing service: the billing stand-in in-process, its owned purchases in the play folder, answering as --billing says",
    "the ad-mediation and consent-form SDKs: their stand-ins in-process, the ads filling as --ads says",
};

// The words --billing accepts. PlayGame hands the chosen one to SteerBilling and gives "kill" a
// handler of its own. The refusal message in ParseGameOptions spells the words out separately, so
// a change here has to be made there too.
constexpr const char* kBillingOutcomes[] = {"ok", "cancel", "fail", "pending", "kill"};

// Accepts the text only when all of it is one number inside the bounds, both ends included. `out`
// is written on success alone, so a refused value leaves the option's earlier setting in place.
bool ReadInt(const std::string& text, int low, int high, int& out) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) return false;
    out = value;
    return true;
}

// Why `text` is not a usable http or https URL, or empty when it is: a host is needed, a bracketed
// IPv6 host is closed, a port is a number from 1 to 65535, and nothing in it is blank or a control.
std::string UrlProblem(const std::string& text) {
    // rfind with position 0 matches at the start of the text only. The result is the length of the
    // prefix, 8 or 7, and doubles as the index where the host part begins; 0 means neither prefix
    // fits. The comparison is case-sensitive.
    const std::size_t scheme = text.rfind("https://", 0) == 0 ? 8 : text.rfind("http://", 0) == 0 ? 7 : 0;
    if (scheme == 0) return "not http or https";
    // The bytes are read as unsigned. With a signed char, the bytes of a non-ASCII letter would be
    // negative and would be taken for control characters here.
    for (const unsigned char c : text)
        if (c <= ' ' || c == 0x7f) return "it holds a blank or a control character";
    std::string authority = text.substr(scheme, text.find_first_of("/?#", scheme) - scheme);
    // A user part is dropped before the port is looked for, since its own colon would be taken for
    // the port's. "name:word@host:80" leaves "host:80". The last '@' counts, so an earlier one
    // stays within the user part.
    if (const std::size_t at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
    std::string host;
    std::string port;
    bool hasPort = false;
    // The bracketed form needs its own path because an IPv6 address is full of colons.
    // "[::1]:8080" gives the host "::1" and the port "8080", and only a colon may follow the
    // closing bracket.
    if (!authority.empty() && authority.front() == '[') {
        const std::size_t close = authority.find(']');
        if (close == std::string::npos) return "its '[' is not closed";
        host = authority.substr(1, close - 1);
        for (const char c : host)
            if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ':' && c != '.') return "its bracketed host is no IPv6 address";
        const std::string after = authority.substr(close + 1);
        if (!after.empty() && after.front() != ':') return "something follows its ']'";
        hasPort = !after.empty();
        if (hasPort) port = after.substr(1);
    } else {
        // The first colon ends the host, so "a:b:c" yields the port "b:c", which the number check
        // below refuses. Without a colon, substr receives npos and the whole authority is the
        // host.
        const std::size_t colon = authority.find(':');
        host = authority.substr(0, colon);
        hasPort = colon != std::string::npos;
        if (hasPort) port = authority.substr(colon + 1);
        for (const char c : host)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '.' && c != '_') return "its host is not a name or an address";
    }
    if (host.empty()) return "it names no host";
    int number = 0;
    if (hasPort && !ReadInt(port, 1, 65535, number)) return "its port is not a number from 1 to 65535";
    return {};
}

// Walks the arguments once and stops at the first one it refuses, with the reason on the error
// output. By then `out` may hold the options read before it, so a caller must not use it after
// false. A repeated single-value option keeps its last value.
bool ParseGameOptions(const Arguments& args, GameOptions& out) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--json") {
            out.json = true;
            continue;
        }
        // On Taken the index has already moved onto the value, so the loop's own increment steps
        // to the next option.
        if (const FrameOption frame = TakeFrameOption("game", args, i, out.frames); frame != FrameOption::NotOne) {
            if (frame == FrameOption::Refused) return false;
            continue;
        }
        // The name is judged before its value is asked for, so an unknown option in last place is
        // reported as unknown and not as lacking a value. A new option that takes a value must be
        // listed here as well as handled below.
        if (a != "--seed" && a != "--levels" && a != "--data" && a != "--service" && a != "--service-data" && a != "--collector" && a != "--deep-link" && a != "--billing" &&
            a != "--ads" && a != "--sign-in" && a != "--country") {
            std::fprintf(stderr, "game: unknown option %s (bubbles help game lists the options)\n", board::QuoteForMessage(a).c_str());
            return false;
        }
        if (i + 1 >= args.size()) {
            std::fprintf(stderr, "game: %s needs a value\n", a.c_str());
            return false;
        }
        // The next argument is the value whatever it looks like: in "--data --json" the folder is
        // named "--json" and JSON output stays off.
        const std::string& text = args[++i];
        if (a == "--seed" || a == "--levels") {
            const bool levels = a == "--levels";
            // One call serves both options. The seed may be any int, negative ones included, while
            // the level count runs from 1 to 1000. The number goes straight into the chosen field.
            if (!ReadInt(text, levels ? 1 : std::numeric_limits<int>::min(), levels ? 1000 : std::numeric_limits<int>::max(),
                         levels ? out.levels : out.seed)) {
                std::fprintf(stderr, "game: %s wants %s, not %s\n", a.c_str(),
                             levels ? "a whole number from 1 to 1000" : "a whole number from -2147483648 to 2147483647",
                             board::QuoteForMessage(text).c_str());
                return false;
            }
            continue;
        }
        // Judged before the empty check: an empty code is no code either.
        if (a == "--country") {
            // Plain comparisons keep the test to ASCII capitals whatever the locale: "US" is
            // taken, "us" and "USA" are refused.
            const auto capital = [](char c) { return c >= 'A' && c <= 'Z'; };
            const bool code = text.size() == 2 && capital(text[0]) && capital(text[1]);
            if (!code) {
                std::fprintf(stderr, "game: --country wants a two-letter country code, not %s\n", board::QuoteForMessage(text).c_str());
                return false;
            }
            out.country = text;
            continue;
        }
        // From here on each remaining option can rely on a value that is not empty.
        if (text.empty()) {
            std::fprintf(stderr, "game: %s wants a value, not an empty one\n", a.c_str());
            return false;
        }
        // A wrong scheme gets its own message, before UrlProblem looks at the rest. Both tests
        // compare the same two prefixes, so a scheme accepted here is accepted there.
        if ((a == "--service" || a == "--collector") && text.rfind("http://", 0) != 0 && text.rfind("https://", 0) != 0) {
            std::fprintf(stderr, "game: %s wants an http or https URL, not %s\n", a.c_str(), board::QuoteForMessage(text).c_str());
            return false;
        }
        if (a == "--service" || a == "--collector") {
            if (const std::string problem = UrlProblem(text); !problem.empty()) {
                std::fprintf(stderr, "game: %s %s is a malformed URL: %s\n", a.c_str(), board::QuoteForMessage(text).c_str(), problem.c_str());
                return false;
            }
        }
        if (a == "--billing") {
            if (std::find(std::begin(kBillingOutcomes), std::end(kBillingOutcomes), text) == std::end(kBillingOutcomes)) {
                std::fprintf(stderr, "game: --billing wants ok, cancel, fail, pending or kill, not %s\n", board::QuoteForMessage(text).c_str());
                return false;
            }
            out.billing = text;
            continue;
        }
        if (a == "--ads") {
            // The accepted words come from kAdsOutcomes, but the message lists them by hand; the
            // two have to be kept in step.
            if (std::find(std::begin(kAdsOutcomes), std::end(kAdsOutcomes), text) == std::end(kAdsOutcomes)) {
                std::fprintf(stderr, "game: --ads wants fill, none, cancel, nofill, loadfail, showfail or noreward, not %s\n", board::QuoteForMessage(text).c_str());
                return false;
            }
            out.ads = text;
            continue;
        }
        // PlayGame later compares this value with "google" alone, so a further way to sign in
        // would need a change there as well.
        if (a == "--sign-in") {
            if (text != "google" && text != "none") {
                std::fprintf(stderr, "game: --sign-in wants google or none, not %s\n", board::QuoteForMessage(text).c_str());
                return false;
            }
            out.signIn = text;
            continue;
        }
        if (a == "--service-data") {
            out.serviceData = text;
            continue;
        }
        // The link is the game's to judge: one it cannot read is logged and dropped at boot.
        if (a == "--deep-link") {
            out.deepLink = text;
            continue;
        }
        (a == "--data" ? out.data : a == "--service" ? out.service : out.collector) = text;
    }
    // A service of the run's own keeps its own state.
    if (out.service && out.serviceData) {
        // Tested after the loop, so the order in which the two options were given makes no
        // difference.
        std::fprintf(stderr, "game: --service-data names the in-process service's state; it cannot go with --service\n");
        return false;
    }
    return true;
}

std::string Quoted(const std::string& text) { return JsonString(text); }

// A level's number as JSON: a number when it is one.
std::string JsonNumberOrText(const std::string& text) {
    // Nine digits at most, which keeps each number within 32 bits. "12" is printed as the number
    // 12, while "bonus-3" or an empty text becomes a JSON string.
    bool digits = !text.empty() && text.size() < 10;
    for (const char c : text) digits = digits && c >= '0' && c <= '9';
    return digits ? text : JsonString(text);
}

// Prints the summary: the composition and the start before the first level's line, each level
// as it ends (so a run that stalls shows how far it got), then the progress, the service, the
// collector and the stand-ins.
class Summary final : public GameRunListener {
public:
    // Only a reference to the options is kept, so they have to outlive the summary; in PlayGame
    // they belong to the caller.
    explicit Summary(const GameOptions& options) : options_(options) {}

    // Keeps the two addresses and prints nothing yet. PrintStart and StoryShown read through them
    // later, so both objects must still be alive at those reads.
    void Composed(const Fablewick::Boot& boot, const player::BootScreensPlayer& screens) override {
        boot_ = &boot;
        screens_ = &screens;
    }
    void Line(const std::string&) override {}
    // The start lines go out first. PrintStart does nothing on its second and later calls, so it
    // can be called before each level.
    void LevelPlayed(const player::PlayedLevel& level) override {
        if (!options_.printSummary) return;
        PrintStart();
        PrintLevel(level);
    }
    void LeaderboardRead(const player::ShownLeaderboard& board) override { leaderboards_.push_back(board); }

    // False until Composed has been called, and false again for a start that showed anything but
    // the story.
    bool StoryShown() const { return screens_ && screens_->Shown() == player::BootScreensPlayer::Start::Story; }
    // The scripted player's tally of purchases, gifts and lives, kept past the player's end.
    const std::shared_ptr<player::EconomyTally>& Tally() const { return tally_; }

    void PrintEnd(const GameRunEnd& end) {
        PrintStart();
        PrintNotifications(end);
        PrintSupport(end);
        PrintAds();
        PrintAccount(end);
        const std::string story = end.storyLevel.empty()
                                      ? std::string()
                                      : "  story level " + end.storyLevel + " stars " + std::to_string(end.storyStars) + " (the story's, not counted)";
        Print("progress  farthest completed level " + end.farthestCompleted + "  total stars " + std::to_string(end.totalStars) + story,
              "{\"farthestCompleted\":" + (end.farthestCompleted == "none" ? std::string("null") : JsonNumberOrText(end.farthestCompleted)) +
                  ",\"totalStars\":" + std::to_string(end.totalStars) +
                  ",\"storyLevelStars\":" + (end.storyLevel.empty() ? std::string("null") : std::to_string(end.storyStars)) + "}");
        PrintHunt();
        PrintDailyQuest();
        PrintAchievement();
        PrintLivesExchange();
        PrintEconomy(end);
        const std::string version = end.serviceVersion ? std::to_string(*end.serviceVersion) : "unknown";
        // An answer is judged before its status. With no answer, a pending count above zero reads
        // "none answered" and zero reads "none sent". An answer the client turned down shows its
        // cause, even when the HTTP status itself was a success.
        const SettingsSyncOutcome& sync = end.lastSync;
        // "ok" only for an answer the client accepted; otherwise what went wrong.
        const std::string status = !sync.answered ? (sync.pending > 0 ? std::string("none answered") : std::string("none sent"))
                                   : sync.ok     ? "ok (HTTP " + std::to_string(sync.httpStatus) + ")"
                                                 : "failed (" + sync.cause + ")";
        Print("service  settings version " + version + "  last sync " + status,
              "{\"serviceSettingsVersion\":" + (end.serviceVersion ? version : "null") + ",\"lastSyncSucceeded\":" + (sync.ok ? "true" : "false") +
                  ",\"lastSync\":" + Quoted(sync.cause) + ",\"lastSyncStatus\":" + std::to_string(sync.httpStatus) + "}");
        if (!end.engagementReward.empty())
            Print("reward  engagement " + end.engagementReward, "{\"engagementReward\":" + Quoted(end.engagementReward) + "}");
        // Without a count of its own the run prints null in JSON and not 0, so a reader can tell
        // "not counted" from "no events".
        if (end.collector) {
            std::string names;
            std::string namesJson;
            for (const auto& [name, count] : end.collector->byName) {
                names += (names.empty() ? "" : ", ") + name + " " + std::to_string(count);
                namesJson += (namesJson.empty() ? "" : ",") + Quoted(name) + ":" + std::to_string(count);
            }
            Print("collector  events " + std::to_string(end.collector->events) + "  batches " + std::to_string(end.collector->batches) +
                      "  by name: " + (names.empty() ? "none" : names),
                  "{\"collectorEvents\":" + std::to_string(end.collector->events) + ",\"collectorBatches\":" +
                      std::to_string(end.collector->batches) + ",\"collectorEventsByName\":{" + namesJson + "}}");
        } else {
            Print("collector  given, not counted", "{\"collectorEvents\":null,\"collectorBatches\":null}");
        }
        std::string text;
        std::string list;
        for (const std::string& s : standIns_) {
            text += std::string(text.empty() ? "" : "; ") + s;
            list += std::string(list.empty() ? "" : ",") + Quoted(s);
        }
        Print("stand-ins  " + text, "{\"standIns\":[" + list + "]}");
        // Wall time, so no two runs print this line alike.
        const auto costText = [](const char* name, const FrameCost& c) {
            // snprintf cuts the piece to the buffer, so a longer format needs a larger array here
            // and in the JSON twin below.
            char line[160];
            std::snprintf(line, sizeof line, "  %s %d (mean %.2f ms, worst %.2f ms)", name, c.frames, c.MeanMs(), c.worstMs);
            return std::string(line);
        };
        const auto costJson = [](const char* name, const FrameCost& c) {
            char line[160];
            std::snprintf(line, sizeof line, "\"%s\":{\"frames\":%d,\"meanMs\":%.3f,\"worstMs\":%.3f}", name, c.frames, c.MeanMs(), c.worstMs);
            return std::string(line);
        };
        Print("frames" + costText("boot", end.bootFrames) + costText("map", end.mapFrames) + costText("levels", end.levelFrames),
              "{\"frames\":{" + costJson("boot", end.bootFrames) + "," + costJson("map", end.mapFrames) + "," + costJson("levels", end.levelFrames) +
                  "}}");
        // Printed last, and only when at least one file failed. The text names the files, while
        // the JSON line carries the reason for each as well.
        if (!end.notStored.empty()) {
            std::string files;
            std::string failures;
            for (const auto& [file, reason] : end.notStored) {
                files += (files.empty() ? "" : ", ") + file;
                failures += std::string(failures.empty() ? "" : ",") + "{\"file\":" + Quoted(file) + ",\"reason\":" + Quoted(reason) + "}";
            }
            Print("stored  NOT STORED: progress was not stored (" + files + "; see the error output)",
                  "{\"stored\":false,\"notStored\":[" + failures + "]}");
        }
    }

private:
    // Flushed line by line: a reader of a pipe sees each as it comes.
    void Print(const std::string& text, const std::string& json) const {
        // Callers build both forms each time and the choice is made here alone, so each line of
        // the summary needs its text and its JSON at the same call.
        std::printf("%s\n", options_.json ? json.c_str() : text.c_str());
        std::fflush(stdout);
    }

    // The composition and the start, once, before the first level's line.
    void PrintStart() {
        // Without a boot the flag stays unset, so a later call can still print once Composed has
        // been called.
        if (startPrinted_ || !boot_) return;
        startPrinted_ = true;
        std::string previousBoot = "none";
        // The prefix is 13 characters long, which is where the value starts. "none" remains when
        // the report has no such line, and the last one wins if it has several.
        for (const std::string& line : boot_->Report())
            if (line.rfind("boot result: ", 0) == 0) previousBoot = line.substr(13);
        const int composed = ComposedModules(*boot_);
        standIns_.assign(std::begin(kRunStandIns), std::end(kRunStandIns));
        for (const std::string& s : StandInTexts(*boot_)) standIns_.push_back(s);
        const std::vector<OutputLine> notComposed = NotComposedLines(*boot_);
        // The two counts need not add up to the size of the list, because modules are counted once
        // and positions each time. A list of 10 with 2 positions left out and one builder at two
        // places gives 7 modules and 2 not composed.
        Print("composed  " + std::to_string(composed) + " modules, " + std::to_string(notComposed.size()) + " of the list's " +
                  std::to_string(Fablewick::ComposerEntries().size()) + " positions not composed  previous boot: " + previousBoot,
              "{\"composed\":" + std::to_string(composed) + ",\"notComposed\":" + std::to_string(notComposed.size()) +
                  ",\"previousBoot\":" + Quoted(previousBoot) + "}");
        for (const OutputLine& line : notComposed) Print(line.text, line.json);
        // An empty outcome means that no consent was asked for, and it is shown as "not required"
        // in both forms.
        const std::string& consent = screens_->Consent().Outcome();
        const std::string consentText = consent.empty() ? std::string("not required") : consent;
        Print("consent  " + consentText, "{\"consent\":" + Quoted(consentText) + "}");
        const std::string start = StartText(*screens_);
        Print("start  " + start, "{\"start\":" + Quoted(start) + "}");
    }

    // What the boot showed first and what the player did there.
    static std::string StartText(const player::BootScreensPlayer& screens) {
        // The intro is settled first, then anything that is not a story with a player behind it
        // ends as "none". After that the story pointer can be followed.
        if (screens.Shown() == player::BootScreensPlayer::Start::Intro) return "intro, Play";
        if (screens.Shown() != player::BootScreensPlayer::Start::Story || !screens.Story()) return "none";
        const player::StoryPlayer& story = *screens.Story();
        if (!story.PressedPlay()) return "story, skipped";
        // A positive value is the number of the shot that first saved a kitten, so 1 and 4 read
        // "first shot" and "shot 4". Zero or less falls through to the last text, which gives the
        // number of shots instead.
        const int saved = story.KittenSavedAtShot();
        if (saved == 1) return "story, played, first shot saved a kitten";
        if (saved > 1) return "story, played, shot " + std::to_string(saved) + " saved a kitten";
        return "story, played, level completed after " + std::to_string(story.Shots()) + " shots";
    }

    // What the player holds, bought and was given, its lives and the endless offer's progress.
    void PrintEconomy(const GameRunEnd& end) const {
        // Items with an amount of zero are left out of both forms. Each entry in the text ends
        // with two blanks, so "reserved" can follow directly whether anything is held or not:
        // "Coin 50  reserved 0".
        std::string held;
        std::string heldJson;
        for (const auto& [item, amount] : end.inventory) {
            if (amount == 0) continue;
            held += item + " " + std::to_string(amount) + "  ";
            heldJson += std::string(heldJson.empty() ? "" : ",") + Quoted(item) + ":" + std::to_string(amount);
        }
        Print("inventory  " + held + "reserved " + std::to_string(end.reservedCoins),
              "{\"inventory\":{" + heldJson + "},\"reservedCoins\":" + std::to_string(end.reservedCoins) + "}");
        // The tally holds what the scripted player did during the run, while `end` holds the state
        // the run stopped in. The lines below mix the two: lives left come from `end`, lives lost
        // and refills from the tally.
        const player::EconomyTally& tally = *tally_;
        std::string bought;
        std::string boughtJson;
        for (const player::EconomyPurchase& p : tally.purchases) {
            bought += (bought.empty() ? "" : "; ") + p.what + " " + p.paid + " " + p.outcome;
            boughtJson += std::string(boughtJson.empty() ? "" : ",") + "{\"item\":" + Quoted(p.what) + ",\"paid\":" + Quoted(p.paid) +
                          ",\"outcome\":" + Quoted(p.outcome) + "}";
        }
        Print("purchases  " + (bought.empty() ? std::string("none") : bought) + "  deferred " + std::to_string(end.deferredDeliveries),
              "{\"purchases\":[" + boughtJson + "],\"deferredDeliveries\":" + std::to_string(end.deferredDeliveries) + "}");
        Print("lives  " + std::to_string(end.lives) + " of " + std::to_string(end.livesMax) + "  next life in " + std::to_string(end.nextLifeSeconds) +
                  " s  unlimited " + std::to_string(end.unlimitedLivesSeconds) + " s  lost " + std::to_string(tally.livesLost) + "  refilled " +
                  std::to_string(tally.refills),
              "{\"lives\":" + std::to_string(end.lives) + ",\"livesMax\":" + std::to_string(end.livesMax) + ",\"nextLifeSeconds\":" +
                  std::to_string(end.nextLifeSeconds) + ",\"unlimitedLivesSeconds\":" + std::to_string(end.unlimitedLivesSeconds) +
                  ",\"livesLost\":" + std::to_string(tally.livesLost) + ",\"refills\":" + std::to_string(tally.refills) + "}");
        Print("rewards  presentations " + std::to_string(tally.presentations) + "  items granted " + std::to_string(tally.itemsGranted),
              "{\"rewardPresentations\":" + std::to_string(tally.presentations) + ",\"itemsGranted\":" + std::to_string(tally.itemsGranted) + "}");
        // With no offer both JSON fields are null, so a progress of 0 always belongs to a real
        // offer.
        Print("endless offer  " + (end.endlessOffer.empty() ? std::string("none") : end.endlessOffer + "  progress " + std::to_string(end.endlessOfferProgress)),
              "{\"endlessOffer\":" + (end.endlessOffer.empty() ? std::string("null") : Quoted(end.endlessOffer)) +
                  ",\"endlessOfferProgress\":" + (end.endlessOffer.empty() ? std::string("null") : std::to_string(end.endlessOfferProgress)) + "}");
        Print("season pass bundle  " + std::string(end.seasonPassBundleCached ? "cached" : "not cached") + "  fetched " +
                  std::to_string(end.seasonPassBundleFetches),
              "{\"seasonPassBundleCached\":" + std::string(end.seasonPassBundleCached ? "true" : "false") +
                  ",\"seasonPassBundleFetches\":" + std::to_string(end.seasonPassBundleFetches) + "}");
        // "not placed" is tested before "shown", so the text gives one state only. The JSON
        // reports the two flags separately.
        const GameRunEnd::SeasonPassButton& button = end.seasonPassButton;
        Print("season pass button  " + std::string(!button.placed ? "not placed" : button.shown ? "shown" : "hidden") +
                  (button.countdown.empty() ? std::string() : "  countdown " + button.countdown) + "  tokens " +
                  (button.tokens.empty() ? std::string("none") : button.tokens) + " flown " + std::to_string(button.flights),
              "{\"seasonPassButton\":{\"placed\":" + std::string(button.placed ? "true" : "false") + ",\"shown\":" +
                  std::string(button.shown ? "true" : "false") + ",\"countdown\":" + Quoted(button.countdown) + ",\"tokens\":" +
                  Quoted(button.tokens) + ",\"flights\":" + std::to_string(button.flights) + "}}");
        PrintSeason();
        PrintLeaderboards();
        PrintTournaments();
    }

    // The star tournament running, and the ranked tournament's lock, rank joined and tickets.
    void PrintTournaments() const {
        const player::TournamentsTally& t = tally_->tournaments;
        // Stars the service refused wait on the device for a later run.
        const std::string queued = t.starsQueued > 0 ? "  stars queued " + std::to_string(t.starsQueued) : std::string();
        // The queue length is always in this JSON piece, even when it is 0, while the text
        // mentions it only above 0.
        const std::string queuedJson = ",\"queued\":" + std::to_string(t.starsQueued);
        // An ended instance's prize, claimed this run, whatever runs now.
        if (t.starPrizeRank > 0)
            Print("star tournament  ended  prize claimed for rank " + std::to_string(t.starPrizeRank),
                  "{\"starTournamentPrize\":{\"rank\":" + std::to_string(t.starPrizeRank) + "}}");
        // The states are tested from least to most known: no instance, not joined, joined without
        // a leaderboard, and joined with one. The last three print the same JSON keys with null
        // for whatever is unknown, so a reader can use one shape for them.
        if (t.starInstance.empty()) {
            Print("star tournament  none (not scheduled)", "{\"starTournament\":null}");
        } else if (!t.starJoined) {
            Print("star tournament  not joined",
                  "{\"starTournament\":{\"joined\":false,\"stars\":null,\"queued\":null,\"rank\":null,\"of\":null,\"groupStars\":null}}");
        } else if (!t.starRead) {
            Print("star tournament  joined  leaderboard not read" + queued,
                  "{\"starTournament\":{\"joined\":true,\"stars\":null" + queuedJson + ",\"rank\":null,\"of\":null,\"groupStars\":null}}");
        } else {
            Print("star tournament  joined  stars " + std::to_string(t.stars) + "  rank " + std::to_string(t.rank) + " of " + std::to_string(t.rows) +
                      "  group stars " + std::to_string(t.groupStars) + queued,
                  "{\"starTournament\":{\"joined\":true,\"stars\":" + std::to_string(t.stars) + queuedJson + ",\"rank\":" + std::to_string(t.rank) +
                      ",\"of\":" + std::to_string(t.rows) + ",\"groupStars\":" + std::to_string(t.groupStars) + "}}");
        }
        const std::string tickets = std::to_string(t.bronzeTickets);
        // The arguments are finished pieces of JSON: "null", a number as text, or a string that is
        // already quoted. This keeps the object the same in each state, but a plain string passed
        // in unquoted would break the line.
        const auto ranked = [](const std::string& rank, const std::string& dot, const std::string& points, const std::string& position,
                               const std::string& of, const std::string& held) {
            return "{\"rankedTournament\":{\"rank\":" + rank + ",\"dot\":" + dot + ",\"points\":" + points + ",\"position\":" + position +
                   ",\"of\":" + of + ",\"tickets\":" + held + "}}";
        };
        // Without the tournament even the tickets are null. In the locked and the not joined
        // states the tickets are known and are printed, while the other fields stay null.
        if (!t.ranked || t.rankedUnavailable) {
            Print("ranked tournament  unavailable", ranked("null", "null", "null", "null", "null", "null"));
        } else if (!t.bronzeUnlocked) {
            Print("ranked tournament  locked until level " + std::to_string(t.bronzeLevel), ranked("null", "null", "null", "null", "null", tickets));
        } else if (t.rankJoined.empty()) {
            Print("ranked tournament  not joined  tickets " + tickets, ranked("null", "null", "null", "null", "null", tickets));
        } else {
            // Dot 0 is the one the player plays; its position among the standings once they are known.
            const bool placed = t.position > 0;
            // A position of 0 or less means the standings are not known. Then the text says so,
            // and both the position and the number of players are null.
            Print("ranked tournament  " + t.rankJoined + "  dot 0 points " + std::to_string(t.dotPoints) + "  " +
                      (placed ? "position " + std::to_string(t.position) + " of " + std::to_string(t.standings) : std::string("position unknown")) +
                      "  tickets " + tickets,
                  ranked(Quoted(t.rankJoined), "0", std::to_string(t.dotPoints), placed ? std::to_string(t.position) : "null",
                         placed ? std::to_string(t.standings) : "null", tickets));
        }
    }

    // The active season: its points and stages reached, the free rewards claimed, the pass.
    void PrintSeason() const {
        // The claim from an ended season is printed apart from the active one, so a run can show
        // both lines or only the first followed by "none".
        const player::SeasonTally& season = tally_->season;
        // A season that ended before this run, whatever runs now.
        if (season.endedClaimed) Print("season  ended  unclaimed rewards claimed", "{\"seasonEnded\":{\"claimed\":true}}");
        if (!season.active) {
            Print("season  none", "{\"season\":null}");
            return;
        }
        std::string claimed;
        std::string claimedJson;
        // Each stage brings its own leading blank in the text, so stages 1 and 3 read "claimed
        // free stage 1 3". With none claimed, the empty string selects "claimed none".
        for (const int stage : season.claimedFree) {
            claimed += " " + std::to_string(stage);
            claimedJson += (claimedJson.empty() ? "" : ",") + std::to_string(stage);
        }
        Print("season  " + season.name + "  points " + std::to_string(season.points) + "  stage " + std::to_string(season.stage) + " of " +
                  std::to_string(season.stages) + "  " + (claimed.empty() ? std::string("claimed none") : "claimed free stage" + claimed) + "  " +
                  (season.passBought ? "pass bought" : "pass not bought"),
              "{\"season\":{\"name\":" + Quoted(season.name) + ",\"points\":" + std::to_string(season.points) + ",\"stage\":" +
                  std::to_string(season.stage) + ",\"stages\":" + std::to_string(season.stages) + ",\"claimedFree\":[" + claimedJson +
                  "],\"passBought\":" + (season.passBought ? "true" : "false") + "}}");
    }

    // The leaderboard of each won main level as the player read it: its place among the rivals the
    // service answered, or that the list was the cached one.
    void PrintLeaderboards() const {
        // Boards were collected as the player read them, so they come out in that order, one line
        // for each reading. Boards of maps other than "Main" are passed over.
        for (const player::ShownLeaderboard& board : leaderboards_) {
            if (board.map != "Main") continue;
            // A place counts only when the list was fetched and the place is above zero. Either
            // one missing prints "not fetched" and null for both numbers.
            const bool placed = board.fetched && board.place > 0;
            Print("leaderboard  " + board.map + " " + board.level + "  " +
                      (placed ? "place " + std::to_string(board.place) + " of " + std::to_string(board.rows) : std::string("not fetched")),
                  "{\"leaderboard\":{\"map\":" + Quoted(board.map) + ",\"number\":" + JsonNumberOrText(board.level) + ",\"place\":" +
                      (placed ? std::to_string(board.place) : std::string("null")) + ",\"of\":" +
                      (placed ? std::to_string(board.rows) : std::string("null")) + "}}");
        }
    }

    // Whether the notification prompt showed and was accepted, and whether the push service registered the device.
    void PrintNotifications(const GameRunEnd& end) const {
        // A level above zero is the one where the prompt was accepted; otherwise the prompt was
        // not due. In that case the text mentions the push registration only if there is one,
        // while the JSON always states it.
        const int level = tally_->notificationPromptLevel;
        const std::string registered = end.registeredForPush ? "registered for push" : "not registered for push";
        const std::string text = level > 0 ? "prompt accepted at level " + std::to_string(level) + ", " + registered
                                           : "prompt not due" + (end.registeredForPush ? ", " + registered : std::string());
        Print("notifications  " + text, "{\"notifications\":{\"promptAcceptedAtLevel\":" + (level > 0 ? std::to_string(level) : std::string("null")) +
                                            ",\"registeredForPush\":" + (end.registeredForPush ? "true" : "false") + "}}");
    }

    // What the player wrote to support, what the agent answered and what the answer's gift brought.
    void PrintSupport(const GameRunEnd& end) const {
        const player::SupportTally& support = tally_->support;
        const GameRunEnd::SupportAgentCounts& agent = end.supportAgent;
        // The agent counts what reached the service; without one, a reply that raised no alert went.
        const int sent = agent.present ? agent.received : support.sentText.empty() || !support.alert.empty() ? 0 : 1;
        // The text is built up in steps: first whether support was visited, then what became of
        // the request, then the gift if one was claimed. A failed request hides the answer count,
        // since the alert is tested before the agent.
        std::string text;
        if (!support.opened) {
            text = "not visited (" + (support.skipped.empty() ? std::string("the levels did not end") : support.skipped) + ")";
        } else {
            text = "sent " + std::to_string(sent);
            if (!support.alert.empty())
                text += ", request failed (" + (end.supportSubmitStatus >= 400 ? "HTTP " + std::to_string(end.supportSubmitStatus) : support.alert) + ")";
            else if (!agent.present) text += ", no agent at the run's own service to answer";
            else text += ", answered " + std::to_string(agent.answered);
            // A negative balance after the claim marks that nothing was claimed. Otherwise the
            // gift is the difference of the two balances: 100 before and 150 after prints "claimed
            // Coin 50".
            if (support.coinsAfter >= 0) {
                const int gift = support.coinsAfter - support.coinsBefore;
                text += ", claimed Coin " + std::to_string(gift) + ", coins " + std::to_string(support.coinsBefore) + " \u2192 " +
                        std::to_string(support.coinsAfter);
            }
        }
        // Null stands for what does not apply: the answers when no agent was present, the balances
        // when nothing was claimed, and the reason for not visiting when support was opened. The
        // submit status is printed as it is, also when there was no failure.
        Print("support  " + text,
              "{\"support\":{\"opened\":" + std::string(support.opened ? "true" : "false") + ",\"sent\":" + std::to_string(sent) +
                  ",\"answered\":" + (agent.present ? std::to_string(agent.answered) : std::string("null")) + ",\"sentText\":" + Quoted(support.sentText) +
                  ",\"failed\":" + (support.alert.empty() ? std::string("null") : Quoted(support.alert)) + ",\"alerts\":" + std::to_string(support.alerts) + ",\"submitStatus\":" + std::to_string(end.supportSubmitStatus) +
                  ",\"coinsBefore\":" + (support.coinsAfter >= 0 ? std::to_string(support.coinsBefore) : std::string("null")) +
                  ",\"coinsAfter\":" + (support.coinsAfter >= 0 ? std::to_string(support.coinsAfter) : std::string("null")) +
                  ",\"notVisited\":" + (support.opened ? std::string("null") : Quoted(support.skipped)) + "}}");
    }

    // The video the first level's offer played and the interstitials of the map's returns.
    void PrintAds() const {
        const player::AdsTally& ads = tally_->ads;
        // The placement is a fixed text that depends only on whether a video was watched. A second
        // placement would need a record of its own in the tally.
        const std::string placement = ads.videosWatched > 0 ? " (OutOfMoves, " + std::to_string(ads.videoMoves) + " moves)" : "";
        Print("ads  rewarded watched " + std::to_string(ads.videosWatched) + placement + "  interstitials shown " +
                  std::to_string(ads.interstitialsShown) + ", held back " + std::to_string(ads.HeldBack()),
              "{\"ads\":{\"rewardedWatched\":" + std::to_string(ads.videosWatched) + ",\"rewardedPlacement\":" +
                  (ads.videosWatched > 0 ? Quoted("OutOfMoves") : std::string("null")) + ",\"rewardedMoves\":" + std::to_string(ads.videoMoves) +
                  ",\"interstitialsShown\":" + std::to_string(ads.interstitialsShown) + ",\"interstitialsHeldBack\":" +
                  std::to_string(ads.HeldBack()) + ",\"totalInterstitialsShown\":" + std::to_string(ads.totalInterstitialsShown) + "}}");
    }

    // Who is signed in at the end, and since when.
    void PrintAccount(const GameRunEnd& end) const {
        // An empty user decides that nobody is signed in, whatever the account type says. The JSON
        // then carries null for the account, with the sign-in's result beside it if there was one.
        if (end.accountUser.empty()) {
            // A sign-in that did not end signed in says why, as its result screen told the player.
            const std::string& told = tally_->signIn.result;
            Print("account  not signed in" + (told.empty() ? std::string() : "  (the sign-in said: " + told + ")"),
                  "{\"account\":null,\"signInResult\":" + (told.empty() ? std::string("null") : Quoted(told)) + "}");
            return;
        }
        const std::string type = end.accountType.empty() ? std::string("unknown") : end.accountType;
        // This wording goes into the text and the JSON alike, so changing it changes what a reader
        // of the JSON sees too.
        const char* since = tally_->signIn.signedInAtStart ? "since an earlier run" : "this run";
        Print("account  " + type + "  user " + end.accountUser + "  signed in " + since,
              "{\"account\":{\"type\":" + Quoted(type) + ",\"user\":" + Quoted(end.accountUser) + ",\"signedIn\":" + Quoted(since) + "}}");
    }

    // The map event the run played: the hunt, its levels, what its chest paid and whether it ended.
    void PrintHunt() const {
        const player::HuntTally& hunt = tally_->hunt;
        std::string features;
        std::string featuresJson;
        for (const std::string& type : hunt.featuresActivated) {
            features += (features.empty() ? "" : ", ") + type;
            featuresJson += std::string(featuresJson.empty() ? "" : ",") + Quoted(type);
        }
        // The features line follows the event line in both outcomes below, so it is kept in one
        // place and called before each way out.
        const auto printFeatures = [&] {
            Print("features  " + (features.empty() ? std::string("none") : features), "{\"featuresActivated\":[" + featuresJson + "]}");
        };
        // Without an instance the line says why. A hunt that ended earlier is named first;
        // otherwise it depends on whether the schedule came at all, so "not scheduled" is claimed
        // only when a schedule was received.
        if (hunt.instanceId.empty()) {
            const std::string why = !hunt.endedEarlier.empty() ? "treasure-hunt " + hunt.endedEarlier + "  ended earlier"
                                         : hunt.scheduleReceived ? "none (not scheduled)"
                                                                 : "none (schedule not received)";
            const std::string whyNot = hunt.scheduleReceived ? "not scheduled" : "schedule not received";
            // A hunt that ended earlier gives an event object with its instance. The other two
            // cases give a null event and a second key with the reason.
            Print("event  " + why, "{\"event\":" +
                                       (hunt.endedEarlier.empty() ? "null,\"eventWhyNot\":" + Quoted(whyNot)
                                                                  : "{\"type\":\"treasure-hunt\",\"instance\":" + Quoted(hunt.endedEarlier) +
                                                                        ",\"endedEarlier\":true}") +
                                       "}");
            printFeatures();
            return;
        }
        std::string chest;
        std::string chestJson;
        // The items are joined with blanks in the text and as quoted strings in the JSON. An empty
        // chest reads "none" in one and is an empty array in the other.
        for (const std::string& item : hunt.chest) {
            chest += (chest.empty() ? "" : " ") + item;
            chestJson += std::string(chestJson.empty() ? "" : ",") + Quoted(item);
        }
        Print("event  treasure-hunt " + hunt.instanceId + "  levels " + std::to_string(hunt.levelsCompleted) + " of " + std::to_string(hunt.levels) +
                  "  chest " + (chest.empty() ? std::string("none") : chest) + "  " + (hunt.ended ? "ended" : "running"),
              "{\"event\":{\"type\":\"treasure-hunt\",\"instance\":" + Quoted(hunt.instanceId) + ",\"levelsCompleted\":" +
                  std::to_string(hunt.levelsCompleted) + ",\"levels\":" + std::to_string(hunt.levels) + ",\"chest\":[" + chestJson +
                  "],\"ended\":" + (hunt.ended ? "true" : "false") + "}}");
        printFeatures();
    }

    void PrintDailyQuest() const {
        const player::DailyQuestTally& quest = tally_->dailyQuest;
        // Either sign of activity is enough for the full line: an opened map, or at least one
        // quest collected. Only when both are missing is the reason printed, which is the required
        // level if the feature is in use.
        if (!quest.mapOpened && quest.questsCollected == 0) {
            const std::string why = quest.inUse ? "level required " + std::to_string(quest.levelRequired) : std::string("not in use");
            Print("daily quest  none (" + why + ")", "{\"dailyQuest\":null,\"dailyQuestWhyNot\":" + Quoted(why) + "}");
            return;
        }
        std::string reward;
        std::string rewardJson;
        for (const std::string& item : quest.reward) {
            reward += (reward.empty() ? "" : " ") + item;
            rewardJson += std::string(rewardJson.empty() ? "" : ",") + Quoted(item);
        }
        // The counts and the reward come from the tally as they stand, and an empty cooldown
        // becomes "none" in the text and null in the JSON.
        Print("daily quest  quests collected " + std::to_string(quest.questsCollected) + " of " + std::to_string(quest.quests) + "  reward " +
                  (reward.empty() ? std::string("none") : reward) + "  cooldown until " + (quest.cooldownUntil.empty() ? std::string("none") : quest.cooldownUntil),
              "{\"dailyQuest\":{\"questsCollected\":" + std::to_string(quest.questsCollected) + ",\"quests\":" + std::to_string(quest.quests) +
                  ",\"reward\":[" + rewardJson + "],\"cooldownUntil\":" + (quest.cooldownUntil.empty() ? std::string("null") : Quoted(quest.cooldownUntil)) + "}}");
    }

    // The achievement the run unlocked and claimed, with what its claim paid.
    void PrintAchievement() const {
        const player::AchievementsTally& a = tally_->achievements;
        // Nothing unlocked and nothing claimed in this run gives the short line, which names
        // earlier claims if there are any. Past this point at least one of the two lists has an
        // entry, which the front() calls below depend on.
        if (a.unlocked.empty() && a.claimed.empty()) {
            const std::string why = a.claimedEarlier.empty() ? std::string("none unlocked") : "claimed earlier: " + Joined(a.claimedEarlier, ", ");
            Print("achievement  none (" + why + ")", "{\"achievement\":null,\"achievementWhyNot\":" + Quoted(why) + "}");
            return;
        }
        // One unlocked this run, or else one an earlier run unlocked and this one claimed.
        const std::string& id = a.unlocked.empty() ? a.claimed.front() : a.unlocked.front();
        // Looks for the very achievement being shown, since a claim may belong to another one. If
        // A was unlocked and only B claimed, the line reads "A unlocked, not claimed".
        const bool claimed = std::find(a.claimed.begin(), a.claimed.end(), id) != a.claimed.end();
        Print("achievement  " + id + (a.unlocked.empty() ? " unlocked earlier, " : " unlocked, ") + (claimed ? "claimed" : "not claimed") + "  reward " +
                  (a.reward.empty() ? std::string("none") : Joined(a.reward, " ")),
              "{\"achievement\":{\"id\":" + Quoted(id) + ",\"unlockedEarlier\":" + (a.unlocked.empty() ? "true" : "false") + ",\"claimed\":" + (claimed ? "true" : "false") + ",\"reward\":[" +
                  JoinedJson(a.reward) + "],\"notifiedInLevel\":" + (a.notifiedInLevel ? "true" : "false") + "}}");
    }

    // What the player asked of the lives exchange, what it claimed from the inbox and what is left.
    void PrintLivesExchange() const {
        const player::LivesExchangeTally& x = tally_->livesExchange;
        // An exchange that was not opened has no figures to show, so it returns before the zeros
        // of the tally could be read as results.
        if (!x.opened) {
            Print("lives exchange  none (no level played after a completed one)",
                  "{\"livesExchange\":null,\"livesExchangeWhyNot\":\"no level played after a completed one\"}");
            return;
        }
        // A refusal replaces the requested count in the text, while the JSON gives both the count
        // and the refusal, which is null if there was none.
        const std::string request = x.refused.empty() ? "requested " + std::to_string(x.requested) + " into the inbox" : "request refused (" + x.refused + ")";
        Print("lives exchange  " + request + "  claimed " + std::to_string(x.claimed) + "  inbox " + std::to_string(x.inbox) + "  lives " +
                  std::to_string(x.lives),
              "{\"livesExchange\":{\"requested\":" + std::to_string(x.requested) + ",\"refused\":" +
                  (x.refused.empty() ? std::string("null") : Quoted(x.refused)) + ",\"claimed\":" + std::to_string(x.claimed) +
                  ",\"inbox\":" + std::to_string(x.inbox) + ",\"lives\":" + std::to_string(x.lives) + "}}");
    }

    // Joins the items as they are, with the separator between them and none at the ends. It is
    // meant for text lines; JoinedJson quotes each item.
    static std::string Joined(const std::vector<std::string>& items, const char* separator) {
        std::string text;
        for (const std::string& item : items) text += (text.empty() ? "" : separator) + item;
        return text;
    }
    // Returns the inside of an array without its brackets. An empty list gives an empty string, so
    // the caller's brackets still form a valid empty array.
    static std::string JoinedJson(const std::vector<std::string>& items) {
        std::string text;
        for (const std::string& item : items) text += (text.empty() ? "" : ",") + Quoted(item);
        return text;
    }

    // The level goes through JsonNumberOrText because its name is text and may be something other
    // than a number. The map is always printed as a string.
    void PrintLevel(const player::PlayedLevel& l) const {
        Print("level  " + l.map + " " + l.level + "  " + l.result + "  stars " + std::to_string(l.stars) + "  points " +
                  std::to_string(l.points) + "  turns " + std::to_string(l.turns) + "  continues video " + std::to_string(l.continuesVideo) + " declined " +
                  std::to_string(l.continuesDeclined),
              "{\"level\":{\"map\":" + Quoted(l.map) + ",\"number\":" + JsonNumberOrText(l.level) + ",\"result\":" + Quoted(l.result) +
                  ",\"stars\":" + std::to_string(l.stars) + ",\"points\":" + std::to_string(l.points) + ",\"turns\":" +
                  std::to_string(l.turns) + ",\"continuesVideo\":" + std::to_string(l.continuesVideo) + ",\"continuesDeclined\":" + std::to_string(l.continuesDeclined) + "}}");
    }

    const GameOptions& options_;
    const Fablewick::Boot* boot_ = nullptr;
    const player::BootScreensPlayer* screens_ = nullptr;
    bool startPrinted_ = false;
    // Filled once by PrintStart and read at the end by PrintEnd.
    std::vector<std::string> standIns_;
    std::vector<player::ShownLeaderboard> leaderboards_;
    // Made together with the summary, so it is there before the player is created. It is shared
    // with the player, and the figures remain readable here after the player is gone.
    std::shared_ptr<player::EconomyTally> tally_ = std::make_shared<player::EconomyTally>();
};

}  // namespace

// Translates the command's options into those of a run, hangs in the hooks for billing, ads and
// the player, then plays the run and prints the summary. The hooks refer to `options` and
// `summary`, both of which outlive the call to PlayGameRun. Returns the run's status as the exit
// code.
int PlayGame(const GameOptions& options) {
    GameRunOptions run;
    run.command = "game";
    run.seed = options.seed;
    run.levels = options.levels;
    run.data = options.data;
    run.frames = options.frames;
    run.service = options.service;
    run.serviceData = options.serviceData;
    run.collector = options.collector;
    run.deepLink = options.deepLink;
    // A fresh folder's first start comes by the campaign link of the service's welcome reward.
    run.firstStartDeepLink = std::string("scheme://engagement-reward/") + InProcessService::kWelcomeReward;
    run.firstStartOffers = true;
    // Nobody is named: the player signs in through the game's own screens, as --sign-in says.
    run.namedPlayer = false;
    run.afterFrame = options.afterFrame;
    Summary summary(options);
    run.beforeBoot = [&options](engine::Engine& engine, const std::string& folder) {
        platform::billing::BillingPlugin& billing = platform::billing::BillingPlugin::ForRun();
        // An unreadable file does not stop the run: the message goes to the error output and play
        // continues with nothing owned.
        if (!billing.UseOwnedFile(folder + "/" + kBillingOwnedFile))
            std::fprintf(stderr, "game: the owned purchases in %s cannot be read (%s); none are owned\n", kBillingOwnedFile,
                         billing.OwnedFileKeptAs().c_str());
        SteerBilling(billing.Script(), options.billing);
        SteerAds(platform::ads::MediationSdk::Current().script, options.ads);
        platform::android::ActivityPlugin::Current().Answer("getLocaleCountryCode", options.country);
        // Only "kill" needs the handler below; for the other outcomes the steering above is
        // enough.
        if (options.billing != "kill") return;
        // The handler keeps a reference to the engine, so it must not be called after the engine
        // is gone.
        billing.onPaymentTaken = [&options, &engine](const platform::billing::BillingPurchase& purchase) {
            const std::string text = "killed  after the payment of " + purchase.productId;
            // Printed here and not through the summary, because the process ends in this handler
            // and PrintEnd is not reached. It goes out even when the summary is switched off.
            std::printf("%s\n", options.json ? ("{\"killedAfterPaymentOf\":" + JsonString(purchase.productId) + "}").c_str() : text.c_str());
            // _Exit does not flush the standard streams, so without this the line could be lost
            // when the output is a pipe.
            std::fflush(stdout);
            // What the run saved so far reaches the disk, as a device's storage already holds it; then
            // the process is gone before the billing service's answer.
            engine.prefs().Flush();
            // Ends the process without running destructors or exit handlers, so nothing is tidied
            // up or saved beyond the flush above. The status is 0 because this end was asked for.
            std::_Exit(0);
        };
    };
    run.player = [&options, &summary](engine::Engine& engine, const Fablewick::Boot& boot) {
        // The player reports to the summary and writes into its tally. The last two arguments say
        // whether to sign in and whether the run uses its own in-process service, which is the
        // case when no --service was given.
        auto economy = std::make_unique<player::EconomyPlayer>(engine, boot, options.levels, summary, "game", summary.Tally(), options.signIn == "google",
                                                               !options.service);
        // The story shows a new player's first start only.
        economy->NewPlayerIs([&summary] { return summary.StoryShown(); });
        // The concrete type is needed up to here for NewPlayerIs; the run itself sees only the
        // interface.
        return std::unique_ptr<player::IRunPlayer>(std::move(economy));
    };
    const GameRunEnd end = PlayGameRun(run, summary);
    // These two statuses return without the closing summary, with the fault printed if there is
    // one. Lines printed while the levels were played have already gone out.
    if (end.status == 2 || end.status == 3) {
        if (!end.fault.empty()) std::fprintf(stderr, "game: crash report\n%s\n", end.fault.c_str());
        return end.status;
    }
    // Any other status gets the summary, including one that is not zero, so a run that fell short
    // still shows how far it came.
    if (options.printSummary) summary.PrintEnd(end);
    return end.status;
}

int RunGame(const Arguments& args) {
    GameOptions options;
    // Refused options return 2 before anything is booted; the reason has already been printed.
    if (!ParseGameOptions(args, options)) return 2;
    return PlayGame(options);
}

}  // namespace apps
