/*
 * Packs asset placements into codes and back, and checks or repairs the saved dot masks of a cake.
 * Encoding forces its input into range, whereas decoding rejects what is out of range.
 * CheckSavedDoor combines the mask and code checks and reports the first problem it meets.
 */
#include "entities/CakeGrid.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace CakeGrid {

int32_t EncodeAsset(int kind, double x, double y) {
    const int64_t k = std::clamp<int64_t>(kind, 0, kKindCount - 1);
    // Tested for finiteness first because clamp lets NaN through and casting NaN to an integer is
    // undefined. An infinite x therefore becomes 0, not `kMaxX`.
    const double cx = std::isfinite(x) ? std::clamp(x, 0.0, static_cast<double>(kMaxX)) : 0.0;
    const double cy = std::isfinite(y) ? std::clamp(y, static_cast<double>(kMinY), static_cast<double>(kMaxY))
                                       : static_cast<double>(kMinY);
    // Kind 1 at (1234.7, 560.9) gives 112340560, the fractions being cut off. The largest code,
    // 299993800, fits in 32 bits.
    const int64_t code = k * 100000000 + static_cast<int64_t>(cx) * 10000 + static_cast<int64_t>(cy);
    return static_cast<int32_t>(code);
}

std::optional<AssetCode> DecodeAsset(int64_t code) {
    if (code < 0) return std::nullopt;
    AssetCode asset;
    const int64_t kind = code / 100000000;
    if (kind >= kKindCount) return std::nullopt;
    asset.kind = static_cast<int>(kind);
    // The remainder keeps x within 0 to 9999, so only kind and y need a check: 112340050 is
    // refused for its y of 50.
    asset.x = static_cast<int>((code % 100000000) / 10000);
    asset.y = static_cast<int>(code % 10000);
    if (asset.y < kMinY || asset.y > kMaxY) return std::nullopt;
    return asset;
}

float Percent(int64_t mask) {
    if (mask == kNeverCarved) return 1.0f;
    // Half a section, 28 dots, gives 0.5; bits above 55 are masked off before counting.
    return static_cast<float>(std::popcount(static_cast<uint64_t>(mask & kWholeSection))) /
           static_cast<float>(kDotsPerSection);
}

bool IsValidMask(int64_t mask) {
    return mask == kNeverCarved || (mask & ~kWholeSection) == 0;
}

bool RepairGrid(Grid& grid, int rows, int columns) {
    const auto wantRows = static_cast<size_t>(std::max(rows, 0));
    const auto wantColumns = static_cast<size_t>(std::max(columns, 0));
    if (grid.size() == wantRows && (grid.empty() || grid[0].size() == wantColumns)) return false;
    // Surplus rows are cut from the end; added ones are filled by the loop below, and rows longer
    // than `columns` keep their length.
    grid.resize(wantRows);
    for (Array<int64_t>& row : grid) {
        if (row.size() < wantColumns) row.resize(wantColumns, kNeverCarved);
    }
    return true;
}

std::string CheckSavedDoor(const Grid& grid, const std::vector<int>& codes, int rows, int columns) {
    if (grid.size() != static_cast<size_t>(std::max(rows, 0))) return "the grid has the wrong number of rows";
    for (size_t y = 0; y < grid.size(); ++y) {
        if (grid[y].size() < static_cast<size_t>(std::max(columns, 0)))
            return "row " + std::to_string(y) + " is too short";
        // Covers the whole row, including masks beyond `columns`.
        for (int64_t mask : grid[y]) {
            if (!IsValidMask(mask)) return "row " + std::to_string(y) + " holds a mask no cake makes";
        }
    }
    for (int code : codes) {
        if (!DecodeAsset(code)) return "asset code " + std::to_string(code) + " names no asset";
    }
    return {};
}

}  // namespace CakeGrid
