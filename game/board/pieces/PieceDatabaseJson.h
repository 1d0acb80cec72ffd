// Reads the piece database from its JSON form (data/PieceDatabase.json).
#pragma once

#include "game/board/pieces/PieceDatabase.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace VantrelModules::JSON {
class JsonValue;
}

namespace board {

// Finds the loaded template piece of a resource path; none when it is not (yet) loaded.
using PieceTemplateResolver = std::function<const Piece*(const std::string& prefabPath)>;

struct PieceDatabaseLoad {
    // None when the document is not a database at all.
    std::shared_ptr<PieceDatabase> database;
    // What was wrong: the document, or each entry that was skipped.
    std::vector<std::string> problems;
};

// Shape: {"piecesFolder", "specialMatchIds": [..], "pieceTypeInfos": [{"typeName", "hasMultipleColors",
// "infoPerColor": [{"id": "NormalPiece:Red", "gamePrefab": "Pieces/NormalPiece_Red" or null}]}]}.
// An entry without a usable id, or whose id names another kind, is skipped and reported.
PieceDatabaseLoad PieceDatabaseFromJson(const VantrelModules::JSON::JsonValue& document,
                                        const PieceTemplateResolver& resolve);

// Decodes the text strictly (a broken document loads nothing) and converts it as above.
PieceDatabaseLoad PieceDatabaseFromJsonText(std::string_view text, const PieceTemplateResolver& resolve);

}  // namespace board
