#pragma once

#include "app/LoanWindow.h"
#include "calc/Compare.h"
#include "calc/TextForms.h"

#include <array>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTableWidget;

namespace platform {
class PictureField;
}

namespace app {

class DateField;
class ScheduleModel;

// "Extra Payments": the last calculation's loan with extra principal (an amount every month
// from a month on, one-time amounts, or half the payment every two weeks), paid off sooner or,
// with "Keep the term", recast to a lower payment: months to payoff, months and interest
// saved, the new payoff date, and the schedule with the extras month by month, which the
// Amortization Schedule window can also show.
class ExtraPaymentsWindow : public LoanWindow {
    Q_OBJECT
public:
    explicit ExtraPaymentsWindow(const calc::NumberConventions& conventions,
                                 QWidget* parent = nullptr);
    ~ExtraPaymentsWindow() override;

    // The extras on screen.
    calc::ExtraPayments extras() const;
    // The result shown; none without a loan or when the extras cannot be applied.
    const std::optional<calc::ExtraResult>& result() const { return result_; }
    ScheduleModel* schedule() const { return model_; }

signals:
    // "Show in Amortization Schedule": the extras on screen, which apply to the loan shown.
    void scheduleWanted(const calc::ExtraPayments& extras);

protected:
    void showLoan(const calc::LoanInputs& inputs, const calc::LoanFigures& figures) override;
    void showNoLoan() override;
    void retranslate() override;

private:
    enum ResultField {
        Months,
        MonthsSaved,
        InterestSaved,
        TotalInterest,
        PayoffDate,
        PayoffWithout,
        ResultCount
    };
    struct Figure {
        QLabel* caption;
        QLineEdit* value;
    };

    QWidget* createInputs();
    QWidget* createResults();
    void addOneTime();
    void removeOneTime();
    void compute();
    void showResult();

    calc::NumberConventions nc_;
    std::optional<calc::LoanFigures> figures_;
    std::optional<calc::ExtraResult> result_;
    QString error_;

    QLabel* monthlyCaption_;
    platform::PictureField* monthly_;
    QLabel* fromCaption_;
    platform::PictureField* from_;
    QLabel* oneTimeCaption_;
    QTableWidget* oneTime_;
    QPushButton* addOneTime_;
    QPushButton* removeOneTime_;
    QLabel* firstCaption_;
    DateField* first_;
    QCheckBox* biweekly_;
    QLabel* biweeklyStartCaption_;
    DateField* biweeklyStart_;
    QCheckBox* keepTerm_;

    QLabel* status_;
    std::array<Figure, ResultCount> figuresShown_{};
    QLabel* scheduleCaption_;
    QTableView* table_;
    ScheduleModel* model_;
    QPushButton* showInSchedule_;
};

} // namespace app
