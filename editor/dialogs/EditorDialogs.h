// The editor's modal dialogs as the main frame runs them: one small function per dialog, so the
// frame's command handlers do not depend on the dialog classes. Each runs its dialog modally
// over parent and returns when it is closed. GUI thread only.
#pragma once

#include <string>

#include "model/ConvertImages.h"

class QWidget;
class CEnvSetting;

// Website properties sheet over theWebsiteProperty, caption string 204, page 0 selected. The
// pages edit the record in place. True when it was closed with OK.
bool RunWebsitePropertiesSheet(QWidget* parent);

// Layout properties sheet over theLayoutProperty, caption string 177. True on OK.
bool RunLayoutPropertiesSheet(QWidget* parent);

// Environment dialog over setting (the frame passes a copy of theEnvSetting). On OK the dialog
// has stored its values into setting and returns true; Cancel leaves setting unchanged. The
// frame copies it back, stores it and marks the exports outdated.
bool RunEnvironmentDialog(QWidget* parent, CEnvSetting& setting);

// "Convert images format" dialog opened on sourceFolder. True on OK, with target filled from
// the dialog (folder, extension, format code).
bool RunConvertImagesDialog(QWidget* parent, const std::string& sourceFolder, ConvertTarget& target);

// Tip of the day (modal, no owner as the design has it; parent may be null).
void ShowTipOfTheDay(QWidget* parent);

// The About box.
void ShowAboutBox(QWidget* parent);
