// The album tree container, the upper left pane of the editor: a caption bar reading
// "Album Explorer" over the album tree (CSiteTreeViewInner). Created by the main frame with
// the album it shows; owns both children. GUI thread only.
#pragma once

#include <QWidget>

class Album;
class CCaptionBar;
class CSiteTreeViewInner;

class CSiteTreeView : public QWidget {
    Q_OBJECT

public:
    static constexpr int kCaptionHeight = 18;

    CSiteTreeView(QWidget* parent, Album* album);

    CSiteTreeViewInner* GetTree() const { return m_pTree; }
    CCaptionBar* GetCaption() const { return m_wndCaption; }
    Album* GetAlbum() const { return m_pAlbum; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void OnSize();

    Album* m_pAlbum;
    CCaptionBar* m_wndCaption;
    CSiteTreeViewInner* m_pTree;
};
