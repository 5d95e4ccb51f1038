// tallowind-table: the APR spread table of the window, for scripts and checks.

#include "calc/AprTable.h"
#include "calc/FlowsDocument.h"
#include "calc/LoanCalculations.h"
#include "calc/MathError.h"
#include "calc/TableCsv.h"
#include "cli/tallowind-table/BatchRun.h"
#include "cli/tallowind-table/CompareRun.h"
#include "cli/tallowind-table/DisclosureOutput.h"
#include "cli/tallowind-table/FlowsRun.h"
#include "cli/tallowind-table/OutputSink.h"
#include "cli/tallowind-table/ScheduleOutput.h"
#include "cli/tallowind-table/TableJson.h"
#include "cli/tallowind-table/TableRequest.h"
#include "cli/tallowind-table/TapeRun.h"
#include "cli/tallowind-table/ToolTexts.h"
#include "platform/core/EventLoop.h"
#include "platform/core/LocaleConventions.h"
#include "platform/core/SaveFile.h"
#include "platform/core/Translations.h"
#include "print/engine/PdfFile.h"
#include "print/engine/Report.h"
#include "product/Product.h"
#include "report/AprVerificationReport.h"
#include "report/ChartData.h"
#include "report/ScheduleReport.h"
#include "report/TQRAPRChart.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>

#include <algorithm>
#include <array>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

using tool::Field;
using tool::Format;
using tool::texts::Text;
using tool::texts::Tr;
namespace texts = tool::texts;

struct Options {
    tool::TableRequest request;
    std::vector<Field> given; // the values given as options
    Format format = Format::Text;
    std::optional<std::string_view> formatName; // as given
    bool schedule = false;
    std::string pdf;
    std::optional<std::string> batch;
    tool::FlowsOptions flows;           // the Appendix J forms
    tool::TapeOptions tape;             // --tape
    tool::ExtraOptions extra;           // --extra-monthly, --biweekly, ...
    std::optional<std::string> compare; // --compare FILE
    bool help = false;
    bool version = false;
};

struct UsageError {
    std::string message;
};

// The first of the disclosure's options given, the dates and the fee items aside, for
// messages; Field::Fees when there is none.
Field FirstDisclosureOption(const Options& opt) {
    for (const Field field : opt.given)
        if (tool::IsDisclosureField(field) && !tool::FeeItemOf(field) &&
            field != Field::ClosingDate && field != Field::FirstPaymentDate)
            return field;
    for (const Field field : opt.given)
        if (tool::FeeItemOf(field))
            return field;
    return Field::Fees;
}

[[noreturn]] void CannotCombine(std::string_view option, std::string_view other) {
    throw UsageError{Text(texts::kCannotCombine, {option, other})};
}

// The Appendix J forms: a document, a batch of them, or a loan's own dated flows. False when
// none is asked for.
bool CheckFlowsCombinations(const Options& opt) {
    const tool::FlowsOptions& f = opt.flows;
    // A batch of loans takes the dates as its disclosure's, for the rows that do not name them.
    const bool loanForm = (f.closingDate || f.firstPaymentDate) && !(opt.batch && !f.flows);
    const std::string_view form = f.flows         ? (opt.batch ? "--batch" : "--flows")
                                  : !loanForm     ? ""
                                  : f.closingDate ? "--closing-date"
                                                  : "--first-payment-date";
    if (form.empty()) {
        if (!f.firstOption.empty())
            throw UsageError{Text(texts::kNeedsFlows, {f.firstOption})};
        return false;
    }
    if (loanForm && (f.flows || opt.batch))
        CannotCombine(form, f.closingDate ? "--closing-date" : "--first-payment-date");
    if (opt.batch && f.document)
        throw UsageError{Text(texts::kFlowsFileWithBatch)};
    if (f.flows && !opt.batch && !f.document)
        throw UsageError{Text(texts::kMissingValue, {"--flows"})};
    if (loanForm && !f.closingDate)
        throw UsageError{Text(texts::kNeedsOption, {"--first-payment-date", "--closing-date"})};
    if (loanForm && !f.firstPaymentDate)
        throw UsageError{Text(texts::kNeedsOption, {"--closing-date", "--first-payment-date"})};
    const std::string_view loanOnly = f.ignoreOddPeriod ? "--ignore-odd-period" : "--flows-out";
    if (!loanForm && (f.ignoreOddPeriod || f.flowsOut))
        throw UsageError{
            Text(texts::kNeedsOption, {loanOnly, "--closing-date and --first-payment-date"})};
    if (opt.schedule)
        CannotCombine(form, "--schedule");
    // The disclosure's flows start at the closing, as the Loan Estimate's APR does.
    if (f.ignoreOddPeriod && opt.request.disclosure.anyBesideDates())
        CannotCombine("--ignore-odd-period", tool::OptionName(FirstDisclosureOption(opt)));
    // A document or a loan prints as the APR Verification; a batch prints nothing.
    if (!opt.pdf.empty() && opt.batch)
        CannotCombine(form, "--pdf");
    if (!opt.pdf.empty() && opt.formatName)
        CannotCombine("--pdf", "--format " + std::string(*opt.formatName));
    if (opt.formatName && (opt.format == Format::Csv || (opt.batch && opt.format != Format::Json)))
        CannotCombine(form, "--format " + std::string(*opt.formatName));
    // A document holds its loan; only the loan form reads the loan's options.
    for (const Field field : opt.given)
        if (!loanForm && field != Field::DisclosedApr)
            CannotCombine(form, tool::OptionName(field));
    return true;
}

