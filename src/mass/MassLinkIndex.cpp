/*
 * Narrows down the pairs of click boxes that need an exact distance test. Build bounds each box by
 * its sample points, picks a cell size and lists the cells each box covers in one sorted vector;
 * boxes that do not suit the grid go to `loose`. Near gathers the boxes from the cells around a
 * point, adds the loose ones and sorts the result. A question the grid cannot answer returns all
 * present boxes but the asker, which costs time but misses no match.
 */
#include "mass/MassLinkIndex.h"

#include "objects/CompTransform.h"
#include "objects/Rectangle.h"

#include <algorithm>
#include <cmath>

namespace {

// Cell coordinates stay far inside the key's 32 bits.
constexpr double MaxCellCoordinate = 1e9;

bool Finite(double v) {
    return std::isfinite(v);
}

} // namespace

// x fills the high half and y the low half; the casts wrap negatives, so Key(-1, 2) is
// 0xFFFFFFFF00000002. CellRange keeps coordinates within 1e9, below 2^31, so two cells cannot
// share a key.
uint64_t MassLinkIndex::Key(int64_t x, int64_t y) {
    return static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32 | static_cast<uint32_t>(y);
}

// The cells a range of coordinates covers; false when it is not finite or too far out.
bool MassLinkIndex::CellRange(double lo, double hi, int64_t& first, int64_t& last) const {
    // floor rather than a plain cast keeps negative cells apart from cell 0: with cells of 50, the
    // range -10 to 120 covers cells -1 to 2.
    double a = std::floor(lo / cellSize), b = std::floor(hi / cellSize);
    if (!Finite(a) || !Finite(b) || std::fabs(a) > MaxCellCoordinate || std::fabs(b) > MaxCellCoordinate)
        return false;
    first = static_cast<int64_t>(a);
    last = static_cast<int64_t>(b);
    return true;
}

void MassLinkIndex::Build(const std::vector<const CompTransform*>& transforms,
                          const std::vector<float>& reach2) {
    boxes.assign(transforms.size(), Box{});
    std::vector<double> sizes;
    for (std::size_t k = 0; k < transforms.size(); ++k) {
        const CompTransform* t = transforms[k];
        if (!t)
            continue;
        // The same sample points the exact test computes.
        Vec2 samples[8];
        Rectangle(t->scale.x, t->scale.y, 0, t->position).SamplePoints(samples);
        Box& box = boxes[k];
        box = {true, samples[0].x, samples[0].x, samples[0].y, samples[0].y};
        for (const Vec2& p : samples) {
            box.minX = std::min<double>(box.minX, p.x), box.maxX = std::max<double>(box.maxX, p.x);
            box.minY = std::min<double>(box.minY, p.y), box.maxY = std::max<double>(box.maxY, p.y);
        }
        double size = std::max(box.maxX - box.minX, box.maxY - box.minY);
        if (Finite(size))
            sizes.push_back(size);
    }
    for (float r2 : reach2)
        if (Finite(r2) && r2 >= 0)
            sizes.push_back(2 * std::sqrt(static_cast<double>(r2)));
    cellSize = 1;
    if (!sizes.empty()) {
        // The upper median keeps a few huge boxes from setting the cell size: 60, 80, 100 and 5000
        // give 100.
        std::nth_element(sizes.begin(), sizes.begin() + sizes.size() / 2, sizes.end());
        if (sizes[sizes.size() / 2] > cellSize)
            cellSize = sizes[sizes.size() / 2];
    }
    entries.clear();
    loose.clear();
    for (std::size_t k = 0; k < boxes.size(); ++k) {
        const Box& box = boxes[k];
        if (!box.present)
            continue;
        int64_t x0, x1, y0, y1;
        // The product fits in 64 bits, as each side is at most 2e9 + 1 cells.
        if (!CellRange(box.minX, box.maxX, x0, x1) || !CellRange(box.minY, box.maxY, y0, y1) ||
            (x1 - x0 + 1) * (y1 - y0 + 1) > MaxCellsPerBox) {
            loose.push_back(static_cast<uint32_t>(k));
            continue;
        }
        for (int64_t x = x0; x <= x1; ++x)
            for (int64_t y = y0; y <= y1; ++y)
                entries.push_back({Key(x, y), static_cast<uint32_t>(k)});
    }
    std::sort(entries.begin(), entries.end());
}

void MassLinkIndex::Everyone(std::size_t self, std::vector<uint32_t>& out) const {
    for (std::size_t k = 0; k < boxes.size(); ++k)
        if (k != self && boxes[k].present)
            out.push_back(static_cast<uint32_t>(k));
}

// A sample point p passes the exact test when dx² + dy² <= r2 in float arithmetic; then |dx|
// and |dy| are at most sqrt(r2) but for rounding, which the small widening of the reach covers.
void MassLinkIndex::Near(std::size_t self, Vec2 centre, float r2, std::vector<uint32_t>& out) {
    out.clear();
    if (!(r2 >= 0))
        return; // a NaN reach accepts nothing
    const double reach = std::sqrt(static_cast<double>(r2)) * (1 + 1e-5) + 1e-20;
    const double cx = centre.x, cy = centre.y;
    int64_t x0, x1, y0, y1;
    if (!Finite(r2) || !CellRange(cx - reach, cx + reach, x0, x1) ||
        !CellRange(cy - reach, cy + reach, y0, y1) || (x1 - x0 + 1) * (y1 - y0 + 1) > MaxCellsPerQuestion) {
        Everyone(self, out);
        return;
    }
    for (int64_t x = x0; x <= x1; ++x)
        for (int64_t y = y0; y <= y1; ++y) {
            // Box 0 sorts first within a cell, so this finds the cell's first entry.
            auto it = std::lower_bound(entries.begin(), entries.end(), CellEntry{Key(x, y), 0});
            for (; it != entries.end() && it->cell == Key(x, y); ++it) {
                const Box& box = boxes[it->box];
                if (box.minX <= cx + reach && box.maxX >= cx - reach && box.minY <= cy + reach &&
                    box.maxY >= cy - reach)
                    out.push_back(it->box);
            }
        }
    // Loose boxes skip the bounds check, since their bounds may be NaN.
    out.insert(out.end(), loose.begin(), loose.end());
    // A box spanning several cells was added once for each; sorting brings the copies together for
    // unique and gives the ascending order.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    out.erase(std::remove(out.begin(), out.end(), static_cast<uint32_t>(self)), out.end());
}
