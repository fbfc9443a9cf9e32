#include "viewer/ViewerDlg.h"

#include <algorithm>

#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include "controls/FlatPicture.h"
#include "controls/ImageButton.h"
#include "controls/ZoomCanvas.h"
#include "imagekit/ImageFormat.h"
#include "platform/Paths.h"
#include "platform/SharedHelpers.h"
#include "platform/Resources.h"
#include "resources/ViewerResourceIds.h"
#include "viewer/ViewerText.h"

namespace {

constexpr int kSlideShowMs = 1000;

// Button size and row of the dialog template, in dialog units.
constexpr int kButtonY = 7;
constexpr int kButtonWidth = 23;
constexpr int kButtonHeight = 27;

// Dialog units of the template's font ("MS Sans Serif" 8 pt, or what the system puts in its
// place): a horizontal unit is a quarter of the average character width, a vertical one an
// eighth of the line height.
QRect DialogUnitsToPixels(const QFont& font, int x, int y, int w, int h)
{
    QFontMetrics fm(font);
    const QString sample = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    int baseX = (fm.horizontalAdvance(sample) / 26 + 1) / 2;
    int baseY = fm.height();
    return QRect(x * baseX / 4, y * baseY / 8, w * baseX / 4, h * baseY / 8);
}
} // namespace

// In tab order; the first icon shows while the pointer is over the button or it is pressed.
const std::array<CViewerDlg::ButtonSpec, 12> CViewerDlg::kButtons = {{
    {IDC_SLIDE_SHOW, 7, IDI_SLIDE_SHOW_HOVER, IDI_SLIDE_SHOW, IDS_SLIDE_SHOW, &CViewerDlg::OnSlideShow},
    {IDC_FIRST, 31, IDI_FIRST_HOVER, IDI_FIRST, IDS_FIRST, &CViewerDlg::OnFirst},
    {IDC_NEXT, 79, IDI_NEXT_HOVER, IDI_NEXT, IDS_NEXT, &CViewerDlg::OnNext},
    {IDC_PREVIOUS, 55, IDI_PREVIOUS_HOVER, IDI_PREVIOUS, IDS_PREVIOUS, &CViewerDlg::OnPrevious},
    {IDC_LAST, 103, IDI_LAST_HOVER, IDI_LAST, IDS_LAST, &CViewerDlg::OnLast},
    {IDC_ZOOM_OUT, 132, IDI_ZOOM_OUT_HOVER, IDI_ZOOM_OUT, IDS_ZOOM_OUT, &CViewerDlg::OnZoomOut},
    {IDC_ZOOM_IN, 156, IDI_ZOOM_IN_HOVER, IDI_ZOOM_IN, IDS_ZOOM_IN, &CViewerDlg::OnZoomIn},
    {IDC_ACTUAL_SIZE, 183, IDI_ACTUAL_SIZE_HOVER, IDI_ACTUAL_SIZE, IDS_ACTUAL_SIZE, &CViewerDlg::OnActualSize},
    {IDC_FIT_WIDTH, 207, IDI_FIT_WIDTH_HOVER, IDI_FIT_WIDTH, IDS_FIT_WIDTH, &CViewerDlg::OnFitWidth},
    {IDC_FIT_HEIGHT, 231, IDI_FIT_HEIGHT_HOVER, IDI_FIT_HEIGHT, IDS_FIT_HEIGHT, &CViewerDlg::OnFitHeight},
    {IDC_FIT_WINDOW, 255, IDI_FIT_WINDOW_HOVER, IDI_FIT_WINDOW, IDS_FIT_WINDOW, &CViewerDlg::OnFitWindow},
    {IDC_CLOSE, 279, IDI_CLOSE_HOVER, IDI_CLOSE, IDS_CLOSE, &CViewerDlg::OnCloseButton},
}};

CViewerDlg::CViewerDlg(QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::FramelessWindowHint),
      m_panCursor(LoadResCursor(IDC_CURSOR_PAN)),
      m_pictureCursor(LoadResCursor(IDC_CURSOR_PICTURE))
{
    setObjectName(QStringLiteral("lumeno"));
    setWindowIcon(LoadResIcon(IDR_MAINFRAME));
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    setMouseTracking(true);
    resize(DialogUnitsToPixels(font(), 0, 0, 398, 232).size());

    // The picture area paints from this dialog's state and takes no mouse input: panning is
    // handled here.
    m_canvas = new CZoomCanvas(this);
    m_canvas->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_canvas->setFocusPolicy(Qt::NoFocus);
    m_canvas->hide();

    m_timer.setInterval(kSlideShowMs);
    connect(&m_timer, &QTimer::timeout, this, &CViewerDlg::OnTimer);

    OnInitDialog();
}

CViewerDlg::~CViewerDlg() { m_timer.stop(); }

void CViewerDlg::done(int result)
{
    m_timer.stop();
    QDialog::done(result);
}

