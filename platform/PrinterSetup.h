#pragma once

#include <functional>

class QPrinter;
class QWidget;

namespace platform {

// The platform's printer setup dialog, modal: what the user picks there (printer, paper,
// orientation, a PDF file) becomes the settings of `printer`.
void ShowPrinterSetup(QWidget* parent, QPrinter& printer);

using PrinterSetupShower = std::function<void(QWidget*, QPrinter&)>;
PrinterSetupShower SetPrinterSetupShower(PrinterSetupShower shower);

} // namespace platform
