#pragma once

#include <stdexcept>

namespace calc {

// The arithmetic faults a loan formula can meet. The window reports every member of the
// family with one fixed message, so the type, not the text, is what matters to callers.
class EMathError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A non-zero number divided by zero, or the logarithm of zero.
class EZeroDivide : public EMathError {
public:
    EZeroDivide() : EMathError("Floating point division by zero") {}
};

// Zero divided by zero, or the logarithm of a negative number.
class EInvalidOp : public EMathError {
public:
    EInvalidOp() : EMathError("Invalid floating point operation") {}
};

// A result beyond the range of a double.
class EOverflow : public EMathError {
public:
    EOverflow() : EMathError("Floating point overflow") {}
};

} // namespace calc
