// The object pool that the board takes piece instances from and returns them to.
#pragma once

namespace board {

class Piece;
struct PieceInfo;

// Implemented over the level screen's pools; tests use a fake. The pool owns the instances.
class IPiecePool {
public:
    virtual ~IPiecePool() = default;

    // Registers the template of info with preloadAmount instances made at once; a template
    // already registered is left as it is.
    virtual void CreatePrefabPool(const PieceInfo& info, int preloadAmount) = 0;
    // An instance of info's template, activated and sent its spawn notification (Piece::OnSpawned);
    // none when the template cannot be made.
    virtual Piece* Spawn(const PieceInfo& info) = 0;
    // Deactivates the instance and keeps it for reuse.
    virtual void Despawn(Piece& instance) = 0;
};

}  // namespace board
