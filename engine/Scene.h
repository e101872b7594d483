#pragma once

#include "Node.h"

// The root of a screen. Its one child is the screen's Layer, owned by the
// scene; the SceneManager owns the running scene.
class Scene : public Node {
public:
    static Scene* create() { return new Scene(); }
};
