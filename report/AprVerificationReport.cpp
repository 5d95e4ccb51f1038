#include "report/AprVerificationReport.h"

#include "calc/FlowsText.h"
#include "platform/core/EngineText.h"
#include "platform/gui/Fonts.h"

#include <QFontMetrics>
#include <QLocale>
#include <QPainter>

#include <string>
#include <vector>

namespace report {

namespace {

using print::Band;
using print::Element;
using print::Label;

constexpr int kLineHeight = 17;
constexpr int kTextSize = 12;
constexpr int kLeft = 25;
constexpr int kRight = 760;
constexpr int kCaptionRight = 250; // captions of the figures end here, their values follow
constexpr int kVerdictTextLeft = 150;
constexpr int kTableColumns = 6;

// A table's column: its left edge, its width and how its texts align.
struct Column {
    int left;
    int width;
    Qt::Alignment align;
};

// Every flow: number, kind, date, t, f, amount.
constexpr Column kFlowColumns[kTableColumns] = {
    {40, 70, Qt::AlignRight},   {130, 100, Qt::AlignLeft},  {240, 120, Qt::AlignLeft},
    {370, 100, Qt::AlignRight}, {480, 100, Qt::AlignRight}, {590, 160, Qt::AlignRight}};
// Every entry as given: number, date (or t and f), amount, count, every, day.
constexpr Column kEntryColumns[kTableColumns] = {
    {40, 70, Qt::AlignRight},  {130, 160, Qt::AlignLeft}, {300, 140, Qt::AlignRight},
    {450, 90, Qt::AlignRight}, {560, 110, Qt::AlignLeft}, {680, 70, Qt::AlignRight}};

QString Text(const std::string& text) {
    return platform::EngineText(text);
}

// The engine's words for the verdicts, in the user's language.
std::string FlowsTr(const char* text) {
    return QCoreApplication::translate(calc::kFlowsTextContext, text).toStdString();
}

// `text` broken at blanks into lines no wider than `width` in `font`.
QStringList Wrapped(const QString& text, const QFont& font, int width) {
    const QFontMetrics metrics(font);
    QStringList lines;
    QString line;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (!line.isEmpty() && metrics.horizontalAdvance(longer) > width) {
            lines << line;
            line = word;
        } else
            line = longer;
    }
    if (!line.isEmpty() || lines.isEmpty())
        lines << line;
    return lines;
}

// One line of the report below the title: a heading, a figure and its value, a verdict's line,
// a table's captions, an entry, or a flow, which is formatted only when its page is drawn.
struct Row {
    enum Kind {
        Blank,
        Heading,
        Subheading,
        Figure,
        Verdict,
        Note,
        EntryCaptions,
        Entry,
        FlowCaptions,
        Flow
    };
    Kind kind = Blank;
    QStringList texts; // caption and value; the verdict's word and its line; a table's cells
    bool accurate = false;
    int flow = 0;      // for Flow: its index in the result
    int captions = -1; // for a table's line: the row of its captions, repeated atop a new page
};

} // namespace

// What one preparation prints, shared by the elements its pages hold.
struct AprVerificationReport::Run {
    AprVerificationData data;
    std::vector<Row> rows;
    QFont font = platform::ArialPixels(kTextSize);
    QFont bold = platform::ArialPixels(kTextSize, true);
    QFont heading = platform::ArialPixels(15, true);
    QString advance, payment;
    int nextRow = 0;

    QString money(double value) const {
        return Text(calc::CurrencyText(value, 2, data.conventions));
    }

    QStringList flowTexts(int index) const {
        const calc::Flow& f = data.result->flows[static_cast<std::size_t>(index)];
        const calc::NumberConventions& nc = data.conventions;
        return {Text(calc::GroupThousands(std::to_string(index + 1), nc.thousandsSeparator)),
                f.kind == calc::FlowKind::Advance ? advance : payment,
                f.date ? Text(calc::IsoDateText(*f.date)) : QString(),
                Text(calc::GroupThousands(std::to_string(f.t), nc.thousandsSeparator)),
                Text(calc::FixedText(f.f, 4, nc)),
                money(f.amount)};
    }
};

class AprVerificationReport::Line : public Element {
public:
    std::shared_ptr<const Run> run;
    int row = -1; // none: draws nothing
    int top = 0;  // below the band's top

