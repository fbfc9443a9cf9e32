/*
 * Builds the common frame of a property sheet and ends a pending edit when the sheet closes.
 */
#include "editor/sheets/PropertySheetFrame.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QTabWidget>
#include <QVBoxLayout>

#include "controls/ImageButton.h"
#include "editor/dialogs/DialogHelpers.h"
#include "platform/Resources.h"

void LayOutPropertySheet(QDialog* dialog, QTabWidget* tabs, CImageButton* ok, CImageButton* cancel)
{
    dialog->setWindowIcon(LoadResIcon(IDR_MAINFRAME));
    SetupOkCancel(dialog, ok, cancel);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(tabs, 1);
    layout->addLayout(buttons);
    dialog->setMinimumWidth(600);
}

void CommitFocusedField(QDialog* dialog)
{
    // clearFocus sends the focus-out event at once, so directly connected handlers of
    // editingFinished or focusLost have run when this returns; without a focus widget nothing
    // happens.
    if (QWidget* focused = dialog->focusWidget())
        focused->clearFocus();
}
