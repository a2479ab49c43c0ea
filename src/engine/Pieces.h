#pragma once

#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

// The named pieces a component looks up in its own object's tree: children found by path, and
// components on them. A piece the component cannot do without and does not find is a fault of
// the template the object came from, so it is logged, once per template and piece, naming both.
enum class Piece { Required, Optional };

Transform* FindPiece(const Component& owner, std::string_view path, Piece need = Piece::Required);

// The component of type T on the piece at `path` (the owner's own object for an empty path).
// A missing object or a missing component is a miss alike.
template <class T>
T* FindPieceComponent(const Component& owner, std::string_view path, Piece need = Piece::Required);

// Logs the miss of a piece found some other way (once per template and piece, as above).
void ReportMissingPiece(const Component& owner, std::string_view piece);

// The text of the warning a miss logs starts with this.
inline constexpr std::string_view kMissingPieceWarning = "Missing piece";

// Forgets which misses were logged, so each is logged again (for a census that counts them).
void ForgetMissingPieces();

template <class T>
T* FindPieceComponent(const Component& owner, std::string_view path, Piece need) {
    Transform* at = path.empty() ? &owner.gameObject()->transform() : FindPiece(owner, path, need);
    if (at == nullptr) return nullptr;
    T* found = at->gameObject()->template GetComponent<T>();
    if (found == nullptr && need == Piece::Required)
        ReportMissingPiece(
            owner, std::string(path.empty() ? "its own object" : path) + ", with the component it reads");
    return found;
}