    void paint(QPainter& p, QPoint at) const override {
        if (!run || row < 0)
            return;
        const QPoint origin = at + QPoint(0, top);
        const Row& r = run->rows[static_cast<std::size_t>(row)];
        const int flags = Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip;
        const auto box = [&](int left, int width) {
            return QRect(left, 1, width, 15).translated(origin);
        };
        p.setPen(Qt::black);
        switch (r.kind) {
        case Row::Blank:
            break;
        case Row::Heading:
            p.setFont(run->heading);
            p.drawText(box(kLeft, kRight - kLeft), flags | Qt::AlignLeft, r.texts.value(0));
            p.drawLine(origin + QPoint(kLeft, kLineHeight - 1),
                       origin + QPoint(kRight, kLineHeight - 1));
            break;
        case Row::Figure:
            p.setFont(run->font);
            p.drawText(box(kLeft, kCaptionRight - kLeft), flags | Qt::AlignRight, r.texts.value(0));
            p.setFont(run->bold);
            p.drawText(box(kCaptionRight + 10, kRight - kCaptionRight - 10), flags | Qt::AlignLeft,
                       r.texts.value(1));
            break;
        case Row::Verdict:
            // The outcome in a word as well as in colour: a printout is often black and white.
            p.setFont(run->bold);
            p.setPen(r.accurate ? QColor(0, 110, 0) : QColor(170, 0, 0));
            p.drawText(box(40, kVerdictTextLeft - 50), flags | Qt::AlignLeft, r.texts.value(0));
            p.setPen(Qt::black);
            p.setFont(run->font);
            p.drawText(box(kVerdictTextLeft, kRight - kVerdictTextLeft), flags | Qt::AlignLeft,
                       r.texts.value(1));
            break;
        case Row::Subheading:
        case Row::Note:
            p.setFont(r.kind == Row::Subheading ? run->bold : run->font);
            p.drawText(box(40, kRight - 40), flags | Qt::AlignLeft, r.texts.value(0));
            break;
        case Row::EntryCaptions:
        case Row::FlowCaptions:
        case Row::Entry:
        case Row::Flow: {
            const bool captions = r.kind == Row::EntryCaptions || r.kind == Row::FlowCaptions;
            const Column* columns =
                r.kind == Row::EntryCaptions || r.kind == Row::Entry ? kEntryColumns : kFlowColumns;
            const QStringList texts = r.kind == Row::Flow ? run->flowTexts(r.flow) : r.texts;
            p.setFont(captions ? run->bold : run->font);
            for (int c = 0; c < kTableColumns && c < texts.size(); ++c)
                p.drawText(box(columns[c].left, columns[c].width), flags | columns[c].align,
                           texts[c]);
            if (captions)
                p.drawLine(origin + QPoint(40, kLineHeight - 1),
                           origin + QPoint(750, kLineHeight - 1));
            break;
        }
        }
    }
    std::shared_ptr<const Element> snapshot() const override {
        return std::make_shared<Line>(*this);
    }
};

AprVerificationReport::AprVerificationReport() {
    report_.title = tr("APR Verification");
    report_.topMargin = 48;
    report_.beforePrint = [this] { beforePrint(); };
    report_.needData = [this] { return needData(); };
    buildTitle();
    buildPageHeader();
    buildDetail();
}

AprVerificationReport::~AprVerificationReport() = default;

void AprVerificationReport::setData(AprVerificationData data) {
    data_ = std::move(data);
    // Named before preparing: the progress window of a preparation shows the title.
    report_.title = tr("APR Verification");
}

void AprVerificationReport::buildTitle() {
    Band* band = report_.addBand(Band::Title, 40);
    title_ = band->add<Label>(QRect(kLeft, 0, kRight - kLeft, 32), Qt::AlignLeft, 27, true);
}

void AprVerificationReport::buildPageHeader() {
    // Blank on the first page; atop a further one, the title again and the captions of the
    // table that goes on.
    Band* band = report_.addBand(Band::PageHeader, 2 * kLineHeight + 6);
    band->beforePrint = [this] { fillPageHeader(); };
    continued_ =
        band->add<Label>(QRect(kLeft, 0, kRight - kLeft, 15), Qt::AlignLeft, kTextSize, true);
    headerLine_ = band->add<Line>();
    headerLine_->row = -1;
    headerLine_->top = kLineHeight + 4;
}

