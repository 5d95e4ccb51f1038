// Every #include of the tree against the table of layers, and the table against includes it
// must refuse.

#include "tests/layering/Layers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

std::vector<layers::SourceFile> TreeSources() {
    const fs::path top = TALLOWIND_SOURCE_DIR;
    std::vector<layers::SourceFile> files;
    for (auto it = fs::recursive_directory_iterator(top); it != fs::recursive_directory_iterator();
         ++it) {
        const std::string name = it->path().filename().string();
        if (it->is_directory() && (name.rfind("build", 0) == 0 || name.front() == '.')) {
            it.disable_recursion_pending(); // build trees, .git, editor caches
            continue;
        }
        const std::string ext = it->path().extension().string();
        if (!it->is_regular_file() || (ext != ".h" && ext != ".cpp" && ext != ".in"))
            continue;
        std::ifstream in(it->path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        files.push_back({fs::relative(it->path(), top).generic_string(), text.str()});
    }
    return files;
}

std::string Describe(const std::vector<layers::Violation>& violations) {
    std::string text;
    for (const layers::Violation& v : violations)
        text += v.included.empty() ? v.file + " belongs to no part of the table\n"
                                   : v.file + " may not include " + v.included + "\n";
    return text;
}

TEST(Layers, EveryIncludeOfTheTreeIsAllowed) {
    const std::vector<layers::SourceFile> files = TreeSources();
    ASSERT_GT(files.size(), 100u) << "the tree was not found at " << TALLOWIND_SOURCE_DIR;
    const std::vector<layers::Violation> violations = layers::CheckIncludes(files);
    EXPECT_TRUE(violations.empty()) << Describe(violations);
}

struct Case {
    const char* name;
    const char* file;
    const char* line;
    bool allowed;
};

class Includes : public testing::TestWithParam<Case> {};

TEST_P(Includes, FollowTheTable) {
    const Case& c = GetParam();
    const std::vector<layers::Violation> violations =
        layers::CheckIncludes({{c.file, std::string("// a file\n") + c.line + "\n"}});
    EXPECT_EQ(violations.empty(), c.allowed) << Describe(violations);
}

const Case kCases[] = {
    {"DialogsReachingIntoTheWindow", "dialogs/TAboutBox.cpp", "#include \"app/TfrmMain.h\"", false},
    {"EngineUsingQtLayer", "calc/Loan.cpp", "#include \"platform/core/ProfileFile.h\"", false},
    {"TableToolUsingWidgets", "cli/tallowind-table.cpp",
     "#include \"platform/widgets/MessageBox.h\"", false},
    {"TableToolUsingTheUpdateChannel", "cli/tallowind-table.cpp",
     "  #  include \"platform/update/WebFileInfo.h\"", false},
    {"TableToolUsingThePreview", "cli/tallowind-table.cpp", "#include \"print/ui/TfrmPreview.h\"",
     false},
    {"ReportEngineUsingWidgets", "print/engine/Report.cpp", "#include \"platform/widgets/Looks.h\"",
     false},
    {"ReportEngineUsingThePrinter", "print/engine/PdfFile.cpp",
     "#include \"print/ui/ReportPrinter.h\"", false},
    {"ChartUsingThePrinter", "report/TQRAPRChart.cpp", "#include \"print/ui/ReportPrinter.h\"",
     false},
    {"SigningCommandUsingTheComponent", "cli/tallowind-sign.cpp",
     "#include \"platform/update/WebFileInfo.h\"", false},
    {"UpdateChannelUsingWidgets", "platform/update/WebFileInfo.cpp",
     "#include \"platform/widgets/MessageBox.h\"", false},
    {"FileOfNoPart", "docs/tool.cpp", "#include <vector>", false},
    {"WindowUsingTheChart", "app/TfrmMain.cpp", "#include \"report/TQRAPRChart.h\"", true},
    {"WindowUsingThePreview", "app/TfrmMain.cpp", "#include \"print/ui/TfrmPreview.h\"", true},
    {"ChartOnTheReportEngine", "report/TQRAPRChart.h", "#include \"print/engine/Report.h\"", true},
    {"TableToolUsingTheChart", "cli/tallowind-table.cpp", "#include \"report/TQRAPRChart.h\"",
     true},
    {"SigningCommandUsingTheManifest", "cli/tallowind-sign.cpp",
     "#include \"platform/update/UpdateManifest.h\"", true},
    {"OwnPartAndMocFiles", "platform/core/ProfileFile.cpp",
     "#include \"platform/core/ProfileFile.h\"\n#include \"ProfileFile.moc\"", true},
    {"SystemHeaders", "calc/Loan.cpp", "#include <QString>", true},
};

INSTANTIATE_TEST_SUITE_P(Cases, Includes, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

} // namespace
