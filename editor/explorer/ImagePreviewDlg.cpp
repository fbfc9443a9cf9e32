/*
 * Shows the pictures of a list one at a time, with stepping, a slide show, zooming and drag
 * scrolling. m_nav holds the zoom arithmetic, the view rectangle and the picture's full size,
 * while m_picture may hold fewer pixels, decoded for the zoom in use. A change goes to m_nav
 * first, then EnsureDetail reads the file again if the pixels held no longer suit, then the scroll
 * bars take their ranges from m_nav, and last the canvas is repainted. Mouse events reach the same
 * three handlers from the canvas and from the dialog, in dialog coordinates.
 */
#include "editor/explorer/ImagePreviewDlg.h"

#include <algorithm>

#include <QAction>
#include <QBitmap>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QToolBar>
#include <QToolButton>

#include "controls/DragState.h"
#include "controls/FlatPicture.h"
#include "platform/Resources.h"
#include "platform/SharedHelpers.h"
#include "resources/ResourceIds.h"

namespace {

struct ToolButton {
    int command;  // 0: separator
    int image;
    unsigned tip;
};

// The order here is the order on the bar. The image number picks a 32-pixel cell of the bitmap
// strip: image 3 starts at x = 96. A new command also needs a case in CreateToolBar's switch.
constexpr ToolButton kToolButtons[] = {
    {0, 0, 0},
    {CImagePreviewDlg::ID_SLIDE_SHOW, 0, IDS_SLIDE_SHOW},
    {0, 0, 0},
    {ID_MOVE_FIRST, 1, IDS_FIRST},
    {ID_MOVE_PREVIOUS, 2, IDS_PREVIOUS},
    {ID_MOVE_NEXT, 3, IDS_NEXT},
    {ID_MOVE_LAST, 4, IDS_LAST},
    {0, 0, 0},
    {CImagePreviewDlg::ID_ZOOM_OUT, 5, IDS_ZOOM_OUT},
    {CImagePreviewDlg::ID_ZOOM_IN, 6, IDS_ZOOM_IN},
    {ID_ORIGINAL_SIZE, 7, IDS_ACTUAL_SIZE},
    {ID_FIT_WIDTH, 8, IDS_FIT_WIDTH},
    {ID_FIT_HEIGHT, 9, IDS_FIT_HEIGHT},
    {ID_FIT_WINDOW, 10, IDS_FIT_WINDOW},
    {0, 0, 0},
    {ID_CLOSE, 11, IDS_CLOSE},
};

constexpr int kInitialWidth = 520;
constexpr int kInitialHeight = 356;
constexpr int kBarThickness = 18;
constexpr int kMargin = 7;
}  // namespace

CImagePreviewDlg::CImagePreviewDlg(const std::vector<std::string>& images, int current, QWidget* parent)
    : QDialog(parent), m_images(images), m_nImageCount(static_cast<int>(images.size())), m_nCurrent(current)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setSizeGripEnabled(false);
    setWindowIcon(LoadResIcon(IDR_MAINFRAME));
    setFocusPolicy(Qt::StrongFocus);

    // Must come first: the window's width and the layout below both ask the tool bar for its size.
    CreateToolBar();
    // Not every window system maximizes a dialog, and a user may restore it: its own size shows
    // the whole tool bar, within the screen.
    QSize size(std::max(kInitialWidth, m_toolBar->sizeHint().width()), kInitialHeight);
    if (const QScreen* shown = screen())
        size = size.boundedTo(shown->availableGeometry().size());
    resize(size);
    m_vBar = new QScrollBar(Qt::Vertical, this);
    m_hBar = new QScrollBar(Qt::Horizontal, this);
    for (QScrollBar* bar : {m_hBar, m_vBar}) {
        bar->setSingleStep(1);
        bar->setPageStep(10);
        bar->setFocusPolicy(Qt::NoFocus);
        bar->hide();
        // Covers the user moving a bar. Code that sets the bars itself blocks this signal and
        // repaints once when it is done.
        connect(bar, &QScrollBar::valueChanged, this, [this] { Repaint(); });
    }
    m_canvas = new CZoomCanvas(this);
    m_canvas->SetOwner(this);
    // Without tracking, moves arrive only while a button is down, and the hand cursor would not
    // appear on plain hovering.
    m_canvas->setMouseTracking(true);
    m_canvas->installEventFilter(this);
    m_canvas->hide();

    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &CImagePreviewDlg::OnTimer);

    // LayOut returns at once until this is set, as a resize event before this point would find
    // bars and canvas not yet made.
    m_bInitialised = true;
    LayOut();
    if (m_nImageCount > 0) {
        // A starting index outside the list is moved to its nearest end: 7 in a list of three
        // pictures becomes 2.
        const int first = std::clamp(m_nCurrent, 0, m_nImageCount - 1);
        // The file's name until a picture is shown (the first one may not read).
        setWindowTitle(QString::fromLocal8Bit(m_images[static_cast<std::size_t>(first)]));
        ShowImage(first);
    }
}

