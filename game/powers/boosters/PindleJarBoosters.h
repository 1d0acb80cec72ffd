// Boosters that charge the power cats: the pindle jar, the fill-up jar, the bought cat's fill and the instant feed.
#pragma once

#include "engine/math/Math.h"
#include "game/board/pieces/MatchFlag.h"
#include "game/powers/boosters/BoosterLogic.h"
#include "game/powers/cats/GamePowers.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace powers {

// One pindle of a jar: where it sits in the pindle area and the cat it charges. The index is its
// place in creation order, by which a view knows the pindle again.
struct Pindle {
    engine::Vector3 localPosition;
    GamePowers::Power* power = nullptr;
    bool visible = false;
    int index = -1;
};

// The jar's art as the level screen shows it; without one the jar runs without showing anything.
// Port: filled by game/presentation/level/boosters/PindleJarView.h (composed by game/boot/BootRegistration.cpp and
// apps/ScreenLevel.cpp, handed out by GameView); stand-in: tests/game/powers/boosters/PindleJarTests.cpp.
class IPindleJarView {
public:
    virtual ~IPindleJarView() = default;
    // The pindle area's rectangle in its local coordinates.
    virtual engine::Rect PindleArea() const = 0;
    // Installs (true) or removes the power slots' movement hook, so pindles leave from the jar.
    virtual void SetPindleMovementHook(bool installed) = 0;
    virtual void PindleCreated(const Pindle& pindle) = 0;
    virtual engine::Vector3 PindleWorldPosition(const Pindle& pindle) const = 0;
    virtual void PindleHidden(const Pindle& pindle) = 0;
    virtual void GlassShown(bool shown) = 0;
    // Scale in, glass move and scale out along their curves.
    virtual Fibers::Coroutine ShowJar() = 0;
    virtual Fibers::Coroutine MoveGlass() = 0;
    virtual Fibers::Coroutine HideJar() = 0;
    // Every pindle object is gone.
    virtual void DestroyPindles() = 0;
};

// The game view's jar, when it has one.
// Port: filled by game/presentation/level/view/GameView; stand-in: tests/game/powers/boosters/PindleJarTests.cpp.
class IPindleJarGameView {
public:
    virtual ~IPindleJarGameView() = default;
    virtual IPindleJarView* PindleJarView() = 0;
};

// Where pindle i of a jar sits: four columns at 12.5 % steps of a quarter, rows 11 % apart from the bottom.
engine::Vector3 PindlePosition(int index, const engine::Rect& area);

// The jar's art, pindles and hand-out, shared by the jars and the bought cat's fill (which is
// not a jar: a freebie that leaves jars out keeps it).
class PindleJarParts {
public:
    float givePindlesDuration = 1.0f;
    std::vector<Pindle> pindles;

protected:
    // Places, shows and hands out the pindles last-created first, then hides the jar.
    Fibers::Coroutine HandOut(IPindleJarView* view, bool showPindles);
};

// The game view's jar; none when the view has no jar.
IPindleJarView* JarViewOf(IBoosterGameView* gameView);

// Each Logic's session outlives its coroutine, as BoosterLogic::Logic says.

class PindleJarBoosterLogic : public BoosterLogic, public PindleJarParts {
    BOOSTER_TEMPLATE(PindleJarBoosterLogic)
    Fibers::Coroutine Logic(board::LevelSession& session) override;
    // Half the first cat's charge plus one for the first cat, halved for each next one.
    virtual std::vector<std::pair<board::MatchFlag, int>> PindlesToGive(const std::vector<GamePowers::Power*>& availablePowers);
};

// Every cat to full: the continue that fills the cats.
class PindleJarFillUpBoosterLogic : public PindleJarBoosterLogic {
    BOOSTER_TEMPLATE(PindleJarFillUpBoosterLogic)
    std::vector<std::pair<board::MatchFlag, int>> PindlesToGive(const std::vector<GamePowers::Power*>& availablePowers) override;
};

// Fills the cat bought from the HUD (the session's PurchasedPower) and activates it.
class TutorialFreeInstaFillBoosterLogic : public BoosterLogic, public PindleJarParts {
    BOOSTER_TEMPLATE(TutorialFreeInstaFillBoosterLogic)
    Fibers::Coroutine Logic(board::LevelSession& session) override;
};

// A freebie: one cat of the level's power colours, chosen at random, activated after 2 s.
class FreebieFeedCatInstantlyLogic : public BoosterLogic {
    BOOSTER_TEMPLATE(FreebieFeedCatInstantlyLogic)
    static constexpr float kFeedDelay = 2.0f;
    static const std::map<std::string, std::string>& shopItemMap();

    Fibers::Coroutine Logic(board::LevelSession& session) override;

    // The localisation key of the title and the shop item whose picture the icon shows.
    std::string title;
    std::string iconShopItem;
    // Set by the template; the level visuals' text key.
    std::string titleKey = "FreebieInstafeedText";
};

}  // namespace powers
