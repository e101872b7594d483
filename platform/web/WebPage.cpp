/*
 * Joins the C++ side to the page's JavaScript: the EM_JS bodies run as JavaScript, and the WebPage
 * functions at the end wrap them and convert strings and flags. Start-up goes through prepare(),
 * which returns at once while a promise chain works on and ends in tolvo_start or
 * tolvo_start_failed. What has to outlive a call is kept on Module: the read-back in tolvoPrepare
 * creates tolvoKept, and tolvoKeepData later needs it to find the open database and the list of
 * stored paths.
 */
#include "platform/web/WebPage.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdlib>

namespace {

// clang-format off
EM_JS(char*, tolvoQueryString, (), {
    const text = (typeof location !== 'undefined' && location.search) ? location.search : "";
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});

// Both arguments are copied into JavaScript strings before the first asynchronous step, so the
// caller's buffers may go as soon as this returns. The folder is read back before any fetch
// begins. fail() frees its text right after the call, so tolvo_start_failed must copy what it
// wants to keep. It hears of rejections before the start only: an exception thrown by tolvo_start
// itself does not reach it.
EM_JS(void, tolvoPrepare, (const char* dataDir, const char* files), {
    const folder = UTF8ToString(dataDir);
    const wanted = JSON.parse(UTF8ToString(files));
    const fail = (why) => {
        const size = lengthBytesUTF8(why) + 1;
        const text = _malloc(size);
        stringToUTF8(why, text, size);
        Module._tolvo_start_failed(text);
        _free(text);
    };
    const readFolder = () => new Promise((resolve) => {
        FS.mkdirTree(folder);
        if (typeof IDBFS === 'undefined' || typeof indexedDB === 'undefined') {
            // Without IndexedDB the folder stays an ordinary one, not mounted on a database, and
            // the start goes on all the same.
            resolve();
            return;
        }
        FS.mount(IDBFS, {}, folder);
        // A folder that cannot be read back starts empty: the store says so.
        FS.syncfs(true, () => {
            // What the database holds now: the folder's files as read back.
            const kept = (Module.tolvoKept = {folder: folder, stored: []});
            IDBFS.getLocalSet({mountpoint: folder}, (error, local) => {
                if (!error) kept.stored = Object.keys(local.entries);
            });
            resolve();
        });
    });
    const fetchOne = (file) => fetch(file.url).then((response) => {
        if (!response.ok) throw new Error('cannot fetch ' + file.url + ': ' + response.status);
        return response.arrayBuffer();
    }).then((bytes) => {
        const slash = file.path.lastIndexOf('/');
        if (slash > 0) FS.mkdirTree(file.path.substring(0, slash));
        FS.writeFile(file.path, new Uint8Array(bytes));
    });
    const assets = Module.tolvoAssetsReady || Promise.resolve();
    readFolder()
        .then(() => Promise.all(wanted.map(fetchOne)))
        .then(() => assets)
        .then(() => Module._tolvo_start(), (error) => fail(String(error.message || error)));
});

// Takes one of two ways: a transaction of its own when the read-back has set tolvoKept and the
// database is open, else IDBFS's syncfs, which returns before its write is done.
EM_JS(void, tolvoKeepData, (), {
    if (typeof IDBFS === 'undefined' || typeof indexedDB === 'undefined') return;
    // The folder's files go to the database in one transaction, put and
    // committed before this call returns: from then on the write is the
    // browser's, and a tab killed the next moment keeps it. (IDBFS's syncfs
    // reads what the database holds first, and that answer waits until
    // the page is idle: a new screen being built can hold it for a frame.)
    // Transactions on one store run in the order they were made, so a later
    // write always lands after an earlier one.
    const kept = Module.tolvoKept;
    const db = kept ? IDBFS.dbs[kept.folder] : undefined;
    if (db) {
        // Declared outside the try so that the catch can abort it.
        let transaction = null;
        try {
            const began = performance.now();
            transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
            const store = transaction.objectStore(IDBFS.DB_STORE_NAME);
            let local = null;
            // getLocalSet calls back before it returns, so local is filled when the next statement
            // reads it, and a throw in the callback lands in the catch below.
            IDBFS.getLocalSet({mountpoint: kept.folder}, (error, set) => {
                if (error) throw error;
                local = set.entries;
            });
            const paths = Object.keys(local).sort();
            for (const path of paths) {
                // This too answers at once, so the puts are queued before commit(); a put after
                // that would throw.
                IDBFS.loadLocalEntry(path, (error, entry) => {
                    if (error) throw error;
                    store.put(entry, path);
                });
            }
            // stored lists the paths of the last write, or of the read-back at the start. With a
            // and b stored and only a left in the folder, b is deleted here; otherwise it would be
            // back at the next start.
            for (const path of kept.stored) {
                if (!(path in local)) store.delete(path);
            }
            kept.stored = paths;
            // completed stays 0 until oncomplete fires, which is after this function has returned.
            const write = {began: began, issued: 0, completed: 0};
            transaction.oncomplete = () => (write.completed = performance.now());
            transaction.onerror = (event) => {
                Module.tolvoKeepFailed = String(transaction.error);
                event.preventDefault();
            };
            // Where commit() does not exist, the transaction commits by itself once its requests
            // are done.
            if (typeof transaction.commit === 'function') transaction.commit();
            write.issued = performance.now();
            kept.last = write;
            return;
        } catch (error) {
            Module.tolvoKeepFailed = String(error);
            try {
                // Aborting drops the puts already queued, so no half-written set is left, and
                // control falls through to syncfs. abort() throws when the transaction has already
                // finished, which does not matter here.
                if (transaction) transaction.abort();
            } catch (ignored) {
            }
        }
    }
    // No database of our own at hand: IDBFS's write-back, one at a time.
    const state = Module.tolvoKeeping || (Module.tolvoKeeping = {busy: false, again: false});
    const run = () => {
        state.busy = true;
        FS.syncfs(false, (error) => {
            state.busy = false;
            if (error) Module.tolvoKeepFailed = String(error);
            if (state.again) {
                // Cleared before run(), so that a call made during the new sync can set it again.
                state.again = false;
                run();
            }
        });
    };
    if (state.busy) {
        // Calls made during a sync are merged: three of them lead to one further run, which writes
        // the files as they are by then.
        state.again = true;
    } else {
        run();
    }
});

EM_JS(int, tolvoOrientationAngle, (), {
    if (typeof screen !== 'undefined' && screen.orientation &&
        typeof screen.orientation.angle === 'number') {
        return screen.orientation.angle;
    }
    if (typeof window !== 'undefined' && typeof window.orientation === 'number') {
        // window.orientation can be negative, and % would keep the sign: -90 becomes 270, while 90
        // stays 90.
        return (window.orientation + 360) % 360;
    }
    return 0;
});

// The > 0 test also fails for undefined, so the result is always positive.
EM_JS(double, tolvoDevicePixelRatio, (), {
    return (typeof window !== 'undefined' && window.devicePixelRatio > 0) ? window.devicePixelRatio : 1;
});

EM_JS(int, tolvoTouchScreen, (), {
    return (typeof window !== 'undefined' && typeof window.matchMedia === 'function' &&
            window.matchMedia('(pointer: coarse)').matches) ? 1 : 0;
});

// Each call adds another listener, so one call is enough; without a canvas nothing is hooked.
EM_JS(void, tolvoKeepContextMenu, (), {
    const canvas = Module.canvas || document.querySelector('#canvas');
    if (canvas) canvas.addEventListener('contextmenu', (event) => event.preventDefault());
});

EM_JS(void, tolvoWatchPageHide, (), {
    if (typeof window !== 'undefined') {
        window.addEventListener('pagehide', () => Module._tolvo_page_hide());
    }
});

// A tab that opens posts 'hello', a tab already there answers 'here', and both end in seen(). A
// channel does not hear its own messages, so a lone tab gets nothing, and 'here' is not answered,
// so the exchange stops. The tolvoOtherTab flag keeps the notice to one, however many tabs reply.
EM_JS(void, tolvoWatchOtherTabs, (), {
    if (typeof BroadcastChannel === 'undefined') return;
    const channel = new BroadcastChannel('tolvo-records');
    const seen = () => {
        if (Module.tolvoOtherTab) return;
        Module.tolvoOtherTab = true;
        if (typeof Module.onTolvoOtherTab === 'function') {
            Module.onTolvoOtherTab();
        } else {
            out('tolvo: the game is open in another tab too; records made in one may be ' +
                'lost when the other writes its own: play in one tab');
        }
    };
    channel.onmessage = (event) => {
        if (event.data === 'hello') channel.postMessage('here');
        seen();
    };
    channel.postMessage('hello');
    Module.tolvoTabs = channel;
});

EM_JS(void, tolvoShowWaiting, (int waiting), {
    if (typeof Module.tolvoWaiting === 'function') Module.tolvoWaiting(Boolean(waiting));
});

EM_JS(void, tolvoNoteScene, (), {
    if (typeof Module.tolvoSceneShown === 'function') Module.tolvoSceneShown();
});

EM_JS(void, tolvoReportExit, (int status), {
    Module.tolvoExitStatus = status;
    if (typeof Module.onTolvoExit === 'function') Module.onTolvoExit(status);
});
// clang-format on

std::string quoted(const std::string& text) {
    // Builds a JSON string literal for prepare(): a"b becomes "a\"b".
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            // JSON.parse refuses raw control characters. The cast is needed where char is signed:
            // the bytes of a UTF-8 sequence would be negative there and turn into spaces.
            out += ' ';
        } else {
            out += c;
        }
    }
    return out + "\"";
}

}  // namespace