CImagePreviewDlg::~CImagePreviewDlg() { m_timer.stop(); }

int CImagePreviewDlg::DoModal()
{
    // The flag is added to the present state, so other state bits survive. The larger size arrives
    // through resizeEvent, which lays out again and renews a fit.
    setWindowState(windowState() | Qt::WindowMaximized);
    return exec();
}

void CImagePreviewDlg::CreateToolBar()
{
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("previewToolBar"));
    m_toolBar->setIconSize(QSize(32, 32));
    // The bar and its buttons take no focus, so Space and Enter reach keyPressEvent and step
    // through the pictures instead of pressing a button.
    m_toolBar->setFocusPolicy(Qt::NoFocus);
    QPixmap strip = LoadResBitmap(IDB_PREVIEW_TOOLBAR);
    if (!strip.isNull())
        strip.setMask(strip.createMaskFromColor(QColor(0, 255, 0), Qt::MaskInColor));
    for (const ToolButton& button : kToolButtons) {
        if (button.command == 0) {
            m_toolBar->addSeparator();
            continue;
        }
        QIcon icon(strip.isNull() ? QPixmap() : strip.copy(button.image * 32, 0, 32, 32));
        QAction* action = m_toolBar->addAction(icon, LoadResQString(button.tip));
        // Action finds a button again by this number.
        action->setData(button.command);
        action->setToolTip(LoadResQString(button.tip));
        if (QWidget* w = m_toolBar->widgetForAction(action))
            w->setFocusPolicy(Qt::NoFocus);
        connect(action, &QAction::triggered, this, [this, command = button.command] {
            switch (command) {
            case ID_SLIDE_SHOW: OnSlideShow(); break;
            case ID_MOVE_FIRST: OnFirst(); break;
            case ID_MOVE_PREVIOUS: OnPrevious(); break;
            case ID_MOVE_NEXT: OnNext(); break;
            case ID_MOVE_LAST: OnLast(); break;
            case ID_ZOOM_OUT: OnZoomOut(); break;
            case ID_ZOOM_IN: OnZoomIn(); break;
            case ID_ORIGINAL_SIZE: OnActualSize(); break;
            case ID_FIT_WIDTH: OnFitWidth(); break;
            case ID_FIT_HEIGHT: OnFitHeight(); break;
            case ID_FIT_WINDOW: OnFitWindow(); break;
            case ID_CLOSE: reject(); break;
            default: break;
            }
        });
    }
    // Starts disabled; a zoom other than 100 %, or a fit, enables it.
    Action(ID_ORIGINAL_SIZE)->setEnabled(false);
}

// Null for a command without a button. The callers here use the result unchecked, which holds
// while ID_ORIGINAL_SIZE stays in the table.
QAction* CImagePreviewDlg::Action(int command) const
{
    for (QAction* action : m_toolBar->actions()) {
        if (action->data().toInt() == command && !action->isSeparator())
            return action;
    }
    return nullptr;
}

