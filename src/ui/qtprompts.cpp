#include "ui/qtprompts.h"

#include "platform/codepage.h"
#include "platform/paths.h"
#include "ui/messageboxes.h"
#include "workspace/services/notices.h"
#include "workspace/storage/projectfiles.h"
#include "workspace/workspace.h"

#include <cctype>
#include <QApplication>
#include <QCoreApplication>
#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QHeaderView>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QStringList>
#include <QTreeView>
#include <QUrl>

namespace stelvane {

namespace qtprompts {

QString fileDialogFilter(const std::string& filter) {
    const QStringList parts = fromCp1252(filter).split(QLatin1Char('|'));
    QStringList entries;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // A description that shows its patterns already ends in them: they are not shown twice.
        QString description = parts[i].trimmed();
        if (description.endsWith(QLatin1Char(')'))) {
            const qsizetype open = description.lastIndexOf(QLatin1Char('('));
            if (open >= 0) description = description.left(open).trimmed();
        }
        const QString shown = QLatin1Char('(') + patterns.trimmed() + QLatin1Char(')');
        entries << (description.isEmpty() ? shown : description + QLatin1Char(' ') + shown);
    }
    return entries.join(QStringLiteral(";;"));
}

bool isDrivePath(const std::string& text) {
    return text.size() >= 3 && std::isalpha(static_cast<unsigned char>(text[0])) &&
           text[1] == ':' && (text[2] == '\\' || text[2] == '/');
}

QUrl browserUrl(const std::string& target) {
    // A scheme is two or more letters before a colon; one letter is a drive.
    const auto colon = target.find(':');
    bool hasScheme = colon != std::string::npos && colon >= 2;
    for (std::size_t i = 0; hasScheme && i < colon; ++i) {
        const unsigned char c = static_cast<unsigned char>(target[i]);
        hasScheme = std::isalnum(c) || c == '+' || c == '-' || c == '.';
    }
    if (hasScheme) return QUrl(fromCp1252(target));
    return QUrl::fromLocalFile(QString::fromStdString(toNativePath(target).string()));
}

bool runOpener(const QString& opener, const QString& target, int waitMs) {
    // The desktop's opener reports a missing browser by its exit status, which starting
    // it detached would never see. One that is still running after the wait has handed
    // the page to a browser that stays in its hands; it lives on until it ends.
    auto* process = new QProcess(QCoreApplication::instance());
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    process->start(opener, {target});
    if (!process->waitForStarted()) {
        delete process;
        return false;
    }
    if (!process->waitForFinished(waitMs)) return true;
    return process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
}

void fitChooserColumns(QFileDialog& dialog) {
    // The toolkit's own chooser (a desktop's native one has no such view): each column as
    // wide as what it shows, so no name, size or date is cut. The toolkit's default fits
    // them, but a chooser's state kept in the user's settings brings its columns back at
    // their kept widths and modes.
    for (QTreeView* view : dialog.findChildren<QTreeView*>()) {
        QHeaderView* header = view->header();
        for (int section = 0; section < header->count(); ++section)
            if (header->sectionResizeMode(section) != QHeaderView::ResizeToContents)
                header->setSectionResizeMode(section, QHeaderView::ResizeToContents);
    }
}

} // namespace qtprompts

namespace {

QString nativeText(const std::string& windowsPath) {
    if (windowsPath.empty()) return {};
    return QString::fromStdString(toNativePath(windowsPath).string());
}


QColor toQColor(std::int32_t c) {
    return QColor(c & 0xff, (c >> 8) & 0xff, (c >> 16) & 0xff);
}
std::int32_t fromQColor(const QColor& c) {
    return rgb(c.red(), c.green(), c.blue());
}

QString runFileDialog(QWidget* parent, const FileDialogRequest& request, QFileDialog::AcceptMode mode) {
    QFileDialog dialog(parent, fromCp1252(request.title));
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    if (!request.filter.empty()) dialog.setNameFilter(qtprompts::fileDialogFilter(request.filter));
    qtprompts::fitChooserColumns(dialog);
    std::string suffix = request.defaultExtension;
    if (!suffix.empty() && suffix.front() == '.') suffix.erase(0, 1);
    if (!suffix.empty()) dialog.setDefaultSuffix(fromCp1252(suffix));
    if (!request.initialPath.empty()) {
        const QString initial = nativeText(request.initialPath);
        const QFileInfo info(initial);
        if (info.isDir()) {
            dialog.setDirectory(initial);
        } else {
            dialog.setDirectory(info.absolutePath());
            dialog.selectFile(info.fileName());
        }
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front();
}

} // namespace

int QtPrompts::ShowMessageOk(const std::string& text) {
    if (!ws_) {
        plainMessage(text);
        return mrOk;
    }
    return RunMessageOk(*ws_, text, messageOwner());
}

int QtPrompts::AskYesNoCancel(const std::string& question) {
    if (!ws_) return mrCancel;
    return RunYesNoCancel(*ws_, question, messageOwner());
}

int QtPrompts::AskTrustCertificate(const std::string& question) {
    if (!ws_) return mrCancel;
    return RunTrustQuestion(*ws_, question, messageOwner());
}

int QtPrompts::AskOkCancel(const std::string& question, bool showToAll) {
    if (!ws_) return mrCancel;
    return RunOkCancel(*ws_, question, showToAll, messageOwner());
}

void QtPrompts::plainMessage(const std::string& text) {
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), fromCp1252(text),
                    QMessageBox::Ok, messageOwner());
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

