#pragma once

#include <QDialog>

class QAction;
class QLabel;
class QPagedPaintDevice;

namespace platform {
class GraphicButton;
} // namespace platform

namespace print {

class ReportPreview;
class ReportPrinter;

// The print preview: pages through a prepared report (the chart, the schedule), zooms,
// scrolls, prints the prepared pages on the current printer under the report's title. Created
// once per report printer and shown modally for every preview.
class TfrmPreview : public QDialog {
    Q_OBJECT
public:
    TfrmPreview(ReportPrinter& printer, QPagedPaintDevice& target, QWidget* parent = nullptr);

    // Shows the prepared pages; returns when the window closes.
    void showModal();

    ReportPreview* preview() const { return QRPreview1; }

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void done(int result) override;

private:
    void FormShow();
    void FormActivate();
    void FormClose();
    void FormKeyDown(QKeyEvent* event);
    bool HandleDialogKey(int key);
    void bbPrevClick();
    void bbNextClick();
    void bbZoomOutClick();
    void bbZoom100Click();
    void bbZoomInClick();
    void bbPrintClick();
    void setZoomButtons(QAction* inForce);
    void showPageIndicator();
    void goTo(int page);

    ReportPrinter& FReportPrinter;
    QPagedPaintDevice& FTarget;

    QLabel* Label1;
    QAction* actPrev;
    QAction* actNext;
    QAction* actZoomOut;
    QAction* actZoom100;
    QAction* actZoomIn;
    QAction* actPrint;
    QAction* actClose;
    platform::GraphicButton* bbPrint;
    platform::GraphicButton* bbClose;
    ReportPreview* QRPreview1;
};

} // namespace print
