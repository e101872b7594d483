#pragma once

#include <string>
#include <vector>

// What the game asks of the page it runs in, through JavaScript: the query
// string, the folder kept in IndexedDB, files fetched before the start, the
// screen's orientation, the canvas's size on the page, and telling the page
// how the run ended. Every call on the page's main thread.
namespace WebPage {

// location.search ("" outside a page, under node).
std::string queryString();

// Mounts dataDir as a folder kept in IndexedDB and reads it back, fetches
// each of the urls into the file of the same index in paths, waits for the
// page's Module.tolvoAssetsReady (a promise, when the page gives one: the
// files the game starts with), then calls tolvo_start() (or
// tolvo_start_failed(reason) when a fetch failed).
void prepare(const std::string& dataDir, const std::vector<std::string>& urls,
             const std::vector<std::string>& paths);

// Writes the IndexedDB folder back now: its files are put and committed in
// one transaction before this returns (the write is then the browser's
// and outlives the tab); writes land in the order they were asked for.
// Module.tolvoKept.last holds when the last one began, was handed over and
// completed (performance.now(), ms); Module.tolvoKeepFailed why one failed.
void keepData();

// screen.orientation.angle (window.orientation where only that exists), 0
// when the page reports none.
int orientationAngle();

// The canvas's size on the page, in CSS pixels, and the page's device pixel
// ratio (1 where it reports none).
void canvasCssSize(double& width, double& height);
double devicePixelRatio();
// Whether the page's main pointer is a finger (pointer: coarse): a phone
// or a tablet, played sideways.
bool touchScreen();

// Mouse buttons other than the first must not open the page's menu.
void keepContextMenu();
// Calls tolvo_page_hide() when the page is hidden for good or put in the
// back-forward cache (pagehide).
void watchPageHide();

// Watches for the game open in another tab of the same site: both would
// keep their own copy of the record store and write it back over the
// other's. Once another tab is seen, Module.tolvoOtherTab is set and
// Module.onTolvoOtherTab() called (when the page gives one; else one line
// on the console says so).
void watchOtherTabs();

// The game waits for files on their way (or no longer): the page may say
// so (Module.tolvoWaiting(on), when it gives one).
void showWaiting(bool waiting);
// Another screen of the game is running (Module.tolvoSceneShown(), when the
// page gives one: the page notes when).
void noteScene();

// The run ended with this status: Module.tolvoExitStatus is set and
// Module.onTolvoExit(status) called when the page gave one.
void reportExit(int status);

}  // namespace WebPage
