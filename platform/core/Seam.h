#pragma once

#include <functional>
#include <utility>

namespace platform {

// A replaceable stand-in for something that would block or leave the program (a modal box,
// a dialog, the desktop's URL handler): empty, the real thing runs; set, the test answers.
template <typename Signature> class Seam {
public:
    using Function = std::function<Signature>;
    Function replace(Function f) { return std::exchange(fn_, std::move(f)); }
    explicit operator bool() const { return static_cast<bool>(fn_); }
    template <typename... Args> auto operator()(Args&&... args) const {
        return fn_(std::forward<Args>(args)...);
    }

private:
    Function fn_;
};

} // namespace platform
