/*
 * Runs the platform's printer setup dialog on a QPrinter. When a replacement has been installed
 * through SetPrinterSetupShower, that replacement is called instead, with the same parent and
 * printer.
 */
#include "platform/PrinterSetup.h"

#include "platform/Seam.h"

#include <QPrintDialog>
#include <QPrinter>

namespace platform {

namespace {

Seam<void(QWidget*, QPrinter&)>& Shower() {
    static Seam<void(QWidget*, QPrinter&)> shower;
    return shower;
}

} // namespace

void ShowPrinterSetup(QWidget* parent, QPrinter& printer) {
    if (Shower()) {
        Shower()(parent, printer);
        return;
    }
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Printer Setup"));
    // PrintToFile lets the user choose a file as the destination; the dialog's result is not
    // examined.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile);
    dialog.exec();
}

PrinterSetupShower SetPrinterSetupShower(PrinterSetupShower shower) {
    return Shower().replace(std::move(shower));
}

} // namespace platform
