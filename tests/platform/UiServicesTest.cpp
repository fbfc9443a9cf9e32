#include <string>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include "platform/AppMessageBox.h"
#include "platform/QtUiServices.h"
#include "platform/ScriptedUiServices.h"
#include "platform/WinConstants.h"

#include "QtPrinters.h"

using Kind = ScriptedUiServices::Kind;

TEST(AppMessageBox, TitleFromString101AndExclamationAlways)
{
    ScriptedUiServices ui;
    // Puts ui in place for the free functions below, which take no service argument. It is
    // declared after ui and so is destroyed first, while ui still exists.
    ScopedUiServices scope(ui);
    ui.answerMessageBox(IDYES);
    ui.answerMessageBox(IDOK);

    EXPECT_EQ(AppMessageBox("Overwrite?", MB_YESNO), IDYES);
    EXPECT_EQ(AppMessageBox("Done.", MB_OK | MB_ICONQUESTION), IDOK);
    // Both queued answers are used up, so this call gets IDCANCEL and is counted as unscripted.
    EXPECT_EQ(AppMessageBox("Unscripted", MB_YESNOCANCEL), IDCANCEL);

    ASSERT_EQ(ui.requests().size(), 3u);
    const auto& first = ui.requests()[0];
    EXPECT_EQ(first.kind, Kind::MessageBox);
    // Only the part of string 101 before its first line break is used as the title.
    EXPECT_EQ(first.title, "!Zentavi");
    EXPECT_EQ(first.text, "Overwrite?");
    EXPECT_EQ(first.type, MB_YESNO | MB_ICONEXCLAMATION);
    // The question icon asked for by the caller ends up as the exclamation mark.
    EXPECT_EQ(ui.requests()[1].type & MB_ICONMASK, MB_ICONEXCLAMATION);
    EXPECT_EQ(ui.unscriptedCount(), 1);
}

TEST(ScriptedUiServices, RecordsAndAnswersEachKind)
{
    ScriptedUiServices ui;
    ScopedUiServices scope(ui);
    ui.answerFolder("/home/u/pics");
    ui.answerOpenFiles({"/a.www"});
    ui.answerSaveFile("/b.www");
    // Two answers for the same kind are used in the order given: the first call accepts with
    // /out2, the second declines.
    ui.answerExportFolder("/out2");
    ui.declineExportFolder();
    ui.answerShellOpen(true);
    ui.answerStartProgram(true);

    EXPECT_EQ(BrowseForFolder("Pick"), "/home/u/pics");
    EXPECT_EQ(uiServices().openFileNames("Open", "", "All Files (*.*)|*.*||", true),
              std::vector<std::string>{"/a.www"});
    EXPECT_EQ(uiServices().saveFileName("Save", "x.www", "Pavrel Files (*.www)|*.www||", "www"), "/b.www");
    // Serves as both the suggestion and the result. Accepting replaces it with /out2, and
    // declining leaves it as it was.
    std::string folder = "/out";
    EXPECT_TRUE(uiServices().askExportFolder(folder));
    EXPECT_EQ(folder, "/out2");
    EXPECT_FALSE(uiServices().askExportFolder(folder));
    EXPECT_EQ(folder, "/out2");
    EXPECT_TRUE(uiServices().shellOpen("http://example.org"));
    EXPECT_TRUE(uiServices().startProgram("/opt/t/lumeno", {"a b", ";rm"}));
    {
        // The inner block ends both objects before the depth is checked again. The depth counts
        // those alive now, 2 and then 0, while the count of 2 is the total and does not fall.
        WaitCursor wait;
        WaitCursor nested;
        EXPECT_EQ(ui.waitCursorDepth(), 2);
    }
    EXPECT_EQ(ui.waitCursorDepth(), 0);
    EXPECT_EQ(ui.waitCursorCount(), 2);
    uiServices().beep();

    EXPECT_EQ(ui.unscriptedCount(), 0);
    EXPECT_EQ(ui.requestsOf(Kind::BrowseForFolder).at(0).text, "Pick");
    EXPECT_TRUE(ui.requestsOf(Kind::OpenFile).at(0).multiple);
    EXPECT_EQ(ui.requestsOf(Kind::SaveFile).at(0).extension, "www");
    // The request keeps the folder as it was suggested, before the answer replaced it.
    EXPECT_EQ(ui.requestsOf(Kind::ExportFolder).at(0).folder, "/out");
    // Arguments stay separate strings: the blank in "a b" does not split it, and ";rm" is passed
    // on as it is.
    EXPECT_EQ(ui.requestsOf(Kind::StartProgram).at(0).arguments, (std::vector<std::string>{"a b", ";rm"}));
    EXPECT_EQ(ui.requestsOf(Kind::Beep).size(), 1u);
}

