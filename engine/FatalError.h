#pragma once

#include <stdexcept>
#include <string>

// What fatalError() throws instead of ending the program while fatal errors
// are set to throw (behind the phone's entry points, where the process is
// the host application's). what() is the one-line message.
class FatalError : public std::runtime_error {
public:
    explicit FatalError(const std::string& message) : std::runtime_error(message) {}
};
