// The frame both property sheets share: a tab per page and OK and Cancel (no Apply).
#pragma once

class QDialog;
class QTabWidget;
class CImageButton;

// Lays out tabs over the OK and Cancel buttons in dialog.
void LayOutPropertySheet(QDialog* dialog, QTabWidget* tabs, CImageButton* ok, CImageButton* cancel);
// Before the sheet closes, the field being edited loses the focus, so its text is stored.
void CommitFocusedField(QDialog* dialog);
