/*
 * Shows message boxes and file dialogs and hands addresses and programs to the desktop,
 * translating byte strings, Windows flags and Windows filters into Qt's types and the results
 * back. A message box is built from its MB_ bits by BuildMessageBox, and the pressed button
 * returns as a Windows answer id through MessageBoxAnswer. Both file dialogs take their filters
 * from QtNameFilters, and shellOpen passes on only what ShellOpenUrl lets through. Without a
 * QApplication no dialog is made and the caller gets the same answer as for a cancelled one.
 */
#include "platform/QtUiServices.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include "platform/UserFolders.h"
#include "platform/WinConstants.h"

namespace {

QString FromLocal(const std::string& s)
{
    return QString::fromLocal8Bit(s);
}

// File names use QFile's own encoding, in step with PathFromLocal, while titles and messages use
// the local 8-bit one; keep the two kinds apart when adding a call.
std::string PathToLocal(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

QString PathFromLocal(const std::string& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}

// The cast gives null both when there is no application object and when it is a plain
// QCoreApplication or QGuiApplication. Qt ends the program when a widget is created in either
// case, so each dialog asks this first.
bool HaveWidgets()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

// Null when no window of the program is active; the dialog then opens without a parent.
QWidget* DialogParent()
{
    return QApplication::activeWindow();
}

// Text lines break at spaces and after "/", never inside a long name: a zero-width space after
// every kLongRun characters of a run without either lets the line break there.
constexpr int kLongRun = 32;

// A name of 70 letters gets a break point after its 32nd and its 64th letter and comes back with
// 72 characters; the "/" in a path starts the count again, so short components stay unchanged.
QString WithBreakPoints(const QString& text)
{
    const QChar breakPoint(0x200B);
    QString result;
    result.reserve(text.size() + text.size() / kLongRun);
    int run = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        result += c;
        if (c.isSpace() || c == QLatin1Char('/') || c == breakPoint) {
            run = 0;
            continue;
        }
        // Never inside a character: not between the halves of a surrogate pair, nor before a mark.
        const QChar next = i + 1 < text.size() ? text[i + 1] : QChar();
        // The count runs on past kLongRun when the next character may not be split off, so the
        // break goes to the first place after it that allows one. The end of the text gets none.
        if (++run >= kLongRun && !next.isNull() && !next.isLowSurrogate() && !next.isMark()) {
            result += breakPoint;
            run = 0;
        }
    }
    return result;
}

}  // namespace

QStringList QtNameFilters(const std::string& windowsFilter)
{
    QStringList filters;
    const QStringList parts = FromLocal(windowsFilter).split(QLatin1Char('|'));
    // The parts are read in pairs, description then patterns; a last description without patterns
    // is dropped. The "||" that ends a Windows filter yields an empty description, which stops the
    // loop.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& desc = parts[i];
        if (desc.isEmpty())
            break;
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& p : patterns) {
            p = p.trimmed();
            // On Windows "*.*" means every file, but Qt takes it literally and would hide names
            // without a dot.
            if (p == QLatin1String("*.*"))
                p = QStringLiteral("*");
        }
        // Qt reads the patterns from the parentheses; keep the description's words before them.
        QString label = desc;
        // Only the last group in parentheses goes: "Photos (old) (*.jpg)" becomes "Photos (old)",
        // and the cleaned patterns are then put behind it.
        label.remove(QRegularExpression(QStringLiteral("\\s*\\([^)]*\\)\\s*$")));
        filters << label + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return filters;
}

QUrl ShellOpenUrl(const std::string& target)
{
    const QString text = FromLocal(target).trimmed();
    if (text.isEmpty())
        return QUrl();
    // An existing absolute path is tried before the text is parsed as an address, so a "#", "?" or
    // "%" in a file name is not read as address syntax. The untrimmed target is used, since a file
    // name may begin or end with a space.
    QFileInfo local(PathFromLocal(target));
    if (local.isAbsolute() && local.exists())
        return QUrl::fromLocalFile(local.absoluteFilePath());
    // A text without a scheme, such as a relative file name, may parse as valid here but matches
    // none of the schemes below and is refused at the end.
    QUrl url(text, QUrl::TolerantMode);
    if (!url.isValid())
        return QUrl();
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")
        || scheme == QLatin1String("ftp")) {
        return url.host().isEmpty() ? QUrl() : url;
    }
    // A mail address has no host; it stands in the path, so that is what must not be empty. An
    // address with only a subject in its query is refused.
    if (scheme == QLatin1String("mailto"))
        return url.path().isEmpty() ? QUrl() : url;
    if (scheme == QLatin1String("file")) {
        // The address is built anew from the file's path, so a query or fragment in the given one
        // is lost. A file that does not exist falls through to the refusal.
        QFileInfo file(url.toLocalFile());
        if (file.isAbsolute() && file.exists())
            return QUrl::fromLocalFile(file.absoluteFilePath());
    }
    return QUrl();
}

QList<QMessageBox::StandardButton> MessageBoxButtons(unsigned type)
{
    using SB = QMessageBox::StandardButton;
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {SB::Ok, SB::Cancel};
    case MB_ABORTRETRYIGNORE: return {SB::Abort, SB::Retry, SB::Ignore};
    case MB_YESNOCANCEL: return {SB::Yes, SB::No, SB::Cancel};
    case MB_YESNO: return {SB::Yes, SB::No};
    case MB_RETRYCANCEL: return {SB::Retry, SB::Cancel};
    // MB_OK and any unlisted type give Ok alone, so the list is never empty and BuildMessageBox
    // can count on an entry 0.
    default: return {SB::Ok};
    }
}

