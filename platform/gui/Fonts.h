#pragma once

#include <QFont>

namespace platform {

// Arial (metric-compatible Liberation Sans where Arial is not installed) at a character height
// in pixels, as every window and printout of the program asks for it.
inline QFont ArialPixels(int pixels, bool bold = false) {
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

} // namespace platform
