/*
 * Sets up resources, language and UI services before building the modal dialog, whose constructor
 * already loads the translated button tips.
 */
#include "viewer/ViewerApp.h"

#include "platform/LanguageId.h"
#include "platform/QtUiServices.h"
#include "platform/Resources.h"
#include "viewer/ViewerDlg.h"
#include "viewer/ViewerText.h"

void CViewerApp::ChooseLanguageFile()
{
    g_strLangFile.clear();
    g_strLangFile = LangFileForId(UserDefaultLangId());
}

bool CViewerApp::InitInstance()
{
    SelectBuiltinResources(ResourceSet::Viewer);
    ChooseLanguageFile();
    // Static because the pointer registered below is not reset when this function returns.
    static QtUiServices services;
    setUiServices(&services);
    CViewerDlg dlg;
    dlg.exec();
    return false;
}
