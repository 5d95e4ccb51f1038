#include "report/PageNumber.h"

#include "platform/gui/Fonts.h"
#include "product/Product.h"

#include <QPainter>

namespace report {

PageNumber::PageNumber(const QRect& rect) : rect_(rect), pages_(std::make_shared<int>(0)) {}

void PageNumber::restart() {
    pages_ = std::make_shared<int>(0);
    page_ = 0;
}

void PageNumber::nextPage() {
    page_ = ++*pages_;
}

void PageNumber::paint(QPainter& p, QPoint origin) const {
    p.setFont(platform::ArialPixels(11));
    p.setPen(Qt::black);
    p.drawText(rect_.translated(origin), Qt::AlignHCenter | Qt::AlignVCenter,
               tr("Page %1 of %2").arg(page_).arg(*pages_));
}

std::shared_ptr<const print::Element> PageNumber::snapshot() const {
    return std::make_shared<PageNumber>(*this);
}

PageFooter::PageFooter(print::Report& report) {
    using print::Label;
    print::Band* band = report.addBand(print::Band::PageFooter, 34);
    band->add<print::Shape>(print::Shape::HorizontalLine, QRect(25, 2, 735, 4));
    title_ = band->add<Label>(QRect(25, 8, 300, 14), Qt::AlignLeft, 11, false, true);
    pageNumber_ = band->add<PageNumber>(QRect(300, 8, 216, 14));
    printed_ = band->add<Label>(QRect(460, 8, 300, 14), Qt::AlignRight, 11, false, true);
    band->beforePrint = [number = pageNumber_] { number->nextPage(); };
}

void PageFooter::start(print::Report& report, const QString& printed) {
    report.document = {report.title, QLatin1String(product::kMakerName),
                       QStringLiteral("%1 %2").arg(QLatin1String(product::kAppTitle),
                                                   QLatin1String(product::kVersionText))};
    title_->caption =
        QStringLiteral("%1 - %2").arg(report.title, QLatin1String(product::kTitleWithVersion));
    printed_->caption = printed;
    pageNumber_->restart();
}

} // namespace report
