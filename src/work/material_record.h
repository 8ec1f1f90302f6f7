// Stock materials: one record describes a lumber size or a board everywhere
// in the program; the work's own list and the master list hold them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace hozokko {

struct MaterialRecord {
    int16_t number = 0;
    float width = 0;
    float thickness = 0;
    float length = 0;
    double unitPrice = 0;
    std::string name;
    std::string freePlacement = "0";
    int32_t colour = 0;
    float masterFactor = 0;
    std::string groupType;

    bool operator==(const MaterialRecord&) const = default;
};

// Name that marks a deleted entry of a work's material list.
inline constexpr const char* deletedMaterialName = "******DEL";
// Group of the cylindrical bars (dowels).
inline constexpr const char* roundBarGroup = "4";
// Group "other", given to migrated and old materials.
inline constexpr const char* otherGroup = "5";

struct GroupType {
    int16_t id = 0;
    std::string name;

    bool operator==(const GroupType&) const = default;
};

struct ModelEntry {
    std::string first;
    std::string second;

    bool operator==(const ModelEntry&) const = default;
};

// The work's materials and the master list. Counts are the sizes of the
// vectors; the names of the counters stay as accessors.
struct MaterialTables {
    // A record's number is 16-bit; no table grows past what it can index.
    static constexpr int capacity = 32767;

    std::vector<MaterialRecord> workMaterials;
    std::vector<MaterialRecord> materialMaster;
    std::vector<GroupType> groupTypes;
    std::vector<ModelEntry> modelEntries;

    int materialCount() const { return static_cast<int>(workMaterials.size()); }
    int masterCount() const { return static_cast<int>(materialMaster.size()); }
    int groupTypeCount() const { return static_cast<int>(groupTypes.size()); }
    int modelEntryCount() const { return static_cast<int>(modelEntries.size()); }
};

} // namespace hozokko
