#include "print/ui/PrinterSetup.h"

#include "platform/core/Seam.h"
#include "platform/widgets/MessageBox.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <algorithm>

namespace print {

namespace {

// The paper offered for a PDF file, and for a printer that names none of its own.
constexpr QPageSize::PageSizeId kCommonPapers[] = {
    QPageSize::Letter, QPageSize::Legal, QPageSize::Executive, QPageSize::A3,
    QPageSize::A4,     QPageSize::A5,    QPageSize::B5,
};

QString ProposedFile() {
    const QDir folder(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    return QDir::toNativeSeparators(
        folder.filePath(QCoreApplication::translate("print::PrinterSetupDialog", "APR Chart.pdf")));
}

} // namespace

PrinterSetupDialog::PrinterSetupDialog(QPrinter& printer, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      printer_(printer) {
    setObjectName(QStringLiteral("PrinterSetupDialog"));
    setWindowTitle(tr("Printer Setup"));

    printers_ = new QComboBox;
    printers_->setObjectName(QStringLiteral("cbPrinter"));
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters())
        printers_->addItem(info.printerName(), info.printerName());
    printers_->addItem(tr("PDF file")); // no printer name: the file below
    file_ = new QLineEdit;
    file_->setObjectName(QStringLiteral("edtFile"));
    file_->setMinimumWidth(260);
    browse_ = new QPushButton(tr("&Browse..."));
    browse_->setObjectName(QStringLiteral("btnBrowse"));
    browse_->setAutoDefault(false);
    papers_ = new QComboBox;
    papers_->setObjectName(QStringLiteral("cbPaper"));

    auto* where = new QGroupBox(tr("Printer"));
    auto* whereForm = new QFormLayout(where);
    whereForm->addRow(tr("&Name:"), printers_);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(file_, 1);
    fileRow->addWidget(browse_);
    auto* fileLabel = new QLabel(tr("&File:"));
    fileLabel->setBuddy(file_);
    whereForm->addRow(fileLabel, fileRow);
    auto* paper = new QGroupBox(tr("Paper"));
    auto* paperForm = new QFormLayout(paper);
    paperForm->addRow(tr("Si&ze:"), papers_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    ok_ = buttons->button(QDialogButtonBox::Ok);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(where);
    layout->addWidget(paper);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Start from the printer's settings as they stand.
    const int current = printer.outputFormat() == QPrinter::NativeFormat
                            ? printers_->findData(printer.printerName())
                            : -1;
    printers_->setCurrentIndex(current >= 0 ? current : printers_->count() - 1);
    file_->setText(printer.outputFileName().isEmpty()
                       ? ProposedFile()
                       : QDir::toNativeSeparators(printer.outputFileName()));
    printerChanged();

    connect(printers_, &QComboBox::currentIndexChanged, this, &PrinterSetupDialog::printerChanged);
    connect(file_, &QLineEdit::textChanged, this,
            [this] { ok_->setEnabled(!toFile() || !chosenFile().isEmpty()); });
    connect(browse_, &QPushButton::clicked, this, &PrinterSetupDialog::browse);
    connect(buttons, &QDialogButtonBox::accepted, this, &PrinterSetupDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &PrinterSetupDialog::reject);
}

bool PrinterSetupDialog::toFile() const {
    return printers_->currentData().isNull();
}

QString PrinterSetupDialog::chosenFile() const {
    const QString typed = file_->text().trimmed();
    return typed.isEmpty() ? QString()
                           : QFileInfo(QDir::fromNativeSeparators(typed)).absoluteFilePath();
}

// The paper list follows the printer; the paper chosen so far stays chosen where it can.
void PrinterSetupDialog::printerChanged() {
    const QPageSize chosen = paperSizes_.empty() ? printer_.pageLayout().pageSize()
                                                 : paperSizes_[papers_->currentIndex()];
    QPageSize fallback;
    paperSizes_.clear();
    if (!toFile()) {
        const QPrinterInfo info = QPrinterInfo::printerInfo(printers_->currentData().toString());
        const QList<QPageSize> supported = info.supportedPageSizes();
        paperSizes_.assign(supported.begin(), supported.end());
        fallback = info.defaultPageSize();
    }
    if (paperSizes_.empty())
        for (QPageSize::PageSizeId id : kCommonPapers)
            paperSizes_.emplace_back(id);
    auto same = [](const QPageSize& wanted) {
        return [wanted](const QPageSize& p) { return p.isEquivalentTo(wanted); };
    };
    auto at = std::find_if(paperSizes_.begin(), paperSizes_.end(), same(chosen));
    if (at == paperSizes_.end())
        at = std::find_if(paperSizes_.begin(), paperSizes_.end(), same(fallback));
    const int index = at == paperSizes_.end() ? 0 : int(at - paperSizes_.begin());

    papers_->clear();
    for (const QPageSize& p : paperSizes_)
        papers_->addItem(p.name());
    papers_->setCurrentIndex(index);
    file_->setEnabled(toFile());
    browse_->setEnabled(toFile());
    ok_->setEnabled(!toFile() || !chosenFile().isEmpty());
}

void PrinterSetupDialog::browse() {
    const platform::SaveAnswer answer = platform::AskSaveFileName(
        {this, tr("Print to File"), chosenFile(), {tr("PDF files (*.pdf)")}});
    if (!answer.path.isEmpty())
        file_->setText(QDir::toNativeSeparators(answer.path));
}

void PrinterSetupDialog::accept() {
    if (toFile()) {
        printer_.setOutputFormat(QPrinter::PdfFormat);
        printer_.setOutputFileName(chosenFile());
    } else {
        printer_.setOutputFormat(QPrinter::NativeFormat);
        printer_.setPrinterName(printers_->currentData().toString());
    }
    printer_.setPageSize(paperSizes_[papers_->currentIndex()]);
    QDialog::accept();
}

namespace {

platform::Seam<void(QWidget*, QPrinter&)>& Shower() {
    static platform::Seam<void(QWidget*, QPrinter&)> shower;
    return shower;
}

} // namespace

void ShowPrinterSetup(QWidget* parent, QPrinter& printer) {
    if (Shower()) {
        Shower()(parent, printer);
        return;
    }
    PrinterSetupDialog dialog(printer, parent);
    dialog.exec();
}

PrinterSetupShower SetPrinterSetupShower(PrinterSetupShower shower) {
    return Shower().replace(std::move(shower));
}

} // namespace print
