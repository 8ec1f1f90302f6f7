// The shared cut lists the placements are measured on: furniture panels on
// 1820 x 910 sheets and lumber pieces on 1820-mm lengths of 2x4, with the
// lower bound and the best known number of stocks of each list.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench_works.h"

namespace hozokko::bench {

struct CutList {
    std::string name;
    bool boards = false;
    int pieces = 0;
    int lowerBound = 0;
    int bestKnown1s = 0;
    int bestKnown10s = 0;
};

// Where the lists are: $HOZOKKO_BENCH_DATA, else the folder beside the
// source tree the build was configured with.
inline std::filesystem::path listsFolder() {
    if (const char* folder = std::getenv("HOZOKKO_BENCH_DATA"))
        return folder;
    return HOZOKKO_BENCH_DATA_DIR;
}

inline std::vector<std::string> csvCells(const std::string& line) {
    std::vector<std::string> cells;
    std::stringstream stream(line);
    std::string cell;
    while (std::getline(stream, cell, ','))
        cells.push_back(cell);
    return cells;
}

// The lists of reference.csv in its order; empty when the folder is missing.
inline std::vector<CutList> cutLists() {
    std::ifstream reference(listsFolder() / "reference.csv");
    std::vector<CutList> lists;
    std::string line;
    std::getline(reference, line);
    while (std::getline(reference, line)) {
        const std::vector<std::string> cells = csvCells(line);
        if (cells.size() < 6)
            continue;
        lists.push_back({cells[0], cells[1] == "2d", std::stoi(cells[2]), std::stoi(cells[3]),
                         std::stoi(cells[4]), std::stoi(cells[5])});
    }
    return lists;
}

// The list as a work: one material, one part per piece (boards: a panel of
// plywood with free placement, as the shipped materials have; lumber: a
// piece of 2x4 as wide as the stock).
inline std::unique_ptr<BenchWork> listWork(const CutList& list) {
    auto work = std::make_unique<BenchWork>();
    const int16_t material = list.boards ? work->addMaterial("合板12", 12, 910, 1820)
                                         : work->addMaterial("2x4", 38, 89, 1820);
    if (list.boards)
        work->state->materials.workMaterials[static_cast<std::size_t>(material)].freePlacement =
            "1";
    std::ifstream items(listsFolder() / "lists" / list.name / "items.csv");
    std::string line;
    std::getline(items, line);
    while (std::getline(items, line)) {
        const std::vector<std::string> cells = csvCells(line);
        if (list.boards && cells.size() >= 4) {
            // A panel's length is its longer side, as a work gives it.
            const float a = std::stof(cells[1]);
            const float b = std::stof(cells[2]);
            for (int copy = 0; copy < std::stoi(cells[3]); ++copy)
                work->addPart(material, std::max(a, b), std::min(a, b));
        } else if (!list.boards && cells.size() >= 3) {
            for (int copy = 0; copy < std::stoi(cells[2]); ++copy)
                work->addPart(material, std::stof(cells[1]), 0);
        }
    }
    return work;
}

} // namespace hozokko::bench
