// Reading and writing of resize-rule files in their three layouts.
#include "rules/resize_rule_file.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "base/item_reader.h"
#include "base/item_writer.h"
#include "base/paths.h"
#include "base/utf8.h"
#include "work/part_record.h"

namespace hozokko {

namespace {

constexpr std::string_view tagV100 = "[H1.0.0]";
constexpr std::string_view tagV101 = "[H1.0.1]";
constexpr std::string_view tagV102 = "[H1.0.2]";
constexpr std::string_view partKey = "[No.]";
constexpr std::string_view nameKey = "[Name.]";
// Written only while the work holds repeat copies, after the name, so the
// rules' older readers skip it: a work saved with its copies makes them
// again at the next resize instead of repeating the copies themselves.
constexpr std::string_view openedKey = "[Opened.]";

constexpr std::array<char, 3> directionLetters = {'W', 'H', 'D'};

// The rule fields in file order: Length comes first on disk although it is
// the fourth field in memory.
struct RuleField {
    std::string_view name;
    float ResizeRule::*member;
};
constexpr std::array<RuleField, 15> fileOrder = {{
    {"Length", &ResizeRule::Length},
    {"Xmove", &ResizeRule::Xmove},
    {"Ymove", &ResizeRule::Ymove},
    {"Zmove", &ResizeRule::Zmove},
    {"Wide", &ResizeRule::Wide},
    {"Lmin", &ResizeRule::Lmin},
    {"Lmax", &ResizeRule::Lmax},
    {"Wmin", &ResizeRule::Wmin},
    {"Wmax", &ResizeRule::Wmax},
    {"RptNo", &ResizeRule::RptNo},
    {"RptX", &ResizeRule::RptX},
    {"RptY", &ResizeRule::RptY},
    {"RptZ", &ResizeRule::RptZ},
    {"RptCount", &ResizeRule::RptCount},
    {"RptIntrval", &ResizeRule::RptIntrval},
}};

std::string ruleKey(std::size_t direction, std::string_view field) {
    return std::string("[") + directionLetters[direction] + "][" + std::string(field) + "]";
}

// Parses "[W][Xmove]" into its direction and field; false for any other item.
bool parseRuleKey(std::string_view item, std::size_t& direction, const RuleField*& field) {
    if (item.size() < 6 || item[0] != '[' || item[2] != ']' || item[3] != '[' || item.back() != ']')
        return false;
    bool known = false;
    for (std::size_t d = 0; d < directionLetters.size(); ++d) {
        if (item[1] == directionLetters[d]) {
            direction = d;
            known = true;
        }
    }
    if (!known)
        return false;
    const std::string_view name = item.substr(4, item.size() - 5);
    for (const RuleField& candidate : fileOrder) {
        if (candidate.name == name) {
            field = &candidate;
            return true;
        }
    }
    return false;
}

bool isValidPartIndex(int index) {
    return index >= 0 && index <= WorkTables::capacity;
}

void createRulesFolder(const std::string& systemDataPath) {
    std::error_code ignored;
    std::filesystem::create_directories(toFilesystemPath(joinPath(systemDataPath, "data/def")),
                                        ignored);
}

std::error_code writeRuleFile(const std::string& systemDataPath, const std::string& fileName,
                              const std::string& workName, const std::vector<PartRecord>& parts,
                              int partCount, int openedPartCount = 0) {
    ItemWriter writer;
    writer.writeLine(std::string(tagV102));
    writer.writeLine(std::string(nameKey));
    writer.writeLine(workName);
    if (openedPartCount > 0 && openedPartCount < partCount) {
        writer.writeLine(std::string(openedKey));
        writer.writeLine(static_cast<int16_t>(openedPartCount));
    }
    const int count = std::min(partCount, WorkTables::capacity);
    for (int part = 1; part <= count; ++part) {
        writer.writeLine(std::string(partKey));
        writer.writeLine(static_cast<int16_t>(part));
        const auto& rules = parts[static_cast<std::size_t>(part)].rules;
        for (std::size_t direction = 0; direction < 3; ++direction) {
            for (const RuleField& field : fileOrder) {
                writer.writeLine(ruleKey(direction, field.name));
                writer.writeLine(rules[direction].*field.member);
            }
        }
    }
    createRulesFolder(systemDataPath);
    return writer.saveTo(ruleFilePath(systemDataPath, fileName));
}

// The older layouts: one fixed record per part, parts numbered in file order.
void readFixedRecords(ItemReader& reader, WorkTables& work, int fieldsPerDirection) {
    for (int part = 1; !reader.atEnd(); ++part) {
        if (!isValidPartIndex(part))
            return;
        std::array<ResizeRule, 3>& rules = work.parts[static_cast<std::size_t>(part)].rules;
        for (std::size_t direction = 0; direction < 3; ++direction)
            for (int f = 0; f < fieldsPerDirection; ++f)
                reader.read(rules[direction].*fileOrder[static_cast<std::size_t>(f)].member);
        for (int discarded = 0; discarded < 6; ++discarded)
            reader.skip();
    }
}

void readKeyedItems(ItemReader& reader, WorkTables& work) {
    int part = 0;
    std::string item;
    while (!reader.atEnd()) {
        if (reader.read(item) != ReadStatus::ok)
            continue;
        if (item == partKey) {
            int16_t number = 0;
            if (reader.read(number) == ReadStatus::ok)
                part = number;
            continue;
        }
        if (item == nameKey) {
            reader.read(work.workName);
            continue;
        }
        std::size_t direction = 0;
        const RuleField* field = nullptr;
        if (!parseRuleKey(item, direction, field))
            continue;
        float value = 0;
        // A part number outside the table drops its values instead of
        // writing past the end.
        if (reader.read(value) == ReadStatus::ok && isValidPartIndex(part))
            work.parts[static_cast<std::size_t>(part)].rules[direction].*field->member = value;
    }
}

void readRules(ItemReader& reader, WorkTables& work) {
    std::string tag;
    reader.read(tag);
    if (tag == tagV100) {
        readFixedRecords(reader, work, 4);
    } else if (tag == tagV101) {
        readFixedRecords(reader, work, 5);
    } else if (tag == tagV102) {
        readKeyedItems(reader, work);
    }
}

} // namespace

std::filesystem::path ruleFilePath(const std::string& systemDataPath,
                                   const std::string& workFileName) {
    return toFilesystemPath(joinPath(systemDataPath, "data/def/" + workFileName + "._"));
}

bool readResizeRules(WorkTables& work, const std::string& systemDataPath) {
    createRulesFolder(systemDataPath);
    const auto path = ruleFilePath(systemDataPath, work.workFileName);
    auto reader = ItemReader::open(path);
    if (!reader) {
        // A file that is there but cannot be read holds somebody's rules:
        // it is left alone, never replaced by the defaults.
        std::error_code error;
        if (std::filesystem::exists(path, error) || error)
            return false;
        if (writeResizeRules(work, systemDataPath, work.workFileName))
            reader = ItemReader::open(path);
    }
    if (reader)
        readRules(*reader, work);
    return true;
}

bool readResizeRulesFile(WorkTables& work, const std::filesystem::path& path) {
    auto reader = ItemReader::open(path);
    if (!reader)
        return false;
    readRules(*reader, work);
    return true;
}

bool writeResizeRules(const WorkTables& work, const std::string& systemDataPath,
                      const std::string& fileName) {
    return !writeRuleFile(systemDataPath, fileName, work.workName, work.parts, work.partCount,
                          work.openedPartCount);
}

int32_t readSavedOpenedPartCount(const std::filesystem::path& path) {
    auto reader = ItemReader::open(path);
    if (!reader)
        return 0;
    std::string item;
    if (reader->read(item) != ReadStatus::ok || item != tagV102)
        return 0;
    // The count follows the name, before the first part.
    while (!reader->atEnd()) {
        if (reader->read(item) != ReadStatus::ok)
            return 0;
        if (item == nameKey) {
            reader->skip();
        } else if (item == openedKey) {
            int16_t count = 0;
            return reader->read(count) == ReadStatus::ok && isValidPartIndex(count) ? count : 0;
        } else {
            return 0;
        }
    }
    return 0;
}

std::string readWorkName(const std::string& systemDataPath, const std::string& fileName) {
    // The default drops the last four characters: the extension with its point.
    const auto characters = utf8CharacterCount(fileName);
    std::string name = characters > 4 ? utf8Prefix(fileName, characters - 4) : std::string();

    createRulesFolder(systemDataPath);
    const auto path = ruleFilePath(systemDataPath, fileName);
    auto reader = ItemReader::open(path);
    if (!reader) {
        // The browser asks for works that are not open: their new rule file
        // gets the default name and no rules, never the open work's tables.
        // Opening the work later fills it just as a missing file would.
        writeRuleFile(systemDataPath, fileName, name, {}, 0);
        return name;
    }
    std::string item;
    if (reader->read(item) != ReadStatus::ok || item != tagV102)
        return name;
    while (!reader->atEnd()) {
        if (reader->read(item) != ReadStatus::ok)
            break;
        if (item == partKey) {
            reader->skip();
        } else if (item == nameKey) {
            reader->read(name);
        } else if (item == openedKey) {
            reader->skip();
        } else {
            break;
        }
    }
    return name;
}

} // namespace hozokko
