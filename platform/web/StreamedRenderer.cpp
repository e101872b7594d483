/*
 * Gives out a blank texture for a picture whose file is still on its way and remembers the pair in
 * a waiting list. settle() walks that list, and fill() loads the real image and moves its contents
 * into the texture the caller already has. The blank must have the image's exact size, so a
 * picture with no known size is refused at once.
 */
#include "platform/web/StreamedRenderer.h"

#include "engine/Fatal.h"
#include "platform/web/AssetArrival.h"

StreamedRenderer::StreamedRenderer(std::unique_ptr<Renderer> inner, AssetArrival& arrival,
                                   BlankImage blank)
    : inner_(std::move(inner)), arrival_(arrival), blank_(std::move(blank)) {}

std::shared_ptr<Texture> StreamedRenderer::loadImage(const std::string& path) {
    error_.clear();
    switch (arrival_.state(path)) {
        case AssetArrival::State::Written:
            return inner_->loadImage(path);
        case AssetArrival::State::Failed:
            error_ = arrival_.failure(path);
            return nullptr;
        case AssetArrival::State::OnItsWay:
            break;
    }
    int width = 0;
    int height = 0;
    if (!arrival_.imageSize(path, width, height)) {
        error_ = "not fetched yet, and the site's listing gives no size for it";
        return nullptr;
    }
    std::shared_ptr<Texture> blank = blank_(path, width, height);
    if (!blank) {
        return nullptr;  // the wrapped renderer says why
    }
    arrival_.want(path);
    // awaited_ keeps only a weak pointer, so waiting for a file does not keep a picture alive that
    // the game has let go. Two requests for one path get two blanks, each filled on its own.
    awaited_.push_back({path, blank});
    return blank;
}

bool StreamedRenderer::settle() {
    for (auto it = awaited_.begin(); it != awaited_.end();) {
        std::shared_ptr<Texture> texture = it->texture.lock();
        // A picture nobody holds any more counts as written: its entry is erased below without a
        // load, and a failed fetch of its file does not end the game.
        const AssetArrival::State state =
            texture ? arrival_.state(it->path) : AssetArrival::State::Written;
        if (state == AssetArrival::State::OnItsWay) {
            ++it;
            continue;
        }
        if (state == AssetArrival::State::Failed) {
            fatalError("cannot load asset " + it->path + ": " + arrival_.failure(it->path));
        }
        if (texture) {
            fill(*texture, it->path);
        }
        // erase returns the next entry, so the loop steps forward only when it keeps one.
        it = awaited_.erase(it);
    }
    return !awaited_.empty();
}

void StreamedRenderer::fill(Texture& blank, const std::string& path) {
    std::shared_ptr<Texture> fresh = inner_->loadImage(path);
    if (!fresh) {
        fatalError("cannot load asset " + path + ": " + inner_->lastError());
    }
    // Callers may have laid things out by the blank's size, so the loaded image has to match it on
    // both sides.
    if (fresh->width() != blank.width() || fresh->height() != blank.height()) {
        fatalError("cannot load asset " + path + ": its size differs from the site's listing");
    }
    if (!blank.replaceContents(*fresh)) {
        fatalError("cannot load asset " + path + ": its pixels cannot be put in place");
    }
}

std::string StreamedRenderer::lastError() const {
    return error_.empty() ? inner_->lastError() : error_;
}
