#include "platform/sdl/FrameList.h"

#include <algorithm>

namespace {

constexpr long long SmallestHide = 32 * 32;
constexpr std::size_t MaxPieces = 12; // more pieces cost more draws than they save pixels
constexpr int MaxHiders = 16;         // the largest hiders of the rest of the frame
constexpr double WorthCutting = 0.9;  // a command keeps its whole reach when cuts leave this much

// Inserts `r` among the `limit` largest rectangles of `list` (largest first).
void KeepLargest(std::vector<PixelRect>& list, const PixelRect& r, std::size_t limit) {
    auto at = std::find_if(list.begin(), list.end(), [&](const PixelRect& o) { return o.Area() < r.Area(); });
    if (at == list.end() && list.size() >= limit)
        return;
    list.insert(at, r);
    if (list.size() > limit)
        list.pop_back();
}

// `reach` without the hiders, or reach whole when the cut is not worth its extra draws.
std::vector<PixelRect> Cut(const PixelRect& reach, const std::vector<PixelRect>& hiders) {
    std::vector<PixelRect> pieces{reach}, next;
    for (const PixelRect& hider : hiders) {
        next.clear();
        for (const PixelRect& piece : pieces) {
            PixelRect out[4];
            int n = piece.Minus(hider, out);
            next.insert(next.end(), out, out + n);
        }
        if (next.size() > MaxPieces)
            break;
        pieces.swap(next);
        if (pieces.empty())
            return pieces;
    }
    long long left = 0;
    for (const PixelRect& piece : pieces)
        left += piece.Area();
    if (pieces.size() > 1 && static_cast<double>(left) > WorthCutting * static_cast<double>(reach.Area()))
        return {reach};
    return pieces;
}

} // namespace

FrameList::Command& FrameList::Open(int first, int state, const PixelRect& reach) {
    Command c;
    c.first = first;
    c.state = state;
    c.reach = reach;
    commands.push_back(c);
    return commands.back();
}

void FrameList::AddHide(Command& command, const PixelRect& hidden) {
    PixelRect r = hidden.Intersect(command.reach);
    if (r.Area() < SmallestHide)
        return;
    int at = command.hideCount;
    if (at == MaxHides) {
        at = 0;
        for (int i = 1; i < MaxHides; ++i)
            if (command.hides[i].Area() < command.hides[at].Area())
                at = i;
        if (command.hides[at].Area() >= r.Area())
            return;
    } else {
        ++command.hideCount;
    }
    command.hides[at] = r;
}

std::vector<FrameList::Piece> FrameList::Visible(bool whole) const {
    std::vector<Piece> pieces;
    pieces.reserve(commands.size());
    std::vector<PixelRect> hiders;
    for (int i = static_cast<int>(commands.size()) - 1; i >= 0; --i) {
        const Command& c = commands[static_cast<std::size_t>(i)];
        if (c.count <= 0 || c.reach.Empty())
            continue;
        if (whole) {
            pieces.push_back({i, c.reach});
            continue;
        }
        for (const PixelRect& area : Cut(c.reach, hiders))
            pieces.push_back({i, area});
        for (int h = 0; h < c.hideCount; ++h)
            KeepLargest(hiders, c.hides[h], MaxHiders);
    }
    std::reverse(pieces.begin(), pieces.end());
    return pieces;
}
