#pragma once

#include <string>

// Where each of the game's files stands while the page streams them in: a
// file under the asset folder may still be on its way when the game asks
// for it. Paths are the resolved ones the engine hands its backends; a path
// the page does not stream (outside the asset folder, not in the site's
// listing, or no page at all) counts as written.
class AssetArrival {
public:
    enum class State { Written, OnItsWay, Failed };

    virtual ~AssetArrival() = default;
    virtual State state(const std::string& path) const = 0;
    // Asks for the file before the others still queued.
    virtual void want(const std::string& path) = 0;
    // Why the file could not be fetched ("" unless its state is Failed).
    virtual std::string failure(const std::string& path) const = 0;
    // A picture's size in pixels from the site's listing; false when the
    // listing has none for it.
    virtual bool imageSize(const std::string& path, int& width, int& height) const = 0;
};
