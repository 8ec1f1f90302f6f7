// The parts tree of a work: a root node, group nodes and one node per part.
// It is kept as data and written with the work; no window shows it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace hozokko {

struct PartsTreeNode {
    std::string key; // "r_" root, "g1_..." group, "n1_<part>" part
    std::string text;
    std::string parentKey; // empty for the root
    bool checked = false;
    int16_t image = 0;

    bool operator==(const PartsTreeNode&) const = default;
};

struct PartsTree {
    // Nodes in tree order, the root first.
    std::vector<PartsTreeNode> nodes;

    // Only the root remains: key "r_", text the work title followed by "_".
    void reset(const std::string& workTitle) {
        nodes.clear();
        nodes.push_back({"r_", workTitle + "_", "", false, 0});
    }

    void add(const std::string& parentKey, const std::string& key, const std::string& text,
             bool checked) {
        nodes.push_back({key, text, parentKey, checked, 0});
    }

    // Text of the node with this key; empty when there is none.
    std::string textOf(const std::string& key) const {
        for (const PartsTreeNode& node : nodes)
            if (node.key == key)
                return node.text;
        return {};
    }
};

} // namespace hozokko