namespace WebPage {

std::string queryString() {
    char* text = tolvoQueryString();
    std::string query(text);
    // The buffer came from _malloc on the JavaScript side, so it is freed here, once copied.
    std::free(text);
    return query;
}

void prepare(const std::string& dataDir, const std::vector<std::string>& urls,
             const std::vector<std::string>& paths) {
    std::string files = "[";
    // The lists are paired by index and the surplus of the longer one is ignored. Empty lists give
    // [], and the start goes on with nothing to fetch.
    for (std::size_t i = 0; i < urls.size() && i < paths.size(); ++i) {
        files += (i == 0 ? "" : ",");
        files += "{\"url\":" + quoted(urls[i]) + ",\"path\":" + quoted(paths[i]) + "}";
    }
    files += "]";
    tolvoPrepare(dataDir.c_str(), files.c_str());
}

void keepData() { tolvoKeepData(); }

int orientationAngle() { return tolvoOrientationAngle(); }

void canvasCssSize(double& width, double& height) {
    if (emscripten_get_element_css_size("#canvas", &width, &height) != EMSCRIPTEN_RESULT_SUCCESS) {
        // A failed measurement shows only as a size of 0 x 0, so callers must be ready for it.
        width = 0.0;
        height = 0.0;
    }
}

double devicePixelRatio() { return tolvoDevicePixelRatio(); }

bool touchScreen() { return tolvoTouchScreen() != 0; }

void keepContextMenu() { tolvoKeepContextMenu(); }

void watchPageHide() { tolvoWatchPageHide(); }

void watchOtherTabs() { tolvoWatchOtherTabs(); }

void showWaiting(bool waiting) { tolvoShowWaiting(waiting ? 1 : 0); }

void noteScene() { tolvoNoteScene(); }

void reportExit(int status) { tolvoReportExit(status); }

}  // namespace WebPage