// A comparison reads only its document; extra payments go with one loan's table or schedule
// at its note rate. True for a comparison, which needs no further check.
bool CheckCompareAndExtras(const Options& opt) {
    if (opt.compare) {
        const std::string other = !opt.given.empty()               ? tool::OptionName(opt.given[0])
                                  : opt.extra.any()                ? opt.extra.firstOption
                                  : opt.schedule                   ? "--schedule"
                                  : !opt.pdf.empty()               ? "--pdf"
                                  : opt.batch                      ? "--batch"
                                  : opt.flows.flows                ? "--flows"
                                  : !opt.flows.firstOption.empty() ? opt.flows.firstOption
                                  : opt.format == Format::Csv      ? "--format csv"
                                                                   : "";
        if (!other.empty())
            CannotCombine("--compare", other);
        return true;
    }
    if (!opt.extra.any())
        return false;
    if (const std::optional<std::string> complaint = tool::ExtraUsageComplaint(opt.extra))
        throw UsageError{*complaint};
    const std::string_view extra = opt.extra.firstOption;
    if (opt.batch)
        CannotCombine(extra, "--batch");
    if (opt.flows.flows)
        CannotCombine(extra, "--flows");
    if (opt.flows.closingDate || opt.flows.firstPaymentDate)
        CannotCombine(extra, opt.flows.closingDate ? "--closing-date" : "--first-payment-date");
    if (!opt.pdf.empty())
        CannotCombine(extra, "--pdf");
    if (opt.format == Format::Csv && !opt.schedule)
        CannotCombine(extra, "--format csv");
    if (opt.request.disclosure.ratePlan)
        CannotCombine(extra, "--rate-plan");
    return false;
}

