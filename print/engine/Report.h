#pragma once

// A small banded report: a title band, a page header, a detail band repeated while the data
// source has rows, and a page footer at the foot of every page. Positions and sizes are in
// pixels at 96 per inch; font sizes are character heights in pixels. Preparing renders every
// page once into page objects; preview and printer replay those, scaled to their device.

#include <QColor>
#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

class QPageSize;
class QPainter;
class QPagedPaintDevice;
class QWidget;

namespace print {

constexpr int kDpi = 96;

class Element {
public:
    virtual ~Element() = default;
    // Draws the element with the band's top-left corner at `origin`.
    virtual void paint(QPainter& p, QPoint origin) const = 0;
    // The element as it stands now, for a prepared page to replay.
    virtual std::shared_ptr<const Element> snapshot() const = 0;
};

class Label : public Element {
public:
    // An auto-sized label takes the width of its text; with right alignment its right edge
    // stays where `rect` puts it.
    Label(const QRect& rect, Qt::Alignment alignment, int pixelSize, bool bold = false,
          bool autoSize = false, const QString& caption = {});

    QString caption;
    QRect rect;
    Qt::Alignment alignment;
    bool autoSize;
    QFont font;

    QRect placed() const; // the rectangle the caption takes when drawn
    void paint(QPainter& p, QPoint origin) const override;
    std::shared_ptr<const Element> snapshot() const override;
};

class Shape : public Element {
public:
    enum Kind { HorizontalLine, Rectangle };
    Shape(Kind kind, const QRect& rect, int penWidth = 1)
        : kind(kind), rect(rect), penWidth(penWidth) {}

    Kind kind;
    QRect rect;
    int penWidth;
    void paint(QPainter& p, QPoint origin) const override;
    std::shared_ptr<const Element> snapshot() const override;
};

// A caption followed by the date and time the page was prepared.
class DateTimeLabel : public Label {
public:
    using Label::Label;
    std::shared_ptr<const Element> snapshot() const override;
};

struct Band {
    enum Kind { Title, PageHeader, Detail, PageFooter };
    Band(Kind kind, int height) : kind(kind), height(height) {}

    template <typename T, typename... Args> T* add(Args&&... args) {
        auto element = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = element.get();
        elements.push_back(std::move(element));
        return raw;
    }

    Kind kind;
    int height;
    std::vector<std::unique_ptr<Element>> elements;
    std::function<void()> beforePrint; // fills the band's labels before each printing
};

// One prepared page: the drawing it needs, replayable on any device.
class Page {
public:
    explicit Page(QSize size) : size_(size) {}
    QSize size() const { return size_; } // at 96 pixels per inch
    void paint(QPainter& p) const;
    void add(std::function<void(QPainter&)> op) { ops_.push_back(std::move(op)); }

private:
    QSize size_;
    std::vector<std::function<void(QPainter&)>> ops_;
};

// What a file of a report says of itself (a PDF's document information).
struct DocumentInfo {
    QString title;   // the whole title
    QString author;  // who made the program
    QString creator; // the program and its version
};

class Report {
public:
    QString title;
    // What a file of the report says of itself; its title is `title` where empty.
    DocumentInfo document;
    QSize designSize{816, 1056}; // the page the bands are laid out for: US Letter, portrait
    QSize pageSize = designSize; // the page prepared
    int topMargin = 0;
    int bottomMargin = 38;
    std::function<void()> beforePrint; // once, before the first band
    std::function<bool()> needData;    // before each detail row: print it?
    std::vector<std::unique_ptr<Band>> bands;

    Band* addBand(Band::Kind kind, int height);

    // Lays the pages out for `paper` in portrait, whatever the printer's orientation: the
    // paper's proportions, at least the design's size, so that on smaller paper the whole
    // design still fits one page and printing scales it down.
    void fitToPaper(const QPageSize& paper);

    // Runs the report's events and renders every page.
    std::vector<Page> prepare();
};

// A print that failed, with the reason in words for the user (UTF-8): "No printer is
// available.", a file that cannot be written, a printer that did not take the pages.
class PrintError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Paints `pages` on `device`, each in its own orientation and scaled to fit the device's page,
// calling `pageDone` (pages done, pages) after each. Throws PrintError when the device cannot
// be painted on; `whyNotOpened` says why in the user's words.
void PaintPages(const std::vector<Page>& pages, QPagedPaintDevice& device,
                const std::function<QString()>& whyNotOpened,
                const std::function<void(int, int)>& pageDone = {});

} // namespace print
