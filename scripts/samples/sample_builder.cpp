// Parts of a sample work from a box corner and a lay: the kind, rotations
// and centre line the scene builder turns into that box.
#include "sample_builder.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "work/work_tables.h"

namespace samples {

namespace {

// Keys are made at one fixed moment so that the files do not change each
// time they are made.
const hozokko::DateTime keyMoment{2026, 4, 1, 9, 0, 0};

struct Orientation {
    double kind;
    float rotX, rotZ, rotExtra;
};

// The scene builder turns kind 2 about Z and kind 3 about X; rotExtra a
// quarter turn puts the width into the plane of that turn.
Orientation orientationOf(Lay lay) {
    switch (lay) {
    case Lay::flatX:
        return {2, 0, quarterTurn, 0};
    case Lay::edgeX:
        return {2, 0, quarterTurn, quarterTurn};
    case Lay::flatZ:
        return {3, quarterTurn, 0, quarterTurn};
    case Lay::edgeZ:
        return {3, quarterTurn, 0, 0};
    case Lay::uprightX:
        return {2, 0, 0, quarterTurn};
    case Lay::uprightZ:
        return {2, 0, 0, 0};
    }
    return {2, 0, 0, 0};
}

// Works are described from their own corner; they are stored near the
// middle of the world, where opening centres them anyway.
constexpr float origin = 7000;

// The descriptions measure heights upwards; the world's Y grows downwards
// (the view shows -Y up), so heights are mirrored on the way in.
void setLine(PartRecord& part, float x, float y, float z, float dx, float dy, float dz) {
    part.startX = origin + x, part.startY = origin - y, part.startZ = origin + z;
    part.endX = part.startX + dx * part.length;
    part.endY = part.startY - dy * part.length;
    part.endZ = part.startZ + dz * part.length;
}

} // namespace

const MaterialRecord& SampleWork::find(const std::string& material) const {
    for (const MaterialRecord& record : *master_)
        if (record.name == material)
            return record;
    std::fprintf(stderr, "make_samples: no material \"%s\" in the template\n", material.c_str());
    std::exit(1);
}

int16_t SampleWork::materialIndex(const std::string& material) {
    for (std::size_t i = 0; i < materials.size(); ++i)
        if (materials[i].name == material)
            return static_cast<int16_t>(i);
    MaterialRecord record = find(material);
    record.number = static_cast<int16_t>(materials.size());
    materials.push_back(record);
    return record.number;
}

PartRecord& SampleWork::add(const std::string& material, float length, float width) {
    PartRecord part;
    part.number = static_cast<int16_t>(parts.size() + 1);
    part.key = hozokko::makePartKey(part.number, keyMoment);
    part.material = materialIndex(material);
    part.length = length;
    part.width = width > 0 ? width : 0;
    part.textured = true;
    part.colour = hozokko::woodColour;
    part.endAngles = {90, 90, 0, 0, 0};
    part.group = "_未定義";
    parts.push_back(part);
    return parts.back();
}

PartRecord& SampleWork::part(const std::string& material, Lay lay, Box corner, float length,
                             float width) {
    PartRecord& p = add(material, length, width);
    const float w = width > 0 ? width : standardWidth(material);
    const float t = thickness(material);
    const Orientation o = orientationOf(lay);
    p.kind = o.kind;
    p.rotX = o.rotX, p.rotZ = o.rotZ, p.rotExtra = o.rotExtra;
    const Box c = corner;
    switch (lay) {
    case Lay::flatX:
        setLine(p, c.x, c.y + t / 2, c.z + w / 2, 1, 0, 0);
        break;
    case Lay::edgeX:
        setLine(p, c.x, c.y + w / 2, c.z + t / 2, 1, 0, 0);
        break;
    case Lay::flatZ:
        setLine(p, c.x + w / 2, c.y + t / 2, c.z, 0, 0, 1);
        break;
    case Lay::edgeZ:
        setLine(p, c.x + t / 2, c.y + w / 2, c.z, 0, 0, 1);
        break;
    // An upright part runs down the world's Y from its top end.
    case Lay::uprightX:
        setLine(p, c.x + w / 2, c.y + length, c.z + t / 2, 0, -1, 0);
        uprights_.push_back(p.number);
        break;
    case Lay::uprightZ:
        setLine(p, c.x + t / 2, c.y + length, c.z + w / 2, 0, -1, 0);
        uprights_.push_back(p.number);
        break;
    }
    return p;
}

PartRecord& SampleWork::tiltedFront(const std::string& material, Box start, float length,
                                    float angle) {
    PartRecord& p = add(material, length, standardWidth(material));
    p.kind = 2;
    // Turned half a turn further so that it rises towards the world's -Y.
    p.rotZ = std::numbers::pi_v<float> - angle;
    p.rotExtra = quarterTurn;
    setLine(p, start.x, start.y, start.z, std::sin(angle), std::cos(angle), 0);
    return p;
}

PartRecord& SampleWork::tiltedSide(const std::string& material, Box start, float length,
                                   float angle) {
    PartRecord& p = add(material, length, standardWidth(material));
    p.kind = 3;
    p.rotX = std::numbers::pi_v<float> - angle;
    setLine(p, start.x, start.y, start.z, 0, std::cos(angle), std::sin(angle));
    return p;
}

std::vector<PartRecord> SampleWork::worldParts() const {
    std::vector<PartRecord> out(parts.begin(), parts.end());
    for (PartRecord& part : out) {
        ResizeRule& rule = part.rules[H];
        const bool upright =
            std::find(uprights_.begin(), uprights_.end(), part.number) != uprights_.end();
        // The floor side moves in the world: a part that rises by p percent
        // of the height change with the floor fixed sinks by 100 - p with the
        // top fixed. An upright's start is its top end, which rises by its
        // move plus its growth.
        const float rises = rule.Ymove + (upright ? rule.Length : 0);
        rule.Ymove = 100 - rises;
    }
    return out;
}

void angleEnd(PartRecord& part, bool farEnd, float degrees, bool plusSide) {
    // Angled parts always carry their width (see tiltedFront, tiltedSide).
    const float width = part.width;
    const float cutBack = hozokko::snapToGrid(width * std::tan(degreesToRadians(degrees)));
    auto& e = part.endOffsets;
    // Far-end corners are lowered towards the start; start corners are
    // raised towards the far end, which the mesh counts negative.
    if (farEnd) {
        (plusSide ? e[1] : e[3]) = cutBack;
        (plusSide ? e[2] : e[4]) = cutBack;
        part.endAngles[1] = plusSide ? 90 - degrees : 90 + degrees;
    } else {
        (plusSide ? e[5] : e[7]) = -cutBack;
        (plusSide ? e[6] : e[8]) = -cutBack;
        part.endAngles[0] = plusSide ? 90 - degrees : 90 + degrees;
    }
}

} // namespace samples
