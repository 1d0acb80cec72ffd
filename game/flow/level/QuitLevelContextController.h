// The level context shown inside the out-of-moves view (an endless challenge's progress, say):
// plugins registered at start-up, asked for the current level, newest first.
#pragma once

#include "game/flow/level/CurrentLevelSession.h"

#include <memory>
#include <vector>

namespace board {
class ILevelProxy;
class LevelSession;
}  // namespace board
namespace OmbrelUI {
class UIElement;
}

namespace VantrelModules::PuzzleCore::LevelPlaying {

// A piece of level context as the view shows it.
class ILevelContextDisplay {
public:
    virtual ~ILevelContextDisplay() = default;
    // The element that the container places; none for a display with nothing to place.
    virtual OmbrelUI::UIElement* UIElement() const = 0;
};

class ILevelContextContainer {
public:
    virtual ~ILevelContextContainer() = default;
    virtual void AddLevelContextDisplay(std::shared_ptr<ILevelContextDisplay> display) = 0;
};

class IViewWithLevelContext {
public:
    virtual ~IViewWithLevelContext() = default;
    virtual ILevelContextContainer& LevelContextContainer() = 0;
    virtual void HandleLevelContextShown() = 0;
};

class ILevelContextPlugin {
public:
    virtual ~ILevelContextPlugin() = default;
    virtual bool WillShowContextForLevel(const board::ILevelProxy& level) const = 0;
    virtual std::shared_ptr<ILevelContextDisplay> CreateContextDisplay(board::LevelSession& session) = 0;
};

class IQuitLevelContextController {
public:
    virtual ~IQuitLevelContextController() = default;
    virtual void RegisterPlugin(std::shared_ptr<ILevelContextPlugin> plugin) = 0;
    // Nothing when no plugin applies to the current level, or there is no current session.
    virtual void Show(IViewWithLevelContext& view) = 0;
    virtual bool WillAnyShowForCurrentLevel() const = 0;
};

class QuitLevelContextController final : public IQuitLevelContextController {
public:
    explicit QuitLevelContextController(std::shared_ptr<ILevelSessionGetter> sessions) : sessions_(std::move(sessions)) {}
    // The plugin registered last is asked first.
    void RegisterPlugin(std::shared_ptr<ILevelContextPlugin> plugin) override;
    void Show(IViewWithLevelContext& view) override;
    bool WillAnyShowForCurrentLevel() const override;
    // The last display made; none before the first.
    const std::shared_ptr<ILevelContextDisplay>& ShownDisplay() const { return shownDisplay_; }

private:
    ILevelContextPlugin* FirstApplying(const board::LevelSession& session) const;

    std::shared_ptr<ILevelSessionGetter> sessions_;
    std::vector<std::shared_ptr<ILevelContextPlugin>> plugins_;
    std::shared_ptr<ILevelContextDisplay> shownDisplay_;
};

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
