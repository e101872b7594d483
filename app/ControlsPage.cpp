/*
 * Holds the wording of the controls card as a table with one page for each screen. all builds the
 * table on its first call and keeps it, and of searches it by screen, so callers share references
 * that last as long as the program. The texts are string literals, so the rows' plain pointers
 * need no owner.
 */
#include "app/ControlsPage.h"

namespace {

// Shared by the pages where these keys act as switches. The record page leaves it out because
// letters typed there go into the name.
const ControlsPage::Row kSwitches = {"M, F, F1, F11",
                                     "music, sound effects, this card, full screen"};

// The selection and race pages already have seven rows, which is kMostRows. An eighth would be
// centred at 112 + 7 * 52 = 476 in the art, below the closing line at 462.
std::vector<ControlsPage> pages() {
    using P = ControlsPage;
    // The fields go in the order screen, title, pictures, rows. Intro has to stay first because of
    // falls back to the front page.
    return {
        {P::Intro, "CONTROLS", false,
         {{"F1", "show or hide the keys of the screen you are on"},
          {"F11", "full screen or a window"},
          {nullptr, "the main menu follows in a moment"}}},
        {P::Menu, "MAIN MENU", false,
         {{"Return, Keypad Enter, Space", "Play: choose a course and race"},
          {"K", "Kids: practice, with barriers and no clock"},
          {"H", "Scores: the best times of every course"},
          {"I", "About: who made the game"},
          {"Escape, Backspace", "quit the game"},
          kSwitches}},
        {P::Selection, "CHOOSE YOUR RACE", false,
         {{"Up / W, Down / S", "the course before / after"},
          {"Left, Right", "the coin before / after"},
          {"Tab / L", "the difficulty: Easy, Medium, Tolvo"},
          {"H", "the top ten of this course (timed races)"},
          {"Return, Keypad Enter, Space", "race!"},
          {"Escape, Backspace", "back to the main menu"},
          kSwitches}},
        {P::HighScores, "HIGH SCORES", false,
         {{"Tab / L, Left, Right", "the next difficulty's top ten"},
          {"Escape, Backspace", "back"},
          kSwitches}},
        {P::BestScores, "BEST SCORES", false,
         {{"Up / W, Left", "the page before"},
          {"Down / S, Right", "the page after"},
          {"Escape, Backspace", "back to the main menu"},
          kSwitches}},
        {P::Credits, "ABOUT", false,
         {{"Escape, Backspace, Return, Keypad Enter, Space", "back to the main menu"}, kSwitches}},
        // Beside the pictures of the card's art, in their order.
        {P::Race, "CONTROLS", true,
         {{"Left / Right or A / D", "lean: a tap nudges, a hold leans fully"},
          {"Q or ,   E or .", "spin the coin, as the round buttons do"},
          {"P, Escape, Backspace", "pause; P or Return goes on again"},
          {nullptr, "hold the right mouse button, move to lean"},
          {nullptr, "the red (!) badge: the coin braked hard"},
          {"R", "race again from the dashed circle, the start"},
          {"Z, G, C, F1, F11", "zoom, ghost, level pad, card, full screen"}}},
        {P::RaceEnd, "RACE OVER", false,
         {{"Return, Keypad Enter, Space", "the next course after a win, else again"},
          {"N", "the next course (after a win)"},
          {"R", "race this course again"},
          {"Escape, Backspace", "back to choosing the race"},
          kSwitches}},
        {P::Record, "A NEW RECORD", false,
         {{nullptr, "type your name: letters, digits and signs"},
          {"Backspace", "delete the last letter"},
          {"Return, Keypad Enter", "accept the name"},
          {"F1, F11", "this card, full screen"}}},
    };
}

}  // namespace

const std::vector<ControlsPage>& ControlsPage::all() {
    // A local static is built once, at the first call, and its elements do not move afterwards, so
    // references from of stay valid.
    static const std::vector<ControlsPage> every = pages();
    return every;
}

const ControlsPage& ControlsPage::of(Screen screen) {
    // Pages are matched by their screen value and not by position, so the table need not follow
    // the order of the enum.
    for (const ControlsPage& page : all()) {
        if (page.screen == screen) {
            return page;
        }
    }
    return all().front();
}
