// A look through the game's own sources (not the tests) for three kinds of
// fault a review misses easily:
//  - formatting into a buffer without a bound (sprintf, strcpy, ...), or a
//    snprintf whose size is not the size of the buffer it writes;
//  - a printf-style format that is not a string literal (text from data
//    used as a format);
//  - SQL text that is not a literal: every SQLite statement, including those
//    that go through the store's small wrappers, is fixed text with its
//    values bound as parameters.
// The first test runs the rules on small snippets, each with a fault or
// without; the second on the code base. The last two look for a file that
// calls the maths of <cmath> without including it (it builds only where
// another header happens to bring it in), tests and benchmarks included.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "tests/support/FileBytes.h"

namespace fs = std::filesystem;

namespace {

// The name goes into the reports and the text is what the rules scan. Blanking keeps the length
// and the line breaks, so an offset in text fits the file as it was read.
struct Source {
    std::string name;
    std::string text;  // codeOnly
};

struct Call {
    std::size_t at;                 // offset of the name
    std::vector<std::string> args;  // top-level arguments, trimmed
};

// A string of blanks alone gives "", which arguments() relies on to tell f() from f(x).
std::string trim(const std::string& s) {
    const std::size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}

// Blanks comments and what string and char literals hold (keeping their
// quotes and every line break): what is left is the code's own words.
std::string codeOnly(const std::string& in) {
    std::string out = in;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const char c = out[i];
        if (c == '"' || c == '\'') {
            for (++i; i < out.size() && out[i] != c; ++i) {
                // A backslash is blanked together with the character after it: in "a\"b" the inner
                // quote is passed over and the last one ends the literal. A line break after a
                // backslash is still kept, by the next line's test.
                if (out[i] == '\\' && i + 1 < out.size()) out[i++] = ' ';
                if (out[i] != '\n') out[i] = ' ';
            }
        } else if (c == '/' && i + 1 < out.size() && out[i + 1] == '/') {
            for (; i < out.size() && out[i] != '\n'; ++i) out[i] = ' ';
        } else if (c == '/' && i + 1 < out.size() && out[i + 1] == '*') {
            for (; i + 1 < out.size() && !(out[i] == '*' && out[i + 1] == '/'); ++i)
                if (out[i] != '\n') out[i] = ' ';
            // i stands on the closing star here. Both characters go, or the slash that is left
            // could open a new comment with the character after it.
            if (i + 1 < out.size()) out[i] = out[i + 1] = ' ';
        }
    }
    return out;
}

// The cast matters: isalnum() is undefined for a negative value, which a char from UTF-8 text can
// have.
bool identifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The arguments of the call whose '(' is at open; false when unbalanced.
bool arguments(const std::string& t, std::size_t open, std::vector<std::string>& args) {
    // Brackets of all three kinds share one depth, and a comma splits only at depth 1. For f(a,
    // g(b, c)) the result is "a" and "g(b, c)".
    int depth = 0;
    std::string current;
    for (std::size_t i = open; i < t.size(); ++i) {
        const char c = t[i];
        if (c == '"' || c == '\'') {
            // A literal is copied whole, quotes included, so that a bracket or comma inside it
            // does not count and onlyLiterals() can still see what it is.
            const std::size_t start = i;
            for (++i; i < t.size() && t[i] != c; ++i)
                if (t[i] == '\\') ++i;
            current += t.substr(start, i - start + 1);
            continue;
        }
        if (c == '(' || c == '[' || c == '{') {
            if (depth++ == 0) continue;
        } else if (c == ')' || c == ']' || c == '}') {
            if (--depth == 0) {
                args.push_back(trim(current));
                // f() arrives here as one empty argument; callers compare args.size() with an
                // index, so it has to become none.
                if (args.size() == 1 && args[0].empty()) args.clear();
                return true;
            }
        } else if (c == ',' && depth == 1) {
            args.push_back(trim(current));
            current.clear();
            continue;
        }
        current += c;
    }
    return false;
}

