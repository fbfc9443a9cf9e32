// The photo album's viewer: shows the pictures of "image" beside the program.
#include <QApplication>

#include "platform/FileSizeSignal.h"
#include "viewer/ViewerApp.h"

int main(int argc, char** argv)
{
    IgnoreFileSizeSignal();
    QApplication app(argc, argv);
    CViewerApp theApp;
    return theApp.InitInstance() ? app.exec() : 0;
}
