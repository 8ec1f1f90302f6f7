// Tests of the material master: loading, creation from the template,
// migration of the old master and writing.
#include <gtest/gtest.h>

#include <string>

#include <fmt/format.h>

#include "base/text_encoding.h"
#include "cutlayout/material_master.h"
#include "platform/scripted_dialogs.h"
#include "shell/temp_folder.h"
#include "work/material_lines.h"

namespace hozokko {
namespace {

// The message a Japanese user sees when a new master is made from the template.
const char* const creationMessage =
    "旧バージョンの材料データは「その他」の項目に移されます。\r新しい材料データを準備します。";

// A small master in the current format; the template files of the tests
// are this text too.
const char* const masterText = "\"[V2R200]\"\r\n"
                               "\"[Group Type]\",2\r\n"
                               "1,\"SPF材\"\r\n"
                               "4,\"丸棒\"\r\n"
                               "\"[User Group Type]\",0\r\n"
                               "\"[3DModel]\",1\r\n"
                               "\"teapot\",\"teapot.x\"\r\n"
                               "\"[Parts Data]\",3\r\n"
                               "\"0\",\"2x4 6F\",\"1\",38,89,1820,698,0,0.6\r\n"
                               "\"1\",\"丸棒 φ20\",\"4\",20,20,910,298,0,0.6\r\n"
                               "\"0\",\"1x4 6F\",\"1\",19,89,1820,548,6200000,0.6\r\n";

// The data folder holds NewZairyo.dat (the master) and Zairyo.dat (the old master). The program
// folder holds the templates: Zairyo.tbl for Japanese and ZairyoEN.tbl for other languages. The
// language starts as EN in column 1.
class MaterialMaster : public ::testing::Test {
protected:
    MasterLoadResult load() {
        return loadMaterialMaster(tables, dataFolder.path().string(), programFolder.path().string(),
                                  language, dialogs);
    }

