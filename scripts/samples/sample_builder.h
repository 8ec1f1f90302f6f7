// A small vocabulary for describing sample works: parts placed by the
// corner of their box and laid along an axis (or tilted), and the rules
// that say how each part follows the work's width, height and depth.
#pragma once

#include <cmath>
#include <deque>
#include <numbers>
#include <string>
#include <vector>

#include "work/material_record.h"
#include "work/part_record.h"

namespace samples {

using hozokko::MaterialRecord;
using hozokko::PartRecord;
using hozokko::ResizeRule;

inline constexpr float quarterTurn = std::numbers::pi_v<float> / 2;

// How a straight part lies: its length along an axis, and which way its
// width faces. "flat" parts have their thickness vertical; "edge" parts
// stand on their narrow side; "upright" parts run upwards.
enum class Lay {
    flatX,    // along X, width along Z (shelves, seat slats, tops)
    edgeX,    // along X, width upwards (aprons, rails, front boards)
    flatZ,    // along Z, width along X (battens, floor boards)
    edgeZ,    // along Z, width upwards (side aprons, side boards)
    uprightX, // upwards, width along X (legs seen from the front, backs)
    uprightZ, // upwards, width along Z (side panels, legs seen from the side)
};

struct Box {
    float x = 0, y = 0, z = 0; // the corner nearest the origin (left, bottom, back)
};

class SampleWork {
public:
    SampleWork(std::string fileName, std::string name, const std::vector<MaterialRecord>& master)
        : fileName(std::move(fileName)), name(std::move(name)), master_(&master) {}

    // A part of `material`, `length` long, laid as `lay` with the corner of
    // its box at `corner`. `width` 0 keeps the material's own width.
    PartRecord& part(const std::string& material, Lay lay, Box corner, float length,
                     float width = 0);

    // A part tilted in the X-Y plane (seen from the front) by `angle` from
    // upright towards +X, its width in that plane; `start` is the centre of
    // its lower end.
    PartRecord& tiltedFront(const std::string& material, Box start, float length, float angle);
    // The same in the Y-Z plane (seen from the side), tilted towards +Z.
    PartRecord& tiltedSide(const std::string& material, Box start, float length, float angle);

    // The parts as stored: heights mirrored into the world's downward Y and
    // the height rules turned to match (the descriptions measure upwards).
    std::vector<PartRecord> worldParts() const;

    float thickness(const std::string& material) const { return find(material).thickness; }
    float standardWidth(const std::string& material) const { return find(material).width; }

    std::string fileName;
    std::string name;
    std::vector<MaterialRecord> materials;
    // A deque: references to parts stay valid while more are added.
    std::deque<PartRecord> parts;

private:
    const MaterialRecord& find(const std::string& material) const;
    int16_t materialIndex(const std::string& material);
    PartRecord& add(const std::string& material, float length, float width);

    const std::vector<MaterialRecord>* master_;
    std::vector<int> uprights_;
};

// Cuts an end at `degrees` from square so that it meets a level or plumb
// face; `plusSide` names the side of the width that is cut back. `farEnd`
// is the end away from the part's start.
void angleEnd(PartRecord& part, bool farEnd, float degrees, bool plusSide);

// Rule helpers: how a part follows one direction (W = 0, H = 1, D = 2).
inline void grows(PartRecord& part, int direction, float percent = 100) {
    part.rules[static_cast<std::size_t>(direction)].Length = percent;
}
inline void widens(PartRecord& part, int direction, float percent = 100) {
    part.rules[static_cast<std::size_t>(direction)].Wide = percent;
}
inline void moves(PartRecord& part, int direction, float percent = 100) {
    ResizeRule& rule = part.rules[static_cast<std::size_t>(direction)];
    (direction == 0 ? rule.Xmove : direction == 1 ? rule.Ymove : rule.Zmove) = percent;
}
// Copies of `part` fill the space up to part number `untilPart` along the
// direction, each element `element` mm thick with at least `gap` mm between.
inline void repeats(PartRecord& part, int direction, int untilPart, float element, float gap) {
    ResizeRule& rule = part.rules[static_cast<std::size_t>(direction)];
    rule.RptNo = static_cast<float>(untilPart);
    (direction == 0 ? rule.RptX : direction == 1 ? rule.RptY : rule.RptZ) = element;
    rule.RptIntrval = gap;
}
// The size limits of the work in one direction, and the step of its "+"
// and "-" buttons; kept on the first part. min = max fixes the size.
inline void limits(SampleWork& work, int direction, float min, float max, float step = 10) {
    ResizeRule& rule = work.parts.front().rules[static_cast<std::size_t>(direction)];
    rule.Wmin = min;
    rule.Wmax = max;
    rule.RptCount = step;
}

inline constexpr int W = 0;
inline constexpr int H = 1;
inline constexpr int D = 2;

inline float degreesToRadians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180;
}

} // namespace samples
