#pragma once

#include <QString>

#include <string>

namespace platform {

// A text of the engine (UTF-8 in a std::string: an amount, a rate, a caption) as Qt shows it.
inline QString EngineText(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace platform
