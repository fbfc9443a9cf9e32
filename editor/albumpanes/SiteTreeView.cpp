/*
 * Stacks a caption strip of fixed height above the album tree and refits both by hand on every
 * resize, without a layout. Focus given to the container passes on to the tree.
 */
#include "editor/albumpanes/SiteTreeView.h"

#include <QResizeEvent>

#include "controls/CaptionBar.h"
#include "editor/albumpanes/SiteTreeViewInner.h"
#include "platform/Resources.h"
#include "resources/ResourceIds.h"

CSiteTreeView::CSiteTreeView(QWidget* parent, Album* album)
    : QWidget(parent), m_pAlbum(album), m_wndCaption(new CCaptionBar(this)), m_pTree(new CSiteTreeViewInner(this, album))
{
    m_wndCaption->SetColors(CLR_CAPTION_DARK, CLR_CAPTION_LIGHT);
    m_wndCaption->SetText(LoadResString(IDS_ALBUM_EXPLORER));
    setFocusProxy(m_pTree);
    OnSize();
}

void CSiteTreeView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    OnSize();
}

void CSiteTreeView::OnSize()
{
    const int width = this->width();
    const int height = this->height();
    m_wndCaption->setGeometry(0, 0, width, kCaptionHeight);
    // A pane 10 pixels high would leave the tree -8, so the height stops at 0.
    m_pTree->setGeometry(0, kCaptionHeight, width, std::max(0, height - kCaptionHeight));
}
