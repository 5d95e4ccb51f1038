#include "cli/tallowind-table/ToolTexts.h"

namespace tool::texts {

std::string Text(const char* text, std::initializer_list<std::string_view> args) {
    std::string out;
    for (const char* at = text; *at; ++at) {
        const std::size_t index = at[0] == '%' && at[1] >= '1' && at[1] <= '9'
                                      ? static_cast<std::size_t>(at[1] - '1')
                                      : args.size();
        if (index < args.size()) {
            out += args.begin()[index];
            ++at;
        } else
            out += *at;
    }
    return out;
}

} // namespace tool::texts
