// Lookups and the rebuild of the piece database.
#include "game/board/pieces/PieceDatabase.h"

#include "game/board/pieces/Piece.h"

#include <algorithm>

namespace board {

// Answers lookups by kind and colour with linear searches over the nested lists, and rebuilds
// those lists from template pieces. The lookups hand out pointers into the vectors, so a rebuild,
// or any other change to the lists, leaves earlier results dangling.
bool PieceTypeInfo::IsColorValid(const MatchFlag& flag) const {
    return std::any_of(infoPerColor.begin(), infoPerColor.end(),
                       [&](const PieceInfo& info) { return info.id.matchFlag == flag; });
}

// Templates stand before tokens, so the front entry has no template only when the kind has none or
// its template did not load.
bool PieceTypeInfo::IsRotatable() const {
    return !infoPerColor.empty() && infoPerColor.front().gamePrefab && infoPerColor.front().gamePrefab->IsRotatable();
}

bool PieceTypeInfo::IsAttachment() const {
    return !infoPerColor.empty() && infoPerColor.front().gamePrefab && infoPerColor.front().gamePrefab->IsAttachment();
}

const PieceInfo* PieceDatabase::GetPiece(std::string_view typeName, const MatchFlag& matchFlag) const {
    for (const PieceTypeInfo& type : pieceTypeInfos) {
        // The search goes on past a kind that lacks the colour, so a second list entry with the
        // same kind name is still tried; GetPieceType stops at the first.
        if (type.typeName != typeName) continue;
        for (const PieceInfo& info : type.infoPerColor)
            if (info.id.matchFlag == matchFlag) return &info;
    }
    return nullptr;
}

const PieceInfo* PieceDatabase::GetPiece(const PieceId& id) const {
    // A missing kind names no entry (every stored kind has a name).
    if (!id.typeName) return nullptr;
    return GetPiece(*id.typeName, id.matchFlag);
}

const PieceTypeInfo* PieceDatabase::GetPieceType(std::string_view typeName) const {
    for (const PieceTypeInfo& type : pieceTypeInfos)
        if (type.typeName == typeName) return &type;
    return nullptr;
}

std::vector<const PieceInfo*> PieceDatabase::AllPieces() const {
    std::vector<const PieceInfo*> all;
    for (const PieceTypeInfo& type : pieceTypeInfos)
        for (const PieceInfo& info : type.infoPerColor) all.push_back(&info);
    return all;
}

void PieceDatabase::RebuildFromAssets(const std::vector<const Piece*>& assets) {
    pieceTypeInfos.clear();
    for (const Piece* asset : assets) {
        // Empty slots in the asset list are skipped and leave no entry.
        if (!asset) continue;
        const std::string kind(asset->TypeName());
        auto type = std::find_if(pieceTypeInfos.begin(), pieceTypeInfos.end(),
                                 [&](const PieceTypeInfo& t) { return t.typeName == kind; });
        if (type == pieceTypeInfos.end()) {
            pieceTypeInfos.push_back(PieceTypeInfo{kind, false, {}});
            // push_back may have moved the storage, so the iterator is taken afresh.
            type = std::prev(pieceTypeInfos.end());
        }
        const MatchFlag colour = asset->MatchFlag();
        // The last template of a kind decides, as the tooling always did.
        type->hasMultipleColors = !colour.IsEmpty();
        type->infoPerColor.push_back(PieceInfo{PieceId(kind, colour), std::string(), asset});
    }
    // Tokens go in only after all templates are placed, which keeps them last. Red and Blue
    // templates with one token give three entries: Red, Blue, token.
    for (PieceTypeInfo& type : pieceTypeInfos) {
        if (!type.hasMultipleColors) continue;
        for (const std::string& token : specialMatchIds)
            type.infoPerColor.push_back(PieceInfo{PieceId(type.typeName, MatchFlag(token)), std::string(), nullptr});
    }
}

bool PieceDatabase::MatchFlagIsTokenOnly(const MatchFlag& flag) const {
    // A missing flag holds no text to compare, so it has to leave before the dereference below.
    if (flag.IsMissing()) return false;
    return std::find(specialMatchIds.begin(), specialMatchIds.end(), *flag.Value()) != specialMatchIds.end();
}

}  // namespace board
