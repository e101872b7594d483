#pragma once

#include "app/LaunchOptions.h"
#include "app/ReplayFile.h"

class GameApplication;

// Starts a race at once, as if chosen on the level selection: course 0-7,
// difficulty 0-2, practice mode, coin design 0-7. The intro must already
// run (its construction fits the screen for every later screen).
void startQuickRace(GameApplication& game, int course, int difficulty, bool kids, int coin);

// How a run starts as its flags ask: straight in a race (--race) or at the
// intro; a replay starts as its recording did (replay.start), given here.
// The size is left for the recorder to fill in.
ReplayStart runStart(const LaunchOptions& options, const ReplayStart* replay);
