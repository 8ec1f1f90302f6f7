// Small works for the cut-layout tests: a few materials and parts built in
// code, with the application state and the window's placement state.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include "application/application_state.h"
#include "cutlayout/placement.h"
#include "cutlayout/placement_state.h"
#include "platform/scripted_dialogs.h"
#include "shell/language_table.h"

namespace hozokko::testing {

// Builds a placed piece on `stock` at (x, y). End angles of 90 and 90 give it square ends, and the
// thickness defaults to 19.
inline LayoutPart makePiece(int16_t stock, float x, float y, float length, float width,
                            float thickness = 19) {
    LayoutPart piece;
    piece.stock = stock;
    piece.x = x;
    piece.y = y;
    piece.length = length;
    piece.width = width;
    piece.thickness = thickness;
    piece.endAngles = {90, 90, 0, 0, 0};
    return piece;
}

// Builds a stock record with only its size and material number set; every other field keeps its
// default.
inline StockRecord makeStock(float length, float width, float thickness, int16_t material) {
    StockRecord stock;
    stock.length = length;
    stock.width = width;
    stock.thickness = thickness;
    stock.material = material;
    return stock;
}

// dialogs is declared before state, so it is built before, and destroyed after, the heap-held
// application state that is constructed with it.
struct LayoutFixture {
    ScriptedDialogs dialogs;
    std::unique_ptr<ApplicationState> state = std::make_unique<ApplicationState>(dialogs);
    PlacementState placement;

    // Japanese is selected so that messages and labels can be compared with Japanese text.
    LayoutFixture() { selectJapanese(state->shell.language); }

    WorkTables& work() { return state->work; }
    MaterialTables& materials() { return state->materials; }
    LayoutTables& layout() { return state->layout; }

    int16_t addMaterial(std::string name, float thickness, float width, float length,
                        double unitPrice = 0, std::string freePlacement = "0") {
        MaterialRecord material;
        // The new material's number is the count before it is added, so materials are numbered 0,
        // 1, 2 in the order they are added.
        material.number = static_cast<int16_t>(materials().materialCount());
        material.name = std::move(name);
        material.thickness = thickness;
        material.width = width;
        material.length = length;
        material.unitPrice = unitPrice;
        material.freePlacement = std::move(freePlacement);
        material.groupType = "1";
        materials().workMaterials.push_back(material);
        return material.number;
    }

    // Width 0 takes the material's width. Keys default to "P<index>".
    int32_t addPart(int16_t material, float length, float width = 0, std::string key = {}) {
        // Part slots start at 1: the count is raised first and its new value names the slot, so
        // slot 0 is never filled here.
        const int32_t index = ++work().partCount;
        PartRecord& part = work().parts[static_cast<std::size_t>(index)];
        part.key = key.empty() ? fmt::format("P{}", index) : std::move(key);
        part.number = static_cast<int16_t>(index);
        part.material = material;
        part.length = length;
        part.width = width;
        part.endAngles = {90, 90, 0, 0, 0};
        return index;
    }

    void autoPlace() {
        hozokko::autoPlace(state->work, state->materials, state->layout, placement,
                           state->shell.language);
    }

    // The layout part standing for the work part with `key`; fails the test when there is none.
    const LayoutPart& laid(const std::string& key) const {
        const LayoutTables& tables = state->layout;
        // Searches slots 1 to layoutCount in order, so when keys repeat the first match is
        // returned.
        for (int i = 1; i <= tables.layoutCount; ++i)
            if (tables.layoutParts[static_cast<std::size_t>(i)].key == key)
                return tables.layoutParts[static_cast<std::size_t>(i)];
        // The test framework reports the escaping exception as a failure of the running test.
        throw std::runtime_error("no layout part " + key);
    }

    // row and stock index the tables by stock number with no range check.
    const StockRow& row(int stock) const {
        return state->layout.stockRows[static_cast<std::size_t>(stock)];
    }
    const StockRecord& stock(int index) const {
        return state->layout.stocks[static_cast<std::size_t>(index)];
    }
};

} // namespace hozokko::testing
