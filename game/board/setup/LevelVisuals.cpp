// Colour lookups and the streak texts of the level visuals.
#include "game/board/setup/LevelVisuals.h"

#include "runtime/util/random/IRandom.h"

#include <algorithm>

namespace board {

// Maps match colours to the aim colours, collect sprites and font styles of the asset, and picks
// streak texts by multiplier. The lookups compare against the fixed MatchFlag colours and end in a
// fallback, so an unlisted colour is no error.
engine::Color LevelVisuals::GetAimColorFromMatchColor(const MatchFlag& color) const {
    if (color == MatchFlag::Blue) return blueAim;
    if (color == MatchFlag::Green) return greenAim;
    if (color == MatchFlag::Yellow) return yellowAim;
    if (color == MatchFlag::Red) return redAim;
    if (color == MatchFlag::Purple) return pinkAim;
    return engine::Color::white();
}

std::string LevelVisuals::GetCollectSpriteForColor(const MatchFlag& color) const {
    if (color == MatchFlag::Blue) return blueCollectSprite;
    if (color == MatchFlag::Green) return greenCollectSprite;
    if (color == MatchFlag::Yellow) return yellowCollectSprite;
    if (color == MatchFlag::Red) return redCollectSprite;
    return std::string();
}

// The result refers to a field of this object, so it must not be kept beyond the object's life.
const std::string& LevelVisuals::GetFontStyleFromMatchColor(const MatchFlag& color) const {
    if (color == MatchFlag::Blue) return fontStyleBlue;
    if (color == MatchFlag::Green) return fontStyleGreen;
    if (color == MatchFlag::Yellow) return fontStyleYellow;
    if (color == MatchFlag::Red) return fontStyleRed;
    if (color == MatchFlag::Purple) return fontStylePurple;
    return fontStyleWhite;
}

std::string LevelVisuals::GetAwesomeText(int multiplier, VantrelModules::Random::IRandom& random,
                                         const TranslateFunction& translate) const {
    // An empty list must leave here, as last would be -1 and the clamp below would have its bounds
    // reversed.
    if (multiplierAwesomeTexts.empty()) return std::string();
    const int last = static_cast<int>(multiplierAwesomeTexts.size()) - 1;
    // With three entries, multiplier 5 uses index 2 and multiplier 0 uses index 0.
    const auto& texts = multiplierAwesomeTexts[static_cast<std::size_t>(std::clamp(multiplier - 1, 0, last))].texts;
    if (texts.empty()) return std::string();
    // The index relies on Range leaving out its upper bound.
    const std::string& text = texts[static_cast<std::size_t>(random.Range(0, static_cast<int>(texts.size())))];
    return translate ? translate(text) : text;
}

}  // namespace board
