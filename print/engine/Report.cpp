#include "print/engine/Report.h"

#include "platform/gui/Fonts.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFontMetrics>
#include <QLocale>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>

namespace print {

Label::Label(const QRect& rect, Qt::Alignment alignment, int pixelSize, bool bold, bool autoSize,
             const QString& caption)
    : caption(caption), rect(rect), alignment(alignment), autoSize(autoSize),
      font(platform::ArialPixels(pixelSize, bold)) {}

QRect Label::placed() const {
    if (!autoSize)
        return rect;
    const int width = QFontMetrics(font).horizontalAdvance(caption);
    QRect r = rect;
    if (alignment & Qt::AlignRight)
        r.setLeft(rect.right() + 1 - width);
    else
        r.setWidth(width);
    return r;
}

void Label::paint(QPainter& p, QPoint origin) const {
    if (caption.isEmpty())
        return;
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(placed().translated(origin),
               static_cast<int>(alignment | Qt::AlignVCenter) | Qt::TextSingleLine |
                   Qt::TextDontClip,
               caption);
}

std::shared_ptr<const Element> Label::snapshot() const {
    return std::make_shared<Label>(*this);
}

// Stamped when the page is prepared, so every replay shows the same time.
std::shared_ptr<const Element> DateTimeLabel::snapshot() const {
    const QLocale locale;
    const QDateTime now = QDateTime::currentDateTime();
    auto stamped = std::make_shared<Label>(*this);
    stamped->caption = caption + locale.toString(now.date(), QLocale::ShortFormat) +
                       QLatin1Char(' ') + locale.toString(now.time(), QLocale::LongFormat);
    return stamped;
}

std::shared_ptr<const Element> Shape::snapshot() const {
    return std::make_shared<Shape>(*this);
}

void Shape::paint(QPainter& p, QPoint origin) const {
    p.setPen(QPen(Qt::black, penWidth));
    p.setBrush(Qt::NoBrush);
    const QRect r = rect.translated(origin);
    if (kind == HorizontalLine) {
        const int y = r.top() + r.height() / 2;
        p.drawLine(r.left(), y, r.right(), y);
    } else {
        p.drawRect(r.adjusted(0, 0, -1, -1));
    }
}

void Page::paint(QPainter& p) const {
    for (const auto& op : ops_)
        op(p);
}

Band* Report::addBand(Band::Kind kind, int height) {
    bands.push_back(std::make_unique<Band>(kind, height));
    return bands.back().get();
}

void Report::fitToPaper(const QPageSize& paper) {
    QSizeF size = paper.size(QPageSize::Inch) * kDpi;
    if (size.width() > size.height())
        size.transpose();
    const double grow =
        std::max({1.0, designSize.width() / size.width(), designSize.height() / size.height()});
    pageSize = (size * grow).toSize().expandedTo(designSize);
}

namespace {

// Records a band as it stands now: its labels' captions are copied, not referenced.
void Render(Page& page, Band& band, int top) {
    if (band.beforePrint)
        band.beforePrint();
    for (const auto& element : band.elements) {
        std::shared_ptr<const Element> snapshot = element->snapshot();
        page.add([snapshot, top](QPainter& p) { snapshot->paint(p, QPoint(0, top)); });
    }
}

} // namespace

std::vector<Page> Report::prepare() {
    if (beforePrint)
        beforePrint();
    auto find = [this](Band::Kind kind) -> Band* {
        for (const auto& b : bands)
            if (b->kind == kind)
                return b.get();
        return nullptr;
    };
    Band* titleBand = find(Band::Title);
    Band* header = find(Band::PageHeader);
    Band* detail = find(Band::Detail);
    Band* footer = find(Band::PageFooter);
    const int footerTop = pageSize.height() - bottomMargin - (footer ? footer->height : 0);

    std::vector<Page> pages;
    int y = 0;
    auto startPage = [&] {
        pages.emplace_back(pageSize);
        y = topMargin;
        if (pages.size() == 1 && titleBand) {
            Render(pages.back(), *titleBand, y);
            y += titleBand->height;
        }
        if (header) {
            Render(pages.back(), *header, y);
            y += header->height;
        }
    };
    auto endPage = [&] {
        if (footer)
            Render(pages.back(), *footer, footerTop);
    };

    startPage();
    while (detail && needData && needData()) {
        if (y + detail->height > footerTop && y > topMargin) {
            endPage();
            startPage();
        }
        Render(pages.back(), *detail, y);
        y += detail->height;
    }
    endPage();
    return pages;
}

void PaintPages(const std::vector<Page>& pages, QPagedPaintDevice& device,
                const std::function<QString()>& whyNotOpened,
                const std::function<void(int, int)>& pageDone) {
    if (!pages.empty()) {
        const QSize size = pages.front().size();
        device.setPageOrientation(size.width() > size.height() ? QPageLayout::Landscape
                                                               : QPageLayout::Portrait);
    }
    const auto fail = [](const QString& reason) { throw PrintError(reason.toStdString()); };
    QPainter painter;
    if (!painter.begin(&device))
        fail(whyNotOpened());
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (i > 0 && !device.newPage())
            fail(QCoreApplication::translate("print", "The printer did not take a new page."));
        const QSize size = pages[i].size();
        const double scale = std::min(device.width() / double(size.width()),
                                      device.height() / double(size.height()));
        painter.save();
        painter.scale(scale, scale);
        pages[i].paint(painter);
        painter.restore();
        if (pageDone)
            pageDone(static_cast<int>(i) + 1, static_cast<int>(pages.size()));
    }
    if (!painter.end())
        fail(QCoreApplication::translate("print", "Printing did not finish."));
}

} // namespace print
