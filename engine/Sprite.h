#pragma once

#include <memory>
#include <string>

#include "Node.h"

class Texture;

// An image node. Its position is its centre and its content size is the
// image's pixel size. Images come from the shared TextureCache; a file that
// cannot be loaded ends the program with one line naming it (exit status 1).
class Sprite : public Node {
public:
    // The file name is an asset name such as "PX-KT-GNave.png".
    static Sprite* create(const std::string& file);

    explicit Sprite(std::shared_ptr<Texture> texture, std::string file);
    const std::string& getFile() const { return file_; }
    Size getContentSize() const override;

protected:
    void draw(Renderer& renderer, const Affine& nodeToWorld) override;

private:
    std::shared_ptr<Texture> texture_;
    std::string file_;
};
