// Every shipped sample work, opened as the program opens it, resized across
// its whole range and laid out for cutting: it must stay a sound piece of
// furniture at every size a user can type.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "application/application_state.h"
#include "application/open_work.h"
#include "cutlayout/layout_operations.h"
#include "cutlayout/pack_left.h"
#include "cutlayout/placement.h"
#include "design/scene_builder.h"
#include "design/scene_hooks.h"
#include "design/size_controls.h"
#include "platform/scripted_dialogs.h"
#include "shell/language_table.h"
#include "shell/palette.h"

namespace hozokko::testing {
namespace {

namespace fs = std::filesystem;

const fs::path shippedFolder = fs::path(HOZOKKO_DEFAULT_DATA_DIR) / "samples";
constexpr float worldCentre = 7500;
// Stored values lie on the 0.05-mm grid; sums of a few of them stay within this.
constexpr float tolerance = 0.2f;

std::vector<std::string> shippedWorks() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(shippedFolder))
        if (entry.path().extension() == ".dtz")
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

float axisOf(const Point3& p, int direction) {
    return direction == 0 ? p.x : direction == 1 ? p.y : p.z;
}
float startOf(const PartRecord& part, int direction) {
    return direction == 0 ? part.startX : direction == 1 ? part.startY : part.startZ;
}
float elementOf(const ResizeRule& rule, int direction) {
    return direction == 0 ? rule.RptX : direction == 1 ? rule.RptY : rule.RptZ;
}

class SampleWork {
public:
    explicit SampleWork(const std::string& fileName) : state_(dialogs_) {
        state_.shell.language.languageCode = "JP";
        selectJapanese(state_.shell.language);
        state_.shell.programFolder = HOZOKKO_DEFAULT_DATA_DIR;
        buildDefaultPalette(state_.shell.palette);
        const fs::path data = fs::path(::testing::TempDir()) / "sample-walk";
        fs::create_directories(data / "data" / "def");
        state_.shell.settings.systemDataPath = data.string();
        scene_ = std::make_unique<WorkScene>(state_.sceneTables(), 16, 12);
        OpenWorkRequest request;
        request.folder = shippedFolder.string();
        request.fileName = fileName;
        request.rulesFile = shippedFolder / "def" / (fileName + "._");
        const OpenWorkResult result = openWork(state_, request, makeOpenWorkHooks(*scene_));
        opened_ = result.ok();
        EXPECT_TRUE(opened_) << result.error;
        for (int d = 0; d < 3; ++d)
            defaults_[static_cast<std::size_t>(d)] = control(d).value;
    }

    bool opened() const { return opened_; }
    ApplicationState& state() { return state_; }
    const SizeControl& control(int d) const {
        return state_.design.sizeControls[static_cast<std::size_t>(d)];
    }
    int defaultValue(int d) const { return defaults_[static_cast<std::size_t>(d)]; }
    const PartRecord& part(int i) const { return state_.work.parts[static_cast<std::size_t>(i)]; }

    // Sets a size control in tenths of a millimetre, as the scroll bar does.
    void setSize(int d, int tenths) {
        dragSizeThumb(state_.work, state_.design, d, tenths, makeSceneHooks(*scene_));
    }

    // True when some part follows a change of this direction.
    bool follows(int d) const {
        for (int i = 1; i <= state_.work.openedPartCount; ++i) {
            const ResizeRule& r = part(i).rules[static_cast<std::size_t>(d)];
            if (r.Length != 0 || r.Wide != 0 ||
                (d == 0   ? r.Xmove
                 : d == 1 ? r.Ymove
                          : r.Zmove) != 0)
                return true;
        }
        return false;
    }

