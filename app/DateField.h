#pragma once

#include <QDateEdit>

namespace calc {
struct CivilDate;
}

namespace app {

// A date typed in the user's short date form with the year in full, or picked from a calendar,
// between the engine's first and last dates. A separator typed right after a section filled
// itself and moved on is taken as that move, so that "2/15/2025" reads as typed.
class DateField : public QDateEdit {
    Q_OBJECT
public:
    explicit DateField(QWidget* parent = nullptr);

    // The user's short date form, its year in four digits.
    static QString format();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool advanced_ = false; // the last digit filled its section and moved to the next
};

QDate ToQDate(const calc::CivilDate& date);
calc::CivilDate ToCivilDate(const QDate& date);

} // namespace app
