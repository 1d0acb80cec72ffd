// Conversion of the piece database's JSON tree into the database.
#include "game/board/pieces/PieceDatabaseJson.h"

#include "runtime/json/JsonValue.h"
#include "runtime/json/MiniJSON.h"

namespace board {

using VantrelModules::JSON::JsonValue;

// Turns the JSON tree into a database kind by kind, collecting problems instead of stopping at the
// first. Only a root that is not an object ends the load without a database; a missing kinds list
// or a bad entry is reported and the rest is kept. The text variant decodes first and then takes
// the same path.
PieceDatabaseLoad PieceDatabaseFromJson(const JsonValue& document, const PieceTemplateResolver& resolve) {
    PieceDatabaseLoad load;
    const auto root = document.tryHashtable();
    if (!root) {
        load.problems.push_back("The piece database is not a JSON object");
        return load;
    }
    auto database = std::make_shared<PieceDatabase>();
    database->piecesFolder = root->getString("piecesFolder", "Assets/");
    if (const auto tokens = root->getArrayList("specialMatchIds"))
        for (const JsonValue& token : *tokens)
            if (const std::string* text = token.tryString()) database->specialMatchIds.push_back(*text);

    const auto kinds = root->getArrayList("pieceTypeInfos");
    if (!kinds) load.problems.push_back("The piece database has no \"pieceTypeInfos\" list");
    for (const JsonValue& kindValue : kinds ? *kinds : VantrelModules::JSON::ArrayList{}) {
        const auto kind = kindValue.tryHashtable();
        const std::string typeName = kind ? kind->getString("typeName") : std::string();
        if (typeName.empty()) {
            load.problems.push_back("Skipped a piece kind without \"typeName\"");
            continue;
        }
        PieceTypeInfo type{typeName, kind->getBool("hasMultipleColors"), {}};
        const auto entries = kind->getArrayList("infoPerColor");
        for (const JsonValue& entryValue : entries ? *entries : VantrelModules::JSON::ArrayList{}) {
            const auto entry = entryValue.tryHashtable();
            // Stays null when the entry is not an object, has no "id", or has one that is not a
            // string; all three end up as the empty id below.
            const std::string* idText = entry ? entry->find("id") ? entry->find("id")->tryString() : nullptr : nullptr;
            const PieceId id = idText ? PieceId::FromString(*idText) : PieceId::Empty;
            // An id "NormalPiece:Red" listed under "FirePiece" is refused here, so an entry's id
            // always agrees with the kind that holds it.
            if (id.IsEmpty() || id.TypeName() != typeName) {
                load.problems.push_back("Skipped an entry of " + typeName + " with id \"" + (idText ? *idText : "") + "\"");
                continue;
            }
            PieceInfo info{id, entry->getString("gamePrefab"), nullptr};
            // Calling an empty std::function would throw, hence the check. A path that does not
            // resolve keeps its entry with a null gamePrefab and adds no problem.
            if (!info.prefab.empty() && resolve) info.gamePrefab = resolve(info.prefab);
            type.infoPerColor.push_back(std::move(info));
        }
        // The kind is stored even when all its entries were skipped, so infoPerColor can be empty.
        database->pieceTypeInfos.push_back(std::move(type));
    }
    load.database = std::move(database);
    return load;
}

PieceDatabaseLoad PieceDatabaseFromJsonText(std::string_view text, const PieceTemplateResolver& resolve) {
    using VantrelModules::JSON::MiniJSON;
    const std::optional<JsonValue> document = MiniJSON::jsonDecodeStrict(MiniJSON::skipByteOrderMark(text));
    if (!document) {
        PieceDatabaseLoad load;
        load.problems.push_back("The piece database is not well-formed JSON");
        return load;
    }
    return PieceDatabaseFromJson(*document, resolve);
}

}  // namespace board
