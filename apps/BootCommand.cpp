// `bubbles boot`: loads the first scene and boots the whole composed game, headless, for N frames.
#include "apps/Commands.h"

#include "apps/CompositionLines.h"
#include "apps/player/StoryPlayer.h"
#include "apps/player/TurnLines.h"

#include <unistd.h>

#include <cctype>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "core/bootstrap/ManagerRepository.h"
#include "core/reflection/Registry.h"
#include "core/fibers/Fiber.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneLoading.h"
#include "game/board/session/LevelSession.h"
#include "game/boot/Boot.h"
#include "game/boot/ComposerList.h"
#include "game/boot/HeadlessStart.h"
#include "game/levels/ILevelDatabaseCollection.h"
#include "game/boot/RunReset.h"
#include "game/boot/flows/StoryScreens.h"
#include "game/consent/AgeInfoManager.h"
#include "game/consent/AgeInfoViews.h"
#include "platform/android/ActivityPlugin.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "game/flow/level/PlayLevelPorts.h"
#include "game/screens/flows/hooks/IFlowStack.h"
#include "game/screens/menus/IntroView.h"
#include "game/screens/menus/MenuServices.h"

namespace apps {

namespace {

// With --json every line is one JSON object instead of text.
bool jsonLines = false;

void PrintLine(const std::string& text, const std::string& json) { std::printf("%s\n", jsonLines ? json.c_str() : text.c_str()); }

// What the boot's screens show, printed as the flows ask for it. The story's views are played by
// the command's player (the intro's Play, the story level's shots) and the outro is watched to its
// end; a returning start's title screen is watched as its band drops in.
class PrintedScreens {
public:
    explicit PrintedScreens(Fablewick::Flows::GameFlowScreens& screens)
        : story(screens.Story()), asked(screens.Asked().Subscribe([](const std::string& what) { Print(what); })) {}

    void AfterFrame() {
        storyPlayer.AfterFrame();
        WatchTitle();
    }
    // The band's clips as the title screen started them, each with its frame: the voices and the
    // background start together.
    std::vector<OutputLine> BandLines() const {
        std::vector<OutputLine> lines;
        for (const engine::AudioEvent& e : engine::AudioSystem::Current().events()) {
            if (e.kind != engine::AudioEvent::Kind::Play || e.clip.rfind("song_", 0) != 0) continue;
            lines.push_back({"band: " + e.clip + " played at frame " + std::to_string(e.frame),
                             "{\"band\":{\"clip\":" + JsonString(e.clip) + ",\"frame\":" + std::to_string(e.frame) + "}}"});
        }
        return lines;
    }
    // The scenes the story played and the shots its level took; none before the story showed.
    std::vector<OutputLine> Summary() const {
        if (story.ScenesPlayed().empty()) return BandLines();
        std::string names;
        std::string json;
        for (const std::string& scene : story.ScenesPlayed()) {
            names += (names.empty() ? "" : ", ") + scene;
            json += (json.empty() ? "" : ",") + JsonString(scene);
        }
        std::vector<OutputLine> lines{{"story: scenes " + names + "  shots " + std::to_string(storyPlayer.Shots()),
                                       "{\"story\":{\"scenes\":[" + json + "],\"shots\":" + std::to_string(storyPlayer.Shots()) + "}}"}};
        for (OutputLine& line : BandLines()) lines.push_back(std::move(line));
        return lines;
    }

private:
    static void Print(const std::string& line) { PrintLine("screen: " + line, "{\"screen\":" + JsonString(line) + "}"); }
    // The title screen's band: the song it sings as the view appears, and the title's reveal once
    // the band has dropped in.
    void WatchTitle() {
        OmbrelUI::UIViewManager* views = OmbrelUI::UIViewManager::Instance();
        auto* intro = views ? dynamic_cast<menus::IntroView*>(views->FindView(typeid(menus::IntroView))) : nullptr;
        if (!intro) return;
        if (title.Get() != intro) {
            title = engine::Ref<menus::IntroView>(intro);
            revealed = false;
            const menus::MenuServices& menu = menus::MenuServices::Current();
            if (menu.singingBand) Print("the band sings " + (menu.bandDatabases ? menu.bandDatabases->TitleMultiTrack() : std::string()));
        }
        if (!revealed && intro->Reveals() > 0) {
            revealed = true;
            Print("the band has dropped in");
        }
    }

