// Text form, parsing, hashing and the colour constants of piece ids.
#include "game/board/pieces/PieceId.h"

namespace board {

PieceId PieceId::FromString(std::string_view text) {
    if (text.empty()) return Empty;
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) return PieceId(std::string(text), board::MatchFlag::NotMatchable);
    const std::string_view rest = text.substr(colon + 1);
    const std::string_view colour = rest.substr(0, rest.find(':'));
    return PieceId(std::string(text.substr(0, colon)), board::MatchFlag(std::string(colour)));
}

std::string PieceId::ToString() const {
    if (IsEmpty()) return std::string();
    if (matchFlag.IsEmpty()) return *typeName;
    return *typeName + ":" + matchFlag.ToString();
}

std::size_t PieceId::Hash() const {
    // A missing kind hashes as 0 rather than failing, so Empty can be a map key.
    const std::size_t kind = typeName ? std::hash<std::string>{}(*typeName) : 0;
    if (matchFlag.IsMissing()) return kind;
    return kind ^ matchFlag.Hash();
}

}  // namespace board
