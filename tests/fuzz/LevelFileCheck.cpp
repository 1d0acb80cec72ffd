// Level files under arbitrary bytes: the reader, the level check and the writer.
#include "tests/fuzz/FuzzChecks.h"

#include "engine/scene/Engine.h"
#include "game/board/pieces/PieceClasses.h"
#include "game/board/pieces/PieceDatabaseJson.h"
#include "game/board/setup/LevelCheck.h"
#include "game/levels/assets/LevelAssetJson.h"
#include "runtime/json/MiniJSON.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fuzz {
namespace {

using VantrelModules::JSON::MiniJSON;

constexpr std::string_view kSource = "fuzzed";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The shipped piece database with its templates, made once: the templates live in this engine.
struct ShippedPieces {
    ShippedPieces() {
        engine.application().dataPath = BUBBLES_DATA_DIR;
        board::RegisterPieceClasses(engine.registry());
        std::ifstream file(std::string(BUBBLES_DATA_DIR) + "/PieceDatabase.json", std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        database = board::PieceDatabaseFromJsonText(text.str(), board::ResolvePieceTemplate).database;
        if (!database) throw std::runtime_error("the shipped piece database does not load");
    }
    engine::Engine engine;
    std::shared_ptr<board::PieceDatabase> database;
};

const board::PieceDatabase& Pieces() {
    static ShippedPieces pieces;
    return *pieces.database;
}

std::string Written(const levels::LevelAssetBase& asset) { return MiniJSON::jsonEncode(levels::LevelAssetToJson(asset)); }

// The outcome of one load, in a form two loads can be compared by. Refusals are not compared by
// their text: the place they name depends on where the reading started.
std::string Outcome(const levels::LevelAssetLoad& load) { return load ? "the level " + Written(*load.asset) : "a refusal"; }

// A file with a leading byte-order mark goes through the file loader, as the game reads levels.
Finding CheckByteOrderMark(std::string_view input) {
    if (!input.starts_with(kByteOrderMark)) return std::nullopt;
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("bubbles-fuzz-level-" + std::to_string(::getpid()) + ".json")).string();
    {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(input.data(), static_cast<std::streamsize>(input.size()));
    }
    const levels::LevelAssetLoad withMark = levels::LoadLevelAssetFile(path);
    std::filesystem::remove(path);
    // Only the first mark is skipped: a second is U+FEFF at the start of the text, not JSON.
    const std::string_view rest = input.substr(kByteOrderMark.size());
    if (rest.starts_with(kByteOrderMark)) {
        if (withMark) return "a second byte-order mark was skipped too: " + Printable(Outcome(withMark));
        return std::nullopt;
    }
    const levels::LevelAssetLoad without = levels::LevelAssetFromJsonText(rest, path);
    if (Outcome(withMark) != Outcome(without))
        return "a leading byte-order mark changes the load: " + Printable(Outcome(withMark)) + " (" +
               Printable(withMark.error) + ") instead of " + Printable(Outcome(without));
    return std::nullopt;
}

}  // namespace

Finding CheckLevel(std::string_view input) {
    if (Finding f = CheckByteOrderMark(input)) return f;

    const levels::LevelAssetLoad load = levels::LevelAssetFromJsonText(input, kSource);
    if (!load) {
        if (!load.error.starts_with(std::string(kSource) + ": "))
            return "a refusal does not name its source: " + Printable(load.error);
        return std::nullopt;
    }
    if (!load.error.empty()) return "a level that loads carries an error: " + Printable(load.error);

    const std::vector<std::string> problems = board::LevelCheck::Check(*load.asset, Pieces());

    const std::string written = Written(*load.asset);
    const levels::LevelAssetLoad reload = levels::LevelAssetFromJsonText(written, "written");
    if (!reload) return "the written level is refused: " + Printable(reload.error);
    const std::string rewritten = Written(*reload.asset);
    if (rewritten != written) return "the level reloads differently: " + Printable(written) + " became " + Printable(rewritten);
    const std::vector<std::string> problemsAfter = board::LevelCheck::Check(*reload.asset, Pieces());
    if (problemsAfter != problems) {
        std::size_t i = 0;
        while (i < problems.size() && i < problemsAfter.size() && problems[i] == problemsAfter[i]) ++i;
        return "the level check finds other problems in the written level: " +
               (i < problems.size() ? Printable(problems[i]) : std::string("nothing")) + " became " +
               (i < problemsAfter.size() ? Printable(problemsAfter[i]) : std::string("nothing"));
    }
    return std::nullopt;
}

}  // namespace fuzz
