#pragma once

#include <string>
#include <vector>

#include "engine/Affine.h"
#include "engine/Color.h"
#include "engine/Size.h"

class Node;
class TextureCache;

// What one drawing of a node tree puts on the screen, in drawing order, told
// in terms a program without our scene graph understands: which image file
// or which text in which font, under which transform and tint.
struct DrawItem {
    enum Kind { Image, Text, Fill };
    Kind kind = Image;
    std::string file;   // Image: asset name; Text: font asset name
    int pointSize = 0;  // Text
    std::string text;   // Text
    Affine world;       // local box to world (y up, points)
    Size content;       // local box size
    Color tint;         // Image, Text: colour modulation; Fill: the colour
};

// Draws the tree once into a renderer that only takes notes, and names the
// source of every texture drawn. Returns false (with the reason) if a
// texture belongs to no sprite or label of the tree.
bool captureDrawList(Node& root, TextureCache& cache, std::vector<DrawItem>& items,
                     std::string& error);
