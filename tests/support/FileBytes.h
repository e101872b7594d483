#pragma once

#include <string>

// Whole files as bytes, for tests that compare, copy or damage them.

// The file's bytes; "" when it cannot be read.
std::string readBytes(const std::string& path);
// Replaces the file with exactly these bytes.
void writeBytes(const std::string& path, const std::string& bytes);