void CViewerDlg::OnInitDialog()
{
    CreateButtons();
    ListImages();
    m_bInitialised = true;
    m_nImageCount = static_cast<int>(m_imagePaths.size());
    m_canvas->SetOwner(this);

    // Some window managers do not maximize a window without a frame: cover the screen's
    // available area then.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
    showMaximized();
    LayOut();

    ShowImage(m_nCurrent);
}

void CViewerDlg::CreateButtons()
{
    for (std::size_t i = 0; i < kButtons.size(); ++i) {
        const ButtonSpec& spec = kButtons[i];
        auto* b = new CImageButton(this);
        b->setObjectName(QStringLiteral("button%1").arg(spec.id));
        b->setGeometry(DialogUnitsToPixels(font(), spec.x, kButtonY, kButtonWidth, kButtonHeight));
        b->setAutoDefault(false);
        b->setDefault(false);
        b->setCursor(Qt::ArrowCursor);
        b->SetIcons(spec.firstIcon, spec.secondIcon);
        b->SetHoverBorder(false);
        b->SetTransparent();
        b->SetToolTip(LoadText(spec.tip), true);
        b->installEventFilter(this);
        connect(b, &QPushButton::clicked, this, spec.handler);
        m_buttons[i] = b;
    }
}

void CViewerDlg::ListImages()
{
    // Name order is the album's order: the export numbers the pictures with eight digits.
    std::string folder = JoinPath(ProgramFolder(), "image");
    for (const std::string& name : ListFolderSorted(folder, ListKind::Files)) {
        int format = -1;
        if (ViewerImageFormatFromExtension(name, &format))
            m_imagePaths.push_back(JoinPath(folder, name));
    }
}

CImageButton* CViewerDlg::button(int controlId) const
{
    for (std::size_t i = 0; i < kButtons.size(); ++i) {
        if (kButtons[i].id == controlId)
            return m_buttons[i];
    }
    return nullptr;
}

int CViewerDlg::stripBottom() const
{
    CImageButton* close = button(IDC_CLOSE);
    return close ? close->geometry().y() + close->geometry().height() : 0;
}

void CViewerDlg::LayOut()
{
    if (!m_bInitialised)
        return;
    int b = stripBottom();
    int w = width();
    int h = height();
    m_nav.setViewRect(0, b + 1, std::max(w, 0), std::max(h, b + 1));
    m_canvas->setGeometry(m_nav.viewLeft(), m_nav.viewTop(), m_nav.viewWidth(), m_nav.viewHeight());
    m_canvas->show();
    ApplyZoomMode();
}

// A fit mode computes its zoom again for the current view and picture; the other modes keep
// the zoom. The pan offset goes back to the corner either way.
void CViewerDlg::ApplyZoomMode()
{
    if (m_nav.reapplyMode())
        AfterFit();
    else
        RepaintPicture();
}

void CViewerDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    LayOut();
}

void CViewerDlg::paintEvent(QPaintEvent*)
{
    // The black band behind the buttons; the buttons are transparent and show it.
    QPainter painter(this);
    painter.fillRect(QRect(0, 0, width(), stripBottom()), Qt::black);
}

QImage CViewerDlg::LoadPicture(const std::string& path, const QPaintDevice* device, KitError* error)
{
    return LoadFlatPicture(path, device, error);
}

QRect CViewerDlg::GetViewRect() const
{
    return QRect(m_nav.viewLeft(), m_nav.viewTop(), m_nav.viewWidth(), m_nav.viewHeight());
}

QRect CViewerDlg::GetPictureRect() const
{
    return QRect(0, 0, m_nav.pictureWidth(), m_nav.pictureHeight());
}

const QImage* CViewerDlg::GetPictureBitmap() const
{
    return m_picture.isNull() ? nullptr : &m_picture;
}

void CViewerDlg::ShowImage(int index)
{
    if (m_nImageCount == 0 || index < 0 || index >= m_nImageCount)
        return;
    // Path and index move even when the picture cannot be shown; stepping goes on from there.
    m_strCurrentPath = m_imagePaths[static_cast<std::size_t>(index)];
    m_nCurrent = index;

    KitError error = KitError::None;
    QImage picture = LoadPicture(m_strCurrentPath, this, &error);
    if (picture.isNull() && !IsPictureTooLarge(error))
        return; // the previous picture, zoom and caption stay
    // A picture too large to show is named in its place.
    m_message = picture.isNull() ? PictureTooLargeMessage(m_strCurrentPath, error, LoadText(IDS_PICTURE_OVER_LIMIT),
                                                          LoadText(IDS_PICTURE_NO_MEMORY))
                                 : QString();
    m_picture = std::move(picture);
    m_nav.setPictureSize(m_picture.width(), m_picture.height());
    if (m_picture.isNull()) {
        m_nav.resetPan();
        RepaintPicture();
    } else {
        ApplyZoomMode();
    }
    UpdateCaption();
}

