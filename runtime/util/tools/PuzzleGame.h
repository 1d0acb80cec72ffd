// The static access point through which modules reach the game's player state, dialogs, level
// unlocks, settings saving and sync points. Boot sets the implementation once, while it registers
// the managers; the access point owns it for the rest of the run (Reset clears it for tests).
#pragma once

#include "engine/scene/Event.h"

#include <memory>
#include <stdexcept>
#include <type_traits>

namespace levels {
class LevelProxy;            // a level of a map (level data)
}
class IDialogViewProvider;   // the game's dialog views (game/boot/dialogs)

namespace runtime::util {

// Port: filled by game/boot/glue (PuzzleGameImplementation); stand-in: tests/runtime/util/tools/PuzzleGameTests.cpp.
class IPlayerState {
public:
    virtual ~IPlayerState() = default;
    virtual int FarthestUnlockedLevelIndex() const = 0;
    virtual int FarthestUnlockedLevelHumanNumber() const = 0;
    virtual bool IsPayingUser() const = 0;
    virtual bool IsVIP() const = 0;
    virtual int Lives() const = 0;
};

class PuzzleGame {
public:
    // Port: filled by game/boot/glue (PuzzleGameImplementation); stand-in: none, tests use the real one.
    class ILevelFlow {
    public:
        virtual ~ILevelFlow() = default;
        // Raised when a level of the main map is completed for the first time, with its proxy.
        virtual engine::EventView<const levels::LevelProxy&> LevelUnlocked() = 0;
    };

    // Port: filled by game/boot/glue (PuzzleGameImplementation); stand-in: none, tests use the real one.
    class IUserSettings {
    public:
        virtual ~IUserSettings() = default;
        virtual void SaveLocalAndSyncCloud() = 0;
        virtual void SaveLocal() = 0;
    };

    // Port: filled by game/boot/glue (PuzzleGameImplementation); stand-in: tests/runtime/util/tools/PuzzleGameTests.cpp (Syncs).
    class ISyncPoints {
    public:
        virtual ~ISyncPoints() = default;
        virtual engine::EventView<> OnApplicationWillEnterForeground() = 0;
        virtual engine::EventView<> OnFadedToBlack() = 0;
    };

    // Port: filled by game/boot/glue (PuzzleGameImplementation); stand-in: tests/runtime/util/tools/PuzzleGameTests.cpp (Game).
    class IPuzzleGame {
    public:
        virtual ~IPuzzleGame() = default;
        virtual std::shared_ptr<IPlayerState> PlayerState() const = 0;
        virtual std::shared_ptr<IDialogViewProvider> DialogViews() const = 0;
        virtual std::shared_ptr<ILevelFlow> LevelFlow() const = 0;
        virtual std::shared_ptr<IUserSettings> UserSettings() const = 0;
        virtual std::shared_ptr<ISyncPoints> SyncPoints() const = 0;
    };

    // Makes a new T with its parameterless constructor (non-public ones too, for a friend of
    // PuzzleGame) and uses it from now on, replacing any earlier one.
    template <typename T>
    static void Initialize() {
        static_assert(std::is_base_of_v<IPuzzleGame, T>, "PuzzleGame::Initialize needs an implementation of PuzzleGame::IPuzzleGame");
        implementor() = std::shared_ptr<IPuzzleGame>(new T());
    }
    static void Reset() { implementor().reset(); }
    static bool IsInitialized() { return implementor() != nullptr; }

    // Each reads the implementation at every access; std::logic_error before Initialize.
    static std::shared_ptr<IPlayerState> PlayerState() { return Implementor().PlayerState(); }
    static std::shared_ptr<IDialogViewProvider> DialogViews() { return Implementor().DialogViews(); }
    static std::shared_ptr<ILevelFlow> LevelFlow() { return Implementor().LevelFlow(); }
    static std::shared_ptr<IUserSettings> UserSettings() { return Implementor().UserSettings(); }
    static std::shared_ptr<ISyncPoints> SyncPoints() { return Implementor().SyncPoints(); }

private:
    static std::shared_ptr<IPuzzleGame>& implementor() {
        static std::shared_ptr<IPuzzleGame> instance;
        return instance;
    }
    static IPuzzleGame& Implementor() {
        if (!implementor()) throw std::logic_error("PuzzleGame is read before PuzzleGame::Initialize ran");
        return *implementor();
    }
};

}  // namespace runtime::util
