// The viewer's one window: a captionless, maximized dialog with a strip of twelve image buttons
// over a black band and the picture area below. It lists the pictures of "image" beside the
// program, shows one at a time, zooms, fits, pans and runs the slide show.
// Made on the stack by CViewerApp and run modally; UI thread only.
#pragma once

#include <array>
#include <string>
#include <vector>

#include <QCursor>
#include <QDialog>
#include <QImage>
#include <QTimer>

#include "controls/ZoomCanvas.h"
#include "controls/ZoomNavigator.h"
#include "imagekit/KitError.h"

class CImageButton;
class QPaintDevice;

// Control ids of the dialog.
enum ViewerControlId {
    IDC_PICTURE = 104,
    IDC_FIT_WINDOW = 120,
    IDC_CLOSE = 121,
    IDC_FIRST = 122,
    IDC_PREVIOUS = 123,
    IDC_NEXT = 124,
    IDC_LAST = 125,
    IDC_FIT_WIDTH = 126,
    IDC_FIT_HEIGHT = 127,
    IDC_ACTUAL_SIZE = 128,
    IDC_SLIDE_SHOW = 129,
    IDC_ZOOM_IN = 130,
    IDC_ZOOM_OUT = 131,
};

class CViewerDlg : public QDialog, public ZoomCanvasOwner {
    Q_OBJECT

public:
    explicit CViewerDlg(QWidget* parent = nullptr);
    ~CViewerDlg() override;

    // The Enter key and the OK command do nothing; only Esc, the close command and the Close
    // button end the viewer.
    void accept() override {}
    // Ending the dialog stops a running slide show.
    void done(int result) override;

    // Decodes a picture at its natural size onto white, or gives a null image when it cannot be
    // read (*error, when given, says why). Pictures the picture holder refuses (pcx, png, tga,
    // tif, tiff) go through the image kit, in memory.
    // The size is measured on `device` (metafiles scale with its resolution).
    static QImage LoadPicture(const std::string& path, const QPaintDevice* device = nullptr,
                              KitError* error = nullptr);

    // What the picture area paints.
    int GetZoom() const override { return m_nav.zoom(); }
    QRect GetViewRect() const override;
    QRect GetPictureRect() const override;
    const QImage* GetPictureBitmap() const override;
    QPoint GetScrollOffset() const override { return QPoint(m_nav.panX(), m_nav.panY()); }
    QString GetPictureMessage() const override { return m_message; }

    // State, for the picture area and for tests.
    const std::vector<std::string>& imagePaths() const { return m_imagePaths; }
    int imageCount() const { return m_nImageCount; }
    int currentIndex() const { return m_nCurrent; }
    const std::string& currentPath() const { return m_strCurrentPath; }
    const ZoomNavigator& navigator() const { return m_nav; }
    const QImage& picture() const { return m_picture; }
    bool slideShowRunning() const { return m_bSlideShow; }
    const QTimer& slideShowTimer() const { return m_timer; }
    CImageButton* button(int controlId) const;
    CZoomCanvas* canvas() const { return m_canvas; }
    // Lower edge of the button strip (exclusive), in client coordinates.
    int stripBottom() const;

public slots:
    void OnSlideShow();
    void OnFirst();
    void OnPrevious();
    void OnNext();
    void OnLast();
    void OnZoomOut();
    void OnZoomIn();
    void OnActualSize();
    void OnFitWidth();
    void OnFitHeight();
    void OnFitWindow();
    void OnCloseButton();
    void OnTimer();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct ButtonSpec {
        int id;
        int x;           // dialog units
        int firstIcon;   // shown while hovered or pressed
        int secondIcon;  // shown otherwise
        unsigned tip;
        void (CViewerDlg::*handler)();
    };
    static const std::array<ButtonSpec, 12> kButtons;

    void OnInitDialog();
    void CreateButtons();
    void ListImages();
    void LayOut();
    void ShowImage(int index);
    bool HandleKey(QKeyEvent* event);
    void AfterFit();
    void AfterZoomStep(bool changed);
    void ApplyZoomMode();
    void UpdateCaption();
    void RepaintPicture();

    ZoomNavigator m_nav;
    // The picture area's two cursors, loaded once.
    QCursor m_panCursor;
    QCursor m_pictureCursor;
    CZoomCanvas* m_canvas = nullptr;
    QImage m_picture;  // the current picture at natural size, flattened onto white
    QString m_message; // in place of a picture too large to show
    QTimer m_timer;
    bool m_bSlideShow = false;
    int m_nImageCount = 0;
    int m_nCurrent = 0;
    std::string m_strCurrentPath;
    bool m_bInitialised = false;
    std::vector<std::string> m_imagePaths;
    std::array<CImageButton*, 12> m_buttons{};
};