void CViewerDlg::RepaintPicture() { m_canvas->update(); }

void CViewerDlg::UpdateCaption()
{
    setWindowTitle(QString::fromLocal8Bit(ZoomNavigator::Caption(m_strCurrentPath, m_nav.zoom())));
}

void CViewerDlg::AfterFit()
{
    RepaintPicture();
    button(IDC_ACTUAL_SIZE)->setEnabled(true);
    UpdateCaption();
}

void CViewerDlg::AfterZoomStep(bool changed)
{
    if (changed)
        RepaintPicture();
    button(IDC_ACTUAL_SIZE)->setEnabled(m_nav.zoom() != 100);
    UpdateCaption();
}

void CViewerDlg::OnSlideShow()
{
    if (m_bSlideShow) {
        m_timer.stop();
        m_bSlideShow = false;
    } else {
        m_timer.start();
        m_bSlideShow = true;
    }
}

void CViewerDlg::OnFirst() { ShowImage(ZoomNavigator::FirstIndex(m_nImageCount)); }

void CViewerDlg::OnPrevious() { ShowImage(ZoomNavigator::PreviousIndex(m_nCurrent, m_nImageCount)); }

void CViewerDlg::OnNext() { ShowImage(ZoomNavigator::NextIndex(m_nCurrent, m_nImageCount)); }

void CViewerDlg::OnLast() { ShowImage(ZoomNavigator::LastIndex(m_nImageCount)); }

void CViewerDlg::OnZoomOut() { AfterZoomStep(m_nav.zoomOut()); }

void CViewerDlg::OnZoomIn() { AfterZoomStep(m_nav.zoomIn()); }

void CViewerDlg::OnActualSize()
{
    m_nav.actualSize();
    RepaintPicture();
    button(IDC_ACTUAL_SIZE)->setEnabled(false);
    button(IDC_FIT_WINDOW)->setFocus();
    UpdateCaption();
}

void CViewerDlg::OnFitWidth()
{
    m_nav.fitWidth();
    AfterFit();
}

void CViewerDlg::OnFitHeight()
{
    m_nav.fitHeight();
    AfterFit();
}

void CViewerDlg::OnFitWindow()
{
    m_nav.fitWindow();
    AfterFit();
}

void CViewerDlg::OnCloseButton() { reject(); }

void CViewerDlg::OnTimer() { ShowImage(ZoomNavigator::NextIndexWrapped(m_nCurrent, m_nImageCount)); }

// The viewer's keys, whichever child has the focus: a focused button must not take Space or
// Enter for itself.
bool CViewerDlg::HandleKey(QKeyEvent* event)
{
    const bool keypad = event->modifiers() & Qt::KeypadModifier;
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_PageUp:
        ShowImage(ZoomNavigator::PreviousIndexWrapped(m_nCurrent, m_nImageCount));
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_PageDown:
        ShowImage(ZoomNavigator::NextIndexWrapped(m_nCurrent, m_nImageCount));
        return true;
    case Qt::Key_Asterisk:
        if (!keypad)
            return false;
        OnFitWindow();
        return true;
    case Qt::Key_Plus:
        if (!keypad)
            return false;
        OnZoomIn();
        return true;
    case Qt::Key_Minus:
        if (!keypad)
            return false;
        OnZoomOut();
        return true;
    case Qt::Key_Slash:
        if (!keypad)
            return false;
        OnActualSize();
        return true;
    default:
        return false;
    }
}

bool CViewerDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && HandleKey(static_cast<QKeyEvent*>(event)))
        return true;
    // A button keeps the key release of a key it never saw pressed from clicking it.
    if (event->type() == QEvent::KeyRelease) {
        int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void CViewerDlg::keyPressEvent(QKeyEvent* event)
{
    if (HandleKey(event))
        return;
    QDialog::keyPressEvent(event);
}

void CViewerDlg::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        QPoint p = event->position().toPoint();
        m_nav.pressAt(p.x(), p.y());
        if (m_nav.dragging())
            setCursor(m_panCursor);
    }
    QDialog::mousePressEvent(event);
}

void CViewerDlg::mouseMoveEvent(QMouseEvent* event)
{
    QPoint p = event->position().toPoint();
    if (!m_nav.viewContains(p.x(), p.y())) {
        m_nav.moveTo(p.x(), p.y()); // ends a drag
        unsetCursor();
        return;
    }
    if (m_nav.moveTo(p.x(), p.y()))
        RepaintPicture();
    bool onlyLeft = event->buttons() == Qt::LeftButton &&
                    !(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier));
    setCursor(onlyLeft ? m_panCursor : m_pictureCursor);
}

void CViewerDlg::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        QPoint p = event->position().toPoint();
        if (m_nav.releaseAt(p.x(), p.y()))
            RepaintPicture();
        setCursor(m_pictureCursor);
    }
    QDialog::mouseReleaseEvent(event);
}