void CheckCombinations(const Options& opt) {
    // A tape holds its loans: no other option goes with it.
    if (const std::optional<std::string> complaint = tool::TapeUsageComplaint(opt.tape))
        throw UsageError{*complaint};
    if (opt.tape.file)
        return;
    if (CheckCompareAndExtras(opt))
        return;
    const auto cannot = CannotCombine;
    if (CheckFlowsCombinations(opt))
        return;
    // The schedule, the chart and the CSV carry no disclosure figures; fee items only itemise
    // the fees.
    const Field disclosure = FirstDisclosureOption(opt);
    if (!opt.batch && tool::IsDisclosureField(disclosure) && !tool::FeeItemOf(disclosure)) {
        const std::string option = tool::OptionName(disclosure);
        if (opt.schedule)
            cannot(option, "--schedule");
        if (!opt.pdf.empty())
            cannot(option, "--pdf");
        if (opt.format == Format::Csv)
            cannot(option, "--format csv");
    }
    if (opt.batch) {
        if (opt.schedule)
            cannot("--batch", "--schedule");
        if (!opt.pdf.empty())
            cannot("--batch", "--pdf");
        if (opt.format != Format::Json && opt.formatName)
            cannot("--batch", "--format " + std::string(*opt.formatName));
    } else if (opt.request.disclosedApr) {
        if (opt.schedule)
            cannot("--disclosed-apr", "--schedule");
        if (!opt.pdf.empty())
            cannot("--disclosed-apr", "--pdf");
        if (opt.format != Format::Json)
            throw UsageError{Text(texts::kDisclosedAprNeedsJson)};
    }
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
        tool::NoteOtherOption(opt.tape, name);
        if (name == "--help" || name == "-h") {
            opt.help = true;
            continue;
        }
        if (name == "--version") {
            opt.version = true;
            continue;
        }
        if (name == "--schedule") {
            opt.schedule = true;
            continue;
        }
        if (name == "--flows") {
            // Its file is the next argument unless that is an option: with --batch it has none.
            opt.flows.flows = true;
            if (!value && i + 1 < args.size() && !args[i + 1].starts_with("--"))
                value = args[++i];
            if (value && value->empty())
                throw UsageError{Text(texts::kMissingValue, {name})};
            if (value)
                opt.flows.document = std::string(*value);
            continue;
        }
        if (tool::IsFlowsFlag(name) && !value) {
            tool::SetFlowsOption(opt.flows, name, {});
            continue;
        }
        if (tool::IsExtraFlag(name) && !value) {
            tool::SetExtraOption(opt.extra, name, std::nullopt);
            continue;
        }
        auto take = [&]() -> std::string_view {
            if (value)
                return *value;
            if (i + 1 >= args.size())
                throw UsageError{Text(texts::kMissingValue, {name})};
            return args[++i];
        };
        if (const std::optional<Field> field = tool::FieldForOption(name)) {
            if (auto complaint = tool::SetField(opt.request, *field, take(), name))
                throw UsageError{*complaint};
            if (std::find(opt.given.begin(), opt.given.end(), *field) == opt.given.end())
                opt.given.push_back(*field);
            // The dates are the disclosure's and choose the loan's dated flows.
            opt.flows.closingDate = opt.request.disclosure.closingDate;
            opt.flows.firstPaymentDate = opt.request.disclosure.firstPaymentDate;
        } else if (name == "--fee") {
            // ITEM=AMOUNT[:SECTION[:fc|nofc]], once for each item.
            const std::string_view fee = take();
            const std::size_t eq = fee.find('=');
            if (eq == std::string_view::npos)
                throw UsageError{Text(texts::kInvalidFeeOption, {tool::Quoted(fee)})};
            const std::optional<calc::FeeItem> item = calc::FeeItemFromName(fee.substr(0, eq));
            if (!item)
                throw UsageError{Text(texts::kUnknownFeeItem, {tool::Quoted(fee.substr(0, eq))})};
            const Field field = tool::FeeField(*item);
            const std::string option = tool::OptionName(field);
            if (std::find(opt.given.begin(), opt.given.end(), field) != opt.given.end())
                throw UsageError{Text(texts::kGivenTwice, {option})};
            if (auto complaint = tool::SetField(opt.request, field, fee.substr(eq + 1), option))
                throw UsageError{*complaint};
            opt.given.push_back(field);
        } else if (name == "--pdf" || name == "--batch") {
            const std::string_view file = take();
            if (file.empty())
                throw UsageError{Text(texts::kMissingValue, {name})};
            (name == "--pdf" ? opt.pdf : opt.batch.emplace()) = file;
        } else if (tool::IsFlowsValueOption(name)) {
            if (auto complaint = tool::SetFlowsOption(opt.flows, name, take()))
                throw UsageError{*complaint};
        } else if (tool::IsExtraValueOption(name)) {
            if (auto complaint = tool::SetExtraOption(opt.extra, name, take()))
                throw UsageError{*complaint};
        } else if (name == "--compare") {
            const std::string_view file = take();
            if (file.empty())
                throw UsageError{Text(texts::kMissingValue, {name})};
            opt.compare = std::string(file);
        } else if (tool::IsTapeOption(name)) {
            if (auto complaint = tool::SetTapeOption(opt.tape, name, take()))
                throw UsageError{*complaint};
        } else if (name == "--format") {
            const std::string_view f = take();
            if (f == "text")
                opt.format = Format::Text;
            else if (f == "csv")
                opt.format = Format::Csv;
            else if (f == "json")
                opt.format = Format::Json;
            else
                throw UsageError{Text(texts::kUnknownFormat, {tool::Quoted(f)})};
            opt.formatName = f;
        } else
            throw UsageError{Text(texts::kUnknownOption, {tool::Quoted(args[i])})};
    }
    const auto given = [&](Field field) {
        return std::find(opt.given.begin(), opt.given.end(), field) != opt.given.end();
    };
    if (given(Field::MiMonthly) && given(Field::MiRate))
        CannotCombine("--mi-monthly", "--mi-rate");
    // With fee items, the fees are their sum.
    if (opt.request.disclosure.anyFee() && given(Field::Fees))
        CannotCombine("--fee", "--fees");
    tool::SumFeeItems(opt.request);
    if (!opt.help && !opt.version)
        CheckCombinations(opt);
    return opt;
}