QWidget* QtPrompts::messageOwner() const {
    QWidget* active = QApplication::activeWindow();
    return active && active->isVisible() ? active : parent_;
}

std::optional<std::string> QtPrompts::windowsForm(const QString& chosen) {
    if (chosen.isEmpty()) return std::nullopt;
    const std::string path = toWindowsPath(std::filesystem::path(chosen.toStdString()));
    if (path.empty() || !IsStorablePath(path)) {
        // A name that no stored path can carry is refused, never replaced by another, and
        // a line end would split the settings line that keeps it.
        const std::string shown = toCp1252(chosen);
        ShowMessageOk(ws_ ? UnstorablePathNotice(ws_->language, shown) : shown);
        return std::nullopt;
    }
    return path;
}

std::optional<std::string> QtPrompts::openFile(const FileDialogRequest& request) {
    return windowsForm(runFileDialog(parent_, request, QFileDialog::AcceptOpen));
}

std::optional<std::string> QtPrompts::saveFile(const FileDialogRequest& request) {
    return windowsForm(runFileDialog(parent_, request, QFileDialog::AcceptSave));
}

std::optional<std::string> QtPrompts::chooseFolder(const std::string& title,
                                                   const std::string& initialFolder) {
    return windowsForm(
        QFileDialog::getExistingDirectory(parent_, fromCp1252(title), nativeText(initialFolder)));
}

std::optional<std::int32_t> QtPrompts::chooseColour(std::int32_t initial,
                                                    std::vector<std::int32_t>& customColours) {
    const int count = QColorDialog::customCount();
    for (int i = 0; i < count && i < int(customColours.size()); ++i)
        QColorDialog::setCustomColor(i, toQColor(customColours[i]));
    QColorDialog dialog(toQColor(initial), parent_);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    customColours.resize(count);
    for (int i = 0; i < count; ++i)
        customColours[i] = fromQColor(QColorDialog::customColor(i));
    return fromQColor(dialog.selectedColor());
}

std::optional<QFont> QtPrompts::chooseFont(const QFont& initial) {
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, initial, parent_);
    if (!ok) return std::nullopt;
    return font;
}

bool QtPrompts::choosePrinter(QPrinter& printer) {
    QPrintDialog dialog(&printer, parent_);
    return dialog.exec() == QDialog::Accepted;
}

int QtPrompts::runModal(QDialog& form) {
    return form.exec();
}

bool QtPrompts::openInBrowser(const std::string& target) {
    const QUrl url = qtprompts::browserUrl(target);
    if (!url.isValid() || url.isEmpty()) return false;
    return qtprompts::runOpener(QStringLiteral("xdg-open"), url.toString(QUrl::FullyEncoded), kOpenerWaitMs);
}

bool QtPrompts::startProgram(const std::string& program,
                             const std::vector<std::string>& arguments) {
    const bool windowsPath =
        qtprompts::isDrivePath(program) || program.find('\\') != std::string::npos;
    const QString executable = windowsPath ? nativeText(program) : fromCp1252(program);
    if (executable.isEmpty()) return false;
    QStringList list;
    for (const std::string& a : arguments)
        list << (qtprompts::isDrivePath(a) ? nativeText(a) : fromCp1252(a));
    return QProcess::startDetached(executable, list);
}

} // namespace stelvane
