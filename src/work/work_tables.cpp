// Operations on the open work's part tables.
#include "work/work_tables.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include <fmt/format.h>

#include "shell/language_table.h"
#include "shell/texts.h"

namespace hozokko {

namespace {

// Width used when neither the part nor its material gives a nonzero one.
constexpr float defaultPartWidth = 100.0f;
constexpr LanguageText noPartsText{"表示するものがありません。", 157};

int32_t validPartCount(const WorkTables& work) {
    // A negative partCount counts as 0 and one above capacity as capacity, so loops over 1..count
    // stay inside the tables.
    return std::clamp<int32_t>(work.partCount, 0, WorkTables::capacity);
}

// Reorders entries 1..order.size() of a table: new entry k + 1 is old entry order[k].
void applyOrder(std::vector<PartRecord>& table, const std::vector<int32_t>& order) {
    // The moved entries go into a separate list first: writing straight into the table would
    // overwrite entries not yet read. With order {3, 1, 2}, new 1 is old 3, new 2 is old 1 and new
    // 3 is old 2.
    std::vector<PartRecord> moved;
    moved.reserve(order.size());
    for (int32_t from : order)
        moved.push_back(std::move(table[static_cast<std::size_t>(from)]));
    for (std::size_t k = 0; k < moved.size(); ++k)
        table[k + 1] = std::move(moved[k]);
}

void applyOrderToBoth(WorkTables& work, const std::vector<int32_t>& order) {
    // The same permutation goes to both tables so that index i names the same part in parts and
    // baseParts.
    applyOrder(work.parts, order);
    applyOrder(work.baseParts, order);
}

} // namespace

float partWidth(const PartRecord& part, const MaterialTables& materials) {
    // A width of 0 counts as unset here, and so does a material width of 0, or a material index
    // outside the material table.
    if (part.width != 0)
        return part.width;
    if (part.material >= 0 && part.material < materials.materialCount()) {
        const float standard =
            materials.workMaterials[static_cast<std::size_t>(part.material)].width;
        if (standard != 0)
            return standard;
    }
    return defaultPartWidth;
}

float partWidth(const WorkTables& work, const MaterialTables& materials, int32_t partIndex) {
    // Index 0 is accepted and reads the slot-0 part; any index below 0 or above capacity gives the
    // default width.
    if (partIndex < 0 || partIndex > WorkTables::capacity)
        return defaultPartWidth;
    return partWidth(work.parts[static_cast<std::size_t>(partIndex)], materials);
}

std::string defaultGroupNameFor(const LanguageTable& language) {
    return text(language, {"未定義", "Default Group"});
}

void setStartValues(WorkTables& work) {
    work.partAlpha = 1;
    work.currentPart = 0;
    work.partCount = 0;
    work.workSize = {1500, 1500, 1500};
    PartRecord& dummy = work.parts[0];
    dummy.oldX = dummy.oldY = dummy.oldZ = 6500;
    dummy.length = 600;
    dummy.startX = dummy.startY = dummy.startZ = 6500;
    dummy.endX = dummy.endY = dummy.endZ = 6500;
}

int32_t appendPartCopy(WorkTables& work, int32_t source) {
    const int32_t target = validPartCount(work) + 1;
    // Source 0 is allowed; target is one past the clamped count, so a full table returns 0 and
    // changes nothing.
    if (target > WorkTables::capacity || source < 0 || source > WorkTables::capacity)
        return 0;
    const auto from = static_cast<std::size_t>(source);
    const auto to = static_cast<std::size_t>(target);
    work.parts[to] = work.parts[from];
    work.baseParts[to] = work.baseParts[from];
    // The copy's own number would otherwise still be the source's, and classifyParts restores
    // table order by number.
    work.parts[to].number = static_cast<int16_t>(target);
    work.baseParts[to].number = static_cast<int16_t>(target);
    work.partCount = target;
    work.currentPart = target;
    return target;
}

std::string makePartKey(int32_t partIndex, const DateTime& when) {
    // Two digits each for the year modulo 100, month, day, hour, minute and second, then the index
    // padded to four digits; an index above 9999 makes the key longer than sixteen characters.
    return fmt::format("{:02}{:02}{:02}{:02}{:02}{:02}{:04}", when.year % 100, when.month, when.day,
                       when.hour, when.minute, when.second, partIndex);
}

std::string makePartKey(int32_t partIndex) {
    return makePartKey(partIndex, DateTime::now());
}

// The fraction of the value in tenths decides: up to a quarter stays, up to
// three quarters becomes a half, above that the next tenth; the same away
// from zero for negative values. The float is widened to double first, so
// 12.34f (stored as 12.3400002) lands on 12.35 and 12.32f on 12.3.
float snapToGrid(float value, int16_t /*mode*/) {
    const double tenths = static_cast<double>(value) * 10.0;
    const double whole = std::trunc(tenths);
    const double fraction = tenths - whole;
    // A value already on a tenth returns unchanged, bit for bit.
    if (fraction == 0)
        return value;
    double step = 0;
    // trunc rounds toward zero, so the fraction carries the value's sign: -1.23f gives tenths
    // -12.3, whole -12 and fraction -0.3, hence step -0.5 and the result -1.25. A fraction of
    // exactly 0.25 or 0.75 takes the lower step.
    if (fraction > 0.75)
        step = 1;
    else if (fraction > 0.25)
        step = 0.5;
    else if (fraction < -0.75)
        step = -1;
    else if (fraction < -0.25)
        step = -0.5;
    return static_cast<float>((whole + step) / 10.0);
}

void resetWorkHeader(WorkTables& work, const DateTime& today) {
    // Starts from a default header so no field of the previous work's header survives.
    work.header = WorkHeader{};
    work.header.title = work.workTitle;
    work.header.createdDate = today;
    work.header.updatedDate = DateTime{};
    work.header.zoom = 50;
}

void resetWorkHeader(WorkTables& work) {
    resetWorkHeader(work, DateTime::today());
}

bool classifyParts(WorkTables& work, const LanguageTable& language, Dialogs& dialogs,
                   const SceneRecolour& recolour) {
    const int32_t count = validPartCount(work);
    if (count == 0) {
        dialogs.showMessage(text(language, noPartsText));
        return false;
    }

    // Marks the current part with -1 so it can be found again after the two reorders below move
    // it.
    for (int32_t i = 1; i <= count; ++i)
        work.parts[static_cast<std::size_t>(i)].currentMark = i == work.currentPart ? -1 : 0;

    // One stable sort by (material, snapped length, width) descending with
    // the key as the tie-break gives the same order as sorting by key first
    // and then stably by the three sizes.
    std::vector<float> snappedLength(static_cast<std::size_t>(count) + 1);
    // Snapped lengths are cached by the parts' indices before sorting; the comparator receives old
    // indices, so the cache stays valid while only `order` moves.
    for (int32_t i = 1; i <= count; ++i)
        snappedLength[static_cast<std::size_t>(i)] =
            snapToGrid(work.parts[static_cast<std::size_t>(i)].length);
    std::vector<int32_t> order(static_cast<std::size_t>(count));
    std::iota(order.begin(), order.end(), 1);
    // Sorting a list of indices instead of the table keeps both tables untouched until
    // applyOrderToBoth moves them together.
    std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
        const PartRecord& left = work.parts[static_cast<std::size_t>(a)];
        const PartRecord& right = work.parts[static_cast<std::size_t>(b)];
        if (left.material != right.material)
            return left.material > right.material;
        const float leftLength = snappedLength[static_cast<std::size_t>(a)];
        const float rightLength = snappedLength[static_cast<std::size_t>(b)];
        if (leftLength != rightLength)
            return leftLength > rightLength;
        if (left.width != right.width)
            return left.width > right.width;
        return left.key < right.key;
    });
    applyOrderToBoth(work, order);

    work.partAlpha = 0.99f;

    // Type 0 is never assigned, so the first part always opens type 1.
    int16_t typeNumber = 0;
    for (int32_t i = 1; i <= count; ++i) {
        PartRecord& part = work.parts[static_cast<std::size_t>(i)];
        const PartRecord& representative = work.partTypes[static_cast<std::size_t>(typeNumber)];
        // Each part is compared only with the last type's representative; the sort above puts
        // equal parts next to each other, so this is enough. Parts m2/600/90, m2/600/90 and m1/900
        // get types 1, 1, 2 with counts 2 and 1.
        const bool sameType = typeNumber > 0 && part.width == representative.width &&
                              part.material == representative.material &&
                              snapToGrid(part.length) == snapToGrid(representative.length);
        if (sameType) {
            part.typeNumber = typeNumber;
            ++work.partTypeCounts[static_cast<std::size_t>(typeNumber)];
            continue;
        }
        ++typeNumber;
        part.typeNumber = typeNumber;
        // A new type stores a full copy of its first part as representative and restarts its count
        // at 1.
        work.partTypes[static_cast<std::size_t>(typeNumber)] = part;
        work.partTypeCounts[static_cast<std::size_t>(typeNumber)] = 1;
    }

    // Sorting again by number puts the parts back in their order before classification.
    std::iota(order.begin(), order.end(), 1);
    std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
        return work.parts[static_cast<std::size_t>(a)].number <
               work.parts[static_cast<std::size_t>(b)].number;
    });
    applyOrderToBoth(work, order);

    // Looked up after the tables are back in number order, so the selection
    // stays on the part that was current before.
    for (int32_t i = 1; i <= count; ++i)
        if (work.parts[static_cast<std::size_t>(i)].currentMark == -1)
            work.currentPart = i;

    // An empty std::function tests false, so the default argument skips the recolouring.
    if (recolour)
        recolour();
    return true;
}

} // namespace hozokko
