/*
 * Puts off opening the audio device until a call needs it, then keeps it, or a silent one, for
 * good.
 */
#include "platform/LazyAudio.h"

#include "platform/SilentAudio.h"

LazyAudio::LazyAudio(Opener open) : open_(std::move(open)) {}

AudioBackend& LazyAudio::device() {
    if (device_ == nullptr) {
        device_ = open_();
        if (device_ == nullptr) {
            device_ = std::make_unique<SilentAudio>();
        }
    }
    return *device_;
}

std::string LazyAudio::lastError() const {
    // Asking for the error doesn't open the device.
    return device_ != nullptr ? device_->lastError() : AudioBackend::lastError();
}
