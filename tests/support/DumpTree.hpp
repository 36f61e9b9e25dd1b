#pragma once
// The display tree as the headless driver's `dump` prints it: one node a line, indented by its
// depth. Tests read it back to find what the game shows and where.
#include <string>
#include <vector>

namespace e2e {

// One line of `dump`: a node with its depth in the tree and the index of its parent line.
struct DumpNode {
    int depth = 0, parent = -1;
    std::string name, cls, text;
    double x = 0, y = 0, w = 0, h = 0;
    bool visible = false, hasText = false;
    double cx() const { return x + w / 2; }
    double cy() const { return y + h / 2; }
};

// The value after `key=` in a dump line: a quoted text (escapes undone) or a bare word.
inline bool dumpField(const std::string& line, const std::string& key, std::string& out) {
    const std::string k = " " + key + "=";
    auto at = line.find(k);
    if (at == std::string::npos) return false;
    at += k.size();
    out.clear();
    if (at < line.size() && line[at] == '"') {
        for (std::size_t i = at + 1; i < line.size(); ++i) {
            if (line[i] == '\\' && i + 1 < line.size()) {
                const char n = line[++i];
                out += n == 'n' ? '\n' : n;
            } else if (line[i] == '"') {
                return true;
            } else {
                out += line[i];
            }
        }
        return true;
    }
    auto end = line.find(' ', at);
    out = line.substr(at, end == std::string::npos ? std::string::npos : end - at);
    return true;
}

// The node lines of a `dump` answer (its final "ok" line and anything else left out).
inline std::vector<DumpNode> parseDump(const std::vector<std::string>& lines) {
    std::vector<DumpNode> nodes;
    std::vector<int> open;   // the last node seen at each depth
    for (const auto& raw : lines) {
        const auto first = raw.find("name=");
        if (first == std::string::npos) continue;
        const std::string line = " " + raw.substr(first);
        DumpNode n;
        n.depth = static_cast<int>(first / 2);
        std::string v;
        dumpField(line, "name", n.name);
        dumpField(line, "class", n.cls);
        if (dumpField(line, "x", v)) n.x = std::stod(v);
        if (dumpField(line, "y", v)) n.y = std::stod(v);
        if (dumpField(line, "w", v)) n.w = std::stod(v);
        if (dumpField(line, "h", v)) n.h = std::stod(v);
        if (dumpField(line, "visible", v)) n.visible = v == "1";
        n.hasText = dumpField(line, "text", n.text);
        open.resize(static_cast<std::size_t>(n.depth) + 1, -1);
        n.parent = n.depth > 0 ? open[static_cast<std::size_t>(n.depth) - 1] : -1;
        open[static_cast<std::size_t>(n.depth)] = static_cast<int>(nodes.size());
        nodes.push_back(n);
    }
    return nodes;
}

// The index of the first node called `name` (a child of `parent` when given), or -1.
inline int findNode(const std::vector<DumpNode>& tree, const std::string& name, int parent = -2) {
    for (std::size_t i = 0; i < tree.size(); ++i)
        if (tree[i].name == name && (parent == -2 || tree[i].parent == parent)) return static_cast<int>(i);
    return -1;
}

// The indices of the direct children of node `parent`, in drawing order.
inline std::vector<int> childrenOf(const std::vector<DumpNode>& tree, int parent) {
    std::vector<int> out;
    for (std::size_t i = 0; i < tree.size(); ++i)
        if (tree[i].parent == parent) out.push_back(static_cast<int>(i));
    return out;
}

}  // namespace e2e
