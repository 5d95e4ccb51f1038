#pragma once

// Shown in the main window's caption, the report footer, the preview caption, the About
// window and the update wizard.
inline constexpr const char* kVersionText = "1.0.01";
inline constexpr const char* kCompileDate = "April 12, 2000";
inline constexpr const char* kAppTitle = "Tallowind";
