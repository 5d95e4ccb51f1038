#include "cli/tallowind-table/ToolTexts.h"

#include <atomic>

namespace tool::texts {

namespace {

std::atomic<Translator> installedTranslator{nullptr};

} // namespace

void SetTranslator(Translator translator) {
    installedTranslator.store(translator);
}

std::string Tr(const char* text, const char* context) {
    const Translator translate = installedTranslator.load();
    return translate ? translate(context, text) : std::string(text);
}

std::string Text(const char* text, std::initializer_list<std::string_view> args) {
    const std::string pattern = Tr(text);
    std::string out;
    for (const char* at = pattern.c_str(); *at; ++at) {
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