// Calls of a function (or, with asType, constructions "Name variable(...)").
std::vector<Call> calls(const std::string& t, const std::string& name, bool asType = false) {
    std::vector<Call> found;
    for (std::size_t at = t.find(name); at != std::string::npos; at = t.find(name, at + 1)) {
        // Whole names only: the snprintf inside vsnprintf is passed over because of the v before
        // it. A ':' is no identifier character, so std::snprintf counts.
        if (at > 0 && identifierChar(t[at - 1])) continue;
        std::size_t i = at + name.size();
        if (i < t.size() && identifierChar(t[i])) continue;
        while (i < t.size() && std::isspace(static_cast<unsigned char>(t[i]))) ++i;
        // Steps over the variable's name. Without one the text goes straight to the '(' test, so a
        // temporary Statement(...) is found too, and so is the constructor's own declaration,
        // which checkSql() filters out.
        if (asType && i < t.size() && identifierChar(t[i])) {  // "Statement find(...)"
            while (i < t.size() && identifierChar(t[i])) ++i;
            while (i < t.size() && std::isspace(static_cast<unsigned char>(t[i]))) ++i;
        }
        if (i >= t.size() || t[i] != '(') continue;
        Call call{at, {}};
        if (arguments(t, i, call.args)) found.push_back(call);
    }
    return found;
}

