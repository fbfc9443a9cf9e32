/*
 * Connects text fields and browse buttons to a caller's store function, so these helpers need to
 * know nothing of the record behind it.
 */
#include "editor/sheets/PageControls.h"

#include "controls/BrowseButton.h"
#include "editor/dialogs/DialogHelpers.h"

void StoreOnFocusLoss(QLineEdit* edit, std::function<void(const std::string&)> store)
{
    QObject::connect(edit, &QLineEdit::editingFinished, edit,
                     [edit, store = std::move(store)] { store(FromQ(edit->text())); });
}

void BrowseIntoEdit(CBrowseButton* button, QLineEdit* edit, std::function<void(const std::string&)> store)
{
    QObject::connect(button, &QPushButton::clicked, button, [button, edit, store = std::move(store)] {
        std::string path;
        button->Browse(path);
        if (path.empty())
            return;
        // setText does not send editingFinished, so the path is stored here explicitly.
        store(path);
        edit->setText(ToQ(path));
    });
}
