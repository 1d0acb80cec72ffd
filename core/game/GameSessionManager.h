// Decides when a game session begins: at start-up and after a long enough pause on a map, or a version change.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/game/GameSessionConfig.h"
#include "core/lifecycle/EventView.h"
#include "core/reflection/fwd.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "runtime/util/time/DateTime.h"

namespace game {

class IGameSessionManager {
public:
    static constexpr std::string_view QualifiedName = "Game.IGameSessionManager";
    virtual ~IGameSessionManager() = default;
    virtual VantrelModules::Foundation::EventView<> NewSessionStarted() = 0;
    virtual void StartNewSession() = 0;
    // Whether the current session is still pending for the recipient (any object's address).
    virtual bool HasPendingSessionForRecipient(const void* recipient) = 0;
    virtual void ConsumeSessionForRecipient(const void* recipient) = 0;
    virtual void CheckNewSession() = 0;
};

// One manager per run (Instance); ResetInstance forgets it. Main thread only.
class GameSessionManager : public IGameSessionManager {
public:
    static constexpr std::string_view QualifiedName = "Game.GameSessionManager";
    static void Describe(core::reflection::Registry& registry);

    // Port: filled by GameSessionManagerProvider (game/boot/glue/ModuleProviders.h); stand-in: tests/core/game/GameSessionManagerTests.cpp.
    class IGameSessionManagerProvider {
    public:
        virtual ~IGameSessionManagerProvider() = default;
        virtual std::shared_ptr<GameSessionConfig> Configuration() = 0;
        // Whether the top of the flow stack is a map flow.
        virtual bool IsOnAMap() = 0;
    };

    // Forwards the engine's first frame, focus changes and quit to Instance.
    class GameSessionManagerLifecycle : public engine::Behaviour {
    protected:
        void Start() override;
        void OnApplicationFocus(bool focused) override;
        void OnApplicationQuit() override;
    };

    static constexpr const char* PLAYER_PREFS_KEY = "DirectorLastMinimise";
    static constexpr const char* LAST_VERSION_KEY = "GameSessionManagerLastMinorVersion";
    static constexpr const char* DATE_TIME_FORMAT = "0:d/M/yyyy HH:mm:ss";

    // Throws std::logic_error "Instance of GameSessionManager already exsists!" when one is set.
    static std::shared_ptr<GameSessionManager> CreateInstance(std::shared_ptr<IGameSessionManagerProvider> provider);
    static std::shared_ptr<GameSessionManager> Instance();
    // The scene object stays.
    static void ResetInstance();

    // Throws std::invalid_argument naming "gameSessionManagerProvider" for none. Creates the persistent
    // scene object "GameSessionManagerLifecycle" on the current engine.
    explicit GameSessionManager(std::shared_ptr<IGameSessionManagerProvider> gameSessionManagerProvider);

    std::shared_ptr<GameSessionConfig> Config() { return provider->Configuration(); }
    bool IsOnAMap() { return provider->IsOnAMap(); }

    static int SecondsSinceLastMinimise();
    // The default, 2000-01-01 00:00:00, also stands for a stored text that does not read (it is stored
    // unguarded, so anything may be found there).
    static runtime::util::DateTime LastMinimise();
    static void SetLastMinimise(const runtime::util::DateTime& utc);
    static std::string LastVersion();
    static void SetLastVersion(const std::string& version);

    VantrelModules::Foundation::EventView<> NewSessionStarted() override {
        return VantrelModules::Foundation::EventView<>(newSessionStarted);
    }
    void StartNewSession() override;
    bool HasPendingSessionForRecipient(const void* recipient) override;
    void ConsumeSessionForRecipient(const void* recipient) override { consumedSessionsByRecipient[recipient] = false; }
    // A new session when the pause was strictly longer than configured or the minor or patch version
    // changed; in every case the present and the running version are stored afterwards.
    void CheckNewSession() override;

private:
    std::unordered_map<const void*, bool> consumedSessionsByRecipient;
    bool hasGottenNewSessionAfterBoot = false;
    engine::Event<> newSessionStarted;
    std::shared_ptr<IGameSessionManagerProvider> provider;
};

}  // namespace game
