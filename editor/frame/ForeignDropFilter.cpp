#include "editor/frame/ForeignDropFilter.h"

#include <memory>

#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QUrl>

namespace {

// The dropped data with local files named by their paths in the text; null when no local file
// is among the addresses (the data then stays as the source gave it).
std::unique_ptr<QMimeData> WithPathText(const QMimeData* data)
{
    if (!data || !data->hasUrls())
        return nullptr;
    const QList<QUrl> urls = data->urls();
    QStringList lines;
    bool local = false;
    for (const QUrl& url : urls) {
        local = local || url.isLocalFile();
        lines << (url.isLocalFile() ? QDir::toNativeSeparators(url.toLocalFile()) : url.toString());
    }
    if (!local)
        return nullptr;
    auto copy = std::make_unique<QMimeData>();
    copy->setUrls(urls);
    copy->setText(lines.join(QLatin1Char('\n')));
    return copy;
}

}  // namespace

bool CForeignDropFilter::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // Only at the window: a widget's events are the window's choice of target already, and Qt
    // sends the moves and the drop only to the widget that accepted the enter.
    if ((type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) || !watched->isWindowType())
        return false;
    auto* drop = static_cast<QDropEvent*>(event);
    if (drop == m_forwarded || drop->source())
        return false;
    if (!(drop->possibleActions() & Qt::CopyAction)) {
        drop->setDropAction(Qt::IgnoreAction);
        drop->ignore();
        return true;
    }

    // The window sees a drag that offers nothing but a copy, so whatever accepts it takes a
    // copy. Only the drop carries the paths as text: a field that cannot take what the source
    // gives refuses the enter and leaves the drag to its parents.
    const std::unique_ptr<QMimeData> pathText = type == QEvent::Drop ? WithPathText(drop->mimeData()) : nullptr;
    const QMimeData* data = pathText ? pathText.get() : drop->mimeData();
    const QPoint at = drop->position().toPoint();
    std::unique_ptr<QDropEvent> copy;
    if (type == QEvent::DragEnter)
        copy = std::make_unique<QDragEnterEvent>(at, Qt::CopyAction, data, drop->buttons(), drop->modifiers());
    else if (type == QEvent::DragMove)
        copy = std::make_unique<QDragMoveEvent>(at, Qt::CopyAction, data, drop->buttons(), drop->modifiers());
    else
        copy = std::make_unique<QDropEvent>(at, Qt::CopyAction, data, drop->buttons(), drop->modifiers());
    // A move keeps what the target answered to the move before.
    copy->setAccepted(drop->isAccepted());
    {
        QScopedValueRollback<QDropEvent*> forwarding(m_forwarded, copy.get());
        QCoreApplication::sendEvent(watched, copy.get());
    }
    drop->setDropAction(copy->isAccepted() ? Qt::CopyAction : Qt::IgnoreAction);
    drop->setAccepted(copy->isAccepted());
    return true;
}
