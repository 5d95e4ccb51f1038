#pragma once

#include "print/engine/Report.h"

#include <QCoreApplication>
#include <QRect>
#include <QString>

#include <memory>

namespace report {

// "Page x of y": the page count is known only once the last page is prepared, and pages are
// drawn only after that, so every page's element shares one count with the preparation.
class PageNumber : public print::Element {
    Q_DECLARE_TR_FUNCTIONS(report::PageNumber)
public:
    explicit PageNumber(const QRect& rect);

    // A new preparation counts from nothing; pages prepared before keep their own count.
    void restart();
    // The page whose footer is printing now is the next one.
    void nextPage();
    // Pages finished so far: the page count once preparation has ended.
    int pages() const { return *pages_; }

    void paint(QPainter& p, QPoint origin) const override;
    std::shared_ptr<const print::Element> snapshot() const override;

private:
    QRect rect_;
    std::shared_ptr<int> pages_;
    int page_ = 0;
};

// The foot the reports' pages share: a rule, the report's title with the program and its
// version on the left, "Page x of y" in the middle and when it was printed on the right.
class PageFooter {
public:
    // Adds the footer band to `report`.
    explicit PageFooter(print::Report& report);

    // Before a preparation: the report's document information and the footer's texts from its
    // title, `printed` on the right, and the pages counted from nothing.
    void start(print::Report& report, const QString& printed);
    // Pages finished so far in the preparation: the page count once it has ended.
    int pages() const { return pageNumber_->pages(); }

private:
    print::Label* title_ = nullptr;
    PageNumber* pageNumber_ = nullptr;
    print::Label* printed_ = nullptr;
};

} // namespace report
