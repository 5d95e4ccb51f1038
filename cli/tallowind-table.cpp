// tallowind-table: the APR spread table of the window, for scripts and checks.

#include "calc/AprTable.h"
#include "calc/MathError.h"
#include "calc/TableCsv.h"
#include "platform/core/LocaleConventions.h"
#include "platform/gui/Report.h"
#include "product/Product.h"
#include "report/Qrchart.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QSaveFile>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The window's math-error message as one line: its first paragraph, line breaks as blanks.
std::string MathErrorLine() {
    std::string text = product::kMathErrorText;
    text.erase(std::min(text.find("\n\r\n\r"), text.size()));
    for (std::size_t at; (at = text.find("\n\r")) != std::string::npos;)
        text.replace(at, 2, " ");
    return text;
}

constexpr const char* kUsage =
    "Usage: tallowind-table [--price P] [--down-percent D] [--term T] [--rate R] [--fees F]\n"
    "                       [--loan-step S] [--fee-step G] [--format text|csv|json]\n"
    "                       [--pdf FILE]\n";

constexpr const char* kHelp =
    "Prints the down payment, loan amount, monthly payment, APR and the 12 x 8 APR spread\n"
    "table of a fixed-rate mortgage loan, with the cell texts the Tallowind window shows.\n"
    "\n"
    "Options (a value may follow as the next argument or after '='):\n"
    "  --price P          purchase price in dollars (default 100000)\n"
    "  --down-percent D   down payment in percent of the price (default 0)\n"
    "  --term T           term in whole years, -32768 to 32767 (default 30)\n"
    "  --rate R           annual interest rate in percent (default 8.75)\n"
    "  --fees F           total fixed fees in dollars (default 0)\n"
    "  --loan-step S      dollars between the table's rows (default 1000)\n"
    "  --fee-step G       dollars between the table's fee columns (default 1000)\n"
    "  --format FORMAT    text (default), csv or json\n"
    "  --pdf FILE         write the one-page Chart of Annual Percentage Rates to FILE (US\n"
    "                     Letter) instead of printing the table; fees not itemised show\n"
    "                     as Other Fees\n"
    "  --help             show this help and exit\n"
    "\n"
    "Numbers are read with a point as decimal separator and no thousands separators. Amounts\n"
    "and rates in the table follow the user's locale (LANG, LC_ALL).\n"
    "\n"
    "Formats:\n"
    "  text  the four figures, then the table in aligned columns\n"
    "  csv   four lines 'name,value' (down_payment, loan, payment, apr), then 12 lines of 8\n"
    "        quoted cells, header row first\n"
    "  json  {\"down_payment\", \"loan\", \"payment\", \"apr\": numbers, \"grid\": 12 arrays of\n"
    "        8 strings, row 0 first}\n"
    "\n"
    "Exit status: 0 on success, 1 when the values admit no result or the output cannot be\n"
    "written, 2 on bad usage.\n";

enum class Format { Text, Csv, Json };

struct Options {
    calc::LoanInputs inputs;
    Format format = Format::Text;
    std::string pdf;
    bool help = false;
};

struct UsageError {
    std::string message;
};

double ParseNumber(std::string_view option, std::string_view text) {
    double value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(value))
        throw UsageError{"invalid number for " + std::string(option) + ": '" + std::string(text) +
                         "'"};
    return value;
}

int ParseTerm(std::string_view option, std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || value < -32768 || value > 32767)
        throw UsageError{"invalid term for " + std::string(option) + ": '" + std::string(text) +
                         "' (whole years from -32768 to 32767)"};
    return value;
}

