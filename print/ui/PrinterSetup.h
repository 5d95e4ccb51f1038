#pragma once

#include <QDialog>
#include <QPageSize>

#include <functional>
#include <vector>

class QComboBox;
class QLineEdit;
class QPrinter;
class QPushButton;
class QWidget;

namespace print {

// The printer setup: where the chart goes (an installed printer, or a PDF file when there is
// none or the user prefers one) and on which paper. It prints nothing; OK makes the choice the
// settings of `printer`, Cancel leaves them as they were.
class PrinterSetupDialog : public QDialog {
    Q_OBJECT
public:
    explicit PrinterSetupDialog(QPrinter& printer, QWidget* parent = nullptr);

    void accept() override;

private:
    void printerChanged();
    void browse();
    bool toFile() const;
    QString chosenFile() const;

    QPrinter& printer_;
    QComboBox* printers_;
    QLineEdit* file_;
    QPushButton* browse_;
    QComboBox* papers_;
    QPushButton* ok_;
    std::vector<QPageSize> paperSizes_; // one per entry of papers_
};

// Shows the printer setup modally on `printer`.
void ShowPrinterSetup(QWidget* parent, QPrinter& printer);

using PrinterSetupShower = std::function<void(QWidget*, QPrinter&)>;
PrinterSetupShower SetPrinterSetupShower(PrinterSetupShower shower);

} // namespace print
