#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Fields.h"

struct Progress;

// The saved form of a door's cake: one 64-bit mask per section (bit k set while dot k is still
// there, −1 for a section never carved) and one 32-bit code per buried asset. The save is a
// file the player can edit and a text the cloud hands back, so nothing read from it is trusted
// until it has been checked here.
namespace CakeGrid {

using Grid = Array<Array<int64_t>>;

// Bits 0 to 55: a whole section.
constexpr int64_t kWholeSection = (int64_t{1} << 56) - 1;
constexpr int64_t kNeverCarved = -1;
constexpr int kDotsPerSection = 56;

// Asset codes: kind × 100000000 + X × 10000 + Y.
constexpr int kKindCount = 3;
constexpr int kMaxX = 9999;  // X has four digits: a larger one would spill into the kind
constexpr int kMinY = 100;
constexpr int kMaxY = 3800;

struct AssetCode {
    int kind = 0;
    int x = 0;
    int y = 0;
};

// The code of an asset at that place. Worked out in 64 bits and clamped field by field, so a
// far or huge x can neither overflow nor bleed into the kind.
int32_t EncodeAsset(int kind, double x, double y);
// The asset a code stands for, or none for a code no placement can make (a kind we have no
// template for, a field out of its range).
std::optional<AssetCode> DecodeAsset(int64_t code);

// The share of a section's dots still there: 1 for a never-carved section, else set bits / 56.
float Percent(int64_t mask);
// Whether a mask can come from the game: −1 or bits 0 to 55 only.
bool IsValidMask(int64_t mask);

// Brings a grid to `rows` rows when its row count or its first row's length is off: rows that
// fit stay, missing rows are added, each short row is padded with −1 up to `columns`. Returns
// whether anything changed. Rows after the first are otherwise left as they are, so a grid whose
// later rows are too short still fails its check.
bool RepairGrid(Grid& grid, int rows, int columns);

// Why the saved state of a door step cannot be used, or an empty text when it can: every row
// long enough for the cake's columns, every mask one the game makes, every code one it places.
std::string CheckSavedDoor(const Grid& grid, const std::vector<int>& codes, int rows, int columns);

}  // namespace CakeGrid