TEST(ShellOpenUrl, OnlyAddressesAndExistingLocalFiles)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    // The file must really exist, since a local path is accepted only if something is there.
    QFile file(tmp.filePath("index.htm"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const std::string local = QFile::encodeName(file.fileName()).toStdString();

    EXPECT_EQ(ShellOpenUrl("http://example.org/a"), QUrl("http://example.org/a"));
    // QUrl stores the scheme in lower case, so the upper-case input compares equal.
    EXPECT_EQ(ShellOpenUrl("HTTPS://example.org"), QUrl("https://example.org"));
    EXPECT_EQ(ShellOpenUrl("ftp://example.org/f.zip"), QUrl("ftp://example.org/f.zip"));
    EXPECT_EQ(ShellOpenUrl("mailto:a@example.org"), QUrl("mailto:a@example.org"));
    EXPECT_EQ(ShellOpenUrl(local), QUrl::fromLocalFile(file.fileName()));
    EXPECT_EQ(ShellOpenUrl("file://" + local), QUrl::fromLocalFile(file.fileName()));

    // Refused are blank text, other schemes, http and mailto with nothing after them, missing
    // files and names that are not absolute. The bare index.htm is refused although a file of that
    // name exists in the temporary folder.
    for (const char* refused : {"", "   ", "javascript:alert(1)", "smb://host/share", "http://",
                                "mailto:", "/no/such/file.htm", "file:///no/such/file", "index.htm",
                                "c:\\album\\index.htm"}) {
        EXPECT_FALSE(ShellOpenUrl(refused).isValid()) << refused;
    }
}

TEST(QtNameFilters, ConvertsTheWindowsFilterForm)
{
    // The input is a list of name and pattern pairs split by bars. A name that already shows its
    // pattern is not given a second one, *.* becomes *, and patterns split by semicolons are split
    // by blanks instead.
    EXPECT_EQ(QtNameFilters("Pavrel Files (*.www)|*.www||"), QStringList{"Pavrel Files (*.www)"});
    EXPECT_EQ(QtNameFilters("All Files (*.*)|*.*|Html Files (*.htm)|*.htm||"),
              (QStringList{"All Files (*)", "Html Files (*.htm)"}));
    EXPECT_EQ(QtNameFilters("Pictures|*.jpg;*.gif||"), QStringList{"Pictures (*.jpg *.gif)"});
    EXPECT_TRUE(QtNameFilters("").isEmpty());
}

TEST(QtMessageBox, MapsWindowsTypesAndAnswers)
{
    using SB = QMessageBox::StandardButton;
    // The icon and default button bits combined with a type must not affect which buttons are
    // chosen. The lists are compared in order.
    const struct { unsigned type; QList<SB> buttons; } cases[] = {
        {MB_OK, {SB::Ok}},
        {MB_OKCANCEL, {SB::Ok, SB::Cancel}},
        {MB_ABORTRETRYIGNORE, {SB::Abort, SB::Retry, SB::Ignore}},
        {MB_YESNOCANCEL | MB_ICONEXCLAMATION, {SB::Yes, SB::No, SB::Cancel}},
        {MB_YESNO | MB_DEFBUTTON2, {SB::Yes, SB::No}},
        {MB_RETRYCANCEL, {SB::Retry, SB::Cancel}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MessageBoxButtons(c.type), c.buttons) << c.type;

    EXPECT_EQ(MessageBoxIcon(MB_OK | MB_ICONEXCLAMATION), QMessageBox::Warning);
    EXPECT_EQ(MessageBoxIcon(MB_YESNO | MB_ICONQUESTION), QMessageBox::Question);
    EXPECT_EQ(MessageBoxIcon(MB_ICONHAND), QMessageBox::Critical);
    EXPECT_EQ(MessageBoxIcon(MB_ICONASTERISK), QMessageBox::Information);
    // A type without icon bits gives no icon; the exclamation mark is added by AppMessageBox and
    // not by this mapping.
    EXPECT_EQ(MessageBoxIcon(MB_OK), QMessageBox::NoIcon);

    // NoButton, meaning that no button was chosen, counts as cancel.
    const struct { SB button; int id; } answers[] = {
        {SB::Ok, IDOK}, {SB::Cancel, IDCANCEL}, {SB::Abort, IDABORT}, {SB::Retry, IDRETRY},
        {SB::Ignore, IDIGNORE}, {SB::Yes, IDYES}, {SB::No, IDNO}, {SB::NoButton, IDCANCEL},
    };
    for (const auto& a : answers)
        EXPECT_EQ(MessageBoxAnswer(a.button), a.id) << a.id;
}
