// Application: platform flags, version, paths, frame-rate and quit requests, and the pause and focus state.
#pragma once

#include <string>
#include <vector>

#include "engine/device/SystemLanguage.h"

namespace engine {

enum class RuntimePlatform {
    OSXEditor = 0, OSXPlayer = 1, WindowsPlayer = 2, WindowsEditor = 7, IPhonePlayer = 8,
    Android = 11, LinuxPlayer = 13, LinuxEditor = 16,
};

enum class NetworkReachability { NotReachable = 0, ReachableViaCarrierDataNetwork = 1, ReachableViaLocalAreaNetwork = 2 };

// One engine's application facts; set by the app or a test. Android by default, since that is
// the path most game code takes.
struct ApplicationState {
    RuntimePlatform platform = RuntimePlatform::Android;
    bool isEditor = false;
    bool isPlaying = true;
    std::string version = "1.0.0";
    int versionCode = 1;
    std::string identifier = "com.example.bubbles";
    std::string engineVersion = "2021.3.45f1";
    std::string persistentDataPath;
    std::string dataPath;
    std::string temporaryCachePath;
    std::string streamingAssetsPath;
    SystemLanguage systemLanguage = SystemLanguage::English;
    std::string operatingSystem = "Android OS 13 / API-33";
    std::string deviceModel = "Headless Device";
    NetworkReachability internetReachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    int targetFrameRate = -1;
    bool runInBackground = false;

    // Raised by the caller through the engine, recorded here.
    bool isFocused = true;
    bool isPaused = false;
    bool quitRequested = false;
    int quitExitCode = 0;
    std::vector<std::string> openedUrls;
};

// Reads the current engine's application facts.
class Application {
public:
    static RuntimePlatform platform();
    static bool isEditor();
    static bool isPlaying();
    static bool isMobilePlatform();
    static bool isFocused();
    static std::string version();
    static int versionCode();
    static std::string identifier();
    static std::string engineVersion();
    static std::string persistentDataPath();
    static std::string dataPath();
    static std::string temporaryCachePath();
    static std::string streamingAssetsPath();
    static SystemLanguage systemLanguage();
    static void SetSystemLanguage(SystemLanguage language);
    // The operating system's own description ("Android OS 13 / API-33 (…)") and the device model.
    static std::string operatingSystem();
    static std::string deviceModel();
    static NetworkReachability internetReachability();
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    // Recorded: the run ends when the caller sees the request (the app stops stepping).
    static void Quit(int exitCode = 0);
    static void OpenURL(const std::string& url);
};

}  // namespace engine