void Complain(const std::string& message) {
    std::cerr << "tallowind-table: " << message << "\n";
}

// What the chart prints, from the engine's results as the window would show them; fees not
// itemised count as other fees.
report::ChartData EngineChartData(const tool::TableRequest& request,
                                  const calc::FilledTable& table) {
    const calc::LoanInputs& in = request.inputs;
    return report::BuildChartData(in, table, tool::ResolveDisclosure(request).fees, in.fees);
}

// The loan, its disclosure figures and every row of its schedule, for the printed schedule.
report::ScheduleReportData EngineScheduleData(const calc::LoanInputs& in,
                                              const calc::LoanFigures& figures) {
    report::ScheduleReportData data;
    data.inputs = in;
    data.figures = figures;
    auto schedule = std::make_shared<calc::AmortizationSchedule>();
    data.calculations = calc::ComputeLoanCalculations(figures, schedule.get());
    data.schedule = std::move(schedule);
    return data;
}

// The tool speaks for itself: Qt's own notes (a missing XDG_RUNTIME_DIR, a painter that
// could not begin) are not its messages. Only a fatal one, which ends the process, is told.
void QuietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg)
        std::cerr << "tallowind-table: " << message.toLocal8Bit().constData() << "\n";
}

// Whether the arguments may ask for a PDF. A "--pdf" that turns out to be another option's
// value only costs a GUI application.
bool MayWritePdf(const std::vector<std::string_view>& args) {
    return std::any_of(args.begin(), args.end(), [](std::string_view arg) {
        return arg == "--pdf" || arg.starts_with("--pdf=");
    });
}

