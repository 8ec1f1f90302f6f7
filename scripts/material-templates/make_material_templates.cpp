// Writes the shipped material templates data/Zairyo.tbl (Japanese names) and
// data/ZairyoEN.tbl (English names) from one table, with the program's own
// master writer. Built and run by scripts/make-material-templates.sh.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "cutlayout/material_master.h"

namespace {

using hozokko::GroupType;
using hozokko::MaterialRecord;
using hozokko::MaterialTables;

// One material group with its id and a name in each language. templateTables keeps one of the
// names, by language, and the id.
struct Group {
    int16_t id;
    const char* japanese;
    const char* english;
};

// Group 4 must stay the round bars: the 3D view and the drawings show them
// with a circular cross-section. Groups 6 and 8 have a meaning of their own
// in the 3D view and are not used for ordinary stock.
const Group groups[] = {
    {1, "SPF材(ツーバイ材)", "SPF lumber (2x4 sizes)"},
    {2, "合板", "Plywood"},
    {3, "MDF・集成材", "MDF and laminated boards"},
    {4, "丸棒", "Round dowels"},
    {5, "その他", "Other"},
};

// One template row with both names. group is the group id as text, matching the ids 1 to 5 in
// groups.
struct Material {
    std::string japanese;
    std::string english;
    const char* group;
    float thickness;
    float width;
    float length;
    double price;              // yen, typical home-centre price of one piece
    int32_t colour;            // 0x00BBGGRR
    const char* freePlacement; // "1" for sheets, which are laid out freely
};

// Colours are in 0x00BBGGRR order, as the field comment says; in spfColour, for example, red is
// F5, green DE and blue B3.
constexpr int32_t spfColour = 0x00B3DEF5;
constexpr int32_t lauanColour = 0x005A80C4;
constexpr int32_t lindenColour = 0x00BEE1F0;
constexpr int32_t structuralColour = 0x006EAAD6;
constexpr int32_t mdfColour = 0x006E96BE;
constexpr int32_t pineColour = 0x008CC8EB;
constexpr int32_t dowelColour = 0x0096C3E1;
constexpr int32_t cedarColour = 0x0078A0D7;
constexpr int32_t hinokiColour = 0x00AAD7F0;
// The same masterFactor is written into every record of both templates.
constexpr float masterFactor = 0.6f;

// Materials are added in a fixed order: lumber (36), sheets (17), boards (7), dowels (8) and three
// single pieces, 71 in all. templateTables numbers the records by this order, so moving a row
// renumbers every row after it.
std::vector<Material> materials() {
    std::vector<Material> list;

    // SPF lumber: nominal size, real section, and the prices of 6, 8, 10 and 12 ft.
    struct Lumber {
        const char* size;
        float thickness;
        float width;
        double prices[4];
    };
    const Lumber lumber[] = {
        {"1x2", 19, 38, {298, 428, 598, 748}},      {"1x3", 19, 63, {398, 558, 748, 948}},
        {"1x4", 19, 89, {548, 758, 1080, 1380}},    {"1x6", 19, 140, {898, 1280, 1680, 2080}},
        {"1x8", 19, 184, {1380, 1880, 2480, 3080}}, {"2x2", 38, 38, {498, 698, 898, 1180}},
        {"2x3", 38, 63, {598, 828, 1080, 1380}},    {"2x4", 38, 89, {698, 948, 1280, 1580}},
        {"2x6", 38, 140, {1280, 1780, 2280, 2780}},
    };
    // feet and lengths are parallel arrays, and k picks one pair. For 1x4 at k = 1 the row is "1x4
    // SPF 8ft", 2438 long, priced 758. Lumber is always group "1" and not placed freely.
    const int feet[] = {6, 8, 10, 12};
    const float lengths[] = {1820, 2438, 3048, 3650};
    for (const Lumber& l : lumber)
        for (int k = 0; k < 4; ++k)
            list.push_back({fmt::format("{}材 {}F", l.size, feet[k]),
                            fmt::format("{} SPF {}ft", l.size, feet[k]), "1", l.thickness, l.width,
                            lengths[k], l.prices[k], spfColour, "0"});

    // Sheets of 910 x 1820 ("saburoku").
    struct Sheet {
        const char* japanese;
        const char* english;
        const char* group;
        float thickness;
        double price;
        int32_t colour;
    };
    const Sheet sheets[] = {
        {"ラワン合板", "Lauan plywood", "2", 5.5f, 1380, lauanColour},
        {"ラワン合板", "Lauan plywood", "2", 9, 2180, lauanColour},
        {"ラワン合板", "Lauan plywood", "2", 12, 2680, lauanColour},
        {"ラワン合板", "Lauan plywood", "2", 15, 3480, lauanColour},
        {"ラワン合板", "Lauan plywood", "2", 18, 3980, lauanColour},
        {"シナ合板", "Linden plywood", "2", 5.5f, 2180, lindenColour},
        {"シナ合板", "Linden plywood", "2", 9, 3280, lindenColour},
        {"シナ合板", "Linden plywood", "2", 12, 3980, lindenColour},
        {"シナ合板", "Linden plywood", "2", 15, 4980, lindenColour},
        {"シナ合板", "Linden plywood", "2", 18, 5980, lindenColour},
        {"構造用合板", "Structural plywood", "2", 9, 1480, structuralColour},
        {"構造用合板", "Structural plywood", "2", 12, 1780, structuralColour},
        {"MDF", "MDF", "3", 5.5f, 1480, mdfColour},
        {"MDF", "MDF", "3", 9, 2280, mdfColour},
        {"MDF", "MDF", "3", 12, 2780, mdfColour},
        {"MDF", "MDF", "3", 15, 3480, mdfColour},
        {"MDF", "MDF", "3", 18, 3980, mdfColour},
    };
    // Every sheet is 910 x 1820 and placed freely. fmt prints the float thickness in its shortest
    // form, giving "Lauan plywood 5.5mm" and "Lauan plywood 9mm".
    for (const Sheet& s : sheets)
        list.push_back({fmt::format("{} {}mm", s.japanese, s.thickness),
                        fmt::format("{} {}mm", s.english, s.thickness), s.group, s.thickness, 910,
                        1820, s.price, s.colour, "1"});

    // Pine laminated boards, 18 mm: width, length, price.
    struct Board {
        float width;
        float length;
        double price;
    };
    const Board boards[] = {{200, 910, 1080},  {300, 910, 1580},  {200, 1820, 2080},
                            {300, 1820, 3180}, {400, 1820, 4280}, {450, 1820, 4780},
                            {600, 1820, 6480}};
    // Boards are 18 thick in group "3" and placed freely. The first row is named "Pine laminated
    // 18x200x910".
    for (const Board& b : boards)
        list.push_back({fmt::format("パイン集成材 18x{}x{}", b.width, b.length),
                        fmt::format("Pine laminated 18x{}x{}", b.width, b.length), "3", 18, b.width,
                        b.length, b.price, pineColour, "1"});

    // Round dowels: the diameter is both thickness and width.
    struct Dowel {
        float diameter;
        double prices[2]; // 910 and 1820 long
    };
    const Dowel dowels[] = {
        {15, {198, 358}}, {20, {298, 548}}, {24, {398, 748}}, {30, {598, 1080}}};
    const float dowelLengths[] = {910, 1820};
    // Each diameter gives two rows, 910 and 1820 long, in group "4", the group that must stay the
    // round bars. The first row is "Round dowel 15 dia. 910mm".
    for (const Dowel& d : dowels)
        for (int k = 0; k < 2; ++k)
            list.push_back({fmt::format("丸棒 φ{} {}mm", d.diameter, dowelLengths[k]),
                            fmt::format("Round dowel {} dia. {}mm", d.diameter, dowelLengths[k]),
                            "4", d.diameter, d.diameter, dowelLengths[k], d.prices[k], dowelColour,
                            "0"});

    // Three single pieces in group "Other" ("5"), not placed freely.
    list.push_back(
        {"杉 野地板 12x180", "Cedar board 12x180", "5", 12, 180, 1820, 398, cedarColour, "0"});
    list.push_back(
        {"杉 垂木 30x40", "Cedar rafter 30x40", "5", 30, 40, 3000, 498, cedarColour, "0"});
    list.push_back(
        {"ヒノキ 角材 30x30", "Hinoki square 30x30", "5", 30, 30, 1820, 698, hinokiColour, "0"});
    return list;
}

// Groups go in first, then one record per material. Each record's number is its position, 0 to 70.
// Only the names change with the language; group ids, sizes, prices and colours are the same in
// both files.
MaterialTables templateTables(bool japanese) {
    MaterialTables tables;
    for (const Group& group : groups)
        tables.groupTypes.push_back(GroupType{group.id, japanese ? group.japanese : group.english});
    for (const Material& m : materials()) {
        MaterialRecord record;
        record.number = static_cast<int16_t>(tables.materialMaster.size());
        record.name = japanese ? m.japanese : m.english;
        record.groupType = m.group;
        record.thickness = m.thickness;
        record.width = m.width;
        record.length = m.length;
        record.unitPrice = m.price;
        record.colour = m.colour;
        record.freePlacement = m.freePlacement;
        record.masterFactor = masterFactor;
        tables.materialMaster.push_back(record);
    }
    return tables;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DATA_FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    // The Japanese file Zairyo.tbl is written first, then ZairyoEN.tbl. The first write error ends
    // the run with exit code 1 and no later file is written. A wrong argument count gives 2, and
    // success gives 0.
    for (const bool japanese : {true, false}) {
        const auto file = folder / (japanese ? "Zairyo.tbl" : "ZairyoEN.tbl");
        const MaterialTables tables = templateTables(japanese);
        if (const auto error = hozokko::writeMaterialMasterFile(tables, file)) {
            std::fprintf(stderr, "%s: %s\n", file.c_str(), error.message().c_str());
            return 1;
        }
        std::printf("wrote %s (%d materials)\n", file.c_str(), tables.masterCount());
    }
    return 0;
}
