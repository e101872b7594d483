#pragma once

// Where the game's picture sits on a canvas of another shape: as large as
// fits, centred, with bars on the two sides left over (as a resized desktop
// window and a phone's surface show it). Any unit for the canvas (CSS
// pixels, buffer pixels); the picture in points.
class CanvasFit {
public:
    CanvasFit(double pictureWidth, double pictureHeight, double canvasWidth, double canvasHeight);

    // Canvas units per point.
    double scale() const { return scale_; }
    // The picture's top-left corner, from the canvas's.
    double left() const { return left_; }
    double top() const { return top_; }
    // A point of the canvas (from its top-left corner, y down) in the
    // picture's points, y down; outside the picture (a bar) it is off it.
    void toPoints(double x, double y, double& pointX, double& pointY) const;

private:
    double scale_ = 1.0;
    double left_ = 0.0;
    double top_ = 0.0;
};
