#pragma once

#include <QScrollArea>

#include <vector>

namespace print {

class Page;

// Shows one prepared page at a zoom, with scroll bars that track while dragged.
class ReportPreview : public QScrollArea {
    Q_OBJECT
public:
    explicit ReportPreview(QWidget* parent = nullptr);

    void setPages(const std::vector<Page>* pages);
    int pageCount() const;

    int pageNumber() const { return page_; }
    // Ignores a number outside 1 .. pageCount() or equal to the current page; otherwise shows
    // that page from its top-left corner.
    void setPageNumber(int page);

    int zoom() const { return zoom_; }
    void setZoom(int percent);
    void zoomToFit();   // the whole page in view
    void zoomToWidth(); // the page's width across the view

    // Scroll positions, clamped to their ranges.
    int horizontalPosition() const;
    int verticalPosition() const;
    void setHorizontalPosition(int position);
    void setVerticalPosition(int position);

private:
    class Canvas;
    void relayout();

    const std::vector<Page>* pages_ = nullptr;
    Canvas* canvas_;
    int page_ = 1;
    int zoom_ = 100;
};

} // namespace print
