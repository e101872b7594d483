#pragma once

class GameApplication;

// Starts a race at once, as if chosen on the level selection: course 0-7,
// difficulty 0-2, practice mode, coin design 0-7. The intro must already
// run (its construction fits the screen for every later screen).
void startQuickRace(GameApplication& game, int course, int difficulty, bool kids, int coin);