QImage CImagePreviewDlg::LoadPicture(const std::string& path, const QPaintDevice* device, KitError* error,
                                     const KitImage::TargetSize& shown, QSize* naturalSize)
{
    return LoadFlatPicture(path, device, error, shown, naturalSize);
}

// The size to decode for a zoom: the full size from 100 % up, otherwise each side scaled and at
// least 1. A side of 1001 at 33 % is 330.33 and gives 331. The 64-bit product keeps long sides
// from overflowing.
QSize CImagePreviewDlg::DecodedSize(QSize natural, int zoom)
{
    if (zoom >= 100 || natural.isEmpty())
        return natural;
    // Rounded up, so the zoomed picture never shows more pixels than it has.
    const auto side = [zoom](int length) { return std::max(1, int((int64_t(length) * zoom + 99) / 100)); };
    return QSize(side(natural.width()), side(natural.height()));
}

// The zoom a picture of this size will be shown at, worked out while it is being loaded, before
// m_nav knows its size. Outside the fit modes the zoom of the previous picture carries over.
int CImagePreviewDlg::ZoomFor(QSize natural) const
{
    switch (m_nav.mode()) {
    case ZOOM_FIT_WIDTH: return ZoomNavigator::FitWidthZoom(m_nav.viewWidth(), natural.width());
    case ZOOM_FIT_HEIGHT: return ZoomNavigator::FitHeightZoom(m_nav.viewHeight(), natural.height());
    case ZOOM_FIT_WINDOW:
        return ZoomNavigator::FitWindowZoom(m_nav.viewWidth(), m_nav.viewHeight(), natural.width(), natural.height());
    default: return m_nav.zoom();
    }
}

void CImagePreviewDlg::ShowImage(int index)
{
    if (index < 0 || index >= m_nImageCount)
        return;
    m_strCurrentPath = m_images[static_cast<std::size_t>(index)];
    // Moved even when the picture then cannot be read, so the next step or slide-show tick goes
    // past that file instead of trying it for ever.
    m_nCurrent = index;
    KitError error = KitError::None;
    QSize natural;
    // The loader calls back with the full size and gets the size to decode, so a large picture
    // shown small is not held in full.
    QImage picture = LoadPicture(m_strCurrentPath, this, &error,
                                 [this](QSize full) { return DecodedSize(full, ZoomFor(full)); }, &natural);
    if (picture.isNull() && !IsPictureTooLarge(error))
        return; // the previous picture stays, with its caption
    // A picture too large to show is named in its place.
    m_message = picture.isNull()
                    ? PictureTooLargeMessage(
                          m_strCurrentPath, error,
                          LoadResMessage(IDS_PICTURE_OVER_LIMIT, "the picture exceeds the size limit"),
                          LoadResMessage(IDS_PICTURE_NO_MEMORY, "not enough memory for the picture"))
                    : QString();
    m_picture = std::move(picture);
    // A size of zero goes with the message, so that no measure of the previous picture remains in
    // m_nav.
    if (m_picture.isNull())
        natural = QSize(0, 0);
    // The size must be set before the bars are updated, since their ranges come from m_nav's pan
    // limits.
    m_nav.setPictureSize(natural.width(), natural.height());
    UpdateScrollBars();
    if (m_picture.isNull())
        Repaint();
    else if (m_nav.mode() == ZOOM_FIT_WIDTH || m_nav.mode() == ZOOM_FIT_HEIGHT || m_nav.mode() == ZOOM_FIT_WINDOW)
        ApplyFit();
    else
        Repaint();
    // Comes last because a fit changes the zoom that the caption shows.
    UpdateCaption();
}

