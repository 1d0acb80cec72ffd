// make_default_atlas: draws the toolkit's default atlas (a white square, a rounded nine-slice panel,
// a bubble disc, a star, the coin, advert and wait icons, a small pixel font, a picture for each
// special piece kind, the boss's figure, the cannon, the map's avatar and padlock, an icon for
// each inventory item and the map's four tab icons) and writes
// its PNG and sprite table, and the pixel font's asset with its glyph table.
//
//   make_default_atlas [DATA_FOLDER]     # default: data/ of the source tree
//
// Writes Atlases/DefaultAtlas.png, Atlases/DefaultAtlas.json and Fonts/DefaultFont.json. The
// output is checked in; the build never runs this program.
#include "engine/math/Math.h"
#include "engine/rendering/ImageConversion.h"
#include "engine/rendering/Material.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 512;
constexpr int kHeight = 576;
constexpr int kSamples = 4;  // per axis, for smooth edges

// A picture's colour at a point of its own box, x right and y down from the top-left, in pixels.
using Shader = std::function<engine::Color(float x, float y)>;

struct Sprite {
    std::string name;
    int x, y, w, h;
    int border;  // nine-slice border on every side; 0 for none
};

engine::Color Over(engine::Color top, engine::Color below) {
    const float a = top.a + below.a * (1 - top.a);
    if (a <= 0) return {0, 0, 0, 0};
    auto mix = [&](float t, float b) { return (t * top.a + b * below.a * (1 - top.a)) / a; };
    return {mix(top.r, below.r), mix(top.g, below.g), mix(top.b, below.b), a};
}

// Inside one of a pair of points mirrored about x = cx (horns, ears): between `top` and `base` in y,
// `inner` to `outer` away from cx at the base, narrowing by the slopes toward the top.
bool InMirroredPoint(float x, float y, float cx, float top, float base, float inner, float outer, float innerSlope, float outerSlope) {
    const float away = std::fabs(x - cx), height = base - y;
    return y > top && y < base && away > inner && away < outer && (away - inner) > height * innerSlope && (outer - away) > height * outerSlope;
}

// The point from the nearer of a pair of eyes at height cy, `apart` either side of x = cx.
engine::Vector2 FromNearerEye(float x, float y, float cx, float cy, float apart) {
    return {x - (x < cx ? cx - apart : cx + apart), y - cy};
}

engine::Color WithAlpha(engine::Color c, float a) { return {c.r, c.g, c.b, c.a * a}; }

// With `keepBackground` the picture's clear pixels keep the sheet's transparent white: a picture at
// the sheet's edge is read by the filtering of the sprites at the opposite edge, which wraps.
void Draw(engine::Texture2D& texture, const Sprite& s, const Shader& shader, bool keepBackground = false) {
    for (int py = 0; py < s.h; ++py) {
        for (int px = 0; px < s.w; ++px) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const engine::Color c = shader(px + (sx + 0.5f) / kSamples, py + (sy + 0.5f) / kSamples);
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            }
            if (a <= 0 && keepBackground) continue;
            const float n = kSamples * kSamples;
            engine::Color c = a > 0 ? engine::Color(r / a, g / a, b / a, a / n) : engine::Color(0, 0, 0, 0);
            texture.SetPixel(s.x + px, kHeight - 1 - (s.y + py), c);
        }
    }
}

