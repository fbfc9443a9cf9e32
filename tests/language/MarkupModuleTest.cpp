// A language module is anyone's to write. One whose every text looks like markup ("<i>[id]</i>"
// in front) leaves the editor showing each text as it stands: labels, tool-bar tips and the
// tips of the editor's own buttons are never read as rich text.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QHelpEvent>
#include <QLabel>
#include <QToolBar>
#include <QToolButton>

#include "../frame/FrameFixture.h"
#include "ShownToolTip.h"
#include "controls/ExportFolderDlg.h"
#include "controls/ImageButton.h"
#include "editor/dialogs/AboutDlg.h"
#include "editor/dialogs/EnvironmentDlg.h"
#include "editor/frame/EditorGlobals.h"
#include "editor/propform/LinkPropDlg.h"
#include "editor/propform/PropertyFormView.h"
#include "editor/sheets/OptionLayoutSheet.h"
#include "editor/sheets/OptionPageSheet.h"
#include "model/EnvSetting.h"
#include "model/LayoutProperty.h"
#include "model/WebsiteProperty.h"
#include "platform/Paths.h"
#include "platform/Resources.h"
#include "resources/ResourceIds.h"

namespace {

// The labels under root that a user would read as rich text.
std::vector<std::string> RichLabels(QWidget* root)
{
    std::vector<std::string> found;
    for (QLabel* label : root->findChildren<QLabel*>()) {
        const bool rich = label->textFormat() == Qt::RichText ||
                          (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
        if (rich)
            found.push_back(label->text().toStdString());
    }
    return found;
}

// Hovers the widget until its tip shows, as the toolkit does after a rest of the pointer.
QString HoverTip(QWidget* widget)
{
    const QPoint at = widget->rect().center();
    QHelpEvent hover(QEvent::ToolTip, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &hover);
    return ShownToolTipText();
}

}  // namespace

class MarkupModuleTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        m_oldLanguage = qgetenv("LC_ALL");
        qputenv("LC_ALL", "zh_HK.UTF-8");
        SetProgramFolderOverride(TEST_MARKUP_PROGRAM_FOLDER);
        Create();
        ASSERT_TRUE(IsLanguageModuleLoaded());
        ASSERT_TRUE(Qt::mightBeRichText(LoadResQString(IDS_OK)));
    }
    void TearDown() override
    {
        FrameTest::TearDown();
        SetProgramFolderOverride(std::string());
        qputenv("LC_ALL", m_oldLanguage);
    }

    QByteArray m_oldLanguage;
};

TEST_F(MarkupModuleTest, LabelsShowTheirTextsAsTheyStand)
{
    EXPECT_EQ(RichLabels(frame), std::vector<std::string>{});

    CEnvSetting setting;
    CWebsiteProperty website;
    CLayoutProperty layout;
    const std::vector<std::pair<const char*, std::function<QWidget*()>>> dialogs = {
        {"Environment", [&] { return new CEnvironmentDlg(&setting, frame); }},
        {"About", [&] { return new CAboutDlg(frame); }},
        {"Export folder", [&] { return new CExportFolderDlg("/tmp/Export", frame); }},
        {"Website Properties", [&] {
             auto* sheet = new COptionPageSheet(LoadResQString(IDS_WEBSITE_PROPERTIES), frame);
             sheet->SetProperty(&website);
             return sheet;
         }},
        {"Layout Properties", [&] {
             auto* sheet = new COptionLayoutSheet(LoadResQString(IDS_LAYOUT_PROPERTIES), frame);
             sheet->SetProperty(&layout);
             return sheet;
         }},
    };
    for (const auto& [name, make] : dialogs) {
        SCOPED_TRACE(name);
        std::unique_ptr<QWidget> dialog(make());
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        EXPECT_EQ(RichLabels(dialog.get()), std::vector<std::string>{});
    }
}

TEST_F(MarkupModuleTest, ToolTipsShowTheirTextsAsTheyStand)
{
    // A tool-bar button: the tip is the second line of the command's text.
    QToolBar* bar = frame->ToolBar(0);
    QAction* action = bar->actions().front();
    QWidget* button = bar->widgetForAction(action);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(Qt::mightBeRichText(action->toolTip()));
    EXPECT_EQ(HoverTip(button), action->toolTip());

    // The property pane's link navigation buttons show tips of their own.
    CImageButton* navigation = nullptr;
    for (CImageButton* button : g_pPropertyFormView->LinkDlg()->findChildren<CImageButton*>())
        if (!button->ToolTipShown().isEmpty())
            navigation = button;
    ASSERT_NE(navigation, nullptr);
    const QString tip = navigation->ToolTipShown();
    ASSERT_TRUE(Qt::mightBeRichText(tip));
    EXPECT_EQ(HoverTip(navigation), tip);
}
