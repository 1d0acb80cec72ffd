// What find the difference asks of the game and of its own screens: the puzzle templates and the
// reward's presentation, the flow that plays a run, and the start view.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/fibers/Coroutine.h"
#include "core/game/ItemAmount.h"

namespace screens {
class IFlow;
}

namespace VantrelModules::PuzzleGame::FindTheDifference {

namespace Data {

// Port: filled by game/boot/liveevents/FindTheDifferenceAdapters.h (FindTheDifferenceProvider, over
// the resources and the game's gifts); stand-in: tests/game/mapevents/findthedifference/FindTheDifferenceFakes.h.
class IFindTheDifferenceProvider {
public:
    virtual ~IFindTheDifferenceProvider() = default;
    // Presents and grants the rewards; ends when the presentation closed.
    virtual Fibers::Coroutine ShowRewardView(std::vector<game::ItemAmount> rewards) = 0;
    // The name of the puzzle's template, of which the puzzle screen makes its two pictures; none
    // when the puzzle has no template.
    virtual std::optional<std::string> GetPuzzleAsset(const std::string& puzzleID) = 0;
};

}  // namespace Data

// Makes the flow of one entry into a run. Port: filled by flow/FindTheDifferenceFactory.h.
class IFindTheDifferenceFactory {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGame.FindTheDifference.IFindTheDifferenceFactory";
    virtual ~IFindTheDifferenceFactory() = default;
    virtual std::shared_ptr<screens::IFlow> CreateFlow() = 0;
};

// The start view: shown with the number of puzzles, ends with 1 (play) or 0 (dismissed) in
// `result`. Port: filled by flow/FindTheDifferenceViews.h over the view manager; stand-in in tests.
class IFindTheDifferenceStartView {
public:
    virtual ~IFindTheDifferenceStartView() = default;
    virtual Fibers::Coroutine ShowStartView(int numberOfPuzzles, std::shared_ptr<int> result) = 0;
};

}  // namespace VantrelModules::PuzzleGame::FindTheDifference
