// The editor's labels and tool tips show their texts as plain text. The texts come from the
// string table or a language module, which anyone may write; Qt would read one that looks like
// markup as rich text. Labels whose format the code chose keep it. The application object
// installs one on the application; GUI thread only.
#pragma once

#include <QObject>

class CPlainTextFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
