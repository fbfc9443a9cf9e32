// The Convert Images command in the whole editor: pictures chosen in the file list, the real
// dialog answered with keys, and the closing message for the targets that could not be written
// and the pictures that could not be read.
#include <filesystem>

#include <QFile>
#include <QLineEdit>
#include <QToolBar>

#include "FrameFixture.h"
#include "editor/dialogs/ConvertImageDlg.h"
#include "editor/frame/MainFrameCommands.h"

namespace {

class ConvertImagesFlow : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        Create();
    }
};

} // namespace

TEST_F(ConvertImagesFlow, TargetsNotWrittenAndPicturesThatCannotBeReadAreTold)
{
    WritePicture(Home(), "a.png");
    WritePicture(Home(), "b.png");
    QFile broken(QString::fromStdString(Home() + "/broken.png"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    MakeFolder("out/a.bmp"); // a folder stands where a.bmp would go

    ShowInExplorer(Home());
    Click(RowSpot(FileList(), FileRow("a.png")));
    Click(RowSpot(FileList(), FileRow("b.png")), Qt::ControlModifier);
    Click(RowSpot(FileList(), FileRow("broken.png")), Qt::ControlModifier);
    ASSERT_EQ(FileList()->GetSelectedRows().size(), 3u);

    AnswerNextDialog<CConvertImageDlg>([](CConvertImageDlg& dialog) {
        // BMP is chosen; the folder is typed relative to the pictures' folder.
        QLineEdit* folder = dialog.FolderEdit();
        QTest::keyClick(folder, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(folder, "out");
        QTest::keyClick(folder, Qt::Key_Return);
    });
    ClickToolButton(cmd::ID_CONVERT_IMAGES);

    EXPECT_TRUE(std::filesystem::is_regular_file(Home() + "/out/b.bmp"));
    EXPECT_FALSE(std::filesystem::exists(Home() + "/out/broken.bmp"));
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Not every converted picture could be written (1 failed). The "
                                                       "first was " + Home() + "/out/a.bmp: Is a directory.\n\n"
                                                       "Not every picture could be read (1 not converted). The first "
                                                       "was " + Home() + "/broken.png: not a picture that can be read."});
}
