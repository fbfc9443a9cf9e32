/*
 * Builds a small dialog entirely in its constructor: icon left, two text lines in the middle, OK
 * at the top right. SetupOkCancel gets null for Cancel, and OK closes the box through
 * QDialog::accept.
 */
#include "editor/dialogs/AboutDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "controls/ImageButton.h"
#include "editor/dialogs/DialogHelpers.h"
#include "platform/Resources.h"
#include "resources/ResourceIds.h"

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent), m_ok(new CImageButton(this))
{
    setWindowIcon(LoadResIcon(IDR_MAINFRAME));
    SetupOkCancel(this, m_ok, nullptr);
    setWindowTitle(LoadResQString(IDS_ABOUT_TITLE));

    auto* icon = new QLabel(this);
    icon->setPixmap(LoadResIcon(IDR_MAINFRAME).pixmap(32, 32));
    icon->setAlignment(Qt::AlignTop);
    auto* text = new QVBoxLayout;
    text->addWidget(new QLabel(LoadResQString(IDS_ABOUT_VERSION), this));
    text->addWidget(new QLabel(LoadResQString(IDS_ABOUT_LINE), this));
    auto* top = new QHBoxLayout;
    top->addWidget(icon);
    // Stretch 1 gives spare width to the texts, so icon and button stay at the edges.
    top->addLayout(text, 1);
    top->addWidget(m_ok, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
}
