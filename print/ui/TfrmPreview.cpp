#include "print/ui/TfrmPreview.h"

#include "product/Product.h"

#include "platform/widgets/Application.h"
#include "platform/widgets/GraphicButton.h"
#include "platform/widgets/Looks.h"
#include "print/ui/ReportPreview.h"
#include "print/ui/ReportPrinter.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScopeGuard>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace print {

namespace {

constexpr int kScrollStep = 50;
constexpr int kIndicatorPixels = 12;
constexpr int kSmallestIndicatorPixels = 8;

} // namespace

TfrmPreview::TfrmPreview(ReportPrinter& printer, QPagedPaintDevice& target, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      FReportPrinter(printer), FTarget(target) {
    setObjectName(QStringLiteral("frmPreview"));
    setFont(platform::ArialPixels(12));
    setSizeGripEnabled(true);

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFixedHeight(30);
    Label1 = new QLabel(tr("Page %1 of %2").arg(1).arg(1), panel);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    Label1->move(15, 8);
    Label1->resize(95, 16);

    auto make = [this, panel](const char* name, const QString& hint, const char* picture, int left,
                              int width, const QString& caption = {}) {
        auto* action = new QAction(this);
        action->setObjectName(QStringLiteral("act") + QLatin1String(name + 2));
        action->setStatusTip(hint);
        action->setIcon(QIcon(QStringLiteral(":/images/%1.svg").arg(QLatin1String(picture))));
        auto* button = new platform::GraphicButton(action, panel, true);
        button->setObjectName(QLatin1String(name));
        button->setGeometry(left, 3, width, 25);
        if (!caption.isEmpty()) {
            action->setText(caption);
            button->setCaption(caption, false, true);
            // The caption's "&" letter works with Alt from anywhere in the window.
            action->setShortcut(QKeySequence::mnemonic(caption));
            addAction(action);
        }
        return std::pair{action, button};
    };
    actPrev = make("bbPrev", tr(" Display previous page"), "prev", 115, 39).first;
    actNext = make("bbNext", tr(" Display next page"), "next", 155, 39).first;
    actZoomOut = make("bbZoomOut", tr(" Displays full page in window"), "zoom-page", 241, 84,
                      tr(" Zoom &Out"))
                     .first;
    actZoom100 =
        make("bbZoom100", tr(" Displays page at actual size"), "zoom-100", 326, 84, tr(" &100%"))
            .first;
    actZoomIn = make("bbZoomIn", tr(" Fits width of page into window"), "zoom-width", 411, 84,
                     tr(" Zoom &In"))
                    .first;
    std::tie(actPrint, bbPrint) =
        make("bbPrint", tr(" Print the document"), "printer", 496, 66, tr(" &Print"));
    std::tie(actClose, bbClose) =
        make("bbClose", tr(" Close Print Preview"), "close", 563, 66, tr(" &Close"));
    actPrev->setEnabled(false);

    QRPreview1 = new print::ReportPreview(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(panel);
    layout->addWidget(QRPreview1, 1);

    using platform::Guarded;
    connect(actPrev, &QAction::triggered, this, Guarded([this] { bbPrevClick(); }));
    connect(actNext, &QAction::triggered, this, Guarded([this] { bbNextClick(); }));
    connect(actZoomOut, &QAction::triggered, this, Guarded([this] { bbZoomOutClick(); }));
    connect(actZoom100, &QAction::triggered, this, Guarded([this] { bbZoom100Click(); }));
    connect(actZoomIn, &QAction::triggered, this, Guarded([this] { bbZoomInClick(); }));
    connect(actPrint, &QAction::triggered, this, Guarded([this] { bbPrintClick(); }));
    connect(actClose, &QAction::triggered, this, &QDialog::reject);
}

void TfrmPreview::showModal() {
    QRPreview1->setPages(&FReportPrinter.pages());
    exec();
    QRPreview1->setPages(nullptr);
}

void TfrmPreview::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
    // A first guess: a window manager may add its frame only after the window is shown, and
    // the activation that follows places the window again with the frame it really has.
    FormActivate();
}

bool TfrmPreview::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return QDialog::event(event);
}

void TfrmPreview::FormShow() {
    setWindowTitle(tr("Print Preview - %1").arg(QLatin1String(product::kTitleWithVersion)));
    QRPreview1->setZoom(100);
    showPageIndicator();
    actNext->setEnabled(FReportPrinter.pageCount() != 1);
    setZoomButtons(actZoom100);
}

void TfrmPreview::FormActivate() {
    // The frame, caption included, covers the screen's work area.
    if (const QScreen* s = screen()) {
        const QRect frame = frameGeometry();
        const QRect client = geometry();
        const QMargins margins(client.left() - frame.left(), client.top() - frame.top(),
                               frame.right() - client.right(), frame.bottom() - client.bottom());
        const QRect placed = s->availableGeometry().marginsRemoved(margins);
        if (placed != client)
            setGeometry(placed);
    }
}

