#pragma once

// Which part of the program may include which: the layers, from the engine at the bottom to
// the windows and the tools at the top. A part is a folder, or a few files of one, named by
// the start of their paths; a file belongs to the part whose name is the longest start of
// its path. A file may include its own part's headers and those of the parts listed for it.

#include <string>
#include <string_view>
#include <vector>

namespace layers {

struct Part {
    std::string_view name;
    std::vector<std::string_view> mayInclude;
};

inline const std::vector<Part>& Parts() {
    static const std::vector<Part> parts = {
        // The engine and the product's own facts stand on nothing of ours.
        {"calc/", {}},
        {"product/", {}},
        // Our layer on Qt, in parts by the Qt modules each needs.
        {"platform/core/", {"calc/"}},
        {"platform/session/", {}},
        {"platform/gui/", {"platform/core/"}},
        {"platform/widgets/", {"calc/", "platform/core/", "platform/gui/"}},
        {"platform/update/UpdateLimits", {}},
        {"platform/update/UpdateManifest", {}},
        // The update channel asks and tells the user through an interface the windows in
        // dialogs/ answer, so it needs no widgets.
        {"platform/update/",
         {"platform/update/UpdateLimits", "platform/update/UpdateManifest", "platform/core/"}},
        // Printing: the band report engine on Qt Gui (the program's fonts included), and the
        // printer, preview and printer setup on widgets.
        {"print/engine/", {"platform/core/", "platform/gui/"}},
        {"print/ui/", {"print/engine/", "platform/core/", "platform/widgets/", "product/"}},
        // The printed reports on the report engine alone.
        {"report/", {"calc/", "platform/core/", "platform/gui/", "print/engine/", "product/"}},
        {"dialogs/", {"platform/gui/", "platform/widgets/", "platform/update/", "product/"}},
        {"app/",
         {"calc/", "product/", "platform/core/", "platform/session/", "platform/gui/",
          "platform/widgets/", "platform/update/", "print/engine/", "print/ui/", "report/",
          "dialogs/"}},
        // The tools: the table tool without widgets, network or the update channel; the
        // signing command with the update manifest alone.
        {"cli/tallowind-table",
         {"calc/", "product/", "platform/core/", "platform/gui/", "print/engine/", "report/"}},
        {"cli/tallowind-sign",
         {"product/", "platform/update/UpdateLimits", "platform/update/UpdateManifest"}},
        // The engine for Python.
        {"python/", {"calc/"}},
        // Tests and benchmarks reach what they measure.
        {"tests/calc/", {"calc/"}},
        {"tests/cli/", {"calc/", "tests/support/"}},
        {"tests/layering/", {}},
        {"tests/support/", {}},
        // The report tests' read-back of printed pages.
        {"tests/support/PrintedText", {"print/engine/", "tests/support/"}},
        {"tests/",
         {"calc/", "product/", "platform/core/", "platform/session/", "platform/gui/",
          "platform/widgets/", "platform/update/", "platform/update/UpdateLimits",
          "platform/update/UpdateManifest", "print/engine/", "print/ui/", "report/", "dialogs/",
          "app/", "tests/support/", "tests/support/PrintedText"}},
        {"bench/",
         {"calc/", "platform/core/", "platform/widgets/", "print/engine/", "print/ui/", "report/",
          "app/"}},
    };
    return parts;
}

// The part a file of the tree belongs to, by its path from the tree's top ("app/TfrmMain.cpp");
// null when no part names it.
inline const Part* PartOf(std::string_view path) {
    const Part* found = nullptr;
    for (const Part& part : Parts())
        if (path.substr(0, part.name.size()) == part.name &&
            (!found || part.name.size() > found->name.size()))
            found = &part;
    return found;
}

struct SourceFile {
    std::string path; // from the tree's top
    std::string text;
};

// One include that the table does not allow, or a file no part names.
struct Violation {
    std::string file;
    std::string included; // empty when the file itself belongs to no part
};

// Checks every `#include "folder/..."` of `files`; includes without a folder (a moc file, a
// header beside the file) and system headers are the build's business, not the layers'.
inline std::vector<Violation> CheckIncludes(const std::vector<SourceFile>& files) {
    std::vector<Violation> violations;
    for (const SourceFile& file : files) {
        const Part* part = PartOf(file.path);
        if (!part) {
            violations.push_back({file.path, {}});
            continue;
        }
        std::string_view rest = file.text;
        while (!rest.empty()) {
            const std::size_t end = rest.find('\n');
            std::string_view line = rest.substr(0, end);
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
            const std::size_t hash = line.find_first_not_of(" \t");
            if (hash == std::string_view::npos || line[hash] != '#')
                continue;
            line.remove_prefix(hash + 1);
            line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size()));
            if (line.substr(0, 7) != "include")
                continue;
            const std::size_t open = line.find('"');
            const std::size_t close = line.find('"', open + 1);
            if (open == std::string_view::npos || close == std::string_view::npos)
                continue;
            const std::string_view included = line.substr(open + 1, close - open - 1);
            if (included.find('/') == std::string_view::npos)
                continue;
            const Part* target = PartOf(included);
            bool allowed = target == part;
            for (std::string_view name : part->mayInclude)
                allowed = allowed || (target && target->name == name);
            if (!allowed)
                violations.push_back({file.path, std::string(included)});
        }
    }
    return violations;
}

} // namespace layers
