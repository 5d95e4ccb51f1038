#pragma once

// Arithmetic that raises the math errors explicitly, so that the outcome never depends on
// FPU trap masks or compiler flags. A NaN operand is carried along quietly, as the
// hardware does; only the operations themselves are checked, and `number` marks the places
// where a NaN must not pass.

#include "calc/MathError.h"

#include <cmath>

namespace calc::checked {

inline double finite(double result) {
    if (std::isinf(result))
        throw EOverflow();
    return result;
}

// A result that has to be a number: a NaN is an invalid operation, an infinity an overflow.
inline double number(double result) {
    if (std::isnan(result))
        throw EInvalidOp();
    return finite(result);
}

inline double div(double x, double y) {
    if (y == 0.0) {
        if (x == 0.0)
            throw EInvalidOp();
        if (!std::isnan(x))
            throw EZeroDivide();
    }
    return finite(x / y);
}

inline double ln(double x) {
    if (x == 0.0)
        throw EZeroDivide();
    if (x < 0.0)
        throw EInvalidOp();
    return finite(std::log(x));
}

inline double exp(double x) {
    return finite(std::exp(x));
}

} // namespace calc::checked
