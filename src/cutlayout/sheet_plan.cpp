// The three-stage plan of one sheet (declared in sheet_plan.h).
#include "cutlayout/sheet_plan.h"

#include <algorithm>
#include <cmath>

namespace hozokko {

namespace {

// Sizes come from single-precision lengths on a 0.05-mm grid: anything
// closer than this is the same size.
constexpr double tolerance = 1e-3;

// A small weight on the height left above a piece in its stack, so that of
// two otherwise equal stacks the piece goes where it fills the strip's height.
constexpr double restWeight = 0.01;

} // namespace

// Strips run along along_ and pile up across across_. Example: a 2440 by 1220 sheet gives along
// 2440 and across 1220, or the reverse when strips run across the length.
SheetPlan::SheetPlan(double length, double width, bool stripsAlongLength, bool trimming)
    : along_(stripsAlongLength ? length : width), across_(stripsAlongLength ? width : length),
      stripsAlongLength_(stripsAlongLength), trimming_(trimming) {}

// Turning swaps the piece's length and width. The result is then mapped onto the strip axes.
void SheetPlan::extents(const GrownSize& size, bool turned, double& along, double& across) const {
    const double x = turned ? size.width : size.length;
    const double y = turned ? size.length : size.width;
    along = stripsAlongLength_ ? x : y;
    across = stripsAlongLength_ ? y : x;
}

// The waste an insertion leaves behind, in area: a strip grown in height
// costs that height over the sheet's whole length, a stack widened costs the
// widening over its height, a trimmed piece its offcut.
void SheetPlan::consider(const GrownSize& size, bool turned, Option& best) const {
    double along = 0;
    double across = 0;
    extents(size, turned, along, across);
    // A piece larger than the sheet in either direction, in this orientation, gets no option.
    if (along > along_ + tolerance || across > across_ + tolerance)
        return;
    // The depth left past the last strip, which any strip growth or new strip must come out of.
    const double freeDepth = across_ - used_;
    const auto offer = [&](Option::Kind kind, std::size_t strip, std::size_t stack, double cost) {
        // Only a strictly lower cost replaces the best. Ties keep the earlier option: unturned
        // before turned, earlier strips and stacks first.
        if (best.kind == Option::Kind::none || cost < best.cost)
            best = {kind, strip, stack, turned, cost};
    };
    for (std::size_t r = 0; r < strips_.size(); ++r) {
        const Strip& strip = strips_[r];
        for (std::size_t k = 0; k < strip.stacks.size(); ++k) {
            const Stack& stack = strip.stacks[k];
            // Without trimming, a piece joins only a stack of its own along extent.
            if (!trimming_ && std::fabs(along - stack.width) > tolerance)
                continue;
            const double width = std::max(stack.width, along);
            // Widening a stack lengthens its strip, which must still fit along the sheet.
            if (strip.length - stack.width + width > along_ + tolerance)
                continue;
            const double height = stack.height + across;
            const double stripHeight = std::max(strip.height, height);
            // A strip grown anywhere pushes the later strips on, so its growth is checked against
            // the free depth at the end.
            if (stripHeight - strip.height > freeDepth + tolerance)
                continue;
            // Example: along_ 2440, strip height 300, stack 400 wide and 200 high, piece 350 along
            // and 100 across. The height becomes 300, so the cost is 50·100 = 5000.
            offer(Option::Kind::onStack, r, k,
                  (stripHeight - strip.height) * along_ + (width - stack.width) * stack.height +
                      (width - along) * across + restWeight * (stripHeight - height) * width);
        }
        if (strip.length + along <= along_ + tolerance) {
            const double stripHeight = std::max(strip.height, across);
            if (stripHeight - strip.height <= freeDepth + tolerance)
                offer(Option::Kind::newStack, r, 0,
                      (stripHeight - strip.height) * along_ + 0.5 * (stripHeight - across) * along);
        }
    }
    if (across <= freeDepth + tolerance)
        offer(Option::Kind::newStrip, 0, 0, across * along_ - along * across);
}

// Repeats the arithmetic consider priced. used_ stays the sum of all strip heights.
void SheetPlan::apply(int32_t piece, const GrownSize& size, const Option& option) {
    Piece placed{piece, option.turned, 0, 0};
    extents(size, option.turned, placed.along, placed.across);
    switch (option.kind) {
    case Option::Kind::onStack: {
        Strip& strip = strips_[option.strip];
        Stack& stack = strip.stacks[option.stack];
        const double width = std::max(stack.width, placed.along);
        strip.length += width - stack.width;
        stack.width = width;
        stack.height += placed.across;
        stack.pieces.push_back(placed);
        const double height = std::max(strip.height, stack.height);
        used_ += height - strip.height;
        strip.height = height;
        break;
    }
    case Option::Kind::newStack: {
        Strip& strip = strips_[option.strip];
        strip.stacks.push_back({placed.along, placed.across, {placed}});
        ++stackCount_;
        strip.length += placed.along;
        const double height = std::max(strip.height, placed.across);
        used_ += height - strip.height;
        strip.height = height;
        break;
    }
    case Option::Kind::newStrip:
        strips_.push_back({placed.across, placed.along, {{placed.along, placed.across, {placed}}}});
        ++stackCount_;
        used_ += placed.across;
        break;
    case Option::Kind::none:
        // A none option leaves the plan and its counts unchanged.
        return;
    }
    // Counted with the grown size, so fill() includes the kerf.
    pieceArea_ += size.length * size.width;
    ++pieceCount_;
}

bool SheetPlan::insert(int32_t piece, const GrownSize& size, bool mayTurn) {
    // Quick reject: a piece larger than the sheet area not yet taken by pieces cannot fit.
    // Example: sheet area 1000, pieces 800, piece 300 gives false.
    if (size.length * size.width > along_ * across_ - pieceArea_ + tolerance)
        return false;
    Option best;
    // The unturned orientation is priced first, so it wins a tie.
    consider(size, false, best);
    if (mayTurn)
        consider(size, true, best);
    if (best.kind == Option::Kind::none)
        return false;
    apply(piece, size, best);
    return true;
}

int32_t SheetPlan::trimmedPieces() const {
    int32_t count = 0;
    for (const Strip& strip : strips_)
        for (const Stack& stack : strip.stacks)
            for (const Piece& piece : stack.pieces)
                if (piece.along < stack.width - tolerance)
                    ++count;
    return count;
}

std::vector<int32_t> SheetPlan::pieces() const {
    std::vector<int32_t> result;
    result.reserve(static_cast<std::size_t>(pieceCount_));
    for (const Strip& strip : strips_)
        for (const Stack& stack : strip.stacks)
            for (const Piece& piece : stack.pieces)
                result.push_back(piece.piece);
    return result;
}

// Strips are laid cumulatively across the sheet, stacks along each strip and pieces down each
// stack. The axes are swapped back to sheet x and y at the end.
std::vector<SheetPlacement> SheetPlan::placements() const {
    std::vector<SheetPlacement> result;
    result.reserve(static_cast<std::size_t>(pieceCount_));
    double across = 0;
    for (const Strip& strip : strips_) {
        double along = 0;
        for (const Stack& stack : strip.stacks) {
            double inStack = across;
            for (const Piece& piece : stack.pieces) {
                // When strips run across the length, the offset within a stack becomes x and the
                // offset along the strip becomes y.
                const double x = stripsAlongLength_ ? along : inStack;
                const double y = stripsAlongLength_ ? inStack : along;
                result.push_back({piece.piece, x, y, piece.turned});
                inStack += piece.across;
            }
            along += stack.width;
        }
        across += strip.height;
    }
    return result;
}

} // namespace hozokko
