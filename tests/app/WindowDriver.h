#pragma once

// Drives the main window as a person does, and reads what a person would see.

#include "app/TfrmMain.h"
#include "calc/AprTable.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/PictureField.h"
#include "platform/widgets/RadioGroup.h"
#include "platform/widgets/TableGrid.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QFile>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

using Grid = QVector<QStringList>; // [row][col]

class WindowDriver {
public:
    // Answers every message box itself, recording "title|text".
    WindowDriver() {
        platform::SetMessageShower([this](const platform::MessageRequest& r) {
            messages << r.title + QLatin1Char('|') + r.text;
            if (onMessage)
                onMessage();
        });
    }
    ~WindowDriver() {
        window.reset();
        platform::SetMessageShower({});
    }

    void open(const QString& programDir) {
        window = std::make_unique<app::TfrmMain>(programDir);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QApplication::setActiveWindow(window.get());
        QTRY_VERIFY(window->startedUp()); // the start-up calculation follows the showing
    }
    void close() {
        window->close();
        window.reset();
    }

    template <typename T> T* child(const char* name) const {
        T* w = window->findChild<T*>(QLatin1String(name));
        if (!w)
            qFatal("no child %s", name);
        return w;
    }
    platform::PictureField* field(const char* name) const {
        return child<platform::PictureField>(name);
    }
    QString text(const char* name) const { return field(name)->text(); }
    bool enabled(const char* name) const { return child<QWidget>(name)->isEnabled(); }
    platform::TableGrid* grid() const { return child<platform::TableGrid>("grdAPR"); }
    Grid gridTexts() const {
        Grid g;
        for (int r = 0; r < calc::kTableRows; ++r) {
            QStringList row;
            for (int c = 0; c < calc::kTableCols; ++c)
                row << grid()->cell(c, r);
            g << row;
        }
        return g;
    }
    static Grid emptyGrid() { return Grid(calc::kTableRows, QStringList(calc::kTableCols)); }

    void click(const char* name) const {
        QTest::mouseClick(child<QAbstractButton>(name), Qt::LeftButton);
    }
    void pick(const char* group, int index) const {
        const auto buttons = child<platform::RadioGroup>(group)->findChildren<QRadioButton*>();
        QTest::mouseClick(buttons.at(index), Qt::LeftButton, {}, QPoint(4, 4));
    }
    // Focus (which selects the whole text) and type, staying in the field.
    void typeOnly(const char* name, const QString& text) const {
        platform::PictureField* f = field(name);
        f->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        QTest::keyClicks(f, text);
    }
    // Opens a menu of the menu bar by its Alt letter and picks an entry by its letter.
    void menu(Qt::Key title, Qt::Key entry) const {
        QTest::keyClick(window.get(), title, Qt::AltModifier);
        QTRY_VERIFY(QApplication::activePopupWidget());
        QTest::keyClick(QApplication::activePopupWidget(), entry);
    }
    // The centre of a table cell, in the coordinates of the table's viewport.
    QPoint cellCentre(int col, int row) const { return grid()->cellRect(col, row).center(); }
    // Focus, type, leave with Tab.
    void type(const char* name, const QString& text) const {
        typeOnly(name, text);
        QTest::keyClick(field(name), Qt::Key_Tab);
    }

    // Polls the first visible top-level window of type T with `step` until it answers true:
    // for windows that hold the caller until they close. A step never waits itself: it may
    // run inside a nested event loop of the window (a network request, say) that cannot end
    // before the step returns. After 30 seconds the test fails and the window is closed, so
    // that nothing hangs.
    template <typename T> void whenModal(std::function<bool(T*)> step) {
        auto* poll = new QTimer;
        auto since = std::make_shared<QElapsedTimer>();
        since->start();
        QObject::connect(poll, &QTimer::timeout, [poll, since, step] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* t = qobject_cast<T*>(w);
                if (!t || !t->isVisible())
                    continue;
                const bool timedOut = since->elapsed() > 30000;
                if (timedOut)
                    QTest::qFail("the window did not reach the expected state", __FILE__, __LINE__);
                if (timedOut || step(t)) {
                    poll->stop();
                    poll->deleteLater();
                    if (timedOut)
                        t->close();
                }
                return;
            }
        });
        poll->start(10);
    }

    std::unique_ptr<app::TfrmMain> window;
    QStringList messages;
    std::function<void()> onMessage;
};

inline QByteArray ReadFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
