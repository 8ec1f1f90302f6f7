// The sample works we ship: furniture a beginner builds from lumber, pine
// boards, plywood and dowels of the material template, each with the rules
// that keep it sound when its size is typed in.
#include "sample_works.h"

#include <cmath>

namespace samples {

namespace {

const std::string pine300 = "パイン集成材 18x300x1820";
const std::string pine300short = "パイン集成材 18x300x910";
const std::string pine400 = "パイン集成材 18x400x1820";
const std::string pine600 = "パイン集成材 18x600x1820";
const std::string lumber1x2 = "1x2材 6F";
const std::string lumber1x3 = "1x3材 6F";
const std::string lumber1x4 = "1x4材 6F";
const std::string lumber1x8 = "1x8材 6F";
const std::string lumber2x2 = "2x2材 6F";
const std::string lumber2x4 = "2x4材 6F";
const std::string lumber2x6 = "2x6材 6F";
const std::string plywood5 = "シナ合板 5.5mm";
const std::string plywood12 = "ラワン合板 12mm";
const std::string plywood18 = "シナ合板 18mm";
const std::string dowel24 = "丸棒 φ24 910mm";
const std::string cedarBoard = "杉 野地板 12x180";
const std::string cedarBatten = "杉 垂木 30x40";

const float rootHalf = std::sqrt(0.5f);

// A bookshelf of pine boards whose shelves repeat as it grows taller.
SampleWork bookshelf(const Master& master) {
    SampleWork w("ST_bookshelf.dtz", "本棚", master);
    const float width = 600, height = 900, kick = 63;
    auto& left = w.part(pine300, Lay::uprightZ, {0, 0, 0}, height);
    grows(left, H);
    auto& right = w.part(pine300, Lay::uprightZ, {width - 18, 0, 0}, height);
    moves(right, W), grows(right, H);
    auto& bottom = w.part(pine300, Lay::flatX, {18, kick, 0}, width - 36);
    grows(bottom, W);
    auto& top = w.part(pine300, Lay::flatX, {18, height - 18, 0}, width - 36);
    grows(top, W), moves(top, H);
    // Shelves: copies of the top board down to the bottom one, at least
    // 300 mm apart.
    repeats(top, H, bottom.number, 18, 300);
    auto& plinth = w.part(lumber1x3, Lay::edgeX, {18, 0, 300 - 19 - 10}, width - 36);
    grows(plinth, W);
    auto& back = w.part(plywood5, Lay::uprightX, {0, 0, -5.5f}, height, width);
    // A part widens about its centre line, which moves by half as much.
    widens(back, W), moves(back, W, 50), grows(back, H);
    limits(w, W, 450, 900);
    limits(w, H, 600, 1800);
    limits(w, D, 305.5f, 305.5f);
    return w;
}

// A plywood box with a bottom set between its four walls.
SampleWork storageBox(const Master& master) {
    SampleWork w("ST_storage_box.dtz", "収納ボックス", master);
    const float width = 400, height = 250, depth = 300, t = 12;
    auto& left = w.part(plywood12, Lay::edgeZ, {0, 0, 0}, depth, height);
    widens(left, H), moves(left, H, 50), grows(left, D);
    auto& right = w.part(plywood12, Lay::edgeZ, {width - t, 0, 0}, depth, height);
    moves(right, W), widens(right, H), moves(right, H, 50), grows(right, D);
    auto& back = w.part(plywood12, Lay::edgeX, {t, 0, 0}, width - 2 * t, height);
    grows(back, W), widens(back, H), moves(back, H, 50);
    auto& front = w.part(plywood12, Lay::edgeX, {t, 0, depth - t}, width - 2 * t, height);
    grows(front, W), widens(front, H), moves(front, H, 50), moves(front, D);
    auto& bottom = w.part(plywood12, Lay::flatX, {t, 0, t}, width - 2 * t, depth - 2 * t);
    grows(bottom, W), widens(bottom, D), moves(bottom, D, 50);
    limits(w, W, 250, 900);
    limits(w, H, 150, 450);
    limits(w, D, 200, 450);
    return w;
}

// Four posts and rows of dowels, front and back, on which the bottles lie;
// the rows repeat as the rack grows taller.
SampleWork wineRack(const Master& master) {
    SampleWork w("ST_wine_rack.dtz", "ワインラック", master);
    const float width = 450, height = 600, depth = 300, post = 19, postWidth = 63;
    for (float x : {0.0f, width - post})
        for (float z : {0.0f, depth - postWidth}) {
            auto& p = w.part(lumber1x3, Lay::uprightZ, {x, 0, z}, height);
            grows(p, H);
            if (x > 0)
                moves(p, W);
            if (z > 0)
                moves(p, D);
        }
    const float inBack = (postWidth - 24) / 2, inFront = depth - postWidth + inBack;
    auto& lowBack = w.part(dowel24, Lay::flatX, {0, 48, inBack}, width);
    auto& lowFront = w.part(dowel24, Lay::flatX, {0, 48, inFront}, width);
    auto& highBack = w.part(dowel24, Lay::flatX, {0, height - 72, inBack}, width);
    auto& highFront = w.part(dowel24, Lay::flatX, {0, height - 72, inFront}, width);
    for (PartRecord* p : {&lowBack, &lowFront, &highBack, &highFront})
        grows(*p, W);
    moves(highBack, H), moves(highFront, H);
    moves(lowFront, D), moves(highFront, D);
    // A bottle lies on a row every 100 mm or so.
    repeats(highBack, H, lowBack.number, 24, 76);
    repeats(highFront, H, lowFront.number, 24, 76);
    limits(w, W, 300, 900);
    limits(w, H, 300, 1200);
    limits(w, D, 250, 400);
    return w;
}

// A shelf on a wall rail, carried by two brackets with angled braces.
SampleWork wallShelf(const Master& master) {
    SampleWork w("ST_wall_shelf.dtz", "ウォールシェルフ", master);
    const float width = 600, height = 250, depth = 184;
    auto& shelf = w.part(lumber1x8, Lay::flatX, {0, height - 19, 0}, width);
    grows(shelf, W);
    auto& rail = w.part(lumber1x4, Lay::edgeX, {0, height - 19 - 89, 0}, width);
    grows(rail, W);
    for (float x : {60.0f, width - 60 - 19}) {
        const bool right = x > width / 2;
        auto& upright = w.part(lumber1x3, Lay::uprightZ, {x, 0, 19}, height - 19);
        auto& arm = w.part(lumber1x3, Lay::edgeZ, {x, height - 19 - 63, 82}, depth - 82);
        // The brace runs at 45 degrees from the upright's face (z 82) to the
        // arm's underside; its outer edge is 90 mm across each way, and its
        // ends are cut plumb and level against them.
        const float armUnder = height - 19 - 63, run = 90, half = 38.0f / 2;
        const Box outerStart{x + 9.5f, armUnder - run, 82};
        auto& brace = w.tiltedSide(
            lumber1x2,
            {outerStart.x, outerStart.y + half * rootHalf, outerStart.z - half * rootHalf},
            run / rootHalf, degreesToRadians(45));
        angleEnd(brace, false, 45, true);
        angleEnd(brace, true, 45, true);
        if (right)
            for (PartRecord* p : {&upright, &arm, &brace})
                moves(*p, W);
    }
    limits(w, W, 400, 1200);
    limits(w, H, height, height);
    limits(w, D, depth, depth);
    return w;
}

// Pine sides, top and bottom, with pairs of slats that repeat as it grows
// taller.
SampleWork shoeRack(const Master& master) {
    SampleWork w("ST_shoe_rack.dtz", "シューズラック", master);
    const float width = 700, height = 600;
    auto& left = w.part(pine300short, Lay::uprightZ, {0, 0, 0}, height);
    grows(left, H);
    auto& right = w.part(pine300short, Lay::uprightZ, {width - 18, 0, 0}, height);
    moves(right, W), grows(right, H);
    auto& top = w.part(pine300short, Lay::flatX, {18, height - 18, 0}, width - 36);
    grows(top, W), moves(top, H);
    auto& bottom = w.part(pine300short, Lay::flatX, {18, 50, 0}, width - 36);
    grows(bottom, W);
    // The upper pair of slats hangs 170 mm under the top; its copies fill
    // the space down to the bottom board.
    for (float z : {30.0f, 190.0f}) {
        auto& slat = w.part(lumber1x4, Lay::flatX, {18, height - 18 - 170 - 19, z}, width - 36);
        grows(slat, W), moves(slat, H);
        repeats(slat, H, bottom.number, 19, 160);
    }
    limits(w, W, 450, 900);
    limits(w, H, 350, 900);
    limits(w, D, 300, 300);
    return w;
}

// Four legs under aprons: the frame of the tables below.
void legsAndAprons(SampleWork& w, const std::string& leg, float legSize, float width,
                   float legHeight, float depth, float inset, const std::string& apron,
                   float apronWidth) {
    for (float x : {inset, width - inset - legSize})
        for (float z : {inset, depth - inset - legSize}) {
            auto& p = w.part(leg, Lay::uprightX, {x, 0, z}, legHeight);
            grows(p, H);
            if (x > inset)
                moves(p, W);
            if (z > inset)
                moves(p, D);
        }
    const float apronY = legHeight - apronWidth;
    const float innerX = inset + legSize, innerZ = inset + legSize;
    for (float z : {inset, depth - inset - 19}) {
        auto& a = w.part(apron, Lay::edgeX, {innerX, apronY, z}, width - 2 * innerX);
        grows(a, W), moves(a, H);
        if (z > inset)
            moves(a, D);
    }
    for (float x : {inset, width - inset - 19}) {
        auto& a = w.part(apron, Lay::edgeZ, {x, apronY, innerZ}, depth - 2 * innerZ);
        grows(a, D), moves(a, H);
        if (x > inset)
            moves(a, W);
    }
}

// A plywood top on a frame of 2x2 legs and 1x3 aprons.
SampleWork lowTable(const Master& master) {
    SampleWork w("TB_low_table.dtz", "ローテーブル", master);
    const float width = 900, height = 350, depth = 500, top = 18;
    auto& board = w.part(plywood18, Lay::flatX, {0, height - top, 0}, width, depth);
    grows(board, W), moves(board, H), widens(board, D), moves(board, D, 50);
    legsAndAprons(w, lumber2x2, 38, width, height - top, depth, 30, lumber1x3, 63);
    limits(w, W, 600, 1200);
    limits(w, H, 300, 450);
    limits(w, D, 400, 700);
    return w;
}

// A pine desk top on 2x4 legs with aprons and foot rails.
SampleWork desk(const Master& master) {
    SampleWork w("TB_desk.dtz", "デスク", master);
    const float width = 1000, depth = 600, legHeight = 702;
    auto& top = w.part(pine600, Lay::flatX, {0, legHeight, 0}, width);
    grows(top, W), moves(top, H);
    for (float x : {20.0f, width - 58})
        for (float z : {20.0f, depth - 109}) {
            auto& leg = w.part(lumber2x4, Lay::uprightZ, {x, 0, z}, legHeight);
            grows(leg, H);
            if (x > 20)
                moves(leg, W);
        }
    for (float x : {58.0f, width - 77}) {
        auto& apron = w.part(lumber1x4, Lay::edgeZ, {x, legHeight - 89, 20}, depth - 40);
        moves(apron, H);
        auto& rail = w.part(lumber1x4, Lay::edgeZ, {x, 80, 20}, depth - 40);
        if (x > 58)
            moves(apron, W), moves(rail, W);
    }
    auto& back = w.part(lumber1x4, Lay::edgeX, {77, legHeight - 89, 20}, width - 154);
    grows(back, W), moves(back, H);
    limits(w, W, 800, 1800);
    limits(w, H, 650, 760);
    limits(w, D, depth, depth);
    return w;
}

// A small table with a lower shelf resting on two rails.
SampleWork sideTable(const Master& master) {
    SampleWork w("TB_side_table.dtz", "サイドテーブル", master);
    const float width = 400, depth = 400, legHeight = 532;
    auto& top = w.part(pine400, Lay::flatX, {0, legHeight, 0}, width);
    grows(top, W), moves(top, H);
    legsAndAprons(w, lumber2x2, 38, width, legHeight, depth, 20, lumber1x3, 63);
    for (float x : {58.0f, width - 77}) {
        auto& rail = w.part(lumber1x2, Lay::edgeZ, {x, 82, 58}, depth - 116);
        if (x > 58)
            moves(rail, W);
    }
    auto& shelf = w.part(plywood12, Lay::flatX, {58, 120, 58}, width - 116, depth - 116);
    grows(shelf, W);
    limits(w, W, 300, 600);
    limits(w, H, 450, 700);
    limits(w, D, depth, depth);
    return w;
}

// A square stool: pine seat, 2x2 legs, aprons and dowel rungs.
SampleWork stool(const Master& master) {
    SampleWork w("CH_stool.dtz", "スツール", master);
    const float size = 300, legHeight = 432;
    auto& seat = w.part(pine300short, Lay::flatX, {0, legHeight, 0}, size);
    moves(seat, H);
    legsAndAprons(w, lumber2x2, 38, size, legHeight, size, 15, lumber1x3, 63);
    const float inner = 15 + 38, span = size - 2 * inner, legMiddle = 15 + 19 - 12;
    for (float x : {legMiddle, size - legMiddle - 24})
        w.part(dowel24, Lay::flatZ, {x, 140, inner}, span);
    for (float z : {legMiddle, size - legMiddle - 24})
        w.part(dowel24, Lay::flatX, {inner, 190, z}, span);
    limits(w, W, size, size);
    limits(w, H, 350, 650);
    limits(w, D, size, size);
    return w;
}

// Two 2x6 seat boards on end frames of 2x4, joined by a low stretcher.
SampleWork bench(const Master& master) {
    SampleWork w("CH_bench.dtz", "ベンチ", master);
    const float width = 1200, height = 420, depth = 300, legHeight = height - 38;
    for (float z : {0.0f, depth - 140}) {
        auto& board = w.part(lumber2x6, Lay::flatX, {0, legHeight, z}, width);
        grows(board, W), moves(board, H);
    }
    for (float x : {100.0f, width - 138}) {
        const bool right = x > 100;
        auto& back = w.part(lumber2x4, Lay::uprightZ, {x, 0, 0}, legHeight);
        auto& front = w.part(lumber2x4, Lay::uprightZ, {x, 0, depth - 89}, legHeight);
        const float inside = right ? x - 38 : x + 38;
        auto& upper = w.part(lumber2x4, Lay::edgeZ, {inside, legHeight - 89, 0}, depth);
        auto& lower = w.part(lumber2x4, Lay::edgeZ, {inside, 60, 0}, depth);
        grows(back, H), grows(front, H), moves(upper, H);
        if (right)
            for (PartRecord* p : {&back, &front, &upper, &lower})
                moves(*p, W);
    }
    auto& stretcher = w.part(lumber2x4, Lay::edgeX, {176, 60, depth / 2 - 19}, width - 352);
    grows(stretcher, W);
    limits(w, W, 600, 1800);
    limits(w, H, 380, 460);
    limits(w, D, depth, depth);
    return w;
}

// A cedar and 1x4 planter: the wall slats and the floor boards repeat as it
// grows wider.
SampleWork planter(const Master& master) {
    SampleWork w("GD_planter.dtz", "プランターボックス", master);
    const float width = 600, height = 300, depth = 300;
    for (float z : {0.0f, depth - 19}) {
        auto& first = w.part(lumber1x4, Lay::uprightX, {0, 0, z}, height);
        auto& last = w.part(lumber1x4, Lay::uprightX, {width - 89, 0, z}, height);
        grows(first, H), grows(last, H), moves(last, W);
        repeats(first, W, last.number, 89, 3);
    }
    for (float x : {0.0f, width - 18}) {
        auto& side = w.part(pine300short, Lay::uprightZ, {x, 0, 19}, height, depth - 38);
        grows(side, H);
        if (x > 0)
            moves(side, W);
    }
    for (float z : {40.0f, depth - 80}) {
        auto& batten = w.part(cedarBatten, Lay::flatX, {18, 0, z}, width - 36);
        grows(batten, W);
    }
    auto& firstFloor = w.part(cedarBoard, Lay::flatZ, {18, 30, 19}, depth - 38);
    auto& lastFloor = w.part(cedarBoard, Lay::flatZ, {width - 18 - 180, 30, 19}, depth - 38);
    moves(lastFloor, W);
    repeats(firstFloor, W, lastFloor.number, 180, 8);
    limits(w, W, 400, 1200);
    limits(w, H, 200, 450);
    limits(w, D, depth, depth);
    return w;
}

// A garden bench of 2x4: three seat slats on end frames, with knee braces
// cut at 45 degrees between the back legs and a long rail.
SampleWork gardenBench(const Master& master) {
    SampleWork w("GD_garden_bench.dtz", "ガーデンベンチ", master);
    const float width = 1200, height = 420, depth = 360, legHeight = height - 38;
    for (float z : {0.0f, 135.5f, depth - 89}) {
        auto& slat = w.part(lumber2x4, Lay::flatX, {0, legHeight, z}, width);
        grows(slat, W), moves(slat, H);
    }
    const float railUnder = legHeight - 89, run = 200, half = 89.0f / 2;
    auto& rail = w.part(lumber2x4, Lay::edgeX, {176, railUnder, 25.5f}, width - 352);
    grows(rail, W), moves(rail, H);
    for (float x : {100.0f, width - 138}) {
        const bool right = x > 100;
        auto& back = w.part(lumber2x4, Lay::uprightZ, {x, 0, 0}, legHeight);
        auto& front = w.part(lumber2x4, Lay::uprightZ, {x, 0, depth - 89}, legHeight);
        const float inside = right ? x - 38 : x + 38;
        auto& cross = w.part(lumber2x4, Lay::edgeZ, {inside, railUnder, 0}, depth);
        // The brace leans inwards from the leg's inner face; its outer edge
        // starts `run` below the rail and ends `run` along it.
        const float face = right ? x : x + 38;
        const float lean = right ? -45.0f : 45.0f;
        const float inward = right ? -1.0f : 1.0f;
        auto& brace = w.tiltedFront(
            lumber2x4, {face - inward * half * rootHalf, railUnder - run + half * rootHalf, 44.5f},
            run / rootHalf, degreesToRadians(lean));
        angleEnd(brace, false, 45, right);
        angleEnd(brace, true, 45, right);
        if (right)
            for (PartRecord* p : {&back, &front, &cross, &brace})
                moves(*p, W);
    }
    limits(w, W, 900, 1800);
    limits(w, H, height, height);
    limits(w, D, depth, depth);
    return w;
}

// A two-step stool: plywood sides, two treads and a back brace.
SampleWork stepStool(const Master& master) {
    SampleWork w("ZZ_step_stool.dtz", "踏み台", master);
    const float width = 400, height = 400;
    for (float x : {0.0f, width - 18}) {
        auto& rear = w.part(pine300short, Lay::uprightZ, {x, 0, 0}, height, 180);
        auto& fore = w.part(pine300short, Lay::uprightZ, {x, 0, 180}, height / 2, 180);
        // Each half of the depth follows half its change.
        grows(rear, H), grows(fore, H, 50);
        widens(rear, D, 50), moves(rear, D, 25), widens(fore, D, 50), moves(fore, D, 75);
        if (x > 0)
            moves(rear, W), moves(fore, W);
    }
    auto& upper = w.part(pine300short, Lay::flatX, {18, height - 18, 0}, width - 36, 180);
    grows(upper, W), moves(upper, H), widens(upper, D, 50), moves(upper, D, 25);
    auto& lower = w.part(pine300short, Lay::flatX, {18, height / 2 - 18, 180}, width - 36, 180);
    grows(lower, W), moves(lower, H, 50), widens(lower, D, 50), moves(lower, D, 75);
    auto& brace = w.part(lumber1x4, Lay::edgeX, {18, height - 18 - 89, 0}, width - 36);
    grows(brace, W), moves(brace, H);
    limits(w, W, 300, 600);
    limits(w, H, 300, 500);
    limits(w, D, 300, 440);
    return w;
}

// A coat rack: a wall board with dowel pegs repeating along its length.
SampleWork coatRack(const Master& master) {
    SampleWork w("ZZ_coat_rack.dtz", "コートラック", master);
    const float width = 600;
    auto& board = w.part(lumber1x4, Lay::edgeX, {0, 0, 0}, width);
    grows(board, W);
    auto& first = w.part(dowel24, Lay::flatZ, {60, 32, 19}, 120);
    auto& last = w.part(dowel24, Lay::flatZ, {width - 84, 32, 19}, 120);
    moves(last, W);
    repeats(first, W, last.number, 24, 100);
    limits(w, W, 300, 1800);
    limits(w, H, 89, 89);
    limits(w, D, 139, 139);
    return w;
}

} // namespace

std::vector<SampleWork> describeSamples(const Master& master) {
    return {bookshelf(master), storageBox(master), wineRack(master), wallShelf(master),
            shoeRack(master),  lowTable(master),   desk(master),     sideTable(master),
            stool(master),     bench(master),      planter(master),  gardenBench(master),
            stepStool(master), coatRack(master)};
}

} // namespace samples