    // The opened part whose copy this appended part is: same material, length,
    // width and orientation, and on the other two axes the same place.
    int sourceOf(int copy, int direction) const {
        const PartRecord& c = part(copy);
        for (int i = 1; i <= state_.work.openedPartCount; ++i) {
            const PartRecord& p = part(i);
            if (p.rules[static_cast<std::size_t>(direction)].RptNo <= 0 ||
                p.material != c.material || p.length != c.length || p.width != c.width ||
                p.kind != c.kind || p.rotX != c.rotX || p.rotZ != c.rotZ ||
                p.rotExtra != c.rotExtra)
                continue;
            bool samePlace = true;
            for (int axis = 0; axis < 3; ++axis)
                if (axis != direction && std::fabs(startOf(p, axis) - startOf(c, axis)) > tolerance)
                    samePlace = false;
            if (samePlace)
                return i;
        }
        return 0;
    }

private:
    ScriptedDialogs dialogs_;
    ApplicationState state_;
    std::unique_ptr<WorkScene> scene_;
    bool opened_ = false;
    std::array<int, 3> defaults_{};
};

// What must hold at any size: parts of positive length, every corner inside
// the work's box (centred on 7500), the box as typed where the rules follow,
// and every repeat filling the space to its end part in equal steps no
// shorter than one element.
void expectSound(SampleWork& work, const std::array<int, 3>& typed) {
    const WorkTables& tables = work.state().work;
    for (int d = 0; d < 3; ++d) {
        const auto axis = static_cast<std::size_t>(d);
        if (work.follows(d) && work.control(d).min < work.control(d).max) {
            EXPECT_NEAR(tables.workSize[axis], typed[axis] / 10.0f, tolerance) << "direction " << d;
        }
    }
    for (int i = 1; i <= tables.partCount; ++i) {
        const PartRecord& p = work.part(i);
        SCOPED_TRACE("part " + std::to_string(i));
        EXPECT_GT(p.length, 0);
        for (const Point3& corner : p.corners)
            for (int d = 0; d < 3; ++d) {
                const float half = tables.workSize[static_cast<std::size_t>(d)] / 2;
                EXPECT_GE(axisOf(corner, d), worldCentre - half - tolerance);
                EXPECT_LE(axisOf(corner, d), worldCentre + half + tolerance);
            }
    }
    for (int d = 0; d < 3; ++d)
        for (int i = 1; i <= tables.openedPartCount; ++i) {
            const ResizeRule& rule = work.part(i).rules[static_cast<std::size_t>(d)];
            if (rule.RptNo <= 0)
                continue;
            SCOPED_TRACE("repeat of part " + std::to_string(i) + " in direction " +
                         std::to_string(d));
            std::vector<float> at{startOf(work.part(i), d)};
            for (int c = tables.openedPartCount + 1; c <= tables.partCount; ++c)
                if (work.sourceOf(c, d) == i)
                    at.push_back(startOf(work.part(c), d));
            at.push_back(startOf(work.part(static_cast<int>(rule.RptNo)), d));
            std::sort(at.begin(), at.end());
            const float step = (at.back() - at.front()) / static_cast<float>(at.size() - 1);
            EXPECT_GE(step, elementOf(rule, d) - tolerance);
            for (std::size_t k = 1; k < at.size(); ++k)
                EXPECT_NEAR(at[k] - at[k - 1], step, tolerance) << "gap " << k;
        }
}

// Sizes to try in one direction: the ends of its range and steps between.
std::vector<int> walkOf(const SizeControl& control) {
    std::vector<int> sizes;
    constexpr int steps = 5;
    for (int k = 0; k <= steps; ++k)
        sizes.push_back((control.min + (control.max - control.min) * k / steps) / 10 * 10);
    sizes.back() = control.max;
    sizes.front() = control.min;
    return sizes;
}

TEST(SampleWalk, ThereAreWorksInEveryCategory) {
    const std::vector<std::string> works = shippedWorks();
    EXPECT_GE(works.size(), 12u);
    for (const char* tag : {"ST_", "TB_", "CH_", "GD_", "ZZ_"})
        EXPECT_TRUE(std::any_of(works.begin(), works.end(), [tag](const std::string& name) {
            return name.starts_with(tag);
        })) << tag;
}

TEST(SampleWalk, EveryWorkStaysSoundAcrossItsWholeRange) {
    for (const std::string& name : shippedWorks()) {
        SCOPED_TRACE(name);
        SampleWork work(name);
        if (!work.opened())
            continue;
        EXPECT_FALSE(work.state().work.workName.empty());
        std::array<int, 3> typed{work.defaultValue(0), work.defaultValue(1), work.defaultValue(2)};
        for (int d = 0; d < 3; ++d) {
            const SizeControl control = work.control(d);
            EXPECT_LE(control.min, typed[static_cast<std::size_t>(d)]);
            EXPECT_GE(control.max, typed[static_cast<std::size_t>(d)]);
            EXPECT_GE(control.smallChange, 10) << "direction " << d;
            if (control.min == control.max)
                continue;
            std::vector<int> sizes = walkOf(control);
            // Up the range and back down, so that shrinking is walked too.
            sizes.insert(sizes.end(), sizes.rbegin(), sizes.rend());
            for (int size : sizes) {
                SCOPED_TRACE("direction " + std::to_string(d) + " at " + std::to_string(size));
                work.setSize(d, size);
                typed[static_cast<std::size_t>(d)] = size;
                expectSound(work, typed);
            }
            work.setSize(d, work.defaultValue(d));
            typed[static_cast<std::size_t>(d)] = work.defaultValue(d);
        }
        // All three at their smallest, then at their largest.
        for (bool largest : {false, true}) {
            for (int d = 0; d < 3; ++d) {
                const SizeControl& control = work.control(d);
                typed[static_cast<std::size_t>(d)] = largest ? control.max : control.min;
                work.setSize(d, typed[static_cast<std::size_t>(d)]);
            }
            SCOPED_TRACE(largest ? "all largest" : "all smallest");
            expectSound(work, typed);
        }
    }
}

// The cut layout as the layout window first shows it: the automatic
// placement, then every stock packed to the left (angled ends share cuts).
void layOut(ApplicationState& state, PlacementState& placement) {
    autoPlace(state.work, state.materials, state.layout, placement, state.shell.language);
    syncLayoutWithWork(state.work, state.materials, state.layout, placement);
    LayoutTables& layout = state.layout;
    for (int16_t s = 0; s <= std::min<int16_t>(layout.highestStock, LayoutTables::lastSlot); ++s)
        packLeft(layout, state.materials, placement, s, 0);
}

// How far a piece's end is cut back along its length, when that end is angled.
float rightCutBack(const LayoutPart& p) {
    return p.endAngles[1] != 90 ? std::fabs(p.endOffsets[1] + p.endOffsets[3]) : 0;
}
float leftCutBack(const LayoutPart& p) {
    return p.endAngles[0] != 90 ? std::fabs(p.endOffsets[5] + p.endOffsets[7]) : 0;
}

void expectLaidOutSoundly(ApplicationState& state, const PlacementState& placement) {
    const LayoutTables& layout = state.layout;
    ASSERT_GT(layout.layoutCount, 0);
    for (int i = 1; i <= layout.layoutCount; ++i) {
        const LayoutPart& p = layout.layoutParts[static_cast<std::size_t>(i)];
        SCOPED_TRACE("piece " + std::to_string(i) + " " + p.materialName);
        ASSERT_NE(p.y, notLaidY);
        if (!p.warning) {
            const StockRecord& stock = layout.stocks[static_cast<std::size_t>(p.stock)];
            const StockRow& row = layout.stockRows[static_cast<std::size_t>(p.stock)];
            EXPECT_GE(p.x, row.x - tolerance);
            EXPECT_LE(p.x + p.length, row.x + stock.length + tolerance);
            EXPECT_GE(p.y, row.top - tolerance);
            EXPECT_LE(p.y + p.width, row.top + stock.width + tolerance);
        }
        for (int j = i + 1; j <= layout.layoutCount; ++j) {
            const LayoutPart& q = layout.layoutParts[static_cast<std::size_t>(j)];
            if (q.stock != p.stock)
                continue;
            const float across = std::min(p.y + p.width, q.y + q.width) - std::max(p.y, q.y);
            const float along = std::min(p.x + p.length, q.x + q.length) - std::max(p.x, q.x);
            if (across <= tolerance || along <= tolerance)
                continue;
            // Neighbours that share an angled cut overlap as rectangles by at
            // most the cut-back of the ends that meet, less the kerf.
            const LayoutPart& left = p.x <= q.x ? p : q;
            const LayoutPart& right = p.x <= q.x ? q : p;
            const float shared = std::min(rightCutBack(left), leftCutBack(right));
            EXPECT_LE(along, std::max(0.0f, shared - placement.kerf) + tolerance)
                << "pieces " << i << " and " << j << " overlap on stock " << p.stock;
        }
    }
}

TEST(SampleWalk, EveryWorkLaysOutAtItsDefaultAndLargestSize) {
    for (const std::string& name : shippedWorks()) {
        SCOPED_TRACE(name);
        for (bool largest : {false, true}) {
            SCOPED_TRACE(largest ? "largest" : "default");
            SampleWork work(name);
            if (!work.opened())
                continue;
            if (largest)
                for (int d = 0; d < 3; ++d)
                    work.setSize(d, work.control(d).max);
            PlacementState placement;
            layOut(work.state(), placement);
            expectLaidOutSoundly(work.state(), placement);
        }
    }
}

} // namespace
} // namespace hozokko::testing