    testing::TempFolder dataFolder;
    testing::TempFolder programFolder;
    MaterialTables tables;
    LanguageTable language{.languageTable = {}, .languageCode = "EN", .languageColumn = 1};
    ScriptedDialogs dialogs;
};

// Each Parts Data line reads, in order: free placement, name, group, thickness, width, length,
// unit price, colour and factor. Each record's number is its index in the table.
TEST_F(MaterialMaster, LoadsGroupsModelsAndEntries) {
    dataFolder.write("NewZairyo.dat", masterText);
    EXPECT_EQ(load(), MasterLoadResult::loaded);

    EXPECT_EQ(tables.groupTypes, (std::vector<GroupType>{{1, "SPF材"}, {4, "丸棒"}}));
    EXPECT_EQ(tables.modelEntries, (std::vector<ModelEntry>{{"teapot", "teapot.x"}}));
    ASSERT_EQ(tables.masterCount(), 3);
    const MaterialRecord& bar = tables.materialMaster[1];
    EXPECT_EQ(bar.number, 1);
    EXPECT_EQ(bar.freePlacement, "1");
    EXPECT_EQ(bar.name, "丸棒 φ20");
    EXPECT_EQ(bar.groupType, "4");
    EXPECT_EQ(bar.thickness, 20);
    EXPECT_EQ(bar.width, 20);
    EXPECT_EQ(bar.length, 910);
    EXPECT_EQ(bar.unitPrice, 298);
    EXPECT_FLOAT_EQ(bar.masterFactor, 0.6f);
    EXPECT_EQ(tables.materialMaster[2].colour, 6200000);
    EXPECT_TRUE(dialogs.messages.empty());
}

// Of the six lines, three are skipped: the one in group "0", the one with an empty group and the
// one with an empty name. The three kept lines are renumbered 0, 1, 2 with no gaps, and group "10"
// is accepted.
TEST_F(MaterialMaster, EntriesOfGroupZeroOrWithoutGroupOrNameGiveTheirIndexToTheNext) {
    dataFolder.write("NewZairyo.dat", "\"[V2R200]\"\r\n"
                                      "\"[Parts Data]\",6\r\n"
                                      "\"0\",\"A\",\"1\",19,89,1820,500,0,0.6\r\n"
                                      "\"0\",\"group zero\",\"0\",19,89,1820,500,0,0.6\r\n"
                                      "\"0\",\"B\",\"2\",9,910,1820,2500,0,0.6\r\n"
                                      "\"0\",\"no group\",\"\",9,910,1820,2500,0,0.6\r\n"
                                      "\"0\",\"\",\"3\",9,910,1820,2500,0,0.6\r\n"
                                      "\"0\",\"C\",\"10\",9,910,1820,2500,0,0.6\r\n");
    EXPECT_EQ(load(), MasterLoadResult::loaded);
    ASSERT_EQ(tables.masterCount(), 3);
    for (int16_t n = 0; n < 3; ++n) {
        EXPECT_EQ(tables.materialMaster[n].name, std::string(1, static_cast<char>('A' + n)));
        EXPECT_EQ(tables.materialMaster[n].number, n);
    }
}

// A V2R100 header is not the current format. Nothing is loaded, the English template in the
// program folder is not used, and the file stays byte for byte as it was.
TEST_F(MaterialMaster, AMasterOfAnotherFormatLoadsNothingAndStaysAsItWas) {
    const std::string text = "\"[V2R100]\"\r\n\"2x4\",0,38,89,1820,0,0,\"0\",\"5\"\r\n";
    dataFolder.write("NewZairyo.dat", text);
    programFolder.write("ZairyoEN.tbl", masterText);
    EXPECT_EQ(load(), MasterLoadResult::notCurrentFormat);
    EXPECT_EQ(tables.masterCount(), 0);
    EXPECT_EQ(tables.groupTypeCount(), 0);
    EXPECT_EQ(dataFolder.read("NewZairyo.dat"), text);
}

TEST_F(MaterialMaster, WrittenMasterLoadsBackEqual) {
    dataFolder.write("NewZairyo.dat", masterText);
    ASSERT_EQ(load(), MasterLoadResult::loaded);
    // writeMaterialMaster returns false on success. The written text must match masterText
    // exactly, including quotes and CRLF endings.
    ASSERT_FALSE(writeMaterialMaster(tables, dataFolder.path().string()));
    EXPECT_EQ(dataFolder.read("NewZairyo.dat"), masterText);

    MaterialTables reloaded;
    // No program folder is passed, because an existing master needs no template.
    ASSERT_EQ(loadMaterialMaster(reloaded, dataFolder.path().string(), {}, language, dialogs),
              MasterLoadResult::loaded);
    EXPECT_EQ(reloaded.materialMaster, tables.materialMaster);
    EXPECT_EQ(reloaded.groupTypes, tables.groupTypes);
    EXPECT_EQ(reloaded.modelEntries, tables.modelEntries);
}

// With no NewZairyo.dat, the template is chosen by language. EN takes ZairyoEN.tbl and shows no
// message. JP takes Zairyo.tbl, shows the information message and writes the template text to the
// new data folder.
TEST_F(MaterialMaster, AMissingMasterIsMadeFromTheTemplateOfTheLanguage) {
    programFolder.write("Zairyo.tbl", masterText);
    programFolder.write("ZairyoEN.tbl", "\"[V2R200]\"\r\n\"[Group Type]\",1\r\n5,\"Other\"\r\n");

    EXPECT_EQ(load(), MasterLoadResult::created);
    EXPECT_TRUE(dialogs.messages.empty()) << "no message outside Japanese";
    EXPECT_EQ(tables.groupTypes, (std::vector<GroupType>{{5, "Other"}}));
    EXPECT_EQ(tables.masterCount(), 0);

    testing::TempFolder japaneseData;
    MaterialTables japaneseTables;
    language.languageCode = "JP";
    EXPECT_EQ(loadMaterialMaster(japaneseTables, japaneseData.path().string(),
                                 programFolder.path().string(), language, dialogs),
              MasterLoadResult::created);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, creationMessage);
    EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::information);
    EXPECT_EQ(japaneseTables.masterCount(), 3);
    EXPECT_EQ(japaneseData.read("NewZairyo.dat"), masterText);
}

// The old master's single line is appended after the template's three entries, at index 3 with
// number 3. It is also placed in the work materials, and the result is written so that a reload
// without a template gives the same master.
TEST_F(MaterialMaster, CreationTakesOverTheOldMasterAndWritesTheResult) {
    programFolder.write("ZairyoEN.tbl", masterText);
    dataFolder.write("Zairyo.dat", "\"Old board\",0,12,300,910,1200\r\n");

    EXPECT_EQ(load(), MasterLoadResult::created);
    ASSERT_EQ(tables.masterCount(), 4);
    EXPECT_EQ(tables.materialMaster[3].name, "Old board");
    EXPECT_EQ(tables.materialMaster[3].number, 3);
    EXPECT_EQ(tables.materialCount(), 1);

    MaterialTables reloaded;
    EXPECT_EQ(loadMaterialMaster(reloaded, dataFolder.path().string(), {}, language, dialogs),
              MasterLoadResult::loaded);
    EXPECT_EQ(reloaded.materialMaster, tables.materialMaster);
}

// A Japanese user with no template gets templateCopyFailed and one message. The master stays empty
// and no NewZairyo.dat is created.
TEST_F(MaterialMaster, WithoutATemplateTheMasterStaysEmpty) {
    language.languageCode = "JP";
    EXPECT_EQ(load(), MasterLoadResult::templateCopyFailed);
    EXPECT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(tables.masterCount(), 0);
    EXPECT_EQ(tables.groupTypeCount(), 0);
    EXPECT_FALSE(std::filesystem::exists(dataFolder / "NewZairyo.dat"));
}

