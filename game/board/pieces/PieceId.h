// Names a piece kind (its class name) and its colour, e.g. "NormalPiece:Red" or "FirePiece".
#pragma once

#include "game/board/pieces/MatchFlag.h"

#include <optional>
#include <string>
#include <string_view>

namespace board {

class PieceId {
public:
    // Empty: kind and colour both missing.
    PieceId() = default;
    PieceId(std::optional<std::string> pieceTypeName, board::MatchFlag matchFlag)
        : typeName(std::move(pieceTypeName)), matchFlag(std::move(matchFlag)) {}

    static const PieceId Empty;

    // T names its class through a static ClassName (see Piece.h).
    template <typename T>
    static PieceId Create(board::MatchFlag flag) { return PieceId(std::string(T::ClassName), std::move(flag)); }

    // "" or missing gives Empty; the text splits at every colon into kind and colour, extra parts dropped.
    static PieceId FromString(std::string_view text);

    bool IsEmpty() const { return !typeName || typeName->empty(); }
    std::string TypeName() const { return typeName.value_or(std::string()); }
    // The same, read in place.
    std::string_view TypeNameView() const { return typeName ? std::string_view(*typeName) : std::string_view(); }
    const board::MatchFlag& MatchFlag() const { return matchFlag; }

    // Kind, then ":" and the colour when the colour is not empty; "" for an empty kind.
    std::string ToString() const;

    friend bool operator==(const PieceId& a, const PieceId& b) {
        return a.typeName == b.typeName && a.matchFlag == b.matchFlag;
    }

    std::size_t Hash() const;

    // Becomes PieceId(std::string(kind), flag), reusing the kind's storage.
    void Assign(std::string_view kind, board::MatchFlag flag) {
        if (typeName) typeName->assign(kind);
        else typeName.emplace(kind);
        matchFlag = std::move(flag);
    }

    std::optional<std::string> typeName;
    board::MatchFlag matchFlag;
};

inline const PieceId PieceId::Empty{};

}  // namespace board

template <>
struct std::hash<board::PieceId> {
    std::size_t operator()(const board::PieceId& id) const noexcept { return id.Hash(); }
};