// Only string literals (and the <cinttypes> format macros between them).
bool onlyLiterals(const std::string& arg) {
    // One piece with the blanks around it. Matching only at the start (match_continuous) makes the
    // loop eat the argument from the left and stop at the first thing that is neither.
    static const std::regex piece(R"(\s*("([^"\\]|\\.)*"|PRI[a-zA-Z0-9]+)\s*)");
    bool literal = false;
    std::string rest = arg;
    std::smatch m;
    while (!rest.empty() &&
           std::regex_search(rest, m, piece, std::regex_constants::match_continuous)) {
        // m refers to characters of rest, so it is read before rest is replaced. A macro does not
        // set literal: PRId64 with no quoted text beside it is refused.
        literal |= m[1].str()[0] == '"';
        rest = m.suffix();
    }
    // Anything left over makes the argument no literal: with flag ? "%d" : "%u" the first piece
    // already fails, with "a" + b the rest is + b.
    return literal && trim(rest).empty();
}

std::string lineOf(const Source& s, std::size_t at) {
    return s.name + ":" + std::to_string(1 + std::count(s.text.begin(), s.text.begin() + at, '\n'));
}

// Brings spellings together before they are compared: sizeof(b) and sizeof b both become sizeofb.
std::string noSpace(std::string s) {
    s.erase(std::remove_if(s.begin(), s.end(),
                           [](char c) {
                               return std::isspace(static_cast<unsigned char>(c)) || c == '(' ||
                                      c == ')';
                           }),
            s.end());
    return s;
}

// A call of the first group is a fault whatever its arguments. The second group is judged by
// comparing text, with no knowledge of types, so the size has to be spelled with the buffer's own
// name: 64 is refused whatever the buffer holds.
void checkBounded(const Source& s, std::vector<std::string>& faults) {
    for (const char* unbounded :
         {"sprintf", "vsprintf", "strcpy", "strcat", "stpcpy", "gets", "wcscpy"})
        for (const Call& c : calls(s.text, unbounded))
            faults.push_back(lineOf(s, c.at) + ": " + unbounded + " writes without a bound");
    for (const char* bounded : {"snprintf", "vsnprintf"}) {
        for (const Call& c : calls(s.text, bounded)) {
            if (c.args.size() < 3) continue;
            // snprintf(b, sizeof b, ...) or snprintf(b + n, sizeof b - n, ...)
            std::string buffer = noSpace(c.args[0]);
            std::string rest;
            const std::size_t plus = buffer.find('+');
            if (plus != std::string::npos) {
                // For t + n the buffer is cut to t and rest becomes -n, so the size must read
                // sizeoft-n. The part after the plus is taken before erase() removes it.
                rest = "-" + buffer.substr(plus + 1);
                buffer.erase(plus);
            }
            if (noSpace(c.args[1]) != "sizeof" + buffer + rest)
                faults.push_back(lineOf(s, c.at) + ": " + bounded + " size " + c.args[1] +
                                 " is not the size of " + c.args[0]);
        }
    }
}

void checkFormats(const Source& s, std::vector<std::string>& faults) {
    // Position of the format, counted from 0: fprintf has it at 1, after the stream. The quotes
    // outlive codeOnly(), so a blanked literal is still known as one.
    static const std::map<std::string, std::size_t> formatArgument = {
        {"printf", 0},  {"vprintf", 0},      {"fprintf", 1},         {"vfprintf", 1},
        {"dprintf", 1}, {"snprintf", 2},     {"vsnprintf", 2},       {"syslog", 1},
        {"SDL_Log", 0}, {"SDL_SetError", 0}, {"sqlite3_mprintf", 0}, {"sqlite3_snprintf", 2}};
    for (const auto& [name, index] : formatArgument)
        for (const Call& c : calls(s.text, name))
            if (c.args.size() > index && !onlyLiterals(c.args[index]))
                faults.push_back(lineOf(s, c.at) + ": " + name + " format " + c.args[index] +
                                 " is not a string literal");
}

// SQL functions and the argument that holds the statement's text; the
// store's wrappers are found on the way: a function that passes one of its
// "const char*" parameters on as SQL is one more.
struct SqlEntry {
    std::string name;
    // Counted from 0, like Call::args.
    std::size_t index;
    bool isType;
};

// Returns how many fixed statements it found.
int checkSql(const std::vector<Source>& sources, std::vector<std::string>& faults) {
    // Works through a growing list: the SQLite functions first, then each wrapper found among
    // their callers, so a wrapper of a wrapper is followed as well. Literals passed at any of
    // these levels add to the count; the parameter a wrapper hands on does not.
    int statements = 0;
    std::vector<SqlEntry> entries = {
        {"sqlite3_exec", 1, false},        {"sqlite3_prepare", 1, false},
        {"sqlite3_prepare_v2", 1, false},  {"sqlite3_prepare_v3", 1, false},
        {"sqlite3_prepare16", 1, false},   {"sqlite3_prepare16_v2", 1, false},
        {"sqlite3_prepare16_v3", 1, false}};
    // Names already queued. Since a wrapper enters entries once, functions that pass text to each
    // other cannot keep the loop going.
    std::set<std::string> known;
    for (const SqlEntry& e : entries) known.insert(e.name);
    for (std::size_t next = 0; next < entries.size(); ++next) {
        // A copy, because push_back() below may move the vector's elements while this entry is
        // still in use. The loop counts by index for the same reason.
        const SqlEntry entry = entries[next];
        for (const Source& s : sources) {
            for (const Call& c : calls(s.text, entry.name, entry.isType)) {
                if (c.args.size() <= entry.index) continue;
                const std::string& sql = c.args[entry.index];
                if (sql.find("const char") != std::string::npos) continue;  // its own declaration
                if (onlyLiterals(sql)) {
                    ++statements;
                    continue;
                }
                // A parameter of the function around the call?
                const std::regex parameter(
                    "(~?[A-Za-z_]\\w*)\\s*\\(([^()]*)\\bconst\\s+char\\s*\\*\\s*" + sql + "\\b");
                std::smatch m;
                // The function around the call begins before it. The loop below keeps the last
                // match, the nearest one, as several functions may name their parameter sql.
                const std::string before = s.text.substr(0, c.at);
                std::string wrapper;
                std::size_t position = 0;
                for (auto it = std::sregex_iterator(before.begin(), before.end(), parameter);
                     it != std::sregex_iterator(); ++it) {
                    wrapper = (*it)[1].str();
                    const std::string list = (*it)[2].str();
                    // Commas before the parameter give its index: in execute(sqlite3* db, const
                    // char* sql) there is one, so callers are checked at argument 1.
                    position = static_cast<std::size_t>(std::count(list.begin(), list.end(), ','));
                }
                // Only a plain name can be a parameter handed on. An expression such as
                // query.c_str(), or a name with no matching parameter before it, is reported.
                if (wrapper.empty() || !std::regex_match(sql, std::regex("[A-Za-z_]\\w*"))) {
                    faults.push_back(lineOf(s, c.at) + ": SQL for " + entry.name + " is " + sql +
                                     ", not fixed text");
                    continue;
                }
                if (known.insert(wrapper).second) {
                    // The match gives just a name; a struct or class of that name in the same file
                    // means it was a constructor, whose callers write Statement find(...).
                    const bool isType = s.text.find("struct " + wrapper) != std::string::npos ||
                                        s.text.find("class " + wrapper) != std::string::npos;
                    entries.push_back({wrapper, position, isType});
                }
            }
        }
    }
    return statements;
}

// The first two rules look at one file at a time; the SQL rule needs all of them together, since a
// wrapper may be declared in one file and called in another.
std::vector<std::string> audit(const std::vector<Source>& sources, int* sqlStatements = nullptr) {
    std::vector<std::string> faults;
    for (const Source& s : sources) {
        checkBounded(s, faults);
        checkFormats(s, faults);
    }
    const int statements = checkSql(sources, faults);
    if (sqlStatements != nullptr) *sqlStatements = statements;
    return faults;
}

Source snippet(const std::string& code) { return Source{"snippet", codeOnly(code)}; }

TEST(SourceAuditTest, RulesCatchTheFaultsTheyAreFor) {
    struct Case {
        const char* code;
        bool faulty;
    } const cases[] = {
        {R"(char b[8]; std::snprintf(b, sizeof b, "%d", n);)", false},
        {R"(char b[8]; std::snprintf(b, sizeof(b), "%s" PRId64, n);)", false},
        {R"(n += snprintf(t + n, sizeof t - n, " %g", x);)", false},
        {R"(std::fprintf(stderr, "tolvo: %s\n", message.c_str());)", false},
        {R"(// sprintf(b, name) in a comment is no call
            puts("strcpy(a, b) in a string is none either");)",
         false},
        {R"(sprintf(b, "%d", n);)", true},
        {R"(std::strcpy(name, stored.c_str());)", true},
        {R"(snprintf(b, sizeof other, "%d", n);)", true},
        {R"(snprintf(b, 64, "%d", n);)", true},
        {R"(std::snprintf(b, sizeof b, name);)", true},
        {R"(fprintf(stderr, problem.c_str());)", true},
        {R"(printf(flag ? "%d" : "%u", n);)", true},
        {R"(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);)", false},
        {R"(int execute(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, 0, 0, 0); }
            void f() { execute(db_, "BEGIN IMMEDIATE"); })",
         false},
        {R"(struct Statement { Statement(sqlite3* db, const char* sql) {
                sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr); } };
            void f() { Statement select(db_, "SELECT key, value FROM settings"); })",
         false},
        {R"(sqlite3_exec(db, ("DELETE FROM settings WHERE key = '" + key + "'").c_str(), 0, 0, 0);)",
         true},
        {R"(sqlite3_prepare_v2(db, query.c_str(), -1, &stmt, nullptr);)", true},
        {R"(int execute(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, 0, 0, 0); }
            void f(const std::string& k) { execute(db_, ("DROP TABLE " + k).c_str()); })",
         true},
        {R"(struct Statement { Statement(sqlite3* db, const char* sql) {
                sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr); } };
            void f() { Statement select(db_, text); })",
         true},
    };
    for (const Case& c : cases) {
        // Each snippet is a code base of its own, so a wrapper from one case is unknown in the
        // next. What is compared is whether there is a fault, not which one.
        const std::vector<std::string> faults = audit({snippet(c.code)});
        EXPECT_EQ(!faults.empty(), c.faulty)
            << c.code << "\nfound: " << (faults.empty() ? "nothing" : faults[0]);
    }
}

