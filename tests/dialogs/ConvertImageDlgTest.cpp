/*
 * Drives the dialog that picks an image format and a target folder, without showing it. Choosing a
 * list entry updates the format code and extension at once, while OK settles the folder: it
 * resolves a relative path, adds the closing slash, makes a missing last level and accepts. An
 * empty folder is refused with a message and leaves the dialog usable. Message boxes and the
 * folder chooser are answered by scripted services, which also record what was asked.
 */
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "editor/dialogs/ConvertImageDlg.h"
#include "platform/ScriptedUiServices.h"

namespace {

// Keeps the row order, so comparing the result checks the sorting as well as the texts.
QStringList ListTexts(const QListWidget* list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    return texts;
}

// The assertion leaves only this helper: when the text is not found exactly once, the caller goes
// on with the old selection and fails at its next check.
void Select(QListWidget* list, const QString& text)
{
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    list->setCurrentItem(found.front());
}

}  // namespace

TEST(ConvertImageDlg, ListsTheSixFormatsSortedWithBmpChosen)
{
    CConvertImageDlg dialog("/pictures/");
    EXPECT_EQ(ListTexts(dialog.FormatList()),
              (QStringList{"BMP Windows Bitmap", "JPG JPEG", "PCX PCX", "PNG Portable Network Graphics", "TGA Targa",
                           "TIFF Tag Image File Format"}));
    EXPECT_EQ(dialog.windowTitle(), "Convert images format");
    EXPECT_EQ(dialog.FolderEdit()->text(), "/pictures/");
    // Format codes are not row numbers: the first row, 0, has code 1.
    EXPECT_EQ(dialog.m_nFormat, 1);
    EXPECT_EQ(dialog.GetExtension(), "bmp");
}

TEST(ConvertImageDlg, EachEntryGivesItsFormatCodeAndExtension)
{
    // The codes follow neither the row order nor a gapless count, and the TIFF entry has the
    // three-letter extension. BMP comes last although it is the initial choice, so by then
    // selecting it is a real change.
    const struct {
        const char* text;
        int format;
        const char* extension;
    } cases[] = {
        {"JPG JPEG", 3, "jpg"}, {"PNG Portable Network Graphics", 4, "png"}, {"TGA Targa", 7, "tga"},
        {"PCX PCX", 8, "pcx"},  {"TIFF Tag Image File Format", 6, "tif"},     {"BMP Windows Bitmap", 1, "bmp"},
    };
    // One dialog serves all cases, so each selection has to replace the code and extension of the
    // one before.
    CConvertImageDlg dialog("/pictures/");
    for (const auto& c : cases) {
        Select(dialog.FormatList(), QString::fromLatin1(c.text));
        EXPECT_EQ(dialog.m_nFormat, c.format) << c.text;
        EXPECT_EQ(dialog.GetExtension(), c.extension) << c.text;
    }
    dialog.FormatList()->clearSelection();
    EXPECT_EQ(dialog.m_nFormat, 1) << "no selection changes nothing";
}

TEST(ConvertImageDlg, OkEndsTheFolderWithASlashAndMakesOneNewLevel)
{
    // The path has no closing slash, so the slashes expected below must come from the dialog.
    QTemporaryDir dir;
    const std::string base = dir.path().toStdString();
    CConvertImageDlg dialog(base);
    dialog.FolderEdit()->setText(QString::fromStdString(base + "/converted"));
    dialog.OnOK();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetFolder(), base + "/converted/");
    EXPECT_TRUE(QDir(QString::fromStdString(base + "/converted")).exists());

    // An existing folder stays as it is; one below a missing parent is not made.
    CConvertImageDlg existing(base + "/");
    existing.OnOK();
    EXPECT_EQ(existing.GetFolder(), base + "/");
    CConvertImageDlg deep(base + "/missing/deeper");
    deep.OnOK();
    // GetFolder gives the path with its slash even though no folder was made, so its result does
    // not prove that the folder exists.
    EXPECT_EQ(deep.GetFolder(), base + "/missing/deeper/");
    EXPECT_FALSE(QDir(QString::fromStdString(base + "/missing")).exists());
}

TEST(ConvertImageDlg, EmptyFolderIsRefusedAndARelativeOneIsBelowTheSourceFolder)
{
    // The services are declared before the scope that installs them. Destruction runs in reverse,
    // so the scope ends while they still exist.
    ScriptedUiServices ui;
    ScopedUiServices scoped(ui);
    QTemporaryDir dir;
    const std::string source = dir.path().toStdString() + "/pics/";
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(source)));
    CConvertImageDlg dialog(source);
    dialog.FolderEdit()->clear();
    dialog.OnOK();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    const auto boxes = ui.requestsOf(ScriptedUiServices::Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Please select a folder");

    // Typed into the same dialog after the refusal, which must not have closed it or spoiled its
    // state. The field is empty, so the text is just the relative name.
    QTest::keyClicks(dialog.FolderEdit(), "out");
    dialog.OnOK();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetFolder(), source + "out/");
    EXPECT_TRUE(QDir(QString::fromStdString(source + "out")).exists());
    // A relative QDir resolves against the current directory, where a folder would appear if the
    // dialog used the typed name as it stands.
    EXPECT_FALSE(QDir(QStringLiteral("out")).exists()) << "nothing in the current folder";
}

TEST(ConvertImageDlg, DoubleClickChoosesAndCloses)
{
    QTemporaryDir dir;
    CConvertImageDlg dialog(dir.path().toStdString());
    QListWidget* list = dialog.FormatList();
    Select(list, "PNG Portable Network Graphics");
    // The signal is emitted directly because the dialog is not on screen. Its item must be
    // selected first, as the emission itself does not move the selection as a mouse press would.
    emit list->itemDoubleClicked(list->currentItem());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.m_nFormat, 4);
    // The closing slash shows that a double click settles the folder just as OK does.
    EXPECT_EQ(dialog.GetFolder(), dir.path().toStdString() + "/");
}

TEST(ConvertImageDlg, BrowseTakesTheChosenFolderAndCancelKeepsTheOld)
{
    ScriptedUiServices ui;
    ScopedUiServices scoped(ui);
    // Answers are used in the order they are queued: the first click gets a folder, the second an
    // empty text, which means cancel.
    ui.answerFolder("/chosen");
    ui.answerFolder("");
    CConvertImageDlg dialog("/start/");
    dialog.BrowseButton()->click();
    // Browse takes effect at once, slash included, without waiting for OK.
    EXPECT_EQ(dialog.GetFolder(), "/chosen/");
    EXPECT_EQ(dialog.FolderEdit()->text(), "/chosen/");
    dialog.BrowseButton()->click();
    EXPECT_EQ(dialog.GetFolder(), "/chosen/");
    const auto asked = ui.requestsOf(ScriptedUiServices::Kind::BrowseForFolder);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].text, "Please select a folder");
}
