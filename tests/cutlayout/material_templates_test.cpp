// The shipped material templates load as a new user's master and hold a
// sound set of groups and materials.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "cutlayout/material_master.h"
#include "platform/scripted_dialogs.h"
#include "shell/temp_folder.h"

namespace hozokko {
namespace {

// Loads the shipped template into an empty temporary data folder, so the result must be created.
// It checks that group ids are unique and nonzero, that group 4 has the given name, and that each
// material has a distinct name, an existing group, positive price and thickness, width at least
// the thickness, length above the width and free placement "0" or "1". Returns the tables.
MaterialTables expectSoundTemplate(const char* languageCode, const char* roundBarName) {
    SCOPED_TRACE(languageCode);
    testing::TempFolder dataFolder;
    MaterialTables tables;
    LanguageTable language{.languageTable = {}, .languageCode = languageCode, .languageColumn = 1};
    ScriptedDialogs dialogs;

    EXPECT_EQ(loadMaterialMaster(tables, dataFolder.path().string(), HOZOKKO_DEFAULT_DATA_DIR,
                                 language, dialogs),
              MasterLoadResult::created);
    EXPECT_GE(tables.groupTypeCount(), 5);
    EXPECT_GE(tables.masterCount(), 50);

    std::set<std::string> groups;
    for (const GroupType& group : tables.groupTypes) {
        EXPECT_FALSE(group.name.empty());
        // Group ids are collected as strings because a material's groupType is text.
        EXPECT_TRUE(groups.insert(std::to_string(group.id)).second) << "group " << group.id;
    }
    EXPECT_TRUE(groups.count("0") == 0);
    const auto roundBar = std::find_if(tables.groupTypes.begin(), tables.groupTypes.end(),
                                       [](const GroupType& g) { return g.id == 4; });
    if (roundBar != tables.groupTypes.end()) {
        EXPECT_EQ(roundBar->name, roundBarName);
    } else {
        ADD_FAILURE() << "no group 4";
    }

    std::set<std::string> names;
    for (const MaterialRecord& material : tables.materialMaster) {
        SCOPED_TRACE(material.name);
        EXPECT_TRUE(names.insert(material.name).second) << "names are distinct";
        EXPECT_EQ(groups.count(material.groupType), 1u);
        EXPECT_GT(material.unitPrice, 0);
        EXPECT_GT(material.thickness, 0);
        EXPECT_GE(material.width, material.thickness);
        EXPECT_GT(material.length, material.width);
        EXPECT_TRUE(material.freePlacement == "0" || material.freePlacement == "1");
        if (material.groupType == "4") {
            EXPECT_EQ(material.width, material.thickness) << "a dowel's width is its diameter";
        }
    }
    // One known material name in each language confirms the right template was read.
    EXPECT_EQ(names.count(languageCode == std::string("JP") ? "2x4材 6F" : "2x4 SPF 6ft"), 1u);
    return tables;
}

// Both templates are loaded. Group names are then cleared, and each English material takes the
// Japanese name. After that, every other field must agree, record by record and in the same order.
TEST(MaterialTemplates, BothShippedTemplatesLoadAsANewMasterAndDifferOnlyInNames) {
    MaterialTables japanese = expectSoundTemplate("JP", "丸棒");
    MaterialTables english = expectSoundTemplate("EN", "Round dowels");
    ASSERT_EQ(japanese.masterCount(), english.masterCount());
    ASSERT_EQ(japanese.groupTypeCount(), english.groupTypeCount());
    for (GroupType& group : english.groupTypes)
        group.name.clear();
    for (GroupType& group : japanese.groupTypes)
        group.name.clear();
    EXPECT_EQ(japanese.groupTypes, english.groupTypes);
    for (int k = 0; k < japanese.masterCount(); ++k) {
        MaterialRecord& record = english.materialMaster[static_cast<std::size_t>(k)];
        record.name = japanese.materialMaster[static_cast<std::size_t>(k)].name;
        EXPECT_EQ(record, japanese.materialMaster[static_cast<std::size_t>(k)]) << record.name;
    }
}

} // namespace
} // namespace hozokko