// The application object of the run, made before the first message so that the messages can
// be in the user's language. Fonts and PDF output need a GUI application, but never a display;
// everything else does with a core one, which starts in a fraction of the time.
std::unique_ptr<QCoreApplication> StartApplication(int& argc, char** argv, bool gui) {
    std::unique_ptr<QCoreApplication> app;
    if (gui) {
        // Fonts and the PDF need a GUI application, but never a display: the session's own
        // platform (xcb, say, under ssh or cron without a display) would end the tool.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    // The application takes the C library's locale from the environment; numbers are read and
    // written with a point all the same.
    std::setlocale(LC_NUMERIC, "C");
    return app;
}

// The tool, the product and its version (the version after the last blank, for scripts),
// then the copyright; the same in every language.
std::string VersionText() {
    return std::string("tallowind-table (") + product::kAppTitle + ") " + product::kVersionText +
           "\n" + product::kCopyright + "\n";
}

std::string Translate(const char* context, const char* text) {
    return QCoreApplication::translate(context, text).toStdString();
}

// A cell as the user reads it: the engine's two captions in the user's language.
std::string ShownCell(const std::string& cell) {
    return platform::TableCellText(QString::fromStdString(cell)).toStdString();
}

// Prepares `report` on US Letter and writes it as a PDF to the file at `path`, or to the
// standard output for "-".
int WritePdf(const std::string& path, print::Report& report, const char* renderFailure) {
    const QPageLayout letter(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF());
    report.pageSize = letter.fullRectPixels(print::kDpi).size();
    try {
        const std::vector<print::Page> pages = report.prepare();
        if (path == "-") {
            QFile standardOutput;
            if (!standardOutput.open(STDOUT_FILENO, QIODevice::WriteOnly,
                                     QFileDevice::DontCloseHandle))
                throw print::PdfWriteError(QStringLiteral("-"), standardOutput.errorString());
            print::WritePdf(pages, standardOutput, QStringLiteral("-"), report.document, letter,
                            600);
        } else {
            print::WritePdf(pages, QString::fromLocal8Bit(path.c_str()), report.document, letter,
                            600);
        }
    } catch (const print::PdfWriteError& e) {
        const std::string reason = e.reason.toLocal8Bit().toStdString();
        Complain(path == "-" ? Text(texts::kCannotWriteOutputBecause, {reason})
                             : Text(texts::kCannotWriteFile, {path, reason}));
        return 1;
    } catch (const print::PrintError& e) {
        Complain(Text(renderFailure, {e.what()}));
        return 1;
    }
    return 0;
}

// The four figures and the table, in the form chosen.
std::string TableText(const tool::TableResult& result, Format format,
                      const calc::NumberConventions& nc) {
    const calc::FilledTable& table = result.table;
    const calc::LoanFigures& fig = table.figures;
    std::string out;
    switch (format) {
    case Format::Json:
        return tool::TableJson(result) + "\n";
    case Format::Csv:
        out = "down_payment," + tool::NumberText(fig.downPayment) + "\nloan," +
              tool::NumberText(fig.loan) + "\npayment," + tool::NumberText(fig.payment) + "\napr," +
              tool::NumberText(fig.apr) + "\n";
        for (const auto& row : table.cells) {
            for (int c = 0; c < calc::kTableCols; ++c) {
                out += c ? "," : "";
                out += calc::CsvText(row[c]);
            }
            out += "\n";
        }
        return out;
    case Format::Text: {
        const std::pair<std::string, std::string> figures[] = {
            {Tr(texts::kDownPaymentCaption), calc::CurrencyText(fig.downPayment, 2, nc)},
            {Tr(texts::kLoanAmountCaption), calc::CurrencyText(fig.loan, 2, nc)},
            {Tr(texts::kMonthlyPaymentCaption), calc::CurrencyText(fig.payment, 2, nc)},
            {Tr(texts::kAprCaption), calc::FixedText(fig.apr, 4, nc) + "%"}};
        std::size_t captionWidth = 0;
        for (const auto& [caption, value] : figures)
            captionWidth = std::max(captionWidth, tool::DisplayWidth(caption));
        for (const auto& [caption, value] : figures)
            out += caption + std::string(captionWidth + 1 - tool::DisplayWidth(caption), ' ') +
                   value + "\n";
        out += "\n";
        auto cells = table.cells;
        for (auto& row : cells)
            for (std::string& cell : row)
                cell = ShownCell(cell);
        std::array<std::size_t, calc::kTableCols> width{};
        for (const auto& row : cells)
            for (int c = 0; c < calc::kTableCols; ++c)
                width[c] = std::max(width[c], tool::DisplayWidth(row[c]));
        for (const auto& row : cells) {
            for (int c = 0; c < calc::kTableCols; ++c) {
                const std::size_t pad = width[c] - tool::DisplayWidth(row[c]);
                out += std::string(c ? 2 : 0, ' ') + std::string(pad, ' ') + row[c];
            }
            out += "\n";
        }
        return out;
    }
    }
    return out;
}

// A batch's exit status: 0 every row done, 1 some row failed, 2 input that is no batch.
int ExitStatus(const tool::BatchOutcome& outcome) {
    switch (outcome.status) {
    case tool::BatchOutcome::AllRowsDone:
        return 0;
    case tool::BatchOutcome::SomeRowsFailed:
        return 1;
    case tool::BatchOutcome::BadInput:
        Complain(outcome.message);
        return 2;
    case tool::BatchOutcome::OutputFailed:
        throw tool::OutputFailed{outcome.message};
    }
    return 1;
}

int RunBatch(const Options& opt, const calc::NumberConventions& nc, tool::OutputSink& out) {
    const bool standardInput = *opt.batch == "-";
    const int fd = standardInput ? STDIN_FILENO : ::open(opt.batch->c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        Complain(Text(texts::kCannotOpen, {*opt.batch, std::strerror(errno)}));
        return 2;
    }
    tool::FdInputSource in(fd, !standardInput);
    tool::BatchSettings settings;
    settings.defaults = opt.request;
    settings.givenOptions = opt.given;
    settings.conventions = nc;
    settings.inputName = standardInput ? Tr(texts::kStandardInput) : *opt.batch;
    const tool::BatchOutcome outcome = tool::RunBatch(in, out, settings);
    return ExitStatus(outcome);
}

// The input a document or a batch is read from: a file, or the standard input for "-". No
// value, and the complaint told, when it cannot be opened.
std::unique_ptr<tool::FdInputSource> OpenInput(const std::string& path) {
    if (path == "-")
        return std::make_unique<tool::FdInputSource>(STDIN_FILENO, false);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        Complain(Text(texts::kCannotOpen, {path, std::strerror(errno)}));
        return nullptr;
    }
    return std::make_unique<tool::FdInputSource>(fd, true);
}

