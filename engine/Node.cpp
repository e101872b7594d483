/*
 * Implements an owning tree in which parents hold children by unique_ptr and children point back
 * with a raw pointer. Adding, removing and destroying keep both directions in step and move a
 * global version on, so that walkers can notice a changed tree. Drawing goes down from visit(),
 * which multiplies transforms along the way and relies on the children being sorted by z.
 */
#include "Node.h"

#include <algorithm>
#include <atomic>

#include "NotificationCenter.h"
#include "Renderer.h"

namespace {
std::atomic<long> gLiveNodes{0};
std::atomic<std::uint64_t> gTreeVersion{0};

// Relaxed order is enough because the counter publishes no other data.
void treeChanged() { gTreeVersion.fetch_add(1, std::memory_order_relaxed); }
}

Node::Node() { ++gLiveNodes; }

Node::~Node() {
    // Children go first, each told that its parent is already leaving so it
    // does not try to detach itself.
    std::vector<Child> children;
    // Emptied before any child is destroyed, so nothing can reach a dying child through this list.
    children.swap(children_);
    for (Child& child : children) {
        child->parent_ = nullptr;
    }
    children.clear();
    // Reached with a parent only when the node is deleted directly; the parent's own removal paths
    // clear parent_ first.
    if (parent_ != nullptr) {
        parent_->releaseChild(this);
    }
    // Drops the node's observers so that no later post calls into a dead object. They are matched
    // by address, so they must have been registered with this same pointer as owner.
    if (NotificationCenter* notifications = NotificationCenter::instance()) {
        notifications->removeObserver(this);
    }
    --gLiveNodes;
    treeChanged();
}

long Node::liveCount() { return gLiveNodes.load(); }

std::uint64_t Node::treeVersion() { return gTreeVersion.load(std::memory_order_relaxed); }

void Node::addChild(Node* child) {
    if (child != nullptr) {
        addChild(child, child->zOrder_);
    }
}

void Node::addChild(Node* child, int zOrder) {
    if (child == nullptr || child == this) {
        return;
    }
    // Detached without cleanup, so the child survives the move. Adding it again to its current
    // parent puts it last among equal z-orders.
    if (child->parent_ != nullptr) {
        child->parent_->removeChild(child, false);
    }
    child->parent_ = this;
    child->zOrder_ = zOrder;
    // After every child of the same or lower z: equal z keeps order of addition.
    auto at = std::upper_bound(children_.begin(), children_.end(), zOrder,
                               [](int z, const Child& c) { return z < c->zOrder_; });
    // With children at z 0, 0 and 1, a new child of z 0 goes in at index 2, just before the 1.
    // From here on the unique_ptr owns it.
    children_.insert(at, Child(child));
    treeChanged();
}

std::vector<Node::Child>::iterator Node::findChild(Node* child) {
    return std::find_if(children_.begin(), children_.end(),
                        [child](const Child& c) { return c.get() == child; });
}

void Node::removeChild(Node* child, bool cleanup) {
    auto it = findChild(child);
    if (it == children_.end()) {
        return;
    }
    std::unique_ptr<Node> owned = std::move(*it);
    children_.erase(it);
    // Cleared before the child can be deleted; otherwise its destructor would call back into
    // releaseChild().
    owned->parent_ = nullptr;
    treeChanged();
    if (!cleanup) {
        // Ownership goes back to the caller, who must delete the child or add it elsewhere.
        owned.release();
    }
    // With cleanup, owned deletes the child here.
}

void Node::releaseChild(Node* child) {
    auto it = findChild(child);
    if (it != children_.end()) {
        // Released before the erase, which would otherwise delete a node whose destructor is
        // already running.
        it->release();
        children_.erase(it);
        treeChanged();
    }
}

void Node::removeAllChildren() {
    std::vector<Child> children;
    children.swap(children_);
    for (Child& child : children) {
        child->parent_ = nullptr;
    }
    // The children are deleted when the local list goes out of scope, after this node has let go
    // of them all.
    treeChanged();
}

// The pointers are borrowed: they stay good only until a child is destroyed.
std::vector<Node*> Node::getChildren() const {
    std::vector<Node*> nodes;
    nodes.reserve(children_.size());
    for (const Child& child : children_) {
        nodes.push_back(child.get());
    }
    return nodes;
}

void Node::setPosition(float x, float y) { position_ = Point(x, y); }

void Node::setRotation(float degreesClockwise) { rotation_ = degreesClockwise; }

void Node::setScale(float scale) { scale_ = scale; }

Affine Node::nodeToParentTransform() const {
    const Size content = getContentSize();
    const Affine anchorShift =
        Affine::translation(-anchor_.x * content.width, -anchor_.y * content.height);
    // Applied right to left: anchor shift, scale, rotation, then position. With 100 x 50 content
    // and anchor 0.5, 0.5 the shift is (-50, -25), so the local point (50, 25) lands exactly on
    // the position whatever the scale or rotation.
    return Affine::translation(position_.x, position_.y) * Affine::rotationClockwise(rotation_) *
           Affine::scaling(scale_) * anchorShift;
}

Affine Node::nodeToWorldTransform() const {
    Affine t = nodeToParentTransform();
    for (const Node* p = parent_; p != nullptr; p = p->parent_) {
        t = p->nodeToParentTransform() * t;
    }
    return t;
}

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n != nullptr; n = n->parent_) {
        if (!n->visible_) {
            return false;
        }
    }
    return true;
}

void Node::visit(Renderer& renderer, const Affine& parentToWorld) {
    if (!visible_) {
        return;
    }
    const Affine world = parentToWorld * nodeToParentTransform();
    std::size_t i = 0;
    // The index carries on into the second loop, so children with z -1, 0 and 2 draw as -1, this
    // node, 0, 2. This works only because the list is sorted.
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i) {
        children_[i]->visit(renderer, world);
    }
    draw(renderer, world);
    for (; i < children_.size(); ++i) {
        children_[i]->visit(renderer, world);
    }
    drawAfterChildren(renderer, world);
}

void Node::draw(Renderer&, const Affine&) {}

void Node::drawAfterChildren(Renderer&, const Affine&) {}
