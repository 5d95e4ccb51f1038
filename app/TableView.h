#pragma once

#include "platform/widgets/TableGrid.h"

#include <optional>
#include <string>

namespace app {

// The APR spread table of the main window: the grid with its looks, the placeholder it shows
// before the first fill, the highlight of the entered loan's row and the rate column, and the
// engine's cells written as the user reads them.
class TableView : public platform::TableGrid {
    Q_OBJECT
public:
    explicit TableView(QWidget* parent);

    // Captions in place of a table, the same in every locale: the default inputs' loans and fees
    // by the rule a run lays them out by.
    void showPlaceholder();
    // Marks the entered loan's row and the rate column, with the cursor where they cross.
    void highlight();
    // Empties every cell, headers included.
    void clear();
    // A cell as the engine writes it, its captions in English shown in the user's language.
    void setEngineCell(int col, int row, const std::string& text, std::optional<double> value);
};

} // namespace app
