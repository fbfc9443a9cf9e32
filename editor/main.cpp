// The album editor tessavo.
#include <QApplication>

#include "editor/frame/TessavoApp.h"
#include "platform/FileSizeSignal.h"

int main(int argc, char* argv[])
{
    IgnoreFileSizeSignal();
    QApplication app(argc, argv);
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(argv[i]);
    // Declared after app, so it is destroyed first: its destructor releases the frame and the
    // event filters while the QApplication still exists.
    CEditorApp editor;
    if (!editor.InitInstance(arguments))
        return editor.ExitInstance(1);
    return editor.ExitInstance(app.exec());
}
