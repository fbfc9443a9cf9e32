// A language module that changes every text of the table reaches every menu and every text of
// the editor's dialogs: nothing the user reads stays built in.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFontDialog>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTreeWidget>

#include "../frame/FrameFixture.h"
#include "controls/ExportFolderDlg.h"
#include "controls/FontColorDialog.h"
#include "controls/MenuXP.h"
#include "editor/dialogs/AboutDlg.h"
#include "editor/dialogs/ConvertImageDlg.h"
#include "editor/dialogs/EnvironmentDlg.h"
#include "editor/dialogs/TipDlg.h"
#include "editor/frame/EditorGlobals.h"
#include "editor/propform/PropertyFormView.h"
#include "editor/sheets/MetaVariableDlg.h"
#include "editor/sheets/OptionLayoutSheet.h"
#include "editor/sheets/OptionPageSheet.h"
#include "model/EnvSetting.h"
#include "model/LayoutProperty.h"
#include "model/WebsiteProperty.h"
#include "platform/Paths.h"
#include "platform/Resources.h"
#include "resources/ResourceIds.h"

namespace {

// A text comes from the module when it starts with "[<id>]".
bool FromModule(const QString& text)
{
    static const QRegularExpression marked(QStringLiteral("^\\[[0-9]+\\]"));
    return marked.match(text).hasMatch();
}

// Every text a user reads in a window: titles, labels, buttons, group boxes, tabs, list and
// header items, drop-down items. Typed values (edits, spin boxes) are the user's own data; the
// embedded font panel's lists show the fonts of the machine.
std::vector<std::string> BuiltInTexts(QWidget* root)
{
    std::vector<std::string> found;
    auto check = [&](const QString& text, const QObject* where) {
        if (!text.isEmpty() && !FromModule(text))
            found.push_back(text.toStdString() + "  (" + where->metaObject()->className() + ")");
    };
    auto fontPanelOf = [](const QWidget* w) -> const QWidget* {
        for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
            if (qobject_cast<const QFontDialog*>(p))
                return p;
        return nullptr;
    };
    check(root->windowTitle(), root);
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        const QWidget* fontPanel = fontPanelOf(w);
        // The panel keeps buttons of its own hidden; the dialog shows its own OK and Cancel.
        if (fontPanel && !w->isVisibleTo(fontPanel))
            continue;
        if (auto* label = qobject_cast<QLabel*>(w))
            check(label->text(), w);
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            check(button->text(), w);
        if (auto* group = qobject_cast<QGroupBox*>(w))
            check(group->title(), w);
        if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
            for (int i = 0; i < tabs->count(); ++i)
                check(tabs->tabText(i), w);
        }
        if (auto* tree = qobject_cast<QTreeWidget*>(w)) {
            for (int c = 0; c < tree->columnCount(); ++c)
                check(tree->headerItem()->text(c), w);
        }
        if (auto* list = qobject_cast<QListWidget*>(w)) {
            for (int i = 0; i < list->count(); ++i)
                check(list->item(i)->text(), w);
        }
        if (auto* combo = qobject_cast<QComboBox*>(w); combo && !fontPanel) {
            for (int i = 0; i < combo->count(); ++i)
                check(combo->itemText(i), w);
        }
    }
    return found;
}

std::string Join(const std::vector<std::string>& texts)
{
    std::string all;
    for (const std::string& t : texts)
        all += "\n  " + t;
    return all;
}

}  // namespace

// The program finds the module as it does for a user: lang/0c04.lan beside it, for a user whose
// language is Chinese (Hong Kong).
class LanguageModuleTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        m_oldLanguage = qgetenv("LC_ALL");
        qputenv("LC_ALL", "zh_HK.UTF-8");
        SetProgramFolderOverride(TEST_MODULE_PROGRAM_FOLDER);
        Create();
        ASSERT_TRUE(IsLanguageModuleLoaded());
    }
    void TearDown() override
    {
        FrameTest::TearDown();
        SetProgramFolderOverride(std::string());
        qputenv("LC_ALL", m_oldLanguage);
    }

    QByteArray m_oldLanguage;
};

TEST_F(LanguageModuleTest, EveryMenuTitleAndItemComesFromTheModule)
{
    for (int popup = 0; popup < 6; ++popup) {
        CMenuXP* menu = frame->Popup(popup);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->title(), LoadResQString(IDS_MENU_FILE + unsigned(popup)));
        EXPECT_TRUE(FromModule(menu->title())) << menu->title().toStdString();
        if (const CMenuXPTitleItemData* title = menu->TitleItem()) {
            EXPECT_TRUE(FromModule(title->m_strText)) << title->m_strText.toStdString();
        }
        for (QAction* action : menu->actions()) {
            auto* item = qobject_cast<CMenuXPItemData*>(action);
            if (!item || item->m_bSeparator)
                continue;
            EXPECT_TRUE(FromModule(item->m_strText)) << "popup " << popup << ": " << item->m_strText.toStdString();
        }
    }
}

TEST_F(LanguageModuleTest, EveryDialogTextComesFromTheModule)
{
    CEnvSetting setting;
    CWebsiteProperty website;
    CLayoutProperty layout;
    // Areas without a font of their own show the table's "(Default)", not a face name.
    for (CAreaProperty* area : std::initializer_list<CAreaProperty*>{&layout.m_main, &layout.m_head, &layout.m_top, &layout.m_history, &layout.m_next,
                                &layout.m_index, &layout.m_footer, &layout.m_image, &layout.m_imageNavi})
        area->m_font.m_szFaceName = "";

    // The dialogs as the commands make them, each built and read without being run.
    const std::vector<std::pair<const char*, std::function<QWidget*()>>> dialogs = {
        {"Environment", [&] { return new CEnvironmentDlg(&setting, frame); }},
        {"About", [&] { return new CAboutDlg(frame); }},
        {"Tip of the Day", [&] { return new CTipDlg(frame); }},
        {"Convert images", [&] { return new CConvertImageDlg(std::string(), frame); }},
        {"Export folder", [&] { return new CExportFolderDlg("/tmp/Export", frame); }},
        {"Font", [&] { return new CFontColorDialog(QFont(), COLOR_NONE, frame); }},
        {"Meta variable", [&] { return new CMetaVariableDlg(LoadResQString(IDS_USER_META_CAPTION), "", "", frame); }},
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
        std::unique_ptr<QWidget> dialog(make());
        const std::vector<std::string> builtIn = BuiltInTexts(dialog.get());
        EXPECT_TRUE(builtIn.empty()) << name << " shows built-in texts:" << Join(builtIn);
    }

    // The property form's folder, link, file and text dialogs live in the frame.
    ASSERT_NE(g_pPropertyFormView, nullptr);
    const std::vector<std::string> builtIn = BuiltInTexts(g_pPropertyFormView);
    EXPECT_TRUE(builtIn.empty()) << "property form shows built-in texts:" << Join(builtIn);
}
