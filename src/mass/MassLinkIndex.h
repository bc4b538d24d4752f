#pragma once
#include "objects/Vec2.h"
#include <cstdint>
#include <vector>

class CompTransform;

// Finds, among a frame's click boxes, those that may hold one of their eight sample points
// within some squared distance of a point: a grid over the boxes' sample points, so that a box
// is tested only against the boxes around it. It answers with a superset of the boxes the exact
// test accepts, so the exact test keeps deciding; the boxes must not move while it is used.
class MassLinkIndex {
public:
    // `transforms`: the boxes, null for one without a transform; `reach2`: the squared distances
    // the boxes will ask about (they size the grid's cells).
    void Build(const std::vector<const CompTransform*>& transforms, const std::vector<float>& reach2);
    // The boxes other than `self`, in ascending order, that may hold a sample point at a squared
    // distance of at most r2 from `centre`.
    void Near(std::size_t self, Vec2 centre, float r2, std::vector<uint32_t>& out);

    // A box spanning more cells than this, or a question that would visit more, is looked at
    // directly instead.
    static constexpr int MaxCellsPerBox = 16;
    static constexpr int MaxCellsPerQuestion = 64;

private:
    struct Box {
        bool present = false;
        double minX = 0, maxX = 0, minY = 0, maxY = 0;
    };
    struct CellEntry {
        uint64_t cell;
        uint32_t box;
        bool operator<(const CellEntry& o) const { return cell < o.cell || (cell == o.cell && box < o.box); }
    };
    bool CellRange(double lo, double hi, int64_t& first, int64_t& last) const;
    static uint64_t Key(int64_t x, int64_t y);
    void Everyone(std::size_t self, std::vector<uint32_t>& out) const;

    std::vector<Box> boxes;
    std::vector<CellEntry> entries; // sorted by cell
    std::vector<uint32_t> loose;    // present boxes kept out of the grid (too large, not finite)
    double cellSize = 1;
};
