// One part of a work and its three resize rules, the drawing header, and the
// work-level tables every subsystem reads. Plain data: the operations on it
// live in work_tables.h and the subsystems that use it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/date_time.h"

namespace hozokko {

// Default part colour (0x00BBGGRR): a light wood tone.
inline constexpr int32_t woodColour = 0x005EC2FF;
// Colours up to this value count as unset and take the material's colour.
inline constexpr int32_t unsetColourLimit = 0x111110;

// How one part follows a change of the work's size in one direction; the
// names are the keys of the rule file.
struct ResizeRule {
    float Xmove = 0;
    float Ymove = 0;
    float Zmove = 0;
    float Length = 0;
    float Wide = 0;
    float Lmin = 0;
    float Lmax = 0;
    float Wmin = 0;
    float Wmax = 0;
    float RptNo = 0;
    float RptX = 0;
    float RptY = 0;
    float RptZ = 0;
    float RptCount = 0;
    float RptIntrval = 0;

    bool operator==(const ResizeRule&) const = default;
};

enum RuleDirection { ruleW = 0, ruleH = 1, ruleD = 2 };

struct Point3 {
    float x = 0;
    float y = 0;
    float z = 0;

    bool operator==(const Point3&) const = default;
};

struct PartRecord {
    std::string key;
    int16_t number = 0;
    float oldX = 0;
    float oldY = 0;
    float oldZ = 0;
    double kind = 0;
    float length = 0;
    int16_t legacyPlacement = 0;
    int16_t material = 0;
    bool textured = false;
    int16_t deleted = 0;  // -1 = deleted
    int16_t selected = 0; // -1 = highlighted
    int16_t typeNumber = 0;
    std::array<float, 9> endOffsets{};
    std::array<float, 9> widthOffsets{};
    std::array<float, 9> thicknessOffsets{};
    int16_t altTexture = 0;
    int16_t currentMark = 0;
    // 0..7 box corners, 8 start and 9 end of the centre line.
    std::array<Point3, 10> corners{};
    std::array<float, 5> endAngles{};
    float width = 0;
    float startX = 0;
    float startY = 0;
    float startZ = 0;
    float endX = 0;
    float endY = 0;
    float endZ = 0;
    float rotX = 0;
    float rotY = 0;
    float rotZ = 0;
    float rotExtra = 0;
    int32_t colour = 0;
    std::string group;
    std::array<ResizeRule, 3> rules{}; // W, H, D

    bool operator==(const PartRecord&) const = default;
};

struct WorkHeader {
    std::string title;
    DateTime createdDate;
    DateTime updatedDate;
    std::string author;
    std::array<std::string, 16> notes;
    int32_t scrollTopV = 0;
    int32_t scrollFrontV = 0;
    int32_t scrollTopH = 0;
    int32_t scrollSideH = 0;
    int16_t zoom = 50;

    bool operator==(const WorkHeader&) const = default;
};

// The open work. Tables are 1-based; entry 0 of `parts` is a scratch part.
struct WorkTables {
    // Slots 0..capacity; at least 999 parts fit.
    static constexpr int capacity = 999;

    std::vector<PartRecord> parts = std::vector<PartRecord>(capacity + 1);
    std::vector<PartRecord> baseParts = std::vector<PartRecord>(capacity + 1);
    std::vector<PartRecord> partTypes = std::vector<PartRecord>(capacity + 1);
    std::vector<int16_t> partTypeCounts = std::vector<int16_t>(capacity + 1);
    int32_t partCount = 0;
    int32_t openedPartCount = 0;
    int32_t currentPart = 0;

    std::string workFileName;
    std::string workTitle;
    // Display name of the open work, kept in its rule file.
    std::string workName;
    // Title stored in the work file's layout section; kept, not shown.
    std::string storedTitle;
    std::array<float, 3> openedSize{};
    // W, H, D of the bounding box of the parts' corners, kept up to date by
    // every resize.
    std::array<float, 3> workSize{};
    bool workModified = false;
    std::array<float, 3> scaleValues{};
    WorkHeader header;
    std::string defaultGroupName = "未定義";
    // Blending alpha of part colours; classification sets it.
    float partAlpha = 1.0f;
};

} // namespace hozokko
