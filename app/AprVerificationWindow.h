#pragma once

#include "calc/AppendixJ.h"
#include "calc/TextForms.h"
#include "report/AprVerificationReport.h"

#include <QThreadPool>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;

namespace platform {
class PictureField;
}

namespace app {

class AprVerificationPrint;
class FlowEntryTable;
class FlowsModel;
class LoanSession;

// "APR Verification": the Appendix J APR of dated advances and payments typed by the user,
// with the verdicts on the disclosed APR, finance charge and total of payments. The results
// are computed off the window's thread as the inputs change; a result is shown only for the
// inputs on screen. The case is kept as a flows document.
class AprVerificationWindow : public QWidget {
    Q_OBJECT
public:
    explicit AprVerificationWindow(const calc::NumberConventions& conventions,
                                   QWidget* parent = nullptr);
    ~AprVerificationWindow() override;

    // Shows the window in front, restored if it was minimised.
    void showInFront();

    // The request of the inputs on screen.
    calc::FlowsRequest request() const;
    // Shows a request's inputs. Empty when shown; else why not, naming the entry and field,
    // and the inputs stay as they were.
    QString setRequest(const calc::FlowsRequest& request);

    // Reads the flows document at `path` into the window; a document that cannot be read
    // changes nothing and is explained in a message over the window. True when opened.
    bool openDocument(const QString& path);
    // Writes the inputs as a flows document, replacing the file whole; a failure is explained
    // in a message. True when saved.
    bool saveDocument(const QString& path);

    // The main window's current loan, for "From the Main Window"; the command is offered only
    // with a source.
    void setLoanSource(std::function<calc::LoanInputs()> source);

    // The last folder a document was opened from or saved or exported to; the file dialogs
    // start there.
    const QString& lastFolder() const { return folder_; }
    void setLastFolder(const QString& folder);
    // Starts in the folder the session's settings file keeps, and keeps each new one there, so
    // that the next start of the program opens its dialogs where this one left off.
    void keepFolderIn(LoanSession& session);

    // Asks for a document to open: (parent, caption, folder, filter) -> path, empty when
    // cancelled. Tests answer the question themselves; an empty function restores the dialog.
    using OpenAsker =
        std::function<QString(QWidget*, const QString&, const QString&, const QString&)>;
    static OpenAsker setOpenAsker(OpenAsker asker);

    // Writes the printed report of the result shown as a PDF file at `path`; a failure is
    // explained in a message. True when written.
    bool writePdf(const QString& path);

    // The last result shown, none while the inputs are being computed or cannot be.
    const std::optional<calc::FlowsResult>& result() const { return result_; }

signals:
    // A result (or the reason there is none) for the inputs on screen is shown.
    void resultShown();
    void lastFolderChanged(const QString& folder);

protected:
    void changeEvent(QEvent* event) override;

private:
    struct Outcome;
    struct Figure {
        QLabel* caption;
        QLineEdit* value;
    };
    struct VerdictLine {
        QLabel* icon;
        QLabel* text;
    };
    enum ResultField {
        Apr,
        UnitPeriod,
        AmountFinanced,
        FinanceCharge,
        TotalOfPayments,
        Transaction,
        ResultCount
    };

    void createActions();
    QWidget* createInputs();
    QWidget* createResults();
    void retranslate();
    void fitFlowsColumns();

    void inputsChanged();
    void startComputing();
    void computed(const Outcome& outcome);
    void showResult();
    void showVerdict(VerdictLine& line, const std::optional<calc::Verdict>& verdict,
                     const QString& text);
    QString verdictText(const calc::Verdict& verdict, int figure) const;

    void open();
    void save();
    void exportFlows();
    report::AprVerificationData printData() const;
    AprVerificationPrint& printing();
    void printPreview();
    void printReport();
    void exportPdf();
    void fromMainWindow();

    QString money(double value) const;

    calc::NumberConventions nc_;
    std::string id_; // a document's id, written back when saved
    QString folder_;
    std::function<calc::LoanInputs()> loanSource_;
    std::unique_ptr<AprVerificationPrint> printing_; // made at the first print

    // Computing: one job at a time, and the latest inputs computed when it ends.
    QThreadPool pool_;
    quint64 generation_ = 0;
    bool running_ = false;
    bool closing_ = false;
    std::optional<calc::FlowsResult> result_;
    QString error_;

    QMenu* fileMenu_;
    QAction* open_;
    QAction* save_;
    QAction* export_;
    QAction* fromMain_;
    QAction* preview_;
    QAction* print_;
    QAction* pdf_;
    QAction* close_;

    QLabel* advancesCaption_;
    FlowEntryTable* advances_;
    QPushButton* addAdvance_;
    QPushButton* removeAdvance_;
    QLabel* paymentsCaption_;
    FlowEntryTable* payments_;
    QPushButton* addPayment_;
    QPushButton* removePayment_;
    QPushButton* fromMainButton_;
    QLabel* unitCaption_;
    QComboBox* unit_;
    QLabel* contextCaption_;
    QComboBox* context_;
    QCheckBox* dwelling_;
    QLabel* noteCaption_;
    QCheckBox* hasNote_;
    platform::PictureField* note_;
    QGroupBox* disclosedBox_;
    QLabel* aprCaption_;
    QCheckBox* hasApr_;
    platform::PictureField* disclosedApr_;
    QLabel* financeChargeCaption_;
    QCheckBox* hasFinanceCharge_;
    platform::PictureField* disclosedFinanceCharge_;
    QLabel* totalCaption_;
    QCheckBox* hasTotal_;
    platform::PictureField* disclosedTotal_;

    QGroupBox* resultsBox_;
    QLabel* status_;
    std::array<Figure, ResultCount> figures_{};
    std::array<VerdictLine, 3> verdicts_{};
    QLabel* flowsCaption_;
    QTableView* flowsView_;
    FlowsModel* flows_;
};

} // namespace app
