/*
 * Creates a dialog on the stack for one call, runs it with exec and turns the outcome into a plain
 * result. The property sheets work on global records handed over by address, while the environment
 * and convert functions copy values to the caller's object after OK.
 */
#include "editor/dialogs/EditorDialogs.h"

#include "editor/dialogs/AboutDlg.h"
#include "editor/dialogs/ConvertImageDlg.h"
#include "editor/dialogs/EnvironmentDlg.h"
#include "editor/sheets/OptionLayoutSheet.h"
#include "editor/dialogs/TipDlg.h"
#include "editor/sheets/OptionPageSheet.h"
#include "model/ConvertImages.h"
#include "model/LayoutProperty.h"
#include "model/WebsiteProperty.h"
#include "platform/Resources.h"
#include "resources/ResourceIds.h"

bool RunWebsitePropertiesSheet(QWidget* parent)
{
    COptionPageSheet sheet(LoadResQString(IDS_WEBSITE_PROPERTIES), parent, 0);
    sheet.SetProperty(&theWebsiteProperty);
    return sheet.exec() == QDialog::Accepted;
}

bool RunLayoutPropertiesSheet(QWidget* parent)
{
    COptionLayoutSheet sheet(LoadResQString(IDS_LAYOUT_PROPERTIES), parent, 0);
    sheet.SetProperty(&theLayoutProperty);
    return sheet.exec() == QDialog::Accepted;
}

bool RunEnvironmentDialog(QWidget* parent, CEnvSetting& setting)
{
    // The dialog holds a pointer to this copy, so it is declared first and outlives the dialog.
    CEnvSetting edited = setting;
    CEnvironmentDlg dialog(&edited, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    setting = edited;
    return true;
}

bool RunConvertImagesDialog(QWidget* parent, const std::string& sourceFolder, ConvertTarget& target)
{
    CConvertImageDlg dialog(sourceFolder, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Written after OK only, so a cancelled dialog leaves target as it was.
    target.folder = dialog.GetFolder();
    target.extension = dialog.GetExtension();
    target.format = dialog.m_nFormat;
    return true;
}

void ShowTipOfTheDay(QWidget* parent)
{
    CTipDlg dialog(parent);
    // The result is not needed: the dialog stores its startup choice itself.
    dialog.exec();
}

void ShowAboutBox(QWidget* parent)
{
    CAboutDlg dialog(parent);
    dialog.exec();
}
