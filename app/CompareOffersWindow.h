#pragma once

#include "calc/AprTable.h"
#include "calc/Compare.h"
#include "calc/CompareDocument.h"
#include "calc/TextForms.h"
#include "print/ui/ReportPrinter.h"
#include "report/CompareOffersReport.h"

#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPrinter;
class QPushButton;
class QTableWidget;

namespace platform {
class PictureField;
}

namespace print {
class TfrmPreview;
}

namespace app {

class CostChartView;
class LoanSession;

// "Compare Offers": two to four loan offers side by side at a horizon in years: each one's
// payment, APR, In 5 Years, cost at the horizon, the cheapest there and its break-even month
// against the first offer, with a chart of cost against time. Recomputed as the inputs change;
// the offers are kept as an offers document and print with the chart.
class CompareOffersWindow : public QWidget {
    Q_OBJECT
public:
    explicit CompareOffersWindow(const calc::NumberConventions& conventions,
                                 QWidget* parent = nullptr);
    ~CompareOffersWindow() override;

    // Shows the window in front, restored if it was minimised.
    void showInFront();

    // The offers and horizon on screen.
    calc::CompareDocument offers() const;
    // Shows a document's offers. Empty when shown; else why not, naming the offer and field,
    // and the inputs stay as they were: amounts beyond the fields, a rate plan, insurance as a
    // rate or a home value, which the window does not hold.
    QString setOffers(const calc::CompareDocument& document);
    int offerCount() const { return count_; }

    // The main window's loan, for the first offer: it fills the first offer at once when the
    // window shows no offers of the user's yet, and on "From the Main Window".
    void setLoanSource(std::function<calc::LoanInputs()> source);

    // Reads an offers document into the window; one that cannot be read changes nothing and is
    // explained in a message. True when opened.
    bool openDocument(const QString& path);
    // Writes the offers as a document, replacing the file whole. True when saved.
    bool saveDocument(const QString& path);
    // Writes the printed comparison as a PDF file. True when written.
    bool writePdf(const QString& path);

    // The folder the file dialogs start in: the last one a document was opened from or saved
    // or printed to.
    const QString& lastFolder() const { return folder_; }
    void setLastFolder(const QString& folder);
    // Starts in the folder the session's settings file keeps, and keeps each new one there.
    void keepFolderIn(LoanSession& session);

    // Asks for a document to open: (parent, caption, folder, filter) -> path, empty when
    // cancelled. Tests answer themselves; an empty function restores the dialog.
    using OpenAsker =
        std::function<QString(QWidget*, const QString&, const QString&, const QString&)>;
    static OpenAsker setOpenAsker(OpenAsker asker);

    // The comparison shown; none while the inputs cannot be compared.
    const std::optional<calc::Comparison>& comparison() const { return comparison_; }

signals:
    void lastFolderChanged(const QString& folder);

protected:
    void changeEvent(QEvent* event) override;

private:
    struct OfferFields {
        QLineEdit* name;
        platform::PictureField* amount;
        platform::PictureField* term;
        platform::PictureField* rate;
        platform::PictureField* costs;
        platform::PictureField* insurance;
    };
    enum InputRow { Name, Amount, Term, Rate, Costs, Insurance, InputRows };

    void createActions();
    QWidget* createInputs();
    QWidget* createResults();
    void retranslate();
    void showOfferCount();
    void fillFromLoan(const calc::LoanInputs& loan, bool secondToo);
    void showOffer(int index, const calc::Offer& offer);

    void addOffer();
    void removeOffer();
    void inputsChanged();
    void showComparison();
    report::CompareOffersData data() const;

    void open();
    void save();
    QPrinter& printer();
    void prepare();
    void printPreview();
    void printReport();
    void exportPdf();
    void fromMainWindow();

    calc::NumberConventions nc_;
    QString folder_;
    std::function<calc::LoanInputs()> loanSource_;
    bool typed_ = false; // the user has typed or opened offers of their own
    int count_ = 2;
    std::optional<calc::Comparison> comparison_;
    QString error_;

    std::unique_ptr<QPrinter> printer_; // made at the first print
    report::CompareOffersReport report_;
    print::ReportPrinter pages_;
    print::TfrmPreview* preview_ = nullptr;

    QMenu* fileMenu_;
    QAction* open_;
    QAction* save_;
    QAction* previewAction_;
    QAction* print_;
    QAction* pdf_;
    QAction* fromMain_;
    QAction* close_;

    QGroupBox* inputsBox_;
    std::array<QLabel*, InputRows> rowCaptions_{};
    std::array<QLabel*, calc::kMostOffers> offerCaptions_{};
    std::array<OfferFields, calc::kMostOffers> fields_{};
    QPushButton* add_;
    QPushButton* remove_;
    QPushButton* fromMainButton_;
    QLabel* horizonCaption_;
    platform::PictureField* horizon_;

    QGroupBox* resultsBox_;
    QLabel* status_;
    QLabel* resultsCaption_;
    QTableWidget* results_;
    CostChartView* chart_;
};

} // namespace app
