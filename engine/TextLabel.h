#pragma once

#include <memory>
#include <string>

#include "Color.h"
#include "Node.h"

class Texture;

// A single-line TrueType text node, positioned by its centre. The text is
// rendered again only when it changes; content size is the rendered text's
// size. A font file that cannot be opened ends the program with one line
// naming it (exit status 1).
class TextLabel : public Node {
public:
    static TextLabel* create(const std::string& text, const std::string& fontFile, int pointSize);

    TextLabel(const std::string& text, std::string fontFile, int pointSize);
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setColor(std::uint8_t r, std::uint8_t g, std::uint8_t b);
    Color getColor() const { return color_; }
    int getPointSize() const { return pointSize_; }
    const std::string& getFontFile() const { return fontFile_; }
    Size getContentSize() const override;
    // Every label lets go of its rendered text and renders it again before
    // it is next drawn or measured (the drawing surface was re-created).
    static void discardRenderedTextures();

protected:
    void draw(Renderer& renderer, const Affine& nodeToWorld) override;

private:
    void refresh() const;

    std::string text_;
    std::string fontFile_;
    int pointSize_;
    Color color_;
    mutable std::shared_ptr<Texture> texture_;
    mutable bool dirty_ = true;
    // Which discardRenderedTextures round texture_ was rendered in.
    mutable std::uint64_t round_ = 0;
};
