/*
 * Shows a picture in a link control, either loaded by control id when the control is created or
 * attached, or put in by the owner. The paint handler takes whatever is held at that moment.
 */
#include "controls/PictureCtrl.h"

#include <QPainter>

CPictureCtrl::CPictureCtrl(bool autoLoad, QWidget* parent) : CStaticLink(parent), m_autoLoad(autoLoad)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

CPictureCtrl::~CPictureCtrl()
{
    m_picture.Free();
}

void CPictureCtrl::autoLoad()
{
    if (m_autoLoad && GetDlgCtrlID() >= 1 && !m_picture.IsLoaded()) {
        // update() only queues a paint, so the picture loaded on the next line is already there
        // when it runs.
        update();
        m_picture.LoadFromResource(GetDlgCtrlID());
    }
}

void CPictureCtrl::Create(int controlId)
{
    CStaticLink::Create(controlId);
    autoLoad();
}

void CPictureCtrl::Attach(int controlId)
{
    CStaticLink::Attach(controlId);
    autoLoad();
}

bool CPictureCtrl::GetPictureSize(QSize* size) const
{
    if (!m_picture.IsLoaded())
        return false;
    if (size)
        *size = m_picture.GetImageSize();
    return true;
}

void CPictureCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // White everywhere first: around the picture, and under its transparent parts.
    painter.fillRect(rect(), Qt::white);
    if (!m_picture.IsLoaded())
        return;
    const QSize size = m_picture.GetImageSize();
    // Cutting the target, not the source, is what squeezes: a 300 x 50 picture in a 200 x 100
    // control is drawn whole into 200 x 50.
    const QRect target = QRect(QPoint(0, 0), size).intersected(rect());
    if (!target.isEmpty())
        m_picture.Render(painter, target);
}
