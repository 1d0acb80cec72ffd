// The asset that maps a piece id to its object template, kind by kind, with the colour tokens of level data.
#pragma once

#include "game/board/pieces/PieceId.h"

#include <string>
#include <vector>

namespace board {

class Piece;

struct PieceInfo {
    PieceId id;
    // Resource path of the object template; empty for a colour token.
    std::string prefab;
    // The template's piece component once loaded; none for a colour token. Not owned.
    const Piece* gamePrefab = nullptr;
};

struct PieceTypeInfo {
    std::string typeName;
    bool hasMultipleColors = false;
    // Templates first, then the colour tokens.
    std::vector<PieceInfo> infoPerColor;

    // Any entry, template or token, of that colour.
    bool IsColorValid(const MatchFlag& flag) const;
    // The first entry's template decides; false when it has none.
    bool IsRotatable() const;
    bool IsAttachment() const;
};

// Read-only at run time; loaded once per run. Returned pointers stay valid as long as the
// database lives and is not rebuilt.
class PieceDatabase {
public:
    // Loaded from the built-in resource "PieceDatabase".
    static constexpr const char* ResourcePath = "PieceDatabase";

    std::vector<PieceTypeInfo> pieceTypeInfos;
    std::string piecesFolder = "Assets/";
    std::vector<std::string> specialMatchIds;

    // The first entry of that kind and colour, or none; a token entry comes back without template.
    const PieceInfo* GetPiece(std::string_view typeName, const MatchFlag& matchFlag) const;
    const PieceInfo* GetPiece(const PieceId& id) const;
    template <typename T>
    const PieceInfo* GetPiece(const MatchFlag& matchFlag) const { return GetPiece(T::ClassName, matchFlag); }
    const PieceTypeInfo* GetPieceType(std::string_view typeName) const;

    const std::vector<PieceTypeInfo>& AllPieceTypes() const { return pieceTypeInfos; }
    // Kinds in list order, each kind's entries in order.
    std::vector<const PieceInfo*> AllPieces() const;

    // The authors' tooling: rebuilds the kinds from template pieces, then adds the tokens to
    // every coloured kind.
    void RebuildFromAssets(const std::vector<const Piece*>& assets);

    bool MatchFlagIsTokenOnly(const MatchFlag& flag) const;
    // True unless the entry's colour is a token.
    bool RequirePrefab(const PieceInfo& info) const { return !MatchFlagIsTokenOnly(info.id.matchFlag); }
};

}  // namespace board
