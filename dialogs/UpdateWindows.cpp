#include "dialogs/UpdateWindows.h"

#include "platform/widgets/MessageBox.h"
#include "platform/widgets/Placement.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace dialogs {

namespace {

QString Title() {
    return QCoreApplication::applicationName();
}

} // namespace

UpdateWindows::UpdateWindows(QWidget* parent) : parent_(parent) {}

UpdateWindows::~UpdateWindows() = default;

void UpdateWindows::tell(const QString& text) {
    platform::ShowInformation(parent_, Title(), text);
}

bool UpdateWindows::ask(const QString& text) {
    return platform::AskYesNo(parent_, Title(), text);
}

platform::UpdateUser::SaveChoice UpdateWindows::askSavePath(const QString& caption,
                                                            const QString& proposedPath,
                                                            const QStringList& filters) {
    platform::SaveRequest request;
    request.parent = parent_;
    request.caption = caption;
    request.proposedPath = proposedPath;
    request.filters = filters;
    const platform::SaveAnswer answer = platform::AskSaveFileName(request);
    return {answer.path, answer.filterIndex};
}

void UpdateWindows::waitStarted(const QString& text, std::function<void()> cancel) {
    waitingText_ = text;
    waiting_ = std::make_unique<QProgressDialog>(parent_);
    QProgressDialog& waiting = *waiting_;
    auto* label = new QLabel;
    label->setTextFormat(Qt::PlainText); // addresses come from the server
    waiting.setLabel(label);
    waiting.setLabelText(text);
    waiting.setCancelButtonText(tr("Cancel"));
    waiting.setWindowTitle(Title());
    waiting.setWindowModality(Qt::ApplicationModal);
    waiting.setRange(0, 0);
    waiting.setMinimumDuration(300); // a quick answer never flashes a window
    waiting.setAutoClose(false);
    waiting.setAutoReset(false);
    QObject::connect(&waiting, &QProgressDialog::canceled, &waiting,
                     [cancel = std::move(cancel)] { cancel(); });
}

void UpdateWindows::progress(qint64 received, qint64 total) {
    if (!waiting_)
        return;
    waiting_->setLabelText(tr("%1\nReceived %L2 bytes").arg(waitingText_).arg(received));
    if (total > 0) {
        waiting_->setMaximum(1000);
        waiting_->setValue(
            static_cast<int>(std::min<qint64>(1000, received * 1000 / std::max<qint64>(total, 1))));
    }
}

void UpdateWindows::waitEnded() {
    waiting_.reset();
}

void UpdateWindows::showReadMe(const QString& text) {
    QDialog window(parent_);
    window.setWindowTitle(tr("%1 - Read Me").arg(Title()));
    auto* view = new QPlainTextEdit(text);
    view->setReadOnly(true);
    view->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &window, &QDialog::accept);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(view);
    layout->addWidget(buttons);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.resize(screen->availableGeometry().size() * 4 / 5);
    platform::CentreOnScreen(&window);
    window.exec();
}

} // namespace dialogs