QMessageBox::Icon MessageBoxIcon(unsigned type)
{
    switch (type & MB_ICONMASK) {
    case MB_ICONHAND: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONASTERISK: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

int MessageBoxAnswer(QMessageBox::StandardButton button)
{
    using SB = QMessageBox::StandardButton;
    switch (button) {
    case SB::Ok: return IDOK;
    case SB::Abort: return IDABORT;
    case SB::Retry: return IDRETRY;
    case SB::Ignore: return IDIGNORE;
    case SB::Yes: return IDYES;
    case SB::No: return IDNO;
    default: return IDCANCEL;  // Cancel, and closing the box
    }
}

std::unique_ptr<QMessageBox> BuildMessageBox(const std::string& text, const std::string& title, unsigned type)
{
    const QList<QMessageBox::StandardButton> order = MessageBoxButtons(type);
    QMessageBox::StandardButtons buttons;
    for (QMessageBox::StandardButton b : order)
        buttons |= b;
    auto box = std::make_unique<QMessageBox>(MessageBoxIcon(type), FromLocal(title), WithBreakPoints(FromLocal(text)),
                                             buttons);
    // The default-button bits hold an index into the list, which is why MessageBoxButtons must
    // keep the Windows order. MB_YESNOCANCEL with MB_DEFBUTTON2 (0x100) gives 1, the No button; an
    // index past the end falls back to the first button.
    const qsizetype def = (type & MB_DEFMASK) >> 8;
    box->setDefaultButton(order.value(def < order.size() ? def : 0));
    return box;
}

int QtUiServices::messageBox(const std::string& text, const std::string& title, unsigned type)
{
    if (!HaveWidgets())
        return IDCANCEL;
    const std::unique_ptr<QMessageBox> box = BuildMessageBox(text, title, type);
    return MessageBoxAnswer(static_cast<QMessageBox::StandardButton>(box->exec()));
}

std::string QtUiServices::browseForFolder(const std::string& title, const std::string& startFolder)
{
    if (!HaveWidgets())
        return std::string();
    QString dir = QFileDialog::getExistingDirectory(DialogParent(), FromLocal(title),
                                                    PathFromLocal(DialogStartPath(startFolder)),
                                                    QFileDialog::ShowDirsOnly);
    // cleanPath drops a trailing "/" and doubled separators, so callers get one form of the
    // folder.
    return dir.isEmpty() ? std::string() : PathToLocal(QDir::cleanPath(dir));
}

std::vector<std::string> QtUiServices::openFileNames(const std::string& title, const std::string& folder,
                                                     const std::string& filter, bool multiple,
                                                     const std::string& defaultExtension)
{
    std::vector<std::string> result;
    if (!HaveWidgets())
        return result;
    QFileDialog dialog(DialogParent(), FromLocal(title), PathFromLocal(DialogStartPath(folder)));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    dialog.setNameFilters(QtNameFilters(filter));
    if (!defaultExtension.empty())
        dialog.setDefaultSuffix(FromLocal(defaultExtension));
    // Cancelling gives an empty list; an accepted dialog gives one path, or several when multiple
    // is set.
    if (dialog.exec() != QDialog::Accepted)
        return result;
    for (const QString& f : dialog.selectedFiles())
        result.push_back(PathToLocal(f));
    return result;
}

std::string QtUiServices::saveFileName(const std::string& title, const std::string& suggested,
                                       const std::string& filter, const std::string& defaultExtension)
{
    if (!HaveWidgets())
        return std::string();
    QFileDialog dialog(DialogParent(), FromLocal(title), PathFromLocal(DialogStartPath(suggested)));
    // In this mode QFileDialog asks the user before it accepts the name of an existing file, as
    // DontConfirmOverwrite is not set.
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(QtNameFilters(filter));
    // The dialog adds the suffix to a typed name that has none.
    if (!defaultExtension.empty())
        dialog.setDefaultSuffix(FromLocal(defaultExtension));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::string();
    return PathToLocal(dialog.selectedFiles().first());
}

bool QtUiServices::askExportFolder(std::string& folder)
{
    // The folder passed in is where the dialog starts. The answer is held apart until it is known
    // not to be empty, so cancelling leaves the caller's folder unchanged.
    std::string chosen = browseForFolder(std::string(), folder);
    if (chosen.empty())
        return false;
    folder = chosen;
    return true;
}

bool QtUiServices::shellOpen(const std::string& target)
{
    QUrl url = ShellOpenUrl(target);
    if (!url.isValid())
        return false;
    // False may mean a refused target or a desktop that could not open it; true does not tell
    // whether the started application managed to show it.
    return QDesktopServices::openUrl(url);
}

bool QtUiServices::startProgram(const std::string& program, const std::vector<std::string>& arguments)
{
    QStringList args;
    for (const std::string& a : arguments)
        args << QString::fromLocal8Bit(a);
    // The arguments go to the program as a list without a shell, so spaces and quotes in them need
    // no escaping. The program runs on after this one ends.
    return QProcess::startDetached(PathFromLocal(program), args);
}

void QtUiServices::beginWaitCursor()
{
    // Qt stacks override cursors, so each call needs its own endWaitCursor; with nested calls the
    // wait cursor stays until the outermost one ends. A QGuiApplication is enough here, as no
    // widget is involved.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

void QtUiServices::endWaitCursor()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::restoreOverrideCursor();
}

void QtUiServices::beep()
{
    if (HaveWidgets())
        QApplication::beep();
}
