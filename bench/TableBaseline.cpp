// The least a process can do to print the default APR table as JSON: the engine and the C++
// library, nothing else. The table tool's whole process is timed against this one
// (table-tool-ratio.sh), so that the figure is what the tool adds around the arithmetic.

#include "calc/AprTable.h"

#include <cstdio>
#include <string>

int main() {
    const calc::FilledTable table = calc::ComputeFilledTable(calc::LoanInputs{});
    std::string out = "{\"grid\": [";
    for (int r = 0; r < calc::kTableRows; ++r) {
        out += r ? ", [" : "[";
        for (int c = 0; c < calc::kTableCols; ++c)
            out += (c ? ", \"" : "\"") + table.cells[r][c] + "\"";
        out += "]";
    }
    out += "]}\n";
    return std::fputs(out.c_str(), stdout) < 0 ? 1 : 0;
}
