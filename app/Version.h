#pragma once

// Shown in the main window's caption, the report footer, the preview caption, the About
// window and the update wizard.
#define TALLOWIND_VERSION "1.0.01"
inline constexpr const char* kVersionText = TALLOWIND_VERSION;
inline constexpr const char* kCompileDate = "April 12, 2000";
inline constexpr const char* kAppTitle = "Tallowind";
// The program's name with its version: the main window's caption, the chart's footer.
inline constexpr const char* kTitleWithVersion = "Tallowind, " TALLOWIND_VERSION;
