// make_default_atlas: draws the toolkit's default atlas (a white square, a rounded nine-slice panel,
// a bubble disc, a star, the coin, advert and wait icons and a small pixel font) and writes its PNG
// and sprite table, and the pixel font's asset with its glyph table.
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
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 512;
constexpr int kHeight = 64;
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

engine::Color WithAlpha(engine::Color c, float a) { return {c.r, c.g, c.b, c.a * a}; }

void Draw(engine::Texture2D& texture, const Sprite& s, const Shader& shader) {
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

// The font sprite's place in the atlas, and the font's line: 1 clear row, 7 rows of capitals down
// to the baseline, 2 rows of descenders.
constexpr int kFontX = 256, kFontY = 0, kFontWidth = 256, kFontHeight = 64;
constexpr int kFontSize = 10, kFontBase = 8, kFontTop = 1, kSpaceAdvance = 3;

const engine::Color kWhite{1, 1, 1, 1};
const engine::Color kClear{0, 0, 0, 0};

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
        const float dx = x - 32, dy = y - 32, r = std::sqrt(dx * dx + dy * dy);
        if (r > 31) return kClear;
        // Lit from the top-left: a highlight and a darker rim.
        const float shade = 0.8f + 0.2f * engine::Mathf::Clamp01(1 - r / 31) - 0.15f * (r / 31) * (r / 31);
        engine::Color body(shade, shade, shade, 1);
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
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        const Sprite& s = sprites[i];
        table << "    {\"name\": \"" << s.name << "\", \"outer\": [" << s.x << ", " << s.y << ", " << s.w << ", " << s.h << "], \"inner\": ["
              << s.x + s.border << ", " << s.y + s.border << ", " << s.w - 2 * s.border << ", " << s.h - 2 * s.border << "]}"
              << (i + 1 < sprites.size() ? ",\n" : "\n");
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