    const Fablewick::Flows::StoryScreens& story;
    engine::Subscription asked;
    engine::Ref<menus::IntroView> title;
    bool revealed = false;
    player::StoryPlayer storyPlayer{story, player::StoryPlayer::Mode::Watch, [](const std::string& line) { Print(line); }};
};

struct BootOptions {
    int frames = 120;
    // The device's locale country; empty: the platform stand-in's own.
    std::string country;
    // The stored preferences' folder, kept between runs; empty: a fresh install every run.
    std::string dataDir;
};

// Two capital letters, as the platform reports a country.
bool IsCountryCode(const std::string& text) {
    return text.size() == 2 && std::isupper(static_cast<unsigned char>(text[0])) && std::isupper(static_cast<unsigned char>(text[1]));
}

bool ParseOptions(const Arguments& args, BootOptions& options, bool& json) {
    int& frames = options.frames;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--json") {
            json = true;
            continue;
        }
        if (args[i] == "--country" || args[i] == "--data") {
            const bool country = args[i] == "--country";
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                std::fprintf(stderr, "boot: %s needs a value\n", args[i].c_str());
                return false;
            }
            const std::string& value = args[++i];
            if (country && !IsCountryCode(value)) {
                std::fprintf(stderr, "boot: --country wants two capital letters (DE), not '%.40s'\n", value.c_str());
                return false;
            }
            (country ? options.country : options.dataDir) = value;
            continue;
        }
        if (args[i] != "--frames") {
            std::fprintf(stderr, "boot: unknown option '%.40s'\n", args[i].c_str());
            return false;
        }
        if (i + 1 >= args.size()) {
            std::fprintf(stderr, "boot: --frames needs a number\n");
            return false;
        }
        const std::string& text = args[++i];
        auto result = std::from_chars(text.data(), text.data() + text.size(), frames);
        if (result.ec != std::errc() || result.ptr != text.data() + text.size() || frames < 0 || frames > 1'000'000) {
            std::fprintf(stderr, "boot: --frames wants a whole number from 0 to 1000000, not '%.40s'\n", text.c_str());
            return false;
        }
    }
    return true;
}

