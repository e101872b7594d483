#pragma once

#include <vector>

// One screen's page of the desktop's controls card: what each key does
// there. A row is two lines: the keys (named as --help names them, null for
// a row about something on the screen rather than a key) and what they do.
// The race's page has a picture beside every row (the card's art); the
// others are words only.
struct ControlsPage {
    enum Screen { Intro, Menu, Selection, HighScores, BestScores, Credits, Race, RaceEnd, Record };
    struct Row {
        const char* keys;
        const char* does;
    };

    Screen screen;
    const char* title;
    bool pictures;
    std::vector<Row> rows;

    // The page of a screen; every page, for the checks that the card names
    // every key.
    static const ControlsPage& of(Screen screen);
    static const std::vector<ControlsPage>& all();
    // The most rows a page has: the card's art has room for these.
    static const int kMostRows = 7;
};