tool::FlowsOverrides Overrides(const Options& opt) {
    tool::FlowsOverrides overrides = opt.flows.overrides;
    overrides.disclosedApr = opt.request.disclosedApr;
    return overrides;
}

// Computes and prints the APR of `request`; a document that cannot be computed is told as
// `source` says, with exit status 2, a stream that admits no rate with 1.
int PrintFlowsResult(const Options& opt, calc::FlowsRequest request, const std::string& source,
                     const calc::NumberConventions& nc, tool::OutputSink& out,
                     const std::optional<calc::DisclosureFigures>& disclosure = std::nullopt) {
    Overrides(opt).applyTo(request);
    calc::FlowsResult result;
    try {
        result = calc::ComputeFlowsApr(request);
    } catch (const calc::NoRateError& e) {
        Complain(e.what());
        return 1;
    } catch (const calc::FlowsError& e) {
        Complain(source + e.what());
        return 2;
    }
    if (!opt.pdf.empty()) {
        report::AprVerificationReport report;
        report.setData({std::move(request),
                        std::make_shared<const calc::FlowsResult>(std::move(result)),
                        nc,
                        {}});
        return WritePdf(opt.pdf, report.report(), texts::kCannotRenderVerification);
    }
    if (opt.format == Format::Json)
        out.write(disclosure
                      ? tool::WithDisclosureJson(calc::FlowsResultJson(result), disclosure) + "\n"
                      : calc::FlowsResultJson(result) + "\n");
    else
        out.write(tool::FlowsReportText(result, nc) +
                  (disclosure ? "\n" + tool::DisclosureText(*disclosure, nc) : std::string()));
    out.flush();
    return 0;
}

int RunFlowsDocument(const Options& opt, const calc::NumberConventions& nc, tool::OutputSink& out) {
    const std::string& path = *opt.flows.document;
    const std::string name = path == "-" ? Tr(texts::kStandardInput) : path;
    const std::unique_ptr<tool::FdInputSource> in = OpenInput(path);
    if (!in)
        return 2;
    std::optional<std::string> text;
    try {
        text = tool::ReadWhole(*in, calc::json::kLongestDocument + 3);
    } catch (const tool::InputFailed& e) {
        Complain(Text(texts::kCannotRead, {name, e.reason}));
        return 2;
    }
    // The byte order mark an editor may write: the document starts after it.
    std::string_view document = text ? std::string_view(*text) : std::string_view();
    if (document.starts_with("\xEF\xBB\xBF"))
        document.remove_prefix(3);
    if (!text || document.size() > calc::json::kLongestDocument) {
        Complain(
            Text(texts::kDocumentTooLong, {name, std::to_string(calc::json::kLongestDocument)}));
        return 2;
    }
    calc::FlowsRequest request;
    try {
        request = calc::ReadFlowsDocument(document);
    } catch (const calc::FlowsError& e) {
        Complain(name + ": " + e.what());
        return 2;
    }
    return PrintFlowsResult(opt, std::move(request), name + ": ", nc, out);
}

