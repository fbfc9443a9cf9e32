#pragma once
// A static control that shows one picture at its top-left corner on white, squeezed to the
// control on an axis where it is larger. Its owner loads pictures into it directly.
// Child widget of a dialog or pane; GUI thread.

#include <QSize>

#include "controls/OlePicture.h"
#include "controls/StaticLink.h"

class CPictureCtrl : public CStaticLink {
    Q_OBJECT
public:
    explicit CPictureCtrl(bool autoLoad, QWidget* parent = nullptr);
    ~CPictureCtrl() override;

    // With auto-load, a control id of 1 or more and no picture yet, both load the "IMAGE"
    // resource of the id.
    void Create(int controlId) override;
    void Attach(int controlId) override;

    COlePicture& Picture() { return m_picture; }
    const COlePicture& Picture() const { return m_picture; }
    // False without a picture; otherwise its size in pixels.
    bool GetPictureSize(QSize* size) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool IsTextStyle() const override { return false; }

private:
    void autoLoad();

    COlePicture m_picture;
    bool m_autoLoad;
};
