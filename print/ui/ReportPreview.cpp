#include "print/ui/ReportPreview.h"

#include "print/engine/Report.h"

#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace print {

namespace {
constexpr int kMargin = 12; // room around the page in the fitting zooms
}

// The page drawn at the preview's zoom. It paints the page only: the grey desk around it is
// the viewport's background, one colour however the page is zoomed or scrolled.
class ReportPreview::Canvas : public QWidget {
public:
    explicit Canvas(ReportPreview* owner) : QWidget(owner), owner_(owner) {}

    const Page* page() const {
        const auto* pages = owner_->pages_;
        const int i = owner_->page_ - 1;
        return pages && i >= 0 && i < static_cast<int>(pages->size()) ? &(*pages)[i] : nullptr;
    }
    QSize pageSize() const { return page() ? page()->size() : QSize(816, 1056); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const double scale = owner_->zoom_ / 100.0;
        const QSize paper = pageSize() * scale;
        const QRect sheet(QPoint(kMargin, kMargin), paper);
        p.fillRect(sheet, Qt::white);
        if (const Page* pg = page()) {
            p.setRenderHint(QPainter::Antialiasing);
            p.setRenderHint(QPainter::TextAntialiasing);
            p.translate(sheet.topLeft());
            p.scale(scale, scale);
            pg->paint(p);
        }
    }

private:
    ReportPreview* owner_;
};

ReportPreview::ReportPreview(QWidget* parent) : QScrollArea(parent), canvas_(new Canvas(this)) {
    setObjectName(QStringLiteral("QRPreview1"));
    setAccessibleName(tr("Page preview"));
    viewport()->setBackgroundRole(QPalette::Dark);
    setWidget(canvas_);
    setWidgetResizable(false);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setFocusPolicy(Qt::NoFocus);
    horizontalScrollBar()->setTracking(true);
    verticalScrollBar()->setTracking(true);
    relayout();
}

void ReportPreview::setPages(const std::vector<Page>* pages) {
    pages_ = pages;
    page_ = 1;
    relayout();
}

int ReportPreview::pageCount() const {
    return pages_ ? static_cast<int>(pages_->size()) : 0;
}

void ReportPreview::setPageNumber(int page) {
    if (page < 1 || page > pageCount() || page == page_)
        return;
    page_ = page;
    relayout();
    setHorizontalPosition(0);
    setVerticalPosition(0);
}

void ReportPreview::setZoom(int percent) {
    zoom_ = std::clamp(percent, 5, 800);
    relayout();
}

void ReportPreview::zoomToFit() {
    const QSize page = canvas_->pageSize();
    const QSize room = viewport()->size() - QSize(2 * kMargin, 2 * kMargin);
    setZoom(std::max(
        1, std::min(room.width() * 100 / page.width(), room.height() * 100 / page.height())));
}

void ReportPreview::zoomToWidth() {
    const QSize page = canvas_->pageSize();
    const int room = viewport()->width() - 2 * kMargin - verticalScrollBar()->sizeHint().width();
    setZoom(std::max(1, room * 100 / page.width()));
}

int ReportPreview::horizontalPosition() const {
    return horizontalScrollBar()->value();
}
int ReportPreview::verticalPosition() const {
    return verticalScrollBar()->value();
}
void ReportPreview::setHorizontalPosition(int position) {
    horizontalScrollBar()->setValue(position);
}
void ReportPreview::setVerticalPosition(int position) {
    verticalScrollBar()->setValue(position);
}

void ReportPreview::relayout() {
    const QSize paper = canvas_->pageSize() * (zoom_ / 100.0);
    canvas_->resize(paper + QSize(2 * kMargin, 2 * kMargin));
    canvas_->update();
}

} // namespace print
