// The README's course table is the game's: each course's name as the level
// selection shows it, its platform and practice barrier counts from the
// course tables, and the autoplay's three timed race times as the race
// clock shows them (the launcher's `--race C:D --autoplay` plays the same
// races). On a difference the test prints the row as the game gives it.

#include <cctype>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "race/TablasCursos.h"
#include "screens/SelEscenario.h"
#include "tests/race/RaceFixture.h"
#include "tools/autoplay/SceneAutoplay.h"

namespace {

std::string trim(const std::string& s) {
    const size_t from = s.find_first_not_of(' ');
    if (from == std::string::npos) return "";
    return s.substr(from, s.find_last_not_of(' ') - from + 1);
}

std::string upper(std::string s) {
    for (char& ch : s) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return s;
}

// The cells of the README's "## Courses" table rows, by course number.
std::map<int, std::vector<std::string>> readmeRows() {
    std::ifstream readme(std::string(TOLVO_SOURCE_DIR) + "/README.md");
    std::map<int, std::vector<std::string>> rows;
    std::string line;
    bool inCourses = false;
    while (std::getline(readme, line)) {
        if (line.rfind("## ", 0) == 0) inCourses = line == "## Courses";
        if (!inCourses || line.size() < 3 || line[0] != '|' || !std::isdigit(static_cast<unsigned char>(line[2]))) {
            continue;
        }
        std::vector<std::string> cells;
        std::istringstream in(line.substr(1));
        for (std::string cell; std::getline(in, cell, '|');) cells.push_back(trim(cell));
        rows[std::stoi(cells[0])] = cells;
    }
    return rows;
}

// "00:08.40" -> "8.40", "01:02.50" -> "1:02.50".
std::string shortTime(const std::string& clock) {
    const int minutes = std::stoi(clock.substr(0, 2));
    const std::string seconds = clock.substr(3);
    if (minutes > 0) return std::to_string(minutes) + ":" + seconds;
    return seconds[0] == '0' ? seconds.substr(1) : seconds;
}

// Seconds of a time cell ("8.40", "1:02.50"); -1 for "lost".
double seconds(const std::string& cell) {
    if (cell == "lost") return -1.0;
    const size_t colon = cell.find(':');
    if (colon == std::string::npos) return std::stod(cell);
    return 60.0 * std::stoi(cell.substr(0, colon)) + std::stod(cell.substr(colon + 1));
}

// On arm64 Debian's Box2D fuses multiply-adds, so the physics differs in the
// last bits from the x86-64 build the table is made on (README, Maintainers)
// and a race may end a hundredth or two apart; elsewhere the times are equal.
#if defined(__aarch64__)
constexpr double kTimeTolerance = 0.05;
#else
constexpr double kTimeTolerance = 0.0;
#endif

// The three times of a row ("13.56 / 7.96 / 6.25 s") against the game's.
bool sameTimes(const std::string& readme, const std::string& game) {
    std::istringstream a(readme.substr(0, readme.size() - 2));
    std::istringstream b(game.substr(0, game.size() - 2));
    int compared = 0;
    for (std::string x, y; std::getline(a, x, '/') && std::getline(b, y, '/'); ++compared) {
        const double dx = seconds(trim(x));
        const double dy = seconds(trim(y));
        if ((dx < 0) != (dy < 0) || std::abs(dx - dy) > kTimeTolerance) return false;
    }
    return compared == 3 && readme.size() > 2 && readme.substr(readme.size() - 2) == " s";
}

class ReadmeCoursesTest : public RaceTest {
protected:
    std::string autoplayTime(int course, int difficulty) {
        start(course, difficulty, false);
        SceneAutoplay player(game().engine(), course, difficulty, false, nullptr);
        player.setQuitOnEnd(false);
        player.attach();
        game().advanceUntil([&] { return player.result() != SceneAutoplay::Running; }, 18100);
        return player.result() == SceneAutoplay::Finished ? shortTime(player.timeText()) : "lost";
    }
};

TEST_F(ReadmeCoursesTest, CourseTableIsTheGames) {
    const std::map<int, std::vector<std::string>> rows = readmeRows();
    ASSERT_EQ(rows.size(), static_cast<size_t>(TablasCursos::NUM_CURSOS));
    for (int c = 0; c < TablasCursos::NUM_CURSOS; ++c) {
        ASSERT_EQ(rows.count(c), 1u) << "no row for course " << c;
        const std::vector<std::string>& cells = rows.at(c);
        ASSERT_GE(cells.size(), 6u) << "course " << c;
        const std::string times = autoplayTime(c, 0) + " / " + autoplayTime(c, 1) + " / " + autoplayTime(c, 2) + " s";
        const std::string platforms = std::to_string(TablasCursos::numeroPlataformas(c));
        const std::string barriers = std::to_string(TablasCursos::numeroBarreras(c));
        const bool same = upper(cells[1]) == SelEscenario::nombresEscenario[c] && cells[2] == platforms &&
                          cells[3] == barriers && sameTimes(cells[5], times);
        EXPECT_TRUE(same) << "the game's row:\n| " << c << " | " << cells[1] << " | " << platforms << " | "
                          << barriers << " | " << cells[4] << " | " << times << " |";
    }
}

}  // namespace
