// The editor's picture viewer: a modal, resizable dialog over a list of picture paths, with a
// tool bar (slide show, stepping, zoom, fits, close), scroll bars, drag scrolling, keyboard
// stepping and a one-second slide show. Pictures the picture holder cannot read (pcx, png,
// tga, tif, tiff) come through the image kit in memory. Made and run by the album list and
// the file list; user-interface thread only.
#pragma once

#include <string>
#include <vector>

#include <QDialog>
#include <QImage>
#include <QPoint>
#include <QTimer>

#include "controls/ZoomCanvas.h"
#include "controls/ZoomNavigator.h"
#include "imagekit/KitError.h"
#include "imagekit/KitImage.h"

class QAction;
class QScrollBar;
class QToolBar;

class CImagePreviewDlg : public QDialog, public ZoomCanvasOwner {
    Q_OBJECT

public:
    // Command ids of the tool bar that have no prompt string; the others are their strings' ids
    // (resources/ResourceIds.h).
    enum Command {
        ID_SLIDE_SHOW = 379,
        ID_ZOOM_OUT = 381,
        ID_ZOOM_IN = 380,
    };

    // The list is copied: the dialog never reaches into its caller's rows.
    CImagePreviewDlg(const std::vector<std::string>& images, int current, QWidget* parent = nullptr);
    ~CImagePreviewDlg() override;

    // Shows the dialog maximized and runs it modally.
    int DoModal();

    void ShowImage(int index);
    void OnFirst();
    void OnPrevious();
    void OnNext();
    void OnLast();
    void OnZoomIn();
    void OnZoomOut();
    void OnActualSize();
    void OnFitWidth();
    void OnFitHeight();
    void OnFitWindow();
    void OnSlideShow();
    void OnTimer();

    // The picture on white, or a null image when it cannot be read (*error, when given, says
    // why): at natural size, or with `shown` at the size it gives (see LoadFlatPicture).
    static QImage LoadPicture(const std::string& path, const QPaintDevice* device = nullptr,
                              KitError* error = nullptr, const KitImage::TargetSize& shown = {},
                              QSize* naturalSize = nullptr);
    // The size a picture of natural size `natural` is decoded at for a zoom: smaller below 100 %
    // (as many pixels as the zoom shows), whole from 100 % on.
    static QSize DecodedSize(QSize natural, int zoom);

    // State for the frame and the tests.
    int CurrentIndex() const { return m_nCurrent; }
    const std::string& CurrentPath() const { return m_strCurrentPath; }
    int Zoom() const { return m_nav.zoom(); }
    ZoomMode Mode() const { return m_nav.mode(); }
    bool IsSlideShowRunning() const { return m_bSlideShow; }
    // The picture as held: at natural size, or smaller while the zoom is below 100 %.
    const QImage& Picture() const { return m_picture; }
    QAction* Action(int command) const;
    QScrollBar* HorizontalBar() const { return m_hBar; }
    QScrollBar* VerticalBar() const { return m_vBar; }
    CZoomCanvas* Canvas() const { return m_canvas; }
    const QTimer& SlideTimer() const { return m_timer; }

    // ZoomCanvasOwner
    int GetZoom() const override { return m_nav.zoom(); }
    QRect GetViewRect() const override;
    QRect GetPictureRect() const override;
    const QImage* GetPictureBitmap() const override { return m_picture.isNull() ? nullptr : &m_picture; }
    QPoint GetScrollOffset() const override;
    QString GetPictureMessage() const override { return m_message; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void accept() override {} // Enter never closes the preview

private:
    void CreateToolBar();
    void LayOut();
    void UpdateScrollBars();
    void UpdateCaption();
    void Repaint();
    void ApplyFit();
    void AfterZoomStep();
    void AfterFit();
    void DragScroll(const QPoint& point);
    // The zoom that the current mode gives a picture of this natural size.
    int ZoomFor(QSize natural) const;
    // After a zoom change: the picture is decoded again when the zoom shows more of its pixels
    // than are held, or far fewer.
    void EnsureDetail();
    // Mouse handling in dialog coordinates (the canvas forwards its events).
    void MousePress(const QPoint& point, Qt::MouseButton button);
    void MouseMove(const QPoint& point, Qt::MouseButtons buttons);
    void MouseRelease(const QPoint& point);

    std::vector<std::string> m_images;
    int m_nImageCount = 0;
    int m_nCurrent = 0;
    std::string m_strCurrentPath;
    QImage m_picture;
    QString m_message; // in place of a picture too large to show
    ZoomNavigator m_nav;
    QToolBar* m_toolBar = nullptr;
    QScrollBar* m_hBar = nullptr;
    QScrollBar* m_vBar = nullptr;
    CZoomCanvas* m_canvas = nullptr;
    QTimer m_timer;
    bool m_bSlideShow = false;
    bool m_bDragging = false;
    bool m_bInitialised = false;
    QPoint m_lastPoint;
};
