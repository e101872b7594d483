/*
 * Copies the coin body's state into a plain struct, so the controllers need no Box2D types.
 */
#include "tools/autoplay/Observation.h"

#include <box2d/box2d.h>

Observation Observation::fromBody(const b2Body& coin, float shipX, float shipY) {
    Observation o;
    const b2Vec2 p = coin.GetPosition();
    const b2Vec2 v = coin.GetLinearVelocity();
    o.x = p.x;
    o.y = p.y;
    o.vx = v.x;
    o.vy = v.y;
    o.angle = coin.GetAngle();
    o.angularVelocity = coin.GetAngularVelocity();
    for (const b2ContactEdge* e = coin.GetContactList(); e; e = e->next) {
        // Box2D also lists contacts whose bounding boxes merely overlap, so each one must be asked
        // whether the shapes touch.
        if (e->contact->IsTouching()) {
            o.touching = true;
            break;
        }
    }
    o.shipX = shipX;
    o.shipY = shipY;
    return o;
}
