#include "controls/CommitOpenEditor.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>

void CommitOpenEditor(QAbstractItemView* view)
{
    // A label is edited on the current item (F2, a click on the selected item, a new item).
    const QModelIndex current = view ? view->currentIndex() : QModelIndex();
    QWidget* editor = current.isValid() ? view->indexWidget(current) : nullptr;
    if (!editor)
        return;
    // The delegate's own answer to Enter, which the view acts on at once.
    QAbstractItemDelegate* delegate = view->itemDelegateForIndex(current);
    emit delegate->commitData(editor);
    emit delegate->closeEditor(editor, QAbstractItemDelegate::SubmitModelCache);
}
