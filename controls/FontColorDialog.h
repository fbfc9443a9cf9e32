// The font chooser of the font button: the toolkit's font panel with a text colour choice below
// it (the toolkit's own font dialog has none). "Automatic" stands for no colour (COLOR_NONE).
// A face or size the user leaves alone comes back as it was offered, not as the panel shows it
// (the panel lists a substitute family for a face that is not installed and whole points only).
// A typed size keeps its half points ("10.5" or, in the user's locale, "10,5"), which the panel
// alone would take as whole points, and a stored half point is shown as such; OK refuses a size
// outside the range with a message.
// Modal, owned by whoever runs it; GUI thread only.
#pragma once

#include <QDialog>
#include <QFont>

#include "platform/WinConstants.h"

class QComboBox;
class QFontDialog;
class QLineEdit;

class CFontColorDialog : public QDialog {
    Q_OBJECT

public:
    // size: the font's size in tenths of a point, shown in the size field; 0 shows the size the
    // panel reads from the font.
    CFontColorDialog(const QFont& font, COLORREF colour, QWidget* parent = nullptr, int size = 0);

    QFont SelectedFont() const;
    COLORREF SelectedColor() const;
    void SetSelectedColor(COLORREF colour);

    // The colours offered: the sixteen basic colours.
    static const COLORREF kBasicColors[16];
    // The sizes the size field takes, in points (the panel's own field goes up to 512).
    static constexpr int kSmallestPoints = 1;
    static constexpr int kLargestPoints = 512;

public slots:
    void accept() override;

private:
    void ShowSize(int size);

    QFontDialog* m_fontPanel;
    QComboBox* m_colour;
    QLineEdit* m_sizeEdit = nullptr;  // the panel's size field
    QFont m_offered;
    QFont m_shown;  // the panel's font before the user changed anything
    QString m_shownSize;  // the size field's text before the user changed anything
};
