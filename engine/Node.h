#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Affine.h"
#include "Point.h"
#include "Size.h"

class Renderer;

// A node of the scene graph. A parent owns its children: addChild takes
// ownership of a heap-allocated node, removeChild with cleanup deletes it.
//
// Position is the node's anchor point in its parent's coordinates: the centre
// for sprites and labels (anchor 0.5, 0.5), the origin for plain nodes and
// layers (anchor 0, 0). Rotation is in degrees clockwise, scale is uniform and
// both apply to the children. Hidden nodes hide their children. Children are
// drawn by ascending z-order; equal z-orders draw in order of addition.
class Node {
public:
    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    static Node* create() { return new Node(); }

    void addChild(Node* child);
    void addChild(Node* child, int zOrder);
    // Detaches the child; with cleanup (the default) the child is deleted.
    void removeChild(Node* child, bool cleanup = true);
    void removeAllChildren();
    Node* getParent() const { return parent_; }
    // Children in drawing order.
    std::vector<Node*> getChildren() const;
    int getZOrder() const { return zOrder_; }

    void setPosition(float x, float y);
    void setPosition(const Point& p) { setPosition(p.x, p.y); }
    Point getPosition() const { return position_; }
    void setRotation(float degreesClockwise);
    float getRotation() const { return rotation_; }
    void setScale(float scale);
    float getScale() const { return scale_; }
    void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    void setOpacity(std::uint8_t opacity) { opacity_ = opacity; }
    std::uint8_t getOpacity() const { return opacity_; }

    // Unscaled content size (an image's pixel size, a label's text size).
    virtual Size getContentSize() const { return contentSize_; }
    void setContentSize(const Size& size) { contentSize_ = size; }

    // Transform from this node's local box to its parent's coordinates.
    Affine nodeToParentTransform() const;
    // Transform from this node's local box to world coordinates.
    Affine nodeToWorldTransform() const;
    // True when this node and all its ancestors are visible.
    bool isVisibleInTree() const;

    // Draws this node and its children.
    void visit(Renderer& renderer, const Affine& parentToWorld);

    // Number of Node objects alive in the process (for leak checks in tests).
    static long liveCount();
    // Changes whenever any node is added to or taken out of a parent, or
    // destroyed: a walk over a tree stays valid while this stays the same.
    static std::uint64_t treeVersion();

protected:
    // Draws this node's own content in its local box.
    virtual void draw(Renderer& renderer, const Affine& nodeToWorld);
    // Called after the children have been drawn.
    virtual void drawAfterChildren(Renderer& renderer, const Affine& nodeToWorld);

    Point anchor_{0.0f, 0.0f};
    Size contentSize_;

private:
    using Child = std::unique_ptr<Node>;
    std::vector<Child>::iterator findChild(Node* child);
    // Lets go of a child that is being destroyed without deleting it again.
    void releaseChild(Node* child);

    // Sorted by each child's z-order, equal ones in order of addition.
    std::vector<Child> children_;
    Node* parent_ = nullptr;
    int zOrder_ = 0;
    Point position_;
    float rotation_ = 0.0f;
    float scale_ = 1.0f;
    bool visible_ = true;
    std::uint8_t opacity_ = 255;
};