TEST(SourceAuditTest, GameSourcesFormatBoundedAndBindTheirSql) {
    std::vector<Source> sources;
    for (const char* folder :
         {"engine", "core", "race", "popups", "screens", "platform", "app", "tools", "bench"}) {
        const fs::path root = fs::path(TOLVO_SOURCE_DIR) / folder;
        if (!fs::exists(root)) continue;
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(root)) {
            const std::string ext = e.path().extension().string();
            if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h" && ext != ".c")) continue;
            sources.push_back({fs::relative(e.path(), TOLVO_SOURCE_DIR).string(),
                               codeOnly(readBytes(e.path()))});
        }
    }
    // Stops here if the root is wrong: with no files there would be no faults to report.
    ASSERT_GT(sources.size(), 50u);
    int statements = 0;
    for (const std::string& fault : audit(sources, &statements)) ADD_FAILURE() << fault;
    // The store's statements go through its wrappers: finding them shows
    // the wrappers were followed.
    EXPECT_GE(statements, 8);
    std::printf("source audit: %zu files, %d fixed SQL statements\n", sources.size(), statements);
}

// The <cmath> functions called in code (std::abs is <cstdlib>'s too).
bool callsCmath(const std::string& code) {
    // Needs the std:: in front, and allows blanks before the '('. That log stands before log2 does
    // no harm: when log fails at the 2, the regex goes on to the longer name.
    static const std::regex call(
        R"(\bstd::(fabs|sqrt|cbrt|hypot|pow|exp|exp2|log|log2|log10|sin|cos|tan|asin|acos|atan|)"
        R"(atan2|floor|ceil|round|lround|llround|trunc|fmod|remainder|fmin|fmax|copysign|isfinite|)"
        R"(isnan|isinf)\s*\()");
    return std::regex_search(code, call);
}