void CImagePreviewDlg::LayOut()
{
    if (!m_bInitialised)
        return;
    m_toolBar->setGeometry(0, 0, width(), m_toolBar->sizeHint().height());
    const int left = kMargin;
    const int top = m_toolBar->sizeHint().height() + kMargin;
    // The 25 pixels are the 18 of the scroll bar and the margin of 7. At a width of 520 the
    // picture area runs from 7 to 495 and the bar from there to 513. The lower bound keeps a tiny
    // window from giving negative sizes.
    const int right = std::max(width() - 25, left);
    const int bottom = std::max(height() - 25, top);
    // The same rectangle as the canvas, in dialog coordinates; the mouse handlers test their
    // points against it.
    m_nav.setViewRect(left, top, right, bottom);
    m_canvas->setGeometry(left, top, right - left, bottom - top);
    m_vBar->setGeometry(right, top, kBarThickness, bottom - top);
    m_hBar->setGeometry(left, bottom, right - left, kBarThickness);
    m_canvas->show();
    m_vBar->show();
    m_hBar->show();
    UpdateScrollBars();
    if (m_nav.mode() == ZOOM_FIT_WIDTH || m_nav.mode() == ZOOM_FIT_HEIGHT || m_nav.mode() == ZOOM_FIT_WINDOW)
        ApplyFit();
    else
        Repaint();
}

void CImagePreviewDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    LayOut();
}

// Takes the ranges from m_nav and returns to the top left corner, so each zoom, resize or new
// picture starts there. The signals are blocked, so the caller has to repaint.
void CImagePreviewDlg::UpdateScrollBars()
{
    QSignalBlocker hBlock(m_hBar);
    QSignalBlocker vBlock(m_vBar);
    m_hBar->setRange(0, m_nav.panLimitX());
    m_vBar->setRange(0, m_nav.panLimitY());
    m_hBar->setValue(0);
    m_vBar->setValue(0);
}

void CImagePreviewDlg::UpdateCaption()
{
    setWindowTitle(QString::fromLocal8Bit(ZoomNavigator::Caption(m_strCurrentPath, m_nav.zoom())));
}

// Only queues a paint, so several calls in one step cost a single drawing.
void CImagePreviewDlg::Repaint() { m_canvas->update(); }

QRect CImagePreviewDlg::GetViewRect() const
{
    return QRect(m_nav.viewLeft(), m_nav.viewTop(), m_nav.viewWidth(), m_nav.viewHeight());
}

// The full size of the picture, also when m_picture was decoded smaller.
QRect CImagePreviewDlg::GetPictureRect() const { return QRect(0, 0, m_nav.pictureWidth(), m_nav.pictureHeight()); }

QPoint CImagePreviewDlg::GetScrollOffset() const { return QPoint(m_hBar->value(), m_vBar->value()); }

// ---- stepping

void CImagePreviewDlg::OnFirst() { ShowImage(ZoomNavigator::FirstIndex(m_nImageCount)); }
// The buttons use the plain index functions, the timer and the keys the Wrapped ones. ShowImage
// ignores an index outside the list, so an empty list needs no check here.
void CImagePreviewDlg::OnPrevious() { ShowImage(ZoomNavigator::PreviousIndex(m_nCurrent, m_nImageCount)); }
void CImagePreviewDlg::OnNext() { ShowImage(ZoomNavigator::NextIndex(m_nCurrent, m_nImageCount)); }
void CImagePreviewDlg::OnLast() { ShowImage(ZoomNavigator::LastIndex(m_nImageCount)); }

void CImagePreviewDlg::OnTimer() { ShowImage(ZoomNavigator::NextIndexWrapped(m_nCurrent, m_nImageCount)); }

// The first change comes one full interval after the start. Stepping by hand does not stop the
// show.
void CImagePreviewDlg::OnSlideShow()
{
    if (m_bSlideShow) {
        m_timer.stop();
        m_bSlideShow = false;
    } else {
        m_timer.start();
        m_bSlideShow = true;
    }
}

// ---- zoom