Options ParseArguments(const std::vector<std::string_view>& args) {
    Options opt;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view name = args[i];
        std::optional<std::string_view> value;
        if (const auto eq = name.find('=');
            name.starts_with("--") && eq != std::string_view::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        if (name == "--help" || name == "-h") {
            opt.help = true;
            continue;
        }
        auto take = [&]() -> std::string_view {
            if (value)
                return *value;
            if (i + 1 >= args.size())
                throw UsageError{"missing value for " + std::string(name)};
            return args[++i];
        };
        calc::LoanInputs& in = opt.inputs;
        if (name == "--price")
            in.price = ParseNumber(name, take());
        else if (name == "--down-percent")
            in.downPercent = ParseNumber(name, take());
        else if (name == "--term")
            in.termYears = ParseTerm(name, take());
        else if (name == "--rate")
            in.ratePercent = ParseNumber(name, take());
        else if (name == "--fees")
            in.fees = ParseNumber(name, take());
        else if (name == "--loan-step")
            in.loanStep = ParseNumber(name, take());
        else if (name == "--fee-step")
            in.feeStep = ParseNumber(name, take());
        else if (name == "--pdf") {
            opt.pdf = take();
            if (opt.pdf.empty())
                throw UsageError{"missing value for --pdf"};
        } else if (name == "--format") {
            const std::string_view f = take();
            if (f == "text")
                opt.format = Format::Text;
            else if (f == "csv")
                opt.format = Format::Csv;
            else if (f == "json")
                opt.format = Format::Json;
            else
                throw UsageError{"unknown format '" + std::string(f) + "' (text, csv or json)"};
        } else
            throw UsageError{"unknown option '" + std::string(args[i]) + "'"};
    }
    return opt;
}

// Shortest text that reads back as the same double.
std::string NumberText(double value) {
    char buf[32];
    const bool whole = value == std::trunc(value) && std::fabs(value) < 1e15;
    auto [ptr, ec] = whole ? std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed)
                           : std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc() ? std::string(buf, ptr) : std::string("0");
}

std::string JsonString(const std::string& text) {
    std::string out = "\"";
    for (const unsigned char ch : text) {
        if (ch == '"' || ch == '\\') {
            out += '\\';
            out += static_cast<char>(ch);
        } else if (ch < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", ch);
            out += buf;
        } else
            out += static_cast<char>(ch);
    }
    return out + '"';
}

// Columns in characters, not bytes, so that a currency symbol such as "€" lines up.
std::size_t DisplayWidth(const std::string& text) {
    std::size_t width = 0;
    for (const unsigned char ch : text)
        width += (ch & 0xC0) != 0x80;
    return width;
}

// What the chart prints, from the engine's results as the window would show them; fees not
// itemised count as other fees.
ChartData EngineChartData(const calc::LoanInputs& in, const calc::FilledTable& table) {
    const calc::LoanFigures& f = table.figures;
    ChartData d;
    d.purchasePrice = in.price;
    d.downPaymentPercent = in.downPercent;
    d.downPayment = f.downPayment;
    d.loan = f.loan;
    d.termYears = in.termYears;
    d.interestRate = in.ratePercent;
    d.payment = f.payment;
    d.totalFixedFees = in.fees;
    d.apr = f.apr;
    d.otherFees = in.fees;
    d.feesTotal = in.fees;
    for (const auto& cells : table.cells) {
        QStringList row;
        for (const std::string& cell : cells)
            row << QString::fromStdString(cell);
        d.rows << row;
    }
    return d;
}

// The tool speaks for itself: Qt's own notes (a missing XDG_RUNTIME_DIR, a painter that
// could not begin) are not its messages. Only a fatal one, which ends the process, is told.
void QuietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg)
        std::cerr << "tallowind-table: " << message.toLocal8Bit().constData() << "\n";
}

// Writes `bytes` to the file at `path`; the reason when any of it could not be written. A
// plain file is replaced whole or not at all; anything else (a device, a pipe) is written
// straight.
std::optional<QString> WriteFile(const QString& path, const QByteArray& bytes) {
    const QFileInfo target(path);
    if (target.exists() && !target.isFile()) {
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.flush())
            return out.errorString();
        out.close();
        if (out.error() != QFileDevice::NoError)
            return out.errorString();
        return std::nullopt;
    }
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        return out.errorString();
    return std::nullopt;
}

