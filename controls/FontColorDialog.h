// The font chooser of the font button: the toolkit's font panel with a text colour choice below
// it (the toolkit's own font dialog has none). "Automatic" stands for no colour (COLOR_NONE).
// A face or size the user leaves alone comes back as it was offered, not as the panel shows it
// (the panel lists a substitute family for a face that is not installed and whole points only).
// Modal, owned by whoever runs it; GUI thread only.
#pragma once

#include <QDialog>
#include <QFont>

#include "platform/WinConstants.h"

class QComboBox;
class QFontDialog;

class CFontColorDialog : public QDialog {
    Q_OBJECT

public:
    CFontColorDialog(const QFont& font, COLORREF colour, QWidget* parent = nullptr);

    QFont SelectedFont() const;
    COLORREF SelectedColor() const;
    void SetSelectedColor(COLORREF colour);

    // The colours offered: the sixteen basic colours.
    static const COLORREF kBasicColors[16];

private:
    QFontDialog* m_fontPanel;
    QComboBox* m_colour;
    QFont m_offered;
    QFont m_shown;  // the panel's font before the user changed anything
};
