#pragma once

#include <cstddef>
#include <string>

class Configuracion;
class GameHarness;
class Renderer;
class TolvoScene;

// The one headless game every benchmark of the process shares: an engine
// with its offscreen 1280 x 720 software target, the game launched, the
// real SQLite store in a temporary folder (removed at exit). Each benchmark
// puts the game into the state it measures.
namespace BenchGame {

const int WIDTH = 1280;
const int HEIGHT = 720;

GameHarness& game();
Configuracion& config();
Renderer& renderer();
// Destroys the game (before main returns, while SDL is still up).
void shutdown();

// Runs a new timed race of a course at Easy with the first coin, as the
// level selection does, and returns it.
TolvoScene* startRace(int course);
// The timed race of a course as the autoplay recording stands after the
// given number of frames (always the same frame), with the log cleared.
TolvoScene* raceAtFrame(int course, std::size_t frame);
// The running race, or null.
TolvoScene* race();
// Runs a new level selection screen.
void showLevelSelection();

// The course whose timed race has the most ground fixtures.
int courseWithMostFixtures();

}  // namespace BenchGame
