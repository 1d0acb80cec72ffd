// The whole game booted headless from its first scene over a play folder that holds everything a
// device would, as `bubbles game` and `bubbles map` run it: the boot composes every module and
// registers the managers, the scripted player answers the boot's screens and then plays the main
// map's levels through the engine's input and the views' buttons, against the game web service
// and the analytics collector (their loopback stand-ins started in-process unless a URL is given).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "apps/FrameCapture.h"
#include "apps/SettingsSyncWatch.h"
#include "apps/player/BootScreensPlayer.h"
#include "apps/player/MapPlayer.h"
#include "apps/player/RunPlayer.h"

namespace Fablewick {
class Boot;
}
namespace engine {
class Engine;
}
namespace peers {
class GameWebServicePeer;
}

namespace apps {

struct GameRunOptions {
    // Starts the lines printed on stderr.
    const char* command = "game";
    int seed = 1;
    int levels = 3;
    // The play folder; none: a fresh one that goes with the run.
    std::optional<std::string> data;
    std::optional<std::string> service;
    // The in-process game web service's state folder; none: the play folder's "game-web-service".
    std::optional<std::string> serviceData;
    std::optional<std::string> collector;
    // The cross-promotion ad server; none starts its peer in-process with two hub games and an
    // interstitial ad.
    std::optional<std::string> adServer;
    // Loopback hosts the caller started ("http://127.0.0.1:PORT", a content host serving pictures,
    // say): the device reaches each as "https://127.0.0.1:PORT", and their answers come in with the
    // frames, as the in-process peers' do.
    std::vector<std::string> secureLoopbackHosts;
    // Queued in the deep-linking plug-in before the boot, as if the app were opened with it.
    std::optional<std::string> deepLink;
    // Queued instead when none is given and the play folder is fresh: the first start's link.
    std::optional<std::string> firstStartDeepLink;
    // On a fresh play folder, the in-process service schedules its first-start offers (a special
    // offer and an endless offer).
    bool firstStartOffers = false;
    // The frames to draw, named "<command>-seed<seed>-frame<NNNNN>.png"; none drawn without.
    std::optional<FrameOptions> frames;
    // Just before the first scene opens, with the run's engine and play folder: for the platform
    // stand-ins the run steers.
    std::function<void(engine::Engine&, const std::string& folder)> beforeBoot;
    // Once the in-process game web service listens, before the boot: for the programs that make it
    // misbehave (a path answered with an error, say). Not called when `service` names one.
    std::function<void(peers::GameWebServicePeer&)> steerService;
    // After every frame of the run, told whether a level has the screen (else the boot or the map).
    std::function<void(bool inLevel)> afterFrame;
    // The scripted player, made once the game is composed; none: the map player, which plays
    // `levels` levels of the main map dot after dot.
    std::function<std::unique_ptr<player::IRunPlayer>(engine::Engine&, const Fablewick::Boot&)> player;
    // The program names the player ("map-player"), whom the in-process service signs in for the
    // run. Off: nobody is named; a device signed in on an earlier run stays signed in, and the
    // scripted player signs in (or not) through the game's own screens.
    bool namedPlayer = true;
    // A fresh folder's story skipped with the intro's developer button (the story level saved with
    // 9999 points, as a skip saves it), for a command that goes straight to a level of its own;
    // otherwise the player watches it, taking the story level's shot.
    bool skipStory = false;
};

// What a run tells as it goes.
class GameRunListener : public player::MapPlayerListener {
public:
    // Registration has run: the composed game stands. Both live until the run ends.
    virtual void Composed(const Fablewick::Boot& /*boot*/, const player::BootScreensPlayer& /*screens*/) {}
};

// What the in-process collector accepted.
struct CollectorCounts {
    std::size_t events = 0;
    int batches = 0;
    std::map<std::string, int> byName;
    // Each accepted event as compact JSON, in the order received.
    std::vector<std::string> accepted;
};

// What the frames of one part of a run cost in wall time: the engine's step and what the run does
// around it.
struct FrameCost {
    int frames = 0;
    double totalMs = 0;
    double worstMs = 0;
    double MeanMs() const { return frames > 0 ? totalMs / frames : 0; }
};

// How a run ended, for its summary.
struct GameRunEnd {
    // 0 played, 1 played but a chosen frame was not reached or not written, 2 bad input (a play folder in use by another run, a level the player was asked
    // for that is not there), 3 the run stopped, 4
    // played but the progress could not be stored.
    int status = 0;
    // The fault that stopped the run, as the engine's log has it; empty without one.
    std::string fault;
    // The farthest completed level as the map shows it, "none" before the first, and the stars of
    // the levels up to it; the story level (played under the story's intro) is told apart.
    std::string farthestCompleted = "none";
    int totalStars = 0;
    std::string storyLevel;
    int storyStars = 0;
    int levelsCompleted = 0;
    // The main map's farthest unlocked dot at the end.
    int farthestDot = 0;
    // Who is signed in at the end: the cloud user's id and the external account's type; empty
    // while nobody is.
    std::string accountUser;
    std::string accountType;
    // The version of the player's record on the in-process service; none without one.
    std::optional<int> serviceVersion;
    SettingsSyncOutcome lastSync;
    // "cloud le ..." of the in-process service's record.
    std::string serviceProgression;
    // With a deep link: what became of the in-process service's engagement reward (empty
    // otherwise, and with a service of the run's own).
    std::string engagementReward;
    // None with a collector of the run's own.
    std::optional<CollectorCounts> collector;
    // The files that could not be stored, and why.
    std::vector<std::pair<std::string, std::string>> notStored;
    // What the stand-ins of the composed game hold at the end.
    std::map<std::string, int> inventory;
    int reservedCoins = 0;
    int lives = 0;
    int livesMax = 0;
    int nextLifeSeconds = 0;
    int unlimitedLivesSeconds = 0;
    // The endless offer's active instance ("" without one) and the tiers claimed in it.
    std::string endlessOffer;
    int endlessOfferProgress = 0;
    // The season's bundle: in the cache at the end, and how often this run's content host was asked for it.
    bool seasonPassBundleCached = false;
    int seasonPassBundleFetches = 0;
    // The season's side map button on the map at the end: whether the area shows it, its countdown,
    // and the points last flown into it with the number of flights.
    struct SeasonPassButton {
        bool placed = false;
        bool shown = false;
        std::string countdown;
        std::string tokens;
        int flights = 0;
    } seasonPassButton;
    // The push service holds this device's registration (a token the player's permission allowed).
    bool registeredForPush = false;
    // The in-process service's support agent: whether it ran, the player's messages it received
    // and the answers it wrote this run.
    struct SupportAgentCounts {
        bool present = false;
        int received = 0;
        int answered = 0;
    } supportAgent;
    // The HTTP status of the run's last support submit, whatever service answered; 0 without one.
    int supportSubmitStatus = 0;
    // Real-money purchases delivered through the deferred path at this start.
    int deferredDeliveries = 0;
    // The frames before the scripted player took over (the boot and its screens), on the map, and
    // while a level had the screen.
    FrameCost bootFrames;
    FrameCost mapFrames;
    FrameCost levelFrames;
};

GameRunEnd PlayGameRun(const GameRunOptions& options, GameRunListener& listener);

}  // namespace apps
