// Helpers of the property pages that write each change into their record at once: text fields
// stored when they lose the focus, cut to the record field's width.
#pragma once

#include <functional>
#include <string>

#include <QLineEdit>

class CBrowseButton;

// Calls store with the field's text each time it loses the focus (or Return is pressed).
void StoreOnFocusLoss(QLineEdit* edit, std::function<void(const std::string&)> store);
// Runs the browse button on click; a chosen path is stored and shown in edit, Cancel changes
// nothing.
void BrowseIntoEdit(CBrowseButton* button, QLineEdit* edit, std::function<void(const std::string&)> store);