int RunLoanFlows(const Options& opt, const calc::NumberConventions& nc, tool::OutputSink& out) {
    calc::FlowsRequest request;
    // With the disclosure's inputs, the flows are those of the Loan Estimate's APR: mortgage
    // insurance in the payments, only the prepaid finance charges out of the advance.
    std::optional<calc::DisclosureFigures> disclosure;
    try {
        if (opt.request.disclosure.anyBesideDates()) {
            const tool::DisclosureSetup setup = tool::ResolveDisclosure(opt.request);
            request = calc::DisclosureFlows(opt.request.inputs, setup.fees, setup.inputs);
            const tool::DisclosureOutcome outcome = tool::ComputeRequestDisclosure(opt.request);
            if (outcome.failure) {
                Complain(*outcome.failure);
                return outcome.badInput ? 2 : 1;
            }
            disclosure = outcome.figures;
        } else
            request = calc::LoanFlows(opt.request.inputs, *opt.flows.closingDate,
                                      *opt.flows.firstPaymentDate, opt.flows.ignoreOddPeriod);
    } catch (const calc::EMathError&) {
        Complain(tool::MathErrorLine());
        return 1;
    } catch (const calc::DisclosureError& e) {
        Complain(e.what());
        return 2;
    } catch (const calc::FlowsError& e) {
        Complain(e.what());
        return 2;
    }
    if (opt.flows.flowsOut) {
        const QString saved =
            platform::SaveFile(QString::fromLocal8Bit(opt.flows.flowsOut->c_str()),
                               QByteArray::fromStdString(calc::FlowsDocumentJson(request)));
        if (!saved.isEmpty()) {
            Complain(saved.toLocal8Bit().toStdString());
            return 1;
        }
    }
    return PrintFlowsResult(opt, std::move(request), "", nc, out, disclosure);
}

int RunFlowsBatch(const Options& opt, tool::OutputSink& out) {
    const std::unique_ptr<tool::FdInputSource> in = OpenInput(*opt.batch);
    if (!in)
        return 2;
    const tool::BatchOutcome outcome = tool::RunFlowsBatch(
        *in, out, Overrides(opt), *opt.batch == "-" ? Tr(texts::kStandardInput) : *opt.batch);
    return ExitStatus(outcome);
}

int RunTape(const Options& opt, tool::OutputSink& out) {
    const std::unique_ptr<tool::FdInputSource> in = OpenInput(*opt.tape.file);
    if (!in)
        return 2;
    tool::TapeSettings settings;
    settings.delimiter = opt.tape.delimiter.value_or(',');
    settings.inputName = *opt.tape.file == "-" ? Tr(texts::kStandardInput) : *opt.tape.file;
    settings.progress = ::isatty(STDERR_FILENO) == 1;
    return ExitStatus(tool::RunTape(*in, out, settings));
}

int RunCompareDocument(const Options& opt, const calc::NumberConventions& nc,
                       tool::OutputSink& out) {
    const std::unique_ptr<tool::FdInputSource> in = OpenInput(*opt.compare);
    if (!in)
        return 2;
    std::string complaint;
    const int status =
        tool::RunCompare(*in, *opt.compare == "-" ? Tr(texts::kStandardInput) : *opt.compare,
                         opt.format, nc, out, complaint);
    if (status != 0)
        Complain(complaint);
    return status;
}

