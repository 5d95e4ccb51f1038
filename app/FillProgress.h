#pragma once

#include <QElapsedTimer>
#include <QProgressBar>

namespace app {

// The progress of a table fill, beside the status bar's hints: it shows only once a fill has
// lasted long enough to be worth showing, and counts the rate cells done.
class FillProgress : public QProgressBar {
    Q_OBJECT
public:
    explicit FillProgress(QWidget* parent);

    void start();                          // a fill begins
    void showCellsDone(int rateCellsDone); // after each rate cell
    void finish();                         // the fill has ended, whole or not

private:
    QElapsedTimer clock_; // since the fill in progress began
};

} // namespace app