int WritePdf(int argc, char** argv, const Options& opt, const calc::FilledTable& table,
             const calc::NumberConventions& nc) {
    // Fonts and PDF output need a GUI application, but never a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    TQRAPRChart chart(nc);
    chart.setData(EngineChartData(opt.inputs, table));
    // Rendered in memory first: the PDF engine does not tell when its file fails.
    QBuffer pdfBytes;
    pdfBytes.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&pdfBytes);
        pdf.setPageSize(QPageSize(QPageSize::Letter));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        pdf.setResolution(600);
        pdf.setTitle(chart.Rep.title);
        chart.Rep.pageSize = pdf.pageLayout().fullRectPixels(platform::report::kDpi).size();
        try {
            platform::report::PaintPages(chart.Rep.prepare(), pdf, [] {
                return QStringLiteral("The chart could not be written.");
            });
        } catch (const std::exception& e) {
            std::cerr << "tallowind-table: cannot render the chart: " << e.what() << "\n";
            return 1;
        }
    }
    const QString path = QString::fromLocal8Bit(opt.pdf.c_str());
    if (const std::optional<QString> failure = WriteFile(path, pdfBytes.data())) {
        std::cerr << "tallowind-table: cannot write " << opt.pdf << ": "
                  << failure->toLocal8Bit().constData() << "\n";
        return 1;
    }
    return 0;
}

// Writes `text` to the standard output and flushes it; false, with a message, when any of
// it cannot be written (a full disk, say).
bool WriteOut(const std::string& text) {
    errno = 0;
    std::cout << text << std::flush;
    if (std::cout.good() && std::fflush(stdout) == 0 && !std::ferror(stdout))
        return true;
    std::cerr << "tallowind-table: cannot write the output"
              << (errno ? std::string(": ") + std::strerror(errno) : std::string()) << "\n";
    return false;
}

} // namespace

int main(int argc, char** argv) {
    qInstallMessageHandler(QuietQtMessages);
    std::vector<std::string_view> args(argv + 1, argv + argc);
    Options opt;
    try {
        opt = ParseArguments(args);
    } catch (const UsageError& e) {
        std::cerr << "tallowind-table: " << e.message << "\n" << kUsage;
        return 2;
    }
    if (opt.help)
        return WriteOut(std::string(kUsage) + "\n" + kHelp) ? 0 : 1;

    const calc::NumberConventions nc = platform::UserConventions();
    calc::FilledTable table;
    try {
        table = calc::ComputeFilledTable(opt.inputs, nc);
    } catch (const calc::EMathError&) {
        std::cerr << MathErrorLine() << "\n";
        return 1;
    }
    if (!opt.pdf.empty())
        return WritePdf(argc, argv, opt, table, nc);
    const calc::LoanFigures& fig = table.figures;

    std::ostringstream out;
    switch (opt.format) {
    case Format::Json: {
        out << "{\"down_payment\": " << NumberText(fig.downPayment)
            << ", \"loan\": " << NumberText(fig.loan)
            << ", \"payment\": " << NumberText(fig.payment) << ", \"apr\": " << NumberText(fig.apr)
            << ", \"grid\": [";
        for (int r = 0; r < calc::kTableRows; ++r) {
            out << (r ? ", [" : "[");
            for (int c = 0; c < calc::kTableCols; ++c)
                out << (c ? ", " : "") << JsonString(table.cells[r][c]);
            out << "]";
        }
        out << "]}\n";
        break;
    }
    case Format::Csv:
        out << "down_payment," << NumberText(fig.downPayment) << "\nloan," << NumberText(fig.loan)
            << "\npayment," << NumberText(fig.payment) << "\napr," << NumberText(fig.apr) << "\n";
        for (const auto& row : table.cells) {
            for (int c = 0; c < calc::kTableCols; ++c)
                out << (c ? "," : "") << calc::CsvText(row[c]);
            out << "\n";
        }
        break;
    case Format::Text: {
        out << "Down payment:    " << calc::CurrencyText(fig.downPayment, 2, nc) << "\n"
            << "Loan amount:     " << calc::CurrencyText(fig.loan, 2, nc) << "\n"
            << "Monthly payment: " << calc::CurrencyText(fig.payment, 2, nc) << "\n"
            << "APR:             " << calc::FixedText(fig.apr, 4, nc) << "%\n\n";
        std::array<std::size_t, calc::kTableCols> width{};
        for (const auto& row : table.cells)
            for (int c = 0; c < calc::kTableCols; ++c)
                width[c] = std::max(width[c], DisplayWidth(row[c]));
        for (const auto& row : table.cells) {
            std::string line;
            for (int c = 0; c < calc::kTableCols; ++c) {
                const std::size_t pad = width[c] - DisplayWidth(row[c]);
                line += std::string(c ? 2 : 0, ' ') + std::string(pad, ' ') + row[c];
            }
            out << line << "\n";
        }
        break;
    }
    }
    return WriteOut(out.str()) ? 0 : 1;
}
