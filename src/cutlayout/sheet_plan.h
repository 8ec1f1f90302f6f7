// The plan of one sheet that a panel saw cuts in three stages: strips right
// across the sheet, stacks cut from each strip, pieces cut from each stack
// (a piece shorter than its stack is trimmed with one more cut). Sizes are
// grown by the kerf, so that pieces and strips simply add up.
#pragma once

#include <cstdint>
#include <vector>

namespace hozokko {

// A piece's extent along the sheet's length (x) and across it (y) as it lies
// unturned, each grown by the kerf.
struct GrownSize {
    double length = 0;
    double width = 0;
};

// A piece as the search lays it: top-left corner on its sheet and whether it
// is turned by 90 degrees.
struct SheetPlacement {
    int32_t piece = 0;
    double x = 0;
    double y = 0;
    bool turned = false;

    bool operator==(const SheetPlacement&) const = default;
};

class SheetPlan {
public:
    // `length` and `width` of the sheet grown by the kerf. The strips run
    // along the sheet's length or across it. Without `trimming` every piece
    // of a stack is as long as the stack.
    SheetPlan(double length, double width, bool stripsAlongLength, bool trimming);

    // Lays the piece where it leaves the least waste, turned when allowed and
    // better; false (plan unchanged) when it fits nowhere.
    bool insert(int32_t piece, const GrownSize& size, bool mayTurn);

    bool stripsAlongLength() const { return stripsAlongLength_; }
    int32_t pieceCount() const { return pieceCount_; }
    // What trying one more piece costs: the stacks it is tried on.
    int32_t stackCount() const { return stackCount_; }
    double pieceArea() const { return pieceArea_; }
    double fill() const { return pieceArea_ / (along_ * across_); }
    // The offcut beyond the last strip, whole: its area.
    double leftoverArea() const { return (across_ - used_) * along_; }
    // Pieces shorter than their stack, which take a trimming cut.
    int32_t trimmedPieces() const;

    std::vector<int32_t> pieces() const;
    // Strips from the sheet's top (or left) edge, stacks from the start of
    // each strip, pieces from the start of each stack.
    std::vector<SheetPlacement> placements() const;

private:
    struct Piece {
        int32_t piece = 0;
        bool turned = false;
        double along = 0;
        double across = 0;
    };
    struct Stack {
        double width = 0;
        double height = 0;
        std::vector<Piece> pieces;
    };
    struct Strip {
        double height = 0;
        double length = 0;
        std::vector<Stack> stacks;
    };
    struct Option {
        enum class Kind { none, onStack, newStack, newStrip };
        Kind kind = Kind::none;
        std::size_t strip = 0;
        std::size_t stack = 0;
        bool turned = false;
        double cost = 0;
    };

    void consider(const GrownSize& size, bool turned, Option& best) const;
    void apply(int32_t piece, const GrownSize& size, const Option& option);
    void extents(const GrownSize& size, bool turned, double& along, double& across) const;

    double along_;
    double across_;
    bool stripsAlongLength_;
    bool trimming_;
    double used_ = 0;
    double pieceArea_ = 0;
    int32_t pieceCount_ = 0;
    int32_t stackCount_ = 0;
    std::vector<Strip> strips_;
};

} // namespace hozokko