void TfrmPreview::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    bbClose->move(width() - 76, bbClose->y());
    bbPrint->move(width() - 144, bbPrint->y());
}

void TfrmPreview::done(int result) {
    FormClose();
    QDialog::done(result);
}

void TfrmPreview::FormClose() {
    QRPreview1->setPageNumber(1);
    actPrev->setEnabled(false);
    QRPreview1->setHorizontalPosition(0);
    QRPreview1->setVerticalPosition(0);
}

void TfrmPreview::showPageIndicator() {
    const QString text =
        tr("Page %1 of %2").arg(QRPreview1->pageNumber()).arg(FReportPrinter.pageCount());
    Label1->setText(text);
    // Thousands of pages (a long schedule) need more room than the label has before the
    // paging buttons: the text gets smaller rather than cut.
    QFont f = Label1->font();
    f.setPixelSize(kIndicatorPixels);
    while (f.pixelSize() > kSmallestIndicatorPixels &&
           QFontMetrics(f).horizontalAdvance(text) > Label1->width())
        f.setPixelSize(f.pixelSize() - 1);
    Label1->setFont(f);
}

void TfrmPreview::bbPrevClick() {
    if (QRPreview1->pageNumber() > 1)
        QRPreview1->setPageNumber(QRPreview1->pageNumber() - 1);
    showPageIndicator();
    actNext->setEnabled(true);
    if (QRPreview1->pageNumber() == 1)
        actPrev->setEnabled(false);
}

void TfrmPreview::bbNextClick() {
    if (QRPreview1->pageNumber() < FReportPrinter.pageCount())
        QRPreview1->setPageNumber(QRPreview1->pageNumber() + 1);
    showPageIndicator();
    actPrev->setEnabled(true);
    if (QRPreview1->pageNumber() == FReportPrinter.pageCount())
        actNext->setEnabled(false);
}

void TfrmPreview::setZoomButtons(QAction* inForce) {
    for (QAction* a : {actZoomOut, actZoom100, actZoomIn})
        a->setEnabled(a != inForce);
}

void TfrmPreview::bbZoomOutClick() {
    QRPreview1->zoomToFit();
    setZoomButtons(actZoomOut);
}

void TfrmPreview::bbZoom100Click() {
    QRPreview1->setZoom(100);
    setZoomButtons(actZoom100);
}

void TfrmPreview::bbZoomInClick() {
    QRPreview1->zoomToWidth();
    setZoomButtons(actZoomIn);
}

void TfrmPreview::bbPrintClick() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    {
        const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        FReportPrinter.print(FTarget, FReportPrinter.documentName(), this);
    }
    accept();
}

void TfrmPreview::keyPressEvent(QKeyEvent* event) {
    if (HandleDialogKey(event->key()))
        return;
    FormKeyDown(event);
    QDialog::keyPressEvent(event);
}

void TfrmPreview::goTo(int page) {
    QRPreview1->setPageNumber(page);
    showPageIndicator();
}

void TfrmPreview::FormKeyDown(QKeyEvent* event) {
    const int key = event->key();
    const Qt::KeyboardModifiers shift = event->modifiers() & ~Qt::KeypadModifier;
    const bool ctrlAlone = shift == Qt::ControlModifier;
    if ((key == Qt::Key_End || (key == Qt::Key_PageDown && ctrlAlone)) && actNext->isEnabled()) {
        goTo(FReportPrinter.pageCount());
        actPrev->setEnabled(true);
        actNext->setEnabled(false);
    } else if ((key == Qt::Key_Home || (key == Qt::Key_PageUp && ctrlAlone)) &&
               actPrev->isEnabled()) {
        goTo(1);
        actPrev->setEnabled(false);
        actNext->setEnabled(true);
    } else if (key == Qt::Key_PageDown && actNext->isEnabled()) {
        bbNextClick();
    } else if (key == Qt::Key_PageUp && actPrev->isEnabled()) {
        bbPrevClick();
    }
}

bool TfrmPreview::HandleDialogKey(int key) {
    switch (key) {
    case Qt::Key_Left:
        QRPreview1->setHorizontalPosition(QRPreview1->horizontalPosition() - kScrollStep);
        return true;
    case Qt::Key_Right:
        QRPreview1->setHorizontalPosition(QRPreview1->horizontalPosition() + kScrollStep);
        return true;
    case Qt::Key_Up:
        QRPreview1->setVerticalPosition(QRPreview1->verticalPosition() - kScrollStep);
        return true;
    case Qt::Key_Down:
        QRPreview1->setVerticalPosition(QRPreview1->verticalPosition() + kScrollStep);
        return true;
    default:
        return false;
    }
}

} // namespace print