void AprVerificationReport::buildDetail() {
    Band* band = report_.addBand(Band::Detail, kLineHeight);
    line_ = band->add<Line>();
}

void AprVerificationReport::beforePrint() {
    auto run = std::make_shared<Run>();
    run->data = data_;
    if (!run->data.result)
        run->data.result = std::make_shared<calc::FlowsResult>();
    run->advance = tr("Advance");
    run->payment = tr("Payment");
    const calc::FlowsRequest& request = run->data.request;
    const calc::FlowsResult& result = *run->data.result;
    const calc::NumberConventions& nc = run->data.conventions;
    std::vector<Row>& rows = run->rows;

    const auto add = [&](Row::Kind kind, QStringList texts = {}) -> Row& {
        rows.push_back({kind, std::move(texts)});
        return rows.back();
    };
    const auto figure = [&](const QString& caption, const QString& value) {
        add(Row::Figure, {caption, value});
    };
    const auto percent = [&](double value) {
        return tr("%1 %").arg(Text(calc::AprFigureText(value, nc)));
    };
    const auto unitWord = [](calc::PeriodUnit unit) {
        switch (unit) {
        case calc::PeriodUnit::Day:
            return tr("day");
        case calc::PeriodUnit::Week:
            return tr("week");
        case calc::PeriodUnit::TwoWeeks:
            return tr("2 weeks");
        case calc::PeriodUnit::FourWeeks:
            return tr("4 weeks");
        case calc::PeriodUnit::Semimonth:
            return tr("semimonth");
        case calc::PeriodUnit::Month:
            return tr("month");
        case calc::PeriodUnit::TwoMonths:
            return tr("2 months");
        case calc::PeriodUnit::Quarter:
            return tr("quarter");
        case calc::PeriodUnit::SixMonths:
            return tr("6 months");
        case calc::PeriodUnit::Year:
            return tr("year");
        }
        return QString();
    };
    const auto disclosed = [&](const std::optional<double>& value, bool apr) {
        if (!value)
            return tr("not disclosed");
        return apr ? percent(*value) : run->money(*value);
    };

    // What was asked.
    add(Row::Heading, {tr("Inputs")});
    if (!request.id.empty())
        // A label of any length: cut to the line, not past the page's edge.
        figure(tr("Case:"), QFontMetrics(run->bold).elidedText(Text(request.id), Qt::ElideRight,
                                                               kRight - kCaptionRight - 10));
    figure(tr("Unit-period:"),
           request.unitPeriod ? unitWord(*request.unitPeriod) : tr("Automatic"));
    const QString contexts[] = {
        tr("Disclosure (1026.18(d), 1026.38(o))"), tr("Rescission (1026.23(g)(1))"),
        tr("Refinance rescission (1026.23(g)(2))"), tr("Foreclosure (1026.23(h)(2))")};
    figure(tr("Context:"), contexts[static_cast<int>(request.context)]);
    figure(tr("Secured by a dwelling:"), request.dwelling ? tr("Yes") : tr("No"));
    double advanced = 0;
    for (const calc::Flow& f : result.flows)
        if (f.kind == calc::FlowKind::Advance)
            advanced += f.amount;
    figure(tr("Note amount:"), request.noteAmount
                                   ? run->money(*request.noteAmount)
                                   : tr("%1 (the sum of the advances)").arg(run->money(advanced)));
    figure(tr("Disclosed APR:"), disclosed(request.disclosed.apr, true));
    figure(tr("Disclosed finance charge:"), disclosed(request.disclosed.financeCharge, false));
    figure(tr("Disclosed total of payments:"), disclosed(request.disclosed.totalOfPayments, false));
    const auto entries = [&](const QString& title, const std::vector<calc::FlowEntry>& list) {
        add(Row::Blank);
        add(Row::Subheading, {title});
        const int captions = static_cast<int>(rows.size());
        const bool dated = !list.empty() && list.front().date;
        add(Row::EntryCaptions, {tr("No."), dated ? tr("Date") : tr("t, f"), tr("Amount"),
                                 tr("Count"), tr("Every"), tr("Day")});
        for (std::size_t i = 0; i < list.size(); ++i) {
            const calc::FlowEntry& e = list[i];
            const bool semimonth = e.every == calc::PeriodUnit::Semimonth;
            const QString day = e.day == calc::kMonthEnd
                                    ? (semimonth ? tr("15th and end") : tr("end"))
                                : e.day > 0 ? QString::number(e.day)
                                            : QString();
            Row& row =
                add(Row::Entry,
                    {QString::number(i + 1),
                     e.date ? Text(calc::IsoDateText(*e.date))
                            : tr("%1, %2").arg(e.t).arg(Text(calc::FixedText(e.f, 4, nc))),
                     run->money(e.amount),
                     Text(calc::GroupThousands(std::to_string(e.count), nc.thousandsSeparator)),
                     e.every ? unitWord(*e.every) : QString(), day});
            row.captions = captions;
        }
    };
    entries(tr("Advances"), request.advances);
    entries(tr("Payments"), request.payments);

    // What came of it.
    add(Row::Blank);
    add(Row::Heading, {tr("Results")});
    figure(tr("APR:"), percent(result.apr));
    const calc::UnitPeriod& unit = result.unitPeriod;
    const QString unitName =
        unit.kind == calc::UnitPeriod::Kind::Standard ? unitWord(unit.unit)
        : unit.kind == calc::UnitPeriod::Kind::Months
            ? (unit.length == 1 ? tr("1 month") : tr("%1 months").arg(unit.length))
            : (unit.length == 1 ? tr("1 day") : tr("%1 days").arg(unit.length));
    figure(
        tr("Unit-period:"),
        tr("%1, %2 a year").arg(unitName, Text(calc::GeneralText(result.periodsPerYear, 15, nc))));
    figure(tr("Amount financed:"), run->money(result.amountFinanced));
    figure(tr("Finance charge:"), run->money(result.financeCharge));
    figure(tr("Total of payments:"), run->money(result.totalOfPayments));
    figure(tr("Transaction:"), Text(FlowsTr(result.regular ? calc::kRegular : calc::kIrregular)));

    add(Row::Blank);
    add(Row::Heading, {tr("Verdicts")});
    const std::vector<calc::VerdictLine> verdicts = calc::VerdictLines(result, nc, &FlowsTr);
    if (verdicts.empty())
        add(Row::Note, {tr("No figure was disclosed: there is nothing to judge.")});
    for (const calc::VerdictLine& v : verdicts) {
        const QStringList lines = Wrapped(Text(v.text), run->font, kRight - kVerdictTextLeft);
        for (int i = 0; i < lines.size(); ++i) {
            const QString word =
                i > 0 ? QString()
                      : Text(FlowsTr(v.accurate ? calc::kAccurateWord : calc::kNotAccurateWord));
            add(Row::Verdict, {word, lines[i]}).accurate = v.accurate;
        }
    }

    add(Row::Blank);
    add(Row::Heading, {tr("Flows (%1)")
                           .arg(Text(calc::GroupThousands(std::to_string(result.flows.size()),
                                                          nc.thousandsSeparator)))});
    const int flowCaptions = static_cast<int>(rows.size());
    add(Row::FlowCaptions, {tr("No."), tr("Kind"), tr("Date"), tr("t"), tr("f"), tr("Amount")});
    for (std::size_t i = 0; i < result.flows.size(); ++i) {
        Row& row = add(Row::Flow);
        row.flow = static_cast<int>(i);
        row.captions = flowCaptions;
    }

    run_ = run;
    line_->run = run;
    headerLine_->run = run;
    title_->caption = report_.title;
    const QDate date = data_.printDate.isValid() ? data_.printDate : QDate::currentDate();
    footer_.start(report_, tr("Printed on %1").arg(QLocale().toString(date, QLocale::ShortFormat)));
}

bool AprVerificationReport::needData() {
    if (run_->nextRow >= static_cast<int>(run_->rows.size()))
        return false;
    line_->row = run_->nextRow++;
    return true;
}

void AprVerificationReport::fillPageHeader() {
    const bool continues = footer_.pages() > 0;
    continued_->caption = continues ? tr("%1 (continued)").arg(report_.title) : QString();
    // The row about to print is the one needData has just taken.
    headerLine_->row = -1;
    if (continues && line_->row >= 0) {
        const Row& next = run_->rows[static_cast<std::size_t>(line_->row)];
        headerLine_->row = next.captions;
    }
}

} // namespace report