int Run(const Options& opt, tool::OutputSink& out) {
    if (opt.help) {
        out.write(Tr(texts::kUsage) + "\n" + Tr(texts::kHelp));
        out.flush();
        return 0;
    }
    if (opt.version) {
        out.write(VersionText());
        out.flush();
        return 0;
    }
    // The text output is for reading, in the user's conventions; the CSV, the JSON and the
    // batch are for programs, in the same (US) conventions in every locale.
    const calc::NumberConventions nc = platform::UserConventions();
    const calc::NumberConventions machine;
    // Reading the locale leaves the processor's vector registers in a state that makes every
    // exp() and log() of the engine pay a penalty: a table took ten times as long in a real
    // locale as in the C locale.
    platform::ClearVectorState();
    if (opt.tape.file)
        return RunTape(opt, out);
    if (opt.compare)
        return RunCompareDocument(opt, nc, out);
    if (opt.flows.flows)
        return opt.batch ? RunFlowsBatch(opt, out) : RunFlowsDocument(opt, nc, out);
    // With a batch of loans the dates are the rows' own.
    if (opt.flows.closingDate && !opt.batch)
        return RunLoanFlows(opt, nc, out);
    if (opt.batch)
        return RunBatch(opt, machine, out);
    const calc::LoanInputs& in = opt.request.inputs;
    try {
        if (opt.schedule) {
            // The schedule needs the loan's figures, not the table around it.
            const calc::LoanFigures figures = calc::ComputeLoanFigures(in);
            if (opt.pdf.empty()) {
                std::optional<calc::ExtraPayments> extras;
                if (opt.extra.any()) {
                    tool::ResolvedExtras resolved =
                        tool::ResolveExtras(opt.extra, figures.months, tool::Today());
                    if (resolved.complaint) {
                        Complain(*resolved.complaint);
                        return 2;
                    }
                    extras = std::move(resolved.extras);
                }
                tool::WriteSchedule(figures, opt.format, nc, out, extras ? &*extras : nullptr);
                return 0;
            }
            report::ScheduleReportData data = EngineScheduleData(in, figures);
            report::ScheduleReport report(nc);
            report.setData(std::move(data));
            return WritePdf(opt.pdf, report.report(), texts::kCannotRenderSchedule);
        }
        if (!opt.pdf.empty()) {
            const calc::FilledTable table = calc::ComputeFilledTable(in, nc);
            report::TQRAPRChart chart(nc);
            chart.setData(EngineChartData(opt.request, table));
            return WritePdf(opt.pdf, chart.Rep, texts::kCannotRenderChart);
        }
        tool::TableResult result;
        if (opt.format == Format::Json)
            result = tool::ComputeTableResult(opt.request, machine);
        else
            result.table = calc::ComputeFilledTable(in, opt.format == Format::Text ? nc : machine);
        // The JSON always carries the disclosure (null when the loan has none); the text only
        // when one of its inputs is given.
        std::string text = TableText(result, opt.format, nc);
        if (opt.format == Format::Json ||
            (opt.format == Format::Text && opt.request.disclosure.any())) {
            const tool::DisclosureOutcome disclosure = tool::ComputeRequestDisclosure(opt.request);
            if (disclosure.failure) {
                Complain(*disclosure.failure);
                return disclosure.badInput ? 2 : 1;
            }
            if (opt.format == Format::Json)
                text =
                    tool::WithDisclosureJson(text.substr(0, text.size() - 1), disclosure.figures) +
                    "\n";
            else if (disclosure.figures)
                text += "\n" + tool::DisclosureText(*disclosure.figures, nc);
        }
        if (opt.extra.any()) {
            const tool::ResolvedExtras resolved =
                tool::ResolveExtras(opt.extra, result.table.figures.months, tool::Today());
            if (resolved.complaint) {
                Complain(*resolved.complaint);
                return 2;
            }
            const calc::ExtraResult extra =
                calc::ScheduleWithExtras(result.table.figures, resolved.extras);
            text = opt.format == Format::Json ? tool::WithExtraJson(text, extra)
                                              : text + "\n" + tool::ExtraText(extra, nc);
        }
        out.write(text);
        out.flush();
        return 0;
    } catch (const calc::EMathError&) {
        Complain(tool::MathErrorLine());
        return 1;
    }
}

// A standard descriptor the tool was started without would be the first one opened after it
// (Qt's event notifier, the PDF being written), and the tool's output would go into it, or its
// input come from it. Each closed one is taken by /dev/null before anything else opens, against
// its direction as the C library does for set-user-ID programs: reading a closed input or
// writing a closed output still fails, as the user arranged, and reaches nothing of the tool's.
void HoldClosedStandardDescriptors() {
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        if (::open("/dev/null", fd == STDIN_FILENO ? O_WRONLY : O_RDONLY) != fd)
            std::_Exit(1); // no safe place for any output
    }
}

} // namespace

int main(int argc, char** argv) {
    HoldClosedStandardDescriptors();
    qInstallMessageHandler(QuietQtMessages);
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const std::unique_ptr<QCoreApplication> app = StartApplication(argc, argv, MayWritePdf(args));
    // The user's language, found as the window program finds it; English looks for no file.
    platform::LoadTranslations(*app);
    texts::SetTranslator(&Translate);
    Options opt;
    try {
        opt = ParseArguments(args);
    } catch (const UsageError& e) {
        std::cerr << "tallowind-table: " << e.message << "\n" << Tr(texts::kUsage);
        return 2;
    }
    tool::FdOutputSink out(STDOUT_FILENO);
    try {
        return Run(opt, out);
    } catch (const tool::OutputFailed& e) {
        Complain(e.reason.empty() ? Text(texts::kCannotWriteOutput)
                                  : Text(texts::kCannotWriteOutputBecause, {e.reason}));
        return 1;
    }
}