void CImagePreviewDlg::EnsureDetail()
{
    if (m_picture.isNull())
        return;
    // A picture of 4000 x 3000 at 25 % needs 1000 x 750. Holding all of it is more than twice that
    // on both sides, so it is read again smaller; 2000 x 1500 is exactly twice and stays. Going on
    // to 100 % then reads the full size.
    const QSize natural(m_nav.pictureWidth(), m_nav.pictureHeight());
    const QSize needed = DecodedSize(natural, m_nav.zoom());
    // Zooming out keeps what is held, unless it is more than twice as large on each side as the
    // zoom shows: a fit after 100 % gives a large picture's memory back.
    const bool enough = m_picture.width() >= needed.width() && m_picture.height() >= needed.height();
    const bool tooMuch = m_picture.width() > 2 * needed.width() && m_picture.height() > 2 * needed.height();
    if (enough && !tooMuch)
        return;
    QSize reread;
    // The size is already decided, so the callback ignores the one it is given. A failed read is
    // not reported: the pixels already held go on being used.
    QImage picture = LoadPicture(m_strCurrentPath, this, nullptr, [needed](QSize) { return needed; }, &reread);
    // A file changed or gone since keeps the picture as it was.
    if (!picture.isNull() && reread == natural)
        m_picture = std::move(picture);
}

// The common end of a zoom step, run after m_nav has the new zoom. The actual-size button is off
// exactly when the step landed on 100 %.
void CImagePreviewDlg::AfterZoomStep()
{
    EnsureDetail();
    UpdateScrollBars();
    Repaint();
    Action(ID_ORIGINAL_SIZE)->setEnabled(m_nav.zoom() != 100);
    UpdateCaption();
}

void CImagePreviewDlg::OnZoomIn()
{
    m_nav.zoomIn();
    AfterZoomStep();
}

void CImagePreviewDlg::OnZoomOut()
{
    m_nav.zoomOut();
    AfterZoomStep();
}

void CImagePreviewDlg::OnActualSize()
{
    m_nav.actualSize();
    EnsureDetail();
    UpdateScrollBars();
    Repaint();
    Action(ID_ORIGINAL_SIZE)->setEnabled(false);
    UpdateCaption();
}

// Like AfterZoomStep, but it enables the actual-size button even if the fit came out at 100 %.
void CImagePreviewDlg::AfterFit()
{
    EnsureDetail();
    UpdateScrollBars();
    Repaint();
    Action(ID_ORIGINAL_SIZE)->setEnabled(true);
    UpdateCaption();
}

// Works the current fit out again after the view or the picture changed size; without a fit mode
// it does nothing.
void CImagePreviewDlg::ApplyFit()
{
    switch (m_nav.mode()) {
    case ZOOM_FIT_WIDTH: m_nav.fitWidth(); break;
    case ZOOM_FIT_HEIGHT: m_nav.fitHeight(); break;
    case ZOOM_FIT_WINDOW: m_nav.fitWindow(); break;
    default: return;
    }
    AfterFit();
}

void CImagePreviewDlg::OnFitWidth()
{
    m_nav.fitWidth();
    AfterFit();
}

void CImagePreviewDlg::OnFitHeight()
{
    m_nav.fitHeight();
    AfterFit();
}

void CImagePreviewDlg::OnFitWindow()
{
    m_nav.fitWindow();
    AfterFit();
}

// ---- keys

void CImagePreviewDlg::keyPressEvent(QKeyEvent* event)
{
    // The zoom keys count only on the number pad; the same characters on the main keyboard go on
    // to QDialog.
    const bool keypad = event->modifiers() & Qt::KeypadModifier;
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_PageUp:
        ShowImage(ZoomNavigator::PreviousIndexWrapped(m_nCurrent, m_nImageCount));
        return;
    // Taken here, because QDialog would use Enter to press its default button.
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_PageDown:
        ShowImage(ZoomNavigator::NextIndexWrapped(m_nCurrent, m_nImageCount));
        return;
    case Qt::Key_Asterisk:
        if (keypad) {
            OnFitWindow();
            return;
        }
        break;
    case Qt::Key_Plus:
        if (keypad) {
            OnZoomIn();
            return;
        }
        break;
    case Qt::Key_Minus:
        if (keypad) {
            OnZoomOut();
            return;
        }
        break;
    case Qt::Key_Slash:
        if (keypad) {
            OnActualSize();
            return;
        }
        break;
    default:
        break;
    }
    QDialog::keyPressEvent(event); // Esc closes
}

