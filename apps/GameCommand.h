// `bubbles game` as a call, for the command line and the benchmark.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "apps/FrameCapture.h"

namespace apps {

struct GameOptions {
    int seed = 1;
    int levels = 3;
    // The play folder; none: a fresh one that goes with the run.
    std::optional<std::string> data;
    std::optional<std::string> service;
    // The in-process game web service's state folder (a second play folder can share the first's).
    std::optional<std::string> serviceData;
    std::optional<std::string> collector;
    // A link the app is opened with, as the deep-linking plug-in hands it over at boot.
    std::optional<std::string> deepLink;
    // The answer of the billing stand-in to the run's real-money purchases: ok, cancel, fail, pending,
    // or kill (the process ends right after the first payment is taken).
    std::string billing = "ok";
    // How the ad-mediation stand-in fills: fill, none, cancel, nofill, loadfail, showfail or noreward.
    std::string ads = "fill";
    // How the player signs in where nobody is signed in: google (from the map's settings, before
    // its first level there) or none (it stays signed out).
    std::string signIn = "google";
    // The device locale's country, as the activity plug-in reports it: the consent step asks by it.
    std::string country = "US";
    bool json = false;
    bool printSummary = true;
    FrameOptions frames;
    // After every frame of the run, told whether a level has the screen (else the boot or the map).
    std::function<void(bool inLevel)> afterFrame;
};

// The exit status, as the command's: 0 played, 1 played but a chosen frame was not reached or
// written, 2 bad input (or the play folder in use by another
// run), 3 the run stopped, 4 played but the progress could not be stored.
int PlayGame(const GameOptions& options);

}  // namespace apps