// The nine old lines have no version header. They are appended after the two existing entries, so
// master numbers run from 2 and work numbers from 0. The 7 in each line does not become the
// number.
TEST_F(MaterialMaster, OldMasterOfTheFirstVersionMigratesIntoGroupOther) {
    tables.materialMaster.resize(2);
    tables.materialMaster[0].name = "kept 0";
    tables.materialMaster[1].name = "kept 1";
    const char* const names[] = {"1x2", "1x3", "1x4", "1x6", "2x2", "2x3", "2x4", "2x6", "4x4"};
    std::string text;
    for (int j = 0; j < 9; ++j) {
        text += fmt::format("\"{}\",7,19,89,1820,500\r\n", names[j]);
        if (j == 3)
            text += "\"\",3,1,1,1,1\r\n"; // a nameless line gives its index to the next
    }
    dataFolder.write("Zairyo.dat", text);

    migrateOldMaterials(tables, dataFolder.path().string());

    ASSERT_EQ(tables.materialCount(), 9);
    ASSERT_EQ(tables.masterCount(), 11);
    for (int16_t j = 0; j < 9; ++j) {
        const MaterialRecord& work = tables.workMaterials[j];
        EXPECT_EQ(work.name, names[j]);
        EXPECT_EQ(work.number, j);
        EXPECT_EQ(work.groupType, "5");
        const MaterialRecord& entry = tables.materialMaster[j + 2];
        EXPECT_EQ(entry.name, names[j]);
        EXPECT_EQ(entry.number, j + 2);
        EXPECT_EQ(entry.groupType, "5");
        // Master copies all get group "5", colour 0, factor 0.6 and free placement "0", whatever
        // the old line held.
        EXPECT_EQ(entry.colour, 0);
        EXPECT_FLOAT_EQ(entry.masterFactor, 0.6f);
        EXPECT_EQ(entry.freePlacement, "0");
        EXPECT_EQ(entry.thickness, 19);
        EXPECT_EQ(entry.width, 89);
        EXPECT_EQ(entry.length, 1820);
        EXPECT_EQ(entry.unitPrice, 500);
    }
    EXPECT_EQ(tables.materialMaster[0].name, "kept 0");
}

// V2R100 lines carry nine items. The work copy keeps its colour 255 and group "2". The master copy
// keeps its free placement "1" and price, but takes group "5" and colour 0. The third line is too
// short and is dropped.
TEST_F(MaterialMaster, OldMasterOfTheSecondVersionKeepsItsFreePlacement) {
    dataFolder.write("Zairyo.dat", "\"[V2R100]\"\r\n"
                                   "\"合板12mm\",4,12,910,1820,2980,255,\"1\",\"2\"\r\n"
                                   "\"2x4\",9,38,89,1820,698,0,\"0\",\"1\"\r\n"
                                   "\"cut short\",2,38\r\n");
    migrateOldMaterials(tables, dataFolder.path().string());

    ASSERT_EQ(tables.materialCount(), 2) << "the line the file cuts short is dropped";
    EXPECT_EQ(tables.workMaterials[0].colour, 255);
    EXPECT_EQ(tables.workMaterials[0].groupType, "2");
    EXPECT_EQ(tables.workMaterials[1].number, 1);
    ASSERT_EQ(tables.masterCount(), 2);
    EXPECT_EQ(tables.materialMaster[0].name, "合板12mm");
    EXPECT_EQ(tables.materialMaster[0].freePlacement, "1");
    EXPECT_EQ(tables.materialMaster[0].groupType, "5");
    EXPECT_EQ(tables.materialMaster[0].colour, 0);
    EXPECT_EQ(tables.materialMaster[0].unitPrice, 2980);
}

// Without a Zairyo.dat, the three existing work materials and the empty master are left alone.
TEST_F(MaterialMaster, NoOldMasterChangesNothing) {
    tables.workMaterials.resize(3);
    migrateOldMaterials(tables, dataFolder.path().string());
    EXPECT_EQ(tables.materialCount(), 3);
    EXPECT_EQ(tables.masterCount(), 0);
}

// The name and the three text items are quoted, so the comma in the name stays inside one item.
// The price keeps its fraction.
TEST(MaterialLine, NineItemsReadWithTheNumberOfTheirPosition) {
    MaterialRecord record;
    record.name = "板, 12mm";
    record.number = 5;
    record.thickness = 12;
    record.width = 910;
    record.length = 1820;
    record.unitPrice = 2980.5;
    record.colour = 6200000;
    record.freePlacement = "1";
    record.groupType = "2";
    ItemWriter writer;
    writeMaterialLine(writer, record);
    EXPECT_EQ(writer.text(), "\"板, 12mm\",5,12,910,1820,2980.5,6200000,\"1\",\"2\"\r\n");

    // The reader takes CP932 bytes, so the UTF-8 text is converted first.
    ItemReader reader(utf8ToCp932(writer.text()));
    MaterialRecord read;
    // The number passed to the reader (2) replaces the written 5, which is why record.number is
    // set to 2 before comparing.
    EXPECT_EQ(readMaterialLine(reader, read, 2), ReadStatus::ok);
    record.number = 2;
    EXPECT_EQ(read, record);
}

} // namespace
} // namespace hozokko