float RoundedBoxDistance(float x, float y, float w, float h, float radius) {
    const float qx = std::fabs(x - w / 2) - (w / 2 - radius), qy = std::fabs(y - h / 2) - (h / 2 - radius);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Inside the five-pointed star of outer radius `outer` and inner radius `inner` around (cx, cy),
// one point up: the ten-cornered outline, tested by the even-odd rule.
bool InStar(float x, float y, float cx, float cy, float outer, float inner) {
    float px[10], py[10];
    for (int k = 0; k < 10; ++k) {
        const float angle = engine::Mathf::PI * k / 5;
        const float r = k % 2 == 0 ? outer : inner;
        px[k] = cx + r * std::sin(angle);
        py[k] = cy - r * std::cos(angle);
    }
    bool inside = false;
    for (int i = 0, j = 9; i < 10; j = i++) {
        if ((py[i] > y) != (py[j] > y) && x < (px[j] - px[i]) * (y - py[i]) / (py[j] - py[i]) + px[i]) inside = !inside;
    }
    return inside;
}

// The pixel font: each glyph's rows from the top of the capitals ('#' drawn), the seventh row on
// the baseline; rows past the seventh hang below it.
struct PixelGlyph {
    char ch;
    const char* rows;  // '|' between rows
};
const PixelGlyph kPixelFont[] = {
    {'0', ".###.|#...#|#..##|#.#.#|##..#|#...#|.###."}, {'1', "..#..|.##..|..#..|..#..|..#..|..#..|.###."},
    {'2', ".###.|#...#|....#|...#.|..#..|.#...|#####"}, {'3', "####.|....#|....#|.###.|....#|....#|####."},
    {'4', "...#.|..##.|.#.#.|#..#.|#####|...#.|...#."}, {'5', "#####|#....|####.|....#|....#|#...#|.###."},
    {'6', "..##.|.#...|#....|####.|#...#|#...#|.###."}, {'7', "#####|....#|...#.|..#..|.#...|.#...|.#..."},
    {'8', ".###.|#...#|#...#|.###.|#...#|#...#|.###."}, {'9', ".###.|#...#|#...#|.####|....#|...#.|.##.."},
    {'A', ".###.|#...#|#...#|#####|#...#|#...#|#...#"}, {'B', "####.|#...#|#...#|####.|#...#|#...#|####."},
    {'C', ".###.|#...#|#....|#....|#....|#...#|.###."}, {'D', "###..|#..#.|#...#|#...#|#...#|#..#.|###.."},
    {'E', "#####|#....|#....|####.|#....|#....|#####"}, {'F', "#####|#....|#....|####.|#....|#....|#...."},
    {'G', ".###.|#...#|#....|#.###|#...#|#...#|.####"}, {'H', "#...#|#...#|#...#|#####|#...#|#...#|#...#"},
    {'I', "###|.#.|.#.|.#.|.#.|.#.|###"},               {'J', "..###|...#.|...#.|...#.|...#.|#..#.|.##.."},
    {'K', "#...#|#..#.|#.#..|##...|#.#..|#..#.|#...#"}, {'L', "#....|#....|#....|#....|#....|#....|#####"},
    {'M', "#...#|##.##|#.#.#|#.#.#|#...#|#...#|#...#"}, {'N', "#...#|#...#|##..#|#.#.#|#..##|#...#|#...#"},
    {'O', ".###.|#...#|#...#|#...#|#...#|#...#|.###."}, {'P', "####.|#...#|#...#|####.|#....|#....|#...."},
    {'Q', ".###.|#...#|#...#|#...#|#.#.#|#..#.|.##.#"}, {'R', "####.|#...#|#...#|####.|#.#..|#..#.|#...#"},
    {'S', ".####|#....|#....|.###.|....#|....#|####."}, {'T', "#####|..#..|..#..|..#..|..#..|..#..|..#.."},
    {'U', "#...#|#...#|#...#|#...#|#...#|#...#|.###."}, {'V', "#...#|#...#|#...#|#...#|#...#|.#.#.|..#.."},
    {'W', "#...#|#...#|#...#|#.#.#|#.#.#|#.#.#|.#.#."}, {'X', "#...#|#...#|.#.#.|..#..|.#.#.|#...#|#...#"},
    {'Y', "#...#|#...#|.#.#.|..#..|..#..|..#..|..#.."}, {'Z', "#####|....#|...#.|..#..|.#...|#....|#####"},
    {'a', ".....|.....|.###.|....#|.####|#...#|.####"}, {'b', "#....|#....|####.|#...#|#...#|#...#|####."},
    {'c', ".....|.....|.####|#....|#....|#....|.####"}, {'d', "....#|....#|.####|#...#|#...#|#...#|.####"},
    {'e', ".....|.....|.###.|#...#|#####|#....|.###."}, {'f', "..##|.#..|####|.#..|.#..|.#..|.#.."},
    {'g', ".....|.....|.####|#...#|#...#|#...#|.####|....#|.###."}, {'h', "#....|#....|####.|#...#|#...#|#...#|#...#"},
    {'i', ".#.|...|##.|.#.|.#.|.#.|###"},               {'j', "...#|....|..##|...#|...#|...#|...#|#..#|.##."},
    {'k', "#...|#...|#..#|#.#.|##..|#.#.|#..#"},        {'l', "##.|.#.|.#.|.#.|.#.|.#.|###"},
    {'m', ".....|.....|##.#.|#.#.#|#.#.#|#.#.#|#.#.#"}, {'n', ".....|.....|####.|#...#|#...#|#...#|#...#"},
    {'o', ".....|.....|.###.|#...#|#...#|#...#|.###."}, {'p', ".....|.....|####.|#...#|#...#|#...#|####.|#....|#...."},
    {'q', ".....|.....|.####|#...#|#...#|#...#|.####|....#|....#"}, {'r', ".....|.....|#.##.|##..#|#....|#....|#...."},
    {'s', ".....|.....|.####|#....|.###.|....#|####."}, {'t', ".#..|.#..|####|.#..|.#..|.#..|..##"},
    {'u', ".....|.....|#...#|#...#|#...#|#...#|.####"}, {'v', ".....|.....|#...#|#...#|#...#|.#.#.|..#.."},
    {'w', ".....|.....|#...#|#...#|#.#.#|#.#.#|.#.#."}, {'x', ".....|.....|#...#|.#.#.|..#..|.#.#.|#...#"},
    {'y', ".....|.....|#...#|#...#|#...#|.####|....#|#...#|.###."}, {'z', ".....|.....|#####|...#.|..#..|.#...|#####"},
    {'!', "#|#|#|#|#|.|#"},                             {'"', "#.#|#.#|...|...|...|...|..."},
    {'#', ".#.#.|.#.#.|#####|.#.#.|#####|.#.#.|.#.#."}, {'$', "..#..|.####|#.#..|.###.|..#.#|####.|..#.."},
    {'%', "##...|##..#|...#.|..#..|.#...|#..##|...##"}, {'&', ".##..|#..#.|#.#..|.#...|#.#.#|#..#.|.##.#"},
    {'\'', "#|#|.|.|.|.|."},                            {'(', "..#|.#.|#..|#..|#..|.#.|..#"},
    {')', "#..|.#.|..#|..#|..#|.#.|#.."},               {'*', ".....|..#..|#.#.#|.###.|#.#.#|..#..|....."},
    {'+', ".....|..#..|..#..|#####|..#..|..#..|....."}, {',', "..|..|..|..|..|.#|.#|#."},
    {'-', ".....|.....|.....|#####|.....|.....|....."}, {'.', ".|.|.|.|.|.|#"},
    {'/', "....#|....#|...#.|..#..|.#...|#....|#...."}, {':', ".|.|#|.|.|#|."},
    {';', "..|..|.#|..|..|.#|.#|#."},                   {'<', "...#|..#.|.#..|#...|.#..|..#.|...#"},
    {'=', ".....|.....|#####|.....|#####|.....|....."}, {'>', "#...|.#..|..#.|...#|..#.|.#..|#..."},
    {'?', ".###.|#...#|....#|...#.|..#..|.....|..#.."}, {'@', ".###.|#...#|#.###|#.#.#|#.###|#....|.####"},
    {'[', "##|#.|#.|#.|#.|#.|##"},                      {'\\', "#....|#....|.#...|..#..|...#.|....#|....#"},
    {']', "##|.#|.#|.#|.#|.#|##"},                      {'^', "..#..|.#.#.|#...#|.....|.....|.....|....."},
    {'_', ".....|.....|.....|.....|.....|.....|.....|#####"}, {'`', "#.|.#|..|..|..|..|.."},
    {'{', "..#|.#.|.#.|#..|.#.|.#.|..#"},               {'|', "#|#|#|#|#|#|#"},
    {'}', "#..|.#.|.#.|..#|.#.|.#.|#.."},               {'~', ".....|.....|.#...|#.#.#|...#.|.....|....."},
};

const char* GlyphRows(char ch) {
    for (const PixelGlyph& glyph : kPixelFont)
        if (glyph.ch == ch) return glyph.rows;
    return nullptr;
}

// The font sprite's place in the atlas, and the font's line: 1 clear row, 7 rows of capitals down
// to the baseline, 2 rows of descenders.
constexpr int kFontX = 256, kFontY = 0, kFontWidth = 256, kFontHeight = 64;
constexpr int kFontSize = 10, kFontBase = 8, kFontTop = 1, kSpaceAdvance = 3;

const engine::Color kWhite{1, 1, 1, 1};
const engine::Color kClear{0, 0, 0, 0};

// How a special piece's picture is drawn under its letter.
enum class Look {
    Tinted,   // the bubble, white, for the piece's colour to tint
    Plain,    // a disc of its own colour
    Ringed,   // a disc of its own colour in a dark ring
    Striped,  // the six hues around its centre
    Metal,    // brushed grey with four rivets
    Ice,      // pale blue with a frosted rim
    Cloud,    // white puffs
};

// Every special kind's picture, named as its kind, carrying the letter `bubbles board` prints for
// it (game/board/headless/PlaySupport.cpp), so that a frame and a printed board read alike.
struct PiecePicture {
    const char* kind;
    char letter;
    Look look;
    engine::Color body;
    engine::Color ink;
};
const engine::Color kInk{0.12f, 0.12f, 0.18f, 1};
const engine::Color kPale{0.97f, 0.97f, 1.0f, 1};
const PiecePicture kPiecePictures[] = {
    {"GoalPiece", 'g', Look::Tinted, kWhite, kInk},
    {"BoosterPiece", 'b', Look::Tinted, kWhite, kInk},
    {"ShieldBoosterPiece", 's', Look::Tinted, kWhite, kInk},
    {"SuperaimBoosterPiece", 'a', Look::Tinted, kWhite, kInk},
    {"SuperqueueBoosterPiece", 'q', Look::Tinted, kWhite, kInk},
    {"MinusPiece", 'm', Look::Tinted, kWhite, kInk},
    {"PlusPiece", 'p', Look::Tinted, kWhite, kInk},
    {"BonusPiece", 'n', Look::Tinted, kWhite, kInk},
    {"FillPowerPiece", 'f', Look::Tinted, kWhite, kInk},
    {"MorphPiece", 'o', Look::Tinted, kWhite, kInk},
    {"RainbowPiece", 'r', Look::Striped, kWhite, kInk},
    {"CloudPiece", 'c', Look::Cloud, kWhite, {0.35f, 0.45f, 0.6f, 1}},
    {"DeathPiece", 'd', Look::Ringed, {0.18f, 0.1f, 0.22f, 1}, kPale},
    {"FrozenPiece", 'z', Look::Ice, {0.72f, 0.9f, 1.0f, 1}, {0.1f, 0.3f, 0.55f, 1}},
    {"MetalPiece", 'x', Look::Metal, {0.62f, 0.64f, 0.68f, 1}, kInk},
    {"BumperPiece", 'u', Look::Ringed, {1.0f, 0.55f, 0.15f, 1}, kInk},
    {"SpikePiece", 'k', Look::Ringed, {0.55f, 0.58f, 0.6f, 1}, kPale},
    {"ChainPiece", 'h', Look::Metal, {0.8f, 0.7f, 0.45f, 1}, kInk},
    {"LockPiece", 'l', Look::Metal, {0.85f, 0.75f, 0.3f, 1}, kInk},
    {"InkPiece", 'i', Look::Plain, {0.1f, 0.1f, 0.12f, 1}, kPale},
    {"PropellerPiece", 'e', Look::Ringed, {0.35f, 0.8f, 0.85f, 1}, kInk},
    {"FirePiece", 'w', Look::Ringed, {0.95f, 0.3f, 0.1f, 1}, {1.0f, 0.9f, 0.3f, 1}},
    {"PowerPieceHorizontal", 'j', Look::Ringed, {1.0f, 0.8f, 0.2f, 1}, kInk},
    {"PowerPieceVertical", 'v', Look::Ringed, {1.0f, 0.8f, 0.2f, 1}, kInk},
    {"PowerPieceTriple", 't', Look::Ringed, {1.0f, 0.8f, 0.2f, 1}, kInk},
    {"ComboPowerPiece", '*', Look::Striped, kWhite, kInk},
    {"BeehivePiece", '#', Look::Ringed, {0.95f, 0.75f, 0.2f, 1}, {0.35f, 0.2f, 0.05f, 1}},
    {"SquidPiece", '@', Look::Plain, {0.85f, 0.4f, 0.7f, 1}, kPale},
    {"BossCheckpointPiece", '%', Look::Ringed, {0.55f, 0.25f, 0.75f, 1}, kPale},
};
// The piece pictures' cells: 64 x 64, eight to a row, from the atlas's second row of 64 down.
constexpr int kPieceTop = 64, kPieceCell = 64, kPiecesPerRow = 8;
// The boss's figure and the cannon, below the pieces.
constexpr int kFigureTop = kPieceTop + 4 * kPieceCell;

// The six hues, by angle.
engine::Color Hue(float turns) {
    const float h = (turns - std::floor(turns)) * 6;
    const float x = 1 - std::fabs(std::fmod(h, 2.0f) - 1);
    const float c[6][3] = {{1, x, 0}, {x, 1, 0}, {0, 1, x}, {0, x, 1}, {x, 0, 1}, {1, 0, x}};
    const auto* rgb = c[static_cast<int>(h) % 6];
    return {0.25f + 0.75f * rgb[0], 0.25f + 0.75f * rgb[1], 0.25f + 0.75f * rgb[2], 1};
}

// The lit bubble's shade at (x, y) of a 64 x 64 box: brighter inside, darker at the rim, with a
// highlight at the top-left; none outside the disc.
std::optional<float> BubbleShade(float x, float y) {
    const float dx = x - 32, dy = y - 32, r = std::sqrt(dx * dx + dy * dy);
    if (r > 31) return std::nullopt;
    return 0.8f + 0.2f * engine::Mathf::Clamp01(1 - r / 31) - 0.15f * (r / 31) * (r / 31);
}

engine::Color Shaded(engine::Color c, float shade) { return {c.r * shade, c.g * shade, c.b * shade, c.a}; }

// The piece picture's body at (x, y) of its 64 x 64 box, before its letter.
engine::Color PieceBody(const PiecePicture& p, float x, float y) {
    const std::optional<float> shade = BubbleShade(x, y);
    if (!shade) return kClear;
    const float dx = x - 32, dy = y - 32, r = std::sqrt(dx * dx + dy * dy);
    const float light = std::min(1.0f, *shade + 0.1f);
    switch (p.look) {
    case Look::Tinted:
        // A pale inner disc behind the letter sets the kind apart from a plain bubble.
        return r < 20 ? Shaded(kWhite, 1.0f) : Shaded(kWhite, *shade * 0.85f);
    case Look::Plain: return Shaded(p.body, light);
    case Look::Ringed: return r > 25 ? Shaded(p.body, 0.45f) : Shaded(p.body, light);
    case Look::Striped: return r > 27 ? Shaded(kWhite, *shade) : Shaded(Hue(std::atan2(dy, dx) / (2 * engine::Mathf::PI)), light);
    case Look::Metal: {
        const float brushed = 0.9f + 0.1f * std::sin(y * 1.7f);
        for (const float ax : {14.0f, 50.0f})
            for (const float ay : {14.0f, 50.0f})
                if ((x - ax) * (x - ax) + (y - ay) * (y - ay) < 9) return Shaded(p.body, 0.55f);
        return Shaded(p.body, light * brushed);
    }
    case Look::Ice: return r > 26 ? Shaded(kWhite, 0.95f) : Shaded(p.body, light);
    case Look::Cloud: {
        const float puffs[4][3] = {{22, 36, 13}, {42, 36, 13}, {32, 26, 14}, {32, 42, 12}};
        for (const auto& puff : puffs)
            if ((x - puff[0]) * (x - puff[0]) + (y - puff[1]) * (y - puff[1]) < puff[2] * puff[2]) return Shaded(kWhite, light);
        return Shaded(engine::Color(0.75f, 0.82f, 0.92f, 1), *shade);
    }
    }
    return kClear;
}

// The letter's glyph of the pixel font, four texels a font pixel, centred in the 64 x 64 box.
bool InLetter(char letter, float x, float y) {
    const char* rows = GlyphRows(letter);
    if (!rows) return false;
    std::vector<std::string> lines;
    std::stringstream split(rows);
    for (std::string row; std::getline(split, row, '|');) lines.push_back(row);
    constexpr float kScale = 4;
    const float w = static_cast<float>(lines[0].size()) * kScale, h = 7 * kScale;
    const int col = static_cast<int>(std::floor((x - (32 - w / 2)) / kScale));
    const int row = static_cast<int>(std::floor((y - (32 - h / 2)) / kScale));
    if (row < 0 || col < 0 || row >= static_cast<int>(lines.size()) || col >= static_cast<int>(lines[0].size())) return false;
    return lines[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] == '#';
}


// The inventory's item icons: a badge of the item's kind, under a letter where the badge alone
// does not tell the item.
enum class Badge {
    Disc,     // a booster: a lit disc in a darker ring
    Rainbow,  // the rainbow booster: the six hues around the disc's centre in a white ring
    Shield,   // the shield booster's crest
    Heart,    // a life
    Ticket,   // a tournament ticket
};
struct ItemIcon {
    const char* name;  // the sprite the item's metadata names
    Badge badge;
    engine::Color body;
    char letter;  // 0 for none
};
const ItemIcon kItemIcons[] = {
    {"BoosterExtraMovesIcon", Badge::Disc, {0.25f, 0.7f, 0.3f, 1}, '+'},
    {"BoosterFinalPowerIcon", Badge::Disc, {0.6f, 0.3f, 0.8f, 1}, 'F'},
    {"BoosterPaintbrushIcon", Badge::Disc, {0.95f, 0.55f, 0.15f, 1}, 'P'},
    {"BoosterRainbowIcon", Badge::Rainbow, kWhite, 0},
    {"BoosterShieldIcon", Badge::Shield, {0.25f, 0.5f, 0.9f, 1}, 'S'},
    {"BoosterSuperAimIcon", Badge::Disc, {0.15f, 0.65f, 0.7f, 1}, 'A'},
    {"BoosterSuperQueueIcon", Badge::Disc, {0.9f, 0.35f, 0.55f, 1}, 'Q'},
    {"BonusDropIcon", Badge::Disc, {0.55f, 0.75f, 0.2f, 1}, 'D'},
    {"LifeIcon", Badge::Heart, {0.9f, 0.2f, 0.25f, 1}, 0},
    {"UnlimitedLivesIcon", Badge::Heart, {0.9f, 0.2f, 0.25f, 1}, '~'},
    {"TournamentLifeIcon", Badge::Heart, {0.6f, 0.3f, 0.8f, 1}, 'T'},
    {"TicketBronze", Badge::Ticket, {0.8f, 0.5f, 0.25f, 1}, 'B'},
    {"TicketSilver", Badge::Ticket, {0.78f, 0.8f, 0.85f, 1}, 'S'},
    {"TicketGold", Badge::Ticket, {1.0f, 0.8f, 0.2f, 1}, 'G'},
};

// Whether (x, y) of a 64 x 64 box lies in a heart `scale` pixels to a lobe's radius.
bool InHeart(float x, float y, float scale) {
    const float u = (x - 32) / scale, v = (34 - y) / scale;
    const float a = u * u + v * v - 1;
    return a * a * a - u * u * v * v * v <= 0;
}

// The half-width of the shield's crest at row y (flat-topped, curving to a point), 0 outside it.
float ShieldHalfWidth(float y) {
    if (y < 6 || y > 60) return 0;
    if (y < 30) return 25;
    const float t = (y - 30) / 30;
    return 25 * std::sqrt(std::max(0.0f, 1 - t * t));
}

// The icon's colour at (x, y) of its 64 x 64 box: the badge, then the letter in white (dark on a
// pale badge).
engine::Color ItemIconColor(const ItemIcon& icon, float x, float y) {
    const float dx = x - 32, dy = y - 32;
    engine::Color body = kClear;
    switch (icon.badge) {
    case Badge::Disc:
    case Badge::Rainbow: {
        const std::optional<float> shade = BubbleShade(x, y);
        if (!shade) return kClear;
        const bool rim = std::sqrt(dx * dx + dy * dy) > 26;
        if (icon.badge == Badge::Rainbow)
            body = rim ? Shaded(kWhite, *shade) : Shaded(Hue(std::atan2(dy, dx) / (2 * engine::Mathf::PI)), std::min(1.0f, *shade + 0.1f));
        else
            body = rim ? Shaded(icon.body, 0.5f) : Shaded(icon.body, std::min(1.0f, *shade + 0.1f));
        break;
    }
    case Badge::Shield: {
        const float w = ShieldHalfWidth(y);
        if (std::fabs(dx) >= w) return kClear;
        body = std::fabs(dx) > w - 4 || y < 10 ? Shaded(icon.body, 0.5f) : Shaded(icon.body, 1.0f - 0.2f * (y - 6) / 54);
        break;
    }
    case Badge::Heart:
        if (!InHeart(x, y, 25)) return kClear;
        body = InHeart(x, y, 21) ? Shaded(icon.body, 1.0f - 0.15f * (y / 64)) : Shaded(icon.body, 0.55f);
        break;
    case Badge::Ticket: {
        // A rounded card with a notch halfway down each side.
        if (RoundedBoxDistance(x, y - 12, 64, 40, 6) > -2) return kClear;
        for (const float nx : {2.0f, 62.0f})
            if ((x - nx) * (x - nx) + dy * dy < 49) return kClear;
        body = RoundedBoxDistance(x, y - 12, 64, 40, 6) > -5 ? Shaded(icon.body, 0.6f) : icon.body;
        break;
    }
    }
    if (!icon.letter || !InLetter(icon.letter, x, y)) return body;
    const bool pale = icon.body.r + icon.body.g + icon.body.b > 2.3f;
    return pale ? kInk : kWhite;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string data = argc > 1 ? argv[1] : std::string(BUBBLES_DATA_DIR);
    const std::string folder = data + "/Atlases";
    engine::Texture2D texture(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) texture.SetPixel(x, y, engine::Color32(255, 255, 255, 0));

    const std::vector<Sprite> sprites = {
        {"White", 4, 4, 8, 8, 0},        {"Panel", 16, 0, 48, 48, 16},  {"Bubble", 64, 0, 64, 64, 0},
        {"Star", 128, 0, 64, 64, 0},     {"IconCoin", 192, 0, 32, 32, 0}, {"IconAd", 224, 0, 32, 32, 0},
        {"IconWait", 192, 32, 32, 32, 0},     {"DefaultFont", kFontX, kFontY, kFontWidth, kFontHeight, 0},
    };
    // The white square's box runs past its sprite so that filtering at its edges stays white.
    Draw(texture, {"", 0, 0, 16, 16, 0}, [](float, float) { return kWhite; });
    Draw(texture, sprites[1], [](float x, float y) {
        const float d = RoundedBoxDistance(x, y, 48, 48, 12);
        if (d > 0) return kClear;
        // A soft grey rim two pixels wide, white inside: the widget's colour tints the whole.
        return d > -2 ? engine::Color(0.75f, 0.75f, 0.75f, 1) : kWhite;
    });
    Draw(texture, sprites[2], [](float x, float y) {
        const std::optional<float> shade = BubbleShade(x, y);
        if (!shade) return kClear;
        // Lit from the top-left: a highlight and a darker rim.
        engine::Color body(*shade, *shade, *shade, 1);
        const float hx = x - 22, hy = y - 20, h = std::sqrt(hx * hx + hy * hy);
        if (h < 8) body = Over(WithAlpha(kWhite, 0.7f * (1 - h / 8)), body);
        return body;
    });
    Draw(texture, sprites[3], [](float x, float y) { return InStar(x, y, 32, 34, 31, 13) ? kWhite : kClear; });
    Draw(texture, sprites[4], [](float x, float y) {
        const float dx = x - 16, dy = y - 16, r = std::sqrt(dx * dx + dy * dy);
        if (r > 15) return kClear;
        const engine::Color gold(1.0f, 0.78f, 0.15f, 1), rim(0.8f, 0.55f, 0.05f, 1);
        if (r > 12.5f || (r > 8 && r < 9.5f)) return rim;
        return gold;
    });
    Draw(texture, sprites[5], [](float x, float y) {
        if (RoundedBoxDistance(x, y, 32, 32, 6) > -1) return kClear;
        // A white play triangle on a red rounded square.
        const bool inTriangle = x > 11 && x < 23 && std::fabs(y - 16) < (23 - x) * 0.55f;
        return inTriangle ? kWhite : engine::Color(0.86f, 0.2f, 0.2f, 1);
    });
    Draw(texture, sprites[6], [](float x, float y) {
        const float dx = x - 16, dy = y - 16, r = std::sqrt(dx * dx + dy * dy);
        if (r > 15) return kClear;
        if (r > 12.5f) return engine::Color(0.25f, 0.45f, 0.85f, 1);
        // Clock hands at twelve and three.
        const bool hand = (std::fabs(dx) < 1.2f && dy < 0 && dy > -10) || (std::fabs(dy) < 1.2f && dx > 0 && dx < 7);
        return hand ? engine::Color(0.15f, 0.2f, 0.3f, 1) : kWhite;
    });

    // The special pieces, each its picture under its board letter.
    std::vector<Sprite> all = sprites;
    for (std::size_t i = 0; i < std::size(kPiecePictures); ++i) {
        const PiecePicture& p = kPiecePictures[i];
        const Sprite cell{p.kind, static_cast<int>(i % kPiecesPerRow) * kPieceCell, kPieceTop + static_cast<int>(i / kPiecesPerRow) * kPieceCell,
                          kPieceCell, kPieceCell, 0};
        Draw(texture, cell, [&p](float x, float y) {
            const engine::Color body = PieceBody(p, x, y);
            return body.a > 0 && InLetter(p.letter, x, y) ? p.ink : body;
        });
        all.push_back(cell);
    }
    // The boss: a round purple figure with horns, two eyes and a frown, drawn white-lit so that it
    // reads over the sky.
    const Sprite boss{"Boss", 0, kFigureTop, 128, 128, 0};
    Draw(texture, boss, [](float x, float y) {
        const float dx = x - 64, dy = y - 70, r = std::sqrt(dx * dx + dy * dy);
        const engine::Color skin(0.55f, 0.3f, 0.75f, 1), dark(0.2f, 0.08f, 0.3f, 1);
        // Horns: triangles over the head.
        if (InMirroredPoint(x, y, 64, 6, 34, 22, 46, 0.55f, 0.3f)) return dark;
        const engine::Vector2 eye = FromNearerEye(x, y, 64, 58, 20);
        if (eye.x * eye.x + eye.y * eye.y < 100) return eye.x * eye.x + (eye.y - 2) * (eye.y - 2) < 20 ? dark : kWhite;
        if (r > 52) return kClear;
        if (r > 48) return dark;
        // The frown.
        if (std::fabs(dx) < 26 && y > 84 && y < 96 && dy > 0.02f * dx * dx + 12) return dark;
        const std::optional<float> shade = BubbleShade(32 + dx * 31 / 52, 32 + dy * 31 / 52);
        return Shaded(skin, shade ? std::min(1.0f, *shade + 0.15f) : 1.0f);
    });
    all.push_back(boss);
    // The cannon: a barrel pointing up from a round base, white for a tint.
    const Sprite cannon{"Cannon", 128, kFigureTop, 64, 128, 0};
    Draw(texture, cannon, [](float x, float y) {
        const float dx = x - 32, dy = y - 96, r = std::sqrt(dx * dx + dy * dy);
        if (r < 30) return Shaded(engine::Color(0.45f, 0.5f, 0.6f, 1), r > 26 ? 0.6f : 1.0f);
        if (y > 6 && y < 96 && std::fabs(dx) < 14 - (96 - y) * 0.04f) return Shaded(engine::Color(0.7f, 0.74f, 0.82f, 1), std::fabs(dx) > 10 ? 0.7f : 1.0f);
        if (y > 2 && y <= 10 && std::fabs(dx) < 16) return engine::Color(0.3f, 0.33f, 0.4f, 1);
        return kClear;
    });
    all.push_back(cannon);
    // The victory screen's star: gold in a darker rim, for the screen's grey-to-white tint.
    const Sprite gold{"StarGold", 192, kFigureTop, 64, 64, 0};
    Draw(texture, gold, [](float x, float y) {
        if (!InStar(x, y, 32, 34, 31, 13)) return kClear;
        return InStar(x, y, 32, 34, 26, 11) ? engine::Color(1.0f, 0.84f, 0.2f, 1) : engine::Color(0.85f, 0.5f, 0.05f, 1);
    });
    all.push_back(gold);
    // The player's avatar on the map: a cat's face in a white ring, for when no portrait is had.
    const Sprite avatar{"Avatar", 256, kFigureTop, 64, 64, 0};
    Draw(texture, avatar, [](float x, float y) {
        const float dx = x - 32, dy = y - 34, r = std::sqrt(dx * dx + dy * dy);
        const engine::Color fur(0.98f, 0.62f, 0.25f, 1), dark(0.25f, 0.15f, 0.1f, 1);
        // Ears: triangles over the ring.
        if (InMirroredPoint(x, y, 32, 2, 16, 8, 26, 0.9f, 0.4f)) return fur;
        const engine::Vector2 eye = FromNearerEye(x, y, 32, 30, 9);
        if (r < 24 && eye.x * eye.x + eye.y * eye.y < 10) return dark;
        if (r > 29) return kClear;
        if (r > 24) return kWhite;
        // Nose and mouth.
        if (std::fabs(dx) < 3 && y > 36 && y < 40) return dark;
        if (y > 40 && y < 43 && std::fabs(dx) < 7 && std::fabs(std::fabs(dx) - 3.5f) < 2.5f) return dark;
        return fur;
    });
    all.push_back(avatar);
    // A padlock, for the map's locked dots and gates.
    const Sprite padlock{"Padlock", 320, kFigureTop, 64, 64, 0};
    Draw(texture, padlock, [](float x, float y) {
        const engine::Color metal(0.85f, 0.78f, 0.45f, 1), dark(0.35f, 0.3f, 0.15f, 1);
        const float dx = x - 32, sy = y - 28, ring = std::sqrt(dx * dx + sy * sy);
        if (y > 28 && y < 58 && std::fabs(dx) < 22) {
            const float kx = dx, ky = y - 40;
            if (kx * kx + ky * ky < 16 || (std::fabs(kx) < 2 && y > 40 && y < 50)) return dark;
            return Shaded(metal, std::fabs(dx) > 18 || y > 54 ? 0.7f : 1.0f);
        }
        if (y <= 30 && ring > 10 && ring < 16) return Shaded(engine::Color(0.7f, 0.72f, 0.76f, 1), ring > 14 ? 0.7f : 1.0f);
        return kClear;
    });
    all.push_back(padlock);
    // The item icons, in the piece rows' last cells, beside the padlock and along the bottom row.
    std::vector<std::pair<int, int>> iconCells;
    for (std::size_t i = std::size(kPiecePictures); i < 4 * kPiecesPerRow; ++i)
        iconCells.emplace_back(static_cast<int>(i % kPiecesPerRow) * kPieceCell, kPieceTop + static_cast<int>(i / kPiecesPerRow) * kPieceCell);
    for (const int y : {kFigureTop, kFigureTop + kPieceCell})
        for (const int x : {384, 448}) iconCells.emplace_back(x, y);
    for (int x = 0; x < kWidth; x += kPieceCell) iconCells.emplace_back(x, kFigureTop + 2 * kPieceCell);
    if (iconCells.size() < std::size(kItemIcons)) {
        std::cerr << "the item icons do not fit the atlas\n";
        return 1;
    }
    for (std::size_t i = 0; i < std::size(kItemIcons); ++i) {
        const ItemIcon& icon = kItemIcons[i];
        const Sprite cell{icon.name, iconCells[i].first, iconCells[i].second, kPieceCell, kPieceCell, 0};
        Draw(texture, cell, [&icon](float x, float y) { return ItemIconColor(icon, x, y); }, true);
        all.push_back(cell);
    }

    // The main map's bottom tabs, white for their tint, on the sheet's last row; drawn over its clear
    // white, which the filtering of the first row's sprites reads through the wrap.
    const int tabTop = kFigureTop + 3 * kPieceCell;
    const Sprite settingsTab{"TabSettings", 0, tabTop, 64, 64, 0};
    Draw(texture, settingsTab, [](float x, float y) {
        // A cog: a ring with eight teeth round a hole.
        const float dx = x - 32, dy = y - 32, r = std::sqrt(dx * dx + dy * dy);
        const float angle = std::atan2(dy, dx) * 8 / (2 * engine::Mathf::PI);
        const bool tooth = std::fabs(angle - std::round(angle)) < 0.22f;
        return r > 9 && (r < 20 || (tooth && r < 28)) ? kWhite : kClear;
    }, true);
    const Sprite homeTab{"TabHome", 64, tabTop, 64, 64, 0};
    Draw(texture, homeTab, [](float x, float y) {
        // A house: a roof over a square body with a door.
        const float dx = std::fabs(x - 32);
        const bool roof = y > 8 && y < 32 && dx < (y - 8) * 1.15f;
        const bool body = y >= 30 && y < 56 && dx < 19;
        const bool door = y > 40 && dx < 5;
        return (roof || body) && !door ? kWhite : kClear;
    }, true);
    const Sprite achievementsTab{"TabAchievements", 128, tabTop, 64, 64, 0};
    Draw(texture, achievementsTab, [](float x, float y) {
        // A cup: a bowl with two handles on a stem and a foot.
        const float dx = x - 32;
        const bool bowl = y > 8 && y < 34 && std::fabs(dx) < 16 - std::max(0.0f, y - 22) * 0.6f;
        const float hx = std::fabs(dx) - 17, hy = y - 17, h = std::sqrt(hx * hx + hy * hy);
        const bool handle = std::fabs(dx) > 14 && h > 4 && h < 8 && y < 28;
        const bool stem = y >= 34 && y < 46 && std::fabs(dx) < 4;
        const bool foot = y >= 46 && y < 54 && std::fabs(dx) < 13;
        return bowl || handle || stem || foot ? kWhite : kClear;
    }, true);
    const Sprite eventsTab{"TabEvents", 192, tabTop, 64, 64, 0};
    Draw(texture, eventsTab, [](float x, float y) {
        // A calendar: a page with its binding rings and a grid of days.
        if (RoundedBoxDistance(x - 8, y - 12, 48, 44, 4) > 0) return (std::fabs(x - 22) < 2.5f || std::fabs(x - 42) < 2.5f) && y > 6 && y < 16 ? kWhite : kClear;
        if (y < 22) return kWhite;
        const float cx = std::fmod(x - 12, 10.0f), cy = std::fmod(y - 26, 9.0f);
        const bool day = x > 12 && x < 52 && y > 26 && y < 53 && cx > 1 && cx < 7 && cy > 1 && cy < 6;
        return day ? kClear : kWhite;
    }, true);
    for (const Sprite* tab : {&settingsTab, &homeTab, &achievementsTab, &eventsTab}) all.push_back(*tab);

    // The pixel font, one texel per pixel, white so that the print colours tint it; cells one
    // clear pixel apart so that filtering never takes in a neighbour.
    std::ostringstream glyphs;
    glyphs << "      {\"index\": 32, \"x\": 0, \"y\": 0, \"width\": 0, \"height\": 0, \"offsetX\": 0, \"offsetY\": 0, \"advance\": "
           << kSpaceAdvance << "}";
    int cellX = 0, cellY = 0;
    for (const PixelGlyph& glyph : kPixelFont) {
        std::vector<std::string> rows;
        std::stringstream split(glyph.rows);
        for (std::string row; std::getline(split, row, '|');) rows.push_back(row);
        const int w = static_cast<int>(rows[0].size()), h = static_cast<int>(rows.size());
        if (cellX + w + 1 > kFontWidth) {
            cellX = 0;
            cellY += kFontSize;
        }
        if (cellY + h > kFontHeight) {
            std::cerr << "the pixel font does not fit its sprite\n";
            return 1;
        }
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (rows[y][x] == '#') texture.SetPixel(kFontX + cellX + x, kHeight - 1 - (kFontY + cellY + y), engine::Color32(255, 255, 255, 255));
        glyphs << ",\n      {\"index\": " << static_cast<int>(glyph.ch) << ", \"x\": " << cellX << ", \"y\": " << cellY << ", \"width\": " << w
               << ", \"height\": " << h << ", \"offsetX\": 0, \"offsetY\": " << kFontTop << ", \"advance\": " << w + 1 << "}";
        cellX += w + 1;
    }

    const std::vector<std::uint8_t> png = engine::ImageConversion::EncodeToPNG(texture);
    std::ofstream image(folder + "/DefaultAtlas.png", std::ios::binary);
    image.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    if (!image) {
        std::cerr << "cannot write " << folder << "/DefaultAtlas.png\n";
        return 1;
    }

    std::ostringstream table;
    table << "{\n  \"name\": \"DefaultAtlas\",\n  \"texture\": \"Atlases/DefaultAtlas\",\n  \"shader\": \"Unlit/Transparent Colored\",\n"
          << "  \"coordinates\": 0,\n  \"pixelSize\": 1,\n"
          << "  \"symbols\": {\"[C]\": \"IconCoin\", \"[A]\": \"IconAd\", \"[NW]\": \"IconWait\"},\n  \"sprites\": [\n";
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Sprite& s = all[i];
        table << "    {\"name\": \"" << s.name << "\", \"outer\": [" << s.x << ", " << s.y << ", " << s.w << ", " << s.h << "], \"inner\": ["
              << s.x + s.border << ", " << s.y + s.border << ", " << s.w - 2 * s.border << ", " << s.h - 2 * s.border << "]}"
              << (i + 1 < all.size() ? ",\n" : "\n");
    }
    table << "  ]\n}\n";
    std::ofstream json(folder + "/DefaultAtlas.json", std::ios::binary);
    json << table.str();
    if (!json) {
        std::cerr << "cannot write " << folder << "/DefaultAtlas.json\n";
        return 1;
    }
    std::ofstream font(data + "/Fonts/DefaultFont.json", std::ios::binary);
    font << "{\n  \"name\": \"DefaultFont\",\n  \"atlas\": \"Atlases/DefaultAtlas\",\n  \"lineSpacingModifier\": 0,\n"
         << "  \"embeddedSprites\": [\n"
         << "    {\"spriteName\": \"IconCoin\", \"encoding\": \"[C]\", \"scaleModifier\": 0},\n"
         << "    {\"spriteName\": \"IconAd\", \"encoding\": \"[A]\", \"scaleModifier\": 0},\n"
         << "    {\"spriteName\": \"IconWait\", \"encoding\": \"[NW]\", \"scaleModifier\": 0}\n  ],\n"
         << "  \"font\": {\n    \"mSize\": " << kFontSize << ", \"mBase\": " << kFontBase << ", \"mWidth\": " << kFontWidth
         << ", \"mHeight\": " << kFontHeight << ", \"mSpriteName\": \"DefaultFont\",\n    \"mSaved\": [\n"
         << glyphs.str() << "\n    ]\n  }\n}\n";
    if (!font) {
        std::cerr << "cannot write " << data << "/Fonts/DefaultFont.json\n";
        return 1;
    }
    std::cout << "wrote " << folder << "/DefaultAtlas.png (" << png.size() << " bytes), DefaultAtlas.json and " << data
              << "/Fonts/DefaultFont.json\n";
    return 0;
}
