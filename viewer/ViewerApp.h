// The viewer's application object: picks the language file for the user's language, runs the
// viewer dialog modally and ends the program when it closes. One instance, made in main().
#pragma once

class CViewerApp {
public:
    // Start-up; returns false in every case: the program ends when the dialog has closed.
    bool InitInstance();

    // Chooses g_strLangFile from the user's language id (the first steps of start-up).
    static void ChooseLanguageFile();
};
