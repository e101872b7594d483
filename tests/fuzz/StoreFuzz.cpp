// libFuzzer target: the record store opened on a save file of any bytes,
// and the whole high-score table loaded from it as the game does at launch.
//
// What must hold for every file:
//  - the tables in memory are sane: each sorted, filled entries first, names
//    zero-terminated valid UTF-8, times whole milliseconds no race exceeds;
//  - stderr gets at most one line for the file and one for a write that
//    failed, each "tolvo: ...";
//  - a file the store could not read is left byte for byte as it was;
//  - a file it could read takes a new record, and opening it again gives
//    back exactly the tables the game had in memory.

#include <sanitizer/common_interface_defs.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "core/Configuracion.h"
#include "engine/SceneManager.h"
#include "platform/SqliteSettingsStore.h"

namespace {

using Tables =
    Configuracion::Highscore[Configuracion::NUM_ESCENARIOS][Configuracion::NUM_DIFICULTADES]
                            [Configuracion::NUM_POSICIONES];

const char* gBase = "/tmp";  // where each input gets a folder of its own
int gStderr = -1;            // the real stderr, where sanitizer reports go
int gCaptured = -1;          // what the store prints during one input

void require(bool condition, const char* what) {
    if (!condition) {
        dprintf(gStderr, "store fuzz: %s\n", what);
        std::abort();
    }
}

void writeFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool validUtf8(const char* s) {
    const auto* p = reinterpret_cast<const unsigned char*>(s);
    while (*p != 0) {
        int n = *p < 0x80                    ? 1
                : (*p >= 0xC2 && *p <= 0xDF) ? 2
                : (*p >= 0xE0 && *p <= 0xEF) ? 3
                : (*p >= 0xF0 && *p <= 0xF4) ? 4
                                             : 0;
        if (n == 0) return false;
        for (int i = 1; i < n; ++i)
            if ((p[i] & 0xC0) != 0x80) return false;
        p += n;
    }
    return true;
}

void checkTables(const Configuracion& c) {
    for (const auto& course : c.tablaRecords) {
        for (const auto& table : course) {
            bool emptySeen = false;
            for (int p = 0; p < Configuracion::NUM_POSICIONES; ++p) {
                const Configuracion::Highscore& h = table[p];
                require(std::memchr(h.nombre, 0, sizeof h.nombre) != nullptr,
                        "name not terminated");
                require(validUtf8(h.nombre), "name not valid UTF-8");
                require(h.tiempo >= 0.0f && h.tiempo <= 600000.0f, "time out of range");
                require(h.tiempo == static_cast<float>(static_cast<int>(h.tiempo)),
                        "fractional time");
                if (h.tiempo == 0.0f) {
                    emptySeen = true;
                    continue;
                }
                require(!emptySeen, "filled entry after an empty one");
                require(p == 0 || table[p - 1].tiempo <= h.tiempo, "table out of order");
            }
        }
    }
}

bool sameTables(const Tables& a, const Tables& b) {
    for (int c = 0; c < Configuracion::NUM_ESCENARIOS; ++c)
        for (int d = 0; d < Configuracion::NUM_DIFICULTADES; ++d)
            for (int p = 0; p < Configuracion::NUM_POSICIONES; ++p)
                if (a[c][d][p].tiempo != b[c][d][p].tiempo ||
                    std::strcmp(a[c][d][p].nombre, b[c][d][p].nombre) != 0) {
                    dprintf(gStderr,
                            "store fuzz: table %d/%d position %d: \"%s\" %g, then \"%s\" %g\n", c,
                            d, p, a[c][d][p].nombre, a[c][d][p].tiempo, b[c][d][p].nombre,
                            b[c][d][p].tiempo);
                    return false;
                }
    return true;
}

void beginCapture() {
    std::fflush(stderr);
    require(ftruncate(gCaptured, 0) == 0 && lseek(gCaptured, 0, SEEK_SET) == 0, "capture");
    dup2(gCaptured, 2);
}

std::string endCapture() {
    std::fflush(stderr);
    dup2(gStderr, 2);
    std::string text;
    char buffer[4096];
    lseek(gCaptured, 0, SEEK_SET);
    ssize_t n;
    while ((n = read(gCaptured, buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<size_t>(n));
    return text;
}

void checkMessages(const std::string& text) {
    int lines = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        require(end != std::string::npos, "message without its line end");
        require(text.compare(start, 7, "tolvo: ") == 0, "message not from the game");
        ++lines;
        start = end + 1;
    }
    require(lines <= 2, "more than one line for the file and one for a failed write");
}

// A data folder for one input, removed with all it holds afterwards.
struct Folder {
    Folder() {
        std::string pattern = std::string(gBase) + "/tolvo-store-fuzz-XXXXXX";
        require(mkdtemp(pattern.data()) != nullptr, "no temporary folder");
        path = pattern;
    }
    ~Folder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::string path;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Memory-backed when there is one: every readable input is written
    // with a full sync.
    if (access("/dev/shm", W_OK) == 0) gBase = "/dev/shm";
    gStderr = dup(2);
    std::FILE* capture = std::tmpfile();
    gCaptured = capture != nullptr ? fileno(capture) : -1;
    require(gStderr >= 0 && gCaptured >= 0, "no stderr capture");
    __sanitizer_set_report_fd(reinterpret_cast<void*>(static_cast<std::intptr_t>(gStderr)));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Folder folder;
    const std::string& dir = folder.path;
    const std::string file = dir + "/tolvo.db";
    writeFile(file, data, size);
    const std::string original(reinterpret_cast<const char*>(data), size);

    SceneManager scenes;
    static Tables remembered;
    bool readable = false;
    beginCapture();
    {
        auto store = std::make_unique<SqliteSettingsStore>(dir);
        auto config = std::make_unique<Configuracion>();
        checkTables(*config);
        readable = store->persistent();
        if (readable) {
            const int place = config->ComprobarRecord(0, 0, 1234);
            if (place >= 0) config->GrabarNuevoHS("FUZZ \xC3\x91", 1234, 0, 0, place);
            checkTables(*config);
            std::memcpy(remembered, config->tablaRecords, sizeof remembered);
        }
    }
    const std::string messages = endCapture();
    checkMessages(messages);

    if (!readable) {
        require(readFile(file) == original, "a file the store could not read was changed");
        return 0;
    }
    if (messages.find("cannot write") != std::string::npos) return 0;

    beginCapture();
    {
        SqliteSettingsStore store(dir);
        Configuracion config;
        require(store.persistent(), "a file the store wrote cannot be read back");
        require(sameTables(remembered, config.tablaRecords),
                "the tables read back differ from the ones the game had");
    }
    checkMessages(endCapture());
    return 0;
}