bool includesCmath(const std::string& code) {
    // The angle brackets survive codeOnly(), while an include in a comment is blanked and does not
    // count.
    static const std::regex include(R"(#\s*include\s*<cmath>)");
    return std::regex_search(code, include);
}

// A file's own header counts as its include (a.cpp with a.h beside it).
std::vector<std::string> cmathFaults(const std::map<std::string, std::string>& files) {
    // Quoted include names are blanked by then, so a file's own header is found by its file name
    // and not by the #include line.
    std::vector<std::string> faults;
    for (const auto& [name, code] : files) {
        if (!callsCmath(code) || includesCmath(code)) continue;
        const std::size_t dot = name.rfind('.');
        // race/x.cpp looks for race/x.h, folder included. A header finds itself, already known to
        // lack the include, and is reported. With no dot, substr() takes the whole name, and the
        // test of dot below keeps that lookup from counting.
        const auto header = files.find(name.substr(0, dot) + ".h");
        if (dot != std::string::npos && header != files.end() && includesCmath(header->second))
            continue;
        faults.push_back(name + " calls a <cmath> function without including <cmath>");
    }
    return faults;
}

TEST(SourceAuditTest, TheMathRuleCatchesAMissingInclude) {
    const struct Case {
        std::map<std::string, std::string> files;
        bool faulty;
    } cases[] = {
        {{{"a.cpp", "double f(double x) { return std::fabs(x); }"}}, true},
        {{{"a.cpp", "#include <cmath>\ndouble f(double x) { return std::fabs(x); }"}}, false},
        {{{"a.cpp", "double f(double x) { return std::fabs(x); }"}, {"a.h", "#include <cmath>"}},
         false},
        {{{"a.cpp", "double f(double x) { return std::fabs(x); }"}, {"b.h", "#include <cmath>"}},
         true},
        {{{"a.cpp", "// #include <cmath>\nfloat f(float x) { return std::sqrt (x); }"}}, true},
        {{{"a.cpp", "// std::fabs(x) in a comment\nint f(int x) { return std::abs(x); }"}}, false},
    };
    for (const Case& c : cases) {
        std::map<std::string, std::string> code;
        // cmathFaults() expects blanked code, or the case with the commented include would pass as
        // clean.
        for (const auto& [name, text] : c.files) code[name] = codeOnly(text);
        EXPECT_EQ(!cmathFaults(code).empty(), c.faulty) << c.files.begin()->second;
    }
}

TEST(SourceAuditTest, EveryFileIncludesTheMathItCalls) {
    std::map<std::string, std::string> files;
    for (const char* folder : {"engine", "core", "race", "popups", "screens", "platform", "app",
                               "tools", "bench", "tests"}) {
        const fs::path root = fs::path(TOLVO_SOURCE_DIR) / folder;
        if (!fs::exists(root)) continue;
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(root)) {
            // C files have no std:: names to call, so .c is not taken here as it is in the audit
            // above.
            const std::string ext = e.path().extension().string();
            if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            files[fs::relative(e.path(), TOLVO_SOURCE_DIR).string()] = codeOnly(readBytes(e.path()));
        }
    }
    ASSERT_GT(files.size(), 100u);
    for (const std::string& fault : cmathFaults(files)) ADD_FAILURE() << fault;
}

}  // namespace
