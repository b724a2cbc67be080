#pragma once
// The reuse queues that table and collection views share: cells that scroll away wait under
// their reuse identifier until a data source asks for one again; a registered factory makes a
// new cell when none waits. Also the two listings both views give of the cells on screen.
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pf::ui {

template <class Cell>
class CellReusePool {
public:
    using Factory = std::function<std::shared_ptr<Cell>(const std::string& identifier)>;

    void registerFactory(const std::string& identifier, Factory factory) { factories_[identifier] = std::move(factory); }

    // A waiting cell, prepared for reuse; else a new one from the identifier's factory; else none.
    std::shared_ptr<Cell> dequeue(const std::string& identifier) {
        auto& queue = queues_[identifier];
        if (!queue.empty()) {
            auto cell = queue.back();
            queue.pop_back();
            cell->prepareForReuse();
            return cell;
        }
        auto found = factories_.find(identifier);
        return found == factories_.end() ? nullptr : found->second(identifier);
    }

    // A cell without an identifier cannot be asked for again and is let go. A data source that
    // keeps its own cells can hand back one that already waits: it waits once.
    void enqueue(const std::shared_ptr<Cell>& cell) {
        if (cell->reuseIdentifier().empty()) return;
        auto& queue = queues_[cell->reuseIdentifier()];
        if (std::find(queue.begin(), queue.end(), cell) == queue.end()) queue.push_back(cell);
    }

    // A cell on screen again, handed back by a data source that kept it, no longer waits: it
    // must not also be handed out for another index.
    void withdraw(const std::shared_ptr<Cell>& cell) {
        auto found = queues_.find(cell->reuseIdentifier());
        if (found == queues_.end()) return;
        auto& queue = found->second;
        queue.erase(std::remove(queue.begin(), queue.end(), cell), queue.end());
    }

private:
    std::map<std::string, Factory> factories_;
    std::map<std::string, std::vector<std::shared_ptr<Cell>>> queues_;
};

// The cells of a view's on-screen map, in its order.
template <class Key, class Cell>
std::vector<std::shared_ptr<Cell>> cellsOf(const std::map<Key, std::shared_ptr<Cell>>& visible) {
    std::vector<std::shared_ptr<Cell>> out;
    for (const auto& [key, cell] : visible) out.push_back(cell);
    return out;
}

// The index paths of a view's on-screen map, in order.
template <class Key, class Cell>
std::vector<Key> keysOf(const std::map<Key, std::shared_ptr<Cell>>& visible) {
    std::vector<Key> out;
    for (const auto& [key, cell] : visible) out.push_back(key);
    return out;
}

}  // namespace pf::ui