// ---- drag scrolling

void CImagePreviewDlg::DragScroll(const QPoint& point)
{
    if (!m_bDragging)
        return;
    // Last point minus new point, so the picture follows the pointer. Dragging from x = 200 to 180
    // adds 20: a bar at 30 goes to 50, or to 40 if that is the limit.
    const int dx = m_lastPoint.x() - point.x();
    const int dy = m_lastPoint.y() - point.y();
    bool moved = false;
    if (dx != 0) {
        // Blocked so that a slanted drag repaints once, not once for each bar.
        QSignalBlocker block(m_hBar);
        m_hBar->setValue(std::clamp(m_hBar->value() + dx, 0, m_nav.panLimitX()));
        // True whenever there is room to pan on this axis, even if the bar was already at its end.
        moved = moved || m_nav.panLimitX() != 0;
    }
    if (dy != 0) {
        QSignalBlocker block(m_vBar);
        m_vBar->setValue(std::clamp(m_vBar->value() + dy, 0, m_nav.panLimitY()));
        moved = moved || m_nav.panLimitY() != 0;
    }
    if (moved)
        Repaint();
}

void CImagePreviewDlg::MousePress(const QPoint& point, Qt::MouseButton button)
{
    if (button != Qt::LeftButton || !m_nav.viewContains(point.x(), point.y()))
        return;
    m_lastPoint = point;
    m_bDragging = true;
    m_canvas->setCursor(g_hCursorGrab.get());
}

void CImagePreviewDlg::MouseMove(const QPoint& point, Qt::MouseButtons buttons)
{
    // Leaving the picture area ends the drag; coming back with the button still down does not
    // resume it.
    if (!m_nav.viewContains(point.x(), point.y())) {
        m_bDragging = false;
        return;
    }
    if (m_bDragging) {
        DragScroll(point);
        // Updated after the scroll, so each move counts from the one before and not from the
        // press.
        m_lastPoint = point;
    }
    m_canvas->setCursor(buttons == Qt::LeftButton ? g_hCursorGrab.get() : g_hCursorHand.get());
}

void CImagePreviewDlg::MouseRelease(const QPoint& point)
{
    // Adds the stretch between the last move and the release.
    if (m_bDragging)
        DragScroll(point);
    m_canvas->setCursor(g_hCursorHand.get());
    m_bDragging = false;
}

// These three receive events from outside the canvas, already in dialog coordinates; those on the
// canvas come through eventFilter.
void CImagePreviewDlg::mousePressEvent(QMouseEvent* event)
{
    MousePress(event->position().toPoint(), event->button());
    QDialog::mousePressEvent(event);
}

void CImagePreviewDlg::mouseMoveEvent(QMouseEvent* event)
{
    MouseMove(event->position().toPoint(), event->buttons());
    QDialog::mouseMoveEvent(event);
}

void CImagePreviewDlg::mouseReleaseEvent(QMouseEvent* event)
{
    MouseRelease(event->position().toPoint());
    QDialog::mouseReleaseEvent(event);
}

bool CImagePreviewDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_canvas) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // Canvas points are shifted to dialog coordinates, which m_nav's view rectangle uses.
            MousePress(m_canvas->mapToParent(mouse->position().toPoint()), mouse->button());
            // Returning true stops the event here. Otherwise an event the canvas leaves unhandled
            // would travel up to the dialog and be handled a second time.
            return true;
        }
        case QEvent::MouseMove: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            MouseMove(m_canvas->mapToParent(mouse->position().toPoint()), mouse->buttons());
            return true;
        }
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            MouseRelease(m_canvas->mapToParent(mouse->position().toPoint()));
            return true;
        }
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}