// A fresh install every run, so that every run prints the same; or the folder the caller names,
// kept as it is, so that a second run starts where the first ended.
struct FreshPrefs {
    explicit FreshPrefs(const std::string& kept)
        : path(kept.empty() ? std::filesystem::temp_directory_path() / ("bubbles-boot-" + std::to_string(::getpid()))
                            : std::filesystem::path(kept)),
          fresh(kept.empty()) {
        if (fresh) std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~FreshPrefs() {
        std::error_code ignored;
        if (fresh) std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
    bool fresh;
};

// The command's player at the consent step: it confirms the consent view, and gives the age view
// the country's threshold, each view once.
class ConsentAnswers {
public:
    void AfterFrame() {
        OmbrelUI::UIViewManager* views = OmbrelUI::UIViewManager::Instance();
        if (!views) return;
        if (auto* age = dynamic_cast<VantrelModules::AgeInfo::AgeInfoView*>(views->FindView(typeid(VantrelModules::AgeInfo::AgeInfoView)))) {
            if (!answered.insert(age).second) return;
            auto gate = VantrelModules::Foundation::ManagerRepository::TryGet<VantrelModules::AgeInfo::AgeInfoManager>();
            const int threshold = gate ? gate->GetAgeThreshold() : 0;
            Print("the age view, answered with " + std::to_string(threshold));
            age->OnValueIncrement(threshold);
            age->OnConfirm();
            return;
        }
        if (auto* consent = dynamic_cast<VantrelModules::AgeInfo::UserConsentView*>(
                views->FindView(typeid(VantrelModules::AgeInfo::UserConsentView)))) {
            if (!answered.insert(consent).second) return;
            Print("the consent view, confirmed");
            consent->OnConfirm();
        }
    }

private:
    static void Print(const std::string& line) { PrintLine("screen: " + line, "{\"screen\":" + JsonString(line) + "}"); }
    std::set<const void*> answered;
};

}  // namespace

int RunBoot(const Arguments& args) {
    BootOptions options;
    if (!ParseOptions(args, options, jsonLines)) return 2;
    const int frames = options.frames;

    FreshPrefs prefs(options.dataDir);
    ConsentAnswers consentAnswers;
    int status = 0;
    {
        core::reflection::ScopedRegistry registry;
        engine::Engine engine;
        Fablewick::PrepareHeadlessStart(engine, registry.Get(), ShippedDataDir(), prefs.path);

        if (!options.country.empty()) platform::android::ActivityPlugin::Current().Answer("getLocaleCountryCode", options.country);

        char title[96];
        std::snprintf(title, sizeof title, "bubbles boot: the first scene, %d frames at %.4f s", frames, engine.time().defaultDeltaTime);
        PrintLine(title, "{\"boot\":{\"frames\":" + std::to_string(frames) + "}}");
        engine::GameObject* scene = engine::OpenScene(engine, "Boot");
        Fablewick::Boot* boot = scene ? scene->GetComponent<Fablewick::Boot>() : nullptr;
        if (!boot) {
            std::fprintf(stderr, "boot: the first scene carries no boot behaviour\n");
            return 1;
        }
        // The boot's own screens show the flows' views; the command prints them and plays the story.
        auto printed = std::make_unique<PrintedScreens>(*boot->screens);
        std::size_t printedReport = 0;
        bool printedOrder = false;
        for (int frame = 1; frame <= frames && !engine.quitRequested(); ++frame) {
            engine.Step();
            consentAnswers.AfterFrame();
            printed->AfterFrame();
            if (!printedOrder && !boot->BuildOrder().empty()) {
                printedOrder = true;
                if (!jsonLines) std::printf("composed, in build order:\n");
                int n = 0;
                // A builder at two positions of the composer list is built once, and listed once.
                std::set<const void*> listed;
                std::set<const void*> standIns;
                for (const Fablewick::ComposerEntry& entry : Fablewick::ComposerEntries())
                    if (entry.type && entry.standIn) standIns.insert(entry.type());
                for (const auto* type : boot->BuildOrder()) {
                    if (!listed.insert(type).second) continue;
                    const bool standIn = standIns.count(type) > 0;
                    char line[192];
                    std::snprintf(line, sizeof line, "  %3d %s%s", ++n, type->fullName.c_str(), standIn ? "  (stand-in)" : "");
                    PrintLine(line, "{\"built\":" + std::to_string(n) + ",\"builder\":" + JsonString(type->fullName) +
                                        (standIn ? ",\"standIn\":true" : "") + "}");
                }
            }
            for (; printedReport < boot->Report().size(); ++printedReport) {
                const std::string& step = boot->Report()[printedReport];
                PrintLine(step, "{\"step\":" + JsonString(step) + "}");
            }
        }
        for (const OutputLine& line : printed->Summary()) PrintLine(line.text, line.json);
        for (const OutputLine& line : StandInLines(*boot)) PrintLine(line.text, line.json);
        const std::vector<OutputLine> notComposed = NotComposedLines(*boot);
        for (const OutputLine& line : notComposed) PrintLine(line.text, line.json);
        const std::size_t errors = engine.console().count(engine::LogType::Error) + engine.console().count(engine::LogType::Exception);
        const int composed = ComposedModules(*boot);
        PrintLine("done: " + std::to_string(engine::Time::frameCount()) + " frames, " + std::to_string(composed) + " composed, " +
                      std::to_string(notComposed.size()) + " of " + std::to_string(Fablewick::ComposerEntries().size()) +
                      " positions not composed, " + std::to_string(errors) + " log errors",
                  "{\"done\":{\"frames\":" + std::to_string(engine::Time::frameCount()) + ",\"composed\":" + std::to_string(composed) +
                      ",\"notComposed\":" + std::to_string(notComposed.size()) + ",\"positions\":" +
                      std::to_string(Fablewick::ComposerEntries().size()) + ",\"logErrors\":" + std::to_string(errors) + "}}");
        if (errors) {
            for (const auto& entry : engine.console().entries())
                if (entry.type == engine::LogType::Error || entry.type == engine::LogType::Exception)
                    std::fprintf(stderr, "%s\n", entry.text.c_str());
            status = 1;
        }
        if (auto flowStack = VantrelModules::Foundation::ManagerRepository::TryGet<screens::IFlowStack>()) flowStack->TerminateAll();
        Fablewick::ResetGameForNewRun();
    }
    return status;
}

}  // namespace apps
