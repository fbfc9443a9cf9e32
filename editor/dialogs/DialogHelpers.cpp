/*
 * Gives the dialogs' OK and Cancel buttons the same look and wiring, skipping a null button.
 */
#include "editor/dialogs/DialogHelpers.h"

#include <QDialog>

#include "controls/ImageButton.h"
#include "platform/Resources.h"

void SetupOkCancel(QDialog* dialog, CImageButton* ok, CImageButton* cancel)
{
    if (ok) {
        ok->SetIcons(IDI_OK_HOVER, IDI_OK);
        ok->setText(LoadResQString(IDS_OK));
        ok->setDefault(true);
        ok->setMinimumSize(96, 36);
        // accept is virtual, so the click runs the dialog's own override, where checks can keep it
        // open.
        QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    }
    if (cancel) {
        cancel->SetIcons(IDI_CANCEL_HOVER, IDI_CANCEL);
        cancel->setText(LoadResQString(IDS_CANCEL));
        cancel->setMinimumSize(96, 36);
        QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    }
}
