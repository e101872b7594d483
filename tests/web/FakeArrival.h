#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/web/AssetArrival.h"

// The page's files as a test sets them: each path on its way, written or
// failed, the pictures' sizes, and what the game asked for first.
class FakeArrival : public AssetArrival {
public:
    std::map<std::string, State> states;  // missing: written
    std::map<std::string, std::string> failures;
    std::map<std::string, std::pair<int, int>> sizes;
    std::vector<std::string> wanted;

    State state(const std::string& path) const override {
        const auto it = states.find(path);
        return it == states.end() ? State::Written : it->second;
    }
    void want(const std::string& path) override { wanted.push_back(path); }
    std::string failure(const std::string& path) const override {
        const auto it = failures.find(path);
        return it == failures.end() ? "" : it->second;
    }
    bool imageSize(const std::string& path, int& width, int& height) const override {
        const auto it = sizes.find(path);
        if (it == sizes.end()) return false;
        width = it->second.first;
        height = it->second.second;
        return true;
    }

    void arrive(const std::string& path) { states.erase(path); }
    void fail(const std::string& path, const std::string& why) {
        states[path] = State::Failed;
        failures[path] = why;
    }
};
