// The README's keyboard table and the controls card name every key --help
// lists, and the card no other, so a key added to the launcher cannot go
// undocumented, in the game or out of it.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/ControlsPage.h"
#include "app/LaunchOptions.h"

namespace {
std::vector<std::string> splitOn(const std::vector<std::string>& parts, const std::string& sep) {
    std::vector<std::string> out;
    for (const std::string& p : parts) {
        size_t from = 0;
        for (size_t at; (at = p.find(sep, from)) != std::string::npos; from = at + sep.size())
            out.push_back(p.substr(from, at - from));
        out.push_back(p.substr(from));
    }
    return out;
}

// "Left / A, Right / D", "Q or ,    E or ." -> Left A Right D, Q , E .
std::vector<std::string> keyNames(std::string column) {
    for (size_t at; (at = column.find('`')) != std::string::npos;) column.erase(at, 1);
    std::vector<std::string> parts = {column};
    for (const char* sep : {"   ", " / ", ", ", " or ", "; "}) parts = splitOn(parts, sep);
    std::vector<std::string> names;
    for (std::string p : parts) {
        p.erase(0, p.find_first_not_of(' '));
        p.erase(p.find_last_not_of(' ') + 1);
        if (!p.empty()) names.push_back(p);
    }
    return names;
}

// The left column of the help's "Keyboard:" block: 23 characters wide, or
// the whole line when the keys run past it (the words follow on the next
// line); continuation lines have none.
std::vector<std::string> helpKeys() {
    std::istringstream help(launchHelp());
    std::vector<std::string> keys;
    std::string line;
    while (std::getline(help, line) && line != "Keyboard:") {
    }
    while (std::getline(help, line) && !line.empty()) {
        if (line.size() < 3 || line[2] == ' ') continue;
        const bool described = line.size() > 25 && line.compare(23, 2, "  ") == 0;
        for (const std::string& k : keyNames(line.substr(2, described ? 23 : std::string::npos))) keys.push_back(k);
    }
    return keys;
}

// The first column of the README's "| Keyboard | Does |" table.
std::set<std::string> readmeKeys() {
    std::ifstream readme(std::string(TOLVO_SOURCE_DIR) + "/README.md");
    std::set<std::string> keys;
    std::string line;
    while (std::getline(readme, line) && line.rfind("| Keyboard |", 0) != 0) {
    }
    while (std::getline(readme, line) && line.rfind("|", 0) == 0) {
        size_t end = line.find(" |", 2);
        if (end == std::string::npos || line.rfind("|---", 0) == 0) continue;
        for (const std::string& k : keyNames(line.substr(2, end - 2))) keys.insert(k);
    }
    return keys;
}
}  // namespace

TEST(ReadmeKeys, TheKeyboardTableNamesEveryKeyTheHelpLists) {
    const std::vector<std::string> help = helpKeys();
    const std::set<std::string> readme = readmeKeys();
    ASSERT_GT(help.size(), 20u) << "the help's keyboard block was not found";
    ASSERT_FALSE(readme.empty()) << "the README's keyboard table was not found";
    for (const std::string& key : help) {
        if (key == "typing a name") continue;  // the README's "letters, digits, signs"
        EXPECT_EQ(readme.count(key), 1u) << "the README's keyboard table does not name " << key;
    }
}

TEST(ReadmeKeys, TheControlsCardNamesEveryKeyTheHelpListsAndNoOther) {
    const std::vector<std::string> help = helpKeys();
    const std::set<std::string> known(help.begin(), help.end());
    std::set<std::string> card;
    for (const ControlsPage& page : ControlsPage::all()) {
        EXPECT_LE(page.rows.size(), static_cast<std::size_t>(ControlsPage::kMostRows)) << page.title;
        for (const ControlsPage::Row& row : page.rows) {
            if (row.keys == nullptr) continue;
            for (const std::string& k : keyNames(row.keys)) {
                EXPECT_EQ(known.count(k), 1u) << page.title << " names " << k << ", which --help does not";
                card.insert(k);
            }
        }
    }
    for (const std::string& key : help) {
        if (key == "typing a name") continue;  // the record page's first row
        EXPECT_EQ(card.count(key), 1u) << "no page of the controls card names " << key;
    }
}
